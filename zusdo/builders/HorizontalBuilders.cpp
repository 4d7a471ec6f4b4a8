/*
 * Derives and validates the horizontal timing and record settings: the pre/post-trigger split,
 * rounded sample offsets, the interleave factor, the record length for a rate and the total delay.
 * Values are read through coerced or desired reader accessors and results are published through
 * writer accessors; a bad value throws an invalid-value exception whose elaboration names the
 * attribute. Three BuilderBase subclasses bind their accessors to the dependency graph in their
 * constructors and pass the results to a HardwareInterface in resolve. MemoryVerificationBuilder
 * asks the hardware for record limits before it publishes the Tando pre- and post-trigger counts.
 */
#include "zusdo/builders/HorizontalBuilders.h"

#include <boost/numeric/conversion/cast.hpp>
#include <cmath>

#include "zusdo/hardware/HardwareInterface.h"

namespace zusdo {

namespace {

// Throws the invalid-value exception for a double that failed the above-zero test. The static site
// is created at the first refusal, and the attribute, the rejected value and the bound 0.0 are
// added only if beginRuleElaboration opened an elaboration.
[[noreturn]] void refuseNotAboveZero(midt::AttributeErrorInfoAccessor<double>& attribute, double value) {
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, attribute);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", value);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeValMustBeGreaterThan", 0.0);
  }
  throw failure;
}

// Same refusal for integer counts, with the value reported as a 64-bit item;
// MemoryVerificationBuilder also uses it for the desired number of records.
[[noreturn]] void refuseCountNotAboveZero(midt::AttributeErrorInfoAccessor<long>& attribute, long value) {
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, attribute);
    addElaborationInt64Item(cursor, "kUsageTypeInvalidValue", value);
    zuerr::addElaborationInt32Item(cursor, "kUsageTypeValMustBeGreaterThan", 0);
  }
  throw failure;
}

// Strict test with no tolerance: NaN fails the comparison and infinity fails isfinite, so 1e-300
// passes while 0.0, -1.0 and NaN do not.
bool isPositiveFinite(double x) noexcept { return x > 0.0 && std::isfinite(x); }

}  // namespace

void checkReferencePosition(midt::AttributeDesiredReaderAccessor<double>& position) {
  checkDesiredInRange(position, 0.0, 100.0);
}

void splitRecordByReferencePosition(midt::CoercedReaderAccessor<double>& position,
                                    midt::CoercedReaderAccessor<long>& recordLength,
                                    midt::CoercedWriterAccessor<unsigned long>& pretrigger,
                                    midt::CoercedWriterAccessor<unsigned long>& posttrigger) {
  const long length = recordLength.read();
  // Example: position 25 and length 1000 give x = 250, so 250 pre-trigger and 750 post-trigger
  // samples.
  const double x = (position.read() / 100.0) * static_cast<double>(length);
  // NaN is turned into bad_numeric_cast, which numeric_cast's own overflow exceptions derive from,
  // so every unconvertible x surfaces as that one exception family.
  if (std::isnan(x)) throw boost::numeric::bad_numeric_cast();
  std::uint64_t pre = boost::numeric_cast<std::uint64_t>(std::trunc(x));
  const std::uint64_t total = static_cast<std::uint64_t>(length);
  // The tolerance lets the position exceed 100 a little; on a long record that would put more
  // samples before the trigger than the record has.
  if (length >= 0 && pre > total) pre = total;
  pretrigger.write(pre);
  // For a non-negative length, the clamp above keeps pre at most total, so this unsigned
  // difference cannot wrap.
  posttrigger.write(total - pre);
}

void roundedSampleCount(midt::CoercedReaderAccessor<unsigned long>& count,
                        midt::CoercedReaderAccessor<double>& rate, midt::CoercedReaderAccessor<double>& delay,
                        midt::CoercedWriterAccessor<unsigned long>& result) {
  const std::uint64_t samples = count.read();
  // Adding 0.5 and then truncating rounds half up for non-negative products, but toward zero for
  // negative ones. For example, rate 1e9 and delay 3.4e-9 give 3.4 + 0.5 = 3.9, which truncates to
  // 3, while -2.7 + 0.5 = -2.2 gives -2.
  const double offset = std::trunc(rate.read() * delay.read() + 0.5);
  if (std::isnan(offset)) throw boost::numeric::bad_numeric_cast();
  const std::int64_t extra = boost::numeric_cast<std::int64_t>(offset);
  std::uint64_t sum = samples + static_cast<std::uint64_t>(extra);  // modulo 2^64, as counts add
  // A negative offset cast to unsigned wraps, so the modulo addition subtracts it: count 100 with
  // an extra of -3 yields 97. A sum of 0 is raised to 1 so the count is never zero.
  if (sum == 0) sum = 1;
  result.write(sum);
}

