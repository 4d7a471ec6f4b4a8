// The measurement operations of the driver object on a simulated session whose fetch serves
// known waveforms: when a waveform is fetched and when it is measured again from memory, the
// order of results, the settings handed to the engines, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "wavexCommon/cwavexBase.h"
#include "wavexSDI/DriverTestSession.h"
#include "wavexSDI/InstalledDriverObject.h"
#include "wavexSDI/tSDIBaseImpl.h"
#include "wavexSDI/utilities/StatusConversion.h"
#include "zusdo/fetch/WaveformInfo.h"

namespace {

using drivertest::DriverTestSession;

// Statuses the driver object returns; the tests compare them exactly and also expect them as the
// session's primary error.
constexpr ViStatus kMeasurementInvalidParameter = static_cast<ViStatus>(0xBFFA000Fu);
constexpr ViStatus kMeasurementInternal = static_cast<ViStatus>(0xBFFA4001u);
constexpr ViStatus kMeasurementFailed = static_cast<ViStatus>(0xBFFA2002u);
constexpr ViStatus kMeasurementFunction = static_cast<ViStatus>(0xBFFA4014u);
constexpr ViStatus kFetchPosition = static_cast<ViStatus>(0xBFFA4017u);
constexpr ViStatus kMoreThanOneWaveform = static_cast<ViStatus>(0xBFFA402Bu);

// Fetch-window attributes are written through setInt64, at session scope.
constexpr ViAttr kMeasurementFetchRelativeTo = 1150077;
constexpr ViAttr kFetchOffset = 1150078;
constexpr ViAttr kFetchRecordNumber = 1150079;
constexpr ViAttr kMeasurementFetchNumRecords = 1150080;
constexpr ViAttr kFetchMeasNumSamples = 1150081;
constexpr ViAttr kVerticalRange = 1250001;
constexpr ViAttr kHorzNumRecords = 1150001;
constexpr ViAttr kHysteresisPercent = 1150019;
constexpr ViAttr kOtherChannel = 1150018;
constexpr ViAttr kArrayGain = 1150043;
constexpr ViAttr kArrayOffset = 1150044;

// Scalar ids lie below 4000, and array ids from 4000 upward; the range test accepts scalar ids up
// to 4000 and array ids from 4000 to 4999.
constexpr ViInt32 kPeakToPeak = 5;
constexpr ViInt32 kMaximum = 6;
constexpr ViInt32 kMinimum = 7;
constexpr ViInt32 kTimeDelay = 1014;
constexpr ViInt32 kProcessedWaveform = 4000;
constexpr ViInt32 kArrayOffsetOperation = 4025;
constexpr ViInt32 kArrayGainOperation = 4026;
constexpr ViInt32 kImpulse = 4027;

// The sample interval that fetchCore reports in every WaveformInfo.
constexpr double kServedInterval = 1e-6;
constexpr double kPi = 3.14159265358979323846;

// Sample i of the waveform the served fetch gives for a channel and record: a sine on even
// channels and a square on odd ones, both with an amplitude and a level that name the channel
// and the record, ten periods per 1000 samples.
double servedSample(std::uint32_t channel, std::int64_t record, std::int32_t i) {
  // Channel 1, record 3 gives level 31 and amplitude 1.25, so its square wave peaks at 32.25. One
  // period is 100 samples, so 1000 samples hold ten.
  const double level = 10.0 * static_cast<double>(record) + channel;
  const double phase = 2.0 * kPi * i / 100.0;
  const double amplitude = 1.0 + 0.25 * channel;
  if (channel % 2 == 0) return level + amplitude * std::sin(phase);
  // The square takes the sign of the sine, so sample 0, where the sine is 0, is +amplitude.
  return level + (std::sin(phase) >= 0.0 ? amplitude : -amplitude);
}

// The real driver object with a fetch that serves servedSample() and records what it was asked.
class ServedDriverObject : public wavexsdi::tSDIBaseImpl {
 public:
  // One entry per fetchCore call. The record is read from kFetchRecordNumber at the time of the
  // call, which shows how the driver steps through records.
  struct Call {
    std::string channel;
    ViInt32 samples;
    ViInt32 dataType;
    ViReal64 timeout;
    ViInt64 record;
  };

