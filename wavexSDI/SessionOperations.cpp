// The driver object's control of the acquisition and of the device session: commit, initiate,
// abort, status, reset, self test and self-calibration, calibration temperatures and dates,
// coefficients, the waveform count of a channel list and the channel-data cache.
#include <cstdio>
#include <cstring>

#include "support/iviengine/IviEngine.h"
#include "support/zuhtl/BasicString.h"
#include "support/zuhtl/Vector.h"
#include "wavexCommon/AttributeString.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexCommon/RepCapParser/tRepCapParser.h"
#include "wavexCommon/StatusMerge.h"
#include "wavexSDI/tSDIBaseImpl.h"
#include "wavexSDI/utilities/DriverErrors.h"
#include "wavexSDI/utilities/StatusConversion.h"

namespace wavexsdi {

using wavexcommon::cwavexBase;

namespace {

using zuivi::ViAttr;
using zuivi::ViInt32;
using zuivi::ViStatus;

using wavexcommon::kAttrChannelCount;
constexpr ViAttr kAttrIsProbeCompOn = 1150066;
using wavexcommon::kAttrFetchCacheInvalid;
using wavexcommon::kDeviceAttrChannelFetched;
using wavexcommon::kDeviceAttrWaveformCount;
constexpr ViAttr kDeviceAttrNormalizationGain = 1150507;
constexpr ViAttr kDeviceAttrNormalizationOffset = 1150508;
constexpr ViAttr kDeviceAttrScalingGain = 1150509;
constexpr ViAttr kDeviceAttrScalingOffset = 1150510;

using wavexsdi::kErrorNullOutput;

using wavexcommon::kElaborationBlankChannelList;
constexpr ViInt32 kElaborationNullWaveformCount = 3071;
constexpr ViInt32 kElaborationSelfTestPassed = 3098;
constexpr ViInt32 kElaborationSelfTestFailed = 3099;
constexpr ViInt32 kElaborationNullSelfTestResult = 3100;
constexpr ViInt32 kElaborationNullSelfTestMessage = 3101;
constexpr ViInt32 kElaborationCoefficientBufferTooSmall = 3220;
constexpr ViInt32 kElaborationNullOutput = 3221;
constexpr ViInt32 kElaborationNullCoefficients = 3222;

// Logs any nonzero status, warnings included, as the session's error info and passes it back
// unchanged, so callers can wrap a call and return its result in one expression.
ViStatus record(zuivi::ViSession vi, ViStatus status) noexcept {
  if (status != 0) zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, status, 0, nullptr);
  return status;
}

// A nonzero position is turned into a parameter-position error code; with position 0 the error
// info carries no position.
ViStatus recordElaborated(zuivi::ViSession vi, ViStatus status, ViInt32 elaboration, ViInt32 position = 0) noexcept {
  setErrorInfoWithElaboration(vi, zuivi::kViFalse, status, position != 0 ? zuivi::Ivi_ParamPositionError(position) : 0,
                              elaboration);
  return status;
}

// Marks the channels of the list as fetched and every other channel as not.
ViStatus selectChannelsForFetch(zuivi::ViSession vi, const zuhtl::Vector<std::uint32_t>& indices,
                                tSDI& bridge) noexcept {
  // If the channel-count read fails, count stays 0 and no channel is written at all.
  ViInt32 count = 0;
  zuivi::Ivi_GetAttributeViInt32(vi, nullptr, kAttrChannelCount, 0, &count);
  wavexcommon::FirstWarning outcome;
  for (ViInt32 i = 0; i < count; ++i) {
    bool selected = false;
    // An index is selected if it appears anywhere in the list; for example, count 4 with indices
    // {1, 3, 3} sets "0" false, "1" true, "2" false and "3" true, and indices at or beyond count
    // are never visited.
    for (std::uint32_t index : indices) selected = selected || index == static_cast<std::uint32_t>(i);
    char name[16];
    // The bridge addresses each channel by its decimal index as a string.
    std::snprintf(name, sizeof name, "%d", static_cast<int>(i));
    // The loop stops at the first write that outcome reports as failed, so the channels after it
    // keep their previous flag.
    if (outcome.failed(bridge.setAttributeViBoolean(name, kDeviceAttrChannelFetched,
                                                    selected ? zuivi::kViTrue : zuivi::kViFalse))) {
      break;
    }
  }
  return outcome.result();
}

// The list's channel indices after a parse; a parse error or a failed query is returned.
ViStatus parseIndices(zuivi::ViSession vi, wavexcommon::tRepCapParser& parser, const char* list,
                      zuhtl::Vector<std::uint32_t>& indices) noexcept {
  // A negative parse status is returned as is, without being recorded here.
  const ViStatus parsed = parser.parse(list);
  if (parsed < 0) return parsed;
  zuerr::Status status;
  parser.getSelectedIndices(indices, &status);
  // Only a failed index query is recorded here.
  if (status.code < 0) return record(vi, status.code);
  // The parse status is returned, so a positive parse warning reaches the caller.
  return parsed;
}

}  // namespace

