/*
 * Checks the layout and upkeep of the shared session table as seen through LocalSessions. The
 * table is a 4-byte count of used bytes followed by records packed end to end. Each record has 136
 * bytes of fields, then its resource name and its parent resource name, each ending in a
 * terminator. The tests read and patch the raw bytes through contents and patch. They check record
 * lengths and string offsets, erasure of stale records during scans, closing of a parent session
 * on removal, growth of the mapping, purging when a manager is destroyed, and refusal of corrupted
 * words with kOversized.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/zuslid/SessionTestSupport.h"
#include "tests/zuslid/SlidTestSupport.h"

namespace {

using zuslid_test::LocalSessions;

// The code raised for any table contents that fail the checks, together with the elaboration
// "Oversized session information table data section".
constexpr std::int32_t kOversized = static_cast<std::int32_t>(0xBFFA0013);

class SessionTable : public zuslid_test::SessionFixture {};

// Reads the word in host byte order with memcpy, so offsets need no alignment; records start at
// offsets such as 151.
std::uint32_t word(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

std::vector<std::string> resourcesOf(LocalSessions& sessions, std::uint32_t device) {
  zuerr::Status status;
  zuslid::ScopedLock lock(sessions.manager(), status);
  zuhtl::Vector<zuslid::SessionInfoView<unsigned int>> records;
  sessions.manager().getSessionRecords(lock, LocalSessions::device(device), records, status);
  std::vector<std::string> names;
  // Names are read through the views into the mapping while the lock is still held.
  for (const auto& view : records) names.push_back(view.resourceName());
  return names;
}

TEST_F(SessionTable, RecordsFollowEachOtherWithoutPadding) {
  LocalSessions sessions;
  // A build code of 0 shows the manager built without error before anything is added.
  ASSERT_EQ(sessions.buildCode(), 0);
  EXPECT_EQ(sessions.add(1, 1, 1), 0);
  EXPECT_EQ(sessions.add(2, 1, 1, 0, 0, 0, 0xFFFFFFFF, "PXI1Slot3", "Chassis"), 0);
  const std::vector<std::uint8_t> bytes = sessions.contents();
  // The mapping is at least 4096 bytes however few records it holds.
  ASSERT_GE(bytes.size(), 4096u);
  // 136 + "PXI1Slot2" and its terminator + the empty parent resource's terminator.
  EXPECT_EQ(word(bytes, 4), 147u);
  // The second record starts at 4 + 147 = 151 and holds 136 + "PXI1Slot3" and its terminator (10)
  // + "Chassis" and its terminator (8) = 154 bytes.
  EXPECT_EQ(word(bytes, 151), 147u + 7u);
  // The count covers both records, 301 bytes, but not the 4 bytes of the count itself.
  EXPECT_EQ(word(bytes, 0), 147u + 154u);
  // The word at 124 is the name's offset and the word at 128 the parent's offset, both counted
  // from the strings at 136; the parent follows the 10 bytes of "PXI1Slot3".
  EXPECT_EQ(word(bytes, 151 + 124), 0u);
  EXPECT_EQ(word(bytes, 151 + 128), 10u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 151 + 146), "Chassis");
  EXPECT_EQ(word(bytes, 4 + 108), 1u) << "token 0 is the low half of the first token pair";
  EXPECT_EQ(word(bytes, 4 + 112), 2u);
}

TEST_F(SessionTable, RemovingTheOnlyRecordLeavesTheBytesBehindIt) {
  LocalSessions sessions;
  sessions.add(1, 1, 1);
  zuerr::Status status;
  {
    zuslid::ScopedLock lock(sessions.manager(), status);
    // Session 1 was added by this process, so it is removed directly, with no watcher and no
    // close.
    sessions.manager().removeSession(lock, 1, status);
  }
  EXPECT_EQ(status.code, 0);
  const std::vector<std::uint8_t> bytes = sessions.contents();
  // Removal lowers the count to 0 but does not clear the bytes, so the old record length 147 can
  // still be read at offset 4.
  EXPECT_EQ(word(bytes, 0), 0u);
  EXPECT_EQ(word(bytes, 4), 147u);
}

TEST_F(SessionTable, StaleRecordsAreErasedOnTheWayAndTheNextOneIsExamined) {
  LocalSessions sessions;
  zuerr::Status status;
  {
    zuslid::ScopedLock lock(sessions.manager(), status);
    // A record for a process that does not run.
    sessions.manager().addSession(lock, LocalSessions::device(1), 0x7FFFFFF0, 1, 9, 0xFFFFFFFF, 0, 1, 0,
                                  ~0ull, 64, 0, 0, 0, "dead", nullptr, status);
  }
  sessions.add(1, 1, 0, 0, 0, 0, 0xFFFFFFFF, "alive");
  EXPECT_EQ(resourcesOf(sessions, 1), std::vector<std::string>{"alive"});
  // "dead" makes 136 + 5 + 1 = 142 bytes and "alive" makes 136 + 6 + 1 = 143 bytes; both are still
  // there after the listing.
  EXPECT_EQ(sessions.usedBytes(), 142u + 143u) << "the listing skips stale records without erasing them";
  {
    zuslid::ScopedLock lock(sessions.manager(), status);
    // The scan that answers isDeviceReserved erases the stale record, which leaves 143 bytes.
    EXPECT_TRUE(sessions.manager().isDeviceReserved(lock, LocalSessions::device(1), status));
    EXPECT_FALSE(sessions.manager().isDeviceReserved(lock, LocalSessions::device(2), status));
  }
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(sessions.usedBytes(), 143u);
}

// Each scan of a device that the table's bookkeeping runs erases the stale records it meets.
TEST_F(SessionTable, ScansOfADeviceEraseItsStaleRecords) {
  LocalSessions sessions;
  // Placed on device 2 first, so each scan of device 1 must step past a record of another device
  // before it reaches the stale one.
  sessions.add(1, 2, 0, 0, 0, 0, 0xFFFFFFFF, "alive");  // another device, ahead of the stale one
  const struct {
    const char* operation;
    void (*scan)(LocalSessions&, zuslid::ScopedLock&, zuerr::Status&);
  } cases[] = {
      {"isDeviceReserved",
       [](LocalSessions& s, zuslid::ScopedLock& lock, zuerr::Status& status) {
         s.manager().isDeviceReserved(lock, LocalSessions::device(1), status);
       }},
      {"hasMatchingSession",
       [](LocalSessions& s, zuslid::ScopedLock& lock, zuerr::Status& status) {
         s.manager().hasMatchingSession(lock, LocalSessions::device(1), 2, 0, ~0ull, status);
       }},
      {"getChannelMasks",
       [](LocalSessions& s, zuslid::ScopedLock& lock, zuerr::Status& status) {
         zuhtl::Vector<std::uint64_t> masks;
         s.manager().getChannelMasks(lock, LocalSessions::device(1), masks, status);
       }},
  };
  // Each case adds a new stale record, so every scan starts from the same 143 + 142 bytes and must
  // bring the table back to 143 on its own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    zuerr::Status status;
    {
      zuslid::ScopedLock lock(sessions.manager(), status);
      // A record for a process that does not run.
      sessions.manager().addSession(lock, LocalSessions::device(1), 0x7FFFFFF0, 1, 9, 0xFFFFFFFF, 0, 1, 0,
                                    ~0ull, 64, 0, 0, 0, "dead", nullptr, status);
    }
    ASSERT_EQ(sessions.usedBytes(), 143u + 142u);
    {
      zuslid::ScopedLock lock(sessions.manager(), status);
      c.scan(sessions, lock, status);
    }
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(sessions.usedBytes(), 143u);
  }
}

TEST_F(SessionTable, MatchingSessionsAndChannelMasks) {
  LocalSessions sessions;
  sessions.add(1, 1, 1, 0, 0, 0, 0xFFFFFFFF, "a", nullptr, 0x3);
  sessions.add(2, 1, 2, 0, 1, 0, 0xFFFFFFFF, "b", nullptr, 0xC);
  sessions.add(3, 2, 1, 0, 0, 0, 0xFFFFFFFF, "c", nullptr, 0x10);
  zuerr::Status status;
  // One lock is held for every query below; hasMatchingSession and getChannelMasks take the lock
  // they are given and do not take a new one.
  zuslid::ScopedLock lock(sessions.manager(), status);
  struct Case {
    std::uint32_t autoClose, kind;
    std::uint64_t mask;
    bool found;
  };
  // A match needs the same autoClose, the same kind and a shared channel on device 1. For example,
  // 0x1 shares a bit with record a's 0x3, but 0x4 shares none. The last case matches only record
  // c, which is on device 2.
  const Case cases[] = {{1, 0, 0x1, true},  {1, 0, 0x4, false}, {2, 1, 0x8, true},
                        {2, 0, 0x8, false}, {1, 1, 0x3, false}, {1, 0, 0x10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.autoClose << " " << c.kind << " " << c.mask);
    EXPECT_EQ(sessions.manager().hasMatchingSession(lock, LocalSessions::device(1), c.autoClose, c.kind,
                                                    c.mask, status),
              c.found);
  }
  zuhtl::Vector<std::uint64_t> masks;
  sessions.manager().getChannelMasks(lock, LocalSessions::device(1), masks, status);
  // Only device 1's masks are returned, in table order; record c's 0x10 is left out.
  EXPECT_EQ(std::vector<std::uint64_t>(masks.begin(), masks.end()), (std::vector<std::uint64_t>{0x3, 0xC}));
  EXPECT_EQ(status.code, 0);
}

TEST_F(SessionTable, RemovalClosesTheParentUnlessDisabled) {
  LocalSessions sessions;
  sessions.add(1, 1, 1, 0, 0, 0, 7, "child", "parent");
  sessions.add(2, 1, 1, 0, 0, 0, 7, "child2", "parent");
  zuerr::Status status;
  {
    zuslid::ScopedLock lock(sessions.manager(), status);
    // Removing session 1 closes its parent session 7.
    sessions.manager().removeSession(lock, 1, status);
    // Session 2 also names parent 7, but its parent auto close is disabled here, so closeCalls
    // records 7 only once.
    sessions.manager().disableParentSessionAutoClose(lock, 2, status);
    sessions.manager().removeSession(lock, 2, status);
    // Removing what is not there is no error.
    sessions.manager().removeSession(lock, 2, status);
  }
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(sessions.closeCalls(), std::vector<unsigned int>{7});
  EXPECT_EQ(sessions.usedBytes(), 0u);
}

TEST_F(SessionTable, OnlyTheFirstRecordOfASessionIsRemoved) {
  LocalSessions sessions;
  sessions.add(1, 1, 1, 0, 0, 0, 0xFFFFFFFF, "first");
  sessions.add(1, 1, 1, 0, 0, 0, 0xFFFFFFFF, "second");
  zuerr::Status status;
  {
    zuslid::ScopedLock lock(sessions.manager(), status);
    // Both records carry session 1; the removal erases only the one met first in the table, so
    // "second" survives.
    sessions.manager().removeSession(lock, 1, status);
  }
  EXPECT_EQ(resourcesOf(sessions, 1), std::vector<std::string>{"second"});
}

// A session that any process may close has a watcher from its record's addition to its removal.
TEST_F(SessionTable, RemovingASessionOfAnyProcessStopsItsWatcher) {
  LocalSessions sessions;
  ASSERT_EQ(sessions.add(1, 1, 2), 0);
  ASSERT_EQ(sessions.add(2, 1, 1), 0);
  // Only session 2's autoClose of 2 starts a watcher; session 1's autoClose of 1 does not.
  EXPECT_EQ(sessions.autoClose().watcherCount(), 1u);
  zuerr::Status status;
  {
    zuslid::ScopedLock lock(sessions.manager(), status);
    sessions.manager().removeSession(lock, 1, status);
  }
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(sessions.autoClose().watcherCount(), 0u);
  EXPECT_EQ(resourcesOf(sessions, 1), std::vector<std::string>{"PXI1Slot2"});
  // The removal stops the watcher without closing anything in this process.
  EXPECT_TRUE(sessions.closeCalls().empty());
}

TEST_F(SessionTable, TheTableGrowsPastItsFirstSize) {
  LocalSessions sessions;
  const std::string name(1000, 'r');
  // Each record takes 136 + 1000 + 1 + 1 = 1138 bytes, so ten records plus the count make 11384
  // bytes, more than the first 4096-byte mapping; the test expects the mapping to end at 16384
  // bytes.
  for (unsigned int session = 1; session <= 10; ++session)
    EXPECT_EQ(sessions.add(session, 1, 1, 0, 0, 0, 0xFFFFFFFF, name.c_str()), 0);
  EXPECT_EQ(sessions.contents().size(), 16384u);
  EXPECT_EQ(resourcesOf(sessions, 1).size(), 10u);
}

TEST_F(SessionTable, OwnRecordsArePurgedWhenTheManagerGoes) {
  {
    // Destroying this manager purges the records of its own process, including session 2, which
    // had a watcher.
    LocalSessions sessions;
    sessions.add(1, 1, 1);
    sessions.add(2, 1, 2);
  }
  LocalSessions later;
  EXPECT_EQ(later.usedBytes(), 0u);
}

// Every user of the machine can write the table: each corrupted word is refused rather than
// followed into a loop or past the mapping.
TEST_F(SessionTable, CorruptContentsAreRefused) {
  struct Case {
    const char* what;
    std::uint64_t offset;
    std::uint32_t value;
    bool countWord;  // an append needs the count too
  };
  // The record lengths are 147 for the first record and 154... no: both default records are 147
  // bytes long, so the second starts at 151 and the count is 294. A count of 247 ends inside the
  // second record. A name offset of 11 points past the 11 string bytes of the first record. 137 is
  // below the 138 bytes of the fields plus two terminators.
  const Case cases[] = {
      {"count beyond the mapping", 0, 4096, true},
      {"count far beyond the mapping", 0, 0xFFFFFFF0u, true},
      {"record length 0", 4, 0, false},
      {"record length below its fields", 4, 137, false},
      {"record length beyond the count", 4, 300, false},
      {"second record length 0", 4 + 147, 0, false},
      {"resource name outside the record", 4 + 124, 11, false},
      {"parent resource outside the record", 4 + 128, 0x7FFFFFFF, false},
      {"count cutting a record", 0, 147 + 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalSessions sessions;
    ASSERT_EQ(sessions.add(1, 1, 1), 0);
    ASSERT_EQ(sessions.add(2, 1, 1), 0);
    // Only the first four bytes at the offset are overwritten; every other byte stays as the two
    // adds left them.
    sessions.patch(c.offset, &c.value, sizeof c.value);
    {
      zuerr::Status status;
      zuslid::ScopedLock lock(sessions.manager(), status);
      zuhtl::Vector<zuslid::SessionInfoView<unsigned int>> records;
      sessions.manager().getSessionRecords(lock, LocalSessions::device(1), records, status);
      const zuslid_test::Raised raised = zuslid_test::raisedOf(status);
      EXPECT_EQ(raised.code, kOversized);
      EXPECT_EQ(raised.errorConstant, "ivierrors::ERR_VALUE_NOT_SUPPORTED");
      EXPECT_EQ(
          raised.orderedData,
          "[{\"type\":\"elaboration\",\"usage\":\"Oversized session information table data section\"}]");
      zuerr::Status reserved;
      sessions.manager().isDeviceReserved(lock, LocalSessions::device(2), reserved);
      zuerr::Status removing;
      sessions.manager().removeSession(lock, 2, removing);
      zuerr::Status purging;
      sessions.manager().purge(purging);
      // Each operation is checked with its own status, so every one of them must detect the
      // corruption by itself, not inherit the listing's error.
      for (const zuerr::Status* other : {&reserved, &removing, &purging}) EXPECT_EQ(other->code, kOversized);
      // Only a corrupt count is seen by an append; a corrupt record length is not read on the way
      // to the end of the table.
      if (c.countWord) {
        zuerr::Status adding;
        sessions.manager().addSession(lock, LocalSessions::device(1), 3, 0xFFFFFFFF, 1, 0, ~0ull, 64, 0, 0, 0,
                                      "x", nullptr, adding);
        EXPECT_EQ(adding.code, kOversized);
      }
    }
    // Leave a table the next case's manager can purge.
    const std::uint32_t empty = 0;
    // A count of 0 hides the damaged records, so the purge run when this manager is destroyed
    // finds nothing to read.
    sessions.patch(0, &empty, sizeof empty);
  }
}

TEST_F(SessionTable, ATerminatorMissingFromTheStringsIsRefused) {
  LocalSessions sessions;
  sessions.add(1, 1, 1);
  // Overwrite both terminators of the only record (at 4 + 136 + 9 and the last byte).
  const char filler[2] = {'x', 'y'};
  // Record 1's name "PXI1Slot2" ends at 4 + 136 + 9 = 149 and its empty parent's terminator is at
  // 150, the record's last byte, so both strings run on to the end of the record.
  sessions.patch(4 + 145, filler, 2);
  zuerr::Status status;
  {
    zuslid::ScopedLock lock(sessions.manager(), status);
    zuhtl::Vector<zuslid::SessionInfoView<unsigned int>> records;
    sessions.manager().getSessionRecords(lock, LocalSessions::device(1), records, status);
  }
  EXPECT_EQ(status.code, kOversized);
  const std::uint32_t empty = 0;
  // Restores a count of 0 so that the purge at destruction does not meet the damaged record.
  sessions.patch(0, &empty, sizeof empty);
}

}  // namespace
