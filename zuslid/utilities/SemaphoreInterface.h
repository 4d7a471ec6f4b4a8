#pragma once

#include <cstdint>

#include "support/zuerr/Status.h"

namespace zuslid {

// A counting semaphore shared between processes.
class SemaphoreInterface {
 public:
  virtual ~SemaphoreInterface() = default;
  // Blocks without a time limit; interruptions are retried.
  virtual void wait(zuerr::Status& status) noexcept = 0;
  // Waits up to timeoutMs milliseconds (0: one try, 0xFFFFFFFF: no limit) and returns whether
  // the semaphore was taken; a time-out raises -52007.
  virtual bool timedWait(std::uint32_t timeoutMs, zuerr::Status& status) noexcept = 0;
  virtual void post() noexcept = 0;
};

}  // namespace zuslid