// commit and uncommit record any nonzero bridge status, while abort returns the bridge status
// without recording it.
cwavexBase::ViStatus tSDIBaseImpl::commit(ViSession vi) { return record(vi, bridge_->commit()); }
cwavexBase::ViStatus tSDIBaseImpl::uncommit(ViSession vi) { return record(vi, bridge_->uncommit()); }
cwavexBase::ViStatus tSDIBaseImpl::abort(ViSession) { return bridge_->abort(); }

// The output pointer goes straight to the bridge, with no null check here.
cwavexBase::ViStatus tSDIBaseImpl::acquisitionStatus(ViSession, ViInt32* status) {
  return bridge_->getDeviceAttributeViInt32(status);
}

cwavexBase::ViStatus tSDIBaseImpl::sendSoftwareTriggerEdge(ViSession vi, ViInt32 whichTrigger) {
  return record(vi, bridge_->sendSoftwareTriggerEdge(whichTrigger));
}

cwavexBase::ViStatus tSDIBaseImpl::getStartTimestampInformation(ViSession vi, ViInt32* systemSecondsLow,
                                                                ViInt32* systemSecondsHigh,
                                                                ViInt32* systemNanosecondsLow,
                                                                ViInt32* systemNanosecondsHigh,
                                                                ViReal64* deviceTime) {
  return record(vi, bridge_->getStartTimestampInformation(systemSecondsLow, systemSecondsHigh, systemNanosecondsLow,
                                                          systemNanosecondsHigh, deviceTime));
}

cwavexBase::ViStatus tSDIBaseImpl::getSessionState(ViSession vi, ViInt32* state) {
  // A null output is rejected before the bridge is asked, so the bridge never sees a null pointer
  // from this method.
  if (state == nullptr) return recordElaborated(vi, zuivi::kErrorInvalidValue, kElaborationNullOutput);
  return record(vi, bridge_->getSessionState(state));
}

cwavexBase::ViStatus tSDIBaseImpl::initiateAcquisition(ViSession) {
  // Both the cache clear and markNewMeasurementData run before the acquisition starts, so
  // cachedFetch cannot serve records from the previous acquisition.
  cachedChannelData_.clear();
  markNewMeasurementData();
  return bridge_->initiate();
}

cwavexBase::ViStatus tSDIBaseImpl::reset(ViSession vi) { return resetWith(vi, false); }
cwavexBase::ViStatus tSDIBaseImpl::resetDevice(ViSession vi) { return resetWith(vi, true); }

// With downloadBitfile true the device session is reopened; with false the device is only reset.
// In both cases the engine's attribute cache is then invalidated.
cwavexBase::ViStatus tSDIBaseImpl::resetWith(ViSession vi, bool downloadBitfile) {
  wavexcommon::FirstWarning outcome;
  // If either the device step or the attribute invalidation fails, the method returns at once and
  // dependent attributes are left untouched.
  if (outcome.failed(record(vi, downloadBitfile ? bridge_->reopenSession() : bridge_->resetDevice())) ||
      outcome.failed(zuivi::Ivi_InvalidateAllAttributes(vi))) {
    return outcome.result();
  }
  // Its status joins outcome, so an error here still decides the result after both earlier steps
  // succeeded.
  outcome.failed(invalidateDependentAttributes(vi));
  return outcome.result();
}

