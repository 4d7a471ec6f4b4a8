#include <gtest/gtest.h>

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

}  // namespace
