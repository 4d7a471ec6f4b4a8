// The exported fetches into Wiro data: each builds the fetch destination of the caller's data,
// has the driver object fetch into it and lets it complete the caller's records, whatever the
// fetch answered. Outside the Wiro run time nothing can size a handle, so they refuse at once.
#include <cstddef>
#include <memory>
#include <new>

#include "support/zuhtl/Vector.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexCommon/ExportFrame.h"
#include "wavexCommon/WaveformDataTypeDestinations.h"
#include "wavexCommon/WiroDestinations.h"
#include "wavexCommon/WiroRunTime.h"
#include "wavexSDI/utilities/StatusConversion.h"

using wavexcommon::cwavexBase;
using wavexcommon::iFetchDestination;
using wavexcommon::kAttrChannelEnabled;
using wavexcommon::kElaborationNegativeSampleCount;
using wavexcommon::kErrorInternal;
using wavexcommon::kErrorOneWaveformOnly;
using wavexcommon::kErrorOutOfMemory;
using wavexcommon::mergedStatus;
using wavexcommon::recordError;
using wavexcommon::WiroWaveformCluster;
using wavexcommon::WiroWaveformInfo;

// The public records are cast straight to the destinations' own structs by the cluster helpers
// below, so both must share size and field offsets. Any drift in the public header stops the build
// here rather than corrupting the caller's data at run time.
static_assert(sizeof(wavex4410_WiroWaveformInfo) == sizeof(WiroWaveformInfo) &&
                  offsetof(wavex4410_WiroWaveformInfo, absoluteInitialX) ==
                      offsetof(WiroWaveformInfo, absoluteInitialX) &&
                  sizeof(wavex4410_WiroWaveformCluster) == sizeof(WiroWaveformCluster),
              "the public Wiro records are the destinations' own");

namespace {

// This bit is masked out of the data word before the word is used as a data type. When it is set,
// fetchInto never calls the driver and ends with status -1, but it still completes the
// destination's records.
constexpr ViInt32 kNoFetchFlag = 0x10000;

// This only reinterprets the pointer and copies nothing. It is valid because of the layout check
// above.
WiroWaveformInfo* cluster(wavex4410_WiroWaveformInfo* info) noexcept {
  return reinterpret_cast<WiroWaveformInfo*>(info);
}
WiroWaveformCluster* cluster(wavex4410_WiroWaveformCluster* waveform) noexcept {
  return reinterpret_cast<WiroWaveformCluster*>(waveform);
}

// Only these two data-type codes select destinations with double elements. Every other known code
// gets one-byte signed elements.
bool realSamples(ViInt32 dataType) noexcept { return dataType == 8 || dataType == 1003; }
// A code counts as known when sampleElementSize gives it a non-zero size. Unknown codes are
// refused with kErrorInternal before any destination is built or any handle is touched.
bool knownDataType(ViInt32 dataType) noexcept {
  return wavexcommon::sampleElementSize(dataType) != 0;
}

// The first error ends a sequence of steps; without one the first warning is its result.
class Outcome {
 public:
  // Each status is merged into the running result, so an error stays once recorded. The return
  // value tells the caller whether to stop. For example, failed(0) returns false, a positive
  // warning returns false and is kept, and any negative status returns true.
  bool failed(ViStatus status) noexcept {
    result_ = mergedStatus(result_, status);
    return status < 0;
  }
  ViStatus result() const noexcept { return result_; }

