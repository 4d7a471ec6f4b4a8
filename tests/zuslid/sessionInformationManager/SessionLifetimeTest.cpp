// How sessions of other processes end: a process that exits while it is asked to close, an
// owner whose shared state word was written by someone else, and what a closed session leaves
// behind (threads, descriptors, files and semaphores).

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/zuslid/SessionTestSupport.h"
#include "tests/zuslid/SlidTestSupport.h"
#include "zuslid/sharedMemory/GrowableSharedMemory.h"

namespace {

using zuslid_test::LocalSessions;
using zuslid_test::Peer;
using zuslid_test::statePath;

// The files of the session table itself, which stay while the machine runs.
const std::vector<std::string> kTableLocks = {"wavexSessionInformationAutoCloseManagerMutex",
                                              "wavexSessionInformationMutex"};

class SessionLifetime : public zuslid_test::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    zuslid_test::writeDevices("name=Dev1 candidate=1 location=" + zuslid_test::locationText(1) +
                              " productId=0x7A55 simulated=0 serial=1A2B\n"
                              "name=Dev2 candidate=1 location=" +
                              zuslid_test::locationText(2) + " productId=0x7A55 simulated=1 serial=1A2C\n");
  }

  static void writeStateWord(const std::string& file, std::uint32_t value) {
    const int fd = open((statePath("shm") + "/" + file).c_str(), O_WRONLY);
    ASSERT_GE(fd, 0) << file;
    ASSERT_EQ(pwrite(fd, &value, sizeof value, 0), static_cast<ssize_t>(sizeof value));
    close(fd);
  }

  static std::uint64_t field(const std::string& text, const std::string& name) {
    const std::size_t at = text.find(name + "=");
    return at == std::string::npos ? 0 : std::strtoull(text.c_str() + at + name.size() + 1, nullptr, 10);
  }
};

TEST_F(SessionLifetime, AProcessThatEndsWhileClosingAtAnotherProcessRequestFinishesTheClose) {
  Peer owner;
  Peer requester;
  ASSERT_EQ(owner.command("slowclose 300"), "ok");
  ASSERT_EQ(owner.command("open Dev1 1 2 0"), "code=0");
  ASSERT_TRUE(requester.send("open Dev1 1 1 0"));
  // The owner's watcher is in the close function when the owner's main thread returns.
  ASSERT_TRUE(owner.waitClosing(1));
  EXPECT_EQ(owner.finish(), 0) << "the owner ended cleanly";
  EXPECT_TRUE(owner.waitClosed(1)) << "the close that had begun was finished";
  EXPECT_EQ(requester.reply(), "code=0") << "the requester was answered and got the device";
}

// Anyone may write the 0666 state file, and a requester killed between writing its request and
// waking the watcher leaves "closeRequested" behind: the owner still ends, and then so does
// every other process's open.
TEST_F(SessionLifetime, AnOwnerEndsWhateverItsStateWordSays) {
  const std::uint32_t words[] = {0, 1, 2, 3, 7};
  for (std::uint32_t word : words) {
    SCOPED_TRACE(word);
    Peer owner;
    ASSERT_EQ(owner.command("open Dev1 1 2 0"), "code=0");
    writeStateWord(zuslid_test::stateFileName(1, owner.identity()), word);
    EXPECT_EQ(owner.finish(3000), 0);
    Peer next;
    EXPECT_EQ(next.command("open Dev1 2 1 0"), "code=0");
    EXPECT_EQ(next.command("close 2"), "code=0");
  }
}

TEST_F(SessionLifetime, AnOwnerClosesItsOwnSessionWhateverItsStateWordSays) {
  const std::uint32_t words[] = {0, 1, 3, 7};
  Peer owner;
  for (std::uint32_t word : words) {
    SCOPED_TRACE(word);
    ASSERT_EQ(owner.command("open Dev1 1 2 0"), "code=0");
    writeStateWord(zuslid_test::stateFileName(1, owner.identity()), word);
    EXPECT_EQ(owner.command("close 1"), "code=0");
    EXPECT_EQ(zuslid_test::sessionObjectsOf(owner.pid()), std::vector<std::string>{});
  }
  EXPECT_EQ(owner.finish(3000), 0);
}

