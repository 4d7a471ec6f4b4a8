// The reader/writer protocol of the auxiliary library's registries: readers overlap and nest,
// writers run alone and never during a read. Only the first reader takes the writers'
// semaphore, so a reader that enters again on its own thread never waits, also while a writer
// is waiting (which a std::shared_mutex does not promise).
#ifndef MIIVI_READERWRITERLOCK_H
#define MIIVI_READERWRITERLOCK_H

#include <cstdint>

#include "support/zuapal/tMutex.h"
#include "support/zuapal/tSemaphore.h"
#include "support/zuapal/tStatus.h"

namespace miivi {

class ReaderWriterLock {
 public:
  // Creates the reader mutex (recursive, priority inheritance) and the writers' semaphore
  // (count 1); a platform failure (-52003 for the mutex) is thrown as zuerr::Exception unless
  // another exception is already propagating.
  ReaderWriterLock();
  ReaderWriterLock(const ReaderWriterLock&) = delete;
  ReaderWriterLock& operator=(const ReaderWriterLock&) = delete;
  ~ReaderWriterLock();

  // May block while a writer is inside; never blocks while another read is inside.
  void beginRead() noexcept;
  void endRead() noexcept;
  // Blocks while a writer or any reader is inside.
  void beginWrite() noexcept;
  void endWrite() noexcept;

  std::int32_t readers() const noexcept { return readerCount_; }

  class ReadScope {
   public:
    explicit ReadScope(ReaderWriterLock& lock) noexcept : lock_(lock) { lock_.beginRead(); }
    ~ReadScope() { lock_.endRead(); }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

   private:
    ReaderWriterLock& lock_;
  };

  class WriteScope {
   public:
    explicit WriteScope(ReaderWriterLock& lock) noexcept : lock_(lock) { lock_.beginWrite(); }
    ~WriteScope() { lock_.endWrite(); }
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

   private:
    ReaderWriterLock& lock_;
  };

 private:
  nZUAPALS100::tStatus status_;
  std::int32_t readerCount_ = 0;
  wavex4410_aux::nZUAPAL000::tMutex readerMutex_;
  wavex4410::nZUAPAL000::tSemaphore writerSemaphore_;
};

}  // namespace miivi

#endif
