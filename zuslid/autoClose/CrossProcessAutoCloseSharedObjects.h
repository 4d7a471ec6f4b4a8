#pragma once

#include "support/zuhtl/BasicString.h"
#include "zuslid/autoClose/SessionKey.h"
#include "zuslid/sharedMemory/FixedSizeSharedMemory.h"
#include "zuslid/utilities/CrossProcessSemaphore.h"

namespace zuslid {

// The objects that a watched session shares with every process: its state word, the
// semaphore that wakes its watcher and the one on which the watcher answers.
class CrossProcessAutoCloseSharedObjectsInterface {
 public:
  virtual ~CrossProcessAutoCloseSharedObjectsInterface() = default;
  // Null when it could not be made (the creating status said why).
  virtual SharedMemoryInterface* getSharedMemory() noexcept = 0;
  virtual SemaphoreInterface* getSemaphore() noexcept = 0;
  virtual SemaphoreInterface* getReciprocalSemaphore() noexcept = 0;
};

// The last object of any process that lets go of a session's objects removes them from the
// machine: the semaphores, then the state file, then its lock file, all under the state lock.
// Every user maps the state file first and closes its semaphores before it unmaps, so the
// state file's marks of use tell who is last; an opener that waited for the lock meanwhile
// finds the names gone and starts anew.
template <class SessionT>
class CrossProcessAutoCloseSharedObjects : public CrossProcessAutoCloseSharedObjectsInterface {
 public:
  // Takes ownership of the three objects (any may be null).
  CrossProcessAutoCloseSharedObjects(FixedSizeSharedMemory* state, CrossProcessSemaphore* request,
                                     CrossProcessSemaphore* answer) noexcept
      : state_(state), request_(request), answer_(answer) {}
  // Removes the objects from the machine when no other object of any process uses them.
  ~CrossProcessAutoCloseSharedObjects() override;
  CrossProcessAutoCloseSharedObjects(const CrossProcessAutoCloseSharedObjects&) = delete;
  CrossProcessAutoCloseSharedObjects& operator=(const CrossProcessAutoCloseSharedObjects&) = delete;

  SharedMemoryInterface* getSharedMemory() noexcept override { return state_; }
  SemaphoreInterface* getSemaphore() noexcept override { return request_; }
  SemaphoreInterface* getReciprocalSemaphore() noexcept override { return answer_; }

 private:
  FixedSizeSharedMemory* state_;
  CrossProcessSemaphore* request_;
  CrossProcessSemaphore* answer_;
};

template <class SessionT>
class CrossProcessAutoCloseSharedObjectsFactoryInterface {
 public:
  virtual ~CrossProcessAutoCloseSharedObjectsFactoryInterface() = default;
  // The objects of the session of that key, new and owned by the caller; null only when the
  // holder itself cannot be allocated. Errors of the parts are in the status.
  virtual CrossProcessAutoCloseSharedObjectsInterface* create(const SessionKey& key,
                                                              zuerr::Status& status) noexcept = 0;
  // The objects of the session as they stand, for a process that asks the session's watcher:
  // nothing is created, and null without an error when they are not there (the watcher has
  // ended and let go of them).
  virtual CrossProcessAutoCloseSharedObjectsInterface* open(const SessionKey& key,
                                                            zuerr::Status& status) noexcept = 0;
  // Removes the objects of sessions whose creating process has ended, where no process uses
  // them any more (a process that is killed cannot let go of its objects).
  virtual void removeObjectsOfEndedProcesses() noexcept = 0;
};

// The objects of the session of that key as factory.create makes them, or null, with nothing
// left to delete, also when the status holds an error.
template <class SessionT>
CrossProcessAutoCloseSharedObjectsInterface* createSessionObjects(
    CrossProcessAutoCloseSharedObjectsFactoryInterface<SessionT>& factory, const SessionKey& key,
    zuerr::Status& status, bool existingOnly = false) noexcept {
  CrossProcessAutoCloseSharedObjectsInterface* objects =
      existingOnly ? factory.open(key, status) : factory.create(key, status);
  if (objects == nullptr) return nullptr;
  if (status.code < 0) {
    delete objects;
    return nullptr;
  }
  return objects;
}

// Names the objects "<base><kind>_<session>_<creator pid>_<creator start time>", each number
// as a signed 32-bit decimal.
template <class SessionT>
class CrossProcessAutoCloseSharedObjectsFactory
    : public CrossProcessAutoCloseSharedObjectsFactoryInterface<SessionT> {
 public:
  CrossProcessAutoCloseSharedObjectsFactory(const char* baseName, std::uint64_t stateSize,
                                            zuerr::Status& status) noexcept;
  CrossProcessAutoCloseSharedObjectsInterface* create(const SessionKey& key,
                                                      zuerr::Status& status) noexcept override;
  CrossProcessAutoCloseSharedObjectsInterface* open(const SessionKey& key,
                                                    zuerr::Status& status) noexcept override;
  void removeObjectsOfEndedProcesses() noexcept override;

  // Milliseconds any process waits for a session's state lock, which is only ever held for a
  // few instructions: a longer hold is a process stopped or playing foul.
  static constexpr std::uint32_t kStateLockWaitMs = 2000;

  // The name of one object of the session.
  static void objectName(const char* baseName, const char* kind, const SessionKey& key, zuhtl::String& out,
                         zuerr::Status& status) noexcept;

 private:
  CrossProcessAutoCloseSharedObjectsInterface* make(const SessionKey& key, StateFileMode mode,
                                                    zuerr::Status& status) noexcept;

  zuhtl::String baseName_;
  std::uint64_t stateSize_;
};

}  // namespace zuslid
