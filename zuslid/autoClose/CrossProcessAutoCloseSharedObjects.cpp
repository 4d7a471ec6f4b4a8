/*
 * Builds, opens and removes the three machine-wide objects a watched session shares: a fixed-size
 * state memory and two named semaphores, each named from the base name, a kind and the session
 * key. The factory's create and open both go through make; create opens or creates every part,
 * while open only attaches to what exists and hands back null without an error when the state or
 * its semaphores are gone. The holder owns the parts and, when destroyed as the state's sole user,
 * removes them from the machine under the state lock. removeObjectsOfEndedProcesses finds the
 * state lock files of creators that no longer run, opens those sessions and deletes them again, so
 * that removal does the cleanup.
 */
#include "zuslid/autoClose/CrossProcessAutoCloseSharedObjects.h"

#include <cstdio>
#include <new>

#include "support/zuapal/zuapalerr.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/processChecker/ProcessChecker.h"
#include "zuslid/sharedMemory/FixedSizeSharedMemory.h"
#include "zuslid/utilities/CrossProcessSemaphore.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {

namespace {

constexpr const char* kStateKind = "CrossProcessAutoCloseThreadSharedMemory";
constexpr const char* kRequestKind = "CrossProcessAutoCloseThreadSemaphore";
constexpr const char* kAnswerKind = "CrossProcessAutoCloseThreadReciprocalSemaphore";
// Create when absent (the watcher), or only open what is there (everybody else).
constexpr std::int32_t kSemaphoreOpenOrCreate = 1;
constexpr std::int32_t kSemaphoreOpenExisting = 0;

}  // namespace

template <class SessionT>
CrossProcessAutoCloseSharedObjects<SessionT>::~CrossProcessAutoCloseSharedObjects() {
  // The state must be mapped, since its marks of use decide whether this holder is the last;
  // otherwise only this process's parts are freed.
  if (state_ != nullptr && state_->getData() != nullptr) {
    zuerr::Status local;
    ScopedLock guard(*state_, local);
    // When the lock cannot be taken within the wait, nothing is removed from the machine.
    if (guard.isLocked() && state_->isSoleUser()) {
      if (request_ != nullptr) request_->unlink();
      if (answer_ != nullptr) answer_->unlink();
      state_->removeFiles();
    }
  }
  // The semaphores are closed before the state unmaps, the order the state's marks of use rely on.
  delete answer_;
  delete request_;
  delete state_;
}

template <class SessionT>
CrossProcessAutoCloseSharedObjectsFactory<SessionT>::CrossProcessAutoCloseSharedObjectsFactory(
    const char* baseName, std::uint64_t stateSize, zuerr::Status& status) noexcept
    : stateSize_(stateSize) {
  appendText(baseName_, baseName, status);
}

template <class SessionT>
void CrossProcessAutoCloseSharedObjectsFactory<SessionT>::objectName(const char* baseName, const char* kind,
                                                                     const SessionKey& key,
                                                                     zuhtl::String& out,
                                                                     zuerr::Status& status) noexcept {
  out.clear();
  appendText(out, baseName, status);
  appendText(out, kind, status);
  appendText(out, "_", status);
  // Example: session 7, creator 1234 and start time 0x100000005 end the name in "_7_1234_5"; a
  // number above 2147483647 prints negative, as 4294967295 gives -1.
  appendDecimal(out, static_cast<std::int32_t>(key.session), status);
  appendText(out, "_", status);
  appendDecimal(out, static_cast<std::int32_t>(key.creatorProcessId), status);
  appendText(out, "_", status);
  appendDecimal(out, static_cast<std::int32_t>(static_cast<std::uint32_t>(key.creatorStartTime)), status);
}

template <class SessionT>
CrossProcessAutoCloseSharedObjectsInterface* CrossProcessAutoCloseSharedObjectsFactory<SessionT>::create(
    const SessionKey& key, zuerr::Status& status) noexcept {
  return make(key, StateFileMode::openOrCreate, status);
}

template <class SessionT>
CrossProcessAutoCloseSharedObjectsInterface* CrossProcessAutoCloseSharedObjectsFactory<SessionT>::open(
    const SessionKey& key, zuerr::Status& status) noexcept {
  return make(key, StateFileMode::openExisting, status);
}

