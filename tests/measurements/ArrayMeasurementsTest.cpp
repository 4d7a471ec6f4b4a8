#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "tests/measurements/MeasTestSupport.h"

namespace {

using meastest::ArrayOut;
using meastest::Channel;
using meastest::readArray;

TEST(ArrayMeasurements, ElementWiseNodes) {
  Channel ch;
  ch.load({0, 1, 4, 9}, 1, 10);
  ArrayOut d = readArray(ch, 4007, 10);
  EXPECT_EQ(d.values, (std::vector<double>{2, 4}));
  EXPECT_EQ(d.x0, 11);
  EXPECT_EQ(d.dx, 1);
  ch.load({0, 2, -4}, 1);
  EXPECT_EQ(readArray(ch, 4008, 10).values, (std::vector<double>{0, 0.5, -0.25}));
  ch.load({7, 7, 7, 7, 7}, 0.5, 3);
  ArrayOut impulse = readArray(ch, 4027, 10);
  EXPECT_EQ(impulse.values, (std::vector<double>{1, 0, 0, 0, 0}));
  EXPECT_EQ(impulse.x0, 0);
  EXPECT_EQ(impulse.dx, 1);
}

// The length N - 2 must not wrap for records too short to have an inner sample.
TEST(ArrayMeasurements, DerivativeAndIntegralOfFewerThanThreeSamplesAreEmpty) {
  for (measFunction id : {4006u, 4007u}) {
    for (uint32_t n : {1u, 2u, 3u}) {
      SCOPED_TRACE(id * 10 + n);
      Channel ch;
      ch.load(std::vector<double>(n, 1.0), 1);
      ArrayOut r = readArray(ch, id, 8);
      EXPECT_EQ(r.status, measOk);
      EXPECT_EQ(r.values.size(), n - std::min(n, 2u));
      // A size query reports the same length.
      uint32_t length = 99;
      double x0, dx;
      EXPECT_EQ(ch.engine.arrayResult(id, 0, nullptr, &length, &x0, &dx), measOk);
      EXPECT_EQ(length, n - std::min(n, 2u));
    }
  }
}

TEST(ArrayMeasurements, ArrayIntegralClosesWithTheSampleAfterTheLast) {
  Channel ch;
  ch.load({1, 1, 1, 1, 1}, 6, 2);
  ArrayOut r = readArray(ch, 4006, 10);
  EXPECT_EQ(r.values, (std::vector<double>{6, 12, 18}));
  EXPECT_EQ(r.x0, 8);
  // A shorter buffer closes with the sample after the last it integrates.
  ch.load({1, 1, 1, 100, 1}, 6);
  EXPECT_EQ(readArray(ch, 4006, 1).values, (std::vector<double>{6}));
  EXPECT_EQ(readArray(ch, 4006, 2).values, (std::vector<double>{6, 12 + 99}));
  // A NaN sample interval passes the engine's check but leaves nothing integrated: a status,
  // not the buffer's old contents reported as the integral.
  ch.load({1, 1, 1, 1, 1}, NAN);
  EXPECT_EQ(readArray(ch, 4006, 10).status, measBadXIncrement);
}

TEST(ArrayMeasurements, ChannelArithmeticUsesThisChannelsTiming) {
  Channel ch, other;
  other.load({2, 0, -1}, 5, 100);
  ch.engine.currentSettings.otherChannel = &other.engine;
  ch.load({6, 3, 4, 8}, 1, 2);
  EXPECT_EQ(readArray(ch, 4012, 8).values, (std::vector<double>{12, 0, -4, 0}));
  EXPECT_EQ(readArray(ch, 4013, 8).values, (std::vector<double>{8, 3, 3, 8}));
  EXPECT_EQ(readArray(ch, 4014, 8).values, (std::vector<double>{4, 3, 5, 8}));
  ArrayOut q = readArray(ch, 4015, 8);
  EXPECT_EQ(q.values, (std::vector<double>{3, DBL_MAX, -4, DBL_MAX}));
  EXPECT_EQ(q.x0, 2);
  EXPECT_EQ(q.dx, 1);
  ch.engine.currentSettings.otherChannel = &ch.engine;
  EXPECT_EQ(readArray(ch, 4013, 8).status, measOtherChannelUnusable);
}

TEST(ArrayMeasurements, RunningAverageStartsAgainWhenCleared) {
  Channel ch;
  ch.load({2, 2}, 1);
  ch.load({4, 4}, 1);  // not measured: averaging counts the waveforms it saw
  EXPECT_EQ(readArray(ch, 4016, 4).values, (std::vector<double>{4, 4}));
  ch.load({2, 2}, 1);
  EXPECT_EQ(readArray(ch, 4016, 4).values, (std::vector<double>{3, 3}));
  double count = 0;
  ASSERT_EQ(ch.scalar(4016, &count), measOk);
  EXPECT_EQ(count, 2);
  // Changed settings compute again on the same waveform, which is averaged in once.
  ch.engine.currentSettings.hysteresis = 0.5;
  EXPECT_EQ(readArray(ch, 4016, 4).values, (std::vector<double>{3, 3}));
  ASSERT_EQ(ch.engine.clearStats(4016), measOk);
  ch.load({5, 1}, 1);
  EXPECT_EQ(readArray(ch, 4016, 4).values, (std::vector<double>{5, 1}));
}

// Later waveforms of another length or timing change only the part they share with the
// first, which keeps its own length and timing.
TEST(ArrayMeasurements, RunningAverageKeepsTheFirstWaveformsShape) {
  Channel ch;
  ch.load({2, 2, 2}, 1, 7);
  EXPECT_EQ(readArray(ch, 4016, 8).values, (std::vector<double>{2, 2, 2}));
  ch.load({8, 8, 8, 8}, 2, 9);
  ArrayOut r = readArray(ch, 4016, 8);
  EXPECT_EQ(r.values, (std::vector<double>{5, 5, 5}));
  EXPECT_EQ(r.x0, 7);
  EXPECT_EQ(r.dx, 1);
  ch.load({4}, 1);
  r = readArray(ch, 4016, 8);
  ASSERT_EQ(r.values.size(), 3u);
  EXPECT_DOUBLE_EQ(r.values[0], 5 - 1.0 / 3);
  EXPECT_EQ(r.values[1], 5);
  EXPECT_EQ(r.values[2], 5);
}

TEST(ArrayMeasurements, LinearInterpolationResamplesBetweenNeighbours) {
  Channel ch;
  std::vector<double> wave(11);
  for (int i = 0; i < 11; ++i) wave[i] = i * i;
  ch.load(wave, 1e-3, 0.5);
  ArrayOut r = readArray(ch, 4011, 100);
  ASSERT_EQ(r.status, measOk);
  ASSERT_EQ(r.values.size(), 55u);
  EXPECT_EQ(r.x0, 0.5);
  EXPECT_NEAR(r.dx, 10e-3 / 54, 1e-15);
  for (size_t k = 0; k < r.values.size(); ++k) {
    const double t = k * 10.0 / 54;  // in samples
    const int i = std::min(static_cast<int>(t), 9);
    EXPECT_NEAR(r.values[k], wave[i] + (t - i) * (wave[i + 1] - wave[i]), 1e-9) << k;
  }
  // A factor that leaves a fraction of a point: the interval divides by the untruncated count.
  ch.engine.currentSettings.interpolationSamplingFactor = 2.5;
  r = readArray(ch, 4011, 100);
  ASSERT_EQ(r.status, measOk);
  EXPECT_EQ(r.values.size(), 27u);
  EXPECT_NEAR(r.dx, 10e-3 / 26.5, 1e-15);
  // The first point must lie before the last: order 3 spans the four samples once, order 4
  // would need a fifth.
  for (const uint32_t order : {3u, 4u, 5u}) {
    SCOPED_TRACE(order);
    ch.engine.currentSettings.polynomialInterpolationOrder = order;
    ch.load({0, 1, 2, 3}, 1);
    EXPECT_EQ(readArray(ch, 4011, 100).status, order == 3 ? measOk : measRecordTooShort);
  }
}

TEST(ArrayMeasurements, AWindowSpansTheReturnedCount) {
  Channel ch;
  ch.load(std::vector<double>(10, 1.0), 1);
  const std::vector<double> w = readArray(ch, 4009, 4).values;
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[0], 0);
  EXPECT_NEAR(w[1], 0.5, 1e-15);
  EXPECT_EQ(w[2], 1);
  EXPECT_NEAR(w[3], 0.5, 1e-15);
}

// Steps apply in the order they were added, each with the settings current when it was.
TEST(ArrayMeasurements, ProcessingStepsApplyInTheirOrder) {
  for (bool gainFirst : {true, false}) {
    SCOPED_TRACE(gainFirst);
    Channel ch;
    ch.engine.currentSettings.arrayGain = 2;
    ch.engine.currentSettings.arrayOffset = 1;
    ASSERT_EQ(ch.engine.addProcessingStep(gainFirst ? 4026 : 4025), measOk);
    ASSERT_EQ(ch.engine.addProcessingStep(gainFirst ? 4025 : 4026), measOk);
    ch.load({0, 1}, 1);
    EXPECT_EQ(ch.processed(), gainFirst ? (std::vector<double>{1, 3}) : (std::vector<double>{2, 4}));
    double v = 0;
    ASSERT_EQ(ch.scalar(6, &v), measOk);
    EXPECT_EQ(v, gainFirst ? 3 : 4);
  }
}

}  // namespace
