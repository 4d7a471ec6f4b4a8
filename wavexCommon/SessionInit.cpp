// Session opens of the driver: the core behind the init and calibration functions, the
// accessory session of a scope, the readiness and reservation questions and the report of a
// device's open sessions.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "support/zuerr/ElaborationItems.h"
#include "support/zuhtl/Utf8Text.h"
#include "support/zumxl/Languages.h"
#include "support/zumxl/translateStatus.h"
#include "support/zuxlator/LoadFailure.h"
#include "support/zuxlator/json1.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexCommon/ErrorFunctions.h"
#include "wavexCommon/ExportFrame.h"
#include "wavexCommon/ProcessSettings.h"
#include "wavexCommon/SessionParts.h"
#include "wavexSDI/AttributeCallbacks.h"
#include "wavexSDI/DriverSetupValue.h"
#include "wavexSDI/SessionHelpers.h"
#include "zusidl/ErrorMessages.h"
#include "zusidl/SupportedModels.h"
#include "zuslid/deviceFinder/SystemAPIDeviceInformationRetriever.h"
#include "zuslid/parserStringUtils.h"
#include "zuslid/processChecker/ProcessChecker.h"
#include "zuslid/sessionInformationManager/SessionInformationGlobals.h"
#include "zuslid/sessionInformationManager/SessionInformationJSONEncoder.h"
#include "zuslid/sessionInformationManager/SessionInformationManager.h"

namespace nsidl = wavex4410::nZUSIDL100;
using wavexcommon::kAttrInputImpedance;
using wavexcommon::kAttrVerticalCoupling;
using wavexcommon::kErrorOutOfMemory;
using wavexcommon::mergedStatus;
using wavexcommon::recordError;

namespace {

using Manager = zuslid::SessionInformationManager<unsigned int, int>;

using wavexsdi::kErrorModelNotFound;
// Passed to resolveConflictingSessions in realDevice as its status argument when the table
// resolves sessions that conflict with this open.
constexpr ViStatus kErrorDeviceInUse = static_cast<ViStatus>(0xBFFA402Eu);
using wavexsdi::kErrorNotTheAccessory;
using wavexsdi::kErrorScopeCannotServe;
// Secondary code recorded with the null-pointer error when run is given no place to write the
// session.
constexpr ViStatus kSecondaryOutputSession = static_cast<ViStatus>(0xBFFC0005u);
// Elaboration message looked up, in the normalized language, for that same missing-output case.
constexpr ViInt32 kElaborationSessionOutputNull = 3181;

constexpr ViAttr kAttrIviSimulated = 1100140;
constexpr ViAttr kAttrProductCode = 1100105;
constexpr ViAttr kAttrSerialNumber = 1150104;
constexpr ViAttr kAttrDriverVersion = 1150513;
constexpr ViAttr kAttrAccessoryGain = 1150279;
constexpr ViAttr kAttrTerminalConfiguration = 1150107;
// Flags value passed to every attribute set in this file.
constexpr ViInt32 kSetFlags = 4;
// Size of each driver-setup and attribute string buffer; readSetupValue takes its buffer by array
// reference, so only buffers of exactly this size fit.
constexpr std::size_t kValueSize = 256;

// Written as one comma-separated string to attribute 1050401 in inherentAttributes.
const char* const kClassGroups =
    "IviScopeBase,IviScopeWaveformMeasurement,IviScopeSampleMode,IviScopeAutoSetup,IviScopeTVTrigger,"
    "IviScopeGlitchTrigger,IviScopeWidthTrigger,IviScopeRuntTrigger";
const char* const kDriverDescription =
    "Marqueton High Speed Digitizers Oscilloscope Instrument Driver. [Compiled for 64-bit.]";
const char* const kVendor = "Marqueton";

// Any language not in the accepted list becomes 0. It is used only on the null-output path, where
// createIviSession has not yet checked the language.
std::int32_t normalizeLanguage(std::int32_t language) {
  return nsidl::isValueInList(language, nsidl::kAcceptedLanguages) ? language : 0;
}

// The record's code and translated text as the session's error information; false when the
// record holds no code.
bool setIviErrorFromStatus(ViSession vi, const zuerr::Status& status, std::int32_t language, ViStatus* result) {
  // A zero code leaves *result untouched. Callers preset it to the code, so a zero record passes 0
  // on as the step's status.
  if (status.code == 0) return false;
  *result = status.code;
  zuhtl::String text;
  zuerr::Status translation;
  // The text is translated into the clamped language. A failed translation, with a negative code,
  // still records the code, but with no elaboration text.
  zumxl_translateStatus(&status, static_cast<std::uint32_t>(zumxl_clampLanguage(language)), 0x40000002, &text, &translation);
  Ivi_SetErrorInfo(vi, VI_FALSE, status.code, 0, translation.code < 0 ? VI_NULL : text.c_str());
  return true;
}

// The session's error information moves to the thread's before the session goes, so that the
// caller (and the Wiro functions, which read session 0) still find it.
void keepErrorOfDisposedSession(ViSession vi) {
  ViStatus primary = 0;
  ViStatus secondary = 0;
  char elaboration[1024] = {};
  // Only a non-zero primary code is copied to session 0. An empty elaboration is passed as null
  // rather than as an empty string.
  if (Ivi_GetErrorInfo(vi, &primary, &secondary, elaboration) >= 0 && primary != 0)
    Ivi_SetErrorInfo(0, VI_FALSE, primary, secondary, elaboration[0] != '\0' ? elaboration : VI_NULL);
}

ViStatus readSetupValue(ViSession vi, const char* tag, char (&value)[kValueSize]) {
  // Clearing first means a failed or absent read leaves "", which callers test with value[0] ==
  // '\0' to mean not given.
  value[0] = '\0';
  return wavexsdi::getDriverSetupValue(vi, tag, kValueSize, value);
}

// One open: the steps of the core and what its failure clean-up must undo.
class SessionOpen {
 public:
  // Null names and option strings become "", so later code can index [0] safely. language is the
  // caller's variable, which createIviSession receives by pointer.
  SessionOpen(ViConstString resourceName, ViBoolean idQuery, ViBoolean reset, ViConstString optionString,
              std::int32_t* language, bool calibration)
      : resourceName_(resourceName != VI_NULL ? resourceName : ""),
        idQuery_(idQuery),
        reset_(reset),
        optionString_(optionString != VI_NULL ? optionString : ""),
        language_(language),
        calibration_(calibration) {}

