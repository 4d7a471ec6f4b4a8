// Decoding of trigger timestamp words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wavexFPGA_cpp/ScopeFpga.h"
#include "wavexFPGA_cpp/TimestampUtilities.h"

namespace {

using wavexFPGA::TriggerTimestamps;
using wavexFPGA::TimestampUtilities::decodeTriggerTimestamps;

// An empty list is accepted. No kind flag is set, and each value stays at its zero default.
TEST(TriggerTimestamps, EmptyListGivesNothing) {
  const TriggerTimestamps t = decodeTriggerTimestamps(std::vector<std::uint64_t>{});
  EXPECT_FALSE(t.hasStartTrigger || t.hasReferenceTrigger || t.hasSubSampleReferenceTrigger ||
               t.hasSynchronizedReferenceTrigger);
  EXPECT_EQ(0u, t.startTrigger);
  EXPECT_EQ(0.0, t.subSampleReferenceTrigger);
}

TEST(TriggerTimestamps, KindsAndValues) {
  // Judging by these words, the top three bits pick the kind and the rest is the value.
  // 0x2000000000000064 is kind 1, the start trigger, with value 0x64 = 100. 0x40000000000000C8 is
  // kind 2, the reference trigger, with 0xC8 = 200.
  const TriggerTimestamps t = decodeTriggerTimestamps({0x2000000000000064u, 0x40000000000000C8u});
  EXPECT_EQ(100u, t.startTrigger);
  EXPECT_EQ(200u, t.referenceTrigger);
  EXPECT_TRUE(t.hasStartTrigger);
  EXPECT_TRUE(t.hasReferenceTrigger);
  EXPECT_FALSE(t.hasSubSampleReferenceTrigger);
  EXPECT_FALSE(t.hasSynchronizedReferenceTrigger);

  const TriggerTimestamps all =
      decodeTriggerTimestamps({0x8000000000000000u, 0x3FFFFFFFFFFFFFFFu, 0x60000000F8000000u});
  EXPECT_TRUE(all.hasSynchronizedReferenceTrigger);
  EXPECT_EQ(0u, all.synchronizedReferenceTrigger);
  // The kind bits are stripped, leaving the low 61 bits, so 0x3FFFFFFFFFFFFFFF gives
  // 0x1FFFFFFFFFFFFFFF.
  EXPECT_EQ(0x1FFFFFFFFFFFFFFFu, all.startTrigger);
  // The low word 0xF8000000 read as signed is -134217728, and -134217728 / 2^27 = -1.0.
  EXPECT_EQ(-1.0, all.subSampleReferenceTrigger);
}

// Each value is the low 32 bits as a signed number divided by 2^27. 0x08000000 gives 1.0,
// 0x7FFFFFFF gives the largest value just under 16, and 0x80000000 gives the smallest, -16.
TEST(TriggerTimestamps, SubSampleValueIsSignedFixedPointOfTheLowWord) {
  struct Case {
    std::uint64_t word;
    double value;
  } cases[] = {{0x6000000008000000u, 1.0},
               {0x60000000F8000000u, -1.0},
               {0x60000000FFFFFFFFu, -1.0 / 134217728.0},
               {0x600000007FFFFFFFu, 16.0 - 1.0 / 134217728.0},
               {0x6000000080000000u, -16.0},
               {0x7FFFFFFF00000001u, 1.0 / 134217728.0}};  // bits 32-60 do not count
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(c.value, decodeTriggerTimestamps({c.word}).subSampleReferenceTrigger);
  }
}

TEST(TriggerTimestamps, MalformedListsFailWholeWithTheirMessage) {
  struct Case {
    std::vector<std::uint64_t> words;
    const char* message;
  } cases[] = {
      {{0x2000000000000001u, 0x2000000000000002u}, "Start trigger timestamp must be unique!"},
      {{0x4000000000000001u, 0x4000000000000002u}, "Reference trigger timestamp must be unique!"},
      {{0x6000000000000001u, 0x6000000000000002u}, "Sub-sample reference trigger timestamp must be unique!"},
      {{0x8000000000000001u, 0x8000000000000001u}, "Synchronized reference trigger timestamp must be unique!"},
      {{0x0000000000000005u}, "Invalid timestamp ID!"},
      {{0x2000000000000001u, 0x4000000000000001u, 0xA000000000000000u}, "Invalid timestamp ID!"},
      {{0xC000000000000000u}, "Invalid timestamp ID!"},
      {{0xE000000000000000u}, "Invalid timestamp ID!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::string json;
    TriggerTimestamps result;
    result.startTrigger = 77;
    // The decode throws before the assignment, so result keeps the 77 set above. A duplicate kind
    // fails even when both values are equal, and one bad kind fails a list whose other words are
    // valid.
    EXPECT_EQ(-52003, zutest::codeOf([&] { result = decodeTriggerTimestamps(c.words); }, &json));
    EXPECT_EQ(77u, result.startTrigger);
    EXPECT_EQ(c.message, zutest::member(json.c_str(), "msg"));
    EXPECT_EQ("nZUAPALS100_tStatus_kSoftwareFault", zutest::member(json.c_str(), "error_constant"));
    EXPECT_EQ("zu4410api", zutest::member(json.c_str(), "component"));
    EXPECT_NE(std::string::npos, zutest::member(json.c_str(), "file").find("TimestampUtilities.cpp"));
  }
}

}  // namespace
