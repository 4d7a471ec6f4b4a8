/*
 * Implements the protocol with a count of readers guarded by a recursive mutex, and a semaphore of
 * count 1 shared by writers and the group of readers.
 */
#include "miivi/ReaderWriterLock.h"

#include <mutex>

namespace miivi {

ReaderWriterLock::ReaderWriterLock() : readerMutex_(&status_) {
  writerSemaphore_.create(1, &status_);
  status_.throwIfError();
}

ReaderWriterLock::~ReaderWriterLock() { writerSemaphore_.close(); }

void ReaderWriterLock::beginRead() noexcept {
  std::lock_guard<wavex4410_aux::nZUAPAL000::tMutex> guard(readerMutex_);
  // Waiting while holding the mutex also stalls later readers until the writer posts.
  if (++readerCount_ == 1) writerSemaphore_.wait();
}

void ReaderWriterLock::endRead() noexcept {
  std::lock_guard<wavex4410_aux::nZUAPAL000::tMutex> guard(readerMutex_);
  if (--readerCount_ == 0) writerSemaphore_.post();
}

void ReaderWriterLock::beginWrite() noexcept { writerSemaphore_.wait(); }

void ReaderWriterLock::endWrite() noexcept { writerSemaphore_.post(); }

}  // namespace miivi
