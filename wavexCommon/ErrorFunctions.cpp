// The driver's error and message functions: a session's full error description, the text of a
// status code, the engine's raw error information, the report of error dialogs and the
// process-wide message language.
#include "wavexCommon/ErrorFunctions.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>

#include "support/zumxl/Languages.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexCommon/ExportFrame.h"
#include "wavexCommon/ProcessSettings.h"
#include "zusidl/ErrorMessages.h"
#include "zusidl/SupportedModels.h"

namespace nsidl = wavex4410::nZUSIDL100;
using wavexcommon::kErrorInternal;
using wavexcommon::kErrorOutOfMemory;

namespace {

// Size of the caller's buffer that wavex4410_error_message assumes, and of the local text in the
// error handler; copyMessage keeps at most 255 characters plus the terminator.
constexpr std::size_t kMessageSize = 256;
// Size of the caller's buffer that wavex4410_errorHandler assumes; the report and everything
// appended after it are capped here, so at most 641 characters plus the terminator.
constexpr std::size_t kReportSize = 642;

// Message numbers of the report of wavex4410_errorHandler.
constexpr ViStatus kReportError = 3191;
constexpr ViStatus kReportWarning = 3192;
constexpr ViStatus kReportFunction = 3194;
constexpr ViStatus kReportReasons = 3195;

// strncpy adds no terminator when text has size characters or more, so the last byte is forced to
// '\0'. size must be at least 1, or size - 1 wraps. Example: size 256 and a 300-character text
// keep the first 255 characters.
void copyMessage(ViChar* message, std::size_t size, const char* text) {
  std::strncpy(message, text, size);
  message[size - 1] = '\0';
}

// Appends text to the terminated text in buffer of the given size, as far as it fits.
void appendFitting(ViChar* buffer, std::size_t size, const char* text) {
  const std::size_t used = std::strlen(buffer);
  // A full buffer (used 641 of size 642) takes nothing; returning here also keeps size - 1 - used
  // from wrapping below zero.
  if (used + 1 >= size) return;
  // strncat copies at most the free count and then terminates. Example: used 600 and size 642 add
  // up to 41 characters, with the terminator at byte 641.
  std::strncat(buffer, text, size - 1 - used);
}

// The report line of a code: "<Error|Warning> <code> [occurred in <function>].\n\n<reasons>  \n";
// empty when a text cannot be had.
void buildReport(ViStatus code, ViConstString functionName, std::int32_t language, zuhtl::String& report) {
  // Collects allocation failures from every append, so a report that is only partly built is
  // dropped at the end instead of returned.
  zuerr::Status memory;
  zuhtl::String part;
  auto add = [&](const char* text) { report.append(text, text + std::strlen(text), &memory); };
  auto addMessage = [&](ViStatus number) {
    // A negative lookup means there is no text for that number in the language; nothing is added
    // and the caller sees false.
    if (nsidl::getErrorMessageText(number, language, part) < 0) return false;
    add(part.c_str());
    return true;
  };
  // The code is printed as the hex of its sign-extended 64-bit value, so a negative status
  // 0xBFFA000F prints as FFFFFFFFBFFA000F and 0x3FFA0001 prints as 3FFA0001.
  char number[64];
  std::snprintf(number, sizeof number, "%" PRIX64,
                static_cast<std::uint64_t>(static_cast<std::int64_t>(code)));
  // Negative codes take the error heading, positive ones the warning heading; the handler never
  // builds a report for code 0.
  bool translated = addMessage(code < 0 ? kReportError : kReportWarning);
  add(" ");
  add(number);
  // The function phrase appears only when the heading was found and a non-empty name is given;
  // otherwise the line goes straight from the code to the period.
  if (translated && functionName != VI_NULL && functionName[0] != '\0') {
    add(" ");
    translated = addMessage(kReportFunction);
    add(" ");
    add(functionName);
  }
  add(".\n\n");
  // Short-circuits: after a failed lookup the reasons text is not looked up, because the report is
  // cleared anyway.
  translated = translated && addMessage(kReportReasons);
  add("  \n");
  if (!translated || memory.code < 0) report.clear();
}

// Keeps the detected language only when it is in the accepted list; any other value becomes 0, the
// language that wavex4410_GetError passes.
std::int32_t normalizedWiroLanguage() {
  const std::int32_t language = nsidl::detectWiroLanguage();
  return nsidl::isValueInList(language, nsidl::kAcceptedLanguages) ? language : 0;
}

}  // namespace

