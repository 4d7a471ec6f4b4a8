/*
 * Keeps contents that several processes share and that can grow, behind a cross-process mutex. A
 * size file holds one 32-bit word, and that word gives the size and so the name of the contents
 * file. The process that creates the size file also makes the first contents file. lock takes the
 * mutex and then runs refresh, which remaps to whatever the word names at that moment. ensureSize,
 * called while the lock is held, makes a larger file, copies the old bytes into it and writes the
 * word last. getData and getSize reflect another process's growth only after the next lock.
 */
#include "zuslid/sharedMemory/GrowableSharedMemory.h"

#include <cstring>
#include <new>

#include "support/zuapal/zuapalerr.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/SlidErrors.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {

namespace {

constexpr std::uint64_t kMinimumContents = 4096;
// The largest value the 32-bit size word can hold.
constexpr std::uint64_t kLargestContents = 0xFFFFFFFFu;

bool isMadeSize(std::uint64_t size) noexcept {
  // (size & (size - 1)) == 0 accepts only powers of two: 8192 passes, while 6000 and 2048 are
  // refused.
  return size >= kMinimumContents && size <= GrowableSharedMemory::kMaximumContents && (size & (size - 1)) == 0;
}

void raiseInvalidSize(zuerr::Status& status) noexcept {
  raiseWithElaboration(&status, ivierrors::ERR_VALUE_NOT_SUPPORTED,
                       ZUERR_CONSTANT_SITE(ivierrors::ERR_VALUE_NOT_SUPPORTED), kUsageCorruptSharedMemory);
}

}  // namespace

std::uint64_t GrowableSharedMemory::roundSize(std::uint64_t size, zuerr::Status& status) noexcept {
  if (size > kLargestContents) {
    raise(&status, ivierrors::ERR_OUT_OF_MEMORY, ZUERR_CONSTANT_SITE(ivierrors::ERR_OUT_OF_MEMORY));
    return 0;
  }
  // Zero, and any request up to 4096, gives the minimum.
  if (size <= kMinimumContents) return kMinimumContents;
  std::uint64_t rounded = kMinimumContents;
  while (rounded < size) rounded <<= 1;
  // Requests above 2^31 round to 2^32, which the word cannot hold, so they are clamped to
  // 0xFFFFFFFF. ensureSize then refuses that value as beyond kMaximumContents.
  return rounded > kLargestContents ? kLargestContents : rounded;
}

GrowableSharedMemory::GrowableSharedMemory(const char* name, zuerr::Status& status) noexcept {
  zuhtl::String mutexName;
  zuhtl::String sizeName;
  appendText(name_, name, status);
  appendText(mutexName, name, status);
  appendText(mutexName, "Mutex", status);
  appendText(sizeName, name, status);
  appendText(sizeName, "GrowableSharedMemorySize", status);
  if (status.code < 0) return;
  mutex_ = new (std::nothrow) MutexCrossProcess(mutexName.c_str(), status);
  if (mutex_ == nullptr) {
    raiseMemoryFull(&status, ZUERR_CONSTANT_SITE(zuapalerr_memoryFull));
    return;
  }
  // The files are opened under the lock, so only one process can find the size file new and make
  // the first contents.
  ScopedLock guard(*mutex_, status);
  if (status.code < 0) return;
  // A true result means this call created the size file. This process then makes 4096 cleared
  // bytes and records that size in the word.
  if (openSharedFile(kSizeWordBytes, sizeName.c_str(), sizeFile_, status)) {
    const std::uint64_t size = roundSize(0, status);
    if (openContents(size, true, contents_, status)) writeSizeWord(static_cast<std::uint32_t>(size));
  } else {
    // The size file already exists, so this process follows its word.
    refresh(status);
  }
}

GrowableSharedMemory::~GrowableSharedMemory() {
  if (mutex_ == nullptr) return;
  {
    zuerr::Status local;
    // The lock status is discarded, so both files are unmapped even when the lock cannot be taken.
    ScopedLock guard(*mutex_, local);
    unmapSharedFile(contents_);
    unmapSharedFile(sizeFile_);
  }
  delete mutex_;
}

