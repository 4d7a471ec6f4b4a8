/*
 * Checks the per-record fetch plans that PowerOfTwoFetchStrategy builds from one set of
 * FetchParameters: records 2 and 3 of channels 1 and 3, each destination an 8-sample int16 buffer
 * with its own WaveformInfo. Each test builds a Fixture and takes one FetchRecord from it. It then
 * checks how the record clamps counts, fills the waveform infos and feeds a consumer. It also
 * checks how the record reads or moves the shared FetchStateVector, whose read positions feed
 * later offsets.
 */
#include <gtest/gtest.h>

#include <boost/numeric/conversion/cast.hpp>
#include <cstdint>
#include <limits>
#include <vector>

#include "zumrecacq/RawStream.h"
#include "zusdo/fetch/PowerOfTwoFetchStrategy.h"

namespace {

using zusdo::FetchParameters;
using zusdo::FetchRecord;

// Two records of channels {1, 3} fetched as int16 from 16-bit samples.
struct Fixture {
  FetchParameters params;
  // One read-pointer state per device channel, four in all, shared by every record of the plan;
  // tests set and read it directly.
  zusdo::FetchStateVector readPointers{4};
  // Destinations are record-major: records[0] writes data[0] (channel 1) and data[1] (channel 3),
  // records[1] writes data[2] and data[3], as the tests confirm.
  std::vector<std::vector<short>> data;
  std::vector<WaveformInfo> infos;
  std::vector<void*> dataPointers;
  std::vector<WaveformInfo*> infoPointers;
  zusdo::PowerOfTwoFetchStrategy strategy;
  std::vector<FetchRecord> records;

  explicit Fixture(std::int32_t relativeTo, std::int64_t offset = -10)
      : data(4, std::vector<short>(8, 0)), infos(4) {
    params.numberOfSamples = 8;
    params.firstRecord = 2;
    params.numberOfRecords = 2;
    params.offset = offset;
    // Bits 1 and 3 select channels 1 and 3, matching numberOfChannels 2; scaling is indexed by
    // device channel, so those channels get gains 0.25 and 0.125.
    params.channelMask = 0b1010;
    params.numberOfChannels = 2;
    params.dataType = zusdo::kFetchDataTypeInt16;
    params.relativeTo = relativeTo;
    params.decimatedSampleRate = 250e6;
    params.timestampClockFrequency = 125e6;
    params.residualDelay = 1.5e-9;
    params.binarySampleWidth = 16;
    params.scaling = {{1, 0}, {0.25, 0.5}, {1, 0}, {0.125, -0.5}};
    for (std::size_t k = 0; k < 4; ++k) {
      // planFetch reads these pointer arrays, so both must be filled before it is called.
      dataPointers.push_back(data[k].data());
      infoPointers.push_back(&infos[k]);
    }
    records =
        strategy.planFetch(params, &readPointers, params.scaling, dataPointers.data(), infoPointers.data());
  }
};

}  // namespace

TEST(FetchRecord, SettingsComeFromTheSnapshot) {
  struct Case {
    std::int32_t relativeTo;
    std::int32_t effective;
  };
  // Only the first value is reported as a different one; the others come back unchanged.
  const Case cases[] = {{388, 482}, {477, 477}, {481, 481}, {482, 482}, {483, 483}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relativeTo);
    Fixture f(c.relativeTo);
    ASSERT_EQ(f.records.size(), 2u);
    const FetchRecord& r = f.records[1];
    EXPECT_EQ(r.effectiveRelativeTo(), c.effective);
    EXPECT_EQ(r.dataType(), zusdo::kFetchDataTypeInt16);
    // 4 ns is 1 / 250e6, the decimated sample rate.
    EXPECT_DOUBLE_EQ(r.sampleInterval(), 4e-9);
    EXPECT_EQ(r.getTimestampClockRate(), 125e6);
    EXPECT_EQ(r.getResidualDelay(), 1.5e-9);
  }
}

