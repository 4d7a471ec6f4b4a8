/*
 * Tests the cross-process auto-close parts over the private state directory. These parts are the
 * shared objects named per session key, the watcher thread that serves close requests, the
 * signaller that releases a watcher or asks it to close, and AutoCloseManager, which joins them to
 * a close function. recordClose serves as the close function and logs session numbers under a
 * mutex. takeCalls swaps that log out, so each check sees only the calls made since the last take.
 * The fixture reads and writes the shared state word under the shared memory's lock, on a fresh
 * handle each time.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "support/zuapal/tThreadController.h"
#include "tests/zuslid/SessionTestSupport.h"
#include "tests/zuslid/SlidTestSupport.h"
#include "zuslid/autoClose/AutoCloseManager.h"
#include "zuslid/processChecker/ProcessChecker.h"
#include "zuslid/utilities/MutexCrossProcess.h"

namespace {

using Objects = zuslid::CrossProcessAutoCloseSharedObjectsFactory<unsigned int>;
using ThreadFactory = zuslid::CrossProcessAutoCloseThreadFactory<unsigned int, int>;
using SignallerFactory = zuslid::CrossProcessAutoCloseThreadSignallerFactory<unsigned int, int>;
using Manager = zuslid::AutoCloseManager<unsigned int, int>;

// Watcher threads call recordClose, so the log is guarded.
std::mutex callsMutex;
std::vector<unsigned int> calls;

int recordClose(unsigned int session) {
  std::lock_guard<std::mutex> guard(callsMutex);
  calls.push_back(session);
  return 0;
}

std::vector<unsigned int> takeCalls() {
  std::lock_guard<std::mutex> guard(callsMutex);
  std::vector<unsigned int> taken;
  taken.swap(calls);
  return taken;
}

// The auto-close parts of this process, over the test's state directory.
class AutoClose : public zuslid_test::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    // Drops calls left by an earlier test.
    takeCalls();
    zuslid::ProcessChecker checker;
    const zuslid::ProcessIdentity self = checker.getProcessStartTime(status);
    // Session 1, created and opened by this process. As the naming test shows, the fourth and
    // fifth fields are the ones that appear in object names.
    key = zuslid::SessionKey{1, self.processId, self.startTime, self.processId, self.startTime};
    threads.setCloseFunction(recordClose, status);
  }

  std::uint32_t state() {
    std::unique_ptr<zuslid::CrossProcessAutoCloseSharedObjectsInterface> shared(objects.create(key, status));
    zuslid::ScopedLock lock(*shared->getSharedMemory(), status);
    // The lock keeps the read from racing a watcher that changes the word.
    return zuslid::readAutoCloseState(shared->getSharedMemory(), status);
  }
  void setState(std::uint32_t value) {
    std::unique_ptr<zuslid::CrossProcessAutoCloseSharedObjectsInterface> shared(objects.create(key, status));
    zuslid::ScopedLock lock(*shared->getSharedMemory(), status);
    zuslid::writeAutoCloseState(shared->getSharedMemory(), value);
  }

  zuerr::Status status;
  zuslid::SessionKey key;
  // Members are built in declaration order, so status exists before objects, and objects exists
  // before threads and signallers, which are given it.
  Objects objects{"wavexSessionInformation", 4, status};
  ThreadFactory threads{"wavexSessionInformation", objects, status};
  SignallerFactory signallers{objects};
};

TEST_F(AutoClose, ObjectsAreNamedAfterSessionAndCreator) {
  zuhtl::String name;
  const zuslid::SessionKey example{1, 5, 6, 77, 123};
  Objects::objectName("wavexSessionInformation", "CrossProcessAutoCloseThreadSemaphore", example, name,
                      status);
  EXPECT_STREQ(name.c_str(), "wavexSessionInformationCrossProcessAutoCloseThreadSemaphore_1_77_123");
  // Session 0xFFFFFFFF prints as -1. The start time 0x1FFFFFFFF is cut to 0xFFFFFFFF and prints as
  // -1 too, while the second and third fields never appear.
  const zuslid::SessionKey large{0xFFFFFFFFll, 5, 6, 77, 0x1FFFFFFFFull};
  Objects::objectName("b", "K", large, name, status);
  EXPECT_STREQ(name.c_str(), "bK_-1_77_-1");
}

TEST_F(AutoClose, ReleasingAnArmedWatcherWakesItWithoutClosing) {
  std::unique_ptr<zuslid::CrossProcessAutoCloseThreadInterface<unsigned int, int>> watcher(
      threads.create(key, status));
  ASSERT_EQ(status.code, 0);
  // Creating the watcher arms the state word before its thread starts.
  EXPECT_EQ(state(), zuslid::kAutoCloseArmed);
  wavex4410::nZUAPAL000::tThreadController controller;
  nZUAPALS100::tStatus platform;
  controller.start(watcher.get(), &platform);
  ASSERT_FALSE(platform.isError());
  std::unique_ptr<zuslid::CrossProcessAutoCloseThreadSignallerInterface<unsigned int, int>> signaller(
      signallers.create(key, status));
  // true: an armed watcher was there to be woken.
  EXPECT_TRUE(signaller->releaseWatcher(status));
  controller.join();
  // Both threads were woken and joined without closing anything.
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(takeCalls().empty());
}

TEST_F(AutoClose, ReleasingInAnyOtherStateWakesNobody) {
  struct Case {
    std::uint32_t before;
    std::uint32_t after;
  };
  // A release moves a pending close request to released and leaves the released and unset states
  // as they are.
  const Case cases[] = {{zuslid::kAutoCloseCloseRequested, zuslid::kAutoCloseReleased},
                        {zuslid::kAutoCloseReleased, zuslid::kAutoCloseReleased},
                        {zuslid::kAutoCloseUnset, zuslid::kAutoCloseUnset}};
  std::unique_ptr<zuslid::CrossProcessAutoCloseSharedObjectsInterface> shared(objects.create(key, status));
  std::unique_ptr<zuslid::CrossProcessAutoCloseThreadSignallerInterface<unsigned int, int>> signaller(
      signallers.create(key, status));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    setState(c.before);
    EXPECT_FALSE(signaller->releaseWatcher(status));
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(state(), c.after);
    // Nothing was posted to the watcher's semaphore.
    zuerr::Status probe;
    // A zero time-out turns the wait into a probe: false means the semaphore's count was zero.
    EXPECT_FALSE(shared->getSemaphore()->timedWait(0, probe));
    EXPECT_EQ(probe.code, -52007);
  }
}

TEST_F(AutoClose, ACloseRequestIsServedOnTheWatcherThread) {
  std::unique_ptr<zuslid::CrossProcessAutoCloseThreadInterface<unsigned int, int>> watcher(
      threads.create(key, status));
  wavex4410::nZUAPAL000::tThreadController controller;
  nZUAPALS100::tStatus platform;
  controller.start(watcher.get(), &platform);
  std::unique_ptr<zuslid::CrossProcessAutoCloseThreadSignallerInterface<unsigned int, int>> signaller(
      signallers.create(key, status));
  // true: the watcher ran the close and answered. The join shows that its thread has ended, so the
  // call came from the watcher thread.
  EXPECT_TRUE(signaller->requestClose(status));
  controller.join();
  EXPECT_EQ(takeCalls(), std::vector<unsigned int>{1});
  EXPECT_EQ(state(), zuslid::kAutoCloseReleased);
  // The watcher has ended: a second request is told so at once, and nothing is closed.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(signaller->requestClose(status));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(takeCalls().empty());
}

// A request that no watcher answers, by the state word it finds and whether the watcher's
// process lives (here: this process, or one that has ended). Only a close that has begun is
// waited for beyond the answer time, and never beyond the closing limit.
TEST_F(AutoClose, ARequestNobodyAnswersEndsByTheStateItFinds) {
  constexpr std::uint32_t kAnswerMs = 100;
  constexpr std::uint32_t kLimitMs = 400;
  // A child that exits and is reaped leaves a pid of a process that has ended.
  pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  int exitStatus = 0;
  ASSERT_EQ(waitpid(ended, &exitStatus, 0), ended);
  struct Case {
    std::uint32_t state;
    bool creatorLives;
    std::int32_t code;
    std::uint32_t minimumMs;
    std::uint32_t maximumMs;
    bool posted;
  };
  // Armed and close-requested give up after the answer time with -52007. Closing with a living
  // creator is waited for up to the limit. Closing with an ended creator ends after the answer
  // time with code 0. Released returns at once and posts nothing.
  const Case cases[] = {
      {zuslid::kAutoCloseArmed, true, -52007, kAnswerMs, kLimitMs, true},
      {zuslid::kAutoCloseCloseRequested, true, -52007, kAnswerMs, kLimitMs, true},
      {zuslid::kAutoCloseClosing, true, -52007, kLimitMs, 4 * kLimitMs, true},
      {zuslid::kAutoCloseClosing, false, 0, kAnswerMs, kLimitMs, true},
      {zuslid::kAutoCloseReleased, true, 0, 0, kAnswerMs, false},
  };
  std::unique_ptr<zuslid::CrossProcessAutoCloseSharedObjectsInterface> shared(objects.create(key, status));
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << (c.creatorLives ? "" : ", creator ended"));
    setState(c.state);
    // The signaller checks whether this identity is alive, so the ended child's pid stands for a
    // creator that is gone.
    const zuslid::ProcessIdentity creator{c.creatorLives ? key.creatorProcessId : ended, key.creatorStartTime};
    // Built directly to give the short 100 ms answer time and 400 ms limit.
    zuslid::CrossProcessAutoCloseThreadSignaller<unsigned int, int> signaller(objects.create(key, status), creator,
                                                                             kAnswerMs, kLimitMs);
    zuerr::Status requested;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(signaller.requestClose(requested));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(requested.code, c.code);
    EXPECT_GE(waited, std::chrono::milliseconds(c.minimumMs));
    EXPECT_LT(waited, std::chrono::milliseconds(c.maximumMs));
    // A close under way is not asked for again.
    EXPECT_EQ(state(), c.state == zuslid::kAutoCloseArmed ? zuslid::kAutoCloseCloseRequested : c.state);
    zuerr::Status probe;
    // Only a request that was posted leaves a count for the probe to take.
    EXPECT_EQ(shared->getSemaphore()->timedWait(0, probe), c.posted);
  }
}

TEST_F(AutoClose, CountsLeftByAnEarlierSessionOfTheKeyAreDropped) {
  {
    // An answer that came after its requester gave up, and a request nobody served.
    std::unique_ptr<zuslid::CrossProcessAutoCloseSharedObjectsInterface> shared(objects.create(key, status));
    shared->getSemaphore()->post();
    shared->getReciprocalSemaphore()->post();
    std::unique_ptr<zuslid::CrossProcessAutoCloseThreadInterface<unsigned int, int>> watcher(
        threads.create(key, status));
    // Arming emptied both semaphores.
    for (zuslid::SemaphoreInterface* semaphore : {shared->getSemaphore(), shared->getReciprocalSemaphore()}) {
      zuerr::Status probe;
      EXPECT_FALSE(semaphore->timedWait(0, probe));
    }
    wavex4410::nZUAPAL000::tThreadController controller;
    nZUAPALS100::tStatus platform;
    controller.start(watcher.get(), &platform);
    std::unique_ptr<zuslid::CrossProcessAutoCloseThreadSignallerInterface<unsigned int, int>> signaller(
        signallers.create(key, status));
    EXPECT_TRUE(signaller->requestClose(status));
    controller.join();
  }
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(takeCalls(), std::vector<unsigned int>{1})
      << "the answer came from the close, not from a stale count";
}

class AutoCloseManager : public AutoClose {
 protected:
  zuslid::MutexCrossProcess lock{"wavexSessionInformationAutoCloseManagerMutex", status};
};

TEST_F(AutoCloseManager, ADirectCloseCallsOnThisThreadAndMakesNoObjects) {
  // With no watcher started, closeSession calls the close function on the calling thread. An empty
  // shm directory shows that no shared objects were made.
  Manager manager("wavexSessionInformation", lock, objects, threads, signallers, status);
  manager.setCloseFunction(recordClose, status);
  manager.closeSession(key, 1, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(takeCalls(), std::vector<unsigned int>{1});
  EXPECT_TRUE(zuslid_test::filesIn(zuslid_test::statePath("shm")).empty());
}

// Every session open hands the close function over again, under the table's lock, while a
// conflict resolution of another thread may be closing a session directly without that lock.
TEST_F(AutoCloseManager, TheCloseFunctionIsHandedOverWhileAnotherThreadCloses) {
  Manager manager("wavexSessionInformation", lock, objects, threads, signallers, status);
  manager.setCloseFunction(recordClose, status);
  constexpr int kCloses = 300;
  std::atomic<bool> go{false};
  // Spinning on go lets both loops start together, so they overlap as much as possible.
  std::thread closer([&] {
    while (!go.load()) {
    }
    for (int i = 0; i < kCloses; ++i) {
      zuerr::Status direct;
      manager.closeSession(key, 1, direct);
      EXPECT_EQ(direct.code, 0);
    }
  });
  go = true;
  for (int i = 0; i < kCloses; ++i) manager.setCloseFunction(recordClose, status);
  closer.join();
  EXPECT_EQ(status.code, 0);
  // Every direct close reached recordClose while the function was being handed over again and
  // again.
  EXPECT_EQ(takeCalls().size(), static_cast<std::size_t>(kCloses));
}

TEST_F(AutoCloseManager, WithoutACloseFunctionNothingIsCalled) {
  Manager manager("wavexSessionInformation", lock, objects, threads, signallers, status);
  // With no close function set, callCloseFunction returns -52003, and each of the three operations
  // below raises the same status.
  EXPECT_EQ(manager.callCloseFunction(key), -52003);
  const std::string expected =
      "[{\"type\":\"elaboration\",\"usage\":\"You must set the CloseFunctionPtr prior to calling any "
      "functions.\"}]";
  for (int operation = 0; operation < 3; ++operation) {
    SCOPED_TRACE(operation);
    zuerr::Status refused;
    if (operation == 0) manager.startWatcher(key, refused);
    if (operation == 1) manager.stopWatcher(key, refused);
    if (operation == 2) manager.closeSession(key, 1, refused);
    const zuslid_test::Raised raised = zuslid_test::raisedOf(refused);
    EXPECT_EQ(raised.code, -52003);
    EXPECT_EQ(raised.errorConstant, "zuapalerr_softwareFaultAPALInternalUseOnly");
    EXPECT_EQ(raised.orderedData, expected);
  }
  EXPECT_EQ(manager.watcherCount(), 0u);
  EXPECT_TRUE(takeCalls().empty());
}

TEST_F(AutoCloseManager, OwnSessionClosedThroughItsWatcher) {
  Manager manager("wavexSessionInformation", lock, objects, threads, signallers, status);
  manager.setCloseFunction(recordClose, status);
  // The key's creator is this process, so its watcher runs here and is counted.
  manager.startWatcher(key, status);
  EXPECT_EQ(manager.watcherCount(), 1u);
  manager.closeSession(key, 2, status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(takeCalls(), std::vector<unsigned int>{1});
  // The watcher answered and ended; its entry is gone.
  EXPECT_EQ(manager.watcherCount(), 0u);
  // The handle may be reused by a later session of this process.
  manager.startWatcher(key, status);
  EXPECT_EQ(manager.watcherCount(), 1u);
  manager.stopWatcher(key, status);
  EXPECT_EQ(manager.watcherCount(), 0u);
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(takeCalls().empty());
}

// The manager's destructor has two armed watchers to release and join.
TEST_F(AutoCloseManager, DestructionReleasesAndJoinsEveryWatcher) {
  {
    Manager manager("wavexSessionInformation", lock, objects, threads, signallers, status);
    manager.setCloseFunction(recordClose, status);
    zuslid::SessionKey second = key;
    second.session = 2;
    manager.startWatcher(key, status);
    manager.startWatcher(second, status);
    EXPECT_EQ(manager.watcherCount(), 2u);
  }
  // Both threads were woken and joined without closing anything.
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(takeCalls().empty());
}

}  // namespace