  explicit ServedDriverObject(std::unique_ptr<wavexsdi::tSDI>& bridge) : tSDIBaseImpl(bridge) {}

  // Records every call, even one that fails. The data type is not checked: the buffer is written
  // as doubles. atoi reads only the leading number of the channel list.
  ViStatus fetchCore(ViSession vi, ViConstString channelList, ViInt32 numSamples, ViInt32 dataType,
                     void* data, ViReal64 timeout, WaveformInfo* info,
                     wavexcommon::iFetchDestination*) override {
    ViInt64 record = 0;
    EXPECT_EQ(Ivi_GetAttributeViInt64(vi, "", kFetchRecordNumber, 0, &record), 0);
    calls.push_back({channelList, numSamples, dataType, timeout, record});
    if (failNextFetch) {
      failNextFetch = false;
      // The failure happens once: the flag is cleared before returning, and the error info is set
      // so the session carries the same status.
      Ivi_SetErrorInfo(vi, VI_FALSE, kMeasurementInternal, 0, VI_NULL);
      return kMeasurementInternal;
    }
    const std::uint32_t channel = static_cast<std::uint32_t>(std::atoi(channelList));
    auto* samples = static_cast<double*>(data);
    // With deliverAtMost at 150 and 1000 samples asked for, 150 are written and the rest of the
    // buffer is left untouched.
    const ViInt32 delivered = numSamples < deliverAtMost ? numSamples : deliverAtMost;
    for (ViInt32 i = 0; i < delivered; ++i) samples[i] = servedSample(channel, record, i);
    *info = WaveformInfo{};
    info->actualSamples = delivered;
    info->relativeInitialX = -2e-6;
    info->xIncrement = kServedInterval;
    return 0;
  }

  // Gives the current settings of one engine of the measurement state; the tests read engines 0
  // and 4.
  const measSettings& settingsOf(std::uint32_t engine) const {
    return measurementState_.engine(engine).currentSettings;
  }

  std::vector<Call> calls;
  bool failNextFetch = false;
  // The maximum ViInt32 means no cap until a test lowers it.
  ViInt32 deliverAtMost = std::numeric_limits<ViInt32>::max();
};

class MeasurementOperations : public ::testing::Test {
 protected:
  // Each fetch is made to ask for 1000 samples. The error info is cleared so that takeError() in a
  // test sees only what that test caused.
  void SetUp() override {
    object_ = drivertest::installDriverObject<ServedDriverObject>(vi());
    ASSERT_NE(object_, nullptr);
    setInt64(kFetchMeasNumSamples, 1000);
    Ivi_ClearErrorInfo(vi());
  }
  void TearDown() override { delete static_cast<wavexcommon::cwavexBase*>(object_); }

  ViSession vi() const { return session_.vi(); }
  void setInt64(ViAttr id, ViInt64 value) { ASSERT_EQ(Ivi_SetAttributeViInt64(vi(), "", id, 0, value), 0); }
  ViInt64 int64(ViAttr id) {
    ViInt64 value = -99;
    EXPECT_EQ(Ivi_GetAttributeViInt64(vi(), "", id, 0, &value), 0);
    return value;
  }
  // Timeout 1.0 is what fetchCore records; the -1.0 start exposes a result that was never written.
  double measure(const char* channel, ViInt32 id) {
    double result = -1.0;
    EXPECT_EQ(object_->fetchMeasurement(vi(), channel, id, &result, 1.0), 0);
    return result;
  }
  // Looks up the text of a message number, for comparison with the stored elaboration.
  std::string elaborationOf(ViInt32 message) {
    zuhtl::String text;
    EXPECT_EQ(wavexsdi::getElaborationText(vi(), message, text), 0);
    return text.c_str();
  }

