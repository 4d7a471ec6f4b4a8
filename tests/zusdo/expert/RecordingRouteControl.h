// A route-control session for tests: answers locally, records the calls that change routes and
// terminals in order, and fails the routes and resets a test names.
#ifndef TESTS_ZUSDO_EXPERT_RECORDINGROUTECONTROL_H
#define TESTS_ZUSDO_EXPERT_RECORDINGROUTECONTROL_H

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "rocout/session/RoCoSessionInterface.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"

namespace zusdo_test {

// Implements every session call. Only the route calls and resetTerminal are logged; the rest
// return fixed answers, and terminal enumeration yields an empty container that is at its end from
// the start.
class RecordingRouteControl : public rocout::RoCoSessionInterface {
 public:
  // One entry per logged call, in call order, such as "route A -> B", "reserve 3" or "reset T
  // default". Fixtures may push their own entries, so that other fakes can be ordered against the
  // routes.
  std::vector<std::string> calls;
  // Destinations whose routes cannot be calculated, and terminals whose reset fails.
  std::set<std::string> failingDestinations;
  std::set<std::string> failingResets;

  // The call is logged before the failure check, so a failed route still shows in the log. The id
  // is taken only after that check, so a failed calculation uses up no id, and the next success
  // gets the next number.
  std::uint32_t calculateRoute(const char* source, const char* destination,
                               zurocoapi::RouteAttributesHandle) override {
    calls.push_back(std::string("route ") + source + " -> " + destination);
    if (failingDestinations.count(destination) != 0) fail();
    return ++lastRouteId;
  }
  void reserveRoute(std::uint32_t id) override { calls.push_back("reserve " + std::to_string(id)); }
  void programRoute(std::uint32_t id) override { calls.push_back("program " + std::to_string(id)); }
  void unprogramRoute(std::uint32_t id) override { calls.push_back("unprogram " + std::to_string(id)); }
  void unreserveRoute(std::uint32_t id) override { calls.push_back("unreserve " + std::to_string(id)); }
  void destroyRoute(std::uint32_t id) override { calls.push_back("destroy " + std::to_string(id)); }
  // Logged before the failure check, like calculateRoute, so a failing reset is still visible in
  // order.
  void resetTerminal(const char* terminal, const char* state) override {
    calls.push_back(std::string("reset ") + terminal + " " + state);
    if (failingResets.count(terminal) != 0) fail();
  }
  // The calls from here on up to routeAttributesNew log nothing; they return fixed values that
  // tests do not inspect.
  std::uint32_t calculateResetTerminal(const char*, const char*) override { return 0; }
  void destroyImmediateRoute(const char*, const char*) override {}
  void initiateDeviceReset(const char*) override {}
  void completeDeviceReset(const char*) override {}
  zurocoapi::TerminalContainerHandle getTerminalNamesAndAttributesForDevice(
      const char*, const std::vector<std::string>&) override {
    return nullptr;
  }
  zurocoapi::TerminalIteratorHandle terminalContainerBegin(
      zurocoapi::TerminalContainerHandle) noexcept override {
    return nullptr;
  }
  void terminalIteratorNext(zurocoapi::TerminalIteratorHandle*) noexcept override {}
  bool terminalIteratorIsEnd(zurocoapi::TerminalContainerHandle,
                             zurocoapi::TerminalIteratorHandle) noexcept override {
    return true;
  }
  void terminalContainerDestroy(zurocoapi::TerminalContainerHandle) noexcept override {}
  const char* terminalIteratorGetStringAttribute(zurocoapi::TerminalContainerHandle,
                                                 zurocoapi::TerminalIteratorHandle, const char*) override {
    return "";
  }
  std::uint32_t terminalIteratorGetBoolAttribute(zurocoapi::TerminalContainerHandle,
                                                 zurocoapi::TerminalIteratorHandle, const char*) override {
    return 0;
  }
  zurocoapi::RouteAttributesHandle routeAttributesNew() override {
    // Every call hands back the address of the same member as the handle. This fake never reads
    // through it and never frees it.
    return reinterpret_cast<zurocoapi::RouteAttributesHandle>(&attributes);
  }
  void routeAttributesDestroy(zurocoapi::RouteAttributesHandle) noexcept override {}
  void routeAttributesSetCalculationTargetState(zurocoapi::RouteAttributesHandle, std::uint32_t) override {}
  // Every URI counts as valid. The equality test is an exact, case-sensitive string comparison.
  std::uint32_t validateTerminalURI(const char*) override { return 1; }
  std::uint32_t areTerminalURIsEqual(const char* a, const char* b) override { return std::string(a) == b; }

  // The recorded calls since the last take.
  std::vector<std::string> take() {
    std::vector<std::string> taken;
    // Swapping leaves the log empty, so each take returns only what happened since the previous
    // one. Tests also use it to throw away a setup's calls.
    taken.swap(calls);
    return taken;
  }

 private:
  [[noreturn]] static void fail() {
    zuerr::Status status;
    // Every failure of this fake throws this one status code, the same code that the refusal test
    // in the expert tests expects.
    status.setCode(static_cast<std::int32_t>(0xBFFA4001u));
    throw zuerr::Exception(status);
  }

  // One counter for all routes of the session, starting at 1. An expected log's ids therefore
  // count the successful calculateRoute calls across every signal.
  std::uint32_t lastRouteId = 0;
  int attributes = 0;
};

}  // namespace zusdo_test

#endif
