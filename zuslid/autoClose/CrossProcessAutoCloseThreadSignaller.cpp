#include "zuslid/autoClose/CrossProcessAutoCloseThreadSignaller.h"

#include <new>

#include "support/zuapal/zuapalerr.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/autoClose/CrossProcessAutoCloseThread.h"

namespace zuslid {

template <class SessionT, class ResultT>
bool CrossProcessAutoCloseThreadSignaller<SessionT, ResultT>::requestClose(zuerr::Status& status) noexcept {
  if (status.code < 0) return false;
  SharedMemoryInterface* memory = objects_->getSharedMemory();
  SemaphoreInterface* request = objects_->getSemaphore();
  SemaphoreInterface* answer = objects_->getReciprocalSemaphore();
  if (memory == nullptr || request == nullptr || answer == nullptr) return false;
  {
    ScopedLock guard(*memory, status);
    if (status.code < 0) return false;
    writeAutoCloseState(memory, kAutoCloseCloseRequested);
    request->post();
  }
  return answer->timedWait(answerTimeoutMs_, status);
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
    if (state == kAutoCloseCloseRequested || state == kAutoCloseArmed)
      writeAutoCloseState(memory, kAutoCloseReleased);
    if (state == kAutoCloseArmed) request->post();
  }
  if (state != kAutoCloseArmed) return false;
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
  auto* signaller = new (std::nothrow)
      CrossProcessAutoCloseThreadSignaller<SessionT, ResultT>(objects, kAutoCloseAnswerTimeoutMs);
  if (signaller == nullptr) {
    delete objects;
    raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
  }
  return signaller;
}

template class CrossProcessAutoCloseThreadSignaller<unsigned int, int>;
template class CrossProcessAutoCloseThreadSignallerFactory<unsigned int, int>;

}  // namespace zuslid