  DriverTestSession session_;
  ServedDriverObject* object_ = nullptr;
};

// The first measurement fetches once with 1000 samples, data type 8 and timeout 1.0, and the
// second id is measured from memory.
TEST_F(MeasurementOperations,
       AWaveformIsFetchedOnceAndMeasuredAgainUntilItsFetchSettingsOrAcquisitionChange) {
  const double peakToPeak = measure("0", kPeakToPeak);
  measure("0", kMaximum);
  ASSERT_EQ(object_->calls.size(), 1u);
  EXPECT_EQ(object_->calls[0].channel, "0");
  EXPECT_EQ(object_->calls[0].samples, 1000);
  EXPECT_EQ(object_->calls[0].dataType, 8);
  EXPECT_EQ(object_->calls[0].timeout, 1.0);

  // The served samples do not depend on the offset, so the value is unchanged; only the call count
  // shows the new fetch.
  setInt64(kFetchOffset, 10);
  EXPECT_EQ(measure("0", kPeakToPeak), peakToPeak);
  EXPECT_EQ(object_->calls.size(), 2u);
  setInt64(kFetchMeasNumSamples, 999);
  measure("0", kPeakToPeak);
  EXPECT_EQ(object_->calls.size(), 3u);
  EXPECT_EQ(object_->calls[2].samples, 999);
  // Settings unchanged since the last fetch, so the count stays at 3.
  measure("0", kPeakToPeak);
  EXPECT_EQ(object_->calls.size(), 3u);

  // A new acquisition makes every channel fetch again.
  EXPECT_EQ(object_->commit(vi()), 0);
  // Commit followed by initiate starts a new acquisition, which discards the remembered waveform.
  EXPECT_EQ(object_->initiateAcquisition(vi()), 0);
  measure("0", kPeakToPeak);
  EXPECT_EQ(object_->calls.size(), 4u);
}

// Far into a long acquisition two windows may be told apart only by the bits of their position
// above the lowest 31.
TEST_F(MeasurementOperations, AnOffsetThatMovedBeyond31BitsIsFetchedAgain) {
  struct Row {
    const char* name;
    ViInt64 first;
    ViInt64 second;
  };
  const Row rows[] = {
      {"3e9, then 1000 samples on", 3000000000, 3000001000},
      {"across 2^31", 2147483647, 2147483648},
      {"across 2^32", 4294967295, 4294967296},
  };
  // Every row must fetch twice; the offset is reset to 0 so later code starts from the fixture's
  // state.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    setInt64(kFetchOffset, row.first);
    object_->calls.clear();
    double result = 0.0;
    ASSERT_EQ(object_->fetchMeasurement(vi(), "0", kMaximum, &result, 1.0), 0);
    setInt64(kFetchOffset, row.second);
    ASSERT_EQ(object_->fetchMeasurement(vi(), "0", kMaximum, &result, 1.0), 0);
    EXPECT_EQ(object_->calls.size(), 2u);
    setInt64(kFetchOffset, 0);
  }
}

// The expected extremes come from the same 1000 samples of record 0 that fetchCore serves, and
// peak-to-peak must equal their difference bit for bit.
TEST_F(MeasurementOperations, PeakToPeakIsMaximumMinusMinimumBitForBitAndAgreesWithTheServedSamples) {
  for (const char* channel : {"0", "1"}) {
    SCOPED_TRACE(channel);
    const std::uint32_t index = static_cast<std::uint32_t>(std::atoi(channel));
    double maximum = -std::numeric_limits<double>::infinity();
    double minimum = std::numeric_limits<double>::infinity();
    for (ViInt32 i = 0; i < 1000; ++i) {
      maximum = std::fmax(maximum, servedSample(index, 0, i));
      minimum = std::fmin(minimum, servedSample(index, 0, i));
    }
    const double peakToPeak = measure(channel, kPeakToPeak);
    EXPECT_EQ(measure(channel, kMaximum), maximum);
    EXPECT_EQ(measure(channel, kMinimum), minimum);
    EXPECT_EQ(peakToPeak, maximum - minimum);
  }
}

