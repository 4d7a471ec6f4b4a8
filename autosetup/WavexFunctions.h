// The general digitizer driver's functions that auto setup calls, with their C parameters:
//   X(name, (parameters), (argument names))
// Every function returns a ViStatus and takes the IVI session handle first.
#ifndef AUTOSETUP_WAVEXFUNCTIONS_H
#define AUTOSETUP_WAVEXFUNCTIONS_H

// clang-format off
#define WAVEX_WRAPPER_FUNCTIONS(X) \
  X(wavex_ConfigureVertical, (ViSession vi, ViConstString channelList, ViReal64 range, ViReal64 offset, ViInt32 coupling, ViReal64 probeAttenuation, ViBoolean enabled), (vi, channelList, range, offset, coupling, probeAttenuation, enabled)) \
  X(wavex_ConfigureHorizontalTiming, (ViSession vi, ViReal64 minSampleRate, ViInt32 minNumPts, ViReal64 refPosition, ViInt32 numRecords, ViBoolean enforceRealtime), (vi, minSampleRate, minNumPts, refPosition, numRecords, enforceRealtime)) \
  X(wavex_ConfigureClock, (ViSession vi, ViConstString inputClockSource, ViConstString outputClockSource, ViConstString clockSyncPulseSource, ViBoolean masterEnabled), (vi, inputClockSource, outputClockSource, clockSyncPulseSource, masterEnabled)) \
  X(wavex_ConfigureTriggerEdge, (ViSession vi, ViConstString source, ViReal64 level, ViInt32 slope, ViInt32 triggerCoupling, ViReal64 holdoff, ViReal64 delay), (vi, source, level, slope, triggerCoupling, holdoff, delay)) \
  X(wavex_SendSoftwareTriggerEdge, (ViSession vi, ViInt32 whichTrigger), (vi, whichTrigger)) \
  X(wavex_ConfigureTriggerImmediate, (ViSession vi), (vi)) \
  X(wavex_ConfigureAcquisition, (ViSession vi, ViInt32 acquisitionType), (vi, acquisitionType)) \
  X(wavex_InitiateAcquisition, (ViSession vi), (vi)) \
  X(wavex_Abort, (ViSession vi), (vi)) \
  X(wavex_AcquisitionStatus, (ViSession vi, ViInt32* status), (vi, status)) \
  X(wavex_ClearWaveformProcessing, (ViSession vi, ViConstString channelList), (vi, channelList)) \
  X(wavex_ClearWaveformMeasurementStats, (ViSession vi, ViConstString channelList, ViInt32 measurement), (vi, channelList, measurement)) \
  X(wavex_FetchMeasurement, (ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 measurement, ViReal64* result), (vi, channelList, timeout, measurement, result)) \
  X(wavex_GetChannelName, (ViSession vi, ViInt32 index, ViInt32 bufferSize, ViChar* name), (vi, index, bufferSize, name)) \
  X(wavex_LockSession, (ViSession vi, ViBoolean* callerHasLock), (vi, callerHasLock)) \
  X(wavex_UnlockSession, (ViSession vi, ViBoolean* callerHasLock), (vi, callerHasLock)) \
  X(wavex_ResetAttribute, (ViSession vi, ViConstString channel, ViAttr attributeId), (vi, channel, attributeId)) \
  X(wavex_GetAttributeViInt32, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32* value), (vi, channel, attributeId, value)) \
  X(wavex_SetAttributeViInt32, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 value), (vi, channel, attributeId, value)) \
  X(wavex_GetAttributeViInt64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt64* value), (vi, channel, attributeId, value)) \
  X(wavex_SetAttributeViInt64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt64 value), (vi, channel, attributeId, value)) \
  X(wavex_GetAttributeViReal64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViReal64* value), (vi, channel, attributeId, value)) \
  X(wavex_SetAttributeViReal64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViReal64 value), (vi, channel, attributeId, value)) \
  X(wavex_SetAttributeViString, (ViSession vi, ViConstString channel, ViAttr attributeId, ViConstString value), (vi, channel, attributeId, value)) \
  X(wavex_GetAttributeViBoolean, (ViSession vi, ViConstString channel, ViAttr attributeId, ViBoolean* value), (vi, channel, attributeId, value)) \
  X(wavex_SetAttributeViBoolean, (ViSession vi, ViConstString channel, ViAttr attributeId, ViBoolean value), (vi, channel, attributeId, value)) \
  X(wavex_AttributeWasSetByUser, (ViSession vi, ViConstString channel, ViAttr attributeId, ViBoolean* wasSetByUser), (vi, channel, attributeId, wasSetByUser)) \
  X(wavex_GetAttributeWithOptionsViReal64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViUInt32 options, ViReal64* value), (vi, channel, attributeId, options, value))
// clang-format on

#endif
