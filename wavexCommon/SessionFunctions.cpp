// The exported functions of the session's state: commit, reset, self test, the cache privilege and
// the composites that chain them (Disable, ResetWithDefaults).
#include "wavexCommon/ExportFrame.h"

using wavexcommon::cwavexBase;
using wavexcommon::mergedStatus;
using wavexcommon::runFrame;

namespace {

// The session lock whose status, when not 0, is recorded for the session at once.
ViStatus lockRecorded(ViSession vi) {
  const ViStatus lock = Ivi_LockSession(vi, VI_NULL);
  if (lock != 0) wavexcommon::recordError(vi, lock);
  return lock;
}

}  // namespace

ViStatus wavex4410_Commit(ViSession vi) {
  return runFrame(vi, [&](cwavexBase& o) { return o.commit(vi); });
}

ViStatus wavex4410_Uncommit(ViSession vi) {
  return runFrame(vi, [&](cwavexBase& o) { return o.uncommit(vi); });
}

ViStatus wavex4410_GetSessionState(ViSession vi, ViAddr, ViInt32* sessionState) {
  return runFrame(vi, [&](cwavexBase& o) { return o.getSessionState(vi, sessionState); });
}

ViStatus wavex4410_reset(ViSession vi) {
  // The reset goes on whatever the abort says.
  return wavexcommon::runFrameWithStep(
      vi,
      [&] {
        wavex4410_Abort(vi);
        return ViStatus{0};
      },
      [&](cwavexBase& o) { return o.reset(vi); });
}

ViStatus wavex4410_ResetDevice(ViSession vi) {
  ViStatus result = mergedStatus(0, lockRecorded(vi));
  if (result >= 0) result = wavexcommon::runUnlocked(vi, result, [&](cwavexBase& o) { return o.resetDevice(vi); });
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

ViStatus wavex4410_Disable(ViSession vi) {
  ViStatus result = mergedStatus(0, lockRecorded(vi));
  if (result >= 0) result = mergedStatus(result, wavexsdi::revokeRemoteControl(vi));
  if (result >= 0) {
    wavex4410_Abort(vi);
    // A failed reset leaves nothing to commit.
    result = mergedStatus(result, wavex4410_reset(vi));
    if (result >= 0) result = mergedStatus(result, wavex4410_Commit(vi));
  }
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

ViStatus wavex4410_self_test(ViSession vi, ViInt16* selfTestResult, ViChar selfTestMessage[]) {
  return runFrame(vi, [&](cwavexBase& o) { return o.selfTest(vi, selfTestResult, selfTestMessage); });
}

ViStatus wavex4410_RequestPrivilege(ViSession vi, ViInt32 privilege) {
  // The privilege only switches the session's own cache: no remote control is given up for it.
  ViStatus result = mergedStatus(0, Ivi_LockSession(vi, VI_NULL));
  if (result >= 0) {
    result = wavexcommon::runOnObject(vi, result, [&](cwavexBase& o) { return o.requestPrivilege(vi, privilege); });
  }
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

ViStatus wavex4410_ResetWithDefaults(ViSession vi) {
  const ViStatus lock = Ivi_LockSession(vi, VI_NULL);
  if (lock < 0) return lock;
  ViStatus result = mergedStatus(lock, wavex4410_reset(vi));
  if (result >= 0) result = mergedStatus(result, Ivi_ApplyDefaultSetup(vi));
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}
