/*
 * Gives the driver object its default answers over an IVI engine session: most operations only
 * record and return a not-supported status, while a few give a fixed answer or read engine
 * attributes by id. Attribute reset, import and export go through attributeMap_, and auto-setup
 * goes through autoSetupEntry_ with channelCount_. Calls that chain several steps (calibrate,
 * revisionQuery, errorQuery) first take a SessionLock and pass each status to a FirstWarning,
 * returning as soon as one step fails. Most errors are recorded as the session's error information
 * before they are returned; the attribute-map and parser paths pass statuses back unrecorded.
 */
#include "wavexCommon/cwavexBasicImpl.h"

#include <cstring>

#include "support/iviengine/IviEngine.h"
#include "support/zuhtl/BasicString.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexCommon/RepCapParser/tRepCapParser.h"
#include "wavexCommon/StatusMerge.h"
#include "wavexCommon/attributes/iAPIAttributeTypeless.h"
#include "wavexSDI/utilities/StatusConversion.h"

namespace wavexcommon {

// Defaulted, so each field starts from its in-class initial value: channelCount_ at 0 and the
// single P2P stream instance named "default" with a count of 1.
cwavexBasicImpl::cwavexBasicImpl() noexcept = default;

cwavexBasicImpl::~cwavexBasicImpl() = default;

namespace {

using zuivi::ViStatus;

// Engine attribute ids read in this file; every Ivi_ call below passes an empty channel string, so
// each one is read or written for the whole session and not per channel.
constexpr zuivi::ViAttr kAttrSpecificDriverRevision = 1050551;
constexpr zuivi::ViAttr kAttrFirmwareRevision = 1050510;
constexpr zuivi::ViAttr kAttrSampleMode = 1250106;
constexpr zuivi::ViAttr kAttrFetchInterleavedData = 1150072;
constexpr zuivi::ViAttr kAttrFetchInterleavedIqData = 1150311;

constexpr ViStatus kErrorParameter = zuivi::kErrorInvalidParameter;
using wavexsdi::kErrorChannelIndex;
using wavexsdi::kErrorConfigurationLists;
using wavexsdi::kErrorSimulationState;
using wavexsdi::kErrorValueTooLong;
// Returned by errorQuery, which reads no instrument error queue; it is recorded there only when no
// earlier step left a status of its own.
constexpr ViStatus kWarningErrorQueryNotSupported = static_cast<ViStatus>(0x3FFC0104u);

// Message ids of the elaborations.
constexpr zuivi::ViInt32 kElaborationSimulating = 3089;
constexpr zuivi::ViInt32 kElaborationNotSimulating = 3090;
constexpr zuivi::ViInt32 kElaborationNullErrorCode = 3093;
constexpr zuivi::ViInt32 kElaborationNullErrorMessage = 3094;
constexpr zuivi::ViInt32 kElaborationNoErrorQuery = 3095;
constexpr zuivi::ViInt32 kElaborationNullFirmwareRevision = 3096;
constexpr zuivi::ViInt32 kElaborationNullDriverRevision = 3097;
constexpr zuivi::ViInt32 kElaborationSelfTestPassed = 3098;
constexpr zuivi::ViInt32 kElaborationSelfTestFailed = 3099;
constexpr zuivi::ViInt32 kElaborationNullSampleMode = 3102;
constexpr zuivi::ViInt32 kElaborationAcquisitionType = 3103;
constexpr zuivi::ViInt32 kElaborationNullChannelName = 3178;

// Copies the text of a message into a 256-byte buffer; false when it cannot be produced.
bool copyElaborationText(zuivi::ViSession vi, zuivi::ViInt32 elaboration, zuivi::ViChar* buffer) noexcept {
  zuhtl::String text;
  // Any nonzero answer, including a warning, counts as failure, and the buffer is then left
  // exactly as the caller passed it.
  if (wavexsdi::getElaborationText(vi, elaboration, text) != 0) return false;
  // strncpy copies at most kMaxMessageBufSize - 1 bytes and does not terminate a text that long,
  // so the last byte is set to 0 explicitly; a 300-character text arrives as its first 255
  // characters.
  std::strncpy(buffer, text.c_str(), zuivi::kMaxMessageBufSize - 1);
  buffer[zuivi::kMaxMessageBufSize - 1] = 0;
  return true;
}

// A revision text of the engine into a 256-byte buffer.
ViStatus readRevision(zuivi::ViSession vi, zuivi::ViAttr id, zuivi::ViChar* buffer) noexcept {
  // A first call with buffer size 0 and a null buffer only asks the engine how many bytes the
  // value needs, terminator included; nothing is copied yet.
  const ViStatus size = zuivi::Ivi_GetAttributeViString(vi, "", id, 0, 0, nullptr);
  if (size < 0) return size;
  // A value that would not fit the caller's 256 bytes is refused with a recorded error instead of
  // being cut short; a needed size of exactly 256 still passes to the read.
  if (size > zuivi::kMaxMessageBufSize) return recordStatus(vi, kErrorValueTooLong);
  // The second call does the copy, and its status, a warning included, is what the caller
  // receives.
  return zuivi::Ivi_GetAttributeViString(vi, "", id, 0, zuivi::kMaxMessageBufSize, buffer);
}

}  // namespace

cwavexBase::ViStatus cwavexBasicImpl::notSupported(ViSession vi) noexcept {
  return recordStatus(vi, kErrorFunctionNotSupported);
}

cwavexBase::ViStatus cwavexBasicImpl::addAttribute(ViSession vi, iAPIAttributeTypeless* attribute) {
  // A null wrapper is reported as out of memory rather than as a parameter error, and the map is
  // left unchanged; otherwise the status of add passes through recordStatus.
  if (attribute == nullptr) return recordStatus(vi, kErrorOutOfMemory);
  return recordStatus(vi, attributeMap_.add(attribute));
}

cwavexBase::ViStatus cwavexBasicImpl::resetAttribute(ViSession vi, ViConstString channel, ViAttr id) {
  iAPIAttributeTypeless* wrapper = nullptr;
  // Only a failed lookup is recorded here; the status of the reset itself is returned just as the
  // wrapper gives it.
  const ViStatus found = attributeMap_.find(id, &wrapper);
  if (found < 0) return recordStatus(vi, found);
  constexpr ViInt32 kUserCall = zuivi::kValDirectUserCall;
  // A null or empty channel means every instance of the attribute, so resetAttribute(vi, "", id)
  // resets all of them, while a named channel resets only that instance.
  return channel != nullptr && channel[0] != '\0' ? wrapper->reset(channel, kUserCall)
                                                  : wrapper->resetAllInstances(kUserCall);
}

// The session is not used: the map alone decides which attributes count as set by the user,
// includeDefaulted is passed on unchanged, and the status comes back unrecorded.
cwavexBase::ViStatus cwavexBasicImpl::resetAllAttributes(ViSession, ViBoolean includeDefaulted) {
  return attributeMap_.resetAllIfSetByUser(includeDefaulted);
}

// Export and import both act on the whole attribute map and return its status unrecorded; the
// session argument is ignored.
cwavexBase::ViStatus cwavexBasicImpl::exportAttributes(ViSession) { return attributeMap_.exportAll(); }

cwavexBase::ViStatus cwavexBasicImpl::importAttributes(ViSession) { return attributeMap_.importAll(); }


// Returns the not-supported code bare, without passing it through recordStatus the way
// notSupported does, so the session's error information stays as it was.
cwavexBase::ViStatus cwavexBasicImpl::setAttributeViReal64Array(ViSession, ViConstString, ViAttr, ViInt32,
                                                                const ViReal64*) {
  return kErrorFunctionNotSupported;
}

// Configuration lists are refused whatever the arguments; the list, count and attribute pointers
// are never read.
cwavexBase::ViStatus cwavexBasicImpl::createConfigurationList(ViSession vi, ViAddr, ViInt32, ViAddr,
                                                              ViBoolean) {
  return recordStatus(vi, kErrorConfigurationLists);
}

cwavexBase::ViStatus cwavexBasicImpl::createConfigurationListStep(ViSession vi, ViBoolean) {
  return recordStatus(vi, kErrorConfigurationLists);
}

cwavexBase::ViStatus cwavexBasicImpl::deleteConfigurationList(ViSession vi, ViAddr) {
  return recordStatus(vi, kErrorConfigurationLists);
}

// Calls through the virtual configureAcquisitionType, so a family that overrides that one method
// changes both entry points.
cwavexBase::ViStatus cwavexBasicImpl::configureAcquisition(ViSession vi, ViInt32 acquisitionType) {
  return configureAcquisitionType(vi, acquisitionType);
}

cwavexBase::ViStatus cwavexBasicImpl::configureAcquisitionType(ViSession vi, ViInt32 acquisitionType) {
  // Any warning from the engine's set call is dropped and reported as 0; only a negative status
  // goes on to the error path.
  const ViStatus status = zuivi::Ivi_SetAttributeViInt32(vi, "", kAttrAcquisitionType, 0, acquisitionType);
  if (status >= 0) return 0;
  // On failure the error information blames parameter position 2 (acquisitionType, counting vi as
  // 1) and carries the acquisition-type elaboration, while the engine's own status is returned.
  wavexsdi::setErrorInfoWithElaboration(vi, zuivi::kViFalse, status, zuivi::Ivi_ParamPositionError(2),
                                        kElaborationAcquisitionType);
  return status;
}

cwavexBase::ViStatus cwavexBasicImpl::sampleMode(ViSession vi, ViInt32* mode) {
  // Position 2 is the mode pointer; the engine is not asked at all when it is null.
  if (mode == nullptr) return recordParameterError(vi, 2, kElaborationNullSampleMode);
  return zuivi::Ivi_GetAttributeViInt32(vi, "", kAttrSampleMode, 0, mode);
}

cwavexBase::ViStatus cwavexBasicImpl::calGetFREeprom(ViSession vi, ViInt32 count, float* coefficients) {
  // A count below 1 succeeds before the pointer is checked, so a null buffer with count 0 is
  // accepted and nothing is written.
  if (count < 1) return 0;
  if (coefficients == nullptr) return recordStatus(vi, kErrorParameter);
  // The buffer ends up as a unity response: count 3 gives {1.0, 0.0, 0.0}, with the first
  // coefficient 1 and the rest 0.
  for (ViInt32 i = 0; i < count; ++i) coefficients[i] = 0.0f;
  coefficients[0] = 1.0f;
  return 0;
}

cwavexBase::ViStatus cwavexBasicImpl::calibrate(ViSession vi, ViConstString channelList, ViInt32 option) {
  // The SessionLock lives until return, covering both the calibration and the reset; a failure to
  // take it ends the call with its status before option is looked at.
  SessionLock lock(vi);
  FirstWarning result;
  if (result.failed(lock.status())) return result.result();
  // Option 1 is refused up front with the invalid-value error, before any calibration is tried.
  if (option == 1) return recordStatus(vi, zuivi::kErrorInvalidValue);
  // Without a self-calibration of the family this answers "not supported", recorded.
  const ViStatus calibration = calSelfCalibrate(vi, channelList, option);
  // A calibration error ends the call without the reset; a positive warning is recorded and handed
  // to result so it can still be returned after a successful reset.
  if (calibration < 0) return recordStatus(vi, calibration);
  if (calibration > 0) recordStatus(vi, calibration);
  result.failed(calibration);
  // The reset runs after a clean calibration and after a warning alike; if it fails, that failure
  // is recorded and returned.
  if (result.failed(reset(vi))) return recordStatus(vi, result.result());
  return result.result();
}

cwavexBase::ViStatus cwavexBasicImpl::revisionQuery(ViSession vi, ViChar* driverRevision,
                                                    ViChar* firmwareRevision) {
  SessionLock lock(vi);
  FirstWarning result;
  if (result.failed(lock.status())) return result.result();
  // Pointer checks come after the lock, so a lock failure takes precedence over a bad pointer;
  // positions 2 and 3 name the two buffers.
  if (driverRevision == nullptr) return recordParameterError(vi, 2, kElaborationNullDriverRevision);
  if (firmwareRevision == nullptr) return recordParameterError(vi, 3, kElaborationNullFirmwareRevision);
  // The || stops at the first failure, so the firmware revision is not read when reading the
  // driver revision fails; each buffer must hold 256 bytes.
  if (result.failed(readRevision(vi, kAttrSpecificDriverRevision, driverRevision)) ||
      result.failed(readRevision(vi, kAttrFirmwareRevision, firmwareRevision))) {
    return result.result();
  }
  return result.result();
}

cwavexBase::ViStatus cwavexBasicImpl::errorQuery(ViSession vi, ViInt32* errorCode, ViChar* errorMessage) {
  SessionLock lock(vi);
  FirstWarning result;
  if (result.failed(lock.status())) return result.result();
  if (errorCode == nullptr) return recordParameterError(vi, 2, kElaborationNullErrorCode);
  if (errorMessage == nullptr) return recordParameterError(vi, 3, kElaborationNullErrorMessage);
  *errorCode = 0;
  // The message is the fixed no-error-query text; if that text cannot be produced, the buffer
  // keeps whatever the caller passed and no error is raised for it.
  copyElaborationText(vi, kElaborationNoErrorQuery, errorMessage);
  // The not-supported warning is recorded and returned only when nothing earlier left a status; a
  // warning from taking the lock is returned in its place.
  if (result.result() == 0) {
    recordStatus(vi, kWarningErrorQueryNotSupported);
    result.failed(kWarningErrorQueryNotSupported);
  }
  return result.result();
}

cwavexBase::ViStatus cwavexBasicImpl::getChannelName(ViSession vi, ViInt32 index, ViInt32 bufferSize,
                                                     ViChar* name) {
  // A buffer size of 0 is a length query, so only then may name be null; position 4 is the name
  // buffer.
  if (bufferSize != 0 && name == nullptr) return recordParameterError(vi, 4, kElaborationNullChannelName);
  // Clearing first leaves an empty string in the buffer on each error path below, for any nonzero
  // bufferSize.
  if (bufferSize != 0) name[0] = 0;
  // Channel indices count from 1.
  if (index < 1) return recordStatus(vi, kErrorChannelIndex);
  FirstWarning result;
  ViConstString channel = nullptr;
  // Any nonzero status from the lookup is recorded, but only an error ends the call; a warning
  // lets the lookup continue and stays in result.
  const ViStatus lookup = zuivi::Ivi_GetNthChannelString(vi, index, &channel);
  if (lookup != 0) recordStatus(vi, lookup);
  if (result.failed(lookup)) return result.result();
  if (channel == nullptr) return recordStatus(vi, kErrorChannelIndex);
  ViInt32 count = 0;
  // The count comes through the virtual getAttributeViInt32, so a derived class's attribute access
  // decides it, and an index above it is rejected even when the engine found a name.
  if (result.failed(getAttributeViInt32(vi, "", kAttrChannelCount, &count))) return result.result();
  if (index > count) return recordStatus(vi, kErrorChannelIndex);
  // needed counts the terminator, so a 4-character name gives 5.
  const auto needed = static_cast<ViInt32>(std::strlen(channel) + 1);
  // With size 0 the needed length itself is the return value, and nothing is written.
  if (bufferSize == 0) return needed;
  // A positive but short buffer gets a truncated, terminated copy and the needed length back: a
  // 4-character name with bufferSize 3 copies 2 characters plus the 0 byte and returns 5.
  if (bufferSize > 0 && bufferSize < needed) {
    std::memcpy(name, channel, static_cast<std::size_t>(bufferSize - 1));
    name[bufferSize - 1] = 0;
    return needed;
  }
  // Reached both for a buffer that fits and for a negative bufferSize; in each case the whole name
  // and its terminator are copied.
  std::memcpy(name, channel, static_cast<std::size_t>(needed));
  return result.result();
}

cwavexBase::ViStatus cwavexBasicImpl::parseNumberOfChannels(ViSession, ViConstString channelList,
                                                            ViInt32* count) {
  ViStatus status = 0;
  // The parser and its status come from getChannelParser; neither a failure there nor a failed
  // parse is recorded as error information.
  tRepCapParser* parser = getChannelParser(&status);
  // A missing parser that came with no error status is still reported as the internal error rather
  // than as success.
  if (parser == nullptr) return status < 0 ? status : kErrorInternal;
  FirstWarning result;
  if (result.failed(parser->parse(channelList))) return result.result();
  // A null count is allowed, in which case the list is only parsed.
  if (count != nullptr) {
    zuerr::Status countStatus;
    const std::int32_t items = parser->count(&countStatus);
    // A failed count returns the count's own code unrecorded and leaves *count unwritten.
    if (countStatus.code < 0) return countStatus.code;
    *count = items;
  }
  return result.result();
}

cwavexBase::ViStatus cwavexBasicImpl::isFetchInterleaved(ViSession vi, std::uint32_t dataType,
                                                         ViInt32* interleaved) {
  // The null check comes first; after it, 1 is written as the default answer and stays in place if
  // either attribute read fails.
  if (interleaved == nullptr) return recordStatus(vi, kErrorParameter);
  *interleaved = 1;
  ViBoolean data = zuivi::kViFalse;
  ViBoolean iqData = zuivi::kViFalse;
  FirstWarning result;
  // The IQ attribute is read only when the first read did not fail, and the first failure's status
  // is returned.
  if (result.failed(zuivi::Ivi_GetAttributeViBoolean(vi, "", kAttrFetchInterleavedData, 0, &data)) ||
      result.failed(zuivi::Ivi_GetAttributeViBoolean(vi, "", kAttrFetchInterleavedIqData, 0, &iqData))) {
    return result.result();
  }
  // General interleaving applies to any data type, while IQ interleaving counts only for dataType
  // 1 through 8: with only the IQ attribute set, dataType 3 gives 2 and dataType 9 gives 1.
  if (data != zuivi::kViFalse || (iqData != zuivi::kViFalse && dataType >= 1 && dataType <= 8))
    *interleaved = 2;
  return result.result();
}

ViStatus selfTestResultText(zuivi::ViSession vi, zuivi::ViBoolean passed, std::int16_t* result,
                            zuivi::ViChar* message) noexcept {
  // Both out-pointers are checked before either is written, so a null in one leaves the other
  // untouched; note that a pass gives code 0 and a failure gives 1.
  if (result == nullptr || message == nullptr) return recordStatus(vi, kErrorParameter);
  *result = passed != zuivi::kViFalse ? 0 : 1;
  if (!copyElaborationText(
          vi, passed != zuivi::kViFalse ? kElaborationSelfTestPassed : kElaborationSelfTestFailed, message)) {
    return recordStatus(vi, kErrorInternal);
  }
  return 0;
}

ViStatus checkSimulateValue(zuivi::ViSession vi, zuivi::ViConstString, zuivi::ViAttr,
                            zuivi::ViBoolean value) {
  // The channel and attribute id are ignored; the check compares only the requested value with the
  // session's current simulation state.
  const bool simulating = zuivi::Ivi_Simulating(vi) != zuivi::kViFalse;
  if (simulating == (value != zuivi::kViFalse)) return 0;
  // The elaboration describes the state the session is in, not the one requested, and no parameter
  // position is named.
  wavexsdi::setErrorInfoWithElaboration(vi, zuivi::kViFalse, kErrorSimulationState, 0,
                                        simulating ? kElaborationSimulating : kElaborationNotSimulating);
  return kErrorSimulationState;
}

// Each operation from here on ignores every argument except vi and answers through notSupported,
// so none of the output pointers is written; autoSetup and getAutoSetup are the exceptions.
cwavexBase::ViStatus cwavexBasicImpl::commit(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::commitFetch(ViSession vi, ViConstString, ViReal64, ViInt32, ViReal64*,
                                                  WaveformInfo*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchNL(ViSession vi, ViConstString, ViReal64, ViInt32, ViReal64*,
                                              WaveformInfo*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::fetchComplex(ViSession vi, ViConstString, ViInt32, ViInt32, void*,
                                                   ViReal64, WaveformInfo*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::directDMAFetchBinary(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                           ViAddr, ViReal64, WaveformInfo*, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::setDDCFilterCoefficients(ViSession vi, ViConstString, ViInt32, ViInt32,
                                                               const ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calSetSerialDACVoltageEeprom(ViSession vi, float) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calSetADCVoltageEeprom(ViSession vi, float, float) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calSetFREeprom(ViSession vi, ViInt32, const float*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calGetSerialDACVoltageEeprom(ViSession vi, float*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calGetADCVoltageEeprom(ViSession vi, float*, float*) {
  return notSupported(vi);
}
// Passes channelCount_ as it currently stands, which is 0 until something sets the protected
// field, so a change takes effect on the next call.
cwavexBase::ViStatus cwavexBasicImpl::autoSetup(ViSession vi) {
  return autoSetupEntry_.autoSetup(vi, channelCount_);
}
cwavexBase::ViStatus cwavexBasicImpl::calStart(ViSession vi, ViConstString) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::calEnd(ViSession vi, ViInt32) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::calChangePassword(ViSession vi, ViConstString, ViConstString) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calFetchCount(ViSession vi, ViInt32, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calFetchDate(ViSession vi, ViInt32, ViInt32*, ViInt32*, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calFetchTemperature(ViSession vi, ViInt32, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calFetchMiscInfo(ViSession vi, ViChar*) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::calFetchInternalReference(ViSession vi, ViInt32, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calStoreMiscInfo(ViSession vi, ViConstString) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calStoreInternalReference(ViSession vi, ViInt32, ViReal64) {
  return notSupported(vi);
}
// calibrate calls this through virtual dispatch; this default records the not-supported error, and
// calibrate then records the same negative status again before returning it.
cwavexBase::ViStatus cwavexBasicImpl::calSelfCalibrate(ViSession vi, ViConstString, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustRange(ViSession vi, ViConstString, ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustFrequencyResponse(ViSession vi, ViConstString, ViReal64,
                                                                 ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustVCXO(ViSession vi, ViReal64) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::calAdjustDCM(ViSession vi, ViConstString, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustOffset(ViSession vi, ViConstString, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustOffsetRange(ViSession vi, ViConstString, ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustAccessoryGainAndOffset(ViSession vi, ViConstString, ViReal64,
                                                                      ViReal64, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calSetAccessorySource(ViSession vi, ViConstString, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustCompensationAttenuator(ViSession vi, ViConstString, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calAdjustInternalReference(ViSession vi, ViInt32, ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calRouteInternalReference(ViSession vi, ViInt32, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::calMeasureRISDistribution(ViSession vi, ViConstString, ViInt32,
                                                                ViReal64*, ViInt32, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::pokeSATCR(ViSession vi, ViInt32, ViInt32) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::getStreamEndpointHandle(ViSession vi, ViConstString, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::readRegister(ViSession vi, ViInt32, ViInt32, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::writeRegister(ViSession vi, ViInt32, ViInt32, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::writeSerial(ViSession vi, ViInt32, ViInt32, ViInt32, ViInt32, ViAddr,
                                                  ViAddr, ViAddr, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::readSerial(ViSession vi, ViAddr, ViAddr, ViInt32, ViInt32, ViAddr,
                                                 ViAddr, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::readEeprom(ViSession vi, ViInt32, ViInt32, ViAddr, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::writeEeprom(ViSession vi, ViInt32, ViInt32, ViAddr, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::readTAVOEeprom(ViSession vi, ViInt32, ViInt32, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::writeTAVOEeprom(ViSession vi, ViInt32, ViInt32, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getNumberOfEepromFields(ViSession vi, ViAddr, ViInt32*, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getConfiguredEepromFields(ViSession vi, ViAddr, ViInt32, ViInt32,
                                                                ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getEepromMap(ViSession vi, ViAddr, ViInt32, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::setEepromMapValue(ViSession vi, ViAddr, ViInt32, ViInt32, ViInt32,
                                                        ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getEepromMapValue(ViSession vi, ViAddr, ViReal64*, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getEepromMapName(ViSession vi, ViAddr, ViChar*, ViInt32, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::flushEepromMap(ViSession vi, ViInt32, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureMemory(ViSession vi, ViInt32, ViInt32, ViInt32) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::memoryFetch(ViSession vi, ViAddr, ViInt32, ViInt32, ViInt32, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::configureEqualizationFilterCoefficients(ViSession vi, ViConstString,
                                                                              ViInt32, const ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getEqualizationFilterCoefficients(ViSession vi, ViConstString, ViInt32,
                                                                        ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getFrequencyResponse(ViSession vi, ViConstString, ViInt32, ViReal64*,
                                                           ViReal64*, ViAddr, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::downloadWave(ViSession vi, ViInt32, ViInt32, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getStartTimestampInformation(ViSession vi, ViInt32*, ViInt32*, ViInt32*,
                                                                   ViInt32*, ViReal64*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getScalingCoefficients(ViSession vi, ViConstString, ViInt32,
                                                             CoefficientRecord*, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::getNormalizationCoefficients(ViSession vi, ViConstString, ViInt32,
                                                                   CoefficientRecord*, ViInt32*) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::reservedOperation206(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::reservedOperation207(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::getRefTrigMasterTSCorrection(ViSession vi, ViInt32, ViAddr, ViAddr,
                                                                   ViReal64) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::adjustRefTrigTS(ViSession vi, ViInt32, ViAddr, ViAddr) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::digitalPotControl(ViSession vi, ViInt32, ViBoolean) {
  return notSupported(vi);
}
cwavexBase::ViStatus cwavexBasicImpl::reservedOperation211(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::reservedOperation212(ViSession vi) { return notSupported(vi); }
cwavexBase::ViStatus cwavexBasicImpl::registerMeasurementAttributes(ViSession vi) { return notSupported(vi); }
// Uses the same entry object and channelCount_ as autoSetup.
cwavexBase::ViStatus cwavexBasicImpl::getAutoSetup(ViSession vi) {
  return autoSetupEntry_.getAutoSetup(vi, channelCount_);
}

}  // namespace wavexcommon
