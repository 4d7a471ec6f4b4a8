// The driver object's operations: one virtual operation for each exported driver function,
// in the order of the object's operation table (232 slots; the destructor pair is slots 0 and 1).
// Apart from the destructors, the accessors of the cached input impedance and of the two list
// parsers, and the initialisation and close operations (which keep the argument order of the
// exported functions that call them), every operation takes the IVI session first and returns an
// IVI status: negative an error, positive a warning, 0 success. Operations never throw.
#ifndef WAVEXCOMMON_CWAVEXBASE_H
#define WAVEXCOMMON_CWAVEXBASE_H

#include <cstdint>

#include "support/iviengine/IviEngineTypes.h"

// Declared at global scope and incomplete here. This header uses it only through pointers. Code
// that reads or fills its fields must include its full definition, and a declaration inside the
// namespace would name a different type.
struct WaveformInfo;

namespace wavexcommon {

// Only pointers to these three types appear below, so their full definitions are not needed here.
class iAPIAttributeTypeless;
// Only fetchCore (slot 48) and fetchToDestination (slot 100) take this type.
class iFetchDestination;
// Only returned, by the two parser accessors (slots 222 and 223), and never passed in.
class tRepCapParser;

// The coefficient record of the scaling and normalization queries: offset and gain of one
// channel; the two further values are not written.
struct CoefficientRecord {
  // Field order is the record layout: offset first, then gain. Swapping these declarations would
  // swap the two values for every reader of the record.
  double offset;
  double gain;
  // The two trailing doubles keep each record four doubles wide. An array passed to slots 204 and
  // 205 therefore steps by four doubles per record, not two.
  double reserved1;
  double reserved2;
};

// Every operation is pure virtual, so a concrete driver must define all of them, the reserved
// slots included, before it can be created. Declaration order fixes each slot, so inserting or
// moving a declaration shifts every later slot number written here.
class cwavexBase {
 public:
  using ViStatus = zuivi::ViStatus;
  using ViSession = zuivi::ViSession;
  using ViAttr = zuivi::ViAttr;
  using ViInt32 = zuivi::ViInt32;
  using ViInt64 = zuivi::ViInt64;
  using ViReal64 = zuivi::ViReal64;
  using ViBoolean = zuivi::ViBoolean;
  using ViChar = zuivi::ViChar;
  using ViConstString = zuivi::ViConstString;
  using ViRsrc = zuivi::ViRsrc;
  using ViAddr = zuivi::ViAddr;

  // The class has no data members, so any state an implementation needs lives in the derived
  // class.
  cwavexBase() = default;
  // Because the copy operations are user-declared, no move constructor or move assignment is
  // declared implicitly. The object can be neither copied nor moved and is handled through
  // pointers.
  cwavexBase(const cwavexBase&) = delete;
  cwavexBase& operator=(const cwavexBase&) = delete;

  // 0, 1
  virtual ~cwavexBase() = default;

  // Session initialisation and close.
  virtual ViStatus iviInit(ViConstString resourceName, ViBoolean idQuery, ViBoolean reset,
                           ViSession vi) = 0;  // 2
  // Takes no session, so whatever it closes must come from the object's own state rather than from
  // an argument.
  virtual ViStatus iviClose() = 0;             // 3

  // Session state.
  virtual ViStatus commit(ViSession vi) = 0;                           // 4
  // Same shape as commit (slot 4): the session in, a status out.
  virtual ViStatus uncommit(ViSession vi) = 0;                         // 5
  // The state comes back through the pointer, which the caller must supply.
  virtual ViStatus getSessionState(ViSession vi, ViInt32* state) = 0;  // 6

  // Vertical and horizontal configuration.
  virtual ViStatus configureVertical(ViSession vi, ViConstString channelList, ViReal64 range, ViReal64 offset,
                                     ViInt32 coupling, ViReal64 probeAttenuation,
                                     ViBoolean enabled) = 0;  // 7
  // Has exactly the parameter list of configureVertical (slot 7), in the same order: channel list,
  // range, offset, coupling, probe attenuation, enabled.
  virtual ViStatus configureChannel(ViSession vi, ViConstString channelList, ViReal64 range, ViReal64 offset,
                                    ViInt32 coupling, ViReal64 probeAttenuation, ViBoolean enabled) = 0;  // 8
  // Impedance first, then maximum input frequency, both for a channel list. Compare
  // getCachedInputImpedance (slot 221), which takes neither a session nor a channel.
  virtual ViStatus configureChanCharacteristics(ViSession vi, ViConstString channelList,
                                                ViReal64 inputImpedance,
                                                ViReal64 maxInputFrequency) = 0;  // 9
  // Unlike the horizontal operations, the count here is 64-bit and the target is one channel name,
  // not a list. The finite parameter is a ViInt32, not a ViBoolean.
  virtual ViStatus configureNumberOfSamples(ViSession vi, ViConstString channel, ViInt32 finite,
                                            ViInt64 numberOfSamples) = 0;  // 10
  // Same shape as configureNumberOfSamples (slot 10), with a 64-bit record count.
  virtual ViStatus configureNumberOfRecords(ViSession vi, ViConstString channel, ViInt32 finite,
                                            ViInt64 numberOfRecords) = 0;                        // 11
  // An untyped address named reserved sits between the session and the rate.
  virtual ViStatus configureSampleRate(ViSession vi, ViAddr reserved, ViReal64 sampleRate) = 0;  // 12
  // minNumPoints is a ViInt32 here, as in every horizontal operation, so it cannot carry the
  // 64-bit counts of slots 10 and 11.
  virtual ViStatus configureHorizontalTiming(ViSession vi, ViInt32 minNumPoints, ViInt32 numRecords,
                                             ViBoolean enforceRealtime, ViReal64 minSampleRate,
                                             ViReal64 refPosition) = 0;                                // 13
  // The waveform count for the channel list comes back through numWaveforms.
  virtual ViStatus actualNumWfms(ViSession vi, ViConstString channelList, ViInt32* numWaveforms) = 0;  // 14
  // Same types in the same order as configureMultiHorizontal (slot 18). The ViInt32 that is
  // numRecords there is named ignored here.
  virtual ViStatus configureHorizontal(ViSession vi, ViInt32 minNumPoints, ViInt32 ignored,
                                       ViReal64 timePerRecord,
                                       ViReal64 refPosition) = 0;  // 15
  // Takes acquisitionStartTime where the other horizontal operations take refPosition, and has no
  // record count.
  virtual ViStatus configureAcquisitionRecord(ViSession vi, ViInt32 minNumPoints, ViReal64 timePerRecord,
                                              ViReal64 acquisitionStartTime) = 0;  // 16
  // Rate form of configureHorizontal: minSampleRate takes the place of timePerRecord. The second
  // parameter is again named ignored.
  virtual ViStatus configureHorizontalRate(ViSession vi, ViInt32 minNumPoints, ViInt32 ignored,
                                           ViReal64 minSampleRate, ViReal64 refPosition) = 0;  // 17
  // Multi-record form, with numRecords in the position that slot 15 names ignored.
  virtual ViStatus configureMultiHorizontal(ViSession vi, ViInt32 minNumPoints, ViInt32 numRecords,
                                            ViReal64 timePerRecord, ViReal64 refPosition) = 0;  // 18
  // Rate form of configureMultiHorizontal, with the same order as slot 17.
  virtual ViStatus configureMultiHorizontalRate(ViSession vi, ViInt32 minNumPoints, ViInt32 numRecords,
                                                ViReal64 minSampleRate, ViReal64 refPosition) = 0;  // 19
  // Three source names as strings, then one boolean.
  virtual ViStatus configureClock(ViSession vi, ViConstString inputClockSource,
                                  ViConstString outputClockSource, ViConstString clockSyncPulseSource,
                                  ViBoolean masterEnabled) = 0;                       // 20
  // A single real, with no channel list.
  virtual ViStatus adjustSampleClockRelativeDelay(ViSession vi, ViReal64 delay) = 0;  // 21
  // Output only: the record length comes back as a 32-bit value.
  virtual ViStatus actualRecordLength(ViSession vi, ViInt32* recordLength) = 0;       // 22
  // Output only, as a ViReal64. configureSampleRate (slot 12) is the operation that takes a rate
  // in.
  virtual ViStatus sampleRate(ViSession vi, ViReal64* rate) = 0;                      // 23

