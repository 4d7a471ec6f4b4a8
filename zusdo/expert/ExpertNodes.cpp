/*
 * Builds the expert's groups of labelled nodes: constants with fixed values, and the trigger,
 * fetch, commit and intermediate nodes, whose constructors take only a label. Groups that have
 * channels create one heap-allocated per-channel group per channel in their constructors. Each
 * group's nodes() returns pointers to its own device-level members, so per-channel nodes are
 * reached through the channels of their group. ExpertCommitNodes owns a FetchParameters snapshot,
 * sized by the channel count, and builds its fetch group from it, which ties the number of fetch
 * channel groups to that count.
 */
#include "zusdo/expert/ExpertNodes.h"

namespace zusdo {

namespace {

// The snapshot before the first fetch-root resolution: no channel chosen, every scaling {0, 0}.
FetchParameters emptySnapshot(unsigned int channelCount) {
  // Only channelMask and scaling are set; the other fields keep whatever FetchParameters' own
  // initialisation gives them. For example, 4 channels give four {0, 0} entries, and so later four
  // ChannelFetchNodes.
  FetchParameters snapshot;
  snapshot.channelMask = 0;
  snapshot.scaling.assign(channelCount, ScalingCoefficients{0.0, 0.0});
  return snapshot;
}

}  // namespace

// The allowed-value nodes take brace lists of enumerators and the others take one value. Units
// appear only in the labels, as with the wait times of 1.0 and 0.15 seconds. These wait-time nodes
// are separate from the trigger group's nodes of the same member names, whose labels lack
// "(seconds)".
ExpertConstantNodes::ExpertConstantNodes()
    : allowedCouplings("Allowed Couplings", {kVerticalCouplingAc, kVerticalCouplingDc}),
      allowedFetchRelativeTo("Allowed FetchRelativeTo",
                             {kFetchRelativeToStart, kFetchRelativeToPretrigger, kFetchRelativeToReadPointer,
                              kFetchRelativeToNow, kFetchRelativeToTrigger}),
      allowedFetchDataType("Allowed FetchDataType", {kFetchDataTypeInt8, kFetchDataTypeInt16,
                                                     kFetchDataTypeInt32, kFetchDataTypeDouble}),
      allowedTriggerModifiers("Allowed TriggerModifiers",
                              {kTriggerModifierNone, kTriggerModifierAutoTrigger}),
      allowedAcquisitionTypes("Allowed AcquisitionTypes", {kAcquisitionTypeNormal}),
      allowedCalSignals("Allowed CalSignals", {kCalSignal5, kCalSignal2}),
      defaultTriggerSlope("Default Trigger Slope", kTriggerSlopePositive),
      maximumAllowableDecimation("Maximum Allowable Decimation", 65535),
      autoTriggerLongWaitTime("Auto Trigger Long Wait Time (seconds)", 1.0),
      autoTriggerShortWaitTime("Auto Trigger Short Wait Time (seconds)", 0.15),
      numberOfPipelinedStages("Number of Piplelined Stages", 0u),
      syncPulseTerminal("Sync Pulse Pulse Terminal", "ExportedSyncPulse"),
      startTriggerEvent("Start Trigger Event In Topography", "ExportedStartTrigger"),
      referenceTriggerEvent("Reference Trigger Event In Topography", "ExportedReferenceTrigger"),
      pipelineDelay("Pipeline delay", 0.0) {}

// Returns pointers into this object, so the list is usable only while the object lives. It holds
// the fifteen constants in constructor order.
NodeList ExpertConstantNodes::nodes() {
  return {&allowedCouplings,         &allowedFetchRelativeTo,     &allowedFetchDataType,
          &allowedTriggerModifiers,  &allowedAcquisitionTypes,    &allowedCalSignals,
          &defaultTriggerSlope,      &maximumAllowableDecimation, &autoTriggerLongWaitTime,
          &autoTriggerShortWaitTime, &numberOfPipelinedStages,    &syncPulseTerminal,
          &startTriggerEvent,        &referenceTriggerEvent,      &pipelineDelay};
}

// Each node gets only a label; unlike the constants, no value is set here.
ChannelCommitNodes::ChannelCommitNodes()
    : verticalRange("VerticalRangeSetting"),
      verticalOffset("VerticalOffsetSetting"),
      impedance("impedance setting"),
      bandwidth("bandwidth setting"),
      coupling("coupling setting"),
      digitalCorrectionEnabled("digitalCorrectionEnabled"),
      digitalRangeAdjust("digitalRangeAdjust") {}

// Seven nodes, in constructor order. ExpertCommitNodes makes one such group per channel and keeps
// it in channels, not in its own list.
NodeList ChannelCommitNodes::nodes() {
  return {&verticalRange, &verticalOffset,           &impedance,         &bandwidth,
          &coupling,      &digitalCorrectionEnabled, &digitalRangeAdjust};
}

// Takes one scaling element by non-const reference and builds gain and offset from its two fields.
// Both fields are 0.0 when the element comes from emptySnapshot.
ChannelFetchNodes::ChannelFetchNodes(ScalingCoefficients& scaling)
    : gain("Gain", scaling.gain), offset("Offset", scaling.offset) {}

// The other fetch values are the device-wide nodes of ExpertFetchNodes.
NodeList ChannelFetchNodes::nodes() { return {&gain, &offset}; }

// Every node is built from the matching field of the snapshot passed in; ExpertCommitNodes passes
// its own fetchParameters member.
ExpertFetchNodes::ExpertFetchNodes(FetchParameters& snapshot)
    : numberOfSamples("Fetch number of samples", snapshot.numberOfSamples),
      firstRecord("First record to fetch", snapshot.firstRecord),
      numberOfRecords("Number of records to fetch", snapshot.numberOfRecords),
      offset("Fetch Offset", snapshot.offset),
      channelMask("Fetch Bitmask", snapshot.channelMask),
      dataType("Fetch Data Type", snapshot.dataType),
      relativeTo("Fetch Relative To", snapshot.relativeTo),
      numberOfChannels("Number of channels to fetch", snapshot.numberOfChannels),
      decimatedSampleRate("Decimated Sample Rate", snapshot.decimatedSampleRate),
      timestampClockFrequency("Timestamp Clock Frequency", snapshot.timestampClockFrequency),
      residualDelay("Residual delay in seconds", snapshot.residualDelay),
      dmaTimeoutMs("DMA Timeout (ms)", snapshot.dmaTimeoutMs),
      binarySampleWidth("Binary sample width", snapshot.binarySampleWidth) {
  // Makes one ChannelFetchNodes per scaling element, in element order, so channel n is built from
  // scaling[n]. An empty scaling vector gives no channel groups. The reserve sizes channels once
  // for that count.
  channels.reserve(snapshot.scaling.size());
  for (ScalingCoefficients& element : snapshot.scaling) channels.emplace_back(new ChannelFetchNodes(element));
}

// Thirteen device-wide fetch nodes. The per-channel gain and offset are reached through channels.
NodeList ExpertFetchNodes::nodes() {
  return {&numberOfSamples,     &firstRecord,
          &numberOfRecords,     &offset,
          &channelMask,         &dataType,
          &relativeTo,          &numberOfChannels,
          &decimatedSampleRate, &timestampClockFrequency,
          &residualDelay,       &dmaTimeoutMs,
          &binarySampleWidth};
}

// Takes no channel count and makes no per-channel groups; every trigger node gets only a label.
ExpertTriggerNodes::ExpertTriggerNodes()
    : triggerType("Trigger Type"),
      triggerSlope("Trigger Slope"),
      windowMode("Window Mode"),
      triggerSource("Trigger Source"),
      analogTriggerChannel("Analog trigger channel"),
      nominalRangeForTriggerChannel("Nominal range for the trigger channel"),
      actualRangeForTriggerChannel("Actual range for the trigger channel"),
      triggerLowLevel("Trigger Low Level"),
      triggerHighLevel("Trigger High Level"),
      highResolutionTrigger("High Resolution Trigger"),
      triggerDelayClocks("Trigger Delay (fpga clocks)"),
      autoTrigger("Auto Trigger"),
      autoTriggerLongWaitTime("Auto Trigger Long Wait Time"),
      autoTriggerShortWaitTime("Auto Trigger Short Wait Time"),
      triggerCoupling("Trigger Coupling"),
      timeQualifierCondition("Data trigger time qualifier condition"),
      timeQualifierMinimumSamples("Data trigger time qualifier minimum samples"),
      timeQualifierMaximumSamples("Data trigger time qualifier maximum samples") {}

// All eighteen trigger nodes, in constructor order.
NodeList ExpertTriggerNodes::nodes() {
  return {&triggerType,
          &triggerSlope,
          &windowMode,
          &triggerSource,
          &analogTriggerChannel,
          &nominalRangeForTriggerChannel,
          &actualRangeForTriggerChannel,
          &triggerLowLevel,
          &triggerHighLevel,
          &highResolutionTrigger,
          &triggerDelayClocks,
          &autoTrigger,
          &autoTriggerLongWaitTime,
          &autoTriggerShortWaitTime,
          &triggerCoupling,
          &timeQualifierCondition,
          &timeQualifierMinimumSamples,
          &timeQualifierMaximumSamples};
}

// fetchParameters is set from emptySnapshot(channelCount), and fetch is then built from it. C++
// runs member initialisers in the class's declaration order, not the order of this list, so
// fetchParameters must be declared before fetch for fetch to see a built snapshot. With
// channelCount 2, scaling has 2 entries and fetch has 2 channel groups.
ExpertCommitNodes::ExpertCommitNodes(unsigned int channelCount)
    : numberOfRecords("Number of records"),
      numberOfPretrigSamples("Number of pretrig samples"),
      numberOfPosttrigSamples("Number of posttrig samples"),
      sampleClockRate("Sample Clock Rate (Hz)"),
      referenceClockRate("Reference Clock Rate (Hz)"),
      fpgaClockRate("FPGA Clock Rate (Hz)"),
      decimationFactor("Decimation Factor"),
      referenceToReferenceHoldoff("Reference-to-reference Holdoff (clocks)"),
      startToReferenceHoldoff("Start-to-reference Holdoff (clocks)"),
      fetchParameters(emptySnapshot(channelCount)),
      fetch(fetchParameters),
      enabledChannels("enabled channels"),
      interleaveFactor("interleave factor"),
      enabledChannelMask("Bitmask of enabled channels"),
      tandoDivisor("Tando Divisor"),
      tandoPositiveDutyCycle("Tando Positive Duty Cycle"),
      tandoNegativeDutyCycle("Tando Negative Duty Cycle"),
      startTriggerIsTandoy("Start Trigger is Tandoy"),
      deviceIsStartTriggerMaster("Device is Start Trigger Master"),
      referenceTriggerIsTandoy("Reference Trigger is Tandoy"),
      deviceIsReferenceTriggerMaster("Device is Reference Trigger Master"),
      absoluteSampleClockOffset("Absolute Sample Clock Offset in Seconds") {
  // One ChannelCommitNodes per channel. Both this list and fetchParameters.scaling come from
  // channelCount, so they have the same length, including zero.
  channels.reserve(channelCount);
  for (unsigned int n = 0; n < channelCount; ++n) channels.emplace_back(new ChannelCommitNodes());
}

// Twenty device-wide commit nodes. fetchParameters is the snapshot, not a node, while fetch and
// channels are groups with their own nodes(), so none of them is listed.
NodeList ExpertCommitNodes::nodes() {
  return {&numberOfRecords,
          &numberOfPretrigSamples,
          &numberOfPosttrigSamples,
          &sampleClockRate,
          &referenceClockRate,
          &fpgaClockRate,
          &decimationFactor,
          &referenceToReferenceHoldoff,
          &startToReferenceHoldoff,
          &enabledChannels,
          &interleaveFactor,
          &enabledChannelMask,
          &tandoDivisor,
          &tandoPositiveDutyCycle,
          &tandoNegativeDutyCycle,
          &startTriggerIsTandoy,
          &deviceIsStartTriggerMaster,
          &referenceTriggerIsTandoy,
          &deviceIsReferenceTriggerMaster,
          &absoluteSampleClockOffset};
}

// The label is the only argument, and labels differ from member names; nominalRange, for example,
// is labelled "Nominal Range Inode". A label seen in a report therefore maps back to its member
// through this list.
ChannelIntermediateNodes::ChannelIntermediateNodes()
    : nominalRange("Nominal Range Inode"),
      maximumOffset("Maximum Offset Inode"),
      allowedVerticalRanges("Allowed vertical ranges"),
      allowedImpedances("Allowed Impedances"),
      allowedBandwidths("Allowed Bandwidths"),
      defaultBandwidth("Default Bandwidth"),
      nominalUserRange("Nominal User Range Inode"),
      probeAttenuation("Probe Attenuation Inode"),
      actualRange("Actual Range Inode"),
      datapathResolution("Channel Datapath Resolution Inode") {}

// Ten nodes per channel, in constructor order.
NodeList ChannelIntermediateNodes::nodes() {
  return {&nominalRange,      &maximumOffset,     &allowedVerticalRanges, &allowedImpedances,
          &allowedBandwidths, &defaultBandwidth,  &nominalUserRange,      &probeAttenuation,
          &actualRange,       &datapathResolution};
}

// Label-only device-wide nodes; channelCount only decides how many ChannelIntermediateNodes are
// made. Many labels carry the unit that the member name leaves out, such as seconds for
// ioConnectorAnalogDelay and bytes for fetchFifoDepthInBytes. numberOfPretrigSamples and
// numberOfPosttrigSamples are distinct from the commit group's nodes of the same names, whose
// labels lack "inode".
ExpertIntermediateNodes::ExpertIntermediateNodes(unsigned int channelCount)
    : unqualifiedTriggerSource("Unqualified Trigger Source"),
      allowedTriggerSources("Allowed Trigger Sources"),
      allowedTriggerCouplings("Allowed TriggerCouplings"),
      allowedSampleClockSources("Allowed Sample Clock Sources"),
      allowedSampleClockDestinations("Allowed Sample Clock Destinations"),
      allowedReferenceClockSources("Allowed Reference Clock Sources"),
      allowedReferenceClockDestinations("Allowed Reference Clock Destinations"),
      allowedSkeilonModes("Allowed Skeilon Modes"),
      numberOfPretrigSamples("Number of pretrig samples inode"),
      numberOfPosttrigSamples("Number of posttrig samples inode"),
      triggerLowLevel("Trigger Low Level Inode"),
      triggerHighLevel("Trigger High Level Inode"),
      triggerLevelResolution("Resolution of trigger level in bits"),
      triggerHysteresis("Trigger Hysteresis Inode"),
      startTriggerType("Start Trigger Type"),
      advanceTriggerType("Advance Trigger Type"),
      armReferenceTriggerType("Advance Trigger Type"),
      bitsInFetch("Bits In Fetch"),
      userRequestedSampleRate("User Requested Sample Rate"),
      externalSampleClockInUse("External Sample Clock In Use"),
      validExternalSampleClockRange("Valid External Sample Clock Range"),
      sampleClockExportTerminal("Sample Clock Export Terminal"),
      referenceClockExportTerminal("Reference Clock Export Terminal"),
      referenceClockSource("Reference Clock Source"),
      sampleClockSource("Sample Clock Source"),
      internalDecimationFactor("Internal Decimation Factor"),
      minimumRefToRefHoldoffTime("Minimum Ref to Ref Holdoff Time in Seconds"),
      fetchFifoDepthInBytes("Fetch FIFO Depth in Bytes"),
      recordPaddingInSamples("Record Padding in Samples"),
      analogDelayForBandwidth("Analog Delay For Bandwidth"),
      ioConnectorAnalogDelay("IO Connector Analog Delay In Seconds"),
      triggerInterpolatorRearmTime("Trigger Interpolator Rearm Time In FPGA Cycles"),
      minimumRefToRefHoldoffCycles("Minimum Ref To Ref Holdoff In FPGA Cycles"),
      lastPreTrigSampleToReadyForRef("Last Pre Trig Sample To Ready For Ref Time In FPGA Cycles"),
      deadTimeBetweenRecords("Dead Time Between Records In FPGA Cycles"),
      minimumStartToRefHoldoff("Minimum Start To Ref Holdoff"),
      preTrigSamplesForTando("Number of Pre-Trig Samples For Tando"),
      postTrigSamplesForTando("Number of Post-Trig Samples For Tando"),
      sampleClockToFpgaClockRatio("Sample clock to FPGA clock ratio"),
      onboardSampleClockRate("Onboard Sample Clock Rate"),
      externalClockRateRange("External Clock Rate Range"),
      samplesPerFpgaClockCyclePerChannel("Samples Per Fpga Clock Cycle Per Channel"),
      adcSampleRate("ADC Sample Rate"),
      defaultTriggerHysteresisPercentage("Default Trigger Hysteresis As Percentage Of Vertical Range"),
      tisFactor("TIS Factor") {
  // Follows the commit group's pattern. Given the same channelCount, index n is valid in one
  // group's channels exactly when it is valid in the other's.
  channels.reserve(channelCount);
  for (unsigned int n = 0; n < channelCount; ++n) channels.emplace_back(new ChannelIntermediateNodes());
}

// All forty-five members built by the constructor, in the same order. The per-channel intermediate
// nodes stay in channels.
NodeList ExpertIntermediateNodes::nodes() {
  return {&unqualifiedTriggerSource,
          &allowedTriggerSources,
          &allowedTriggerCouplings,
          &allowedSampleClockSources,
          &allowedSampleClockDestinations,
          &allowedReferenceClockSources,
          &allowedReferenceClockDestinations,
          &allowedSkeilonModes,
          &numberOfPretrigSamples,
          &numberOfPosttrigSamples,
          &triggerLowLevel,
          &triggerHighLevel,
          &triggerLevelResolution,
          &triggerHysteresis,
          &startTriggerType,
          &advanceTriggerType,
          &armReferenceTriggerType,
          &bitsInFetch,
          &userRequestedSampleRate,
          &externalSampleClockInUse,
          &validExternalSampleClockRange,
          &sampleClockExportTerminal,
          &referenceClockExportTerminal,
          &referenceClockSource,
          &sampleClockSource,
          &internalDecimationFactor,
          &minimumRefToRefHoldoffTime,
          &fetchFifoDepthInBytes,
          &recordPaddingInSamples,
          &analogDelayForBandwidth,
          &ioConnectorAnalogDelay,
          &triggerInterpolatorRearmTime,
          &minimumRefToRefHoldoffCycles,
          &lastPreTrigSampleToReadyForRef,
          &deadTimeBetweenRecords,
          &minimumStartToRefHoldoff,
          &preTrigSamplesForTando,
          &postTrigSamplesForTando,
          &sampleClockToFpgaClockRatio,
          &onboardSampleClockRate,
          &externalClockRateRange,
          &samplesPerFpgaClockCyclePerChannel,
          &adcSampleRate,
          &defaultTriggerHysteresisPercentage,
          &tisFactor};
}

}  // namespace zusdo
