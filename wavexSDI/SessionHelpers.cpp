/*
 * Supports driver initialisation and remote sessions. resolveBitfilePath reads DriverSetup and the
 * instrument model through the engine and joins them into a bitfile path under the data root, each
 * step running only while the status holds no error. parseAutoCloseBehavior maps a DriverSetup
 * word to 0, 1 or 2. RemoteSessionManager binds the general driver library's server functions and
 * tracks whether a server is allocated; revokeRemoteControl finds a manager through a session
 * attribute and revokes only while that flag is set.
 */
#include "wavexSDI/SessionHelpers.h"

#include <dlfcn.h>

#include <cstring>

#include "support/iviengine/IviEngine.h"
#include "support/zudynlib/zudynlib.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zusysq/zusysq.h"
#include "support/zuxlator/json1.h"
#include "wavexCommon/AttributeString.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexSDI/utilities/CaselessText.h"
#include "wavexSDI/utilities/StatusConversion.h"
#include "zuslid/DriverSetupParser.h"

namespace wavexsdi {

namespace {

using wavexcommon::kAttrDriverSetup;
constexpr zuivi::ViAttr kAttrInstrumentModel = 1050512;
constexpr std::int32_t kErrorBadOptionValue = static_cast<std::int32_t>(0xBFFA004Cu);
// This is the buffer size passed to the parser for each tag value.
constexpr std::int32_t kValueSize = 256;

// 0xBFFA004C naming the tags with "kSidlInvalidTag".
void raiseInvalidTags(zuerr::Status& status, const char* first, const char* second = nullptr) noexcept {
  // When the code is not set, no elaboration is added.
  if (!status.setCodeWithConstant(kErrorBadOptionValue, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE)))
    return;
  zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(&status, kTranslatorName);
  zuerr::addElaborationStringItem(cursor, "kSidlInvalidTag", first);
  if (second != nullptr) zuerr::addElaborationStringItem(cursor, "kSidlInvalidTag", second);
}

// Errors go into the shared status, so a failed append is seen by the later checks.
void append(zuhtl::String& text, const char* part, zuerr::Status& status) noexcept {
  text.append(part, part + std::strlen(part), &status);
}

using wavexsdi::equalsCaseless;

}  // namespace

zuivi::ViStatus resolveBitfilePath(zuivi::ViSession vi, zuhtl::String& path) noexcept {
  zuerr::Status status;
  path.clear();
  const zuivi::ViStatus needed = zuivi::Ivi_GetAttributeViString(vi, "", kAttrDriverSetup, 0, 0, nullptr);
  // A failed length query of DriverSetup is reported as the invalid tag "DriverSetup".
  if (needed < 0) raiseInvalidTags(status, "DriverSetup");
  zuhtl::String setup;
  zuhtl::String model;
  if (status.code >= 0) {
    // The length includes the terminator, so the string holds needed - 1 characters. A length of 0
    // or 1 means an empty setup, and the second read is skipped.
    setup.resize(needed > 1 ? static_cast<std::size_t>(needed - 1) : 0, '\0', &status);
    const zuivi::ViStatus read =
        needed > 1 ? zuivi::Ivi_GetAttributeViString(vi, "", kAttrDriverSetup, 0, needed, setup.data()) : 0;
    // A non-zero read, warning or error, goes into the status; only an error skips the later
    // steps.
    if (read != 0) status.setCodeWithLocation(read, ZUERR_SOURCE_SITE());
  }
  if (status.code >= 0) {
    const zuivi::ViStatus read = wavexcommon::getAttributeString(vi, "", kAttrInstrumentModel, 0, model);
    if (read != 0) status.setCodeWithLocation(read, ZUERR_SOURCE_SITE());
  }
  char zuBitfile[kValueSize] = {};
  char bitfile[kValueSize] = {};
  bool zuBitfileFound = false;
  bool bitfileFound = false;
  if (status.code >= 0) {
    zuslid::DriverSetupParser parser;
    parser.addValidTag("ZUBitfile", &status);
    parser.addValidTag("Bitfile", &status);
    parser.parseTags(setup.c_str(), false, &status);
    parser.getString("ZUBitfile", zuBitfile, kValueSize, zuBitfileFound, &status);
    parser.getString("Bitfile", bitfile, kValueSize, bitfileFound, &status);
  }
  // "Bitfile" is always rejected. When "ZUBitfile" is also present, both tags are named.
  if (status.code >= 0 && bitfileFound) {
    if (zuBitfileFound) {
      raiseInvalidTags(status, "Bitfile", "ZUBitfile");
    } else {
      raiseInvalidTags(status, "Bitfile");
    }
  }
  if (status.code >= 0) {
    // With data root R, model M and no "ZUBitfile", the path is
    // R/wavex/bitfiles/M/default.wirobitx.
    zusysq_dataRootDir(path, &status);
    append(path, "/wavex/bitfiles/", status);
    append(path, model.c_str(), status);
    append(path, "/", status);
    append(path, zuBitfileFound ? zuBitfile : "default.wirobitx", status);
  }
  // Any error, including one from a failed append, leaves the path empty.
  if (status.code < 0) path.clear();
  return convertStatusToIviStatus(vi, &status);
}

