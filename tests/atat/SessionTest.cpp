/*
 * Tests the error store and the reference count of a session. An ErrorStore keeps the first error
 * until cleared and lets an error replace a stored warning but not the reverse. It copies its JSON
 * into a caller's buffer, reporting the length plus one; a new store holds no text, a cleared one
 * holds {}. A session is deleted when release drops the last reference, but not by a bare
 * decrement. waitUntilRefCountIsOne blocks the closing thread until the other references are gone
 * and is not ended by a boost interruption.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <boost/thread/thread.hpp>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "atat/session/ErrorStore.h"
#include "atat/session/Session.h"
#include "support/zuerr/Status.h"

namespace {

constexpr std::int32_t kFirstError = static_cast<std::int32_t>(0xBFFA000Cu);
constexpr std::int32_t kSecondError = static_cast<std::int32_t>(0xBFFA0014u);
constexpr std::int32_t kWarning = 0x3FFA0001;

void makeStatus(zuerr::Status& status, std::int32_t code, const char* json) {
  status.setCode(code);
  status.setJson(json);
}

TEST(ErrorStore, NewStoreHoldsNoText) {
  atat::ErrorStore store;
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  // A new store returns 0 and writes nothing into the buffer, not even a terminator, so the first
  // byte stays 'x'.
  EXPECT_EQ(store.getLastErrorJSON(buffer, sizeof buffer), 0u);
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(store.getLastErrorJSONString(), "");
  zuerr::Status out;
  EXPECT_FALSE(store.getLastError(out));
  EXPECT_EQ(out.code, 0);
}

TEST(ErrorStore, ClearLeavesEmptyObject) {
  atat::ErrorStore store;
  zuerr::Status error;
  makeStatus(error, kFirstError, "{\"a\":1}");
  store.setLastError(error);
  store.clear();
  char buffer[8];
  // The 3 is the two characters of {} plus the terminator.
  EXPECT_EQ(store.getLastErrorJSON(buffer, sizeof buffer), 3u);
  EXPECT_STREQ(buffer, "{}");
  EXPECT_EQ(store.getLastErrorJSONString(), "{}");
  zuerr::Status out;
  // After clear the text is {}, but getLastError still reports that no error is held.
  EXPECT_FALSE(store.getLastError(out));
}

TEST(ErrorStore, KeepsFirstErrorUntilClearedAndPrefersErrorsOverWarnings) {
  struct Row {
    const char* name;
    std::int32_t firstCode;
    std::int32_t secondCode;
    bool clearBetween;
    std::int32_t keptCode;
    std::string keptText;
  };
  // The second setLastError returns true exactly when its status is the one kept. An error blocks
  // a later error until clear, and a warning is replaced by an error, but an error is not replaced
  // by a warning.
  const Row rows[] = {
      {"ErrorThenError", kFirstError, kSecondError, false, kFirstError, "{\"n\":1}"},
      {"ErrorClearError", kFirstError, kSecondError, true, kSecondError, "{\"n\":2}"},
      {"WarningThenError", kWarning, kSecondError, false, kSecondError, "{\"n\":2}"},
      {"ErrorThenWarning", kFirstError, kWarning, false, kFirstError, "{\"n\":1}"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    atat::ErrorStore store;
    zuerr::Status first, second;
    makeStatus(first, row.firstCode, "{\"n\":1}");
    makeStatus(second, row.secondCode, "{\"n\":2}");
    EXPECT_TRUE(store.setLastError(first));
    if (row.clearBetween) store.clear();
    EXPECT_EQ(store.setLastError(second), row.keptCode == row.secondCode);
    zuerr::Status out;
    EXPECT_TRUE(store.getLastError(out));
    EXPECT_EQ(out.code, row.keptCode);
    EXPECT_STREQ(out.text, row.keptText.c_str());
    EXPECT_EQ(store.getLastErrorJSONString(), row.keptText);
  }
}

TEST(ErrorStore, CopyOutReportsLengthPlusOneAndTruncatesToBuffer) {
  atat::ErrorStore store;
  zuerr::Status error;
  makeStatus(error, kFirstError, "{\"a\":\"bc\"}");  // 10 characters
  store.setLastError(error);
  struct Row {
    std::uint64_t size;
    bool nullBuffer;
    std::string copied;  // what the buffer holds afterwards
  };
  // The text has 10 characters, so every call returns 11. Size 5 copies 4 characters plus a
  // terminator, size 1 copies only the terminator, and sizes 11 and above copy the whole text.
  // Size 0 or a null buffer leaves the buffer untouched.
  const Row rows[] = {
      {5, false, "{\"a\""},          {1, false, ""},          {11, false, "{\"a\":\"bc\"}"},
      {64, false, "{\"a\":\"bc\"}"}, {0, false, "untouched"}, {64, true, "untouched"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.size);
    char buffer[64] = "untouched";
    EXPECT_EQ(store.getLastErrorJSON(row.nullBuffer ? nullptr : buffer, row.size), 11u);
    EXPECT_EQ(std::string(buffer), row.copied);
  }
}

class CountedSession : public atat::Session {
 public:
  explicit CountedSession(bool* destroyed) : destroyed_(destroyed) {}
  ~CountedSession() override { *destroyed_ = true; }
  const char* getResourceName() const override { return "PXI1Slot2"; }

 private:
  bool* destroyed_;
};

TEST(Session, ReleaseOfLastReferenceDeletesButDecrementDoesNot) {
  bool destroyed = false;
  auto* session = new CountedSession(&destroyed);
  // The count starts at 0 and incrementRefCount returns the new value. Bringing it back to 0 with
  // decrementRefCount does not delete the object.
  EXPECT_EQ(session->incrementRefCount(), 1);
  EXPECT_EQ(session->decrementRefCount(), 0);
  EXPECT_FALSE(destroyed);
  // Two addRefs raise the count to 2. The first release leaves 1, and the second reaches 0 and
  // deletes the session. A release of nullptr is accepted.
  atat::Session::addRef(session);
  atat::Session::addRef(session);
  atat::Session::release(session);
  EXPECT_FALSE(destroyed);
  atat::Session::release(session);
  EXPECT_TRUE(destroyed);
  atat::Session::release(nullptr);
}

TEST(Session, WaitReturnsAtOnceWithAtMostOneReference) {
  bool destroyed = false;
  CountedSession session(&destroyed);
  // With the count at 0 and then at 1 the wait must return without blocking; otherwise the test
  // would hang.
  session.waitUntilRefCountIsOne();
  session.incrementRefCount();
  session.waitUntilRefCountIsOne();
  session.decrementRefCount();
}

TEST(Session, WaitEndsOnlyAfterTheOtherReferenceIsReleased) {
  bool destroyed = false;
  CountedSession session(&destroyed);
  session.incrementRefCount();  // the closer's own reference
  session.incrementRefCount();  // a call in flight on another thread

  // The caller thread waits until the main thread is about to wait, then sets released before its
  // decrement. If released is true when the wait ends, the wait did not end before that decrement.
  std::mutex mutex;
  std::condition_variable changed;
  bool waiting = false;
  std::atomic<bool> released{false};
  bool releasedWhenWaitEnded = false;

  std::thread caller([&] {
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return waiting; });
    }
    released = true;
    session.decrementRefCount();
  });

  {
    std::lock_guard<std::mutex> lock(mutex);
    waiting = true;
  }
  changed.notify_all();
  session.waitUntilRefCountIsOne();
  releasedWhenWaitEnded = released;
  caller.join();

  EXPECT_TRUE(releasedWhenWaitEnded);
  // The closer's own reference is still held after the wait; dropping it brings the count to 0.
  EXPECT_EQ(session.decrementRefCount(), 0);
}

// The wait polls: it must notice the release within a few polls, not after a long sleep.
TEST(Session, WaitEndsPromptlyAfterTheLastRelease) {
  bool destroyed = false;
  CountedSession session(&destroyed);
  session.incrementRefCount();  // the closer's own reference
  session.incrementRefCount();  // a call in flight
  std::atomic<std::int64_t> releasedAt{0};
  std::thread caller([&] {
    // The sleep makes the wait really block. releasedAt is taken just before the decrement, and
    // the lag from then to the end of the wait must stay under 500 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    releasedAt = std::chrono::steady_clock::now().time_since_epoch().count();
    session.decrementRefCount();
  });
  session.waitUntilRefCountIsOne();
  const auto endedAt = std::chrono::steady_clock::now().time_since_epoch().count();
  caller.join();
  const auto lag = std::chrono::steady_clock::duration(endedAt - releasedAt.load());
  EXPECT_LT(lag, std::chrono::milliseconds(500));
  EXPECT_EQ(session.decrementRefCount(), 0);
}

TEST(Session, InterruptingTheClosingThreadDoesNotEndTheWait) {
  bool destroyed = false;
  CountedSession session(&destroyed);
  session.incrementRefCount();  // the closer's own reference
  session.incrementRefCount();  // a call in flight

  std::mutex mutex;
  std::condition_variable changed;
  bool interruptPending = false;
  bool waitEnded = false;
  bool endedByInterruption = false;

  // The closer is a boost::thread so that it can be interrupted. The interrupt is requested before
  // interruptPending is set, so it is already pending when the closer enters the wait.
  boost::thread closer([&] {
    {
      // A condition variable of the standard library is no interruption point: the request
      // stays pending until the wait's first sleep.
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait(lock, [&] { return interruptPending; });
    }
    bool interrupted = false;
    try {
      session.waitUntilRefCountIsOne();
    } catch (const boost::thread_interrupted&) {
      interrupted = true;
    }
    std::lock_guard<std::mutex> lock(mutex);
    waitEnded = true;
    endedByInterruption = interrupted;
    changed.notify_all();
  });

  closer.interrupt();
  {
    std::lock_guard<std::mutex> lock(mutex);
    interruptPending = true;
  }
  changed.notify_all();
  {
    // An interrupted wait would end at its first sleep; a sound one only after the release below.
    std::unique_lock<std::mutex> lock(mutex);
    // wait_for returning false after 50 ms shows the closer was still waiting while the other
    // reference was held.
    EXPECT_FALSE(changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return waitEnded; }));
  }
  session.decrementRefCount();
  closer.join();

  EXPECT_TRUE(waitEnded);
  // After the decrement the wait returns normally, without throwing boost::thread_interrupted.
  EXPECT_FALSE(endedByInterruption);
}

}  // namespace