cwavexBase::ViStatus tSDIBaseImpl::selfTest(ViSession vi, std::int16_t* result, ViChar* message) {
  // Positions 2 and 3 are the result and message parameters named in the error info.
  if (result == nullptr) return recordElaborated(vi, zuivi::kErrorInvalidParameter, kElaborationNullSelfTestResult, 2);
  if (message == nullptr) return recordElaborated(vi, zuivi::kErrorInvalidParameter, kElaborationNullSelfTestMessage, 3);
  // The reset always runs before the test, and its status takes part in choosing the result below.
  const ViStatus resetStatus = record(vi, reset(vi));
  // Without a system interface the test counts as an internal error, so *result becomes 1.
  const ViStatus test = sysapi_ != nullptr ? sysapi_->selfTest(vi) : kErrorInternal;

  // A warning of the self test counts as a failed test.
  *result = test == 0 ? 0 : 1;
  zuhtl::String text;
  // The message is the engine's elaboration text for the passed or failed code, not the device's
  // own text.
  ViStatus textStatus = getElaborationText(vi, test == 0 ? kElaborationSelfTestPassed : kElaborationSelfTestFailed, text);
  if (textStatus == 0 && !text.empty()) {
    // The copy is cut to kMaxMessageBufSize - 1 characters and always terminated, so the caller's
    // buffer must hold kMaxMessageBufSize characters.
    std::strncpy(message, text.c_str(), zuivi::kMaxMessageBufSize - 1);
    message[zuivi::kMaxMessageBufSize - 1] = '\0';
  } else {
    // A failed or empty text lookup leaves message unwritten and becomes an internal error.
    textStatus = kErrorInternal;
  }
  record(vi, textStatus);
  record(vi, test);

  // Any error outranks any warning, and within each kind the order is reset, text, test; for
  // example, reset warning 5 with test error -10 returns -10.
  for (ViStatus status : {resetStatus, textStatus, test}) {
    if (status < 0) return status;
  }
  for (ViStatus status : {resetStatus, textStatus, test}) {
    if (status > 0) return status;
  }
  return 0;
}

cwavexBase::ViStatus tSDIBaseImpl::calSelfCalibrate(ViSession vi, ViConstString, ViInt32 option) {
  // Only option 0 is accepted; the channel-list parameter is not used.
  if (option != 0) return record(vi, zuivi::kErrorInvalidValue);
  // Before initialisation there is no system configuration to calibrate with.
  if (sysapi_ == nullptr) return record(vi, kErrorInternal);
  // The device session is closed before the system calibration runs, and the close status only
  // takes part in the result below.
  const ViStatus close = record(vi, bridge_->closeSession());
  const ViStatus calibration = sysapi_->selfCalibrate(vi);
  zuhtl::String bitfilePath;
  // The bitfile path is read from the driver attribute so that the session can be reopened with
  // the same bitfile.
  const ViStatus path = record(vi, wavexcommon::getAttributeString(vi, "", kAttrFpgaBitfilePath, 0, bitfilePath));
  // The device session is reopened also when the calibration failed.
  const ViStatus reopen = record(vi, bridge_->openSession(vi, resourceName_.c_str(), deviceName_.c_str(),
                                                          expertDeviceName_.c_str(), bitfilePath.c_str()));
  // The calibration status is recorded only after the reopen, so its error info comes last.
  record(vi, calibration);

  // Errors rank close, path, reopen, calibration, but warnings rank calibration ahead of reopen;
  // for example, a warning from each of reopen and calibration returns the calibration's warning.
  for (ViStatus status : {close, path, reopen, calibration}) {
    if (status < 0) return status;
  }
  for (ViStatus status : {close, path, calibration, reopen}) {
    if (status > 0) return status;
  }
  return 0;
}

