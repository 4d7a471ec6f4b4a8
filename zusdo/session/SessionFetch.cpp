// The fetch of acquired records: a snapshot of the fetch settings, one fetch record per
// record and channel group, the hardware status merged into the call's status, one timer over
// the whole fetch, and each record handed to the hardware.
#include "zusdo/session/SessionFetch.h"

#include <sched.h>

#include <algorithm>
#include <boost/numeric/conversion/cast.hpp>
#include <boost/thread/locks.hpp>
#include <cmath>
#include <limits>

#include "support/zuerr/Exception.h"
#include "zusdo/fetch/PowerOfTwoFetchStrategy.h"
#include "zusdo/fetch/WaveformInfo.h"
#include "zusdo/session/FetchTimer.h"
#include "zusdo/session/ReferenceTimestamps.h"
#include "zusdo/session/ScopeSession.h"
#include "zusdo/session/SessionErrors.h"

namespace zusdo {

namespace {

// Raised when pruning an immediate fetch leaves no record to fetch.
constexpr std::int32_t kErrorNoRecordAvailable = static_cast<std::int32_t>(0xBFFA4016u);

// An attribute's coerced value as the graph holds it: reading it runs no policy.
template <typename T>
T coercedValue(atat::AttributeRegistry& registry, std::int32_t id) {
  // The cast is to a reference, so an attribute without a coerced reader of type T throws
  // std::bad_cast instead of yielding null; the empty channel name addresses the session-wide
  // attribute.
  return dynamic_cast<iattr::CoercedReaderAccessibleInterface<T>&>(*registry.getAttribute(id, ""))
      .readCoerced();
}

bool isRelativeToTriggerValue(FetchRelativeTo relativeTo) noexcept {
  // Pretrigger- and trigger-relative fetches both count as trigger-relative; any other value does
  // not.
  return relativeTo == kFetchRelativeToPretrigger || relativeTo == kFetchRelativeToTrigger;
}

}  // namespace

void pruneForImmediateFetch(std::vector<FetchRecord>& records, std::uint64_t acquired, std::uint64_t samples,
                            bool reached, FetchRelativeTo relativeTo) {
  // Example: acquired 5 and reached true. With 0 samples and a trigger-relative fetch, record 5 is
  // dropped because none of its samples exist yet. With 300 samples it stays and is cut to 300.
  // With reached false it is always dropped.
  const bool dropCurrent = !reached || (samples == 0 && isRelativeToTriggerValue(relativeTo));
  records.erase(std::remove_if(records.begin(), records.end(),
                               [&](const FetchRecord& r) {
                                 // Records numbered above the acquired count go whatever
                                 // dropCurrent says; records below it pass through untouched.
                                 return r.recordNumber() > acquired ||
                                        (dropCurrent && r.recordNumber() == acquired);
                               }),
                records.end());
  // Only the in-progress record is shortened to what is there; complete records keep their planned
  // sample counts.
  if (!dropCurrent) {
    for (FetchRecord& r : records) {
      if (r.recordNumber() == acquired) r.setNumberOfSamples(samples);
    }
  }
  // The check runs after both steps, so a list that was already empty on entry is refused too.
  if (records.empty()) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 22L)"};
    raiseAt(kErrorNoRecordAvailable, site);
  }
}

boost::optional<double> referenceOffsetSeconds(std::uint64_t numerator, std::uint64_t denominator,
                                               std::uint32_t divisor, double fpgaClockRate) noexcept {
  // A zero denominator or divisor yields no time; a 0/0 pair falls here through its zero
  // denominator.
  if (denominator == 0 || divisor == 0) return boost::none;
  // The negated comparison also turns away a NaN rate.
  if (!(fpgaClockRate > 0.0) || !std::isfinite(fpgaClockRate)) return boost::none;
  // Example: rate 100e6, divisor 4 and pair 3/2 give 1e-8 x 4 x 3 / 2 = 6e-8 s, returned as -6e-8.
  const double seconds = (1.0 / fpgaClockRate) * static_cast<double>(divisor) *
                         static_cast<double>(numerator) / static_cast<double>(denominator);
  // A tiny rate or a huge numerator can still push the product out of range, so the result is
  // checked as well.
  if (!std::isfinite(seconds)) return boost::none;
  // The sign is flipped, so a positive fraction always gives a negative time.
  return -seconds;
}

