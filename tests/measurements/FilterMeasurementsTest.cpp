#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "measurements/measFilterRoutines.h"
#include "tests/measurements/MeasTestSupport.h"

namespace {

using meastest::ArrayOut;
using meastest::Channel;
using meastest::readArray;

std::vector<double> testWave(uint32_t n) {
  std::vector<double> v(n);
  for (uint32_t i = 0; i < n; ++i) v[i] = std::sin(0.05 * i) + 0.3 * std::sin(1.9 * i);
  return v;
}

// All N samples filtered from zero state, the routine's own result.
std::vector<double> lowPassOf(const std::vector<double>& v, double fs, double fc) {
  std::vector<double> y(v.size());
  EXPECT_EQ(measKernels::butterworthLowPass(v.data(), v.size(), 2, y.data(), fs, fc), 0);
  return y;
}

TEST(FilterMeasurements, RecursiveFiltersDropTheTransientShare) {
  Channel ch;
  ch.engine.currentSettings.filterCutoffFreq = 5e4;
  const std::vector<double> wave = testWave(1000);
  ch.load(wave, 1e-6, 3e-6);
  const std::vector<double> all = lowPassOf(wave, 1e6, 5e4);
  ArrayOut r = readArray(ch, 4017, 1000);
  ASSERT_EQ(r.status, measOk);
  ASSERT_EQ(r.values.size(), 800u);
  EXPECT_DOUBLE_EQ(r.x0, 3e-6 + 200e-6);
  for (size_t i = 0; i < 800; ++i) EXPECT_EQ(r.values[i], all[200 + i]) << i;
  // No transient: straight into the buffer, from the first sample.
  ch.engine.currentSettings.filterTransientWaveformPercent = 0;
  r = readArray(ch, 4017, 1000);
  ASSERT_EQ(r.values.size(), 1000u);
  EXPECT_EQ(r.x0, 3e-6);
  EXPECT_EQ(r.values, all);
  // A share that leaves half a sample keeps the whole samples only.
  ch.engine.currentSettings.filterTransientWaveformPercent = 25;
  ch.load(testWave(1002), 1e-6);
  r = readArray(ch, 4017, 1002);
  EXPECT_EQ(r.values.size(), 751u);
  EXPECT_DOUBLE_EQ(r.x0, 251e-6);
}

// A buffer shorter than the output takes the last samples, and they keep their own times.
TEST(FilterMeasurements, AShortBufferTakesTheLastSamplesAtTheirOwnTimes) {
  for (measFunction id : {4017u, 4018u, 4022u}) {
    SCOPED_TRACE(id);
    Channel ch;
    ch.engine.currentSettings.filterCutoffFreq = 5e4;
    ch.load(testWave(1000), 1e-6, 3e-6);
    const ArrayOut full = readArray(ch, id, 1000);
    const ArrayOut part = readArray(ch, id, 300);
    ASSERT_EQ(part.status, measOk);
    ASSERT_EQ(part.values.size(), 300u);
    EXPECT_DOUBLE_EQ(part.x0, 3e-6 + 700e-6);
    for (size_t i = 0; i < 300; ++i) EXPECT_EQ(part.values[i], full.values[500 + i]) << i;
  }
}

TEST(FilterMeasurements, FirFilterReturnsThePointsWhereEveryTapIsOnASample) {
  Channel ch;
  ch.engine.currentSettings.filterTaps = 25;
  ch.engine.currentSettings.firFilterWindow = 420;
  ch.engine.currentSettings.filterCutoffFreq = 1e5;
  ch.load(testWave(100), 1e-6, 1e-6);
  ArrayOut r = readArray(ch, 4021, 100);
  ASSERT_EQ(r.status, measOk);
  EXPECT_EQ(r.values.size(), 76u);
  EXPECT_DOUBLE_EQ(r.x0, 1e-6 + 24e-6);
  // Fewer samples than taps leave nothing, rather than a length that wraps.
  ch.load(testWave(20), 1e-6);
  r = readArray(ch, 4021, 100);
  EXPECT_EQ(r.status, measOk);
  EXPECT_TRUE(r.values.empty());
}

TEST(FilterMeasurements, FirFailures) {
  struct Row {
    const char* name;
    uint32_t type, taps, window;
    measStatus status;
  };
  const Row rows[] = {
      {"high-pass of 24 taps", 1, 24, 0, measBadFilterTaps},
      {"window code 5", 0, 25, 5, measBadFirWindow},
      {"one tap with a window", 0, 1, 409, measNoWaveform},
      {"one tap without", 0, 1, 0, measOk},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Channel ch;
    ch.engine.currentSettings.filterType = r.type;
    ch.engine.currentSettings.filterTaps = r.taps;
    ch.engine.currentSettings.firFilterWindow = r.window;
    ch.engine.currentSettings.filterCutoffFreq = 1e5;
    ch.load(testWave(50), 1e-6);
    EXPECT_EQ(readArray(ch, 4021, 50).status, r.status);
  }
}

TEST(FilterMeasurements, AnImpulseThroughTheFirFilterShowsItsCoefficients) {
  Channel ch;
  ch.engine.currentSettings.filterTaps = 9;
  ch.engine.currentSettings.filterCutoffFreq = 0.1;
  ASSERT_EQ(ch.engine.addProcessingStep(4027), measOk);
  ASSERT_EQ(ch.engine.addProcessingStep(4021), measOk);
  ch.load(std::vector<double>(30, 5.0), 1e-6);
  std::vector<double> h(9);
  // The impulse runs at an interval of 1: fs = 1.
  ASSERT_EQ(measKernels::firDesign(0, 9, h.data(), 1, 0.1, 0.1), 0);
  const std::vector<double> out = ch.processed(30);
  ASSERT_EQ(out.size(), 22u);
  for (size_t i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(out[i], h[i]) << i;
  EXPECT_EQ(out[9], 0);
}

// Only a waveform that an impulse step produced is filtered from the first point of the
// convolution; reading the impulse as a result, or an impulse step since removed, leaves every
// later waveform filtered where all taps lie on samples.
TEST(FilterMeasurements, OnlyAnImpulseStepMakesTheFirFilterStartAtItsFirstPoint) {
  Channel ch;
  ch.engine.currentSettings.filterTaps = 9;
  ch.engine.currentSettings.filterCutoffFreq = 1e5;
  const std::vector<double> wave = testWave(40);
  ch.load(wave, 1e-6);
  const ArrayOut before = readArray(ch, 4021, 40);
  ASSERT_EQ(before.status, measOk);
  ASSERT_EQ(before.values.size(), 32u);
  ASSERT_EQ(readArray(ch, 4027, 40).status, measOk);
  ArrayOut after = readArray(ch, 4021, 40);
  EXPECT_EQ(after.values, before.values);
  EXPECT_DOUBLE_EQ(after.x0, 8e-6);
  ch.load(wave, 1e-6);
  after = readArray(ch, 4021, 40);
  EXPECT_EQ(after.values, before.values);

  // After an impulse step the filter shows its coefficients, whatever was read before it.
  // The impulse runs at an interval of 1: fs = 1.
  ch.engine.currentSettings.filterCutoffFreq = 0.1;
  ASSERT_EQ(ch.engine.addProcessingStep(4027), measOk);
  ch.load(wave, 1e-6);
  EXPECT_EQ(ch.processed(40).front(), 1.0);
  const ArrayOut coefficients = readArray(ch, 4021, 40);
  ASSERT_EQ(coefficients.status, measOk);
  std::vector<double> h(9);
  ASSERT_EQ(measKernels::firDesign(0, 9, h.data(), 1, 0.1, 0.1), 0);
  ASSERT_EQ(coefficients.values.size(), 32u);
  for (size_t i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(coefficients.values[i], h[i]) << i;
  ch.engine.clearProcessingSteps();
  ch.engine.currentSettings.filterCutoffFreq = 1e5;
  ch.load(wave, 1e-6);
  after = readArray(ch, 4021, 40);
  EXPECT_EQ(after.values, before.values);
}

TEST(FilterMeasurements, RecursiveFilterFailuresBecomeStatuses) {
  struct Row {
    const char* name;
    measFunction id;
    void (*apply)(measSettings&);
    measStatus status;
  };
  const Row rows[] = {
      {"cut-off above Nyquist", 4017, [](measSettings& s) { s.filterCutoffFreq = 6e5; },
       measBadFilterFrequency},
      {"band edges below 0", 4017,
       [](measSettings& s) {
         s.filterType = 2;
         s.filterWidth = 2e6;
       },
       measBadFilterFrequency},
      {"ripple 0", 4018, [](measSettings& s) { s.filterRipple = 0; }, measBadFilterRipple},
      {"Bessel cut-off 0", 4022, [](measSettings& s) { s.filterCutoffFreq = 0; }, measBadFilterFrequency},
      // For a low-pass the upper edge is halfway from the cut-off to fs/2, so a cut-off at fs/2
      // leaves no band; below it the filter runs.
      {"Bessel at fs/2", 4022, [](measSettings& s) { s.filterCutoffFreq = 5e5; }, measBadFilterFrequency},
      {"Bessel order 3", 4022,
       [](measSettings& s) {
         s.filterOrder = 3;
         s.filterCutoffFreq = 1e5;
       },
       measOk},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Channel ch;
    r.apply(ch.engine.currentSettings);
    ch.load(testWave(100), 1e-6);
    EXPECT_EQ(readArray(ch, r.id, 100).status, r.status);
  }
}

// Each order costs a pass over the record (Bessel: room for its sections), so an order
// no filter is built with, such as a negative order the driver passed on, is refused at
// once instead of running for hours.
TEST(FilterMeasurements, RecursiveFiltersRefuseOrdersAboveOneThousand) {
  struct Row {
    uint32_t order;
    measStatus status;
  };
  const Row rows[] = {{1000, measOk}, {1001, measBadFilterOrder}, {4294967295u, measBadFilterOrder}};
  for (const measFunction id : {4017u, 4018u, 4022u}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << id << " of order " << r.order);
      Channel ch;
      ch.engine.currentSettings.filterOrder = r.order;
      ch.engine.currentSettings.filterCutoffFreq = 1e5;
      ch.load(testWave(100), 1e-6);
      const ArrayOut out = readArray(ch, id, 100);
      EXPECT_EQ(out.status, r.status);
      if (r.status == measOk) {
        EXPECT_EQ(out.values.size(), 80u);
      }
    }
  }
}

// The Bessel filter keeps its filter object between reads; a read after another order or type
// is the same as the first read of a channel with those settings.
TEST(FilterMeasurements, ABesselFilterReadAfterOtherSettingsFiltersAsIfFirst) {
  const auto first = [](uint32_t type, uint32_t order) {
    Channel fresh;
    fresh.engine.currentSettings.filterType = type;
    fresh.engine.currentSettings.filterOrder = order;
    fresh.engine.currentSettings.filterCutoffFreq = 1e5;
    fresh.engine.currentSettings.filterCenterFreq = 2e5;
    fresh.engine.currentSettings.filterWidth = 1e5;
    fresh.load(testWave(100), 1e-6);
    return readArray(fresh, 4022, 100).values;
  };
  Channel ch;
  ch.engine.currentSettings.filterCutoffFreq = 1e5;
  ch.engine.currentSettings.filterCenterFreq = 2e5;
  ch.engine.currentSettings.filterWidth = 1e5;
  ch.load(testWave(100), 1e-6);
  const std::pair<uint32_t, uint32_t> rows[] = {{0, 2}, {0, 3}, {2, 3}, {0, 2}, {0, 2}};
  for (const auto& [type, order] : rows) {
    SCOPED_TRACE(testing::Message() << "type " << type << " order " << order);
    ch.engine.currentSettings.filterType = type;
    ch.engine.currentSettings.filterOrder = order;
    const ArrayOut r = readArray(ch, 4022, 100);
    ASSERT_EQ(r.status, measOk);
    EXPECT_EQ(r.values, first(type, order));
  }
}

// A filter step changes what every later measurement sees.
TEST(FilterMeasurements, AVoltageMeasurementAfterAFilterStepMeasuresTheFilteredWaveform) {
  Channel ch;
  ch.engine.currentSettings.filterCutoffFreq = 2e4;
  ch.engine.currentSettings.filterTransientWaveformPercent = 50;
  ASSERT_EQ(ch.engine.addProcessingStep(4017), measOk);
  const std::vector<double> wave = testWave(1000);
  ch.load(wave, 1e-6);
  const std::vector<double> all = lowPassOf(wave, 1e6, 2e4);
  double expected = -1e300;
  for (size_t i = 500; i < 1000; ++i) expected = std::max(expected, all[i]);
  double v = 0;
  ASSERT_EQ(ch.scalar(6, &v), measOk);
  EXPECT_EQ(v, expected);
  EXPECT_EQ(ch.engine.sampleCount(), 500u);
}

}  // namespace
