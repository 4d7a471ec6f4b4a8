// The one operation through which every fetch and read of the driver reaches the device: the
// channel list checked and selected on the device, the records placed where the destination
// wants them, the fetched records kept in the channel-data cache.
#include <algorithm>
#include <cstdio>

#include "support/iviengine/IviEngine.h"
#include "support/zuhtl/BasicString.h"
#include "support/zuhtl/Vector.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexCommon/FetchDestination.h"
#include "wavexCommon/RepCapParser/tRepCapParser.h"
#include "wavexCommon/StatusMerge.h"
#include "wavexSDI/tSDIBaseImpl.h"
#include "wavexSDI/utilities/DriverErrors.h"
#include "wavexSDI/utilities/StatusConversion.h"

namespace wavexsdi {

using wavexcommon::cwavexBase;

namespace {

using zuivi::ViAttr;
using zuivi::ViStatus;

using wavexcommon::kAttrChannelCount;
using wavexcommon::kAttrChannelEnabled;
using wavexcommon::kAttrFetchCacheInvalid;
using wavexcommon::kAttrFetchNumRecords;
using wavexcommon::kAttrFetchRecordNumber;
using wavexcommon::kDeviceAttrChannelFetched;
using wavexcommon::kDeviceAttrWaveformCount;

using wavexsdi::kErrorChannelNotEnabled;

using wavexcommon::kElaborationBlankChannelList;
constexpr zuivi::ViInt32 kElaborationChannelNotEnabled = 3067;

// Sets the elaborated error information and returns the same code, so callers can fail in a single
// return statement.
ViStatus elaborated(zuivi::ViSession vi, ViStatus code, zuivi::ViInt32 elaboration) noexcept {
  setErrorInfoWithElaboration(vi, zuivi::kViFalse, code, 0, elaboration);
  return code;
}

}  // namespace

// The steps run in a fixed order: cache check, channel-list parse, enabled check, device channel
// selection, record pointers, device fetch, and caching. Any failure returns before the device is
// touched by later steps.
cwavexBase::ViStatus tSDIBaseImpl::fetchCore(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                             ViInt32 dataType, void* data, ViReal64 timeout, WaveformInfo* info,
                                             wavexcommon::iFetchDestination* destination) {
  wavexcommon::FirstWarning result;
  ViStatus parserStatus = 0;
  wavexcommon::tRepCapParser* parser = getChannelParser(&parserStatus);
  if (parser == nullptr) return wavexcommon::recordStatus(vi, parserStatus);

  ViBoolean cacheInvalid = zuivi::kViFalse;
  if (result.failed(zuivi::Ivi_GetAttributeViBoolean(vi, "", kAttrFetchCacheInvalid, 0, &cacheInvalid))) {
    return result.result();
  }
  // An invalid cache is discarded before the channel list is checked, so the discard happens even
  // when the list is then rejected.
  if (cacheInvalid != zuivi::kViFalse) {
    markNewMeasurementData();
    cachedChannelData_.clear();
  }
  if (wavexcommon::tRepCapParser::isBlank(channelList)) {
    return elaborated(vi, zuivi::kErrorUnknownChannelName, kElaborationBlankChannelList);
  }
  if (result.failed(parser->parse(channelList))) return result.result();

  // The caller's flat arrays need no object of their own: the pointers are computed in place.
  wavexcommon::tFlatBuffer flat(vi, dataType, data, info);
  // A destination supplied by the caller takes precedence over the flat arrays.
  wavexcommon::iFetchDestination* target = destination != nullptr ? destination : &flat;

  zuerr::Status status;
  const std::int32_t items = parser->count(&status);
  if (status.code < 0) return wavexcommon::recordStatus(vi, kErrorOutOfMemory);
  // A list that parses to no channels gets the same error as a blank one.
  if (items == 0) return elaborated(vi, zuivi::kErrorUnknownChannelName, kElaborationBlankChannelList);

  zuhtl::Vector<zuhtl::String> names;
  parser->getSelectedNames(names, &status);
  if (status.code < 0) return wavexcommon::recordStatus(vi, kErrorOutOfMemory);
  // Every selected channel must be enabled. The first disabled one stops the fetch before any
  // device attribute is written.
  for (const zuhtl::String& name : names) {
    ViBoolean enabled = zuivi::kViFalse;
    if (result.failed(zuivi::Ivi_GetAttributeViBoolean(vi, name.c_str(), kAttrChannelEnabled, 0, &enabled))) {
      return result.result();
    }
    if (enabled == zuivi::kViFalse) return elaborated(vi, kErrorChannelNotEnabled, kElaborationChannelNotEnabled);
  }

  zuhtl::Vector<std::uint32_t>& indices = fetchIndices_;
  parser->getSelectedIndices(indices, &status);
  if (status.code < 0) return wavexcommon::recordStatus(vi, kErrorOutOfMemory);
  zuivi::ViInt32 channelCount = 0;
  // A failed read of the channel count is not recorded and counts as zero, so no device channel is
  // then marked.
  if (zuivi::Ivi_GetAttributeViInt32(vi, "", kAttrChannelCount, 0, &channelCount) < 0) channelCount = 0;
  // Every device channel gets its fetched flag, so a previous fetch's selection does not linger.
  // For example, with 4 channels and indices {1, 3}, channels "1" and "3" are set true and "0" and
  // "2" false.
  for (zuivi::ViInt32 i = 0; i < channelCount; ++i) {
    bool selected = false;
    for (std::uint32_t index : indices) selected = selected || index == static_cast<std::uint32_t>(i);
    char name[16];
    // Device channels are named by their decimal index.
    std::snprintf(name, sizeof name, "%d", static_cast<int>(i));
    if (result.failed(bridge_->setAttributeViBoolean(name, kDeviceAttrChannelFetched,
                                                     selected ? zuivi::kViTrue : zuivi::kViFalse))) {
      return result.result();
    }
  }

  zuivi::ViInt64 waveforms = 0;
  zuivi::ViInt64 unused = 0;
  // The two record attributes are read only for their status; their values are discarded, but a
  // failing read still stops the fetch.
  if (result.failed(bridge_->getAttributeViInt64("", kDeviceAttrWaveformCount, &waveforms)) ||
      result.failed(zuivi::Ivi_GetAttributeViInt64(vi, "", kAttrFetchNumRecords, 0, &unused)) ||
      result.failed(zuivi::Ivi_GetAttributeViInt64(vi, "", kAttrFetchRecordNumber, 0, &unused))) {
    return result.result();
  }

  WaveformInfo* infoStart = nullptr;
  // The destination supplies one pointer per record in recordPointers_ and the start of its info
  // array, sized from the item count, sample count and device waveform count.
  if (result.failed(target->getRecordPointers(items, numSamples, waveforms, 1, recordPointers_, &infoStart))) {
    return result.result();
  }
  if (result.failed(bridge_->fetch(*parser, numSamples, static_cast<std::uint32_t>(dataType),
                                   recordPointers_.data(), infoStart, timeout))) {
    return result.result();
  }
  // Waveform k of the list's first record is channel k; the cache keeps one record per channel.
  const std::size_t cached = std::min(indices.size(), recordPointers_.size());
  // Taking the minimum keeps the cache from reading past either array when the destination
  // returned fewer pointers than there are selected indices.
  cachedChannelData_.cacheRecords(indices.data(), cached, dataType, recordPointers_.data(), infoStart);
  return result.result();
}

}  // namespace wavexsdi
