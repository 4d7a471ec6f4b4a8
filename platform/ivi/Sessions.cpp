// Creating and disposing sessions, their option string and inherent attributes, the session lock
// and the session's small stores (memory blocks, instrument errors).
#include <cstdlib>
#include <cstring>

#include "Session.h"

namespace ivistandin {

namespace {

// Parsed option values, starting from the defaults used when a name is absent: range checking and
// caching on, every other switch off and driver setup empty. They become the default values of the
// inherent attributes.
struct Options {
  ViBoolean rangeCheck = VI_TRUE;
  ViBoolean queryInstrStatus = VI_FALSE;
  ViBoolean cache = VI_TRUE;
  ViBoolean simulate = VI_FALSE;
  ViBoolean recordCoercions = VI_FALSE;
  ViBoolean interchangeCheck = VI_FALSE;
  std::string driverSetup;
};

// Matches the six accepted spellings without regard to case, so "True" gives VI_TRUE and
// "VI_FALSE" gives VI_FALSE. Any other text returns false and leaves value untouched, which lets
// the caller quote the text in its error.
bool parseBoolean(const std::string& text, ViBoolean& value) {
  for (const char* yes : {"1", "true", "vi_true"}) {
    if (equalNoCase(text, yes)) {
      value = VI_TRUE;
      return true;
    }
  }
  for (const char* no : {"0", "false", "vi_false"}) {
    if (equalNoCase(text, no)) {
      value = VI_FALSE;
      return true;
    }
  }
  return false;
}

// Splits "Name=Value, ..." into the options; DriverSetup takes the rest of the string.
ViStatus parseOptions(const std::string& text, Options& options, std::string& elaboration) {
  // Each switch name maps to a pointer to its Options field, so one loop parses all six switches.
  // A new switch needs a row here, a field in Options and an addInherent call.
  const struct {
    const char* name;
    ViBoolean Options::*field;
  } switches[] = {{"Simulate", &Options::simulate},
                  {"RangeCheck", &Options::rangeCheck},
                  {"QueryInstrStatus", &Options::queryInstrStatus},
                  {"Cache", &Options::cache},
                  {"RecordValueCoercions", &Options::recordCoercions},
                  {"InterchangeCheck", &Options::interchangeCheck}};
  size_t position = 0;
  while (true) {
    // Skips blanks and commas, so leading spaces, empty entries such as ",," and a trailing comma
    // are accepted. Running out of text is success, so an empty option string keeps every default.
    position = text.find_first_not_of(" \t\r\n,", position);
    if (position == std::string::npos) return VI_SUCCESS;
    const size_t equals = text.find('=', position);
    const size_t comma = text.find(',', position);
    // An entry needs an '=' before its comma. For "Simulate, Cache=1" the comma at 8 comes before
    // the '=' at 15, so "Simulate" is reported as having no value.
    if (equals == std::string::npos || (comma != std::string::npos && comma < equals)) {
      elaboration = "The option \"" + trim(text.substr(position, comma - position)) + "\" has no value.";
      return IVI_ERROR_BAD_OPTION_VALUE;
    }
    const std::string name = trim(text.substr(position, equals - position));
    // DriverSetup takes everything after its '=' to the end of the string. For "DriverSetup=a,b,
    // Cache=0" the setup is "a,b, Cache=0" and caching stays on, so DriverSetup must come last.
    if (equalNoCase(name, "DriverSetup")) {
      options.driverSetup = trim(text.substr(equals + 1));
      return VI_SUCCESS;
    }
    // The value runs to the next comma or to the end of the string. For "Cache = 0 ,Simulate=1"
    // the '=' is at 6 and the comma at 10, so the trimmed value is "0".
    const size_t end = comma == std::string::npos ? text.size() : comma;
    const std::string value = trim(text.substr(equals + 1, end - equals - 1));
    bool known = false;
    // Names are compared without regard to case. A name repeated in the option string is parsed
    // again and overwrites its field, so "Cache=0,Cache=1" ends with caching on.
    for (const auto& option : switches) {
      if (!equalNoCase(name, option.name)) continue;
      known = true;
      if (!parseBoolean(value, options.*(option.field))) {
        elaboration = "The value \"" + value + "\" of the option " + option.name + " is not a boolean.";
        return IVI_ERROR_BAD_OPTION_VALUE;
      }
    }
    if (!known) {
      elaboration = "\"" + name + "\" is not an option name.";
      return IVI_ERROR_BAD_OPTION_NAME;
    }
    // Resumes at the comma (or at the end), and the skip at the top of the loop steps over it.
    position = end;
  }
}

// Neither readable nor writable by the user; used only for the two engine-private attributes.
constexpr ViInt32 kHidden = IVI_VAL_NOT_USER_READABLE | IVI_VAL_NOT_USER_WRITABLE;

// The attribute's type code comes from the alternative held in value, so the literal types passed
// below (ViInt32{0}, std::string(), ViAddr{nullptr}, ViBoolean{VI_FALSE}) decide each attribute's
// type. The value is stored as the default.
void addInherent(Session& session, ViAttr id, const char* name, Value value, ViInt32 flags) {
  auto attribute = std::make_shared<Attribute>();
  attribute->id = id;
  attribute->name = name;
  attribute->type = typeCodeOf(value);
  attribute->flags = flags;
  attribute->defaultValue = std::move(value);
  session.add(attribute);
}

// The inherent attributes: the option switches are the user's to change; the other ones are
// written by the driver (which passes no user-call option) and read-only to the user.
void addInherentAttributes(Session& session, const Options& options, const std::string& prefix) {
  // readOnly blocks only user writes. engineOnly also sets IVI_VAL_NOT_WRITABLE and is given only
  // to the three error attributes.
  const ViInt32 readOnly = IVI_VAL_NOT_USER_WRITABLE;
  const ViInt32 engineOnly = IVI_VAL_NOT_WRITABLE | IVI_VAL_NOT_USER_WRITABLE;
  // The switches get flags 0, so the user may read and write them; their defaults come from the
  // parsed option string.
  addInherent(session, IVI_ATTR_RANGE_CHECK, "IVI_ATTR_RANGE_CHECK", options.rangeCheck, 0);
  addInherent(session, IVI_ATTR_QUERY_INSTRUMENT_STATUS, "IVI_ATTR_QUERY_INSTRUMENT_STATUS",
              options.queryInstrStatus, 0);
  addInherent(session, IVI_ATTR_CACHE, "IVI_ATTR_CACHE", options.cache, 0);
  addInherent(session, IVI_ATTR_SIMULATE, "IVI_ATTR_SIMULATE", options.simulate, 0);
  addInherent(session, IVI_ATTR_RECORD_COERCIONS, "IVI_ATTR_RECORD_COERCIONS", options.recordCoercions, 0);
  addInherent(session, IVI_ATTR_DRIVER_SETUP, "IVI_ATTR_DRIVER_SETUP", options.driverSetup, readOnly);
  addInherent(session, IVI_ATTR_INTERCHANGE_CHECK, "IVI_ATTR_INTERCHANGE_CHECK", options.interchangeCheck, 0);
  addInherent(session, IVI_ATTR_PRIMARY_ERROR, "IVI_ATTR_PRIMARY_ERROR", ViInt32{0}, engineOnly);
  addInherent(session, IVI_ATTR_SECONDARY_ERROR, "IVI_ATTR_SECONDARY_ERROR", ViInt32{0}, engineOnly);
  addInherent(session, IVI_ATTR_ERROR_ELABORATION, "IVI_ATTR_ERROR_ELABORATION", std::string(), engineOnly);
  addInherent(session, IVI_ATTR_CHANNEL_COUNT, "IVI_ATTR_CHANNEL_COUNT", ViInt32{0}, readOnly);
  addInherent(session, IVI_ATTR_SPECIFIC_DRIVER_PREFIX, "IVI_ATTR_SPECIFIC_DRIVER_PREFIX", prefix, readOnly);
  addInherent(session, IVI_ATTR_IO_RESOURCE_DESCRIPTOR, "IVI_ATTR_IO_RESOURCE_DESCRIPTOR", std::string(),
              readOnly);
  addInherent(session, IVI_ATTR_LOGICAL_NAME, "IVI_ATTR_LOGICAL_NAME", std::string(), readOnly);
  addInherent(session, IVI_ATTR_SUPPORTED_INSTRUMENT_MODELS, "IVI_ATTR_SUPPORTED_INSTRUMENT_MODELS",
              std::string(), readOnly);
  addInherent(session, IVI_ATTR_GROUP_CAPABILITIES, "IVI_ATTR_GROUP_CAPABILITIES", std::string(), readOnly);
  addInherent(session, IVI_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION, "IVI_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION",
              ViInt32{0}, readOnly);
  addInherent(session, IVI_ATTR_SPECIFIC_DRIVER_MINOR_VERSION, "IVI_ATTR_SPECIFIC_DRIVER_MINOR_VERSION",
              ViInt32{0}, readOnly);
  addInherent(session, IVI_ATTR_INSTRUMENT_FIRMWARE_REVISION, "IVI_ATTR_INSTRUMENT_FIRMWARE_REVISION",
              std::string(), readOnly);
  addInherent(session, IVI_ATTR_INSTRUMENT_MANUFACTURER, "IVI_ATTR_INSTRUMENT_MANUFACTURER", std::string(),
              readOnly);
  addInherent(session, IVI_ATTR_INSTRUMENT_MODEL, "IVI_ATTR_INSTRUMENT_MODEL", std::string(), readOnly);
  addInherent(session, IVI_ATTR_SPECIFIC_DRIVER_VENDOR, "IVI_ATTR_SPECIFIC_DRIVER_VENDOR", std::string(),
              readOnly);
  addInherent(session, IVI_ATTR_SPECIFIC_DRIVER_DESCRIPTION, "IVI_ATTR_SPECIFIC_DRIVER_DESCRIPTION",
              std::string(), readOnly);
  addInherent(session, IVI_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MAJOR_VERSION,
              "IVI_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MAJOR_VERSION", ViInt32{0}, readOnly);
  addInherent(session, IVI_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MINOR_VERSION,
              "IVI_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MINOR_VERSION", ViInt32{0}, readOnly);
  addInherent(session, IVI_ATTR_SPECIFIC_DRIVER_REVISION, "IVI_ATTR_SPECIFIC_DRIVER_REVISION", std::string(),
              readOnly);
  addInherent(session, IVI_ATTR_ENGINE_REVISION, "IVI_ATTR_ENGINE_REVISION",
              std::string("Stand-in engine 1.0"), readOnly);
  addInherent(session, IVI_ATTR_ENGINE_PRIVATE_ADDR, "IVI_ATTR_ENGINE_PRIVATE_ADDR", ViAddr{nullptr},
              kHidden);
  addInherent(session, IVI_ATTR_ENGINE_PRIVATE_FLAG, "IVI_ATTR_ENGINE_PRIVATE_FLAG", ViBoolean{VI_FALSE},
              kHidden);
}

// A negative guard status means the handle did not resolve, and the answer is then VI_FALSE.
// Callers therefore cannot tell an unknown session from a switch that is off.
ViBoolean sessionFlag(ViSession vi, ViAttr id) {
  SessionGuard session(vi);
  if (session.status() < 0) return VI_FALSE;
  return session->flag(id) ? VI_TRUE : VI_FALSE;
}

// When *callerHasLock is already true, this returns without touching the lock, so nested code that
// shares one flag locks only once. A false result from lock() is reported like a missing session;
// per Ivi_Dispose, waiting threads give up when a session is disposed.
ViStatus lockSession(ViSession vi, ViBoolean* callerHasLock) {
  if (callerHasLock != nullptr && *callerHasLock != VI_FALSE) return VI_SUCCESS;
  Session* session = peekSession(vi);
  if (session == nullptr || !session->lock.lock())
    return fail(0, IVI_ERROR_INVALID_SESSION_HANDLE, "Session " + std::to_string(vi) + " does not exist.");
  // The flag is set only after the lock is held, so after a failed lock it stays false and the
  // matching unlock does nothing.
  if (callerHasLock != nullptr) *callerHasLock = VI_TRUE;
  return VI_SUCCESS;
}

// With a null flag the unlock always runs. An unknown session returns the code directly, without
// going through fail.
ViStatus unlockSession(ViSession vi, ViBoolean* callerHasLock) {
  if (callerHasLock != nullptr && *callerHasLock == VI_FALSE) return VI_SUCCESS;
  Session* session = peekSession(vi);
  if (session == nullptr) return IVI_ERROR_INVALID_SESSION_HANDLE;
  session->lock.unlock();
  if (callerHasLock != nullptr) *callerHasLock = VI_FALSE;
  return VI_SUCCESS;
}

}  // namespace

}  // namespace ivistandin

