/*
 * Drives an automatic setup of a digitizer session through the wavex driver and the IVI helper
 * library. autoSetup reads the product code and default impedance, copies the matching model
 * descriptor, locks the session and calls runLocked. runLocked aborts, reads probe attenuations,
 * sets a free-running acquisition, searches each channel's vertical range from measured minima and
 * maxima, and then picks horizontal timing and trigger from an FFT of the trigger channel. Every
 * driver status passes through failed(), and runWarning_ holds the first warning of the run. Each
 * per-channel call uses the name that getChannelName last stored in nameBuffer_.
 */
#include "autosetup/AutoSetup.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>

#include "support/zuerr/Status.h"
#include "wavexSDI/utilities/DriverErrors.h"

namespace wavexautosetup {
namespace {

using zuivi::ViBoolean;
using zuivi::ViInt32;
using zuivi::ViInt64;
using zuivi::ViReal64;

constexpr ViStatus kErrorInvalidValue = static_cast<ViStatus>(0xBFFA0010u);
using wavexsdi::kErrorInternal;
using wavexsdi::kErrorMaxTimeExceeded;
using wavexsdi::kErrorOutOfMemory;
using wavexsdi::kWarningNoSignal;
constexpr ViStatus kClockSettingDoesNotApply = static_cast<ViStatus>(0xBFFA8BF3u);

// Driver attribute IDs passed to the wavex get, set and reset calls.
constexpr zuivi::ViAttr kAttrProductCode = 1100105;
constexpr zuivi::ViAttr kAttrInputImpedance = 1250103;
constexpr zuivi::ViAttr kAttrVerticalCoupling = 1250003;
constexpr zuivi::ViAttr kAttrVerticalRange = 1250001;
constexpr zuivi::ViAttr kAttrChannelEnabled = 1250005;
constexpr zuivi::ViAttr kAttrProbeAttenuation = 1250004;
constexpr zuivi::ViAttr kAttrMaxInputFrequency = 1250006;
constexpr zuivi::ViAttr kAttrMinSampleRate = 1150009;
// The driver keeps these three as 64-bit attributes; they are read and written with the 64-bit
// accessors, so that no engine has to convert.
constexpr zuivi::ViAttr kAttrHorzMinNumPts = 1250009;
constexpr zuivi::ViAttr kAttrHorzTimePerRecord = 1250007;
constexpr zuivi::ViAttr kAttrEnableTimeInterleavedSampling = 1150128;
constexpr zuivi::ViAttr kAttrHorzNumRecords = 1150001;
constexpr zuivi::ViAttr kAttrExportedRefTriggerOutputTerminal = 1150098;
constexpr zuivi::ViAttr kAttrMaxRealTimeSamplingRate = 1150073;
constexpr zuivi::ViAttr kAttrPollInterval = 1150100;
constexpr zuivi::ViAttr kAttrPointsDone = 1150082;
constexpr zuivi::ViAttr kAttrRisInAutoSetupEnable = 1150106;
constexpr zuivi::ViAttr kAttrRisNumAverages = 1150070;
constexpr zuivi::ViAttr kAttrRisMethod = 1150071;
constexpr zuivi::ViAttr kAttrSampleMode = 1250106;
constexpr zuivi::ViAttr kAttrHorzSampleRate = 1250010;
constexpr zuivi::ViAttr kAttrHorzRecordLength = 1250008;

// Measurement selectors for wavex_FetchMeasurement; kAllMeasurements is passed to
// wavex_ClearWaveformMeasurementStats.
constexpr ViInt32 kMeasVoltageMax = 6;
constexpr ViInt32 kMeasVoltageMin = 7;
constexpr ViInt32 kMeasFftFrequency = 1008;
constexpr ViInt32 kMeasFftAmplitude = 1009;
constexpr ViInt32 kAllMeasurements = 10000;
// Option passed when reading the impedance that becomes defaultInputImpedance_.
constexpr zuivi::ViUInt32 kOptionDefaultValue = 2;
// Impedances are compared against this value with exact floating-point equality.
constexpr double kOneMegaohm = 1000000.0;
constexpr double kFetchTimeout = 2.0;
// Passed to the driver for the trigger-output terminal and the clock sources.
constexpr const char* kNoSource = "VAL_NO_SOURCE";

void sleepMilliseconds(std::int64_t ms) noexcept {
  if (ms <= 0) return;
  // Splits ms into seconds and nanoseconds; for example, 1500 becomes 1 s and 500000000 ns.
  timespec left{static_cast<time_t>(ms / 1000), static_cast<long>((ms % 1000) * 1000000)};
  // nanosleep writes the unslept time back into left, so an interrupted sleep resumes with only
  // the remainder. Other failures end the wait.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace

AutoSetup::AutoSetup(std::uint32_t session, std::int32_t channelCount,
                     wavex_wrapper::WavexLibraryInterface* wavexLibrary,
                     ivi_wrapper::IVILibraryInterface* iviLibrary) noexcept
    : session_(session), wavexLibrary_(wavexLibrary), iviLibrary_(iviLibrary), channelCount_(channelCount) {}

// Merges status into kept. A negative status always overwrites kept and returns true, even over an
// earlier warning. A positive warning is kept only while kept is still 0, and it goes into
// runWarning_ only if the run has no warning yet. For example, with kept 0, warnings 5 and then 7
// leave kept at 5, and a later -3 makes it -3.
bool AutoSetup::failed(ViStatus& kept, ViStatus status) noexcept {
  if (status < 0) {
    kept = status;
    return true;
  }
  if (status > 0 && kept == 0) kept = status;
  if (status > 0 && runWarning_ == 0) runWarning_ = status;
  return false;
}

ViStatus AutoSetup::report(ViStatus status) {
  // Writes the status into the session's IVI error info and returns it, so callers can write
  // return report(code).
  iviLibrary_->Ivi_SetErrorInfo(session_, zuivi::kViFalse, status, 0, nullptr);
  return status;
}

ViStatus AutoSetup::entryFromIndex(zuivi::IviRangeTable* table, std::int32_t index, double* coerced) {
  // Reads the real value of the entry at index; only the coerced-value output is requested.
  return iviLibrary_->Ivi_GetViReal64EntryFromIndex(index, table, nullptr, nullptr, coerced, nullptr, nullptr);
}

ViStatus AutoSetup::entryFromValue(zuivi::IviRangeTable* table, double value, double* coerced,
                                   std::int32_t* index) {
  // Looks value up in the table and passes through only the outputs the caller asks for: the
  // coerced value, the index, or both.
  return iviLibrary_->Ivi_GetViReal64EntryFromValue(value, table, nullptr, nullptr, coerced, index, nullptr, nullptr);
}

ViStatus AutoSetup::autoSetup() {
  ViStatus status = 0;
  // Cleared on each run so that warnings from an earlier run do not suppress report() calls in
  // this one.
  runWarning_ = 0;
  ViInt32 productCode = -1;
  if (failed(status, wavexLibrary_->wavex_GetAttributeViInt32(session_, "", kAttrProductCode, &productCode)))
    return status;
  productCode_ = productCode;
  ViReal64 impedance = 0.0;
  if (failed(status, wavexLibrary_->wavex_GetAttributeWithOptionsViReal64(session_, nullptr, kAttrInputImpedance,
                                                                          kOptionDefaultValue, &impedance)))
    return status;
  // Later compared per channel to choose between the descriptor's default tables and its other
  // tables.
  defaultInputImpedance_ = impedance;
  // A model without tables (the accessory) would hand null tables to the engine: refuse it as
  // one without a descriptor, before anything is locked or changed.
  const ModelDescriptor* descriptor = findModelDescriptor(productCode_);
  if (descriptor == nullptr || !descriptor->hasTables()) return kErrorInvalidValue;
  // Copied by value; every later step reads descriptor_ rather than the table entry.
  descriptor_ = *descriptor;

  if (failed(status, wavexLibrary_->wavex_LockSession(session_, nullptr))) return status;
  // The result is merged, not returned, so the unlock below still runs after a failed run.
  failed(status, runLocked());
  const ViStatus unlocked = wavexLibrary_->wavex_UnlockSession(session_, nullptr);
  // Swapping with an empty vector frees the name buffer's storage after each run.
  zuhtl::Vector<char>().swap(nameBuffer_);
  // The unlock status counts only when the run had no error. An unlock error then becomes the
  // result, and an unlock warning is kept only if status is still 0.
  if (status >= 0) failed(status, unlocked);
  return status;
}

ViStatus AutoSetup::runLocked() {
  ViStatus status = 0;
  if (failed(status, wavexLibrary_->wavex_Abort(session_))) return status;
  zuerr::Status growth;
  zuhtl::Vector<double> probe;
  zuhtl::Vector<double> peakToPeak;
  // A negative channel count is treated as zero, so resize never receives a wrapped size.
  const std::size_t channels = static_cast<std::size_t>(std::max(channelCount_, 0));
  probe.resize(channels, 0.0, &growth);
  peakToPeak.resize(channels, 0.0, &growth);
  // Both resizes report into the same growth status, so one check covers both.
  if (growth.code < 0) return report(kErrorOutOfMemory);
  // Channels are numbered from 1 for the driver; probe stores channel i at index i-1.
  for (std::int32_t i = 1; i <= channelCount_; ++i) {
    if (failed(status, getChannelName(i))) return status;
    if (failed(status, wavexLibrary_->wavex_GetAttributeViReal64(session_, name(), kAttrProbeAttenuation,
                                                                  &probe.data()[i - 1])))
      return status;
  }
  if (failed(status, configureFreeRun()) || failed(status, restoreAttributes())) return status;
  std::int32_t triggerChannel = -1;
  double triggerLevel = 0.0;
  // Impedance-variant models use the wrapper, which can repeat the search at 1 MOhm.
  if (failed(status, descriptor_.impedanceVariant
                         ? searchVerticalWithImpedanceRetry(&triggerChannel, &triggerLevel, peakToPeak, probe)
                         : searchVertical(&triggerChannel, &triggerLevel, peakToPeak, probe)))
    return status;
  if (failed(status, configureTimingAndTrigger(triggerChannel, peakToPeak, triggerLevel))) return status;
  // Each channel's measurement statistics are cleared, from the last channel down to the first.
  for (std::int32_t i = channelCount_; i >= 1; --i) {
    if (failed(status, getChannelName(i))) return status;
    if (failed(status, wavexLibrary_->wavex_ClearWaveformMeasurementStats(session_, name(), kAllMeasurements)))
      return status;
  }
  return status;
}

ViStatus AutoSetup::getChannelName(std::int32_t index) {
  // The first call uses a zero size and an empty string to learn the buffer size the name needs; a
  // negative result is an error and is returned as is.
  const ViStatus size = wavexLibrary_->wavex_GetChannelName(session_, index, 0, const_cast<char*>(""));
  if (size < 0) return size;
  zuerr::Status growth;
  // At least one byte is allocated. For example, a size of 8 gives an 8-byte buffer, and a size of
  // 0 gives 1 byte.
  nameBuffer_.resize(static_cast<std::size_t>(std::max<ViStatus>(size, 1)), '\0', &growth);
  if (growth.code < 0) return report(growth.code);
  return wavexLibrary_->wavex_GetChannelName(session_, index, static_cast<ViInt32>(nameBuffer_.size()),
                                             nameBuffer_.data());
}

ViStatus AutoSetup::saveChannelSettings(zuhtl::Vector<ChannelRecord>& records) {
  ViStatus status = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    ChannelRecord& record = records.data()[k];
    ViReal64 impedance = 0.0;
    ViInt32 coupling = 0;
    ViBoolean enabled = 0;
    if (failed(status, getChannelName(static_cast<std::int32_t>(k) + 1)) ||
        failed(status, wavexLibrary_->wavex_GetAttributeViReal64(session_, name(), kAttrInputImpedance, &impedance)) ||
        failed(status, wavexLibrary_->wavex_GetAttributeViInt32(session_, name(), kAttrVerticalCoupling, &coupling)) ||
        failed(status, wavexLibrary_->wavex_GetAttributeViBoolean(session_, name(), kAttrChannelEnabled, &enabled)))
      return status;
    // An impedance exactly equal to the driver default selects the default tables. Any other
    // impedance needs both other tables, or the run ends with kErrorInternal.
    if (impedance == defaultInputImpedance_) {
      record.rangeTable = descriptor_.defaultRanges;
      record.thresholdTable = descriptor_.defaultThresholds;
    } else {
      if (descriptor_.otherRanges == nullptr || descriptor_.otherThresholds == nullptr)
        return report(kErrorInternal);
      record.rangeTable = descriptor_.otherRanges;
      record.thresholdTable = descriptor_.otherThresholds;
    }
    record.inputImpedance = impedance;
    record.coupling = coupling;
    record.enabled = enabled;
  }
  return status;
}

ViStatus AutoSetup::saveChannelSettingsByImpedance(zuhtl::Vector<ChannelRecord>& records) {
  ViStatus status = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    ChannelRecord& record = records.data()[k];
    ViReal64 impedance = 0.0;
    // Only the impedance is read here. enabled keeps the value the record already had, and
    // coupling is derived below: 0 at exactly 1 MOhm and 1 otherwise.
    if (failed(status, getChannelName(static_cast<std::int32_t>(k) + 1)) ||
        failed(status, wavexLibrary_->wavex_GetAttributeViReal64(session_, name(), kAttrInputImpedance, &impedance)))
      return status;
    record.inputImpedance = impedance;
    const bool oneMegaohm = impedance == kOneMegaohm;
    // The models of this variant hold a second table for 1 MOhm; without one, stay on the first.
    const bool useOther = oneMegaohm && descriptor_.otherRanges != nullptr && descriptor_.otherThresholds != nullptr;
    record.rangeTable = useOther ? descriptor_.otherRanges : descriptor_.defaultRanges;
    record.thresholdTable = useOther ? descriptor_.otherThresholds : descriptor_.defaultThresholds;
    record.coupling = oneMegaohm ? 0 : 1;
  }
  return status;
}

ViStatus AutoSetup::restoreAttributes() {
  ViStatus status = 0;
  const auto reset = [&](bool wanted, zuivi::ViAttr attribute) {
    return wanted && failed(status, wavexLibrary_->wavex_ResetAttribute(session_, "", attribute));
  };
  // The || chain stops at the first failed reset. A reset is skipped when it is not wanted, and
  // the maximum input frequency is reset for every product code except the retry codes.
  if (reset(descriptor_.resetMinSampleRate, kAttrMinSampleRate) ||
      reset(descriptor_.resetMinNumPoints, kAttrHorzMinNumPts) ||
      reset(descriptor_.resetTimePerRecord, kAttrHorzTimePerRecord) ||
      reset(!isRetryProductCode(productCode_), kAttrMaxInputFrequency) ||
      reset(descriptor_.resetTimeInterleavedSampling, kAttrEnableTimeInterleavedSampling))
    return status;
  return status;
}

ViStatus AutoSetup::configureFreeRun() {
  ViStatus status = 0;
  if (failed(status, wavexLibrary_->wavex_ConfigureAcquisition(session_, 0)) ||
      failed(status, wavexLibrary_->wavex_SetAttributeViString(session_, nullptr,
                                                                kAttrExportedRefTriggerOutputTerminal, kNoSource)))
    return status;
  // kClockSettingDoesNotApply is tolerated and its error info cleared; any other clock status is
  // merged as usual.
  const ViStatus clock =
      wavexLibrary_->wavex_ConfigureClock(session_, kNoSource, kNoSource, kNoSource, zuivi::kViFalse);
  if (clock == kClockSettingDoesNotApply)
    iviLibrary_->Ivi_ClearErrorInfo(session_);
  else if (failed(status, clock))
    return status;
  // The record count is reset and then set to 1 with the 64-bit accessor.
  if (failed(status, wavexLibrary_->wavex_ConfigureTriggerImmediate(session_)) ||
      failed(status, wavexLibrary_->wavex_ResetAttribute(session_, nullptr, kAttrHorzNumRecords)) ||
      failed(status, wavexLibrary_->wavex_SetAttributeViInt64(session_, nullptr, kAttrHorzNumRecords, 1)))
    return status;
  return status;
}

ViStatus AutoSetup::searchVertical(std::int32_t* triggerChannel, double* triggerLevel,
                                   zuhtl::Vector<double>& peakToPeak, const zuhtl::Vector<double>& probe) {
  ViStatus status = 0;
  const std::size_t channels = static_cast<std::size_t>(std::max(channelCount_, 0));
  zuhtl::Vector<ChannelRecord> records;
  zuerr::Status growth;
  // One record per channel holds the tables, ranges, the min/max seen, and the settled and
  // signalFound flags for the range search.
  records.resize(channels, ChannelRecord{}, &growth);
  if (growth.code < 0) return report(kErrorOutOfMemory);
  ChannelRecord* record = records.data();
  if (failed(status, descriptor_.impedanceVariant ? saveChannelSettingsByImpedance(records)
                                                  : saveChannelSettings(records)))
    return status;
  // Read once; it selects -1 or 0 for the maximum input frequency and clears the last flag passed
  // to wavex_ConfigureHorizontalTiming.
  ViBoolean ris = 0;
  if (failed(status, wavexLibrary_->wavex_GetAttributeViBoolean(session_, nullptr, kAttrRisInAutoSetupEnable, &ris)))
    return status;

  for (std::size_t k = 0; k < channels; ++k) {
    ChannelRecord& r = record[k];
    ViInt32 entries = 0;
    double low = 0.0;
    double high = 0.0;
    if (failed(status, getChannelName(static_cast<std::int32_t>(k) + 1)) ||
        failed(status, iviLibrary_->Ivi_GetRangeTableNumEntries(r.rangeTable, &entries)) ||
        failed(status, entryFromIndex(r.rangeTable, 0, &low)) ||
        failed(status, entryFromIndex(r.rangeTable, entries - 1, &high)))
      return status;
    r.probeAttenuation = probe.data()[k];
    // The search starts at the table's top range, scaled by the probe. For example, a table from
    // 0.2 to 10 with probe 10 gives minRange 2, maxRange 100 and a starting range of 100.
    r.maxRange = r.probeAttenuation * high;
    r.minRange = r.probeAttenuation * low;
    r.range = r.maxRange;
    // Disabled channels are enabled for the search. If such a channel is not at 1 MOhm, its
    // impedance is reset to the driver default and its record switches to the default tables.
    if (r.enabled == 0) {
      if (r.inputImpedance != kOneMegaohm) {
        if (failed(status, wavexLibrary_->wavex_ResetAttribute(session_, name(), kAttrInputImpedance))) return status;
        r.inputImpedance = defaultInputImpedance_;
        r.rangeTable = descriptor_.defaultRanges;
        r.thresholdTable = descriptor_.defaultThresholds;
      }
      r.enabled = 1;
    }
    if (failed(status, wavexLibrary_->wavex_ConfigureVertical(session_, name(), r.range, 0.0, r.coupling,
                                                               r.probeAttenuation, r.enabled)) ||
        failed(status, wavexLibrary_->wavex_SetAttributeViReal64(session_, name(), kAttrMaxInputFrequency,
                                                                  ris != 0 ? -1.0 : 0.0)) ||
        failed(status, wavexLibrary_->wavex_ClearWaveformProcessing(session_, name())))
      return status;
    r.settled = 0;
  }
  // A fixed 150 ms pause after every channel is configured, before the first acquisition.
  sleepMilliseconds(150);

  struct Pass {
    ViInt32 points;
    double sampleRate;
  };
  // Each round runs three acquisitions with growing point counts and rates, and the per-channel
  // min and max are taken over all three.
  constexpr Pass kPasses[] = {{150, 10000.0}, {165, 11000.0}, {165000, 11000000.0}};
  // Each round reconfigures the unsettled channels at their current range, measures them, and then
  // settles or shrinks each one. The loop ends when every channel is settled.
  for (;;) {
    for (std::size_t k = 0; k < channels; ++k) {
      ChannelRecord& r = record[k];
      if (r.settled != 0) continue;
      if (failed(status, getChannelName(static_cast<std::int32_t>(k) + 1)) ||
          failed(status, wavexLibrary_->wavex_ConfigureVertical(session_, name(), r.range, 0.0, r.coupling,
                                                                 r.probeAttenuation, r.enabled)))
        return status;
    }
    for (int pass = 0; pass < 3; ++pass) {
      const Pass& p = kPasses[pass];
      if (failed(status, wavexLibrary_->wavex_ConfigureHorizontalTiming(session_, p.sampleRate, p.points, 0.0, 1,
                                                                         ris != 0 ? 0 : 1)) ||
          failed(status, wavexLibrary_->wavex_InitiateAcquisition(session_)))
        return status;
      bool done = false;
      const ViStatus waited = waitForAcquisition(2000, &done, p.points);
      // The wait status is reported when it is an error, or when it is a warning and the run has
      // no warning yet; it is then merged.
      if (waited < 0 || (waited > 0 && runWarning_ == 0)) report(waited);
      if (failed(status, waited)) return status;
      // Not complete within 2000 ms is an error for the whole search.
      if (!done) return report(kErrorMaxTimeExceeded);
      for (std::size_t k = 0; k < channels; ++k) {
        ChannelRecord& r = record[k];
        if (r.settled != 0) continue;
        double vmin = 0.0;
        double vmax = 0.0;
        if (failed(status, getChannelName(static_cast<std::int32_t>(k) + 1)) ||
            failed(status, wavexLibrary_->wavex_FetchMeasurement(session_, name(), kFetchTimeout, kMeasVoltageMin,
                                                                  &vmin)) ||
            failed(status, wavexLibrary_->wavex_FetchMeasurement(session_, name(), kFetchTimeout, kMeasVoltageMax,
                                                                  &vmax)))
          return status;
        // The first pass overwrites the values from the previous round; later passes only widen
        // them.
        if (pass == 0) {
          r.minVoltage = vmin;
          r.maxVoltage = vmax;
        } else {
          r.minVoltage = std::min(r.minVoltage, vmin);
          r.maxVoltage = std::max(r.maxVoltage, vmax);
        }
      }
    }
    bool allSettled = true;
    for (std::size_t k = 0; k < channels; ++k) allSettled = allSettled && record[k].settled != 0;
    if (allSettled) break;
    for (std::size_t k = 0; k < channels; ++k) {
      ChannelRecord& r = record[k];
      if (r.settled != 0) continue;
      // Twice the larger absolute extreme; for example, max 0.3 and min -0.1 give 0.6.
      const double pp = 2.0 * std::max(std::fabs(r.maxVoltage), std::fabs(r.minVoltage));
      std::int32_t index = 0;
      double threshold = 0.0;
      // The threshold is read from the threshold table at the index that pp has in the range
      // table.
      if (failed(status, entryFromValue(r.rangeTable, pp, nullptr, &index)) ||
          failed(status, entryFromIndex(r.thresholdTable, index, &threshold)))
        return status;
      // A channel settles when pp fills at least the threshold fraction of the range. For example,
      // with range 100, threshold 0.5 and pp 60, it settles at range 66 with the midpoint as
      // trigger level. Otherwise the range drops to 5%.
      if (pp >= threshold * r.range) {
        r.settled = 1;
        r.signalFound = 1;
        r.triggerLevel = (r.maxVoltage + r.minVoltage) * 0.5;
        r.range = 1.1 * pp;
      } else {
        const double next = 0.05 * r.range;
        // With minRange 2 and pp 0.6, range 100 drops to 5, then 0.25. Since 2 is more than 0.25,
        // the channel settles without a signal at range 100.
        if (r.minRange > next) {
          r.triggerLevel = 0.0;
          r.settled = 1;
          r.signalFound = 0;
          r.range = r.maxRange;
        } else {
          r.range = next;
        }
      }
    }
  }

  // Channels without a signal take the range of the lowest-numbered channel that has one.
  for (std::size_t k = 0; k < channels; ++k)
    if (record[k].signalFound != 0) {
      for (std::size_t j = 0; j < channels; ++j)
        if (record[j].signalFound == 0) record[j].range = record[k].range;
      break;
    }
  for (std::size_t k = 0; k < channels; ++k) {
    ChannelRecord& r = record[k];
    // The reported swing is max minus min, not the pp used for settling.
    peakToPeak.data()[k] = r.maxVoltage - r.minVoltage;
    double coerced = 0.0;
    if (failed(status, getChannelName(static_cast<std::int32_t>(k) + 1)) ||
        failed(status, entryFromValue(r.rangeTable, r.range / r.probeAttenuation, &coerced, nullptr)))
      return status;
    r.range = coerced * r.probeAttenuation;
    if (failed(status, wavexLibrary_->wavex_ConfigureVertical(session_, name(), r.range, 0.0, r.coupling,
                                                               r.probeAttenuation, r.enabled)))
      return status;
  }
  *triggerChannel = -1;
  // The walk goes from the last channel to the first, so the lowest-numbered channel whose swing
  // reaches 10% of its final range wins.
  for (std::size_t k = channels; k-- > 0;) {
    ChannelRecord& r = record[k];
    if (r.signalFound == 0) continue;
    if (failed(status, getChannelName(static_cast<std::int32_t>(k) + 1))) return status;
    if (r.maxVoltage - r.minVoltage >= 0.1 * r.range) {
      *triggerLevel = (r.minVoltage + r.maxVoltage) * 0.5;
      *triggerChannel = static_cast<std::int32_t>(k);
    }
  }
  // The level is replaced by the one the winning channel stored when it settled.
  if (*triggerChannel != -1) *triggerLevel = record[*triggerChannel].triggerLevel;
  return status;
}

ViStatus AutoSetup::searchVerticalWithImpedanceRetry(std::int32_t* triggerChannel, double* triggerLevel,
                                                     zuhtl::Vector<double>& peakToPeak,
                                                     const zuhtl::Vector<double>& probe) {
  ViStatus status = 0;
  // The first search runs with the impedances as they are.
  if (failed(status, searchVertical(triggerChannel, triggerLevel, peakToPeak, probe))) return status;
  bool probeSetByUser = false;
  for (std::int32_t i = 1; i <= channelCount_; ++i) {
    ViBoolean setByUser = 0;
    if (failed(status, getChannelName(i)) ||
        failed(status, wavexLibrary_->wavex_AttributeWasSetByUser(session_, name(), kAttrProbeAttenuation,
                                                                   &setByUser)))
      return status;
    // Any channel whose probe attenuation was set by the user rules out the retry.
    if (setByUser == 1) probeSetByUser = true;
  }
  // The retry happens only for retry product codes, when no trigger channel was found and no probe
  // was set by the user.
  if (!isRetryProductCode(productCode_) || *triggerChannel != -1 || probeSetByUser) return status;
  for (std::int32_t i = 1; i <= channelCount_; ++i)
    if (failed(status, getChannelName(i)) ||
        failed(status, wavexLibrary_->wavex_SetAttributeViReal64(session_, name(), kAttrInputImpedance, kOneMegaohm)))
      return status;
  if (failed(status, searchVertical(triggerChannel, triggerLevel, peakToPeak, probe))) return status;
  // If the 1 MOhm search also finds nothing, coupling, range and impedance are reset for all
  // channels.
  if (*triggerChannel == -1)
    for (zuivi::ViAttr attribute : {kAttrVerticalCoupling, kAttrVerticalRange, kAttrInputImpedance})
      if (failed(status, wavexLibrary_->wavex_ResetAttribute(session_, "", attribute))) return status;
  return status;
}

ViStatus AutoSetup::configureTrigger(const char* source, double level) {
  // Models with the edge-trigger flag trigger on source at level with fixed remaining arguments;
  // others trigger immediately.
  if (descriptor_.edgeTrigger) return wavexLibrary_->wavex_ConfigureTriggerEdge(session_, source, level, 1, 1, 0.0, 0.0);
  return wavexLibrary_->wavex_ConfigureTriggerImmediate(session_);
}

ViStatus AutoSetup::configureTimingAndTrigger(std::int32_t triggerChannel, const zuhtl::Vector<double>& peakToPeak,
                                              double level) {
  ViStatus status = 0;
  ViBoolean ris = 0;
  double maxRealTime = 0.0;
  if (failed(status, wavexLibrary_->wavex_GetAttributeViBoolean(session_, nullptr, kAttrRisInAutoSetupEnable, &ris)) ||
      failed(status, wavexLibrary_->wavex_GetAttributeViReal64(session_, nullptr, kAttrMaxRealTimeSamplingRate,
                                                                &maxRealTime)))
    return status;
  ViInt32 rateEntries = 0;
  ViInt32 lengthEntries = 0;
  double rateMin = 0.0;
  double rateMax = 0.0;
  ViInt32 pointsMin = 0;
  ViInt32 pointsMax = 0;
  if (failed(status, iviLibrary_->Ivi_GetRangeTableNumEntries(descriptor_.sampleRates, &rateEntries)) ||
      failed(status, entryFromIndex(descriptor_.sampleRates, 0, &rateMin)) ||
      failed(status, entryFromIndex(descriptor_.sampleRates, rateEntries - 1, &rateMax)) ||
      failed(status, iviLibrary_->Ivi_GetRangeTableNumEntries(descriptor_.recordLengths, &lengthEntries)) ||
      failed(status, iviLibrary_->Ivi_GetViInt32EntryFromIndex(0, descriptor_.recordLengths, nullptr, nullptr,
                                                                &pointsMin, nullptr, nullptr)) ||
      failed(status, iviLibrary_->Ivi_GetViInt32EntryFromIndex(lengthEntries - 1, descriptor_.recordLengths, nullptr,
                                                                nullptr, &pointsMax, nullptr, nullptr)))
    return status;
  // With RIS on, the rate ceiling stays at the table's top entry. Otherwise the maximum real-time
  // rate replaces it.
  if (ris != 0) {
    if (failed(status, wavexLibrary_->wavex_SetAttributeViInt32(session_, nullptr, kAttrRisNumAverages, 4)) ||
        failed(status, wavexLibrary_->wavex_SetAttributeViInt32(session_, nullptr, kAttrRisMethod, 1)))
      return status;
  } else {
    rateMax = maxRealTime;
  }
  constexpr double kReferencePosition = 50.0;
  const ViBoolean enforceRealTime = ris != 0 ? 0 : 1;
  const auto timeoutFor = [&](double rate, double points) {
    // Gives the timeout in ms: five times the record time plus 1000, or 80 times more plus 5000
    // above the real-time rate. For example, 16384 points at 1e9 S/s truncate to 0, giving 1000
    // ms.
    return rate > maxRealTime ? static_cast<std::int32_t>(points / rate * 1000.0 * 5.0 * 4.0 * 20.0) + 5000
                              : static_cast<std::int32_t>(points / rate * 1000.0 * 5.0) + 1000;
  };
  const auto waitAndRecord = [&](std::int32_t timeout, bool* done, double points) {
    const ViStatus waited = waitForAcquisition(timeout, done, points);
    if (waited < 0 || (waited > 0 && runWarning_ == 0)) report(waited);
    return waited;
  };

  bool usable = false;
  double frequency = 0.0;
  // The FFT search runs only when the vertical search found a trigger channel.
  if (triggerChannel != -1) {
    if (failed(status, getChannelName(triggerChannel + 1))) return status;
    const double pp = peakToPeak.data()[triggerChannel];
    double rate = rateMax;
    const ViInt32 searchPoints = 16384;
    double bestAmplitude = 0.0;
    double bestFrequency = 0.0;
    for (;;) {
      if (failed(status, wavexLibrary_->wavex_ConfigureHorizontalTiming(session_, rate, searchPoints,
                                                                         kReferencePosition, 1, enforceRealTime)))
        return status;
      // A trigger is configured only at rates above the real-time rate.
      if (rate > maxRealTime && failed(status, configureTrigger(name(), level))) return status;
      bool done = false;
      if (failed(status, wavexLibrary_->wavex_InitiateAcquisition(session_)) ||
          failed(status, waitAndRecord(timeoutFor(rate, searchPoints), &done, searchPoints)))
        return status;
      double amplitude = 0.0;
      frequency = 0.0;
      if (done) {
        if (failed(status, wavexLibrary_->wavex_FetchMeasurement(session_, name(), kFetchTimeout, kMeasFftFrequency,
                                                                  &frequency)) ||
            failed(status, wavexLibrary_->wavex_FetchMeasurement(session_, name(), kFetchTimeout, kMeasFftAmplitude,
                                                                  &amplitude)))
          return status;
      } else {
        // An acquisition that did not complete is forced with a software trigger and counts as
        // finding nothing.
        if (failed(status, triggerAndWait(searchPoints))) return status;
        frequency = amplitude = 0.0;
      }
      // A result is usable when the FFT peak has at least 20% of the channel's swing and lies at
      // least 1.5 bins of rate/points up. For example, rate 1e6 gives about 91.6 Hz.
      if (!(0.2 * pp > amplitude || 1.5 * rate / searchPoints > frequency)) {
        usable = true;
        break;
      }
      // A new best is kept only when its amplitude more than doubles the current best.
      if (amplitude > 2.0 * bestAmplitude) {
        bestAmplitude = amplitude;
        bestFrequency = frequency;
      }
      // The rate falls a hundredfold per step. Below the table minimum, the best peak is used if
      // it reaches 5% of the swing.
      rate *= 0.01;
      if (rate >= rateMin) continue;
      if (!(0.05 * pp > bestAmplitude)) {
        usable = true;
        frequency = bestFrequency;
      }
      break;
    }
  }

  if (usable) {
    // The rate is 250 times the frequency and is computed before the frequency is floored at 1 Hz.
    // For example, 1000 Hz gives 250000 S/s, which is clamped and coerced to the table, and then
    // 4*rate/frequency = 1000 points, or four periods.
    double rate = 1000.0 * frequency * 0.25;
    if (frequency < 1.0) frequency = 1.0;
    rate = std::min(std::max(rate, rateMin), rateMax);
    if (failed(status, entryFromValue(descriptor_.sampleRates, rate, &rate, nullptr))) return status;
    ViInt32 points = static_cast<ViInt32>(4.0 * rate / frequency);
    points = std::min(std::max(points, pointsMin), pointsMax);
    if (failed(status, iviLibrary_->Ivi_GetViInt32EntryFromValue(points, descriptor_.recordLengths, nullptr, nullptr,
                                                                  &points, nullptr, nullptr, nullptr)))
      return status;
    bool done = false;
    if (failed(status, wavexLibrary_->wavex_ConfigureHorizontalTiming(session_, rate, points, kReferencePosition, 1,
                                                                       enforceRealTime)) ||
        failed(status, configureTrigger(name(), level)) ||
        failed(status, wavexLibrary_->wavex_InitiateAcquisition(session_)) ||
        failed(status, waitAndRecord(timeoutFor(rate, points), &done, points)))
      return status;
    // On completion, the trigger is configured again and the function returns.
    if (done) {
      failed(status, configureTrigger(name(), level));
      return status;
    }
    // Otherwise the acquisition is forced, the trigger becomes immediate, and the function returns
    // unless the rate is above real time; in that case it falls through to free-run.
    if (failed(status, triggerAndWait(points)) ||
        failed(status, wavexLibrary_->wavex_ConfigureTriggerImmediate(session_)))
      return status;
    if (rate <= maxRealTime) return status;
  }

  // No usable periodic signal: free-running real-time acquisition of every channel.
  if (failed(status, wavexLibrary_->wavex_ConfigureHorizontalTiming(session_, maxRealTime, 1000, kReferencePosition,
                                                                     1, zuivi::kViTrue)) ||
      failed(status, wavexLibrary_->wavex_ConfigureTriggerImmediate(session_)))
    return status;
  // Every channel is enabled, from the last channel down to the first.
  for (std::int32_t i = channelCount_; i >= 1; --i)
    if (failed(status, getChannelName(i)) ||
        failed(status, wavexLibrary_->wavex_SetAttributeViBoolean(session_, name(), kAttrChannelEnabled,
                                                                   zuivi::kViTrue)))
      return status;
  // The no-signal warning replaces the result only when the run has no warning yet and there is at
  // least one channel.
  if (runWarning_ == 0 && channelCount_ > 0) return report(kWarningNoSignal);
  return status;
}

ViStatus AutoSetup::triggerAndWait(double points) {
  ViStatus status = 0;
  ViInt32 mode = 0;
  if (failed(status, wavexLibrary_->wavex_GetAttributeViInt32(session_, nullptr, kAttrSampleMode, &mode)))
    return status;
  // Any nonzero sample mode aborts the acquisition instead of triggering it.
  if (mode != 0) {
    failed(status, wavexLibrary_->wavex_Abort(session_));
    return status;
  }
  double rate = 0.0;
  ViInt64 length = 0;
  if (failed(status, wavexLibrary_->wavex_SendSoftwareTriggerEdge(session_, 2)) ||
      failed(status, wavexLibrary_->wavex_GetAttributeViReal64(session_, nullptr, kAttrHorzSampleRate, &rate)) ||
      failed(status, wavexLibrary_->wavex_GetAttributeViInt64(session_, nullptr, kAttrHorzRecordLength, &length)))
    return status;
  // The ratio of record length to rate, not scaled to milliseconds, used as milliseconds.
  const double ratio = rate > 0.0 ? 10.0 * static_cast<double>(length) / rate : 0.0;
  // The wait is never shorter than 5000 ms, and the ratio is capped before the integer cast. For
  // example, 1000 points at 1e6 S/s give 0.01, so the timeout is 5000 ms.
  const std::int32_t timeout = std::max<std::int32_t>(5000, static_cast<std::int32_t>(std::min(ratio, 2.0e9)));
  bool done = false;
  const ViStatus waited = waitForAcquisition(timeout, &done, points);
  if (waited < 0 || (waited > 0 && runWarning_ == 0)) report(waited);
  if (failed(status, waited)) return status;
  // A wait that ends without completion is reported as a timeout error.
  if (!done) return report(kErrorMaxTimeExceeded);
  return status;
}

// Reports completion through done. Running out of time leaves done false without changing the
// status, and callers decide whether that is an error.
ViStatus AutoSetup::waitForAcquisition(std::int32_t timeoutMs, bool* done, double points) {
  ViStatus status = 0;
  *done = false;
  ViInt64 minPoints = 0;
  double minRate = 0.0;
  double maxRealTime = 0.0;
  ViInt32 poll = 0;
  ViInt64 records = 0;
  if (failed(status, wavexLibrary_->wavex_GetAttributeViInt64(session_, nullptr, kAttrHorzMinNumPts, &minPoints)) ||
      failed(status, wavexLibrary_->wavex_GetAttributeViReal64(session_, nullptr, kAttrMinSampleRate, &minRate)) ||
      failed(status, wavexLibrary_->wavex_GetAttributeViReal64(session_, nullptr, kAttrMaxRealTimeSamplingRate,
                                                                &maxRealTime)))
    return status;
  // The poll interval is read only when the minimum rate exceeds the real-time rate; otherwise it
  // stays 0.
  if (minRate > maxRealTime &&
      failed(status, wavexLibrary_->wavex_GetAttributeViInt32(session_, nullptr, kAttrPollInterval, &poll)))
    return status;
  if (failed(status, wavexLibrary_->wavex_GetAttributeViInt64(session_, nullptr, kAttrHorzNumRecords, &records)))
    return status;
  // A zero timeout returns after the attribute reads, with done false.
  if (timeoutMs == 0) return status;
  // A point count of 0 becomes 1, so the loop still waits for at least one point or for
  // completion.
  if (points == 0.0) points = 1.0;
  const auto start = std::chrono::steady_clock::now();
  ViInt32 acquisition = 0;
  if (failed(status, wavexLibrary_->wavex_AcquisitionStatus(session_, &acquisition))) return status;
  if (acquisition == 1) {
    *done = true;
    return status;
  }
  double pointsDone = 0.0;
  if (failed(status, wavexLibrary_->wavex_GetAttributeViReal64(session_, nullptr, kAttrPointsDone, &pointsDone)))
    return status;
  // The loop ends on completion or once pointsDone reaches points; either way done is set to true.
  while (acquisition != 1 && pointsDone < points) {
    const std::int64_t elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // A timeout of -1 means wait without limit, in 1 ms sleeps.
    if (timeoutMs != -1 && elapsed >= timeoutMs) return status;
    std::int64_t sleep = 1;
    if (timeoutMs != -1) {
      const std::int64_t remaining = timeoutMs - elapsed;
      // A rate of 0 would make the estimate meaningless: wait the time left in steps of the poll.
      const double estimateMs =
          minRate > 0.0 ? ((points - pointsDone) + static_cast<double>(records) * static_cast<double>(minPoints)) / minRate * 1000.0 * 0.9
                        : static_cast<double>(remaining);
      const std::int64_t estimate = static_cast<std::int64_t>(std::min(estimateMs, 2.0e9));
      // The sleep is 90% of the time the remaining points plus records*minPoints take at minRate,
      // and never more than the time left. For example, 1000 points, 1 record, 1000 minimum points
      // and 1e6 S/s give 1.8, which truncates to 1 ms.
      sleep = remaining < estimate ? remaining : std::max<std::int64_t>(estimate, poll);
    }
    sleepMilliseconds(sleep);
    if (failed(status, wavexLibrary_->wavex_AcquisitionStatus(session_, &acquisition)) ||
        failed(status, wavexLibrary_->wavex_GetAttributeViReal64(session_, nullptr, kAttrPointsDone, &pointsDone)))
      return status;
  }
  *done = true;
  return status;
}

}  // namespace wavexautosetup
