#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdio>

#include "support/zuhtl/BasicString.h"
#include "zuafa/FileLock.h"
#include "zuslid/utilities/LockableInterface.h"
#include "zuslid/utilities/StateFile.h"

namespace zuslid {

// Initialises mutex as recursive and priority-inheriting; false, with nothing to destroy, when
// any step fails.
bool initRecursiveMutex(pthread_mutex_t& mutex) noexcept;

// A recursive lock that excludes the other threads of this process (an in-process mutex) and
// the other processes of the machine (a flock on the lock file "<state>/wavex/lock/<name>").
// The in-process mutex and the file lock are taken once per thread, however deep the recursion.
//
// A lock file may be removed by the last user of the objects it guards, while it holds the
// lock; whoever takes the lock of a removed file opens the name again and takes that instead.
class MutexCrossProcess : public LockableInterface {
 public:
  static constexpr std::uint32_t kWaitForever = 0xFFFFFFFFu;

  // Opens (and truncates) the lock file, created readable and writable by everybody. Raises
  // -52006 when the file cannot be opened, 0xBFFA4140 when it is not a safe file and -52003
  // when the mutex cannot be made. With openExisting a missing file raises nothing and
  // isMissing() tells. waitLimitMs bounds the wait for another process's hold (-52007).
  MutexCrossProcess(const char* name, zuerr::Status& status,
                    StateFileMode mode = StateFileMode::openOrCreate,
                    std::uint32_t waitLimitMs = kWaitForever) noexcept;
  ~MutexCrossProcess() override;
  MutexCrossProcess(const MutexCrossProcess&) = delete;
  MutexCrossProcess& operator=(const MutexCrossProcess&) = delete;

  // Raises -52008 when the file lock fails, -52007 when the wait limit passes, and -52006 when
  // an openExisting file was removed meanwhile (the in-process mutex is then released again).
  void lock(zuerr::Status& status) noexcept override;
  void unlock() noexcept override;
  bool isLocked() const noexcept override { return count_.load() != 0; }
  bool isHeldByCaller() const noexcept override {
    return held_.load() && pthread_equal(owner_.load(), pthread_self());
  }

  // The file did not exist (openExisting), or was removed before this process could lock it.
  bool isMissing() const noexcept { return missing_; }
  // Removes the lock file. The caller holds the lock and is the last user of what it guards.
  void removeFile() noexcept;

 private:
  // Opens the lock file; false (raised, or missing) when there is none.
  bool openFile(zuerr::Status& status) noexcept;
  // Takes the file lock of the present file, following a removal.
  void lockFile(zuerr::Status& status) noexcept;
  bool waitForFileLock(zuerr::Status& status) noexcept;

  zuhtl::String name_;
  StateFileMode mode_;
  std::uint32_t waitLimitMs_;
  bool missing_ = false;
  std::FILE* file_ = nullptr;
  pthread_mutex_t mutex_;
  bool mutexInitialised_ = false;
  std::atomic<pthread_t> owner_{pthread_t{}};
  std::atomic<bool> held_{false};
  std::atomic<int> count_{0};
  zuafa::FileLock fileLock_;
};

}  // namespace zuslid
