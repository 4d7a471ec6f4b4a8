#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "measurements/measTimeNodes.h"
#include "tests/measurements/MeasTestSupport.h"

namespace {

using meastest::Channel;

const double kNotANumber = std::numeric_limits<double>::quiet_NaN();

struct CrossingCase {
  const char* what;
  std::vector<double> samples;
  uint32_t capacity;
  double dx;
  double hysteresis;
  std::vector<measCrossing> expected;
};

TEST(TimeMeasurements, CrossingsNeedTheWaveformBeyondTheHysteresisBand) {
  const CrossingCase cases[] = {
      {"a start on the level is high and crosses at once", {0.5, 0.9, 0.1}, 3, 1, 0, {{0, 0}}},
      {"wiggles inside the band are ignored",
       {0, 1, 0.45, 0.55, 0, 1},
       8,
       1,
       0.1,
       {{0.5, 1}, {1 + 0.5 / 0.55, 0}, {4.5, 1}}},
      {"the capacity ends the walk", {0, 1, 0.45, 0.55, 0, 1}, 2, 1, 0.1, {{0.5, 1}, {1 + 0.5 / 0.55, 0}}},
      {"times scale with the interval", {0, 1, 0}, 4, 2, 0.1, {{1, 1}, {3, 0}}},
      {"one sample", {0}, 3, 1, 0, {}},
      {"no room", {0, 1}, 0, 1, 0, {}},
      {"inside the band throughout", {0.4996, 0.5004, 0.4996, 0.5004}, 3, 1, 0.001, {}},
      {"a NaN neither arms nor crosses", {0, kNotANumber, 1, 0}, 3, 1, 0.1, {{2.5, 0}}},
  };
  measPeriod finder;
  for (const CrossingCase& c : cases) {
    SCOPED_TRACE(c.what);
    measCrossing found[8];
    uint32_t count = 99;
    finder.findCrossings(c.samples.data(), static_cast<uint32_t>(c.samples.size()), found, c.capacity, &count,
                         c.dx, 0.5, c.hysteresis);
    ASSERT_EQ(count, c.expected.size());
    for (uint32_t i = 0; i < count; ++i) {
      EXPECT_DOUBLE_EQ(found[i].time, c.expected[i].time) << i;
      EXPECT_EQ(found[i].direction, c.expected[i].direction) << i;
    }
  }
}

// Levels in volts: low 0.1, middle 0.5, high 0.9.
void voltLevels(Channel& ch) {
  ch.engine.currentSettings.refLevelUnits = 0;
  ch.engine.currentSettings.lowRef = 0.1;
  ch.engine.currentSettings.midRef = 0.5;
  ch.engine.currentSettings.highRef = 0.9;
}

TEST(TimeMeasurements, APositiveWidthThatFailsStillHandsOverTheNegativeWidth) {
  Channel ch;
  voltLevels(ch);
  ch.load({1, 1, 0, 0, 0, 1, 1}, 0.5);  // falling at 1.5, rising at 4.5 samples
  double v = 0;
  EXPECT_EQ(ch.scalar(12, &v), measTooFewCrossings);
  ASSERT_EQ(ch.scalar(11, &v), measOk);
  EXPECT_EQ(v, 1.5);

  Channel fresh;
  voltLevels(fresh);
  fresh.load({1, 1, 0, 0, 0, 1, 1}, 0.5);
  ASSERT_EQ(fresh.scalar(11, &v), measOk);
  EXPECT_EQ(v, 1.5);
  EXPECT_EQ(fresh.scalar(12, &v), measTooFewCrossings);
}

// With the samples on the middle level and no hysteresis, crossings may lie on one sample and a
// width may be 0: such a width fails (status 1) whichever node is read first, also when the
// other width (12), or the duty cycle that reads it (14), computed it on the way.
TEST(TimeMeasurements, AZeroWidthFailsWhateverIsReadFirst) {
  const std::vector<double> samples = {1, 0, -1, -1, 0, 1, 1, 0, -1};
  auto statusOfNegativeWidthAfter = [&samples](measFunction first) {
    Channel ch;
    ch.engine.currentSettings.refLevelUnits = 0;
    ch.engine.currentSettings.lowRef = -0.5;
    ch.engine.currentSettings.midRef = 0;
    ch.engine.currentSettings.highRef = 0.5;
    ch.engine.currentSettings.hysteresis = 0;
    ch.load(samples, 1);
    double v = -1;
    if (first != 0) ch.scalar(first, &v);
    v = -1;
    const measStatus status = ch.scalar(11, &v);
    if (status != measOk) {
      EXPECT_EQ(v, 0);
    }
    return status;
  };
  const measStatus alone = statusOfNegativeWidthAfter(0);
  EXPECT_EQ(alone, measTooFewCrossings);
  for (const measFunction first : {11u, 12u, 14u}) {
    SCOPED_TRACE(first);
    EXPECT_EQ(statusOfNegativeWidthAfter(first), alone);
  }
}

TEST(TimeMeasurements, RiseAndFallTimesMeasureTheFirstCompleteEdge) {
  struct Case {
    const char* what;
    measFunction id;
    std::vector<double> samples;
    measStatus status;
    double expected;
  } cases[] = {
      {"a fall before the rise is skipped", 0, {1, 0, 0, 1}, measOk, 0.8},
      {"both levels within one segment", 0, {0, 0, 1, 1}, measOk, 0.8},
      {"a rise before the fall is skipped", 1, {0, 1, 1, 0}, measOk, 0.8},
      {"the end level is never reached", 0, {0, 0.5, 0}, measLevelsNotCrossed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Channel ch;
    voltLevels(ch);
    ch.load(c.samples, 2);
    double v = 0;
    ASSERT_EQ(ch.scalar(c.id, &v), c.status);
    EXPECT_NEAR(v, c.expected * 2, 1e-15);
  }
}

TEST(TimeMeasurements, TimeDelayTakesTheOtherChannelsCrossingOfTheSameDirection) {
  struct Case {
    const char* what;
    std::vector<double> other;
    measStatus status;
    double expected;
  } cases[] = {
      {"same direction first", {0, 0, 0, 1, 1}, measOk, 2},
      {"opposite first, then the same", {1, 0, 0, 1, 1}, measOk, 2},
      {"opposite only", {1, 0, 0, 0, 0}, measTooFewCrossings, 0},
      {"no crossing", {0, 0, 0, 0, 0}, measTooFewCrossings, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Channel a, b;
    voltLevels(a);
    voltLevels(b);
    a.engine.currentSettings.otherChannel = &b.engine;
    a.load({0, 1, 1, 1, 1}, 1);  // rising at 0.5
    b.load(c.other, 1);
    double v = 0;
    ASSERT_EQ(a.scalar(1014, &v), c.status);
    EXPECT_EQ(v, c.expected);
  }
}

// Each channel's crossings follow its own hysteresis: the other channel's wiggle across its
// middle level counts only when that channel's band is narrow enough, whatever this channel's is.
TEST(TimeMeasurements, TimeDelayUsesEachChannelsOwnHysteresis) {
  const struct {
    double mine;
    double theirs;
    double expected;
  } cases[] = {
      {0.0, 0.0, 0.0},  // the wiggle's rise at sample 0.5 counts
      {0.3, 0.0, 0.0},
      {0.0, 0.3, 3.0},  // the wiggle stays inside the band: the rise at sample 3.5
      {0.3, 0.3, 3.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mine) + " / " + std::to_string(c.theirs));
    Channel a, b;
    voltLevels(a);
    voltLevels(b);
    a.engine.currentSettings.hysteresis = c.mine;
    b.engine.currentSettings.hysteresis = c.theirs;
    a.engine.currentSettings.otherChannel = &b.engine;
    a.load({0, 1, 1, 1, 1, 1}, 1);              // rising at 0.5
    b.load({0.45, 0.55, 0.45, 0, 1, 1}, 1);    // a wiggle across the middle, then the rise
    double v = 0;
    ASSERT_EQ(a.scalar(1014, &v), measOk);
    EXPECT_NEAR(v, c.expected, 1e-12);
  }
}

TEST(TimeMeasurements, TimeDelayReportsTheOtherChannelsFailure) {
  Channel a, b;
  voltLevels(a);
  a.engine.currentSettings.otherChannel = &b.engine;
  a.load({0, 1, 1}, 1);
  double v = 0;
  EXPECT_EQ(a.scalar(1014, &v), measNoWaveform);

  b.engine.currentSettings.lowRef = 95;  // invalid on the other channel only
  b.load({0, 1, 1}, 1);
  EXPECT_EQ(a.scalar(1014, &v), measBadRefLevels);
}

}  // namespace
