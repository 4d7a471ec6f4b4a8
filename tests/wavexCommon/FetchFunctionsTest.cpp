// The exported fetch and read functions through the driver library on a simulated 8-channel
// session, with the stand-in of the Wiro memory manager linked in as the Wiro environment has it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "wavex4410.h"
#include "wavexCommon/RecordedError.h"
#include "wavexCommon/cwavexBase.h"
#include "wiro/FakeWiroRunTime.h"

namespace {

// `kNullPointer` has the same value as the invalid-parameter status the defaults test uses. It is
// named here for the null output checks.
constexpr ViStatus kNotSupported = static_cast<ViStatus>(0xBFFA0011u);
constexpr ViStatus kNullPointer = static_cast<ViStatus>(0xBFFA000Fu);
constexpr ViStatus kUnknownChannel = static_cast<ViStatus>(0xBFFA0020u);
constexpr ViStatus kInternal = static_cast<ViStatus>(0xBFFA4001u);

// Each test opens a fresh simulated eight-channel session and closes it afterwards. Tests that
// fetch data must call `acquire` first.
class DriverFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The resource name parameter is not const-qualified, hence the cast. The option string
    // selects simulation and the eight-channel model.
    ASSERT_EQ(wavex4410_InitWithOptions(const_cast<char*>("Sim"), VI_FALSE, VI_FALSE,
                                        "Simulate=1,DriverSetup=Model:4410R (8CH)", &vi_),
              0);
  }
  void TearDown() override {
    wavex4410_close(vi_);
    // The session is already closed here, so error info is cleared through handle 0 instead of
    // `vi_`.
    Ivi_ClearErrorInfo(0);
  }
  // Records of the given length on every channel, committed and started.
  void acquire(ViInt64 samples, ViInt64 records) {
    // All eight channels are enabled, so any channel a test names can be fetched.
    ASSERT_EQ(wavex4410_SetAttributeViBoolean(vi_, "0,1,2,3,4,5,6,7", WAVEX_ATTR_CHANNEL_ENABLED, VI_TRUE), 0);
    ASSERT_EQ(wavex4410_SetAttributeViInt64(vi_, "", WAVEX_ATTR_HORZ_MIN_NUM_PTS, samples), 0);
    ASSERT_EQ(wavex4410_SetAttributeViInt64(vi_, "", WAVEX_ATTR_HORZ_NUM_RECORDS, records), 0);
    ViAddr pointer = nullptr;
    // The address held in this attribute is used as the driver object. `commit` and
    // `initiateAcquisition` are called on it directly, commit first.
    ASSERT_EQ(Ivi_GetAttributeViAddr(vi_, "", 1100111, 0, &pointer), 0);
    auto* object = static_cast<wavexcommon::cwavexBase*>(pointer);
    ASSERT_EQ(object->commit(vi_), 0);
    ASSERT_EQ(object->initiateAcquisition(vi_), 0);
  }
  // The session's recorded error (taken).
  ViStatus recordedError() { return drivertest::takeRecordedError(vi_); }

  ViSession vi_ = 0;
};

// Three records of 1000 samples on channel "5". The buffer has 3008 cells filled with a sentinel.
// Record k must fill cells 1000k through 1000k+999, and the last 8 cells must keep the sentinel,
// so exactly 3000 cells are written.
TEST_F(DriverFetch, RecordsOfTheFetchLieAtTheirPlaceInTheCallersArray) {
  acquire(1000, 3);
  constexpr double kSentinel = 1e300;
  std::vector<double> samples(3000 + 8, kSentinel);
  wavex4410_WaveformInfo info[3] = {};
  ASSERT_EQ(wavex4410_Fetch(vi_, "5", 5.0, 1000, samples.data(), info), 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(info[k].actualSamples, 1000);
    EXPECT_NE(samples[1000 * k], kSentinel);
    EXPECT_NE(samples[1000 * k + 999], kSentinel);
  }
  for (std::size_t i = 3000; i < samples.size(); ++i) ASSERT_EQ(samples[i], kSentinel) << i;
  // A list of blanks names no channel, so the fetch is refused and the refusal recorded.
  EXPECT_EQ(wavex4410_Fetch(vi_, "  ", 5.0, 1000, samples.data(), info), kUnknownChannel);
  EXPECT_EQ(recordedError(), kUnknownChannel);
}

