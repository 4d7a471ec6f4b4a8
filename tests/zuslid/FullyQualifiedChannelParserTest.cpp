/*
 * Tests a channel-list parser over a fake table of numbered channels. A parameterised table sends
 * each list through parse, then checks the raised status (code, error constant, ordered data and
 * translator) and the selection left behind, read back as a comma-joined qualified list. The other
 * tests check three things: queries describe only the latest parse, a query naming an unknown
 * device fails with that device as data, and a status that is already failing makes parse keep the
 * earlier selection.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SlidTestSupport.h"
#include "zuslid/FullyQualifiedChannelParser.h"

namespace {

using zuslid::FullyQualifiedChannelParser;
using zuslid_test::FakeRepCapInfo;
using zuslid_test::raisedOf;
using zuslid_test::usageItem;

// Expected status codes, compared as signed 32-bit values; the casts turn these high-bit hex
// literals into the negative int32 values the status holds.
constexpr std::int32_t kUnknownName = static_cast<std::int32_t>(0xBFFA0020);
constexpr std::int32_t kDuplicate = static_cast<std::int32_t>(0xBFFA003E);
constexpr std::int32_t kBadName = static_cast<std::int32_t>(0xBFFA0054);
constexpr std::int32_t kNoDevice = static_cast<std::int32_t>(0xBFFA917F);

// One row of the grammar table: the device given to the constructor, the list text (null allowed),
// the flag passed to parse, and the expected code, error constant, ordered data and selection.
struct SelectionCase {
  const char* name;
  const char* device;
  const char* list;
  bool allWhenEmpty;
  std::int32_t code;
  std::string errorConstant;
  std::string orderedData;
  const char* selection;  // qualified names of what stays selected
};

// Lets gtest print a failing parameter by its row name instead of its raw bytes.
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class ChannelSelectionGrammar : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(ChannelSelectionGrammar, SelectsInListOrderOrNamesTheOffendingText) {
  const SelectionCase& c = GetParam();
  const FakeRepCapInfo info = FakeRepCapInfo::numbered(8);
  zuerr::Status status;
  // The constructor must leave the status at 0, or the parse below would run against a parser that
  // failed to set up.
  FullyQualifiedChannelParser parser(c.device, &info, &status);
  ASSERT_EQ(status.code, 0);
  parser.parse(c.list, c.allWhenEmpty, &status);

  const zuslid_test::Raised raised = raisedOf(status);
  EXPECT_EQ(raised.code, c.code);
  EXPECT_EQ(raised.errorConstant, c.errorConstant);
  EXPECT_EQ(raised.orderedData, c.orderedData);
  // A translator is checked only when an error is expected, since a clean status raises nothing.
  if (c.code != 0) {
    EXPECT_EQ(raised.translator, "mxlator_wavex");
  }
  // The query gets its own status so that it still runs after a failing parse. The expected
  // selection then holds the items accepted before the offending one, e.g. "0-2,1" keeps /0,/1,/2.
  zuerr::Status query;
  zuhtl::String selected;
  parser.getQualifiedChannelNamesAsList(selected, &query);
  EXPECT_EQ(query.code, 0);
  EXPECT_STREQ(selected.c_str(), c.selection);
}

// With an empty device, each qualified name is "/" plus the channel, covering all eight channels
// of numbered(8).
const char* const kAll = "/0,/1,/2,/3,/4,/5,/6,/7";

// Rows show that "3:1" counts down, that a device prefix matches without regard to case but prints
// with the constructor's spelling, and that an empty element raises ordered data "[]" rather than
// text.
const SelectionCase kSelectionCases[] = {
    {"NullSelectsAll", "", nullptr, true, 0, "", "", kAll},
    {"EmptySelectsAll", "", "", true, 0, "", "", kAll},
    {"EmptySelectsNothingWhenAsked", "", "", false, 0, "", "", ""},
    {"BlankSelectsNothing", "", " ", true, 0, "", "", ""},
    {"Range", "", "0-3", true, 0, "", "", "/0,/1,/2,/3"},
    {"DescendingRange", "", "3:1", true, 0, "", "", "/3,/2,/1"},
    {"BlanksAndTrailingComma", "", " 0 , 2 ,", true, 0, "", "", "/0,/2"},
    {"SameChannelTwice", "", "0,0", true, kDuplicate, "statusCode", usageItem("kUsageTypeChannelName", "0"),
     "/0"},
    {"RangeOverlapsLaterItem", "", "0-2,1", true, kDuplicate, "statusCode",
     usageItem("kUsageTypeChannelName", "1"), "/0,/1,/2"},
    {"UnknownName", "", "9", true, kUnknownName, "statusCode", usageItem("kUsageTypeChannelName", "9"), ""},
    {"MissingRangeEnd", "", "0-", true, kBadName, "statusCode", usageItem("kUsageTypeChannelName", "0-"), ""},
    {"TwoNamesWithoutComma", "", "0 1", true, kBadName, "statusCode",
     usageItem("kUsageTypeChannelName", "0 1"), ""},
    {"EmptyDeviceName", "", "/0", true, kBadName, "statusCode", usageItem("kUsageTypeChannelName", "/0"), ""},
    {"EmptyElementHasNoText", "", "0,,1", true, kBadName, "statusCode", "[]", "/0"},
    {"LeadingComma", "", ",0", true, kBadName, "statusCode", "[]", ""},
    {"UnknownDevice", "", "Dev1/0", true, kNoDevice, "zumxl::kErrorDeviceEntryNotFound",
     usageItem("kUsageTypeDevice", "Dev1"), ""},
    {"QualifiedList", "Dev1", "dev1/0-1, Dev1 /3,5", true, 0, "", "", "Dev1/0,Dev1/1,Dev1/3,Dev1/5"},
    {"QualifiedUnknownName", "Dev1", "dev1/1,dev1/9", true, kUnknownName, "statusCode",
     usageItem("kUsageTypeChannelName", "dev1/9"), "Dev1/1"},
    {"QualifiedDuplicate", "Dev1", "Dev1/0,DEV1/0", true, kDuplicate, "statusCode",
     usageItem("kUsageTypeChannelName", "DEV1/0"), "Dev1/0"},
    {"QualifiedEmptyChannels", "Dev1", "Dev1/", true, kBadName, "statusCode",
     usageItem("kUsageTypeChannelName", "Dev1/"), ""},
};

// Each row name becomes the test name, so names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Table, ChannelSelectionGrammar, ::testing::ValuesIn(kSelectionCases),
                         [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

// Only the second parse's "1,0" survives, in list order. Unqualified queries with device "" drop
// the "/" prefix.
TEST(FullyQualifiedChannelParser, QueriesDescribeTheLastSelection) {
  const FakeRepCapInfo info = FakeRepCapInfo::numbered(8);
  zuerr::Status status;
  FullyQualifiedChannelParser parser("", &info, &status);
  parser.parse("5", true, &status);
  parser.parse("1,0", true, &status);
  ASSERT_EQ(status.code, 0);

  zuhtl::Vector<zuhtl::String> names;
  parser.getQualifiedChannelNames(names, &status);
  EXPECT_EQ(zuslid_test::toStrings(names), (std::vector<std::string>{"/1", "/0"}));
  parser.getChannelNames("", names, &status);
  EXPECT_EQ(zuslid_test::toStrings(names), (std::vector<std::string>{"1", "0"}));
  parser.getDeviceNames(names, &status);
  EXPECT_EQ(zuslid_test::toStrings(names), (std::vector<std::string>{""}));
  zuhtl::Vector<std::uint32_t> indices;
  parser.getChannelIndices("", indices, &status);
  EXPECT_EQ(zuslid_test::toIndices(indices), (std::vector<std::uint32_t>{1, 0}));
  zuhtl::String list;
  parser.getChannelNamesAsList("", list, &status);
  EXPECT_STREQ(list.c_str(), "1,0");
  EXPECT_EQ(status.code, 0);
}

// The device argument of a query matches "PXI1Slot2" without regard to case. An unknown device
// leaves the indices empty and raises the device as ordered data.
TEST(FullyQualifiedChannelParser, QueryForAnUnknownDeviceNamesIt) {
  const FakeRepCapInfo info = FakeRepCapInfo::numbered(2);
  zuerr::Status status;
  FullyQualifiedChannelParser parser("PXI1Slot2", &info, &status);
  parser.parse("", true, &status);
  zuhtl::Vector<std::uint32_t> indices;
  parser.getChannelIndices("pxi1slot2", indices, &status);
  EXPECT_EQ(zuslid_test::toIndices(indices), (std::vector<std::uint32_t>{0, 1}));
  parser.getChannelIndices("Dev9", indices, &status);
  EXPECT_TRUE(indices.empty());
  const zuslid_test::Raised raised = raisedOf(status);
  EXPECT_EQ(raised.code, kNoDevice);
  EXPECT_EQ(raised.orderedData, usageItem("kUsageTypeDevice", "Dev9"));
}

// After the status is forced to -1, parse("0") changes nothing: "/1" stays selected and the code
// is not overwritten.
TEST(FullyQualifiedChannelParser, OperationsDoNothingAfterAnEarlierError) {
  const FakeRepCapInfo info = FakeRepCapInfo::numbered(2);
  zuerr::Status status;
  FullyQualifiedChannelParser parser("", &info, &status);
  parser.parse("1", true, &status);
  status.setCode(-1);
  parser.parse("0", true, &status);
  zuerr::Status query;
  zuhtl::String list;
  parser.getQualifiedChannelNamesAsList(list, &query);
  EXPECT_STREQ(list.c_str(), "/1");
  EXPECT_EQ(status.code, -1);
}

}  // namespace
