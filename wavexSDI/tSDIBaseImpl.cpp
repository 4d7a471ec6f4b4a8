/*
 * Opens and closes an instrument session for the driver object. iviInit resolves the bitfile path
 * and hands it to iviInitWithExtensions. That method converts the resource name to UTF-8, creates
 * the system-API object and reads its three names, then opens the bridge session and adds the
 * bitfile attribute. Next it builds the channel and P2P stream tables, registers attributes, and
 * either resets or invalidates dependent attributes. Last it builds the two repeated-capability
 * parsers and caches the input impedance of channel "0". iviClose drops the channel parser and
 * closes the bridge session, and the parser getters report kErrorInternal while their parser is
 * absent.
 */
#include "wavexSDI/tSDIBaseImpl.h"

#include <cstdio>
#include <new>
#include <utility>

#include "support/iviengine/IviEngine.h"
#include "support/zuhtl/Utf8Text.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexCommon/StatusMerge.h"
#include "wavexCommon/attributes/tAPIAttributeString.h"
#include "wavexSDI/AttributeCallbacks.h"
#include "wavexSDI/SessionHelpers.h"
#include "wavexSDI/utilities/DriverErrors.h"
#include "wavexSDI/utilities/StatusConversion.h"

namespace wavexsdi {

using wavexcommon::cwavexBase;
using wavexcommon::kErrorFunctionNotSupported;
using wavexcommon::recordStatus;

// An empty holder is accepted here; the session setup in iviInitWithExtensions then stops at once
// with kErrorInternal.
tSDIBaseImpl::tSDIBaseImpl(std::unique_ptr<tSDI>& bridge) noexcept : bridge_(std::move(bridge)) {}

tSDIBaseImpl::~tSDIBaseImpl() = default;

namespace {

using wavexcommon::kAttrChannelCount;
using wavexcommon::kAttrInputImpedance;

// "0,1,...,n-1".
void channelList(std::int32_t count, zuhtl::String& list, zuerr::Status* status) noexcept {
  // For count 3 the loop writes "0", ",1", ",2", giving "0,1,2"; a count of 0 or less appends
  // nothing and leaves the list empty.
  for (std::int32_t i = 0; i < count; ++i) {
    char number[16];
    // Sixteen bytes fit a comma, any int32 in decimal and the terminator; length excludes the
    // terminator, so only the digits and the comma are appended.
    const int length = std::snprintf(number, sizeof number, i == 0 ? "%d" : ",%d", i);
    list.append(number, number + length, status);
  }
}

}  // namespace

cwavexBase::ViStatus tSDIBaseImpl::addBitfilePathAttribute(ViSession vi, ViConstString bitfilePath) {
  // The attribute is created under kAttrFpgaBitfilePath; the steps below run in order: add it to
  // the map, give it the path as its default, then make it not user-writable.
  auto* wrapper = new (std::nothrow) wavexcommon::tAPIAttributeString(vi, kAttrFpgaBitfilePath, nullptr);
  // The || chain stops at the first step that result.failed reports; the cast to void drops the
  // bool because the status is read from result.
  wavexcommon::FirstWarning result;
  // The map owns the wrapper from here on, also when adding it fails.
  (void)(result.failed(addAttribute(vi, wrapper)) ||
         result.failed(wrapper->addToSessionWithDefault("WAVEX_ATTR_FPGA_BITFILE_PATH", bitfilePath, nullptr,
                                                        nullptr)) ||
         result.failed(wrapper->addFlags(zuivi::kValNotUserWritable)));
  return result.result();
}

cwavexBase::ViStatus tSDIBaseImpl::iviInit(ViConstString resourceName, ViBoolean idQuery, ViBoolean reset,
                                           ViSession vi) {
  wavexcommon::FirstWarning result;
  zuhtl::String path;
  // A failed path resolution is recorded and returned before any device work starts; path must
  // outlive the call below, which it does as a local.
  if (result.failed(recordStatus(vi, resolveBitfilePath(vi, path)))) return result.result();
  result.failed(recordStatus(vi, iviInitWithExtensions(resourceName, idQuery, reset, vi, path.c_str())));
  return result.result();
}

// idQuery is ignored, so no identity query is made during initialization.
cwavexBase::ViStatus tSDIBaseImpl::iviInitWithExtensions(ViConstString resourceName, ViBoolean /*idQuery*/,
                                                         ViBoolean reset, ViSession vi,
                                                         ViConstString bitfilePath) {
  wavexcommon::FirstWarning result;
  // Every failing step leaves its code as the session's error information and ends the work.
  auto step = [&](ViStatus status) { return result.failed(recordStatus(vi, status)); };
  // A record with code 0 counts as success and is not converted; any other code is mapped and set
  // as error information by convertStatusToIviStatus, then recorded by step.
  auto stepWithStatus = [&](zuerr::Status& status) {
    return status.code != 0 && step(convertStatusToIviStatus(vi, &status));
  };
  // Without a bridge nothing is attempted and kErrorInternal is recorded on the session.
  if (bridge_ == nullptr) return recordStatus(vi, kErrorInternal);

  zuerr::Status conversion;
  zuhtl::String utf8Name;
  // The conversion status is checked before the system API gets the UTF-8 name.
  zuhtl::appendMultibyteAsUtf8(resourceName, utf8Name, &conversion);
  if (stepWithStatus(conversion)) return result.result();

  // Order matters: sysapi_ must exist before it is queried, its three names are what openSession
  // receives, and the bitfile attribute is added only after the session is open.
  if (step(createScopeSysapi(vi, utf8Name.c_str(), sysapi_)) ||
      step(sysapi_->getResourceName(vi, resourceName_)) || step(sysapi_->getDeviceName(vi, deviceName_)) ||
      step(sysapi_->getExpertDeviceName(vi, expertDeviceName_)) ||
      step(bridge_->openSession(vi, resourceName_.c_str(), deviceName_.c_str(), expertDeviceName_.c_str(),
                                bitfilePath)) ||
      step(addBitfilePathAttribute(vi, bitfilePath))) {
    return result.result();
  }

  ViInt32 count = 0;
  // The channel count is read for the whole device, hence the empty channel name.
  if (step(bridge_->getAttributeViInt32("", kAttrChannelCount, &count))) return result.result();
  zuerr::Status listStatus;
  zuhtl::String list;
  channelList(count, list, &listStatus);
  if (stepWithStatus(listStatus)) return result.result();
  // The channel table uses the names "0".."count-1", so 4 channels give "0,1,2,3".
  if (step(zuivi::Ivi_BuildChannelTable(vi, list.c_str(), zuivi::kViFalse, nullptr))) return result.result();
  // Stored only after the table is built, so a failure before this point keeps the previous value.
  channelCount_ = count;
  // this-> is needed because the parameter named reset hides the member function; a reset request
  // runs reset, and otherwise only dependent attributes are invalidated.
  if (step(zuivi::Ivi_BuildRepCapTable(vi, "P2PStreams", p2pStreamNames_)) || step(registerAttributes(vi)) ||
      step(installAttributeHandler(vi, bridge_.get())) ||
      step(reset != zuivi::kViFalse ? this->reset(vi) : invalidateDependentAttributes(vi))) {
    return result.result();
  }

  zuerr::Status parserStatus;
  // Old parsers are released first, so a failed rebuild leaves the getters reporting
  // kErrorInternal instead of handing out stale parsers.
  channelParser_.reset();
  std::unique_ptr<wavexcommon::tScopeChannelParser> channels(
      new (std::nothrow) wavexcommon::tScopeChannelParser(vi, resourceName_.c_str(), &parserStatus));
  // With nothrow new, a null pointer means allocation failed. That is reported as out of memory
  // unless parserStatus already holds an error, which stepWithStatus reports below.
  if (!channels && parserStatus.code >= 0) return recordStatus(vi, kErrorOutOfMemory);
  channelParser_ = std::move(channels);
  p2pStreamParser_.reset();
  // The same parserStatus is shared by both constructors, so the single check below covers both.
  std::unique_ptr<wavexcommon::tP2PStreamListParser> streams(
      new (std::nothrow)
          wavexcommon::tP2PStreamListParser(vi, p2pStreamCount_, resourceName_.c_str(), &parserStatus));
  if (!streams && parserStatus.code >= 0) return recordStatus(vi, kErrorOutOfMemory);
  p2pStreamParser_ = std::move(streams);
  if (stepWithStatus(parserStatus)) return result.result();

  // The impedance read failing is recorded, but the parsers stay built; until a read succeeds the
  // cached value keeps its default.
  step(zuivi::Ivi_GetAttributeViReal64(vi, "0", kAttrInputImpedance, 0, &inputImpedance_));
  return result.result();
}

cwavexBase::ViStatus tSDIBaseImpl::iviClose() {
  channelParser_.reset();
  // Only the channel parser is released here; without a bridge, closing reports 0.
  return bridge_ ? bridge_->closeSession() : 0;
}
// Returns 1.0e6 until iviInitWithExtensions reads channel "0".
cwavexBase::ViReal64 tSDIBaseImpl::getCachedInputImpedance() { return inputImpedance_; }
namespace {

wavexcommon::tRepCapParser* parserOrError(wavexcommon::tRepCapParser* parser,
                                          cwavexBase::ViStatus* status) noexcept {
  // status may be null; a present parser gives 0 and an absent one gives kErrorInternal.
  if (status != nullptr) *status = parser != nullptr ? 0 : kErrorInternal;
  return parser;
}

}  // namespace

wavexcommon::tRepCapParser* tSDIBaseImpl::getChannelParser(ViStatus* status) {
  return parserOrError(channelParser_.get(), status);
}

wavexcommon::tRepCapParser* tSDIBaseImpl::getP2PStreamParser(ViStatus* status) {
  return parserOrError(p2pStreamParser_.get(), status);
}

}  // namespace wavexsdi