 private:
  // The result starts at success, so a sequence whose steps all succeed returns 0.
  ViStatus result_ = 0;
};

// The frame of the Wiro fetches: lock, remote check, driver object; then the steps.
template <class Steps>
ViStatus runWiroFrame(ViSession vi, Steps&& steps) {
  // Each later stage runs only while the merged result is not negative. The driver object is only
  // looked up in a locked session, after remote control has been revoked.
  ViStatus result = mergedStatus(0, Ivi_LockSession(vi, VI_NULL));
  if (result >= 0) result = mergedStatus(result, wavexsdi::revokeRemoteControl(vi));
  if (result >= 0) {
    cwavexBase* object = nullptr;
    // The steps run only once the driver object was found. They receive it by reference, and their
    // status is merged into the frame's result.
    result = mergedStatus(result, wavexcommon::getDriverObject(vi, &object));
    if (result >= 0) result = mergedStatus(result, steps(*object));
  }
  // The unlock is reached on every path, whatever the earlier stages returned. Its own status is
  // not merged into the result.
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

// The error is attached to parameter position 3, which is numSamples in every exported fetch here.
// The code is returned so that callers can pass it straight back.
ViStatus negativeSamples(ViSession vi) noexcept {
  wavexsdi::setErrorInfoWithElaboration(vi, VI_FALSE, wavexcommon::kErrorNullPointer, Ivi_ParamPositionError(3),
                                        kElaborationNegativeSampleCount);
  return wavexcommon::kErrorNullPointer;
}

// Steps 4 to 7 of every fetch through a destination (the destination exists): the object's
// completion hook, the actual record length for -1, the fetch, the completion of the records.
// beforeCompletion runs after a successful fetch, before the records are completed.
template <class BeforeCompletion>
ViStatus fetchInto(cwavexBase& object, ViSession vi, ViConstString channelList, ViInt32 numSamples,
                   ViInt32 dataWord, ViReal64 timeout, iFetchDestination& destination, bool read,
                   BeforeCompletion&& beforeCompletion) {
  // The steps run in order, and the first error skips all the later ones. Completion at the end
  // still runs whatever happened.
  Outcome result;
  // The driver only ever sees the data type without the flag bit. The full word is kept only to
  // test the flag.
  const ViInt32 dataType = dataWord & ~kNoFetchFlag;
  if ((dataWord & kNoFetchFlag) != 0) {
    // With the flag set, the result is -1 and nothing is asked of the driver. The destination is
    // still completed with -1.
    result.failed(-1);
  } else if (!result.failed(object.completeFetch(vi))) {
    // A request of -1 is replaced by the object's actual record length. For example, -1 with a
    // record length of 1000 fetches 1000 samples. If that query fails, the empty branch ends the
    // steps.
    if (numSamples == -1 && result.failed(object.actualRecordLength(vi, &numSamples))) {
      // ended
    } else if (numSamples < 0) {
      result.failed(negativeSamples(vi));
    } else if (!read || (!result.failed(object.enableChannelsForRead(vi, channelList)) &&
                         !result.failed(object.initiateAcquisition(vi)))) {
      if (!result.failed(
              object.fetchToDestination(vi, channelList, numSamples, dataType, &destination, timeout))) {
        // The hook runs only after a successful fetch. Its failure is merged in but does not stop
        // the completion below.
        result.failed(beforeCompletion());
      }
    }
  }
  // Completion runs on every path: with the flag set, after an early error, or after a fetch. The
  // destination therefore always learns the final merged status of the caller's data.
  destination.completeRecords(result.result());
  return result.result();
}

// The default hook returns success. Only the waveform data-type fetches need a real step between
// the fetch and the completion.
ViStatus fetchInto(cwavexBase& object, ViSession vi, ViConstString channelList, ViInt32 numSamples,
                   ViInt32 dataWord, ViReal64 timeout, iFetchDestination& destination, bool read) {
  return fetchInto(object, vi, channelList, numSamples, dataWord, timeout, destination, read,
                   []() -> ViStatus { return 0; });
}

// Self-allocating fetches: the run time and the data type are checked before anything is touched.
template <template <int, class> class Buffer, int N>
ViStatus selfAllocatingFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataWord,
                             ViReal64 timeout, void** info, void** data) {
  // The checks run inside the frame, so errors are recorded on the locked session. They run before
  // the destination exists, so the caller's handles stay untouched on refusal.
  return runWiroFrame(vi, [&](cwavexBase& object) -> ViStatus {
    const ViInt32 dataType = dataWord & ~kNoFetchFlag;
    if (!wavexcommon::wiroRunTimePresent() || !knownDataType(dataType)) return recordError(vi, kErrorInternal);
    std::unique_ptr<iFetchDestination> destination;
    if (realSamples(dataType)) {
      // A nothrow new gives null instead of throwing on allocation failure. The unique_ptr frees
      // the destination when the lambda returns, after its records were completed.
      destination.reset(new (std::nothrow) Buffer<N, double>(vi, dataType, data, info));
    } else {
      destination.reset(new (std::nothrow) Buffer<N, signed char>(vi, dataType, data, info));
    }
    // The driver has not been asked anything yet, so this early return leaves nothing half done.
    // No records are completed on this path.
    if (!destination) return recordError(vi, kErrorOutOfMemory);
    // Self-allocating variants never initiate an acquisition; they only fetch.
    return fetchInto(object, vi, channelList, numSamples, dataWord, timeout, *destination, false);
  });
}

// The one-dimensional destination keeps its information in a cluster, not a handle.
template <int N, class T>
class OneDimensional : public wavexcommon::tWiro1DBuffer<T> {
 public:
  // The caller's information pointer is cast back to the single cluster that tWiro1DBuffer
  // expects. N is ignored; the template<int, class> shape lets selfAllocatingFetch take this class
  // alongside tWiroMultiBuffer.
  OneDimensional(ViSession vi, ViInt32 dataType, void** data, void** info) noexcept
      : wavexcommon::tWiro1DBuffer<T>(vi, dataType, data, reinterpret_cast<WiroWaveformInfo*>(info)) {}
};

// A failure before the fetch still leaves the single cluster cleared and its samples empty.
void clearCluster(WiroWaveformInfo* info, WiroWaveformCluster* waveform) noexcept {
  // A value-initialized cluster zeroes every field, actualSamples included.
  if (info != nullptr) *info = WiroWaveformInfo{};
  if (waveform == nullptr) return;
  waveform->x0 = 0.0;
  waveform->dx = 0.0;
  // Only the first 32-bit word is written, which is the one dimension size by the handle layout.
  // The array then reads as empty, and its block is kept, not freed. A null handle or block is
  // left as it is.
  if (waveform->samples != nullptr && *waveform->samples != nullptr) *static_cast<ViInt32*>(*waveform->samples) = 0;
}

ViStatus clusterFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataWord,
                      wavex4410_WiroWaveformInfo* waveformInfo, ViReal64 timeout,
                      wavex4410_WiroWaveformCluster* waveform, bool read) {
  const ViStatus status = runWiroFrame(vi, [&](cwavexBase& object) -> ViStatus {
    const ViInt32 dataType = dataWord & ~kNoFetchFlag;
    if (!wavexcommon::wiroRunTimePresent() || !knownDataType(dataType)) return recordError(vi, kErrorInternal);
    // Both pointers are refused before the destination is built, because tClusterBuffer reads
    // waveform->samples in its constructor.
    if (waveformInfo == nullptr || waveform == nullptr) return recordError(vi, wavexcommon::kErrorNullPointer);
    // The destination lives on the stack for this one call. Its data handle is the cluster's own
    // sample handle, and its information goes to the caller's cluster.
    wavexcommon::tClusterBuffer destination(vi, dataType, cluster(waveform), cluster(waveformInfo));
    return fetchInto(object, vi, channelList, numSamples, dataWord, timeout, destination, read);
  });
  // The destination cleared the cluster itself when it came to fetch; earlier failures do it here.
  if (status < 0 && wavexcommon::wiroRunTimePresent()) clearCluster(cluster(waveformInfo), cluster(waveform));
  // The returned status is the frame's status, whether or not the cluster was cleared above.
  return status;
}

