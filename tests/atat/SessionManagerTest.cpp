// The handle table: handles in sequence, one session per resource, removal and lookup.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "atat/session/SessionManager.h"

namespace {

// Counts the NamedSession objects in existence, so tests can see when the table's last reference
// to a session is gone.
std::atomic<int> alive{0};

class NamedSession : public atat::Session {
 public:
  explicit NamedSession(std::string name) : name_(std::move(name)) { ++alive; }
  ~NamedSession() override { --alive; }
  const char* getResourceName() const override { return name_.c_str(); }

 private:
  std::string name_;
};

using Manager = atat::SessionManager<unsigned long, NamedSession>;
using Ref = Manager::Reference;

// The product's table leaves listed sessions alone at unload; a test's table closes them.
struct Table : Manager {
  ~Table() {
    // Removes every handle still listed, so the sessions each test opened are released when its
    // Table goes out of scope.
    for (unsigned long handle : handles()) removeSession(handle);
  }
};

// Opens a session on the resource the way the open road does; 0 when refused.
unsigned long open(Table& table, const char* name) {
  boost::lock_guard<boost::recursive_mutex> lock(table.mutex());
  return table.addSession(Ref(new NamedSession(name)));
}

TEST(SessionManager, HandlesCountFromOneAndAreNotReused) {
  Table table;
  EXPECT_EQ(1u, open(table, "a"));
  EXPECT_EQ(2u, open(table, "b"));
  EXPECT_EQ(3u, open(table, "c"));
  // A removed handle is not handed out again; the count simply goes on, to 4.
  EXPECT_TRUE(table.removeSession(1));
  EXPECT_EQ(4u, open(table, "d"));
  EXPECT_EQ((std::vector<unsigned long>{2, 3, 4}), table.handles());
}

TEST(SessionManager, HandleZeroNeverFindsASession) {
  Table table;
  open(table, "a");
  // found starts out holding a session, so the check that follows shows that a lookup of handle 0
  // clears it rather than leaving it as it was.
  Ref found(new NamedSession("held"));
  table.findSession(0, found);
  EXPECT_FALSE(found);
  table.findSession(1, found);
  ASSERT_TRUE(found);
  EXPECT_STREQ("a", found->getResourceName());
}

TEST(SessionManager, ResourceNamesDifferingOnlyInLetterCaseAreOneResource) {
  struct Case {
    const char* open;
    const char* second;
    bool refused;
  };
  // Names equal except for case, or fully equal (the empty name included), count as one resource.
  // A longer or shorter name is a different one. When refused, the second open returns 0 and the
  // table still has a single entry.
  const Case cases[] = {
      {"PXI1Slot2", "pxi1slot2", true},
      {"PXI1Slot2", "PXI1Slot2", true},
      {"PXI1Slot2", "PXI1Slot2x", false},
      {"PXI1Slot2", "PXI1Slot", false},
      {"", "", true},
      {"", "a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.open) + " / " + c.second);
    Table table;
    ASSERT_EQ(1u, open(table, c.open));
    {
      boost::lock_guard<boost::recursive_mutex> lock(table.mutex());
      EXPECT_EQ(c.refused, table.hasResource(c.second));
    }
    EXPECT_EQ(c.refused ? 0u : 2u, open(table, c.second));
    EXPECT_EQ(c.refused ? 1u : 2u, table.handles().size());
  }
}

TEST(SessionManager, AfterTheLargestHandleTheSmallestFreeOneFollows) {
  const unsigned long largest = std::numeric_limits<unsigned long>::max();
  Table table;
  EXPECT_EQ(1u, open(table, "a"));
  EXPECT_EQ(2u, open(table, "b"));
  EXPECT_EQ(3u, open(table, "c"));
  table.removeSession(2);
  // The count continues from the set value: d gets largest-1 and e gets largest. It then wraps
  // past 0, which is never a handle.
  table.setNextHandle(largest - 1);
  EXPECT_EQ(largest - 1, open(table, "d"));
  EXPECT_EQ(largest, open(table, "e"));
  // 1 and 3 are in use: the count goes on at 2, then skips 3.
  EXPECT_EQ(2u, open(table, "f"));
  EXPECT_EQ(4u, open(table, "g"));
  // handles() lists entries in the order they were opened, not in numeric order.
  EXPECT_EQ((std::vector<unsigned long>{1, 3, largest - 1, largest, 2, 4}), table.handles());
  Table fresh;
  fresh.setNextHandle(largest);
  // A fresh table starting at largest hands out largest, then 1, skipping 0.
  EXPECT_EQ(largest, open(fresh, "x"));
  EXPECT_EQ(1u, open(fresh, "y"));
}

TEST(SessionManager, RemovingTheMiddleEntryKeepsTheOrderAndHandsOverTheReference) {
  const int before = alive;
  {
    Table table;
    open(table, "a");
    open(table, "b");
    open(table, "c");
    // The returned Reference keeps the removed session alive (alive is still before+3) until it is
    // reset.
    Ref removed = table.removeSession(2);
    ASSERT_TRUE(removed);
    EXPECT_STREQ("b", removed->getResourceName());
    EXPECT_EQ((std::vector<unsigned long>{1, 3}), table.handles());
    Ref lookup;
    table.findSession(2, lookup);
    EXPECT_FALSE(lookup);
    // Removing a handle that is already gone returns an empty reference.
    EXPECT_FALSE(table.removeSession(2));
    EXPECT_EQ(before + 3, alive);
    removed.reset();
    EXPECT_EQ(before + 2, alive);
    table.removeSession(1);
    table.removeSession(3);
  }
  EXPECT_EQ(before, alive);
}

TEST(SessionManager, TwoThreadsClosingOneHandleRemoveItOnce) {
  for (int round = 0; round < 20; ++round) {
    Table table;
    open(table, "a");
    std::atomic<int> removed{0};
    // Each thread adds 1 only when its removal returned a session. Over twenty rounds, exactly one
    // of the two must win every time.
    auto close = [&] { removed += table.removeSession(1) ? 1 : 0; };
    std::thread first(close);
    std::thread second(close);
    first.join();
    second.join();
    EXPECT_EQ(1, removed);
  }
}

}  // namespace