void interleaveFactorFromChannelCount(midt::CoercedReaderAccessor<unsigned int>& channels,
                                      midt::CoercedWriterAccessor<unsigned int>& factor) {
  // Copies the highest set bit of channels - 1 into every lower bit, then adds 1. For 3 channels,
  // v = 2 becomes 3 and the result is 4; 4 channels give v = 3 and result 4. 0 channels wrap to
  // 0xFFFFFFFF, and the final +1 wraps back to 0.
  std::uint32_t v = channels.read() - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  factor.write(v + 1u);
}

void checkAutoTriggerRecordLimit(midt::AttributeCoercedReaderAccessor<TriggerModifier>& modifier,
                                 midt::AttributeDesiredReaderAccessor<long>& records) {
  const TriggerModifier mode = modifier.read();
  // Any modifier other than kTriggerModifierNone limits the desired records to 1; with no
  // modifier, the record count is not read.
  if (mode == kTriggerModifierNone) return;
  const long desired = records.read();
  if (desired == 1) return;
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, modifier);
    addElaborationEnumItem(cursor, "kUsageTypeInvalidValue", modifier.getAttribute().getId(), mode);
    midt::addAccessorAttributeElaboration(cursor, records);
    addElaborationInt64Item(cursor, "kUsageTypeInvalidValue", desired);
    zuerr::addElaborationInt32Item(cursor, "kUsageTypeMaxValue", 1);
  }
  throw failure;
}

void checkSampleRateAndRecordLength(midt::AttributeDesiredReaderAccessor<double>& minSampleRate,
                                    midt::AttributeDesiredReaderAccessor<long>& minPoints,
                                    midt::AttributeCoercedWriterAccessor<double>& timePerRecord,
                                    midt::CoercedWriterAccessor<double>& requestedRate) {
  const double rate = minSampleRate.read();
  // The three inputs are checked in this order before anything is written, so a refusal leaves
  // both outputs untouched. The desired time per record is validated even when the user set the
  // rate, in which case it is then overwritten.
  if (!isPositiveFinite(rate)) refuseNotAboveZero(minSampleRate, rate);
  const double time = timePerRecord.readDesired();
  if (!isPositiveFinite(time)) refuseNotAboveZero(timePerRecord, time);
  const long points = minPoints.read();
  if (points <= 0) refuseCountNotAboveZero(minPoints, points);

  // Example: a user-set rate of 1e6 with 1000 points gives a time per record of 1e-3 s and a
  // requested rate of 1e6. Otherwise, a time of 2e-3 s with 1000 points requests about 5e5, and
  // the 1e-12 only nudges the divisor.
  if (minSampleRate.getAttribute().isUserSet()) {
    timePerRecord.write(static_cast<double>(points) / rate);
    requestedRate.write(rate);
  } else {
    timePerRecord.write(time);
    requestedRate.write(static_cast<double>(points) / (time + 1e-12));
  }
}

void checkRecordLengthForRate(midt::CoercedReaderAccessor<bool>& external,
                              midt::CoercedReaderAccessor<double>& requestedRate,
                              midt::CoercedReaderAccessor<double>& actualRate,
                              midt::AttributeCoercedReaderAccessor<long>& minPoints,
                              midt::AttributeCoercedWriterAccessor<long>& recordLength) {
  // With the external flag set, the rates are not read and the minimum number of points becomes
  // the record length unchanged.
  if (external.read()) {
    recordLength.write(minPoints.read());
    return;
  }
  const double requested = requestedRate.read();
  const double actual = actualRate.read();
  const double points = static_cast<double>(minPoints.read());
  // The two 1e-12 terms keep float noise from rounding an exact result up. Requested 1e6, actual
  // 1.25e6 and 1000 points give about 1249.99999875, which ceils to 1250 even if the plain product
  // landed a hair above 1250.
  const double y = std::ceil(actual * (points / requested - 1e-12) - 1e-12);
  // Also refused: a length that is not a number (no conversion of NaN) or below zero.
  if (!(y < 9223372036854775808.0) || !(y >= 0.0)) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
    zuerr::Exception failure;
    zuerr::JsonCursor cursor{};
    if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
      midt::addAccessorAttributeElaboration(cursor, minPoints);
      zuerr::addElaborationFloatItem(cursor, "kUsageTypeValue", y);
      addElaborationInt64Item(cursor, "kUsageTypeMaxValue", std::numeric_limits<std::int64_t>::max());
    }
    throw failure;
  }
  // y passed both y < 2^63 and y >= 0, so this conversion to long cannot overflow.
  recordLength.write(static_cast<long>(y));
}

