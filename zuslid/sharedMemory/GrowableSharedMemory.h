#pragma once

#include "support/zuhtl/BasicString.h"
#include "zuslid/sharedMemory/SharedFile.h"
#include "zuslid/sharedMemory/SharedMemoryInterface.h"
#include "zuslid/utilities/MutexCrossProcess.h"

namespace zuslid {

// A shared memory that grows: a 4-byte size word in "<name>GrowableSharedMemorySize" names the
// contents file "<name>GrowableSharedMemoryContents<size>" that every process maps. A process
// follows a growth made by another one when it takes the lock. Contents never shrink; files of
// earlier sizes stay on disk.
class GrowableSharedMemory : public SharedMemoryInterface {
 public:
  // The largest contents this memory makes or follows (16 MiB, some hundred thousand session
  // records): a size word beyond it is refused rather than mapped, and growth beyond it is
  // refused, both with 0xBFFA0013.
  static constexpr std::uint64_t kMaximumContents = std::uint64_t{1} << 24;
  static constexpr std::uint64_t kSizeWordBytes = 4;

  GrowableSharedMemory(const char* name, zuerr::Status& status) noexcept;
  ~GrowableSharedMemory() override;

  // Takes the lock and maps the contents the size word names. A size word that is not a size
  // this memory makes (a power of two from 4096 to kMaximumContents), a contents file that is
  // missing or not of exactly that size, and a size file that is not 4 bytes long are refused
  // with 0xBFFA0013; a failed refresh leaves the lock released.
  void lock(zuerr::Status& status) noexcept override;
  void unlock() noexcept override {
    if (mutex_ != nullptr) mutex_->unlock();
  }
  bool isLocked() const noexcept override { return mutex_ != nullptr && mutex_->isLocked(); }
  bool isHeldByCaller() const noexcept override { return mutex_ != nullptr && mutex_->isHeldByCaller(); }
  std::uint8_t* getData() const noexcept override { return contents_.address; }
  std::uint64_t getSize() const noexcept override { return contents_.length; }
  // Grows the contents to roundSize(size), keeping the bytes; beyond kMaximumContents 0xBFFA0013.
  // The caller holds the lock.
  void ensureSize(std::uint64_t size, zuerr::Status& status) noexcept override;

  // 4096 up to 4096, else the next power of two (0xFFFFFFFF at the top); a request above
  // 0xFFFFFFFF raises 0xBFFA0056 and gives 0.
  static std::uint64_t roundSize(std::uint64_t size, zuerr::Status& status) noexcept;

 private:
  // Maps the contents file for size bytes, cleared when clear is set or the file was unused.
  bool openContents(std::uint64_t size, bool clear, Mapping& mapping, zuerr::Status& status) noexcept;
  std::uint32_t readSizeWord() const noexcept;
  void writeSizeWord(std::uint32_t size) noexcept;
  // Maps the contents the size word names when that differs from the present mapping.
  void refresh(zuerr::Status& status) noexcept;

  zuhtl::String name_;
  MutexCrossProcess* mutex_ = nullptr;
  Mapping sizeFile_;
  Mapping contents_;
};

}  // namespace zuslid
