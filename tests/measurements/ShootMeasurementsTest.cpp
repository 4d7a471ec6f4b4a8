#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/measurements/MeasTestSupport.h"

namespace {

using meastest::Channel;

TEST(ShootMeasurements, AZeroAmplitudeIsNotANumberRatherThanAResult) {
  for (measFunction id : {18u, 19u}) {
    SCOPED_TRACE(id);
    Channel ch;
    // One bin puts high and low level in the same place: amplitude 0.
    ch.engine.currentSettings.lastAcqHistogramSize = 1;
    ch.engine.currentSettings.refLevelUnits = 0;
    ch.engine.currentSettings.lowRef = 0.1;
    ch.engine.currentSettings.midRef = 0.5;
    ch.engine.currentSettings.highRef = 0.9;
    ch.load({0, 0, 1, 1, 1}, 1);
    double amplitude = -1;
    ASSERT_EQ(ch.scalar(15, &amplitude), measOk);
    ASSERT_EQ(amplitude, 0);

    double v = -1;
    EXPECT_EQ(ch.scalar(id, &v), measNotANumber);
    EXPECT_EQ(v, 0);
    double mean, sd, lo, hi;
    uint32_t count = 9;
    EXPECT_EQ(ch.engine.scalarResultWithStats(id, &v, &mean, &sd, &lo, &hi, &count), measNotANumber);
    EXPECT_EQ(count, 0u);
  }
}

TEST(ShootMeasurements, ASingleSampleNeverCrossesBothLevels) {
  for (measFunction id : {18u, 19u}) {
    Channel ch;
    ch.engine.currentSettings.refLevelUnits = 0;
    ch.engine.currentSettings.lowRef = -1;
    ch.engine.currentSettings.midRef = 0;
    ch.engine.currentSettings.highRef = 1;
    ch.engine.currentSettings.percentageMethod = 1;
    ch.load({0.5}, 1);
    double v = -1;
    EXPECT_EQ(ch.scalar(id, &v), measLevelsNotCrossed) << id;
  }
}

// The windows of both measurements, reference levels at 2, 5 and 8 V. Every waveform settles
// to 0 and 10 V and has its extremes on half volts, so a histogram of one bin per volt centres
// the low and high level exactly on 0 and 10 (amplitude 10): a shoot of 1.5 V reads 15 %.
// Each window's extreme sits at one of its ends with a larger one just outside where the
// waveform allows it, so moving that end by one sample changes the result.
struct ShootCase {
  const char* name;
  measFunction id;
  std::vector<double> samples;
  double percent;
};

const ShootCase kShootCases[] = {
    {"overshoot of a rising step that never returns runs to the last sample",
     18,
     {-0.5, 0, 0, 0, 10, 10, 10, 10, 10, 11.5},
     15},
    // Window v[3..7]: the rising jump at segment 3, the middle crossing at segment 12.
    {"overshoot of a square wave ends half-way to the falling edge (even distance)",
     18,
     {-0.5, 0, 0, 0, 10, 10, 10, 11.5, 12.5, 10, 10, 10, 10, 0, 0, 0},
     15},
    // Window v[3..7] again, crossing at segment 13: a start one later would give v[4..8].
    {"overshoot of a square wave ends half-way to the falling edge (odd distance)",
     18,
     {-0.5, 0, 0, 0, 10, 10, 10, 11.5, 12.5, 10, 10, 10, 10, 10, 0, 0, 0},
     15},
    // The low crossing (segment 2) would end the window at v[6].
    {"overshoot of a gradual rising edge starts at its high crossing",
     18,
     {-0.5, 0, 0, 4, 10, 10, 10, 11.5, 12.5, 10, 10, 10, 10, 0, 0, 0},
     15},
    {"overshoot window ends half-way to a sample that touches the middle level",
     18,
     {-0.5, 0, 0, 0, 10, 10, 10, 11.5, 12.5, 10, 10, 10, 10, 5, 0, 0},
     15},
    // The middle crossing right after the edge's segment leaves a window of v[3] alone.
    {"overshoot of a pulse one sample wide holds only the edge's first sample",
     18,
     {-0.5, 0, 0, 0, 11.5, 0, 0, 0, 10, 10, 10, 10, 10, 12.5},
     -100},
    {"overshoot after a falling edge is the undershoot below the low level",
     18,
     {10.5, 10, 10, 10, 0, 0, 0, -1.5, -2.5, 0, 0, 0, 0, 10, 10, 10},
     15},
    {"preshoot of a single falling edge starts at the first sample",
     19,
     {11.5, 10, 10, 10, 0, 0, 0, -0.5},
     15},
    {"preshoot of a single falling edge ends at its high crossing",
     19,
     {10, 10, 10, 11.5, 6, 1, 0, 0, 0, -0.5},
     15},
    {"preshoot of a single rising edge is the dip before its low crossing",
     19,
     {0, 0, 0, -1.5, 4, 10, 10, 10, 10.5},
     15},
    // High crossings at segments 2 and 12 (the low one at 1 would start at v[6]).
    {"preshoot of a rising then falling edge starts half-way between the high crossings",
     19,
     {-0.5, 0, 4, 10, 10, 10, 12.5, 11.5, 10, 10, 10, 10, 10, 6, 1, 0, 0, 0},
     15},
    // High crossings at segments 2 and 13: half-way rounds down to v[7].
    {"preshoot half-way between the high crossings rounds down",
     19,
     {-0.5, 0, 0, 10, 10, 10, 12.5, 11.5, 10, 10, 10, 10, 10, 10, 6, 1, 0, 0, 0},
     15},
    {"preshoot of a rising then falling edge ends at the falling edge's high crossing",
     19,
     {-0.5, 0, 0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 11.5, 6, 1, 0, 0, 0},
     15},
    // Low crossings at segments 2 and 12 (the high one at 1 would start at v[6]).
    {"preshoot of a falling then rising edge starts half-way between the low crossings",
     19,
     {10.5, 10, 6, 0, 0, 0, -2.5, -1.5, 0, 0, 0, 0, 0, 4, 10, 10, 10},
     15},
    {"preshoot of a falling then rising edge ends at the rising edge's low crossing",
     19,
     {10.5, 10, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1.5, 4, 10, 10, 10},
     15},
};

TEST(ShootMeasurements, WindowsEndWhereTheEdgesPutThem) {
  for (const ShootCase& c : kShootCases) {
    SCOPED_TRACE(c.name);
    Channel ch;
    const auto [low, high] = std::minmax_element(c.samples.begin(), c.samples.end());
    ch.engine.currentSettings.lastAcqHistogramSize = static_cast<uint32_t>(std::lround(*high - *low));
    ch.engine.currentSettings.refLevelUnits = 0;
    ch.engine.currentSettings.lowRef = 2;
    ch.engine.currentSettings.midRef = 5;
    ch.engine.currentSettings.highRef = 8;
    ch.load(c.samples, 1);
    double hi = -1, lo = -1, amplitude = -1;
    ASSERT_EQ(ch.scalar(8, &hi), measOk);
    ASSERT_EQ(ch.scalar(9, &lo), measOk);
    ASSERT_EQ(ch.scalar(15, &amplitude), measOk);
    ASSERT_EQ(hi, 10);
    ASSERT_EQ(lo, 0);
    ASSERT_EQ(amplitude, 10);

    double v = -1;
    ASSERT_EQ(ch.scalar(c.id, &v), measOk);
    EXPECT_DOUBLE_EQ(v, c.percent);
  }
}

}  // namespace
