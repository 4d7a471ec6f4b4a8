/*
 * The requester side of the cross-process auto-close, plus the owner's release of its watcher. A
 * requester locks the session's shared memory, reads the state word, marks it close-requested
 * unless a close is under way, and posts the request semaphore. It then waits on the reciprocal
 * semaphore for the watcher's answer. releaseWatcher is the owner's path: it turns a requested or
 * armed word into released and wakes an armed watcher. Every change of the word happens under the
 * memory's lock, so requesters and the watcher see one order of states. The factory only opens
 * objects that already exist.
 */
#include "zuslid/autoClose/CrossProcessAutoCloseThreadSignaller.h"

#include <new>

#include "support/zuapal/zuapalerr.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/autoClose/CrossProcessAutoCloseThread.h"
#include "zuslid/processChecker/ProcessChecker.h"

namespace zuslid {

template <class SessionT, class ResultT>
bool CrossProcessAutoCloseThreadSignaller<SessionT, ResultT>::requestClose(zuerr::Status& status) noexcept {
  // An earlier error makes this a no-op that adds nothing to the status.
  if (status.code < 0) return false;
  SharedMemoryInterface* memory = objects_->getSharedMemory();
  SemaphoreInterface* request = objects_->getSemaphore();
  SemaphoreInterface* answer = objects_->getReciprocalSemaphore();
  // Absent objects give false with no error.
  if (memory == nullptr || request == nullptr || answer == nullptr) return false;
  {
    ScopedLock guard(*memory, status);
    if (status.code < 0) return false;
    const std::uint32_t state = readAutoCloseState(memory, status);
    // Released means the watcher has answered or its owner let it go, so nothing is posted.
    if (state == kAutoCloseReleased) return false;
    // A close under way is not asked for again; the request is counted for its answer.
    if (state != kAutoCloseClosing) writeAutoCloseState(memory, kAutoCloseCloseRequested);
    // Posted while the lock is still held and after the state write, so a woken watcher that takes
    // the lock finds the word already set.
    request->post();
  }
  // The wait runs outside the lock, so the watcher can take the lock to mark the word closing or
  // released.
  return awaitAnswer(status);
}

template <class SessionT, class ResultT>
bool CrossProcessAutoCloseThreadSignaller<SessionT, ResultT>::awaitAnswer(zuerr::Status& status) noexcept {
  SharedMemoryInterface* memory = objects_->getSharedMemory();
  SemaphoreInterface* answer = objects_->getReciprocalSemaphore();
  std::uint64_t waitedMs = 0;
  for (;;) {
    zuerr::Status wait;
    if (answer->timedWait(answerTimeoutMs_, wait)) return true;
    waitedMs += answerTimeoutMs_;
    // Each round adds one answer time. With 1000 and 60000 ms, the 60th time-out brings waitedMs
    // to 60000 and the wait ends. Any error other than a time-out ends it at once.
    if (wait.code != zuapalerr_timeout || waitedMs >= closingLimitMs_) {
      status.mergeFrom(wait);
      return false;
    }
    // A watcher that went with its process answers nobody; its record is stale.
    zuerr::Status alive;
    // When the creator process is gone, the result is false and the checker's own status is
    // dropped, so no error is left.
    if (!ProcessChecker().isProcessAlive(creator_.processId, creator_.startTime, alive)) return false;
    zuerr::Status look;
    std::uint32_t state = kAutoCloseUnset;
    {
      // If the lock fails, the state stays unset, which takes the not-closing branch below and
      // reports the time-out.
      ScopedLock guard(*memory, look);
      if (look.code >= 0) state = readAutoCloseState(memory, look);
    }
    // Answered just now, or let go by its owner: nobody answers any more.
    if (state == kAutoCloseReleased) {
      zuerr::Status late;
      // A zero-time wait picks up an answer posted between the time-out and the read of the word.
      // It is true only if that answer is there.
      return answer->timedWait(0, late);
    }
    // Only a close under way is waited for beyond the answer time.
    if (state != kAutoCloseClosing) {
      // A word still requested or armed means no watcher took up the request within the answer
      // time.
      status.mergeFrom(wait);
      return false;
    }
  }
}

template <class SessionT, class ResultT>
bool CrossProcessAutoCloseThreadSignaller<SessionT, ResultT>::releaseWatcher(zuerr::Status& status) noexcept {
  if (status.code < 0) return false;
  SharedMemoryInterface* memory = objects_->getSharedMemory();
  SemaphoreInterface* request = objects_->getSemaphore();
  SemaphoreInterface* answer = objects_->getReciprocalSemaphore();
  if (memory == nullptr || request == nullptr || answer == nullptr) return false;
  std::uint32_t state;
  {
    ScopedLock guard(*memory, status);
    if (status.code < 0) return false;
    state = readAutoCloseState(memory, status);
    // Closing and released words are left as they are.
    if (state == kAutoCloseCloseRequested || state == kAutoCloseArmed)
      writeAutoCloseState(memory, kAutoCloseReleased);
    // A requested word already has a posted request pending, so only an armed watcher is posted.
    if (state == kAutoCloseArmed) request->post();
  }
  // Every state but armed gives false, including a request just turned into released.
  if (state != kAutoCloseArmed) return false;
  // The answer wait's outcome goes into the status, but the result stays true.
  answer->timedWait(answerTimeoutMs_, status);
  return true;
}

template <class SessionT, class ResultT>
CrossProcessAutoCloseThreadSignallerInterface<SessionT, ResultT>*
CrossProcessAutoCloseThreadSignallerFactory<SessionT, ResultT>::create(const SessionKey& key,
                                                                       zuerr::Status& status) noexcept {
  if (status.code < 0) return nullptr;
  // A requester makes nothing: objects that are not there belong to a watcher that has ended.
  CrossProcessAutoCloseSharedObjectsInterface* objects = createSessionObjects(*objectsFactory_, key, status, true);
  if (objects == nullptr) return nullptr;
  // The watcher to wait for belongs to the key's creator process, not its owner.
  auto* signaller = new (std::nothrow) CrossProcessAutoCloseThreadSignaller<SessionT, ResultT>(
      objects, ProcessIdentity{key.creatorProcessId, key.creatorStartTime}, kAutoCloseAnswerTimeoutMs,
      kAutoCloseClosingLimitMs);
  // The signaller never took the objects, so they are freed here, and null is returned with the
  // memory-full error.
  if (signaller == nullptr) {
    delete objects;
    raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
  }
  return signaller;
}

// Only unsigned int sessions with int results are built from this file.
template class CrossProcessAutoCloseThreadSignaller<unsigned int, int>;
template class CrossProcessAutoCloseThreadSignallerFactory<unsigned int, int>;

}  // namespace zuslid
