#pragma once

#include "support/zuhtl/BasicString.h"
#include "zuslid/autoClose/SessionKey.h"
#include "zuslid/sharedMemory/SharedMemoryInterface.h"
#include "zuslid/utilities/SemaphoreInterface.h"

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

template <class SessionT>
class CrossProcessAutoCloseSharedObjects : public CrossProcessAutoCloseSharedObjectsInterface {
 public:
  // Takes ownership of the three objects (any may be null).
  CrossProcessAutoCloseSharedObjects(SharedMemoryInterface* state, SemaphoreInterface* request,
                                     SemaphoreInterface* answer) noexcept
      : state_(state), request_(request), answer_(answer) {}
  ~CrossProcessAutoCloseSharedObjects() override;
  CrossProcessAutoCloseSharedObjects(const CrossProcessAutoCloseSharedObjects&) = delete;
  CrossProcessAutoCloseSharedObjects& operator=(const CrossProcessAutoCloseSharedObjects&) = delete;

  SharedMemoryInterface* getSharedMemory() noexcept override { return state_; }
  SemaphoreInterface* getSemaphore() noexcept override { return request_; }
  SemaphoreInterface* getReciprocalSemaphore() noexcept override { return answer_; }

 private:
  SharedMemoryInterface* state_;
  SemaphoreInterface* request_;
  SemaphoreInterface* answer_;
};

template <class SessionT>
class CrossProcessAutoCloseSharedObjectsFactoryInterface {
 public:
  virtual ~CrossProcessAutoCloseSharedObjectsFactoryInterface() = default;
  // The objects of the session of that key, new and owned by the caller; null only when the
  // holder itself cannot be allocated. Errors of the parts are in the status.
  virtual CrossProcessAutoCloseSharedObjectsInterface* create(const SessionKey& key,
                                                              zuerr::Status& status) noexcept = 0;
};

// The objects of the session of that key as factory.create makes them, or null, with nothing
// left to delete, also when the status holds an error.
template <class SessionT>
CrossProcessAutoCloseSharedObjectsInterface* createSessionObjects(
    CrossProcessAutoCloseSharedObjectsFactoryInterface<SessionT>& factory, const SessionKey& key,
    zuerr::Status& status) noexcept {
  CrossProcessAutoCloseSharedObjectsInterface* objects = factory.create(key, status);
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

  // The name of one object of the session.
  static void objectName(const char* baseName, const char* kind, const SessionKey& key, zuhtl::String& out,
                         zuerr::Status& status) noexcept;

 private:
  zuhtl::String baseName_;
  std::uint64_t stateSize_;
};

}  // namespace zuslid
