// The fetch destinations in Wiro data, driven as the fetch core drives them (record pointers,
// the device's writes, completion) over the stand-in memory manager.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FakeWiroRunTime.h"
#include "ivi.h"
#include "wavexCommon/RecordedError.h"
#include "wavexCommon/WaveformDataTypeDestinations.h"
#include "wavexCommon/WiroDestinations.h"
#include "wavexCommon/WiroRunTime.h"

namespace {

using wavexcommon::WiroWaveformCluster;
using wavexcommon::WiroWaveformInfo;

// These are the statuses the destinations return. The first comes when the run time refuses
// memory, and the second when more waveforms are asked for than a one-waveform destination holds.
// Tests compare them to both return values and recorded errors.
constexpr ViStatus kWiroOutOfMemory = static_cast<ViStatus>(0xBFFF003Cu);
constexpr ViStatus kWiroOneWaveformOnly = static_cast<ViStatus>(0xBFFA402Bu);

// An engine session with the attribute the three-dimensional destination reads.
class WiroSession : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body, so no test runs without the session and its
  // attribute.
  void SetUp() override {
    ASSERT_EQ(Ivi_SpecificDriverNew("wavex", "Simulate=1", &vi_), 0);
    ASSERT_EQ(Ivi_AddAttributeViInt32(vi_, 1100122, "COMPONENTS", 1, 0, nullptr, nullptr, nullptr), 0);
  }
  // Clearing the error information keeps an error recorded in one test from reaching takeError in
  // the next.
  void TearDown() override {
    Ivi_Dispose(vi_);
    Ivi_ClearErrorInfo(0);
  }
  ViStatus takeError() { return drivertest::takeRecordedError(vi_); }
  ViSession vi_ = 0;
};

// What the device does: samples k*1000+i into waveform k, the waveform records as given.
void deliver(const zuhtl::Vector<void*>& records, WaveformInfo* info, const std::vector<std::int32_t>& actual,
             std::size_t requested) {
  // Samples past actual[k] become -1, so any trailing sample carried into the result shows. For
  // example, with actual 800 of 1000, record 2 holds 2000 to 2799 and then -1. Each info gets
  // relative initial X 0.25 + k and an X increment of 1e-9.
  for (std::size_t k = 0; k < records.size(); ++k) {
    auto* samples = static_cast<double*>(records[k]);
    for (std::size_t i = 0; i < requested; ++i) samples[i] = i < static_cast<std::size_t>(actual[k]) ? k * 1000.0 + i : -1.0;
    info[k] = WaveformInfo{0.5, 0.25 + k, 1e-9, actual[k], 0.0, 1.0, 0, 0};
  }
}

TEST(WiroRunTime, TheStandInResolvesTheWeakImports) { EXPECT_TRUE(wavexcommon::wiroRunTimePresent()); }

// Each dimension takes four bytes, and true rounds that up to a multiple of eight: one dimension
// gives 4 or 8, and three give 12 or 16.
TEST(WiroDataOffset, ElementsStartAfterTheDimensionsAtTheirAlignment) {
  EXPECT_EQ(wavexcommon::wiroDataOffset(1, true), 8u);
  EXPECT_EQ(wavexcommon::wiroDataOffset(1, false), 4u);
  EXPECT_EQ(wavexcommon::wiroDataOffset(2, true), 8u);
  EXPECT_EQ(wavexcommon::wiroDataOffset(2, false), 8u);
  EXPECT_EQ(wavexcommon::wiroDataOffset(3, true), 16u);
  EXPECT_EQ(wavexcommon::wiroDataOffset(3, false), 12u);
}

