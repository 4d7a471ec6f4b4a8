// The exported configuration and acquisition functions of the driver: vertical, horizontal, clock
// and trigger settings, signal export, the acquisition itself, and the queries of what an
// acquisition holds (waveform counts, coefficients, start timestamps). Each runs the export frame
// around one operation of the driver object; the operations take some parameters in another
// order than the functions, so they are passed by role.
#include <cstddef>
#include <type_traits>

#include "wavexCommon/ExportFrame.h"

using wavexcommon::cwavexBase;
using wavexcommon::mergedStatus;
using wavexcommon::runFrame;

// The size, field-offset and standard-layout checks are what let the two coefficient getters below
// hand the caller's array to the driver object with reinterpret_cast. If either record gains a
// member or reorders offset and gain, the build stops here instead of the driver writing each
// value into the wrong field.
static_assert(sizeof(wavex4410_CoefficientInfo) == sizeof(wavexcommon::CoefficientRecord) &&
                  offsetof(wavex4410_CoefficientInfo, offset) == offsetof(wavexcommon::CoefficientRecord, offset) &&
                  offsetof(wavex4410_CoefficientInfo, gain) == offsetof(wavexcommon::CoefficientRecord, gain) &&
                  std::is_standard_layout<wavex4410_CoefficientInfo>::value,
              "the coefficient record of the header is the one the driver object fills");

ViStatus wavex4410_ConfigureVertical(ViSession vi, ViConstString channelList, ViReal64 range, ViReal64 offset,
                                     ViInt32 coupling, ViReal64 probeAttenuation, ViBoolean enabled) {
  // The lambda captures every argument by reference, so it is only valid while this call lasts and
  // must not be kept by runFrame beyond its return. The driver object's status is what the lambda
  // returns.
  return runFrame(vi, [&](cwavexBase& o) {
    return o.configureVertical(vi, channelList, range, offset, coupling, probeAttenuation, enabled);
  });
}

// This takes the same arguments in the same order as ConfigureVertical but runs the object's
// separate configureChannel operation.
ViStatus wavex4410_ConfigureChannel(ViSession vi, ViConstString channelList, ViReal64 range, ViReal64 offset,
                                    ViInt32 coupling, ViReal64 probeAttenuation, ViBoolean enabled) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.configureChannel(vi, channelList, range, offset, coupling, probeAttenuation, enabled);
  });
}

ViStatus wavex4410_ConfigureChanCharacteristics(ViSession vi, ViConstString channelList, ViReal64 inputImpedance,
                                                ViReal64 maxInputFrequency) {
  // The impedance and maximum frequency reach the object in the order the caller gave them.
  return runFrame(vi, [&](cwavexBase& o) {
    return o.configureChanCharacteristics(vi, channelList, inputImpedance, maxInputFrequency);
  });
}

ViStatus wavex4410_ConfigureHorizontal(ViSession vi, ViReal64 timePerRecord, ViInt32 minNumPoints,
                                       ViReal64 refPosition) {
  // The object takes minNumPoints before timePerRecord and a 0 in the third position, where
  // configureMultiHorizontal takes numRecords. For example, (vi, 1e-3, 1000, 50.0) reaches it as
  // (vi, 1000, 0, 1e-3, 50.0).
  return runFrame(vi, [&](cwavexBase& o) { return o.configureHorizontal(vi, minNumPoints, 0, timePerRecord, refPosition); });
}

ViStatus wavex4410_ConfigureNumberOfSamples(ViSession vi, ViConstString channelList, ViInt32 finite,
                                            ViInt64 numberOfSamples) {
  // The finite flag and the 64-bit sample count pass through unchanged, and both apply to every
  // channel in channelList.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureNumberOfSamples(vi, channelList, finite, numberOfSamples); });
}

ViStatus wavex4410_ConfigureNumberOfRecords(ViSession vi, ViConstString channelList, ViInt32 finite,
                                            ViInt64 numberOfRecords) {
  // This has the same shape as ConfigureNumberOfSamples, but the 64-bit count is a number of
  // records.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureNumberOfRecords(vi, channelList, finite, numberOfRecords); });
}

ViStatus wavex4410_ConfigureSampleRate(ViSession vi, ViAddr reserved, ViReal64 sampleRate) {
  // The reserved address is passed on untouched, and this function never reads it.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureSampleRate(vi, reserved, sampleRate); });
}