cwavexBase::ViStatus tSDIBaseImpl::calFetchTemperature(ViSession vi, ViInt32 calibrationType, ViReal64* temperature) {
  // Type 0 selects the self-calibration temperature and type 1 the external one; any other value
  // fails before the device is read.
  if (calibrationType != 0 && calibrationType != 1) return record(vi, zuivi::kErrorInvalidValue);
  ViReal64 value = 0.0;
  ViStatus status = kErrorInternal;
  if (sysapi_ != nullptr) {
    status = calibrationType == 0 ? sysapi_->getSelfCalTemperature(vi, &value)
                                  : sysapi_->getExtCalTemperature(vi, &value);
  }
  // The read status is recorded before the output pointer is checked, so a null output still logs
  // a read failure first and then returns the null-output error instead.
  record(vi, status);
  if (temperature == nullptr) return recordElaborated(vi, kErrorNullOutput, kElaborationNullOutput);
  *temperature = value;
  // On a failed read, *temperature is set to 0.0 and the error is returned.
  return status;
}

cwavexBase::ViStatus tSDIBaseImpl::calFetchDate(ViSession vi, ViInt32 calibrationType, ViInt32* year,
                                                ViInt32* month, ViInt32* day) {
  if (calibrationType != 0 && calibrationType != 1) return record(vi, zuivi::kErrorInvalidValue);
  // Zero-filled so that a failed or skipped read still writes 0/0/0 to the outputs.
  ViInt32 date[3] = {0, 0, 0};
  ViStatus status = kErrorInternal;
  if (sysapi_ != nullptr) {
    status = calibrationType == 0 ? sysapi_->getSelfCalDate(vi, &date[0], &date[1], &date[2])
                                  : sysapi_->getExtCalDate(vi, &date[0], &date[1], &date[2]);
  }
  record(vi, status);
  // Any one null pointer rejects the whole call, and none of the three outputs is written.
  if (year == nullptr || month == nullptr || day == nullptr) {
    return recordElaborated(vi, kErrorNullOutput, kElaborationNullOutput);
  }
  *year = date[0];
  *month = date[1];
  *day = date[2];
  return status;
}

cwavexBase::ViStatus tSDIBaseImpl::probeCompensationSignalStart(ViSession vi) {
  return switchProbeCompensation(vi, zuivi::kViTrue);
}
cwavexBase::ViStatus tSDIBaseImpl::probeCompensationSignalStop(ViSession vi) {
  return switchProbeCompensation(vi, zuivi::kViFalse);
}

cwavexBase::ViStatus tSDIBaseImpl::switchProbeCompensation(ViSession vi, ViBoolean on) {
  // The attribute is set under the session lock; a negative lock status returns before anything is
  // set.
  wavexcommon::SessionLock lock(vi);
  if (lock.status() < 0) return lock.status();
  const ViStatus set =
      zuivi::Ivi_SetAttributeViBoolean(vi, nullptr, kAttrIsProbeCompOn, zuivi::kValDontMarkAsSetByUser, on);
  if (set < 0) return set;
  // An error from the set wins; otherwise a lock warning is returned ahead of the set's own
  // status.
  return lock.status() > 0 ? lock.status() : set;
}

cwavexBase::ViStatus tSDIBaseImpl::skeilonSignalStart(ViSession vi) {
  // Start and stop both record any nonzero status of the bridge's enable write.
  return record(vi, bridge_->writeSkeilonSignalEnable(zuivi::kViTrue));
}
cwavexBase::ViStatus tSDIBaseImpl::skeilonSignalStop(ViSession vi) {
  return record(vi, bridge_->writeSkeilonSignalEnable(zuivi::kViFalse));
}

cwavexBase::ViStatus tSDIBaseImpl::requestPrivilege(ViSession, ViInt32 privilege) {
  // Any positive privilege enables the channel-data cache, and zero or a negative value disables
  // it; the call always returns 0.
  cachedChannelData_.setEnabled(privilege > 0);
  return 0;
}

