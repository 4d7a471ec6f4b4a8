#pragma once

#include "zuslid/sharedMemory/SharedFile.h"
#include "zuslid/sharedMemory/SharedMemoryInterface.h"
#include "zuslid/utilities/MutexCrossProcess.h"

namespace zuslid {

// A shared memory of fixed size in "<state>/wavex/shm/<name>SharedMemory", guarded by the
// lock "<name>Mutex". The first process to map it finds it zeroed.
class FixedSizeSharedMemory : public SharedMemoryInterface {
 public:
  FixedSizeSharedMemory(const char* name, std::uint64_t size, zuerr::Status& status) noexcept;
  ~FixedSizeSharedMemory() override;

  // A memory whose construction failed refuses the lock (-52003).
  void lock(zuerr::Status& status) noexcept override;
  void unlock() noexcept override {
    if (mutex_ != nullptr) mutex_->unlock();
  }
  bool isLocked() const noexcept override { return mutex_ != nullptr && mutex_->isLocked(); }
  std::uint8_t* getData() const noexcept override { return mapping_.address; }
  std::uint64_t getSize() const noexcept override { return mapping_.length; }
  // Refuses (-52002) a size beyond the mapping; nothing is remapped.
  void ensureSize(std::uint64_t size, zuerr::Status& status) noexcept override;

 private:
  MutexCrossProcess* mutex_ = nullptr;
  Mapping mapping_;
};

}  // namespace zuslid
