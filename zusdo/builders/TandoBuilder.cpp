/*
 * Computes the Tando synchronisation settings as free rule functions and builders that read
 * coerced or desired values through midt accessors and write coerced results: the split of the
 * period into high and low phases, the minimum start-to-reference and reference-to-reference
 * holdoffs, the record padding and the timebase-adjustment step. TandoTriggerBuilder turns the
 * master session into two flags, and TandoTriggerCommitBuilder reads those flags for the start and
 * the reference trigger and hands all four to the synchronisation hardware in one call. Refusals
 * are thrown as zuerr::Exception after beginRuleElaboration.
 */
#include "zusdo/builders/TandoBuilder.h"

#include <cmath>

#include "midt/AccessorElaboration.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "zusdo/builders/utilities.h"
#include "zusdo/hardware/SynchronizationInterface.h"

namespace zusdo {

void splitTandoDutyCycle(midt::AttributeCoercedReaderAccessor<unsigned int>& period,
                         midt::AttributeDesiredReaderAccessor<double>& dutyCycle,
                         midt::CoercedWriterAccessor<unsigned int>& positive,
                         midt::CoercedWriterAccessor<unsigned int>& negative) {
  // The range check comes before any read or write, so a refused duty cycle leaves both phase
  // nodes unwritten.
  checkDesiredInRange(dutyCycle, 0.0, 0.99);
  const double fraction = dutyCycle.read();
  const std::uint32_t cycles = period.read();
  // Below 0.99 of a 32-bit period (the tolerance aside): the high phase fits and never exceeds it.
  double high = std::floor(fraction * static_cast<double>(cycles));
  // Clamping keeps the cast to an unsigned count defined even when the range check's tolerance
  // lets a value just below 0 through. Example: period 10 and duty cycle 0.3333 give floor(3.333)
  // = 3 high and 7 low; period 1000 and 0.5 give 500 and 500.
  if (high < 0.0) high = 0.0;
  if (high > static_cast<double>(cycles)) high = static_cast<double>(cycles);
  const std::uint32_t up = static_cast<std::uint32_t>(high);
  positive.write(up);
  // Cannot wrap, because the clamp keeps up at or below cycles.
  negative.write(cycles - up);
}

void coerceTandoMinimumTime(midt::CoercedReaderAccessor<double>& actualSampleRate,
                            midt::CoercedReaderAccessor<double>& fpgaClockRate,
                            midt::CoercedReaderAccessor<double>& startToReferenceHoldoff,
                            midt::CoercedReaderAccessor<unsigned long>& pretrigger,
                            midt::CoercedReaderAccessor<unsigned int>& readyCycles,
                            midt::AttributeCoercedWriterAccessor<double>& minimumHoldoff) {
  double holdoff = startToReferenceHoldoff.read();
  // Example: 1000 pre-trigger samples at 1e9 S/s are 1 µs and 10 ready cycles at 100 MHz are 0.1
  // µs, so 1.1 µs is needed; a user holdoff of 0.5 µs is raised to 1.1 µs, one of 2 µs is kept.
  const double needed = static_cast<double>(pretrigger.read()) / actualSampleRate.read() +
                        static_cast<double>(readyCycles.read()) / fpgaClockRate.read();
  if (needed > holdoff) holdoff = needed;
  minimumHoldoff.write(holdoff);
}

void recordPaddingForTando(midt::CoercedReaderAccessor<bool>& referenceIsTando,
                           midt::CoercedReaderAccessor<unsigned int>& period,
                           midt::CoercedReaderAccessor<int>& decimation,
                           midt::CoercedReaderAccessor<int>& samplesPerCycle,
                           midt::CoercedWriterAccessor<unsigned long>& padding) {
  // Without a synchronised reference trigger the padding is 0 and neither the period nor the
  // decimation is read.
  if (!referenceIsTando.read()) {
    padding.write(0);
    return;
  }
  const int factor = decimation.read();
  if (factor < 1) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
    zuerr::Exception failure;
    zuerr::JsonCursor cursor{};
    beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor);
    throw failure;
  }
  // Example: 4 samples per cycle over a period of 100 give 400; decimation 2 leaves 200, and twice
  // that, 400, is written.
  const std::uint32_t cycles = static_cast<std::uint32_t>(samplesPerCycle.read()) * period.read();
  const std::uint32_t decimated = cycles / static_cast<std::uint32_t>(factor);
  padding.write(2 * static_cast<std::uint64_t>(decimated));
}

void checkTandoWithExternalClock(midt::CoercedReaderAccessor<bool>& referenceIsTando,
                                 midt::CoercedReaderAccessor<bool>& startIsTando,
                                 midt::CoercedReaderAccessor<bool>& external,
                                 midt::AttributeDesiredReaderAccessor<std::string>& sampleClockSource) {
  // The external-clock flag is read only when one of the triggers is synchronised, because of the
  // short-circuit below.
  const bool synchronised = referenceIsTando.read() || startIsTando.read();
  if (!synchronised || !external.read()) return;
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"},
                                             kErrorTandoWithExternalClockConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  // The elaboration is only filled when beginRuleElaboration returns true; the exception is thrown
  // either way.
  if (beginRuleElaboration(failure.status, kErrorTandoWithExternalClock, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, sampleClockSource);
    zuerr::addElaborationStringItem(cursor, "kUsageTypeInvalidValue", sampleClockSource.read().c_str());
  }
  throw failure;
}

TandoTriggerBuilder::TandoTriggerBuilder(midt::internal::DependencyInterface* root,
                                         midt::CoercedReaderRecruiterInterface<unsigned int>& masterSource,
                                         std::uint32_t own,
                                         midt::CoercedWriterRecruiterInterface<bool>& tando,
                                         midt::CoercedWriterRecruiterInterface<bool>& masterNode)
    : BuilderBase(root, "Tando Trigger Builder"),
      master(dependencyEnabled, masterSource),
      ownSession(own),
      isTando(dependencyEnabled, tando),
      isMaster(dependencyEnabled, masterNode) {}

