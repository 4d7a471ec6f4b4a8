// The registries' reader/writer protocol and their lookups.
#include "miivi/SessionRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "miivi/IviWrapper.h"
#include "support/zuerr/Exception.h"

namespace {

// Counts live instances through a shared counter, so a test can see exactly when the registry lets
// go of a session.
struct Counted : miivi::Session {
  explicit Counted(int* alive) : Session(nullptr, 0, false), alive_(alive) { ++*alive_; }
  ~Counted() override { --*alive_; }
  int* alive_;
};

// Runs f on its own thread and reports whether it finished within the limit. A blocked nested read
// shows up as false here.
template <typename F>
bool finishesWithin(F&& f, std::chrono::seconds limit) {
  auto done = std::async(std::launch::async, std::forward<F>(f));
  return done.wait_for(limit) == std::future_status::ready;
}

// An unknown handle gives nullptr from findSession, while getSession throws with the status and an
// error constant in what(). Handles 0, 0xFFFFFFFF and 7 all act as ordinary keys.
TEST(SessionRegistry, LookupsOfUnknownHandlesAndEveryHandleAsAKey) {
  miivi::SessionRegistry<miivi::Session> registry;
  EXPECT_EQ(registry.findSession(5), nullptr);
  try {
    registry.getSession(5);
    ADD_FAILURE();
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(e.status.code, static_cast<std::int32_t>(0xBFFA1190u));
    EXPECT_NE(std::string(e.what()).find("\"error_constant\":\"ivierrors::ERR_INVALID_SESSION_HANDLE\""),
              std::string::npos);
  }
  // The failed getSession left no read open behind it.
  EXPECT_EQ(registry.readers(), 0);
  int alive = 0;
  for (std::uint32_t vi : {0u, 0xFFFFFFFFu, 7u}) registry.registerSession(vi, std::make_shared<Counted>(&alive));
  EXPECT_EQ(alive, 3);
  for (std::uint32_t vi : {0u, 0xFFFFFFFFu, 7u}) EXPECT_NE(registry.getSession(vi), nullptr);
  EXPECT_EQ(registry.findSession(8), nullptr);
  // Removing a handle that was never registered is quiet and destroys nothing.
  registry.unregisterSession(8);
  EXPECT_EQ(alive, 3);
}

// A second registration under handle 3 is dropped: alive falls to 1 once `second` leaves its
// scope, and getSession still returns `first`. Unregistering removes the entry, but the object
// lives until the last shared_ptr holder lets go.
TEST(SessionRegistry, ASecondRegistrationKeepsTheFirstAndRemovalWaitsForTheLastHolder) {
  miivi::SessionRegistry<miivi::Session> registry;
  int alive = 0;
  auto first = std::make_shared<Counted>(&alive);
  registry.registerSession(3, first);
  {
    auto second = std::make_shared<Counted>(&alive);
    registry.registerSession(3, second);
    EXPECT_EQ(alive, 2);
  }
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(registry.getSession(3), first);
  first.reset();
  auto held = registry.getSession(3);
  registry.unregisterSession(3);
  EXPECT_EQ(registry.findSession(3), nullptr);
  EXPECT_EQ(alive, 1);
  held.reset();
  EXPECT_EQ(alive, 0);
}

// This thread holds a read while another thread waits to write. A second, nested read on this
// thread must still get in, or the two would wait on each other forever.
TEST(SessionRegistry, NestedReadsFinishWhileAWriterWaitsAndTheWriterThenRuns) {
  miivi::ReaderWriterLock lock;
  std::atomic<int> writerState{0};  // 1 about to wait, 2 inside
  lock.beginRead();
  std::thread writer([&] {
    writerState = 1;
    lock.beginWrite();
    writerState = 2;
    lock.endWrite();
  });
  while (writerState.load() != 1) std::this_thread::yield();
  // The writer waits (or is about to); a nested read on this thread must not.
  EXPECT_TRUE(finishesWithin(
      [&] {
        lock.beginRead();
        lock.endRead();
      },
      std::chrono::seconds(5)));
  // The writer cannot enter while the outer read is held.
  EXPECT_EQ(writerState.load(), 1);
  // Only after this last endRead can the writer get in and reach state 2.
  lock.endRead();
  writer.join();
  EXPECT_EQ(writerState.load(), 2);
}

// Another thread keeps registering and removing handle 2, so writers wait again and again. The
// 20000 lookups of handle 1 must all finish, which needs getSession's internal read to get through
// while a writer waits.
TEST(SessionRegistry, GetSessionNestsItsReadWhileAWriterWaits) {
  miivi::SessionRegistry<miivi::Session> registry;
  int alive = 0;
  registry.registerSession(1, std::make_shared<Counted>(&alive));
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    while (!stop) {
      registry.registerSession(2, std::make_shared<Counted>(&alive));
      registry.unregisterSession(2);
    }
  });
  EXPECT_TRUE(finishesWithin(
      [&] {
        for (int i = 0; i < 20000; ++i) registry.getSession(1);
      },
      std::chrono::seconds(20)));
  stop = true;
  writer.join();
  // Every getSession ended its read, so no reader is left open.
  EXPECT_EQ(registry.readers(), 0);
}

}  // namespace
