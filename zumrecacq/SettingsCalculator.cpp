/*
 * Checks an acquisition request against the hardware traits and turns it into the settings the
 * engine commits. calculate rounds pretrigger and total samples up to whole clocks and, when asked
 * to validate, runs the feature, count, trigger and grant-time checks. It then lays memory out
 * into record slots and clears any feature the hardware lacks. Without validation it still
 * produces a layout, and guards keep it from dividing by zero. calculateForCommit wraps calculate
 * so grant times are checked whatever engine option is requested. WaitStrategy picks a yield, a 1
 * ms sleep or no pause for each wait step.
 */
#include "zumrecacq/SettingsCalculator.h"

#include <sched.h>
#include <time.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "support/zuxlator/json1.h"
#include "support/zuxlator/xlator.h"
#include "zumrecacq/EngineErrors.h"
#include "zumrecacq/EngineRecords.h"

namespace zumrecacq {

namespace {

// The largest value a 16-bit counter holds, 65535.
constexpr std::uint32_t kMaxGrantTime = 0xFFFF;
// Words each record slot needs beyond its samples.
constexpr std::uint64_t kRecordOverheadWords = 3;
constexpr std::int32_t kErrorInvalidAttributeValue = static_cast<std::int32_t>(0xBFFA9126u);

// Rounds up: 10 over 4 gives 2 + 1 = 3. b must be non-zero; calculate only calls it when samples
// per clock exceed 1.
std::uint64_t ceilDivide(std::uint64_t a, std::uint64_t b) { return a / b + (a % b != 0 ? 1 : 0); }

// A grant time beyond what the engine's 16-bit counter holds.
[[noreturn]] void throwGrantTime(const char* parameter) {
  zuerr::Exception error;
  // If the status takes no code, the exception is thrown bare, with no elaboration.
  if (error.status.setCodeWithConstant(kErrorInvalidAttributeValue,
                                       ZUERR_CONSTANT_SITE(zumxl::kErrorInvalidAttributeValue))) {
    zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(zuxlator::kDeviceApiXlatorName, &error.status);
    zuerr::addElaborationStringItem(cursor, "kUsageTypeParameterName", parameter);
    // The usage item is appended only when the translator info left a cursor to append to.
    if (cursor.cursor != nullptr) {
      char item[160];
      // The item states the limit; a value of at most five digits keeps it well inside 160 bytes.
      std::snprintf(item, sizeof item,
                    "{\"type\":\"usage\",\"usage\":\"kUsageTypeValMustBeLessThanOrEqualTo\",\"value\":%u,"
                    "\"value_type\":\"uint64_t\"}",
                    kMaxGrantTime);
      cursor.cursor = jsonz_addRaw(cursor.cursor, nullptr, item, &cursor.grower);
    }
  }
  throw error;
}

}  // namespace

void SettingsCalculator::checkFeatures(const SettingsRequest& r) const {
  const HardwareTraits& t = traits_;
  // Requesting a feature the hardware lacks is an error here; without validation, calculate clears
  // the feature instead.
  if (r.variableSizedRecords && !t.variableSizedRecordsSupported) {
    throwEngineError(zumrecacq_errors::kErrorFeatureDisabledOnFpga,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorFeatureDisabledOnFpga),
                     "Variable sized records capability is disabled");
  }
  if ((r.immediateStartTrigger && !t.immediateStartTriggerSupported) ||
      (r.immediateAdvanceTrigger && !t.immediateAdvanceTriggerSupported) ||
      (r.immediateReferenceTrigger && !t.immediateReferenceTriggerSupported)) {
    throwEngineError(zumrecacq_errors::kErrorFeatureDisabledOnFpga,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorFeatureDisabledOnFpga),
                     "Specified immediate trigger(s) are disabled");
  }
}

