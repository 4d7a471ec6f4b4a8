#include "zuslid/sharedMemory/FixedSizeSharedMemory.h"

#include <cstring>
#include <new>

#include "support/zuapal/zuapalerr.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {

FixedSizeSharedMemory::FixedSizeSharedMemory(const char* name, std::uint64_t size,
                                             zuerr::Status& status) noexcept {
  zuhtl::String mutexName;
  zuhtl::String fileName;
  appendText(mutexName, name, status);
  appendText(mutexName, "Mutex", status);
  appendText(fileName, name, status);
  appendText(fileName, "SharedMemory", status);
  if (status.code < 0) return;
  mutex_ = new (std::nothrow) MutexCrossProcess(mutexName.c_str(), status);
  if (mutex_ == nullptr) {
    raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
    return;
  }
  ScopedLock guard(*mutex_, status);
  if (status.code < 0) return;
  if (openSharedFile(size, fileName.c_str(), mapping_, status))
    std::memset(mapping_.address, 0, static_cast<std::size_t>(mapping_.length));
}

FixedSizeSharedMemory::~FixedSizeSharedMemory() {
  if (mutex_ == nullptr) return;
  {
    zuerr::Status local;
    ScopedLock guard(*mutex_, local);
    unmapSharedFile(mapping_);
  }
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
}

void FixedSizeSharedMemory::ensureSize(std::uint64_t size, zuerr::Status& status) noexcept {
  if (status.code < 0 || mapping_.length >= size) return;
  raise(&status, zuapalerr_featureUnsupported, ZUERR_CONSTANT_SITE(zuapalerr_featureUnsupported));
}

}  // namespace zuslid