ViStatus wavex4410_ConfigureAcquisitionRecord(ViSession vi, ViReal64 timePerRecord, ViInt32 minNumPoints,
                                              ViReal64 acquisitionStartTime) {
  // minNumPoints and timePerRecord swap places, and the start time stays last. For example, (vi,
  // 2e-3, 500, 0.0) becomes (vi, 500, 2e-3, 0.0).
  return runFrame(vi, [&](cwavexBase& o) {
    return o.configureAcquisitionRecord(vi, minNumPoints, timePerRecord, acquisitionStartTime);
  });
}

ViStatus wavex4410_ConfigureMultiHorizontal(ViSession vi, ViReal64 timePerRecord, ViInt32 minNumPoints,
                                            ViReal64 refPosition, ViInt32 numRecords) {
  // The two counts come first, then the two reals. For example, (vi, 1e-3, 1000, 50.0, 8) reaches
  // the object as (vi, 1000, 8, 1e-3, 50.0).
  return runFrame(vi, [&](cwavexBase& o) {
    return o.configureMultiHorizontal(vi, minNumPoints, numRecords, timePerRecord, refPosition);
  });
}

ViStatus wavex4410_ConfigureHorizontalRate(ViSession vi, ViReal64 minSampleRate, ViInt32 minNumPoints,
                                           ViReal64 refPosition) {
  // This mirrors ConfigureHorizontal, with minSampleRate in the place of timePerRecord and 0 in
  // the third position.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureHorizontalRate(vi, minNumPoints, 0, minSampleRate, refPosition); });
}

ViStatus wavex4410_ConfigureMultiHorizontalRate(ViSession vi, ViReal64 minSampleRate, ViInt32 minNumPoints,
                                                ViReal64 refPosition, ViInt32 numRecords) {
  // The counts move ahead of the rate, as in ConfigureMultiHorizontal.
  return runFrame(vi, [&](cwavexBase& o) {
    return o.configureMultiHorizontalRate(vi, minNumPoints, numRecords, minSampleRate, refPosition);
  });
}

ViStatus wavex4410_ConfigureHorizontalTiming(ViSession vi, ViReal64 minSampleRate, ViInt32 minNumPoints,
                                             ViReal64 refPosition, ViInt32 numRecords, ViBoolean enforceRealtime) {
  // enforceRealtime is slotted between numRecords and minSampleRate. For example, (vi, 1e9, 1000,
  // 50.0, 4, VI_TRUE) becomes (vi, 1000, 4, VI_TRUE, 1e9, 50.0).
  return runFrame(vi, [&](cwavexBase& o) {
    return o.configureHorizontalTiming(vi, minNumPoints, numRecords, enforceRealtime, minSampleRate, refPosition);
  });
}

ViStatus wavex4410_ActualRecordLength(ViSession vi, ViInt32* recordLength) {
  // The output pointer goes straight to the object, and no null check is made here.
  return runFrame(vi, [&](cwavexBase& o) { return o.actualRecordLength(vi, recordLength); });
}

ViStatus wavex4410_SampleRate(ViSession vi, ViReal64* sampleRate) {
  // This is the same pass-through as ActualRecordLength, for the sample rate.
  return runFrame(vi, [&](cwavexBase& o) { return o.sampleRate(vi, sampleRate); });
}

ViStatus wavex4410_AdjustSampleClockRelativeDelay(ViSession vi, ViReal64 delay) {
  return runFrame(vi, [&](cwavexBase& o) {
    // A delay the operation refused is never committed.
    const ViStatus adjusted = o.adjustSampleClockRelativeDelay(vi, delay);
    // A success or a positive warning from the adjustment still leads to the exported Commit,
    // which runs inside this function's frame. Its status is combined with the adjustment's
    // through mergedStatus, so a warning from the adjustment is not simply dropped by a successful
    // commit.
    return adjusted < 0 ? adjusted : mergedStatus(adjusted, wavex4410_Commit(vi));
  });
}

ViStatus wavex4410_ConfigureClock(ViSession vi, ViConstString inputClockSource, ViConstString outputClockSource,
                                  ViConstString clockSyncPulseSource, ViBoolean masterEnabled) {
  // All three clock terminals and the master flag pass through in caller order.
  return runFrame(vi, [&](cwavexBase& o) {
    return o.configureClock(vi, inputClockSource, outputClockSource, clockSyncPulseSource, masterEnabled);
  });
}