using namespace ivistandin;

extern "C" {

// *newVi is zeroed first, and the options are parsed before any session exists, so a bad option
// string leaves 0 and creates nothing. The inherent attributes are added before registerSession,
// so a handle never appears without them. Failures here go to fail with session 0.
ViStatus Ivi_SpecificDriverNew(ViConstString prefix, ViConstString optionString, ViSession* newVi) {
  if (newVi == nullptr) return fail(0, IVI_ERROR_INVALID_PARAMETER, "The session output is null.");
  *newVi = 0;
  Options options;
  std::string elaboration;
  ViStatus status = parseOptions(textOf(optionString), options, elaboration);
  if (status < 0) return fail(0, status, elaboration);
  auto session = std::make_shared<Session>();
  addInherentAttributes(*session, options, textOf(prefix));
  *newVi = registerSession(session);
  return VI_SUCCESS;
}

// Class-driver sessions are not supported; the output handle is zeroed when given.
ViStatus Ivi_ClassDriverNew(ViConstString, ViConstString, ViSession* newVi) {
  if (newVi != nullptr) *newVi = 0;
  return IVI_ERROR_FUNCTION_NOT_SUPPORTED;
}

// Simulation-driver sessions are not supported either; the output handle is zeroed when given.
ViStatus Ivi_SimulationDriverNew(ViConstString, ViConstString, ViSession* newVi) {
  if (newVi != nullptr) *newVi = 0;
  return IVI_ERROR_FUNCTION_NOT_SUPPORTED;
}

// The shared_ptr keeps the session alive after unregisterSession. Taking the lock first waits for
// any thread that holds it, and unregistering before dispose stops new lookups from finding the
// handle.
ViStatus Ivi_Dispose(ViSession vi) {
  std::shared_ptr<Session> session = findSession(vi);
  if (!session || !session->lock.lock())
    return fail(0, IVI_ERROR_INVALID_SESSION_HANDLE, "Session " + std::to_string(vi) + " does not exist.");
  unregisterSession(vi);
  // Threads waiting for the lock give up; the session is freed with its last reference.
  session->lock.dispose();
  return VI_SUCCESS;
}

// The guard's status is the answer: 0 for a live session, negative otherwise.
ViStatus Ivi_ValidateSession(ViSession vi) {
  SessionGuard session(vi);
  return session.status();
}

// Returns a boolean, not a status, so an unknown handle simply gives VI_FALSE.
ViBoolean Ivi_SessionIsAvailable(ViSession vi) { return peekSession(vi) != nullptr ? VI_TRUE : VI_FALSE; }

// Both inputs must be at most 255 characters so that they fit the 256-byte outputs with a
// terminator. The lengths are checked before any copy, so nothing is written on failure. Because
// there is no configuration store, the outputs echo the inputs and isLogicalName is always false.
ViStatus Ivi_GetInfoFromResourceName(ViRsrc resourceName, ViConstString optionString,
                                     ViChar newResourceName[IVI_MAX_MESSAGE_BUF_SIZE],
                                     ViChar newOptionString[IVI_MAX_MESSAGE_BUF_SIZE],
                                     ViBoolean* isLogicalName) {
  if (resourceName == nullptr || newResourceName == nullptr || newOptionString == nullptr ||
      isLogicalName == nullptr)
    return fail(0, IVI_ERROR_INVALID_PARAMETER, "A parameter is null.");
  const std::string options = textOf(optionString);
  if (std::strlen(resourceName) >= IVI_MAX_MESSAGE_BUF_SIZE || options.size() >= IVI_MAX_MESSAGE_BUF_SIZE)
    return fail(0, IVI_ERROR_INVALID_PARAMETER, "The resource name or the option string is too long.");
  copyFixed(resourceName, newResourceName);
  copyFixed(options, newOptionString);
  *isLogicalName = VI_FALSE;
  return VI_SUCCESS;
}

// Applying the default setup only validates the session.
ViStatus Ivi_ApplyDefaultSetup(ViSession vi) { return Ivi_ValidateSession(vi); }

ViStatus Ivi_ApplySimulationDriverDefaultSetup(ViSession vi) {
  return fail(vi, IVI_ERROR_FUNCTION_NOT_SUPPORTED, "There are no simulation drivers.");
}

// A stored value of 0 means no specific session was set, and the session itself is returned. An
// invalid handle gives 0.
ViSession Ivi_SpecificDriverSession(ViSession vi) {
  SessionGuard session(vi);
  if (session.status() < 0) return 0;
  return session->specificSession != 0 ? session->specificSession : vi;
}

ViStatus Ivi_SetSpecificDriverSession(ViSession vi, ViSession specificVi) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  session->specificSession = specificVi;
  return VI_SUCCESS;
}