std::int32_t parseAutoCloseBehavior(const char* text, zuerr::Status* status) noexcept {
  // An error already in the status is kept untouched, and the default 1 is returned.
  if (status != nullptr && status->code < 0) return 1;
  if (text == nullptr || *text == '\0') return 1;
  if (equalsCaseless(text, "Never")) return 0;
  if (equalsCaseless(text, "SameProcess")) return 1;
  if (equalsCaseless(text, "AnyProcess")) return 2;
  if (status != nullptr)
    status->setCodeWithConstant(kErrorBadOptionValue, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE));
  return 1;
}

RemoteSessionManager::RemoteSessionManager(zuivi::ViSession vi, const char* resourceName,
                                           zuerr::Status* status, const char* library) noexcept
    : vi_(vi), resourceName_(resourceName) {
  // Without a usable status nothing is bound, so every member function later answers 0.
  if (status == nullptr || status->code < 0) return;
  // RTLD_NOW resolves the library's symbols at load time; the handle is not kept.
  void* handle = zudynlib_load(library, RTLD_NOW | RTLD_GLOBAL, status);
  if (handle == nullptr) return;
  allocateServer_ = reinterpret_cast<AllocateServer>(zudynlib_symbol(handle, "wavex_AllocateServer", status));
  freeServer_ = reinterpret_cast<FreeServer>(zudynlib_symbol(handle, "wavex_FreeServer", status));
  revokeControl_ = reinterpret_cast<RevokeControl>(zudynlib_symbol(handle, "wavex_RevokeControl", status));
}

zuivi::ViStatus RemoteSessionManager::record(zuivi::ViStatus result) const noexcept {
  // Warnings are recorded as error information as well as errors.
  if (result != 0) zuivi::Ivi_SetErrorInfo(vi_, zuivi::kViFalse, result, 0, nullptr);
  return result;
}

zuivi::ViStatus RemoteSessionManager::allocateServer() noexcept {
  if (allocateServer_ == nullptr) return 0;
  const zuivi::ViStatus result = record(allocateServer_(resourceName_, vi_));
  // A warning still counts as allocated, so freeServerIfAllocated and revokeControl will act on
  // it.
  if (result >= 0) serverAllocated_ = true;
  return result;
}

zuivi::ViStatus RemoteSessionManager::allocateServerIfRequested() noexcept {
  return requested_[0] && requested_[1] ? allocateServer() : 0;
}

zuivi::ViStatus RemoteSessionManager::freeServer() noexcept {
  if (freeServer_ == nullptr) return 0;
  const zuivi::ViStatus result = record(freeServer_(vi_));
  // The flag is cleared only when the free succeeds, so a failed free can be retried.
  if (result >= 0) serverAllocated_ = false;
  return result;
}

zuivi::ViStatus RemoteSessionManager::freeServerIfAllocated() noexcept {
  return serverAllocated_ ? freeServer() : 0;
}

zuivi::ViStatus RemoteSessionManager::revokeControl() noexcept {
  if (!serverAllocated_ || revokeControl_ == nullptr) return 0;
  std::uint16_t revoked = 0;
  // The revoked flag is discarded, and the answer is not recorded as error information.
  return revokeControl_(vi_, &revoked, 0);
}

zuivi::ViStatus revokeRemoteControl(zuivi::ViSession vi) noexcept {
  // The manager's address is read from this session attribute; a null value means the session has
  // no hook.
  constexpr zuivi::ViAttr kAttrRemoteSessionManagerPtr = 1100131;
  zuivi::ViAddr pointer = nullptr;
  const zuivi::ViStatus read =
      zuivi::Ivi_GetAttributeViAddr(vi, "", kAttrRemoteSessionManagerPtr, 0, &pointer);
  if (read < 0) return read;
  auto* hook = static_cast<RemoteSessionManager*>(pointer);
  // Without a hook or an allocated server, the read's status (0 or a warning) is returned.
  if (hook == nullptr || !hook->serverAllocated()) return read;
  const zuivi::ViStatus revoke = hook->revokeControl();
  if (revoke < 0) return revoke;
  return read != 0 ? read : revoke;
}

}  // namespace wavexsdi
