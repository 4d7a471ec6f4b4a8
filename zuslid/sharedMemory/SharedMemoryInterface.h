#pragma once

#include <cstdint>

#include "zuslid/utilities/LockableInterface.h"

namespace zuslid {

// Bytes that every process of the machine maps from the same file. They are read and
// written only while the memory's lock is held; the mapping may move when the lock is taken.
class SharedMemoryInterface : public LockableInterface {
 public:
  // The mapped bytes; null when nothing is mapped.
  virtual std::uint8_t* getData() const noexcept = 0;
  // The mapped length in bytes.
  virtual std::uint64_t getSize() const noexcept = 0;
  // Makes the mapping hold at least size bytes. The caller holds the lock.
  virtual void ensureSize(std::uint64_t size, zuerr::Status& status) noexcept = 0;
};

}  // namespace zuslid
