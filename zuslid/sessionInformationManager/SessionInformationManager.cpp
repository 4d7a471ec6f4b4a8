/*
 * Keeps per-device session records in a cross-process table and decides which sessions may be
 * opened, closed or removed. Every walk starts at kFirstRecord and steps by each record's length;
 * an erase moves the next record into the same offset, so a walk that erases does not advance.
 * SessionPolicy judges whether records are alive or stale, the checker gives this process's
 * identity, and the auto-close manager closes sessions and watches those any process may close.
 * Methods taking a ScopedLock expect the table lock held. scanConflicts and removeSessionOfProcess
 * release it around a close and take it back before returning.
 */
#include "zuslid/sessionInformationManager/SessionInformationManager.h"

#include <cstring>

#include "zuslid/RaiseHelpers.h"
#include "zuslid/SessionBehaviors.h"
#include "zuslid/SlidErrors.h"

namespace zuslid {

namespace {

// Every channel bit set, used by the resolve overload that takes no mask.
constexpr std::uint64_t kAllChannels = ~std::uint64_t{0};

// A process is the pair of id and start time, so a reused id with a different start time counts as
// another process.
bool sameProcess(std::int64_t pidA, std::uint64_t startA, std::int64_t pidB, std::uint64_t startB) noexcept {
  return pidA == pidB && startA == startB;
}

// Copies the raw bytes of value to a fixed offset; bytes must already reach offset plus sizeof
// value.
template <class T>
void put(zuhtl::Vector<std::uint8_t>& bytes, std::uint32_t offset, const T& value) noexcept {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

}  // namespace

template <class SessionT, class ResultT>
SessionInformationManager<SessionT, ResultT>::~SessionInformationManager() {
  // A fresh status makes purge always run, since it only skips on a status that has already
  // failed. Its errors are dropped because a destructor cannot report them.
  zuerr::Status status;
  purge(status);
}

template <class SessionT, class ResultT>
bool SessionInformationManager<SessionT, ResultT>::nextRecord(std::uint64_t offset,
                                                              SessionInfoView<SessionT>& view,
                                                              zuerr::Status& status) noexcept {
  // The end is read on every step because erases shrink the table during a walk.
  const std::uint64_t end = table_->endOffset(status);
  if (status.code < 0 || offset >= end) return false;
  view = table_->recordAt(offset, status);
  return status.code >= 0;
}

template <class SessionT, class ResultT>
template <class Visit>
void SessionInformationManager<SessionT, ResultT>::scanDevice(const DeviceLocation& location, bool eraseStale,
                                                              zuerr::Status& status, Visit visit) noexcept {
  std::uint64_t offset = SessionInformationTable<SessionT>::kFirstRecord;
  for (;;) {
    SessionInfoView<SessionT> view;
    if (!nextRecord(offset, view, status)) return;
    if (view.deviceLocation() != location) {
      offset += view.length();
      continue;
    }
    // Dead records are never handed to visit. With eraseStale they leave the table; otherwise they
    // are only stepped over.
    if (!policy_.isSessionAlive(view.key(), status)) {
      if (eraseStale) {
        // The next record has moved into this place.
        table_->erase(offset, status);
        if (status.code < 0) return;
      } else {
        offset += view.length();
      }
      continue;
    }
    if (visit(view, offset)) return;
    offset += view.length();
  }
}

template <class SessionT, class ResultT>
template <class Match>
bool SessionInformationManager<SessionT, ResultT>::findOwnRecord(SessionT session, Match ownerMatches,
                                                                 std::uint64_t& offset,
                                                                 SessionInfoView<SessionT>& view,
                                                                 zuerr::Status& status) noexcept {
  // If the identity lookup fails, status is already negative, so nextRecord ends the walk at its
  // first step.
  const ProcessIdentity self = checker_->getProcessStartTime(status);
  offset = SessionInformationTable<SessionT>::kFirstRecord;
  for (;;) {
    if (!nextRecord(offset, view, status)) return false;
    // Records with the same session number that another process created, or whose owner fails the
    // test, are passed over.
    if (view.session() == static_cast<std::uint64_t>(session) && ownerMatches(view) &&
        sameProcess(view.creatorProcessId(), view.creatorStartTime(), self.processId, self.startTime))
      return true;
    offset += view.length();
  }
}

template <class SessionT, class ResultT>
void SessionInformationManager<SessionT, ResultT>::purge(zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  // Killed processes leave the auto-close objects of their sessions on the machine too.
  autoClose_->removeObjectsOfEndedProcesses();
  ScopedLock guard(*table_, status);
  std::uint64_t offset = SessionInformationTable<SessionT>::kFirstRecord;
  for (;;) {
    SessionInfoView<SessionT> view;
    if (!nextRecord(offset, view, status)) return;
    // A stale record is erased and the same offset is read again; a kept one is stepped over.
    const bool stale = policy_.isSessionStale(view.key(), status);
    if (status.code < 0) return;
    if (stale) {
      table_->erase(offset, status);
      if (status.code < 0) return;
    } else {
      offset += view.length();
    }
  }
}

template <class SessionT, class ResultT>
void SessionInformationManager<SessionT, ResultT>::setAutoCloseFunction(
    CloseFunction<SessionT, ResultT> closeFunction, zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  autoClose_->setCloseFunction(closeFunction, status);
}

template <class SessionT, class ResultT>
bool SessionInformationManager<SessionT, ResultT>::scanConflicts(const NewSession& session, bool closing,
                                                                 std::int32_t errorCodeIfResourceReserved,
                                                                 zuerr::Status& status) noexcept {
  const ProcessIdentity self = checker_->getProcessStartTime(status);
  if (status.code < 0) return false;
  // The sessions this pass has closed. A close function that leaves its session's record in
  // the table would otherwise be called for it again and again.
  zuhtl::Vector<SessionKey> closed;
  std::uint64_t offset = SessionInformationTable<SessionT>::kFirstRecord;
  for (;;) {
    SessionInfoView<SessionT> view;
    // Reaching the end means every conflicting record could be closed (or was, in the closing
    // pass): true, unless an error is in the status.
    if (!nextRecord(offset, view, status)) return status.code >= 0;
    if (view.deviceLocation() != session.location) {
      offset += view.length();
      continue;
    }
    const SessionKey key = view.key();
    // A record counts as this process's own only when its owner is the new session's owner and
    // this process created it. Everything else is judged as another process's.
    const bool ownProcess =
        sameProcess(key.ownerProcessId, key.ownerStartTime, session.owner.processId,
                    session.owner.startTime) &&
        sameProcess(key.creatorProcessId, key.creatorStartTime, self.processId, self.startTime);
    // Dead records of other processes are erased and the same offset is read again. Own records
    // are never erased here.
    if (!ownProcess && !policy_.isSessionAlive(key, status)) {
      table_->erase(offset, status);
      if (status.code < 0) return false;
      continue;
    }
    // Overlap needs kinds that conflict and at least one shared channel: masks 0b0011 and 0b0110
    // share bit 1.
    const bool overlap = policy_.sessionKindsConflict(view.sessionKind(), session.kind) &&
                         (view.channelMask() & session.channelMask) != 0;
    bool conflict;
    bool closable;
    // Within one process, allowSessionOverlapSameProcess on either side lets the two coexist, and
    // any mode but never may be closed. A record of another process conflicts on any overlap and
    // is closable only with auto-close from any process.
    if (ownProcess) {
      conflict = overlap && view.coexistenceBehavior() != kCoexistAllowSessionOverlapSameProcess &&
                 session.coexistence != kCoexistAllowSessionOverlapSameProcess;
      closable = view.autoCloseBehavior() != kAutoCloseNever;
    } else {
      conflict = overlap;
      closable = view.autoCloseBehavior() == kAutoCloseAnyProcess;
    }
    if (!conflict) {
      offset += view.length();
      continue;
    }
    // A conflicting record of higher priority fails the whole pass, as does one that may not be
    // closed. For example, an existing priority 5 blocks a new 3; equal priorities pass.
    if (session.priority < view.priority() || !closable) return false;
    // The checking pass only proves that every conflict could be closed.
    if (!closing) {
      offset += view.length();
      continue;
    }
    // Meeting a closed key again means its close left the record behind. The pass fails with the
    // caller's error code instead of looping.
    for (const SessionKey& done : closed) {
      if (done == key) {
        raise(&status, errorCodeIfResourceReserved, ZUERR_CONSTANT_SITE(errorCodeIfResourceReserved));
        return false;
      }
    }
    closed.insertFill(closed.size(), 1, key, &status);
    if (status.code < 0) return false;
    const std::uint32_t mode = view.autoCloseBehavior();
    // The close takes this lock again, on this thread or on a watcher thread.
    table_->unlock();
    // An open inside another open (an accessory's) still holds the lock here: a watcher could
    // not remove the record, and its answer would never come. The device is not free.
    const bool watcherBlocked = mode == kAutoCloseAnyProcess && table_->isHeldByCaller();
    if (!watcherBlocked) autoClose_->closeSession(key, mode, status);
    // The relock uses its own status so it happens even after a failed close; both outcomes end up
    // in status.
    zuerr::Status relock;
    table_->lock(relock);
    status.mergeFrom(relock);
    if (status.code < 0 || watcherBlocked) return false;
    // The table may have changed while the lock was released.
    offset = SessionInformationTable<SessionT>::kFirstRecord;
  }
}

template <class SessionT, class ResultT>
bool SessionInformationManager<SessionT, ResultT>::canResolveConflictingSessions(
    ScopedLock&, const DeviceLocation& location, std::int64_t ownerProcessId, std::uint64_t ownerStartTime,
    std::uint32_t kind, std::uint64_t channelMask, std::int32_t priority, std::uint32_t coexistence,
    zuerr::Status& status) noexcept {
  if (status.code < 0) return false;
  const NewSession session{location,   {ownerProcessId, ownerStartTime}, kind, channelMask, priority,
                           coexistence};
  // Checking pass only: nothing is closed, the lock is never released, and error code 0 is never
  // raised.
  return scanConflicts(session, false, 0, status);
}

template <class SessionT, class ResultT>
bool SessionInformationManager<SessionT, ResultT>::canResolveConflictingSessions(
    ScopedLock& proof, const DeviceLocation& location, std::uint32_t kind, std::uint64_t channelMask,
    std::int32_t priority, zuerr::Status& status) noexcept {
  // The new session's owner is the calling process, with coexistence that respects auto-close
  // behavior.
  const ProcessIdentity self = checker_->getProcessStartTime(status);
  if (status.code < 0) return false;
  return canResolveConflictingSessions(proof, location, self.processId, self.startTime, kind, channelMask,
                                       priority, kCoexistRespectAutoCloseBehavior, status);
}

template <class SessionT, class ResultT>
void SessionInformationManager<SessionT, ResultT>::resolveConflictingSessions(
    ScopedLock&, const DeviceLocation& location, std::int64_t ownerProcessId, std::uint64_t ownerStartTime,
    std::int32_t errorCodeIfResourceReserved, std::uint32_t kind, std::uint64_t channelMask,
    std::int32_t priority, std::uint32_t coexistence, zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  const NewSession session{location,   {ownerProcessId, ownerStartTime}, kind, channelMask, priority,
                           coexistence};
  // Pass 1 checks every conflict before pass 2 closes any. No session is closed unless, at that
  // moment, all conflicts could be.
  const bool resolvable = scanConflicts(session, false, errorCodeIfResourceReserved, status);
  if (status.code < 0) return;
  // While pass 2 lets go of the lock around a close, a session that may not be closed can
  // arrive: then it fails too, and the device is not free.
  if (resolvable && (scanConflicts(session, true, errorCodeIfResourceReserved, status) || status.code < 0)) return;
  // Reaching here with a clean status means a pass found a conflict it could not close. That
  // becomes the caller's error code unless the code is 0.
  if (errorCodeIfResourceReserved != 0)
    raise(&status, errorCodeIfResourceReserved, ZUERR_CONSTANT_SITE(errorCodeIfResourceReserved));
}

template <class SessionT, class ResultT>
void SessionInformationManager<SessionT, ResultT>::resolveConflictingSessions(
    ScopedLock& proof, const DeviceLocation& location, std::int32_t errorCode,
    zuerr::Status& status) noexcept {
  const ProcessIdentity self = checker_->getProcessStartTime(status);
  if (status.code < 0) return;
  // Treats the new session as kind 2 on every channel at priority 0. Any overlapping record of a
  // conflicting kind with a priority above 0 therefore blocks it.
  resolveConflictingSessions(proof, location, self.processId, self.startTime, errorCode, 2, kAllChannels, 0,
                             kCoexistRespectAutoCloseBehavior, status);
}

template <class SessionT, class ResultT>
void SessionInformationManager<SessionT, ResultT>::resolveConflictingSessions(
    ScopedLock& proof, const DeviceLocation& location, std::int32_t errorCode, std::uint32_t kind,
    std::uint64_t channelMask, std::int32_t priority, zuerr::Status& status) noexcept {
  const ProcessIdentity self = checker_->getProcessStartTime(status);
  if (status.code < 0) return;
  resolveConflictingSessions(proof, location, self.processId, self.startTime, errorCode, kind, channelMask,
                             priority, kCoexistRespectAutoCloseBehavior, status);
}

template <class SessionT, class ResultT>
bool SessionInformationManager<SessionT, ResultT>::isDeviceReserved(ScopedLock&,
                                                                    const DeviceLocation& location,
                                                                    zuerr::Status& status) noexcept {
  if (status.code < 0) return false;
  bool reserved = false;
  // The first live record on the device stops the walk and answers true. Dead records met before
  // it are erased.
  scanDevice(location, true, status,
             [&](const SessionInfoView<SessionT>&, std::uint64_t) { return reserved = true; });
  return reserved && status.code >= 0;
}

template <class SessionT, class ResultT>
bool SessionInformationManager<SessionT, ResultT>::hasMatchingSession(
    ScopedLock&, const DeviceLocation& location, std::uint32_t autoCloseBehavior, std::uint32_t kind,
    std::uint64_t channelMask, zuerr::Status& status) noexcept {
  if (status.code < 0) return false;
  bool found = false;
  // Stops at the first record with the same auto-close behavior and kind and at least one shared
  // channel bit.
  scanDevice(location, true, status, [&](const SessionInfoView<SessionT>& view, std::uint64_t) {
    found = view.autoCloseBehavior() == autoCloseBehavior && view.sessionKind() == kind &&
            (view.channelMask() & channelMask) != 0;
    return found;
  });
  return found && status.code >= 0;
}

template <class SessionT, class ResultT>
void SessionInformationManager<SessionT, ResultT>::addSession(
    ScopedLock&, const DeviceLocation& location, std::int64_t ownerProcessId, std::uint64_t ownerStartTime,
    SessionT session, std::uint64_t parentSession, std::uint32_t coexistence, std::uint32_t autoCloseBehavior,
    std::uint32_t kind, std::uint64_t channelMask, std::uint64_t channelCount, std::int32_t priority,
    std::uint64_t tokens01, std::uint64_t tokens23, const char* resourceName, const char* parentResource,
    zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  // The creator is always the calling process; the owner may be another one, passed in.
  const ProcessIdentity creator = checker_->getProcessStartTime(status);
  if (status.code < 0) return;
  const char* name = resourceName != nullptr ? resourceName : "";
  const char* parent = parentResource != nullptr ? parentResource : "";
  const std::size_t nameLength = std::strlen(name);
  const std::size_t parentLength = std::strlen(parent);
  // Both lengths together may not pass 0x7FFFFFFF. The check subtracts instead of adding so the
  // sum cannot overflow: a name of 0x7FFFFFF0 leaves room for a parent of at most 0xF.
  if (nameLength > 0x7FFFFFFFu || parentLength > 0x7FFFFFFFu - nameLength) {
    raiseOversizedTable(status);
    return;
  }
  // The fixed part plus both strings. record::kMinimumLength has to cover everything before
  // kStrings and the two terminators copied below.
  const std::uint32_t length = static_cast<std::uint32_t>(record::kMinimumLength + nameLength + parentLength);
  zuhtl::Vector<std::uint8_t> bytes;
  bytes.resize(length, 0, &status);
  if (status.code < 0) return;
  put(bytes, record::kLength, length);
  put(bytes, record::kDeviceLocation, location);
  put(bytes, record::kSession, static_cast<std::uint64_t>(session));
  put(bytes, record::kOwnerProcessId, ownerProcessId);
  put(bytes, record::kOwnerStartTime, ownerStartTime);
  put(bytes, record::kCreatorProcessId, creator.processId);
  put(bytes, record::kCreatorStartTime, creator.startTime);
  put(bytes, record::kParentSession, parentSession);
  put(bytes, record::kCoexistenceBehavior, coexistence);
  put(bytes, record::kAutoCloseBehavior, autoCloseBehavior);
  put(bytes, record::kSessionKind, kind);
  put(bytes, record::kChannelMask, channelMask);
  put(bytes, record::kChannelCount, channelCount);
  put(bytes, record::kPriority, priority);
  put(bytes, record::kTokens, tokens01);
  put(bytes, record::kTokens + 8, tokens23);
  // String offsets count from kStrings: the name at 0, the parent just after the name's
  // terminator, so "dev1" puts the parent at 5.
  put(bytes, record::kResourceNameOffset, std::uint32_t{0});
  put(bytes, record::kParentResourceOffset, static_cast<std::uint32_t>(nameLength + 1));
  std::memcpy(bytes.data() + record::kStrings, name, nameLength + 1);
  std::memcpy(bytes.data() + record::kStrings + nameLength + 1, parent, parentLength + 1);

  const SessionKey key{static_cast<std::int64_t>(session), ownerProcessId, ownerStartTime, creator.processId,
                       creator.startTime};
  const bool watched = autoCloseBehavior == kAutoCloseAnyProcess;
  // The watcher starts before the record exists. If append fails, the watcher is stopped with its
  // own status so append's error stays in status.
  if (watched) {
    autoClose_->startWatcher(key, status);
    if (status.code < 0) return;
  }
  table_->append(bytes.data(), length, status);
  if (status.code < 0 && watched) {
    zuerr::Status stop;
    autoClose_->stopWatcher(key, stop);
  }
}

template <class SessionT, class ResultT>
void SessionInformationManager<SessionT, ResultT>::addSession(
    ScopedLock& proof, const DeviceLocation& location, SessionT session, std::uint64_t parentSession,
    std::uint32_t autoCloseBehavior, std::uint32_t kind, std::uint64_t channelMask,
    std::uint64_t channelCount, std::int32_t priority, std::uint64_t tokens01, std::uint64_t tokens23,
    const char* resourceName, const char* parentResource, zuerr::Status& status) noexcept {
  const ProcessIdentity self = checker_->getProcessStartTime(status);
  if (status.code < 0) return;
  addSession(proof, location, self.processId, self.startTime, session, parentSession,
             kCoexistRespectAutoCloseBehavior, autoCloseBehavior, kind, channelMask, channelCount, priority,
             tokens01, tokens23, resourceName, parentResource, status);
}

template <class SessionT, class ResultT>
void SessionInformationManager<SessionT, ResultT>::getChannelMasks(ScopedLock&,
                                                                   const DeviceLocation& location,
                                                                   zuhtl::Vector<std::uint64_t>& masks,
                                                                   zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  // Cleared first, then one mask per live record of the device is appended; dead records are
  // erased on the way.
  masks.resize(0, 0, &status);
  scanDevice(location, true, status, [&](const SessionInfoView<SessionT>& view, std::uint64_t) {
    masks.insertFill(masks.size(), 1, view.channelMask(), &status);
    return status.code < 0;
  });
}

template <class SessionT, class ResultT>
void SessionInformationManager<SessionT, ResultT>::getSessionRecords(
    ScopedLock&, const DeviceLocation& location, zuhtl::Vector<SessionInfoView<SessionT>>& records,
    zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  records.resize(0, SessionInfoView<SessionT>(), &status);
  // Dead records are left in the table here and only left out of records.
  scanDevice(location, false, status, [&](const SessionInfoView<SessionT>& view, std::uint64_t) {
    records.insertFill(records.size(), 1, view, &status);
    return status.code < 0;
  });
}

template <class SessionT, class ResultT>
void SessionInformationManager<SessionT, ResultT>::disableParentSessionAutoClose(
    ScopedLock&, SessionT session, zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  // Any owner is accepted, but only a record this process created. Once the parent is cleared,
  // removing this session no longer closes a parent session.
  std::uint64_t offset = 0;
  SessionInfoView<SessionT> view;
  const auto anyOwner = [](const SessionInfoView<SessionT>&) { return true; };
  if (findOwnRecord(session, anyOwner, offset, view, status)) view.setParentSession(kNoParentSession);
}

template <class SessionT, class ResultT>
void SessionInformationManager<SessionT, ResultT>::removeSessionOfProcess(ScopedLock&, SessionT session,
                                                                          std::int64_t ownerProcessId,
                                                                          std::uint64_t ownerStartTime,
                                                                          zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  std::uint64_t offset = 0;
  SessionInfoView<SessionT> view;
  const auto ownedByProcess = [&](const SessionInfoView<SessionT>& candidate) {
    return sameProcess(candidate.ownerProcessId(), candidate.ownerStartTime(), ownerProcessId,
                       ownerStartTime);
  };
  // No matching record is not an error: status stays as it was.
  if (!findOwnRecord(session, ownedByProcess, offset, view, status)) return;
  const SessionKey key = view.key();
  const std::uint64_t parent = view.parentSession();
  // The record goes even when its watcher does not answer: the session is closed either way.
  zuerr::Status stop;
  // The stop gets its own status so the erase runs even when the watcher fails; both are merged
  // after.
  if (view.autoCloseBehavior() == kAutoCloseAnyProcess) autoClose_->stopWatcher(key, stop);
  table_->erase(offset, status);
  status.mergeFrom(stop);
  // After a failed erase the lock is still held and no parent is closed.
  if (parent == kNoParentSession || status.code < 0) return;
  // The close function may take the lock itself, so it is released. parentKey keeps the removed
  // record's owner and creator and replaces only the session number.
  table_->unlock();
  SessionKey parentKey = key;
  parentKey.session = static_cast<std::int64_t>(parent);
  autoClose_->callCloseFunction(parentKey);
  zuerr::Status relock;
  table_->lock(relock);
  status.mergeFrom(relock);
}

template <class SessionT, class ResultT>
void SessionInformationManager<SessionT, ResultT>::removeSession(ScopedLock& proof, SessionT session,
                                                                 zuerr::Status& status) noexcept {
  // The owner is the calling process.
  const ProcessIdentity self = checker_->getProcessStartTime(status);
  if (status.code < 0) return;
  removeSessionOfProcess(proof, session, self.processId, self.startTime, status);
}

// Only this type pair has definitions to link against.
template class SessionInformationManager<unsigned int, int>;

}  // namespace zuslid
