#include "zuslid/sharedMemory/SharedFile.h"

#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/zuapal/zuapalerr.h"
#include "support/zuxlator/json1.h"
#include "zuafa/FileLock.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/SlidErrors.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {

namespace {

void raiseOsFault(zuerr::Status& status, int error, const zuerr::ErrorConstantSite& site) noexcept {
  if (zuafa::raiseErrnoFault(status, zuapalerr_osFault, error, site))
    zuxlator::json1::addTranslatorInfo(kTranslatorName, &status);
}

void raiseShortFile(zuerr::Status& status) noexcept {
  raiseWithElaboration(&status, ivierrors::ERR_VALUE_NOT_SUPPORTED,
                       ZUERR_CONSTANT_SITE(ivierrors::ERR_VALUE_NOT_SUPPORTED), kUsageCorruptSharedMemory);
}

}  // namespace

bool openSharedFile(std::uint64_t size, const char* fileName, Mapping& mapping, zuerr::Status& status,
                    StateFileMode mode, bool* abandoned) noexcept {
  if (status.code < 0) return false;
  zuhtl::String path;
  const StateFile opened = openStateFile("shm", fileName, mode, false, path, status);
  if (status.code < 0 || opened.missing) return false;
  const int fd = opened.descriptor;
  if (fd < 0) {
    raise(&status, zuapalerr_osFault, ZUERR_CONSTANT_SITE(zuapalerr_osFault));
    return false;
  }
  bool created = false;
  if (mode == StateFileMode::openOrCreate && flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // Nobody has the file mapped: its old contents belong to nobody.
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
      raiseOsFault(status, errno, ZUERR_CONSTANT_SITE(zuapalerr_osFault));
      close(fd);
      return false;
    }
    flock(fd, LOCK_UN);
    created = true;
  } else {
    // The file is used as it stands, and only at exactly the size its users agree on.
    struct stat info;
    if (fstat(fd, &info) != 0 || static_cast<std::uint64_t>(info.st_size) != size) {
      // Made but never sized, and used by nobody: what a process killed while making it left.
      if (abandoned != nullptr && flock(fd, LOCK_EX | LOCK_NB) == 0) {
        *abandoned = true;
        close(fd);
        return false;
      }
      raiseShortFile(status);
      close(fd);
      return false;
    }
  }
  void* address = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (address == MAP_FAILED) {
    raiseOsFault(status, errno, ZUERR_CONSTANT_SITE(zuapalerr_osFault));
    close(fd);
    return false;
  }
  if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
    raiseOsFault(status, errno, ZUERR_CONSTANT_SITE(zuapalerr_osFault));
    munmap(address, static_cast<std::size_t>(size));
    close(fd);
    return false;
  }
  mapping.descriptor = fd;
  mapping.address = static_cast<std::uint8_t*>(address);
  mapping.length = size;
  return created;
}

bool checkSharedFileSize(const Mapping& mapping, zuerr::Status& status) noexcept {
  if (status.code < 0) return false;
  struct stat info;
  if (mapping.descriptor < 0 || fstat(mapping.descriptor, &info) != 0 ||
      static_cast<std::uint64_t>(info.st_size) != mapping.length) {
    raiseShortFile(status);
    return false;
  }
  return true;
}

bool isSoleUserOfSharedFile(const Mapping& mapping) noexcept {
  // Turning the shared mark into an exclusive one fails while any other description holds a
  // mark; the failed conversion drops this one, which the caller is about to drop anyway.
  return mapping.descriptor >= 0 && flock(mapping.descriptor, LOCK_EX | LOCK_NB) == 0;
}

void unmapSharedFile(Mapping& mapping) noexcept {
  if (mapping.address != nullptr) munmap(mapping.address, static_cast<std::size_t>(mapping.length));
  if (mapping.descriptor >= 0) {
    flock(mapping.descriptor, LOCK_UN);
    close(mapping.descriptor);
  }
  mapping = Mapping{};
}

}  // namespace zuslid
