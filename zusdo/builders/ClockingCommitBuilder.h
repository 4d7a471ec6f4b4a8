// The clocking commit: hands the reference and sample clock sources and rates to the hardware.
// It is the commit root's anchor: every other commit builder depends on it, so the clock
// configuration is applied before anything else is committed.
#ifndef ZUSDO_BUILDERS_CLOCKINGCOMMITBUILDER_H
#define ZUSDO_BUILDERS_CLOCKINGCOMMITBUILDER_H

#include "midt/CoercedReaderAccessor.h"
#include "midt/builders/BuilderBase.h"
#include "zusdo/types/ExpertValueTypes.h"

namespace zusdo {

class HardwareInterface;

class ClockingCommitBuilder : public midt::BuilderBase {
 public:
  // The hardware is not owned and must outlive the builder.
  ClockingCommitBuilder(midt::internal::DependencyInterface* root, HardwareInterface* hardware,
                        midt::CoercedReaderRecruiterInterface<ClockingTerminal>& referenceClockSource,
                        midt::CoercedReaderRecruiterInterface<double>& referenceClockRate,
                        midt::CoercedReaderRecruiterInterface<ClockingTerminal>& sampleClockSource,
                        midt::CoercedReaderRecruiterInterface<double>& sampleClockRate);

  // configureClocking(reference source, sample source, reference rate, sample rate); the
  // hardware's failures pass on and leave the builder stale.
  void resolve() override;

 private:
  HardwareInterface* hardware;
  midt::CoercedReaderAccessor<ClockingTerminal> referenceClockSource;
  midt::CoercedReaderAccessor<double> referenceClockRate;
  midt::CoercedReaderAccessor<ClockingTerminal> sampleClockSource;
  midt::CoercedReaderAccessor<double> sampleClockRate;
};

}  // namespace zusdo

#endif
