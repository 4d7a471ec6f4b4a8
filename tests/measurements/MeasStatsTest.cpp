/*
 * Tests measStats through get(), which snapshot reads in a single call. A fresh object reports
 * mean and deviation 0, minimum DBL_MAX and maximum -DBL_MAX, so the first add replaces both
 * extremes. The deviation is the sample form: for 1, 2 and 3 the mean is 2, the squared deviations
 * sum to 2, and 2 divided by (3 - 1) gives 1. A NaN makes mean and deviation NaN but leaves the
 * extremes alone, and it still counts toward the count. reset clears all of this.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "measurements/measStats.h"

namespace {

struct Snapshot {
  double mean, stdev, minimum, maximum;
  uint32_t count;
};

Snapshot snapshot(const measStats& s) {
  // Zero-initialised, so any output get() did not write would read as 0.
  Snapshot r{};
  s.get(&r.mean, &r.stdev, &r.minimum, &r.maximum, &r.count);
  return r;
}

TEST(MeasStats, FreshStatisticsReportTheResetState) {
  const Snapshot s = snapshot(measStats());
  EXPECT_EQ(s.mean, 0);
  EXPECT_EQ(s.stdev, 0);
  EXPECT_EQ(s.minimum, DBL_MAX);
  EXPECT_EQ(s.maximum, -DBL_MAX);
  EXPECT_EQ(s.count, 0u);
}

TEST(MeasStats, SampleStandardDeviationNeedsTwoValues) {
  measStats stats;
  stats.add(3);
  Snapshot s = snapshot(stats);
  EXPECT_EQ(s.mean, 3);
  EXPECT_EQ(s.stdev, 0);
  EXPECT_EQ(s.minimum, 3);
  EXPECT_EQ(s.maximum, 3);
  EXPECT_EQ(s.count, 1u);

  stats.reset();
  // One value gives deviation 0 rather than a division by n - 1 = 0.
  for (double x : {1.0, 2.0, 3.0}) stats.add(x);
  s = snapshot(stats);
  EXPECT_EQ(s.mean, 2);
  EXPECT_DOUBLE_EQ(s.stdev, 1);
  EXPECT_EQ(s.minimum, 1);
  EXPECT_EQ(s.maximum, 3);
  EXPECT_EQ(s.count, 3u);
}

TEST(MeasStats, ANanPoisonsTheSumsButNotTheExtremesUntilReset) {
  measStats stats;
  stats.add(1);
  stats.add(std::numeric_limits<double>::quiet_NaN());
  stats.add(5);
  Snapshot s = snapshot(stats);
  EXPECT_TRUE(std::isnan(s.mean));
  EXPECT_TRUE(std::isnan(s.stdev));
  EXPECT_EQ(s.minimum, 1);
  EXPECT_EQ(s.maximum, 5);
  EXPECT_EQ(s.count, 3u);

  stats.reset();
  stats.add(4);
  EXPECT_EQ(snapshot(stats).mean, 4);
}

}  // namespace