void SettingsCalculator::checkRecordsAndSamples(const SettingsRequest& r) const {
  using namespace zumrecacq_errors;
  // These bounds hold in every mode and are checked before the mode-specific rules.
  if (r.numberOfSamples > kMaxSamples) {
    throwEngineError(kErrorTooManyRecordSamples, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorTooManyRecordSamples),
                     "configured # of samples too large");
  }
  if (r.pretriggerSamples > kMaxSamples) {
    throwEngineError(kErrorTooManyPretriggerSamples,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorTooManyPretriggerSamples),
                     "pretriggerSamples must be less than numberOfSamples");
  }
  // Finite records with finite samples need at least one record and one sample, with pretrigger
  // below samples. With infinite samples they need exactly one record and no pretrigger.
  if (r.finiteRecords) {
    // Checked first, so a zero count in either sample mode gets this error rather than the
    // one-record rule.
    if (r.numberOfRecords == 0) {
      throwEngineError(kErrorTooFewRecords, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorTooFewRecords),
                       "numberOfRecords must be >0 for finite acqisition");
    }
    if (r.finiteSamples) {
      if (r.numberOfSamples == 0) {
        throwEngineError(kErrorInvalidSamplesInFiniteAcquisition,
                         ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorInvalidSamplesInFiniteAcquisition),
                         "numberOfSamples must be >0 for finite acquisition");
      }
      if (r.pretriggerSamples >= r.numberOfSamples) {
        throwEngineError(kErrorTooManyPretriggerSamples,
                         ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorTooManyPretriggerSamples),
                         "numberOfSamples must be >= pretriggerSamples");
      }
    } else {
      if (r.numberOfRecords != 1) {
        throwEngineError(kErrorRecordsInInfiniteRecordAcquisition,
                         ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorRecordsInInfiniteRecordAcquisition),
                         "numberOfRecords must be set to 1 for infinite acquisition");
      }
      if (r.pretriggerSamples != 0) {
        throwEngineError(kErrorPretriggerSamplesInContinuousAcquisition,
                         ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorPretriggerSamplesInContinuousAcquisition),
                         "pretriggerSamples must be set to 0 for infinite samples");
      }
    }
    return;
  }
  // Infinite records: the count field must still be 1, samples must be finite and non-zero, and
  // pretrigger must be below samples (100 samples allow at most 99 pretrigger).
  if (r.numberOfRecords != 1) {
    throwEngineError(kErrorRecordsInInfiniteRecordAcquisition,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorRecordsInInfiniteRecordAcquisition),
                     "numberOfRecords must be set to 1 for infinite acquisition");
  }
  if (!r.finiteSamples) {
    throwEngineError(kErrorBothSamplesAndRecordsAreUnbounded,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorBothSamplesAndRecordsAreUnbounded),
                     "one of numberOfSamples or numberOfRecords must be finite");
  }
  if (r.numberOfSamples == 0) {
    throwEngineError(kErrorTooFewSamplesInInfiniteRecordAcquisition,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorTooFewSamplesInInfiniteRecordAcquisition),
                     "numberOfSamples must be >0 when acquiring infinite records");
  }
  if (r.pretriggerSamples >= r.numberOfSamples) {
    throwEngineError(kErrorTooManyPretriggerSamples,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorTooManyPretriggerSamples),
                     "pretriggerSamples must be < numberOfSamples");
  }
}

void SettingsCalculator::checkTriggers(const SettingsRequest& r, std::uint64_t post) const {
  if (r.immediateReferenceTrigger && r.pretriggerSamples != 0) {
    throwEngineError(zumrecacq_errors::kErrorNoPretriggerSamplesAllowed,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorNoPretriggerSamplesAllowed),
                     "pretrigger samples not allowed for immediate reference triggering");
  }
  // post is the unrounded count; with 4 samples per clock, a post-trigger count of 3 is rejected.
  if (r.immediateAdvanceTrigger && post < traits_.samplesPerClock) {
    throwEngineError(zumrecacq_errors::kErrorTooFewPosttriggerSamples,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorTooFewPosttriggerSamples),
                     "posttrigger samples must be greater or equal to input samples per clock for immediate "
                     "advance triggering");
  }
}

void SettingsCalculator::checkGrantTimes(const SettingsRequest& r) const {
  // Grant times are limited only for engine option 0; calculateForCommit zeroes the option, so
  // there they are checked regardless.
  if (r.engineOption != 0) return;
  if (r.memoryReadGrantTime > kMaxGrantTime) throwGrantTime("Memory Read Grant Time (Clocks)");
  if (r.memoryWriteGrantTime > kMaxGrantTime) throwGrantTime("Memory Write Grant Time (Clocks)");
}

