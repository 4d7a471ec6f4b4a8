#include "zuslid/sharedMemory/FixedSizeSharedMemory.h"

#include <cstring>
#include <new>

#include "support/zuapal/zuapalerr.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {

FixedSizeSharedMemory::FixedSizeSharedMemory(const char* name, std::uint64_t size, zuerr::Status& status,
                                             StateFileMode mode, std::uint32_t lockWaitMs) noexcept {
  zuhtl::String mutexName;
  appendText(mutexName, name, status);
  appendText(mutexName, "Mutex", status);
  appendText(fileName_, name, status);
  appendText(fileName_, "SharedMemory", status);
  if (status.code < 0) return;
  mutex_ = new (std::nothrow) MutexCrossProcess(mutexName.c_str(), status, mode, lockWaitMs);
  if (mutex_ == nullptr) {
    raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
    return;
  }
  if (mutex_->isMissing()) {
    missing_ = true;
    return;
  }
  zuerr::Status locking;
  ScopedLock guard(*mutex_, locking);
  if (locking.code < 0) {
    // The files went while this process waited for them.
    if (mutex_->isMissing())
      missing_ = true;
    else
      status.mergeFrom(locking);
    return;
  }
  bool abandoned = false;
  const bool created = openSharedFile(size, fileName_.c_str(), mapping_, status, mode,
                                      mode == StateFileMode::openExisting ? &abandoned : nullptr);
  if (created) std::memset(mapping_.address, 0, static_cast<std::size_t>(mapping_.length));
  missing_ = status.code >= 0 && mapping_.address == nullptr;
  // The data file is made and sized under the lock right after the lock file, and removed under
  // it right before: a lock file alone, or with an unsized data file, is what a killed process
  // left behind.
  if (abandoned) removeStateFile("shm", fileName_.c_str());
  if (missing_) mutex_->removeFile();
}

FixedSizeSharedMemory::~FixedSizeSharedMemory() {
  if (mutex_ == nullptr) return;
  if (mapping_.address != nullptr) {
    zuerr::Status local;
    ScopedLock guard(*mutex_, local);
    unmapSharedFile(mapping_);
  }
  unmapSharedFile(mapping_);
  delete mutex_;
}

void FixedSizeSharedMemory::lock(zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  if (mutex_ == nullptr || mapping_.address == nullptr) {
    raise(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return;
  }
  mutex_->lock(status);
  if (status.code < 0) return;
  if (!checkSharedFileSize(mapping_, status)) mutex_->unlock();
}

void FixedSizeSharedMemory::ensureSize(std::uint64_t size, zuerr::Status& status) noexcept {
  if (status.code < 0 || mapping_.length >= size) return;
  raise(&status, zuapalerr_featureUnsupported, ZUERR_CONSTANT_SITE(zuapalerr_featureUnsupported));
}

void FixedSizeSharedMemory::removeFiles() noexcept {
  if (mutex_ == nullptr) return;
  // Nothing is left to unmap under a lock whose file is gone.
  unmapSharedFile(mapping_);
  removeStateFile("shm", fileName_.c_str());
  // Last: until the lock file goes, nobody can open the names anew.
  mutex_->removeFile();
}

}  // namespace zuslid
