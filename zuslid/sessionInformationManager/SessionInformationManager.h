#pragma once

#include "zuslid/autoClose/AutoCloseManager.h"
#include "zuslid/processChecker/ProcessChecker.h"
#include "zuslid/sessionInformationManager/SessionInformationManagerInterface.h"
#include "zuslid/sessionInformationManager/SessionInformationTable.h"
#include "zuslid/sessionInformationManager/SessionPolicy.h"

namespace zuslid {

template <class SessionT, class ResultT>
class SessionInformationManager : public SessionInformationManagerInterface<SessionT, ResultT> {
 public:
  // None of the parts is owned. Purges the table (status) on construction.
  SessionInformationManager(AutoCloseManagerInterface<SessionT, ResultT>& autoClose,
                            ProcessCheckerInterface& checker,
                            SessionInformationTable<SessionT>& table) noexcept
      : autoClose_(&autoClose), checker_(&checker), policy_(checker), table_(&table) {}
  // Removes the records of this process and of dead processes.
  ~SessionInformationManager() override;
  SessionInformationManager(const SessionInformationManager&) = delete;
  SessionInformationManager& operator=(const SessionInformationManager&) = delete;

  void lock(zuerr::Status& status) noexcept override { table_->lock(status); }
  void unlock() noexcept override { table_->unlock(); }
  bool isLocked() const noexcept override { return table_->isLocked(); }
  bool isHeldByCaller() const noexcept override { return table_->isHeldByCaller(); }

  void setAutoCloseFunction(CloseFunction<SessionT, ResultT> closeFunction,
                            zuerr::Status& status) noexcept override;
  bool canResolveConflictingSessions(ScopedLock& proof, const DeviceLocation& location,
                                     std::int64_t ownerProcessId, std::uint64_t ownerStartTime,
                                     std::uint32_t kind, std::uint64_t channelMask, std::int32_t priority,
                                     std::uint32_t coexistence, zuerr::Status& status) noexcept override;
  bool canResolveConflictingSessions(ScopedLock& proof, const DeviceLocation& location, std::uint32_t kind,
                                     std::uint64_t channelMask, std::int32_t priority,
                                     zuerr::Status& status) noexcept override;
  void resolveConflictingSessions(ScopedLock& proof, const DeviceLocation& location, std::int32_t errorCode,
                                  zuerr::Status& status) noexcept override;
  void resolveConflictingSessions(ScopedLock& proof, const DeviceLocation& location,
                                  std::int64_t ownerProcessId, std::uint64_t ownerStartTime,
                                  std::int32_t errorCode, std::uint32_t kind, std::uint64_t channelMask,
                                  std::int32_t priority, std::uint32_t coexistence,
                                  zuerr::Status& status) noexcept override;
  void resolveConflictingSessions(ScopedLock& proof, const DeviceLocation& location, std::int32_t errorCode,
                                  std::uint32_t kind, std::uint64_t channelMask, std::int32_t priority,
                                  zuerr::Status& status) noexcept override;
  bool isDeviceReserved(ScopedLock& proof, const DeviceLocation& location,
                        zuerr::Status& status) noexcept override;
  bool hasMatchingSession(ScopedLock& proof, const DeviceLocation& location, std::uint32_t autoCloseBehavior,
                          std::uint32_t kind, std::uint64_t channelMask,
                          zuerr::Status& status) noexcept override;
  void addSession(ScopedLock& proof, const DeviceLocation& location, std::int64_t ownerProcessId,
                  std::uint64_t ownerStartTime, SessionT session, std::uint64_t parentSession,
                  std::uint32_t coexistence, std::uint32_t autoCloseBehavior, std::uint32_t kind,
                  std::uint64_t channelMask, std::uint64_t channelCount, std::int32_t priority,
                  std::uint64_t tokens01, std::uint64_t tokens23, const char* resourceName,
                  const char* parentResource, zuerr::Status& status) noexcept override;
  void addSession(ScopedLock& proof, const DeviceLocation& location, SessionT session,
                  std::uint64_t parentSession, std::uint32_t autoCloseBehavior, std::uint32_t kind,
                  std::uint64_t channelMask, std::uint64_t channelCount, std::int32_t priority,
                  std::uint64_t tokens01, std::uint64_t tokens23, const char* resourceName,
                  const char* parentResource, zuerr::Status& status) noexcept override;
  void getChannelMasks(ScopedLock& proof, const DeviceLocation& location, zuhtl::Vector<std::uint64_t>& masks,
                       zuerr::Status& status) noexcept override;
  void getSessionRecords(ScopedLock& proof, const DeviceLocation& location,
                         zuhtl::Vector<SessionInfoView<SessionT>>& records,
                         zuerr::Status& status) noexcept override;
  void disableParentSessionAutoClose(ScopedLock& proof, SessionT session,
                                     zuerr::Status& status) noexcept override;
  void removeSessionOfProcess(ScopedLock& proof, SessionT session, std::int64_t ownerProcessId,
                              std::uint64_t ownerStartTime, zuerr::Status& status) noexcept override;
  void removeSession(ScopedLock& proof, SessionT session, zuerr::Status& status) noexcept override;

  // Erases every record whose owner or creator is dead or whose creator is this process.
  void purge(zuerr::Status& status) noexcept;

 private:
  struct NewSession {
    DeviceLocation location;
    ProcessIdentity owner;
    std::uint32_t kind;
    std::uint64_t channelMask;
    std::int32_t priority;
    std::uint32_t coexistence;
  };

  // The record at offset, the next of a walk through the table: false at the end of the table or
  // on an error, which is then in the status.
  bool nextRecord(std::uint64_t offset, SessionInfoView<SessionT>& view, zuerr::Status& status) noexcept;
  // Walks the device's records; visit(view, offset) returns true to stop. Records whose owner
  // or creator is dead are erased on the way when eraseStale is set, else skipped.
  template <class Visit>
  void scanDevice(const DeviceLocation& location, bool eraseStale, zuerr::Status& status,
                  Visit visit) noexcept;
  // Finds the first record of the session that this process created and whose owner passes
  // ownerMatches(view): true with its offset and view; false when there is none or on an error.
  template <class Match>
  bool findOwnRecord(SessionT session, Match ownerMatches, std::uint64_t& offset,
                     SessionInfoView<SessionT>& view, zuerr::Status& status) noexcept;
  // One pass of conflict resolution; closes when closing is set.
  bool scanConflicts(const NewSession& session, bool closing, std::int32_t errorCode,
                     zuerr::Status& status) noexcept;

  AutoCloseManagerInterface<SessionT, ResultT>* autoClose_;
  ProcessCheckerInterface* checker_;
  SessionPolicy<SessionT> policy_;
  SessionInformationTable<SessionT>* table_;
};

}  // namespace zuslid