ViStatus clusterArrayFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataWord,
                           wavex4410_WiroHandle waveformInfo, ViReal64 timeout, wavex4410_WiroHandle waveforms,
                           bool read) {
  // The run time and data type are checked first, as in every handle-based fetch. After that, the
  // cluster array handle becomes the destination's data handle and the info handle its information
  // array.
  return runWiroFrame(vi, [&](cwavexBase& object) -> ViStatus {
    const ViInt32 dataType = dataWord & ~kNoFetchFlag;
    if (!wavexcommon::wiroRunTimePresent() || !knownDataType(dataType)) return recordError(vi, kErrorInternal);
    wavexcommon::tClusterArrayBuffer destination(vi, dataType, waveforms, waveformInfo);
    return fetchInto(object, vi, channelList, numSamples, dataWord, timeout, destination, read);
  });
}

// Sets the element count of an array handle that has a block.
void setCount(wavex4410_WiroHandle handle, ViInt32 count) noexcept {
  // The first 32-bit word of a one-dimensional array's block is its element count. A null handle
  // or a null block is skipped.
  if (handle != nullptr && *handle != nullptr) *static_cast<ViInt32*>(*handle) = count;
}

}  // namespace

// The single information cluster is passed as a void** only to fit selfAllocatingFetch.
// OneDimensional casts it back to a cluster.
ViStatus wavex4410_WiroGenericFetchSelfAlloc(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                             ViInt32 dataType, ViReal64 timeout,
                                             wavex4410_WiroWaveformInfo* waveformInfo, wavex4410_WiroHandle waveform) {
  return selfAllocatingFetch<OneDimensional, 1>(vi, channelList, numSamples, dataType, timeout,
                                                reinterpret_cast<void**>(waveformInfo), waveform);
}

// This fills a two-dimensional sample array of (waveforms, samples), with a one-dimensional array
// of information clusters beside it.
ViStatus wavex4410_WiroGenericMultiFetchSelfAlloc(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                  ViInt32 dataType, ViReal64 timeout,
                                                  wavex4410_WiroHandle waveformInfo, wavex4410_WiroHandle waveform) {
  return selfAllocatingFetch<wavexcommon::tWiroMultiBuffer, 2>(vi, channelList, numSamples, dataType, timeout,
                                                               waveformInfo, waveform);
}

// This fills a three-dimensional sample array of (records, channels, samples), with a
// two-dimensional array of information clusters beside it.
ViStatus wavex4410_WiroGenericMultiFetchSelfAlloc3D(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                    ViInt32 dataType, ViReal64 timeout,
                                                    wavex4410_WiroHandle waveformInfo,
                                                    wavex4410_WiroHandle waveform) {
  return selfAllocatingFetch<wavexcommon::tWiroMultiBuffer, 3>(vi, channelList, numSamples, dataType, timeout,
                                                               waveformInfo, waveform);
}