TEST_F(SessionLifetime, SessionsClosedByAnotherProcessLeaveNoThreadsOrDescriptors) {
  Peer owner;
  Peer taker;
  std::string before;
  constexpr std::uint32_t kRounds = 12;
  for (std::uint32_t session = 1; session <= kRounds + 1; ++session) {
    SCOPED_TRACE(session);
    ASSERT_EQ(owner.command("open Dev1 " + std::to_string(session) + " 2 0"), "code=0");
    ASSERT_EQ(taker.command("open Dev1 " + std::to_string(session) + " 1 0"), "code=0");
    ASSERT_TRUE(owner.waitClosed(session));
    ASSERT_EQ(taker.command("close " + std::to_string(session)), "code=0");
    // The first round builds what every process keeps.
    if (session == 1) before = owner.command("resources");
  }
  const std::string after = owner.command("resources");
  // A watcher's stack is 8 MiB; the one that served the last request may not be joined yet.
  EXPECT_LE(field(after, "fds"), field(before, "fds") + 2) << before << " / " << after;
  EXPECT_LT(field(after, "vm"), field(before, "vm") + 40 * 1024) << before << " / " << after;
}

TEST_F(SessionLifetime, SessionObjectsAreRemovedByTheirLastUser) {
  pid_t owners[2];
  {
    Peer owner;
    Peer taker;
    owners[0] = owner.pid();
    owners[1] = taker.pid();
    // Closed by its own process, and closed at another process's request.
    ASSERT_EQ(owner.command("open Dev2 1 2 0"), "code=0");
    ASSERT_EQ(owner.command("close 1"), "code=0");
    EXPECT_TRUE(zuslid_test::sessionObjectsOf(owner.pid()).empty());
    ASSERT_EQ(owner.command("open Dev1 2 2 0"), "code=0");
    EXPECT_EQ(zuslid_test::sessionObjectsOf(owner.pid()).size(), 4u) << "state file, its lock, two semaphores";
    ASSERT_EQ(taker.command("open Dev1 3 2 0"), "code=0");
    ASSERT_TRUE(owner.waitClosed(2));
    // Killed while it holds a session: nothing of it can let go.
    taker.kill();
    EXPECT_EQ(zuslid_test::sessionObjectsOf(owners[1]).size(), 4u);
    EXPECT_EQ(owner.finish(), 0);
  }
  // The next process to build its manager removes what the killed one left.
  { LocalSessions next; }
  for (pid_t pid : owners) EXPECT_EQ(zuslid_test::sessionObjectsOf(pid), std::vector<std::string>{});
  EXPECT_EQ(zuslid_test::filesIn(statePath("lock")), kTableLocks);
}

TEST_F(SessionLifetime, ARecordWhoseCreatorEndedIsStaleThoughItsOwnerLives) {
  LocalSessions sessions;
  zuerr::Status status;
  zuslid::ProcessChecker checker;
  const zuslid::ProcessIdentity self = checker.getProcessStartTime(status);
  {
    Peer creator;
    ASSERT_EQ(creator.command("openfor Dev1 5 " + std::to_string(self.processId) + " " +
                              std::to_string(self.startTime) + " 1"),
              "code=0");
    zuslid::ScopedLock lock(sessions.manager(), status);
    EXPECT_TRUE(sessions.manager().isDeviceReserved(lock, LocalSessions::device(1), status));
    creator.kill();
  }
  {
    zuslid::ScopedLock lock(sessions.manager(), status);
    EXPECT_FALSE(sessions.manager().isDeviceReserved(lock, LocalSessions::device(1), status));
  }
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(sessions.usedBytes(), 0u) << "the stale record was erased";
}

TEST_F(SessionLifetime, AFailedAppendOfAWatchedSessionLeavesNoWatcher) {
  LocalSessions sessions;
  // A record too large for the table's largest contents.
  const std::string name(zuslid::GrowableSharedMemory::kMaximumContents, 'n');
  EXPECT_EQ(sessions.add(1, 1, 2, 0, 0, 0, 0xFFFFFFFFu, name.c_str()), static_cast<std::int32_t>(0xBFFA0013));
  EXPECT_EQ(sessions.autoClose().watcherCount(), 0u);
  EXPECT_EQ(sessions.usedBytes(), 0u);
  EXPECT_EQ(zuslid_test::sessionObjectsOf(getpid()), std::vector<std::string>{});
  // The table takes the next session as before.
  EXPECT_EQ(sessions.add(1, 1, 2), 0);
  EXPECT_EQ(sessions.autoClose().watcherCount(), 1u);
}

}  // namespace