bool GrowableSharedMemory::openContents(std::uint64_t size, bool clear, Mapping& mapping,
                                        zuerr::Status& status) noexcept {
  zuhtl::String fileName;
  appendText(fileName, name_.c_str(), status);
  appendText(fileName, "GrowableSharedMemoryContents", status);
  // The name carries the size, for example "<name>GrowableSharedMemoryContents8192", so each size
  // has its own file.
  appendDecimal(fileName, static_cast<long long>(size), status);
  if (status.code < 0) return false;
  // Contents are made only by the process that sets the size word (clear); every other one
  // follows the word to a file that must be there already, at exactly that size. Following it
  // with a create would give an empty table to a process while others keep theirs.
  const StateFileMode mode = clear ? StateFileMode::openOrCreate : StateFileMode::openExisting;
  const bool created = openSharedFile(size, fileName.c_str(), mapping, status, mode);
  if (status.code < 0) return false;
  // With openExisting, a file that is not there maps nothing and raises nothing. A word that names
  // no file is refused the same way as a bad word.
  if (mapping.address == nullptr) {
    raiseInvalidSize(status);
    return false;
  }
  if (clear || created) std::memset(mapping.address, 0, static_cast<std::size_t>(mapping.length));
  return true;
}

std::uint32_t GrowableSharedMemory::readSizeWord() const noexcept {
  std::uint32_t size = 0;
  // When the size file is unmapped the result is 0, which isMadeSize refuses.
  if (sizeFile_.address != nullptr) std::memcpy(&size, sizeFile_.address, sizeof size);
  return size;
}

void GrowableSharedMemory::writeSizeWord(std::uint32_t size) noexcept {
  if (sizeFile_.address != nullptr) std::memcpy(sizeFile_.address, &size, sizeof size);
}

void GrowableSharedMemory::refresh(zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  if (sizeFile_.address == nullptr) {
    raise(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return;
  }
  // Both files lie where every user of the machine may write them: their sizes are checked
  // before each use, so that a file cut short is refused instead of faulting on first touch.
  if (!checkSharedFileSize(sizeFile_, status)) return;
  const std::uint32_t size = readSizeWord();
  // When the size is unchanged the mapping is kept, and only the contents file's length is checked
  // again.
  if (contents_.address != nullptr && size == contents_.length) {
    checkSharedFileSize(contents_, status);
    return;
  }
  // The word is checked before it is used to build a file name or a mapping size.
  if (!isMadeSize(size)) {
    raiseInvalidSize(status);
    return;
  }
  Mapping fresh;
  // The new file is mapped before the old one is dropped, so a failure leaves the previous mapping
  // in place.
  if (!openContents(size, false, fresh, status)) return;
  unmapSharedFile(contents_);
  contents_ = fresh;
}

void GrowableSharedMemory::lock(zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  if (mutex_ == nullptr) {
    raise(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return;
  }
  mutex_->lock(status);
  if (status.code < 0) return;
  // Refreshing under the mutex means getData reflects the current word for as long as the lock is
  // held.
  refresh(status);
  // On failure the mutex is released, so the caller never holds the lock with an error status.
  if (status.code < 0) mutex_->unlock();
}

void GrowableSharedMemory::ensureSize(std::uint64_t size, zuerr::Status& status) noexcept {
  if (status.code < 0 || contents_.length >= size) return;
  const std::uint64_t rounded = roundSize(size, status);
  if (status.code < 0) return;
  // Example: a request of 20,000,000 bytes rounds to 2^25, which exceeds 2^24 and is refused.
  if (rounded > kMaximumContents) {
    raiseInvalidSize(status);
    return;
  }
  Mapping grown;
  // clear zeroes the new file, even one left on disk by an earlier run, before the old bytes are
  // copied in.
  if (!openContents(rounded, true, grown, status)) return;
  if (contents_.address != nullptr)
    std::memcpy(grown.address, contents_.address, static_cast<std::size_t>(contents_.length));
  unmapSharedFile(contents_);
  contents_ = grown;
  // The word is written only after the copy, so any process that follows it at its next lock finds
  // the full contents.
  writeSizeWord(static_cast<std::uint32_t>(rounded));
}

}  // namespace zuslid
