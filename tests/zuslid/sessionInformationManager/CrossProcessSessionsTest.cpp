// Sessions of several processes on one device, as the driver's open records them.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "tests/zuslid/SessionTestSupport.h"

namespace {

using zuslid_test::LocalSessions;
using zuslid_test::Peer;

const std::string kRefused = "code=" + std::to_string(static_cast<std::int32_t>(0xBFFA402E));
const std::string kNoSessions =
    "json={\"formatVersion\":2,\"oldestCompatibleFormatVersion\":2,\"sessions\":[]}";

class CrossProcessSessions : public zuslid_test::SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    zuslid_test::writeDevices("name=Dev1 candidate=1 location=" + zuslid_test::locationText(1) +
                              " productId=0x7A55 simulated=0 serial=1A2B\n"
                              "name=Dev2 candidate=1 location=" +
                              zuslid_test::locationText(2) + " productId=0x7A55 simulated=1 serial=1A2C\n");
  }
  static std::string listing(const std::string& resource, pid_t pid, const char* autoClose) {
    std::string channels;
    for (int i = 0; i < 64; ++i) channels += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    return "json={\"formatVersion\":2,\"oldestCompatibleFormatVersion\":2,\"sessions\":[{\"resourceName\":"
           "\"" +
           resource + "\",\"channels\":[" + channels +
           "],\"usesAllChannels\":true,\"coexistenceBehavior\":\"respectAutoCloseBehavior\","
           "\"autoCloseBehavior\":\"" +
           autoClose + "\",\"tokens\":[0,0,0,0],\"priority\":0,\"processID\":" + std::to_string(pid) + "}]}";
  }
  // The owner holds Dev1 as session 1 and its close takes closeMs; the requester's open has
  // asked for that close, and the close function has begun. The bystander has its session
  // bookkeeping ready, so that what it is told next happens at once.
  static void askForASlowClose(Peer& owner, Peer& requester, Peer& bystander, int closeMs,
                               const std::string& open) {
    ASSERT_EQ(owner.command("slowclose " + std::to_string(closeMs)), "ok");
    ASSERT_EQ(owner.command("open Dev1 1 2 0"), "code=0");
    ASSERT_EQ(bystander.command("list Dev2"), kNoSessions);
    ASSERT_TRUE(requester.send(open));
    ASSERT_TRUE(owner.waitClosing(1));
  }
};

TEST_F(CrossProcessSessions, ASecondProcessIsRefusedTheDevice) {
  Peer first;
  Peer second;
  ASSERT_EQ(first.command("open Dev1 1 1 0"), "code=0");
  EXPECT_EQ(second.command("open Dev1 1 1 0"), kRefused);
  // Another device is free.
  EXPECT_EQ(second.command("open Dev2 1 1 0"), "code=0");
  EXPECT_EQ(second.command("list Dev1"), listing("Dev1", first.pid(), "fromSameProcess"));
}

TEST_F(CrossProcessSessions, ASecondProcessClosesASessionThatAllowsIt) {
  Peer first;
  Peer second;
  ASSERT_EQ(first.command("open Dev1 1 2 0"), "code=0");
  EXPECT_EQ(second.command("open Dev1 1 1 0"), "code=0");
  EXPECT_TRUE(first.waitClosed(1));
  EXPECT_EQ(first.command("list Dev1"), listing("Dev1", second.pid(), "fromSameProcess"));
  // The first process takes the device back the same way only if the second allows it.
  EXPECT_EQ(first.command("open Dev1 7 2 0"), kRefused);
}

TEST_F(CrossProcessSessions, AKilledProcessLeavesItsRecordUntilTheNextOpen) {
  Peer first;
  ASSERT_EQ(first.command("open Dev1 1 0 0"), "code=0");
  LocalSessions observer;
  ASSERT_EQ(observer.buildCode(), 0);
  const std::uint32_t used = observer.usedBytes();
  EXPECT_NE(used, 0u);
  first.kill();
  // Nobody purged it yet: the record stands.
  EXPECT_EQ(observer.usedBytes(), used);
  // The next process purges it when it builds its manager, and takes the device.
  Peer second;
  EXPECT_EQ(second.command("open Dev1 1 0 0"), "code=0");
  EXPECT_EQ(observer.usedBytes(), used) << "the dead record went, the new one of the same size came";
  EXPECT_EQ(second.command("list Dev1"), listing("Dev1", second.pid(), "never"));
}

TEST_F(CrossProcessSessions, TheNextProcessPurgesDeadRecordsWhateverDeviceItUses) {
  Peer first;
  ASSERT_EQ(first.command("open Dev1 1 0 0"), "code=0");
  LocalSessions observer;
  EXPECT_NE(observer.usedBytes(), 0u);
  first.kill();
  // Listing another device reads none of Dev1's records: the purge at start erased them.
  Peer second;
  EXPECT_EQ(second.command("list Dev2"), kNoSessions);
  EXPECT_EQ(observer.usedBytes(), 0u);
}

