// The IVI engine's hooks of the driver, the functions that end a session, the auto-close hooks
// and the IVI housekeeping functions.
#include <memory>

#include "wavex4410_aux.h"
#include "wavexCommon/ErrorFunctions.h"
#include "wavexCommon/ExportFrame.h"
#include "wavexCommon/ProcessSettings.h"
#include "wavexCommon/SessionParts.h"
#include "wavexSDI/SessionHelpers.h"
#include "wavexSDI/utilities/StatusConversion.h"
#include "zusidl/ErrorMessages.h"
#include "zuslid/sessionInformationManager/SessionInformationGlobals.h"
#include "zuslid/sessionInformationManager/SessionInformationManager.h"

using wavexcommon::mergedStatus;
using wavexcommon::recordError;

namespace {

// Elaboration recorded with the null-pointer error when the record buffer of
// wavex4410_GetNextCoercionRecord (parameter 3) is null.
constexpr ViInt32 kElaborationCoercionBufferNull = 3179;
// Elaboration recorded with the null-pointer error when the warning buffer of
// wavex4410_GetNextInterchangeWarning (parameter 3) is null.
constexpr ViInt32 kElaborationInterchangeBufferNull = 3180;

// Removes the session's table record under the table's lock; the manager's status.
void removeTableRecord(ViSession vi, wavexsdi::RemoteSessionManager* hook, zuerr::Status& status) {
  // Without a manager the function returns with the manager's failure left in status.
  auto* manager = zuslid::getSessionInformationManager(status);
  if (manager == nullptr) return;
  // The server is freed before the record is removed, and both happen under the same table lock.
  zuslid::ScopedLock lock(*manager, status);
  if (hook != nullptr) status.setCode(hook->freeServerIfAllocated());
  manager->removeSession(lock, vi, status);
}

// Reads and clears the session's remote-session hook.
wavexsdi::RemoteSessionManager* takeHook(ViSession vi, zuerr::Status& status) {
  // Starts at VI_NULL, so a failed read makes the function return null.
  ViAddr pointer = VI_NULL;
  status.setCode(Ivi_GetAttributeViAddr(vi, VI_NULL, wavexcommon::kAttrRemoteSessionHook, 0, &pointer));
  // The attribute is cleared only when it held a pointer, so a later close finds none. The caller
  // then owns the hook and must delete it.
  if (pointer != VI_NULL) Ivi_SetAttributeViAddr(vi, VI_NULL, wavexcommon::kAttrRemoteSessionHook, 0, VI_NULL);
  return static_cast<wavexsdi::RemoteSessionManager*>(pointer);
}

// Takes a second, nested lock on a session that wavex4410_CalEnd has already locked. Returns early
// without unlocking only when this lock fails.
ViStatus calEndOnSession(ViSession vi, ViInt32 action) {
  ViStatus result = Ivi_LockSession(vi, VI_NULL);
  if (result < 0) return result;
  wavexcommon::cwavexBase* object = nullptr;
  result = mergedStatus(result, wavexcommon::getDriverObject(vi, &object));
  if (result >= 0) result = mergedStatus(result, object->calEnd(vi, action));
  // Runs even when getting the driver object or calEnd failed, so the object is always deleted.
  // Its status is merged only if no error came before it.
  const ViStatus closed = wavex4410_IviClose(vi);
  if (result >= 0) result = mergedStatus(result, closed);
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

}  // namespace

namespace wavexcommon {

ViStatus closeDriverObject(ViSession vi) noexcept {
  ViAddr pointer = VI_NULL;
  // If the read fails, nothing is deleted and the read's error is returned.
  const ViStatus read = Ivi_GetAttributeViAddr(vi, VI_NULL, kAttrDriverObject, 0, &pointer);
  ViStatus result = read;
  if (read >= 0 && pointer != VI_NULL) {
    auto* object = static_cast<cwavexBase*>(pointer);
    const ViStatus closed = object->iviClose();
    delete object;
    // A close error wins. Otherwise the read's warning is kept: read 0 and closed a warning gives
    // the warning. A read warning with closed 0 or another warning gives the read's warning.
    result = (closed < 0 || read == 0) ? closed : read;
  }
  // Cleared even after a failed read so the deleted pointer stays unreachable. This set's status
  // is ignored.
  Ivi_SetAttributeViAddr(vi, VI_NULL, kAttrDriverObject, 4, VI_NULL);
  return result;
}

ViStatus closeAccessorySession(ViSession vi) noexcept {
  ViSession accessory = 0;
  ViStatus result = Ivi_GetAttributeViSession(vi, VI_NULL, kAttrAccessorySessionForScope, 0, &accessory);
  if (result < 0) return result;
  // Closes the accessory through the public close, which disposes the accessory session.
  result = mergedStatus(result, wavex4410_close(accessory));
  if (result < 0) return result;
  // All three resets run in the array initializer before the loop. A failure in one does not skip
  // the others; the loop only records and merges their statuses.
  const ViStatus steps[] = {Ivi_SetAttributeViSession(vi, "", kAttrAccessorySessionForScope, 4, 0),
                            Ivi_SetAttributeViString(vi, "", kAttrAccessoryName, 4, ""),
                            Ivi_SetAttributeViInt32(vi, "", wavexcommon::kAttrAccessoryTypeOfScope, 4, 0)};
  for (const ViStatus step : steps) {
    // Any nonzero status, warnings included, is recorded as error info.
    if (step != 0) Ivi_SetErrorInfo(vi, VI_FALSE, step, 0, VI_NULL);
    result = mergedStatus(result, step);
    if (result < 0) return result;
  }
  return result;
}

}  // namespace wavexcommon

ViStatus wavex4410_IviInit(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset, ViSession vi) {
  wavexcommon::cwavexBase* object = nullptr;
  ViStatus result = wavexcommon::getDriverObject(vi, &object);
  if (result < 0) return result;
  // Initialization of the auxiliary part runs only if the object's iviInit gave no error.
  result = mergedStatus(result, object->iviInit(resourceName, idQuery, reset, vi));
  if (result < 0) return result;
  return mergedStatus(result, wavex4410_aux_Initialize(vi));
}

ViStatus wavex4410_IviClose(ViSession vi) {
  // Session 0 has no attributes to clear.
  if (vi == 0) return 0;
  // The auxiliary close's status is not checked; only the driver object's close is returned.
  wavex4410_aux_Close(vi);
  return wavexcommon::closeDriverObject(vi);
}

ViStatus wavex4410_SetCloseFunctionPointer(ViStatus (*closeFunction)(ViSession)) {
  wavexcommon::setCloseFunction(closeFunction);
  // Always succeeds.
  return 0;
}

ViStatus wavex4410_close(ViSession vi) {
  ViStatus result = Ivi_LockSession(vi, VI_NULL);
  if (result >= 0) {
    ViInt32 accessory = 0;
    const ViStatus read = Ivi_GetAttributeViInt32(vi, VI_NULL, wavexcommon::kAttrAccessoryTypeOfScope, 0, &accessory);
    // A session without the accessory attribute has no accessory.
    if (read != wavexcommon::kErrorAttributeNotFound) result = mergedStatus(result, read);
    // Requires the read to have succeeded, so a missing attribute skips the accessory close.
    if (result >= 0 && read >= 0 && accessory != 0) result = mergedStatus(result, wavexcommon::closeAccessorySession(vi));
    if (result >= 0) result = mergedStatus(result, wavex4410_IviClose(vi));
  }
  // Runs whether or not the lock succeeded.
  Ivi_UnlockSession(vi, VI_NULL);

  // From here on, teardown runs whatever result holds. The hook is taken, the table record removed
  // and the session disposed, each status passed through setCode.
  zuerr::Status status;
  status.setCode(result);
  // The unique_ptr deletes the hook when the function returns, after the server was freed inside
  // removeTableRecord.
  std::unique_ptr<wavexsdi::RemoteSessionManager> hook(takeHook(vi, status));
  zuerr::Status table;
  removeTableRecord(vi, hook.get(), table);
  status.setCode(table.code);
  status.setCode(Ivi_Dispose(vi));
  return status.code;
}

ViStatus wavex4410_WiroClose(ViSession vi, ViInt32 bufferSize, ViChar errorMessage[]) {
  // Clears the thread's error info so that any message fetched below comes from this close.
  Ivi_ClearErrorInfo(0);
  // The language is detected before the session is closed.
  const std::int32_t language = wavex4410::nZUSIDL100::detectWiroLanguage();
  const ViStatus result = wavex4410_close(vi);
  // Reads error info for session 0, since vi has been disposed.
  if (result != 0) wavexcommon::getErrorWithLanguageLocked(0, VI_NULL, bufferSize, errorMessage, language);
  return result;
}

ViStatus wavex4410_CalEnd(ViSession vi, ViInt32 action) {
  const ViStatus lock = Ivi_LockSession(vi, VI_NULL);
  ViStatus result = lock;
  // The nested calEndOnSession also closes the driver object.
  if (lock >= 0) result = mergedStatus(result, calEndOnSession(vi, action));
  {
    // The table record and the hook are removed even if the lock or the cal end failed. Their
    // statuses do not reach result.
    zuerr::Status table;
    auto* manager = zuslid::getSessionInformationManager(table);
    if (manager != nullptr) {
      zuslid::ScopedLock scoped(*manager, table);
      manager->removeSession(scoped, vi, table);
    }
  }
  zuerr::Status ignored;
  // Deletes the hook directly.
  delete takeHook(vi, ignored);
  Ivi_UnlockSession(vi, VI_NULL);
  // Dispose's status is ignored; only the lock and cal-end statuses are returned.
  Ivi_Dispose(vi);
  return result;
}

ViStatus wavex4410_DisableParentSessionAutoClose(ViSession vi) {
  zuerr::Status status;
  auto* manager = zuslid::getSessionInformationManager(status);
  if (manager != nullptr) {
    zuslid::ScopedLock lock(*manager, status);
    manager->disableParentSessionAutoClose(lock, vi, status);
  }
  // A nonzero status, including a missing manager's, is recorded on the session.
  if (status.code != 0) Ivi_SetErrorInfo(vi, VI_FALSE, status.code, 0, VI_NULL);
  return status.code;
}

ViStatus wavex4410_LockSession(ViSession vi, ViBoolean* callerHasLock) { return Ivi_LockSession(vi, callerHasLock); }

ViStatus wavex4410_UnlockSession(ViSession vi, ViBoolean* callerHasLock) {
  return Ivi_UnlockSession(vi, callerHasLock);
}

ViStatus wavex4410_GetNextInterchangeWarning(ViSession vi, ViInt32 bufferSize, ViChar warning[]) {
  // A null buffer is accepted only with bufferSize 0.
  if (warning == VI_NULL && bufferSize != 0) {
    wavexsdi::setErrorInfoWithElaboration(vi, VI_FALSE, wavexcommon::kErrorNullPointer, Ivi_ParamPositionError(3),
                                          kElaborationInterchangeBufferNull);
    return wavexcommon::kErrorNullPointer;
  }
  const ViStatus result = Ivi_GetNextInterchangeCheckString(vi, bufferSize, warning);
  if (result != 0) Ivi_SetErrorInfo(vi, VI_FALSE, result, 0, VI_NULL);
  return result;
}

ViStatus wavex4410_ResetInterchangeCheck(ViSession vi) { return Ivi_ResetInterchangeCheck(vi); }

ViStatus wavex4410_ClearInterchangeWarnings(ViSession vi) { return Ivi_ClearInterchangeWarnings(vi); }

ViStatus wavex4410_GetNextCoercionRecord(ViSession vi, ViInt32 bufferSize, ViChar record[]) {
  ViStatus result = Ivi_LockSession(vi, VI_NULL);
  // A lock warning is recorded as well as a lock error. On error the read is skipped but the
  // unlock below still runs.
  if (result != 0) Ivi_SetErrorInfo(vi, VI_FALSE, result, 0, VI_NULL);
  if (result >= 0) {
    if (record == VI_NULL && bufferSize != 0) {
      wavexsdi::setErrorInfoWithElaboration(vi, VI_FALSE, wavexcommon::kErrorNullPointer,
                                            Ivi_ParamPositionError(3), kElaborationCoercionBufferNull);
      result = wavexcommon::kErrorNullPointer;
    } else {
      const ViStatus coercion = Ivi_GetNextCoercionString(vi, bufferSize, record);
      if (coercion != 0) Ivi_SetErrorInfo(vi, VI_FALSE, coercion, 0, VI_NULL);
      result = mergedStatus(result, coercion);
    }
  }
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

ViStatus wavex4410_InvalidateAllAttributes(ViSession vi) { return Ivi_InvalidateAllAttributes(vi); }
