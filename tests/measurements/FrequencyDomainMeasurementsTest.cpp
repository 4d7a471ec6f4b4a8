#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/measurements/MeasTestSupport.h"

namespace {

using meastest::Channel;

TEST(SpectrumMeasurements, AThousandSamplesArePaddedToTheNextPowerOfTwo) {
  Channel ch;
  ch.load(std::vector<double>(1000, 0.5), 1e-6);
  std::vector<double> out(600);
  uint32_t length = 0;
  double x0 = -1, dx = 0;
  ASSERT_EQ(ch.engine.arrayResult(4003, 600, out.data(), &length, &x0, &dx), measOk);
  EXPECT_EQ(length, 512u);
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(dx, 976.5625);
  EXPECT_DOUBLE_EQ(out[0], 0.5);  // scaled by the 1000 samples, not the 1024
  double p = 0;
  ASSERT_EQ(ch.scalar(4003, &p), measOk);
  EXPECT_EQ(p, 1024);
}

TEST(SpectrumMeasurements, PeakAndDecibels) {
  Channel ch;
  std::vector<double> wave(1024);
  for (int i = 0; i < 1024; ++i) {
    wave[i] = 2 * std::sin(2 * M_PI * 64 * i / 1024) + std::sin(2 * M_PI * 100 * i / 1024) + 3;
  }
  ch.load(wave, 1e-6);
  double f = 0, a = 0;
  ASSERT_EQ(ch.scalar(1008, &f), measOk);
  EXPECT_DOUBLE_EQ(f, 64 / 1024e-6);
  ASSERT_EQ(ch.scalar(1009, &a), measOk);
  EXPECT_NEAR(a, std::sqrt(2.0), 1e-12);
  std::vector<double> db(512);
  uint32_t length = 0;
  double x0, dx;
  ASSERT_EQ(ch.engine.arrayResult(4019, 512, db.data(), &length, &x0, &dx), measOk);
  EXPECT_EQ(length, 512u);
  EXPECT_NEAR(db[64], 0, 1e-12);
  EXPECT_NEAR(db[100], -6.0206, 1e-4);
  EXPECT_NEAR(db[0], 20 * std::log10(3 / std::sqrt(2.0)), 1e-9);  // the DC term is larger
  // A smaller buffer gets the first bins converted and nothing beyond it.
  std::vector<double> few(5, -777.0);
  ASSERT_EQ(ch.engine.arrayResult(4019, 4, few.data(), &length, &x0, &dx), measOk);
  EXPECT_EQ(length, 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(few[i], db[i]) << i;
  EXPECT_EQ(few[4], -777.0);
}

// An impulse has the same amplitude in every bin: the first bin above DC is the peak.
TEST(SpectrumMeasurements, OfEqualPeaksTheLowestIsTaken) {
  Channel ch;
  std::vector<double> impulse(16, 0.0);
  impulse[0] = 1;
  ch.load(impulse, 1);
  double f = 0;
  ASSERT_EQ(ch.scalar(1008, &f), measOk);
  EXPECT_EQ(f, 1.0 / 16);
}

// The peak search reaches the last bin of the spectrum.
TEST(SpectrumMeasurements, APeakInTheLastBinIsFound) {
  Channel ch;
  std::vector<double> wave(64);
  for (int i = 0; i < 64; ++i) wave[i] = std::cos(2 * M_PI * 31 * i / 64);
  ch.load(wave, 1);
  double f = 0;
  ASSERT_EQ(ch.scalar(1008, &f), measOk);
  EXPECT_EQ(f, 31.0 / 64);
}

TEST(SpectrumMeasurements, ShortAndFlatRecords) {
  Channel ch;
  ch.load({1.0}, 1e-6);
  double v = 0;
  EXPECT_EQ(ch.scalar(4003, &v), measTooFewSamples);
  ch.load({1.0, 3.0}, 1e-6);
  EXPECT_EQ(ch.scalar(4003, &v), measOk);
  EXPECT_EQ(ch.scalar(1008, &v), measTooFewSamples);
  // A spectrum of zeros has no peak to refer decibels to.
  ch.load(std::vector<double>(16, 0.0), 1e-6);
  std::vector<double> db(8);
  uint32_t length;
  double x0, dx;
  EXPECT_EQ(ch.engine.arrayResult(4019, 8, db.data(), &length, &x0, &dx), measZeroPeakAmplitude);
}

TEST(SpectrumMeasurements, PhaseOfASineOnABin) {
  Channel ch;
  std::vector<double> wave(64);
  for (int i = 0; i < 64; ++i) wave[i] = std::cos(2 * M_PI * 4 * i / 64 + 0.5);
  ch.load(wave, 1);
  std::vector<double> phase(32);
  uint32_t length;
  double x0, dx;
  ASSERT_EQ(ch.engine.arrayResult(4002, 32, phase.data(), &length, &x0, &dx), measOk);
  EXPECT_EQ(length, 32u);
  EXPECT_NEAR(std::remainder(phase[4] - 0.5, 2 * M_PI), 0, 1e-9);
}

}  // namespace