// Asking two waveforms of a one-dimensional array is refused. Completing with that status records
// the error, keeps the handle's 64 bytes and dimension 7, and zeroes the cluster's sample count of
// 9.
TEST_F(WiroSession, OneDimensionalArrayTakesOneWaveformAndLeavesTheHandleAloneForMore) {
  void** data = fakewiro::makeArray({7}, 8, 7 * 8);
  WiroWaveformInfo cluster{};
  cluster.actualSamples = 9;
  {
    wavexcommon::tWiro1DBuffer<double> buffer(vi_, 8, data, &cluster);
    zuhtl::Vector<void*> records;
    WaveformInfo* info = nullptr;
    EXPECT_EQ(buffer.getRecordPointers(2, 100, 2, 1, records, &info), kWiroOneWaveformOnly);
    buffer.completeRecords(kWiroOneWaveformOnly);
  }
  EXPECT_EQ(takeError(), kWiroOneWaveformOnly);
  EXPECT_EQ(fakewiro::blockSize(data), 8u + 7 * 8);
  EXPECT_EQ(fakewiro::sizes(data)[0], 7);
  EXPECT_EQ(cluster.actualSamples, 0);

  wavexcommon::tWiro1DBuffer<double> buffer(vi_, 8, data, &cluster);
  zuhtl::Vector<void*> records;
  WaveformInfo* info = nullptr;
  ASSERT_EQ(buffer.getRecordPointers(1, 100, 1, 1, records, &info), 0);
  // The dimension is cleared while the device writes, and it is set to the delivered 60 only on
  // completion.
  EXPECT_EQ(fakewiro::sizes(data)[0], 0);
  EXPECT_EQ(records[0], static_cast<std::uint8_t*>(*data) + 8);
  deliver(records, info, {60}, 100);
  buffer.completeRecords(0);
  EXPECT_EQ(fakewiro::sizes(data)[0], 60);
  EXPECT_EQ(cluster.actualSamples, 60);
  // 0.25 is the relative initial X that deliver gives waveform 0.
  EXPECT_EQ(cluster.relativeInitialX, 0.25);
  fakewiro::dispose(data);
}

// {1000, 800, 1000, 0} keeps three rows at the longest length, 1000, and drops the empty last
// waveform. Four waveforms of 800 are packed from the requested stride of 1000 down to 800. No
// waveforms, or only empty ones, leave 0 by 0.
TEST_F(WiroSession, TwoDimensionalArrayKeepsTheUsedRowsAndMovesShortOnesTogether) {
  struct Row {
    std::vector<std::int32_t> actual;
    std::int32_t rows;
    std::int32_t length;
  };
  // Two short rows are the fewest that are moved together.
  const Row rows[] = {{{1000, 800, 1000, 0}, 3, 1000},
                      {{800, 800, 800, 800}, 4, 800},
                      {{800, 800}, 2, 800},
                      {{0, 0, 0, 0}, 0, 0},
                      {{}, 0, 0}};
  for (const Row& row : rows) {
    // actual[1] is read only for non-empty rows, and each of those has at least two waveforms.
    SCOPED_TRACE(row.actual.size() == 0 ? std::string("none")
                                        : std::to_string(row.actual.size()) + " waveforms, the second of " +
                                              std::to_string(row.actual[1]));
    // Both arrays start with zero dimensions and no data, so the destination has to grow them.
    void** data = fakewiro::makeArray({0, 0}, 8, 0);
    void** infoHandle = fakewiro::makeArray({0}, 8, 0);
    {
      wavexcommon::tWiroMultiBuffer<2, double> buffer(vi_, 8, data, infoHandle);
      zuhtl::Vector<void*> records;
      WaveformInfo* info = nullptr;
      ASSERT_EQ(buffer.getRecordPointers(1, 1000, static_cast<std::int64_t>(row.actual.size()), 1, records, &info), 0);
      deliver(records, info, row.actual, 1000);
      buffer.completeRecords(0);
    }
    EXPECT_EQ(fakewiro::sizes(data)[0], row.rows);
    EXPECT_EQ(fakewiro::sizes(data)[1], row.length);
    EXPECT_EQ(fakewiro::sizes(infoHandle)[0], row.rows);
    // Samples start 8 bytes in, after the two int32 dimensions.
    const auto* samples = reinterpret_cast<const double*>(static_cast<std::uint8_t*>(*data) + 8);
    for (std::int32_t r = 0; r < row.rows; ++r) {
      // After packing, row r starts at r * length; sample 799 lies within every row's actual count
      // here.
      EXPECT_EQ(samples[r * row.length], r * 1000.0);
      EXPECT_EQ(samples[r * row.length + 799], r * 1000.0 + 799);
    }
    const auto* clusters = reinterpret_cast<const WiroWaveformInfo*>(static_cast<std::uint8_t*>(*infoHandle) + 8);
    for (std::size_t k = 0; k < row.actual.size(); ++k) EXPECT_EQ(clusters[k].actualSamples, row.actual[k]);
    fakewiro::dispose(data);
    fakewiro::dispose(infoHandle);
  }
}

