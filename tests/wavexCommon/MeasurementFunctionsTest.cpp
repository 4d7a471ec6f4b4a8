// The exported measurement functions on a simulated eight-channel session, as an application
// calls them: the reference levels, the refusals and the sizes of array measurements.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "wavex4410.h"
#include "wavexSDI/DriverTestSession.h"

namespace {

// Statuses compared exactly with what the exported functions return; the measurement-function
// status is also expected as the session's primary error after a refused id.
constexpr ViStatus kMeasurementFunction = static_cast<ViStatus>(0xBFFA4014u);
constexpr ViStatus kMeasurementInvalidSession = static_cast<ViStatus>(0xBFFA1190u);

// Attribute ids read back after configuring the reference levels: three per channel, and one at
// session scope that is read with an empty channel name.
constexpr ViAttr kChannelLowRef = 1150038;
constexpr ViAttr kChannelMidRef = 1150039;
constexpr ViAttr kChannelHighRef = 1150040;
constexpr ViAttr kSessionLowRef = 1250608;
// Both are 64-bit attributes; the size of an array measurement follows kFetchMeasNumSamples once
// it is set below the record length.
constexpr ViAttr kRecordLength = 1250008;
constexpr ViAttr kFetchMeasNumSamples = 1150081;
constexpr ViAttr kRefLevelUnits = 1150016;

// Each test opens a simulated eight-channel session in SetUp, and TearDown closes the handle only
// when it is nonzero.
class MeasurementFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(wavex4410_InitWithOptions(const_cast<char*>("Sim"), VI_FALSE, VI_FALSE,
                                        "Simulate=1,DriverSetup=Model:4410R (8CH)", &vi_),
              0);
  }
  void TearDown() override {
    if (vi_ != 0) wavex4410_close(vi_);
  }

  // Starting at -1.0 makes a failed read show up as a wrong value as well as through the EXPECT on
  // the status.
  double real(const char* channel, ViAttr id) {
    ViReal64 value = -1.0;
    EXPECT_EQ(wavex4410_GetAttributeViReal64(vi_, channel, id, &value), 0);
    return value;
  }
  ViStatus primaryError() {
    ViStatus primary = 0;
    ViStatus secondary = 0;
    // Returns only the primary code of the session's stored error; the secondary code and the
    // elaboration are read into locals and dropped.
    ViChar elaboration[256];
    wavex4410_GetErrorInfo(vi_, &primary, &secondary, elaboration);
    return primary;
  }

  ViSession vi_ = 0;
};

// Channels "0" and "7" are the first and last of the eight. The session-scope low level must match
// as well, and a call on session 0 must give a negative status.
TEST_F(MeasurementFunctions, ReferenceLevelsReachEveryChannel) {
  ASSERT_EQ(wavex4410_ConfigureRefLevels(vi_, 20.0, 40.0, 80.0), 0);
  for (const char* channel : {"0", "7"}) {
    SCOPED_TRACE(channel);
    EXPECT_EQ(real(channel, kChannelLowRef), 20.0);
    EXPECT_EQ(real(channel, kChannelMidRef), 40.0);
    EXPECT_EQ(real(channel, kChannelHighRef), 80.0);
  }
  EXPECT_EQ(real("", kSessionLowRef), 20.0);
  EXPECT_LT(wavex4410_ConfigureRefLevels(0, 20.0, 40.0, 80.0), 0);
}

// Value 0 is accepted and value 2 is refused with a negative status.
TEST_F(MeasurementFunctions, ReferenceLevelUnitsTakeVoltsOrPercentOnly) {
  EXPECT_EQ(wavex4410_SetAttributeViInt32(vi_, "0", kRefLevelUnits, 0), 0);
  EXPECT_LT(wavex4410_SetAttributeViInt32(vi_, "0", kRefLevelUnits, 2), 0);
}

// Scalar id 4001 is refused, and the same status is left as the primary error. Processing ids 3999
// and 5000 are refused. On session 0, the waveform fetch reports an invalid session even though id
// 5 passes.
TEST_F(MeasurementFunctions, MeasurementIdsOfTheWrongKindAreRefused) {
  ViReal64 result = 0.0;
  EXPECT_EQ(wavex4410_FetchMeasurement(vi_, "0", 1.0, 4001, &result), kMeasurementFunction);
  EXPECT_EQ(primaryError(), kMeasurementFunction);
  EXPECT_EQ(wavex4410_AddWaveformProcessing(vi_, "0", 3999), kMeasurementFunction);
  EXPECT_EQ(wavex4410_AddWaveformProcessing(vi_, "0", 5000), kMeasurementFunction);
  EXPECT_EQ(wavex4410_FetchWaveformMeasurement(0, "0", 5, &result), kMeasurementInvalidSession);
}

