// The horizontal, record and memory rules: the record length for the actual sample rate, its
// split into pre- and post-trigger samples, the check that the records fit the onboard memory,
// the trigger holdoffs in sample clocks, the interleave factor and the total delay from the
// connector to the data; and the builders that hand the record geometry and the simulation
// parameters to the hardware interface.
#ifndef ZUSDO_BUILDERS_HORIZONTALBUILDERS_H
#define ZUSDO_BUILDERS_HORIZONTALBUILDERS_H

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "midt/AccessorElaboration.h"
#include "midt/AttributeAccessors.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "zusdo/builders/utilities.h"
#include "zusdo/types/Enumerations.h"
#include "zusdo/types/ExpertValueTypes.h"

namespace zusdo {

class HardwareInterface;

// The desired reference position must lie in [0, 100] percent (tolerantly), finite.
void checkReferencePosition(midt::AttributeDesiredReaderAccessor<double>& position);

// Pre-trigger samples = position / 100 x record length, truncated; the rest of the record is
// post-trigger. A position beyond 100 within the tolerance leaves no post-trigger sample rather
// than a negative count.
void splitRecordByReferencePosition(midt::CoercedReaderAccessor<double>& position,
                                    midt::CoercedReaderAccessor<long>& recordLength,
                                    midt::CoercedWriterAccessor<unsigned long>& pretrigger,
                                    midt::CoercedWriterAccessor<unsigned long>& posttrigger);

// count + (rate x delay + 0.5, truncated), at least 1. A sample offset that is not finite or
// does not fit 64 bits (an infinite rate from a zero divisor) raises the numeric-conversion
// failure instead of converting.
void roundedSampleCount(midt::CoercedReaderAccessor<unsigned long>& count,
                        midt::CoercedReaderAccessor<double>& rate, midt::CoercedReaderAccessor<double>& delay,
                        midt::CoercedWriterAccessor<unsigned long>& result);

// The smallest power of two not below the channel count (0 for 0).
void interleaveFactorFromChannelCount(midt::CoercedReaderAccessor<unsigned int>& channels,
                                      midt::CoercedWriterAccessor<unsigned int>& factor);

// Auto trigger allows one record only: 0xBFFA0010 naming both attributes otherwise.
void checkAutoTriggerRecordLimit(midt::AttributeCoercedReaderAccessor<TriggerModifier>& modifier,
                                 midt::AttributeDesiredReaderAccessor<long>& records);

// Validates the minimum sample rate, the time per record and the minimum number of points; the
// requested rate is the minimum sample rate when the user set it (the time per record then
// follows from the points), else points / time per record.
void checkSampleRateAndRecordLength(midt::AttributeDesiredReaderAccessor<double>& minSampleRate,
                                    midt::AttributeDesiredReaderAccessor<long>& minPoints,
                                    midt::AttributeCoercedWriterAccessor<double>& timePerRecord,
                                    midt::CoercedWriterAccessor<double>& requestedRate);

// The record length for the actual rate (the minimum number of points with an external clock).
void checkRecordLengthForRate(midt::CoercedReaderAccessor<bool>& external,
                              midt::CoercedReaderAccessor<double>& requestedRate,
                              midt::CoercedReaderAccessor<double>& actualRate,
                              midt::AttributeCoercedReaderAccessor<long>& minPoints,
                              midt::AttributeCoercedWriterAccessor<long>& recordLength);

// stages / FPGA clock rate + bandwidth delay + connector delay, as the attribute's coerced value.
void totalDelayInSeconds(midt::CoercedReaderAccessor<double>& connectorDelay,
                         midt::CoercedReaderAccessor<unsigned int>& stages,
                         midt::CoercedReaderAccessor<double>& fpgaClockRate,
                         midt::CoercedReaderAccessor<double>& bandwidthDelay,
                         midt::AttributeCoercedWriterAccessor<double>& totalDelay);

namespace internal {
[[noreturn]] void refuseHoldoff(midt::AttributeCoercedWriterAccessor<double>& holdoff, double value,
                                double max);
}  // namespace internal

// A trigger holdoff in seconds turned into a whole number of sample clocks, a multiple of the
// sample-to-FPGA clock ratio, held in T and below 2^N clocks. The coerced holdoff is that count
// in seconds.
template <typename T, unsigned N>
class HoldoffBuilder : public midt::BuilderBase {
  static_assert(N >= 1 && N <= 64 && N <= std::numeric_limits<T>::digits, "the count must fit T");

 public:
  // The rate is the second node here but the first member.
  HoldoffBuilder(midt::internal::DependencyInterface* root,
                 midt::CoercedReaderRecruiterInterface<double>& minimum,
                 midt::CoercedReaderRecruiterInterface<double>& rateSource,
                 midt::CoercedReaderRecruiterInterface<int>& ratioSource,
                 midt::CoercedWriterAttributeRecruiterInterface<double>& holdoffAttribute,
                 midt::CoercedWriterRecruiterInterface<T>& clocksNode)
      : BuilderBase(root, "HoldoffBuilder"),
        rate(dependencyEnabled, rateSource),
        minimumHoldoff(dependencyEnabled, minimum),
        ratio(dependencyEnabled, ratioSource),
        holdoff(dependencyEnabled, holdoffAttribute),
        clocks(dependencyEnabled, clocksNode) {}

