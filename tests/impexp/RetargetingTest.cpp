// Device names inside terminal and channel-list values, rewritten for the importing session.
#include "impexp/Retargeting.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Stored and importing device names pair by position: here Dev1 becomes Dev2.
const std::vector<std::string> kStored{"Dev1"};
const std::vector<std::string> kImporting{"Dev2"};

// In terminal mode (lists false), device names match without regard to case, and the output takes
// the importing name's spelling. Pieces of a rewritten value are trimmed and empty pieces dropped.
// A value naming no stored device is left as is, spaces included. "/Dev" and "/D/" are not
// terminal forms.
TEST(Retargeting, PairDev1ToDev2) {
  const struct {
    bool lists;
    const char* value;
    const char* result;
  } rows[] = {
      {false, "/Dev1/PFI0", "/Dev2/PFI0"},
      {false, "/dev1/PFI0", "/Dev2/PFI0"},
      {false, " /Dev1/PFI0 ", "/Dev2/PFI0"},
      {false, "/Dev1/Engine0/StartTrigger", "/Dev2/Engine0/StartTrigger"},
      {false, "/Dev1/PFI0,,/Dev1/PFI1", "/Dev2/PFI0,/Dev2/PFI1"},
      {false, "/dev1/PFI0,,/Dev1/PFI1", "/Dev2/PFI0,/Dev2/PFI1"},
      {false, "/Dev3/PFI0", "/Dev3/PFI0"},
      {false, " /Dev3/PFI0", " /Dev3/PFI0"},
      {false, "VAL_IMMEDIATE", "VAL_IMMEDIATE"},
      {false, "", ""},
      {false, ",", ""},
      {false, "/Dev", "/Dev"},
      {false, "/D/", "/D/"},
      {true, "Dev1/0,Dev1/1", "Dev2/0,Dev2/1"},
      {true, "dev1/0,DEV1/1", "Dev2/0,Dev2/1"},
      {true, "Dev1/0,Dev3/1", "Dev1/0,Dev3/1"},
      {true, "Dev3/0", "Dev3/0"},
      {true, "/Dev1/PFI0", "/Dev2/PFI0"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    const impexp::FullyQualifiedAttributeValueRetargeter retargeter(row.lists);
    EXPECT_EQ(retargeter.retarget(kStored, kImporting, "", row.value), row.result);
  }
}

// A matching engine key replaces device and engine together. In the second call no engine key
// matches Engine1, so only the device part is renamed.
TEST(Retargeting, EngineKeyWinsOverTheDeviceKey) {
  const impexp::FullyQualifiedAttributeValueRetargeter retargeter(false);
  EXPECT_EQ(retargeter.retarget({"Dev1", "Dev1/Engine0"}, {"Dev2", "Dev2/Engine1"}, "", "/Dev1/Engine0/StartTrigger"),
            "/Dev2/Engine1/StartTrigger");
  EXPECT_EQ(retargeter.retarget({"Dev1", "Dev1/Engine0"}, {"Dev2", "Dev2/Engine1"}, "", "/Dev1/Engine1/StartTrigger"),
            "/Dev2/Engine1/StartTrigger");
}

// "DEV1" repeats "Dev1" when case is ignored, so its later pair with B is never used. Only as many
// pairs are formed as the shorter list has names.
TEST(Retargeting, FirstPairOfANameWinsAndOnlyTheCommonLengthIsPaired) {
  const impexp::FullyQualifiedAttributeValueRetargeter retargeter(false);
  EXPECT_EQ(retargeter.retarget({"Dev1", "DEV1"}, {"A", "B"}, "", "/Dev1/PFI0"), "/A/PFI0");
  // More stored names than importing ones: the names past the session's list keep their value.
  EXPECT_EQ(retargeter.retarget({"Dev1", "Dev3"}, {"A"}, "", "/Dev1/PFI0,/Dev3/PFI1"), "/A/PFI0,/Dev3/PFI1");
  EXPECT_EQ(retargeter.retarget({"Dev1"}, {}, "", "/Dev1/PFI0"), "/Dev1/PFI0");
}

// With no pairs, terminal mode still drops the empty piece but keeps the leading space, while
// lists mode returns the value exactly as given.
TEST(Retargeting, WithoutPairsOnlyEmptyPiecesGo) {
  const impexp::FullyQualifiedAttributeValueRetargeter terminals(false), lists(true);
  EXPECT_EQ(terminals.retarget({}, {}, "", " /Dev1/PFI0,,x"), " /Dev1/PFI0,x");
  EXPECT_EQ(lists.retarget({}, {}, "", "Dev1/0,,Dev1/1"), "Dev1/0,,Dev1/1");
}

// splitList drops empty pieces without trimming the others. getDeviceName trims the text and
// returns what lies before the slash, or "" when there is none. A space after the comma breaks
// isSingleDeviceChannelList.
TEST(Retargeting, TextOperations) {
  EXPECT_EQ(impexp::splitList("a,,b"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(impexp::splitList(" a,b "), (std::vector<std::string>{" a", "b "}));
  EXPECT_TRUE(impexp::splitList("").empty());
  EXPECT_TRUE(impexp::splitList(",").empty());
  EXPECT_EQ(impexp::trimLeft("\t\n\v\f\r x "), "x ");
  EXPECT_EQ(impexp::trimRight(" x \t\n\v\f\r"), " x");
  EXPECT_EQ(impexp::trimRight("  "), "");
  EXPECT_FALSE(impexp::isFullyQualifiedChannel(""));
  EXPECT_TRUE(impexp::isFullyQualifiedChannel("a/b"));
  EXPECT_FALSE(impexp::isFullyQualifiedChannel("/a/b"));
  EXPECT_FALSE(impexp::isSingleDeviceChannelList(""));
  EXPECT_FALSE(impexp::isSingleDeviceChannelList(","));
  EXPECT_TRUE(impexp::isSingleDeviceChannelList("a/0,A/1"));
  EXPECT_FALSE(impexp::isSingleDeviceChannelList("a/0, a/1"));
  EXPECT_EQ(impexp::getDeviceName(" Dev1/0 "), "Dev1");
  EXPECT_EQ(impexp::getDeviceName("Dev1"), "");
  const struct {
    const char* text;
    int kind;
  } terminals[] = {{"/a/", 0},      {"/ab/", 1},          {"a/b/c", 0},         {"/abc", 0},
                   {"/a/b", 1},     {"/a/Engine0/x", 2},  {"/a/engine/x", 2},   {"/a/Engin/x", 1},
                   {" /a/b/c ", 1}, {"/a/EngineX/x", 2}};
  for (const auto& row : terminals) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(impexp::classifyTerminal(row.text), row.kind);
  }
}

// A second registration for id 7 is ignored. An unregistered id gets a retargeter that returns the
// value unchanged.
TEST(Retargeting, MapKeepsTheFirstRegistrationAndAnswersUnknownIdsWithTheNullRetargeter) {
  impexp::AttributeValueRetargeterMap map;
  map.addValueRetargeter(7, std::make_shared<impexp::FullyQualifiedAttributeValueRetargeter>(false));
  map.addValueRetargeter(7, std::make_shared<impexp::NullAttributeValueRetargeter<std::string>>());
  EXPECT_EQ(map.getValueRetargeter(7).retarget(kStored, kImporting, "", "/Dev1/PFI0"), "/Dev2/PFI0");
  EXPECT_EQ(map.getValueRetargeter(8).retarget(kStored, kImporting, "", "/Dev1/PFI0"), "/Dev1/PFI0");
}

}  // namespace
