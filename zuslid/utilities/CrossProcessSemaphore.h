#pragma once

#include "support/zuapal/tSemaphore.h"
#include "zuslid/utilities/SemaphoreInterface.h"

namespace zuslid {

// The named semaphore "/" + name of the platform layer, opened with the initial count 0.
class CrossProcessSemaphore : public SemaphoreInterface {
 public:
  // mode: 0 open an existing one, 1 create when absent (never unlinked), 2 create exclusively.
  CrossProcessSemaphore(const char* name, std::int32_t mode, zuerr::Status& status) noexcept;
  ~CrossProcessSemaphore() override { semaphore_.close(); }

  void wait(zuerr::Status& status) noexcept override;
  bool timedWait(std::uint32_t timeoutMs, zuerr::Status& status) noexcept override;
  void post() noexcept override { semaphore_.post(); }
  // Removes the name from the machine; those who have it open keep using it.
  void unlink() noexcept { semaphore_.unlink(); }

 private:
  wavex4410::nZUAPAL000::tSemaphore semaphore_;
};

}  // namespace zuslid