TEST_F(DriverFetch, OperationsThisDriverLacksAnswerNotSupported) {
  double samples[4];
  wavex4410_WaveformInfo info[1];
  EXPECT_EQ(wavex4410_CommitFetch(vi_, "0", 1.0, 4, samples, info), kNotSupported);
  EXPECT_EQ(recordedError(), kNotSupported);
  EXPECT_EQ(wavex4410_FetchNL(vi_, "0", 1.0, 4, samples, info), kNotSupported);
  EXPECT_EQ(recordedError(), kNotSupported);
  EXPECT_EQ(wavex4410_FetchMultiMinMaxWaveform(vi_, "0", 0, 0, 4, samples, samples, nullptr, samples, samples),
            kNotSupported);
  EXPECT_EQ(recordedError(), kNotSupported);
  ViInt32 result = 0;
  // The null result pointer is checked before the not-supported answer, so the same call returns
  // `kNullPointer` here and `kNotSupported` once a result cell is given.
  EXPECT_EQ(wavex4410_DirectDMAFetchBinary(vi_, "0", 1.0, 4, 2, samples, info, nullptr), kNullPointer);
  EXPECT_EQ(recordedError(), kNullPointer);
  EXPECT_EQ(wavex4410_DirectDMAFetchBinary(vi_, "0", 1.0, 4, 2, samples, info, &result), kNotSupported);
}

// A wait of 0 returns at once with 0 even though no acquisition was started in this test.
TEST_F(DriverFetch, WaitWithoutTimeReturnsAtOnce) { EXPECT_EQ(wavex4410_WaitForAcquisitionToFinish(vi_, 0), 0); }

TEST_F(DriverFetch, GenericFetchClearsItsReservedCellsAndPassesGainBeforeOffset) {
  acquire(16, 1);
  ViInt32 actual = 0;
  double absolute = 0;
  double relative = 0;
  double increment = 0;
  double offset = -1;
  double gain = -1;
  // Starting at 7 shows the fetch clears both reserved cells.
  std::uint64_t reserved[2] = {7, 7};
  std::int16_t raw[16];
  EXPECT_EQ(wavex4410_WiroGenericFetch(vi_, "0", 16, 2, &actual, 1.0, &absolute, &relative, &increment, &offset,
                                       &gain, &reserved[0], &reserved[1], raw),
            0);
  EXPECT_EQ(reserved[0], 0u);
  EXPECT_EQ(reserved[1], 0u);
  EXPECT_EQ(actual, 16);
  // The raw codes' gain is small and positive, their offset the channel's vertical offset (0).
  EXPECT_GT(gain, 0.0);
  EXPECT_LT(gain, 1.0);
  EXPECT_EQ(offset, 0.0);
  // Null reserved pointers are accepted, so callers may omit those cells.
  EXPECT_EQ(wavex4410_WiroGenericFetch(vi_, "0", 16, 2, &actual, 1.0, &absolute, &relative, &increment, &offset,
                                       &gain, nullptr, nullptr, raw),
            0);
}

TEST_F(DriverFetch, InvalidElementsAreTheValuesThatAreNotNumbers) {
  struct Row {
    double value;
    ViBoolean invalid;
  };
  // Only NaN counts as invalid. Both infinities are reported as valid elements.
  const Row rows[] = {{std::nan(""), VI_TRUE}, {1.0, VI_FALSE}, {HUGE_VAL, VI_FALSE}, {-HUGE_VAL, VI_FALSE}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    // Starting at 7, neither VI_TRUE nor VI_FALSE, proves every row writes the flag.
    ViBoolean invalid = 7;
    EXPECT_EQ(wavex4410_IsInvalidWfmElement(vi_, row.value, &invalid), 0);
    EXPECT_EQ(invalid, row.invalid);
  }
  EXPECT_EQ(wavex4410_IsInvalidWfmElement(vi_, 1.0, nullptr), kNullPointer);
}

