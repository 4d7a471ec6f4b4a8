// The exported fetch and read functions: each runs the export frame around one fetch or read
// operation of the driver object; the test for invalid elements is a composite of its own.
#include <cstddef>

#include "wavexCommon/ExportFrame.h"
#include "wavexSDI/utilities/StatusConversion.h"
#include "zusdo/fetch/WaveformInfo.h"

using wavexcommon::cwavexBase;
using wavexcommon::mergedStatus;
using wavexcommon::recordError;
using wavexcommon::runClearingReserved;
using wavexcommon::runFrame;
using wavexcommon::runUnlocked;

// records() hands the caller's array to the driver object as WaveformInfo without copying, so the
// two records must agree in size and in the offsets checked here. A change to either layout then
// breaks the build instead of shifting fields at run time.
static_assert(sizeof(wavex4410_WaveformInfo) == sizeof(WaveformInfo) &&
                  offsetof(wavex4410_WaveformInfo, actualSamples) == offsetof(WaveformInfo, actualSamples) &&
                  offsetof(wavex4410_WaveformInfo, gain) == offsetof(WaveformInfo, gain),
              "the public waveform record is the fetch's own");

namespace {

// Message number of the elaboration recorded when wavex4410_DirectDMAFetchBinary is given no
// result pointer.
constexpr ViInt32 kElaborationNullDirectDmaResult = 3176;

// A reinterpretation, not a conversion: a null array stays null, and only the static_assert above
// makes the two layouts match.
WaveformInfo* records(wavex4410_WaveformInfo* info) noexcept { return reinterpret_cast<WaveformInfo*>(info); }

}  // namespace

// runFrame locks the session, revokes remote control and finds the driver object before the call.
// A warning from those steps is kept unless the operation returns an error, and the session is
// unlocked after both success and failure.
ViStatus wavex4410_Fetch(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                         ViReal64 waveform[], wavex4410_WaveformInfo waveformInfo[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetch(vi, channelList, timeout, numSamples, waveform, records(waveformInfo));
  });
}

// Takes the same arguments as Fetch and hands them to the object's read.
ViStatus wavex4410_Read(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                        ViReal64 waveform[], wavex4410_WaveformInfo waveformInfo[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.read(vi, channelList, timeout, numSamples, waveform, records(waveformInfo));
  });
}

// Takes the same arguments as Fetch and hands them to the object's commitFetch, inside the same
// frame.
ViStatus wavex4410_CommitFetch(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                               ViReal64 waveform[], wavex4410_WaveformInfo waveformInfo[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.commitFetch(vi, channelList, timeout, numSamples, waveform, records(waveformInfo));
  });
}

// Takes no lock and no remote-control check; it only finds the driver object. A warning from the
// lookup outranks a later warning from fetchNL, and only an error from fetchNL replaces it.
ViStatus wavex4410_FetchNL(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                           ViReal64 waveform[], wavex4410_WaveformInfo waveformInfo[]) {
  cwavexBase* object = nullptr;
  const ViStatus found = wavexcommon::getDriverObject(vi, &object);
  if (found < 0) return found;
  return mergedStatus(found, object->fetchNL(vi, channelList, timeout, numSamples, waveform, records(waveformInfo)));
}

// The binary fetches differ only in the element type of the array and in the object method; the
// arrays are passed through as given.
ViStatus wavex4410_FetchBinary8(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                                ViInt8 waveform[], wavex4410_WaveformInfo waveformInfo[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchBinary8(vi, channelList, timeout, numSamples, waveform, records(waveformInfo));
  });
}

// 16-bit counterpart of FetchBinary8, in the same frame.
ViStatus wavex4410_FetchBinary16(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                                 ViInt16 waveform[], wavex4410_WaveformInfo waveformInfo[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchBinary16(vi, channelList, timeout, numSamples, waveform, records(waveformInfo));
  });
}

// 32-bit counterpart of FetchBinary8, in the same frame.
ViStatus wavex4410_FetchBinary32(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                                 ViInt32 waveform[], wavex4410_WaveformInfo waveformInfo[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchBinary32(vi, channelList, timeout, numSamples, waveform, records(waveformInfo));
  });
}

