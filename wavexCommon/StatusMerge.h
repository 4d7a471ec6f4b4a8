// How the driver's operations merge the statuses of their steps, and the IVI session lock held
// for the length of a scope.
#ifndef WAVEXCOMMON_STATUSMERGE_H
#define WAVEXCOMMON_STATUSMERGE_H

#include "support/iviengine/IviEngine.h"
#include "wavexSDI/utilities/StatusConversion.h"

namespace wavexcommon {

// The first error ends a sequence of steps; without one the first warning is its result.
class FirstWarning {
 public:
  // Takes a step's status; true when it is an error, which becomes the result.
  bool failed(zuivi::ViStatus status) noexcept {
    if (status < 0) {
      result_ = status;
      return true;
    }
    if (status > 0 && result_ == 0) result_ = status;
    return false;
  }
  zuivi::ViStatus result() const noexcept { return result_; }

 private:
  zuivi::ViStatus result_ = 0;
};

// Records a non-zero status as the session's error information (an error already held stays)
// and returns it.
inline zuivi::ViStatus recordStatus(zuivi::ViSession vi, zuivi::ViStatus status) noexcept {
  if (status != 0) zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, status, 0, nullptr);
  return status;
}

// Records a status with the text of a message as elaboration and, when position is not 0, the
// position of the parameter at fault (the session is 1); returns the status.
inline zuivi::ViStatus recordElaborated(zuivi::ViSession vi, zuivi::ViStatus status,
                                        zuivi::ViInt32 elaboration, zuivi::ViInt32 position = 0) noexcept {
  wavexsdi::setErrorInfoWithElaboration(
      vi, zuivi::kViFalse, status, position != 0 ? zuivi::Ivi_ParamPositionError(position) : 0, elaboration);
  return status;
}

// 0xBFFA000F for the parameter at a position (the session is 1), recorded with the text of a
// message as elaboration (none for 0).
inline zuivi::ViStatus recordParameterError(zuivi::ViSession vi, zuivi::ViInt32 position,
                                            zuivi::ViInt32 elaboration) noexcept {
  wavexsdi::setErrorInfoWithElaboration(vi, zuivi::kViFalse, zuivi::kErrorInvalidParameter,
                                        zuivi::Ivi_ParamPositionError(position), elaboration);
  return zuivi::kErrorInvalidParameter;
}

// Ivi_LockSession on construction, Ivi_UnlockSession on destruction when the lock was taken.
class SessionLock {
 public:
  explicit SessionLock(zuivi::ViSession vi) noexcept
      : vi_(vi), status_(zuivi::Ivi_LockSession(vi, nullptr)) {}
  ~SessionLock() {
    if (status_ >= 0) zuivi::Ivi_UnlockSession(vi_, nullptr);
  }
  SessionLock(const SessionLock&) = delete;
  SessionLock& operator=(const SessionLock&) = delete;
  zuivi::ViStatus status() const noexcept { return status_; }

 private:
  zuivi::ViSession vi_;
  zuivi::ViStatus status_;
};

}  // namespace wavexcommon

#endif
