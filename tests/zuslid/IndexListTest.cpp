/*
 * Tests parseIndexList, which turns zero-based indices and ranges into a flat vector in list
 * order. It also tests getChannelNameFromString, which sends each listed index through
 * GetChannelNameAdapter and ChannelNameFromIndexGetter to a driver's name function and joins the
 * names with commas. A static fake driver with four one-based channels records each index it
 * receives and can replace the answer of its size query or its copy call. The cases cover blanks,
 * ranges, numbers beyond int32, the cap on expanded entries, and which indices reach the driver.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SlidTestSupport.h"
#include "zuslid/ChannelNameFromIndexGetter.h"
#include "zuslid/GetChannelNameAdapter.h"
#include "zuslid/parseIndicesString.h"

namespace {

// Expected codes, cast from high-bit hex literals to the signed values the status holds.
constexpr std::int32_t kSelectsNothing = static_cast<std::int32_t>(0xBFFA003D);
constexpr std::int32_t kBadIndexName = static_cast<std::int32_t>(0xBFFA0054);
constexpr std::int32_t kOutOfMemory = static_cast<std::int32_t>(0xBFFA0056);
constexpr std::int32_t kBadChannelIndex = static_cast<std::int32_t>(0xBFFA0051);

// Builds count consecutive values from first; range(0, 65536) is the expansion of "0-65535", the
// largest range accepted.
std::vector<std::uint32_t> range(std::uint32_t first, std::uint32_t count) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t i = 0; i < count; ++i) out.push_back(first + i);
  return out;
}

struct IndexCase {
  const char* text;
  std::int32_t code;
  std::vector<std::uint32_t> indices;
};

TEST(ParseIndexList, ReadsIndicesAndRangesInListOrder) {
  // Rules shown by the rows: duplicates are kept, leading zeros are allowed, blanks may follow a
  // dash but not precede it ("0- 2" passes, "0 -2" fails), and a sign is refused.
  const IndexCase cases[] = {
      {"0-3,7", 0, {0, 1, 2, 3, 7}},
      {"2:0", 0, {2, 1, 0}},
      {"0, 3", 0, {0, 3}},
      {" 1 ,", 0, {1}},
      {"1,1", 0, {1, 1}},
      {"0- 2", 0, {0, 1, 2}},
      {"0000000000000000000005", 0, {5}},
      {"2147483647", 0, {2147483647u}},
      {"0-65535", 0, range(0, 65536)},
      {"0 -2", kBadIndexName, {}},
      {"0-", kBadIndexName, {}},
      {"0-a", kBadIndexName, {}},
      {"a", kBadIndexName, {}},
      {"1 2", kBadIndexName, {}},
      {"1,,2", kBadIndexName, {}},
      {"-1", kBadIndexName, {}},
      {"", kSelectsNothing, {}},
      {" ", kSelectsNothing, {}},
      {nullptr, kSelectsNothing, {}},
  };
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
    zuerr::Status status;
    zuhtl::Vector<std::uint32_t> indices;
    zuslid::parseIndexList(c.text, indices, &status);
    EXPECT_EQ(status.code, c.code);
    if (c.code == 0) {
      EXPECT_EQ(zuslid_test::toIndices(indices), c.indices);
    }
    // Syntax errors carry the bad-channel-name constant, not just the code.
    if (c.code == kBadIndexName) {
      EXPECT_EQ(zuslid_test::raisedOf(status).errorConstant, "ivierrors::ERR_BAD_CHANNEL_NAME");
    }
    // An empty selection is the bare code.
    if (c.code == kSelectsNothing) {
      EXPECT_STREQ(status.jsonText(), "{}");
    }
  }
}

// 2147483647 is the largest accepted number; a range end that overflows is refused too.
TEST(ParseIndexList, NumbersBeyondInt32AreRefusedInsteadOfWrapping) {
  // 99999999999 would otherwise wrap to 1215752191 and name another channel.
  for (const char* text : {"2147483648", "99999999999", "4294967296", "0-4294967295", "3:99999999999"}) {
    SCOPED_TRACE(text);
    zuerr::Status status;
    zuhtl::Vector<std::uint32_t> indices;
    zuslid::parseIndexList(text, indices, &status);
    EXPECT_EQ(status.code, kBadIndexName);
  }
}

// The cap counts entries across all items: 65536 entries pass, while "0-65535,0" (65537) and
// "0-40000,0-40000" (80002) fail. Whatever was built before the failure stays within the cap.
TEST(ParseIndexList, ExpansionStopsAtTheCapInsteadOfBuildingBillionsOfEntries) {
  for (const char* text : {"0-65536", "0-2147483647", "2147483647:0", "0-65535,0", "0-40000,0-40000"}) {
    SCOPED_TRACE(text);
    zuerr::Status status;
    zuhtl::Vector<std::uint32_t> indices;
    zuslid::parseIndexList(text, indices, &status);
    EXPECT_EQ(status.code, kOutOfMemory);
    EXPECT_EQ(zuslid_test::raisedOf(status).errorConstant, "ivierrors::ERR_OUT_OF_MEMORY");
    EXPECT_LE(indices.size(), zuslid::kMaxIndexListEntries);
  }
}

// The driver's channel-name function over four channels "CH1" to "CH4" (one-based), with
// switches for the failures of its two calls.
struct FakeDriver {
  // Every index passed in, in order, including the ones it rejects.
  static std::vector<std::int32_t> indicesSeen;
  static std::int32_t sizeAnswer;    // replaces the size query's answer when not 0
  static std::int32_t secondAnswer;  // replaces the copy call's answer when not 0

  // Valid indices are 1 to 4; any other index fails before either answer. A call with bufferSize 0
  // returns the length plus the terminator ("CH1" needs 4), and a later call copies the name.
  static std::int32_t getChannelName(std::uint32_t vi, std::int32_t index, std::int32_t bufferSize,
                                     char* buffer) {
    EXPECT_EQ(vi, 42u);
    indicesSeen.push_back(index);
    if (index < 1 || index > 4) return kBadChannelIndex;
    const std::string name = "CH" + std::to_string(index);
    const std::int32_t needed = static_cast<std::int32_t>(name.size()) + 1;
    if (bufferSize == 0) return sizeAnswer != 0 ? sizeAnswer : needed;
    if (secondAnswer != 0) return secondAnswer;
    std::memcpy(buffer, name.c_str(), static_cast<std::size_t>(needed));
    return 0;
  }

  // The switches are static and last across cases, so each case must reset them.
  static void reset() {
    indicesSeen.clear();
    sizeAnswer = 0;
    secondAnswer = 0;
  }
};
std::vector<std::int32_t> FakeDriver::indicesSeen;
std::int32_t FakeDriver::sizeAnswer = 0;
std::int32_t FakeDriver::secondAnswer = 0;

struct NameCase {
  const char* list;
  std::int32_t sizeAnswer;
  std::int32_t secondAnswer;
  std::int32_t code;
  std::string errorConstant;
  const char* names;
};

TEST(GetChannelNameFromString, JoinsTheNamesOfTheListedChannels) {
  // List indices are zero-based, so "0-2" asks the driver for 1 to 3. With "0,9,1" the unknown
  // index stops the walk, and only "CH1" replaces the "stale" text.
  const NameCase cases[] = {
      {"0-2", 0, 0, 0, "", "CH1,CH2,CH3"},
      {"2:0", 0, 0, 0, "", "CH3,CH2,CH1"},
      {"1,1", 0, 0, 0, "", "CH2,CH2"},
      {"0,9,1", 0, 0, kBadChannelIndex, "bufferSize", "CH1"},
      {"0", 0, -7, -7, "error", ""},
      {"0", 1, 0, -52003, "zuapalerr_softwareFaultAPALInternalUseOnly", ""},
      {"0", 0, 3, 3, "error", ""},
      {" ", 0, 0, kSelectsNothing, "", ""},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.list);
    FakeDriver::reset();
    FakeDriver::sizeAnswer = c.sizeAnswer;
    FakeDriver::secondAnswer = c.secondAnswer;
    // The getter passes handle 42 with each call, which the fake checks.
    zuslid::GetChannelNameAdapter adapter(&FakeDriver::getChannelName);
    zuslid::ChannelNameFromIndexGetter getter(&adapter, 42);
    zuerr::Status status;
    zuhtl::String names("stale", &status);
    zuslid::getChannelNameFromString(c.list, getter, names, &status);
    const zuslid_test::Raised raised = zuslid_test::raisedOf(status);
    EXPECT_EQ(raised.code, c.code);
    EXPECT_EQ(raised.errorConstant, c.errorConstant);
    if (!c.errorConstant.empty()) {
      EXPECT_EQ(raised.translator, "mxlator_wavex");
    }
    EXPECT_STREQ(names.c_str(), c.names);
  }
}

// The largest index of a list counts from 1 beyond int32: it is refused, never clamped onto
// the index of another channel; the one below it still reaches the driver.
TEST(GetChannelNameFromString, AnIndexBeyondTheDriversRangeIsRefused) {
  // "2147483647" would be 2147483648 one-based, beyond int32, so it is refused before any call.
  // "2147483646" reaches the driver as 2147483647, which the fake rejects.
  const struct {
    const char* list;
    std::int32_t code;
    std::vector<std::int32_t> seen;
  } cases[] = {
      {"2147483647", kBadIndexName, {}},
      {"2147483646", kBadChannelIndex, {2147483647}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    FakeDriver::reset();
    zuslid::GetChannelNameAdapter adapter(&FakeDriver::getChannelName);
    zuslid::ChannelNameFromIndexGetter getter(&adapter, 42);
    zuerr::Status status;
    zuhtl::String names;
    zuslid::getChannelNameFromString(c.list, getter, names, &status);
    EXPECT_EQ(status.code, c.code);
    EXPECT_EQ(FakeDriver::indicesSeen, c.seen);
  }
}

}  // namespace