SettingsCalculator::MemoryLayout SettingsCalculator::layoutMemory(const SettingsRequest& r, std::uint64_t a,
                                                                  std::uint64_t b, std::uint64_t p,
                                                                  bool validate) const {
  const HardwareTraits& t = traits_;
  // Memory in words: 1048576 bytes of 64-bit words give 131072.
  const std::uint64_t words = t.memoryBytes * 8 / t.memoryWordBits;
  // e.g. 64-bit words over 32-bit sample times hold 2 samples per word.
  const double samplesPerWord = static_cast<double>(t.memoryWordBits) / static_cast<double>(t.bitsPerSampleTime);
  std::uint64_t need = b + r.extraSamples;
  // With several samples per clock, one extra clock's worth of samples is kept.
  if (t.samplesPerClock > 1) need += t.samplesPerClock;
  // Worked: 1000 samples at 2 per clock need 1002 samples, i.e. 501 words, plus 3 overhead words =
  // 504; 131072 words then fit 260 records.
  const auto wordsPerRecord =
      static_cast<std::uint64_t>(std::ceil(static_cast<double>(need) / samplesPerWord)) + kRecordOverheadWords;
  const std::uint64_t fit = words / wordsPerRecord;
  // A finite count of 0 only arrives unvalidated; it must not divide.
  const std::uint64_t slotsWanted = r.finiteRecords && a != 0 ? a : 1;
  // Samples one slot gets if memory is split over the wanted records: 4 records give 32768 words ×
  // 2 = 65536 samples.
  const auto perSlot = static_cast<std::uint64_t>(static_cast<double>(words / slotsWanted) * samplesPerWord);
  std::uint64_t overhead = static_cast<std::uint64_t>(3 * samplesPerWord);
  if (t.samplesPerClock >= 2) overhead += t.samplesPerClock;
  // p is the rounded pretrigger and the raw one is subtracted, so the reserve covers the rounding
  // growth. With 2 per clock, overhead is 3×2+2 = 8, and a raw 3 rounded to 4 gives 8 + 4 − 3 = 9.
  const std::uint64_t reserve = overhead + p + r.extraSamples - r.pretriggerSamples;

  // Available extra samples are what a slot holds beyond the reserve, floored at 0; every branch
  // below sets recordSlots and wordsPerSlot.
  MemoryLayout layout{a, 0, 0, fit, perSlot < reserve ? 0 : perSlot - reserve};
  const auto insufficient = [] {
    throwEngineError(zumrecacq_errors::kErrorRequestedAllocationTooLarge,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorRequestedAllocationTooLarge),
                     "amount of mem available not enough to store single record");
  };
  // Infinite records: as many slots as fit, sharing memory evenly. If none fit, validation fails;
  // otherwise one slot takes all memory.
  if (!r.finiteRecords) {
    if (fit >= 1) {
      layout.recordSlots = fit;
      layout.wordsPerSlot = words / fit;
    } else {
      if (validate) insufficient();
      layout.recordSlots = 1;
      layout.wordsPerSlot = words;
    }
  } else if (!r.finiteSamples) {
    layout.recordSlots = a;
    layout.wordsPerSlot = words;
  } else if (words < wordsPerRecord) {
    if (a == 1 && !r.requireAllRecordsInMemory) {
      layout.recordSlots = 1;
      layout.wordsPerSlot = words;
    } else {
      if (validate) insufficient();
      layout.recordSlots = a;
      layout.wordsPerSlot = words;
    }
  } else if (a != 0 && words / a >= wordsPerRecord) {
    layout.recordSlots = a;
    layout.wordsPerSlot = words / a;
  } else if (r.requireAllRecordsInMemory) {
    if (validate) {
      throwEngineError(zumrecacq_errors::kErrorRequestedSamplesAndRecordsTooLarge,
                       ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorRequestedSamplesAndRecordsTooLarge),
                       "requested number of samples/records don't fit in memory");
    }
    // Without validation, each of the a slots is given wordsPerRecord words.
    layout.recordSlots = a;
    layout.wordsPerSlot = wordsPerRecord;
  } else {
    // Later records overwrite earlier ones in a ring of the slots that fit.
    layout.recordSlots = fit;
    // e.g. 1000 records of 504 words: 131 words each would be too few, so there are 260 slots of
    // 131072 / 260 = 504 words.
    layout.wordsPerSlot = fit != 0 ? words / fit : words;
  }
  return layout;
}