// This fetches without initiating, so the acquisition must already have been started.
ViStatus wavex4410_WiroGenericFetchCluster(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                           ViInt32 dataType, ViAddr, wavex4410_WiroWaveformInfo* waveformInfo,
                                           ViReal64 timeout, wavex4410_WiroWaveformCluster* waveform) {
  return clusterFetch(vi, channelList, numSamples, dataType, waveformInfo, timeout, waveform, false);
}

// This is the same as the cluster fetch, but it enables the channels and initiates an acquisition
// first.
ViStatus wavex4410_WiroGenericReadCluster(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                          ViInt32 dataType, ViAddr, wavex4410_WiroWaveformInfo* waveformInfo,
                                          ViReal64 timeout, wavex4410_WiroWaveformCluster* waveform) {
  return clusterFetch(vi, channelList, numSamples, dataType, waveformInfo, timeout, waveform, true);
}

// Every waveform goes into the caller's cluster array, and no acquisition is initiated.
ViStatus wavex4410_WiroGenericMultiFetchCluster(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                ViInt32 dataType, ViAddr, wavex4410_WiroHandle waveformInfo,
                                                ViReal64 timeout, wavex4410_WiroHandle waveforms) {
  return clusterArrayFetch(vi, channelList, numSamples, dataType, waveformInfo, timeout, waveforms, false);
}

// This enables the channels and initiates an acquisition, then fills the cluster array.
ViStatus wavex4410_WiroGenericMultiReadCluster(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                               ViInt32 dataType, ViAddr, wavex4410_WiroHandle waveformInfo,
                                               ViReal64 timeout, wavex4410_WiroHandle waveforms) {
  return clusterArrayFetch(vi, channelList, numSamples, dataType, waveformInfo, timeout, waveforms, true);
}

// This fetch sizes no Wiro handle. It writes only the driver's target, the result value and an
// optional cluster, and it does not check the run time.
ViStatus wavex4410_WiroDirectDMAFetchBinary(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                            ViInt32 dataType, ViAddr target, wavex4410_WiroWaveformInfo* waveformInfo,
                                            ViReal64 timeout, ViInt32* result) {
  return runWiroFrame(vi, [&](cwavexBase& object) -> ViStatus {
    Outcome outcome;
    ViInt32 waveforms = 0;
    // The waveform count is checked before numSamples, so a list with more than one waveform is
    // refused with kErrorOneWaveformOnly first.
    if (outcome.failed(object.actualNumWfms(vi, channelList, &waveforms))) return outcome.result();
    if (waveforms > 1) return recordError(vi, kErrorOneWaveformOnly);
    // -1 is not turned into the record length here, so it is refused like any other negative
    // value.
    if (numSamples < 0) return negativeSamples(vi);
    WaveformInfo record{};
    if (outcome.failed(object.directDMAFetchBinary(vi, channelList, numSamples, dataType, target, timeout, &record,
                                                   result))) {
      return outcome.result();
    }
    // The cluster is written only after a successful transfer, and a null cluster pointer is
    // accepted.
    if (waveformInfo != nullptr) wavexcommon::copyToCluster(record, *cluster(waveformInfo));
    return outcome.result();
  });
}

