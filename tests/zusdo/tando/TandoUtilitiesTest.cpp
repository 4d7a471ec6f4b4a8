/*
 * Checks the TandoUtilities translations between driver and service values: trigger types for id
 * 0x1419 only, source names chosen by service id, and string lists joined and split at commas.
 * Refusals are checked by the error code codeOf reports for each call.
 */
#include <gtest/gtest.h>

#include "tests/zusdo/SessionPolicyFixture.h"
#include "zusdo/session/SessionErrors.h"
#include "zusdo/tando/TandoUtilities.h"

namespace {

using zusdo_test::codeOf;

TEST(TandoUtilities, TriggerTypesTranslateBothWays) {
  // Several driver values collapse onto service value 1, so reads do not round-trip.
  const std::pair<std::int32_t, std::int32_t> driverToService[] = {
      {1, 1}, {2, 1}, {3, 1}, {4, 1}, {1001, 1}, {5, 6}, {6, 4}, {1002, 2}, {1003, 0}, {1004, 5}};
  for (const auto& c : driverToService)
    EXPECT_EQ(c.second, zusdo::driverTriggerTypeToService(0x1419, c.first));
  for (const std::int32_t unknown : {0, 7, 1000, 1005})
    EXPECT_EQ(zusdo::kErrorInvalidValue, codeOf([&] { zusdo::driverTriggerTypeToService(0x1419, unknown); }));
  // Any id other than 0x1419 is refused.
  EXPECT_EQ(zusdo::kErrorInvalidValue, codeOf([] { zusdo::driverTriggerTypeToService(0x1434, 1); }));

  // Only service value 2 maps back, to 1002; every other service value is refused.
  EXPECT_EQ(1002, zusdo::serviceTriggerTypeToDriver(0x1419, 2));
  for (const std::int32_t other : {0, 1, 3, 4, 5, 6})
    EXPECT_EQ(zusdo::kErrorInvalidValue, codeOf([&] { zusdo::serviceTriggerTypeToDriver(0x1419, other); }));
  EXPECT_EQ(zusdo::kErrorInvalidValue, codeOf([] { zusdo::serviceTriggerTypeToDriver(0x1418, 2); }));
}

TEST(TandoUtilities, SourceNamesTranslateByServiceId) {
  // For these ids, an empty name writes as VAL_NO_SOURCE, and both VAL_NO_SOURCE and VAL_IMMEDIATE
  // read as empty. The match is case-sensitive, so the lowercase name passes through unchanged.
  for (const std::int32_t id : {0x1316, 0x1407, 0x1434, 0x2161}) {
    SCOPED_TRACE(id);
    EXPECT_EQ("VAL_NO_SOURCE", zusdo::serviceSourceToDriver(id, ""));
    EXPECT_EQ("PFI0", zusdo::serviceSourceToDriver(id, "PFI0"));
    EXPECT_EQ("", zusdo::driverSourceToService(id, "VAL_NO_SOURCE"));
    EXPECT_EQ("", zusdo::driverSourceToService(id, "VAL_IMMEDIATE"));
    EXPECT_EQ("val_immediate", zusdo::driverSourceToService(id, "val_immediate"));
  }
  // 0x1308 reads no-source or empty as OnboardClock, and refuses PFI0 on write.
  EXPECT_EQ("OnboardClock", zusdo::driverSourceToService(0x1308, "VAL_NO_SOURCE"));
  EXPECT_EQ("OnboardClock", zusdo::driverSourceToService(0x1308, ""));
  EXPECT_EQ("VAL_IMMEDIATE", zusdo::driverSourceToService(0x1308, "VAL_IMMEDIATE"));
  EXPECT_EQ(zusdo::kErrorInvalidValue, codeOf([] { zusdo::serviceSourceToDriver(0x1308, "PFI0"); }));
  // 0x1315 has no source translation, so it is refused.
  EXPECT_EQ(zusdo::kErrorInvalidValue, codeOf([] { zusdo::driverSourceToService(0x1315, "PFI0"); }));
}

TEST(TandoUtilities, ListsJoinWithCommasAndSplitWithoutEmptyPieces) {
  const char* values[] = {"a", "", "b c"};
  // Empty pieces are kept when joining; a count of 0 gives an empty string, but a null array is
  // refused even with count 0.
  EXPECT_EQ("a,,b c", zusdo::joinStringList(values, 3));
  EXPECT_EQ("a", zusdo::joinStringList(values, 1));
  EXPECT_EQ("", zusdo::joinStringList(values, 0));
  EXPECT_EQ(zusdo::kErrorNullStringList, codeOf([] { zusdo::joinStringList(nullptr, 0); }));

  using List = std::vector<std::string>;
  // Splitting drops empty pieces and keeps spaces; an empty string or commas alone give one empty
  // string.
  EXPECT_EQ((List{"a", "b c"}), zusdo::splitStringList("a,,b c"));
  EXPECT_EQ((List{" a ", "b"}), zusdo::splitStringList(",, a ,b,"));
  EXPECT_EQ(List{""}, zusdo::splitStringList(""));
  EXPECT_EQ(List{""}, zusdo::splitStringList(",,"));
}

}  // namespace
