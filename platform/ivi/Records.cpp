// Coercion and interchange records, status texts, and the parts of the interface that this
// platform does not have (instrument I/O, configuration store, other drivers).
#include <cstdio>

#include "Session.h"

namespace ivistandin {

namespace {

// Engine texts for the status codes the engine raises itself. The closing entry, with a null text,
// marks the end of the table for Ivi_GetStringFromTable.
const IviStringValueEntry kEngineMessages[] = {
    {VI_SUCCESS, "Success."},
    {IVI_ERROR_INVALID_ATTRIBUTE, "The attribute does not exist in this session."},
    {IVI_ERROR_ATTR_NOT_WRITABLE, "The attribute cannot be written."},
    {IVI_ERROR_ATTR_NOT_READABLE, "The attribute cannot be read."},
    {IVI_ERROR_INVALID_PARAMETER, "A parameter is not valid."},
    {IVI_ERROR_INVALID_VALUE, "The value is not valid for the attribute."},
    {IVI_ERROR_FUNCTION_NOT_SUPPORTED, "The function is not supported."},
    {IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED, "The attribute is not supported."},
    {IVI_ERROR_TYPES_DO_NOT_MATCH, "The data type does not match the attribute's type."},
    {IVI_ERROR_UNKNOWN_CHANNEL_NAME, "The channel or repeated-capability name is not known."},
    {IVI_ERROR_CHANNEL_NAME_REQUIRED, "The attribute needs a channel or repeated-capability name."},
    {IVI_ERROR_CHANNEL_NAME_NOT_ALLOWED, "The attribute takes no channel name."},
    {IVI_ERROR_ATTR_NOT_VALID_FOR_CHANNEL, "The attribute is not valid for the channel."},
    {IVI_ERROR_BAD_OPTION_NAME, "The option string holds an unknown option name."},
    {IVI_ERROR_BAD_OPTION_VALUE, "The option string holds a bad option value."},
    {IVI_ERROR_OUT_OF_MEMORY, "Not enough memory."},
    {IVI_ERROR_INVALID_SESSION_HANDLE, "The session handle is not valid."},
    {0, nullptr}};

// Looks a status up in four steps: the caller's table, the engine table, the parameter-position
// codes, and finally a hex fallback. For example, IVI_ERROR_PARAMETER_BASE + 3 gives "Parameter 3
// is not valid.", and -1 gives "Unknown status code 0xFFFFFFFF.".
std::string messageOf(ViStatus status, IviStringValueTable additional) {
  ViConstString text = nullptr;
  // The caller's table is asked first, so a driver's text for a code wins over the engine's text
  // for the same code.
  if (additional != nullptr && Ivi_GetStringFromTable(additional, status, &text) == VI_SUCCESS) return text;
  if (Ivi_GetStringFromTable(kEngineMessages, status, &text) == VI_SUCCESS) return text;
  // The base itself is excluded. The range 1 to 9 matches the codes that Ivi_ParamPositionError
  // produces.
  if (status > IVI_ERROR_PARAMETER_BASE && status <= IVI_ERROR_PARAMETER_BASE + 9)
    return "Parameter " + std::to_string(status - IVI_ERROR_PARAMETER_BASE) + " is not valid.";
  return "Unknown status code " + hexCode(status) + ".";
}

// Builds "Attribute NAME (ID) on channel CH was coerced from X to Y.". When the session no longer
// has the attribute, the name is left out, as in "Attribute (42) was coerced from 5 to 4.".
std::string coercionText(const Session& session, const IviCoercionRecord& record) {
  std::shared_ptr<Attribute> attribute = session.find(record.attributeId);
  std::string text = "Attribute " + (attribute ? attribute->name + " " : std::string()) + "(" +
                     std::to_string(record.attributeId) + ")";
  // The channel part appears only when the record names a channel.
  if (record.channelName[0] != '\0') text += std::string(" on channel ") + record.channelName;
  return text + " was coerced from " + record.desiredValue + " to " + record.coercedValue + ".";
}

// Hands out the oldest text of a queue by the size convention; it leaves the queue only when it
// was copied whole.
template <typename Queue, typename Text>
ViStatus takeNext(Session& session, Queue& queue, Text textOf, ViInt32 bufferSize, ViChar* buffer) {
  // A size of 0 with a null buffer passes, because that is the size query. A bad pair is rejected
  // before anything is read or taken from the queue.
  if (bufferSize < 0 || (bufferSize > 0 && buffer == nullptr))
    return fail(session, IVI_ERROR_INVALID_PARAMETER, "The buffer does not match its size.");
  // An empty queue yields the empty text, so the caller gets "" and success rather than an error.
  const std::string text = queue.empty() ? std::string() : textOf(queue.front());
  // For a 20-character text, a size of 0 or 10 returns 21 and leaves the record in place for a
  // retry. A size of 21 copies the text, returns VI_SUCCESS and pops the record.
  ViStatus status = copyOut(text, bufferSize, buffer);
  if (status == VI_SUCCESS && !queue.empty()) queue.pop_front();
  return status;
}

// With handle 0 the code is only returned. Otherwise fail records it on the session, or on the
// thread's record when the handle is unknown.
ViStatus notSupported(ViSession vi) {
  return vi != 0
             ? fail(vi, IVI_ERROR_FUNCTION_NOT_SUPPORTED, "The function is not available on this platform.")
             : IVI_ERROR_FUNCTION_NOT_SUPPORTED;
}

// The logical-name list of a platform without configuration store.
char emptyNamesList;

}  // namespace

}  // namespace ivistandin