void totalDelayInSeconds(midt::CoercedReaderAccessor<double>& connectorDelay,
                         midt::CoercedReaderAccessor<unsigned int>& stages,
                         midt::CoercedReaderAccessor<double>& fpgaClockRate,
                         midt::CoercedReaderAccessor<double>& bandwidthDelay,
                         midt::AttributeCoercedWriterAccessor<double>& totalDelay) {
  // Example: 12 stages at a 250e6 Hz FPGA clock add 48e-9 s to the bandwidth and connector delays.
  const double pipeline = static_cast<double>(stages.read()) / fpgaClockRate.read();
  totalDelay.write(pipeline + bandwidthDelay.read() + connectorDelay.read());
}

namespace internal {

// Reports the holdoff's rejected value with the allowed range 0 to max. HoldoffBuilder calls it
// both for an out-of-range count and when rounding up to the ratio would pass 2^N clocks.
void refuseHoldoff(midt::AttributeCoercedWriterAccessor<double>& holdoff, double value, double max) {
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, holdoff);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", value);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeMinValue", 0.0);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeMaxValue", max);
  }
  throw failure;
}

}  // namespace internal

// Each accessor registers its node through BuilderBase's dependencyEnabled; the hardware pointer
// is stored for use in resolve.
MemoryVerificationBuilder::MemoryVerificationBuilder(
    midt::internal::DependencyInterface* root, HardwareInterface* hw,
    midt::CoercedReaderAttributeRecruiterInterface<long>& length,
    midt::CoercedReaderRecruiterInterface<unsigned long>& pre,
    midt::CoercedReaderRecruiterInterface<bool>& greater,
    midt::CoercedReaderRecruiterInterface<unsigned long>& pad,
    midt::CoercedReaderRecruiterInterface<unsigned int>& factor,
    midt::CoercedReaderRecruiterInterface<int>& width,
    midt::CoercedWriterAttributeRecruiterInterface<long>& records,
    midt::CoercedWriterRecruiterInterface<unsigned long>& recordsOut,
    midt::CoercedWriterRecruiterInterface<unsigned long>& tandoPre,
    midt::CoercedWriterRecruiterInterface<unsigned long>& tandoPost)
    : BuilderBase(root, "MemoryVerificationBuilder"),
      hardware(hw),
      recordLength(dependencyEnabled, length),
      pretrigger(dependencyEnabled, pre),
      recordsGreaterThanMemory(dependencyEnabled, greater),
      padding(dependencyEnabled, pad),
      interleave(dependencyEnabled, factor),
      sampleWidth(dependencyEnabled, width),
      numberOfRecords(dependencyEnabled, records),
      recordsNode(dependencyEnabled, recordsOut),
      tandoPretrigger(dependencyEnabled, tandoPre),
      tandoPosttrigger(dependencyEnabled, tandoPost) {}