TEST_F(DriverFetch, SelfAllocatingFetchesSizeTheCallersHandles) {
  acquire(200, 1);
  // One waveform, the record length taken from the session for -1.
  void** samples = fakewiro::makeArray({0}, 8, 0);
  wavex4410_WiroWaveformInfo cluster{};
  ASSERT_EQ(wavex4410_WiroGenericFetchSelfAlloc(vi_, "3", -1, 8, 5.0, &cluster, samples), 0);
  EXPECT_EQ(fakewiro::sizes(samples)[0], 200);
  EXPECT_EQ(cluster.actualSamples, 200);
  // The block grows to 8 + 200 × 8 = 1608 bytes: 8 bytes before the samples, then 200 samples of 8
  // bytes each.
  EXPECT_EQ(fakewiro::blockSize(samples), 8u + 200 * 8);
  fakewiro::dispose(samples);

  void** data = fakewiro::makeArray({0, 0}, 8, 0);
  void** info = fakewiro::makeArray({0}, 8, 0);
  // Two channels with one record each give a 2 × 200 data array and two info entries.
  ASSERT_EQ(wavex4410_WiroGenericMultiFetchSelfAlloc(vi_, "0,1", -1, 1, 5.0, info, data), 0);
  EXPECT_EQ(fakewiro::sizes(data)[0], 2);
  EXPECT_EQ(fakewiro::sizes(data)[1], 200);
  EXPECT_EQ(fakewiro::sizes(info)[0], 2);
  fakewiro::dispose(data);
  fakewiro::dispose(info);

  // An unknown data type touches nothing.
  void** cube = fakewiro::makeArray({1, 2, 3}, 16, 6 * 8);
  void** table = fakewiro::makeArray({1, 2}, 8, 2 * 64);
  // The data type 3 is refused with `kInternal` before any resize. Both arrays keep their
  // dimensions, and the cube its 16 + 48 byte block.
  EXPECT_EQ(wavex4410_WiroGenericMultiFetchSelfAlloc3D(vi_, "0", 10, 3, 1.0, table, cube), kInternal);
  EXPECT_EQ(fakewiro::sizes(cube)[2], 3);
  EXPECT_EQ(fakewiro::sizes(table)[1], 2);
  EXPECT_EQ(fakewiro::blockSize(cube), 16u + 48);
  fakewiro::dispose(cube);
  fakewiro::dispose(table);
}

TEST_F(DriverFetch, DirectTransfersLeaveTheArraysEmpty) {
  void** info = fakewiro::makeArray({3}, 8, 3 * 64);
  void** results = fakewiro::makeArray({3}, 4, 3 * 4);
  // After the refusal the arrays are left with zero length, not with their starting size of 3.
  EXPECT_EQ(wavex4410_WiroDirectDMAMultiFetchBinary(vi_, "0,1", 16, 2, nullptr, info, 1.0, results), kNotSupported);
  EXPECT_EQ(fakewiro::sizes(info)[0], 0);
  EXPECT_EQ(fakewiro::sizes(results)[0], 0);
  // A sample count of -2 is rejected as a null-pointer status, even though the arrays passed are
  // valid.
  EXPECT_EQ(wavex4410_WiroDirectDMAMultiFetchBinary(vi_, "0,1", -2, 2, nullptr, info, 1.0, results), kNullPointer);
  fakewiro::dispose(info);
  fakewiro::dispose(results);
}

}  // namespace