ViStatus wavex4410_WiroDirectDMAMultiFetchBinary(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                 ViInt32 dataType, ViAddr target, wavex4410_WiroHandle waveformInfo,
                                                 ViReal64 timeout, wavex4410_WiroHandle results) {
  return runWiroFrame(vi, [&](cwavexBase& object) -> ViStatus {
    // Unlike the other fetches, a negative sample count is checked before the run time and the
    // handles.
    if (numSamples < 0) return negativeSamples(vi);
    if (!wavexcommon::wiroRunTimePresent()) return recordError(vi, kErrorInternal);
    if (waveformInfo == nullptr || results == nullptr) return recordError(vi, wavexcommon::kErrorNullPointer);
    // Both counts are cleared first, so every early return from here on leaves the caller with two
    // empty arrays.
    setCount(waveformInfo, 0);
    setCount(results, 0);
    Outcome outcome;
    ViInt32 waveforms = 0;
    // A failed count query, or a list with no waveforms, returns with both arrays still empty.
    if (outcome.failed(object.actualNumWfms(vi, channelList, &waveforms)) || waveforms <= 0) {
      return outcome.result();
    }
    const std::size_t count = static_cast<std::size_t>(waveforms);
    // The info array's 4-byte count is padded to 8 bytes for its doubles; the results array's
    // header is exactly 4 bytes. For example, 3 waveforms give 3*64+8 = 200 bytes and 3*4+4 = 16
    // bytes. A non-zero answer means the resize failed.
    if (DSSetHandleSize(waveformInfo, count * sizeof(WiroWaveformInfo) + 8) != 0 ||
        DSSetHandleSize(results, count * sizeof(ViInt32) + 4) != 0) {
      setCount(waveformInfo, 0);
      setCount(results, 0);
      return recordError(vi, kErrorOutOfMemory);
    }
    // The counts are written again after the resize, so the arrays stay empty until the transfer
    // succeeds.
    setCount(waveformInfo, 0);
    setCount(results, 0);
    // Records start zeroed and reach the caller only after a successful transfer.
    zuerr::Status status;
    zuhtl::Vector<WaveformInfo> records;
    zuhtl::Vector<ViInt32> values;
    // Both resizes report into one status, so either failing is answered as out of memory.
    records.resize(count, WaveformInfo{}, &status);
    values.resize(count, 0, &status);
    if (status.code < 0) return recordError(vi, kErrorOutOfMemory);
    // The driver writes into these temporary vectors, not the caller's handles. A failure
    // therefore leaves the caller's arrays at count 0.
    if (outcome.failed(object.directDMAFetchBinary(vi, channelList, numSamples, dataType, target, timeout,
                                                   records.data(), values.data()))) {
      return outcome.result();
    }
    // The elements start after each header: 8 bytes for the clusters and 4 for the 32-bit results.
    // The blocks are read through the handles only after the resize, because a resize may move
    // them.
    auto* clusters = reinterpret_cast<WiroWaveformInfo*>(static_cast<std::uint8_t*>(*waveformInfo) + 8);
    auto* outputs = reinterpret_cast<ViInt32*>(static_cast<std::uint8_t*>(*results) + 4);
    for (std::size_t k = 0; k < count; ++k) {
      wavexcommon::copyToCluster(records[k], clusters[k]);
      // The reserved fields are zeroed after the copy, so the caller sees 0 there whatever
      // copyToCluster wrote.
      clusters[k].reserved1 = 0.0;
      clusters[k].reserved2 = 0.0;
      outputs[k] = values[k];
    }
    // The counts are set last, only after every element has been written.
    setCount(waveformInfo, waveforms);
    setCount(results, waveforms);
    return outcome.result();
  });
}

// ---------------------------------------------------------------------------------------------
// Waveform data types.

using wavexcommon::WiroWaveform;

// The public waveform description and operations table are cast to the destinations' own types.
// Their size and the offsets the destinations use must therefore match.
static_assert(sizeof(wavex4410_WiroWaveformDescription) == sizeof(wavexcommon::WiroWaveformDescription) &&
                  offsetof(wavex4410_WiroWaveformDescription, dt) ==
                      offsetof(wavexcommon::WiroWaveformDescription, dt) &&
                  offsetof(wavex4410_WiroWaveformOperations, describe) ==
                      offsetof(wavexcommon::WiroWaveformOperations, describe) &&
                  offsetof(wavex4410_WiroWaveformOperations, store) ==
                      offsetof(wavexcommon::WiroWaveformOperations, store),
              "the public waveform objects are the destinations' own");