  ViStatus run(ViSession* out);

 private:
  ViStatus open();
  ViStatus simulatedDevice();
  ViStatus realDevice();
  ViStatus inherentAttributes();
  // Undoes, in reverse, whatever the flags below say was reached, and returns result unchanged.
  ViStatus fail(ViStatus result);
  // Returns the step's own status so the caller can test this step alone. result_ keeps the merge
  // of every step so far, which open returns.
  ViStatus step(ViStatus status) {
    result_ = mergedStatus(result_, status);
    return status;
  }

  const char* resourceName_;
  ViBoolean idQuery_;
  ViBoolean reset_;
  const char* optionString_;
  std::int32_t* language_;
  bool calibration_;

  // Set in run before open, and used by fail and realDevice for the session table.
  Manager* manager_ = nullptr;
  // Optional, so fail can tell whether the table lock was ever taken; reset releases it.
  std::optional<zuslid::ScopedLock> lock_;
  zuerr::Status lockStatus_;
  ViStatus result_ = 0;
  ViSession vi_ = 0;
  zuhtl::String resourceToUse_;
  zuhtl::String utf8Name_;
  // Non-zero only when createIviSession resolved a logical name; it decides whether open applies
  // the default setup.
  std::uint16_t logicalName_ = 0;
  std::uint32_t productId_ = 0;
  std::int32_t serialNumber_ = 0;
  // Owned here until run succeeds; on any failure, fail frees its server and deletes it.
  std::unique_ptr<wavexsdi::RemoteSessionManager> hook_;
  // driverObject_, initialised_ and recorded_ tell fail which of close-driver-object, IviClose and
  // table-record removal to perform.
  bool driverObject_ = false;
  bool initialised_ = false;
  bool recorded_ = false;
  // Once true, fail leaves the table record in place.
  bool committed_ = false;
  zuslid::ProcessIdentity identity_;
  // Collects the status of the table calls in realDevice and is reported at the end of open.
  zuerr::Status tableStatus_;
};

ViStatus SessionOpen::run(ViSession* out) {
  zuerr::Status managerStatus;
  manager_ = zuslid::getSessionInformationManager(managerStatus);
  // With no manager there is no session or error info yet. Only the manager's code comes back,
  // with *out zeroed.
  if (manager_ == nullptr) {
    if (out != VI_NULL) *out = 0;
    return managerStatus.code;
  }
  // No session exists yet, so the error goes to session 0, the thread's record.
  if (out == VI_NULL) {
    const std::int32_t language = normalizeLanguage(*language_);
    zuhtl::String text;
    nsidl::getErrorMessageText(kElaborationSessionOutputNull, language, text);
    Ivi_SetErrorInfo(0, VI_FALSE, wavexcommon::kErrorNullPointer, kSecondaryOutputSession, text.c_str());
    return wavexcommon::kErrorNullPointer;
  }
  *out = 0;
  const ViStatus result = open();
  // fail disposes of the partly built session and returns the same code.
  if (result < 0) return fail(result);
  committed_ = true;
  // The session owns its remote-session hook from here on; close takes it back.
  hook_.release();
  *out = vi_;
  return result;
}

ViStatus SessionOpen::open() {
  zuhtl::String options;
  // Resolves the resource and options, creating vi_ and filling resourceToUse_, logicalName_ and
  // the language.
  const ViStatus created = nsidl::createIviSession("wavex", resourceName_, optionString_, resourceToUse_, options, &vi_,
                                                   &logicalName_, language_, nsidl::kAcceptedLanguages);
  // If creation fails, vi_ may still be 0, and fail then disposes of nothing.
  if (step(created) < 0) return result_;

  zuerr::Status conversion;
  // The conversion status is not checked. utf8Name_ is the name used for each device lookup below.
  zuhtl::appendMultibyteAsUtf8(resourceToUse_.c_str(), utf8Name_, &conversion);
  wavexcommon::setGlobalLanguage(*language_);
  // The lock is taken only once a session exists, so its failure can be recorded on vi_.
  lock_.emplace(*manager_, lockStatus_);
  // Without the table lock the open would resolve conflicts and add its record beside another
  // process's open, and a later failure could not take the record back out.
  if (!lock_->isLocked()) {
    ViStatus reported = lockStatus_.code;
    setIviErrorFromStatus(vi_, lockStatus_, *language_, &reported);
    return step(reported);
  }

  // Read once. It picks simulatedDevice or realDevice, and it is stored as its own boolean
  // attribute.
  const ViBoolean simulating = Ivi_Simulating(vi_);
  // Added with a null value so that every session has the hook attribute. Only realDevice later
  // stores a manager in it, and openCalibrationSession reads it back.
  if (step(Ivi_AddAttributeViAddr(vi_, wavexcommon::kAttrRemoteSessionHook, "WAVEX_ATTR_REMOTE_SESSION_MANAGER_PTR",
                                  VI_NULL, 0x18, VI_NULL, VI_NULL)) < 0)
    return result_;
  if (step(Ivi_AddAttributeViBoolean(vi_, kAttrIviSimulated, "WAVEX_ATTR_IVI_SIMULATED", simulating, 0x18, VI_NULL,
                                     VI_NULL)) < 0)
    return result_;
  if ((simulating ? simulatedDevice() : realDevice()) < 0) return result_;

  // Needs productId_ from the device step. Any non-zero status, warning or error, is recorded on
  // the session before it is merged.
  const ViStatus object = wavexsdi::createDriverObject(vi_, static_cast<ViInt32>(productId_), Ivi_Simulating(vi_));
  if (object != 0) Ivi_SetErrorInfo(vi_, VI_FALSE, object, 0, VI_NULL);
  if (step(object) < 0) return result_;
  driverObject_ = true;

  zuhtl::String model;
  zuerr::Status modelStatus;
  // The model name comes from the product id, so an id with no known model stops the open.
  nsidl::getModelNameByProductId(productId_, model, &modelStatus);
  if (modelStatus.code != 0) Ivi_SetErrorInfo(vi_, VI_FALSE, modelStatus.code, 0, VI_NULL);
  if (step(modelStatus.code) < 0) return result_;
  if (step(Ivi_SetAttributeViString(vi_, "", 1050304, kSetFlags, resourceToUse_.c_str())) < 0) return result_;
  // The model is read back from this same attribute in inherentAttributes to build the revision
  // string.
  if (step(Ivi_SetAttributeViString(vi_, "", 1050512, kSetFlags, model.c_str())) < 0) return result_;

  // After this succeeds, fail uses IviClose instead of closeDriverObject.
  if (step(wavex4410_IviInit(const_cast<char*>(resourceToUse_.c_str()), idQuery_, reset_, vi_)) < 0) return result_;
  initialised_ = true;

  const ViStatus attributes = inherentAttributes();
  if (attributes != 0) Ivi_SetErrorInfo(vi_, VI_FALSE, attributes, 0, VI_NULL);
  if (step(attributes) < 0) return result_;

  // The default setup is applied only for a logical-name open.
  if (logicalName_ != 0 && step(Ivi_ApplyDefaultSetup(vi_)) < 0) return result_;

  char accessory[kValueSize];
  if (step(readSetupValue(vi_, "Accessory", accessory)) < 0) return result_;
  // An empty Accessory value means no accessory. Otherwise an accessory session is opened and tied
  // to this scope.
  if (accessory[0] != '\0') {
    const ViStatus opened = wavexcommon::openAccessorySession(vi_, accessory);
    if (opened != 0) Ivi_SetErrorInfo(vi_, VI_FALSE, opened, 0, VI_NULL);
    if (step(opened) < 0) return result_;
  }

  // recorded_ is set only by realDevice, so simulated opens skip this. A non-zero table code
  // replaces the merged result_ and is recorded with its translated text.
  if (recorded_) {
    ViStatus reported = 0;
    if (tableStatus_.code >= 0) committed_ = true;
    if (setIviErrorFromStatus(vi_, tableStatus_, *language_, &reported)) result_ = reported;
  }
  return result_;
}

// The Model and BoardType setup values choose the product id; neither names a real device.
ViStatus SessionOpen::simulatedDevice() {
  char model[kValueSize];
  char boardType[kValueSize];
  if (step(readSetupValue(vi_, "Model", model)) < 0) return result_;
  if (step(readSetupValue(vi_, "BoardType", boardType)) < 0) return result_;
  productId_ = nsidl::findProductIdByModel(model, boardType);
  // A zero id means the setup values matched no model.
  if (productId_ == 0) return step(recordError(vi_, kErrorModelNotFound));
  serialNumber_ = 0;
  // The lookup runs only when both values are empty, so findProductIdByModel must have given a
  // non-zero id for empty inputs to get here. The serial is taken even when the lookup fails,
  // while the product id is replaced only on success.
  if (model[0] == '\0' && boardType[0] == '\0' && resourceName_[0] != '\0') {
    zuerr::Status lookup;
    const zuslid::DeviceInformation device =
        zuslid::getSystemAPIDeviceInformationRetriever().getDeviceInformation(utf8Name_.c_str(), lookup);
    serialNumber_ = device.serialNumber;
    if (lookup.code == 0) productId_ = device.productId;
  }
  return result_;
}

ViStatus SessionOpen::realDevice() {
  zuerr::Status lookup;
  const zuslid::DeviceInformation device =
      zuslid::getSystemAPIDeviceInformationRetriever().getDeviceInformation(utf8Name_.c_str(), lookup);
  // Only negative lookups stop the open; warnings fall through.
  if (lookup.code < 0) {
    ViStatus reported = lookup.code;
    setIviErrorFromStatus(vi_, lookup, *language_, &reported);
    return step(reported);
  }
  // A device that the system reports as simulated sets attribute 1050005, the flag
  // openAccessorySession later passes as Simulate to an accessory.
  if (device.isSimulated && step(Ivi_SetAttributeViBoolean(vi_, "", 1050005, kSetFlags, VI_TRUE)) < 0) return result_;
  productId_ = device.productId;
  serialNumber_ = device.serialNumber;

  char value[kValueSize];
  if (step(readSetupValue(vi_, "Priority", value)) < 0) return result_;
  // atoi gives 0 for an empty or non-numeric Priority.
  const std::int32_t priority = std::atoi(value);

  zuerr::Status parse;
  std::int32_t autoClose = 0;
  // Calibration opens never read AutoCloseBehavior, so autoClose stays 0 and parse stays clear for
  // the token loop.
  if (!calibration_) {
    const ViStatus read = readSetupValue(vi_, "AutoCloseBehavior", value);
    if (read != 0) Ivi_SetErrorInfo(vi_, VI_FALSE, read, 0, VI_NULL);
    if (step(read) < 0) return result_;
    autoClose = wavexsdi::parseAutoCloseBehavior(value, &parse);
  }
  std::uint64_t tokens[4] = {};
  const char* tokenTags[4] = {"Token0", "Token1", "Token2", "Token3"};
  // The loop stops at the first parse error. An empty token stays 0. Pairs join as low and high
  // halves: Token0 "5" with Token1 "1" gives 0x100000005 for the first value passed to addSession.
  for (int i = 0; i < 4 && parse.code >= 0; ++i) {
    const ViStatus read = readSetupValue(vi_, tokenTags[i], value);
    if (read != 0) Ivi_SetErrorInfo(vi_, VI_FALSE, read, 0, VI_NULL);
    if (step(read) < 0) return result_;
    if (value[0] != '\0') tokens[i] = zuslid::parseUInt32(value, &parse);
  }
  // A parse warning is also recorded. Only a negative code stops the open.
  if (parse.code != 0) {
    ViStatus reported = parse.code;
    setIviErrorFromStatus(vi_, parse, *language_, &reported);
    if (step(reported) < 0) return result_;
  }
  if (step(readSetupValue(vi_, "ParentSession", value)) < 0) return result_;
  // An empty ParentSession becomes -1, meaning no parent. Any other text goes through atoi, so
  // non-numeric text gives 0.
  const std::int64_t parentSession = value[0] == '\0' ? -1 : std::atoi(value);
  char parentResource[kValueSize];
  if (step(readSetupValue(vi_, "ParentResource", parentResource)) < 0) return result_;

  // The process id and start time key this process's record in the table.
  identity_ = zuslid::ProcessChecker().getProcessStartTime(tableStatus_);
  // Set before any table call, so a failure from here on makes fail remove this session's record.
  recorded_ = true;
  manager_->setAutoCloseFunction(wavexcommon::closeFunction(), tableStatus_);
  const zuslid::DeviceLocation& location = device.location;
  // Every channel bit is set, so the record and the conflict check cover the whole device.
  const std::uint64_t allChannels = ~std::uint64_t{0};
  manager_->resolveConflictingSessions(*lock_, location, identity_.processId, identity_.startTime, kErrorDeviceInUse, 0,
                                       allChannels, priority, 0, tableStatus_);
  // The table keeps sessions as 32-bit values: -1, no parent, is 0xFFFFFFFF there. Widened with
  // its sign it would name a parent session that the record's removal then asks to close.
  manager_->addSession(*lock_, location, identity_.processId, identity_.startTime, vi_,
                       static_cast<std::uint32_t>(parentSession), 0, static_cast<std::uint32_t>(autoClose), 0,
                       allChannels, 64, priority, tokens[0] | (tokens[1] << 32), tokens[2] | (tokens[3] << 32),
                       utf8Name_.c_str(), parentResource, tableStatus_);
  // A negative code from addSession, or one left in tableStatus_ by an earlier table call, stops
  // the open; non-negative codes are left for the end of open.
  if (tableStatus_.code < 0) {
    ViStatus reported = tableStatus_.code;
    setIviErrorFromStatus(vi_, tableStatus_, *language_, &reported);
    return step(reported);
  }

  zuerr::Status hookStatus;
  // nothrow turns an allocation failure into a null hook, which is reported as out of memory.
  hook_.reset(new (std::nothrow) wavexsdi::RemoteSessionManager(vi_, resourceName_, &hookStatus));
  if (!hook_) return step(recordError(vi_, kErrorOutOfMemory));
  if (hookStatus.code < 0) {
    // The message names the device, the library that could not be loaded and the loader's words.
    if (zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo("mxlator_wavex", &hookStatus); true)
      zuerr::addElaborationStringItem(cursor, "kUsageTypeDevice", resourceToUse_.c_str());
    // Appends the failed library and the loader's details to the same status before it is
    // translated.
    zuxlator::json1::addLoadFailureItems("mxlator_wavex", wavexsdi::kGeneralDriverLibrary, &hookStatus);
    ViStatus reported = hookStatus.code;
    setIviErrorFromStatus(vi_, hookStatus, *language_, &reported);
    return step(reported);
  }
  // The pointer is stored on the session so that close and openCalibrationSession can find and
  // delete it.
  if (step(Ivi_SetAttributeViAddr(vi_, "", wavexcommon::kAttrRemoteSessionHook, 0, hook_.get())) < 0) return result_;
  // A server is allocated only for ordinary opens that do not name both a parent resource and a
  // parent session. fail frees it if a later step fails.
  if (!calibration_ && !(parentResource[0] != '\0' && parentSession != -1))
    if (step(hook_->allocateServerIfRequested()) < 0) return result_;
  return result_;
}

// set merges each status, and the first negative merge returns at once. A failed model listing
// returns out of memory whatever was merged before.
ViStatus SessionOpen::inherentAttributes() {
  ViStatus result = 0;
  auto set = [&](ViStatus status) {
    result = mergedStatus(result, status);
    return result >= 0;
  };
  char serial[32];
  // The serial is printed as uppercase hex of its 32-bit pattern: 255 gives "FF", and -1 gives
  // "FFFFFFFF".
  std::snprintf(serial, sizeof serial, "%lX", static_cast<unsigned long>(static_cast<std::uint32_t>(serialNumber_)));
  if (!set(Ivi_SetAttributeViString(vi_, "", kAttrSerialNumber, kSetFlags, serial))) return result;
  zuhtl::String models;
  zuerr::Status listing;
  nsidl::listSupportedModels(models, &listing);
  if (listing.code < 0) return kErrorOutOfMemory;
  if (!set(Ivi_SetAttributeViString(vi_, "", 1050327, kSetFlags, models.c_str()))) return result;
  if (!set(Ivi_SetAttributeViString(vi_, "", 1050401, kSetFlags, kClassGroups))) return result;
  if (!set(Ivi_SetAttributeViString(vi_, "", 1050514, kSetFlags, kDriverDescription))) return result;
  if (!set(Ivi_SetAttributeViString(vi_, "", 1050513, kSetFlags, kVendor))) return result;
  if (!set(Ivi_SetAttributeViInt32(vi_, "", 1050515, kSetFlags, 4))) return result;
  if (!set(Ivi_SetAttributeViInt32(vi_, "", 1050516, kSetFlags, 1))) return result;
  char model[kValueSize] = {};
  char engineRevision[kValueSize] = {};
  char driverVersion[kValueSize] = {};
  // Reads back the model written in open, plus the engine revision and driver version, to build
  // the revision string.
  if (!set(Ivi_GetAttributeViString(vi_, "", 1050512, 0, kValueSize, model))) return result;
  if (!set(Ivi_GetAttributeViString(vi_, "", 1050553, 0, kValueSize, engineRevision))) return result;
  if (!set(Ivi_GetAttributeViString(vi_, "", kAttrDriverVersion, 0, kValueSize, driverVersion))) return result;
  char compiler[64];
  std::snprintf(compiler, sizeof compiler, " %s %3.2f, ", "Unknown", 1.0);
  std::string revision;
  // Skips empty values. The driver piece is never empty, and the model piece is guarded before the
  // call.
  auto piece = [&revision](const char* label, const char* value) {
    if (value[0] == '\0') return;
    revision += label;
    revision += value;
  };
  piece("Driver:", (std::string(" WAVEX ") + driverVersion + ", ").c_str());
  if (model[0] != '\0') piece("Model:", (std::string(" ") + model + ", ").c_str());
  // With driver version D, model X and engine revision E, the result is "Driver: WAVEX D, Model:
  // X, Compiler: Unknown 1.00, E".
  revision += "Compiler:";
  revision += compiler;
  revision += engineRevision;
  if (!set(Ivi_SetAttributeViString(vi_, "", 1050551, kSetFlags, revision.c_str()))) return result;
  if (!set(Ivi_SetAttributeViString(vi_, "", 1050511, kSetFlags, kVendor))) return result;
  if (!set(Ivi_SetAttributeViInt32(vi_, "", 1050503, 0, 23))) return result;
  set(Ivi_SetAttributeViInt32(vi_, "", 1050504, 0, 800));
  return result;
}

ViStatus SessionOpen::fail(ViStatus result) {
  // The server is freed first, while the session and its hook still exist.
  if (hook_) hook_->freeServerIfAllocated();
  if (vi_ != 0) {
    if (initialised_) {
      wavex4410_IviClose(vi_);
    } else if (driverObject_) {
      wavexcommon::closeDriverObject(vi_);
    }
    // Copies the session's error to session 0 before disposal, so the caller still sees why the
    // open failed.
    keepErrorOfDisposedSession(vi_);
    Ivi_Dispose(vi_);
  }
  hook_.reset();
  // vi_ serves here only as the record's key. The record is removed under the same lock that added
  // it, and only if the open never committed.
  if (recorded_ && !committed_ && lock_ && lock_->isLocked()) {
    zuerr::Status ignored;
    manager_->removeSessionOfProcess(*lock_, vi_, identity_.processId, identity_.startTime, ignored);
  }
  lock_.reset();
  return result;
}

ViStatus openCore(ViConstString resourceName, ViBoolean idQuery, ViBoolean reset, ViConstString optionString,
                  ViSession* out, std::int32_t* language, bool calibration) {
  // Each call builds its own SessionOpen, so no state carries over between opens.
  SessionOpen open(resourceName, idQuery, reset, optionString, language, calibration);
  return open.run(out);
}

ViStatus calStartOnSession(ViSession vi, ViConstString password) {
  // A failed lock returns before any unlock.
  ViStatus result = Ivi_LockSession(vi, VI_NULL);
  if (result < 0) return result;
  wavexcommon::cwavexBase* object = nullptr;
  // A missing driver object skips calStart, and its code is what is returned.
  result = mergedStatus(result, wavexcommon::getDriverObject(vi, &object));
  if (result >= 0) result = mergedStatus(result, object->calStart(vi, password));
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

ViStatus openCalibrationSession(ViRsrc resourceName, ViConstString password, ViSession* out, std::int32_t* language) {
  // Calibration opens skip the ID query, always reset and take no options.
  ViStatus result = openCore(resourceName, VI_FALSE, VI_TRUE, "", out, language, true);
  if (result < 0) return result;
  const ViSession vi = *out;
  const ViStatus started = calStartOnSession(vi, password);
  // On success the open's status and calStart's status are merged.
  if (started >= 0) return mergedStatus(result, started);
  // On failure the session is closed and its table record removed. Then the hook stored at open is
  // deleted, the error is saved to session 0, and the session is disposed, so only calStart's code
  // reaches the caller.
  wavex4410_IviClose(vi);
  {
    zuerr::Status table;
    auto* manager = zuslid::getSessionInformationManager(table);
    if (manager != nullptr) {
      zuslid::ScopedLock lock(*manager, table);
      manager->removeSession(lock, vi, table);
    }
  }
  ViAddr hook = VI_NULL;
  if (Ivi_GetAttributeViAddr(vi, VI_NULL, wavexcommon::kAttrRemoteSessionHook, 0, &hook) >= 0)
    delete static_cast<wavexsdi::RemoteSessionManager*>(hook);
  keepErrorOfDisposedSession(vi);
  Ivi_Dispose(vi);
  *out = 0;
  return started;
}

// Whether another session holds the device, and its product identifier.
ViStatus checkDeviceReservation(ViConstString resourceName, ViConstString channelList, ViBoolean* reserved,
                                std::uint32_t* productId, std::int32_t language) {
  // One status runs through the conversion, lookup, lock and reservation check, so an earlier
  // non-negative code can still be what is returned.
  zuerr::Status status;
  zuhtl::String utf8;
  zuhtl::appendMultibyteAsUtf8(resourceName != VI_NULL ? resourceName : "", utf8, &status);
  const zuslid::DeviceInformation device =
      zuslid::getSystemAPIDeviceInformationRetriever().getDeviceInformation(utf8.c_str(), status);
  if (status.code < 0) {
    ViStatus reported = status.code;
    setIviErrorFromStatus(0, status, language, &reported);
    return reported;
  }
  // A non-empty channel list is rejected with the null-pointer code. This check comes after the
  // lookup, so a lookup failure is reported first.
  if (reserved == VI_NULL || (channelList != VI_NULL && channelList[0] != '\0'))
    return recordError(0, wavexcommon::kErrorNullPointer);
  if (productId != nullptr) *productId = device.productId;
  auto* manager = zuslid::getSessionInformationManager(status);
  bool held = false;
  if (manager != nullptr) {
    zuslid::ScopedLock lock(*manager, status);
    held = manager->isDeviceReserved(lock, device.location, status);
  }
  // Non-zero codes are recorded on session 0. Negative codes stop here; a warning still fills
  // *reserved and is returned.
  if (status.code != 0) {
    ViStatus reported = status.code;
    setIviErrorFromStatus(0, status, language, &reported);
    if (reported < 0) return reported;
  }
  *reserved = held ? VI_TRUE : VI_FALSE;
  return status.code;
}

ViStatus checkDeviceReadiness(ViConstString resourceName, ViConstString channelList, ViInt32* flags,
                              std::int32_t language) {
  if (flags == VI_NULL || (channelList != VI_NULL && channelList[0] != '\0'))
    return recordError(0, wavexcommon::kErrorNullPointer);
  *flags = 0;
  char resolved[kValueSize] = {};
  char options[kValueSize] = {};
  ViBoolean logical = VI_FALSE;
  // Resolves a logical name to its resource, so the reservation check sees the real device.
  const ViStatus resolve = Ivi_GetInfoFromResourceName(const_cast<char*>(resourceName != VI_NULL ? resourceName : ""),
                                                       "", resolved, options, &logical);
  if (resolve < 0) return resolve;
  ViBoolean reserved = VI_FALSE;
  const ViStatus check = checkDeviceReservation(resolved, "", &reserved, nullptr, language);
  if (check != 0) Ivi_SetErrorInfo(0, VI_FALSE, check, 0, VI_NULL);
  if (check < 0) return check;
  // Bit 0x100 marks a reserved device. markDeviceReady sets the other flags, including bit 0x10,
  // which the ready functions report.
  if (reserved) *flags |= 0x100;
  return wavexsdi::markDeviceReady(resolved, "", flags);
}

std::int32_t wiroLanguage() {
  // Clears session 0 first, so the error text fetched later belongs to this call.
  Ivi_ClearErrorInfo(0);
  return nsidl::detectWiroLanguage();
}

void wiroErrorText(ViStatus result, ViInt32 bufferSize, ViChar* buffer, std::int32_t language) {
  // The buffer is filled only when the call returned non-zero.
  if (result != 0) wavexcommon::getErrorWithLanguageLocked(0, VI_NULL, bufferSize, buffer, language);
}

}  // namespace

namespace wavexcommon {

// Copies four boolean settings of the scope into the accessory's option string. flags[3] becomes
// Simulate, and a simulated accessory takes its model and board type from AccModel and
// AccBoardType.
ViStatus openAccessorySession(ViSession scope, ViConstString accessoryName) noexcept {
  ViBoolean flags[4] = {};
  const ViAttr flagIds[4] = {1050002, 1050003, 1050004, 1050005};
  ViStatus result = 0;
  for (int i = 0; i < 4; ++i) {
    const ViStatus read = Ivi_GetAttributeViBoolean(scope, "", flagIds[i], 0, &flags[i]);
    if (read != 0) Ivi_SetErrorInfo(scope, VI_FALSE, read, 0, VI_NULL);
    result = mergedStatus(result, read);
    if (result < 0) return result;
  }
  // Room for the two setup values plus the fixed option text.
  char options[2 * kValueSize + 128];
  if (flags[3]) {
    char model[kValueSize];
    char boardType[kValueSize];
    result = mergedStatus(result, readSetupValue(scope, "AccModel", model));
    if (result >= 0) result = mergedStatus(result, readSetupValue(scope, "AccBoardType", boardType));
    if (result < 0) return result;
    // An empty AccModel or AccBoardType falls back to the fixed defaults written here.
    std::snprintf(options, sizeof options,
                  "Simulate=%d,RangeCheck=%d,QueryInstrStatus=%d,Cache=%d,DriverSetup=Model:%s;BoardType:%s", flags[3],
                  flags[0], flags[1], flags[2], model[0] != '\0' ? model : "3597",
                  boardType[0] != '\0' ? boardType : "PXI");
  } else {
    std::snprintf(options, sizeof options, "Simulate=%d,RangeCheck=%d,QueryInstrStatus=%d,Cache=%d", flags[3],
                  flags[0], flags[1], flags[2]);
  }
  std::int32_t language = 0;
  ViSession accessory = 0;
  // Opened as a calibration open, so no AutoCloseBehavior is read and no server is allocated. The
  // language is 0 because this open has no caller to report text to.
  const ViStatus opened = openCore(accessoryName, VI_FALSE, VI_FALSE, options, &accessory, &language, true);
  if (opened != 0) Ivi_SetErrorInfo(scope, VI_FALSE, opened, 0, VI_NULL);
  result = mergedStatus(result, opened);
  if (result < 0) return result;

  // Every failure after the open closes the accessory session, so the scope never keeps half an
  // accessory.
  auto failWith = [&](ViStatus code) {
    wavex4410_close(accessory);
    return code;
  };
  auto check = [&](ViStatus status) {
    result = mergedStatus(result, status);
    return result >= 0;
  };
  // The accessory is linked to its scope first, before its product code is checked.
  if (!check(Ivi_SetAttributeViSession(accessory, "", kAttrScopeSessionOfAccessory, kSetFlags, scope)))
    return failWith(result);
  ViInt32 productCode = 0;
  if (!check(Ivi_GetAttributeViInt32(accessory, "", kAttrProductCode, 0, &productCode))) return failWith(result);
  // A session that opened but is not the accessory product is closed with a not-the-accessory
  // error.
  if (static_cast<std::uint32_t>(productCode) != nsidl::accessoryProductId())
    return failWith(recordError(scope, kErrorNotTheAccessory));

  ViInt32 terminal = 0;
  // Saves channel 0's terminal configuration, tries 1 on all channels, and restores the saved
  // value if it does not read back as 1. These statuses are ignored, and the cleared error info
  // hides them.
  Ivi_GetAttributeViInt32(scope, "0", kAttrTerminalConfiguration, 0, &terminal);
  Ivi_SetAttributeViInt32(scope, "IVI_ALL_CHANNELS", kAttrTerminalConfiguration, kSetFlags, 1);
  ViInt32 readBack = 0;
  if (Ivi_GetAttributeViInt32(scope, "0", kAttrTerminalConfiguration, 0, &readBack) < 0 || readBack != 1)
    Ivi_SetAttributeViInt32(scope, "IVI_ALL_CHANNELS", kAttrTerminalConfiguration, kSetFlags, terminal);
  Ivi_ClearErrorInfo(0);
  Ivi_ClearErrorInfo(scope);

  for (const char* channel : {"0", "1"}) {
    ViInt32 coupling = 0;
    ViReal64 impedance = 0;
    // Both channels must accept coupling 1 and 1,000,000 ohms and read them back exactly. A
    // channel that fails leaves whatever was already set, and the whole open fails.
    const bool served = Ivi_SetAttributeViInt32(scope, channel, kAttrVerticalCoupling, kSetFlags, 1) >= 0 &&
                        Ivi_GetAttributeViInt32(scope, channel, kAttrVerticalCoupling, 0, &coupling) >= 0 &&
                        coupling == 1 &&
                        Ivi_SetAttributeViReal64(scope, channel, kAttrInputImpedance, kSetFlags, 1000000.0) >= 0 &&
                        Ivi_GetAttributeViReal64(scope, channel, kAttrInputImpedance, 0, &impedance) >= 0 &&
                        impedance == 1000000.0;
    if (!served) {
      Ivi_ClearErrorInfo(0);
      Ivi_ClearErrorInfo(scope);
      return failWith(recordError(scope, kErrorScopeCannotServe));
    }
  }
  // Accessory channels 1 and 2 get gain 0.25, and the loop stops at the first missing or empty
  // name.
  for (ViInt32 index = 1; index <= 2; ++index) {
    ViConstString name = VI_NULL;
    if (Ivi_GetNthChannelString(accessory, index, &name) < 0 || name == VI_NULL || name[0] == '\0') break;
    if (!check(Ivi_SetAttributeViReal64(accessory, name, kAttrAccessoryGain, kSetFlags, 0.25))) return failWith(result);
  }
  // All three sets run, in order, before any status is checked. The loop then records each
  // non-zero status and fails at the first negative merge.
  const ViStatus steps[] = {Ivi_SetAttributeViInt32(scope, "", kAttrAccessoryTypeOfScope, kSetFlags, 1),
                            Ivi_SetAttributeViString(scope, "", kAttrAccessoryName, kSetFlags, accessoryName),
                            Ivi_SetAttributeViSession(scope, "", kAttrAccessorySessionForScope, kSetFlags, accessory)};
  for (const ViStatus status : steps) {
    if (status != 0) Ivi_SetErrorInfo(scope, VI_FALSE, status, 0, VI_NULL);
    if (!check(status)) return failWith(result);
  }
  return result;
}

}  // namespace wavexcommon

// The language stays 0, the default, for the non-Wiro form.
ViStatus wavex4410_InitWithOptions(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset,
                                   ViConstString optionString, ViSession* vi) {
  std::int32_t language = 0;
  return openCore(resourceName, idQuery, reset, optionString, vi, &language, false);
}

ViStatus wavex4410_WiroInitWithOptions(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset,
                                       ViConstString optionString, ViSession* vi, ViInt32 bufferSize,
                                       ViChar errorMessage[]) {
  // The Wiro forms detect the language first and copy any error text into the caller's buffer.
  std::int32_t language = wiroLanguage();
  const ViStatus result = openCore(resourceName, idQuery, reset, optionString, vi, &language, false);
  wiroErrorText(result, bufferSize, errorMessage, language);
  return result;
}

ViStatus wavex4410_CalStart(ViRsrc resourceName, ViConstString password, ViSession* vi) {
  std::int32_t language = 0;
  // The non-Wiro form runs the same calibration open with language 0.
  return openCalibrationSession(resourceName, password, vi, &language);
}

ViStatus wavex4410_WiroCalStart(ViRsrc resourceName, ViConstString password, ViSession* vi, ViInt32 bufferSize,
                                ViChar errorMessage[]) {
  std::int32_t language = wiroLanguage();
  const ViStatus result = openCalibrationSession(resourceName, password, vi, &language);
  wiroErrorText(result, bufferSize, errorMessage, language);
  return result;
}

ViStatus wavex4410_IsDeviceReady(ViRsrc resourceName, ViConstString channelList, ViBoolean* deviceReady) {
  ViInt32 flags = 0;
  // The readiness check runs in language 0, with no error text copied out.
  const ViStatus result = checkDeviceReadiness(resourceName, channelList, &flags, 0);
  // deviceReady is written even on failure, where flags is still 0.
  if (deviceReady != VI_NULL) *deviceReady = static_cast<ViBoolean>(flags & 0x10);
  return result;
}

ViStatus wavex4410_WiroIsDeviceReady(ViRsrc resourceName, ViConstString channelList, ViBoolean* deviceReady,
                                     ViInt32 bufferSize, ViChar errorMessage[]) {
  const std::int32_t language = wiroLanguage();
  ViInt32 flags = 0;
  const ViStatus result = checkDeviceReadiness(resourceName, channelList, &flags, language);
  wiroErrorText(result, bufferSize, errorMessage, language);
  // As in the non-Wiro form, deviceReady is written even on failure.
  if (deviceReady != VI_NULL) *deviceReady = static_cast<ViBoolean>(flags & 0x10);
  return result;
}

ViStatus wavex4410_WiroIsDeviceReserved(ViRsrc resourceName, ViConstString channelList, ViBoolean* reserved,
                                        ViInt32 bufferSize, ViChar errorMessage[]) {
  const std::int32_t language = wiroLanguage();
  // This is the only exported caller of the reservation check, and it does not ask for the product
  // id.
  const ViStatus result = checkDeviceReservation(resourceName, channelList, reserved, nullptr, language);
  wiroErrorText(result, bufferSize, errorMessage, language);
  return result;
}

ViStatus wavex4410_GetOpenSessionsInformation(ViRsrc resourceName, ViChar buffer[], std::uint64_t bufferSize,
                                              std::uint64_t* requiredSize) {
  // All three pointers are required, even when bufferSize is 0.
  if (resourceName == VI_NULL || buffer == VI_NULL || requiredSize == VI_NULL)
    return recordError(0, wavexcommon::kErrorNullPointer);
  zuerr::Status status;
  auto* manager = zuslid::getSessionInformationManager(status);
  zuhtl::String utf8;
  zuhtl::appendMultibyteAsUtf8(resourceName, utf8, &status);
  const zuslid::DeviceInformation device =
      zuslid::getSystemAPIDeviceInformationRetriever().getDeviceInformation(utf8.c_str(), status);
  // Records are read only when a manager exists and every earlier step is non-negative, and
  // requiredSize is written only when they are. Any non-zero code is recorded on session 0 and
  // returned.
  if (manager != nullptr && status.code >= 0) {
    zuslid::ScopedLock lock(*manager, status);
    zuhtl::Vector<zuslid::SessionInfoView<unsigned int>> records;
    manager->getSessionRecords(lock, device.location, records, status);
    zuslid::SessionInformationJSONEncoder<unsigned int, zuslid::SessionInfoView<unsigned int>*> encoder;
    std::uint64_t required = 0;
    if (status.code >= 0) {
      encoder.encode(records.begin(), records.end(), buffer, bufferSize, &required, status);
      *requiredSize = required;
    }
  }
  if (status.code != 0) {
    ViStatus reported = status.code;
    setIviErrorFromStatus(0, status, 0, &reported);
  }
  return status.code;
}