ViStatus wavex4410_ConfigureTriggerSource(ViSession vi, ViConstString source, ViInt32 triggerType,
                                          ViReal64 delay, ViReal64 holdoff) {
  // Source, type, delay and holdoff keep their order.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureTriggerSource(vi, source, triggerType, delay, holdoff); });
}

ViStatus wavex4410_ConfigureTrigger(ViSession vi, ViInt32 triggerType, ViReal64 holdoff) {
  // This covers only the type and holdoff, with no source or delay.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureTrigger(vi, triggerType, holdoff); });
}

ViStatus wavex4410_ConfigureTriggerCoupling(ViSession vi, ViInt32 coupling) {
  // The coupling alone is passed to the object.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureTriggerCoupling(vi, coupling); });
}

ViStatus wavex4410_ExportSignal(ViSession vi, ViInt32 signal, ViConstString, ViConstString outputTerminal) {
  // The third, unnamed terminal argument is accepted and then ignored, so only the signal and the
  // output terminal reach exportSignal.
  return runFrame(vi, [&](cwavexBase& o) { return o.exportSignal(vi, signal, outputTerminal); });
}

ViStatus wavex4410_ConfigureTriggerOutput(ViSession vi, ViInt32 triggerEvent, ViConstString outputTerminal) {
  // This reuses exportSignal with triggerEvent in the signal position, so it and ExportSignal
  // drive the same object operation.
  return runFrame(vi, [&](cwavexBase& o) { return o.exportSignal(vi, triggerEvent, outputTerminal); });
}

ViStatus wavex4410_ConfigureEdgeTrigger(ViSession vi, ViInt32 coupling, ViInt32 slope, ViReal64 level) {
  // The level moves ahead of coupling and slope. For example, (vi, c, s, 0.5) becomes (vi, 0.5, c,
  // s).
  return runFrame(vi, [&](cwavexBase& o) { return o.configureEdgeTrigger(vi, level, coupling, slope); });
}

ViStatus wavex4410_ConfigureEdgeTriggerSource(ViSession vi, ViConstString source, ViReal64 level, ViInt32 slope) {
  // Source, level and slope already match the object's order.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureEdgeTriggerSource(vi, source, level, slope); });
}

ViStatus wavex4410_ConfigureDigitalTrigger(ViSession vi, ViInt32 slope) {
  // Only the slope is configured here.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureDigitalTrigger(vi, slope); });
}

ViStatus wavex4410_ConfigureHysteresisTrigger(ViSession vi, ViInt32 coupling, ViInt32 slope, ViReal64 level,
                                              ViReal64 hysteresis) {
  // Both reals come first, then coupling and slope. For example, (vi, c, s, 0.5, 0.05) becomes
  // (vi, 0.5, 0.05, c, s).
  return runFrame(vi, [&](cwavexBase& o) { return o.configureHysteresisTrigger(vi, level, hysteresis, coupling, slope); });
}

ViStatus wavex4410_ConfigureWindowTrigger(ViSession vi, ViInt32 coupling, ViInt32 windowMode, ViReal64 lowLevel,
                                          ViReal64 highLevel) {
  // The low and high levels move ahead of coupling and windowMode.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureWindowTrigger(vi, lowLevel, highLevel, coupling, windowMode); });
}

ViStatus wavex4410_ConfigureTVTriggerSource(ViSession vi, ViConstString source, ViInt32 signalFormat, ViInt32 event,
                                            ViInt32 polarity) {
  // The source, format, event and polarity pass through in order.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureTVTriggerSource(vi, source, signalFormat, event, polarity); });
}

ViStatus wavex4410_ConfigureTVTriggerLineNumber(ViSession vi, ViInt32 lineNumber) {
  // The line number alone reaches the object.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureTVTriggerLineNumber(vi, lineNumber); });
}

