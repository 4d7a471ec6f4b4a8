// The session lock: recursive per thread, nesting across callers, and what disposal does to it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "IviTestSupport.h"

namespace {

using ivitest::EngineSession;
using namespace std::chrono_literals;

// Another thread's lock and unlock of the session; ready when that thread got the lock.
std::future<ViStatus> lockElsewhere(ViSession vi) {
  return std::async(std::launch::async, [vi] {
    ViStatus status = Ivi_LockSession(vi, nullptr);
    if (status == VI_SUCCESS) Ivi_UnlockSession(vi, nullptr);
    return status;
  });
}

// Long enough for a thread that is not held back to take the lock.
constexpr auto kGrace = 50ms;

TEST(Lock, SecondThreadWaitsUntilTheHolderUnlockedAsOftenAsItLocked) {
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_LockSession(vi, nullptr), VI_SUCCESS);
  ASSERT_EQ(Ivi_LockSession(vi, nullptr), VI_SUCCESS);
  std::future<ViStatus> other = lockElsewhere(vi);
  EXPECT_EQ(other.wait_for(kGrace), std::future_status::timeout);
  ASSERT_EQ(Ivi_UnlockSession(vi, nullptr), VI_SUCCESS);
  EXPECT_EQ(other.wait_for(kGrace), std::future_status::timeout);
  ASSERT_EQ(Ivi_UnlockSession(vi, nullptr), VI_SUCCESS);
  EXPECT_EQ(other.get(), VI_SUCCESS);
}

TEST(Lock, EngineCallsOfAnotherThreadWaitForTheHolder) {
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, 1150001, "A", 0, 0, nullptr, nullptr, nullptr), VI_SUCCESS);
  ASSERT_EQ(Ivi_LockSession(vi, nullptr), VI_SUCCESS);
  auto writer =
      std::async(std::launch::async, [vi] { return Ivi_SetAttributeViInt32(vi, "", 1150001, 0, 5); });
  EXPECT_EQ(writer.wait_for(kGrace), std::future_status::timeout);
  EXPECT_EQ(ivitest::readInt32(vi, "", 1150001), 0) << "the holder itself goes on";
  ASSERT_EQ(Ivi_UnlockSession(vi, nullptr), VI_SUCCESS);
  EXPECT_EQ(writer.get(), VI_SUCCESS);
  EXPECT_EQ(ivitest::readInt32(vi, "", 1150001), 5);
}

// Two libraries nest their locks: the outer one holds it without a flag, the inner one passes
// a caller-has-lock flag, which makes a second lock or a second unlock of the same caller do nothing.
TEST(Lock, CallerHasLockFlagNestsOnceAcrossCallers) {
  struct Step {
    bool lock;
    bool withFlag;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool heldAfterwards;
  } cases[] = {
      {"flag lock, unlock", {{true, true}, {false, true}}, false},
      {"flag lock twice, unlock once", {{true, true}, {true, true}, {false, true}}, false},
      {"flag lock, unlock twice", {{true, true}, {false, true}, {false, true}}, false},
      {"outer lock, flag lock and unlock", {{true, false}, {true, true}, {false, true}}, true},
      {"outer lock, flag lock and unlock, outer unlock",
       {{true, false}, {true, true}, {false, true}, {false, false}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineSession session;
    const ViSession vi = session.vi();
    ViBoolean hasLock = VI_FALSE;
    for (const Step& step : c.steps) {
      ViBoolean* flag = step.withFlag ? &hasLock : nullptr;
      ASSERT_EQ(step.lock ? Ivi_LockSession(vi, flag) : Ivi_UnlockSession(vi, flag), VI_SUCCESS);
    }
    EXPECT_EQ(hasLock, VI_FALSE);
    std::future<ViStatus> other = lockElsewhere(vi);
    EXPECT_EQ(other.wait_for(c.heldAfterwards ? kGrace : 10s),
              c.heldAfterwards ? std::future_status::timeout : std::future_status::ready);
    if (c.heldAfterwards) Ivi_UnlockSession(vi, nullptr);
    EXPECT_EQ(other.get(), VI_SUCCESS);
  }
}

TEST(Lock, UnlockWithoutHoldingIsHarmless) {
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_LockSession(vi, nullptr), VI_SUCCESS);
  auto stranger = std::async(std::launch::async, [vi] { return Ivi_UnlockSession(vi, nullptr); });
  EXPECT_EQ(stranger.get(), VI_SUCCESS);
  std::future<ViStatus> other = lockElsewhere(vi);
  EXPECT_EQ(other.wait_for(kGrace), std::future_status::timeout)
      << "a stranger's unlock does not free the lock";
  ASSERT_EQ(Ivi_UnlockSession(vi, nullptr), VI_SUCCESS);
  EXPECT_EQ(other.get(), VI_SUCCESS);
  EXPECT_EQ(Ivi_UnlockSession(vi, nullptr), VI_SUCCESS);
  EXPECT_EQ(Ivi_LockSession(0xFFFFFFu, nullptr), IVI_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(Ivi_UnlockSession(0xFFFFFFu, nullptr), IVI_ERROR_INVALID_SESSION_HANDLE);
  Ivi_ClearErrorInfo(0);
}

// Threads that take turns hand the lock over without losing a waiter (a lost wake-up hangs
// until the test's time-out) and without two holders at once.
TEST(Lock, TurnsOfManyThreadsAreExclusive) {
  EngineSession session;
  const ViSession vi = session.vi();
  constexpr int kThreads = 4;
  constexpr int kRounds = 5000;
  long counter = 0;  // guarded by the session lock alone
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([vi, &counter] {
      for (int i = 0; i < kRounds; ++i) {
        if (Ivi_LockSession(vi, nullptr) != VI_SUCCESS) return;
        ++counter;
        Ivi_UnlockSession(vi, nullptr);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(counter, long{kThreads} * kRounds);
}

TEST(Lock, DisposalReleasesWaitingThreads) {
  ViSession vi = 0;
  ASSERT_EQ(Ivi_SpecificDriverNew("test", "", &vi), VI_SUCCESS);
  ASSERT_EQ(Ivi_LockSession(vi, nullptr), VI_SUCCESS);
  std::future<ViStatus> waiter = lockElsewhere(vi);
  EXPECT_EQ(waiter.wait_for(kGrace), std::future_status::timeout);
  ASSERT_EQ(Ivi_Dispose(vi), VI_SUCCESS);
  EXPECT_EQ(waiter.get(), IVI_ERROR_INVALID_SESSION_HANDLE);
  EXPECT_EQ(Ivi_UnlockSession(vi, nullptr), IVI_ERROR_INVALID_SESSION_HANDLE) << "and no harm after disposal";
}

}  // namespace
