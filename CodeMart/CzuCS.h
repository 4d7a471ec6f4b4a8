#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "CodeMart/CzuSyncObject.h"

namespace CodeMart {

// A recursive critical section of one process that knows its owner. Its mutex inherits
// priority on a real-time kernel, where an unbounded inversion would stall a waiter.
class CzuCS : public CzuSyncObject {
 public:
  CzuCS() noexcept;
  ~CzuCS() override;

  // The result of building the mutex attributes (0 on success); the static instances ignore it.
  int creationResult() const noexcept { return creationResult_; }

  // The time-out is not used: the call blocks until the section is held.
  bool lock(std::uint32_t timeoutMs) noexcept override;
  // Releases one level when the calling thread owns the section; from any other thread it does
  // nothing.
  void unlock() noexcept override;

  // Whether the calling thread holds the section, and how deep.
  bool isHeldByCurrentThread() const noexcept;
  std::int32_t depth() const noexcept { return state_ != nullptr ? state_->count : 0; }
  bool usesPriorityInheritance() const noexcept { return state_ != nullptr && state_->priorityInheriting; }

 private:
  struct LockState {
    std::atomic<pthread_t> owner{pthread_t{}};
    pthread_mutex_t mutex;
    std::int32_t count = 0;
    bool priorityInheriting = false;
  };
  LockState* state_ = nullptr;
  int creationResult_ = 0;
};

// Whether the kernel is a real-time kernel ("/sys/kernel/realtime" starts with "1"); read once
// per process.
bool isRealTimeKernel() noexcept;

namespace internal {
// Seam for the tests: the flag file to probe and a count of probes; resets the probe.
void setRealTimeFlagFileForTesting(const char* path) noexcept;
int realTimeProbeCountForTesting() noexcept;
}  // namespace internal

}  // namespace CodeMart
