#pragma once

#include "support/zuerr/Status.h"

namespace zuslid {

// A lock that may exclude other processes as well as other threads.
class LockableInterface {
 public:
  virtual ~LockableInterface() = default;
  // Waits until the calling thread holds the lock (again, when it holds it already). Does
  // nothing when the status holds an error; a failed lock holds nothing.
  virtual void lock(zuerr::Status& status) noexcept = 0;
  // Releases one level of the calling thread's hold.
  virtual void unlock() noexcept = 0;
  // Whether some thread of this process holds the lock.
  virtual bool isLocked() const noexcept = 0;
  // Whether the calling thread holds the lock.
  virtual bool isHeldByCaller() const noexcept = 0;
};

// Holds a lock for a scope. Operations that take a ScopedLock& take it as proof that the
// caller holds the lock, and use it for nothing else.
class ScopedLock {
 public:
  ScopedLock(LockableInterface& lockable, zuerr::Status& status) noexcept : lockable_(&lockable) {
    lockable_->lock(status);
    locked_ = status.code >= 0;
  }
  ~ScopedLock() {
    if (locked_) lockable_->unlock();
  }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;

  bool isLocked() const noexcept { return locked_; }

 private:
  LockableInterface* lockable_;
  bool locked_ = false;
};

}  // namespace zuslid