std::int64_t referenceShiftSamples(double offsetSeconds, double sampleInterval) {
  // ceil rounds toward positive infinity: -6e-8 s at 4e-8 s per sample is -1.5, giving -1.
  const double samples = std::ceil(offsetSeconds / sampleInterval);
  // 2^63 is exact as a double; every double below it in magnitude converts.
  const double limit = 9223372036854775808.0;
  // A zero interval makes the quotient infinite or NaN and lands here; bounding both sides keeps
  // the conversion below defined.
  if (!std::isfinite(samples) || samples >= limit || samples < -limit) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "zumxl::kErrorSoftwareFault"};
    raiseAt(kErrorSoftwareFault, site, "The reference trigger shift does not fit a sample count");
  }
  // The value is integral and in range, so the cast is exact.
  return static_cast<std::int64_t>(samples);
}

void ScopeSession::fetch(void* const* dataDestinations, void* const* informationDestinations,
                         double timeoutSeconds) {
  // The session mutex is held for the whole fetch, including every hardware wait below.
  boost::unique_lock<boost::mutex> lock(getMutex());
  // A fetch before initiate is refused before any argument is looked at.
  if (!stateDelegate.isAcquisitionInitiated()) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 42L)"};
    raiseAt(kErrorNotRunning, site);
  }
  if (dataDestinations == nullptr || informationDestinations == nullptr) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)"};
    raiseAt(kErrorInvalidValue, site, "The fetch needs the arrays of data buffers and waveform records");
  }
  // The fetch settings are copied once, so planning and pruning below work from one view.
  const FetchParameters snapshot = stateDelegate.verifyFetch();
  PowerOfTwoFetchStrategy strategy;
  // The information array is reinterpreted as WaveformInfo pointers; the plan also receives the
  // session's fetch states and the snapshot's scaling.
  std::vector<FetchRecord> records =
      strategy.planFetch(snapshot, &fetchStates, snapshot.scaling, dataDestinations,
                         reinterpret_cast<WaveformInfo* const*>(informationDestinations));
  // Only a zero timeout trims the plan to what has arrived; any other timeout keeps the whole plan
  // and lets the hardware wait.
  if (timeoutSeconds == 0.0) {
    const std::uint64_t acquired = hardware->getAcquiredRecordCount();
    // Example: first record 2 and 4 records need 6 acquired. With 5 acquired the plan is pruned;
    // with 6 or more it stays as planned.
    if (acquired < snapshot.firstRecord + snapshot.numberOfRecords) {
      bool reached = false;
      // The in-progress record's number goes in; how far that record has got comes back as a
      // sample count and the reached flag.
      boost::optional<std::uint64_t> record(acquired);
      const std::uint64_t samples = resolveFetchPosition(record, &reached);
      pruneForImmediateFetch(records, acquired, samples, reached,
                             static_cast<FetchRelativeTo>(snapshot.relativeTo));
    }
  }
  // The hardware status is merged only after planning and pruning have succeeded, and before any
  // record is fetched.
  checkHardwareIntoThreadStatus();
  // One timer spans all records, so each record gets only what the earlier ones left of the
  // timeout.
  const FetchTimer timer(timeoutSeconds);
  for (FetchRecord& record : records) {
    // Each record is adjusted and then fetched, both bounded by the time still left.
    adjustTriggerTime(record, timer.remainingMilliseconds());
    hardware->fetchRecords(record, timer.remainingMilliseconds());
  }
  // Reached only when every record was fetched; a throw above skips both this and the flag reset
  // below.
  strategy.finishFetch();
  setTandoSynchronizedFlag(synchronizedFlag, false);
}

