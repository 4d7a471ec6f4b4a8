// The wiring of the expert: every builder the constructor registers, in registration order,
// with the root it belongs to and the nodes and attributes it reads and writes. The same
// builders in another order, or bound to other nodes, would make another device.
#include <boost/bind/bind.hpp>
#include <boost/numeric/conversion/cast.hpp>

#include "dsi/builders/BandwidthBuilder.h"
#include "dsi/builders/NonAttributeVectorChoiceBuilder.h"
#include "dsi/builders/VectorChoiceBuilder.h"
#include "dsi/builders/VerticalOffsetBuilder.h"
#include "dsi/builders/VerticalRangeBuilder.h"
#include "midt/builders/BuilderFactories.h"
#include "zusdo/builders/BuilderAdapter.h"
#include "zusdo/builders/ChannelSetBuilders.h"
#include "zusdo/builders/ClockingBuilders.h"
#include "zusdo/builders/ClockingCommitBuilder.h"
#include "zusdo/builders/FetchBuilders.h"
#include "zusdo/builders/GreaterThanZeroBuilder.h"
#include "zusdo/builders/HorizontalBuilders.h"
#include "zusdo/builders/MuxBuilders.h"
#include "zusdo/builders/TandoBuilder.h"
#include "zusdo/builders/TriggerBuilders.h"
#include "zusdo/builders/VerticalRules.h"
#include "zusdo/expert/ScopeExpert.h"
#include "zusdo/expert/TerminalNames.h"
#include "zusdo/hardware/HardwareInterface.h"
#include "zusdo/types/ClockingTerminalText.h"

