/*
 * Checks ChannelParser, which turns a comma-separated list of names and ranges into device indices
 * by looking the names up in a FakeRepCapInfo. Each parse reports through a zuerr::Status. On
 * success indices() holds the result in the order written; on failure errorToken() holds the
 * offending item and the raised error names the mxlator_wavex translator. A new parse replaces
 * what the previous one left.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SlidTestSupport.h"
#include "support/zuhtl/Allocator.h"
#include "zuslid/ChannelParser.h"

namespace {

using zuslid::ChannelParser;
using zuslid_test::FakeRepCapInfo;

// One parse and its expected result; indices is compared only on success and token only on
// failure.
struct ListCase {
  const char* list;
  std::int32_t code;
  std::vector<std::uint32_t> indices;  // when the parse succeeds
  const char* token;                   // when it fails
};

TEST(ChannelParser, ResolvesNamesAndRangesOrKeepsTheFailingItem) {
  const FakeRepCapInfo info({"CH0", "CH1", "CH2", "CH3"});
  // Names match in any case; a range written with '-' or ':' includes both ends and may run
  // downward; a trailing comma and an all-blank list are accepted. A repeated index, even through
  // an overlapping range, fails and names the repeat in the table's spelling. An unknown name
  // fails with 0xBFFA0020, and a malformed item fails with 0xBFFA0054 and the whole item as token,
  // or an empty token when the item is empty.
  const ListCase cases[] = {
      {"ch0, CH3", 0, {0, 3}, ""},
      {"CH1 - CH3", 0, {1, 2, 3}, ""},
      {"CH3:CH1,", 0, {3, 2, 1}, ""},
      {"CH2-CH2", 0, {2}, ""},
      {"  ", 0, {}, ""},
      {"CH0,CH0", static_cast<std::int32_t>(0xBFFA003E), {}, "CH0"},
      {"CH0-CH2, ch1", static_cast<std::int32_t>(0xBFFA003E), {}, "CH1"},
      {"CH9", static_cast<std::int32_t>(0xBFFA0020), {}, "CH9"},
      {"CH0-CH9", static_cast<std::int32_t>(0xBFFA0020), {}, "CH9"},
      {"CH0 CH1,CH2", static_cast<std::int32_t>(0xBFFA0054), {}, "CH0 CH1"},
      {"CH0-,CH2", static_cast<std::int32_t>(0xBFFA0054), {}, "CH0-"},
      {",CH0", static_cast<std::int32_t>(0xBFFA0054), {}, ""},
      {"CH0,,CH1", static_cast<std::int32_t>(0xBFFA0054), {}, ""},
      {"CH0/CH1", static_cast<std::int32_t>(0xBFFA0054), {}, "CH0/CH1"},
      {"\xC3\xA9", static_cast<std::int32_t>(0xBFFA0054), {}, "\xC3\xA9"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.list);
    // A fresh parser for each case, so no token or index carries over.
    ChannelParser parser(&info);
    zuerr::Status status;
    parser.parse(c.list, &status);
    EXPECT_EQ(status.code, c.code);
    if (c.code == 0) {
      EXPECT_EQ(parser.indices(), c.indices);
    } else {
      EXPECT_STREQ(parser.errorToken().c_str(), c.token);
      EXPECT_EQ(zuslid_test::raisedOf(status).translator, "mxlator_wavex");
    }
  }
}

TEST(ChannelParser, NullListGivesNothingAndANewParseForgetsTheOld) {
  const FakeRepCapInfo info = FakeRepCapInfo::numbered(4);
  ChannelParser parser(&info);
  zuerr::Status status;
  parser.parse("9", &status);
  ASSERT_EQ(status.code, static_cast<std::int32_t>(0xBFFA0020));
  zuerr::Status second;
  // A null list after a failed parse succeeds with no indices and an empty token, so the earlier
  // failure is forgotten.
  parser.parse(nullptr, &second);
  EXPECT_EQ(second.code, 0);
  EXPECT_TRUE(parser.indices().empty());
  EXPECT_STREQ(parser.errorToken().c_str(), "");
}

TEST(ChannelParser, IndicesTheDeviceCannotHoldAreUnknownNames) {
  // A capability information that is not set up, or answers beyond its own count, must not
  // let a range run over billions of indices or a mark be set outside the device.
  FakeRepCapInfo notSetUp({"0", "1"}, -1);
  FakeRepCapInfo beyond = FakeRepCapInfo::numbered(2);
  // forceIndex(0x7FFFFFFF) makes this information answer an index far beyond its count of 2.
  beyond.forceIndex(0x7FFFFFFF);
  for (const FakeRepCapInfo* info : {&notSetUp, &beyond}) {
    ChannelParser parser(info);
    zuerr::Status status;
    parser.parse("0-1", &status);
    EXPECT_EQ(status.code, static_cast<std::int32_t>(0xBFFA0020));
    EXPECT_TRUE(parser.indices().empty());
  }
  // Without any capability information every name is unknown.
  ChannelParser withoutInfo(nullptr);
  zuerr::Status status;
  withoutInfo.parse("0", &status);
  EXPECT_EQ(status.code, static_cast<std::int32_t>(0xBFFA0020));
}

// Answers null for every request, so any allocation the parser makes fails.
void* refuseAllocation(std::size_t) { return nullptr; }

TEST(ChannelParser, OutOfMemoryIsReportedAsTheDriversOwnError) {
  const FakeRepCapInfo info = FakeRepCapInfo::numbered(4);
  ChannelParser parser(&info);
  zuerr::Status status;
  zuhtl::err::setAllocateFunction(&refuseAllocation);
  parser.parse("0,1", &status);
  // The default allocator is restored before the checks so that they and later tests allocate
  // normally.
  zuhtl::err::setAllocateFunction(nullptr);
  EXPECT_EQ(status.code, static_cast<std::int32_t>(0xBFFA0056));
  EXPECT_EQ(zuslid_test::raisedOf(status).errorConstant, "ivierrors::ERR_OUT_OF_MEMORY");
}

}  // namespace