void TandoTriggerBuilder::resolve() {
  // Example: master 0 gives false, false; master 5 with own session 5 gives true, true; master 5
  // with own session 3 gives true, false. Own session 0 can never be master, since 0 means not
  // synchronised.
  const std::uint32_t session = master.read();
  isTando.write(session != 0);
  isMaster.write(session != 0 && session == ownSession);
}

TandoTriggerCommitBuilder::TandoTriggerCommitBuilder(
    midt::internal::DependencyInterface* root, SynchronizationInterface* hw,
    midt::CoercedReaderRecruiterInterface<bool>& startTando,
    midt::CoercedReaderRecruiterInterface<bool>& startIsMaster,
    midt::CoercedReaderRecruiterInterface<bool>& referenceTando,
    midt::CoercedReaderRecruiterInterface<bool>& referenceIsMaster)
    : BuilderBase(root, "Tando Trigger Commit Builder"),
      hardware(hw),
      startIsTando(dependencyEnabled, startTando),
      startMaster(dependencyEnabled, startIsMaster),
      referenceIsTando(dependencyEnabled, referenceTando),
      referenceMaster(dependencyEnabled, referenceIsMaster) {}

// All four flags are read before the hardware call, so the hardware gets one consistent set per
// resolve.
void TandoTriggerCommitBuilder::resolve() {
  const bool start = startIsTando.read();
  const bool startIsMaster = startMaster.read();
  const bool reference = referenceIsTando.read();
  const bool referenceIsMaster = referenceMaster.read();
  hardware->configureTriggerSync(start, startIsMaster, reference, referenceIsMaster);
}

TandoRefToRefHoldoffBuilder::TandoRefToRefHoldoffBuilder(
    midt::internal::DependencyInterface* root, midt::CoercedReaderRecruiterInterface<double>& rate,
    midt::CoercedReaderRecruiterInterface<double>& fpga,
    midt::CoercedReaderRecruiterInterface<double>& trigger,
    midt::CoercedReaderRecruiterInterface<unsigned long>& pre,
    midt::CoercedReaderRecruiterInterface<unsigned long>& post,
    midt::CoercedReaderRecruiterInterface<unsigned int>& ready,
    midt::CoercedReaderRecruiterInterface<unsigned int>& dead,
    midt::CoercedWriterAttributeRecruiterInterface<double>& out, std::uint32_t channels,
    midt::CoercedReaderRecruiterInterface<int>& perCycle,
    midt::CoercedReaderRecruiterInterface<unsigned int>& factor)
    : BuilderBase(root, "Tando Start Trigger To Reference Trigger Holdoff Builder"),
      actualSampleRate(dependencyEnabled, rate),
      fpgaClockRate(dependencyEnabled, fpga),
      triggerHoldoff(dependencyEnabled, trigger),
      pretrigger(dependencyEnabled, pre),
      posttrigger(dependencyEnabled, post),
      readyCycles(dependencyEnabled, ready),
      deadCycles(dependencyEnabled, dead),
      holdoff(dependencyEnabled, out),
      numberOfChannels(channels),
      samplesPerCycle(dependencyEnabled, perCycle),
      interleave(dependencyEnabled, factor) {}

void TandoRefToRefHoldoffBuilder::resolve() {
  double result = triggerHoldoff.read();
  const std::uint32_t factor = interleave.read();
  // An interleave of 0 gives a term of 0 instead of a division. Example: 4 channels, 2 samples per
  // cycle and interleave 2 give (4 × 2) / 2 = 4.
  const std::uint32_t channelTerm =
      factor != 0 ? (numberOfChannels * static_cast<std::uint32_t>(samplesPerCycle.read())) / factor : 0;
  std::uint64_t pre = pretrigger.read();
  // The channel term is added only to a nonzero count: pre-trigger 100 becomes 104, a post-trigger
  // of 0 stays 0, and the record then takes 104 samples divided by the sample rate.
  if (pre != 0) pre += channelTerm;
  std::uint64_t post = posttrigger.read();
  if (post != 0) post += channelTerm;
  const double f = fpgaClockRate.read();
  const double needed = static_cast<double>(pre + post) / actualSampleRate.read() +
                        static_cast<double>(deadCycles.read()) / f +
                        static_cast<double>(readyCycles.read()) / f;
  // The user's holdoff wins when it already covers the record, the dead cycles and the ready
  // cycles.
  if (needed > result) result = needed;
  holdoff.write(result);
}

minTandoTimebaseAdjustmentBuilder::minTandoTimebaseAdjustmentBuilder(
    midt::internal::DependencyInterface* root, midt::DesiredReaderAttributeRecruiterInterface<double>& offset,
    midt::CoercedReaderRecruiterInterface<double>& period,
    midt::CoercedWriterAttributeRecruiterInterface<double>& out)
    : BuilderBase(root, "Min Tando Timebase Adjustment Builder"),
      sampleClockOffset(dependencyEnabled, offset),
      samplePeriod(dependencyEnabled, period),
      adjustment(dependencyEnabled, out) {}

void minTandoTimebaseAdjustmentBuilder::resolve() {
  // Only whether the user set the offset matters here, not its value; otherwise the adjustment
  // attribute falls back to its own default.
  if (sampleClockOffset.getAttribute().isUserSet()) {
    adjustment.write(samplePeriod.read());
  } else {
    adjustment.write(adjustment.getAttribute().getDefault());
  }
}

}  // namespace zusdo