// The size of array measurement 4027 comes back without any fetch. By default it is the whole
// record; after kFetchMeasNumSamples is set to one less, it is that number.
TEST_F(MeasurementFunctions, AnArrayMeasurementSizeIsTheWholeRecordWithoutFetching) {
  ViInt64 recordLength = 0;
  ASSERT_EQ(wavex4410_GetAttributeViInt64(vi_, "", kRecordLength, &recordLength), 0);
  ViInt32 size = -1;
  ASSERT_EQ(wavex4410_ActualMeasWfmSize(vi_, 4027, &size), 0);
  EXPECT_EQ(size, recordLength);
  ASSERT_EQ(wavex4410_SetAttributeViInt64(vi_, "", kFetchMeasNumSamples, recordLength - 1), 0);
  ASSERT_EQ(wavex4410_ActualMeasWfmSize(vi_, 4027, &size), 0);
  EXPECT_EQ(size, recordLength - 1);
}

// Id 3999 makes the call fail with the invalid-parameter status, yet both reserved cells, preset
// to 7, come back as 0.
TEST_F(MeasurementFunctions, WiroArrayMeasurementsClearTheirReservedCellsEvenWhenTheyFail) {
  uint64_t reserved[2] = {7, 7};
  ViInt32 actual = 0;
  EXPECT_EQ(
      wavex4410_WiroGenericFetchArrayMeasurement(vi_, "0", 3999, 0, &actual, 0.0, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, &reserved[0], &reserved[1], nullptr),
      static_cast<ViStatus>(0xBFFA000Fu));
  EXPECT_EQ(reserved[0], 0u);
  EXPECT_EQ(reserved[1], 0u);
}

// Reference results computed here from the very samples the engine measured (array
// measurement 4000 gives them back), as the measurement library's reference cases are.
struct Reference {
  double maximum;
  double minimum;
  double mean;
  double rms;
  double period;
};

// Maximum, minimum, mean and RMS come from one pass with long double accumulators, and the period
// from the middle-level crossings. v must not be empty, because v[0] seeds the extremes.
Reference referenceOf(const std::vector<double>& v, double interval) {
  Reference r{v[0], v[0], 0.0, 0.0, 0.0};
  long double sum = 0.0L;
  long double squares = 0.0L;
  for (double x : v) {
    r.maximum = std::fmax(r.maximum, x);
    r.minimum = std::fmin(r.minimum, x);
    sum += x;
    squares += static_cast<long double>(x) * x;
  }
  r.mean = static_cast<double>(sum / v.size());
  r.rms = std::sqrt(static_cast<double>(squares / v.size()));
  // Rising crossings of the middle level, interpolated; the period is their mean spacing.
  const double middle = (r.maximum + r.minimum) / 2.0;
  std::vector<double> crossings;
  for (std::size_t i = 1; i < v.size(); ++i) {
    if (v[i - 1] < middle && v[i] >= middle) {
      // Linear interpolation between samples i-1 and i. For example, with v[i-1] = -0.5, v[i] =
      // 0.5 and middle 0, the fraction is 0.5, so the crossing lies at (i - 0.5) * interval.
      crossings.push_back((i - 1 + (middle - v[i - 1]) / (v[i] - v[i - 1])) * interval);
    }
  }
  // With fewer than two crossings the period stays 0. Three crossings at 0.5, 100.5 and 200.5
  // samples give (200.5 - 0.5) / 2 = 100 samples.
  if (crossings.size() >= 2) r.period = (crossings.back() - crossings.front()) / (crossings.size() - 1);
  return r;
}

TEST_F(MeasurementFunctions, SineAndSquareMeasurementsAgreeWithAReferenceFromTheMeasuredSamples) {
  ViInt32 size = 0;
  ASSERT_EQ(wavex4410_ActualMeasWfmSize(vi_, 4000, &size), 0);
  ASSERT_GT(size, 100);
  // The read starts the acquisition of every channel that the fetches below measure.
  ViReal64 first[4] = {};
  // Id 6 on four channels fills first[] in list order; each entry is later matched to its
  // channel's reference maximum.
  ASSERT_EQ(wavex4410_ReadMeasurement(vi_, "0,1,6,7", 5.0, 6, first), 0);
  const char* const channels[] = {"0", "1", "6", "7"};
  for (const char* const& channel : channels) {
    SCOPED_TRACE(channel);
    std::vector<double> samples(static_cast<std::size_t>(size));
    wavex4410_WaveformInfo info{};
    // Array measurement 4000 returns the measured samples, and info.xIncrement supplies the
    // interval that referenceOf uses for the period.
    ASSERT_EQ(wavex4410_FetchArrayMeasurement(vi_, channel, 5.0, 4000, size, samples.data(), &info), 0);
    ASSERT_EQ(info.actualSamples, size);
    const Reference reference = referenceOf(samples, info.xIncrement);
    auto measure = [&](ViInt32 id) {
      ViReal64 result = 0.0;
      EXPECT_EQ(wavex4410_FetchMeasurement(vi_, channel, 5.0, id, &result), 0) << id;
      return result;
    };
    // The largest magnitude scales the tolerances, so mean and RMS must agree to within 1e-12 of
    // the signal's size.
    const double scale = std::fmax(std::fabs(reference.maximum), std::fabs(reference.minimum));
    // Maximum, minimum and peak-to-peak are compared exactly, because they are picked from the
    // samples or are their difference. Mean and RMS are compared within the scaled tolerance, and
    // the period within 1%.
    EXPECT_EQ(measure(6), reference.maximum);
    // The range-for binds a reference into channels[], so this pointer difference is the loop
    // index into first[].
    EXPECT_EQ(first[&channel - &channels[0]], reference.maximum);
    EXPECT_EQ(measure(7), reference.minimum);
    EXPECT_EQ(measure(5), measure(6) - measure(7));
    EXPECT_NEAR(measure(10), reference.mean, 1e-12 * scale);
    EXPECT_NEAR(measure(4), reference.rms, 1e-12 * scale);
    EXPECT_NEAR(measure(3), reference.period, 0.01 * reference.period);
    // Ten periods per record.
    EXPECT_NEAR(measure(3) * 10, size * info.xIncrement, 0.02 * size * info.xIncrement);
  }
}