namespace zusdo {

namespace {

// The same signed code is handed to every default-enforcer builder in this file as its second
// argument. The unsigned literal is cast to std::int32_t so that its bit pattern is kept
// unchanged.
constexpr std::int32_t kInvalidValue = static_cast<std::int32_t>(0xBFFA0010u);

// isNoSource and isSomeSource are exact complements on kClockingTerminalNoSource. So
// timing.noReferenceClock and internal.referenceClockInUse, both derived from
// in.referenceClockSource below, always come out opposite.
bool isNoSource(ClockingTerminal terminal) { return terminal == kClockingTerminalNoSource; }
bool isSomeSource(ClockingTerminal terminal) { return terminal != kClockingTerminalNoSource; }
// This is used only to turn in.externalSampleClockInUse into timing.attribute12238 and
// timing.attribute12239, so both of those are true exactly when the sample clock is not external.
bool negation(bool value) { return !value; }

// The decimation register is 16 bits wide; the rules keep the factor far below.
void configureDecimation(HardwareInterface* hardware, int factor) {
  // boost::numeric_cast throws boost::numeric::bad_numeric_cast for a negative factor or one above
  // 65535, so the commit fails instead of sending a truncated value. For example, 4 is sent as 4,
  // while 70000 throws before the hardware is touched.
  hardware->configureDecimation(boost::numeric_cast<std::uint16_t>(factor));
}

}  // namespace

// Registers the per-channel builders of channel c. The verify builders check and coerce the
// channel attributes into commit settings, and one fetch builder fills that channel's scaling in
// the snapshot. c indexes four record vectors at once: the attribute groups, the intermediate
// records, the commit records and the fetch records. Nothing here checks c, so it must be below
// the channel count that each of them was built with.
void ScopeExpert::registerChannelBuilders(std::uint32_t c) {
  ChannelAttributeGroup& group = attributeSet->channelGroups[c];
  ChannelIntermediateNodes& nodes = *intermediateNodes.channels[c];
  ChannelCommitNodes& settings = *commitNodes.channels[c];
  ChannelFetchNodes& scaling = *commitNodes.fetch.channels[c];
  AcquisitionAttributeGroup& acquisition = attributeSet->acquisition;
  // Each builder gets the dependency of the root it is added to. In this function, verify goes
  // only with verifyRoot and fetch only with fetchRoot.
  midt::internal::DependencyInterface* verify = &verifyRoot.getDependency();
  midt::internal::DependencyInterface* fetch = &fetchRoot.getDependency();

  // This is registered ahead of the range and offset builders that read nodes.probeAttenuation.
  // The attribute is accepted only if requirePositiveValue passes, and the value is then copied
  // into the node.
  verifyRoot.addBuilder(
      makeBuilderAdapter2(verify, &requirePositiveValue, group.probeAttenuation, nodes.probeAttenuation));
  // Coerces the user's vertical range against this channel's allowed list, taking the probe
  // attenuation into account. The result goes into settings.verticalRange, which is the value the
  // channel commit hands to the hardware.
  verifyRoot.addBuilder(new dsi::VerticalRangeBuilder(verify, group.verticalRange,
                                                      nodes.allowedVerticalRanges, nodes.probeAttenuation,
                                                      settings.verticalRange));
  // Works like the range builder above, but the limit is nodes.maximumOffset rather than a list.
  // The coerced offset ends up in settings.verticalOffset.
  verifyRoot.addBuilder(new dsi::VerticalOffsetBuilder(verify, group.verticalOffset, nodes.maximumOffset,
                                                       nodes.probeAttenuation, settings.verticalOffset));
  // The bandwidth builder works on the attribute itself. The copy registered next then takes
  // whatever value it left in group.maxInputFrequency as the commit bandwidth.
  verifyRoot.addBuilder(new dsi::BandwidthBuilder(verify, group.maxInputFrequency, nodes.allowedBandwidths,
                                                  nodes.defaultBandwidth));
  verifyRoot.addBuilder(
      midt::makeUnaryFunctionBuilder<double>(verify, group.maxInputFrequency, settings.bandwidth));
  // The coupling choices come from the shared constant list, which is the same for every channel.
  // Impedance, just below, is instead chosen from this channel's own allowed list.
  verifyRoot.addBuilder(new dsi::VectorChoiceBuilder<VerticalCoupling>(
      verify, group.verticalCoupling, constantNodes.allowedCouplings, settings.coupling));
  verifyRoot.addBuilder(new dsi::VectorChoiceBuilder<double>(verify, group.inputImpedance,
                                                             nodes.allowedImpedances, settings.impedance));
  // nominalRange is built from the coerced range and offset. The next builder builds
  // nominalUserRange from the attributes as the user set them, and the trigger checks later read
  // that user-side range.
  verifyRoot.addBuilder(midt::makeBinaryFunctionBuilder<double, double, Interval>(
      verify, &intervalFromRangeAndOffset, settings.verticalRange, settings.verticalOffset,
      nodes.nominalRange));
  verifyRoot.addBuilder(midt::makeBinaryFunctionBuilder<double, double, Interval>(
      verify, &intervalFromRangeAndOffset, group.verticalRange, group.verticalOffset,
      nodes.nominalUserRange));
  // The same scalingFromRange runs twice with different widths. Here, in the fetch root, it uses
  // bitsInFetch, which depends on the fetch data type, and writes the snapshot's gain and offset.
  // The verify-root call below uses the acquisition sample width and writes the scaling attributes
  // instead.
  fetchRoot.addBuilder(makeBuilderAdapter4(fetch, &scalingFromRange, nodes.actualRange,
                                           intermediateNodes.bitsInFetch, scaling.gain, scaling.offset));
  verifyRoot.addBuilder(makeBuilderAdapter4(verify, &scalingFromRange, nodes.actualRange,
                                            acquisition.binarySampleWidth, group.scalingGain,
                                            group.scalingOffset));
  // Normalization compares the range actually achieved with the range the user asked for, at the
  // acquisition sample width. The result goes to the normalization attributes, not to the commit
  // settings.
  verifyRoot.addBuilder(makeBuilderAdapter5(verify, &digitalCorrectionFromRanges, nodes.actualRange,
                                            nodes.nominalUserRange, acquisition.binarySampleWidth,
                                            group.normalizationGain, group.normalizationOffset));
  // This and the next builder pass the attribute values unchanged into the commit record, where
  // the channel commit reads them.
  verifyRoot.addBuilder(midt::makeUnaryFunctionBuilder<bool>(verify, group.hardwareCalibrationEnabled,
                                                             settings.digitalCorrectionEnabled));
  verifyRoot.addBuilder(
      midt::makeUnaryFunctionBuilder<double>(verify, group.digitalRangeAdjust, settings.digitalRangeAdjust));
  // These six channel attributes only have a default enforced on them; nothing in this function
  // turns them into commit settings.
  verifyRoot.addBuilder(midt::makeDefaultEnforcerBuilder<bool>(verify, group.ddcEnabled, kInvalidValue));
  verifyRoot.addBuilder(midt::makeDefaultEnforcerBuilder<ChannelTerminalConfiguration>(
      verify, group.terminalConfiguration, kInvalidValue));
  verifyRoot.addBuilder(midt::makeDefaultEnforcerBuilder<bool>(verify, group.ditherEnabled, kInvalidValue));
  verifyRoot.addBuilder(
      midt::makeDefaultEnforcerBuilder<bool>(verify, group.bandpassFilterEnabled, kInvalidValue));
  verifyRoot.addBuilder(midt::makeDefaultEnforcerBuilder<double>(verify, group.accessoryGain, kInvalidValue));
  verifyRoot.addBuilder(
      midt::makeDefaultEnforcerBuilder<double>(verify, group.accessoryOffset, kInvalidValue));
}

// Registers the session-wide builders on the three roots. A builder belongs to verify, commit or
// fetch only because of which root it is added to. Commit builders drive the hardware through hw,
// and fetch builders fill the snapshot through fn.
void ScopeExpert::registerSessionBuilders() {
  ScopeAttributeSet& a = *attributeSet;
  ExpertConstantNodes& k = constantNodes;
  ExpertIntermediateNodes& in = intermediateNodes;
  ExpertCommitNodes& cn = commitNodes;
  ExpertTriggerNodes& tn = commitNodes.trigger;
  ExpertFetchNodes& fn = commitNodes.fetch;
  TriggerAttributeGroup& t = a.trigger;
  HorizontalAttributeGroup& h = a.horizontal;
  ClockAttributeGroup& clock = a.clock;
  DeviceTimingAttributeGroup& timing = a.deviceTiming;
  InternalClockingAttributeGroup& internal = a.internalClocking;
  // Every call below pairs V with v, C with c and F with f, so each builder reports to the
  // dependency of the root that holds it.
  midt::RootNode& V = verifyRoot;
  midt::RootNode& C = commitRoot;
  midt::RootNode& F = fetchRoot;
  midt::internal::DependencyInterface* v = &verifyRoot.getDependency();
  midt::internal::DependencyInterface* c = &commitRoot.getDependency();
  midt::internal::DependencyInterface* f = &fetchRoot.getDependency();
  // hw is a raw copy of the hardware pointer, and the commit builders bind it as the object they
  // call. The hardware object therefore has to outlive commitRoot's builders.
  HardwareInterface* hw = hardware;
  // The device name is copied, and the lambda captures that copy by value. The functor stored in
  // the three qualifying builders further down therefore keeps its own string after this function
  // returns.
  const std::string device = routeDeviceName;
  const boost::function<std::string(std::string)> qualified = [device](const std::string& terminal) {
    return qualifyTerminalName(device, terminal);
  };
  using boost::placeholders::_1;
  using boost::placeholders::_2;

  // Several builders below read the binary sample width: scaling, normalization, FIFO depth,
  // memory verification and the fetch snapshot.
  V.addBuilder(
      midt::makeDefaultEnforcerBuilder<int>(v, a.acquisition.binarySampleWidth, kInvalidValue));  // B021
  V.addBuilder(
      midt::makeDefaultEnforcerBuilder<double>(v, a.calibration.dataTransferMaximumBandwidth, kInvalidValue));
  V.addBuilder(
      midt::makeDefaultEnforcerBuilder<int>(v, a.calibration.dataTransferPreferredPacketSize, kInvalidValue));
  V.addBuilder(midt::makeDefaultEnforcerBuilder<bool>(v, h.numberOfRecordsIsFinite, kInvalidValue));
  V.addBuilder(
      midt::makeDefaultEnforcerBuilder<bool>(v, a.calibration.onboardMemoryEnabled, kInvalidValue));  // B025
  V.addBuilder(
      midt::makeDefaultEnforcerBuilder<double>(v, a.sampleClock.sampleClockRelativeDelay, kInvalidValue));
  // resolveClockingTerminal is used four times, each time with an allowed list, an attribute and a
  // result node. Here it resolves the sample clock export terminal; later come the reference clock
  // source, the sample clock source and the reference clock export terminal.
  V.addBuilder(makeBuilderAdapter3(v, &resolveClockingTerminal, in.allowedSampleClockDestinations,
                                   clock.exportedSampleClockOutputTerminal, in.sampleClockExportTerminal));
  // The flag combines enableTdc with tn.triggerType, which TriggerTypeBuilder writes. The result
  // feeds the reference-trigger commit and the minimum ref-to-ref holdoff time.
  V.addBuilder(makeBuilderAdapter3(v, &highResolutionTriggerEnabled, h.enableTdc, tn.triggerType,
                                   tn.highResolutionTrigger));
  // The reference position is checked on its own first. The next builder then splits the actual
  // record length at that position into the pre- and posttrigger sample counts.
  V.addBuilder(makeBuilderAdapter1(v, &checkReferencePosition, h.referencePosition));
  V.addBuilder(makeBuilderAdapter4(v, &splitRecordByReferencePosition, h.referencePosition,
                                   h.actualRecordLength, in.numberOfPretrigSamples,
                                   in.numberOfPosttrigSamples));  // B030
  V.addBuilder(makeBuilderAdapter2(v, &reciprocal, in.adcSampleRate, h.adcSamplePeriod));
  // The pretrigger count is copied unchanged into the commit node. The posttrigger count goes
  // through roundedSampleCount instead, together with the actual sample rate and the snapshot's
  // residual delay.
  V.addBuilder(
      midt::makeUnaryFunctionBuilder<unsigned long>(v, in.numberOfPretrigSamples, cn.numberOfPretrigSamples));
  V.addBuilder(makeBuilderAdapter4(v, &roundedSampleCount, in.numberOfPosttrigSamples, h.actualSampleRate,
                                   fn.residualDelay, cn.numberOfPosttrigSamples));
  // This counts the channels whose channelEnabled is set. The fetch root reuses the same builder
  // type over fetchChannelSelected to fill fn.numberOfChannels.
  V.addBuilder(new NumberOfEnabledChannels(
      v, perChannelInputs<bool>(a.channelGroups, &ChannelAttributeGroup::channelEnabled),
      cn.enabledChannels));
  // The minimum ref-to-ref time is derived from the high-resolution flag, the FPGA clock rate and
  // two clock-count intermediates. The first HoldoffBuilder below takes it as its minimum.
  V.addBuilder(makeBuilderAdapter5(v, &minimumRefToRefHoldoffTime, tn.highResolutionTrigger, cn.fpgaClockRate,
                                   in.triggerInterpolatorRearmTime, in.minimumRefToRefHoldoffCycles,
                                   in.minimumRefToRefHoldoffTime));  // B035
  // Both holdoffs use HoldoffBuilder<unsigned long, 64> with the ADC rate and the sample-to-FPGA
  // clock ratio. They differ only in the minimum, the attribute and the result node, and the two
  // results are committed together by one configureTriggerHoldoff call.
  V.addBuilder(new HoldoffBuilder<unsigned long, 64>(v, in.minimumRefToRefHoldoffTime, in.adcSampleRate,
                                                     in.sampleClockToFpgaClockRatio, t.triggerHoldoff,
                                                     cn.referenceToReferenceHoldoff));
  V.addBuilder(new HoldoffBuilder<unsigned long, 64>(v, in.minimumStartToRefHoldoff, in.adcSampleRate,
                                                     in.sampleClockToFpgaClockRatio,
                                                     t.startToRefTriggerHoldoff, cn.startToReferenceHoldoff));
  V.addBuilder(
      midt::makeDefaultEnforcerBuilder<double>(v, t.endOfRecordToAdvanceTriggerHoldoff, kInvalidValue));
  // The trigger delay attribute becomes a whole number of clocks at the FPGA clock rate, which
  // tn.triggerDelayClocks receives. The same function also involves fn.residualDelay in the fetch
  // snapshot. Only the clock count is sent to the hardware, by the next builder.
  V.addBuilder(makeBuilderAdapter4(v, &triggerDelayToClocks, t.triggerDelay, tn.triggerDelayClocks,
                                   cn.fpgaClockRate, fn.residualDelay));
  C.addBuilder(midt::makeUnaryActionBuilder<unsigned long>(
      c, tn.triggerDelayClocks, boost::bind(&HardwareInterface::configureTriggerDelay, hw, _1)));  // B040
  // The two auto-trigger wait times come from the seconds-valued constants and become FPGA-clock
  // counts at cn.fpgaClockRate. The reference-trigger commit reads both counts.
  V.addBuilder(makeBuilderAdapter5(v, &autoTriggerWaitCycles, cn.fpgaClockRate, k.autoTriggerLongWaitTime,
                                   k.autoTriggerShortWaitTime, tn.autoTriggerLongWaitTime,
                                   tn.autoTriggerShortWaitTime));
  V.addBuilder(makeBuilderAdapter2(v, &checkAutoTriggerRecordLimit, t.triggerModifier, h.numberOfRecords));
  // The record commit takes the committed record and sample counts, the enabled channel mask and
  // the record padding. It does not take the user-side record length.
  C.addBuilder(new RecordsCommitBuilder(c, hw, cn.numberOfRecords, cn.numberOfPretrigSamples,
                                        cn.numberOfPosttrigSamples, h.enableRecordsGreaterThanMemory,
                                        cn.enabledChannelMask, in.recordPaddingInSamples));
  // Of the trigger settings, the source, the delay clocks and the time-qualifier nodes are not
  // passed here. The delay clocks are committed separately through configureTriggerDelay.
  C.addBuilder(new ReferenceTriggerCommitBuilder(
      c, hw, tn.triggerType, tn.triggerSlope, tn.windowMode, tn.triggerLowLevel, tn.triggerHighLevel,
      tn.highResolutionTrigger, tn.analogTriggerChannel, tn.autoTrigger, tn.autoTriggerLongWaitTime,
      tn.autoTriggerShortWaitTime, tn.triggerCoupling));
  // The commit reads a.calibration.calSignal directly. The verify builder that coerces it writes
  // the result back into the same attribute, so the commit sends the coerced choice.
  C.addBuilder(midt::makeUnaryActionBuilder<CalSignal>(
      c, a.calibration.calSignal, boost::bind(&HardwareInterface::configureCalSignal, hw, _1)));  // B045
  V.addBuilder(
      makeBuilderAdapter2(v, &interleaveFactorFromChannelCount, cn.enabledChannels, cn.interleaveFactor));
  // This is the only trigger builder here that receives hw; its output tn.triggerType is read by
  // most of the trigger rules that follow.
  V.addBuilder(new TriggerTypeBuilder(v, hw, t.triggerType, tn.triggerType));
  // The slope is picked from the edge slope or from one of the glitch, width and runt polarities,
  // according to tn.triggerType. It stays empty for a type that has none of these settings.
  V.addBuilder(new TriggerSlopeBuilder(v, t.triggerSlope, t.glitchPolarity, t.widthPolarity, t.runtPolarity,
                                       tn.triggerType, tn.triggerSlope));
  V.addBuilder(new TriggerWindowModeBuilder(v, t.triggerWindowMode, tn.triggerType, tn.windowMode));
  V.addBuilder(new dsi::VectorChoiceBuilder<TriggerCoupling>(v, t.triggerCoupling, in.allowedTriggerCouplings,
                                                             tn.triggerCoupling));  // B050
  V.addBuilder(new dsi::VectorChoiceBuilder<TriggerModifier>(v, t.triggerModifier, k.allowedTriggerModifiers,
                                                             tn.autoTrigger));
  // Here and in the next builder, input and output are the same attribute, so an unsupported
  // choice is coerced in place against the constant list.
  V.addBuilder(new dsi::VectorChoiceBuilder<CalSignal>(v, a.calibration.calSignal, k.allowedCalSignals,
                                                       a.calibration.calSignal));
  V.addBuilder(new dsi::VectorChoiceBuilder<AcquisitionType>(
      v, a.acquisition.acquisitionType, k.allowedAcquisitionTypes, a.acquisition.acquisitionType));
  V.addBuilder(new AllowedTriggerSourcesBuilder(v, a.channelCount, t.triggerType, in.allowedTriggerSources));
  // The source attribute is stripped of its qualification against resourceDescriptor. The stripped
  // name is then matched against the allowed sources; the non-attribute variant of the choice
  // builder is used because its input is a node.
  V.addBuilder(makeBuilderAdapter3(v, &unqualifyTriggerSource, t.triggerSource, resourceDescriptor,
                                   in.unqualifiedTriggerSource));  // B055
  V.addBuilder(new dsi::NonAttributeVectorChoiceBuilder<std::string>(
      v, in.unqualifiedTriggerSource, in.allowedTriggerSources, tn.triggerSource));
  // Each trigger that can be imported has an importedTriggerTerminal builder of the same shape: a
  // source, a type and the source node of the matching imported terminal. The start, advance and
  // arm triggers follow further down.
  V.addBuilder(makeBuilderAdapter3(v, &importedTriggerTerminal, tn.triggerSource, tn.triggerType,
                                   importedTerminals.referenceTrigger.sourceNode()));
  V.addBuilder(
      midt::makeDefaultEnforcerBuilder<std::string>(v, a.calibration.fiveVoltOutputTerminal, kInvalidValue));
  V.addBuilder(makeBuilderAdapter3(v, &checkWindowLevels, t.triggerType, t.triggerWindowLowLevel,
                                   t.triggerWindowHighLevel));
  V.addBuilder(makeBuilderAdapter3(v, &checkRuntLevels, t.triggerType, t.runtLowThreshold,
                                   t.runtHighThreshold));  // B060
  // tn.analogTriggerChannel selects which channel's entry each of the three MuxBuilders below
  // passes on.
  V.addBuilder(
      makeBuilderAdapter3(v, &analogTriggerChannelFromSource, tn.triggerSource, in.allowedTriggerSources,
                          tn.analogTriggerChannel));
  V.addBuilder(new TimeQualifiedTriggerBuilder(
      v, t.triggerType, in.adcSampleRate, t.glitchCondition, t.glitchWidth, t.widthCondition,
      t.widthLowThreshold, t.widthHighThreshold, t.runtTimeCondition, t.runtTimeLowLimit, t.runtTimeHighLimit,
      tn.timeQualifierCondition, tn.timeQualifierMinimumSamples, tn.timeQualifierMaximumSamples));
  // The range of the trigger channel is taken twice: first as the user asked for it, which the
  // level checks use, and then as actually achieved, which the ADC-code level builder uses.
  V.addBuilder(new MuxBuilder<Interval>(
      v, tn.analogTriggerChannel,
      perChannelInputs<Interval>(in.channels, &ChannelIntermediateNodes::nominalUserRange),
      tn.nominalRangeForTriggerChannel));
  V.addBuilder(new MuxBuilder<Interval>(
      v, tn.analogTriggerChannel,
      perChannelInputs<Interval>(in.channels, &ChannelIntermediateNodes::actualRange),
      tn.actualRangeForTriggerChannel));
  V.addBuilder(new MuxBuilder<unsigned int>(
      v, tn.analogTriggerChannel,
      perChannelInputs<unsigned int>(in.channels, &ChannelIntermediateNodes::datapathResolution),
      in.triggerLevelResolution));  // B065
  // Each instance checks only while t.triggerType equals its template argument, and it checks
  // against the user-side range of the trigger channel. Window and runt get two instances each,
  // one per level, and edge, hysteresis, glitch and width each check t.triggerLevel.
  V.addBuilder(makeBuilderAdapter3(v, &checkTriggerLevelForType<kTriggerTypeEdge>, t.triggerType,
                                   tn.nominalRangeForTriggerChannel, t.triggerLevel));
  V.addBuilder(makeBuilderAdapter3(v, &checkTriggerLevelForType<kTriggerTypeHysteresis>, t.triggerType,
                                   tn.nominalRangeForTriggerChannel, t.triggerLevel));
  V.addBuilder(makeBuilderAdapter3(v, &checkTriggerLevelForType<kTriggerTypeWindow>, t.triggerType,
                                   tn.nominalRangeForTriggerChannel, t.triggerWindowLowLevel));
  V.addBuilder(makeBuilderAdapter3(v, &checkTriggerLevelForType<kTriggerTypeWindow>, t.triggerType,
                                   tn.nominalRangeForTriggerChannel, t.triggerWindowHighLevel));
  V.addBuilder(makeBuilderAdapter3(v, &checkTriggerLevelForType<kTriggerTypeGlitch>, t.triggerType,
                                   tn.nominalRangeForTriggerChannel, t.triggerLevel));  // B070
  V.addBuilder(makeBuilderAdapter3(v, &checkTriggerLevelForType<kTriggerTypeWidth>, t.triggerType,
                                   tn.nominalRangeForTriggerChannel, t.triggerLevel));
  V.addBuilder(makeBuilderAdapter3(v, &checkTriggerLevelForType<kTriggerTypeRunt>, t.triggerType,
                                   tn.nominalRangeForTriggerChannel, t.runtLowThreshold));
  V.addBuilder(makeBuilderAdapter3(v, &checkTriggerLevelForType<kTriggerTypeRunt>, t.triggerType,
                                   tn.nominalRangeForTriggerChannel, t.runtHighThreshold));
  V.addBuilder(makeBuilderAdapter5(v, &checkHysteresisForLevel, t.triggerType, t.triggerSlope,
                                   tn.nominalRangeForTriggerChannel, t.triggerLevel, t.triggerHysteresis));
  // When this default applies, the hysteresis is derived from the trigger channel's nominal range
  // and in.defaultTriggerHysteresisPercentage. The result goes into in.triggerHysteresis, which
  // the ADC-code level builder reads.
  V.addBuilder(makeBuilderAdapter5(v, &defaultTriggerHysteresis, t.triggerType,
                                   tn.nominalRangeForTriggerChannel, t.triggerHysteresis,
                                   in.triggerHysteresis,
                                   in.defaultTriggerHysteresisPercentage));  // B075
  // Both trigger levels are handed on the same way: the DAC attribute is combined with the level
  // the analog builder works out, and the result goes to the trigger node the reference-trigger
  // commit reads.
  V.addBuilder(makeBuilderAdapter3(v, &forwardTriggerLevelCode, t.triggerLowDac, in.triggerLowLevel,
                                   tn.triggerLowLevel));
  V.addBuilder(makeBuilderAdapter3(v, &forwardTriggerLevelCode, t.triggerHighDac, in.triggerHighLevel,
                                   tn.triggerHighLevel));
  // This works in ADC codes, so it uses the achieved range and the datapath resolution of the
  // trigger channel, not the nominal range the checks use. It also receives in.triggerLowLevel and
  // in.triggerHighLevel, the nodes the two forwarding builders above read.
  V.addBuilder(new AnalogTriggerLevelBuilder(v, t.triggerType, t.triggerSlope, in.triggerHysteresis,
                                             tn.actualRangeForTriggerChannel, in.triggerLevelResolution,
                                             t.triggerLevel, t.triggerHysteresis, t.triggerWindowLowLevel,
                                             t.triggerWindowHighLevel, t.runtLowThreshold,
                                             t.runtHighThreshold, in.triggerLowLevel, in.triggerHighLevel));
  // The commit mask covers channelEnabled. The fetch root builds a second mask from
  // fetchChannelSelected, which is stored through the converted field as the snapshot's plain
  // 64-bit integer.
  V.addBuilder(new EnabledChannelMask(
      v, perChannelInputs<bool>(a.channelGroups, &ChannelAttributeGroup::channelEnabled),
      cn.enabledChannelMask));
  // From here on, most builders run on the fetch root; they fill the snapshot fields through fn or
  // check fetch attributes.
  F.addBuilder(new dsi::VectorChoiceBuilder<FetchRelativeTo>(f, a.fetch.fetchRelativeTo,
                                                             k.allowedFetchRelativeTo,
                                                             fn.relativeTo));  // B080
  F.addBuilder(midt::makeDefaultEnforcerBuilder<FetchRecordMode>(f, a.fetch.fetchRecordMode, kInvalidValue));
  F.addBuilder(new dsi::VectorChoiceBuilder<FetchDataType>(f, a.fetch.fetchDataType, k.allowedFetchDataType,
                                                           fn.dataType));
  // bitsInFetch depends on the fetch data type as well as the sample width. It is computed on the
  // fetch root because the per-channel fetch scaling reads it there.
  F.addBuilder(makeBuilderAdapter3(f, &bitsInFetchFromDataType, a.fetch.fetchDataType,
                                   a.acquisition.binarySampleWidth, in.bitsInFetch));
  // The requested record number and count are resolved against cn.numberOfRecords, the count the
  // commit uses, and the result fills the first record and record count of the snapshot.
  F.addBuilder(makeBuilderAdapter5(f, &resolveFetchRecordRange, a.fetch.fetchRecordNumber,
                                   a.fetch.fetchNumberOfRecords, cn.numberOfRecords, fn.firstRecord,
                                   fn.numberOfRecords));
  F.addBuilder(makeBuilderAdapter3(f, &resolveFetchNumberOfSamples, a.fetch.fetchNumberOfSamples,
                                   h.actualRecordLength,
                                   fn.numberOfSamples));  // B085
  F.addBuilder(midt::makeUnaryFunctionBuilder<long>(f, a.fetch.fetchOffset, fn.offset));
  F.addBuilder(new EnabledChannelMask(
      f, perChannelInputs<bool>(a.channelGroups, &ChannelAttributeGroup::fetchChannelSelected),
      fn.channelMask));
  F.addBuilder(new NumberOfEnabledChannels(
      f, perChannelInputs<bool>(a.channelGroups, &ChannelAttributeGroup::fetchChannelSelected),
      fn.numberOfChannels));
  // The FIFO depth in bytes depends on the transfer block size and the sample width. It is
  // committed to the hardware and also converted into the snapshot's DMA timeout.
  V.addBuilder(makeBuilderAdapter3(v, &fetchFifoDepthInBytes, a.acquisition.dataTransferBlockSize,
                                   a.acquisition.binarySampleWidth, in.fetchFifoDepthInBytes));
  C.addBuilder(midt::makeUnaryActionBuilder<unsigned int>(
      c, in.fetchFifoDepthInBytes,
      boost::bind(&HardwareInterface::configureFetchFifoDepth, hw, _1)));  // B090
  // The waveform count comes from the resolved record count and the number of selected channels,
  // both taken from the snapshot.
  F.addBuilder(makeBuilderAdapter3(f, &waveformCountForFetch, fn.numberOfRecords, fn.numberOfChannels,
                                   a.fetch.fetchNumberOfWaveforms));
  // The snapshot's rates are copies: the decimated rate is the actual sample rate, and the
  // timestamp clock frequency is the ADC sample rate.
  F.addBuilder(midt::makeUnaryFunctionBuilder<double>(f, h.actualSampleRate, fn.decimatedSampleRate));
  F.addBuilder(midt::makeUnaryFunctionBuilder<double>(f, in.adcSampleRate, fn.timestampClockFrequency));
  F.addBuilder(midt::makeUnaryFunctionBuilder<int>(f, a.acquisition.binarySampleWidth, fn.binarySampleWidth));
  F.addBuilder(
      midt::makeDefaultEnforcerBuilder<bool>(f, a.fetch.fetchInterleavedData, kInvalidValue));  // B095
  F.addBuilder(midt::makeDefaultEnforcerBuilder<bool>(f, a.fetch.fetchInterleavedIqData, kInvalidValue));
  V.addBuilder(makeBuilderAdapter3(v, &resolveClockingTerminal, in.allowedReferenceClockSources,
                                   clock.referenceClockSource, in.referenceClockSource));
  V.addBuilder(midt::makeUnaryFunctionBuilder<ClockingTerminal, bool>(v, &isNoSource, in.referenceClockSource,
                                                                      timing.noReferenceClock));
  // The explicit template arguments give the conversion from the unsigned FIFO depth to the int
  // timeout.
  V.addBuilder(midt::makeUnaryFunctionBuilder<unsigned int, int>(v, &dmaTimeoutFromFifoDepth,
                                                                 in.fetchFifoDepthInBytes, fn.dmaTimeoutMs));
  // The reference clock rate is taken from the resolved source and the rate attribute. The commit
  // node feeds the reference clock counts and is copied back into timing.referenceClockRate.
  V.addBuilder(makeBuilderAdapter3(v, &referenceClockRateFromSource, in.referenceClockSource,
                                   clock.referenceClockRate,
                                   cn.referenceClockRate));  // B100
  V.addBuilder(makeBuilderAdapter3(v, &resolveClockingTerminal, in.allowedSampleClockSources,
                                   clock.sampleClockTimebaseSource, in.sampleClockSource));
  // Memory verification receives hw together with the record geometry, interleave and sample
  // width. It takes cn.numberOfRecords as well as the padding and the two tando sample counts.
  V.addBuilder(new MemoryVerificationBuilder(
      v, hw, h.actualRecordLength, cn.numberOfPretrigSamples, h.enableRecordsGreaterThanMemory,
      in.recordPaddingInSamples, cn.interleaveFactor, a.acquisition.binarySampleWidth, h.numberOfRecords,
      cn.numberOfRecords, in.preTrigSamplesForTando, in.postTrigSamplesForTando));
  // The start, advance and arm-reference triggers are all configured with k.defaultTriggerSlope,
  // so the slope attribute does not change their commits.
  C.addBuilder(midt::makeBinaryActionBuilder<TriggerType, TriggerSlope>(
      c, in.startTriggerType, k.defaultTriggerSlope,
      boost::bind(&HardwareInterface::configureStartTrigger, hw, _1, _2)));
  C.addBuilder(midt::makeBinaryActionBuilder<TriggerType, TriggerSlope>(
      c, in.advanceTriggerType, k.defaultTriggerSlope,
      boost::bind(&HardwareInterface::configureAdvanceTrigger, hw, _1, _2)));
  C.addBuilder(midt::makeBinaryActionBuilder<TriggerType, TriggerSlope>(
      c, in.armReferenceTriggerType, k.defaultTriggerSlope,
      boost::bind(&HardwareInterface::configureArmReferenceTrigger, hw, _1, _2)));  // B105
  V.addBuilder(
      makeBuilderAdapter2(v, &triggerTypeFromSource, a.startTrigger.startTriggerSource, in.startTriggerType));
  V.addBuilder(makeBuilderAdapter3(v, &importedTriggerTerminal, a.startTrigger.startTriggerSource,
                                   in.startTriggerType, importedTerminals.startTrigger.sourceNode()));
  V.addBuilder(makeBuilderAdapter2(v, &triggerTypeFromSource, t.advanceTriggerSource, in.advanceTriggerType));
  V.addBuilder(makeBuilderAdapter3(v, &importedTriggerTerminal, t.advanceTriggerSource, in.advanceTriggerType,
                                   importedTerminals.advanceTrigger.sourceNode()));
  V.addBuilder(makeBuilderAdapter2(v, &triggerTypeFromSource, t.armReferenceTriggerSource,
                                   in.armReferenceTriggerType));
  V.addBuilder(makeBuilderAdapter3(v, &importedTriggerTerminal, t.armReferenceTriggerSource,
                                   in.armReferenceTriggerType,
                                   importedTerminals.armTrigger.sourceNode()));  // B111
  // The offset is checked against the onboard sample clock rate before it reaches the commit node;
  // AbsoluteSampleClockOffsetCommitBuilder reads that node.
  V.addBuilder(makeBuilderAdapter3(v, &checkSampleClockOffset, in.onboardSampleClockRate,
                                   a.sampleClock.absoluteSampleClockOffset, cn.absoluteSampleClockOffset));
  V.addBuilder(makeBuilderAdapter4(v, &checkSampleRateAndRecordLength, h.minSampleRate, h.minNumberOfPoints,
                                   h.timePerRecord, in.userRequestedSampleRate));
  // in.externalSampleClockInUse depends only on the resolved sample clock source. It drives the
  // decimation and rate muxes and the external-clock checks below.
  V.addBuilder(midt::makeUnaryFunctionBuilder<ClockingTerminal, bool>(
      v, &isExternalClockingTerminal, in.sampleClockSource, in.externalSampleClockInUse));
  V.addBuilder(midt::makeUnaryFunctionBuilder<bool, bool>(v, &negation, in.externalSampleClockInUse,
                                                          timing.attribute12238));  // B115
  V.addBuilder(midt::makeUnaryFunctionBuilder<bool, bool>(v, &negation, in.externalSampleClockInUse,
                                                          timing.attribute12239));
  // The same conflict check runs twice: the reference clock source against the sample clock
  // source, then the sample clock source against the reference clock export terminal.
  V.addBuilder(
      makeBuilderAdapter2(v, &checkClockTerminalConflict, in.referenceClockSource, in.sampleClockSource));
  V.addBuilder(makeBuilderAdapter2(v, &checkClockTerminalConflict, in.sampleClockSource,
                                   in.referenceClockExportTerminal));
  V.addBuilder(makeBuilderAdapter5(v, &decimationForRequestedRate, in.userRequestedSampleRate,
                                   k.maximumAllowableDecimation, in.externalSampleClockInUse,
                                   in.adcSampleRate, in.internalDecimationFactor));
  // The pointer is kept after addBuilder so that this builder can be ordered after the divisor
  // check further down. It passes on the internal decimation or, with an external clock, the
  // user's timebase divisor.
  auto* decimationMultiplexer =
      new BooleanMuxBuilder<int>(v, in.externalSampleClockInUse, in.internalDecimationFactor,
                                 clock.sampleClockTimebaseDivisor, cn.decimationFactor);  // B120
  V.addBuilder(decimationMultiplexer);
  // With an external clock, the commit sample rate is the user's timebase rate instead of the
  // onboard rate.
  V.addBuilder(new BooleanMuxBuilder<double>(v, in.externalSampleClockInUse, in.onboardSampleClockRate,
                                             clock.sampleClockTimebaseRate, cn.sampleClockRate));
  // The FPGA clock rate is the sample clock rate over the integer ratio, and the actual sample
  // rate is the ADC rate over the decimation. This is why a zero divisor must be refused before it
  // reaches the decimation.
  V.addBuilder(makeBuilderAdapter3(v, &divideByInteger, cn.sampleClockRate, in.sampleClockToFpgaClockRatio,
                                   cn.fpgaClockRate));
  V.addBuilder(
      makeBuilderAdapter3(v, &divideByInteger, in.adcSampleRate, cn.decimationFactor, h.actualSampleRate));
  V.addBuilder(makeBuilderAdapter5(v, &checkRecordLengthForRate, in.externalSampleClockInUse,
                                   in.userRequestedSampleRate, h.actualSampleRate, h.minNumberOfPoints,
                                   h.actualRecordLength));
  V.addBuilder(makeBuilderAdapter5(v, &checkExternalSampleClockRate, in.externalSampleClockInUse,
                                   in.sampleClockSource, in.onboardSampleClockRate, in.externalClockRateRange,
                                   clock.sampleClockTimebaseRate));  // B125
  // With an external clock, the timebase multiplier is checked by requireOneWithExternalClock.
  V.addBuilder(makeBuilderAdapter2(v, &requireOneWithExternalClock, in.externalSampleClockInUse,
                                   clock.sampleClockTimebaseMultiplier));
  auto* divisorCheck = makeBuilderAdapter3(v, &checkExternalClockDecimation, in.externalSampleClockInUse,
                                           k.maximumAllowableDecimation, clock.sampleClockTimebaseDivisor);
  V.addBuilder(divisorCheck);
  // The external divisor becomes the decimation that later rules divide by: refuse 0 first.
  runAfterDivisorCheck(*decimationMultiplexer, *divisorCheck);
  // The imported sync pulse terminal comes from the alternate source when
  // internal.alternateSyncPulseSelected is set, and otherwise from the clock sync pulse source.
  V.addBuilder(new BooleanMuxBuilder<std::string>(
      v, internal.alternateSyncPulseSelected, clock.clockSyncPulseSource, internal.alternateSyncPulseSource,
      importedTerminals.syncPulse.sourceNode()));
  // The tando divisor and duty cycle are split into the positive and negative parts that
  // configureTandoGenerator is called with.
  V.addBuilder(makeBuilderAdapter4(v, &splitTandoDutyCycle, timing.tandoDivisor, timing.tandoDutyCycle,
                                   cn.tandoPositiveDutyCycle, cn.tandoNegativeDutyCycle));
  V.addBuilder(midt::makeUnaryFunctionBuilder<ClockingTerminal, bool>(v, &isSomeSource, in.referenceClockSource,
                                                                      internal.referenceClockInUse));  // B130
  // Both count builders read timing.fpgaClockRate as an input, and that attribute is itself
  // written from cn.fpgaClockRate a few builders below.
  V.addBuilder(makeBuilderAdapter7(v, &referenceClockCountsFromRates, in.adcSampleRate, cn.decimationFactor,
                                   cn.referenceClockRate, a.sync.deriveTandoFromTandoTimebase,
                                   timing.fpgaClockRate, a.sync.referenceClockCountNumerator,
                                   a.sync.referenceClockCountDenominator));
  V.addBuilder(makeBuilderAdapter6(v, &sampleClockCountsFromRates, in.adcSampleRate, cn.decimationFactor,
                                   timing.fpgaClockRate, a.sync.deriveTandoFromTandoTimebase,
                                   timing.clockRatioNumerator, timing.clockRatioDenominator));
  // deriveTandoFromTandoTimebase selects each of the two timebase rates: the tando timebase from
  // the actual sample rate or the FPGA clock rate, and the sync timebase from the sample clock
  // rate or the FPGA clock rate.
  V.addBuilder(new BooleanMuxBuilder<double>(v, a.sync.deriveTandoFromTandoTimebase, h.actualSampleRate,
                                             timing.fpgaClockRate, timing.tandoTimebaseRate));
  V.addBuilder(midt::makeUnaryFunctionBuilder<double>(v, cn.fpgaClockRate, timing.fpgaClockRate));
  V.addBuilder(new BooleanMuxBuilder<double>(v, a.sync.deriveTandoFromTandoTimebase, cn.sampleClockRate,
                                             timing.fpgaClockRate, timing.syncTimebaseRate));  // B135
  // The delay step, limit and cycles are checked against the FPGA clock rate and the constant
  // pipeline delay.
  V.addBuilder(makeBuilderAdapter5(v, &checkDelayAgainstPipeline, cn.fpgaClockRate, k.pipelineDelay,
                                   timing.delayStep, timing.delayLimit, timing.delayCycles));
  // The connector alignment delay combines the connector's analog delay, the pipeline stages at
  // the FPGA clock rate and the delay that depends on bandwidth.
  V.addBuilder(makeBuilderAdapter5(v, &totalDelayInSeconds, in.ioConnectorAnalogDelay,
                                   k.numberOfPipelinedStages, cn.fpgaClockRate, in.analogDelayForBandwidth,
                                   a.sync.connectorAlignmentDelay));
  V.addBuilder(makeBuilderAdapter2(v, &periodFromOnboardSampleClockRate, in.onboardSampleClockRate,
                                   timing.onboardSampleClockPeriod));
  V.addBuilder(midt::makeUnaryFunctionBuilder<int, double>(v, &intToDouble, in.sampleClockToFpgaClockRatio,
                                                           timing.sampleClockToFpgaClockRatio));
  // All three terminals are qualified with the same copied device name through the one functor;
  // each writes its own internal attribute.
  V.addBuilder(
      midt::makeUnaryFunctionBuilder<std::string, std::string>(v, qualified, k.syncPulseTerminal,
                                                               internal.qualifiedSyncPulseTerminal));  // B140
  V.addBuilder(midt::makeUnaryFunctionBuilder<std::string, std::string>(
      v, qualified, k.startTriggerEvent, internal.qualifiedStartTriggerTerminal));
  V.addBuilder(midt::makeUnaryFunctionBuilder<std::string, std::string>(
      v, qualified, k.referenceTriggerEvent, internal.qualifiedReferenceTriggerTerminal));
  // Each tando trigger builder uses iviSession to decide whether its trigger is tando and whether
  // this device is the master. The four results are committed together by
  // TandoTriggerCommitBuilder.
  V.addBuilder(new TandoTriggerBuilder(v, timing.tandoStartTriggerMaster, iviSession, cn.startTriggerIsTandoy,
                                       cn.deviceIsStartTriggerMaster));
  V.addBuilder(new TandoTriggerBuilder(v, timing.tandoReferenceTriggerMaster, iviSession,
                                       cn.referenceTriggerIsTandoy, cn.deviceIsReferenceTriggerMaster));
  V.addBuilder(
      midt::makeUnaryFunctionBuilder<double>(v, cn.referenceClockRate, timing.referenceClockRate));  // B145
  V.addBuilder(midt::makeUnaryFunctionBuilder<ClockingTerminal, bool>(
      v, &isSomeSource, in.referenceClockExportTerminal, internal.referenceClockExported));
  // The tando minimum time depends on the pretrigger samples reserved for tando and on the time
  // from the last pretrigger sample until the device is ready for the reference trigger.
  V.addBuilder(makeBuilderAdapter6(v, &coerceTandoMinimumTime, h.actualSampleRate, cn.fpgaClockRate,
                                   t.startToRefTriggerHoldoff, in.preTrigSamplesForTando,
                                   in.lastPreTrigSampleToReadyForRef, timing.tandoMinimumTime));
  // This takes the channel count, the interleave factor and the samples per FPGA clock cycle,
  // because the tando ref-to-ref holdoff depends on how samples are spread across channels.
  V.addBuilder(new TandoRefToRefHoldoffBuilder(v, h.actualSampleRate, cn.fpgaClockRate, t.triggerHoldoff,
                                               in.preTrigSamplesForTando, in.postTrigSamplesForTando,
                                               in.lastPreTrigSampleToReadyForRef, in.deadTimeBetweenRecords,
                                               timing.tandoMinimumReferenceToReferenceHoldoff, a.channelCount,
                                               in.samplesPerFpgaClockCyclePerChannel, cn.interleaveFactor));
  // The padding applies only when the reference trigger is tando. It writes
  // in.recordPaddingInSamples, which memory verification and the record commit read.
  V.addBuilder(makeBuilderAdapter5(v, &recordPaddingForTando, cn.referenceTriggerIsTandoy,
                                   timing.tandoDivisor, cn.decimationFactor,
                                   in.samplesPerFpgaClockCyclePerChannel, in.recordPaddingInSamples));
  // Tando use on either trigger is checked together with the external clock flag and the timebase
  // source.
  V.addBuilder(makeBuilderAdapter4(v, &checkTandoWithExternalClock, cn.referenceTriggerIsTandoy,
                                   cn.startTriggerIsTandoy, in.externalSampleClockInUse,
                                   clock.sampleClockTimebaseSource));  // B150
  V.addBuilder(new minTandoTimebaseAdjustmentBuilder(v, a.sampleClock.absoluteSampleClockOffset,
                                                     timing.onboardSampleClockPeriod,
                                                     timing.minimumTandoTimebaseAdjustment));
  V.addBuilder(makeBuilderAdapter3(v, &resolveClockingTerminal, in.allowedReferenceClockDestinations,
                                   clock.outputClockSource, in.referenceClockExportTerminal));
  // Simulation receives hw together with the resolution, the simulated noise level and the
  // simulated onboard memory size.
  V.addBuilder(new SimulationBuilder(v, hw, a.acquisition.resolution, a.calibration.simulatedNoiseLevel,
                                     a.calibration.simulationOnboardMemorySize));
  // The remaining builders run on the commit root; each takes already-verified nodes and calls the
  // hardware through hw.
  C.addBuilder(new ExportedReferenceClockBuilder(c, hw, in.referenceClockExportTerminal));
  // This goes through the local configureDecimation rather than binding HardwareInterface
  // directly, so the int factor is range-checked into 16 bits before it is sent.
  C.addBuilder(midt::makeUnaryActionBuilder<int>(c, cn.decimationFactor,
                                                 boost::bind(&configureDecimation, hw, _1)));  // B155
  C.addBuilder(midt::makeBinaryActionBuilder<unsigned long, unsigned long>(
      c, cn.startToReferenceHoldoff, cn.referenceToReferenceHoldoff,
      boost::bind(&HardwareInterface::configureTriggerHoldoff, hw, _1, _2)));
  // The member pointer belongs to SynchronizationInterface, and the static_cast makes the bound
  // object of that type, so the generator call goes through the hardware's
  // SynchronizationInterface side.
  C.addBuilder(midt::makeBinaryActionBuilder<unsigned int, unsigned int>(
      c, cn.tandoPositiveDutyCycle, cn.tandoNegativeDutyCycle,
      boost::bind(&SynchronizationInterface::configureTandoGenerator,
                  static_cast<SynchronizationInterface*>(hw), _1, _2)));
  C.addBuilder(new TandoTriggerCommitBuilder(c, hw, cn.startTriggerIsTandoy, cn.deviceIsStartTriggerMaster,
                                             cn.referenceTriggerIsTandoy, cn.deviceIsReferenceTriggerMaster));
  // The offset commit also reads the reference clock source and the external clock flag, not only
  // the offset node.
  C.addBuilder(new AbsoluteSampleClockOffsetCommitBuilder(c, hw, cn.absoluteSampleClockOffset,
                                                          in.referenceClockSource,
                                                          in.externalSampleClockInUse));  // B159
}

// Registers the last verify builders. They turn the commit mask into the enabled-channels
// attribute and qualify the exported terminal names against the resource descriptor.
void ScopeExpert::registerClosingBuilders() {
  ScopeAttributeSet& a = *attributeSet;
  TerminalNameAttributeGroup& names = a.terminalNames;
  midt::internal::DependencyInterface* v = &verifyRoot.getDependency();
  // This reads commitNodes.enabledChannelMask, the mask that EnabledChannelMask fills from
  // channelEnabled in the session builders.
  verifyRoot.addBuilder(
      new EnabledChannelsBuilder(v, commitNodes.enabledChannelMask, a.acquisition.enabledChannels));
  // The nine inputs are resourceDescriptor followed by eight terminal name attributes: three
  // trigger terminals and five event terminals.
  verifyRoot.addBuilder(
      makeBuilderAdapter9(v, &qualifyExportedTerminalNames, resourceDescriptor,
                          names.startTriggerTerminalName, names.advanceTriggerTerminalName,
                          names.referenceTriggerTerminalName, names.endOfAcquisitionEventTerminalName,
                          names.endOfRecordEventTerminalName, names.readyForStartEventTerminalName,
                          names.readyForAdvanceEventTerminalName, names.readyForReferenceEventTerminalName));
}

}  // namespace zusdo