// With records 3 and 4 and channels "1,0", the order is r3ch1, r3ch0, r4ch1, r4ch0, so four
// fetches and four results. The fifth slot must stay -1, and both record attributes must be back
// to their earlier values.
TEST_F(MeasurementOperations, ResultsGoRecordByRecordWithChannelsInnerAndTheRecordNumberIsRestored) {
  setInt64(kHorzNumRecords, 5);
  setInt64(kFetchRecordNumber, 3);
  setInt64(kMeasurementFetchNumRecords, 2);
  double results[5] = {-1, -1, -1, -1, -1};
  ASSERT_EQ(object_->fetchMeasurement(vi(), "1,0", kMaximum, results, 1.0), 0);
  // Level 10 r + channel; the square of channel 1 has amplitude 1.25, the sine of channel 0 about 1.
  EXPECT_EQ(results[0], 31 + 1.25);
  // NEAR, because the sine's peak sample may not evaluate to exactly 1.
  EXPECT_NEAR(results[1], 30 + 1.0, 1e-9);
  EXPECT_EQ(results[2], 41 + 1.25);
  EXPECT_NEAR(results[3], 40 + 1.0, 1e-9);
  EXPECT_EQ(results[4], -1);
  ASSERT_EQ(object_->calls.size(), 4u);
  EXPECT_EQ(object_->calls[0].record, 3);
  EXPECT_EQ(object_->calls[3].record, 4);
  EXPECT_EQ(int64(kFetchRecordNumber), 3);
  EXPECT_EQ(int64(kMeasurementFetchNumRecords), 2);
}

// Each out-of-range id must be refused before fetchCore runs, with message 3219 as the
// elaboration. Id 4999 passes the range check and then fails in the engine.
TEST_F(MeasurementOperations, MeasurementIdsOutOfTheirRangeAreRefusedBeforeAnythingIsFetched) {
  struct Row {
    const char* name;
    ViInt32 id;
    bool array;
    ViStatus expected;
  };
  const Row rows[] = {
      {"scalar 4000 is the processed waveform's", 4000, false, 0},
      {"scalar 4001", 4001, false, kMeasurementFunction},
      {"scalar -1 compared unsigned", -1, false, kMeasurementFunction},
      {"array 4000", 4000, true, 0},
      {"array 3999", 3999, true, kMeasurementFunction},
      {"array 4999 passes the range and is unknown to the engine", 4999, true, kMeasurementFailed},
      {"array 5000", 5000, true, kMeasurementFunction},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    object_->calls.clear();
    Ivi_ClearErrorInfo(vi());
    double data[1000];
    WaveformInfo info{};
    double result = 0.0;
    const ViStatus status = row.array
                                ? object_->fetchArrayMeasurement(vi(), "0", row.id, 1000, data, &info, 1.0)
                                : object_->fetchMeasurement(vi(), "0", row.id, &result, 1.0);
    EXPECT_EQ(status, row.expected);
    // Only the range refusals are checked for an empty call list and a stored error; the other
    // rows are checked for their status alone.
    if (row.expected == kMeasurementFunction) {
      EXPECT_TRUE(object_->calls.empty());
      const DriverTestSession::ErrorInfo error = session_.takeError();
      EXPECT_EQ(error.primary, kMeasurementFunction);
      EXPECT_EQ(error.elaboration, elaborationOf(3219));
    }
  }
}

// Both values of kMeasurementFetchRelativeTo are refused with kFetchPosition, and nothing is
// fetched.
TEST_F(MeasurementOperations, AMeasurementRelativeToTheReadPointerOrNowFailsBeforeFetching) {
  for (ViInt32 relativeTo : {388, 481}) {
    SCOPED_TRACE(relativeTo);
    ASSERT_EQ(Ivi_SetAttributeViInt32(vi(), "", kMeasurementFetchRelativeTo, 0, relativeTo), 0);
    double result = 0.0;
    EXPECT_EQ(object_->fetchMeasurement(vi(), "0", kMaximum, &result, 1.0), kFetchPosition);
    EXPECT_TRUE(object_->calls.empty());
    EXPECT_EQ(session_.takeError().primary, kFetchPosition);
  }
}