// The reference levels on a bare engine session whose level attributes refuse one value and warn
// about another: which sets happen, and what the caller is told.
constexpr ViReal64 kRefusedLevel = -1.0;
constexpr ViReal64 kWarnedLevel = 55.0;
constexpr ViStatus kLevelWarning = static_cast<ViStatus>(0x3FFA4000u);
constexpr ViStatus kMeasurementInvalidValue = static_cast<ViStatus>(0xBFFA0010u);

// Write callback for the three level attributes: it returns invalid-value for kRefusedLevel, a
// warning for kWarnedLevel and success otherwise.
ViStatus writeLevel(ViSession, ViSession, ViConstString, ViAttr, ViReal64 value) {
  if (value == kRefusedLevel) return kMeasurementInvalidValue;
  return value == kWarnedLevel ? kLevelWarning : VI_SUCCESS;
}

// The rows show that the sets run in order and stop at the first refusal, and that a warning still
// yields VI_SUCCESS. The parameter positions are 2, 3 and 4 for the first, second and third level.
TEST(ReferenceLevels, TheFirstRefusedLevelEndsTheSequenceAndNamesItsParameterWhileWarningsAreDropped) {
  struct Row {
    const char* name;
    ViReal64 levels[3];
    ViStatus result;
    ViInt32 position;
    ViReal64 expected[3];
  };
  // Every level attribute starts at kUnset, so a value still 7.0 after the call marks a set that
  // never happened.
  constexpr ViReal64 kUnset = 7.0;
  const Row rows[] = {
      {"mid refused", {20.0, kRefusedLevel, 80.0}, kMeasurementInvalidValue, 3, {20.0, kUnset, kUnset}},
      {"low refused", {kRefusedLevel, 40.0, 80.0}, kMeasurementInvalidValue, 2, {kUnset, kUnset, kUnset}},
      {"high refused", {20.0, 40.0, kRefusedLevel}, kMeasurementInvalidValue, 4, {20.0, 40.0, kUnset}},
      {"mid warned", {20.0, kWarnedLevel, 80.0}, VI_SUCCESS, 0, {20.0, kWarnedLevel, 80.0}},
  };
  // ids[i] receives levels[i], as the expected columns of the rows pair them.
  const ViAttr ids[] = {kSessionLowRef, 1250609, 1250607};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets a new session, so sets from an earlier row never carry over.
    drivertest::DriverTestSession session;
    ASSERT_EQ(Ivi_AddAttributeViAddr(session.vi(), 1100131, "remote", VI_NULL, 0, VI_NULL, VI_NULL), 0);
    for (ViAttr id : ids) {
      ASSERT_EQ(
          Ivi_AddAttributeViReal64(session.vi(), id, "level", kUnset, 0, VI_NULL, writeLevel, VI_NULL, 0), 0);
    }
    EXPECT_EQ(wavex4410_ConfigureRefLevels(session.vi(), row.levels[0], row.levels[1], row.levels[2]),
              row.result);
    for (int i = 0; i < 3; ++i) {
      ViReal64 value = 0.0;
      EXPECT_EQ(Ivi_GetAttributeViReal64(session.vi(), "", ids[i], 0, &value), 0);
      EXPECT_EQ(value, row.expected[i]) << i;
    }
    const drivertest::DriverTestSession::ErrorInfo error = session.takeError();
    EXPECT_EQ(error.primary, row.result);
    // Position 0 marks rows where no parameter is named. Otherwise the secondary code must encode
    // the refused parameter's position, and an elaboration must be present.
    if (row.position != 0) {
      EXPECT_EQ(error.secondary, Ivi_ParamPositionError(row.position));
      EXPECT_FALSE(error.elaboration.empty());
    }
  }
}

}  // namespace
