#include "zuslid/sharedMemory/SharedFile.h"

#include <fcntl.h>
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
#include "zuslid/utilities/StateDirectory.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {

namespace {

void raiseOsFault(zuerr::Status& status, int error, const zuerr::ErrorConstantSite& site) noexcept {
  if (zuafa::raiseErrnoFault(status, zuapalerr_osFault, error, site))
    zuxlator::json1::addTranslatorInfo(kTranslatorName, &status);
}

}  // namespace

bool openSharedFile(std::uint64_t size, const char* fileName, Mapping& mapping,
                    zuerr::Status& status) noexcept {
  if (status.code < 0) return false;
  zuhtl::String path;
  getStateDirectory("shm", path, status);
  appendText(path, "/", status);
  appendText(path, fileName, status);
  if (status.code < 0) return false;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    raise(&status, zuapalerr_osFault, ZUERR_CONSTANT_SITE(zuapalerr_osFault));
    return false;
  }
  fchmod(fd, 0666);
  bool created = false;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // Nobody has the file mapped: its old contents belong to nobody.
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
      raiseOsFault(status, errno, ZUERR_CONSTANT_SITE(zuapalerr_osFault));
      close(fd);
      return false;
    }
    flock(fd, LOCK_UN);
    created = true;
  } else {
    // Another process maps the file; whoever can write the directory can also have cut it
    // short, and a mapping past the end of a file faults on first touch.
    struct stat info;
    if (fstat(fd, &info) != 0 || static_cast<std::uint64_t>(info.st_size) < size) {
      raiseWithElaboration(&status, ivierrors::ERR_VALUE_NOT_SUPPORTED,
                           ZUERR_CONSTANT_SITE(ivierrors::ERR_VALUE_NOT_SUPPORTED),
                           kUsageCorruptSharedMemory);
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

void unmapSharedFile(Mapping& mapping) noexcept {
  if (mapping.address != nullptr) munmap(mapping.address, static_cast<std::size_t>(mapping.length));
  if (mapping.descriptor >= 0) {
    flock(mapping.descriptor, LOCK_UN);
    close(mapping.descriptor);
  }
  mapping = Mapping{};
}

}  // namespace zuslid