// There is no I/O session on this platform, so this always returns 0.
ViSession Ivi_IOSession(ViSession) { return 0; }
ViBoolean Ivi_RangeChecking(ViSession vi) { return sessionFlag(vi, IVI_ATTR_RANGE_CHECK); }
ViBoolean Ivi_QueryInstrStatus(ViSession vi) { return sessionFlag(vi, IVI_ATTR_QUERY_INSTRUMENT_STATUS); }
ViBoolean Ivi_Simulating(ViSession vi) { return sessionFlag(vi, IVI_ATTR_SIMULATE); }
ViBoolean Ivi_InterchangeCheck(ViSession vi) { return sessionFlag(vi, IVI_ATTR_INTERCHANGE_CHECK); }
ViBoolean Ivi_UseSpecificSimulation(ViSession) { return VI_FALSE; }
ViBoolean Ivi_Spying(ViSession) { return VI_FALSE; }

// An invalid handle reads as VI_FALSE.
ViBoolean Ivi_NeedToCheckStatus(ViSession vi) {
  SessionGuard session(vi);
  return session.status() < 0 ? VI_FALSE : (session->needToCheckStatus ? VI_TRUE : VI_FALSE);
}

ViStatus Ivi_SetNeedToCheckStatus(ViSession vi, ViBoolean needToCheckStatus) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  session->needToCheckStatus = needToCheckStatus != VI_FALSE;
  return VI_SUCCESS;
}

