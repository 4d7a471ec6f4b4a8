// Auto setup of simulated sessions through the driver's function: the general driver's stand-in
// reaches the driver's functions, which drive the simulated board. The expected end state is
// derived from the search's rules for the simulated board's signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "wavex4410.h"

namespace {

constexpr ViInt32 kMeasFrequency = 2;

struct ModelCase {
  const char* model;
  ViInt32 product;
  int channels;
  // The model's vertical ranges at the default input impedance (the descriptor's and the board's).
  std::vector<double> ranges;
};

// The smallest range that holds the value; above the largest, the largest (the tables end with a
// catch-all entry).
double coercedRange(const std::vector<double>& ranges, double value) {
  for (double range : ranges)
    if (value <= range) return range;
  return ranges.back();
}

// The simulated board's signal on channel c, without noise: a sine (even c) or a square of 0.96 of
// the sine's amplitude (odd c), whose peak-to-peak voltage is 0.85 / (c + 1) of the board's full
// scale, which is 1.25 times the channel's range (no correction).
double peakToPeakShare(int channel) { return (channel % 2 == 1 ? 0.96 : 1.0) * 0.85 * 1.25 / (channel + 1.0); }

struct ChannelOutcome {
  bool found = false;
  double range = 0.0;        // before the final look-up in the range table
  double peakToPeak = 0.0;  // in the last pass
};

// The vertical search of one channel: start on the largest range; a signal whose peak-to-peak
// voltage reaches 0.05 of the range tried is found and gets 1.1 times its peak-to-peak voltage;
// otherwise the range shrinks by 20 until it would pass the smallest one.
ChannelOutcome searchChannel(const std::vector<double>& ranges, int channel) {
  ChannelOutcome outcome;
  double range = ranges.back();
  for (;;) {
    outcome.peakToPeak = peakToPeakShare(channel) * coercedRange(ranges, range);
    if (outcome.peakToPeak >= 0.05 * range) {
      outcome.found = true;
      outcome.range = 1.1 * outcome.peakToPeak;
      return outcome;
    }
    if (ranges.front() > 0.05 * range) {
      outcome.range = ranges.back();
      return outcome;
    }
    range *= 0.05;
  }
}

struct Expected {
  std::vector<double> ranges;
  int triggerChannel = -1;
};

Expected expectedVertical(const ModelCase& model) {
  std::vector<ChannelOutcome> outcomes;
  for (int c = 0; c < model.channels; ++c) outcomes.push_back(searchChannel(model.ranges, c));
  const auto firstFound = std::find_if(outcomes.begin(), outcomes.end(), [](const ChannelOutcome& o) { return o.found; });
  Expected expected;
  for (ChannelOutcome& outcome : outcomes) {
    if (!outcome.found && firstFound != outcomes.end()) outcome.range = firstFound->range;
    expected.ranges.push_back(coercedRange(model.ranges, outcome.range));
  }
  for (int c = 0; c < model.channels && expected.triggerChannel < 0; ++c)
    if (outcomes[c].found && outcomes[c].peakToPeak >= 0.1 * expected.ranges[c]) expected.triggerChannel = c;
  return expected;
}

class AutoSetupEndToEnd : public ::testing::TestWithParam<ModelCase> {
 protected:
  void SetUp() override {
    const std::string options = std::string("Simulate=1,DriverSetup=Noise:0;Model:") + GetParam().model;
    ASSERT_EQ(wavex4410_InitWithOptions(const_cast<char*>("SimAuto"), VI_FALSE, VI_FALSE, options.c_str(), &vi_), 0);
  }
  void TearDown() override {
    if (vi_ != 0) {
      EXPECT_EQ(wavex4410_close(vi_), 0);
    }
    Ivi_ClearErrorInfo(0);
  }

  double real64(const char* channel, ViAttr id) {
    ViReal64 value = 0.0;
    EXPECT_EQ(wavex4410_GetAttributeViReal64(vi_, channel, id, &value), 0) << id;
    return value;
  }
  ViInt64 int64(ViAttr id) {
    ViInt64 value = 0;
    EXPECT_EQ(wavex4410_GetAttributeViInt64(vi_, "", id, &value), 0) << id;
    return value;
  }

