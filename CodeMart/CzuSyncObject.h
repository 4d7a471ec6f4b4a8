#pragma once

#include <cstdint>

namespace CodeMart {

// A lock with a time-out argument and a flag that nothing in the system reads.
class CzuSyncObject {
 public:
  CzuSyncObject() noexcept = default;
  virtual ~CzuSyncObject() = default;
  CzuSyncObject(const CzuSyncObject&) = delete;
  CzuSyncObject& operator=(const CzuSyncObject&) = delete;

  virtual void set(bool flag) noexcept { flag_ = flag; }
  // Blocks until the lock is held; returns true.
  virtual bool lock(std::uint32_t timeoutMs) noexcept = 0;
  virtual void unlock() noexcept = 0;

 protected:
  bool flag_ = false;
};

}  // namespace CodeMart
