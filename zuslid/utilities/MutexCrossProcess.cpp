#include "zuslid/utilities/MutexCrossProcess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/zuapal/tStatus.h"
#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuxlator/json1.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/SlidErrors.h"
#include "zuslid/utilities/StateDirectory.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {

namespace {

// Opens the lock file for writing, truncated, and makes it readable and writable by everybody
// when this call created it. The mode is given explicitly rather than through the
// process-wide file-creation mask, which other threads of the caller's process may rely on.
std::FILE* openLockFile(const char* path, int& error) noexcept {
  int fd;
  bool created = false;
  do {
    fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      created = true;
      break;
    }
    if (errno != EEXIST) break;
    fd = open(path, O_WRONLY | O_TRUNC | O_CLOEXEC);
  } while (fd < 0 && errno == ENOENT);  // removed between the two opens
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  if (created) fchmod(fd, 0666);
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    error = errno;
    close(fd);
  }
  return file;
}

}  // namespace

bool initRecursiveMutex(pthread_mutex_t& mutex) noexcept {
  pthread_mutexattr_t attributes;
  bool made = pthread_mutexattr_init(&attributes) == 0;
  if (made) {
    made = pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) == 0 &&
           pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT) == 0 &&
           pthread_mutex_init(&mutex, &attributes) == 0;
    pthread_mutexattr_destroy(&attributes);
  }
  return made;
}

MutexCrossProcess::MutexCrossProcess(const char* name, zuerr::Status& status) noexcept {
  zuhtl::String path;
  getStateDirectory("lock", path, status);
  appendText(path, "/", status);
  appendText(path, name, status);
  if (status.code >= 0) {
    int error = 0;
    file_ = openLockFile(path.c_str(), error);
    if (file_ == nullptr && status.setCodeWithConstant(zuapalerr_resourceNotFound,
                                                       ZUERR_CONSTANT_SITE(zuapalerr_resourceNotFound))) {
      zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(kTranslatorName, &status);
      addTypedItem(cursor, "elaboration", "usage", "kSidlInvalidFileHandle");
      zuerr::addElaborationStringItem(cursor, "kUsageTypeFilePath", path.c_str());
      zuerr::addElaborationInt32Item(cursor, "kSidlUsageTypeErrno", error);
    }
  }
  if (status.code >= 0) {
    if (initRecursiveMutex(mutex_)) {
      mutexInitialised_ = true;
    } else {
      nZUAPALS100::tStatus platform;
      wavex4410::nZUAPAL000::raiseStatus(&platform, zuapalerr_softwareFaultAPALInternalUseOnly);
      platform.mergeInto(status);
    }
  }
  fileLock_.initialise(file_, status);
}

MutexCrossProcess::~MutexCrossProcess() {
  fileLock_.close();
  if (mutexInitialised_) pthread_mutex_destroy(&mutex_);
  if (file_ != nullptr) std::fclose(file_);
}

void MutexCrossProcess::lock(zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  if (!mutexInitialised_ || file_ == nullptr) {
    raise(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return;
  }
  if (!(held_.load() && pthread_equal(owner_.load(), pthread_self()))) {
    pthread_mutex_lock(&mutex_);
    fileLock_.lock(status);
    if (status.code < 0) {
      pthread_mutex_unlock(&mutex_);
      return;
    }
    owner_.store(pthread_self());
    held_.store(true);
  }
  if (status.code >= 0) count_.fetch_add(1);
}

void MutexCrossProcess::unlock() noexcept {
  // Only the owner may release; a stray unlock from another thread would free its mutex.
  if (!(held_.load() && pthread_equal(owner_.load(), pthread_self()))) return;
  if (count_.load() == 1) {
    count_.fetch_sub(1);
    owner_.store(pthread_t{});
    held_.store(false);
    fileLock_.unlock();
    pthread_mutex_unlock(&mutex_);
  } else if (count_.load() != 0) {
    count_.fetch_sub(1);
  }
}

}  // namespace zuslid