namespace {

// Two channels with two records each make four waveforms. The arrays have room for five and start
// at -1, so the fifth column must stay -1. Output row 2 is each waveform's time step and must
// equal the stored `dt`.
TEST_F(DriverFetch, WaveformDataTypesGetEveryWaveformAndItsTiming) {
  acquire(50, 2);
  fakewiro::FakeWaveformArray array{{&fakewiro::kFakeOperations}, {}, 0, 0};
  auto* waveforms = reinterpret_cast<wavex4410_WiroWaveform*>(&array.object);
  ViInt32 actual[5] = {-1, -1, -1, -1, -1};
  double outputs[7][5];
  for (auto& row : outputs)
    for (double& v : row) v = -1.0;
  ASSERT_EQ(wavex4410_WiroGenericMultiFetchWDT_TS(vi_, "0,1", 50, 8, 0, actual, 5.0, outputs[0], outputs[1],
                                                  outputs[2], outputs[3], outputs[4], outputs[5], outputs[6],
                                                  waveforms),
            0);
  ASSERT_EQ(array.elements.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(actual[k], 50);
    EXPECT_GT(outputs[2][k], 0.0);
    EXPECT_EQ(outputs[5][k], 0.0);
    EXPECT_EQ(array.elements[k]->stored.dt, outputs[2][k]);
  }
  EXPECT_EQ(actual[4], -1);
  for (auto& row : outputs) EXPECT_EQ(row[4], -1.0);
  // All four elements stored in the array must also have been released.
  EXPECT_EQ(array.released, 4);

  // A single waveform data type has room for one waveform.
  fakewiro::FakeWaveform single{{&fakewiro::kFakeOperations}, {}, {}, 0, 1};
  ViInt32 count = -1;
  double gain = -1.0;
  // Two channels cannot go into a single waveform, so the read is refused. The count and gain are
  // cleared to 0 and nothing is stored.
  EXPECT_EQ(wavex4410_WiroGenericReadWDT(vi_, "0,1", 50, 8, &count, 5.0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, &gain, reinterpret_cast<wavex4410_WiroWaveform*>(&single.object)),
            static_cast<ViStatus>(0xBFFA402Bu));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(gain, 0.0);
  EXPECT_EQ(single.stores, 0);
}

}  // namespace

namespace {

// One 40-sample record on channel "2" fills the cluster. Its sample block is 8 + 40 × 2 = 88
// bytes, and its `dx` and `x0` come from the info's x increment and relative initial x.
TEST_F(DriverFetch, ClusterFetchesFillTheWaveformClusterAndClearItAfterARefusal) {
  acquire(40, 1);
  wavex4410_WiroWaveformInfo info{};
  wavex4410_WiroWaveformCluster cluster{-1.0, -1.0, fakewiro::makeArray({0}, 4, 0)};
  ASSERT_EQ(wavex4410_WiroGenericFetchCluster(vi_, "2", 40, 2, nullptr, &info, 5.0, &cluster), 0);
  EXPECT_EQ(fakewiro::sizes(cluster.samples)[0], 40);
  EXPECT_EQ(fakewiro::blockSize(cluster.samples), 8u + 40 * 2);
  EXPECT_EQ(info.actualSamples, 40);
  EXPECT_EQ(cluster.dx, info.xIncrement);
  EXPECT_EQ(cluster.x0, info.relativeInitialX);
  // A blank list fails before the fetch: the cluster is cleared and its samples emptied.
  EXPECT_EQ(wavex4410_WiroGenericFetchCluster(vi_, " ", 40, 2, nullptr, &info, 5.0, &cluster), kUnknownChannel);
  // The refusal also clears the info record, so the count 40 from the earlier fetch does not
  // survive.
  EXPECT_EQ(info.actualSamples, 0);
  EXPECT_EQ(cluster.dx, 0.0);
  EXPECT_EQ(fakewiro::sizes(cluster.samples)[0], 0);
  fakewiro::dispose(cluster.samples);

  // The direct transfer of one waveform checks the waveform count and the sample count first.
  ViInt32 result = 0;
  // Two channels are refused for the single-waveform transfer before anything else.
  EXPECT_EQ(wavex4410_WiroDirectDMAFetchBinary(vi_, "0,1", 16, 2, nullptr, &info, 1.0, &result),
            static_cast<ViStatus>(0xBFFA402Bu));
  // One channel with sample count -1 gives the null-pointer status.
  EXPECT_EQ(wavex4410_WiroDirectDMAFetchBinary(vi_, "0", -1, 2, nullptr, &info, 1.0, &result), kNullPointer);
  // Only valid counts reach the not-supported answer.
  EXPECT_EQ(wavex4410_WiroDirectDMAFetchBinary(vi_, "0", 16, 2, nullptr, &info, 1.0, &result), kNotSupported);
}

}  // namespace
