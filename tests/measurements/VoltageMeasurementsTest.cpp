/*
 * Checks the scalar and array voltage results of a measurement engine through meastest::Channel.
 * Each test loads a sample vector with a sample spacing, sets fields of engine.currentSettings
 * where needed, then reads results by numeric id through scalar or engine.arrayResult and compares
 * the status and value. The histogram ids are driven into their flat, tie-breaking and fallback
 * cases. Reference levels are checked in absolute units, and short records have hand-worked
 * integral, mean, root-mean-square and windowed values. Histogram sizes run from two bins to more
 * than a million, and one size too large to address must return measNoMemory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/measurements/MeasTestSupport.h"

namespace {

using meastest::Channel;

TEST(VoltageMeasurements, AConstantWaveformHasNoHistogramLevels) {
  Channel ch;
  // Ten equal samples at spacing 1 have no spread, so each histogram-based id in the list reports
  // measHistogramFlat instead of a value. Ids 6 and 5 still succeed: 6 gives the sample value and
  // 5 gives zero.
  ch.load(std::vector<double>(10, 0.75), 1);
  double v = 0;
  EXPECT_EQ(ch.scalar(6, &v), measOk);
  EXPECT_EQ(v, 0.75);
  EXPECT_EQ(ch.scalar(5, &v), measOk);
  EXPECT_EQ(v, 0);
  for (measFunction id : {4001u, 8u, 9u, 15u, 1006u, 1007u, 1000u, 1001u, 1002u}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(ch.scalar(id, &v), measHistogramFlat);
  }
  // percentageMethod is changed after load and still takes effect, so it is read when the scalar
  // is requested; method 0 also needs the histogram and fails the same way.
  ch.engine.currentSettings.percentageMethod = 0;
  EXPECT_EQ(ch.scalar(1001, &v), measHistogramFlat);

  // Min-max percentages need no histogram.
  ch.engine.currentSettings.percentageMethod = 1;
  for (measFunction id : {1000u, 1001u, 1002u}) {
    ASSERT_EQ(ch.scalar(id, &v), measOk);
    EXPECT_EQ(v, 0.75);
  }
}

TEST(VoltageMeasurements, ASquareWaveSitsOnItsOuterBins) {
  Channel ch;
  ch.load(meastest::square(1000, 100, 0, 1), 1);
  // The expectations assume 256 bins across the square wave's 0 to 1 range, so w is one bin wide
  // and a bin's centre lies half a bin past its start: lo is the centre of bin 0, w/2, and hi the
  // centre of bin 255, 255w + w/2.
  const double w = 1.0 / 256;
  double lo = 0, hi = 0, base = 0, top = 0, amplitude = 0;
  ASSERT_EQ(ch.scalar(9, &lo), measOk);
  ASSERT_EQ(ch.scalar(8, &hi), measOk);
  ASSERT_EQ(ch.scalar(1006, &base), measOk);
  ASSERT_EQ(ch.scalar(1007, &top), measOk);
  ASSERT_EQ(ch.scalar(15, &amplitude), measOk);
  EXPECT_EQ(lo, w / 2);
  EXPECT_EQ(hi, 255 * w + w / 2);
  // Base and top land on the same bins as lo and hi here, and amplitude equals hi minus lo,
  // 255/256.
  EXPECT_EQ(base, lo);
  EXPECT_EQ(top, hi);
  EXPECT_EQ(amplitude, hi - lo);
}

TEST(VoltageMeasurements, BaseAndTopFallBackToTheExtremesWithoutAClearPeak) {
  // A ramp fills every bin alike: no peak holds 5 % of the samples.
  std::vector<double> ramp;
  // Sample i is -1 + 3i/511, so the 512 samples run from exactly -1 to exactly 2, about two per
  // bin.
  for (int i = 0; i < 512; ++i) ramp.push_back(-1 + i / 511.0 * 3);
  // The pass that asks for the top id first checks that the order of requests changes no result.
  for (bool topFirst : {false, true}) {
    SCOPED_TRACE(topFirst);
    Channel ch;
    ch.load(ramp, 1);
    double base = 0, top = 0, lo = 0;
    if (topFirst) {
      ASSERT_EQ(ch.scalar(1007, &top), measOk);
    }
    ASSERT_EQ(ch.scalar(9, &lo), measOk);
    ASSERT_EQ(ch.scalar(1006, &base), measOk);
    ASSERT_EQ(ch.scalar(1007, &top), measOk);
    EXPECT_EQ(base, -1);
    EXPECT_EQ(top, 2);
    // lo is not taken by the fallback, so it differs from the base of -1.
    EXPECT_NE(lo, base);
  }
}

TEST(VoltageMeasurements, HistogramLevelsBreakTiesTowardTheOuterBins) {
  // Ten bins of width 1 over 0..10; equal peaks in bins 1 and 3 (lower 40 %) and in bins
  // 6 and 8 (upper 40 %).
  Channel ch;
  // Set before load so the ten bins span the samples' 0 to 10, each one wide; bins 1, 3, 6 and 8
  // each hold one pair of equal samples.
  ch.engine.currentSettings.lastAcqHistogramSize = 10;
  ch.load({0, 1.5, 1.5, 3.5, 3.5, 6.5, 6.5, 8.5, 8.5, 10}, 1);
  double lo = 0, hi = 0;
  ASSERT_EQ(ch.scalar(9, &lo), measOk);
  ASSERT_EQ(ch.scalar(8, &hi), measOk);
  // The lower tie between bins 1 and 3 resolves to bin 1, centre 1.5.
  EXPECT_EQ(lo, 1.5);
  EXPECT_EQ(hi, 8.5);  // bins 6 and 8 tie: the higher wins

  Channel two;
  two.engine.currentSettings.lastAcqHistogramSize = 2;
  // Two bins of width 2 over 0 to 4: 0, 0 and 1 fall in bin 0 (centre 1), and 3 and 4 fall in bin
  // 1 (centre 3).
  two.load({0, 0, 1, 3, 4}, 1);
  ASSERT_EQ(two.scalar(9, &lo), measOk);
  ASSERT_EQ(two.scalar(8, &hi), measOk);
  EXPECT_EQ(lo, 1);  // no bin below 40 % of two: the centre of bin 0
  EXPECT_EQ(hi, 3);
}

TEST(VoltageMeasurements, ReferenceLevelsInVoltsAreTheSettingsThemselves) {
  for (uint32_t method : {0u, 1u, 2u}) {
    SCOPED_TRACE(method);
    Channel ch;
    // With refLevelUnits 0 the three ids return lowRef, midRef and highRef unchanged under every
    // percentage method, even though -0.25 and 3 lie outside the waveform.
    ch.engine.currentSettings.refLevelUnits = 0;
    ch.engine.currentSettings.percentageMethod = method;
    ch.engine.currentSettings.lowRef = -0.25;
    ch.engine.currentSettings.midRef = 0.5;
    ch.engine.currentSettings.highRef = 3;
    ch.load(std::vector<double>(4, 1.0), 1);  // constant: no histogram needed
    double v = 0;
    ASSERT_EQ(ch.scalar(1000, &v), measOk);
    EXPECT_EQ(v, -0.25);
    ASSERT_EQ(ch.scalar(1001, &v), measOk);
    EXPECT_EQ(v, 0.5);
    ASSERT_EQ(ch.scalar(1002, &v), measOk);
    EXPECT_EQ(v, 3);
  }
}

TEST(VoltageMeasurements, IntegralIsSimpsonWithATrailingTrapezoid) {
  struct Case {
    std::vector<double> samples;
    double dx;
    double expected;
  } cases[] = {
      {{0.7}, 1, 0},  // one sample spans nothing, and nothing past it is read
      {{1, 3}, 0.5, 1},
      {{1, 1, 1}, 1, 2},
      {{1, 1, 1, 1}, 1, 3},
      {{0, 1, 4, 9, 16}, 1, 64.0 / 3 + 0},  // x^2 from 0 to 4, exact for Simpson
      {{0, 1, 4, 9, 16, 25}, 1, 64.0 / 3 + 20.5},
  };
  // Worked values: {1,3} at 0.5 is the trapezoid (1+3)/2 × 0.5 = 1; {1,1,1} is one Simpson pair,
  // 2; four ones are a Simpson pair plus a trailing trapezoid, 2 + 1; six squares are 64/3 plus
  // the trapezoid (16+25)/2 = 20.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.samples.size());
    Channel ch;
    ch.load(c.samples, c.dx);
    double v = -1;
    ASSERT_EQ(ch.scalar(1005, &v), measOk);
    EXPECT_DOUBLE_EQ(v, c.expected);
  }
}

TEST(VoltageMeasurements, WindowedEstimatesOfAConstantAreTheConstant) {
  // The lengths cover odd and even counts and one long record.
  for (uint32_t n : {2u, 3u, 4u, 5u, 8u, 9u, 1000u}) {
    SCOPED_TRACE(n);
    Channel ch;
    ch.load(std::vector<double>(n, 3.0), 1);
    double dc = 0, ac = -1;
    ASSERT_EQ(ch.scalar(1013, &dc), measOk);
    ASSERT_EQ(ch.scalar(1012, &ac), measOk);
    EXPECT_NEAR(dc, 3.0, 1e-13);  // the window angle is accumulated
    EXPECT_NEAR(ac, 0.0, 1e-13);
  }
}

TEST(VoltageMeasurements, AverageRmsAndAreaOfAShortRecord) {
  Channel ch;
  // For {1,-1,3,1} at spacing 0.5 the mean is 4/4 = 1 and the root of the mean square is
  // sqrt(12/4) = sqrt(3). The third id equals the sum times the spacing, 4 × 0.5 = 2, rather than
  // the trapezoid area of 1.5.
  ch.load({1, -1, 3, 1}, 0.5);
  double v = 0;
  ASSERT_EQ(ch.scalar(10, &v), measOk);
  EXPECT_EQ(v, 1);
  ASSERT_EQ(ch.scalar(4, &v), measOk);
  EXPECT_EQ(v, std::sqrt(3.0));
  ASSERT_EQ(ch.scalar(1003, &v), measOk);
  EXPECT_EQ(v, 2);
}

TEST(VoltageMeasurements, HistogramsCountAlikeWhateverTheirSize) {
  // The range is 0 to 1 (-0.0 equals 0), so a bin is 1/bins wide. With two bins, 0, -0.0 and both
  // 0.1s fall in bin 0, and 0.5, 0.99 and 1 in bin 1. With 256 or 2^20+1 bins, 0.1 and 0.99 fall
  // in inner bins, leaving two samples in the first bin and only the maximum in the last.
  const std::vector<double> samples = {0, 0.1, 0.1, 0.5, 0.99, 1, -0.0};
  for (uint32_t bins : {2u, 256u, (1u << 20) + 1}) {
    SCOPED_TRACE(bins);
    Channel ch;
    ch.engine.currentSettings.lastAcqHistogramSize = bins;
    ch.load(samples, 1);
    // Filled with -1 so any entry that arrayResult leaves unwritten spoils the total.
    std::vector<double> counts(bins, -1);
    uint32_t length = 0;
    double x0 = 0, dx = 0;
    ASSERT_EQ(ch.engine.arrayResult(4001, bins, counts.data(), &length, &x0, &dx), measOk);
    ASSERT_EQ(length, bins);
    EXPECT_EQ(dx, 1.0 / bins);
    double total = 0;
    for (double c : counts) total += c;
    EXPECT_EQ(total, samples.size());
    EXPECT_EQ(counts[0], bins == 2 ? 4 : 2);         // both zeros, and the 0.1s with two bins
    EXPECT_EQ(counts[bins - 1], bins == 2 ? 3 : 1);  // the maximum lands in the last bin
  }
}

TEST(VoltageMeasurements, AHistogramTooLargeToAddressFailsWithoutAllocating) {
  Channel ch;
  // A size just under UINT32_MAX, for which the expected status is measNoMemory.
  ch.engine.currentSettings.lastAcqHistogramSize = UINT32_MAX - 10;
  ch.load({0, 1}, 1);
  double v = 0;
  EXPECT_EQ(ch.scalar(4001, &v), measNoMemory);
}

}  // namespace