ViStatus wavex4410_ConfigureTriggerEdge(ViSession vi, ViConstString source, ViInt32 slope, ViInt32 coupling,
                                        ViReal64 level, ViReal64 holdoff, ViReal64 delay) {
  // The level moves ahead of slope and coupling, while holdoff and delay stay last in the same
  // order.
  return runFrame(vi, [&](cwavexBase& o) {
    return o.configureTriggerEdge(vi, source, level, slope, coupling, holdoff, delay);
  });
}

ViStatus wavex4410_ConfigureTriggerHysteresis(ViSession vi, ViConstString source, ViInt32 slope, ViInt32 coupling,
                                              ViReal64 level, ViReal64 hysteresis, ViReal64 holdoff,
                                              ViReal64 delay) {
  return runFrame(vi, [&](cwavexBase& o) {
    // The level and hysteresis move ahead of slope and coupling, with holdoff and delay kept last.
    return o.configureTriggerHysteresis(vi, source, level, hysteresis, slope, coupling, holdoff, delay);
  });
}

ViStatus wavex4410_ConfigureTriggerWindow(ViSession vi, ViConstString source, ViInt32 windowMode, ViInt32 coupling,
                                          ViReal64 lowLevel, ViReal64 highLevel, ViReal64 holdoff, ViReal64 delay) {
  return runFrame(vi, [&](cwavexBase& o) {
    // The two levels move ahead of windowMode and coupling, with holdoff and delay kept last.
    return o.configureTriggerWindow(vi, source, lowLevel, highLevel, windowMode, coupling, holdoff, delay);
  });
}

ViStatus wavex4410_ConfigureTriggerVideo(ViSession vi, ViConstString source, ViBoolean enableDCRestore,
                                         ViInt32 signalFormat, ViInt32 event, ViInt32 lineNumber, ViInt32 polarity,
                                         ViInt32 coupling, ViReal64 holdoff, ViReal64 delay) {
  return runFrame(vi, [&](cwavexBase& o) {
    // All ten arguments keep the caller's order.
    return o.configureTriggerVideo(vi, source, enableDCRestore, signalFormat, event, lineNumber, polarity, coupling,
                                   holdoff, delay);
  });
}

ViStatus wavex4410_ConfigureTriggerSoftware(ViSession vi, ViReal64 holdoff, ViReal64 delay) {
  // Holdoff comes before delay, the same as the caller's order.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureTriggerSoftware(vi, holdoff, delay); });
}

ViStatus wavex4410_ConfigureTriggerImmediate(ViSession vi) {
  // Only the session is passed, because this trigger takes no settings.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureTriggerImmediate(vi); });
}

ViStatus wavex4410_ConfigureTriggerDigital(ViSession vi, ViConstString source, ViInt32 slope, ViReal64 holdoff,
                                           ViReal64 delay) {
  // Source, slope, holdoff and delay pass through unchanged.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureTriggerDigital(vi, source, slope, holdoff, delay); });
}

ViStatus wavex4410_ConfigureAcquisition(ViSession vi, ViInt32 acquisitionType) {
  // This and ConfigureAcquisitionType take the same value but run different object operations.
  return runFrame(vi, [&](cwavexBase& o) { return o.configureAcquisition(vi, acquisitionType); });
}

ViStatus wavex4410_ConfigureAcquisitionType(ViSession vi, ViInt32 acquisitionType) {
  return runFrame(vi, [&](cwavexBase& o) { return o.configureAcquisitionType(vi, acquisitionType); });
}

ViStatus wavex4410_SampleMode(ViSession vi, ViInt32* sampleMode) {
  // The output pointer is passed through unchecked.
  return runFrame(vi, [&](cwavexBase& o) { return o.sampleMode(vi, sampleMode); });
}

ViStatus wavex4410_CreateConfigurationList(ViSession vi, ViAddr list, ViInt32 count, ViAddr attributes,
                                           ViBoolean setAsActive) {
  // The list and attribute addresses are opaque here and pass through with the count and the
  // active flag.
  return runFrame(vi, [&](cwavexBase& o) { return o.createConfigurationList(vi, list, count, attributes, setAsActive); });
}

ViStatus wavex4410_CreateConfigurationListStep(ViSession vi, ViBoolean setAsActive) {
  // Only the active flag is passed, because the step needs no list handle.
  return runFrame(vi, [&](cwavexBase& o) { return o.createConfigurationListStep(vi, setAsActive); });
}

