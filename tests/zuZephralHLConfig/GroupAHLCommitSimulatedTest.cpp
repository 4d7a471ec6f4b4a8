// The simulated high-level commit: every operation succeeds with its fixed answer.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "zuZephralHLConfig/GroupAHLCommitSimulated.h"

namespace {

// Each answer is compared with a fixed value, so a change to any simulated answer must be made
// here as well.
TEST(GroupAHLCommitSimulated, FixedAnswers) {
  zuZephralHLConfig::GroupAHLCommitSimulated commit;
  struct Reading {
    std::uint32_t kind;
    double power;
    double temperature;
  } readings[] = {{0, 20.0, 40.0}, {1, 18.25, 40.0}, {2, 38.25, 40.0}, {3, 38.25, 80.0},
                  {4, 38.25, 40.0}, {5, 20.0, 40.0}, {0xFFFFFFFF, 20.0, 40.0}};
  // Only kinds 1 to 4 expect values other than 20 and 40; kind 5 and the largest 32-bit kind
  // expect the same answers as kind 0.
  for (const Reading& r : readings) {
    SCOPED_TRACE(r.kind);
    EXPECT_EQ(r.power, commit.readPower(r.kind));
    EXPECT_EQ(r.temperature, commit.readTemperature(r.kind));
  }

  // The clock is never valid; the other outputs are left alone.
  std::int32_t source = 7;
  // Like source, each output starts at 7, so a write to any of them would fail an expectation
  // below.
  std::int32_t reference = 7;
  std::int32_t input = 7;
  double rate = 7.0;
  bool valid = true;
  commit.getClockConfiguration(&source, &reference, &input, &rate, &valid);
  EXPECT_FALSE(valid);
  EXPECT_EQ(7, source);
  EXPECT_EQ(7, reference);
  EXPECT_EQ(7, input);
  EXPECT_EQ(7.0, rate);

  EXPECT_TRUE(commit.readStatus());
  EXPECT_TRUE(commit.pollStatus(0));
  EXPECT_EQ(0, commit.getStatusFlags());
  EXPECT_EQ(0u, commit.readChannelOverload());
  EXPECT_EQ(0.0, commit.readPhaseDacValue());
  EXPECT_EQ(0, commit.checkClockingStatus());
  EXPECT_TRUE(commit.readChannelImpedances().empty());
  EXPECT_TRUE(commit.readChannelRanges().empty());
  EXPECT_TRUE(commit.readChannelCouplings().empty());
  const zuZephralHLConfig::StatusRegisterFlags flags = commit.readStatusRegister();
  EXPECT_FALSE(flags.bit0 || flags.bit7 || flags.bit16 || flags.bit31);
  // Seeded with 9 so the expected zeros show that all four bytes are written.
  std::uint8_t revision[4] = {9, 9, 9, 9};
  commit.readCpldRevision(&revision[0], &revision[1], &revision[2], &revision[3]);
  EXPECT_EQ((std::vector<std::uint8_t>{0, 0, 0, 0}), std::vector<std::uint8_t>(revision, revision + 4));

  // The operations that change a real board accept anything.
  commit.commitFirFilter(true, 1, {1.0});
  commit.configureExportClock(1, 1);
  commit.setOffsetDac(0, 0);
}

}  // namespace
