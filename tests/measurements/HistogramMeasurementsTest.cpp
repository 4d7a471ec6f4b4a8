#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/measurements/MeasTestSupport.h"

namespace {

using meastest::Channel;

std::vector<double> bins(Channel& ch, measFunction id, uint32_t capacity, double* x0 = nullptr,
                         double* dx = nullptr) {
  std::vector<double> out(capacity);
  uint32_t length = 0;
  double a = 0, b = 0;
  EXPECT_EQ(ch.engine.arrayResult(id, capacity, out.data(), &length, &a, &b), measOk);
  out.resize(length);
  if (x0 != nullptr) *x0 = a;
  if (dx != nullptr) *dx = b;
  return out;
}

TEST(HistogramMeasurements, TheHighLimitFallsOutsideAndTheLowLimitInside) {
  Channel ch;
  ch.load({10.0, -10.0, 9.99, 0.0}, 1e-6);
  double x0 = 0, dx = 0;
  const std::vector<double> counts = bins(ch, 4004, 256, &x0, &dx);
  ASSERT_EQ(counts.size(), 256u);
  EXPECT_EQ(dx, 0.078125);
  EXPECT_EQ(x0, -10 + 0.078125 / 2);
  EXPECT_EQ(counts[0], 1);
  EXPECT_EQ(counts[255], 1);
  EXPECT_EQ(counts[128], 1);
  double hits = 0;
  ASSERT_EQ(ch.scalar(2004, &hits), measOk);
  EXPECT_EQ(hits, 3);
}

TEST(HistogramMeasurements, AcquisitionsAccumulateUntilTheStatisticsAreCleared) {
  Channel ch;
  std::vector<double> wave(1000);
  for (size_t i = 0; i < wave.size(); ++i) wave[i] = (i % 10) * 0.5 - 2;
  ch.load(wave, 1e-6);
  double v = 0;
  ASSERT_EQ(ch.scalar(2011, &v), measOk);
  EXPECT_EQ(v, 1000);
  ch.load(wave, 1e-6);
  ASSERT_EQ(ch.scalar(2004, &v), measOk);
  EXPECT_EQ(v, 2000);
  ASSERT_EQ(ch.scalar(2011, &v), measOk);
  EXPECT_EQ(v, 1000);
  // New limits take effect only when the statistics are cleared.
  ch.engine.currentSettings.voltageHistogramLowVolts = 0;
  ch.engine.currentSettings.voltageHistogramHighVolts = 1;
  ch.load(wave, 1e-6);
  ASSERT_EQ(ch.scalar(2004, &v), measOk);
  EXPECT_EQ(v, 3000);
  ASSERT_EQ(ch.engine.clearStats(4004), measOk);
  ch.load(wave, 1e-6);
  ASSERT_EQ(ch.scalar(2004, &v), measOk);
  EXPECT_EQ(v, 200);  // 0 and 0.5 of each ten samples
  ASSERT_EQ(ch.scalar(2006, &v), measOk);
  EXPECT_EQ(v, 1.0 / 512);
}

// Changed settings make every node compute again on the same waveform; the run histograms
// must not count that waveform a second time.
TEST(HistogramMeasurements, ChangedSettingsDoNotCountAnAcquisitionTwice) {
  for (measFunction id : {2004u, 3004u}) {
    SCOPED_TRACE(id);
    Channel ch;
    ch.engine.currentSettings.timeHistogramLowTime = 0;
    ch.engine.currentSettings.timeHistogramHighTime = 1e-3;
    ch.load({0.1, 0.2, 0.3, 0.4}, 1e-6);
    double v = 0;
    ASSERT_EQ(ch.scalar(id, &v), measOk);
    EXPECT_EQ(v, 4);
    ch.engine.currentSettings.hysteresis = 0.5;
    ASSERT_EQ(ch.scalar(id, &v), measOk);
    EXPECT_EQ(v, 4);
    ASSERT_EQ(ch.scalar(id + 7, &v), measOk);  // hits added by the last acquisition
    EXPECT_EQ(v, 4);
    ch.load({0.1, 0.2}, 1e-6);
    ASSERT_EQ(ch.scalar(id, &v), measOk);
    EXPECT_EQ(v, 6);
  }
}

TEST(HistogramMeasurements, AllHitsInOneBinShareItsCentre) {
  Channel ch;
  ch.load(std::vector<double>(50, 0.3), 1e-6);
  const double centre = -10 + 0.078125 * (static_cast<int>((0.3 + 10) / 0.078125) + 0.5);
  for (measFunction id : {2000u, 2003u, 2005u, 2006u, 2010u}) {
    double v = 0;
    ASSERT_EQ(ch.scalar(id, &v), measOk) << id;
    EXPECT_DOUBLE_EQ(v, centre) << id;
  }
  double v = -1;
  ASSERT_EQ(ch.scalar(2002, &v), measOk);
  EXPECT_EQ(v, 0);
  ASSERT_EQ(ch.scalar(2001, &v), measOk);
  EXPECT_EQ(v, 0);
  ASSERT_EQ(ch.scalar(2007, &v), measOk);
  EXPECT_EQ(v, 0);  // nothing lies strictly within a spread of 0
}

// Hits 1, 7, 1 on the bin centres -1, 0, 1: the standard deviation is exactly 0.5, so the
// outer hits lie exactly on mean +/- 2 sd and, the bounds being strict, outside that share.
TEST(HistogramMeasurements, SharesWithinTheDeviationsHaveStrictBounds) {
  Channel ch;
  ch.engine.currentSettings.voltageHistogramSize = 3;
  ch.engine.currentSettings.voltageHistogramLowVolts = -1.5;
  ch.engine.currentSettings.voltageHistogramHighVolts = 1.5;
  std::vector<double> wave(7, 0.0);
  wave.push_back(-1.0);
  wave.push_back(1.0);
  ch.load(wave, 1e-6);
  double v = 0;
  ASSERT_EQ(ch.scalar(2001, &v), measOk);
  EXPECT_EQ(v, 0.5);
  struct Case {
    measFunction id;
    double share;
  } cases[] = {{2007, 700.0 / 9}, {2008, 700.0 / 9}, {2009, 100}};
  for (const Case& c : cases) {
    ASSERT_EQ(ch.scalar(c.id, &v), measOk) << c.id;
    EXPECT_NEAR(v, c.share, 1e-12) << c.id;
  }
}

TEST(HistogramMeasurements, TheMedianIsWhereTheRunningCountReachesHalfTheHitsRoundedUp) {
  // Bins of width 1 from 0: hits in bins 0, 0, 1, 3, 4 (five hits, so three are needed).
  Channel ch;
  ch.engine.currentSettings.voltageHistogramLowVolts = 0;
  ch.engine.currentSettings.voltageHistogramHighVolts = 8;
  ch.engine.currentSettings.voltageHistogramSize = 8;
  ch.load({0.2, 0.7, 1.5, 3.5, 4.5}, 1e-6);
  double median = 0;
  ASSERT_EQ(ch.scalar(2003, &median), measOk);
  EXPECT_EQ(median, 1.5);
  // Three hits more in the first bin (eight, so four are needed) move it there.
  ch.load({0.2, 0.7, 0.1}, 1e-6);
  ASSERT_EQ(ch.scalar(2003, &median), measOk);
  EXPECT_EQ(median, 0.5);
}

TEST(HistogramMeasurements, TimeHistogramCountsSamplesStrictlyInsideTheWindow) {
  Channel ch;
  measSettings& s = ch.engine.currentSettings;
  s.timeHistogramLowVolts = 0;
  s.timeHistogramHighVolts = 1;
  s.timeHistogramLowTime = 0;
  s.timeHistogramHighTime = 4e-6;
  s.timeHistogramSize = 4;
  // At the window's edges (0 and 1) nothing counts; the initial x moves the times.
  ch.load({0.5, 0.0, 1.0, 0.5, 0.5, 0.5}, 1e-6, -1e-6);
  // Before its first computation the size query reports the time histogram's own size.
  uint32_t length = 0;
  double x0 = 0, dx = 0;
  ASSERT_EQ(ch.engine.arrayResult(4005, 0, nullptr, &length, &x0, &dx), measOk);
  EXPECT_EQ(length, 4u);
  const std::vector<double> counts = bins(ch, 4005, 4);
  EXPECT_EQ(counts, (std::vector<double>{0, 0, 1, 1}));
  double v = 0;
  ASSERT_EQ(ch.scalar(3011, &v), measOk);
  EXPECT_EQ(v, 2);  // the first sample lies before the low time, the last after the high
}

TEST(HistogramMeasurements, FailuresOfTheRunHistograms) {
  struct Row {
    const char* name;
    void (*apply)(measSettings&);
    std::vector<double> wave;
    measFunction id;
    measStatus status;
  };
  const Row rows[] = {
      {"limits equal",
       [](measSettings& s) { s.voltageHistogramHighVolts = s.voltageHistogramLowVolts; },
       {0, 1},
       2000,
       measBadHistogramLimits},
      {"time limits descending",
       [](measSettings& s) { s.timeHistogramLowTime = 1; },
       {0, 1},
       3000,
       measBadHistogramLimits},
      {"one hit", [](measSettings&) {}, {0, 100}, 2000, measTooFewHits},
      {"no hit", [](measSettings&) {}, {50, 100}, 2001, measTooFewHits},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Channel ch;
    r.apply(ch.engine.currentSettings);
    ch.load(r.wave, 1e-6);
    double v = 5;
    EXPECT_EQ(ch.scalar(r.id, &v), r.status);
    EXPECT_EQ(v, 0);
  }
}

TEST(HistogramMeasurements, AFailedConfigurationIsRetriedAndAFailedRestartIsNot) {
  Channel ch;
  ch.engine.currentSettings.voltageHistogramHighVolts = -20;
  ch.load({0, 1, 2}, 1e-6);
  double v = 0;
  EXPECT_EQ(ch.scalar(2011, &v), measBadHistogramLimits);
  // The flag stayed: repaired limits are taken without clearing the statistics.
  ch.engine.currentSettings.voltageHistogramHighVolts = 10;
  ch.load({0, 1, 2}, 1e-6);
  ASSERT_EQ(ch.scalar(2004, &v), measOk);
  EXPECT_EQ(v, 3);
}

// A processing step asks for its stage before the histogram computes; a size the histogram
// cannot address must be refused first, not handed to the allocator.
TEST(HistogramMeasurements, AHistogramStepTooLargeToAddressIsRefusedBeforeItsStage) {
  struct Row {
    measFunction id;
    void (*apply)(measSettings&);
  };
  const Row rows[] = {
      {4001, [](measSettings& s) { s.lastAcqHistogramSize = UINT32_MAX - 10; }},
      {4004, [](measSettings& s) { s.voltageHistogramSize = UINT32_MAX - 10; }},
      {4005, [](measSettings& s) { s.timeHistogramSize = UINT32_MAX - 10; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    Channel ch;
    r.apply(ch.engine.currentSettings);
    ASSERT_EQ(ch.engine.addProcessingStep(r.id), measOk);
    ch.load({0, 1, 2, 3}, 1e-6);
    double v = 0;
    EXPECT_EQ(ch.scalar(10, &v), measNoMemory);
  }
  // The largest size that can be addressed is not refused by the check itself.
  Channel ch;
  EXPECT_EQ(ch.graph().find(4004)->checkOutputLength(UINT32_MAX - 16), measOk);
  EXPECT_EQ(ch.graph().find(4004)->checkOutputLength(UINT32_MAX - 15), measNoMemory);
  EXPECT_EQ(ch.graph().find(4001)->checkOutputLength(UINT32_MAX - 15), measNoMemory);
}

}  // namespace