cwavexBase::ViStatus tSDIBaseImpl::actualNumWfms(ViSession vi, ViConstString channelList, ViInt32* numWaveforms) {
  ViStatus parserStatus = 0;
  wavexcommon::tRepCapParser* parser = getChannelParser(&parserStatus);
  // A parser error returns before the output is checked, so numWaveforms may stay unwritten in
  // that case.
  if (parserStatus < 0) return parserStatus;
  if (numWaveforms == nullptr) return recordElaborated(vi, zuivi::kErrorInvalidValue, kElaborationNullWaveformCount);
  *numWaveforms = 0;
  // *numWaveforms is already 0 here, so every later failure leaves it at 0.
  if (wavexcommon::tRepCapParser::isBlank(channelList)) {
    return recordElaborated(vi, zuivi::kErrorUnknownChannelName, kElaborationBlankChannelList);
  }
  wavexcommon::FirstWarning outcome;
  // The parser's warning enters outcome first, so it can still be the returned status when the
  // later steps succeed.
  outcome.failed(parserStatus);
  zuhtl::Vector<std::uint32_t> indices;
  // The waveform count is read only after the listed channels are marked as fetched, since the
  // device count depends on those flags.
  if (outcome.failed(parseIndices(vi, *parser, channelList, indices)) ||
      outcome.failed(selectChannelsForFetch(vi, indices, *bridge_))) {
    return outcome.result();
  }
  ViInt64 count = 0;
  // The 64-bit device count is narrowed to ViInt32 when it is stored.
  if (outcome.failed(bridge_->getAttributeViInt64("", kDeviceAttrWaveformCount, &count))) return outcome.result();
  *numWaveforms = static_cast<ViInt32>(count);
  return outcome.result();
}

cwavexBase::ViStatus tSDIBaseImpl::getScalingCoefficients(ViSession vi, ViConstString channelList,
                                                          ViInt32 bufferSize,
                                                          wavexcommon::CoefficientRecord* coefficients,
                                                          ViInt32* numberOfSets) {
  return getCoefficients(vi, false, channelList, bufferSize, coefficients, numberOfSets);
}

cwavexBase::ViStatus tSDIBaseImpl::getNormalizationCoefficients(ViSession vi, ViConstString channelList,
                                                                ViInt32 bufferSize,
                                                                wavexcommon::CoefficientRecord* coefficients,
                                                                ViInt32* numberOfSets) {
  return getCoefficients(vi, true, channelList, bufferSize, coefficients, numberOfSets);
}