// Complex samples go to the shared fetchComplex with data type 1003, a pair of reals per sample
// (16 bytes by sampleElementSize). The timeout moves after the array, in that method's order.
ViStatus wavex4410_FetchComplex(ViSession vi, ViConstString channelList, ViReal64 timeout, ViInt32 numSamples,
                                ViReal64 waveform[], wavex4410_WaveformInfo waveformInfo[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchComplex(vi, channelList, numSamples, 1003, waveform, timeout, records(waveformInfo));
  });
}

// Data type 1001 selects pairs of 16-bit integers, 4 bytes per sample, so each sample takes two
// elements of the ViInt16 array.
ViStatus wavex4410_FetchComplexBinary16(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                        ViInt32 numSamples, ViInt16 waveform[],
                                        wavex4410_WaveformInfo waveformInfo[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchComplex(vi, channelList, numSamples, 1001, waveform, timeout, records(waveformInfo));
  });
}

// Takes no timeout; the waveform array is untyped, so only dataType fixes its element layout.
ViStatus wavex4410_CachedFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                               void* waveform, wavex4410_WaveformInfo waveformInfo[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.cachedFetch(vi, channelList, numSamples, dataType, waveform, records(waveformInfo));
  });
}

// The point count and the x axis come back through three out-pointers, which are passed on without
// a null check here.
ViStatus wavex4410_FetchWaveform(ViSession vi, ViConstString channel, ViInt32 waveformSize, ViReal64 waveform[],
                                 ViInt32* actualPoints, ViReal64* initialX, ViReal64* xIncrement) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchWaveform(vi, channel, waveformSize, waveform, actualPoints, initialX, xIncrement);
  });
}

// The time limit is an integer count of milliseconds, unlike the real timeout of Read.
ViStatus wavex4410_ReadWaveform(ViSession vi, ViConstString channel, ViInt32 waveformSize,
                                ViInt32 maxTimeMilliseconds, ViReal64 waveform[], ViInt32* actualPoints,
                                ViReal64* initialX, ViReal64* xIncrement) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.readWaveform(vi, channel, waveformSize, maxTimeMilliseconds, waveform, actualPoints, initialX,
                          xIncrement);
  });
}

// Same as FetchWaveform, with a starting offset passed on to the object.
ViStatus wavex4410_FetchWaveformFromOffset(ViSession vi, ViConstString channel, ViInt32 offset, ViInt32 waveformSize,
                                           ViReal64 waveform[], ViInt32* actualPoints, ViReal64* initialX,
                                           ViReal64* xIncrement) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchWaveformFromOffset(vi, channel, offset, waveformSize, waveform, actualPoints, initialX,
                                     xIncrement);
  });
}

// The binary waveform fetches add gain and scalingOffset out-pointers to the single-channel
// outputs.
ViStatus wavex4410_FetchBinary8Waveform(ViSession vi, ViConstString channel, ViInt32 offset, ViInt32 waveformSize,
                                        ViInt8 waveform[], ViInt32* actualPoints, ViReal64* initialX,
                                        ViReal64* xIncrement, ViReal64* gain, ViReal64* scalingOffset) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchBinary8Waveform(vi, channel, offset, waveformSize, waveform, actualPoints, initialX, xIncrement,
                                  gain, scalingOffset);
  });
}

// 16-bit counterpart of FetchBinary8Waveform.
ViStatus wavex4410_FetchBinary16Waveform(ViSession vi, ViConstString channel, ViInt32 offset, ViInt32 waveformSize,
                                         ViInt16 waveform[], ViInt32* actualPoints, ViReal64* initialX,
                                         ViReal64* xIncrement, ViReal64* gain, ViReal64* scalingOffset) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchBinary16Waveform(vi, channel, offset, waveformSize, waveform, actualPoints, initialX, xIncrement,
                                   gain, scalingOffset);
  });
}

// 32-bit counterpart of FetchBinary8Waveform.
ViStatus wavex4410_FetchBinary32Waveform(ViSession vi, ViConstString channel, ViInt32 offset, ViInt32 waveformSize,
                                         ViInt32 waveform[], ViInt32* actualPoints, ViReal64* initialX,
                                         ViReal64* xIncrement, ViReal64* gain, ViReal64* scalingOffset) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchBinary32Waveform(vi, channel, offset, waveformSize, waveform, actualPoints, initialX, xIncrement,
                                   gain, scalingOffset);
  });
}

