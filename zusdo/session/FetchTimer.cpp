/*
 * Measures one fetch's time-out on the steady clock. The constructor sorts the value into without
 * limit, immediate or a nanosecond deadline, and the queries compare the elapsed time with that
 * deadline.
 */
#include "zusdo/session/FetchTimer.h"

#include <boost/numeric/conversion/cast.hpp>
#include <cmath>

#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "support/zuxlator/json1.h"
#include "zusdo/session/SessionErrors.h"

namespace zusdo {

namespace {

[[noreturn]] void refuseTimeout(double seconds, bool withMaximum) {
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                             "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)"};
  zuerr::Exception failure;
  if (failure.status.setCodeWithConstant(kErrorInvalidValue, site)) {
    zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo("mxlator_zu4410API", &failure.status);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeSpecifiedTimeout", seconds);
    if (withMaximum)
      zuerr::addElaborationFloatItem(cursor, "kUsageTypeMaxValue", FetchTimer::kMaximumSeconds);
  }
  throw failure;
}

}  // namespace

FetchTimer::FetchTimer(double seconds)
    : infinite(seconds == -1.0), immediate(seconds <= 0.0), start(std::chrono::steady_clock::now()) {
  if (seconds > kMaximumSeconds) refuseTimeout(seconds, true);
  if (std::isnan(seconds)) refuseTimeout(seconds, false);
  if (!infinite && !immediate) {
    // 2.5 s gives a deadline of 2500000000 ns. At the maximum, 2147483.647 s, the product still
    // fits in int64.
    deadline = boost::numeric_cast<std::int64_t>(std::trunc(seconds * 1e9));
    // The clock restarts only once the value has been validated and converted.
    start = std::chrono::steady_clock::now();
  }
}

std::int64_t FetchTimer::elapsedNanoseconds() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
      .count();
}

std::int32_t FetchTimer::remainingMilliseconds() const {
  if (infinite) return -1;
  if (immediate) return 0;
  // Integer division truncates: with 2.5 s and 1.2 s elapsed this gives 1300 ms, and 0.4 ms left
  // gives 0.
  const std::int64_t left = (deadline - elapsedNanoseconds()) / 1000000;
  // A deadline that is reached or passed still reports 1 ms, which keeps 0 for the immediate case;
  // isExpired is what tells the caller to stop.
  if (left <= 0) return 1;
  return boost::numeric_cast<std::int32_t>(left);
}

bool FetchTimer::isExpired() const {
  if (infinite) return false;
  if (immediate) return true;
  return deadline <= elapsedNanoseconds();
}

}  // namespace zusdo