void MemoryVerificationBuilder::resolve() {
  // The desired count must be above 0. It is written and then read back coerced, and that coerced
  // value is what is converted to uint64 (numeric_cast throws if it is negative) and passed to the
  // records node and the hardware.
  const long desired = numberOfRecords.readDesired();
  if (desired <= 0) refuseCountNotAboveZero(numberOfRecords, desired);
  numberOfRecords.write(desired);
  const std::uint64_t records = boost::numeric_cast<std::uint64_t>(numberOfRecords.readCoerced());
  recordsNode.write(records);

  const long length = recordLength.read();
  const std::uint64_t samples = boost::numeric_cast<std::uint64_t>(length);
  std::uint64_t maxSamples = 0;
  std::uint64_t maxRecords = 0;
  std::uint64_t acquiredLength = 0;
  std::uint64_t acquiredPretrigger = 0;
  // calculateSettings fills the four outputs by reference. The limits are checked below, and the
  // acquired length and pretrigger become the Tando outputs.
  hardware->calculateSettings(records, pretrigger.read(), samples, interleave.read(), padding.read(),
                              sampleWidth.read(), maxSamples, maxRecords, acquiredLength, acquiredPretrigger);

  // When records may exceed memory, only a nonzero record limit is needed. Otherwise both the
  // record length and the record count must be within the limits; for example, 1000 samples
  // against a maxSamples of 800 fails.
  const bool fits =
      recordsGreaterThanMemory.read() ? maxRecords != 0 : samples <= maxSamples && records <= maxRecords;
  if (!fits) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"},
                                               kErrorRecordsDoNotFitMemoryConstant};
    zuerr::Exception failure;
    zuerr::JsonCursor cursor{};
    // The elaboration lists the record length with its sample limit, then a separator, then the
    // number of records with its desired, coerced and maximum values.
    if (beginRuleElaboration(failure.status, kErrorRecordsDoNotFitMemory, site, cursor)) {
      midt::addAccessorAttributeElaboration(cursor, recordLength);
      addElaborationInt64Item(cursor, "kUsageTypeCoercedValue", length);
      addElaborationUInt64Item(cursor, "kUsageTypeMaxSampsPerChanGivenNumRecs", maxSamples);
      addElaborationSeparator(cursor);
      midt::addAccessorAttributeElaboration(cursor, numberOfRecords);
      addElaborationInt64Item(cursor, "kUsageTypeInvalidValue", desired);
      addElaborationInt64Item(cursor, "kUsageTypeCoercedValue", numberOfRecords.readCoerced());
      addElaborationUInt64Item(cursor, "kUsageTypeMaxNumRecsGivenRecSize", maxRecords);
    }
    throw failure;
  }
  tandoPretrigger.write(acquiredPretrigger);
  // This is an unsigned subtraction, so it needs acquiredPretrigger to be no larger than
  // acquiredLength.
  tandoPosttrigger.write(acquiredLength - acquiredPretrigger);
}

RecordsCommitBuilder::RecordsCommitBuilder(midt::internal::DependencyInterface* root, HardwareInterface* hw,
                                           midt::CoercedReaderRecruiterInterface<unsigned long>& records,
                                           midt::CoercedReaderRecruiterInterface<unsigned long>& pre,
                                           midt::CoercedReaderRecruiterInterface<unsigned long>& post,
                                           midt::CoercedReaderRecruiterInterface<bool>& greater,
                                           midt::CoercedReaderRecruiterInterface<ChannelSet>& mask,
                                           midt::CoercedReaderRecruiterInterface<unsigned long>& pad)
    : BuilderBase(root, "RecordsCommitBuilder"),
      hardware(hw),
      numberOfRecords(dependencyEnabled, records),
      pretrigger(dependencyEnabled, pre),
      posttrigger(dependencyEnabled, post),
      recordsGreaterThanMemory(dependencyEnabled, greater),
      channels(dependencyEnabled, mask),
      padding(dependencyEnabled, pad) {}

void RecordsCommitBuilder::resolve() {
  const std::uint64_t pre = pretrigger.read();
  // Only the low 32 bits of the channel set reach the hardware; an empty set selects channel 0
  // alone.
  std::uint32_t mask = static_cast<std::uint32_t>(channels.read().bits());
  if (mask == 0) mask = 1;
  // Samples per record are pre + post. The fourth argument is the negation of
  // recordsGreaterThanMemory, so it is true when all records must fit the memory.
  hardware->configureRecords(numberOfRecords.read(), pre + posttrigger.read(), pre,
                             !recordsGreaterThanMemory.read(), mask, padding.read());
}

SimulationBuilder::SimulationBuilder(midt::internal::DependencyInterface* root, HardwareInterface* hw,
                                     midt::CoercedReaderRecruiterInterface<int>& bits,
                                     midt::CoercedReaderRecruiterInterface<double>& noiseSource,
                                     midt::CoercedReaderRecruiterInterface<long>& memory)
    : BuilderBase(root, "Simulation Builder"),
      hardware(hw),
      resolution(dependencyEnabled, bits),
      noise(dependencyEnabled, noiseSource),
      memorySize(dependencyEnabled, memory) {}

void SimulationBuilder::resolve() {
  // The int resolution becomes uint32 and the long memory size becomes uint64 by plain
  // static_cast, with no range check here.
  hardware->configureSimulation(static_cast<std::uint32_t>(resolution.read()),
                                static_cast<std::uint64_t>(memorySize.read()), noise.read());
}

}  // namespace zusdo
