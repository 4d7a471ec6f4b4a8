#include "zuslid/autoClose/CrossProcessAutoCloseThread.h"

#include <cstring>
#include <new>

#include "support/zuapal/zuapalerr.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {

std::uint32_t readAutoCloseState(SharedMemoryInterface* memory, const zuerr::Status& status) noexcept {
  if (status.code < 0 || memory == nullptr || memory->getData() == nullptr || memory->getSize() < 4)
    return kAutoCloseReleased;
  std::uint32_t state;
  std::memcpy(&state, memory->getData(), sizeof state);
  return state;
}

void writeAutoCloseState(SharedMemoryInterface* memory, std::uint32_t state) noexcept {
  if (memory == nullptr || memory->getData() == nullptr || memory->getSize() < 4) return;
  std::memcpy(memory->getData(), &state, sizeof state);
}

template <class SessionT, class ResultT>
void CrossProcessAutoCloseThread<SessionT, ResultT>::run() {
  SharedMemoryInterface* memory = objects_ != nullptr ? objects_->getSharedMemory() : nullptr;
  SemaphoreInterface* request = objects_ != nullptr ? objects_->getSemaphore() : nullptr;
  SemaphoreInterface* answer = objects_ != nullptr ? objects_->getReciprocalSemaphore() : nullptr;
  if (memory != nullptr && request != nullptr && answer != nullptr) {
    zuerr::Status status;
    request->wait(status);
    memory->lock(status);
    // A failed lock holds nothing; the thread ends without answering.
    if (status.code >= 0) {
      bool locked = true;
      if (!released_.load() && readAutoCloseState(memory, status) == kAutoCloseCloseRequested) {
        phase_.store(kServing);
        writeAutoCloseState(memory, kAutoCloseClosing);
        memory->unlock();
        // The close removes the session's record, which takes locks of its own.
        if (closeFunction_ != nullptr) closeFunction_(session_);
        zuerr::Status relock;
        memory->lock(relock);
        locked = relock.code >= 0;
      }
      phase_.store(kAnswered);
      // Every process that asked is answered, not only the one whose request woke the watcher:
      // the others found the session too and wait for the same close. Whoever asks later is
      // told by the state word that nobody will answer.
      std::uint32_t answers = 1;
      if (locked) {
        writeAutoCloseState(memory, kAutoCloseReleased);
        for (zuerr::Status drain; request->timedWait(0, drain);) ++answers;
      }
      for (std::uint32_t i = 0; i < answers; ++i) answer->post();
      if (locked) memory->unlock();
    }
  }
  phase_.store(kAnswered);
  // The objects are let go of at once rather than when the owner gets round to joining.
  std::lock_guard<std::mutex> guard(objectsMutex_);
  delete objects_;
  objects_ = nullptr;
}

template <class SessionT, class ResultT>
bool CrossProcessAutoCloseThread<SessionT, ResultT>::release() noexcept {
  std::lock_guard<std::mutex> guard(objectsMutex_);
  if (objects_ == nullptr || phase_.load() == kAnswered) return true;
  if (phase_.load() == kServing) return false;
  SharedMemoryInterface* memory = objects_->getSharedMemory();
  SemaphoreInterface* request = objects_->getSemaphore();
  if (memory == nullptr || request == nullptr) return true;
  // From here on the watcher does not close, whatever the shared word says by the time it
  // reads it; the word is for the requesters of other processes.
  released_.store(true);
  zuerr::Status status;
  ScopedLock lock(*memory, status);
  if (phase_.load() == kServing) return false;
  if (lock.isLocked()) writeAutoCloseState(memory, kAutoCloseReleased);
  // Woken whatever the state word said; without the lock the watcher gives up on waking too.
  request->post();
  return true;
}

template <class SessionT, class ResultT>
CrossProcessAutoCloseThreadFactory<SessionT, ResultT>::CrossProcessAutoCloseThreadFactory(
    const char* baseName, CrossProcessAutoCloseSharedObjectsFactoryInterface<SessionT>& objectsFactory,
    zuerr::Status& status) noexcept
    : objectsFactory_(&objectsFactory) {
  appendText(baseName_, baseName, status);
}

template <class SessionT, class ResultT>
void CrossProcessAutoCloseThreadFactory<SessionT, ResultT>::setCloseFunction(
    CloseFunction<SessionT, ResultT> closeFunction, zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  closeFunction_ = closeFunction;
}

template <class SessionT, class ResultT>
CrossProcessAutoCloseThreadInterface<SessionT, ResultT>*
CrossProcessAutoCloseThreadFactory<SessionT, ResultT>::create(const SessionKey& key,
                                                              zuerr::Status& status) noexcept {
  if (status.code < 0) return nullptr;
  CrossProcessAutoCloseSharedObjectsInterface* objects = createSessionObjects(*objectsFactory_, key, status);
  if (objects == nullptr) return nullptr;
  auto* watcher = new (std::nothrow) CrossProcessAutoCloseThread<SessionT, ResultT>(
      objects, static_cast<SessionT>(key.session), closeFunction_);
  if (watcher == nullptr) {
    delete objects;
    raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
    return nullptr;
  }
  SharedMemoryInterface* memory = objects->getSharedMemory();
  {
    ScopedLock guard(*memory, status);
    if (status.code >= 0) {
      // The semaphores outlive their sessions. A count left by an earlier session of this key
      // (an answer that came after its requester had given up) would wake the new watcher, or
      // answer the next requester, before anything was closed.
      for (SemaphoreInterface* semaphore : {objects->getSemaphore(), objects->getReciprocalSemaphore()}) {
        zuerr::Status drain;
        while (semaphore->timedWait(0, drain)) {
        }
      }
      writeAutoCloseState(memory, kAutoCloseArmed);
    }
  }
  if (status.code < 0) {
    delete watcher;
    return nullptr;
  }
  return watcher;
}

template class CrossProcessAutoCloseThread<unsigned int, int>;
template class CrossProcessAutoCloseThreadFactory<unsigned int, int>;

}  // namespace zuslid
