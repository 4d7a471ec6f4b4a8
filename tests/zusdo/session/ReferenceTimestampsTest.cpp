// A record's own reference timestamp and the millisecond time-outs of the Tando queries.
#include <gtest/gtest.h>

#include <boost/numeric/conversion/cast.hpp>
#include <cmath>
#include <limits>
#include <vector>

#include "zusdo/session/ReferenceTimestamps.h"

namespace {

// Answers getStartTimestampInfo from its fields and counts the questions.
class TimestampHardware : public zusdo::SynchronizationInterface {
 public:
  double time = 0.0;
  bool valid = true;
  int asked = 0;
  std::int32_t lastTimeout = 0;

  // Reports valid through ok and returns 0.0 in place of the time when it is not valid; every call
  // counts in asked.
  double getStartTimestampInfo(std::uint64_t, std::int32_t timeoutMs, bool* ok) override {
    ++asked;
    lastTimeout = timeoutMs;
    *ok = valid;
    return valid ? time : 0.0;
  }
  double measureSyncTiming(std::uint32_t) override { return 0.0; }
  void configureTandoGenerator(std::uint32_t, std::uint32_t) override {}
  void adjustTandoCoarse(std::uint32_t, std::uint32_t) override {}
  void resetSyncMeasurement() override {}
  void disableSyncMeasurement() override {}
  void sendSyncPulse() override {}
  void configureTriggerSync(bool, bool, bool, bool) override {}
  void adjustSampleClockTimebase(bool, double) override {}
  void adjustSampleClockTimebaseCoarse(std::int32_t) override {}
  double getSampleClockTimebaseAdjustment() override { return 0.0; }
  void adjustReferenceTriggers(std::uint64_t, const std::vector<std::int64_t>&, std::uint32_t) override {}
  bool hasSyncStateChanged() override { return false; }
};

// A rate of 2^20 Hz makes the period's scaled value exact: 10^15 / 2^20 per divisor unit.
constexpr double kRate = 1048576.0;

// The timeout in seconds becomes milliseconds rounded up: 0.0001 s gives 1 ms and -1.0 s gives
// -1000 ms. 2147483.647 s is exactly INT32_MAX ms and the next step above overflows; the negative
// side reaches INT32_MIN at -2147483.648 s. Not-a-number and infinity throw Boost's conversion
// errors instead of producing a value.
TEST(ReferenceTimestamps, TimeoutsRoundUpToWholeMillisecondsWithinInt32) {
  EXPECT_EQ(0, zusdo::timeoutMilliseconds(0.0));
  EXPECT_EQ(-1000, zusdo::timeoutMilliseconds(-1.0));
  EXPECT_EQ(1, zusdo::timeoutMilliseconds(0.0001));
  EXPECT_EQ(2147483647, zusdo::timeoutMilliseconds(2147483.647));
  EXPECT_THROW(zusdo::timeoutMilliseconds(2147483.648), boost::numeric::positive_overflow);
  EXPECT_EQ(-2147483647 - 1, zusdo::timeoutMilliseconds(-2147483.648));
  EXPECT_THROW(zusdo::timeoutMilliseconds(-2147483.649), boost::numeric::negative_overflow);
  EXPECT_THROW(zusdo::timeoutMilliseconds(std::nan("")), boost::numeric::bad_numeric_cast);
  EXPECT_THROW(zusdo::timeoutMilliseconds(INFINITY), boost::numeric::positive_overflow);
}

TEST(ReferenceTimestamps, TheTriggerTimeBecomesAReducedFractionOfThePeriodOnce) {
  TimestampHardware hardware;
  hardware.time = 0.25;
  zusdo::ReferenceTimestampTable table;
  std::uint64_t n = 0, d = 0;
  ASSERT_TRUE(zusdo::ownReferenceTimestamp(hardware, table, 5, 250, {1, kRate}, n, d));
  // 2.5e14 / 953674316, reduced by their greatest common divisor 4.
  EXPECT_EQ(62500000000000u, n);
  // The unreduced denominator is the period, 1/2^20 s, scaled by 10^15: 953674316.40625 without
  // its fraction.
  EXPECT_EQ(238418579u, d);
  EXPECT_EQ(250, hardware.lastTimeout);
  hardware.time = 0.75;
  // Record 5 is already in the table, so neither the new time 0.75 nor divisor 3 is used: the
  // first fraction comes back and the hardware was queried only once.
  ASSERT_TRUE(zusdo::ownReferenceTimestamp(hardware, table, 5, 250, {3, kRate}, n, d));
  EXPECT_EQ(62500000000000u, n);
  EXPECT_EQ(1, hardware.asked);
  ASSERT_TRUE(zusdo::ownReferenceTimestamp(hardware, table, 2, 0, {3, kRate}, n, d));
  EXPECT_EQ(750000000000000u, n);
  // For record 2 the denominator is 3 × 953674316.40625 = 2861022949.22 without its fraction; it
  // shares no factor with 7.5e14, so nothing is reduced.
  EXPECT_EQ(2861022949u, d);
  hardware.time = 0.0;
  ASSERT_TRUE(zusdo::ownReferenceTimestamp(hardware, table, 9, 0, {1, kRate}, n, d));
  // A time of zero gives 0/1, the reduced form of zero.
  EXPECT_EQ(0u, n);
  EXPECT_EQ(1u, d);
  std::vector<std::uint32_t> order;
  for (const zusdo::ReferenceTimestamp& e : table) order.push_back(e.recordNumber);
  // Records were added as 5, 2, 9; iterating the table yields them sorted by record number.
  EXPECT_EQ((std::vector<std::uint32_t>{2, 5, 9}), order);
}

TEST(ReferenceTimestamps, NoFractionMeansNotAvailable) {
  struct Case {
    const char* name;
    bool valid;
    double time;
    zusdo::TandoPeriod period;
  };
  const double nan = std::nan("");
  // Each case yields no fraction: no valid time; a denominator that truncates to zero (1e15 /
  // 1e300 is far below one); a period that is zero, negative or not finite; or a time that is
  // negative, not a number, or whose scaled value 18446.744073709553 × 10^15 is not below 2^64.
  const Case cases[] = {
      {"no trigger time", false, 0.25, {1, kRate}},
      {"zero over zero", true, 0.0, {1, 1e300}},
      {"zero denominator", true, 0.25, {1, 1e300}},
      {"zero divisor", true, 0.25, {0, kRate}},
      {"zero rate", true, 0.25, {1, 0.0}},
      {"negative rate", true, 0.25, {1, -kRate}},
      {"infinite rate", true, 0.25, {1, INFINITY}},
      {"rate not a number", true, 0.25, {1, nan}},
      {"time not a number", true, nan, {1, kRate}},
      {"negative time", true, -0.25, {1, kRate}},
      {"time beyond uint64", true, 18446.744073709553, {1, kRate}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimestampHardware hardware;
    hardware.valid = c.valid;
    hardware.time = c.time;
    zusdo::ReferenceTimestampTable table;
    // Seeding n and d with 7 shows that a refusal writes neither output, just as it adds no table
    // entry.
    std::uint64_t n = 7, d = 7;
    EXPECT_FALSE(zusdo::ownReferenceTimestamp(hardware, table, 1, 0, c.period, n, d));
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(7u, n);
    EXPECT_EQ(7u, d);
  }
  // Just inside the range the fraction is built.
  TimestampHardware hardware;
  // 18446.744073709 × 10^15 = 1.8446744073709e19 stays below 2^64, about 1.8446744073709552e19.
  hardware.time = 18446.744073709;
  zusdo::ReferenceTimestampTable table;
  std::uint64_t n = 0, d = 0;
  EXPECT_TRUE(zusdo::ownReferenceTimestamp(hardware, table, 1, 0, {1, kRate}, n, d));
}

}  // namespace