// The information array starts with dimension 5 and 8 data bytes, 16 in all. failSetSize is armed
// after getRecordPointers, so the first resize during completion is the one refused. Afterwards
// both arrays keep their earlier state, and the out-of-memory status is recorded.
TEST_F(WiroSession, ARefusedInformationArrayWritesNothing) {
  void** data = fakewiro::makeArray({0, 0}, 8, 0);
  void** infoHandle = fakewiro::makeArray({5}, 8, 8);
  wavexcommon::tWiroMultiBuffer<2, double> buffer(vi_, 8, data, infoHandle);
  zuhtl::Vector<void*> records;
  WaveformInfo* info = nullptr;
  ASSERT_EQ(buffer.getRecordPointers(1, 10, 2, 1, records, &info), 0);
  deliver(records, info, {10, 10}, 10);
  fakewiro::failSetSize(1);
  buffer.completeRecords(0);
  EXPECT_EQ(takeError(), kWiroOutOfMemory);
  EXPECT_EQ(fakewiro::blockSize(infoHandle), 16u);
  EXPECT_EQ(fakewiro::sizes(infoHandle)[0], 5);
  EXPECT_EQ(fakewiro::sizes(data)[0], 0);
  fakewiro::dispose(data);
  fakewiro::dispose(infoHandle);
}

// Pass sizes are 1000, 1000 and 10. The first pass grows the data block to 8 + 2 * 1000 * 8 =
// 16008 bytes, the second fits exactly, and the smaller third leaves the block at that size.
TEST_F(WiroSession, HandlesOnlyGrowSoThatRepeatedFetchesDoNotResizeThem) {
  void** data = fakewiro::makeArray({0, 0}, 8, 0);
  void** infoHandle = fakewiro::makeArray({0}, 8, 0);
  const std::int32_t requests[] = {1000, 1000, 10};
  for (std::size_t pass = 0; pass < 3; ++pass) {
    const std::int32_t samples = requests[pass];
    SCOPED_TRACE(pass);
    // Counts are shared by all tests, so only the difference within a pass is compared.
    const int before = fakewiro::counts().resized;
    wavexcommon::tWiroMultiBuffer<2, double> buffer(vi_, 8, data, infoHandle);
    zuhtl::Vector<void*> records;
    WaveformInfo* info = nullptr;
    ASSERT_EQ(buffer.getRecordPointers(1, samples, 2, 1, records, &info), 0);
    deliver(records, info, {samples, samples}, static_cast<std::size_t>(samples));
    buffer.completeRecords(0);
    // The first pass grows the sample and the information arrays; later ones fit.
    EXPECT_EQ(fakewiro::counts().resized - before, pass == 0 ? 2 : 0);
    EXPECT_EQ(fakewiro::blockSize(data), 8u + 2 * 1000 * 8);
  }
  fakewiro::dispose(data);
  fakewiro::dispose(infoHandle);
}

TEST_F(WiroSession, ThreeDimensionalArrayCountsRecordsOfTheChannels) {
  // Two channels, three records, the last record of the second channel empty: the record count
  // rounds 5 / 2 up to 3.
  void** data = fakewiro::makeArray({0, 0, 0}, 16, 0);
  // Three int32 dimensions take 12 bytes, so the data array uses offset 16, as wiroDataOffset(3,
  // true) gives; the information array's two dimensions fit in 8.
  void** infoHandle = fakewiro::makeArray({0, 0}, 8, 0);
  {
    wavexcommon::tWiroMultiBuffer<3, double> buffer(vi_, 8, data, infoHandle);
    zuhtl::Vector<void*> records;
    WaveformInfo* info = nullptr;
    ASSERT_EQ(buffer.getRecordPointers(2, 100, 6, 1, records, &info), 0);
    EXPECT_EQ(records[0], static_cast<std::uint8_t*>(*data) + 16);
    deliver(records, info, {100, 100, 100, 100, 100, 0}, 100);
    buffer.completeRecords(0);
  }
  // Dimensions come out as records, channels and samples: 3, 2 and 100.
  EXPECT_EQ(fakewiro::sizes(data)[0], 3);
  EXPECT_EQ(fakewiro::sizes(data)[1], 2);
  EXPECT_EQ(fakewiro::sizes(data)[2], 100);
  EXPECT_EQ(fakewiro::sizes(infoHandle)[0], 3);
  EXPECT_EQ(fakewiro::sizes(infoHandle)[1], 2);
  fakewiro::dispose(data);
  fakewiro::dispose(infoHandle);
}

