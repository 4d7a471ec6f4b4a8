// Reading the subsystem table of the simulated board and searching its context tree.
#include <gtest/gtest.h>

#include <vector>

#include "zuifw/SimulatedBus.h"
#include "zuifw/SubsystemMap.h"
#include "zuifw/zuifwErrors.h"

namespace {

using nZUAPALS100::tStatus;
using zufpgasim::SubsystemEntry;
using zufpgasim::SubsystemTable;

// Builds a design that matches the digitizer design except for its subsystem tables, so a test
// picks the table layout and keeps the bitfile resources and bus of the stock board.
zufpgasim::Design designWith(std::vector<SubsystemTable> tables) {
  zufpgasim::Design design = zufpgasim::digitizerDesign();
  design.tables = std::move(tables);
  return design;
}

// Every entry has version 1 and no registers, and by default base 0x100 and instance 0. A test
// sets only the uid, the child count and, where it matters, the base or instance. The child count
// is how many of the following entries in the flattened list this entry claims as its children.
SubsystemEntry entry(std::uint16_t uid, std::uint8_t children, std::uint64_t base = 0x100, std::uint8_t instance = 0) {
  SubsystemEntry e;
  e.uid = uid;
  e.version = 1;
  e.childCount = children;
  e.base = base;
  e.instance = instance;
  e.registerCount = 0;
  return e;
}

// The cast keeps only the low 16 bits of each identity, which hold the uid; the target sits above
// them (see 0x100000000 | 2002). The local status is never checked, so an error from getSubsystems
// goes unseen here.
std::vector<std::uint16_t> childUids(zuifw::ContextInterface* context) {
  tStatus status;
  zuifw::ContextList list;
  context->getSubsystems(list, status);
  std::vector<std::uint16_t> uids;
  for (auto* c : list) uids.push_back(static_cast<std::uint16_t>(c->getIdentity()));
  return uids;
}

// Reads the whole digitizer table, which has 43 entries. It walks root, then 2000, then 2002, and
// checks the target, base, identity and read address of the trigger block.
TEST(SubsystemMap, DigitizerTreeIsReadAndSearched) {
  zutest::SimulatedBus sim;
  tStatus status;
  zuifw::SubsystemMap map(sim.bus.get(), status);
  ASSERT_EQ(0, status.code);
  EXPECT_EQ(43u, map.count());
  zuifw::ContextInterface* root = map.getContext(0, status);
  zuifw::ContextInterface* scope = root->findSubsystem(2000, 0, status);
  ASSERT_NE(nullptr, scope);
  zuifw::ContextInterface* trigger = scope->findSubsystem(2002, 0, status);
  ASSERT_NE(nullptr, trigger);
  std::uint8_t target = 0;
  std::uint64_t base = 0;
  trigger->getTargetAndBase(&target, &base, status);
  EXPECT_EQ(1, target);
  EXPECT_EQ(zufpgasim::digitizerBase(2002), base);
  // The identity puts the target in the upper 32 bits and the uid in the lower ones: 2002 on
  // target 1 gives 0x100000000 | 2002.
  EXPECT_EQ(0x0000000100000000u | 2002u, trigger->getIdentity());
  // makeReadRequest adds the register offset to the subsystem base, so register 3 sits at base +
  // 3.
  const zuifw::ReadRequest request = trigger->makeReadRequest(3);
  EXPECT_EQ(zufpgasim::digitizerBase(2002) + 3, request.address);
  // Children come in table order, not uid order, which is why 100, 400, 402 and 700 follow the run
  // from 2001 to 2007.
  EXPECT_EQ((std::vector<std::uint16_t>{2001, 2002, 2003, 2004, 2005, 2006, 2007, 100, 400, 402, 700}),
            childUids(scope));
  // The board's blocks as the board nests them.
  EXPECT_EQ((std::vector<std::uint16_t>{406, 450}), childUids(scope->findSubsystem(400, 0, status)));
  // The CPLD block repeats uids: 404 four times, and 420 and 421 eight times each. Only the
  // instance argument tells these apart.
  zuifw::ContextInterface* cpld = scope->findSubsystem(402, 0, status);
  EXPECT_EQ((std::vector<std::uint16_t>{401, 403, 404, 404, 404, 404, 405, 420, 420, 420, 420, 420, 420, 420, 420,
                                        421, 421, 421, 421, 421, 421, 421, 421}),
            childUids(cpld));
  // Instance 7 is the last of the eight 421 children. The read address of its register 0 must
  // equal the design's base for that instance.
  ASSERT_NE(nullptr, cpld->findSubsystem(421, 7, status));
  EXPECT_EQ(zufpgasim::digitizerBase(421, 7), cpld->findSubsystem(421, 7, status)->makeReadRequest(0).address);
  // Block 400 lives on target 2, and that target shows up in the upper half of its identity.
  EXPECT_EQ(0x0000000200000000u | 400u, scope->findSubsystem(400, 0, status)->getIdentity());
  // 401 is a child of 402 and not of the scope. The search covers direct children only, so it
  // returns null and sets the not-found code.
  EXPECT_EQ(nullptr, scope->findSubsystem(401, 0, status));
  EXPECT_EQ(zuifw_errors::kErrorSubsystemNotFound, status.code);
  // The host tells the FPGA it has finished with the table.
  EXPECT_EQ(std::vector<std::uint64_t>{0}, sim.fpga().readyWrites);
}

// The tables are given in target order 3, 0, 1. The map lays them out by target, 0 first, so the
// first entry of the target-0 table becomes context 0, the root.
TEST(SubsystemMap, TablesAreLaidOutByTargetAndTheTargetZeroTableHoldsTheRoot) {
  zutest::SimulatedBus sim(designWith({{3, {entry(30, 0)}}, {0, {entry(1, 0), entry(2, 0)}}, {1, {entry(10, 0)}}}));
  tStatus status;
  zuifw::SubsystemMap map(sim.bus.get(), status);
  ASSERT_EQ(0, status.code);
  // Flattened 1, 2, 10, 30: the root (uid 1) claims every unclaimed entry, in order.
  EXPECT_EQ((std::vector<std::uint16_t>{2, 10, 30}), childUids(map.getContext(0, status)));
  std::vector<std::uint16_t> order;
  std::vector<std::uint8_t> targets;
  for (std::uint32_t i = 0; i < map.count(); ++i) {
    auto* c = map.getContext(i, status);
    order.push_back(static_cast<std::uint16_t>(c->getIdentity()));
    std::uint8_t t = 0;
    // Passing nullptr for the base shows that getTargetAndBase accepts a missing base output.
    c->getTargetAndBase(&t, nullptr, status);
    targets.push_back(t);
  }
  EXPECT_EQ((std::vector<std::uint16_t>{1, 2, 10, 30}), order);
  // Each entry's target is the target of the table it came from: 1 and 2 from table 0, 10 from
  // table 1, 30 from table 3.
  EXPECT_EQ((std::vector<std::uint8_t>{0, 0, 1, 3}), targets);
}

TEST(SubsystemMap, PreorderChildCountsBuildNestedLevels) {
  // root(1) -> a(2) -> {b(0), c(1) -> d(0)}; e is unclaimed and joins the root.
  zutest::SimulatedBus sim(designWith(
      {{0, {entry(1, 1), entry(100, 2), entry(101, 0), entry(102, 1), entry(103, 0), entry(104, 0)}}}));
  tStatus status;
  zuifw::SubsystemMap map(sim.bus.get(), status);
  ASSERT_EQ(0, status.code);
  EXPECT_EQ((std::vector<std::uint16_t>{100, 104}), childUids(map.getContext(0, status)));
  EXPECT_EQ((std::vector<std::uint16_t>{101, 102}), childUids(map.getContext(1, status)));
  // The flat order is 1, 100, 101, 102, 103, 104. Index 3 is uid 102, whose one child is 103, and
  // index 4 is uid 103, a leaf.
  EXPECT_EQ((std::vector<std::uint16_t>{103}), childUids(map.getContext(3, status)));
  EXPECT_TRUE(childUids(map.getContext(4, status)).empty());
}

// When every child count is zero, the first entry becomes the root and each later entry becomes
// its child.
TEST(SubsystemMap, OrphansBecomeChildrenOfTheFirstEntry) {
  zutest::SimulatedBus sim(designWith({{0, {entry(1, 0), entry(5, 0), entry(6, 0)}}}));
  tStatus status;
  zuifw::SubsystemMap map(sim.bus.get(), status);
  ASSERT_EQ(0, status.code);
  EXPECT_EQ((std::vector<std::uint16_t>{5, 6}), childUids(map.getContext(0, status)));
}

// The format word holds the current version in its low 32 bits and the oldest compatible version
// in its high 32 bits. Taken together, the cases accept a table only when its range from oldest to
// current contains 2. A current version of 1 is too old, and an oldest version of 3 is too new.
TEST(SubsystemMap, TableFormatVersions) {
  struct Case {
    std::uint64_t current, oldest;
    std::int64_t code;
  } cases[] = {{2, 2, 0},
               {3, 1, 0},
               {1, 1, zuifw_errors::kErrorSubsystemTableTooOld},
               {3, 3, zuifw_errors::kErrorSubsystemTableTooNew},
               // A word whose current version is below its oldest compatible one is
               // inconsistent, whatever else it says.
               {2, 3, zuifw_errors::kErrorVersionInconsistent},
               {1, 3, zuifw_errors::kErrorVersionInconsistent}};
  for (const Case& c : cases) {
    // The trace packs both versions into one number: current 3 and oldest 1 show as 31.
    SCOPED_TRACE(c.current * 10 + c.oldest);
    zufpgasim::Design design = zufpgasim::digitizerDesign();
    design.tableFormat = c.current | (c.oldest << 32);
    zutest::SimulatedBus sim(design);
    tStatus status;
    zuifw::SubsystemMap map(sim.bus.get(), status);
    EXPECT_EQ(c.code, status.code);
    // Any failure leaves the map with no contexts, not a partial list.
    EXPECT_EQ(c.code == 0 ? 43u : 0u, map.count());
  }
}

// Each case replaces one word of the table the board serves, chosen by address, with a fixed
// value. The addresses are the words the case names refer to. A table count of 0 and a table count
// of 256 are both refused, so the count must lie between 1 and 255.
TEST(SubsystemMap, BadTablesAreRefused) {
  struct Case {
    const char* what;
    std::uint32_t address;
    std::uint64_t value;
    std::int64_t code;
  } cases[] = {{"signature", 0, 0x6EA05, zuifw_errors::kErrorSubsystemTableSignature},
               {"no tables", 2, 0, -52003},
               {"256 tables", 2, 256, -52003},
               {"table without entries", 6, 0, -52003}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zutest::SimulatedBus sim;
    const std::uint64_t value = c.value;
    // The override is a callable that the board calls on each host read of that word. The
    // ready-flag test relies on this with its counter.
    sim.fpga().tableOverride[c.address] = [value] { return value; };
    tStatus status;
    zuifw::SubsystemMap map(sim.bus.get(), status);
    EXPECT_EQ(c.code, status.code);
    EXPECT_EQ(0u, map.count());
  }
}

// A child count may not reach past the last entry. Two entries that each claim one child need a
// third entry, and a last entry claiming a child needs one more, so both are refused.
TEST(SubsystemMap, ChildCountsThatClaimTooManyEntriesAreRefused) {
  struct Case {
    const char* what;
    std::vector<SubsystemEntry> entries;
  } cases[] = {{"claims every entry", {entry(1, 1), entry(2, 1)}},
               {"last entry with children", {entry(1, 0), entry(2, 0), entry(3, 1)}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zutest::SimulatedBus sim(designWith({{0, c.entries}}));
    tStatus status;
    zuifw::SubsystemMap map(sim.bus.get(), status);
    EXPECT_EQ(-52003, status.code);
  }
}

TEST(SubsystemMap, WaitsForTheReadyFlag) {
  zutest::SimulatedBus sim;
  int polls = 0;
  // The ready word returns 0 for the first three reads and 1 from the fourth. The map polls until
  // it sees 1, which takes exactly four reads.
  sim.fpga().tableOverride[3] = [&polls] { return ++polls < 4 ? 0u : 1u; };
  tStatus status;
  zuifw::SubsystemMap map(sim.bus.get(), status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ(4, polls);
}

TEST(SubsystemMap, BusFailureEndsTheReadAndStillReleasesTheTable) {
  zutest::SimulatedBus sim;
  // errorAt is keyed by a pair of numbers. The failing read aborts the map, yet the host still
  // writes 0 to the ready word, so the table is released on the error path as well.
  sim.fpga().errorAt[{0, 9}] = -61000;  // reading an entry's version
  tStatus status;
  zuifw::SubsystemMap map(sim.bus.get(), status);
  EXPECT_EQ(-61000, status.code);
  EXPECT_EQ(0u, map.count());
  EXPECT_EQ(std::vector<std::uint64_t>{0}, sim.fpga().readyWrites);
}

TEST(SubsystemMap, LookupErrors) {
  zutest::SimulatedBus sim(designWith({{0, {entry(1, 0), entry(5, 0, 0x100, 1)}}}));
  tStatus status;
  zuifw::SubsystemMap map(sim.bus.get(), status);
  zuifw::ContextInterface* root = map.getContext(0, status);
  ASSERT_EQ(0, status.code);

  tStatus otherInstance;
  // Uid 5 exists only as instance 1, so asking for instance 0 fails even though the uid matches.
  EXPECT_EQ(nullptr, root->findSubsystem(5, 0, otherInstance));
  EXPECT_EQ(zuifw_errors::kErrorSubsystemNotFound, otherInstance.code);
  tStatus found;
  EXPECT_NE(nullptr, root->findSubsystem(5, 1, found));

  tStatus beyond;
  // With two entries, the valid indices are 0 and 1. Index 2 gives null and -52005.
  EXPECT_EQ(nullptr, map.getContext(2, beyond));
  EXPECT_EQ(-52005, beyond.code);
  tStatus ok;
  EXPECT_EQ(1u, map.getIndex(map.getContext(1, ok), ok));
  EXPECT_EQ(0, ok.code);
  zuifw::Context foreign;
  tStatus notInMap;
  // A Context built outside the map returns index 0 with an error, so the return value alone
  // cannot tell it from the root.
  EXPECT_EQ(0u, map.getIndex(&foreign, notInMap));
  EXPECT_EQ(-52005, notInMap.code);
  tStatus null;
  map.getIndex(nullptr, null);
  EXPECT_EQ(-52005, null.code);

  zuifw::ContextList list{root};
  tStatus none;
  // The list starts out holding root and ends empty after a search with no match, so
  // findSubsystems clears the list before filling it.
  root->findSubsystems(77, list, none);
  EXPECT_TRUE(list.empty());
}

// A subsystem is too old when the caller's oldest supported version is above the subsystem's
// version, as in caller 3,3 against 2. It is too new when its oldest compatible version is above
// the caller's current one, as in 2 against caller 1. With raise set, either case becomes an error
// code; without it, only the flags report it. A pair whose current version is below its oldest is
// inconsistent: -52005 for the caller's pair, -52003 for the subsystem's.
TEST(SubsystemContext, CheckVersion) {
  struct Case {
    std::uint16_t current, oldest;  // the caller's
    std::uint16_t version, oldestCompatible;  // the subsystem's
    bool raise;
    bool tooOld, tooNew;
    std::int64_t code;
  } cases[] = {
      {3, 2, 2, 1, true, false, false, 0},
      {3, 3, 2, 1, true, true, false, zuifw_errors::kErrorAddressSpaceTooOld},
      {1, 1, 3, 2, true, false, true, zuifw_errors::kErrorAddressSpaceTooNew},
      {3, 3, 2, 1, false, true, false, 0},
      {1, 1, 3, 2, false, false, true, 0},
      {1, 2, 3, 2, true, false, false, -52005},
      {3, 2, 1, 2, true, false, false, -52003},
      // Both pairs inconsistent: the caller's pair is checked last and its code wins.
      {1, 2, 1, 2, true, true, true, -52005},
      {1, 2, 1, 2, false, true, true, -52005},
      {0, 0, 1, 0, true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << "," << c.oldest << " vs " << c.version << ","
                                    << c.oldestCompatible << (c.raise ? " raising" : ""));
    zuifw::Context context;
    context.version = c.version;
    context.oldestCompatibleVersion = c.oldestCompatible;
    // The flags start as the opposite of the expected result, so a checkVersion that never writes
    // them fails the test.
    bool tooOld = !c.tooOld, tooNew = !c.tooNew;
    tStatus status;
    context.checkVersion(c.current, c.oldest, c.raise, &tooOld, &tooNew, status);
    EXPECT_EQ(c.code, status.code);
    // The flags are checked only for success or the too-old and too-new codes; the cases make no
    // claim about them for inconsistent pairs.
    if (c.code == 0 || c.code == zuifw_errors::kErrorAddressSpaceTooOld ||
        c.code == zuifw_errors::kErrorAddressSpaceTooNew) {
      EXPECT_EQ(c.tooOld, tooOld);
      EXPECT_EQ(c.tooNew, tooNew);
    }
  }
  zuifw::Context context;
  tStatus missing;
  bool flag = false;
  // A null tooNew output is refused with -52005 even when raise is false.
  context.checkVersion(1, 1, false, &flag, nullptr, missing);
  EXPECT_EQ(-52005, missing.code);
}

}  // namespace