  // A holdoff outside [0, 2^N / rate], NaN or infinite, or one whose count does not fit below
  // 2^N clocks once rounded up to the ratio, is refused with 0xBFFA0010 (never wrapped).
  void resolve() override {
    const double clockRate = rate.read();
    const double max = std::ldexp(1.0, N) / clockRate;
    checkDesiredInRange(holdoff, 0.0, max);
    double seconds = holdoff.readDesired();
    const double minimum = minimumHoldoff.read();
    if (minimum > seconds) seconds = minimum;

    const double product = std::trunc(clockRate * seconds);
    const double limit = std::ldexp(1.0, N);  // exact: no count may reach it
    if (!(product >= 0.0) || product >= limit) internal::refuseHoldoff(holdoff, holdoff.readDesired(), max);
    std::uint64_t count = static_cast<std::uint64_t>(product);
    const int step = ratio.read();
    if (step > 0) {
      const std::uint64_t remainder = count % static_cast<std::uint64_t>(step);
      if (remainder != 0) {
        const std::uint64_t raise = static_cast<std::uint64_t>(step) - remainder;
        const std::uint64_t largest = N == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << (N % 64)) - 1;
        if (count > largest - raise) internal::refuseHoldoff(holdoff, holdoff.readDesired(), max);
        count += raise;
      }
    }
    holdoff.write(static_cast<double>(count) / clockRate);
    clocks.write(static_cast<T>(count));
  }

 private:
  midt::CoercedReaderAccessor<double> rate;
  midt::CoercedReaderAccessor<double> minimumHoldoff;
  midt::CoercedReaderAccessor<int> ratio;
  midt::AttributeCoercedWriterAccessor<double> holdoff;
  midt::CoercedWriterAccessor<T> clocks;
};

// Validates the number of records against the onboard memory with the hardware's record
// limits, and fixes the records node and the Tando record geometry.
class MemoryVerificationBuilder : public midt::BuilderBase {
 public:
  MemoryVerificationBuilder(midt::internal::DependencyInterface* root, HardwareInterface* hardware,
                            midt::CoercedReaderAttributeRecruiterInterface<long>& recordLength,
                            midt::CoercedReaderRecruiterInterface<unsigned long>& pretrigger,
                            midt::CoercedReaderRecruiterInterface<bool>& recordsGreaterThanMemory,
                            midt::CoercedReaderRecruiterInterface<unsigned long>& padding,
                            midt::CoercedReaderRecruiterInterface<unsigned int>& interleave,
                            midt::CoercedReaderRecruiterInterface<int>& sampleWidth,
                            midt::CoercedWriterAttributeRecruiterInterface<long>& numberOfRecords,
                            midt::CoercedWriterRecruiterInterface<unsigned long>& recordsNode,
                            midt::CoercedWriterRecruiterInterface<unsigned long>& tandoPretrigger,
                            midt::CoercedWriterRecruiterInterface<unsigned long>& tandoPosttrigger);

  void resolve() override;

 private:
  HardwareInterface* hardware;
  midt::AttributeCoercedReaderAccessor<long> recordLength;
  midt::CoercedReaderAccessor<unsigned long> pretrigger;
  midt::CoercedReaderAccessor<bool> recordsGreaterThanMemory;
  midt::CoercedReaderAccessor<unsigned long> padding;
  midt::CoercedReaderAccessor<unsigned int> interleave;
  midt::CoercedReaderAccessor<int> sampleWidth;
  midt::AttributeCoercedWriterAccessor<long> numberOfRecords;
  midt::CoercedWriterAccessor<unsigned long> recordsNode;
  midt::CoercedWriterAccessor<unsigned long> tandoPretrigger;
  midt::CoercedWriterAccessor<unsigned long> tandoPosttrigger;
};

// Hands the record geometry to the hardware (commit root).
class RecordsCommitBuilder : public midt::BuilderBase {
 public:
  RecordsCommitBuilder(midt::internal::DependencyInterface* root, HardwareInterface* hardware,
                       midt::CoercedReaderRecruiterInterface<unsigned long>& numberOfRecords,
                       midt::CoercedReaderRecruiterInterface<unsigned long>& pretrigger,
                       midt::CoercedReaderRecruiterInterface<unsigned long>& posttrigger,
                       midt::CoercedReaderRecruiterInterface<bool>& recordsGreaterThanMemory,
                       midt::CoercedReaderRecruiterInterface<ChannelSet>& channels,
                       midt::CoercedReaderRecruiterInterface<unsigned long>& padding);

  // Records, samples per record, pre-trigger samples, whether all records must fit the memory,
  // the channel mask (channel 0 alone for an empty set) and the padding.
  void resolve() override;

 private:
  HardwareInterface* hardware;
  midt::CoercedReaderAccessor<unsigned long> numberOfRecords;
  midt::CoercedReaderAccessor<unsigned long> pretrigger;
  midt::CoercedReaderAccessor<unsigned long> posttrigger;
  midt::CoercedReaderAccessor<bool> recordsGreaterThanMemory;
  midt::CoercedReaderAccessor<ChannelSet> channels;
  midt::CoercedReaderAccessor<unsigned long> padding;
};

// Hands the simulated device its resolution, memory size and noise (verify root; the real
// hardware ignores the call).
class SimulationBuilder : public midt::BuilderBase {
 public:
  SimulationBuilder(midt::internal::DependencyInterface* root, HardwareInterface* hardware,
                    midt::CoercedReaderRecruiterInterface<int>& resolution,
                    midt::CoercedReaderRecruiterInterface<double>& noise,
                    midt::CoercedReaderRecruiterInterface<long>& memorySize);

  void resolve() override;

 private:
  HardwareInterface* hardware;
  midt::CoercedReaderAccessor<int> resolution;
  midt::CoercedReaderAccessor<double> noise;
  midt::CoercedReaderAccessor<long> memorySize;
};

}  // namespace zusdo

#endif
