/*
 * Tests tCachedChannelData, a per-channel store of fetched records. The fixture switches the cache
 * on, stores one record per channel through cacheRecords with its WaveformInfo, and reads records
 * back with readCachedRecords into a caller buffer of a requested sample type. The packed and
 * unpacked helpers turn doubles into raw samples of any of the four widths, so one table can check
 * every pair of cached and requested types, including how gain and offset are rescaled. The other
 * tests cover the 300000-sample cap per record, per-channel replacement, and the failed read that
 * blocks reads until clear(). They also cover the on/off switch and which data type codes are
 * accepted.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "wavexCommon/tCachedChannelData.h"

namespace {

using wavexcommon::tCachedChannelData;

// The status readCachedRecords returns when a read fails. The top bit of the literal is set, so it
// is written unsigned and cast to the signed status type.
constexpr std::int32_t kCacheInvalidParameter = static_cast<std::int32_t>(0xBFFA000Fu);
// Every field of an info is preset to this before a read. A field the cache did not write still
// reads -99, so it can be told apart from a written one.
constexpr double kUntouched = -99.0;

// Fetch data types and their sample widths.
enum : std::int32_t { kI8 = 1, kI16 = 2, kI32 = 4, kReal = 8 };

// The three integer codes already equal their byte widths (1, 2, 4), so they are returned
// unchanged, and kReal maps to 8. For example, kI16 gives 2 bytes per sample.
std::size_t widthOf(std::int32_t dataType) { return dataType == kReal ? 8 : static_cast<std::size_t>(dataType); }

// Samples of any type as bytes, so that one table covers every pair of types.
std::vector<unsigned char> packed(std::int32_t dataType, const std::vector<double>& values) {
  // Size is count times width, e.g. three kI16 values take 6 bytes.
  std::vector<unsigned char> bytes(values.size() * widthOf(dataType));
  for (std::size_t k = 0; k < values.size(); ++k) {
    // Sample k starts k widths into the buffer. memcpy writes it there without needing the byte
    // buffer to be aligned for the sample type.
    unsigned char* at = bytes.data() + k * widthOf(dataType);
    switch (dataType) {
      case kI8: { auto v = static_cast<std::int8_t>(values[k]); std::memcpy(at, &v, 1); break; }
      case kI16: { auto v = static_cast<std::int16_t>(values[k]); std::memcpy(at, &v, 2); break; }
      case kI32: { auto v = static_cast<std::int32_t>(values[k]); std::memcpy(at, &v, 4); break; }
      // kReal and any other code copy the double's eight bytes as they are.
      default: std::memcpy(at, &values[k], 8); break;
    }
  }
  return bytes;
}

// Reverses packed: reads count samples of dataType and widens each to double, so a delivered
// buffer can be compared with the table's delivered vector by EXPECT_EQ.
std::vector<double> unpacked(std::int32_t dataType, const unsigned char* bytes, std::size_t count) {
  std::vector<double> values(count);
  for (std::size_t k = 0; k < count; ++k) {
    const unsigned char* at = bytes + k * widthOf(dataType);
    switch (dataType) {
      case kI8: { std::int8_t v; std::memcpy(&v, at, 1); values[k] = v; break; }
      case kI16: { std::int16_t v; std::memcpy(&v, at, 2); values[k] = v; break; }
      case kI32: { std::int32_t v; std::memcpy(&v, at, 4); values[k] = v; break; }
      default: std::memcpy(&values[k], at, 8); break;
    }
  }
  return values;
}

// What a fetch would report for a record of the given length. Each field has a distinct value, so
// a mixed-up field shows: offset 0.25, gain 0.5, and 7.0 and 8.0 in the reserved fields.
WaveformInfo fetchedInfo(std::int32_t samples) {
  return WaveformInfo{1.0e-3, -2.0e-6, 1.0e-9, samples, 0.25, 0.5, 7.0, 8.0};
}

// actualSamples is -99 so a read that never wrote the info can be told from one that delivered
// zero samples.
WaveformInfo untouchedInfo() {
  return WaveformInfo{kUntouched, kUntouched, kUntouched, -99, kUntouched, kUntouched, kUntouched, kUntouched};
}

// A cache with the switch on and helpers that store and read whole channels.
class CachedChannelData : public ::testing::Test {
 protected:
  // Turned on for each test because a switched-off cache neither stores nor serves records.
  void SetUp() override { cache_.setEnabled(true); }

  // Stores one channel with one buffer. An empty sample vector passes a null buffer, which lets a
  // test pair a null buffer with a nonzero sample count in the info.
  void store(std::uint32_t channel, std::int32_t dataType, const std::vector<unsigned char>& samples,
             const WaveformInfo& info) {
    const void* buffers[] = {samples.empty() ? nullptr : samples.data()};
    cache_.cacheRecords(&channel, 1, dataType, buffers, &info);
  }
  // Packs the values and builds an info whose actualSamples equals the number of values.
  void store(std::uint32_t channel, std::int32_t dataType, const std::vector<double>& values) {
    store(channel, dataType, packed(dataType, values), fetchedInfo(static_cast<std::int32_t>(values.size())));
  }

  tCachedChannelData cache_;
};

// Widening between integer types scales samples and divides the gain by the same factor, so
// gain*sample+offset stays put. For example, kI8 -3 becomes kI16 -768 with gain 0.5/256, and both
// give -1.25. Narrowing shifts down: kI16 32767 becomes kI8 127 and -1 stays -1. A kReal request
// delivers gain*sample+offset with gain 1 and offset 0. A kReal cache read as integers spreads its
// range over the type: {1,2,3} becomes {-42,42,127} with offset 1.5 (the midpoint) and gain 3/254.
TEST_F(CachedChannelData, EveryPairOfSampleTypesConverts) {
  // 2^24, the factor between 8-bit and 32-bit samples, as 256 is between 8 and 16 bits and 65536
  // between 16 and 32.
  const double k24 = 16777216.0;
  struct Row {
    std::int32_t cached;
    std::vector<double> stored;
    std::int32_t requested;
    std::vector<double> delivered;
    double gain;    // cached gain 0.5, offset 0.25
    double offset;
  };
  const Row rows[] = {
      {kI8, {-3, 5}, kI8, {-3, 5}, 0.5, 0.25},
      {kI8, {-3, 5}, kI16, {-768, 1280}, 0.5 / 256, 0.25},
      {kI8, {-3, -128}, kI32, {-3 * k24, -128 * k24}, 0.5 / k24, 0.25},
      {kI8, {-3, 5}, kReal, {-1.25, 2.75}, 1.0, 0.0},
      {kI16, {-1, 256, 32767}, kI8, {-1, 1, 127}, 0.5 * 256, 0.25},
      {kI16, {-1, 300}, kI16, {-1, 300}, 0.5, 0.25},
      {kI16, {-1, 2}, kI32, {-65536, 131072}, 0.5 / 65536, 0.25},
      {kI16, {-4, 2}, kReal, {-1.75, 1.25}, 1.0, 0.0},
      {kI32, {-1, 16777216, 2147483647}, kI8, {-1, 1, 127}, 0.5 * k24, 0.25},
      {kI32, {-1, 65536}, kI16, {-1, 1}, 0.5 * 65536, 0.25},
      {kI32, {-1, 70000}, kI32, {-1, 70000}, 0.5, 0.25},
      {kI32, {-2, 6}, kReal, {-0.75, 3.25}, 1.0, 0.0},
      {kReal, {1.0, 2.0, 3.0}, kI8, {-42, 42, 127}, 3.0 / 254, 1.5},
      {kReal, {0.0, 0.0}, kI16, {0, 0}, 1.0, 0.0},
      {kReal, {-1.0, 1.0}, kI32, {-2147483647.0, 2147483647.0}, 2.0 / 4294967294.0, 0.0},
      {kReal, {-3.5, 9.0}, kReal, {-3.5, 9.0}, 0.5, 0.25},
  };
  // Each row starts from an empty cache, because once a channel is cached, records of another
  // sample type are not stored until clear().
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "cached type " << row.cached << ", requested " << row.requested);
    cache_.clear();
    store(2, row.cached, row.stored);

    // The buffer is sized exactly for the delivered samples of the requested type, and exactly
    // that many samples are asked for.
    std::vector<unsigned char> buffer(row.delivered.size() * widthOf(row.requested));
    WaveformInfo info = untouchedInfo();
    const std::uint32_t channel = 2;
    ASSERT_EQ(cache_.readCachedRecords(&channel, 1, static_cast<std::int32_t>(row.delivered.size()), row.requested,
                                       buffer.data(), &info),
              0);
    EXPECT_EQ(unpacked(row.requested, buffer.data(), row.delivered.size()), row.delivered);
    EXPECT_DOUBLE_EQ(info.gain, row.gain);
    EXPECT_DOUBLE_EQ(info.offset, row.offset);
    // The read reports how many samples it delivered, here all that were stored.
    EXPECT_EQ(info.actualSamples, static_cast<std::int32_t>(row.delivered.size()));
    // The x-axis and reserved fields pass through unchanged whatever the types, so they are
    // compared exactly.
    EXPECT_EQ(info.absoluteInitialX, 1.0e-3);
    EXPECT_EQ(info.relativeInitialX, -2.0e-6);
    EXPECT_EQ(info.xIncrement, 1.0e-9);
    EXPECT_EQ(info.reserved1, 7.0);
    EXPECT_EQ(info.reserved2, 8.0);
  }
}

// Reading 400000 samples per record shows that channel 1's part starts at index 400000, not right
// after channel 0's 300000 kept samples. The 100000 samples in between keep the 12345 fill.
TEST_F(CachedChannelData, ARecordKeepsItsFirst300000SamplesAndTheNextChannelStartsAFullRecordFurther) {
  std::vector<double> long16(500000);
  // k % 30000 keeps every value within int16 and makes each position's value predictable.
  for (std::size_t k = 0; k < long16.size(); ++k) long16[k] = static_cast<double>(k % 30000);
  store(0, kI16, long16);
  store(1, kI16, std::vector<double>{-7, -8});

  const std::size_t perRecord = 400000;
  std::vector<std::int16_t> buffer(2 * perRecord, 12345);
  WaveformInfo infos[2] = {untouchedInfo(), untouchedInfo()};
  const std::uint32_t channels[] = {0, 1};
  ASSERT_EQ(cache_.readCachedRecords(channels, 2, static_cast<std::int32_t>(perRecord), kI16, buffer.data(), infos), 0);
  EXPECT_EQ(infos[0].actualSamples, 300000);
  // The last kept sample, index 299999, holds 299999 % 30000 = 29999.
  EXPECT_EQ(buffer[299999], static_cast<std::int16_t>(299999 % 30000));
  EXPECT_EQ(buffer[300000], 12345);
  EXPECT_EQ(buffer[perRecord - 1], 12345);
  EXPECT_EQ(buffer[perRecord], -7);
  EXPECT_EQ(buffer[perRecord + 1], -8);
  EXPECT_EQ(buffer[perRecord + 2], 12345);
  EXPECT_EQ(infos[1].actualSamples, 2);
}

// Asking for 2 of 3 cached samples delivers 2, leaves the third buffer byte at 99 and reports
// actualSamples 2.
TEST_F(CachedChannelData, AReadOfFewerSamplesThanCachedDeliversOnlyThose) {
  store(0, kI8, std::vector<double>{1, 2, 3});
  std::vector<std::int8_t> buffer(3, 99);
  WaveformInfo info = untouchedInfo();
  const std::uint32_t channel = 0;
  ASSERT_EQ(cache_.readCachedRecords(&channel, 1, 2, kI8, buffer.data(), &info), 0);
  EXPECT_EQ(buffer, (std::vector<std::int8_t>{1, 2, 99}));
  EXPECT_EQ(info.actualSamples, 2);
}

// Channel 0 was never stored: its buffer slot stays 99 and its info stays at the preset values.
// The read still returns 0 and serves channel 1 in the next slot.
TEST_F(CachedChannelData, AChannelNeverCachedLeavesItsInformationAndBufferPartAlone) {
  store(1, kI8, std::vector<double>{4});
  std::vector<std::int8_t> buffer(2, 99);
  WaveformInfo infos[2] = {untouchedInfo(), untouchedInfo()};
  const std::uint32_t channels[] = {0, 1};
  ASSERT_EQ(cache_.readCachedRecords(channels, 2, 1, kI8, buffer.data(), infos), 0);
  EXPECT_EQ(buffer, (std::vector<std::int8_t>{99, 4}));
  EXPECT_EQ(infos[0].gain, kUntouched);
  EXPECT_EQ(infos[0].actualSamples, -99);
  EXPECT_EQ(infos[1].actualSamples, 1);
}

// Channel 0 is first cached as kI16, so the later kI8 records for channels 0 and 1 are both
// dropped and samples[1] keeps 1. After clear(), channel 1's kI8 sample 6 is stored and read as
// kI16: 6*256 = 1536.
TEST_F(CachedChannelData, RecordsOfAnotherSampleTypeAreNotCachedUntilCleared) {
  store(0, kI16, std::vector<double>{-300});
  store(0, kI8, std::vector<double>{5});
  store(1, kI8, std::vector<double>{6});

  std::int16_t samples[2] = {1, 1};
  WaveformInfo infos[2] = {untouchedInfo(), untouchedInfo()};
  const std::uint32_t channels[] = {0, 1};
  ASSERT_EQ(cache_.readCachedRecords(channels, 2, 1, kI16, samples, infos), 0);
  EXPECT_EQ(samples[0], -300);
  EXPECT_EQ(samples[1], 1);

  cache_.clear();
  store(1, kI8, std::vector<double>{6});
  ASSERT_EQ(cache_.readCachedRecords(channels, 2, 1, kI16, samples, infos), 0);
  EXPECT_EQ(samples[1], 6 * 256);
}

// Storing channel 0 again replaces only its own record. Listing channel 1 first puts its sample in
// slot 0, so buffer slots follow the order of the channel list.
TEST_F(CachedChannelData, ANewRecordReplacesOnlyItsOwnChannel) {
  store(0, kI8, std::vector<double>{1});
  store(1, kI8, std::vector<double>{2});
  store(0, kI8, std::vector<double>{3});
  std::int8_t samples[2] = {0, 0};
  WaveformInfo infos[2];
  const std::uint32_t channels[] = {1, 0};
  ASSERT_EQ(cache_.readCachedRecords(channels, 2, 1, kI8, samples, infos), 0);
  EXPECT_EQ(samples[0], 2);
  EXPECT_EQ(samples[1], 3);
}

// A read that must deliver samples into a null buffer fails and sets actualSamples to 0. Every
// later read then fails without touching the buffer or the info.
TEST_F(CachedChannelData, ANullBufferBlocksEveryLaterReadUntilCleared) {
  store(0, kI8, std::vector<double>{1, 2});
  const std::uint32_t channel = 0;
  WaveformInfo info = untouchedInfo();
  EXPECT_EQ(cache_.readCachedRecords(&channel, 1, 2, kI8, nullptr, &info), kCacheInvalidParameter);
  EXPECT_EQ(info.actualSamples, 0);

  std::int8_t samples[2] = {9, 9};
  info = untouchedInfo();
  EXPECT_EQ(cache_.readCachedRecords(&channel, 1, 2, kI8, samples, &info), kCacheInvalidParameter);
  EXPECT_EQ(samples[0], 9);
  EXPECT_EQ(info.gain, kUntouched);

  // Storing still works while reads are blocked; the clear drops it with the failure.
  store(0, kI8, std::vector<double>{3});
  // clear() lifts the block and drops the record stored while blocked, so the next read succeeds
  // but delivers nothing and samples[0] stays 9.
  cache_.clear();
  EXPECT_EQ(cache_.readCachedRecords(&channel, 1, 2, kI8, samples, &info), 0);
  EXPECT_EQ(samples[0], 9);
  store(0, kI8, std::vector<double>{4});
  EXPECT_EQ(cache_.readCachedRecords(&channel, 1, 2, kI8, samples, &info), 0);
  EXPECT_EQ(samples[0], 4);
}

// With channel 0 first, its null-buffer failure is followed by channel 1's empty record: the read
// returns 0 and nothing is blocked, as the repeat shows. With channel 0 last, the read fails and
// blocks even the first order afterwards.
TEST_F(CachedChannelData, TheLastChannelDecidesTheOutcomeOfARead) {
  // Channel 0 has samples to deliver into a null buffer, channel 1 has none.
  store(0, kI8, std::vector<double>{1});
  // No values means a null buffer and a sample count of 0.
  store(1, kI8, std::vector<double>{});
  WaveformInfo infos[2];

  const std::uint32_t failingFirst[] = {0, 1};
  EXPECT_EQ(cache_.readCachedRecords(failingFirst, 2, 1, kI8, nullptr, infos), 0);
  EXPECT_EQ(cache_.readCachedRecords(failingFirst, 2, 1, kI8, nullptr, infos), 0);

  const std::uint32_t failingLast[] = {1, 0};
  EXPECT_EQ(cache_.readCachedRecords(failingLast, 2, 1, kI8, nullptr, infos), kCacheInvalidParameter);
  EXPECT_EQ(cache_.readCachedRecords(failingFirst, 2, 1, kI8, nullptr, infos), kCacheInvalidParameter);
}

// Switched off, the store to channel 1 is dropped and reads return 0 but deliver nothing.
// Switching on again serves channel 0's earlier record, while channel 1 stays 9.
TEST_F(CachedChannelData, SwitchedOffItNeitherStoresNorServesButKeepsItsRecords) {
  store(0, kI8, std::vector<double>{1});
  cache_.setEnabled(false);
  store(1, kI8, std::vector<double>{2});

  std::int8_t samples[2] = {9, 9};
  WaveformInfo infos[2] = {untouchedInfo(), untouchedInfo()};
  const std::uint32_t channels[] = {0, 1};
  EXPECT_EQ(cache_.readCachedRecords(channels, 2, 1, kI8, samples, infos), 0);
  EXPECT_EQ(samples[0], 9);
  EXPECT_EQ(infos[0].gain, kUntouched);

  cache_.setEnabled(true);
  EXPECT_EQ(cache_.readCachedRecords(channels, 2, 1, kI8, samples, infos), 0);
  EXPECT_EQ(samples[0], 1);
  EXPECT_EQ(samples[1], 9);
}

// Only 1, 2, 4 and 8 get a nonzero code. The store with type 1001 leaves no trace: the kI8 store
// after it is still accepted for the same channel, and a read asking for type 1000 delivers
// nothing.
TEST_F(CachedChannelData, DataTypesOutsideTheFourAreNeitherStoredNorServed) {
  EXPECT_EQ(tCachedChannelData::sampleTypeCode(1), 1);
  EXPECT_EQ(tCachedChannelData::sampleTypeCode(2), 2);
  EXPECT_EQ(tCachedChannelData::sampleTypeCode(4), 3);
  EXPECT_EQ(tCachedChannelData::sampleTypeCode(8), 4);
  for (std::int32_t other : {0, 3, 1000, 1003, -1}) EXPECT_EQ(tCachedChannelData::sampleTypeCode(other), 0);

  store(0, 1001, packed(kI16, {1, 2}), fetchedInfo(1));
  store(0, kI8, std::vector<double>{5});
  std::int8_t sample = 9;
  WaveformInfo info = untouchedInfo();
  const std::uint32_t channel = 0;
  EXPECT_EQ(cache_.readCachedRecords(&channel, 1, 1, 1000, &sample, &info), 0);
  EXPECT_EQ(sample, 9);
  EXPECT_EQ(cache_.readCachedRecords(&channel, 1, 1, kI8, &sample, &info), 0);
  EXPECT_EQ(sample, 5);
}

// Channel 0 is stored with count -1 and channel 1 with a null buffer and count 4.
TEST_F(CachedChannelData, BadCountsAndBuffersFromTheFetchAreNotTrusted) {
  // A negative count stores no samples; a null buffer with samples drops the channel.
  store(0, kI8, packed(kI8, {1, 2}), fetchedInfo(-1));
  store(1, kI8, std::vector<unsigned char>{}, fetchedInfo(4));
  std::int8_t samples[2] = {9, 9};
  WaveformInfo infos[2] = {untouchedInfo(), untouchedInfo()};
  const std::uint32_t channels[] = {0, 1};
  EXPECT_EQ(cache_.readCachedRecords(channels, 2, 1, kI8, samples, infos), 0);
  EXPECT_EQ(infos[0].actualSamples, 0);
  EXPECT_EQ(samples[0], 9);
  EXPECT_EQ(infos[1].gain, kUntouched);

  // A negative request count fails the read, but unlike a null buffer it does not block the read
  // after it.
  EXPECT_EQ(cache_.readCachedRecords(channels, 2, -1, kI8, samples, infos), kCacheInvalidParameter);
  EXPECT_EQ(cache_.readCachedRecords(channels, 2, 1, kI8, samples, infos), 0);
}

// != is true when any one of the five values differs and false for a key compared with itself.
TEST(MeasurementFetchKey, KeysDifferWhenAnyValueDiffers) {
  const wavexcommon::tMeasurementFetchKey key{{0, 1, 2, 3, 4}};
  EXPECT_FALSE(key != key);
  for (int i = 0; i < 5; ++i) {
    wavexcommon::tMeasurementFetchKey other = key;
    other.values[i] += 1;
    EXPECT_TRUE(key != other) << "value " << i;
  }
}

}  // namespace