using namespace ivistandin;

extern "C" {

// The guard holds the session lock across both the look-up and the pop. The lambda uses the
// session to put attribute names into the text.
ViStatus Ivi_GetNextCoercionString(ViSession vi, ViInt32 bufferSize, ViChar record[]) {
  SessionGuard session(vi);
  // A negative guard status is an error the guard has already recorded, so it is passed on as is.
  if (session.status() < 0) return session.status();
  Session& s = *session;
  return takeNext(
      s, s.coercions, [&s](const IviCoercionRecord& r) { return coercionText(s, r); }, bufferSize, record);
}

// Unlike the string form, this takes the oldest record in one step, with no size negotiation.
ViStatus Ivi_GetNextCoercionInfo(ViSession vi, IviCoercionRecord* record) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  if (record == nullptr) return fail(*session, IVI_ERROR_INVALID_PARAMETER, "The record output is null.");
  *record = IviCoercionRecord{};
  if (!session->coercions.empty()) {
    *record = session->coercions.front();
    session->coercions.pop_front();
  }
  return VI_SUCCESS;
}

// Warnings are handed out exactly as they were stored, under the same rule that a warning leaves
// the queue only when it is copied whole.
ViStatus Ivi_GetNextInterchangeCheckString(ViSession vi, ViInt32 bufferSize, ViChar warning[]) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  return takeNext(
      *session, session->interchangeWarnings, [](const std::string& text) { return text; }, bufferSize,
      warning);
}

// Drops every queued warning, whether or not it was read.
ViStatus Ivi_ClearInterchangeWarnings(ViSession vi) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  session->interchangeWarnings.clear();
  return VI_SUCCESS;
}

// Gives only the result of Ivi_ValidateSession. No interchange state is touched.
ViStatus Ivi_ResetInterchangeCheck(ViSession vi) { return Ivi_ValidateSession(vi); }

// A warning is queued only while IVI_ATTR_INTERCHANGE_CHECK reads true. A missing or non-boolean
// attribute reads false, and the warning is then dropped with VI_SUCCESS. A null warning is stored
// as "".
ViStatus Ivi_LogInterchangeWarning(ViSession vi, ViConstString warning) {
  SessionGuard session(vi);
  if (session.status() < 0) return session.status();
  if (session->flag(IVI_ATTR_INTERCHANGE_CHECK)) session->interchangeWarnings.push_back(textOf(warning));
  return VI_SUCCESS;
}