namespace wavexcommon {

// Session 0 skips the lock, so the description of the thread's own error information can be read
// without a session.
ViStatus getErrorWithLanguageLocked(ViSession vi, ViStatus* code, ViInt32 bufferSize, ViChar* buffer,
                                    std::int32_t language) noexcept {
  ViBoolean callerHasLock = VI_FALSE;
  if (vi != 0) {
    const ViStatus lock = Ivi_LockSession(vi, &callerHasLock);
    if (lock < 0) {
      // The unlock is still called after a failed lock, with the flag the lock left, before the
      // lock's error is returned.
      Ivi_UnlockSession(vi, &callerHasLock);
      return lock;
    }
  }
  // The read runs while the session is held, between the lock and the unlock.
  const ViStatus result = nsidl::getErrorWithLanguage(vi, language, code, bufferSize, buffer, true, true);
  // Session 0 has no lock; unlocking it would only leave an error behind in the thread's error
  // information that was just read.
  if (vi != 0) Ivi_UnlockSession(vi, &callerHasLock);
  return result;
}

}  // namespace wavexcommon

// Language 0 is passed here, unlike the Wiro variant, which passes the detected language.
ViStatus wavex4410_GetError(ViSession vi, ViStatus* code, ViInt32 bufferSize, ViChar description[]) {
  return wavexcommon::getErrorWithLanguageLocked(vi, code, bufferSize, description, 0);
}

ViStatus wavex4410_WiroGetError(ViSession vi, ViStatus* code, ViInt32 bufferSize, ViChar description[]) {
  return wavexcommon::getErrorWithLanguageLocked(vi, code, bufferSize, description, normalizedWiroLanguage());
}

// Both names lead to the same engine call.
ViStatus wavex4410_ClearError(ViSession vi) { return Ivi_ClearErrorInfo(vi); }

ViStatus wavex4410_ClearErrorInfo(ViSession vi) { return Ivi_ClearErrorInfo(vi); }

// Passed straight to the engine, with no lock and no argument check.
ViStatus wavex4410_GetErrorInfo(ViSession vi, ViStatus* primaryError, ViStatus* secondaryError,
                                ViChar errorElaboration[]) {
  return Ivi_GetErrorInfo(vi, primaryError, secondaryError, errorElaboration);
}

