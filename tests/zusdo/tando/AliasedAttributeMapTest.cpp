/*
 * Checks the fixed service-to-driver attribute aliases that a default AliasedAttributeMap holds.
 * It also checks that lookup and resolve answer for those ids and pass other ids through
 * unchanged, that a service id keeps its first alias, and that aliasing an id with itself is
 * refused.
 */
#include <gtest/gtest.h>

#include "atat/AttributeTestSupport.h"
#include "zusdo/tando/AliasedAttributeMap.h"

namespace {

TEST(AliasedAttributeMap, HoldsTheServicesClockAndTriggerIdsAndNothingElse) {
  const zusdo::AliasedAttributeMap map;
  const zusdo::AttributeAlias table[] = {
      {0x1308, 1150087, true}, {0x1315, 1150090, false}, {0x1316, 1150002, true}, {0x1344, 1150088, false},
      {0x1407, 1150053, true}, {0x1419, 1250012, true},  {0x1434, 1250013, true}, {0x1484, 1250016, false},
      {0x2161, 1150007, true}, {0x21C0, 1150103, false}, {0x225A, 1150261, false}};
  // The map holds these eleven aliases and no more.
  EXPECT_EQ(sizeof table / sizeof table[0], map.size());
  for (const zusdo::AttributeAlias& expected : table) {
    SCOPED_TRACE(expected.serviceId);
    const zusdo::AttributeAlias* alias = map.lookup(expected.serviceId);
    ASSERT_NE(nullptr, alias);
    EXPECT_EQ(expected.driverId, alias->driverId);
    EXPECT_EQ(expected.converted, alias->converted);
    EXPECT_EQ(expected.driverId, map.resolve(expected.serviceId));
  }
  // 1250012 appears in the table only as a driver id, not a service id, so it is not a key either.
  for (const std::int32_t id : {0x1307, 0x1309, 1250012, 0}) {
    EXPECT_EQ(nullptr, map.lookup(id));
    EXPECT_EQ(id, map.resolve(id));
  }
}

TEST(AliasedAttributeMap, AServiceIdKeepsItsFirstAlias) {
  zusdo::AliasedAttributeMap map;
  // 0x1308 already has an alias, so this one is ignored.
  map.addAlias(0x1308, 42, false);
  EXPECT_EQ(1150087, map.resolve(0x1308));
  map.addAlias(7, 8, false);
  map.addAlias(5, 6, true);
  EXPECT_EQ(8, map.resolve(7));
  EXPECT_TRUE(map.lookup(5)->converted);
}

TEST(AliasedAttributeMap, AnAttributeIsNotAliasedWithItself) {
  zusdo::AliasedAttributeMap map;
  try {
    map.addAlias(9, 9, false);
    FAIL() << "the alias was accepted";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA000Fu), e.status.code);
    EXPECT_EQ(
        atat_test::expectedElaboration("(((-2147483647L-1) + 0x3FFA0000L) + 0x0F)",
                                       atat_test::commentItem("Cannot alias an attribute with itself.")),
        atat_test::withoutSite(e));
  }
  // The refused alias left no entry.
  EXPECT_EQ(nullptr, map.lookup(9));
}

}  // namespace
