/*
 * Implements the adjustment callbacks the synchronisation service calls. Each one returns at once
 * when the incoming status already holds an error, takes the session mutex, and forwards to the
 * hardware. Any std::exception is turned into the status rather than thrown. The coarse timebase
 * adjustment first reads the sample clock period and a reference count from the attribute registry
 * to decide whether the hardware is called at all.
 */
#include "zusdo/tando/TandoAdapters.h"

#include <boost/thread/lock_guard.hpp>
#include <cmath>
#include <limits>

#include "atat/attributes/AttributeRegistry.h"
#include "support/zuerr/Exception.h"
#include "zusdo/hardware/SynchronizationInterface.h"
#include "zusdo/session/SessionErrors.h"
#include "zusdo/session/TypedAttributeAccess.h"

namespace zusdo {

namespace {

constexpr std::int32_t kAbsoluteSampleClockOffset = 1150374;
constexpr std::int32_t kSampleClockPeriod = 12380;
constexpr std::int32_t kCoarseAdjustmentReference = 10706;

[[noreturn]] void raiseInvalidCoarseAdjustment(const char* comment) {
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                             "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)"};
  raiseAt(kErrorInvalidValue, site, comment);
}

// floor(x + 0.5) as int32; false when x is not a number or the result leaves int32.
bool roundToInt32(double x, std::int32_t& result) noexcept {
  // Halves round upward: 2.5 gives floor(3.0) = 3, and -2.5 gives floor(-2.0) = -2.
  const double rounded = std::floor(x + 0.5);
  // Written as a negated range test so a NaN, for which both comparisons are false, is refused as
  // well.
  if (!(rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
        rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
    return false;
  result = static_cast<std::int32_t>(rounded);
  return true;
}

}  // namespace

void TandoAdjustmentImpl::adjustTandoCoarse(std::uint32_t, std::uint32_t amount, zuerr::Status* status) {
  if (!tandoCallbackMayRun(status)) return;
  try {
    const boost::lock_guard<boost::mutex> lock(*sessionMutex);
    hardware->adjustTandoCoarse(amount, 1000);
  } catch (const std::exception&) {
    atat::translateException(status);
  }
}

void TandoAdjustmentImpl::adjustSampleClockTimebase(double time, double, zuerr::Status* status) {
  if (!tandoCallbackMayRun(status)) return;
  try {
    const boost::lock_guard<boost::mutex> lock(*sessionMutex);
    // When the user has set the absolute offset, the adjustment is skipped and no error is
    // reported.
    if (!registry->getAttribute(kAbsoluteSampleClockOffset, "")->isUserSet())
      hardware->adjustSampleClockTimebase(false, time);
  } catch (const std::exception&) {
    atat::translateException(status);
  }
}

void TandoAdjustmentImpl::adjustSampleClockTimebaseCoarse(double time, zuerr::Status* status) {
  if (!tandoCallbackMayRun(status)) return;
  try {
    const boost::lock_guard<boost::mutex> lock(*sessionMutex);
    const double period = getApiAttribute<double>(*registry, kSampleClockPeriod, "").get();
    // The period is 0 until the session knows its sample clock: no count can be made then.
    if (!(std::isfinite(period) && period > 0.0))
      raiseInvalidCoarseAdjustment("The sample clock period is not a finite positive number");
    std::int32_t periods = 0;
    // With a period of 8 ns, a time of 24 ns gives 3 periods; a time of 1 ns rounds to 0 and leads
    // to no hardware call.
    if (!roundToInt32(time / period, periods))
      raiseInvalidCoarseAdjustment(
          "The adjustment is no whole number of sample clock periods within 32 bits");
    const double reference = getApiAttribute<double>(*registry, kCoarseAdjustmentReference, "").get();
    std::int32_t referencePeriods = 0;
    // A reference that is NaN, infinite or outside int32 never blocks the call; one inside is
    // truncated toward zero, so 2.9 compares as 2.
    const bool referenceKnown = std::isfinite(reference) && std::fabs(reference) < 2147483648.0;
    if (referenceKnown) referencePeriods = static_cast<std::int32_t>(reference);
    if (periods != 0 && (!referenceKnown || periods != referencePeriods))
      hardware->adjustSampleClockTimebaseCoarse(periods);
  } catch (const std::exception&) {
    // Errors from the registry, the hardware and raiseInvalidCoarseAdjustment all end up in status
    // rather than leaving the callback.
    atat::translateException(status);
  }
}

}  // namespace zusdo
