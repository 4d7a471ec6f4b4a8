/*
 * Implements the bridge: each attribute accessor and device operation builds a fresh status
 * record, hands it to the device API through api(), and converts it to an IVI status for the
 * session in vi_. openSession stores the session and names, then open() starts a simulated or
 * hardware device session into handle_. resetDevice and reopenSession read the bitfile path, close
 * and reopen through the same private helpers, and the destructor closes. open and close return
 * early on an already failed status, so one failed step skips the later ones. fetch maps the
 * caller's waveform arrays onto the device's order through orderFetchSlots.
 */
#include "wavexSDI/tSDI.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/iviengine/IviEngine.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuhtl/Utf8Text.h"
#include "support/zuxlator/json1.h"
#include "wavexCommon/AttributeString.h"
#include "wavexCommon/RepCapParser/tRepCapParser.h"
#include "wavexSDI/DriverSetupValue.h"
#include "wavexSDI/utilities/DriverErrors.h"
#include "wavexSDI/utilities/StatusConversion.h"
#include "zu4410API.h"
#include "zusdo/fetch/WaveformInfo.h"

namespace wavexsdi {

namespace {

// Device API attribute ids used only here: the two simulation settings applied by open, and the
// fetch and acquisition-status attributes.
constexpr zuivi::ViAttr kAttrSimulatedNoise = 1100124;
constexpr zuivi::ViAttr kAttrSimulatedMemorySize = 1100143;
constexpr std::int32_t kAttrFetchSamples = 1150500;
constexpr std::int32_t kAttrFetchDataType = 1150502;
constexpr std::int32_t kAttrFetchWaveformCount = 1150503;
constexpr std::int32_t kAttrAcquisitionStatus = 1150504;

// The device API's record has our record's layout.
zu4410API_Status* api(zuerr::Status& status) noexcept { return reinterpret_cast<zu4410API_Status*>(&status); }

// A null channel name reaches the device API as an empty string.
const char* text(const char* channel) noexcept { return channel != nullptr ? channel : ""; }

// A null output of a read the device API would store through unchecked.
bool refuseNullOutput(const void* value, zuerr::Status& status) noexcept {
  if (value != nullptr) return false;
  // Returning true makes the caller skip the device call and convert this invalid-parameter error
  // instead.
  if (status.setCodeWithConstant(kErrorInvalidParameter, ZUERR_CONSTANT_SITE(wavexsdi::kErrorInvalidParameter)))
    zuxlator::json1::addTranslatorInfo(&status, kTranslatorName);
  return true;
}

// A zero result leaves the status untouched; any other result, warnings included, is recorded with
// this source site.
void mergeIviStatus(zuivi::ViStatus result, zuerr::Status& status) noexcept {
  if (result != 0) status.setCodeWithLocation(result, ZUERR_SOURCE_SITE());
}

}  // namespace

tSDI::~tSDI() { closeSession(); }

// Every public method ends here, so the session's error information is set for any non-zero code.
zuivi::ViStatus tSDI::convert(zuerr::Status& status) noexcept { return convertStatusToIviStatus(vi_, &status); }

zuivi::ViStatus tSDI::setAttributeViBoolean(ViConstString channel, ViAttr id, zuivi::ViBoolean value) {
  zuerr::Status status;
  // Any non-zero caller value is sent as 1.
  zu4410API_SetAttributeBoolean(handle_, text(channel), id, value != 0 ? 1 : 0, api(status));
  return convert(status);
}

zuivi::ViStatus tSDI::getAttributeViBoolean(ViConstString channel, ViAttr id, zuivi::ViBoolean* value) {
  // The plain getters are the with-options forms with options 0.
  return getAttributeWithOptionsViBoolean(channel, id, 0, value);
}

zuivi::ViStatus tSDI::setAttributeViInt32(ViConstString channel, ViAttr id, zuivi::ViInt32 value) {
  zuerr::Status status;
  zu4410API_SetAttributeInt32(handle_, text(channel), id, value, api(status));
  return convert(status);
}

zuivi::ViStatus tSDI::getAttributeViInt32(ViConstString channel, ViAttr id, zuivi::ViInt32* value) {
  return getAttributeWithOptionsViInt32(channel, id, 0, value);
}

zuivi::ViStatus tSDI::setAttributeViInt64(ViConstString channel, ViAttr id, zuivi::ViInt64 value) {
  zuerr::Status status;
  zu4410API_SetAttributeInt64(handle_, text(channel), id, value, api(status));
  return convert(status);
}

zuivi::ViStatus tSDI::getAttributeViInt64(ViConstString channel, ViAttr id, zuivi::ViInt64* value) {
  return getAttributeWithOptionsViInt64(channel, id, 0, value);
}

zuivi::ViStatus tSDI::setAttributeViReal64(ViConstString channel, ViAttr id, zuivi::ViReal64 value) {
  zuerr::Status status;
  zu4410API_SetAttributeDouble(handle_, text(channel), id, value, api(status));
  return convert(status);
}

zuivi::ViStatus tSDI::getAttributeViReal64(ViConstString channel, ViAttr id, zuivi::ViReal64* value) {
  return getAttributeWithOptionsViReal64(channel, id, 0, value);
}

zuivi::ViStatus tSDI::setAttributeViString(ViConstString channel, ViAttr id, ViConstString value) {
  zuerr::Status status;
  zuhtl::String utf8;
  // The value is converted from the local multibyte encoding to UTF-8 first; a null value is sent
  // as an empty string.
  zuhtl::appendMultibyteAsUtf8(value != nullptr ? value : "", utf8, &status);
  zu4410API_SetAttributeString(handle_, text(channel), id, utf8.c_str(), api(status));
  return convert(status);
}

zuivi::ViStatus tSDI::getAttributeViString(ViConstString channel, ViAttr id,
                                          wavexcommon::DeliverStringCallback deliver) {
  return getAttributeWithOptionsViString(channel, id, 0, 0, nullptr, deliver);
}

// Answers 0 without writing the output.
zuivi::ViStatus tSDI::unusedGetter(ViConstString, ViAttr, zuivi::ViAddr*) { return 0; }

zuivi::ViStatus tSDI::resetAttribute(ViConstString channel, ViAttr id) {
  zuerr::Status status;
  zu4410API_ResetAttribute(handle_, text(channel), id, api(status));
  return convert(status);
}

zuivi::ViStatus tSDI::getAttributeWithOptionsViInt32(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                                    zuivi::ViInt32* value) {
  zuerr::Status status;
  // The device API receives the caller's current value (0 for a null output), and the result is
  // written back only to a non-null output.
  std::int32_t local = value != nullptr ? *value : 0;
  zu4410API_GetAttributeWithOptionsInt32(handle_, text(channel), id, options, &local, api(status));
  if (value != nullptr) *value = local;
  return convert(status);
}

zuivi::ViStatus tSDI::getAttributeWithOptionsViInt64(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                                    zuivi::ViInt64* value) {
  zuerr::Status status;
  std::int64_t local = value != nullptr ? *value : 0;
  zu4410API_GetAttributeWithOptionsInt64(handle_, text(channel), id, options, &local, api(status));
  if (value != nullptr) *value = local;
  return convert(status);
}

zuivi::ViStatus tSDI::getAttributeWithOptionsViReal64(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                                     zuivi::ViReal64* value) {
  zuerr::Status status;
  // Unlike the integer getters, a null output is refused with an invalid-parameter error instead
  // of being dropped.
  if (!refuseNullOutput(value, status))
    zu4410API_GetAttributeWithOptionsDouble(handle_, text(channel), id, options, value, api(status));
  return convert(status);
}

zuivi::ViStatus tSDI::getAttributeWithOptionsViBoolean(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                                      zuivi::ViBoolean* value) {
  zuerr::Status status;
  std::uint8_t local = 0;
  if (!refuseNullOutput(value, status)) {
    zu4410API_GetAttributeWithOptionsBoolean(handle_, text(channel), id, options, &local, api(status));
    // The output is written only on success, so a failed read leaves the caller's value as it was.
    if (status.code >= 0) *value = local;
  }
  return convert(status);
}

zuivi::ViStatus tSDI::getAttributeWithOptionsViString(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                                     zuivi::ViInt32 bufferSize, zuivi::ViChar* buffer,
                                                     wavexcommon::DeliverStringCallback deliver) {
  zuerr::Status status;
  // The first call, with no buffer, asks for the needed size including the terminator; a size of 1
  // or less means an empty string and skips the second call.
  const std::int32_t needed =
      zu4410API_GetAttributeWithOptionsString(handle_, text(channel), id, options, nullptr, 0, api(status));
  zuhtl::String utf8;
  if (status.code >= 0 && needed > 1) {
    // The string holds needed - 1 characters and the second call is given needed bytes: "abc"
    // gives needed 4, three characters and a 4-byte buffer.
    utf8.resize(static_cast<std::size_t>(needed - 1), '\0', &status);
    if (status.code >= 0)
      zu4410API_GetAttributeWithOptionsString(handle_, text(channel), id, options, utf8.data(),
                                              static_cast<std::size_t>(needed), api(status));
  }
  zuhtl::String converted;
  if (status.code >= 0) {
    // The device's UTF-8 text is turned back into the local multibyte encoding before it reaches
    // the caller.
    const std::int32_t result = zuhtl::appendUtf8AsMultibyte(utf8.c_str(), false, converted);
    if (result != 0) status.setCodeWithLocation(result, ZUERR_SOURCE_SITE());
  }
  if (status.code < 0) return convert(status);

  // Non-zero options select the caller-buffer form; zero options deliver through the callback.
  if (options != 0) {
    const std::int32_t m = static_cast<std::int32_t>(converted.length() + 1);
    if (buffer != nullptr && bufferSize != 0) {
      // A negative size copies the whole string; otherwise at most bufferSize bytes, always
      // terminated, so "abcdef" (m 7) into size 4 gives "abc".
      const std::size_t fit = bufferSize < 0 ? static_cast<std::size_t>(m)
                                             : static_cast<std::size_t>(std::min(m, bufferSize));
      std::memcpy(buffer, converted.c_str(), fit - 1);
      buffer[fit - 1] = '\0';
    }
    // A too-small non-negative size returns the needed size m instead of a status, after convert
    // has set any recorded error information; size 0 copies nothing and returns 7 for "abcdef".
    if (bufferSize >= 0 && bufferSize < m) {
      convert(status);
      return m;
    }
    return convert(status);
  }
  // The callback form without a callback is an invalid-parameter error.
  if (deliver == nullptr) {
    if (status.setCodeWithConstant(kErrorInvalidParameter, ZUERR_CONSTANT_SITE(wavexsdi::kErrorInvalidParameter)))
      zuxlator::json1::addTranslatorInfo(&status, kTranslatorName);
    return convert(status);
  }
  // The callback's non-zero answer becomes the returned status.
  const zuivi::ViStatus delivered = deliver(vi_, id, converted.c_str());
  if (delivered != 0) {
    const std::int32_t setVal = delivered;
    status.setCodeWithConstant(setVal, ZUERR_CONSTANT_SITE(setVal(_vi, attributeId, mbcs.c_str())));
  }
  return convert(status);
}

void tSDI::open(bool forceDownload, const char* bitfilePath, zuerr::Status& status) noexcept {
  // A failure of an earlier step, such as the bitfile path read, skips the open entirely and
  // leaves handle_ as it was.
  if (status.code < 0) return;
  zuivi::ViInt32 productCode = 0;
  // The product code comes from the IVI engine and is passed to both kinds of device session.
  mergeIviStatus(zuivi::Ivi_GetAttributeViInt32(vi_, "", kAttrProductCode, 0, &productCode), status);
  if (status.code < 0) return;

  if (zuivi::Ivi_Simulating(vi_) != zuivi::kViFalse) {
    zu4410API_OpenSimulatedSession(resourceName_.c_str(), deviceName_.c_str(), productCode, &handle_,
                                   static_cast<std::int32_t>(vi_), api(status));
    if (status.code < 0) return;
    char value[256];
    // Noise is given in percent and stored as a fraction, so "5" becomes 0.05; an empty or
    // unavailable setting leaves the attribute alone.
    if (getDriverSetupValue(vi_, "Noise", sizeof value, value) >= 0 && value[0] != '\0')
      mergeIviStatus(setAttributeViReal64("", kAttrSimulatedNoise, std::atof(value) / 100.0), status);
    // MemorySize is read as a decimal unsigned number; non-numeric text gives 0.
    if (getDriverSetupValue(vi_, "MemorySize", sizeof value, value) >= 0 && value[0] != '\0')
      mergeIviStatus(setAttributeViInt64("", kAttrSimulatedMemorySize,
                                         static_cast<zuivi::ViInt64>(std::strtoul(value, nullptr, 10))),
                     status);
    return;
  }

  const char* path = bitfilePath != nullptr ? bitfilePath : "";
  struct stat information;
  // A missing bitfile records the bitfile-not-found error with the path attached as elaboration.
  if (::stat(path, &information) != 0) {
    if (status.setCodeWithConstant(kErrorBitfileNotFound, ZUERR_CONSTANT_SITE(zumxl::kErrorBitfileNotFound))) {
      zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(&status, kTranslatorName);
      zuerr::addElaborationStringItem(cursor, "kUsageTypeFilePath", path);
    }
  }
  zu4410API_OpenSession(resourceName_.c_str(), deviceName_.c_str(), expertDeviceName_.c_str(), path,
                        forceDownload ? 1 : 0, productCode, &handle_, static_cast<std::int32_t>(vi_), api(status));
  // When a forced download fails without producing a handle, the open is tried again without
  // download; that retry reports into a scratch record, so the caller still gets the download's
  // error.
  if (forceDownload && status.code < 0 && handle_ == 0) {
    zuerr::Status scratch;
    zu4410API_OpenSession(resourceName_.c_str(), deviceName_.c_str(), expertDeviceName_.c_str(), path, 0,
                          productCode, &handle_, static_cast<std::int32_t>(vi_), api(scratch));
  }
}

zuivi::ViStatus tSDI::openSession(zuivi::ViSession vi, const char* resourceName, const char* deviceName,
                                  const char* expertDeviceName, const char* bitfilePath) {
  zuerr::Status status;
  vi_ = vi;
  resourceName_.assign(resourceName != nullptr ? resourceName : "", &status);
  deviceName_.assign(deviceName != nullptr ? deviceName : "", &status);
  expertDeviceName_.assign(expertDeviceName != nullptr ? expertDeviceName : "", &status);
  open(false, bitfilePath, status);
  return convert(status);
}

void tSDI::close(zuerr::Status& status) noexcept {
  // Nothing is closed without a handle or after a failed step, which also makes the destructor's
  // close a no-op after an explicit one.
  if (status.code < 0 || handle_ == 0) return;
  zu4410API_CloseSession(handle_, api(status));
  // handle_ is cleared even when the device API reports a close error.
  handle_ = 0;
}

zuivi::ViStatus tSDI::closeSession() {
  zuerr::Status status;
  close(status);
  return convert(status);
}

void tSDI::closeForReopen(zuhtl::String& bitfilePath, zuerr::Status& status) noexcept {
  // A failed path read is recorded, and because close and open return on a failed status, the
  // session then stays open and is not reopened.
  const zuivi::ViStatus read = wavexcommon::getAttributeString(vi_, nullptr, kAttrFpgaBitfilePath, 0, bitfilePath);
  if (read != 0) {
    status.setCodeWithConstant(
        read, ZUERR_CONSTANT_SITE(wavexcommon::getAttributeString(_vi, (0), ((1000000 + 150000) + 375L), 0,
                                                                   bitfilePath)));
  }
  close(status);
}

zuivi::ViStatus tSDI::resetDevice() {
  zuerr::Status status;
  zuhtl::String bitfilePath;
  closeForReopen(bitfilePath, status);
  open(false, bitfilePath.c_str(), status);
  zu4410API_ReleaseAllRoutes(handle_, api(status));
  return convert(status);
}

zuivi::ViStatus tSDI::reopenSession() {
  zuerr::Status status;
  zuhtl::String bitfilePath;
  closeForReopen(bitfilePath, status);
  // forceDownload makes open download the bitfile again, with the no-download retry on failure.
  open(true, bitfilePath.c_str(), status);
  return convert(status);
}

zuivi::ViStatus tSDI::abort() {
  zuerr::Status status;
  zu4410API_Abort(handle_, api(status));
  return convert(status);
}

zuivi::ViStatus tSDI::commit() {
  zuerr::Status status;
  zu4410API_Commit(handle_, api(status));
  return convert(status);
}

zuivi::ViStatus tSDI::uncommit() {
  zuerr::Status status;
  zu4410API_Uncommit(handle_, api(status));
  return convert(status);
}

zuivi::ViStatus tSDI::initiate() {
  zuerr::Status status;
  zu4410API_Initiate(handle_, api(status));
  return convert(status);
}

zuivi::ViStatus tSDI::getDeviceAttributeViInt32(zuivi::ViInt32* value) {
  zuerr::Status status;
  std::int32_t local = value != nullptr ? *value : 0;
  zu4410API_GetAttributeInt32(handle_, "", kAttrAcquisitionStatus, &local, api(status));
  if (value != nullptr) *value = local;
  return convert(status);
}

zuivi::ViStatus tSDI::getSessionState(zuivi::ViInt32* value) {
  zuerr::Status status;
  // Same in-out handling as the integer getters: a null output is seeded with 0 and its result
  // dropped.
  std::int32_t local = value != nullptr ? *value : 0;
  zu4410API_GetSessionState(handle_, &local, api(status));
  if (value != nullptr) *value = local;
  return convert(status);
}

zuivi::ViStatus tSDI::sendSoftwareTriggerEdge(zuivi::ViInt32 whichTrigger) {
  zuerr::Status status;
  zu4410API_SendSoftwareTriggerEdge(handle_, whichTrigger, api(status));
  return convert(status);
}

zuivi::ViStatus tSDI::writeSkeilonSignalEnable(zuivi::ViBoolean enable) {
  zuerr::Status status;
  zu4410API_WriteSkeilonSignalEnable(handle_, enable != 0 ? 1 : 0, api(status));
  return convert(status);
}

zuivi::ViStatus tSDI::getStartTimestampInformation(zuivi::ViInt32* systemSecondsLow,
                                                  zuivi::ViInt32* systemSecondsHigh,
                                                  zuivi::ViInt32* systemNanosecondsLow,
                                                  zuivi::ViInt32* systemNanosecondsHigh,
                                                  zuivi::ViReal64* deviceTime) {
  zuerr::Status status;
  // Each output's current value is passed in, and every non-null output gets the device's value
  // back.
  std::int32_t words[4] = {systemSecondsLow != nullptr ? *systemSecondsLow : 0,
                           systemSecondsHigh != nullptr ? *systemSecondsHigh : 0,
                           systemNanosecondsLow != nullptr ? *systemNanosecondsLow : 0,
                           systemNanosecondsHigh != nullptr ? *systemNanosecondsHigh : 0};
  double time = deviceTime != nullptr ? *deviceTime : 0.0;
  zu4410API_GetStartTimestampInformation(handle_, &words[0], &words[1], &words[2], &words[3], &time, api(status));
  zuivi::ViInt32* outputs[4] = {systemSecondsLow, systemSecondsHigh, systemNanosecondsLow, systemNanosecondsHigh};
  for (int i = 0; i < 4; ++i) {
    if (outputs[i] != nullptr) *outputs[i] = words[i];
  }
  if (deviceTime != nullptr) *deviceTime = time;
  return convert(status);
}

// Answers 0 without writing the output.
zuivi::ViStatus tSDI::unusedGetterWithOptions(ViConstString, ViAttr, zuivi::ViInt32, zuivi::ViAddr*) { return 0; }

void orderFetchSlots(const zuhtl::Vector<std::uint32_t>& listIndices, std::int64_t waveformCount,
                     zuhtl::Vector<std::uint32_t>& slots, zuerr::Status* status) noexcept {
  // A null or already failed status leaves slots untouched; otherwise slots is cleared first, and
  // an empty list gives no slots.
  if (status == nullptr || status->code < 0) return;
  slots.resize(0, 0, status);
  const std::size_t k = listIndices.size();
  if (k == 0) return;
  zuhtl::Vector<std::uint32_t> sorted;
  sorted.copyConstruct(listIndices, status);
  if (status->code < 0) return;
  // The sorted copy gives the device's channel order within a record, while find on the unsorted
  // list gives each channel's position in the caller's record; a repeated index always finds its
  // first position.
  std::sort(sorted.begin(), sorted.end());
  // List {3,1,2} with 5 waveforms gives slots 1,2,0 for the first record and 4,3 for the second,
  // where slot 5 is past the count and skipped.
  for (std::int64_t base = 0; base < waveformCount; base += static_cast<std::int64_t>(k)) {
    for (std::uint32_t index : sorted) {
      const std::uint32_t* first = std::find(listIndices.begin(), listIndices.end(), index);
      const std::int64_t slot = base + (first - listIndices.begin());
      if (slot >= waveformCount) continue;
      const std::uint32_t value = static_cast<std::uint32_t>(slot);
      slots.insertRange(slots.size(), &value, &value + 1, status);
    }
    if (status->code < 0) return;
  }
}

zuivi::ViStatus tSDI::fetch(const wavexcommon::tRepCapParser& channels, zuivi::ViInt32 samplesPerRecord,
                            std::uint32_t dataType, void** records, void* waveformInfo, zuivi::ViReal64 timeout) {
  zuerr::Status status;
  zuhtl::Vector<std::uint32_t> indices;
  channels.getSelectedIndices(indices, &status);
  std::int64_t waveformCount = 0;
  // The device is told the record length and data type before it reports how many waveforms the
  // fetch covers.
  zu4410API_SetAttributeInt64(handle_, "", kAttrFetchSamples, samplesPerRecord, api(status));
  zu4410API_SetAttributeInt32(handle_, "", kAttrFetchDataType, static_cast<std::int32_t>(dataType), api(status));
  zu4410API_GetAttributeInt64(handle_, "", kAttrFetchWaveformCount, &waveformCount, api(status));
  zuhtl::Vector<std::uint32_t> slots;
  // Once the shared status has failed, orderFetchSlots leaves slots empty and Fetch below is not
  // called.
  orderFetchSlots(indices, waveformCount, slots, &status);
  zuhtl::Vector<void*> recordPointers;
  zuhtl::Vector<void*> infoPointers;
  auto* infos = static_cast<WaveformInfo*>(waveformInfo);
  // records and waveformInfo are indexed by slot, so each must hold at least the device's waveform
  // count; a null array gives null pointers for every waveform.
  for (std::uint32_t slot : slots) {
    void* record = records != nullptr ? records[slot] : nullptr;
    void* info = infos != nullptr ? static_cast<void*>(&infos[slot]) : nullptr;
    recordPointers.insertRange(recordPointers.size(), &record, &record + 1, &status);
    infoPointers.insertRange(infoPointers.size(), &info, &info + 1, &status);
  }
  if (status.code >= 0)
    zu4410API_Fetch(handle_, recordPointers.data(), infoPointers.data(), timeout, api(status));
  return convert(status);
}

}  // namespace wavexsdi
