/*
 * Checks how resolveConflictingSessions settles an open on device 1 against the sessions already
 * recorded there. A record may be closed, which lets the open go ahead, or may block the open,
 * which then fails with kReserved, or may be left standing beside it when coexistence, kind or
 * channels allow it. Records come either from a Peer process or from LocalSessions in this
 * process, whose closeCalls lists only the closes made here. Records whose process has died never
 * count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/zuslid/SessionTestSupport.h"
#include "tests/zuslid/SlidTestSupport.h"

namespace {

using zuslid_test::LocalSessions;
using zuslid_test::Peer;

// The code a refused resolution raises; the first test shows it is raised with the constant
// errorCodeIfResourceReserved.
constexpr std::int32_t kReserved = static_cast<std::int32_t>(0xBFFA402E);

class SessionPolicy : public zuslid_test::SessionFixture {
 protected:
  // Only Dev1 is described, so every resolution in these tests targets device 1.
  void SetUp() override {
    SessionFixture::SetUp();
    zuslid_test::writeDevices("name=Dev1 candidate=1 location=" + zuslid_test::locationText(1) +
                              " productId=0x7A55 simulated=0 serial=1A2B\n");
  }
  // The sessions recorded for device 1, by resource name.
  static std::vector<std::string> recorded(LocalSessions& sessions) {
    zuerr::Status status;
    zuslid::ScopedLock lock(sessions.manager(), status);
    // Filled under the table lock taken just above, so the list is a consistent snapshot even
    // while a peer is closing its sessions.
    zuhtl::Vector<zuslid::SessionInfoView<unsigned int>> records;
    sessions.manager().getSessionRecords(lock, LocalSessions::device(1), records, status);
    std::vector<std::string> names;
    for (const auto& view : records) names.push_back(std::to_string(view.session()));
    return names;
  }
};

TEST_F(SessionPolicy, AnotherProcessesSessionThatOnlyItsOwnProcessMayCloseBlocks) {
  Peer peer;
  // The peer's third argument 1 lets only the peer itself close the session, so this process can
  // neither close it nor take the device beside it.
  ASSERT_EQ(peer.command("open Dev1 1 1 0"), "code=0");
  LocalSessions sessions;
  zuerr::Status status;
  {
    zuslid::ScopedLock lock(sessions.manager(), status);
    // The third argument is the code to raise on refusal; the second call below passes 0 for it
    // and gets no error.
    sessions.manager().resolveConflictingSessions(lock, LocalSessions::device(1), kReserved, 0, ~0ull, 0,
                                                  status);
  }
  const zuslid_test::Raised raised = zuslid_test::raisedOf(status);
  EXPECT_EQ(raised.code, kReserved);
  EXPECT_EQ(raised.errorConstant, "errorCodeIfResourceReserved");
  EXPECT_EQ(raised.translator, "mxlator_wavex");
  // The refusal changes nothing: the peer's record is still the only one.
  EXPECT_EQ(recorded(sessions), std::vector<std::string>{"1"});
  EXPECT_TRUE(sessions.closeCalls().empty()) << "nothing was closed";
  // With error code 0 the refusal is silent.
  zuerr::Status silent;
  {
    zuslid::ScopedLock lock(sessions.manager(), silent);
    sessions.manager().resolveConflictingSessions(lock, LocalSessions::device(1), 0, 0, ~0ull, 0, silent);
  }
  EXPECT_EQ(silent.code, 0);
}

TEST_F(SessionPolicy, AHigherPriorityWinsAndTheOtherProcessClosesItsSession) {
  Peer peer;
  ASSERT_EQ(peer.command("open Dev1 1 2 5"), "code=0");
  LocalSessions sessions;
  // The peer holds priority 5, so a priority of 4 is refused while 5 wins below: an equal priority
  // is enough to close the other session.
  EXPECT_EQ(sessions.resolve(1, 4), kReserved);
  EXPECT_EQ(recorded(sessions), std::vector<std::string>{"1"});
  EXPECT_EQ(sessions.resolve(1, 5), 0);
  // The peer allowed any process to close its session (2), so the close happens in the peer
  // through its watcher and not through this process's closeCalls.
  EXPECT_TRUE(peer.waitClosed(1));
  EXPECT_TRUE(recorded(sessions).empty());
  EXPECT_TRUE(sessions.closeCalls().empty());
}

TEST_F(SessionPolicy, SessionsOfThisProcess) {
  struct Case {
    const char* what;
    std::uint32_t autoClose;
    std::uint32_t recordCoexistence;
    std::uint32_t newCoexistence;
    std::int32_t code;
    bool closed;
  };
  // The record's autoClose decides whether it can be closed (1 here directly, 2 through the
  // watcher, 0 never); a coexistence flag on either the record or the new open lets both stand and
  // closes nothing, even where the record could never be closed.
  const Case cases[] = {
      {"same process may close", 1, 0, 0, 0, true},
      {"any process may close, through the watcher", 2, 0, 0, 0, true},
      {"never closed", 0, 0, 0, kReserved, false},
      {"the record allows overlap", 1, 1, 0, 0, false},
      {"the new session allows overlap", 1, 0, 1, 0, false},
      {"overlap allowed even where it could not be closed", 0, 0, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalSessions sessions;
    ASSERT_EQ(sessions.add(1, 1, c.autoClose, 0, 0, c.recordCoexistence), 0);
    EXPECT_EQ(sessions.resolve(1, 0, 0, c.newCoexistence), c.code);
    EXPECT_EQ(sessions.closeCalls(), c.closed ? std::vector<unsigned int>{1} : std::vector<unsigned int>{});
    EXPECT_EQ(recorded(sessions).empty(), c.closed);
  }
}

TEST_F(SessionPolicy, SessionKindsAndChannels) {
  struct Case {
    std::uint32_t recordKind;
    std::uint32_t newKind;
    std::uint64_t newMask;
    bool conflict;
  };
  // The record has kind 0 and channels 0x3. For example, kinds 0 and 1 may share the device, while
  // equal kinds or kind 2 conflict; with kinds 0 and 0, mask 0x4 shares no channel with 0x3 and
  // passes, while 0x2 or 0x3 overlap and conflict.
  const Case cases[] = {{0, 1, ~0ull, false}, {1, 0, ~0ull, false}, {0, 0, ~0ull, true}, {1, 1, ~0ull, true},
                        {2, 0, ~0ull, true},  {0, 2, ~0ull, true},  {2, 1, ~0ull, true}, {0, 0, 0x4, false},
                        {0, 0, 0x3, true},    {0, 0, 0x2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.recordKind << " " << c.newKind << " " << c.newMask);
    LocalSessions sessions;
    // A session that can never be closed: a conflict always refuses.
    ASSERT_EQ(sessions.add(1, 1, 0, 0, c.recordKind, 0, 0xFFFFFFFF, "r", nullptr, 0x3), 0);
    EXPECT_EQ(sessions.resolve(1, 0, c.newKind, 0, c.newMask), c.conflict ? kReserved : 0);
  }
}

TEST_F(SessionPolicy, OneSessionThatMayNotBeClosedKeepsTheOthersOpen) {
  // Both orders are tried so that the refusal does not depend on which record the scan meets
  // first.
  for (const bool closableFirst : {true, false}) {
    SCOPED_TRACE(closableFirst);
    Peer peer;
    const std::string closable = "open Dev1 1 2 0";
    const std::string never = "open Dev1 2 0 0";
    // The peer's second open resolves against its first; different kinds let both stand.
    ASSERT_EQ(peer.command((closableFirst ? closable : never) + " 2"), "code=0");
    ASSERT_EQ(peer.command((closableFirst ? never : closable) + " 2 1"), "code=0");
    LocalSessions sessions;
    // The closable record is not closed either: a blocking record anywhere means nothing is
    // closed.
    EXPECT_EQ(sessions.resolve(1), kReserved);
    // Nothing was closed: both records stand.
    EXPECT_EQ(recorded(sessions).size(), 2u);
  }
}

TEST_F(SessionPolicy, ASessionOfADeadProcessNeverConflicts) {
  Peer peer;
  ASSERT_EQ(peer.command("open Dev1 1 0 9"), "code=0");
  peer.kill();
  LocalSessions sessions;
  // Built after the death: the purge of the build already erased the record.
  EXPECT_EQ(sessions.usedBytes(), 0u);
  Peer second;
  ASSERT_EQ(second.command("open Dev1 1 0 9"), "code=0");
  second.kill();
  // Now the record is only erased by the scan of the first pass.
  EXPECT_NE(sessions.usedBytes(), 0u);
  // The dead process's record is erased while scanning and never conflicts, even with autoClose 0
  // and priority 9.
  EXPECT_EQ(sessions.resolve(1), 0);
  EXPECT_EQ(sessions.usedBytes(), 0u);
  EXPECT_TRUE(sessions.closeCalls().empty());
}

TEST_F(SessionPolicy, ACloseThatLeavesItsRecordStopsTheResolution) {
  LocalSessions sessions;
  // After this call, closes made in this process leave their records in the table.
  sessions.keepRecords();
  sessions.add(1, 1, 1);
  zuerr::Status status;
  {
    zuslid::ScopedLock lock(sessions.manager(), status);
    EXPECT_TRUE(sessions.manager().canResolveConflictingSessions(lock, LocalSessions::device(1), 0, ~0ull, 0,
                                                                 status));
  }
  EXPECT_TRUE(sessions.closeCalls().empty()) << "asking closes nothing";
  // The close of session 1 is made, but its record remains, so the open is still refused.
  EXPECT_EQ(sessions.resolve(1), kReserved);
  EXPECT_EQ(sessions.closeCalls(), std::vector<unsigned int>{1});
}

}  // namespace

namespace {

// Pass 2 lets go of the table lock around every close; a session that may not be closed can be
// recorded meanwhile. The open must then fail rather than take the device beside it.
TEST_F(SessionPolicy, ASessionThatMayNotBeClosedArrivingDuringTheClosesRefusesTheOpen) {
  LocalSessions sessions;
  ASSERT_EQ(sessions.add(1, 1, 1), 0);
  // Runs while resolve has the table lock released around the close of session 1, and records
  // session 2 with autoClose 0, which can never be closed.
  sessions.onClose([&](unsigned int session) {
    if (session == 1) {
      EXPECT_EQ(sessions.add(2, 1, 0), 0);
    }
  });
  EXPECT_EQ(sessions.resolve(1), kReserved);
  EXPECT_EQ(sessions.closeCalls(), std::vector<unsigned int>{1});
  // Session 1's record was removed by its close; only the late arrival remains, and it blocked the
  // open.
  EXPECT_EQ(recorded(sessions), std::vector<std::string>{"2"});
  // Without the late arrival the same open goes through.
  sessions.onClose(nullptr);
  // Session 3 on device 2 with autoClose 1 can be closed and nothing arrives during the close, so
  // resolve(2) succeeds.
  ASSERT_EQ(sessions.add(3, 2, 1), 0);
  EXPECT_EQ(sessions.resolve(2), 0);
}

}  // namespace
