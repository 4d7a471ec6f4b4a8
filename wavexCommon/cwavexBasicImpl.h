// The basic implementation of the driver object: a default for every operation that a device
// family may leave alone. Operations the family does not offer answer 0xBFFA0011 ("function not
// supported") with the session's error information set; the operations every driver object must
// give itself stay pure.
#ifndef WAVEXCOMMON_CWAVEXBASICIMPL_H
#define WAVEXCOMMON_CWAVEXBASICIMPL_H

#include <cstdint>

#include "autosetup/AutoSetupEntry.h"
#include "wavexCommon/attributes/APIAttributeMap.h"
#include "support/zuhtl/Vector.h"
#include "wavexCommon/cwavexBase.h"
#include "wavexCommon/tMeasurementState.h"

namespace wavexcommon {

// The status that each notSupported operation records and returns; setAttributeViReal64Array
// returns it without recording. Its top bit is set, so as a 32-bit ViStatus it is negative and
// callers that test status < 0 treat it as an error.
constexpr zuivi::ViStatus kErrorFunctionNotSupported = static_cast<zuivi::ViStatus>(0xBFFA0011u);

// Derived classes override the operations their family supports. Calls made from inside this class
// go through virtual dispatch and so reach those overrides: calibrate calls calSelfCalibrate and
// reset, getChannelName calls getAttributeViInt32, and configureAcquisition calls
// configureAcquisitionType. Per-session state that derived classes fill in sits in the protected
// fields.
class cwavexBasicImpl : public cwavexBase {
 public:
  // Defaulted, so every field starts from its in-class initial value or its own default
  // constructor.
  cwavexBasicImpl() noexcept;
  // Defaulted; because it overrides the base destructor, deleting the object through a cwavexBase
  // pointer runs it.
  ~cwavexBasicImpl() override;

