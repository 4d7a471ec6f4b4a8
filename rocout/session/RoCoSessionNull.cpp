/*
 * Answers the route-control operations for a simulated device from local state: route ids come
 * from one counter shared by route and reset-terminal calculation, the terminal walk yields
 * nothing, and the calls that need a terminal's data throw. Each throwing call fills a fresh
 * exception's status with -52005 and its own constant site, so a report shows which query was
 * made.
 */
#include "rocout/session/RoCoSessionNull.h"

#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"

namespace rocout {

namespace {

// Reports quote these sites; their lines stay fixed.
const zuerr::ErrorConstantSite kStringAttributeSite{{__FILE__, 148, "zu4410api"}, "-52005"};
const zuerr::ErrorConstantSite kBoolAttributeSite{{__FILE__, 153, "zu4410api"}, "-52005"};
const zuerr::ErrorConstantSite kUriComparisonSite{{__FILE__, 173, "zu4410api"}, "-52005"};

// A simulated device has no terminals to describe or compare.
[[noreturn]] void throwNotAvailable(const zuerr::ErrorConstantSite& site) {
  zuerr::Exception failure;
  failure.status.setCodeWithConstant(-52005, site);
  throw failure;
}

}  // namespace

std::uint32_t RoCoSessionNull::calculateRoute(const char*, const char*,
                                              zurocoapi::RouteAttributesHandle) noexcept {
  // Counted without overflow: after 2^32 - 1 routes the ids start again at 0.
  counter_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter_) + 1u);
  // counter_ is signed, so past 2^31 - 1 the stored value turns negative while the returned id
  // keeps rising: a stored -2147483648 is returned as 2147483648.
  return static_cast<std::uint32_t>(counter_);
}

std::uint32_t RoCoSessionNull::calculateResetTerminal(const char* first, const char* second) noexcept {
  // Because the counter is shared, two calculateRoute calls followed by this one return 1, 2 and
  // then 3.
  return calculateRoute(first, second, nullptr);
}

void RoCoSessionNull::terminalIteratorNext(zurocoapi::TerminalIteratorHandle* iterator) noexcept {
  // A null pointer is ignored; otherwise the iterator becomes null, the same value begin hands
  // out.
  if (iterator != nullptr) *iterator = nullptr;
}

const char* RoCoSessionNull::terminalIteratorGetStringAttribute(zurocoapi::TerminalContainerHandle,
                                                                zurocoapi::TerminalIteratorHandle,
                                                                const char*) {
  // throwNotAvailable is [[noreturn]], so no return statement is needed here or in the two
  // functions below.
  throwNotAvailable(kStringAttributeSite);
}

std::uint32_t RoCoSessionNull::terminalIteratorGetBoolAttribute(zurocoapi::TerminalContainerHandle,
                                                                zurocoapi::TerminalIteratorHandle,
                                                                const char*) {
  throwNotAvailable(kBoolAttributeSite);
}

std::uint32_t RoCoSessionNull::areTerminalURIsEqual(const char*, const char*) {
  throwNotAvailable(kUriComparisonSite);
}

}  // namespace rocout
