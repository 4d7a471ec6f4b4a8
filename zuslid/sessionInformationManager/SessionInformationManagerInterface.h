#pragma once

#include "support/zuhtl/Vector.h"
#include "zuslid/autoClose/CrossProcessAutoCloseThread.h"
#include "zuslid/sessionInformationManager/SessionInfoView.h"
#include "zuslid/utilities/LockableInterface.h"

namespace zuslid {

// The front end of the cross-process session table. Its lock is the table's lock; every
// operation that takes a ScopedLock& requires the caller to hold it (the argument is the
// proof), returns at once when the status holds an error, and works on the records whose
// device location equals the given one. Where an operation has no owner argument, the owner
// is the calling process.
template <class SessionT, class ResultT>
class SessionInformationManagerInterface : public LockableInterface {
 public:
  // The close function that auto close calls (by default the driver's close).
  virtual void setAutoCloseFunction(CloseFunction<SessionT, ResultT> closeFunction,
                                    zuerr::Status& status) noexcept = 0;

  // Whether every session that conflicts with the described new one may be closed by it;
  // closes nothing (stale records are erased).
  virtual bool canResolveConflictingSessions(ScopedLock& proof, const DeviceLocation& location,
                                             std::int64_t ownerProcessId, std::uint64_t ownerStartTime,
                                             std::uint32_t kind, std::uint64_t channelMask,
                                             std::int32_t priority, std::uint32_t coexistence,
                                             zuerr::Status& status) noexcept = 0;
  virtual bool canResolveConflictingSessions(ScopedLock& proof, const DeviceLocation& location,
                                             std::uint32_t kind, std::uint64_t channelMask,
                                             std::int32_t priority, zuerr::Status& status) noexcept = 0;
  // Closes the conflicting sessions when all of them may be closed, else raises errorCode
  // (nothing with 0). Releases the lock around each close.
  virtual void resolveConflictingSessions(ScopedLock& proof, const DeviceLocation& location,
                                          std::int32_t errorCode, zuerr::Status& status) noexcept = 0;
  virtual void resolveConflictingSessions(ScopedLock& proof, const DeviceLocation& location,
                                          std::int64_t ownerProcessId, std::uint64_t ownerStartTime,
                                          std::int32_t errorCode, std::uint32_t kind,
                                          std::uint64_t channelMask, std::int32_t priority,
                                          std::uint32_t coexistence, zuerr::Status& status) noexcept = 0;
  virtual void resolveConflictingSessions(ScopedLock& proof, const DeviceLocation& location,
                                          std::int32_t errorCode, std::uint32_t kind,
                                          std::uint64_t channelMask, std::int32_t priority,
                                          zuerr::Status& status) noexcept = 0;

  // Whether a live session holds the device (this process's own included).
  virtual bool isDeviceReserved(ScopedLock& proof, const DeviceLocation& location,
                                zuerr::Status& status) noexcept = 0;
  // Whether a live session with that behaviour and kind uses one of the channels.
  virtual bool hasMatchingSession(ScopedLock& proof, const DeviceLocation& location,
                                  std::uint32_t autoCloseBehavior, std::uint32_t kind,
                                  std::uint64_t channelMask, zuerr::Status& status) noexcept = 0;

  // Records a session (and starts its watcher when its behaviour is 2). Tokens 0 and 1 are the
  // low and high halves of tokens01, likewise tokens 2 and 3. A null parent resource is "".
  virtual void addSession(ScopedLock& proof, const DeviceLocation& location, std::int64_t ownerProcessId,
                          std::uint64_t ownerStartTime, SessionT session, std::uint64_t parentSession,
                          std::uint32_t coexistence, std::uint32_t autoCloseBehavior, std::uint32_t kind,
                          std::uint64_t channelMask, std::uint64_t channelCount, std::int32_t priority,
                          std::uint64_t tokens01, std::uint64_t tokens23, const char* resourceName,
                          const char* parentResource, zuerr::Status& status) noexcept = 0;
  virtual void addSession(ScopedLock& proof, const DeviceLocation& location, SessionT session,
                          std::uint64_t parentSession, std::uint32_t autoCloseBehavior, std::uint32_t kind,
                          std::uint64_t channelMask, std::uint64_t channelCount, std::int32_t priority,
                          std::uint64_t tokens01, std::uint64_t tokens23, const char* resourceName,
                          const char* parentResource, zuerr::Status& status) noexcept = 0;

  // The channel masks of the device's live sessions.
  virtual void getChannelMasks(ScopedLock& proof, const DeviceLocation& location,
                               zuhtl::Vector<std::uint64_t>& masks, zuerr::Status& status) noexcept = 0;
  // Views of the device's live records, valid while the lock is held.
  virtual void getSessionRecords(ScopedLock& proof, const DeviceLocation& location,
                                 zuhtl::Vector<SessionInfoView<SessionT>>& records,
                                 zuerr::Status& status) noexcept = 0;
  // Closing the session no longer closes its parent.
  virtual void disableParentSessionAutoClose(ScopedLock& proof, SessionT session,
                                             zuerr::Status& status) noexcept = 0;
  // Removes the first record of the session with that owner recorded by this process, stops its
  // watcher and closes its parent session (the lock is released around that close).
  virtual void removeSessionOfProcess(ScopedLock& proof, SessionT session, std::int64_t ownerProcessId,
                                      std::uint64_t ownerStartTime, zuerr::Status& status) noexcept = 0;
  virtual void removeSession(ScopedLock& proof, SessionT session, zuerr::Status& status) noexcept = 0;
};

}  // namespace zuslid