namespace {

// Only this timestamp type makes a fetch read the acquisition start. The exported functions
// without a _TS suffix always pass it.
constexpr ViInt32 kTimestampAbsolute = 1;

WiroWaveform* waveformObject(wavex4410_WiroWaveform* waveform) noexcept {
  return reinterpret_cast<WiroWaveform*>(waveform);
}

// The start of the acquisition for absolute timestamps, read after the fetch.
ViStatus readAcquisitionStart(cwavexBase& object, ViSession vi, wavexcommon::AcquisitionStart& start) noexcept {
  // The words start at zero, so a failed query leaves a zero start. The driver's signed words are
  // kept as unsigned bit patterns.
  ViInt32 words[4] = {0, 0, 0, 0};
  const ViStatus status =
      object.getStartTimestampInformation(vi, &words[0], &words[1], &words[2], &words[3], &start.initialX);
  for (int i = 0; i < 4; ++i) start.words[i] = static_cast<std::uint32_t>(words[i]);
  return status;
}

template <class Buffer>
ViStatus waveformFetch(cwavexBase& object, ViSession vi, ViConstString channelList, ViInt32 numSamples,
                       ViInt32 dataWord, ViReal64 timeout, Buffer& destination, bool read) {
  // After a successful fetch, absolute timestamps need the acquisition start. The start is handed
  // to the destination even when reading it failed, and that status is merged into the fetch's
  // result.
  return fetchInto(object, vi, channelList, numSamples, dataWord, timeout, destination, read, [&]() -> ViStatus {
    if (destination.timestampType() != kTimestampAbsolute) return 0;
    wavexcommon::AcquisitionStart start{};
    const ViStatus status = readAcquisitionStart(object, vi, start);
    destination.setAcquisitionStart(start);
    return status;
  });
}

ViStatus singleWaveformFetch(cwavexBase& object, ViSession vi, ViConstString channelList, ViInt32 numSamples,
                             ViInt32 dataWord, ViInt32 timestampType, WiroWaveformInfo* info, ViReal64 timeout,
                             wavex4410_WiroWaveform* waveform) {
  // The destination gets the data type without the flag bit. The whole data word still goes to
  // fetchInto so that the flag is honoured there.
  wavexcommon::tWDTBuffer destination(vi, dataWord & ~kNoFetchFlag, waveformObject(waveform), timestampType, info);
  return waveformFetch(object, vi, channelList, numSamples, dataWord, timeout, destination, false);
}

ViStatus multiWaveformFetch(cwavexBase& object, ViSession vi, ViConstString channelList, ViInt32 numSamples,
                            ViInt32 dataWord, ViInt32 timestampType, wavex4410_WiroHandle info, ViReal64 timeout,
                            wavex4410_WiroWaveform* waveforms, bool read) {
  // The multi destination must size the info handle, so it is refused at once outside the run
  // time.
  if (!wavexcommon::wiroRunTimePresent()) return recordError(vi, kErrorInternal);
  wavexcommon::tWDCBuffer destination(vi, dataWord & ~kNoFetchFlag, waveformObject(waveforms), timestampType, info);
  return waveformFetch(object, vi, channelList, numSamples, dataWord, timeout, destination, read);
}

template <class T>
void put(T* output, T value) noexcept {
  // A null output is skipped, so callers may pass null for any value they do not want.
  if (output != nullptr) *output = value;
}

// The single _TS functions: the information through a cluster of their own into the outputs.
ViStatus singleWaveformFetchTS(cwavexBase& object, ViSession vi, ViConstString channelList, ViInt32 numSamples,
                               ViInt32 dataWord, ViInt32 timestampType, ViInt32* actualSamples, ViReal64 timeout,
                               ViReal64* absoluteInitialX, ViReal64* relativeInitialX, ViReal64* xIncrement,
                               ViReal64* offset, ViReal64* gain, wavex4410_WiroWaveform* waveform) {
  // The cluster starts zeroed, and the outputs are written even after a failed fetch. A failure
  // therefore reports zeros, or whatever the destination left there.
  WiroWaveformInfo info{};
  const ViStatus status = singleWaveformFetch(object, vi, channelList, numSamples, dataWord, timestampType, &info,
                                              timeout, waveform);
  put(actualSamples, info.actualSamples);
  put(absoluteInitialX, info.absoluteInitialX);
  put(relativeInitialX, info.relativeInitialX);
  put(xIncrement, info.xIncrement);
  put(offset, info.offset);
  put(gain, info.gain);
  return status;
}

// This holds the eight per-waveform output arrays, any of which may be null. Each non-null array
// needs one entry per waveform of the channel list.
struct MultiOutputs {
  ViInt32* actualSamples;
  ViReal64* absoluteInitialX;
  ViReal64* relativeInitialX;
  ViReal64* xIncrement;
  ViReal64* offset;
  ViReal64* gain;
  ViReal64* reserved1;
  ViReal64* reserved2;
};

// The multi _TS functions: the information through a temporary array of clusters into one entry
// per waveform of the list, 0 beyond the fetched ones.
ViStatus multiWaveformFetchTS(cwavexBase& object, ViSession vi, ViConstString channelList, ViInt32 numSamples,
                              ViInt32 dataWord, ViInt32 timestampType, const MultiOutputs& out, ViReal64 timeout,
                              wavex4410_WiroWaveform* waveforms, bool read) {
  if (!wavexcommon::wiroRunTimePresent()) return recordError(vi, kErrorInternal);
  // This is a temporary one-element info array with an 8-byte header. Its count starts at 0, so if
  // the fetch writes nothing, no cluster is read below.
  void** info = DSNewHandle(sizeof(WiroWaveformInfo) + 8);
  if (info == nullptr || *info == nullptr) return recordError(vi, kErrorOutOfMemory);
  *static_cast<ViInt32*>(*info) = 0;
  Outcome result;
  ViInt32 waveformCount = 0;
  if (!result.failed(multiWaveformFetch(object, vi, channelList, numSamples, dataWord, timestampType, info, timeout,
                                        waveforms, read))) {
    // The waveform count is queried only after a successful fetch. After a failure it stays 0, and
    // no output entry is written.
    result.failed(object.actualNumWfms(vi, channelList, &waveformCount));
  }
  // The count and element pointer are read through the handle after the fetch, because growing the
  // handle may move its block.
  const ViInt32 fetched = *static_cast<ViInt32*>(*info);
  const auto* clusters = reinterpret_cast<const WiroWaveformInfo*>(static_cast<std::uint8_t*>(*info) + 8);
  for (ViInt32 k = 0; k < waveformCount; ++k) {
    // Waveforms of the list beyond the fetched ones get a zeroed record. For example, with 4
    // waveforms in the list and 3 fetched, the fourth entry of every output is 0.
    const WiroWaveformInfo record = k < fetched ? clusters[k] : WiroWaveformInfo{};
    if (out.actualSamples != nullptr) out.actualSamples[k] = record.actualSamples;
    const ViReal64 values[] = {record.absoluteInitialX, record.relativeInitialX, record.xIncrement, record.offset,
                               record.gain, record.reserved1, record.reserved2};
    ViReal64* outputs[] = {out.absoluteInitialX, out.relativeInitialX, out.xIncrement, out.offset,
                           out.gain, out.reserved1, out.reserved2};
    for (std::size_t i = 0; i < 7; ++i) {
      if (outputs[i] != nullptr) outputs[i][k] = values[i];
    }
  }
  // The temporary handle is freed on every path once it was created.
  DSDisposeHandle(info);
  return result.result();
}

}  // namespace

