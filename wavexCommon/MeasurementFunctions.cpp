// The exported waveform measurement functions: each runs the export frame around one
// measurement operation of the driver object; the reference levels are set through the engine.
#include "wavexCommon/ExportFrame.h"
#include "wavexSDI/utilities/StatusConversion.h"
#include "zusdo/fetch/WaveformInfo.h"

using wavexcommon::cwavexBase;
using wavexcommon::mergedStatus;
using wavexcommon::runClearingReserved;
using wavexcommon::runFrame;

namespace {

// Attribute ids that wavex4410_ConfigureRefLevels writes, one per reference level, each set with
// no channel (VI_NULL) and no flags.
constexpr ViAttr kAttrMeasLowRef = 1250608;
constexpr ViAttr kAttrMeasMidRef = 1250609;
constexpr ViAttr kAttrMeasHighRef = 1250607;
// Error messages recorded when setting the matching level fails; each is paired with its level in
// the levels table of wavex4410_ConfigureRefLevels.
constexpr ViInt32 kElaborationHighRef = 3182;
constexpr ViInt32 kElaborationMidRef = 3183;
constexpr ViInt32 kElaborationLowRef = 3184;

}  // namespace

// Forwards to the driver object's fetchMeasurement inside runFrame. The lambda captures every
// argument by reference, and timeout moves from the third argument here to the last one there.
// result receives one value per measured waveform, in the order measureEach visits them.
ViStatus wavex4410_FetchMeasurement(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                    ViInt32 scalarMeasurement, ViReal64 result[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchMeasurement(vi, channelList, scalarMeasurement, result, timeout);
  });
}

// Same frame as wavex4410_FetchMeasurement, but the method first enables the listed channels and
// initiates an acquisition, and only then fetches and measures.
ViStatus wavex4410_ReadMeasurement(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                   ViInt32 scalarMeasurement, ViReal64 result[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.readMeasurement(vi, channelList, scalarMeasurement, result, timeout);
  });
}

// Forwards the five statistics arrays and numInStats in the same order. The method rejects the
// first null one, with parameter positions counted from result at 5, which matches this signature.
ViStatus wavex4410_FetchMeasurementStats(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                         ViInt32 scalarMeasurement, ViReal64 result[], ViReal64 mean[],
                                         ViReal64 stdev[], ViReal64 min[], ViReal64 max[],
                                         ViInt32 numInStats[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchMeasurementStats(vi, channelList, scalarMeasurement, result, mean, stdev, min, max,
                                   numInStats, timeout);
  });
}

// An array measurement for every listed waveform. measWfm holds measWfmSize samples per waveform,
// back to back, and wfmInfo holds one record per waveform.
ViStatus wavex4410_FetchArrayMeasurement(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                         ViInt32 arrayMeasurement, ViInt32 measWfmSize, ViReal64 measWfm[],
                                         wavex4410_WaveformInfo wfmInfo[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    // The public record is the fetch's own (checked where the fetch functions are).
    return o.fetchArrayMeasurement(vi, channelList, arrayMeasurement, measWfmSize, measWfm,
                                   reinterpret_cast<WaveformInfo*>(wfmInfo), timeout);
  });
}

// Single-waveform read. The method refuses a null result, and then a channel that resolves to more
// than one waveform, before reading.
ViStatus wavex4410_WiroSingleReadMeasurement(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                             ViInt32 scalarMeasurement, ViReal64* result) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.wiroSingleReadMeasurement(vi, channelList, scalarMeasurement, result, timeout);
  });
}

// The fetch counterpart of wavex4410_WiroSingleReadMeasurement; no acquisition is started.
ViStatus wavex4410_WiroSingleFetchMeasurement(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                              ViInt32 scalarMeasurement, ViReal64* result) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.wiroSingleFetchMeasurement(vi, channelList, scalarMeasurement, result, timeout);
  });
}

// Scalar pointers rather than arrays, since only one waveform is measured. All six outputs are
// null checked before the channel is.
ViStatus wavex4410_WiroSingleFetchMeasurementStats(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                                   ViInt32 scalarMeasurement, ViReal64* result,
                                                   ViReal64* mean, ViReal64* stdev, ViReal64* min,
                                                   ViReal64* max, ViInt32* numInStats) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.wiroSingleFetchMeasurementStats(vi, channelList, scalarMeasurement, result, mean, stdev, min,
                                             max, numInStats, timeout);
  });
}