TEST_F(CrossProcessSessions, AProcessThatEndsTakesItsRecordsAndWatchersAlong) {
  LocalSessions observer;
  {
    Peer first;
    ASSERT_EQ(first.command("open Dev1 1 2 0"), "code=0");
    ASSERT_EQ(first.command("open Dev2 2 1 0"), "code=0");
    EXPECT_NE(observer.usedBytes(), 0u);
    EXPECT_EQ(first.finish(), 0);
  }
  EXPECT_EQ(observer.usedBytes(), 0u);
}

// Processes that find the same session while its watcher is already closing it all wait for
// that one close; each is answered, and then one of them holds the device.
TEST_F(CrossProcessSessions, EveryProcessThatAsksForTheSameCloseIsAnswered) {
  Peer owner;
  Peer first;
  Peer second;
  ASSERT_NO_FATAL_FAILURE(askForASlowClose(owner, first, second, 500, "open Dev1 2 2 0"));
  // The owner's record stays until its close has finished: the second finds it too.
  ASSERT_TRUE(second.send("open Dev1 3 2 0"));
  EXPECT_EQ(first.reply(), "code=0");
  EXPECT_EQ(second.reply(), "code=0");
  EXPECT_TRUE(owner.waitClosed(1));
  // Whichever recorded its session last closed the other's.
  const std::string listed = owner.command("list Dev1");
  const bool firstHolds = listed == listing("Dev1", first.pid(), "fromAnyProcess");
  EXPECT_TRUE(firstHolds || listed == listing("Dev1", second.pid(), "fromAnyProcess")) << listed;
  EXPECT_TRUE(firstHolds ? second.waitClosed(3) : first.waitClosed(2));
}

// The watcher's close takes the table's lock to remove the record, and another process may hold
// that lock for long (the driver's open keeps it until the device is initialised). The process
// that asked waits for the close that has begun instead of giving up after its answer time.
TEST_F(CrossProcessSessions, AnOpenWaitsForACloseThatWaitsForTheTable) {
  Peer owner;
  Peer requester;
  Peer holder;
  ASSERT_NO_FATAL_FAILURE(askForASlowClose(owner, requester, holder, 300, "open Dev1 2 1 0"));
  ASSERT_EQ(holder.command("hold"), "holding");
  // Half as long again as the answer time: the requester has not given up.
  EXPECT_EQ(requester.reply(1500), "");
  ASSERT_TRUE(holder.send("release"));
  EXPECT_EQ(holder.reply(), "released");
  EXPECT_EQ(requester.reply(), "code=0");
  EXPECT_TRUE(owner.waitClosed(1));
  EXPECT_EQ(owner.command("list Dev1"), listing("Dev1", requester.pid(), "fromSameProcess"));
}

// An open inside another open (a scope's accessory) still holds the table after letting go of
// its own level. A session that only its watcher may close could not have its record removed
// meanwhile: the device is refused at once and the session stays; once the outer open has
// ended, the same open closes it.
TEST_F(CrossProcessSessions, AnOpenInsideAnotherOpenIsRefusedWhatOnlyAWatcherCanClose) {
  Peer owner;
  ASSERT_EQ(owner.command("open Dev1 1 2 0"), "code=0");
  const std::string recorded = owner.command("list Dev1");
  LocalSessions local;
  ASSERT_EQ(local.buildCode(), 0);
  {
    zuerr::Status status;
    zuslid::ScopedLock outer(local.manager(), status);
    ASSERT_EQ(status.code, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(local.resolve(1), static_cast<std::int32_t>(0xBFFA402E));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  }
  EXPECT_EQ(owner.command("list Dev1"), recorded);
  EXPECT_EQ(local.resolve(1), 0);
  EXPECT_TRUE(owner.waitClosed(1));
}

TEST_F(CrossProcessSessions, AFrameworkThatFailsToStartFailsEveryLookup) {
  setenv("ZUSYSAPI_INSTANTIATE_RESULT", "-2147467259", 1);
  Peer peer;
  unsetenv("ZUSYSAPI_INSTANTIATE_RESULT");
  const std::string notFound = "code=" + std::to_string(static_cast<std::int32_t>(0xBFFA0060));
  EXPECT_EQ(peer.command("open Dev1 1 1 0"), notFound);
  EXPECT_EQ(peer.command("open Dev1 1 1 0"), notFound);
}

TEST_F(CrossProcessSessions, AnUnknownResourceIsNotRecorded) {
  Peer peer;
  EXPECT_EQ(peer.command("open Dev9 1 1 0"), "code=" + std::to_string(static_cast<std::int32_t>(0xBFFA0060)));
  EXPECT_EQ(peer.command("list Dev1"), kNoSessions);
}

}  // namespace
