// The device's side of Tando synchronisation: whether the start and the reference trigger are
// synchronised and whether this device is their master, the split of the Tando period into its
// high and low phases, the holdoffs and the timebase-adjustment step that Tando needs, the
// padding of synchronised records, and the refusal of a synchronised trigger with an external
// sample clock.
#ifndef ZUSDO_BUILDERS_TANDOBUILDER_H
#define ZUSDO_BUILDERS_TANDOBUILDER_H

#include <cstdint>
#include <string>

#include "midt/AttributeAccessors.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"

namespace zusdo {

class SynchronizationInterface;

// The high phase is floor(duty cycle x period) FPGA cycles, the low phase the rest; a duty cycle
// outside [0, 0.99], NaN or infinite is refused with 0xBFFA0010.
void splitTandoDutyCycle(midt::AttributeCoercedReaderAccessor<unsigned int>& period,
                         midt::AttributeDesiredReaderAccessor<double>& dutyCycle,
                         midt::CoercedWriterAccessor<unsigned int>& positive,
                         midt::CoercedWriterAccessor<unsigned int>& negative);

// The start-to-reference holdoff Tando needs: at least the pre-trigger samples plus the re-arm
// cycles, else the user's holdoff.
void coerceTandoMinimumTime(midt::CoercedReaderAccessor<double>& actualSampleRate,
                            midt::CoercedReaderAccessor<double>& fpgaClockRate,
                            midt::CoercedReaderAccessor<double>& startToReferenceHoldoff,
                            midt::CoercedReaderAccessor<unsigned long>& pretrigger,
                            midt::CoercedReaderAccessor<unsigned int>& readyCycles,
                            midt::AttributeCoercedWriterAccessor<double>& minimumHoldoff);

// Two Tando periods in decimated samples of one channel when the reference trigger is
// synchronised, else 0. A decimation below 1 (which the divisor check refuses first) is refused
// with 0xBFFA0010 rather than divided by.
void recordPaddingForTando(midt::CoercedReaderAccessor<bool>& referenceIsTando,
                           midt::CoercedReaderAccessor<unsigned int>& period,
                           midt::CoercedReaderAccessor<int>& decimation,
                           midt::CoercedReaderAccessor<int>& samplesPerCycle,
                           midt::CoercedWriterAccessor<unsigned long>& padding);

// A synchronised trigger with an external sample clock is refused with 0xBFFA40B8 naming the
// desired sample clock source.
void checkTandoWithExternalClock(midt::CoercedReaderAccessor<bool>& referenceIsTando,
                                 midt::CoercedReaderAccessor<bool>& startIsTando,
                                 midt::CoercedReaderAccessor<bool>& external,
                                 midt::AttributeDesiredReaderAccessor<std::string>& sampleClockSource);

class TandoTriggerBuilder : public midt::BuilderBase {
 public:
  TandoTriggerBuilder(midt::internal::DependencyInterface* root,
                      midt::CoercedReaderRecruiterInterface<unsigned int>& master, std::uint32_t ownSession,
                      midt::CoercedWriterRecruiterInterface<bool>& isTando,
                      midt::CoercedWriterRecruiterInterface<bool>& isMaster);

  // Master 0: not synchronised. Otherwise synchronised, and this device is the master when the
  // master is its own session.
  void resolve() override;

 private:
  midt::CoercedReaderAccessor<unsigned int> master;
  std::uint32_t ownSession;
  midt::CoercedWriterAccessor<bool> isTando;
  midt::CoercedWriterAccessor<bool> isMaster;
};

class TandoTriggerCommitBuilder : public midt::BuilderBase {
 public:
  TandoTriggerCommitBuilder(midt::internal::DependencyInterface* root, SynchronizationInterface* hardware,
                            midt::CoercedReaderRecruiterInterface<bool>& startIsTando,
                            midt::CoercedReaderRecruiterInterface<bool>& startMaster,
                            midt::CoercedReaderRecruiterInterface<bool>& referenceIsTando,
                            midt::CoercedReaderRecruiterInterface<bool>& referenceMaster);

  void resolve() override;

 private:
  SynchronizationInterface* hardware;
  midt::CoercedReaderAccessor<bool> startIsTando;
  midt::CoercedReaderAccessor<bool> startMaster;
  midt::CoercedReaderAccessor<bool> referenceIsTando;
  midt::CoercedReaderAccessor<bool> referenceMaster;
};

class TandoRefToRefHoldoffBuilder : public midt::BuilderBase {
 public:
  TandoRefToRefHoldoffBuilder(midt::internal::DependencyInterface* root,
                              midt::CoercedReaderRecruiterInterface<double>& actualSampleRate,
                              midt::CoercedReaderRecruiterInterface<double>& fpgaClockRate,
                              midt::CoercedReaderRecruiterInterface<double>& triggerHoldoff,
                              midt::CoercedReaderRecruiterInterface<unsigned long>& pretrigger,
                              midt::CoercedReaderRecruiterInterface<unsigned long>& posttrigger,
                              midt::CoercedReaderRecruiterInterface<unsigned int>& readyCycles,
                              midt::CoercedReaderRecruiterInterface<unsigned int>& deadCycles,
                              midt::CoercedWriterAttributeRecruiterInterface<double>& holdoff,
                              std::uint32_t numberOfChannels,
                              midt::CoercedReaderRecruiterInterface<int>& samplesPerCycle,
                              midt::CoercedReaderRecruiterInterface<unsigned int>& interleave);

  // The reference-to-reference holdoff Tando needs: at least one record with its channel term,
  // the dead time and the re-arm cycles, else the user's holdoff.
  void resolve() override;

 private:
  midt::CoercedReaderAccessor<double> actualSampleRate;
  midt::CoercedReaderAccessor<double> fpgaClockRate;
  midt::CoercedReaderAccessor<double> triggerHoldoff;
  midt::CoercedReaderAccessor<unsigned long> pretrigger;
  midt::CoercedReaderAccessor<unsigned long> posttrigger;
  midt::CoercedReaderAccessor<unsigned int> readyCycles;
  midt::CoercedReaderAccessor<unsigned int> deadCycles;
  midt::AttributeCoercedWriterAccessor<double> holdoff;
  std::uint32_t numberOfChannels;
  midt::CoercedReaderAccessor<int> samplesPerCycle;
  midt::CoercedReaderAccessor<unsigned int> interleave;
};

class minTandoTimebaseAdjustmentBuilder : public midt::BuilderBase {
 public:
  minTandoTimebaseAdjustmentBuilder(midt::internal::DependencyInterface* root,
                                    midt::DesiredReaderAttributeRecruiterInterface<double>& sampleClockOffset,
                                    midt::CoercedReaderRecruiterInterface<double>& samplePeriod,
                                    midt::CoercedWriterAttributeRecruiterInterface<double>& adjustment);

  // One sample clock period once the user set the absolute sample clock offset, else the
  // attribute's default.
  void resolve() override;

 private:
  midt::AttributeDesiredReaderAccessor<double> sampleClockOffset;
  midt::CoercedReaderAccessor<double> samplePeriod;
  midt::AttributeCoercedWriterAccessor<double> adjustment;
};

}  // namespace zusdo

#endif