ViStatus wavex4410_WiroGenericFetchWDT_Info(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                            ViInt32 dataType, ViInt32 timestampType,
                                            wavex4410_WiroWaveformInfo* waveformInfo, ViReal64 timeout,
                                            wavex4410_WiroWaveform* waveform) {
  // This fetches one waveform into the caller's waveform object and fills the caller's information
  // cluster directly.
  return runWiroFrame(vi, [&](cwavexBase& object) {
    return singleWaveformFetch(object, vi, channelList, numSamples, dataType, timestampType, cluster(waveformInfo),
                               timeout, waveform);
  });
}

ViStatus wavex4410_WiroGenericMultiFetchWDT_Info(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                 ViInt32 dataType, ViInt32 timestampType,
                                                 wavex4410_WiroHandle waveformInfo, ViReal64 timeout,
                                                 wavex4410_WiroWaveform* waveforms) {
  // This fetches every waveform into the caller's array of waveform objects and fills the
  // information array handle, without initiating.
  return runWiroFrame(vi, [&](cwavexBase& object) {
    return multiWaveformFetch(object, vi, channelList, numSamples, dataType, timestampType, waveformInfo, timeout,
                              waveforms, false);
  });
}

ViStatus wavex4410_WiroGenericFetchWDT_TS(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                          ViInt32 dataType, ViInt32 timestampType, ViInt32* actualSamples,
                                          ViReal64 timeout, ViAddr, ViAddr, ViReal64* absoluteInitialX,
                                          ViReal64* relativeInitialX, ViReal64* xIncrement, ViReal64* offset,
                                          ViReal64* gain, wavex4410_WiroWaveform* waveform) {
  // The information passes through a local cluster into the caller's separate outputs. reserved1
  // and reserved2 have no outputs here.
  return runWiroFrame(vi, [&](cwavexBase& object) {
    return singleWaveformFetchTS(object, vi, channelList, numSamples, dataType, timestampType, actualSamples,
                                 timeout, absoluteInitialX, relativeInitialX, xIncrement, offset, gain, waveform);
  });
}

ViStatus wavex4410_WiroGenericFetchWDT(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                       ViInt32 dataType, ViInt32* actualSamples, ViReal64 timeout, ViAddr reserved1,
                                       ViAddr reserved2, ViReal64* absoluteInitialX, ViReal64* relativeInitialX,
                                       ViReal64* xIncrement, ViReal64* offset, ViReal64* gain,
                                       wavex4410_WiroWaveform* waveform) {
  // This is the _TS fetch with absolute timestamps, so the acquisition start is read after the
  // fetch.
  return wavex4410_WiroGenericFetchWDT_TS(vi, channelList, numSamples, dataType, kTimestampAbsolute, actualSamples,
                                          timeout, reserved1, reserved2, absoluteInitialX, relativeInitialX,
                                          xIncrement, offset, gain, waveform);
}

ViStatus wavex4410_WiroGenericReadWDT_TS(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                         ViInt32 dataType, ViInt32 timestampType, ViInt32* actualSamples,
                                         ViReal64 timeout, ViAddr, ViAddr, ViReal64* absoluteInitialX,
                                         ViReal64* relativeInitialX, ViReal64* xIncrement, ViReal64* offset,
                                         ViReal64* gain, wavex4410_WiroWaveform* waveform) {
  return runWiroFrame(vi, [&](cwavexBase& object) -> ViStatus {
    // These three outputs are zeroed before anything else, so every early return leaves them at 0.
    // The other outputs are only written by the fetch.
    put(offset, 0.0);
    put(gain, 0.0);
    put(actualSamples, 0);
    Outcome result;
    ViInt32 waveforms = 0;
    // The waveform count is checked before anything is enabled, so a list with more than one
    // waveform changes no channel setting.
    if (result.failed(object.actualNumWfms(vi, channelList, &waveforms))) return result.result();
    if (waveforms > 1) return recordError(vi, kErrorOneWaveformOnly);
    // The channels are enabled through the attribute and the acquisition is initiated here. The
    // fetch below therefore runs without initiating a second time.
    if (result.failed(Ivi_SetAttributeViBoolean(vi, channelList, kAttrChannelEnabled, 0, VI_TRUE)) ||
        result.failed(object.initiateAcquisition(vi))) {
      return result.result();
    }
    // The fetch's status is merged after the enable and initiate, so a warning from those steps is
    // kept when the fetch succeeds.
    result.failed(singleWaveformFetchTS(object, vi, channelList, numSamples, dataType, timestampType, actualSamples,
                                        timeout, absoluteInitialX, relativeInitialX, xIncrement, offset, gain,
                                        waveform));
    return result.result();
  });
}