  // Triggers and signal export.
  virtual ViStatus configureTriggerEdge(ViSession vi, ViConstString source, ViReal64 level, ViInt32 slope,
                                        ViInt32 coupling, ViReal64 holdoff, ViReal64 delay) = 0;  // 24
  // The edge parameters of slot 24, with hysteresis inserted right after level.
  virtual ViStatus configureTriggerHysteresis(ViSession vi, ViConstString source, ViReal64 level,
                                              ViReal64 hysteresis, ViInt32 slope, ViInt32 coupling,
                                              ViReal64 holdoff, ViReal64 delay) = 0;  // 25
  // Window form: lowLevel and highLevel replace level, and windowMode replaces slope. Coupling,
  // holdoff and delay follow as in slot 24.
  virtual ViStatus configureTriggerWindow(ViSession vi, ViConstString source, ViReal64 lowLevel,
                                          ViReal64 highLevel, ViInt32 windowMode, ViInt32 coupling,
                                          ViReal64 holdoff,
                                          ViReal64 delay) = 0;  // 26
  // Video form with a source. configureTriggerTV (slot 224) takes the same values from
  // enableDCRestore through coupling, but no source, holdoff or delay.
  virtual ViStatus configureTriggerVideo(ViSession vi, ViConstString source, ViBoolean enableDCRestore,
                                         ViInt32 signalFormat, ViInt32 event, ViInt32 lineNumber,
                                         ViInt32 polarity, ViInt32 coupling, ViReal64 holdoff,
                                         ViReal64 delay) = 0;  // 27
  // Source, signal format, event and polarity only. The line number is set separately through slot
  // 29.
  virtual ViStatus configureTVTriggerSource(ViSession vi, ViConstString source, ViInt32 signalFormat,
                                            ViInt32 event,
                                            ViInt32 polarity) = 0;                      // 28
  // The line number alone, with no source.
  virtual ViStatus configureTVTriggerLineNumber(ViSession vi, ViInt32 lineNumber) = 0;  // 29
  // Full glitch form: source, level, width, polarity, condition, coupling, holdoff, delay.
  virtual ViStatus configureGlitchTriggerSource(ViSession vi, ViConstString source, ViReal64 level,
                                                ViReal64 width, ViInt32 polarity, ViInt32 condition,
                                                ViInt32 coupling, ViReal64 holdoff,
                                                ViReal64 delay) = 0;  // 30
  // Short glitch form: polarity and condition come before level and width, and there is no
  // coupling, holdoff or delay.
  virtual ViStatus configureGlitchTrigger(ViSession vi, ViConstString source, ViInt32 polarity,
                                          ViInt32 condition, ViReal64 level, ViReal64 width) = 0;  // 31
  // Full width form: one level and two thresholds, then polarity, condition, coupling, holdoff and
  // delay.
  virtual ViStatus configureWidthTriggerSource(ViSession vi, ViConstString source, ViReal64 level,
                                               ViReal64 lowThreshold, ViReal64 highThreshold,
                                               ViInt32 polarity, ViInt32 condition, ViInt32 coupling,
                                               ViReal64 holdoff,
                                               ViReal64 delay) = 0;  // 32
  // Short width form, in the order polarity, condition, level, lowThreshold, highThreshold. Slot
  // 226 matches it without the source and with coupling after condition.
  virtual ViStatus configureWidthTrigger(ViSession vi, ViConstString source, ViInt32 polarity,
                                         ViInt32 condition, ViReal64 level, ViReal64 lowThreshold,
                                         ViReal64 highThreshold) = 0;  // 33
  // The runt forms take two thresholds and no level or condition.
  virtual ViStatus configureRuntTriggerSource(ViSession vi, ViConstString source, ViReal64 lowThreshold,
                                              ViReal64 highThreshold, ViInt32 polarity, ViInt32 coupling,
                                              ViReal64 holdoff, ViReal64 delay) = 0;  // 34
  // Short runt form. Slot 227 drops the source and adds coupling after polarity.
  virtual ViStatus configureRuntTrigger(ViSession vi, ViConstString source, ViInt32 polarity,
                                        ViReal64 lowThreshold,
                                        ViReal64 highThreshold) = 0;                              // 35
  // Holdoff then delay, the order used by most trigger operations here.
  virtual ViStatus configureTriggerSoftware(ViSession vi, ViReal64 holdoff, ViReal64 delay) = 0;  // 36
  // Takes nothing beyond the session.
  virtual ViStatus configureTriggerImmediate(ViSession vi) = 0;                                   // 37
  // Source, slope, holdoff, delay. configureDigitalTrigger (slot 45) takes the slope alone.
  virtual ViStatus configureTriggerDigital(ViSession vi, ViConstString source, ViInt32 slope,
                                           ViReal64 holdoff,
                                           ViReal64 delay) = 0;  // 38
  // Delay comes before holdoff here, the reverse of the other trigger operations. Both are
  // ViReal64, so a call with the two swapped still compiles.
  virtual ViStatus configureTriggerSource(ViSession vi, ViConstString source, ViInt32 triggerType,
                                          ViReal64 delay,
                                          ViReal64 holdoff) = 0;                               // 39
  // Trigger type and holdoff only, with no delay.
  virtual ViStatus configureTrigger(ViSession vi, ViInt32 triggerType, ViReal64 holdoff) = 0;  // 40
  // Coupling alone, as a ViInt32.
  virtual ViStatus configureTriggerCoupling(ViSession vi, ViInt32 coupling) = 0;               // 41
  // The order is level, coupling, slope. The source form (slot 43) takes level then slope, with no
  // coupling.
  virtual ViStatus configureEdgeTrigger(ViSession vi, ViReal64 level, ViInt32 coupling,
                                        ViInt32 slope) = 0;  // 42
  virtual ViStatus configureEdgeTriggerSource(ViSession vi, ViConstString source, ViReal64 level,
                                              ViInt32 slope) = 0;  // 43
  // Coupling comes before slope here. In slot 25, slope comes before coupling.
  virtual ViStatus configureHysteresisTrigger(ViSession vi, ViReal64 level, ViReal64 hysteresis,
                                              ViInt32 coupling,
                                              ViInt32 slope) = 0;             // 44
  // Slope alone. Slot 38 is the form with source, holdoff and delay.
  virtual ViStatus configureDigitalTrigger(ViSession vi, ViInt32 slope) = 0;  // 45
  // Coupling comes before windowMode here, the reverse of slot 26.
  virtual ViStatus configureWindowTrigger(ViSession vi, ViReal64 lowLevel, ViReal64 highLevel,
                                          ViInt32 coupling,
                                          ViInt32 windowMode) = 0;                                // 46
  // The signal is a ViInt32 and the terminal is given by name.
  virtual ViStatus exportSignal(ViSession vi, ViInt32 signal, ViConstString outputTerminal) = 0;  // 47