void SettingsCalculator::calculate(const SettingsRequest& r, bool validate, SettingsRequest& calculated,
                                   AcquisitionSettings& settings) {
  const HardwareTraits& t = traits_;
  const std::uint64_t c = t.samplesPerClock;
  // Post-trigger count from the raw request, used unrounded by checkTriggers and in the stored
  // settings.
  const std::uint64_t post = r.numberOfSamples - r.pretriggerSamples;
  std::uint64_t pre = r.pretriggerSamples;
  std::uint64_t samples = r.numberOfSamples;
  if (c > 1) {
    // Both parts round up to whole clocks: with 4 per clock, pretrigger 3 and 10 samples give post
    // 7, pre 4 and samples 4 + 8 = 12.
    pre = c * ceilDivide(r.pretriggerSamples, c);
    samples = pre + c * ceilDivide(post, c);
  }
  // The checks read the raw request, not the rounded values.
  if (validate) {
    checkFeatures(r);
    checkRecordsAndSamples(r);
    checkTriggers(r, post);
    checkGrantTimes(r);
  }
  // Zero stands for unbounded in both counts handed to layoutMemory and stored.
  const std::uint64_t records = r.finiteRecords ? r.numberOfRecords : 0;
  if (!r.finiteSamples) samples = 0;
  const MemoryLayout layout = layoutMemory(r, records, samples, pre, validate);

  SettingsRequest out = r;
  out.numberOfRecords = records;
  out.numberOfSamples = samples;
  out.pretriggerSamples = pre;
  // Features the hardware lacks are cleared; this matters only without validation, since
  // validation rejects them.
  out.variableSizedRecords = t.variableSizedRecordsSupported ? r.variableSizedRecords : 0;
  out.immediateStartTrigger = t.immediateStartTriggerSupported ? r.immediateStartTrigger : 0;
  out.immediateReferenceTrigger = t.immediateReferenceTriggerSupported ? r.immediateReferenceTrigger : 0;
  out.immediateAdvanceTrigger = t.immediateAdvanceTriggerSupported ? r.immediateAdvanceTrigger : 0;
  out.recordsThatFit = layout.recordsThatFit;
  out.availableExtraSamples = layout.availableExtraSamples;

  AcquisitionSettings s;
  s.recordSlots = layout.recordSlots;
  s.wordsPerSlot = layout.wordsPerSlot;
  s.numberOfRecords = records;
  s.finiteSamples = out.finiteSamples;
  s.finiteRecords = out.finiteRecords;
  s.variableSizedRecords = out.variableSizedRecords != 0;
  s.immediateStartTrigger = out.immediateStartTrigger != 0;
  s.immediateReferenceTrigger = out.immediateReferenceTrigger != 0;
  s.immediateAdvanceTrigger = out.immediateAdvanceTrigger != 0;
  s.timestampsPerRecord = r.timestampsPerRecord;
  // The settings keep the raw pretrigger and post-trigger counts; the rounded ones go only to the
  // calculated request.
  s.pretriggerSamples = r.pretriggerSamples;
  s.posttriggerSamples = post;
  // Bits of post-trigger samples left in a partial last clock: post 7 at 4 per clock leaves 3
  // samples, and 3 × 32 = 96 bits.
  s.posttriggerRemainderBits = static_cast<std::uint32_t>((c != 0 ? post % c : 0) * t.bitsPerSampleTime);
  s.memoryReadGrantTime = out.memoryReadGrantTime;
  s.memoryWriteGrantTime = out.memoryWriteGrantTime;
  calculated = out;
  settings = s;
}

void SettingsCalculator::calculateForCommit(const SettingsRequest& request, bool validate, SettingsRequest& calculated,
                                            AcquisitionSettings& settings) {
  SettingsRequest copy = request;
  // Zeroing the option makes checkGrantTimes enforce the limits whatever option was requested; the
  // real option is restored in both outputs afterwards.
  copy.engineOption = 0;
  calculate(copy, validate, calculated, settings);
  if (validate) checkGrantTimes(copy);
  calculated.engineOption = request.engineOption;
  settings.engineOption = request.engineOption;
}

void WaitStrategy::setMode(std::int32_t mode) {
  // Mode 3 is recognised but refused before the range check, so only modes 0 to 2 are accepted.
  if (mode == 3) {
    throwEngineError(zuapalerr_featureUnsupported, ZUERR_CONSTANT_SITE(zuapalerr_featureUnsupported),
                     "wait strategy not implemented");
  }
  if (mode < 0 || mode > 3) {
    throwEngineError(zuapalerr_invalidParameter, ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter),
                     "unsupported wait strategy");
  }
  mode_ = static_cast<std::uint32_t>(mode);
}

void WaitStrategy::wait() {
  switch (mode_) {
    case kYield:
      sched_yield();
      break;
    case kSleep: {
      // A 1 ms sleep. An interrupting signal resumes it with the time left, and any other failure
      // simply ends the wait step.
      timespec request{0, 1000000};
      timespec remaining{};
      while (nanosleep(&request, &remaining) != 0 && errno == EINTR) request = remaining;
      break;
    }
    // Any other mode returns at once, leaving the caller to spin.
    default:
      break;
  }
}

}  // namespace zumrecacq