// For example, "Init" and "x" are queued as "Init: x", while a null or empty function name queues
// "x" alone. Validation of the session is left to Ivi_LogInterchangeWarning.
ViStatus Ivi_LogInterchangeWarning2(ViSession vi, ViConstString functionName, ViConstString warning) {
  const std::string text =
      textOf(functionName).empty() ? textOf(warning) : textOf(functionName) + ": " + textOf(warning);
  return Ivi_LogInterchangeWarning(vi, text.c_str());
}

// Each of these checks only reports whether the session is valid. Nothing is checked or logged.
ViStatus Ivi_InterchangeCheckAttribute(ViSession vi, ViConstString, ViAttr) {
  return Ivi_ValidateSession(vi);
}
ViStatus Ivi_PerformInterchangeCheck(ViSession vi, ViConstString) { return Ivi_ValidateSession(vi); }
ViStatus Ivi_PerformClassInterchangeCheck(ViSession vi, ViConstString) { return Ivi_ValidateSession(vi); }
ViStatus Ivi_SetInterchangeCheckMethod(ViSession vi, ViAddr) { return Ivi_ValidateSession(vi); }

// The class-level checks and extension switches likewise answer with session validity alone.
ViStatus IviDCPwr_InterchangeCheck(ViSession vi, ViConstString) { return Ivi_ValidateSession(vi); }
ViStatus IviDmm_InterchangeCheck(ViSession vi, ViConstString) { return Ivi_ValidateSession(vi); }
ViStatus IviFgen_InterchangeCheck(ViSession vi, ViConstString) { return Ivi_ValidateSession(vi); }
ViStatus IviScope_InterchangeCheck(ViSession vi, ViConstString) { return Ivi_ValidateSession(vi); }
ViStatus IviSwtch_InterchangeCheck(ViSession vi, ViConstString) { return Ivi_ValidateSession(vi); }
ViStatus IviDmm_DisableUnusedExtensions(ViSession vi) { return Ivi_ValidateSession(vi); }
ViStatus IviFgen_DisableUnusedExtensions(ViSession vi) { return Ivi_ValidateSession(vi); }
ViStatus IviScope_DisableUnusedExtensions(ViSession vi) { return Ivi_ValidateSession(vi); }

// ---- Status texts -------------------------------------------------------------------------

ViStatus Ivi_GetErrorMessage(ViStatus status, ViChar message[IVI_MAX_MESSAGE_BUF_SIZE]) {
  // A null buffer returns the code without recording it anywhere. The text is cut to
  // IVI_MAX_MESSAGE_BUF_SIZE - 1 characters.
  if (message == nullptr) return IVI_ERROR_INVALID_PARAMETER;
  copyFixed(messageOf(status, nullptr), message);
  return VI_SUCCESS;
}

// The language argument is ignored. By copyOut's convention, a size of 0 or a short buffer returns
// the needed size.
ViStatus Ivi_GetErrorMessageLocalized(ViStatus status, ViInt32, ViInt32 bufferSize, ViChar message[]) {
  return copyOut(messageOf(status, nullptr), bufferSize, message);
}

// The session argument is not used. The driver's additional table is asked before the engine
// texts.
ViStatus Ivi_GetSpecificDriverStatusDesc(ViSession, ViStatus status, ViChar message[IVI_MAX_MESSAGE_BUF_SIZE],
                                         IviStringValueTable additionalTable) {
  if (message == nullptr) return IVI_ERROR_INVALID_PARAMETER;
  copyFixed(messageOf(status, additionalTable), message);
  return VI_SUCCESS;
}

// Takes the same path as the specific-driver form.
ViStatus Ivi_GetClassDriverStatusDesc(ViSession vi, ViStatus status, ViChar message[IVI_MAX_MESSAGE_BUF_SIZE],
                                      IviStringValueTable additionalTable) {
  return Ivi_GetSpecificDriverStatusDesc(vi, status, message, additionalTable);
}

// ---- Not on this platform -------------------------------------------------------------------

