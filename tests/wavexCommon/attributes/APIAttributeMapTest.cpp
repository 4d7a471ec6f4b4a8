/*
 * Tests for APIAttributeMap: entries stay in the order they were added until a lookup sorts them
 * by id compared as unsigned, and find and findAs report unknown ids and wrong wrapper classes. An
 * add that cannot get memory deletes the wrapper it was handed. The walks (exportAll, importAll,
 * resetAllIfSetByUser) follow the map's current order and stop at the first wrapper that fails.
 * The last test uses the EngineSession fixture, so its wrappers are registered in an engine
 * session.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/zuhtl/AllocationControl.h"
#include "wavexCommon/attributes/APIAttributeMap.h"
#include "wavexCommon/attributes/AttributeFixture.h"
#include "wavexCommon/attributes/iAPIAttributeGeneric.h"
#include "wavexCommon/attributes/tAPIAttributeString.h"

namespace {

using wavexcommon::APIAttributeMap;
using wavexcommon::tAPIAttributeI32;
using wavexcommon::tAPIAttributeR64;

constexpr ViStatus kUnknownAttribute = static_cast<ViStatus>(0xBFFA000Cu);
constexpr ViStatus kWrongClass = static_cast<ViStatus>(0xBFFA4001u);
constexpr ViStatus kNoMemory = static_cast<ViStatus>(0xBFFF003Cu);

// Reads the ids in iteration order as unsigned, so ids with the top bit set compare the way the
// map's sort orders them.
std::vector<std::uint32_t> order(const APIAttributeMap& map) {
  std::vector<std::uint32_t> ids;
  for (const APIAttributeMap::Entry& entry : map)
    ids.push_back(static_cast<std::uint32_t>(entry.attributeId));
  return ids;
}

TEST(APIAttributeMap, EntriesKeepTheirOrderUntilALookupSortsThemAsUnsignedIds) {
  APIAttributeMap map;
  // Two ids have the top bit set; the expected sorted order puts them after 1150005, which holds
  // only if the sort compares ids as unsigned.
  const std::uint32_t ids[] = {1150005, 0x80000001u, 1150001, 0xFFFFFFF0u, 1150003};
  for (const std::uint32_t id : ids)
    ASSERT_EQ(map.add(new tAPIAttributeI32(1, static_cast<ViAttr>(id), nullptr)), 0);
  EXPECT_EQ(order(map), std::vector<std::uint32_t>(std::begin(ids), std::end(ids)));
  EXPECT_FALSE(map.isSorted());

  wavexcommon::iAPIAttributeTypeless* found = nullptr;
  // This first lookup sorts the map as a side effect, and the order check right after it depends
  // on that.
  EXPECT_EQ(map.find(static_cast<ViAttr>(0x80000001u), &found), 0);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->getAttributeId(), static_cast<ViAttr>(0x80000001u));
  const std::vector<std::uint32_t> sorted = {1150001, 1150003, 1150005, 0x80000001u, 0xFFFFFFF0u};
  EXPECT_EQ(order(map), sorted);
  EXPECT_TRUE(map.isSorted());
  EXPECT_EQ(map.find(1150003, &found), 0);
  EXPECT_EQ(found->getAttributeId(), 1150003);

  // An add leaves the map unsorted until the next lookup.
  ASSERT_EQ(map.add(new tAPIAttributeI32(1, 1150002, nullptr)), 0);
  EXPECT_FALSE(map.isSorted());
  // The new id is appended at the end rather than placed among the sorted entries.
  EXPECT_EQ(order(map).back(), 1150002u);
  EXPECT_EQ(map.find(1150002, &found), 0);
  EXPECT_EQ(order(map),
            (std::vector<std::uint32_t>{1150001, 1150002, 1150003, 1150005, 0x80000001u, 0xFFFFFFF0u}));
}

TEST(APIAttributeMap, UnknownIdsAndWrongClassesAreReported) {
  APIAttributeMap map;
  ASSERT_EQ(map.add(new tAPIAttributeI32(1, 1150002, nullptr)), 0);
  ASSERT_EQ(map.add(new tAPIAttributeR64(1, 1150004, nullptr)), 0);
  wavexcommon::iAPIAttributeTypeless* found = nullptr;
  struct Row {
    ViAttr id;
    ViStatus status;
  };
  // Below, between, above the entries and just beside them.
  for (const Row row : {Row{1150001, kUnknownAttribute}, Row{1150003, kUnknownAttribute},
                        Row{1150005, kUnknownAttribute}, Row{1150002, 0}, Row{1150004, 0}}) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(map.find(row.id, &found), row.status);
    // found must be non-null exactly when the status is 0, so an unknown id leaves it null.
    EXPECT_EQ(found != nullptr, row.status == 0);
  }
  tAPIAttributeR64* real = nullptr;
  EXPECT_EQ(map.findAs(1150004, &real), 0);
  ASSERT_NE(real, nullptr);
  // real still holds the R64 found just above; findAs on an I32 entry returns kWrongClass and
  // nulls the output.
  EXPECT_EQ(map.findAs(1150002, &real), kWrongClass);
  EXPECT_EQ(real, nullptr);
  EXPECT_EQ(map.findAs(1150003, &real), kUnknownAttribute);
}

TEST(APIAttributeMap, AnAddWithoutMemoryDeletesTheWrapper) {
  APIAttributeMap map;
  {
    // While this object lives, allocations fail, so add must report kNoMemory and delete the
    // wrapper it was given.
    zuhtl_test::FailingAllocations failing;
    // The sanitizer's leak check sees a wrapper that is not deleted.
    EXPECT_EQ(map.add(new tAPIAttributeI32(1, 1150002, nullptr)), kNoMemory);
  }
  EXPECT_EQ(map.size(), 0u);
  // A null wrapper gets the same status and adds nothing.
  EXPECT_EQ(map.add(nullptr), kNoMemory);
  // The same id now goes in, since the failed add left no entry behind.
  EXPECT_EQ(map.add(new wavexcommon::tAPIAttributeString(1, 1150002, nullptr)), 0);
  EXPECT_EQ(map.size(), 1u);
}

using AttributeMapWalks = attributetest::EngineSession;

TEST_F(AttributeMapWalks, WalksVisitEveryWrapperAndStopAtTheFirstError) {
  APIAttributeMap map;
  const ViAttr ids[] = {1150003, 1150001, 1150002};
  for (const ViAttr id : ids) {
    auto* wrapper = new tAPIAttributeI32(vi_, id, nullptr);
    ASSERT_EQ(map.add(wrapper), 0);
    // Each attribute is registered with default 1, then set to 5 by the user.
    ASSERT_EQ(wrapper->addToSessionWithDefault("number", 1, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", id, 0, 5), 0);
  }
  EXPECT_EQ(map.exportAll(), 0);
  for (const ViAttr id : ids) ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", id, 0, 7), 0);
  // Values are set to 7 after the export, so reading 5 shows importAll wrote back what exportAll
  // captured.
  EXPECT_EQ(map.importAll(), 0);
  for (const ViAttr id : ids) EXPECT_EQ(readI32(id), 5);
  // Every attribute was set by the user, so each returns to its default 1.
  EXPECT_EQ(map.resetAllIfSetByUser(VI_FALSE), 0);
  for (const ViAttr id : ids) EXPECT_EQ(readI32(id), 1);

  // In registration order, the second wrapper fails: the first is reset, the third is not.
  for (const ViAttr id : ids) ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", id, 0, 7), 0);
  // With 1150001 gone from the session, the wrapper for it fails.
  ASSERT_EQ(Ivi_DeleteAttribute(vi_, 1150001), 0);
  // This map is never looked up, so its walk runs in the order 1150003, 1150001, 1150002.
  APIAttributeMap unsorted;
  for (const ViAttr id : ids) ASSERT_EQ(unsorted.add(new tAPIAttributeI32(vi_, id, nullptr)), 0);
  EXPECT_EQ(unsorted.resetAllIfSetByUser(VI_TRUE), kUnknownAttribute);
  EXPECT_EQ(readI32(1150003), 1);
  EXPECT_EQ(readI32(1150002), 7);

  // After a lookup the walk runs by ascending id: the failing wrapper comes first.
  wavexcommon::iAPIAttributeTypeless* found = nullptr;
  // The lookup sorts the map to 1150001, 1150002, 1150003, so the failing wrapper now comes first.
  ASSERT_EQ(unsorted.find(1150002, &found), 0);
  // 1150003 is set to 7 again so that a reset reaching it would show.
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi_, "", 1150003, 0, 7), 0);
  EXPECT_EQ(unsorted.resetAllIfSetByUser(VI_TRUE), kUnknownAttribute);
  EXPECT_EQ(readI32(1150002), 7);
  EXPECT_EQ(readI32(1150003), 7);
}

}  // namespace
