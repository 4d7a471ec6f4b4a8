/*
 * Combines a recursive in-process pthread mutex with an exclusive flock on a per-name lock file,
 * so one thread of one process holds the lock at a time. lock takes the mutex, then the file lock,
 * and then records owner, held flag and recursion count. unlock undoes this in reverse when the
 * last level goes. lockFile follows a removed lock file by reopening its name and locking again. A
 * wait limit turns the blocking flock into polling with growing pauses.
 */
#include "zuslid/utilities/MutexCrossProcess.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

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

// Polling pauses start at 0.1 ms and double up to a 5 ms cap: 0.1, 0.2, 0.4, 0.8, 1.6, 3.2, then 5
// ms each.
constexpr long kPollStartNs = 100000;
constexpr long kPollLimitNs = 5000000;

// The monotonic clock keeps a change of the wall clock from shortening or stretching a wait limit.
std::uint64_t nowMs() noexcept {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

}  // namespace

bool initRecursiveMutex(pthread_mutex_t& mutex) noexcept {
  pthread_mutexattr_t attributes;
  bool made = pthread_mutexattr_init(&attributes) == 0;
  if (made) {
    made = pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) == 0 &&
           pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT) == 0 &&
           pthread_mutex_init(&mutex, &attributes) == 0;
    // The attributes are destroyed whether or not the mutex was made; an initialised mutex no
    // longer depends on them.
    pthread_mutexattr_destroy(&attributes);
  }
  return made;
}

MutexCrossProcess::MutexCrossProcess(const char* name, zuerr::Status& status, StateFileMode mode,
                                     std::uint32_t waitLimitMs) noexcept
    : mode_(mode), waitLimitMs_(waitLimitMs) {
  appendText(name_, name, status);
  // A missing or failed file leaves the mutex uninitialised, so a later lock() raises a software
  // fault rather than locking nothing.
  if (openFile(status) && status.code >= 0) {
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

bool MutexCrossProcess::openFile(zuerr::Status& status) noexcept {
  if (status.code < 0) return false;
  zuhtl::String path;
  const StateFile opened = openStateFile("lock", name_.c_str(), mode_, true, path, status);
  if (status.code < 0) return false;
  if (opened.missing) {
    missing_ = true;
    return false;
  }
  // When the stream cannot be made, the descriptor is closed here and its errno reported, since
  // nothing else owns it.
  std::FILE* file = opened.descriptor >= 0 ? fdopen(opened.descriptor, "wb") : nullptr;
  int error = opened.error;
  if (opened.descriptor >= 0 && file == nullptr) {
    error = errno;
    close(opened.descriptor);
  }
  if (file == nullptr) {
    // For a descriptor that was never opened, the errno in the elaboration is the one
    // openStateFile recorded.
    if (status.setCodeWithConstant(zuapalerr_resourceNotFound, ZUERR_CONSTANT_SITE(zuapalerr_resourceNotFound))) {
      zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(kTranslatorName, &status);
      addTypedItem(cursor, "elaboration", "usage", "kSidlInvalidFileHandle");
      zuerr::addElaborationStringItem(cursor, "kUsageTypeFilePath", path.c_str());
      zuerr::addElaborationInt32Item(cursor, "kSidlUsageTypeErrno", error);
    }
    return false;
  }
  // Every opener empties the file; nothing is ever written to it, so a failure changes nothing.
  const int emptied = ftruncate(fileno(file), 0);
  (void)emptied;
  // On a reopen after removal, the stream of the old, nameless file is closed and replaced by the
  // new one.
  if (file_ != nullptr) std::fclose(file_);
  file_ = file;
  return true;
}

MutexCrossProcess::~MutexCrossProcess() {
  fileLock_.close();
  if (mutexInitialised_) pthread_mutex_destroy(&mutex_);
  if (file_ != nullptr) std::fclose(file_);
}

bool MutexCrossProcess::waitForFileLock(zuerr::Status& status) noexcept {
  if (waitLimitMs_ == kWaitForever) {
    fileLock_.lock(status);
    return status.code >= 0;
  }
  const std::uint64_t deadline = nowMs() + waitLimitMs_;
  long pause = kPollStartNs;
  for (;;) {
    // EWOULDBLOCK means another open file description holds the lock, and EINTR means a signal
    // arrived; both are retried, and any other error is a fault.
    if (flock(fileLock_.descriptor(), LOCK_EX | LOCK_NB) == 0) return true;
    const int error = errno;
    if (error != EWOULDBLOCK && error != EINTR) {
      zuafa::raiseErrnoFault(status, zuapalerr_osFault, error, ZUERR_CONSTANT_SITE(zuapalerr_osFault));
      return false;
    }
    // The deadline is checked only after a failed try, so waitLimitMs_ 0 makes exactly one attempt
    // before the timeout.
    if (nowMs() >= deadline) {
      raise(&status, zuapalerr_timeout, ZUERR_CONSTANT_SITE(zuapalerr_timeout));
      return false;
    }
    const timespec sleep{0, pause};
    nanosleep(&sleep, nullptr);
    pause = pause * 2 > kPollLimitNs ? kPollLimitNs : pause * 2;
  }
}

void MutexCrossProcess::lockFile(zuerr::Status& status) noexcept {
  // A lock file is removed only under its lock: a file that has lost its name once it is
  // locked was removed by the holder before, and its name may already lead to a new file.
  for (int attempt = 0; attempt < 16; ++attempt) {
    if (!waitForFileLock(status)) return;
    // The lock is kept only while the locked file still has a name.
    if (!isRemoved(fileLock_.descriptor())) return;
    // The lock on a removed file guards nothing any more, so it is dropped before the name is
    // opened again.
    fileLock_.unlock();
    if (!openFile(status)) {
      // With openExisting the name may be gone for good; openFile raised nothing, so the removal
      // is reported as not found here.
      if (missing_ && status.code >= 0) raise(&status, zuapalerr_resourceNotFound, ZUERR_CONSTANT_SITE(zuapalerr_resourceNotFound));
      return;
    }
    fileLock_.initialise(file_, status);
  }
  // Sixteen removals in a row are reported as a timeout.
  raise(&status, zuapalerr_timeout, ZUERR_CONSTANT_SITE(zuapalerr_timeout));
}

void MutexCrossProcess::lock(zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  if (!mutexInitialised_ || file_ == nullptr) {
    raise(&status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return;
  }
  // The in-process mutex is taken before the file lock, so only one thread of this process at a
  // time waits on or touches fileLock_.
  if (!isHeldByCaller()) {
    pthread_mutex_lock(&mutex_);
    lockFile(status);
    if (status.code < 0) {
      // A failed file lock releases the mutex again, so a failed lock() leaves nothing held.
      pthread_mutex_unlock(&mutex_);
      return;
    }
    owner_.store(pthread_self());
    held_.store(true);
  }
  // Both an outermost and a nested hold add one level: locking twice gives count 2.
  if (status.code >= 0) count_.fetch_add(1);
}

void MutexCrossProcess::removeFile() noexcept {
  // Nothing is removed by an object that never opened its file, such as one whose openExisting
  // name was missing.
  if (file_ != nullptr) removeStateFile("lock", name_.c_str());
}

void MutexCrossProcess::unlock() noexcept {
  // Only the owner may release; a stray unlock from another thread would free its mutex.
  if (!isHeldByCaller()) return;
  // From count 2, the first unlock only lowers the count to 1. The second clears owner and held,
  // then drops the file lock and the mutex, in the reverse order of lock().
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