cwavexBase::ViStatus tSDIBaseImpl::getCoefficients(ViSession vi, bool normalization, ViConstString channelList,
                                                   ViInt32 bufferSize, wavexcommon::CoefficientRecord* coefficients,
                                                   ViInt32* numberOfSets) {
  wavexcommon::FirstWarning outcome;
  ViStatus parserStatus = 0;
  wavexcommon::tRepCapParser* parser = getChannelParser(&parserStatus);
  // A parse error ends the call before count is read, and outcome carries its status back.
  if (outcome.failed(parserStatus) || outcome.failed(parser->parse(channelList))) return outcome.result();
  zuerr::Status status;
  const std::int32_t count = parser->count(&status);
  if (status.code < 0) return record(vi, status.code);
  // An empty selection is reported as an unknown channel name, not as a zero count.
  if (count == 0) return recordElaborated(vi, zuivi::kErrorUnknownChannelName, kElaborationBlankChannelList);
  if (numberOfSets == nullptr) return recordElaborated(vi, kErrorNullOutput, kElaborationNullOutput);
  *numberOfSets = count;
  // A buffer size of 0 is a size query: only *numberOfSets is written, so callers can size the
  // buffer first.
  if (bufferSize == 0) return outcome.result();
  // For example, a list of two channels needs bufferSize of at least 2; a value of 1 fails here
  // with nothing written.
  if (bufferSize < count) return recordElaborated(vi, zuivi::kErrorInvalidValue, kElaborationCoefficientBufferTooSmall);
  if (coefficients == nullptr) return recordElaborated(vi, kErrorNullOutput, kElaborationNullCoefficients);

  zuhtl::Vector<zuhtl::String> names;
  parser->getSelectedNames(names, &status);
  if (status.code < 0) return record(vi, status.code);
  // The normalization flag only picks which offset and gain attributes are read.
  const ViAttr offsetId = normalization ? kDeviceAttrNormalizationOffset : kDeviceAttrScalingOffset;
  const ViAttr gainId = normalization ? kDeviceAttrNormalizationGain : kDeviceAttrScalingGain;
  std::size_t next = 0;
  // Records are filled in the order of the parser's selected names, one per name, starting at
  // index 0.
  for (const zuhtl::String& name : names) {
    ViReal64 offset = 0.0;
    ViReal64 gain = 0.0;
    // Both reads must succeed before a record is written; on a failure the loop stops, earlier
    // records stay filled and later ones are left as they were.
    if (outcome.failed(bridge_->getAttributeViReal64(name.c_str(), offsetId, &offset)) ||
        outcome.failed(bridge_->getAttributeViReal64(name.c_str(), gainId, &gain))) {
      break;
    }
    coefficients[next].offset = offset;
    coefficients[next].gain = gain;
    ++next;
  }
  return outcome.result();
}

cwavexBase::ViStatus tSDIBaseImpl::cachedFetch(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                               ViInt32 dataType, void* data, WaveformInfo* info) {
  ViStatus parserStatus = 0;
  wavexcommon::tRepCapParser* parser = getChannelParser(&parserStatus);
  if (parserStatus < 0) return parserStatus;
  ViBoolean invalid = zuivi::kViFalse;
  // If the flag cannot be read it stays false, and the cache is kept.
  zuivi::Ivi_GetAttributeViBoolean(vi, nullptr, kAttrFetchCacheInvalid, 0, &invalid);
  if (invalid != zuivi::kViFalse) cachedChannelData_.clear();
  if (wavexcommon::tRepCapParser::isBlank(channelList)) {
    return recordElaborated(vi, zuivi::kErrorUnknownChannelName, kElaborationBlankChannelList);
  }
  zuhtl::Vector<std::uint32_t> indices;
  const ViStatus parsed = parseIndices(vi, *parser, channelList, indices);
  if (parsed < 0) return parsed;
  // A list that parses to no indices is rejected the same way as a blank one.
  if (indices.empty()) return recordElaborated(vi, zuivi::kErrorUnknownChannelName, kElaborationBlankChannelList);
  // Only the status of the cache read is returned and recorded, so a parse warning is not passed
  // on.
  const ViStatus status =
      cachedChannelData_.readCachedRecords(indices.data(), indices.size(), numSamples, dataType, data, info);
  return record(vi, status);
}

cwavexBase::ViStatus tSDIBaseImpl::fetchComplex(ViSession vi, ViConstString channelList, ViInt32 numSamples,
                                                ViInt32 dataType, void* data, ViReal64 timeout, WaveformInfo* info) {
  ViStatus parserStatus = 0;
  // The parser itself is not used; the call is made for its status.
  getChannelParser(&parserStatus);
  if (parserStatus < 0) return parserStatus;
  if (wavexcommon::tRepCapParser::isBlank(channelList)) {
    return recordElaborated(vi, zuivi::kErrorUnknownChannelName, kElaborationBlankChannelList);
  }
  // The trailing nullptr is passed to fetchCore for its last parameter.
  const ViStatus fetched = fetchCore(vi, channelList, numSamples, dataType, data, timeout, info, nullptr);
  if (fetched < 0) return fetched;
  // A fetch error wins, and otherwise a parser warning is returned ahead of the fetch status.
  return parserStatus > 0 ? parserStatus : fetched;
}

}  // namespace wavexsdi
