/*
 * Adapts the platform layer's named semaphore to SemaphoreInterface. Platform errors are collected
 * in a local platform status and then merged into the caller's status. Each method does nothing
 * once the status holds an error. A wait on a semaphore that failed to open raises an
 * invalid-parameter fault instead of touching it.
 */
#include "zuslid/utilities/CrossProcessSemaphore.h"

namespace zuslid {

CrossProcessSemaphore::CrossProcessSemaphore(const char* name, std::int32_t mode,
                                             zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  nZUAPALS100::tStatus platform;
  semaphore_.open(0, name, mode, &platform);
  platform.mergeInto(status);
}

void CrossProcessSemaphore::wait(zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  if (!semaphore_.isOpen()) {
    nZUAPALS100::tStatus platform;
    wavex4410::nZUAPAL000::raiseStatus(&platform, zuapalerr_invalidParameter);
    platform.mergeInto(status);
    return;
  }
  semaphore_.wait();
}

bool CrossProcessSemaphore::timedWait(std::uint32_t timeoutMs, zuerr::Status& status) noexcept {
  if (status.code < 0) return false;
  nZUAPALS100::tStatus platform;
  if (!semaphore_.isOpen()) {
    wavex4410::nZUAPAL000::raiseStatus(&platform, zuapalerr_invalidParameter);
    platform.mergeInto(status);
    return false;
  }
  const bool taken = semaphore_.timedWait(timeoutMs, &platform);
  platform.mergeInto(status);
  return taken;
}

}  // namespace zuslid