ViStatus Ivi_WriteInstrData(ViSession vi, ViConstString) { return notSupported(vi); }

// Each output count is zeroed before the refusal, so a caller that reads it sees 0.
ViStatus Ivi_ReadInstrData(ViSession vi, ViInt32, ViChar[], ViInt32* bytesRead) {
  if (bytesRead != nullptr) *bytesRead = 0;
  return notSupported(vi);
}

ViStatus Ivi_ReadToFile(ViSession vi, ViConstString, ViInt32, ViInt32, ViInt32* bytesWritten) {
  if (bytesWritten != nullptr) *bytesWritten = 0;
  return notSupported(vi);
}

ViStatus Ivi_WriteFromFile(ViSession vi, ViConstString, ViInt32, ViInt32, ViInt32* bytesRead) {
  if (bytesRead != nullptr) *bytesRead = 0;
  return notSupported(vi);
}

ViStatus Ivi_viWrite(ViSession vi, const unsigned char*, ViInt32, ViInt32* written) {
  if (written != nullptr) *written = 0;
  return notSupported(vi);
}

ViStatus Ivi_viRead(ViSession vi, ViInt32, unsigned char*, ViInt32* read) {
  if (read != nullptr) *read = 0;
  return notSupported(vi);
}

// These refusals are recorded on the session, or on the thread's record, through notSupported.
ViStatus Ivi_ClassFunctionCapabilities(ViSession vi, ViInt32, ViChar[]) { return notSupported(vi); }
ViStatus Ivi_LoadSimulationDriver(ViSession vi, ViConstString) { return notSupported(vi); }

// The simulation handle is set to 0 so that the caller holds no stale value.
ViStatus Ivi_GetSimulationSession(ViSession vi, ViSession* simulationVi) {
  if (simulationVi != nullptr) *simulationVi = 0;
  return notSupported(vi);
}

ViStatus Ivi_CloseSimulationSession(ViSession vi) { return notSupported(vi); }

// Function pointer outputs are set to null before the refusal.
ViStatus Ivi_GetFunctionPtr(ViSession vi, ViInt32, ViAddr* function) {
  if (function != nullptr) *function = nullptr;
  return notSupported(vi);
}

ViStatus Ivi_GetFunctionPtrByName(ViSession vi, ViConstString, ViAddr* function) {
  if (function != nullptr) *function = nullptr;
  return notSupported(vi);
}

ViStatus Ivi_GetSimulationDriverFunctionPtr(ViSession vi, ViConstString, ViAddr* function) {
  if (function != nullptr) *function = nullptr;
  return notSupported(vi);
}

// There is no session here, so the code is returned without being recorded.
ViStatus Ivi_GetConfigStoreHandle(ViAddr* configStore) {
  if (configStore != nullptr) *configStore = nullptr;
  return IVI_ERROR_FUNCTION_NOT_SUPPORTED;
}

ViStatus Ivi_AttachToConfigStoreHandle(ViAddr) { return IVI_ERROR_FUNCTION_NOT_SUPPORTED; }

// The output reads VI_FALSE even though the call fails.
ViStatus Ivi_GetSpyingFromLogicalName(ViConstString, ViBoolean* spying) {
  if (spying != nullptr) *spying = VI_FALSE;
  return IVI_ERROR_FUNCTION_NOT_SUPPORTED;
}

// The list is the address of a single file-scope character. It is not null, no name can be read
// through it, and nothing needs freeing.
ViStatus Ivi_GetLogicalNamesList(ViConstString, ViAddr* list) {
  if (list == nullptr) return IVI_ERROR_INVALID_PARAMETER;
  *list = &emptyNamesList;
  return VI_SUCCESS;
}

// Every index is rejected, because the list holds no names.
ViStatus Ivi_GetNthLogicalName(ViAddr, ViInt32, ViInt32, ViChar[]) { return IVI_ERROR_INVALID_PARAMETER; }

// Nothing to free, since the list is static.
ViStatus Ivi_DisposeLogicalNamesList(ViAddr) { return VI_SUCCESS; }

}  // extern "C"
