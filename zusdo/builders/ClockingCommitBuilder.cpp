/*
 * Implements the clocking commit: on each resolve it reads the two clock sources and the two clock
 * rates through accessors bound to the builder's enabled dependency and passes them to the
 * hardware interface in one call.
 */
#include "zusdo/builders/ClockingCommitBuilder.h"

#include "zusdo/hardware/HardwareInterface.h"

namespace zusdo {

ClockingCommitBuilder::ClockingCommitBuilder(
    midt::internal::DependencyInterface* root, HardwareInterface* hardwareInterface,
    midt::CoercedReaderRecruiterInterface<ClockingTerminal>& referenceSource,
    midt::CoercedReaderRecruiterInterface<double>& referenceRate,
    midt::CoercedReaderRecruiterInterface<ClockingTerminal>& sampleSource,
    midt::CoercedReaderRecruiterInterface<double>& sampleRate)
    : BuilderBase(root, "Clocking Commit Builder"),
      hardware(hardwareInterface),
      referenceClockSource(dependencyEnabled, referenceSource),
      referenceClockRate(dependencyEnabled, referenceRate),
      sampleClockSource(dependencyEnabled, sampleSource),
      sampleClockRate(dependencyEnabled, sampleRate) {}

void ClockingCommitBuilder::resolve() {
  // The values are read sample first, then reference, but passed reference first, sources before
  // rates.
  const double sampleRate = sampleClockRate.read();
  const ClockingTerminal sampleSource = sampleClockSource.read();
  const double referenceRate = referenceClockRate.read();
  const ClockingTerminal referenceSource = referenceClockSource.read();
  // Nothing is kept between resolves; each call sends all four values again.
  hardware->configureClocking(referenceSource, sampleSource, referenceRate, sampleRate);
}

}  // namespace zusdo