// With no other channel set, the delay's second channel is channel 0 itself, and the call fails
// with message 3034 as the elaboration.
TEST_F(MeasurementOperations, ATwoChannelMeasurementWhoseOtherChannelIsItselfIsReportedWithTheEngineReason) {
  double result = 0.0;
  EXPECT_EQ(object_->fetchMeasurement(vi(), "0", kTimeDelay, &result, 1.0), kMeasurementFailed);
  const DriverTestSession::ErrorInfo error = session_.takeError();
  EXPECT_EQ(error.primary, kMeasurementFailed);
  EXPECT_EQ(error.elaboration, elaborationOf(3034));

  // Named another channel, the delay measures both.
  ASSERT_EQ(Ivi_SetAttributeViString(vi(), "0", kOtherChannel, 0, "2"), 0);
  object_->calls.clear();
  EXPECT_EQ(object_->fetchMeasurement(vi(), "0", kTimeDelay, &result, 1.0), 0);
  ASSERT_EQ(object_->calls.size(), 2u);
  EXPECT_EQ(object_->calls[0].channel, "0");
  EXPECT_EQ(object_->calls[1].channel, "2");
  // Measured again, neither is fetched.
  EXPECT_EQ(object_->fetchMeasurement(vi(), "0", kTimeDelay, &result, 1.0), 0);
  EXPECT_EQ(object_->calls.size(), 2u);
}

// The default percentage turns a 5.0 range into 0.1, and 3% of 5.0 gives 0.15. Engine 4 is
// expected to get the same value as engine 0.
TEST_F(MeasurementOperations, HysteresisIsThePercentageOfTheChannelRangeInVolts) {
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "0", kVerticalRange, 0, 5.0), 0);
  // resetMeasurementState must run first, or the update fails, as the next test shows.
  ASSERT_EQ(object_->resetMeasurementState(), 0);
  ASSERT_EQ(object_->updateMeasurementSettings(vi(), "0"), 0);
  EXPECT_DOUBLE_EQ(object_->settingsOf(0).hysteresis, 0.1);
  EXPECT_DOUBLE_EQ(object_->settingsOf(4).hysteresis, 0.1);  // the companion gets the same
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "0", kHysteresisPercent, 0, 3.0), 0);
  ASSERT_EQ(object_->updateMeasurementSettings(vi(), "0"), 0);
  EXPECT_DOUBLE_EQ(object_->settingsOf(0).hysteresis, 0.15);
}

// Without resetMeasurementState, the update returns the internal status and stores it as the
// primary error.
TEST_F(MeasurementOperations, SettingsNeedTheMeasurementStateFirst) {
  EXPECT_EQ(object_->updateMeasurementSettings(vi(), "0"), kMeasurementInternal);
  EXPECT_EQ(session_.takeError().primary, kMeasurementInternal);
}

// The size equals kFetchMeasNumSamples (1000) and needs no fetch. The fetch then fills exactly
// 1000 elements, so data[1000] keeps -1.0.
TEST_F(MeasurementOperations, TheImpulseIsOneFollowedByZerosAndItsSizeIsKnownWithoutFetching) {
  ViInt32 size = -1;
  ASSERT_EQ(object_->actualMeasWfmSize(vi(), kImpulse, &size), 0);
  EXPECT_EQ(size, 1000);
  EXPECT_TRUE(object_->calls.empty());

  std::vector<double> data(1001, -1.0);
  WaveformInfo info{};
  ASSERT_EQ(object_->fetchArrayMeasurement(vi(), "0", kImpulse, 1000, data.data(), &info, 1.0), 0);
  EXPECT_EQ(object_->calls.size(), 1u);
  EXPECT_EQ(info.actualSamples, 1000);
  EXPECT_EQ(data[0], 1.0);
  for (std::size_t i = 1; i < 1000; ++i) ASSERT_EQ(data[i], 0.0) << i;
  EXPECT_EQ(data[1000], -1.0);
}

// Each waveform's result starts a whole capacity after the one before, also when the results are
// shorter than the capacity: the elements between stay as the caller left them.
TEST_F(MeasurementOperations, ArrayResultsOfSeveralChannelsLieOneCapacityApart) {
  constexpr ViInt32 kCapacity = 1200;
  constexpr double kUntouched = -99.0;
  // One element past both capacities checks that nothing is written beyond 2 * 1200.
  std::vector<double> data(2 * kCapacity + 1, kUntouched);
  WaveformInfo info[2] = {};
  ASSERT_EQ(
      object_->fetchArrayMeasurement(vi(), "0,1", kProcessedWaveform, kCapacity, data.data(), info, 1.0), 0);
  for (std::uint32_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(info[k].actualSamples, 1000);
    // Channel k's result starts at k * 1200. Elements 1000 to 1199 must keep -99.
    const double* wave = data.data() + k * kCapacity;
    for (ViInt32 i = 0; i < 1000; ++i) ASSERT_EQ(wave[i], servedSample(k, 0, i)) << i;
    for (ViInt32 i = 1000; i < kCapacity; ++i) ASSERT_EQ(wave[i], kUntouched) << i;
  }
  EXPECT_EQ(data[2 * kCapacity], kUntouched);
}

