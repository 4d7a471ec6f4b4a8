/*
 * Tests engine rules: output pointers are checked before any work, two-channel ids need a usable
 * other channel, some ids read that channel, and settings changes cause a recompute. It also
 * covers processing steps, which are added before a load, run in order on each fetch starting from
 * the fetched samples, and hand each later step and the measurements only the output of the stage
 * before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "measurements/measLib.h"
#include "tests/measurements/MeasTestSupport.h"

namespace {

using meastest::Channel;

TEST(MeasLib, NullOutputsAreRefusedBeforeAnythingChanges) {
  Channel ch;
  ch.load({1, 2}, 1);
  EXPECT_EQ(ch.engine.scalarResult(10, nullptr), measNullOutput);
  // The waveform is still pending: the null pointer was refused before any computing.
  EXPECT_TRUE(ch.engine.hasNewData());

  double v, mean, sd, lo, hi;
  uint32_t count;
  // A null in any output slot, here lo, count and dx, is refused the same way.
  EXPECT_EQ(ch.engine.scalarResultWithStats(10, &v, &mean, &sd, nullptr, &hi, &count), measNullOutput);
  EXPECT_EQ(ch.engine.scalarResultWithStats(10, &v, &mean, &sd, &lo, &hi, nullptr), measNullOutput);
  double out[2];
  uint32_t length;
  double x0;
  EXPECT_EQ(ch.engine.arrayResult(4000, 2, out, &length, &x0, nullptr), measNullOutput);
  EXPECT_TRUE(ch.engine.hasNewData());
}

TEST(MeasLib, TwoChannelRequestsNeedAnotherUsableChannel) {
  Channel a, b;
  a.load({0, 1, 0, 1, 0}, 1);
  b.load({0, 1, 0, 1, 0}, 1);
  double v = 3;

  // No other channel named at all.
  for (measFunction id : {1014u, 1018u, 4012u, 4015u}) {
    SCOPED_TRACE(id);
    // v keeps its 3 and the waveform stays pending, so the check runs before any computing.
    EXPECT_EQ(a.scalar(id, &v), measOtherChannelUnusable);
  }
  EXPECT_EQ(v, 3);
  EXPECT_TRUE(a.engine.hasNewData());

  // Naming the channel itself as the other channel also counts as unusable.
  a.engine.currentSettings.otherChannel = &a.engine;
  EXPECT_EQ(a.scalar(1014, &v), measOtherChannelUnusable);
  double out[5];
  uint32_t length;
  double x0, dx;
  EXPECT_EQ(a.engine.arrayResult(4013, 5, out, &length, &x0, &dx), measOtherChannelUnusable);
  EXPECT_TRUE(a.engine.hasNewData());
  // Ids that read one channel only are not checked.
  EXPECT_EQ(a.scalar(1015, &v), measOk);
}

TEST(MeasLib, TwoChannelStepsOfTheOtherChannelAreRefused) {
  Channel a, b;
  a.engine.currentSettings.otherChannel = &a.engine;
  // A two-channel step is refused while the other channel is the channel itself or null, and is
  // accepted only once a and b name each other.
  EXPECT_EQ(a.engine.addProcessingStep(4013), measOtherChannelUnusable);
  EXPECT_EQ(a.engine.hasTwoChannelProcessing(), 0u);

  a.engine.currentSettings.otherChannel = nullptr;
  EXPECT_EQ(a.engine.addProcessingStep(4013), measOtherChannelUnusable);
  EXPECT_EQ(a.engine.hasTwoChannelProcessing(), 0u);

  a.engine.currentSettings.otherChannel = &b.engine;
  b.engine.currentSettings.otherChannel = &a.engine;
  EXPECT_EQ(a.engine.addProcessingStep(4013), measOk);
  EXPECT_EQ(a.engine.hasTwoChannelProcessing(), 1u);

  b.load({0, 1, 0, 1, 0}, 1);
  double v = 3;
  // b's other channel, a, now holds a two-channel step, so b may not read it; v and the pending
  // flag are untouched.
  EXPECT_EQ(b.scalar(1014, &v), measOtherChannelHasTwoChannelSteps);
  EXPECT_EQ(v, 3);
  EXPECT_TRUE(b.engine.hasNewData());

  a.engine.clearProcessingSteps();
  EXPECT_EQ(a.engine.hasTwoChannelProcessing(), 0u);
}

TEST(MeasLib, WhichIdsUseTheOtherChannel) {
  // The first list reads a second channel; the second list holds neighbouring ids that do not.
  for (measFunction id : {1014u, 1018u, 4012u, 4013u, 4014u, 4015u}) {
    EXPECT_TRUE(measUsesOtherChannel(id)) << id;
  }
  for (measFunction id : {1015u, 1016u, 4011u, 4016u, 4000u, 0u}) {
    EXPECT_FALSE(measUsesOtherChannel(id)) << id;
  }
}

TEST(MeasLib, ChangedSettingsRecomputeWithoutANewFetch) {
  Channel ch;
  // Crosses 0.5 V with a swing of 0.2 V around it: no crossing beyond a 0.3 V hysteresis.
  std::vector<double> v;
  // Blocks of five samples alternate between 0.3 and 0.7, so with dx = 1 one period spans 10
  // samples.
  for (int i = 0; i < 40; ++i) v.push_back((i / 5) % 2 == 0 ? 0.3 : 0.7);
  ch.load(v, 1);
  ch.engine.currentSettings.refLevelUnits = 0;
  ch.engine.currentSettings.lowRef = 0.4;
  ch.engine.currentSettings.midRef = 0.5;
  ch.engine.currentSettings.highRef = 0.6;
  double period = 0;
  ASSERT_EQ(ch.scalar(3, &period), measOk);
  EXPECT_DOUBLE_EQ(period, 10);

  ch.engine.currentSettings.hysteresis = 0.3;
  // Only the settings changed, yet the request is computed again: the hysteresis now hides every
  // crossing, and hasNewData being false shows that no new fetch took place.
  EXPECT_EQ(ch.scalar(3, &period), measTooFewCrossings);
  EXPECT_FALSE(ch.engine.hasNewData());
}

TEST(MeasLib, SettingsHoldingNanRecomputeOnEveryRequest) {
  Channel ch;
  // NaN never equals itself, so the stored settings never match the current ones and each request
  // recomputes; the second request sees data[0] = 5, giving (5 + 3) / 2 = 4.
  ch.engine.currentSettings.arrayOffset = std::numeric_limits<double>::quiet_NaN();
  ch.load({1, 3}, 1);
  double v = 0;
  ASSERT_EQ(ch.scalar(10, &v), measOk);
  ch.input.data[0] = 5;
  ASSERT_EQ(ch.scalar(10, &v), measOk);
  EXPECT_EQ(v, 4);
}

TEST(MeasLib, ProcessingStepsRunOnTheFetchedSamplesEveryTime) {
  Channel ch;
  ch.engine.currentSettings.arrayGain = 2;
  ch.engine.markNewData();
  ASSERT_EQ(ch.engine.addProcessingStep(4026), measOk);
  ch.load({1, 2, 3}, 1);
  EXPECT_EQ(ch.processed(), (std::vector<double>{2, 4, 6}));

  // A settings change without a new fetch runs the chain again: from the fetched samples,
  // not from its own result.
  ch.engine.currentSettings.hysteresis = 0.25;
  // Running the chain on its own result would give {4, 8, 12} here.
  EXPECT_EQ(ch.processed(), (std::vector<double>{2, 4, 6}));
  double mean = 0;
  ASSERT_EQ(ch.scalar(10, &mean), measOk);
  EXPECT_EQ(mean, 4);
  // The fetched samples stay unscaled, while sampleCount reports the processed length.
  EXPECT_EQ(std::vector<double>(ch.input.data, ch.input.data + 3), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(ch.engine.sampleCount(), 3u);

  // The step keeps the gain it was added with.
  ch.engine.currentSettings.arrayGain = 10;
  EXPECT_EQ(ch.processed(), (std::vector<double>{2, 4, 6}));
}

TEST(MeasLib, ProcessingStepsApplyInTheOrderAdded) {
  struct Case {
    const char* what;
    std::vector<measFunction> steps;
    std::vector<double> expected;
  } cases[] = {
      {"gain then offset", {4026, 4025}, {1, 3}},
      {"offset then gain", {4025, 4026}, {2, 4}},
      {"three steps", {4026, 4025, 4026}, {2, 6}},
  };
  // With gain 2 and offset 1 on {0, 1}: gain then offset gives {1, 3}, offset then gain gives {2,
  // 4}, and gain, offset, gain goes {0, 2}, {1, 3}, {2, 6}.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Channel ch;
    ch.engine.currentSettings.arrayGain = 2;
    ch.engine.currentSettings.arrayOffset = 1;
    for (measFunction id : c.steps) ASSERT_EQ(ch.engine.addProcessingStep(id), measOk);
    ch.load({0, 1}, 1);
    EXPECT_EQ(ch.processed(), c.expected);
    double mean = 0;
    ASSERT_EQ(ch.scalar(10, &mean), measOk);
    // The mean is taken over the processed samples, not the fetched ones.
    EXPECT_EQ(mean, (c.expected[0] + c.expected[1]) / 2);
  }
}

TEST(MeasLib, EachStepAndEachMeasurementSeesOnlyTheWaveformBeforeIt) {
  // A histogram step reads the extremes of its own input; neither a later step nor the
  // measurements may be handed those, but must find the extremes of the bin counts.
  struct Case {
    const char* what;
    std::vector<measFunction> steps;
    std::vector<double> processed;
    double minimum, maximum;
  } cases[] = {
      {"one histogram", {4001}, {2, 2, 2, 4}, 2, 4},
      {"histogram of the histogram", {4001, 4001}, {3, 0, 0, 1}, 0, 3},
  };
  // Ten samples from 0 to 8 in 4 bins of width 2 count {0,1}, {2,3}, {4,5} and {6,7,7.5,8}, giving
  // {2,2,2,4}. Binning those again over 2 to 4 with width 0.5 puts the three 2s in the first bin
  // and the 4 in the last, giving {3,0,0,1}.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Channel ch;
    ch.engine.currentSettings.lastAcqHistogramSize = 4;
    for (measFunction id : c.steps) ASSERT_EQ(ch.engine.addProcessingStep(id), measOk);
    ch.load({0, 1, 2, 3, 4, 5, 6, 7, 7.5, 8}, 1);
    EXPECT_EQ(ch.processed(), c.processed);
    double v = -1;
    ASSERT_EQ(ch.scalar(7, &v), measOk);
    EXPECT_EQ(v, c.minimum);
    ASSERT_EQ(ch.scalar(6, &v), measOk);
    EXPECT_EQ(v, c.maximum);
    ASSERT_EQ(ch.scalar(5, &v), measOk);
    // Id 5 answers the maximum minus the minimum of the last stage: 2 for one histogram and 3 for
    // two.
    EXPECT_EQ(v, c.maximum - c.minimum);
  }
}

TEST(MeasLib, AStepWithoutANodeFailsEveryMeasurement) {
  Channel ch;
  // 4999 is accepted as a step although no node answers it; every measurement then reports
  // measNoNode until the steps are cleared and new data is marked.
  ASSERT_EQ(ch.engine.addProcessingStep(4999), measOk);
  ch.load({0, 1}, 1);
  double v = 0;
  EXPECT_EQ(ch.scalar(10, &v), measNoNode);
  ch.engine.clearProcessingSteps();
  ch.engine.markNewData();
  EXPECT_EQ(ch.scalar(10, &v), measOk);
}

TEST(MeasLib, AStepThatLeavesNoSamplesEndsTheChain) {
  // A scalar node writes no samples; the histogram after it must not read the empty stage.
  Channel ch;
  ASSERT_EQ(ch.engine.addProcessingStep(6), measOk);
  ASSERT_EQ(ch.engine.addProcessingStep(4001), measOk);
  ch.load({0, 1, 2}, 1);
  double v = -1;
  // The failure reaches the requested mean: measNoWaveform, with v zeroed.
  EXPECT_EQ(ch.scalar(10, &v), measNoWaveform);
  EXPECT_EQ(v, 0);
}

TEST(MeasLib, AStepNeverLeavesMoreSamplesThanItsStageHolds) {
  // Top reads the 256-bin histogram, which copies its bins into the 3-sample stage of the
  // step; the next step must read 3 samples of it, not 256.
  Channel ch;
  ASSERT_EQ(ch.engine.addProcessingStep(1007), measOk);
  ASSERT_EQ(ch.engine.addProcessingStep(4026), measOk);
  ch.load({0, 1, 0}, 1);
  uint32_t length = 0;
  double x0 = 0, dx = 0;
  std::vector<double> out(300);
  // The status is not checked; only the bound on the reported length and sample count matters.
  ch.engine.arrayResult(4000, 300, out.data(), &length, &x0, &dx);
  EXPECT_LE(length, 3u);
  EXPECT_LE(ch.engine.sampleCount(), 3u);
}

TEST(MeasLib, TheWaveformIsReportedAsTheMeasurementsSeeIt) {
  Channel ch;
  ch.load({1, 2, 3, 4}, 0.25, -1);
  // The x axis is reported as loaded: 4 samples starting at -1 in steps of 0.25.
  EXPECT_EQ(ch.engine.sampleCount(), 4u);
  EXPECT_EQ(ch.engine.initialX(), -1);
  EXPECT_EQ(ch.engine.xIncrement(), 0.25);
}

}  // namespace