// Synchronised sessions move each record's reference trigger once per acquisition by the
// reference session's trigger time, and report it as the record's initial X. The simulated
// board has no synchronisation.
void ScopeSession::adjustTriggerTime(FetchRecord& record, std::int32_t remainingMs) {
  // The simulated board returns at once and leaves the record's initial X untouched.
  if (hardware->isSimulated()) return;
  const bool enabled = coercedValue<bool>(registry, 8637);
  const std::uint32_t master = coercedValue<unsigned int>(registry, 8634);
  // Synchronisation needs both a non-zero master key and the enable flag.
  if (master == 0 || !enabled) return;
  // numeric_cast throws boost's bad_numeric_cast instead of wrapping a record number beyond the
  // uint32 range.
  const std::uint32_t number = boost::numeric_cast<std::uint32_t>(record.recordNumber());
  const bool triggerRelative =
      isRelativeToTriggerValue(static_cast<FetchRelativeTo>(record.effectiveRelativeTo()));
  // Only trigger-relative records may wait for the time; the others look once with a zero timeout.
  const boost::optional<double> offset = referenceOffset(number, triggerRelative ? remainingMs : 0);
  if (!offset) {
    // A record that is not trigger-relative tolerates a missing time and keeps its initial X.
    if (!triggerRelative) return;
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "((((-2147483647L-1) + 0x3FFA0000L) + 0x2000)+0x0003L)"};
    raiseAt(static_cast<std::int32_t>(0xBFFA2003u), site);
  }
  ReferenceTimestamp* entry = findReferenceTimestamp(referenceTimestamps, number);
  // An entry marked adjusted is never shifted again; a record with no entry is shifted on every
  // fetch.
  if (entry == nullptr || !entry->adjusted) {
    const std::int64_t shift = referenceShiftSamples(*offset, record.sampleInterval());
    hardware->adjustReferenceTriggers(record.recordNumber(), {shift},
                                      static_cast<std::uint32_t>(triggerRelative ? remainingMs : 0));
    if (entry != nullptr) entry->adjusted = true;
  }
  // The initial X is set on every fetch, whether or not the hardware was shifted this time.
  record.setInitialX(*offset);
}

// The record's reference trigger time in seconds: from the table, from this session's own
// board when it is the reference, else from the reference session through the synchronisation
// service (polled until the time-out). None when no usable time is there.
boost::optional<double> ScopeSession::referenceOffset(std::uint32_t record, std::int32_t timeoutMs) {
  const TandoPeriod period{coercedValue<unsigned int>(registry, 8546), coercedValue<double>(registry, 10735)};
  const std::uint32_t master = coercedValue<unsigned int>(registry, 8634);
  std::uint64_t numerator = 0;
  std::uint64_t denominator = 1;
  bool found = false;
  // A cached entry wins, so a record keeps one time across fetches.
  if (const ReferenceTimestamp* entry = findReferenceTimestamp(referenceTimestamps, record)) {
    numerator = entry->numerator;
    denominator = entry->denominator;
    found = true;
  } else if (static_cast<std::uint32_t>(sessionKey) == master) {
    found = ownReferenceTimestamp(*hardware, referenceTimestamps, record, timeoutMs, period, numerator,
                                  denominator);
  } else {
    // Milliseconds become seconds for the timer; zero or negative values pass unscaled, so -1
    // stays -1.
    const FetchTimer timer(timeoutMs > 0 ? timeoutMs / 1000.0 : static_cast<double>(timeoutMs));
    try {
      // At least one query runs even with a spent timer; between misses the thread yields instead
      // of sleeping.
      do {
        found = synchronisationClient.getRefTimestamp(master, record, &numerator, &denominator) != 0;
        if (!found) sched_yield();
      } while (!found && !timer.isExpired());
    } catch (const std::exception&) {
      // A failing service counts as no time, not as a failure of the fetch.
      found = false;
    }
    if (found) {
      // This branch runs only for a record missing from the table, and lower_bound keeps the table
      // ordered by record number, so no duplicate is added.
      const auto at =
          std::lower_bound(referenceTimestamps.begin(), referenceTimestamps.end(), record,
                           [](const ReferenceTimestamp& t, std::uint32_t r) { return t.recordNumber < r; });
      referenceTimestamps.insert(at, ReferenceTimestamp{record, numerator, denominator, false});
    }
  }
  if (!found) return boost::none;
  // The stored fraction is converted on each call; a found pair can still give none, for example a
  // zero denominator from the service.
  return referenceOffsetSeconds(numerator, denominator, period.divisor, period.fpgaClockRate);
}

}  // namespace zusdo