ViStatus Ivi_LockSession(ViSession vi, ViBoolean* callerHasLock) { return lockSession(vi, callerHasLock); }
ViStatus Ivi_UnlockSession(ViSession vi, ViBoolean* callerHasLock) {
  return unlockSession(vi, callerHasLock);
}
ViStatus Ivi_LockSession_Class(ViSession vi, ViBoolean* callerHasLock) {
  return lockSession(vi, callerHasLock);
}
ViStatus Ivi_UnlockSession_Class(ViSession vi, ViBoolean* callerHasLock) {
  return unlockSession(vi, callerHasLock);
}

// The size must be positive. *block is nulled before the session lookup, so any later failure
// leaves it null. calloc zero-fills the block, and recording it in allocations is what lets
// Ivi_Free and Ivi_FreeAll release it.
ViStatus Ivi_Alloc(ViSession vi, ViInt32 size, ViAddr* block) {
  if (block == nullptr || size <= 0) return fail(vi, IVI_ERROR_INVALID_PARAMETER, "Bad size or null output.");
  *block = nullptr;
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  void* memory = std::calloc(1, static_cast<size_t>(size));
  if (memory == nullptr)
    return fail(*session, IVI_ERROR_OUT_OF_MEMORY, "No memory for " + std::to_string(size) + " bytes.");
  session->allocations.push_back(memory);
  *block = memory;
  return VI_SUCCESS;
}