// The reserved pointers go to runClearingReserved instead of to the method. gain and offset are
// passed by name in the method's order, gain first, although this signature lists offset first, so
// each output still lands in its own place.
ViStatus wavex4410_WiroGenericFetchArrayMeasurement(ViSession vi, ViConstString channelList,
                                                    ViInt32 arrayMeasurement, ViInt32 measWfmSize,
                                                    ViInt32* actualSamples, ViReal64 timeout,
                                                    ViReal64* absoluteInitialX, ViReal64* relativeInitialX,
                                                    ViReal64* xIncrement, ViReal64* offset, ViReal64* gain,
                                                    uint64_t* reserved1, uint64_t* reserved2,
                                                    ViReal64 measWfm[]) {
  return runClearingReserved(vi, reserved1, reserved2, [&](cwavexBase& o) {
    return o.wiroGenericFetchArrayMeasurement(vi, channelList, arrayMeasurement, measWfmSize, actualSamples,
                                              absoluteInitialX, relativeInitialX, xIncrement, gain, offset,
                                              measWfm, timeout);
  });
}

// Array form of the previous function. Each per-waveform array needs one element per waveform of
// the channel list, and measWfm needs measWfmSize samples per waveform.
ViStatus wavex4410_WiroGenericMultiFetchArrayMeasurement(
    ViSession vi, ViConstString channelList, ViInt32 arrayMeasurement, ViInt32 measWfmSize,
    ViInt32 actualSamples[], ViReal64 timeout, ViReal64 absoluteInitialX[], ViReal64 relativeInitialX[],
    ViReal64 xIncrement[], ViReal64 offset[], ViReal64 gain[], uint64_t* reserved1, uint64_t* reserved2,
    ViReal64 measWfm[]) {
  return runClearingReserved(vi, reserved1, reserved2, [&](cwavexBase& o) {
    return o.wiroGenericMultiFetchArrayMeasurement(vi, channelList, arrayMeasurement, measWfmSize,
                                                   actualSamples, absoluteInitialX, relativeInitialX,
                                                   xIncrement, gain, offset, measWfm, timeout);
  });
}

// The method checks that the channel has at most one waveform and then measures record 0.
ViStatus wavex4410_FetchWaveformMeasurement(ViSession vi, ViConstString channel, ViInt32 measFunction,
                                            ViReal64* measurement) {
  return runFrame(
      vi, [&](cwavexBase& o) { return o.fetchWaveformMeasurement(vi, channel, measFunction, measurement); });
}

// Builds its frame by hand rather than through runFrame. Each step runs only while the merged
// status is non-negative, so a failed lock or revoke skips both the interchange check and the
// measurement.
ViStatus wavex4410_ReadWaveformMeasurement(ViSession vi, ViConstString channel, ViInt32 measFunction,
                                           ViInt32 maxTimeMilliseconds, ViReal64* measurement) {
  ViStatus result = mergedStatus(0, Ivi_LockSession(vi, VI_NULL));
  if (result >= 0) result = mergedStatus(result, wavexsdi::revokeRemoteControl(vi));
  if (result >= 0) {
    // The status of the interchange check is not merged into the result.
    IviScope_InterchangeCheck(vi, "wavex_ReadWaveformMeasurement");
    cwavexBase* object = nullptr;
    // The driver object pointer is dereferenced only after this call has succeeded.
    result = mergedStatus(result, wavexcommon::getDriverObject(vi, &object));
    if (result >= 0) {
      result = mergedStatus(result, object->readWaveformMeasurement(vi, channel, measFunction,
                                                                    maxTimeMilliseconds, measurement));
    }
  }
  // Reached on every path, after any outcome above.
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

// The method sets the fetch record to recordNumber and the number of records to 1, then measures
// with a zero timeout. measurements holds one value per measured waveform of the listed channels.
ViStatus wavex4410_FetchMultiWaveformMeasurement(ViSession vi, ViConstString channelList,
                                                 ViInt32 recordNumber, ViInt32 measFunction,
                                                 ViReal64 measurements[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchMultiWaveformMeasurement(vi, channelList, recordNumber, measFunction, measurements);
  });
}

