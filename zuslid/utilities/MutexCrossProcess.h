#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdio>

#include "zuafa/FileLock.h"
#include "zuslid/utilities/LockableInterface.h"

namespace zuslid {

// Initialises mutex as recursive and priority-inheriting; false, with nothing to destroy, when
// any step fails.
bool initRecursiveMutex(pthread_mutex_t& mutex) noexcept;

// A recursive lock that excludes the other threads of this process (an in-process mutex) and
// the other processes of the machine (a flock on the lock file "<state>/wavex/lock/<name>").
// The in-process mutex and the file lock are taken once per thread, however deep the recursion.
class MutexCrossProcess : public LockableInterface {
 public:
  // Opens (and truncates) the lock file, created readable and writable by everybody. Raises
  // -52006 when the file cannot be opened and -52003 when the mutex cannot be made.
  MutexCrossProcess(const char* name, zuerr::Status& status) noexcept;
  ~MutexCrossProcess() override;
  MutexCrossProcess(const MutexCrossProcess&) = delete;
  MutexCrossProcess& operator=(const MutexCrossProcess&) = delete;

  // Raises -52008 when the file lock fails (the in-process mutex is then released again).
  void lock(zuerr::Status& status) noexcept override;
  void unlock() noexcept override;
  bool isLocked() const noexcept override { return count_.load() != 0; }

 private:
  std::FILE* file_ = nullptr;
  pthread_mutex_t mutex_;
  bool mutexInitialised_ = false;
  std::atomic<pthread_t> owner_{pthread_t{}};
  std::atomic<bool> held_{false};
  std::atomic<int> count_{0};
  zuafa::FileLock fileLock_;
};

}  // namespace zuslid