// Only a pointer that this session's Ivi_Alloc recorded is freed; any other pointer, null
// included, is refused without freeing. The function returns right after erase because erase
// invalidates the loop iterator.
ViStatus Ivi_Free(ViSession vi, ViAddr block) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  auto& blocks = session->allocations;
  for (auto it = blocks.begin(); it != blocks.end(); ++it)
    if (*it == block) {
      std::free(block);
      blocks.erase(it);
      return VI_SUCCESS;
    }
  return fail(*session, IVI_ERROR_INVALID_PARAMETER, "The block was not allocated by this session.");
}

// Clearing the list after freeing makes a later Ivi_Free of the same pointers fail instead of
// freeing them twice.
ViStatus Ivi_FreeAll(ViSession vi) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  for (void* block : session->allocations) std::free(block);
  session->allocations.clear();
  return VI_SUCCESS;
}

// Errors are appended at the back and dequeued from the front, so they come out in the order they
// were queued.
ViStatus Ivi_QueueInstrSpecificError(ViSession vi, ViInt32 errorCode, ViConstString errorMessage) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  session->instrErrors.emplace_back(errorCode, textOf(errorMessage));
  return VI_SUCCESS;
}

// An empty queue is not an error: it yields code 0 and an empty message. errorCode may be null.
ViStatus Ivi_DequeueInstrSpecificError(ViSession vi, ViInt32* errorCode,
                                       ViChar errorMessage[IVI_MAX_MESSAGE_BUF_SIZE]) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  std::pair<ViInt32, std::string> error{0, std::string()};
  if (!session->instrErrors.empty()) {
    error = session->instrErrors.front();
    session->instrErrors.pop_front();
  }
  if (errorCode != nullptr) *errorCode = error.first;
  copyFixed(error.second, errorMessage);
  return VI_SUCCESS;
}

ViStatus Ivi_ClearInstrSpecificErrorQueue(ViSession vi) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  session->instrErrors.clear();
  return VI_SUCCESS;
}

ViStatus Ivi_InstrSpecificErrorQueueSize(ViSession vi, ViInt32* size) {
  // The null check comes before the session lookup, so the failure is recorded under vi even if vi
  // is unknown. The count is narrowed to ViInt32.
  if (size == nullptr) return fail(vi, IVI_ERROR_INVALID_PARAMETER, "The size output is null.");
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  *size = static_cast<ViInt32>(session->instrErrors.size());
  return VI_SUCCESS;
}

}  // extern "C"
