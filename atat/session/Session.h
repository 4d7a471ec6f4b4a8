// Base of the device session: the session mutex, which the device API holds for each whole
// call, and the reference count through which the handle table and every call in flight keep
// the session alive.
#ifndef ATAT_SESSION_SESSION_H
#define ATAT_SESSION_SESSION_H

#include <atomic>
#include <boost/thread/mutex.hpp>
#include <cstdint>

namespace atat {

class Session {
 public:
  Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  virtual ~Session();

  // The resource name the session was opened with.
  virtual const char* getResourceName() const = 0;

  // The session mutex (non-recursive). Taken by the device API before the state machine's
  // mutex; the session itself never locks it.
  boost::mutex& getMutex() noexcept { return mutex_; }

  // Atomically adds one counted reference; returns the new count.
  std::int32_t incrementRefCount() noexcept;
  // Atomically drops one counted reference; returns the new count and never deletes.
  std::int32_t decrementRefCount() noexcept;

  // Takes a counted reference; a null session is ignored.
  static void addRef(Session* session) noexcept;
  // Gives a counted reference back and deletes the session when it was the last; a null
  // session is ignored.
  static void release(Session* session) noexcept;

  // Blocks until at most one reference is left, polling every 5 ms; no time limit. After every
  // 1001 polls a debug trace line says that the wait seems stuck. An interruption of the
  // calling boost thread does not end it.
  void waitUntilRefCountIsOne() const;

 private:
  boost::mutex mutex_;
  std::atomic<std::int32_t> refCount_;
};

}  // namespace atat

#endif
