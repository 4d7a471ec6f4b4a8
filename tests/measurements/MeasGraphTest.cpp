/*
 * Tests the measurement graph and its engine through meastest::Channel, which loads samples into
 * an input array and asks for results by numeric id. The cases cover the graph's fixed size, ids
 * without a node, caching until markNewData, results shared within one pass, array reads and size
 * queries, statistics, the step limit, the order of input checks, NaN results and a sweep over
 * every id.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "measurements/measGraph.h"
#include "tests/measurements/MeasTestSupport.h"

namespace {

using meastest::Channel;

TEST(MeasGraph, HoldsEveryMeasurementNodeWiredToItsProviders) {
  measArray input;
  input.xIncrement = 3;
  input.initialX = 4;
  measGraph graph(&input);
  EXPECT_EQ(graph.buildStatus(), measOk);
  // Adding or removing a node or a connection changes these fixed counts; id 500 resolves to the
  // preprocessing node.
  EXPECT_EQ(graph.nodeCount(), 92u);
  EXPECT_EQ(graph.connectionCount(), 142u);
  EXPECT_EQ(graph.preprocessNode, graph.find(500));
  // Building takes over the waveform's axis.
  EXPECT_EQ(input.xIncrement, 0);
  EXPECT_EQ(input.initialX, 0);
}

TEST(MeasGraph, IdsWithoutANodeAnswerStatus6) {
  Channel ch;
  ch.load({0, 1, 0, 1}, 1);
  // 20, 999 and 4028 lie outside the id ranges the sweep test measures; each one answers
  // measNoNode, and v, set to 5, is zeroed.
  for (measFunction id : {20u, 999u, 4028u}) {
    SCOPED_TRACE(id);
    double v = 5;
    EXPECT_EQ(ch.scalar(id, &v), measNoNode);
    EXPECT_EQ(v, 0);
  }
  // Ids without a node all resolve to one shared answer of find, distinct from a real node such as
  // 6.
  EXPECT_EQ(ch.graph().find(20), ch.graph().find(999));
  EXPECT_NE(ch.graph().find(20), ch.graph().find(6));
}

TEST(MeasGraph, ASecondIdenticalRequestComputesNothing) {
  Channel ch;
  std::vector<double> v = {1, 5, 2, 4};
  ch.load(v, 1);
  double first = 0, second = 0;
  ASSERT_EQ(ch.scalar(10, &first), measOk);
  // 3 is the mean of 1, 5, 2 and 4; after markNewData the changed first sample gives (101 + 5 + 2
  // + 4) / 4 = 28.
  EXPECT_EQ(first, 3);
  // Samples changed behind the engine's back are not seen until new data is marked.
  ch.input.data[0] = 101;
  ASSERT_EQ(ch.scalar(10, &second), measOk);
  EXPECT_EQ(second, 3);
  // A count of 1 shows the second request was served from the cache and added nothing to the
  // statistics.
  EXPECT_EQ(ch.statsCount(10), 1u);

  ch.engine.markNewData();
  ASSERT_EQ(ch.scalar(10, &second), measOk);
  EXPECT_EQ(second, 28);
  EXPECT_EQ(ch.statsCount(10), 2u);
}

TEST(MeasGraph, MinimumAfterMaximumComesFromTheSamePass) {
  Channel ch;
  ch.load({2, -3, 7, 1}, 1);
  double v = 0;
  ASSERT_EQ(ch.scalar(6, &v), measOk);
  EXPECT_EQ(v, 7);
  // A second pass would find this new minimum.
  ch.input.data[3] = -50;
  // -3 rather than -50 shows that node 7 was computed alongside node 6, before the sample changed.
  ASSERT_EQ(ch.scalar(7, &v), measOk);
  EXPECT_EQ(v, -3);
  // Each node feeds its own statistics once.
  EXPECT_EQ(ch.statsCount(6), 1u);
  EXPECT_EQ(ch.statsCount(7), 1u);
}

TEST(MeasGraph, ScalarReadOf4000IsZeroAndArrayReadIsTheWaveform) {
  Channel ch;
  // The third argument of load is the initial x, reported back as x0 = 10 along with dx = 0.5.
  ch.load({1, 2, 3}, 0.5, 10);
  double v = 9;
  // Id 4000 is an array result, so a scalar read of it succeeds and yields 0.
  EXPECT_EQ(ch.scalar(4000, &v), measOk);
  EXPECT_EQ(v, 0);

  double out[3] = {};
  uint32_t length = 0;
  double x0 = 0, dx = 0;
  ASSERT_EQ(ch.engine.arrayResult(4000, 3, out, &length, &x0, &dx), measOk);
  EXPECT_EQ(length, 3u);
  EXPECT_EQ(x0, 10);
  EXPECT_EQ(dx, 0.5);
  EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{1, 2, 3}));
}

TEST(MeasGraph, HistogramSizeQueryReportsTheBinCountAndTheNextReadFillsIt) {
  Channel ch;
  ch.engine.currentSettings.lastAcqHistogramSize = 4;
  // Eight samples from 0 to 8 in 4 bins give a width of 2: {0,1}, {2,3}, {4,5} and {6,8}, two
  // samples each, with x0 = 1 at the centre of the first bin.
  ch.load({0, 1, 2, 3, 4, 5, 6, 8}, 1);
  uint32_t length = 0;
  double x0 = 0, dx = 0;
  // A null destination is only a size query, so the new waveform stays unprocessed.
  ASSERT_EQ(ch.engine.arrayResult(4001, 0, nullptr, &length, &x0, &dx), measOk);
  EXPECT_EQ(length, 4u);
  EXPECT_TRUE(ch.engine.hasNewData());

  std::vector<double> bins(length, -1);
  ASSERT_EQ(ch.engine.arrayResult(4001, length, bins.data(), &length, &x0, &dx), measOk);
  EXPECT_EQ(bins, (std::vector<double>{2, 2, 2, 2}));
  EXPECT_EQ(dx, 2);
  EXPECT_EQ(x0, 1);
  // The full read consumed the pending waveform.
  EXPECT_FALSE(ch.engine.hasNewData());
}

TEST(MeasGraph, AnArrayReadNeverWritesBeyondTheCapacity) {
  Channel ch;
  ch.load({1, 2, 3, 4, 5}, 1);
  double out[4] = {-1, -1, -1, -1};
  uint32_t length = 0;
  double x0 = 0, dx = 0;
  ASSERT_EQ(ch.engine.arrayResult(4000, 3, out, &length, &x0, &dx), measOk);
  EXPECT_EQ(length, 3u);
  // With a capacity of 3, only three values are written and out[3] keeps its -1.
  EXPECT_EQ(std::vector<double>(out, out + 4), (std::vector<double>{1, 2, 3, -1}));
}

TEST(MeasGraph, ANullDestinationIsASizeQueryWhateverTheCapacity) {
  Channel ch;
  ch.load({1, 2, 3, 4, 5}, 1);
  uint32_t length = 0;
  double x0 = 7, dx = 7;
  EXPECT_EQ(ch.engine.arrayResult(4000, 5, nullptr, &length, &x0, &dx), measOk);
  EXPECT_EQ(length, 5u);
  // Nothing was computed, so the new waveform is still pending.
  EXPECT_TRUE(ch.engine.hasNewData());
}

TEST(MeasGraph, StatisticsDisabledFailOnceThenTheReadSucceeds) {
  Channel ch;
  ch.load({1, 3}, 1);
  // With keepStats at 0, the first request fails and zeroes v, the second returns the mean of 1
  // and 3, and the statistics read reports measBuildFailed with a count of 0.
  ch.engine.currentSettings.keepStats = 0;
  double v = 0;
  EXPECT_EQ(ch.scalar(10, &v), measStatsDisabled);
  EXPECT_EQ(v, 0);
  EXPECT_EQ(ch.scalar(10, &v), measOk);
  EXPECT_EQ(v, 2);

  double mean, sd, lo, hi;
  uint32_t count = 9;
  EXPECT_EQ(ch.engine.scalarResultWithStats(10, &v, &mean, &sd, &lo, &hi, &count), measBuildFailed);
  EXPECT_EQ(count, 0u);
}

TEST(MeasGraph, ClearingStatisticsKeepsCachedValues) {
  Channel ch;
  ch.load({1, 3}, 1);
  EXPECT_EQ(ch.statsCount(10), 1u);
  EXPECT_EQ(ch.statsCount(6), 1u);
  ch.input.data[0] = 100;  // not seen: the cached values stay valid

  // clearStats accepts both 10000 and 12345; the value 2 is still the cached mean of 1 and 3,
  // since data[0] = 100 was never marked as new.
  EXPECT_EQ(ch.engine.clearStats(10000), measOk);
  double v, mean, sd, lo, hi;
  uint32_t count = 0;
  ASSERT_EQ(ch.engine.scalarResultWithStats(10, &v, &mean, &sd, &lo, &hi, &count), measOk);
  EXPECT_EQ(v, 2);
  // Cleared statistics take no value until the node is invalidated again.
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(ch.engine.clearStats(12345), measOk);
}

TEST(MeasGraph, StatisticsFollowTheValuesAcrossAcquisitions) {
  Channel ch;
  for (double level : {1.0, 2.0, 3.0}) {
    // Each load is computed afresh, so the three constant waveforms give means of 1, 2 and 3.
    ch.load({level, level}, 1);
    double v;
    ASSERT_EQ(ch.scalar(10, &v), measOk);
  }
  double v, mean, sd, lo, hi;
  uint32_t count = 0;
  ASSERT_EQ(ch.engine.scalarResultWithStats(10, &v, &mean, &sd, &lo, &hi, &count), measOk);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(mean, 2);
  // The spread uses the n − 1 form: deviations of -1, 0 and 1 give (1 + 0 + 1) / 2 = 1, while
  // dividing by 3 would give about 0.816.
  EXPECT_DOUBLE_EQ(sd, 1);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 3);
  EXPECT_EQ(count, 3u);
}

TEST(MeasGraph, ProcessingStepsAreBoundedAnd4000AddsNone) {
  Channel ch;
  // 4000 is accepted but adds no step; 100 gain steps fit, and the 101st is refused without being
  // added.
  EXPECT_EQ(ch.engine.addProcessingStep(4000), measOk);
  EXPECT_EQ(ch.graph().stepCount(), 0u);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(ch.engine.addProcessingStep(4026), measOk);
  EXPECT_EQ(ch.engine.addProcessingStep(4026), measTooManySteps);
  EXPECT_EQ(ch.graph().stepCount(), 100u);
  ch.engine.clearProcessingSteps();
  EXPECT_EQ(ch.graph().stepCount(), 0u);
}

TEST(MeasGraph, ReadinessIsCheckedBeforeTheSettings) {
  struct Case {
    const char* what;
    std::vector<double> samples;
    double dx;
    measStatus expected;
  } cases[] = {
      {"no samples", {}, 1, measNoWaveform},
      {"zero interval", {1, 2}, 0, measBadXIncrement},
      {"negative interval", {1, 2}, -1, measBadXIncrement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Channel ch;
    // Each broken waveform is reported ahead of the bad reference level, by both scalar and array
    // reads, and length is reset to 0.
    ch.engine.currentSettings.lowRef = -5;  // invalid, but reported only after the waveform
    ch.load(c.samples, c.dx);
    double v = 1;
    EXPECT_EQ(ch.scalar(6, &v), c.expected);
    uint32_t length = 1;
    double x0 = 1, dx = 1;
    EXPECT_EQ(ch.engine.arrayResult(4000, 0, nullptr, &length, &x0, &dx), c.expected);
    EXPECT_EQ(length, 0u);
  }
  Channel ch;
  ch.engine.currentSettings.lowRef = -5;
  // Once the waveform is valid, the bad lowRef is what fails.
  ch.load({1, 2}, 1);
  double v;
  EXPECT_EQ(ch.scalar(6, &v), measBadRefLevels);
}

TEST(MeasGraph, ANanResultIsReturnedWithStatus48) {
  Channel ch;
  ch.load({1, std::numeric_limits<double>::quiet_NaN(), 3}, 1);
  double v = 0;
  // The NaN sample makes the mean NaN, which is still written to v along with measNotANumber.
  EXPECT_EQ(ch.scalar(10, &v), measNotANumber);
  EXPECT_TRUE(std::isnan(v));
  // The maximum skips the NaN.
  EXPECT_EQ(ch.scalar(6, &v), measOk);
  EXPECT_EQ(v, 3);
}

// Every id the graph holds has a node of its own: none answers as an id without a node.
TEST(MeasGraph, EveryIdOfTheGraphIsMeasured) {
  Channel ch;
  std::vector<double> wave(64);
  for (size_t i = 0; i < wave.size(); ++i) wave[i] = std::sin(0.3 * i) + (i % 16 < 8 ? 0.0 : 1.0);
  ch.engine.currentSettings.otherChannel = &ch.engine;
  // The second channel gets the same waveform, so the two-channel ids have a loaded partner.
  Channel other;
  other.load(wave, 1e-6);
  ch.engine.currentSettings.otherChannel = &other.engine;
  // The voltage range -3 to 3 covers the waveform's swing of -1 to 2, and 64 samples at 1e-6 span
  // the 64e-6 time range; the filter settings are set here as well.
  ch.engine.currentSettings.voltageHistogramLowVolts = -3;
  ch.engine.currentSettings.voltageHistogramHighVolts = 3;
  ch.engine.currentSettings.timeHistogramLowTime = 0;
  ch.engine.currentSettings.timeHistogramHighTime = 64e-6;
  ch.engine.currentSettings.filterCutoffFreq = 1e5;
  ch.engine.currentSettings.filterCenterFreq = 2e5;
  ch.engine.currentSettings.filterTaps = 9;
  ch.load(wave, 1e-6);
  std::vector<measFunction> scalars;
  // Scalar ids may fail for other reasons here; only measNoNode is ruled out.
  for (measFunction id = 0; id <= 19; ++id) scalars.push_back(id);
  for (measFunction id = 1000; id <= 1018; ++id) scalars.push_back(id);
  for (measFunction id = 2000; id <= 2011; ++id) scalars.push_back(id);
  for (measFunction id = 3000; id <= 3011; ++id) scalars.push_back(id);
  for (measFunction id : scalars) {
    SCOPED_TRACE(id);
    double v = 0;
    EXPECT_NE(ch.scalar(id, &v), measNoNode);
  }
  // Every array id from 4000 to 4027 must succeed into a 256-value buffer.
  for (measFunction id = 4000; id <= 4027; ++id) {
    SCOPED_TRACE(id);
    std::vector<double> out(256);
    uint32_t length = 0;
    double x0 = 0, dx = 0;
    EXPECT_EQ(ch.engine.arrayResult(id, 256, out.data(), &length, &x0, &dx), measOk);
  }
}

}  // namespace