// Five clusters each own a sample array, and three waveforms are fetched. The destination reuses
// the first three sample handles in place, disposes the other two and nulls their slots. It also
// trims the cluster array to 3 and sizes the third sample array to its 20 delivered samples.
TEST_F(WiroSession, ClusterArrayKeepsItsClustersAndReleasesTheUnusedOnes) {
  void** clustersHandle = fakewiro::makeArray({5}, 8, 5 * sizeof(WiroWaveformCluster));
  auto* clusters = reinterpret_cast<WiroWaveformCluster*>(static_cast<std::uint8_t*>(*clustersHandle) + 8);
  for (int k = 0; k < 5; ++k) clusters[k] = WiroWaveformCluster{0, 0, fakewiro::makeArray({0}, 8, 0)};
  void** kept[3] = {clusters[0].samples, clusters[1].samples, clusters[2].samples};
  void** infoHandle = fakewiro::makeArray({0}, 8, 0);
  // Disposals are counted across tests, so only the change is compared.
  const int disposedBefore = fakewiro::counts().disposed;
  {
    wavexcommon::tClusterArrayBuffer buffer(vi_, 8, clustersHandle, infoHandle);
    zuhtl::Vector<void*> records;
    WaveformInfo* info = nullptr;
    ASSERT_EQ(buffer.getRecordPointers(1, 50, 3, 1, records, &info), 0);
    deliver(records, info, {50, 50, 20}, 50);
    buffer.completeRecords(0);
  }
  EXPECT_EQ(fakewiro::counts().disposed - disposedBefore, 2);
  EXPECT_EQ(fakewiro::sizes(clustersHandle)[0], 3);
  EXPECT_EQ(fakewiro::sizes(infoHandle)[0], 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(clusters[k].samples, kept[k]);
    EXPECT_EQ(clusters[k].x0, 0.25 + k);
    EXPECT_EQ(clusters[k].dx, 1e-9);
    const auto* samples = reinterpret_cast<const double*>(static_cast<std::uint8_t*>(*clusters[k].samples) + 8);
    EXPECT_EQ(samples[0], k * 1000.0);
  }
  EXPECT_EQ(fakewiro::sizes(clusters[2].samples)[0], 20);
  EXPECT_EQ(clusters[3].samples, nullptr);
  EXPECT_EQ(clusters[4].samples, nullptr);
  for (int k = 0; k < 3; ++k) fakewiro::dispose(clusters[k].samples);
  fakewiro::dispose(clustersHandle);
  fakewiro::dispose(infoHandle);
}

// 1.5 s puts its integer part 1 in word 2 and its fraction 0.5 as 0x80000000 in word 1; -1.5 is
// its two's complement. 2^-64 is the smallest step, and 2^-65 falls below it to 0. Infinities
// saturate to the extremes, and NaN goes to the largest value.
TEST(FixedPointTime, SecondsBecomeSixtyFourDotSixtyFourBits) {
  struct Row {
    double seconds;
    std::uint32_t words[4];  // least significant first
  };
  const Row rows[] = {
      {1.5, {0, 0x80000000u, 1, 0}},
      {-1.5, {0, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu}},
      {0.0, {0, 0, 0, 0}},
      {0x1p-64, {1, 0, 0, 0}},
      {0x1p-65, {0, 0, 0, 0}},
      {4294967296.25, {0, 0x40000000u, 0, 1}},
      {HUGE_VAL, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x7FFFFFFFu}},
      {-HUGE_VAL, {0, 0, 0, 0x80000000u}},
      {std::nan(""), {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0x7FFFFFFFu}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.seconds);
    // Nines mark any word the conversion leaves unwritten.
    std::uint32_t words[4] = {9, 9, 9, 9};
    wavexcommon::toFixedPointTime(row.seconds, words);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(words[i], row.words[i]) << i;
  }
}

}  // namespace

