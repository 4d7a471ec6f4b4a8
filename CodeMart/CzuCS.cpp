/*
 * Wraps a pthread mutex in heap state that also records the owning thread and a recursion count,
 * so unlock and isHeldByCurrentThread can tell the owner from other threads. The constructor asks
 * isRealTimeKernel whether to request priority inheritance, then requests a recursive mutex.
 */
#include "CodeMart/CzuCS.h"

#include <new>

namespace CodeMart {

CzuCS::CzuCS() noexcept {
  state_ = new (std::nothrow) LockState;
  if (state_ == nullptr) {
    creationResult_ = -1;
    return;
  }
  pthread_mutexattr_t attributes;
  creationResult_ = pthread_mutexattr_init(&attributes);
  if (creationResult_ != 0) {
    // Even when the attributes cannot be built, the mutex is initialised with defaults so that
    // lock and unlock have a mutex; creationResult_ keeps the error.
    pthread_mutex_init(&state_->mutex, nullptr);
    return;
  }
  if (isRealTimeKernel()) {
    creationResult_ = pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
    state_->priorityInheriting = creationResult_ == 0;
  }
  const int typeResult = pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  // Only the first failing step is kept, so a failed setprotocol is not overwritten by a later
  // success.
  if (creationResult_ == 0) creationResult_ = typeResult;
  const int initResult = pthread_mutex_init(&state_->mutex, &attributes);
  if (creationResult_ == 0) creationResult_ = initResult;
  pthread_mutexattr_destroy(&attributes);
}

CzuCS::~CzuCS() {
  if (state_ == nullptr) return;
  pthread_mutex_destroy(&state_->mutex);
  delete state_;
}

bool CzuCS::lock(std::uint32_t) noexcept {
  if (state_ == nullptr) return false;
  pthread_mutex_lock(&state_->mutex);
  state_->owner.store(pthread_self());
  ++state_->count;
  return true;
}

void CzuCS::unlock() noexcept {
  if (!isHeldByCurrentThread()) return;
  if (state_->count > 0) --state_->count;
  // The owner is cleared before the mutex is released; clearing it afterwards could erase the
  // owner that a waiting thread stores once it acquires.
  if (state_->count == 0) state_->owner.store(pthread_t{});
  pthread_mutex_unlock(&state_->mutex);
}

bool CzuCS::isHeldByCurrentThread() const noexcept {
  // The owner first: only the owner writes the count, so another thread must not read it.
  return state_ != nullptr && pthread_equal(state_->owner.load(), pthread_self()) && state_->count > 0;
}

}  // namespace CodeMart