ViStatus wavex4410_WiroGenericReadWDT(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                                      ViInt32* actualSamples, ViReal64 timeout, ViAddr reserved1, ViAddr reserved2,
                                      ViReal64* absoluteInitialX, ViReal64* relativeInitialX, ViReal64* xIncrement,
                                      ViReal64* offset, ViReal64* gain, wavex4410_WiroWaveform* waveform) {
  // This is the read with absolute timestamps, so the acquisition start is read after the fetch.
  return wavex4410_WiroGenericReadWDT_TS(vi, channelList, numSamples, dataType, kTimestampAbsolute, actualSamples,
                                         timeout, reserved1, reserved2, absoluteInitialX, relativeInitialX,
                                         xIncrement, offset, gain, waveform);
}

ViStatus wavex4410_WiroGenericMultiFetchWDT_TS(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                               ViInt32 dataType, ViInt32 timestampType, ViInt32 actualSamples[],
                                               ViReal64 timeout, ViReal64 absoluteInitialX[],
                                               ViReal64 relativeInitialX[], ViReal64 xIncrement[], ViReal64 offset[],
                                               ViReal64 gain[], ViReal64 reserved1[], ViReal64 reserved2[],
                                               wavex4410_WiroWaveform* waveforms) {
  // The eight arrays are bundled before the frame so that the lambda passes them as one argument.
  const MultiOutputs out{actualSamples, absoluteInitialX, relativeInitialX, xIncrement, offset, gain, reserved1,
                         reserved2};
  return runWiroFrame(vi, [&](cwavexBase& object) {
    return multiWaveformFetchTS(object, vi, channelList, numSamples, dataType, timestampType, out, timeout,
                                waveforms, false);
  });
}

ViStatus wavex4410_WiroGenericMultiFetchWDT(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                            ViInt32 dataType, ViInt32 actualSamples[], ViReal64 timeout,
                                            ViReal64 absoluteInitialX[], ViReal64 relativeInitialX[],
                                            ViReal64 xIncrement[], ViReal64 offset[], ViReal64 gain[],
                                            ViReal64 reserved1[], ViReal64 reserved2[],
                                            wavex4410_WiroWaveform* waveforms) {
  // This is the multi fetch with absolute timestamps.
  return wavex4410_WiroGenericMultiFetchWDT_TS(vi, channelList, numSamples, dataType, kTimestampAbsolute,
                                               actualSamples, timeout, absoluteInitialX, relativeInitialX, xIncrement,
                                               offset, gain, reserved1, reserved2, waveforms);
}

ViStatus wavex4410_WiroGenericMultiReadWDT_TS(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                              ViInt32 dataType, ViInt32 timestampType, ViInt32 actualSamples[],
                                              ViReal64 timeout, ViReal64 absoluteInitialX[],
                                              ViReal64 relativeInitialX[], ViReal64 xIncrement[], ViReal64 offset[],
                                              ViReal64 gain[], ViReal64 reserved1[], ViReal64 reserved2[],
                                              wavex4410_WiroWaveform* waveforms) {
  // This is the same bundling as the multi fetch; only the read flag given below differs.
  const MultiOutputs out{actualSamples, absoluteInitialX, relativeInitialX, xIncrement, offset, gain, reserved1,
                         reserved2};
  return runWiroFrame(vi, [&](cwavexBase& object) {
    return multiWaveformFetchTS(object, vi, channelList, numSamples, dataType, timestampType, out, timeout,
                                waveforms, true);
  });
}

ViStatus wavex4410_WiroGenericMultiReadWDT(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                           ViInt32 dataType, ViInt32 actualSamples[], ViReal64 timeout,
                                           ViReal64 absoluteInitialX[], ViReal64 relativeInitialX[],
                                           ViReal64 xIncrement[], ViReal64 offset[], ViReal64 gain[],
                                           ViReal64 reserved1[], ViReal64 reserved2[],
                                           wavex4410_WiroWaveform* waveforms) {
  // This is the multi read with absolute timestamps, so it enables the channels and initiates
  // before fetching.
  return wavex4410_WiroGenericMultiReadWDT_TS(vi, channelList, numSamples, dataType, kTimestampAbsolute,
                                              actualSamples, timeout, absoluteInitialX, relativeInitialX, xIncrement,
                                              offset, gain, reserved1, reserved2, waveforms);
}