TEST(FetchRecord, NumberOfSamplesNeverExceedsTheDestinations) {
  Fixture f(482);
  FetchRecord& r = f.records[0];
  r.setNumberOfSamples(3);
  EXPECT_EQ(r.numberOfSamples(), 3u);
  // 100 exceeds the 8-sample destinations, so the count clamps to 8.
  r.setNumberOfSamples(100);
  EXPECT_EQ(r.numberOfSamples(), 8u);

  // The consumer is bound with the record's (clamped) count.
  r.setNumberOfSamples(2);
  // As the expectations show, the six values alternate between the record's two destinations and
  // only the two sample times of the count are stored, so 5 and 6 are dropped and the rest stay
  // zero.
  const auto bytes = zutest::rawStream({1, 2, 3, 4, 5, 6}, 2);
  r.prepareConsumer()->consume(bytes.data(), bytes.size(), 0);
  std::uint64_t samples = 0;
  r.consumer()->getConsumed(nullptr, &samples);
  EXPECT_EQ(samples, 2u);
  EXPECT_EQ(f.data[0], (std::vector<short>{1, 3, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(f.data[1], (std::vector<short>{2, 4, 0, 0, 0, 0, 0, 0}));
}

TEST(FetchRecord, InitialXAndTimingReachEveryWaveform) {
  Fixture f(482);
  FetchRecord& r = f.records[1];
  EXPECT_FALSE(r.hasInitialX());
  r.setInitialX(-2.5e-6);
  EXPECT_TRUE(r.hasInitialX());
  EXPECT_EQ(r.initialX(), -2.5e-6);

  // Timing, the sample interval and each channel's scaling reach both waveforms of record 3 but
  // not those of record 2.
  r.setRecordTiming(12.5, -1e-6);
  for (std::size_t k : {2u, 3u}) {
    EXPECT_EQ(f.infos[k].absoluteInitialX, 12.5);
    EXPECT_EQ(f.infos[k].relativeInitialX, -1e-6);
    EXPECT_EQ(f.infos[k].xIncrement, 1.0 / 250e6);
    EXPECT_EQ(f.infos[k].gain, f.params.scaling[k == 2 ? 1 : 3].gain);
  }
  EXPECT_EQ(f.infos[0].absoluteInitialX, 0.0) << "the other record is untouched";
}

TEST(FetchRecord, CompletingARecordAdvancesTheReadPointersOfItsChannels) {
  Fixture f(388);
  // With zero samples nothing counts as read, so the channel's read pointer stays untracked.
  f.records[0].completeRecord(100, 0);
  EXPECT_EQ(f.infos[0].actualSamples, 0);
  EXPECT_FALSE(f.readPointers.at(1).isValid()) << "nothing fetched, nothing read";

  f.records[0].completeRecord(100, 8);
  EXPECT_EQ(f.infos[0].actualSamples, 8);
  EXPECT_EQ(f.infos[1].actualSamples, 8);
  // The position is the start plus the samples fetched, 100 + 8 = 108, for both channels of the
  // record and no others.
  EXPECT_EQ(f.readPointers.getReadPosition(1, 2, false), 108u);
  EXPECT_EQ(f.readPointers.getReadPosition(3, 2, false), 108u);
  EXPECT_FALSE(f.readPointers.at(0).isValid());
  EXPECT_FALSE(f.readPointers.at(2).isValid());

  // The next fetch relative to the read pointer continues there.
  EXPECT_EQ(f.records[0].effectiveOffset(), 108 - 10);
}

TEST(FetchRecord, ReadPointerOffsetStartsAtZeroInAnotherRecord) {
  Fixture f(388, 5);
  f.readPointers.setReadPosition(1, 2, 40);
  // 40 already read plus the offset of 5 gives 45.
  EXPECT_EQ(f.records[0].effectiveOffset(), 45);
  // Channel 1 last read record 2; record 3 starts from its beginning.
  EXPECT_EQ(f.records[1].effectiveOffset(), 5);
  EXPECT_EQ(f.readPointers.at(1).recordNumber(), 3u);
  EXPECT_EQ(f.readPointers.getReadPosition(1, 3, false), 0u);

  Fixture other(482, 5);
  other.readPointers.setReadPosition(1, 2, 40);
  EXPECT_EQ(other.records[0].effectiveOffset(), 5) << "only Read Pointer adds the read position";
}

TEST(FetchRecord, ReadPointerBeyondInt64Overflows) {
  Fixture f(388, 1);
  // 2^63 is beyond the int64 range, and the int64 maximum plus the offset of 1 is too, so both
  // conversions throw boost's positive_overflow.
  f.readPointers.setReadPosition(1, 2, std::uint64_t{1} << 63);
  EXPECT_THROW(f.records[0].effectiveOffset(), boost::numeric::positive_overflow);
  f.readPointers.setReadPosition(1, 2, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()));
  EXPECT_THROW(f.records[0].effectiveOffset(), boost::numeric::positive_overflow);
}