namespace {

using wavexcommon::WiroWaveform;
using wavexcommon::WiroWaveformDescription;

using fakewiro::FakeWaveform;
using fakewiro::FakeWaveformArray;
using fakewiro::kFakeOperations;

// The array starts empty, and the destination resizes it to three real elements whose sample
// vectors become the records. Completion releases each element and trims its samples to the
// delivered count, 60 for the second. It then stores a description whose t0 encodes relative
// initial X 1.5 as 1 in word 2 and 0x80000000 in word 1.
TEST_F(WiroSession, WaveformArrayIsSizedTrimmedAndTimed) {
  FakeWaveformArray array{{&kFakeOperations}, {}, 0, 0};
  void** infoHandle = fakewiro::makeArray({0}, 8, 0);
  {
    wavexcommon::tWDCBuffer buffer(vi_, 8, &array.object, 0, infoHandle);
    zuhtl::Vector<void*> records;
    WaveformInfo* info = nullptr;
    ASSERT_EQ(buffer.getRecordPointers(1, 100, 3, 1, records, &info), 0);
    EXPECT_EQ(array.elementType, wavexcommon::kWiroRealWaveform);
    ASSERT_EQ(array.elements.size(), 3u);
    EXPECT_EQ(records[1], array.elements[1]->samples.data());
    deliver(records, info, {100, 60, 100}, 100);
    info[1].relativeInitialX = 1.5;
    buffer.completeRecords(0);
  }
  EXPECT_EQ(array.released, 3);
  EXPECT_EQ(array.elements[0]->samples.size(), 100u);
  EXPECT_EQ(array.elements[1]->samples.size(), 60u);
  EXPECT_EQ(array.elements[1]->samples[59], 1059.0);
  const WiroWaveformDescription& stored = array.elements[1]->stored;
  EXPECT_EQ(stored.dt, 1e-9);
  EXPECT_EQ(stored.t0[0], 0u);
  EXPECT_EQ(stored.t0[1], 0x80000000u);
  EXPECT_EQ(stored.t0[2], 1u);
  EXPECT_EQ(fakewiro::sizes(infoHandle)[0], 3);
  fakewiro::dispose(infoHandle);
}

// The waveform has width 2, so each sample is two doubles. The info's first value, 0.75, less the
// start's 0.25 is 0.5 s. Added to the start's fraction 0x80000000, it clears words 1 and 2 and
// carries 1 into word 3.
TEST_F(WiroSession, AbsoluteTimingAddsTheAcquisitionStart) {
  FakeWaveform waveform{{&kFakeOperations}, {}, {}, 0, 2};
  WiroWaveformInfo cluster{};
  wavexcommon::tWDTBuffer buffer(vi_, 1003, &waveform.object, 1, &cluster);
  zuhtl::Vector<void*> records;
  WaveformInfo* info = nullptr;
  ASSERT_EQ(buffer.getRecordPointers(1, 4, 1, 1, records, &info), 0);
  info[0] = WaveformInfo{0.75, 0.0, 1e-6, 4, 0.0, 1.0, 0, 0};
  // Start at 0xFFFFFFFF.8 seconds, standing for initial X 0.25: 0.5 s later carries into the seconds.
  buffer.setAcquisitionStart(wavexcommon::AcquisitionStart{{0, 0x80000000u, 0xFFFFFFFFu, 0}, 0.25});
  buffer.completeRecords(0);
  EXPECT_EQ(waveform.stores, 1);
  EXPECT_EQ(waveform.stored.t0[1], 0u);
  EXPECT_EQ(waveform.stored.t0[2], 0u);
  EXPECT_EQ(waveform.stored.t0[3], 1u);
  EXPECT_EQ(cluster.actualSamples, 4);
}

// With 2 in place of 8, the request is refused with its own status. A two-waveform request for one
// waveform is also refused, and completing with that status zeroes the cluster's count of 5 and
// stores nothing.
TEST_F(WiroSession, WaveformDataTypesRefuseRawSamplesAndSeveralWaveformsForOne) {
  FakeWaveform waveform{{&kFakeOperations}, {}, {}, 0, 1};
  WiroWaveformInfo cluster{};
  zuhtl::Vector<void*> records;
  WaveformInfo* info = nullptr;
  {
    wavexcommon::tWDTBuffer buffer(vi_, 2, &waveform.object, 0, &cluster);
    EXPECT_EQ(buffer.getRecordPointers(1, 4, 1, 1, records, &info), static_cast<ViStatus>(0xBFFA4027u));
  }
  {
    wavexcommon::tWDTBuffer buffer(vi_, 8, &waveform.object, 0, &cluster);
    EXPECT_EQ(buffer.getRecordPointers(2, 4, 2, 1, records, &info), kWiroOneWaveformOnly);
    cluster.actualSamples = 5;
    buffer.completeRecords(kWiroOneWaveformOnly);
  }
  EXPECT_EQ(cluster.actualSamples, 0);
  EXPECT_EQ(waveform.stores, 0);
}

}  // namespace
