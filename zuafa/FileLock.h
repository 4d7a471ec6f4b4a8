#pragma once

#include <cstdint>
#include <cstdio>

#include "support/zuerr/Status.h"

namespace zuafa {

// An exclusive flock on a file that its owner keeps open. The lock belongs to the open file
// description, so it excludes other processes (each opens the file itself) but not the
// threads of this one: callers pair it with an in-process mutex.
class FileLock {
 public:
  FileLock() noexcept = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the descriptor of the file; -1 (no lock possible) when the status already holds an
  // error or there is no file.
  void initialise(std::FILE* file, zuerr::Status& status) noexcept;

  // Waits for the exclusive lock. Raises -52008 with the errno text when flock fails.
  void lock(zuerr::Status& status) noexcept;
  // Drops the lock; a failure leaves nothing to do.
  void unlock() noexcept;
  // The owner closes the file; nothing here.
  void close() noexcept {}

  int descriptor() const noexcept { return descriptor_; }

 private:
  int descriptor_ = -1;
};

// Raises code with "internal_error": {"api":"errno","code":error,"string":<strerror text>}
// (no translator). Returns whether the code was taken.
bool raiseErrnoFault(zuerr::Status& status, std::int32_t code, int error,
                     const zuerr::ErrorConstantSite& site) noexcept;

}  // namespace zuafa
