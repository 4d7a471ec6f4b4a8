/*
 * Registers the builders that both model experts wire alike. A wiring object only holds references
 * to an expert, its attribute set, its hardware pointer and the expert's intermediate and commit
 * node sets. Each add method creates its builders and hands them at once to the expert's verify or
 * commit root, so the object owns nothing and can be discarded after the expert's constructor. The
 * per-channel methods index the channel node lists by c, which has to be below the attribute set's
 * channel count. clearModelReaders empties the roots again when a model expert goes away.
 */
#include "source/zu4410API/ModelExpertWiring.h"

#include "midt/builders/BuilderFactories.h"
#include "source/zu4410API/builders/ZephralBuilders.h"
#include "zusdo/builders/BuilderAdapter.h"
#include "zusdo/builders/ConstBuilder.h"

namespace zu4410API {

// The intermediate and commit node sets are fetched once from the expert, so the expert must
// outlive this object.
ModelExpertWiring::ModelExpertWiring(zusdo::ScopeExpert& scopeExpert, zusdo::ScopeAttributeSet& attributeSet,
                                     zusdo::HardwareInterface* hardwareInterface)
    : expert(scopeExpert),
      attributes(attributeSet),
      hardware(hardwareInterface),
      intermediate(scopeExpert.getIntermediateNodes()),
      commit(scopeExpert.getCommitNodes()) {}

// Collects channel c's seven commit nodes in the order ChannelSettingSources expects; both the
// actual range builder and the channel commit builder take this same bundle.
zusdo::ChannelSettingSources ModelExpertWiring::channelSettings(std::uint32_t c) {
  zusdo::ChannelCommitNodes& nodes = *commit.channels[c];
  return zusdo::ChannelSettingSources{nodes.impedance,         nodes.verticalRange,
                                      nodes.verticalOffset,    nodes.bandwidth,
                                      nodes.coupling,          nodes.digitalCorrectionEnabled,
                                      nodes.digitalRangeAdjust};
}

void ModelExpertWiring::addChannelCapabilities(
    std::uint32_t c, const std::vector<double>& impedances,
    midt::CoercedReaderRecruiterInterface<std::vector<double> >& modelBandwidths) {
  zusdo::ChannelIntermediateNodes& nodes = *intermediate.channels[c];
  zusdo::ChannelAttributeGroup& group = attributes.channelGroups[c];
  constexpr std::int32_t kInvalidValue = static_cast<std::int32_t>(0xBFFA0010u);
  // The allowed impedances are a constant per model: the Zephral variant passes only 50 ohm, the
  // Brontal variant 50 ohm and 1 Mohm.
  verifyRoot().addBuilder(zusdo::makeConstBuilder(verifyVertex(), impedances, nodes.allowedImpedances));
  // The per-channel allowed bandwidths follow the model's single list node, so every channel sees
  // the same list.
  verifyRoot().addBuilder(midt::makeUnaryFunctionBuilder<std::vector<double> >(
      verifyVertex(), modelBandwidths, nodes.allowedBandwidths));
  // Both models default to 100 MHz, the highest Brontal bandwidth and the lower Zephral one.
  verifyRoot().addBuilder(zusdo::makeConstBuilder(verifyVertex(), 1e8, nodes.defaultBandwidth));
  verifyRoot().addBuilder(
      midt::makeDefaultEnforcerBuilder<double>(verifyVertex(), group.highPassFilterFrequency, kInvalidValue));
  verifyRoot().addBuilder(midt::makeDefaultEnforcerBuilder<bool>(
      verifyVertex(), group.interleavingOffsetCorrectionEnabled, kInvalidValue));
  verifyRoot().addBuilder(
      midt::makeDefaultEnforcerBuilder<bool>(verifyVertex(), group.enableTis, kInvalidValue));
  // The datapath resolution is derived from the hardware calibration flag through
  // resolutionBitsFromFlag.
  verifyRoot().addBuilder(zusdo::makeBuilderAdapter2(
      verifyVertex(), &resolutionBitsFromFlag, group.hardwareCalibrationEnabled, nodes.datapathResolution));
}

void ModelExpertWiring::addActualRange(std::uint32_t c) {
  zusdo::ChannelIntermediateNodes& nodes = *intermediate.channels[c];
  // The actual range builder reads the channel's settings, probe attenuation, the TIS factor, the
  // ADC sample rate and whether an external sample clock is in use.
  verifyRoot().addBuilder(new ZephralActualRangeBuilder(
      verifyVertex(), c, hardware, channelSettings(c), nodes.probeAttenuation, intermediate.tisFactor,
      nodes.actualRange, intermediate.adcSampleRate, intermediate.externalSampleClockInUse));
}

void ModelExpertWiring::addChannelCommit(std::uint32_t c) {
  // The channel commit builder goes on the commit root, unlike every other builder of this class,
  // and reads the same setting bundle as the actual range builder.
  commitRoot().addBuilder(new ZephralChannelCommitBuilder(commitVertex(), c, hardware, channelSettings(c),
                                                          intermediate.adcSampleRate,
                                                          intermediate.externalSampleClockInUse));
}

void ModelExpertWiring::addCalibrationEnforcers() {
  constexpr std::int32_t kInvalidValue = static_cast<std::int32_t>(0xBFFA0010u);
  verifyRoot().addBuilder(midt::makeDefaultEnforcerBuilder<bool>(
      verifyVertex(), attributes.calibration.skipOffsetSettlingTime, kInvalidValue));
  verifyRoot().addBuilder(midt::makeDefaultEnforcerBuilder<bool>(
      verifyVertex(), attributes.calibration.freezeAdcInterleavingEngine, kInvalidValue));
}

// Only the rearm time differs between the models (111 cycles for Zephral, 42 for Brontal); the
// holdoff, ready and dead time counts are the same for both.
void ModelExpertWiring::addTimingConstants(unsigned int rearmTimeCycles) {
  verifyRoot().addBuilder(
      zusdo::makeConstBuilder(verifyVertex(), rearmTimeCycles, intermediate.triggerInterpolatorRearmTime));
  verifyRoot().addBuilder(
      zusdo::makeConstBuilder(verifyVertex(), 57u, intermediate.minimumRefToRefHoldoffCycles));
  verifyRoot().addBuilder(
      zusdo::makeConstBuilder(verifyVertex(), 5u, intermediate.lastPreTrigSampleToReadyForRef));
  verifyRoot().addBuilder(zusdo::makeConstBuilder(verifyVertex(), 9u, intermediate.deadTimeBetweenRecords));
  verifyRoot().addBuilder(
      new zusdo::ConstBuilder<double>(verifyVertex(), 0.0, intermediate.minimumStartToRefHoldoff));
  // The sample-to-FPGA clock ratio is a constant 2; the samples per FPGA clock cycle per channel
  // are derived from it.
  verifyRoot().addBuilder(
      zusdo::makeConstBuilder(verifyVertex(), 2, intermediate.sampleClockToFpgaClockRatio));
  verifyRoot().addBuilder(
      midt::makeUnaryFunctionBuilder<int>(verifyVertex(), intermediate.sampleClockToFpgaClockRatio,
                                          intermediate.samplesPerFpgaClockCyclePerChannel));
  // The ADC sample rate is derived from the committed sample clock rate, and the actual range and
  // channel commit builders read it.
  verifyRoot().addBuilder(midt::makeUnaryFunctionBuilder<double>(verifyVertex(), commit.sampleClockRate,
                                                                 intermediate.adcSampleRate));
}

void ModelExpertWiring::addClockAndTriggerConstants(
    const std::vector<zusdo::ClockingTerminal>& sampleClockSources) {
  using T = zusdo::ClockingTerminal;
  // External sample clocks may run from 150 to 250 MHz.
  verifyRoot().addBuilder(
      zusdo::makeConstBuilder(verifyVertex(), 1.5e8, 2.5e8, intermediate.externalClockRateRange));
  verifyRoot().addBuilder(
      zusdo::makeConstBuilder(verifyVertex(),
                              std::vector<T>{zusdo::kClockingTerminalNoSource, zusdo::kClockingTerminalClkOut,
                                             zusdo::kClockingTerminalAux0ClkOut},
                              intermediate.allowedReferenceClockDestinations));
  verifyRoot().addBuilder(zusdo::makeConstBuilder(
      verifyVertex(),
      std::vector<T>{zusdo::kClockingTerminalNoSource, zusdo::kClockingTerminalPxiClk,
                     zusdo::kClockingTerminalAux0ClkIn, zusdo::kClockingTerminalClkIn},
      intermediate.allowedReferenceClockSources));
  // The allowed sample clock sources are the only per-model list here; the reference clock and
  // destination lists are fixed.
  verifyRoot().addBuilder(
      zusdo::makeConstBuilder(verifyVertex(), sampleClockSources, intermediate.allowedSampleClockSources));
  verifyRoot().addBuilder(zusdo::makeConstBuilder(verifyVertex(),
                                                  std::vector<T>{zusdo::kClockingTerminalNoSource},
                                                  intermediate.allowedSampleClockDestinations));
  verifyRoot().addBuilder(
      zusdo::makeConstBuilder(verifyVertex(), std::vector<zusdo::TriggerCoupling>{zusdo::kTriggerCouplingDc},
                              intermediate.allowedTriggerCouplings));
  verifyRoot().addBuilder(
      zusdo::makeConstBuilder(verifyVertex(), 0.0025, intermediate.defaultTriggerHysteresisPercentage));
  // A TIS factor of 1 is fixed here and is read by each channel's actual range builder.
  verifyRoot().addBuilder(zusdo::makeConstBuilder(verifyVertex(), 1u, intermediate.tisFactor));
}

// A null commitRoot leaves that root's builders in place; the Zephral expert passes null, the
// Brontal expert its commit root.
void clearModelReaders(midt::RootNode& verifyRoot, midt::RootNode* commitRoot) noexcept {
  verifyRoot.clearBuilders();
  if (commitRoot != nullptr) commitRoot->clearBuilders();
}

}  // namespace zu4410API