  // Fetch and read. Timeouts in seconds (-1 no limit) unless named in milliseconds.
  virtual ViStatus fetchCore(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                             void* data, ViReal64 timeout, WaveformInfo* info,
                             iFetchDestination* destination) = 0;  // 48
  // commitFetch, fetchNL and read (slots 50, 51 and 78) share this exact signature: timeout before
  // numSamples, real samples, then WaveformInfo.
  virtual ViStatus fetch(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                         ViReal64* waveform, WaveformInfo* info) = 0;  // 49
  virtual ViStatus commitFetch(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                               ViReal64* waveform, WaveformInfo* info) = 0;  // 50
  virtual ViStatus fetchNL(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                           ViReal64* waveform, WaveformInfo* info) = 0;  // 51
  // The binary fetches keep fetch's timeout-first order but take 8-, 16- and 32-bit integer
  // samples. They have no separate gain or offset outputs, unlike slots 71 to 73.
  virtual ViStatus fetchBinary8(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                                std::int8_t* waveform, WaveformInfo* info) = 0;  // 52
  virtual ViStatus fetchBinary16(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                 ViInt32 numSamples, std::int16_t* waveform, WaveformInfo* info) = 0;  // 53
  virtual ViStatus fetchBinary32(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                 ViInt32 numSamples, ViInt32* waveform, WaveformInfo* info) = 0;  // 54
  // Same leading parameters as fetchCore (slot 48), in the same order: numSamples, dataType,
  // untyped data, timeout, info. There is no destination.
  virtual ViStatus fetchComplex(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                                void* data, ViReal64 timeout, WaveformInfo* info) = 0;  // 55
  // The target is an address, not a typed array, and an extra ViInt32 comes back through result.
  virtual ViStatus directDMAFetchBinary(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                        ViInt32 dataType, ViAddr target, ViReal64 timeout, WaveformInfo* info,
                                        ViInt32* result) = 0;  // 56
  // A trailing flag of true accepts a null sample array whatever the number of samples.
  virtual ViStatus wiroGenericMultiFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                         ViInt32 dataType, ViInt32* actualSamples, ViReal64 timeout,
                                         ViReal64* absoluteInitialX, ViReal64* relativeInitialX,
                                         ViReal64* xIncrement, ViReal64* gain, ViReal64* offset, void* data,
                                         ViBoolean allowNullData) = 0;  // 57
  // The first twelve parameters of wiroGenericMultiFetch (slot 57), in the same types and order,
  // without the trailing flag.
  virtual ViStatus wiroGenericFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                    ViInt32 dataType, ViInt32* actualSamples, ViReal64 timeout,
                                    ViReal64* absoluteInitialX, ViReal64* relativeInitialX,
                                    ViReal64* xIncrement, ViReal64* gain, ViReal64* offset,
                                    void* data) = 0;                                           // 58
  // Takes a 32-bit count of milliseconds, not the ViReal64 seconds of the fetch timeouts.
  virtual ViStatus waitForAcquisitionToFinish(ViSession vi, ViInt32 timeoutMilliseconds) = 0;  // 59

  // Acquisition.
  virtual ViStatus configureAcquisition(ViSession vi, ViInt32 acquisitionType) = 0;      // 60
  // Same signature as configureAcquisition (slot 60).
  virtual ViStatus configureAcquisitionType(ViSession vi, ViInt32 acquisitionType) = 0;  // 61
  // The mode comes back through the pointer.
  virtual ViStatus sampleMode(ViSession vi, ViInt32* mode) = 0;                          // 62
  // Takes a ViInt32 limit in milliseconds and returns actualPoints, initialX and xIncrement.
  // fetchWaveform (slot 69) returns the same three with no time parameter.
  virtual ViStatus readWaveform(ViSession vi, ViConstString channel, ViInt32 waveformSize,
                                ViInt32 maxTimeMilliseconds, ViReal64* waveform, ViInt32* actualPoints,
                                ViReal64* initialX, ViReal64* xIncrement) = 0;       // 63
  virtual ViStatus initiateAcquisition(ViSession vi) = 0;                            // 64
  virtual ViStatus abort(ViSession vi) = 0;                                          // 65
  // The status comes back as a ViInt32.
  virtual ViStatus acquisitionStatus(ViSession vi, ViInt32* status) = 0;             // 66
  virtual ViStatus sendSWTrigger(ViSession vi) = 0;                                  // 67
  // Like sendSWTrigger (slot 67), plus a ViInt32 named whichTrigger.
  virtual ViStatus sendSoftwareTriggerEdge(ViSession vi, ViInt32 whichTrigger) = 0;  // 68
  virtual ViStatus fetchWaveform(ViSession vi, ViConstString channel, ViInt32 waveformSize,
                                 ViReal64* waveform, ViInt32* actualPoints, ViReal64* initialX,
                                 ViReal64* xIncrement) = 0;  // 69
  // Adds an offset between the channel and the size. Otherwise it matches slot 69.
  virtual ViStatus fetchWaveformFromOffset(ViSession vi, ViConstString channel, ViInt32 offset,
                                           ViInt32 waveformSize, ViReal64* waveform, ViInt32* actualPoints,
                                           ViReal64* initialX, ViReal64* xIncrement) = 0;  // 70
  // The integer forms of slot 70 also return gain and scalingOffset through pointers.
  virtual ViStatus fetchBinary8Waveform(ViSession vi, ViConstString channel, ViInt32 offset,
                                        ViInt32 waveformSize, std::int8_t* waveform, ViInt32* actualPoints,
                                        ViReal64* initialX, ViReal64* xIncrement, ViReal64* gain,
                                        ViReal64* scalingOffset) = 0;  // 71
  virtual ViStatus fetchBinary16Waveform(ViSession vi, ViConstString channel, ViInt32 offset,
                                         ViInt32 waveformSize, std::int16_t* waveform, ViInt32* actualPoints,
                                         ViReal64* initialX, ViReal64* xIncrement, ViReal64* gain,
                                         ViReal64* scalingOffset) = 0;  // 72
  virtual ViStatus fetchBinary32Waveform(ViSession vi, ViConstString channel, ViInt32 offset,
                                         ViInt32 waveformSize, ViInt32* waveform, ViInt32* actualPoints,
                                         ViReal64* initialX, ViReal64* xIncrement, ViReal64* gain,
                                         ViReal64* scalingOffset) = 0;  // 73
  // The multi-record forms take a channel list and a record number before the offset. The rest
  // matches slots 71 to 73.
  virtual ViStatus fetchMultiBinary8Waveform(ViSession vi, ViConstString channelList, ViInt32 recordNumber,
                                             ViInt32 offset, ViInt32 waveformSize, std::int8_t* waveform,
                                             ViInt32* actualPoints, ViReal64* initialX, ViReal64* xIncrement,
                                             ViReal64* gain, ViReal64* scalingOffset) = 0;  // 74
  virtual ViStatus fetchMultiBinary16Waveform(ViSession vi, ViConstString channelList, ViInt32 recordNumber,
                                              ViInt32 offset, ViInt32 waveformSize, std::int16_t* waveform,
                                              ViInt32* actualPoints, ViReal64* initialX, ViReal64* xIncrement,
                                              ViReal64* gain, ViReal64* scalingOffset) = 0;  // 75
  virtual ViStatus fetchMultiBinary32Waveform(ViSession vi, ViConstString channelList, ViInt32 recordNumber,
                                              ViInt32 offset, ViInt32 waveformSize, ViInt32* waveform,
                                              ViInt32* actualPoints, ViReal64* initialX, ViReal64* xIncrement,
                                              ViReal64* gain, ViReal64* scalingOffset) = 0;  // 76
  // Real multi-record form, without gain or scalingOffset, as in slot 70.
  virtual ViStatus fetchMultiWaveform(ViSession vi, ViConstString channelList, ViInt32 recordNumber,
                                      ViInt32 offset, ViInt32 waveformSize, ViReal64* waveform,
                                      ViInt32* actualPoints, ViReal64* initialX,
                                      ViReal64* xIncrement) = 0;  // 77
  virtual ViStatus read(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                        ViReal64* waveform, WaveformInfo* info) = 0;  // 78
  // Same parameters as fetchComplex (slot 55).
  virtual ViStatus readIntoArray(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                 ViInt32 dataType, void* data, ViReal64 timeout,
                                 WaveformInfo* info) = 0;  // 79
  // Same twelve parameters as wiroGenericFetch (slot 58).
  virtual ViStatus wiroGenericMultiRead(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                        ViInt32 dataType, ViInt32* actualSamples, ViReal64 timeout,
                                        ViReal64* absoluteInitialX, ViReal64* relativeInitialX,
                                        ViReal64* xIncrement, ViReal64* gain, ViReal64* offset,
                                        void* data) = 0;  // 80
  // The same list again. The four generic fetch and read operations without the flag differ only
  // in their slot.
  virtual ViStatus wiroGenericRead(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                   ViInt32 dataType, ViInt32* actualSamples, ViReal64 timeout,
                                   ViReal64* absoluteInitialX, ViReal64* relativeInitialX,
                                   ViReal64* xIncrement, ViReal64* gain, ViReal64* offset,
                                   void* data) = 0;  // 81

  // Waveform measurements.
  virtual ViStatus actualMeasWfmSize(ViSession vi, ViInt32 arrayMeasurement, ViInt32* size) = 0;  // 82
  // Clears for a channel list. addWaveformProcessing (slot 84) adds one array measurement at a
  // time to such a list.
  virtual ViStatus clearWaveformProcessing(ViSession vi, ViConstString channelList) = 0;          // 83
  virtual ViStatus addWaveformProcessing(ViSession vi, ViConstString channelList,
                                         ViInt32 arrayMeasurement) = 0;  // 84
  virtual ViStatus fetchMultiWaveformMeasurement(ViSession vi, ViConstString channelList,
                                                 ViInt32 recordNumber, ViInt32 measurement,
                                                 ViReal64* results) = 0;  // 85
  // Single channel, one result. readWaveformMeasurement (slot 87) adds a millisecond limit before
  // the result.
  virtual ViStatus fetchWaveformMeasurement(ViSession vi, ViConstString channel, ViInt32 measurement,
                                            ViReal64* result) = 0;  // 86
  virtual ViStatus readWaveformMeasurement(ViSession vi, ViConstString channel, ViInt32 measurement,
                                           ViInt32 maxTimeMilliseconds, ViReal64* result) = 0;  // 87
  // Writes results, means, standard deviations, minimums and maximums through five pointers, and
  // the count through numInStats.
  virtual ViStatus fetchWaveformMeasurementStats(ViSession vi, ViConstString channelList,
                                                 ViInt32 recordNumber, ViInt32 measurement, ViReal64* results,
                                                 ViReal64* means, ViReal64* standardDeviations,
                                                 ViReal64* minimums, ViReal64* maximums,
                                                 ViInt32* numInStats) = 0;  // 88
  virtual ViStatus clearWaveformMeasurementStats(ViSession vi, ViConstString channelList,
                                                 ViInt32 measurement) = 0;  // 89
  // capacity precedes data. actualSamples, initialX and xIncrement come back through pointers.
  virtual ViStatus fetchWaveformMeasurementArray(ViSession vi, ViConstString channelList,
                                                 ViInt32 recordNumber, ViInt32 arrayMeasurement,
                                                 ViInt32 capacity, ViReal64* data, ViInt32* actualSamples,
                                                 ViReal64* initialX,
                                                 ViReal64* xIncrement) = 0;  // 90
  // The measurement operations from here take the timeout last, as a ViReal64 in seconds, unlike
  // slot 87's milliseconds.
  virtual ViStatus readMeasurement(ViSession vi, ViConstString channelList, ViInt32 measurement,
                                   ViReal64* results,
                                   ViReal64 timeout) = 0;  // 91
  // Same parameters as readMeasurement (slot 91).
  virtual ViStatus fetchMeasurement(ViSession vi, ViConstString channelList, ViInt32 measurement,
                                    ViReal64* results, ViReal64 timeout) = 0;  // 92
  // The statistic outputs of slot 88, without a record number and with the timeout last.
  virtual ViStatus fetchMeasurementStats(ViSession vi, ViConstString channelList, ViInt32 measurement,
                                         ViReal64* results, ViReal64* means, ViReal64* standardDeviations,
                                         ViReal64* minimums, ViReal64* maximums, ViInt32* numInStats,
                                         ViReal64 timeout) = 0;  // 93
  // WaveformInfo takes the place of the x outputs of slot 90.
  virtual ViStatus fetchArrayMeasurement(ViSession vi, ViConstString channelList, ViInt32 arrayMeasurement,
                                         ViInt32 capacity, ViReal64* data, WaveformInfo* info,
                                         ViReal64 timeout) = 0;  // 94
  // Single-channel forms of slots 91 and 92, each writing one real.
  virtual ViStatus wiroSingleReadMeasurement(ViSession vi, ViConstString channel, ViInt32 measurement,
                                             ViReal64* result, ViReal64 timeout) = 0;  // 95
  virtual ViStatus wiroSingleFetchMeasurement(ViSession vi, ViConstString channel, ViInt32 measurement,
                                              ViReal64* result, ViReal64 timeout) = 0;  // 96
  // Single-channel form of slot 93, with one value per statistic.
  virtual ViStatus wiroSingleFetchMeasurementStats(ViSession vi, ViConstString channel, ViInt32 measurement,
                                                   ViReal64* result, ViReal64* mean,
                                                   ViReal64* standardDeviation, ViReal64* minimum,
                                                   ViReal64* maximum, ViInt32* numInStats,
                                                   ViReal64 timeout) = 0;  // 97
  // The x, gain and offset outputs of slot 57 with a real data array, and the timeout last.
  virtual ViStatus wiroGenericMultiFetchArrayMeasurement(ViSession vi, ViConstString channelList,
                                                         ViInt32 arrayMeasurement, ViInt32 capacity,
                                                         ViInt32* actualSamples, ViReal64* absoluteInitialX,
                                                         ViReal64* relativeInitialX, ViReal64* xIncrement,
                                                         ViReal64* gain, ViReal64* offset, ViReal64* data,
                                                         ViReal64 timeout) = 0;  // 98
  // Same types and order as slot 98, with one channel instead of a list.
  virtual ViStatus wiroGenericFetchArrayMeasurement(ViSession vi, ViConstString channel,
                                                    ViInt32 arrayMeasurement, ViInt32 capacity,
                                                    ViInt32* actualSamples, ViReal64* absoluteInitialX,
                                                    ViReal64* relativeInitialX, ViReal64* xIncrement,
                                                    ViReal64* gain, ViReal64* offset, ViReal64* data,
                                                    ViReal64 timeout) = 0;  // 99
  // Like fetchCore (slot 48) with the destination in place of data and info, and the timeout last.
  virtual ViStatus fetchToDestination(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                      ViInt32 dataType, iFetchDestination* destination,
                                      ViReal64 timeout) = 0;  // 100
  // Session only.
  virtual ViStatus completeFetch(ViSession vi) = 0;           // 101

  // Calibration data, reset, self test and revision.
  virtual ViStatus setDDCFilterCoefficients(ViSession vi, ViConstString channel, ViInt32 filter,
                                            ViInt32 numCoefficients,
                                            const ViReal64* coefficients) = 0;                         // 102
  // These EEPROM setters take float, not ViReal64. Each has a getter three slots later: 103 and
  // 106, 104 and 107, 105 and 108.
  virtual ViStatus calSetSerialDACVoltageEeprom(ViSession vi, float voltage) = 0;                      // 103
  virtual ViStatus calSetADCVoltageEeprom(ViSession vi, float voltage1, float voltage2) = 0;           // 104
  // count floats are read from a const array.
  virtual ViStatus calSetFREeprom(ViSession vi, ViInt32 count, const float* coefficients) = 0;         // 105
  // The getters write through float pointers.
  virtual ViStatus calGetSerialDACVoltageEeprom(ViSession vi, float* voltage) = 0;                     // 106
  virtual ViStatus calGetADCVoltageEeprom(ViSession vi, float* voltage1, float* voltage2) = 0;         // 107
  // The caller supplies room for count floats.
  virtual ViStatus calGetFREeprom(ViSession vi, ViInt32 count, float* coefficients) = 0;               // 108
  // reset and resetDevice share one signature, and neither takes a channel.
  virtual ViStatus reset(ViSession vi) = 0;                                                            // 109
  virtual ViStatus resetDevice(ViSession vi) = 0;                                                      // 110
  // Same parameters as calSelfCalibrate (slot 165): a channel list and a ViInt32 option.
  virtual ViStatus calibrate(ViSession vi, ViConstString channelList, ViInt32 option) = 0;             // 111
  // The result is 16-bit. message has no size parameter, so the caller's buffer must hold whatever
  // is written.
  virtual ViStatus selfTest(ViSession vi, std::int16_t* result, ViChar* message) = 0;                  // 112
  // Two text buffers, neither with a size.
  virtual ViStatus revisionQuery(ViSession vi, ViChar* driverRevision, ViChar* firmwareRevision) = 0;  // 113
  virtual ViStatus probeCompensationSignalStart(ViSession vi) = 0;                                     // 114
  virtual ViStatus probeCompensationSignalStop(ViSession vi) = 0;                                      // 115
  // A start and stop pair, session only, like slots 114 and 115.
  virtual ViStatus skeilonSignalStart(ViSession vi) = 0;                                               // 116
  virtual ViStatus skeilonSignalStop(ViSession vi) = 0;                                                // 117
  virtual ViStatus autoSetup(ViSession vi) = 0;                                                        // 118
  virtual ViStatus enableChannelsForRead(ViSession vi, ViConstString channelList) = 0;                 // 119
  // Paired with importAttributes (slot 121). Both take only the session.
  virtual ViStatus exportAttributes(ViSession vi) = 0;                                                 // 120
  virtual ViStatus importAttributes(ViSession vi) = 0;                                                 // 121

  // Channel names, errors and attributes over channel and stream lists.
  virtual ViStatus getChannelName(ViSession vi, ViInt32 index, ViInt32 bufferSize, ViChar* name) = 0;  // 122
  // Takes a string of indices rather than slot 122's single index, and writes names into one
  // buffer of bufferSize.
  virtual ViStatus getChannelNameFromString(ViSession vi, ViConstString indices, ViInt32 bufferSize,
                                            ViChar* names) = 0;                             // 123
  // errorMessage has no size parameter.
  virtual ViStatus errorQuery(ViSession vi, ViInt32* errorCode, ViChar* errorMessage) = 0;  // 124
  // From here the attribute operations come as get, set and check for each type: get writes
  // through a pointer, while set and check take the value.
  virtual ViStatus getAttributeViInt32(ViSession vi, ViConstString channel, ViAttr id,
                                       ViInt32* value) = 0;  // 125
  virtual ViStatus setAttributeViInt32(ViSession vi, ViConstString channel, ViAttr id,
                                       ViInt32 value) = 0;  // 126
  virtual ViStatus checkAttributeViInt32(ViSession vi, ViConstString channel, ViAttr id,
                                         ViInt32 value) = 0;  // 127
  virtual ViStatus getAttributeViInt64(ViSession vi, ViConstString channel, ViAttr id,
                                       ViInt64* value) = 0;  // 128
  virtual ViStatus setAttributeViInt64(ViSession vi, ViConstString channel, ViAttr id,
                                       ViInt64 value) = 0;  // 129
  virtual ViStatus checkAttributeViInt64(ViSession vi, ViConstString channel, ViAttr id,
                                         ViInt64 value) = 0;  // 130
  virtual ViStatus getAttributeViReal64(ViSession vi, ViConstString channel, ViAttr id,
                                        ViReal64* value) = 0;  // 131
  virtual ViStatus setAttributeViReal64(ViSession vi, ViConstString channel, ViAttr id,
                                        ViReal64 value) = 0;  // 132
  // The only array setter: count values from a const array.
  virtual ViStatus setAttributeViReal64Array(ViSession vi, ViConstString channel, ViAttr id, ViInt32 count,
                                             const ViReal64* values) = 0;  // 133
  virtual ViStatus checkAttributeViReal64(ViSession vi, ViConstString channel, ViAttr id,
                                          ViReal64 value) = 0;  // 134
  // The only plain getter that takes a buffer size.
  virtual ViStatus getAttributeViString(ViSession vi, ViConstString channel, ViAttr id, ViInt32 bufferSize,
                                        ViChar* value) = 0;  // 135
  virtual ViStatus setAttributeViString(ViSession vi, ViConstString channel, ViAttr id,
                                        ViConstString value) = 0;  // 136
  virtual ViStatus checkAttributeViString(ViSession vi, ViConstString channel, ViAttr id,
                                          ViConstString value) = 0;  // 137
  virtual ViStatus getAttributeViSession(ViSession vi, ViConstString channel, ViAttr id,
                                         ViSession* value) = 0;  // 138
  virtual ViStatus setAttributeViSession(ViSession vi, ViConstString channel, ViAttr id,
                                         ViSession value) = 0;  // 139
  virtual ViStatus checkAttributeViSession(ViSession vi, ViConstString channel, ViAttr id,
                                           ViSession value) = 0;  // 140
  virtual ViStatus getAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr id,
                                         ViBoolean* value) = 0;  // 141
  virtual ViStatus setAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr id,
                                         ViBoolean value) = 0;  // 142
  virtual ViStatus checkAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr id,
                                           ViBoolean value) = 0;  // 143
  // The options forms repeat the six getters with a std::uint32_t options before the output. This
  // differs from the ViInt32 options taken by the attribute wrappers.
  virtual ViStatus getAttributeWithOptionsViInt32(ViSession vi, ViConstString channel, ViAttr id,
                                                  std::uint32_t options, ViInt32* value) = 0;  // 144
  virtual ViStatus getAttributeWithOptionsViInt64(ViSession vi, ViConstString channel, ViAttr id,
                                                  std::uint32_t options, ViInt64* value) = 0;  // 145
  virtual ViStatus getAttributeWithOptionsViSession(ViSession vi, ViConstString channel, ViAttr id,
                                                    std::uint32_t options, ViSession* value) = 0;  // 146
  virtual ViStatus getAttributeWithOptionsViReal64(ViSession vi, ViConstString channel, ViAttr id,
                                                   std::uint32_t options, ViReal64* value) = 0;  // 147
  virtual ViStatus getAttributeWithOptionsViString(ViSession vi, ViConstString channel, ViAttr id,
                                                   std::uint32_t options, ViInt32 bufferSize,
                                                   ViChar* value) = 0;  // 148
  virtual ViStatus getAttributeWithOptionsViBoolean(ViSession vi, ViConstString channel, ViAttr id,
                                                    std::uint32_t options, ViBoolean* value) = 0;  // 149
  // One attribute on one channel. Slot 151 covers all attributes.
  virtual ViStatus resetAttribute(ViSession vi, ViConstString channel, ViAttr id) = 0;             // 150
  // includeDefaulted has the name and type of the parameter of resetIfSetByUser in the attribute
  // wrappers.
  virtual ViStatus resetAllAttributes(ViSession vi, ViBoolean includeDefaulted) = 0;               // 151

  // Configuration lists.
  virtual ViStatus createConfigurationList(ViSession vi, ViAddr list, ViInt32 count, ViAddr attributes,
                                           ViBoolean setAsActive) = 0;                    // 152
  // Only a setAsActive flag, with no list address, unlike slots 152 and 154.
  virtual ViStatus createConfigurationListStep(ViSession vi, ViBoolean setAsActive) = 0;  // 153
  virtual ViStatus deleteConfigurationList(ViSession vi, ViAddr list) = 0;                // 154

  // Calibration.
  virtual ViStatus calStart(ViSession vi, ViConstString password) = 0;  // 155
  virtual ViStatus calEnd(ViSession vi, ViInt32 action) = 0;            // 156
  // The old password comes first, then the new one.
  virtual ViStatus calChangePassword(ViSession vi, ViConstString oldPassword,
                                     ViConstString newPassword) = 0;                // 157
  virtual ViStatus calFetchCount(ViSession vi, ViInt32 which, ViInt32* count) = 0;  // 158
  // The date comes back as three ViInt32 outputs.
  virtual ViStatus calFetchDate(ViSession vi, ViInt32 calibrationType, ViInt32* year, ViInt32* month,
                                ViInt32* day) = 0;  // 159
  virtual ViStatus calFetchTemperature(ViSession vi, ViInt32 calibrationType,
                                       ViReal64* temperature) = 0;                                 // 160
  // info has no size parameter. calStoreMiscInfo (slot 163) takes the same text in.
  virtual ViStatus calFetchMiscInfo(ViSession vi, ViChar* info) = 0;                               // 161
  // Paired with slot 164: both take which; this one writes value through a pointer, while slot 164
  // takes it directly.
  virtual ViStatus calFetchInternalReference(ViSession vi, ViInt32 which, ViReal64* value) = 0;    // 162
  virtual ViStatus calStoreMiscInfo(ViSession vi, ViConstString info) = 0;                         // 163
  virtual ViStatus calStoreInternalReference(ViSession vi, ViInt32 which, ViReal64 value) = 0;     // 164
  virtual ViStatus calSelfCalibrate(ViSession vi, ViConstString channelList, ViInt32 option) = 0;  // 165
  // calAdjustRange and calAdjustOffsetRange (slot 171) both take range then value.
  virtual ViStatus calAdjustRange(ViSession vi, ViConstString channelList, ViReal64 range,
                                  ViReal64 value) = 0;  // 166
  // Three reals, the same shape as calAdjustAccessoryGainAndOffset (slot 172).
  virtual ViStatus calAdjustFrequencyResponse(ViSession vi, ViConstString channelList, ViReal64 value1,
                                              ViReal64 value2, ViReal64 value3) = 0;              // 167
  virtual ViStatus calAdjustVCXO(ViSession vi, ViReal64 value) = 0;                               // 168
  virtual ViStatus calAdjustDCM(ViSession vi, ViConstString channelList, ViReal64 value) = 0;     // 169
  virtual ViStatus calAdjustOffset(ViSession vi, ViConstString channelList, ViReal64 value) = 0;  // 170
  virtual ViStatus calAdjustOffsetRange(ViSession vi, ViConstString channelList, ViReal64 range,
                                        ViReal64 value) = 0;  // 171
  virtual ViStatus calAdjustAccessoryGainAndOffset(ViSession vi, ViConstString channelList, ViReal64 value1,
                                                   ViReal64 value2, ViReal64 value3) = 0;               // 172
  // The source is a ViInt32, not a name.
  virtual ViStatus calSetAccessorySource(ViSession vi, ViConstString channelList, ViInt32 source) = 0;  // 173
  virtual ViStatus calAdjustCompensationAttenuator(ViSession vi, ViConstString channelList,
                                                   ViReal64 value) = 0;                          // 174
  virtual ViStatus calAdjustInternalReference(ViSession vi, ViInt32 which, ViReal64 value) = 0;  // 175
  virtual ViStatus calRouteInternalReference(ViSession vi, ViInt32 which, ViInt32 route) = 0;    // 176
  // Each count precedes the data it goes with: count1 the real array, count2 the address.
  virtual ViStatus calMeasureRISDistribution(ViSession vi, ViConstString channelList, ViInt32 count1,
                                             ViReal64* values, ViInt32 count2, ViAddr further) = 0;  // 177

  // Registers, serial lines, EEPROM, memory and filters.
  virtual ViStatus pokeSATCR(ViSession vi, ViInt32 value1, ViInt32 value2) = 0;                         // 178
  // The handle comes back through an untyped address.
  virtual ViStatus getStreamEndpointHandle(ViSession vi, ViConstString stream, ViAddr handle) = 0;      // 179
  virtual ViStatus parseNumberOfChannels(ViSession vi, ViConstString channelList, ViInt32* count) = 0;  // 180
  // dataType is a std::uint32_t here, while the fetch operations take it as ViInt32. interleaved
  // is a ViInt32, not a ViBoolean.
  virtual ViStatus isFetchInterleaved(ViSession vi, std::uint32_t dataType, ViInt32* interleaved) = 0;  // 181
  // The read returns the value through an address, while writeRegister (slot 183) takes a ViInt32.
  virtual ViStatus readRegister(ViSession vi, ViInt32 space, ViInt32 offset, ViAddr value) = 0;         // 182
  virtual ViStatus writeRegister(ViSession vi, ViInt32 space, ViInt32 offset, ViInt32 value) = 0;       // 183
  // The serial pair orders its parameters differently: port and address come first for the write,
  // but after two data addresses for the read.
  virtual ViStatus writeSerial(ViSession vi, ViInt32 port, ViInt32 address, ViInt32 count, ViInt32 value,
                               ViAddr further1, ViAddr further2, ViAddr further3,
                               ViAddr further4) = 0;  // 184
  virtual ViStatus readSerial(ViSession vi, ViAddr data1, ViAddr data2, ViInt32 port, ViInt32 address,
                              ViAddr further1, ViAddr further2, ViAddr further3) = 0;  // 185
  // readEeprom and writeEeprom share parameters. The forms in slots 188 and 189 have no flags.
  virtual ViStatus readEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data,
                              ViInt32 flags) = 0;  // 186
  virtual ViStatus writeEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data,
                               ViInt32 flags) = 0;                                                  // 187
  virtual ViStatus readTAVOEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data) = 0;   // 188
  virtual ViStatus writeTAVOEeprom(ViSession vi, ViInt32 address, ViInt32 count, ViAddr data) = 0;  // 189
  // which comes last, after the count pointer.
  virtual ViStatus getNumberOfEepromFields(ViSession vi, ViAddr map, ViInt32* count,
                                           ViInt32 which) = 0;  // 190
  virtual ViStatus getConfiguredEepromFields(ViSession vi, ViAddr fields, ViInt32 value1, ViInt32 value2,
                                             ViInt32 value3) = 0;                               // 191
  virtual ViStatus getEepromMap(ViSession vi, ViAddr map, ViInt32 value1, ViInt32 value2) = 0;  // 192
  // Three ViInt32 values, then the real. getEepromMapValue (slot 194) puts the value pointer
  // before the field.
  virtual ViStatus setEepromMapValue(ViSession vi, ViAddr map, ViInt32 value1, ViInt32 value2, ViInt32 value3,
                                     ViReal64 value) = 0;                                            // 193
  virtual ViStatus getEepromMapValue(ViSession vi, ViAddr map, ViReal64* value, ViInt32 field) = 0;  // 194
  // bufferSize comes last, after field, unlike getAttributeViString, which puts it before the
  // buffer.
  virtual ViStatus getEepromMapName(ViSession vi, ViAddr map, ViChar* name, ViInt32 field,
                                    ViInt32 bufferSize) = 0;                                           // 195
  virtual ViStatus flushEepromMap(ViSession vi, ViInt32 value1, ViInt32 value2) = 0;                   // 196
  virtual ViStatus configureMemory(ViSession vi, ViInt32 value1, ViInt32 value2, ViInt32 value3) = 0;  // 197
  virtual ViStatus memoryFetch(ViSession vi, ViAddr data, ViInt32 value1, ViInt32 value2, ViInt32 value3,
                               ViAddr further) = 0;  // 198
  // Sets from a const array for a channel list. Slot 200 reads into a writable array for a single
  // channel.
  virtual ViStatus configureEqualizationFilterCoefficients(ViSession vi, ViConstString channelList,
                                                           ViInt32 count,
                                                           const ViReal64* coefficients) = 0;  // 199
  virtual ViStatus getEqualizationFilterCoefficients(ViSession vi, ViConstString channel, ViInt32 count,
                                                     ViReal64* coefficients) = 0;  // 200
  // bufferSize comes first, then two real arrays and two untyped addresses.
  virtual ViStatus getFrequencyResponse(ViSession vi, ViConstString channel, ViInt32 bufferSize,
                                        ViReal64* frequencies, ViReal64* amplitudes, ViAddr further1,
                                        ViAddr further2) = 0;                                    // 201
  virtual ViStatus downloadWave(ViSession vi, ViInt32 value1, ViInt32 value2, ViAddr data) = 0;  // 202

  // Timestamps and coefficients.
  virtual ViStatus getStartTimestampInformation(ViSession vi, ViInt32* systemSecondsLow,
                                                ViInt32* systemSecondsHigh, ViInt32* systemNanosecondsLow,
                                                ViInt32* systemNanosecondsHigh,
                                                ViReal64* deviceTime) = 0;  // 203
  // Both coefficient queries take the same parameters. numSets comes back through a pointer.
  virtual ViStatus getScalingCoefficients(ViSession vi, ViConstString channelList, ViInt32 bufferSize,
                                          CoefficientRecord* coefficients, ViInt32* numSets) = 0;  // 204
  virtual ViStatus getNormalizationCoefficients(ViSession vi, ViConstString channelList, ViInt32 bufferSize,
                                                CoefficientRecord* coefficients,
                                                ViInt32* numSets) = 0;  // 205
  // Slots 206, 207, 211 and 212 are reached by no exported function.
  virtual ViStatus reservedOperation206(ViSession vi) = 0;  // 206
  // The reserved operations stay declared and pure virtual. Removing any of them would renumber
  // every later slot.
  virtual ViStatus reservedOperation207(ViSession vi) = 0;  // 207
  // input is the only ViReal64, passed last after two output addresses.
  virtual ViStatus getRefTrigMasterTSCorrection(ViSession vi, ViInt32 value, ViAddr output1, ViAddr output2,
                                                ViReal64 input) = 0;                                // 208
  virtual ViStatus adjustRefTrigTS(ViSession vi, ViInt32 value, ViAddr input1, ViAddr input2) = 0;  // 209
  virtual ViStatus digitalPotControl(ViSession vi, ViInt32 value, ViBoolean enable) = 0;            // 210
  virtual ViStatus reservedOperation211(ViSession vi) = 0;                                          // 211
  virtual ViStatus reservedOperation212(ViSession vi) = 0;                                          // 212
  // Has no timeout, unlike fetchCore. numSamples, dataType, data and info match that operation.
  virtual ViStatus cachedFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                               void* data, WaveformInfo* info) = 0;        // 213
  virtual ViStatus requestPrivilege(ViSession vi, ViInt32 privilege) = 0;  // 214
  // channelIndex is a std::uint32_t index, not a channel name. fetch is a ViBoolean.
  virtual ViStatus fetchAndMeasure(ViSession vi, std::uint32_t channelIndex, ViInt32 measurement,
                                   ViBoolean fetch, ViReal64 timeout) = 0;  // 215
  virtual ViStatus checkMeasurementSupport(ViSession vi) = 0;               // 216

  // Attribute registration and the attribute map.
  virtual ViStatus registerAttributes(ViSession vi) = 0;             // 217
  virtual ViStatus invalidateDependentAttributes(ViSession vi) = 0;  // 218
  virtual ViStatus registerMeasurementAttributes(ViSession vi) = 0;  // 219
  // Takes ownership of the wrapper, also when it fails.
  virtual ViStatus addAttribute(ViSession vi, iAPIAttributeTypeless* attribute) = 0;  // 220

  // Accessors: the input impedance read at initialisation and the session's list parsers. A parser
  // that does not exist (before initialisation, after close) comes back null with 0xBFFA4001 in
  // the status.
  virtual ViReal64 getCachedInputImpedance() = 0;                   // 221
  // Both parser accessors take a status pointer and no session.
  virtual tRepCapParser* getChannelParser(ViStatus* status) = 0;    // 222
  virtual tRepCapParser* getP2PStreamParser(ViStatus* status) = 0;  // 223

  // Trigger configuration without the source.
  virtual ViStatus configureTriggerTV(ViSession vi, ViBoolean enableDCRestore, ViInt32 signalFormat,
                                      ViInt32 event, ViInt32 lineNumber, ViInt32 polarity,
                                      ViInt32 coupling) = 0;  // 224
  // Source-less glitch form: the values of slot 31 with coupling after condition.
  virtual ViStatus configureTriggerGlitch(ViSession vi, ViInt32 polarity, ViInt32 condition, ViInt32 coupling,
                                          ViReal64 level, ViReal64 width) = 0;  // 225
  virtual ViStatus configureTriggerWidth(ViSession vi, ViInt32 polarity, ViInt32 condition, ViInt32 coupling,
                                         ViReal64 level, ViReal64 lowThreshold,
                                         ViReal64 highThreshold) = 0;  // 226
  // Source-less runt form, with coupling after polarity.
  virtual ViStatus configureTriggerRunt(ViSession vi, ViInt32 polarity, ViInt32 coupling,
                                        ViReal64 lowThreshold,
                                        ViReal64 highThreshold) = 0;  // 227

  // Measurement state and auto-setup.
  virtual ViStatus resetMeasurementState() = 0;                                         // 228
  // Session only, like autoSetup (slot 118).
  virtual ViStatus getAutoSetup(ViSession vi) = 0;                                      // 229
  // Takes a single channel name.
  virtual ViStatus updateMeasurementSettings(ViSession vi, ViConstString channel) = 0;  // 230

  // Initialisation with a given bitfile path; the ID-query flag is not used.
  virtual ViStatus iviInitWithExtensions(ViConstString resourceName, ViBoolean idQuery, ViBoolean reset,
                                         ViSession vi,
                                         ViConstString bitfilePath) = 0;  // 231
};

}  // namespace wavexcommon

#endif