// recordNumber, offset and waveformSize pass through; the per-waveform outputs are arrays instead
// of single cells.
ViStatus wavex4410_FetchMultiWaveform(ViSession vi, ViConstString channelList, ViInt32 recordNumber, ViInt32 offset,
                                      ViInt32 waveformSize, ViReal64 waveform[], ViInt32 actualPoints[],
                                      ViReal64 initialX[], ViReal64 xIncrement[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchMultiWaveform(vi, channelList, recordNumber, offset, waveformSize, waveform, actualPoints,
                                initialX, xIncrement);
  });
}

// Multi-waveform counterpart of FetchBinary8Waveform, with gain and scalingOffset as arrays as
// well.
ViStatus wavex4410_FetchMultiBinary8Waveform(ViSession vi, ViConstString channelList, ViInt32 recordNumber,
                                             ViInt32 offset, ViInt32 waveformSize, ViInt8 waveform[],
                                             ViInt32 actualPoints[], ViReal64 initialX[], ViReal64 xIncrement[],
                                             ViReal64 gain[], ViReal64 scalingOffset[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchMultiBinary8Waveform(vi, channelList, recordNumber, offset, waveformSize, waveform, actualPoints,
                                       initialX, xIncrement, gain, scalingOffset);
  });
}

ViStatus wavex4410_FetchMultiBinary16Waveform(ViSession vi, ViConstString channelList, ViInt32 recordNumber,
                                              ViInt32 offset, ViInt32 waveformSize, ViInt16 waveform[],
                                              ViInt32 actualPoints[], ViReal64 initialX[], ViReal64 xIncrement[],
                                              ViReal64 gain[], ViReal64 scalingOffset[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchMultiBinary16Waveform(vi, channelList, recordNumber, offset, waveformSize, waveform, actualPoints,
                                        initialX, xIncrement, gain, scalingOffset);
  });
}

ViStatus wavex4410_FetchMultiBinary32Waveform(ViSession vi, ViConstString channelList, ViInt32 recordNumber,
                                              ViInt32 offset, ViInt32 waveformSize, ViInt32 waveform[],
                                              ViInt32 actualPoints[], ViReal64 initialX[], ViReal64 xIncrement[],
                                              ViReal64 gain[], ViReal64 scalingOffset[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.fetchMultiBinary32Waveform(vi, channelList, recordNumber, offset, waveformSize, waveform, actualPoints,
                                        initialX, xIncrement, gain, scalingOffset);
  });
}

// Every argument but the session is ignored; the error is recorded without taking the lock or
// looking up the driver object.
ViStatus wavex4410_FetchMultiMinMaxWaveform(ViSession vi, ViConstString, ViInt32, ViInt32, ViInt32, ViReal64[],
                                            ViReal64[], ViInt32[], ViReal64[], ViReal64[]) {
  return recordError(vi, wavexcommon::kErrorNotSupported);
}

// runClearingReserved sets both reserved cells to 0 after the lock and remote check pass and
// before the object lookup, so they read 0 even when the lookup or the fetch fails. A null
// reserved pointer is skipped.
ViStatus wavex4410_WiroGenericFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                                    ViInt32* actualSamples, ViReal64 timeout, ViReal64* absoluteInitialX,
                                    ViReal64* relativeInitialX, ViReal64* xIncrement, ViReal64* offset,
                                    ViReal64* gain, uint64_t* reserved1, uint64_t* reserved2, void* waveform) {
  return runClearingReserved(vi, reserved1, reserved2, [&](cwavexBase& o) {
    return o.wiroGenericFetch(vi, channelList, numSamples, dataType, actualSamples, timeout, absoluteInitialX,
                              relativeInitialX, xIncrement, gain, offset, waveform);
  });
}

// Read counterpart of WiroGenericFetch, in the same reserved-clearing frame.
ViStatus wavex4410_WiroGenericRead(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                                   ViInt32* actualSamples, ViReal64 timeout, ViReal64* absoluteInitialX,
                                   ViReal64* relativeInitialX, ViReal64* xIncrement, ViReal64* offset,
                                   ViReal64* gain, uint64_t* reserved1, uint64_t* reserved2, void* waveform) {
  return runClearingReserved(vi, reserved1, reserved2, [&](cwavexBase& o) {
    return o.wiroGenericRead(vi, channelList, numSamples, dataType, actualSamples, timeout, absoluteInitialX,
                             relativeInitialX, xIncrement, gain, offset, waveform);
  });
}

