// The frame of the driver's exported functions: lock the IVI session, give up remote control,
// find the driver object, run the operation, keep the first warning unless an error comes,
// unlock. Included only by the files of the exported functions (it uses the engine's C header).
#ifndef WAVEXCOMMON_EXPORTFRAME_H
#define WAVEXCOMMON_EXPORTFRAME_H

#include "wavex4410.h"
#include "wavexCommon/cwavexBase.h"
#include "wavexSDI/SessionHelpers.h"

namespace wavexcommon {

constexpr ViStatus kErrorInvalidSession = static_cast<ViStatus>(0xBFFA1190u);
constexpr ViStatus kErrorNullPointer = static_cast<ViStatus>(0xBFFA000Fu);
constexpr ViStatus kErrorAttributeNotFound = static_cast<ViStatus>(0xBFFA000Cu);
constexpr ViStatus kErrorNotSupported = static_cast<ViStatus>(0xBFFA0011u);
constexpr ViAttr kAttrDriverObject = 1100111;
constexpr ViAttr kAttrRemoteSessionHook = 1100131;

// First warning unless an error: an error replaces the result, a warning fills an empty one.
constexpr ViStatus mergedStatus(ViStatus result, ViStatus status) noexcept {
  return status < 0 ? status : (status > 0 && result == 0 ? status : result);
}

// Records a primary error for the session (no secondary code, no elaboration); returns it.
ViStatus recordError(ViSession vi, ViStatus code) noexcept;

// The session's driver object; none gives 0xBFFA1190 recorded for the session.
ViStatus getDriverObject(ViSession vi, cwavexBase** object) noexcept;

// The object's lookup and the operation.
template <class Operation>
ViStatus runOnObject(ViSession vi, ViStatus result, Operation&& operation) {
  cwavexBase* object = nullptr;
  result = mergedStatus(result, getDriverObject(vi, &object));
  if (result < 0) return result;
  return mergedStatus(result, operation(*object));
}

// Steps after the lock: the remote check, the object's lookup and the operation.
template <class Operation>
ViStatus runUnlocked(ViSession vi, ViStatus result, Operation&& operation) {
  result = mergedStatus(result, wavexsdi::revokeRemoteControl(vi));
  if (result < 0) return result;
  return runOnObject(vi, result, operation);
}

// The whole frame; the unlock follows also a failed lock.
template <class Operation>
ViStatus runFrame(ViSession vi, Operation&& operation) {
  ViStatus result = mergedStatus(0, Ivi_LockSession(vi, VI_NULL));
  if (result >= 0) result = runUnlocked(vi, result, operation);
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

// The frame with a step of the function's own between the remote check and the object's lookup
// (an abort, an interchange check, an argument check); an error of that step ends the frame.
template <class Step, class Operation>
ViStatus runFrameWithStep(ViSession vi, Step&& step, Operation&& operation) {
  ViStatus result = mergedStatus(0, Ivi_LockSession(vi, VI_NULL));
  if (result >= 0) result = mergedStatus(result, wavexsdi::revokeRemoteControl(vi));
  if (result >= 0) result = mergedStatus(result, step());
  if (result >= 0) result = runOnObject(vi, result, operation);
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

// The frame of the Wiro generic functions: their two reserved cells read 0 whatever happens
// after the lock and the remote-control check.
template <class Operation>
ViStatus runClearingReserved(ViSession vi, uint64_t* reserved1, uint64_t* reserved2, Operation&& operation) {
  ViStatus result = mergedStatus(0, Ivi_LockSession(vi, VI_NULL));
  if (result >= 0) result = mergedStatus(result, wavexsdi::revokeRemoteControl(vi));
  if (result >= 0) {
    if (reserved1 != nullptr) *reserved1 = 0;
    if (reserved2 != nullptr) *reserved2 = 0;
    cwavexBase* object = nullptr;
    result = mergedStatus(result, getDriverObject(vi, &object));
    if (result >= 0) result = mergedStatus(result, operation(*object));
  }
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

}  // namespace wavexcommon

#endif