ViStatus wavex4410_DeleteConfigurationList(ViSession vi, ViAddr list) {
  // The list address is handed back to the object to delete.
  return runFrame(vi, [&](cwavexBase& o) { return o.deleteConfigurationList(vi, list); });
}

ViStatus wavex4410_InitiateAcquisition(ViSession vi) {
  // The engine's interchange check has its say before the acquisition, but never the last word.
  return wavexcommon::runFrameWithStep(
      vi,
      [&] {
        // The check's return value is discarded, and this step reports 0 whatever the check found,
        // so the check cannot stop the acquisition.
        IviScope_InterchangeCheck(vi, "wavex_InitiateAcquisition");
        return ViStatus{0};
      },
      [&](cwavexBase& o) { return o.initiateAcquisition(vi); });
}

ViStatus wavex4410_Abort(ViSession vi) {
  // Abort is a plain pass-through, with no step before it.
  return runFrame(vi, [&](cwavexBase& o) { return o.abort(vi); });
}

ViStatus wavex4410_AcquisitionStatus(ViSession vi, ViInt32* status) {
  // The status output is filled by the object.
  return runFrame(vi, [&](cwavexBase& o) { return o.acquisitionStatus(vi, status); });
}

ViStatus wavex4410_SendSWTrigger(ViSession vi) {
  // This sends the trigger with no argument beyond the session.
  return runFrame(vi, [&](cwavexBase& o) { return o.sendSWTrigger(vi); });
}

ViStatus wavex4410_SendSoftwareTriggerEdge(ViSession vi, ViInt32 whichTrigger) {
  // whichTrigger passes through unchanged.
  return runFrame(vi, [&](cwavexBase& o) { return o.sendSoftwareTriggerEdge(vi, whichTrigger); });
}

ViStatus wavex4410_ProbeCompensationSignalStart(ViSession vi) {
  // Start and stop are separate object operations, each in its own frame.
  return runFrame(vi, [&](cwavexBase& o) { return o.probeCompensationSignalStart(vi); });
}

ViStatus wavex4410_ProbeCompensationSignalStop(ViSession vi) {
  return runFrame(vi, [&](cwavexBase& o) { return o.probeCompensationSignalStop(vi); });
}

ViStatus wavex4410_ActualNumWfms(ViSession vi, ViConstString channelList, ViInt32* numWaveforms) {
  // The waveform count for the channel list goes into the caller's pointer.
  return runFrame(vi, [&](cwavexBase& o) { return o.actualNumWfms(vi, channelList, numWaveforms); });
}

ViStatus wavex4410_GetScalingCoefficients(ViSession vi, ViConstString channelList, ViInt32 bufferSize,
                                          wavex4410_CoefficientInfo coefficients[], ViInt32* numberOfSets) {
  return runFrame(vi, [&](cwavexBase& o) {
    // The cast depends on the layout check at the top. bufferSize is passed unchanged, so any
    // limit on how many records are written is applied by the object.
    return o.getScalingCoefficients(vi, channelList, bufferSize,
                                    reinterpret_cast<wavexcommon::CoefficientRecord*>(coefficients), numberOfSets);
  });
}

ViStatus wavex4410_GetNormalizationCoefficients(ViSession vi, ViConstString channelList, ViInt32 bufferSize,
                                                wavex4410_CoefficientInfo coefficients[], ViInt32* numberOfSets) {
  return runFrame(vi, [&](cwavexBase& o) {
    // This works the same way as GetScalingCoefficients and relies on the same layout check.
    return o.getNormalizationCoefficients(vi, channelList, bufferSize,
                                          reinterpret_cast<wavexcommon::CoefficientRecord*>(coefficients),
                                          numberOfSets);
  });
}

ViStatus wavex4410_GetStartTimestampInformation(ViSession vi, ViInt32* systemSecondsLow, ViInt32* systemSecondsHigh,
                                                ViInt32* systemNanosecondsLow, ViInt32* systemNanosecondsHigh,
                                                ViReal64* deviceTime) {
  return runFrame(vi, [&](cwavexBase& o) {
    // All five output pointers go to the object in caller order: the seconds pair, the nanoseconds
    // pair, then the device time.
    return o.getStartTimestampInformation(vi, systemSecondsLow, systemSecondsHigh, systemNanosecondsLow,
                                          systemNanosecondsHigh, deviceTime);
  });
}