template <class SessionT>
CrossProcessAutoCloseSharedObjectsInterface* CrossProcessAutoCloseSharedObjectsFactory<SessionT>::make(
    const SessionKey& key, StateFileMode mode, zuerr::Status& status) noexcept {
  if (status.code < 0) return nullptr;
  zuhtl::String name;
  FixedSizeSharedMemory* state = nullptr;
  CrossProcessSemaphore* request = nullptr;
  CrossProcessSemaphore* answer = nullptr;
  const bool existing = mode == StateFileMode::openExisting;
  // Open never creates semaphores, so it cannot bring back what a watcher has let go of.
  const std::int32_t semaphoreMode = existing ? kSemaphoreOpenExisting : kSemaphoreOpenOrCreate;
  objectName(baseName_.c_str(), kStateKind, key, name, status);
  if (status.code >= 0)
    state = new (std::nothrow) FixedSizeSharedMemory(name.c_str(), stateSize_, status, mode, kStateLockWaitMs);
  bool missing = state != nullptr && state->isMissing();
  if (status.code >= 0 && state != nullptr && !missing) {
    zuerr::Status opening;
    objectName(baseName_.c_str(), kRequestKind, key, name, status);
    if (status.code >= 0)
      request = new (std::nothrow) CrossProcessSemaphore(name.c_str(), semaphoreMode, opening);
    objectName(baseName_.c_str(), kAnswerKind, key, name, status);
    if (status.code >= 0 && opening.code >= 0)
      answer = new (std::nothrow) CrossProcessSemaphore(name.c_str(), semaphoreMode, opening);
    // A state without its semaphores is what a killed creator leaves: nobody is there to ask.
    missing = existing && opening.code == zuapalerr_objectNotFound;
    if (!missing) status.mergeFrom(opening);
  }
  auto* objects = new (std::nothrow) CrossProcessAutoCloseSharedObjects<SessionT>(state, request, answer);
  // A null part is reported as memory full, but a missing semaphore only when the status held no
  // error already.
  const bool incomplete =
      !missing && (state == nullptr || (status.code >= 0 && (request == nullptr || answer == nullptr)));
  // Without a holder nothing owns the parts, so they are deleted here.
  if (objects == nullptr) {
    delete answer;
    delete request;
    delete state;
  }
  if (objects == nullptr || incomplete) raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
  // Deleting the holder removes what was found when nobody else uses it; the caller gets null and
  // no error.
  if (missing && objects != nullptr) {
    // Letting go of what was found removes it when nobody else uses it.
    delete objects;
    return nullptr;
  }
  return objects;
}

template <class SessionT>
void CrossProcessAutoCloseSharedObjectsFactory<SessionT>::removeObjectsOfEndedProcesses() noexcept {
  // Lock files of session states: "<base><state kind>_<session>_<creator pid>_<start>Mutex".
  zuerr::Status status;
  zuhtl::String prefix;
  appendText(prefix, baseName_.c_str(), status);
  appendText(prefix, kStateKind, status);
  appendText(prefix, "_", status);
  if (status.code < 0) return;
  const std::size_t prefixLength = prefix.size();
  forEachStateFile("lock", prefix.c_str(), [&](const char* fileName) {
    int session = 0;
    int creator = 0;
    int start = 0;
    int consumed = 0;
    // If "Mutex" does not follow, %n is never reached and consumed stays 0, so the check lands on
    // the first digit and rejects the name; trailing text after "Mutex" is rejected the same way.
    if (std::sscanf(fileName + prefixLength, "%d_%d_%dMutex%n", &session, &creator, &start, &consumed) != 3 ||
        fileName[prefixLength + static_cast<std::size_t>(consumed)] != '\0')
      return;
    // The names keep only the low half of the start time; a process whose id and that half
    // match is taken for the creator.
    const std::uint64_t current = creator > 0 ? ProcessChecker::readStartTime(creator) : 0;
    // Example: a running process 1234 started at 0x200000009 matches a name ending "_1234_9" and
    // its objects are kept.
    if (current != 0 && static_cast<std::uint32_t>(current) == static_cast<std::uint32_t>(start)) return;
    // Only the session, creator id and start time go into the object names, so the other fields
    // stay zero.
    const SessionKey key{session, 0, 0, creator, static_cast<std::uint32_t>(start)};
    zuerr::Status removal;
    // A null from open deletes nothing, and any error of the removal is dropped.
    delete open(key, removal);
  });
}

template class CrossProcessAutoCloseSharedObjects<unsigned int>;
template class CrossProcessAutoCloseSharedObjectsFactory<unsigned int>;

}  // namespace zuslid
