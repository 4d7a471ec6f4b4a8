#pragma once

#include "zuslid/sharedMemory/SharedFile.h"
#include "zuslid/sharedMemory/SharedMemoryInterface.h"
#include "zuslid/utilities/MutexCrossProcess.h"

namespace zuslid {

// A shared memory of fixed size in "<state>/wavex/shm/<name>SharedMemory", guarded by the
// lock "<name>Mutex". The first process to map it finds it zeroed.
class FixedSizeSharedMemory : public SharedMemoryInterface {
 public:
  // With openExisting nothing is created: when the files are not there the memory maps nothing,
  // raises nothing and isMissing() tells. lockWaitMs bounds each wait for the lock (-52007).
  FixedSizeSharedMemory(const char* name, std::uint64_t size, zuerr::Status& status,
                        StateFileMode mode = StateFileMode::openOrCreate,
                        std::uint32_t lockWaitMs = MutexCrossProcess::kWaitForever) noexcept;
  ~FixedSizeSharedMemory() override;
  FixedSizeSharedMemory(const FixedSizeSharedMemory&) = delete;
  FixedSizeSharedMemory& operator=(const FixedSizeSharedMemory&) = delete;

  // A memory whose construction failed refuses the lock (-52003); a data file whose size has
  // changed is refused with 0xBFFA0013 and the lock is not kept.
  void lock(zuerr::Status& status) noexcept override;
  void unlock() noexcept override {
    if (mutex_ != nullptr) mutex_->unlock();
  }
  bool isLocked() const noexcept override { return mutex_ != nullptr && mutex_->isLocked(); }
  bool isHeldByCaller() const noexcept override { return mutex_ != nullptr && mutex_->isHeldByCaller(); }
  std::uint8_t* getData() const noexcept override { return mapping_.address; }
  std::uint64_t getSize() const noexcept override { return mapping_.length; }
  // Refuses (-52002) a size beyond the mapping; nothing is remapped.
  void ensureSize(std::uint64_t size, zuerr::Status& status) noexcept override;

  bool isMissing() const noexcept { return missing_; }
  // Whether no other object maps the data file (see isSoleUserOfSharedFile). The caller holds
  // the lock and deletes the memory afterwards.
  bool isSoleUser() noexcept { return isSoleUserOfSharedFile(mapping_); }
  // Removes the data file and then the lock file. The caller holds the lock and is the sole
  // user: whoever opens the names afterwards makes new files.
  void removeFiles() noexcept;

 private:
  MutexCrossProcess* mutex_ = nullptr;
  Mapping mapping_;
  zuhtl::String fileName_;
  bool missing_ = false;
};

}  // namespace zuslid