// Like wavex4410_FetchMultiWaveformMeasurement, with statistics. The method null checks the six
// outputs at positions 5 to 10 before measuring.
ViStatus wavex4410_FetchWaveformMeasurementStats(ViSession vi, ViConstString channelList,
                                                 ViInt32 recordNumber, ViInt32 measFunction,
                                                 ViReal64 result[], ViReal64 mean[], ViReal64 stdev[],
                                                 ViReal64 min[], ViReal64 max[], ViInt32 numInStats[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchWaveformMeasurementStats(vi, channelList, recordNumber, measFunction, result, mean, stdev,
                                           min, max, numInStats);
  });
}

// The method goes through the generic multi fetch and supplies scratch storage for the outputs
// this signature lacks: absolute initial X, gain and offset.
ViStatus wavex4410_FetchWaveformMeasurementArray(ViSession vi, ViConstString channelList,
                                                 ViInt32 recordNumber, ViInt32 arrayMeasurement,
                                                 ViInt32 measWfmSize, ViReal64 measWfm[],
                                                 ViInt32 actualSamples[], ViReal64 initialX[],
                                                 ViReal64 xIncrement[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchWaveformMeasurementArray(vi, channelList, recordNumber, arrayMeasurement, measWfmSize,
                                           measWfm, actualSamples, initialX, xIncrement);
  });
}

// Reports the sample count an array measurement yields on the first channel that can give one,
// without fetching data. The count is 0 when no channel can give one.
ViStatus wavex4410_ActualMeasWfmSize(ViSession vi, ViInt32 arrayMeasurement, ViInt32* measWfmSize) {
  return runFrame(vi, [&](cwavexBase& o) { return o.actualMeasWfmSize(vi, arrayMeasurement, measWfmSize); });
}

// Clears the statistics of measFunction on both engines of every listed channel.
ViStatus wavex4410_ClearWaveformMeasurementStats(ViSession vi, ViConstString channelList,
                                                 ViInt32 measFunction) {
  return runFrame(
      vi, [&](cwavexBase& o) { return o.clearWaveformMeasurementStats(vi, channelList, measFunction); });
}

// Adds arrayMeasurement as a processing step on both engines of every listed channel, after
// refreshing that channel's settings.
ViStatus wavex4410_AddWaveformProcessing(ViSession vi, ViConstString channelList, ViInt32 arrayMeasurement) {
  return runFrame(vi,
                  [&](cwavexBase& o) { return o.addWaveformProcessing(vi, channelList, arrayMeasurement); });
}

// Removes every processing step from both engines of each listed channel and marks them so the
// next measurement fetches again.
ViStatus wavex4410_ClearWaveformProcessing(ViSession vi, ViConstString channelList) {
  return runFrame(vi, [&](cwavexBase& o) { return o.clearWaveformProcessing(vi, channelList); });
}

// Sets the three reference levels in the order low, mid, high and stops at the first failure;
// levels set before it keep their new values. Example: if mid fails, low already holds its new
// value, high is untouched, and position 3 is reported.
ViStatus wavex4410_ConfigureRefLevels(ViSession vi, ViReal64 low, ViReal64 mid, ViReal64 high) {
  ViStatus result = mergedStatus(0, Ivi_LockSession(vi, VI_NULL));
  if (result >= 0) result = mergedStatus(result, wavexsdi::revokeRemoteControl(vi));
  if (result >= 0) {
    // Warnings of the lock, the check and the sets are not kept.
    result = 0;
    // One row per level: the attribute to set, its value, its parameter position in this function
    // (vi is position 1) and its error message.
    struct Level {
      ViAttr id;
      ViReal64 value;
      ViInt32 position;
      ViInt32 elaboration;
    };
    const Level levels[] = {{kAttrMeasLowRef, low, 2, kElaborationLowRef},
                            {kAttrMeasMidRef, mid, 3, kElaborationMidRef},
                            {kAttrMeasHighRef, high, 4, kElaborationHighRef}};
    // On a failed set, error info is recorded with that level's position and message, and the
    // set's own status becomes the result.
    for (const Level& level : levels) {
      const ViStatus set = Ivi_SetAttributeViReal64(vi, VI_NULL, level.id, 0, level.value);
      if (set < 0) {
        wavexsdi::setErrorInfoWithElaboration(vi, VI_FALSE, set, Ivi_ParamPositionError(level.position),
                                              level.elaboration);
        result = set;
        break;
      }
    }
  }
  // Reached on every path, after any outcome above.
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}