  ViSession vi_ = 0;
};

TEST_P(AutoSetupEndToEnd, FindsTheSimulatedSignalsAndLeavesTheSessionFree) {
  const ModelCase& model = GetParam();
  EXPECT_GE(wavex4410_AutoSetup(vi_), 0);

  const Expected expected = expectedVertical(model);
  for (int c = 0; c < model.channels; ++c) {
    const std::string channel = std::to_string(c);
    SCOPED_TRACE("channel " + channel);
    EXPECT_DOUBLE_EQ(real64(channel.c_str(), WAVEX_ATTR_VERTICAL_RANGE), expected.ranges[c]);
    ViBoolean enabled = VI_FALSE;
    EXPECT_EQ(wavex4410_GetAttributeViBoolean(vi_, channel.c_str(), WAVEX_ATTR_CHANNEL_ENABLED, &enabled), 0);
    EXPECT_EQ(enabled, VI_TRUE);
  }
  ASSERT_EQ(expected.triggerChannel, 0);
  char source[64] = "";
  EXPECT_EQ(wavex4410_GetAttributeViString(vi_, "", WAVEX_ATTR_TRIGGER_SOURCE, sizeof source, source), 0);
  EXPECT_STREQ(source, "0");
  // The middle of a symmetric signal.
  EXPECT_NEAR(real64("", WAVEX_ATTR_TRIGGER_LEVEL), 0.0, 0.05 * peakToPeakShare(0) * expected.ranges[0]);

  // Timing: ten periods in the search's record of 16384 points at the largest real-time rate;
  // 250 samples a period, clamped and looked up among the model's rates (the base rate over its
  // decimations), and four periods of points looked up among the record lengths.
  const double maxRealTime = real64("", WAVEX_ATTR_MAX_REAL_TIME_SAMPLING_RATE);
  const double frequency = 10.0 * maxRealTime / 16384.0;
  std::vector<double> rates;
  for (double d : {50000.0, 20000.0, 10000.0, 5000.0, 2000.0, 1000.0, 500.0, 200.0, 100.0, 50.0, 20.0, 10.0, 5.0,
                   2.0, 1.0})
    if (d <= 5000.0) rates.push_back(250e6 / d);
  const double rate = coercedRange(rates, std::clamp(250.0 * frequency, rates.front(), maxRealTime));
  const std::vector<double> lengths = {75, 150, 250, 750, 1250, 1750, 2250};
  const std::vector<double> lengthValues = {50, 100, 200, 500, 1000, 1500, 2000};
  const double points = std::clamp(std::floor(4.0 * rate / frequency), 50.0, 2000.0);
  const auto slot = std::find_if(lengths.begin(), lengths.end(), [&](double upper) { return points <= upper; });
  EXPECT_DOUBLE_EQ(real64("", WAVEX_ATTR_MIN_SAMPLE_RATE), rate);
  EXPECT_EQ(int64(WAVEX_ATTR_HORZ_MIN_NUM_PTS), static_cast<ViInt64>(lengthValues[slot - lengths.begin()]));
  EXPECT_EQ(int64(WAVEX_ATTR_HORZ_NUM_RECORDS), 1);
  EXPECT_DOUBLE_EQ(real64("", WAVEX_ATTR_HORZ_RECORD_REF_POSITION), 50.0);

  // An acquisition with these settings shows the ten periods of every channel's record.
  ASSERT_EQ(wavex4410_InitiateAcquisition(vi_), 0);
  const ViInt64 length = int64(WAVEX_ATTR_HORZ_RECORD_LENGTH);
  const double sampleRate = real64("", WAVEX_ATTR_HORZ_SAMPLE_RATE);
  ASSERT_GT(length, 0);
  for (int c = 0; c < model.channels; ++c) {
    const std::string channel = std::to_string(c);
    SCOPED_TRACE("acquisition of channel " + channel);
    std::vector<ViReal64> waveform(static_cast<std::size_t>(length));
    wavex4410_WaveformInfo info{};
    EXPECT_EQ(wavex4410_Fetch(vi_, channel.c_str(), 5.0, static_cast<ViInt32>(length), waveform.data(), &info), 0);
    EXPECT_EQ(info.actualSamples, length);
    ViReal64 measured = 0.0;
    EXPECT_EQ(wavex4410_FetchMeasurement(vi_, channel.c_str(), 5.0, kMeasFrequency, &measured), 0);
    EXPECT_NEAR(measured, 10.0 * sampleRate / static_cast<double>(length), 0.02 * 10.0 * sampleRate / length);
  }

  // The session lock is free for another thread (the general driver's lock is the same one).
  auto other = std::async(std::launch::async, [this] {
    ViStatus locked = wavex4410_LockSession(vi_, VI_NULL);
    if (locked >= 0) wavex4410_UnlockSession(vi_, VI_NULL);
    return locked;
  });
  ASSERT_EQ(other.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(other.get(), 0);
}

// Auto setup resets time-interleaved sampling, an attribute of each channel, with the empty
// channel name: that resets it on every channel. (A 4410R cannot interleave: while a channel asks
// for it, the session's settings do not verify.)
TEST(AutoSetupAttributes, AChannelAttributeResetWithoutAChannelResetsEveryChannel) {
  ViSession vi = 0;
  ASSERT_EQ(wavex4410_InitWithOptions(const_cast<char*>("SimAuto"), VI_FALSE, VI_FALSE,
                                      "Simulate=1,DriverSetup=Model:4410R (4CH)", &vi),
            0);
  const ViAttr interleaved = 1150128;
  for (const char* channel : {"0", "3"}) EXPECT_EQ(wavex4410_SetAttributeViBoolean(vi, channel, interleaved, VI_TRUE), 0);
  ViBoolean value = VI_TRUE;
  EXPECT_LT(wavex4410_GetAttributeViBoolean(vi, "0", interleaved, &value), 0);
  EXPECT_EQ(wavex4410_ResetAttribute(vi, "", interleaved), 0);
  for (const char* channel : {"0", "3"}) {
    value = VI_TRUE;
    EXPECT_EQ(wavex4410_GetAttributeViBoolean(vi, channel, interleaved, &value), 0) << channel;
    EXPECT_EQ(value, VI_FALSE) << channel;
  }
  EXPECT_EQ(wavex4410_close(vi), 0);
  Ivi_ClearErrorInfo(0);
}

const std::vector<double> kRanges4410 = {0.2, 0.4, 1.0, 2.0, 5.0};
const std::vector<double> kRanges4412 = {0.2, 0.7, 1.4, 5.0, 10.0, 40.0, 80.0};

INSTANTIATE_TEST_SUITE_P(SimulatedModels, AutoSetupEndToEnd,
                         ::testing::Values(ModelCase{"4410R (4CH)", 0x7790, 4, kRanges4410},
                                           ModelCase{"4410R (8CH)", 0x7791, 8, kRanges4410},
                                           ModelCase{"4412 (4CH - 325T)", 0x7794, 4, kRanges4412}),
                         [](const ::testing::TestParamInfo<ModelCase>& info) {
                           return "Product" + std::to_string(info.param.product);
                         });

}  // namespace