// Gain 2 and offset 0.5 are both set on channel 0. Offset must only add 0.5 and gain must only
// multiply by 2, neither applying the other's setting.
TEST_F(MeasurementOperations, ArrayOffsetAndGainApplyTheirOwnSetting) {
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "0", kArrayGain, 0, 2.0), 0);
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "0", kArrayOffset, 0, 0.5), 0);
  struct Row {
    const char* name;
    ViInt32 id;
    double (*expected)(double);
  };
  const Row rows[] = {
      {"offset", kArrayOffsetOperation, [](double sample) { return sample + 0.5; }},
      {"gain", kArrayGainOperation, [](double sample) { return sample * 2.0; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<double> data(1000, 0.0);
    WaveformInfo info{};
    ASSERT_EQ(object_->fetchArrayMeasurement(vi(), "0", row.id, 1000, data.data(), &info, 1.0), 0);
    ASSERT_EQ(info.actualSamples, 1000);
    for (ViInt32 i = 0; i < 1000; ++i) ASSERT_DOUBLE_EQ(data[i], row.expected(servedSample(0, 0, i))) << i;
  }
}

// The size query, with capacity 0 and null data, does not fetch: the count stays 1. The later
// measurement at offset 0 fetches again, giving a count of 2, and still returns the same
// peak-to-peak.
TEST_F(MeasurementOperations, ASizeQueryLeavesNoPlaceholderBehindForTheNextMeasurement) {
  const double peakToPeak = measure("0", kPeakToPeak);
  // At another offset the size query puts a placeholder of NaN into the input...
  setInt64(kFetchOffset, 10);
  WaveformInfo info{};
  ASSERT_EQ(object_->fetchArrayMeasurement(vi(), "0", kImpulse, 0, nullptr, &info, 0.0), 0);
  EXPECT_EQ(info.actualSamples, 1000);
  EXPECT_EQ(object_->calls.size(), 1u);
  // ...which the next measurement at the first offset does not take for its waveform.
  setInt64(kFetchOffset, 0);
  EXPECT_EQ(measure("0", kPeakToPeak), peakToPeak);
  EXPECT_EQ(object_->calls.size(), 2u);
}

// The failed fetch's status is returned as it is. The next measurement fetches again and gets
// 2.25, the channel 1 maximum for record 0, and the records attribute is unchanged.
TEST_F(MeasurementOperations, AFailedFetchIsReturnedAndTheNextMeasurementFetchesAgain) {
  const ViInt64 records = int64(kMeasurementFetchNumRecords);
  object_->failNextFetch = true;
  double result = 0.0;
  EXPECT_EQ(object_->fetchMeasurement(vi(), "1", kMaximum, &result, 1.0), kMeasurementInternal);
  EXPECT_EQ(measure("1", kMaximum), 1 + 1.25);
  EXPECT_EQ(object_->calls.size(), 2u);
  EXPECT_EQ(int64(kMeasurementFetchNumRecords), records);
}

// Only 150 samples arrive, so actualSamples is 150 and data[150] keeps -1.0.
TEST_F(MeasurementOperations, FewerSamplesThanAskedForAreMeasuredAsTheyArrived) {
  object_->deliverAtMost = 150;
  std::vector<double> data(1000, -1.0);
  WaveformInfo info{};
  ASSERT_EQ(object_->fetchArrayMeasurement(vi(), "0", kImpulse, 1000, data.data(), &info, 1.0), 0);
  EXPECT_EQ(info.actualSamples, 150);
  EXPECT_EQ(data[150], -1.0);
}

// The count grows to 2 across a new acquisition. After clearing, a new acquisition (without a
// commit) counts 1 again.
TEST_F(MeasurementOperations, StatisticsAccumulateOverAcquisitionsUntilCleared) {
  auto stats = [&](ViInt32* count) {
    double value = 0, mean = 0, deviation = 0, minimum = 0, maximum = 0;
    EXPECT_EQ(object_->fetchMeasurementStats(vi(), "1", kMaximum, &value, &mean, &deviation, &minimum,
                                             &maximum, count, 1.0),
              0);
  };
  ViInt32 count = 0;
  stats(&count);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(object_->commit(vi()), 0);
  ASSERT_EQ(object_->initiateAcquisition(vi()), 0);
  stats(&count);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(object_->clearWaveformMeasurementStats(vi(), "1", kMaximum), 0);
  ASSERT_EQ(object_->initiateAcquisition(vi()), 0);
  stats(&count);
  EXPECT_EQ(count, 1);
}

TEST_F(MeasurementOperations, NullOutputsAreRefusedInOrderWithTheirMessages) {
  double value = 0.0;
  ViInt32 count = 0;
  double* const d = &value;
  struct Row {
    const char* name;
    double* outputs[5];
    ViInt32* count;
    ViInt32 message;
  };
  // Each row leaves its named output and all later ones null, so the first null in parameter order
  // decides the message. Messages run from 3204 for the result down to 3199 for the count.
  const Row rows[] = {
      {"result", {nullptr, nullptr, nullptr, nullptr, nullptr}, nullptr, 3204},
      {"mean", {d, nullptr, nullptr, nullptr, nullptr}, nullptr, 3203},
      {"deviation", {d, d, nullptr, nullptr, nullptr}, nullptr, 3202},
      {"minimum", {d, d, d, nullptr, nullptr}, nullptr, 3201},
      {"maximum", {d, d, d, d, nullptr}, nullptr, 3200},
      {"count", {d, d, d, d, d}, nullptr, 3199},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(object_->wiroSingleFetchMeasurementStats(vi(), "0", kMaximum, row.outputs[0], row.outputs[1],
                                                       row.outputs[2], row.outputs[3], row.outputs[4],
                                                       row.count, 1.0),
              kMeasurementInvalidParameter);
    EXPECT_EQ(session_.takeError().elaboration, elaborationOf(row.message));
  }
  // Only this fully valid call fetches, so the later null-result refusals leave the count at 1.
  EXPECT_EQ(object_->wiroSingleFetchMeasurementStats(vi(), "0", kMaximum, d, d, d, d, d, &count, 1.0), 0);
  EXPECT_EQ(object_->wiroSingleReadMeasurement(vi(), "0", kMaximum, nullptr, 1.0), kMeasurementInvalidParameter);
  EXPECT_EQ(object_->fetchMeasurement(vi(), "0", kMaximum, nullptr, 1.0), kMeasurementInvalidParameter);
  EXPECT_EQ(object_->calls.size(), 1u);
}

TEST_F(MeasurementOperations, WiroArrayOutputsAreCheckedInOrderAndANegativeCapacityIsRefused) {
  ViInt32 actual = -1;
  double values[6] = {};
  double data[1000];
  double* const v = values;
  const ViInt32 messages[] = {3060, 3061, 3062, 3063, 3064, 3065};
  // Each pass nulls one of the six outputs, and the message must be its own: 3060 to 3065 in
  // parameter order.
  for (int missing = 0; missing < 6; ++missing) {
    SCOPED_TRACE(missing);
    double* outputs[6] = {v, v + 1, v + 2, v + 3, v + 4, data};
    outputs[missing] = nullptr;
    EXPECT_EQ(
        object_->wiroGenericFetchArrayMeasurement(vi(), "0", kImpulse, 1000, &actual, outputs[0], outputs[1],
                                                  outputs[2], outputs[3], outputs[4], outputs[5], 1.0),
        kMeasurementInvalidParameter);
    EXPECT_EQ(session_.takeError().elaboration, elaborationOf(messages[missing]));
  }
  // In the multi variant a null actual-size pointer gives message 3059, and capacity -1 gives
  // 3175.
  EXPECT_EQ(object_->wiroGenericMultiFetchArrayMeasurement(vi(), "0", kImpulse, 1000, nullptr, v, v, v, v, v,
                                                           data, 1.0),
            kMeasurementInvalidParameter);
  EXPECT_EQ(session_.takeError().elaboration, elaborationOf(3059));
  EXPECT_EQ(object_->wiroGenericMultiFetchArrayMeasurement(vi(), "0", kImpulse, -1, &actual, v, v + 1, v + 2,
                                                           v + 3, v + 4, data, 1.0),
            kMeasurementInvalidParameter);
  EXPECT_EQ(session_.takeError().elaboration, elaborationOf(3175));
  EXPECT_EQ(object_->fetchArrayMeasurement(vi(), "0", kImpulse, -1, data, nullptr, 1.0), kMeasurementInvalidParameter);
  EXPECT_TRUE(object_->calls.empty());

  // None of the refusals fetched; this valid call reports the full 1000 samples and an impulse
  // starting at 1.0.
  ASSERT_EQ(object_->wiroGenericFetchArrayMeasurement(vi(), "0", kImpulse, 1000, &actual, v, v + 1, v + 2,
                                                      v + 3, v + 4, data, 1.0),
            0);
  EXPECT_EQ(actual, 1000);
  EXPECT_EQ(values[0], 0.0);  // absolute initial X
  EXPECT_EQ(values[2], 1.0);  // the impulse's interval
  EXPECT_EQ(data[0], 1.0);
}

// A list of two channels is refused with kMoreThanOneWaveform before any fetch; a single channel
// "1" yields 2.25.
TEST_F(MeasurementOperations, SingleWaveformVariantsRefuseSeveralWaveforms) {
  double result = 0.0;
  EXPECT_EQ(object_->wiroSingleFetchMeasurement(vi(), "0,1", kMaximum, &result, 1.0), kMoreThanOneWaveform);
  EXPECT_EQ(object_->fetchWaveformMeasurement(vi(), "0,1", kMaximum, &result), kMoreThanOneWaveform);
  EXPECT_TRUE(object_->calls.empty());
  EXPECT_EQ(object_->fetchWaveformMeasurement(vi(), "1", kMaximum, &result), 0);
  EXPECT_EQ(result, 1 + 1.25);
}

// A scalar id is refused as a processing step. Adding step 4000, and later clearing the steps,
// each make the next measurement fetch again: counts 2 and 3.
TEST_F(MeasurementOperations, ProcessingStepsTakeArrayIdsAndMakeTheNextMeasurementFetchAgain) {
  EXPECT_EQ(object_->addWaveformProcessing(vi(), "0", kMaximum), kMeasurementFunction);
  measure("0", kMaximum);
  ASSERT_EQ(object_->addWaveformProcessing(vi(), "0", 4000), 0);
  measure("0", kMaximum);
  EXPECT_EQ(object_->calls.size(), 2u);
  ASSERT_EQ(object_->clearWaveformProcessing(vi(), "0"), 0);
  measure("0", kMaximum);
  EXPECT_EQ(object_->calls.size(), 3u);
}

TEST_F(MeasurementOperations, AReadTakesItsTimeLimitInMillisecondsWithoutLosingFractionsOrTheMissingLimit) {
  struct Row {
    ViInt32 milliseconds;
    ViReal64 seconds;
  };
  // -1 ms must arrive as -1.0 s, 999 ms as 0.999 s rather than a truncated 0, and 2500 ms as 2.5
  // s. The timeouts are compared exactly.
  const Row rows[] = {{-1, -1.0}, {999, 0.999}, {1000, 1.0}, {2500, 2.5}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.milliseconds);
    double result = 0.0;
    ASSERT_EQ(object_->readWaveformMeasurement(vi(), "1", kMaximum, row.milliseconds, &result), 0);
    EXPECT_EQ(result, 1 + 1.25);
    ASSERT_FALSE(object_->calls.empty());
    EXPECT_EQ(object_->calls.back().timeout, row.seconds);
  }
  EXPECT_EQ(object_->calls.size(), 4u);  // every read starts an acquisition, so each fetches
}

}  // namespace