// With a session, the text comes in the session's own language; without one, in the clamped
// process-wide language.
ViStatus wavex4410_error_message(ViSession vi, ViStatus errorCode, ViChar errorMessage[]) {
  zuhtl::String text;
  ViStatus result = 0;
  if (vi != 0) {
    // The lock's result is not checked; the unlock at the end runs whenever a session was given.
    Ivi_LockSession(vi, VI_NULL);
    result = nsidl::getErrorMessageTextForSession(vi, errorCode, text);
  } else {
    result = nsidl::getErrorMessageText(errorCode, wavexcommon::clampedGlobalLanguage(), text);
  }
  // Any non-zero result, warning or error, is recorded for the session before the copy.
  if (result != 0) Ivi_SetErrorInfo(vi, VI_FALSE, result, 0, VI_NULL);
  // The text is copied only on success, into a caller buffer taken to hold 256 bytes.
  if (result >= 0 && errorMessage != VI_NULL) copyMessage(errorMessage, kMessageSize, text.c_str());
  if (vi != 0) Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

ViStatus wavex4410_GetErrorMessageWithLanguage(ViSession vi, ViStatus errorCode, ViInt32 bufferSize,
                                               ViChar errorMessage[], ViInt32 language) {
  // Session 0 has no lock to take, so the call is made directly.
  if (vi == 0) return nsidl::getErrorMessageWithLanguage(0, errorCode, language, bufferSize, errorMessage);
  Ivi_LockSession(vi, VI_NULL);
  const ViStatus result = nsidl::getErrorMessageWithLanguage(vi, errorCode, language, bufferSize, errorMessage);
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

ViStatus wavex4410_GetErrorMessage(ViSession vi, ViStatus errorCode, ViInt32 bufferSize, ViChar errorMessage[]) {
  return wavex4410_GetErrorMessageWithLanguage(vi, errorCode, bufferSize, errorMessage, 0);
}

ViStatus wavex4410_WiroGetErrorMessage(ViSession vi, ViStatus errorCode, ViInt32 bufferSize,
                                       ViChar errorMessage[]) {
  return wavex4410_GetErrorMessageWithLanguage(vi, errorCode, bufferSize, errorMessage, normalizedWiroLanguage());
}

// Unlike wavex4410_error_message, the text is looked up without taking the session lock.
ViStatus wavex4410_GetElaborationString(ViSession vi, ViStatus errorCode, ViInt32 bufferSize,
                                        ViChar elaboration[]) {
  if (elaboration == VI_NULL) return wavexcommon::recordError(vi, kErrorInternal);
  zuhtl::String text;
  const ViStatus result = nsidl::getErrorMessageTextForSession(vi, errorCode, text);
  if (result != 0) Ivi_SetErrorInfo(vi, VI_FALSE, result, 0, VI_NULL);
  // A warning still fills the buffer; only an error returns before the copy.
  if (result < 0) return result;
  // A size below 1 leaves room for nothing, not even the terminator.
  if (bufferSize >= 1) copyMessage(elaboration, static_cast<std::size_t>(bufferSize), text.c_str());
  return result;
}

ViStatus wavex4410_errorHandler(ViSession vi, ViStatus errorCode, ViConstString functionName,
                                ViChar errorMessage[]) {
  // The process language applies unless a session is given and its language attribute can be read;
  // a failed read keeps the process language.
  std::int32_t language = wavexcommon::clampedGlobalLanguage();
  if (vi != 0) {
    Ivi_LockSession(vi, VI_NULL);
    ViInt32 sessionLanguage = 0;
    if (Ivi_GetAttributeViInt32(vi, "", nsidl::kAttrSessionLanguage, 0, &sessionLanguage) >= 0)
      language = zumxl_clampLanguage(sessionLanguage);
  }
  ViStatus result = 0;
  if (errorMessage == VI_NULL) {
    result = wavexcommon::recordError(vi, wavexcommon::kErrorNullPointer);
  } else if (errorCode == 0) {
    // Code 0 gives an empty message and result 0.
    errorMessage[0] = '\0';
  } else {
    zuhtl::String report;
    // An empty report (failed lookup or allocation) still leaves a terminated buffer after the
    // copy, and the description below is appended to it.
    buildReport(errorCode, functionName, language, report);
    copyMessage(errorMessage, kReportSize, report.c_str());
    // For a valid session, the first call with size 0 and no buffer is used only for the size it
    // returns, which is then taken as the character count of the full description.
    if (vi != 0 && Ivi_ValidateSession(vi) >= 0) {
      const ViStatus required = wavex4410_GetError(vi, VI_NULL, 0, VI_NULL);
      if (required < 0) {
        result = wavexcommon::recordError(vi, kErrorInternal);
      } else {
        // One byte more than the count leaves room for the terminator.
        char* description = new (std::nothrow) char[static_cast<std::size_t>(required) + 1];
        if (description == nullptr) {
          result = wavexcommon::recordError(vi, kErrorOutOfMemory);
        } else {
          description[0] = '\0';
          // This second call's status becomes the handler's result; the description is appended
          // only as far as it fits in 642 bytes.
          result = wavex4410_GetError(vi, VI_NULL, required, description);
          appendFitting(errorMessage, kReportSize, description);
          delete[] description;
        }
      }
    } else {
      // Without a valid session, the plain text of the code is appended only when all of it fits,
      // so it is never cut off.
      char text[kMessageSize] = {};
      result = wavex4410_error_message(0, errorCode, text);
      if (std::strlen(errorMessage) + std::strlen(text) < kReportSize) appendFitting(errorMessage, kReportSize, text);
    }
  }
  // The unlock matches the lock taken above for any non-zero session, whatever branch ran.
  if (vi != 0) Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

ViInt32 wavex4410_getGlobalLanguage(void) { return wavexcommon::globalLanguage(); }

// Always reports success; any range handling of the value rests with setGlobalLanguage.
ViStatus wavex4410_setGlobalLanguage(ViInt32 language) {
  wavexcommon::setGlobalLanguage(language);
  return 0;
}