// Unlike the multi read below, the object's multi fetch takes a final VI_FALSE argument.
ViStatus wavex4410_WiroGenericMultiFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                         ViInt32 dataType, ViInt32 actualSamples[], ViReal64 timeout,
                                         ViReal64 absoluteInitialX[], ViReal64 relativeInitialX[],
                                         ViReal64 xIncrement[], ViReal64 offset[], ViReal64 gain[],
                                         uint64_t* reserved1, uint64_t* reserved2, void* waveform) {
  return runClearingReserved(vi, reserved1, reserved2, [&](cwavexBase& o) {
    return o.wiroGenericMultiFetch(vi, channelList, numSamples, dataType, actualSamples, timeout, absoluteInitialX,
                                   relativeInitialX, xIncrement, gain, offset, waveform, VI_FALSE);
  });
}

ViStatus wavex4410_WiroGenericMultiRead(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                        ViInt32 dataType, ViInt32 actualSamples[], ViReal64 timeout,
                                        ViReal64 absoluteInitialX[], ViReal64 relativeInitialX[],
                                        ViReal64 xIncrement[], ViReal64 offset[], ViReal64 gain[],
                                        uint64_t* reserved1, uint64_t* reserved2, void* waveform) {
  return runClearingReserved(vi, reserved1, reserved2, [&](cwavexBase& o) {
    return o.wiroGenericMultiRead(vi, channelList, numSamples, dataType, actualSamples, timeout, absoluteInitialX,
                                  relativeInitialX, xIncrement, gain, offset, waveform);
  });
}

// Built by hand so that a null result pointer records the null-pointer error together with
// elaboration 3176. That error is returned without an object lookup.
ViStatus wavex4410_DirectDMAFetchBinary(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                        ViInt32 numSamples, ViInt32 dataType, ViAddr target,
                                        wavex4410_WaveformInfo* waveformInfo, ViInt32* result) {
  ViStatus status = mergedStatus(0, Ivi_LockSession(vi, VI_NULL));
  if (status >= 0) {
    status = mergedStatus(status, wavexsdi::revokeRemoteControl(vi));
    if (status >= 0 && result == nullptr) {
      wavexsdi::setErrorInfoWithElaboration(vi, VI_FALSE, wavexcommon::kErrorNullPointer, 0,
                                            kElaborationNullDirectDmaResult);
      status = wavexcommon::kErrorNullPointer;
    } else if (status >= 0) {
      // A warning from the lock or the remote check carries into runUnlocked and survives unless
      // the fetch returns an error; target and waveformInfo are not checked here.
      status = runUnlocked(vi, status, [&](cwavexBase& o) {
        return o.directDMAFetchBinary(vi, channelList, numSamples, dataType, target, timeout, records(waveformInfo),
                                      result);
      });
    }
  }
  // As in runFrame, the unlock follows even a failed lock.
  Ivi_UnlockSession(vi, VI_NULL);
  return status;
}

// The wait's time limit is an integer count of milliseconds, passed through unchanged.
ViStatus wavex4410_WaitForAcquisitionToFinish(ViSession vi, ViInt32 maxTimeMilliseconds) {
  return runFrame(vi, [&](cwavexBase& o) { return o.waitForAcquisitionToFinish(vi, maxTimeMilliseconds); });
}

// Uses only the lock and the remote check of the frame; the engine classifies the value, so no
// driver object is looked up.
ViStatus wavex4410_IsInvalidWfmElement(ViSession vi, ViReal64 elementValue, ViBoolean* isInvalid) {
  ViStatus status = mergedStatus(0, Ivi_LockSession(vi, VI_NULL));
  if (status >= 0) status = mergedStatus(status, wavexsdi::revokeRemoteControl(vi));
  // A null out-pointer is recorded for the session and ends the test before classification.
  if (status >= 0 && isInvalid == nullptr) status = recordError(vi, wavexcommon::kErrorNullPointer);
  if (status >= 0) {
    // Starts as normal, so only a type the engine reports can mark the value invalid.
    ViInt32 kind = IVI_VAL_TYPE_NORMAL;
    status = mergedStatus(status, Ivi_GetViReal64Type(elementValue, &kind));
    // Only NaN counts as invalid; any other type the engine reports yields VI_FALSE. *isInvalid is
    // left untouched when the classification fails.
    if (status >= 0) *isInvalid = kind == IVI_VAL_TYPE_NAN ? VI_TRUE : VI_FALSE;
  }
  Ivi_UnlockSession(vi, VI_NULL);
  return status;
}
