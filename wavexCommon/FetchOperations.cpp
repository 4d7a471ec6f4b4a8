// The fetch and read operations of the driver object, all built on its fetch core: the IviScope
// fetches into arrays, the reads that enable and start first, the waveform fetches with their
// outputs per waveform, the generic fetches of the graphical environment and the wait for the
// end of an acquisition.
#include <sched.h>

#include <chrono>
#include <cstdint>

#include "support/iviengine/IviEngine.h"
#include "support/zuhtl/Vector.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexCommon/FetchDestination.h"
#include "wavexCommon/RepCapParser/tRepCapParser.h"
#include "wavexCommon/StatusMerge.h"
#include "wavexCommon/cwavexBasicImpl.h"
#include "wavexSDI/utilities/StatusConversion.h"

namespace wavexcommon {

namespace {

using zuivi::ViAttr;
using zuivi::ViConstString;
using zuivi::ViInt32;
using zuivi::ViReal64;
using zuivi::ViSession;
using zuivi::ViStatus;

// The status value from acquisitionStatus that ends the polling loop in
// waitForAcquisitionToFinish; any other value keeps it waiting.
constexpr ViInt32 kAcquisitionComplete = 1;
// Data type passed to fetchCore for ViReal64 arrays. It equals the element byte size, in line with
// the widths 1, 2 and 4 that the binary operations pass for 8-, 16- and 32-bit integers.
constexpr ViInt32 kTypeReal = 8;

using wavexsdi::kErrorMaxTimeExceeded;
using wavexsdi::kErrorSingleWaveformFetch;

// Elaboration recorded with kErrorMaxTimeExceeded when waitForAcquisitionToFinish runs past its
// limit.
constexpr ViInt32 kElaborationMaxTimeExceeded = 3050;

// The outputs of a generic fetch, single values or arrays of one element per waveform, in the
// order the operation checks them. Positions are those of the exported functions.
struct GenericOutputs {
  // Each output is either a single value or an array with one element per waveform.
  // wiroGenericFetch writes element 0 only, and wiroGenericMultiFetch writes one element per
  // waveform through copyRecord.
  ViInt32* actualSamples;
  ViReal64* absoluteInitialX;
  ViReal64* relativeInitialX;
  ViReal64* xIncrement;
  ViReal64* gain;
  ViReal64* offset;
  // Untyped because the sample type follows the data type passed to fetchCore. copyRecord never
  // writes it; fetchCore fills it directly.
  void* data;
};

// 0xBFFA000F for the first required output that is null, recorded with its elaboration.
ViStatus checkOutputs(ViSession vi, const GenericOutputs& out, bool dataRequired) noexcept {
  // One row per output: the pointer to test, the parameter position reported for it and the
  // elaboration that explains it.
  struct Check {
    const void* pointer;
    ViInt32 position;
    ViInt32 elaboration;
  };
  // Rows are checked in this order, not by position, so when gain and offset are both null the
  // gain error (position 11) is the one reported. When data is not required, its row holds the
  // address of out, which cannot be null, so that row always passes.
  const Check checks[] = {
      {out.actualSamples, 5, kElaborationNullActualSamples},
      {out.absoluteInitialX, 7, kElaborationNullAbsoluteInitialX},
      {out.relativeInitialX, 8, kElaborationNullRelativeInitialX},
      {out.xIncrement, 9, kElaborationNullXIncrement},
      {out.gain, 11, kElaborationNullGain},
      {out.offset, 10, kElaborationNullOffset},
      {dataRequired ? out.data : &out, 14, kElaborationNullSamples},
  };
  // Only the first null output is recorded and later ones are not looked at, so a caller that
  // fixes one null may then see the next.
  for (const Check& check : checks) {
    if (check.pointer == nullptr) return recordParameterError(vi, check.position, check.elaboration);
  }
  // Zero when every required output is present; callers treat any negative result as the failure.
  return 0;
}

// Copies the six per-waveform values of one record into element k of each output array. Every
// array must hold at least k + 1 elements, and the sample data is left to fetchCore.
void copyRecord(const WaveformInfo& record, const GenericOutputs& out, std::size_t k) noexcept {
  out.actualSamples[k] = record.actualSamples;
  out.absoluteInitialX[k] = record.absoluteInitialX;
  out.relativeInitialX[k] = record.relativeInitialX;
  out.xIncrement[k] = record.xIncrement;
  out.gain[k] = record.gain;
  out.offset[k] = record.offset;
}

// Sets the session-wide fetch settings in order; the first failure ends.
ViStatus setFetchPosition(ViSession vi, const ViInt32* offset, const ViInt32* recordNumber) noexcept {
  // A null offset or record number leaves its attributes untouched. A record number also sets the
  // number of records to fetch to 1, so the fetch reads that single record. The values stay set on
  // the session after the call.
  FirstWarning result;
  (void)((offset != nullptr && result.failed(zuivi::Ivi_SetAttributeViInt64(vi, "", kAttrFetchOffset, 0, *offset))) ||
         (recordNumber != nullptr &&
          (result.failed(zuivi::Ivi_SetAttributeViInt64(vi, "", kAttrFetchRecordNumber, 0, *recordNumber)) ||
           result.failed(zuivi::Ivi_SetAttributeViInt64(vi, "", kAttrFetchNumRecords, 0, 1)))));
  return result.result();
}

// The waveform operations: a generic multi-waveform fetch or read of the list, the outputs the
// caller does not take going to scratch arrays of one element per waveform. A single-waveform
// operation has room for one waveform only and refuses a list that delivers more.
ViStatus waveformFetch(cwavexBase& object, ViSession vi, ViConstString list, bool read, bool singleWaveform,
                       ViInt32 size, ViInt32 dataType, ViReal64 timeout, void* data, ViInt32* actualPoints,
                       ViReal64* initialX, ViReal64* xIncrement, ViReal64* gain, ViReal64* offset) {
  FirstWarning result;
  ViInt32 waveforms = 0;
  // The waveform count of the list sizes the scratch arrays; a failure to count returns before
  // anything else is done.
  if (result.failed(object.actualNumWfms(vi, list, &waveforms))) return result.result();
  // Checked before allocation, so a single-waveform call on a list that yields two waveforms fails
  // without touching any output.
  if (singleWaveform && waveforms > 1) return recordStatus(vi, kErrorOneWaveformOnly);
  // A negative count is treated as zero rather than being converted to a huge size_t.
  const std::size_t count = waveforms > 0 ? static_cast<std::size_t>(waveforms) : 0;
  zuerr::Status status;
  zuhtl::Vector<ViReal64> scratch;
  // Three regions of count + 1 elements: absolute initial X from 0, gain from count + 1, offset
  // from 2 * count + 2. For count 2 the vector holds 9 values, in regions 0..2, 3..5 and 6..8. The
  // extra element gives each region room even when count is 0.
  scratch.resize(3 * count + 3, 0.0, &status);
  if (status.code < 0) return recordStatus(vi, kErrorOutOfMemory);
  // These operations never return the absolute initial X, so it always goes to scratch; the
  // caller's initialX is passed on as the relative initial X.
  ViReal64* absoluteInitialX = scratch.data();
  // Gain and offset arrays the caller leaves null are redirected to scratch so that the generic
  // operation's null check passes. actualPoints, initialX and xIncrement are passed as given, and
  // a null one is reported by that check.
  if (gain == nullptr) gain = scratch.data() + count + 1;
  if (offset == nullptr) offset = scratch.data() + 2 * count + 2;
  // A read enables the channels and starts an acquisition before fetching. A fetch passes
  // kViFalse, so null data is refused whenever samples are asked for.
  const ViStatus fetched =
      read ? object.wiroGenericMultiRead(vi, list, size, dataType, actualPoints, timeout, absoluteInitialX,
                                         initialX, xIncrement, gain, offset, data)
           : object.wiroGenericMultiFetch(vi, list, size, dataType, actualPoints, timeout, absoluteInitialX,
                                          initialX, xIncrement, gain, offset, data, zuivi::kViFalse);
  result.failed(fetched);
  return result.result();
}

}  // namespace

// Unlike read, it neither enables channels nor starts an acquisition. With no destination,
// fetchCore writes the samples into waveform and the record values into info.
cwavexBase::ViStatus cwavexBasicImpl::fetch(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                            ViInt32 numSamples, ViReal64* waveform, WaveformInfo* info) {
  return fetchCore(vi, channelList, numSamples, kTypeReal, waveform, timeout, info, nullptr);
}
// The binary fetches differ from fetch only in element type and in the data type passed, which is
// the element width in bytes: 1, 2 or 4.
cwavexBase::ViStatus cwavexBasicImpl::fetchBinary8(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                                   ViInt32 numSamples, std::int8_t* waveform, WaveformInfo* info) {
  return fetchCore(vi, channelList, numSamples, 1, waveform, timeout, info, nullptr);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchBinary16(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                                    ViInt32 numSamples, std::int16_t* waveform, WaveformInfo* info) {
  return fetchCore(vi, channelList, numSamples, 2, waveform, timeout, info, nullptr);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchBinary32(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                                    ViInt32 numSamples, ViInt32* waveform, WaveformInfo* info) {
  return fetchCore(vi, channelList, numSamples, 4, waveform, timeout, info, nullptr);
}

// Same arguments as fetch, but the channels are enabled and an acquisition is started first.
cwavexBase::ViStatus cwavexBasicImpl::read(ViSession vi, ViConstString channelList, ViReal64 timeout,
                                           ViInt32 numSamples, ViReal64* waveform, WaveformInfo* info) {
  return readIntoArray(vi, channelList, numSamples, kTypeReal, waveform, timeout, info);
}

// Enable, initiate and fetch run in that order, and the chain stops at the first failure: a failed
// enable starts no acquisition, and a failed initiate fetches nothing.
cwavexBase::ViStatus cwavexBasicImpl::readIntoArray(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                    ViInt32 dataType, void* data, ViReal64 timeout,
                                                    WaveformInfo* info) {
  FirstWarning result;
  (void)(result.failed(enableChannelsForRead(vi, channelList)) || result.failed(initiateAcquisition(vi)) ||
         result.failed(fetchCore(vi, channelList, numSamples, dataType, data, timeout, info, nullptr)));
  return result.result();
}

// Enables every channel the list selects, expanding the list through the channel parser rather
// than passing it as one name.
cwavexBase::ViStatus cwavexBasicImpl::enableChannelsForRead(ViSession vi, ViConstString channelList) {
  ViStatus parserStatus = 0;
  tRepCapParser* parser = getChannelParser(&parserStatus);
  // Without a parser, the status that getChannelParser reported is recorded and returned.
  if (parser == nullptr) return recordStatus(vi, parserStatus);
  FirstWarning result;
  if (result.failed(parser->parse(channelList))) return result.result();
  zuerr::Status status;
  zuhtl::Vector<zuhtl::String> names;
  // Collecting the names allocates. A failure there is reported as out of memory before any
  // channel is changed.
  parser->getSelectedNames(names, &status);
  if (status.code < 0) return recordStatus(vi, kErrorOutOfMemory);
  // Stops at the first channel that cannot be enabled; the channels before it in the list stay
  // enabled.
  for (const zuhtl::String& name : names) {
    if (result.failed(zuivi::Ivi_SetAttributeViBoolean(vi, name.c_str(), kAttrChannelEnabled, 0, zuivi::kViTrue))) {
      break;
    }
  }
  return result.result();
}

// The single-waveform generic fetch: every output is a single value, and a list that resolves to
// more than one waveform is refused.
cwavexBase::ViStatus cwavexBasicImpl::wiroGenericFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                       ViInt32 dataType, ViInt32* actualSamples, ViReal64 timeout,
                                                       ViReal64* absoluteInitialX, ViReal64* relativeInitialX,
                                                       ViReal64* xIncrement, ViReal64* gain, ViReal64* offset,
                                                       void* data) {
  const GenericOutputs out{actualSamples, absoluteInitialX, relativeInitialX, xIncrement, gain, offset, data};
  // Data only has to be present when samples are asked for; with numSamples 0 a null data pointer
  // is accepted.
  const ViStatus checked = checkOutputs(vi, out, numSamples != 0);
  // Argument errors return before any output is written.
  if (checked < 0) return checked;
  // A blank list is refused with its own elaboration before the waveform count is looked up.
  if (tRepCapParser::isBlank(channelList)) {
    return recordElaborated(vi, zuivi::kErrorUnknownChannelName, kElaborationBlankChannelList);
  }
  // Zeroed so that the outputs are written as zeros when the count, the acquisition-type read or
  // the fetch fails, or when more than one waveform is found.
  WaveformInfo record{};
  FirstWarning result;
  ViInt32 waveforms = 0;
  ViInt32 acquisitionType = 0;
  if (!result.failed(actualNumWfms(vi, channelList, &waveforms)) &&
      !result.failed(zuivi::Ivi_GetAttributeViInt32(vi, "", kAttrAcquisitionType, 0, &acquisitionType))) {
    // The error for several waveforms depends on the acquisition type: kAcquisitionTypeDdc gets
    // kErrorOneWaveformOnly, and every other type gets kErrorSingleWaveformFetch.
    if (waveforms > 1) {
      result.failed(recordStatus(
          vi, acquisitionType == kAcquisitionTypeDdc ? kErrorOneWaveformOnly : kErrorSingleWaveformFetch));
    } else {
      result.failed(fetchCore(vi, channelList, numSamples, dataType, data, timeout, &record, nullptr));
    }
  }
  // Runs on every path past the argument checks, so the caller's outputs are always overwritten,
  // either with the fetched values or with zeros.
  copyRecord(record, out, 0);
  return result.result();
}

cwavexBase::ViStatus cwavexBasicImpl::wiroGenericMultiFetch(ViSession vi, ViConstString channelList,
                                                            ViInt32 numSamples, ViInt32 dataType,
                                                            ViInt32* actualSamples, ViReal64 timeout,
                                                            ViReal64* absoluteInitialX, ViReal64* relativeInitialX,
                                                            ViReal64* xIncrement, ViReal64* gain, ViReal64* offset,
                                                            void* data, ViBoolean allowNullData) {
  // Cleared first so that a failure before the copy leaves the first element at 0 rather than at
  // an old value.
  if (actualSamples != nullptr) actualSamples[0] = 0;
  FirstWarning result;
  ViInt32 waveforms = 0;
  if (result.failed(actualNumWfms(vi, channelList, &waveforms))) return result.result();
  // A negative count is treated as zero, which gives an empty record vector and no copies.
  const std::size_t count = waveforms > 0 ? static_cast<std::size_t>(waveforms) : 0;
  // Every record starts zeroed, so that nothing of earlier memory can reach the caller.
  zuerr::Status status;
  zuhtl::Vector<WaveformInfo> records;
  records.resize(count, WaveformInfo{}, &status);
  if (status.code < 0) return recordStatus(vi, kErrorOutOfMemory);
  const GenericOutputs out{actualSamples, absoluteInitialX, relativeInitialX, xIncrement, gain, offset, data};
  // Data may be null when no samples are requested or when allowNullData is set. The outputs are
  // checked only after the records are allocated.
  if (result.failed(checkOutputs(vi, out, numSamples != 0 && allowNullData == zuivi::kViFalse))) {
    return result.result();
  }
  // fetchCore fills one record per waveform. On failure nothing is copied, so the cleared first
  // actual-samples element is the only output changed.
  if (result.failed(fetchCore(vi, channelList, numSamples, dataType, data, timeout, records.data(), nullptr))) {
    return result.result();
  }
  // Each output array must hold count elements; for three waveforms, elements 0, 1 and 2 are
  // written.
  for (std::size_t k = 0; k < count; ++k) copyRecord(records[k], out, k);
  return result.result();
}

cwavexBase::ViStatus cwavexBasicImpl::wiroGenericRead(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                      ViInt32 dataType, ViInt32* actualSamples, ViReal64 timeout,
                                                      ViReal64* absoluteInitialX, ViReal64* relativeInitialX,
                                                      ViReal64* xIncrement, ViReal64* gain, ViReal64* offset,
                                                      void* data) {
  // Cleared before the count, so an early return reports no samples.
  if (actualSamples != nullptr) *actualSamples = 0;
  FirstWarning result;
  ViInt32 waveforms = 0;
  if (result.failed(actualNumWfms(vi, channelList, &waveforms))) return result.result();
  // More than one waveform is refused before anything is enabled or started. After that, the list
  // is enabled as one channel name rather than expanded by the parser, and the single-waveform
  // fetch reads the result.
  if (waveforms > 1) return recordStatus(vi, kErrorOneWaveformOnly);
  (void)(result.failed(zuivi::Ivi_SetAttributeViBoolean(vi, channelList, kAttrChannelEnabled, 0, zuivi::kViTrue)) ||
         result.failed(initiateAcquisition(vi)) ||
         result.failed(wiroGenericFetch(vi, channelList, numSamples, dataType, actualSamples, timeout,
                                        absoluteInitialX, relativeInitialX, xIncrement, gain, offset, data)));
  return result.result();
}

// Enables through the parser, starts an acquisition and runs the multi fetch with null data
// refused; a failed step skips the rest.
cwavexBase::ViStatus cwavexBasicImpl::wiroGenericMultiRead(ViSession vi, ViConstString channelList,
                                                           ViInt32 numSamples, ViInt32 dataType,
                                                           ViInt32* actualSamples, ViReal64 timeout,
                                                           ViReal64* absoluteInitialX, ViReal64* relativeInitialX,
                                                           ViReal64* xIncrement, ViReal64* gain, ViReal64* offset,
                                                           void* data) {
  if (actualSamples != nullptr) actualSamples[0] = 0;
  FirstWarning result;
  (void)(result.failed(enableChannelsForRead(vi, channelList)) || result.failed(initiateAcquisition(vi)) ||
         result.failed(wiroGenericMultiFetch(vi, channelList, numSamples, dataType, actualSamples, timeout,
                                             absoluteInitialX, relativeInitialX, xIncrement, gain, offset, data,
                                             zuivi::kViFalse)));
  return result.result();
}

cwavexBase::ViStatus cwavexBasicImpl::readWaveform(ViSession vi, ViConstString channel, ViInt32 waveformSize,
                                                   ViInt32 maxTimeMilliseconds, ViReal64* waveform,
                                                   ViInt32* actualPoints, ViReal64* initialX, ViReal64* xIncrement) {
  // -1 keeps its meaning of no limit; other limits keep their fraction of a second.
  const ViReal64 timeout = maxTimeMilliseconds == -1 ? -1.0 : maxTimeMilliseconds / 1000.0;
  // For example, 2500 ms becomes a timeout of 2.5 s. The read is single-waveform and real-valued,
  // and gain and offset go to scratch because the caller has no outputs for them.
  return waveformFetch(*this, vi, channel, true, true, waveformSize, kTypeReal, timeout, waveform, actualPoints,
                       initialX, xIncrement, nullptr, nullptr);
}

// Like readWaveform without the enable and the start, and with a timeout of 0.0 in place of a
// caller limit.
cwavexBase::ViStatus cwavexBasicImpl::fetchWaveform(ViSession vi, ViConstString channel, ViInt32 waveformSize,
                                                    ViReal64* waveform, ViInt32* actualPoints, ViReal64* initialX,
                                                    ViReal64* xIncrement) {
  return waveformFetch(*this, vi, channel, false, true, waveformSize, kTypeReal, 0.0, waveform, actualPoints,
                       initialX, xIncrement, nullptr, nullptr);
}

cwavexBase::ViStatus cwavexBasicImpl::fetchWaveformFromOffset(ViSession vi, ViConstString channel, ViInt32 offset,
                                                              ViInt32 waveformSize, ViReal64* waveform,
                                                              ViInt32* actualPoints, ViReal64* initialX,
                                                              ViReal64* xIncrement) {
  // The offset is set before the fetch and stays on the session afterwards. An error while setting
  // it returns before fetching.
  const ViStatus set = setFetchPosition(vi, &offset, nullptr);
  if (set < 0) return set;
  const ViStatus fetched = waveformFetch(*this, vi, channel, false, true, waveformSize, kTypeReal, 0.0, waveform,
                                         actualPoints, initialX, xIncrement, nullptr, nullptr);
  // A nonzero fetch status takes precedence. When the fetch returns 0, the status from setting the
  // offset is returned instead: for example, set 5 and fetched 0 gives 5.
  return fetched != 0 ? fetched : set;
}

namespace {

// Binary form of fetchWaveformFromOffset. The data type is the element width, and the caller's
// gain and scaling offset arrays receive those values when they are given.
ViStatus binaryWaveformFetch(cwavexBase& object, ViSession vi, ViConstString channel, ViInt32 dataType,
                             ViInt32 offset, ViInt32 waveformSize, void* waveform, ViInt32* actualPoints,
                             ViReal64* initialX, ViReal64* xIncrement, ViReal64* gain, ViReal64* scalingOffset) {
  const ViStatus set = setFetchPosition(vi, &offset, nullptr);
  if (set < 0) return set;
  const ViStatus fetched = waveformFetch(object, vi, channel, false, true, waveformSize, dataType, 0.0, waveform,
                                         actualPoints, initialX, xIncrement, gain, scalingOffset);
  return fetched != 0 ? fetched : set;
}

// Positions the fetch at one record and an offset, which also limits it to that one record. It
// then runs a multi-waveform fetch on the list, so lists of several channels are allowed.
ViStatus multiWaveformFetch(cwavexBase& object, ViSession vi, ViConstString channelList, ViInt32 dataType,
                            ViInt32 recordNumber, ViInt32 offset, ViInt32 waveformSize, void* waveform,
                            ViInt32* actualPoints, ViReal64* initialX, ViReal64* xIncrement, ViReal64* gain,
                            ViReal64* scalingOffset) {
  const ViStatus set = setFetchPosition(vi, &offset, &recordNumber);
  if (set < 0) return set;
  const ViStatus fetched = waveformFetch(object, vi, channelList, false, false, waveformSize, dataType, 0.0,
                                         waveform, actualPoints, initialX, xIncrement, gain, scalingOffset);
  return fetched != 0 ? fetched : set;
}

}  // namespace

// Wrappers that fix the data type at the element width of the caller's array: 1, 2 or 4 bytes.
cwavexBase::ViStatus cwavexBasicImpl::fetchBinary8Waveform(ViSession vi, ViConstString channel, ViInt32 offset,
                                                           ViInt32 waveformSize, std::int8_t* waveform,
                                                           ViInt32* actualPoints, ViReal64* initialX,
                                                           ViReal64* xIncrement, ViReal64* gain,
                                                           ViReal64* scalingOffset) {
  return binaryWaveformFetch(*this, vi, channel, 1, offset, waveformSize, waveform, actualPoints, initialX,
                             xIncrement, gain, scalingOffset);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchBinary16Waveform(ViSession vi, ViConstString channel, ViInt32 offset,
                                                            ViInt32 waveformSize, std::int16_t* waveform,
                                                            ViInt32* actualPoints, ViReal64* initialX,
                                                            ViReal64* xIncrement, ViReal64* gain,
                                                            ViReal64* scalingOffset) {
  return binaryWaveformFetch(*this, vi, channel, 2, offset, waveformSize, waveform, actualPoints, initialX,
                             xIncrement, gain, scalingOffset);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchBinary32Waveform(ViSession vi, ViConstString channel, ViInt32 offset,
                                                            ViInt32 waveformSize, ViInt32* waveform,
                                                            ViInt32* actualPoints, ViReal64* initialX,
                                                            ViReal64* xIncrement, ViReal64* gain,
                                                            ViReal64* scalingOffset) {
  return binaryWaveformFetch(*this, vi, channel, 4, offset, waveformSize, waveform, actualPoints, initialX,
                             xIncrement, gain, scalingOffset);
}
// Multi-record wrappers with the same widths, taking a channel list and a record number in
// addition to the offset.
cwavexBase::ViStatus cwavexBasicImpl::fetchMultiBinary8Waveform(ViSession vi, ViConstString channelList,
                                                                ViInt32 recordNumber, ViInt32 offset,
                                                                ViInt32 waveformSize, std::int8_t* waveform,
                                                                ViInt32* actualPoints, ViReal64* initialX,
                                                                ViReal64* xIncrement, ViReal64* gain,
                                                                ViReal64* scalingOffset) {
  return multiWaveformFetch(*this, vi, channelList, 1, recordNumber, offset, waveformSize, waveform, actualPoints,
                            initialX, xIncrement, gain, scalingOffset);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchMultiBinary16Waveform(ViSession vi, ViConstString channelList,
                                                                 ViInt32 recordNumber, ViInt32 offset,
                                                                 ViInt32 waveformSize, std::int16_t* waveform,
                                                                 ViInt32* actualPoints, ViReal64* initialX,
                                                                 ViReal64* xIncrement, ViReal64* gain,
                                                                 ViReal64* scalingOffset) {
  return multiWaveformFetch(*this, vi, channelList, 2, recordNumber, offset, waveformSize, waveform, actualPoints,
                            initialX, xIncrement, gain, scalingOffset);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchMultiBinary32Waveform(ViSession vi, ViConstString channelList,
                                                                 ViInt32 recordNumber, ViInt32 offset,
                                                                 ViInt32 waveformSize, ViInt32* waveform,
                                                                 ViInt32* actualPoints, ViReal64* initialX,
                                                                 ViReal64* xIncrement, ViReal64* gain,
                                                                 ViReal64* scalingOffset) {
  return multiWaveformFetch(*this, vi, channelList, 4, recordNumber, offset, waveformSize, waveform, actualPoints,
                            initialX, xIncrement, gain, scalingOffset);
}
// Real-valued multi fetch; gain and offset go to scratch because the caller has no outputs for
// them.
cwavexBase::ViStatus cwavexBasicImpl::fetchMultiWaveform(ViSession vi, ViConstString channelList,
                                                         ViInt32 recordNumber, ViInt32 offset, ViInt32 waveformSize,
                                                         ViReal64* waveform, ViInt32* actualPoints,
                                                         ViReal64* initialX, ViReal64* xIncrement) {
  return multiWaveformFetch(*this, vi, channelList, kTypeReal, recordNumber, offset, waveformSize, waveform,
                            actualPoints, initialX, xIncrement, nullptr, nullptr);
}

cwavexBase::ViStatus cwavexBasicImpl::waitForAcquisitionToFinish(ViSession vi, ViInt32 timeoutMilliseconds) {
  // A zero limit returns at once, without reading the acquisition status.
  if (timeoutMilliseconds == 0) return 0;
  // Wall time, not processor time: the wait yields and must still end on time.
  const auto start = std::chrono::steady_clock::now();
  FirstWarning result;
  for (;;) {
    ViInt32 status = 0;
    // A failure while reading the status ends the wait with that status.
    if (result.failed(acquisitionStatus(vi, &status))) return result.result();
    if (status == kAcquisitionComplete) return result.result();
    // Yields the processor between polls instead of sleeping, so the loop polls as often as the
    // scheduler allows.
    sched_yield();
    // With -1 there is no limit, and the loop only ends on completion or on a status failure.
    if (timeoutMilliseconds == -1) continue;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // Elapsed time is counted in whole milliseconds and compared strictly: with a limit of 100,
    // the wait ends once 101 ms have passed. Any other negative limit ends after the first
    // incomplete poll, because elapsed is never below 0.
    if (elapsed > timeoutMilliseconds)
      return recordElaborated(vi, kErrorMaxTimeExceeded, kElaborationMaxTimeExceeded);
  }
}

cwavexBase::ViStatus cwavexBasicImpl::fetchToDestination(ViSession vi, ViConstString channelList,
                                                         ViInt32 numSamples, ViInt32 dataType,
                                                         iFetchDestination* destination, ViReal64 timeout) {
  // fetchCore gets no array and no info records here, so the destination is the only receiver of
  // the data; a null one is refused as an internal error.
  if (destination == nullptr) return recordStatus(vi, kErrorInternal);
  return fetchCore(vi, channelList, numSamples, dataType, nullptr, timeout, nullptr, destination);
}

// Does no work and always returns success.
cwavexBase::ViStatus cwavexBasicImpl::completeFetch(ViSession) { return 0; }

}  // namespace wavexcommon