  // commit only answers not-supported here, leaving the session unchanged apart from its error
  // information.
  ViStatus commit(ViSession vi) override;  // 4
  ViStatus configureVertical(ViSession vi, ViConstString channelList, ViReal64 range, ViReal64 offset,
                             ViInt32 coupling, ViReal64 probeAttenuation, ViBoolean enabled) override;  // 7
  ViStatus configureChannel(ViSession vi, ViConstString channelList, ViReal64 range, ViReal64 offset,
                            ViInt32 coupling, ViReal64 probeAttenuation, ViBoolean enabled) override;  // 8
  ViStatus configureChanCharacteristics(ViSession vi, ViConstString channelList, ViReal64 inputImpedance,
                                        ViReal64 maxInputFrequency) override;  // 9
  ViStatus configureNumberOfSamples(ViSession vi, ViConstString channel, ViInt32 finite,
                                    ViInt64 numberOfSamples) override;  // 10
  ViStatus configureNumberOfRecords(ViSession vi, ViConstString channel, ViInt32 finite,
                                    ViInt64 numberOfRecords) override;                        // 11
  ViStatus configureSampleRate(ViSession vi, ViAddr reserved, ViReal64 sampleRate) override;  // 12
  ViStatus configureHorizontalTiming(ViSession vi, ViInt32 minNumPoints, ViInt32 numRecords,
                                     ViBoolean enforceRealtime, ViReal64 minSampleRate,
                                     ViReal64 refPosition) override;  // 13
  ViStatus configureHorizontal(ViSession vi, ViInt32 minNumPoints, ViInt32 ignored, ViReal64 timePerRecord,
                               ViReal64 refPosition) override;  // 15
  ViStatus configureAcquisitionRecord(ViSession vi, ViInt32 minNumPoints, ViReal64 timePerRecord,
                                      ViReal64 acquisitionStartTime) override;  // 16
  ViStatus configureHorizontalRate(ViSession vi, ViInt32 minNumPoints, ViInt32 ignored,
                                   ViReal64 minSampleRate, ViReal64 refPosition) override;  // 17
  ViStatus configureMultiHorizontal(ViSession vi, ViInt32 minNumPoints, ViInt32 numRecords,
                                    ViReal64 timePerRecord, ViReal64 refPosition) override;  // 18
  ViStatus configureMultiHorizontalRate(ViSession vi, ViInt32 minNumPoints, ViInt32 numRecords,
                                        ViReal64 minSampleRate, ViReal64 refPosition) override;  // 19
  ViStatus configureClock(ViSession vi, ViConstString inputClockSource, ViConstString outputClockSource,
                          ViConstString clockSyncPulseSource, ViBoolean masterEnabled) override;  // 20
  ViStatus adjustSampleClockRelativeDelay(ViSession vi, ViReal64 delay) override;                 // 21
  ViStatus actualRecordLength(ViSession vi, ViInt32* recordLength) override;                      // 22
  ViStatus sampleRate(ViSession vi, ViReal64* rate) override;                                     // 23
  ViStatus configureTriggerEdge(ViSession vi, ViConstString source, ViReal64 level, ViInt32 slope,
                                ViInt32 coupling, ViReal64 holdoff, ViReal64 delay) override;  // 24
  ViStatus configureTriggerHysteresis(ViSession vi, ViConstString source, ViReal64 level, ViReal64 hysteresis,
                                      ViInt32 slope, ViInt32 coupling, ViReal64 holdoff,
                                      ViReal64 delay) override;  // 25
  ViStatus configureTriggerWindow(ViSession vi, ViConstString source, ViReal64 lowLevel, ViReal64 highLevel,
                                  ViInt32 windowMode, ViInt32 coupling, ViReal64 holdoff,
                                  ViReal64 delay) override;  // 26
  ViStatus configureTriggerVideo(ViSession vi, ViConstString source, ViBoolean enableDCRestore,
                                 ViInt32 signalFormat, ViInt32 event, ViInt32 lineNumber, ViInt32 polarity,
                                 ViInt32 coupling, ViReal64 holdoff, ViReal64 delay) override;  // 27
  ViStatus configureTVTriggerSource(ViSession vi, ViConstString source, ViInt32 signalFormat, ViInt32 event,
                                    ViInt32 polarity) override;                      // 28
  ViStatus configureTVTriggerLineNumber(ViSession vi, ViInt32 lineNumber) override;  // 29
  ViStatus configureGlitchTriggerSource(ViSession vi, ViConstString source, ViReal64 level, ViReal64 width,
                                        ViInt32 polarity, ViInt32 condition, ViInt32 coupling,
                                        ViReal64 holdoff, ViReal64 delay) override;  // 30
  ViStatus configureGlitchTrigger(ViSession vi, ViConstString source, ViInt32 polarity, ViInt32 condition,
                                  ViReal64 level, ViReal64 width) override;  // 31
  ViStatus configureWidthTriggerSource(ViSession vi, ViConstString source, ViReal64 level,
                                       ViReal64 lowThreshold, ViReal64 highThreshold, ViInt32 polarity,
                                       ViInt32 condition, ViInt32 coupling, ViReal64 holdoff,
                                       ViReal64 delay) override;  // 32
  ViStatus configureWidthTrigger(ViSession vi, ViConstString source, ViInt32 polarity, ViInt32 condition,
                                 ViReal64 level, ViReal64 lowThreshold,
                                 ViReal64 highThreshold) override;  // 33
  ViStatus configureRuntTriggerSource(ViSession vi, ViConstString source, ViReal64 lowThreshold,
                                      ViReal64 highThreshold, ViInt32 polarity, ViInt32 coupling,
                                      ViReal64 holdoff, ViReal64 delay) override;  // 34
  ViStatus configureRuntTrigger(ViSession vi, ViConstString source, ViInt32 polarity, ViReal64 lowThreshold,
                                ViReal64 highThreshold) override;                              // 35
  ViStatus configureTriggerSoftware(ViSession vi, ViReal64 holdoff, ViReal64 delay) override;  // 36
  ViStatus configureTriggerImmediate(ViSession vi) override;                                   // 37
  ViStatus configureTriggerDigital(ViSession vi, ViConstString source, ViInt32 slope, ViReal64 holdoff,
                                   ViReal64 delay) override;  // 38
  ViStatus configureTriggerSource(ViSession vi, ViConstString source, ViInt32 triggerType, ViReal64 delay,
                                  ViReal64 holdoff) override;                               // 39
  ViStatus configureTrigger(ViSession vi, ViInt32 triggerType, ViReal64 holdoff) override;  // 40
  ViStatus configureTriggerCoupling(ViSession vi, ViInt32 coupling) override;               // 41
  ViStatus configureEdgeTrigger(ViSession vi, ViReal64 level, ViInt32 coupling,
                                ViInt32 slope) override;  // 42
  ViStatus configureEdgeTriggerSource(ViSession vi, ViConstString source, ViReal64 level,
                                      ViInt32 slope) override;  // 43
  ViStatus configureHysteresisTrigger(ViSession vi, ViReal64 level, ViReal64 hysteresis, ViInt32 coupling,
                                      ViInt32 slope) override;             // 44
  ViStatus configureDigitalTrigger(ViSession vi, ViInt32 slope) override;  // 45
  ViStatus configureWindowTrigger(ViSession vi, ViReal64 lowLevel, ViReal64 highLevel, ViInt32 coupling,
                                  ViInt32 windowMode) override;                                // 46
  ViStatus exportSignal(ViSession vi, ViInt32 signal, ViConstString outputTerminal) override;  // 47
  ViStatus fetch(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                 ViReal64* waveform, WaveformInfo* info) override;  // 49
  // commitFetch and fetchNL, like fetchComplex and directDMAFetchBinary below, ignore every
  // argument except vi, write nothing to waveform, data, info or result, and answer not-supported.
  ViStatus commitFetch(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                       ViReal64* waveform, WaveformInfo* info) override;  // 50
  ViStatus fetchNL(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                   ViReal64* waveform, WaveformInfo* info) override;  // 51
  ViStatus fetchBinary8(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                        std::int8_t* waveform, WaveformInfo* info) override;  // 52
  ViStatus fetchBinary16(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                         std::int16_t* waveform, WaveformInfo* info) override;  // 53
  ViStatus fetchBinary32(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                         ViInt32* waveform, WaveformInfo* info) override;  // 54
  ViStatus fetchComplex(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                        void* data, ViReal64 timeout, WaveformInfo* info) override;  // 55
  ViStatus directDMAFetchBinary(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                                ViAddr target, ViReal64 timeout, WaveformInfo* info,
                                ViInt32* result) override;  // 56
  ViStatus wiroGenericMultiFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                 ViInt32 dataType, ViInt32* actualSamples, ViReal64 timeout,
                                 ViReal64* absoluteInitialX, ViReal64* relativeInitialX, ViReal64* xIncrement,
                                 ViReal64* gain, ViReal64* offset, void* data,
                                 ViBoolean allowNullData) override;  // 57
  ViStatus wiroGenericFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                            ViInt32* actualSamples, ViReal64 timeout, ViReal64* absoluteInitialX,
                            ViReal64* relativeInitialX, ViReal64* xIncrement, ViReal64* gain,
                            ViReal64* offset, void* data) override;                         // 58
  ViStatus waitForAcquisitionToFinish(ViSession vi, ViInt32 timeoutMilliseconds) override;  // 59
  // Both acquisition setters end in configureAcquisitionType, so overriding that one method
  // changes them together.
  ViStatus configureAcquisition(ViSession vi, ViInt32 acquisitionType) override;            // 60
  // Writes the acquisition-type attribute for the whole session. A warning from the engine comes
  // back as 0, while an error comes back as the engine gave it, with parameter 2 blamed in the
  // error information.
  ViStatus configureAcquisitionType(ViSession vi, ViInt32 acquisitionType) override;        // 61
  // Reads the sample-mode attribute for the whole session; a null mode is rejected as parameter 2
  // before the engine is asked.
  ViStatus sampleMode(ViSession vi, ViInt32* mode) override;                                // 62
  ViStatus readWaveform(ViSession vi, ViConstString channel, ViInt32 waveformSize,
                        ViInt32 maxTimeMilliseconds, ViReal64* waveform, ViInt32* actualPoints,
                        ViReal64* initialX, ViReal64* xIncrement) override;  // 63
  ViStatus sendSWTrigger(ViSession vi) override;                             // 67
  ViStatus fetchWaveform(ViSession vi, ViConstString channel, ViInt32 waveformSize, ViReal64* waveform,
                         ViInt32* actualPoints, ViReal64* initialX, ViReal64* xIncrement) override;  // 69
  ViStatus fetchWaveformFromOffset(ViSession vi, ViConstString channel, ViInt32 offset, ViInt32 waveformSize,
                                   ViReal64* waveform, ViInt32* actualPoints, ViReal64* initialX,
                                   ViReal64* xIncrement) override;  // 70
  ViStatus fetchBinary8Waveform(ViSession vi, ViConstString channel, ViInt32 offset, ViInt32 waveformSize,
                                std::int8_t* waveform, ViInt32* actualPoints, ViReal64* initialX,
                                ViReal64* xIncrement, ViReal64* gain,
                                ViReal64* scalingOffset) override;  // 71
  ViStatus fetchBinary16Waveform(ViSession vi, ViConstString channel, ViInt32 offset, ViInt32 waveformSize,
                                 std::int16_t* waveform, ViInt32* actualPoints, ViReal64* initialX,
                                 ViReal64* xIncrement, ViReal64* gain,
                                 ViReal64* scalingOffset) override;  // 72
  ViStatus fetchBinary32Waveform(ViSession vi, ViConstString channel, ViInt32 offset, ViInt32 waveformSize,
                                 ViInt32* waveform, ViInt32* actualPoints, ViReal64* initialX,
                                 ViReal64* xIncrement, ViReal64* gain,
                                 ViReal64* scalingOffset) override;  // 73
  ViStatus fetchMultiBinary8Waveform(ViSession vi, ViConstString channelList, ViInt32 recordNumber,
                                     ViInt32 offset, ViInt32 waveformSize, std::int8_t* waveform,
                                     ViInt32* actualPoints, ViReal64* initialX, ViReal64* xIncrement,
                                     ViReal64* gain, ViReal64* scalingOffset) override;  // 74
  ViStatus fetchMultiBinary16Waveform(ViSession vi, ViConstString channelList, ViInt32 recordNumber,
                                      ViInt32 offset, ViInt32 waveformSize, std::int16_t* waveform,
                                      ViInt32* actualPoints, ViReal64* initialX, ViReal64* xIncrement,
                                      ViReal64* gain, ViReal64* scalingOffset) override;  // 75
  ViStatus fetchMultiBinary32Waveform(ViSession vi, ViConstString channelList, ViInt32 recordNumber,
                                      ViInt32 offset, ViInt32 waveformSize, ViInt32* waveform,
                                      ViInt32* actualPoints, ViReal64* initialX, ViReal64* xIncrement,
                                      ViReal64* gain, ViReal64* scalingOffset) override;  // 76
  ViStatus fetchMultiWaveform(ViSession vi, ViConstString channelList, ViInt32 recordNumber, ViInt32 offset,
                              ViInt32 waveformSize, ViReal64* waveform, ViInt32* actualPoints,
                              ViReal64* initialX, ViReal64* xIncrement) override;  // 77
  ViStatus read(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                ViReal64* waveform, WaveformInfo* info) override;  // 78
  ViStatus readIntoArray(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                         void* data, ViReal64 timeout, WaveformInfo* info) override;  // 79
  ViStatus wiroGenericMultiRead(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                                ViInt32* actualSamples, ViReal64 timeout, ViReal64* absoluteInitialX,
                                ViReal64* relativeInitialX, ViReal64* xIncrement, ViReal64* gain,
                                ViReal64* offset, void* data) override;  // 80
  ViStatus wiroGenericRead(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                           ViInt32* actualSamples, ViReal64 timeout, ViReal64* absoluteInitialX,
                           ViReal64* relativeInitialX, ViReal64* xIncrement, ViReal64* gain, ViReal64* offset,
                           void* data) override;                                               // 81
  ViStatus actualMeasWfmSize(ViSession vi, ViInt32 arrayMeasurement, ViInt32* size) override;  // 82
  ViStatus clearWaveformProcessing(ViSession vi, ViConstString channelList) override;          // 83
  ViStatus addWaveformProcessing(ViSession vi, ViConstString channelList,
                                 ViInt32 arrayMeasurement) override;  // 84
  ViStatus fetchMultiWaveformMeasurement(ViSession vi, ViConstString channelList, ViInt32 recordNumber,
                                         ViInt32 measurement, ViReal64* results) override;  // 85
  ViStatus fetchWaveformMeasurement(ViSession vi, ViConstString channel, ViInt32 measurement,
                                    ViReal64* result) override;  // 86
  ViStatus readWaveformMeasurement(ViSession vi, ViConstString channel, ViInt32 measurement,
                                   ViInt32 maxTimeMilliseconds, ViReal64* result) override;  // 87
  ViStatus fetchWaveformMeasurementStats(ViSession vi, ViConstString channelList, ViInt32 recordNumber,
                                         ViInt32 measurement, ViReal64* results, ViReal64* means,
                                         ViReal64* standardDeviations, ViReal64* minimums, ViReal64* maximums,
                                         ViInt32* numInStats) override;  // 88
  ViStatus clearWaveformMeasurementStats(ViSession vi, ViConstString channelList,
                                         ViInt32 measurement) override;  // 89
  ViStatus fetchWaveformMeasurementArray(ViSession vi, ViConstString channelList, ViInt32 recordNumber,
                                         ViInt32 arrayMeasurement, ViInt32 capacity, ViReal64* data,
                                         ViInt32* actualSamples, ViReal64* initialX,
                                         ViReal64* xIncrement) override;  // 90
  ViStatus readMeasurement(ViSession vi, ViConstString channelList, ViInt32 measurement, ViReal64* results,
                           ViReal64 timeout) override;  // 91
  ViStatus fetchMeasurement(ViSession vi, ViConstString channelList, ViInt32 measurement, ViReal64* results,
                            ViReal64 timeout) override;  // 92
  ViStatus fetchMeasurementStats(ViSession vi, ViConstString channelList, ViInt32 measurement,
                                 ViReal64* results, ViReal64* means, ViReal64* standardDeviations,
                                 ViReal64* minimums, ViReal64* maximums, ViInt32* numInStats,
                                 ViReal64 timeout) override;  // 93
  ViStatus fetchArrayMeasurement(ViSession vi, ViConstString channelList, ViInt32 arrayMeasurement,
                                 ViInt32 capacity, ViReal64* data, WaveformInfo* info,
                                 ViReal64 timeout) override;  // 94
  ViStatus wiroSingleReadMeasurement(ViSession vi, ViConstString channel, ViInt32 measurement,
                                     ViReal64* result, ViReal64 timeout) override;  // 95
  ViStatus wiroSingleFetchMeasurement(ViSession vi, ViConstString channel, ViInt32 measurement,
                                      ViReal64* result, ViReal64 timeout) override;  // 96
  ViStatus wiroSingleFetchMeasurementStats(ViSession vi, ViConstString channel, ViInt32 measurement,
                                           ViReal64* result, ViReal64* mean, ViReal64* standardDeviation,
                                           ViReal64* minimum, ViReal64* maximum, ViInt32* numInStats,
                                           ViReal64 timeout) override;  // 97
  ViStatus wiroGenericMultiFetchArrayMeasurement(ViSession vi, ViConstString channelList,
                                                 ViInt32 arrayMeasurement, ViInt32 capacity,
                                                 ViInt32* actualSamples, ViReal64* absoluteInitialX,
                                                 ViReal64* relativeInitialX, ViReal64* xIncrement,
                                                 ViReal64* gain, ViReal64* offset, ViReal64* data,
                                                 ViReal64 timeout) override;  // 98
  ViStatus wiroGenericFetchArrayMeasurement(ViSession vi, ViConstString channel, ViInt32 arrayMeasurement,
                                            ViInt32 capacity, ViInt32* actualSamples,
                                            ViReal64* absoluteInitialX, ViReal64* relativeInitialX,
                                            ViReal64* xIncrement, ViReal64* gain, ViReal64* offset,
                                            ViReal64* data, ViReal64 timeout) override;  // 99
  ViStatus fetchToDestination(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                              iFetchDestination* destination, ViReal64 timeout) override;  // 100
  ViStatus completeFetch(ViSession vi) override;                                           // 101
  // The DDC filter setter and the EEPROM calibration setters and getters that follow, except
  // calGetFREeprom, answer not-supported and read or write none of their value arguments.
  ViStatus setDDCFilterCoefficients(ViSession vi, ViConstString channel, ViInt32 filter,
                                    ViInt32 numCoefficients, const ViReal64* coefficients) override;  // 102
  ViStatus calSetSerialDACVoltageEeprom(ViSession vi, float voltage) override;                        // 103
  ViStatus calSetADCVoltageEeprom(ViSession vi, float voltage1, float voltage2) override;             // 104
  ViStatus calSetFREeprom(ViSession vi, ViInt32 count, const float* coefficients) override;           // 105
  ViStatus calGetSerialDACVoltageEeprom(ViSession vi, float* voltage) override;                       // 106
  ViStatus calGetADCVoltageEeprom(ViSession vi, float* voltage1, float* voltage2) override;           // 107
  // The one EEPROM getter with a body: it fills count coefficients with a flat response, 1
  // followed by zeros, without reading any device. A count below 1 returns 0 without touching
  // coefficients, and a null buffer with a positive count gives the invalid-parameter error.
  ViStatus calGetFREeprom(ViSession vi, ViInt32 count, float* coefficients) override;                 // 108
  // Takes the session lock, refuses option 1, then runs calSelfCalibrate followed by reset. A
  // calibration error skips the reset, and a calibration warning survives a successful reset. With
  // the default calSelfCalibrate, each call that gets past the lock and the option check ends with
  // the not-supported error.
  ViStatus calibrate(ViSession vi, ViConstString channelList, ViInt32 option) override;               // 111
  // Both buffers must hold 256 bytes. A revision that needs more gives the value-too-long error
  // instead of a cut-off text, and the firmware revision is only read after the driver revision
  // succeeded.
  ViStatus revisionQuery(ViSession vi, ViChar* driverRevision, ViChar* firmwareRevision) override;    // 113
  // Delegates to autoSetupEntry_ with channelCount_; getAutoSetup uses the same pair.
  ViStatus autoSetup(ViSession vi) override;                                                          // 118
  ViStatus enableChannelsForRead(ViSession vi, ViConstString channelList) override;                   // 119
  // Export and import work on the whole attributeMap_, not on the session handle, and return the
  // map's status unrecorded.
  ViStatus exportAttributes(ViSession vi) override;                                                   // 120
  ViStatus importAttributes(ViSession vi) override;                                                   // 121
  // bufferSize 0 returns the needed length, and a positive size that is too small gives a
  // truncated copy plus the needed length. index must lie between 1 and the channel-count
  // attribute, and name is cleared first whenever bufferSize is nonzero.
  ViStatus getChannelName(ViSession vi, ViInt32 index, ViInt32 bufferSize, ViChar* name) override;    // 122
  ViStatus getChannelNameFromString(ViSession vi, ViConstString indices, ViInt32 bufferSize,
                                    ViChar* names) override;                             // 123
  // Reads no instrument error queue: errorCode is set to 0, errorMessage gets a fixed text, and
  // the call returns a warning instead of 0.
  ViStatus errorQuery(ViSession vi, ViInt32* errorCode, ViChar* errorMessage) override;  // 124
  // getChannelName reads the channel count through this virtual getter, so overriding it also
  // affects which indices getChannelName accepts.
  ViStatus getAttributeViInt32(ViSession vi, ViConstString channel, ViAttr id,
                               ViInt32* value) override;  // 125
  ViStatus setAttributeViInt32(ViSession vi, ViConstString channel, ViAttr id,
                               ViInt32 value) override;  // 126
  ViStatus checkAttributeViInt32(ViSession vi, ViConstString channel, ViAttr id,
                                 ViInt32 value) override;  // 127
  ViStatus getAttributeViInt64(ViSession vi, ViConstString channel, ViAttr id,
                               ViInt64* value) override;  // 128
  ViStatus setAttributeViInt64(ViSession vi, ViConstString channel, ViAttr id,
                               ViInt64 value) override;  // 129
  ViStatus checkAttributeViInt64(ViSession vi, ViConstString channel, ViAttr id,
                                 ViInt64 value) override;  // 130
  ViStatus getAttributeViReal64(ViSession vi, ViConstString channel, ViAttr id,
                                ViReal64* value) override;  // 131
  ViStatus setAttributeViReal64(ViSession vi, ViConstString channel, ViAttr id,
                                ViReal64 value) override;  // 132
  // Unlike the other unsupported operations, this returns 0xBFFA0011 without recording it, so the
  // session's error information is not changed.
  ViStatus setAttributeViReal64Array(ViSession vi, ViConstString channel, ViAttr id, ViInt32 count,
                                     const ViReal64* values) override;  // 133
  ViStatus checkAttributeViReal64(ViSession vi, ViConstString channel, ViAttr id,
                                  ViReal64 value) override;  // 134
  ViStatus getAttributeViString(ViSession vi, ViConstString channel, ViAttr id, ViInt32 bufferSize,
                                ViChar* value) override;  // 135
  ViStatus setAttributeViString(ViSession vi, ViConstString channel, ViAttr id,
                                ViConstString value) override;  // 136
  ViStatus checkAttributeViString(ViSession vi, ViConstString channel, ViAttr id,
                                  ViConstString value) override;  // 137
  ViStatus getAttributeViSession(ViSession vi, ViConstString channel, ViAttr id,
                                 ViSession* value) override;  // 138
  ViStatus setAttributeViSession(ViSession vi, ViConstString channel, ViAttr id,
                                 ViSession value) override;  // 139
  ViStatus checkAttributeViSession(ViSession vi, ViConstString channel, ViAttr id,
                                   ViSession value) override;  // 140
  ViStatus getAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr id,
                                 ViBoolean* value) override;  // 141
  ViStatus setAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr id,
                                 ViBoolean value) override;  // 142
  ViStatus checkAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr id,
                                   ViBoolean value) override;  // 143
  ViStatus getAttributeWithOptionsViInt32(ViSession vi, ViConstString channel, ViAttr id,
                                          std::uint32_t options, ViInt32* value) override;  // 144
  ViStatus getAttributeWithOptionsViInt64(ViSession vi, ViConstString channel, ViAttr id,
                                          std::uint32_t options, ViInt64* value) override;  // 145
  ViStatus getAttributeWithOptionsViSession(ViSession vi, ViConstString channel, ViAttr id,
                                            std::uint32_t options, ViSession* value) override;  // 146
  ViStatus getAttributeWithOptionsViReal64(ViSession vi, ViConstString channel, ViAttr id,
                                           std::uint32_t options, ViReal64* value) override;  // 147
  ViStatus getAttributeWithOptionsViString(ViSession vi, ViConstString channel, ViAttr id,
                                           std::uint32_t options, ViInt32 bufferSize,
                                           ViChar* value) override;  // 148
  ViStatus getAttributeWithOptionsViBoolean(ViSession vi, ViConstString channel, ViAttr id,
                                            std::uint32_t options, ViBoolean* value) override;  // 149
  // Looks the id up in attributeMap_. An unknown id is recorded as an error, while a null or empty
  // channel resets every instance instead of one. The reset's own status is returned unrecorded.
  ViStatus resetAttribute(ViSession vi, ViConstString channel, ViAttr id) override;             // 150
  // Passes includeDefaulted to attributeMap_ and returns its status unrecorded; vi is not used.
  ViStatus resetAllAttributes(ViSession vi, ViBoolean includeDefaulted) override;               // 151
  // The three configuration-list operations record and return the configuration-lists error on
  // every call, without reading their other arguments.
  ViStatus createConfigurationList(ViSession vi, ViAddr list, ViInt32 count, ViAddr attributes,
                                   ViBoolean setAsActive) override;                    // 152
  ViStatus createConfigurationListStep(ViSession vi, ViBoolean setAsActive) override;  // 153
  ViStatus deleteConfigurationList(ViSession vi, ViAddr list) override;                // 154
  // Every operation from calStart down to calMeasureRISDistribution answers not-supported, and
  // output pointers such as count, year or temperature are left unwritten.
  ViStatus calStart(ViSession vi, ViConstString password) override;                    // 155
  ViStatus calEnd(ViSession vi, ViInt32 action) override;                              // 156
  ViStatus calChangePassword(ViSession vi, ViConstString oldPassword,
                             ViConstString newPassword) override;                // 157
  ViStatus calFetchCount(ViSession vi, ViInt32 which, ViInt32* count) override;  // 158
  ViStatus calFetchDate(ViSession vi, ViInt32 calibrationType, ViInt32* year, ViInt32* month,
                        ViInt32* day) override;                                                         // 159
  ViStatus calFetchTemperature(ViSession vi, ViInt32 calibrationType, ViReal64* temperature) override;  // 160
  ViStatus calFetchMiscInfo(ViSession vi, ViChar* info) override;                                       // 161
  ViStatus calFetchInternalReference(ViSession vi, ViInt32 which, ViReal64* value) override;            // 162
  ViStatus calStoreMiscInfo(ViSession vi, ViConstString info) override;                                 // 163
  ViStatus calStoreInternalReference(ViSession vi, ViInt32 which, ViReal64 value) override;             // 164
  // calibrate reads a result below 0 as failure and one above 0 as a warning; the default
  // not-supported error therefore ends calibrate before its reset.
  ViStatus calSelfCalibrate(ViSession vi, ViConstString channelList, ViInt32 option) override;          // 165
  ViStatus calAdjustRange(ViSession vi, ViConstString channelList, ViReal64 range,
                          ViReal64 value) override;  // 166
  ViStatus calAdjustFrequencyResponse(ViSession vi, ViConstString channelList, ViReal64 value1,
                                      ViReal64 value2, ViReal64 value3) override;              // 167
  ViStatus calAdjustVCXO(ViSession vi, ViReal64 value) override;                               // 168
  ViStatus calAdjustDCM(ViSession vi, ViConstString channelList, ViReal64 value) override;     // 169
  ViStatus calAdjustOffset(ViSession vi, ViConstString channelList, ViReal64 value) override;  // 170
  ViStatus calAdjustOffsetRange(ViSession vi, ViConstString channelList, ViReal64 range,
                                ViReal64 value) override;  // 171
  ViStatus calAdjustAccessoryGainAndOffset(ViSession vi, ViConstString channelList, ViReal64 value1,
                                           ViReal64 value2, ViReal64 value3) override;               // 172
  ViStatus calSetAccessorySource(ViSession vi, ViConstString channelList, ViInt32 source) override;  // 173
  ViStatus calAdjustCompensationAttenuator(ViSession vi, ViConstString channelList,
                                           ViReal64 value) override;                          // 174
  ViStatus calAdjustInternalReference(ViSession vi, ViInt32 which, ViReal64 value) override;  // 175
  ViStatus calRouteInternalReference(ViSession vi, ViInt32 which, ViInt32 route) override;    // 176
  ViStatus calMeasureRISDistribution(ViSession vi, ViConstString channelList, ViInt32 count1,
                                     ViReal64* values, ViInt32 count2, ViAddr further) override;     // 177
  // pokeSATCR and getStreamEndpointHandle answer not-supported; handle is not written.
  ViStatus pokeSATCR(ViSession vi, ViInt32 value1, ViInt32 value2) override;                         // 178
  ViStatus getStreamEndpointHandle(ViSession vi, ViConstString stream, ViAddr handle) override;      // 179
  // count may be null, in which case the list is only parsed. The parser's failures come back
  // unrecorded, and a missing parser without an error status gives the internal error.
  ViStatus parseNumberOfChannels(ViSession vi, ViConstString channelList, ViInt32* count) override;  // 180
  // interleaved gets 2 when the general fetch-interleaved attribute is set, or when the IQ one is
  // set and dataType is 1 to 8. Otherwise it gets 1, which also stays in place after a failed
  // attribute read.
  ViStatus isFetchInterleaved(ViSession vi, std::uint32_t dataType, ViInt32* interleaved) override;  // 181
  // The register, serial, EEPROM, EEPROM-map, memory, equalization, frequency-response, download,
  // timestamp and coefficient operations from here through getNormalizationCoefficients answer
  // not-supported. They write nothing to their output pointers or ViAddr arguments.
  ViStatus readRegister(ViSession vi, ViInt32 space, ViInt32 offset, ViAddr value) override;         // 182
  ViStatus writeRegister(ViSession vi, ViInt32 space, ViInt32 offset, ViInt32 value) override;       // 183
  ViStatus writeSerial(ViSession vi, ViInt32 port, ViInt32 address, ViInt32 count, ViInt32 value,
                       ViAddr further1, ViAddr further2, ViAddr further3, ViAddr further4) override;  // 184
  ViStatus readSerial(ViSession vi, ViAddr data1, ViAddr data2, ViInt32 port, ViInt32 address,
                      ViAddr further1, ViAddr further2, ViAddr further3) override;  // 185
  ViStatus readEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data,
                      ViInt32 flags) override;  // 186
  ViStatus writeEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data,
                       ViInt32 flags) override;                                                        // 187
  ViStatus readTAVOEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data) override;         // 188
  ViStatus writeTAVOEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data) override;        // 189
  ViStatus getNumberOfEepromFields(ViSession vi, ViAddr map, ViInt32* count, ViInt32 which) override;  // 190
  ViStatus getConfiguredEepromFields(ViSession vi, ViAddr fields, ViInt32 value1, ViInt32 value2,
                                     ViInt32 value3) override;                               // 191
  ViStatus getEepromMap(ViSession vi, ViAddr map, ViInt32 value1, ViInt32 value2) override;  // 192
  ViStatus setEepromMapValue(ViSession vi, ViAddr map, ViInt32 value1, ViInt32 value2, ViInt32 value3,
                             ViReal64 value) override;                                            // 193
  ViStatus getEepromMapValue(ViSession vi, ViAddr map, ViReal64* value, ViInt32 field) override;  // 194
  ViStatus getEepromMapName(ViSession vi, ViAddr map, ViChar* name, ViInt32 field,
                            ViInt32 bufferSize) override;                                           // 195
  ViStatus flushEepromMap(ViSession vi, ViInt32 value1, ViInt32 value2) override;                   // 196
  ViStatus configureMemory(ViSession vi, ViInt32 value1, ViInt32 value2, ViInt32 value3) override;  // 197
  ViStatus memoryFetch(ViSession vi, ViAddr data, ViInt32 value1, ViInt32 value2, ViInt32 value3,
                       ViAddr further) override;  // 198
  ViStatus configureEqualizationFilterCoefficients(ViSession vi, ViConstString channelList, ViInt32 count,
                                                   const ViReal64* coefficients) override;  // 199
  ViStatus getEqualizationFilterCoefficients(ViSession vi, ViConstString channel, ViInt32 count,
                                             ViReal64* coefficients) override;  // 200
  ViStatus getFrequencyResponse(ViSession vi, ViConstString channel, ViInt32 bufferSize,
                                ViReal64* frequencies, ViReal64* amplitudes, ViAddr further1,
                                ViAddr further2) override;                                    // 201
  ViStatus downloadWave(ViSession vi, ViInt32 value1, ViInt32 value2, ViAddr data) override;  // 202
  ViStatus getStartTimestampInformation(ViSession vi, ViInt32* systemSecondsLow, ViInt32* systemSecondsHigh,
                                        ViInt32* systemNanosecondsLow, ViInt32* systemNanosecondsHigh,
                                        ViReal64* deviceTime) override;  // 203
  ViStatus getScalingCoefficients(ViSession vi, ViConstString channelList, ViInt32 bufferSize,
                                  CoefficientRecord* coefficients, ViInt32* numSets) override;  // 204
  ViStatus getNormalizationCoefficients(ViSession vi, ViConstString channelList, ViInt32 bufferSize,
                                        CoefficientRecord* coefficients, ViInt32* numSets) override;  // 205
  // The four reservedOperation methods take only the session and answer not-supported.
  ViStatus reservedOperation206(ViSession vi) override;                                               // 206
  ViStatus reservedOperation207(ViSession vi) override;                                               // 207
  // getRefTrigMasterTSCorrection, adjustRefTrigTS and digitalPotControl answer not-supported and
  // leave their outputs unwritten.
  ViStatus getRefTrigMasterTSCorrection(ViSession vi, ViInt32 value, ViAddr output1, ViAddr output2,
                                        ViReal64 input) override;                                // 208
  ViStatus adjustRefTrigTS(ViSession vi, ViInt32 value, ViAddr input1, ViAddr input2) override;  // 209
  ViStatus digitalPotControl(ViSession vi, ViInt32 value, ViBoolean enable) override;            // 210
  ViStatus reservedOperation211(ViSession vi) override;                                          // 211
  ViStatus reservedOperation212(ViSession vi) override;                                          // 212
  ViStatus fetchAndMeasure(ViSession vi, std::uint32_t channelIndex, ViInt32 measurement, ViBoolean fetch,
                           ViReal64 timeout) override;                             // 215
  ViStatus checkMeasurementSupport(ViSession vi) override;                         // 216
  // This default registers nothing in attributeMap_ and answers not-supported.
  ViStatus registerMeasurementAttributes(ViSession vi) override;                   // 219
  // Adds the wrapper to attributeMap_; a null wrapper is reported as out of memory, and the status
  // of the map's add passes through recordStatus.
  ViStatus addAttribute(ViSession vi, iAPIAttributeTypeless* attribute) override;  // 220
  ViStatus configureTriggerTV(ViSession vi, ViBoolean enableDCRestore, ViInt32 signalFormat, ViInt32 event,
                              ViInt32 lineNumber, ViInt32 polarity, ViInt32 coupling) override;  // 224
  ViStatus configureTriggerGlitch(ViSession vi, ViInt32 polarity, ViInt32 condition, ViInt32 coupling,
                                  ViReal64 level, ViReal64 width) override;  // 225
  ViStatus configureTriggerWidth(ViSession vi, ViInt32 polarity, ViInt32 condition, ViInt32 coupling,
                                 ViReal64 level, ViReal64 lowThreshold,
                                 ViReal64 highThreshold) override;  // 226
  ViStatus configureTriggerRunt(ViSession vi, ViInt32 polarity, ViInt32 coupling, ViReal64 lowThreshold,
                                ViReal64 highThreshold) override;                    // 227
  ViStatus resetMeasurementState() override;                                         // 228
  // Uses the same entry object and channel count as autoSetup.
  ViStatus getAutoSetup(ViSession vi) override;                                      // 229
  ViStatus updateMeasurementSettings(ViSession vi, ViConstString channel) override;  // 230

  // The channel count handed to each auto-setup call; it reads 0 until something sets
  // channelCount_.
  std::int32_t channelCount() const noexcept { return channelCount_; }
  // A new acquisition: every measurement engine fetches before it measures again.
  void markNewMeasurementData() noexcept;
  // The wrappers of the session's attributes.
  APIAttributeMap& attributeMap() noexcept { return attributeMap_; }

 protected:
  // The zero-based index of the channel that a channel's two-channel measurements use (its
  // WAVEX_ATTR_MEAS_OTHER_CHANNEL).
  ViStatus resolveOtherChannel(ViSession vi, ViConstString channel, std::uint32_t* index);

  // Records 0xBFFA0011 as the session's error information (keeping an error already held) and
  // returns it.
  static ViStatus notSupported(ViSession vi) noexcept;

  // Starts at 0; autoSetup and getAutoSetup pass the value current at each call to
  // autoSetupEntry_, so a change applies from the next call on.
  std::int32_t channelCount_ = 0;
  tMeasurementState measurementState_;
  // The one instance of the repeated capability "P2PStreams".
  const char* p2pStreamNames_ = "default";
  // The number of names in p2pStreamNames_: with the single name "default" it is 1, so the two
  // fields have to change together.
  std::int32_t p2pStreamCount_ = 1;
  // The only route to the wrappers for resetAttribute, resetAllAttributes, importAttributes,
  // exportAttributes and addAttribute, which look up and change attributes here by id.
  APIAttributeMap attributeMap_;
  // The run-time bindings and the auto-setup object, made on the first auto-setup request.
  wavexautosetup::AutoSetupEntry autoSetupEntry_;

 private:
  // Fills input `channel` for a measurement: fetched with the key, or (fetch false) a waveform
  // of NaN of the key's length.
  ViStatus fetchMeasurementInput(ViSession vi, std::uint32_t channel, const tMeasurementFetchKey& key,
                                 ViBoolean fetch, ViReal64 sampleRate, ViReal64 timeout);
  // The list's channel indices, the number of records to measure and of waveforms to fill.
  ViStatus selectMeasuredChannels(ViSession vi, ViConstString channelList, zuhtl::Vector<std::uint32_t>& indices,
                                  ViInt64* records, ViInt32* waveforms);
  // Measures every record and channel of the list (records outer) with measureOne(engine, k),
  // k counting results from 0; the record number is restored at the end.
  template <class MeasureOne>
  ViStatus measureEach(ViSession vi, ViConstString channelList, ViInt32 measurement, ViBoolean fetch,
                       ViReal64 timeout, bool failBeyondWaveforms, const MeasureOne& measureOne);
  // 0xBFFA402B when the channel list gives more than one waveform.
  ViStatus checkSingleWaveform(ViSession vi, ViConstString channel);
  // Makes the measurement state and parses the list into channel indices.
  ViStatus parseMeasuredChannels(ViSession vi, ViConstString channelList, zuhtl::Vector<std::uint32_t>& indices);
};

// The result of a self test as a code (0 passed, 1 failed) and a text in the session's language,
// into a buffer of 256 bytes; a text that cannot be produced gives 0xBFFA4001, recorded.
zuivi::ViStatus selfTestResultText(zuivi::ViSession vi, zuivi::ViBoolean passed, std::int16_t* result,
                                   zuivi::ViChar* message) noexcept;

// Check callback of the engine's "Simulate" attribute: a session keeps its simulation state; a
// write of the other state gives 0xBFFA0062.
zuivi::ViStatus checkSimulateValue(zuivi::ViSession vi, zuivi::ViConstString channel, zuivi::ViAttr id,
                                   zuivi::ViBoolean value);

}  // namespace wavexcommon

#endif
