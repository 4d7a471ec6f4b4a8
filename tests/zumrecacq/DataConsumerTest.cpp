/*
 * Checks DataConsumer, which splits an interleaved stream of raw samples, 1 to 8 bytes each, into
 * one destination array per channel and converts each sample through that channel's modifier table
 * entry. Every result is compared with zutest::Reference. Bench owns one consumer, its table and
 * guarded destination arrays, and the check templates drive it through channel counts, block
 * splits, long records and destination offsets. forEachKernelSet repeats the long-record and
 * offset checks under each kernel set the CPU has. The remaining tests cover partial groups, full
 * destinations, offsets, rebinding with init, and refused blocks with the error elaboration they
 * carry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/jsonz/jsonz.h"
#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/Exception.h"
#include "zumrecacq/RawStream.h"
#include "zusdo/fetch/DataConsumer.h"
#include "zusdo/fetch/FetchErrors.h"
#include "zusdo/fetch/KernelSet.h"

namespace {

using zudatamanip::StaticCastModifier;
using zusdo::DataConsumer;
using zusdo::LeftShiftModifier;
using zusdo::RightShiftModifier;
using zusdo::ScalingCoefficients;

// One consumer bound to its own destination arrays of `capacity` samples, each
// followed by guard elements that must never be written.
template <class T, class Modifier>
struct Bench {
  // Elements after the capacity that must still hold kFill when a check ends.
  static constexpr std::size_t kGuard = 4;
  static constexpr T kFill = static_cast<T>(0x5A);

  // Declared before consumer, so the table is filled from entries before the consumer is built
  // with its address. The consumer reads its entries from there.
  typename DataConsumer<T, Modifier>::Table table;
  DataConsumer<T, Modifier> consumer;
  std::vector<std::vector<T>> arrays;
  std::vector<void*> pointers;
  // The number of samples per channel given to init, i.e. how many the consumer may write.
  std::size_t capacity;

  Bench(unsigned rawBytes, typename DataConsumer<T, Modifier>::Table entries, std::size_t channels,
        std::size_t samplesPerChannel)
      : table(std::move(entries)), consumer(rawBytes, &table), capacity(samplesPerChannel) {
    // Each array is the capacity plus kGuard, but init below is given only the capacity, so
    // writing a guard element would be a conversion fault.
    arrays.assign(channels, std::vector<T>(samplesPerChannel + kGuard, kFill));
    for (auto& a : arrays) {
      pointers.push_back(a.data());
    }
    consumer.init(pointers.data(), static_cast<std::uint32_t>(channels), samplesPerChannel);
  }

  // The second output of getConsumed: samples written per channel so far.
  std::uint64_t samplesWritten() const {
    std::uint64_t channels = 0;
    std::uint64_t samples = 0;
    consumer.getConsumed(&channels, &samples);
    return samples;
  }
  std::uint64_t channelsWritten() const {
    std::uint64_t channels = 0;
    // A null pointer for the output that is not wanted, as the calls here pass it.
    consumer.getConsumed(&channels, nullptr);
    return channels;
  }
};

// For each entry type, varied gives one entry per channel, all different. Each element of shared
// becomes a whole table repeating that entry on every channel.
template <class Entry>
struct TableOf;

template <>
struct TableOf<ScalingCoefficients> {
  // Channel i gets {0.5 + i, -1 + 0.25 i}; for example, channel 2 gets {2.5, -0.5}.
  static std::vector<ScalingCoefficients> varied(std::size_t n) {
    std::vector<ScalingCoefficients> t;
    for (std::size_t i = 0; i < n; ++i) {
      t.push_back({0.5 + static_cast<double>(i), -1.0 + 0.25 * static_cast<double>(i)});
    }
    return t;
  }
  // Coefficients whose products round, so a fused multiply-add would show.
  static std::vector<ScalingCoefficients> shared() { return {{0.1, 1.0 / 3.0}, {3.0517578125e-05, -0.7}}; }
};

template <>
struct TableOf<std::uint8_t> {
  // Static casts take no parameter, so all entries are zero, and shared adds no tables.
  static std::vector<std::uint8_t> varied(std::size_t n) { return std::vector<std::uint8_t>(n, 0); }
  static std::vector<std::uint8_t> shared() { return {}; }
};

template <>
struct TableOf<std::int32_t> {
  // A different shift per channel, including counts that wrap at 32.
  static std::vector<std::int32_t> varied(std::size_t n) {
    std::vector<std::int32_t> t;
    for (std::size_t i = 0; i < n; ++i) {
      // (i * 5) % 40 gives 0, 5, …, 35 for channels 0 to 7, and channel 8 starts again at 0.
      t.push_back(static_cast<std::int32_t>((i * 5) % 40));
    }
    return t;
  }
  // The shifts the strategy uses, none, one inside a 16-bit sample's high
  // byte, and one that wraps at 32.
  static std::vector<std::int32_t> shared() { return {8, 16, 24, 0, 12, 35}; }
};

template <class T, class Modifier>
void expectConverted(const Bench<T, Modifier>& b, const std::vector<std::int64_t>& samples,
                     std::size_t count) {
  using Ref = zutest::Reference<T, Modifier>;
  const std::size_t channels = b.arrays.size();
  for (std::size_t i = 0; i < channels; ++i) {
    for (std::size_t j = 0; j < count; ++j) {
      // The stream is interleaved, so sample j of channel i is at j * channels + i. With three
      // channels, sample 2 of channel 1 is at index 7.
      const T expected = Ref::convert(samples[j * channels + i], b.table[i]);
      ASSERT_EQ(b.arrays[i][j], expected) << "channel " << i << " sample " << j;
    }
    // Everything from count on must keep kFill: unwritten capacity and guard elements alike.
    for (std::size_t j = count; j < b.arrays[i].size(); ++j) {
      // The parentheses keep the comma in the template arguments from splitting the macro's
      // arguments.
      ASSERT_EQ(b.arrays[i][j], (Bench<T, Modifier>::kFill)) << "channel " << i << " untouched " << j;
    }
  }
}

// Every channel count through one block: the unrolled counts, the walking
// fallback, every raw width, with per-channel and (for shifts) shared table entries.
template <class T, class Modifier>
void checkChannelCounts() {
  using Entry = typename zusdo::ModifierTable<Modifier>::Entry;
  for (unsigned rawBytes : {1u, 2u, 4u, 8u}) {
    for (std::size_t channels : {1u, 2u, 3u, 4u, 5u, 8u, 16u}) {
      // The first table is per channel; each shared entry adds one more table using that entry on
      // every channel.
      std::vector<std::vector<Entry>> tables{TableOf<Entry>::varied(channels)};
      for (const Entry& entry : TableOf<Entry>::shared()) {
        tables.emplace_back(channels, entry);
      }
      for (std::size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE("raw bytes " + std::to_string(rawBytes) + ", channels " + std::to_string(channels) +
                     (t == 0 ? ", per-channel entries" : ", shared entry " + std::to_string(t)));
        // Two whole chunks of the vectorised loop and a tail.
        const std::size_t perChannel = 150;
        Bench<T, Modifier> b(rawBytes, tables[t], channels, perChannel);
        // The seed depends on the channel count, so each count sees different data.
        const auto samples = zutest::randomSamples(perChannel * channels, rawBytes, 7 + channels);
        const auto bytes = zutest::rawStream(samples, rawBytes);
        // One block holding the whole record.
        b.consumer.consume(bytes.data(), bytes.size(), 0);
        EXPECT_EQ(b.samplesWritten(), perChannel);
        EXPECT_EQ(b.channelsWritten(), channels);
        expectConverted(b, samples, perChannel);
      }
    }
  }
}

// Feeds one record in blocks of every length from 1 to 64 bytes and compares
// each outcome with the record fed as one block, with room for the whole
// record and with room for only part of it.
template <class T, class Modifier>
void checkSplits() {
  using Entry = typename zusdo::ModifierTable<Modifier>::Entry;
  for (unsigned rawBytes : {1u, 2u}) {
    for (std::size_t channels : {1u, 2u, 3u, 4u, 8u}) {
      const std::size_t perChannel = 23;
      // A trailing incomplete group as a partial acquisition leaves it.
      const std::size_t sampleCount = perChannel * channels + channels - 1;
      const auto samples = zutest::randomSamples(sampleCount, rawBytes, 11 * channels + rawBytes);
      const auto bytes = zutest::rawStream(samples, rawBytes);
      // 25 samples leave room for the whole record; 23 / 2 = 11 cuts it off.
      for (std::size_t capacity : {perChannel + 2, perChannel / 2}) {
        const auto table = TableOf<Entry>::varied(channels);
        Bench<T, Modifier> whole(rawBytes, table, channels, capacity);
        whole.consumer.consume(bytes.data(), bytes.size(), 0);
        // The whole-record run sets the reference; a cut run must reproduce its counts and arrays
        // exactly, guard elements included.
        ASSERT_EQ(whole.samplesWritten(), std::min(perChannel, capacity));
        for (std::size_t block = 1; block <= 64; ++block) {
          SCOPED_TRACE("raw bytes " + std::to_string(rawBytes) + ", channels " + std::to_string(channels) +
                       ", capacity " + std::to_string(capacity) + ", block " + std::to_string(block));
          Bench<T, Modifier> cut(rawBytes, table, channels, capacity);
          for (std::size_t at = 0; at < bytes.size(); at += block) {
            const std::size_t end = std::min(bytes.size(), at + block);
            // Each block is a buffer of its own, as the FIFO reads hand them over.
            const std::vector<std::uint8_t> chunk(bytes.begin() + at, bytes.begin() + end);
            cut.consumer.consume(chunk.data(), chunk.size(), 0);
          }
          ASSERT_EQ(cut.samplesWritten(), whole.samplesWritten());
          ASSERT_EQ(cut.arrays, whole.arrays);
        }
      }
    }
  }
}

// Runs each kernel set this CPU has, the baseline first; restores the widest at the end.
void forEachKernelSet(const std::function<void(const std::string&)>& run) {
  using zusdo::kernels::KernelSet;
  struct Restore {
    // A destructor, so the widest limit is restored even when run exits early.
    ~Restore() { zusdo::kernels::limitKernelSet(KernelSet::avx512); }
  } restore;
  const std::pair<KernelSet, const char*> sets[] = {
      {KernelSet::baseline, "baseline kernels"},
      {KernelSet::avx2, "AVX2 kernels"},
      {KernelSet::avx512, "AVX-512 kernels"},
  };
  for (const auto& [set, name] : sets) {
    zusdo::kernels::limitKernelSet(set);
    // The CPU lacks this set, so limiting falls back to another one, which is skipped here rather
    // than run twice.
    if (zusdo::kernels::activeKernelSet() != set) {
      continue;
    }
    run(name);
  }
}

// Records long enough for the wide kernels' staged runs and their tails, fed
// in blocks whose odd length starts the kernels at every alignment.
template <class T, class Modifier>
void checkLongRecords(const std::string& kernelSet) {
  using Entry = typename zusdo::ModifierTable<Modifier>::Entry;
  for (unsigned rawBytes : {1u, 2u}) {
    for (std::size_t channels : {1u, 2u, 4u, 8u}) {
      std::vector<std::vector<Entry>> tables{TableOf<Entry>::varied(channels)};
      for (const Entry& entry : TableOf<Entry>::shared()) {
        tables.emplace_back(channels, entry);
      }
      for (std::size_t t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE(kernelSet + ", raw bytes " + std::to_string(rawBytes) + ", channels " +
                     std::to_string(channels) + ", table " + std::to_string(t));
        // 1100 samples per channel is long enough for the wide kernels' staged runs and their
        // tails.
        const std::size_t perChannel = 1100;
        Bench<T, Modifier> b(rawBytes, tables[t], channels, perChannel);
        const auto samples = zutest::randomSamples(perChannel * channels, rawBytes, 5 + channels);
        const auto bytes = zutest::rawStream(samples, rawBytes);
        // With 2-byte samples on 8 channels, the 35200 bytes become eight blocks of 4097 and one
        // of 2424.
        for (std::size_t at = 0; at < bytes.size(); at += 4097) {
          b.consumer.consume(bytes.data() + at, std::min<std::size_t>(4097, bytes.size() - at), 0);
        }
        EXPECT_EQ(b.samplesWritten(), perChannel);
        expectConverted(b, samples, perChannel);
      }
    }
  }
}

}  // namespace

TEST(DataConsumer, EveryKernelSetConvertsLongRecordsExactly) {
  forEachKernelSet([](const std::string& set) {
    checkLongRecords<double, ScalingCoefficients>(set);
    // One call per type and modifier pairing, as in the other tests below.
    checkLongRecords<signed char, StaticCastModifier>(set);
    checkLongRecords<short, StaticCastModifier>(set);
    checkLongRecords<short, LeftShiftModifier>(set);
    checkLongRecords<int, LeftShiftModifier>(set);
    checkLongRecords<signed char, RightShiftModifier>(set);
  });
}

// The wide kernels pick their stores by where each destination lies in a cache
// line: every channel gets a different offset from a 64-byte boundary, and the
// offsets walk through a whole line. The byte before and after each
// destination must stay untouched.
template <class T, class Modifier>
void checkEveryOffset(const std::string& kernelSet, unsigned rawBytes,
                      typename zusdo::ModifierTable<Modifier>::Entry entry) {
  // Elements per 64-byte line: 64 for signed char, 32 for short, 16 for int.
  constexpr std::size_t kLine = 64 / sizeof(T);
  constexpr std::size_t kSamples = 300;
  constexpr T kFill = static_cast<T>(0x5A);
  for (std::size_t channels : {2u, 4u, 8u}) {
    const std::vector<typename zusdo::ModifierTable<Modifier>::Entry> table(channels, entry);
    const auto samples = zutest::randomSamples(kSamples * channels, rawBytes, 11 + channels);
    const auto bytes = zutest::rawStream(samples, rawBytes);
    std::vector<T> expected(kSamples * channels);
    for (std::size_t k = 0; k < expected.size(); ++k) {
      // The reference is built once per channel count and reused for every offset.
      expected[k] = zutest::Reference<T, Modifier>::convert(samples[k], table[k % channels]);
    }
    for (std::size_t first = 0; first < kLine; ++first) {
      SCOPED_TRACE(kernelSet + ", raw bytes " + std::to_string(rawBytes) + ", channels " +
                   std::to_string(channels) + ", first offset " + std::to_string(first));
      std::vector<std::vector<T>> arrays;
      std::vector<void*> pointers;
      std::vector<T*> at;
      for (std::size_t c = 0; c < channels; ++c) {
        // Rounding data + kLine down to a 64-byte boundary leaves at least one element before
        // line. The 3 * kLine length leaves room for the largest offset, kSamples samples and the
        // trailing element checked below.
        arrays.emplace_back(kSamples + 3 * kLine, kFill);
        const auto base = reinterpret_cast<std::uintptr_t>(arrays.back().data() + kLine);
        T* line = reinterpret_cast<T*>(base & ~std::uintptr_t{63});
        // Each channel is moved kLine / 2 + 1 further along the line. For signed char with first
        // 0, channels 0 to 3 sit at 0, 33, 2 and 35.
        at.push_back(line + (first + c * (kLine / 2 + 1)) % kLine);
        pointers.push_back(at.back());
      }
      DataConsumer<T, Modifier> consumer(rawBytes, &table);
      consumer.init(pointers.data(), static_cast<std::uint32_t>(channels), kSamples);
      consumer.consume(bytes.data(), bytes.size(), 0);
      for (std::size_t c = 0; c < channels; ++c) {
        std::vector<T> want(kSamples);
        for (std::size_t j = 0; j < kSamples; ++j) {
          want[j] = expected[j * channels + c];
        }
        EXPECT_EQ(std::vector<T>(at[c], at[c] + kSamples), want) << "channel " << c;
        // The elements just outside each destination must keep kFill.
        EXPECT_EQ(at[c][-1], kFill) << "channel " << c;
        EXPECT_EQ(at[c][kSamples], kFill) << "channel " << c;
      }
    }
  }
}

TEST(DataConsumer, EveryKernelSetWritesDestinationsAtAnyOffsetInALine) {
  forEachKernelSet([](const std::string& set) {
    // The entries are shift counts or zero, applied to 1- or 2-byte raw samples.
    checkEveryOffset<signed char, StaticCastModifier>(set, 1, 0);
    checkEveryOffset<short, StaticCastModifier>(set, 2, 0);
    checkEveryOffset<signed char, RightShiftModifier>(set, 2, 8);
    checkEveryOffset<signed char, RightShiftModifier>(set, 2, 4);
    checkEveryOffset<short, LeftShiftModifier>(set, 1, 8);
    checkEveryOffset<int, LeftShiftModifier>(set, 2, 16);
  });
}

TEST(DataConsumer, EveryInstanceConvertsEveryChannelCount) {
  checkChannelCounts<double, ScalingCoefficients>();
  checkChannelCounts<signed char, StaticCastModifier>();
  checkChannelCounts<short, StaticCastModifier>();
  checkChannelCounts<short, LeftShiftModifier>();
  checkChannelCounts<int, LeftShiftModifier>();
  checkChannelCounts<signed char, RightShiftModifier>();
}

TEST(DataConsumer, BlocksEndingInsideAGroupOrASampleAreJoinedToTheNextBlock) {
  checkSplits<double, ScalingCoefficients>();
  checkSplits<signed char, StaticCastModifier>();
  checkSplits<short, StaticCastModifier>();
  checkSplits<short, LeftShiftModifier>();
  checkSplits<int, LeftShiftModifier>();
  checkSplits<signed char, RightShiftModifier>();
}

TEST(DataConsumer, SevenBytesOfTwoWideChannelsWriteOneSampleAndKeepTheRest) {
  // Two channels with a capacity of 4 and a zero entry each.
  Bench<short, StaticCastModifier> b(2, {0, 0}, 2, 4);
  const auto bytes = zutest::rawStream({1, 2, 3, 4}, 2);
  // A group is 4 bytes, so 7 bytes give one whole group plus channel 0's next sample and one byte
  // of channel 1.
  b.consumer.consume(bytes.data(), 7, 0);
  EXPECT_EQ(b.samplesWritten(), 1u);
  EXPECT_EQ(b.consumer.writeIndex(), 1u);
  // The eighth byte completes the second group.
  b.consumer.consume(bytes.data() + 7, 1, 0);
  EXPECT_EQ(b.samplesWritten(), 2u);
  expectConverted(b, {1, 2, 3, 4}, 2);
}

TEST(DataConsumer, FullDestinationsTakeNoMoreSamples) {
  // A capacity of 3 against 10 samples, i.e. 5 groups.
  Bench<short, StaticCastModifier> b(2, {0, 0}, 2, 3);
  const auto samples = zutest::randomSamples(10, 2, 3);
  const auto bytes = zutest::rawStream(samples, 2);
  b.consumer.consume(bytes.data(), bytes.size(), 0);
  EXPECT_EQ(b.samplesWritten(), 3u);
  // Full destinations take nothing from a second block.
  b.consumer.consume(bytes.data(), bytes.size(), 0);
  EXPECT_EQ(b.samplesWritten(), 3u);
  EXPECT_EQ(b.channelsWritten(), 2u);
  expectConverted(b, samples, 3);
}

TEST(DataConsumer, OffsetSkipsTheLeadingBytesOfTheBlock) {
  Bench<signed char, StaticCastModifier> b(1, {0}, 1, 8);
  const auto bytes = zutest::rawStream({9, 9, 9, -1, 5, 7}, 1);
  // The offset 3 skips the three 9s, leaving -1, 5, 7.
  b.consumer.consume(bytes.data(), bytes.size(), 3);
  EXPECT_EQ(b.samplesWritten(), 3u);
  expectConverted(b, {-1, 5, 7}, 3);
}

TEST(DataConsumer, InitRebindsAndResetsTheCounters) {
  Bench<short, StaticCastModifier> b(2, {0, 0}, 2, 4);
  // Group 0 is written and sample 3 stays pending.
  const auto first = zutest::rawStream({1, 2, 3}, 2);  // ends inside a group
  b.consumer.consume(first.data(), first.size(), 0);
  b.consumer.init(b.pointers.data(), 2, 4);
  EXPECT_EQ(b.samplesWritten(), 0u);
  EXPECT_EQ(b.channelsWritten(), 0u);
  // The incomplete group of the previous record must not leak into this one.
  const auto second = zutest::rawStream({10, 20}, 2);
  b.consumer.consume(second.data(), second.size(), 0);
  EXPECT_EQ(b.samplesWritten(), 1u);
  // 10 lands in channel 0, so the pending sample 3 was discarded and did not take channel 0's
  // place.
  EXPECT_EQ(b.arrays[0][0], 10);
  EXPECT_EQ(b.arrays[1][0], 20);
}

TEST(DataConsumer, RefusedBlocksLeaveTheCountersAsTheyWere) {
  struct Case {
    const char* name;
    std::int32_t code;
    bool kernel;  // the kernel refused, so channelsWritten drops to 0
  };
  const std::vector<std::int64_t> samples{1, 2, 3, 4};
  const auto bytes = zutest::rawStream(samples, 2);
  const Case cases[] = {
      {"offset beyond the block", zuapalerr_invalidParameter, false},
      {"no source", zusdo::kErrorConversionMissingBuffer, true},
      {"null destination", zusdo::kErrorConversionMissingBuffer, true},
      {"no modifier table", zusdo::kErrorConversionMissingBuffer, true},
      {"fewer table entries than channels", zusdo::kErrorConversionShortModifierTable, true},
      {"zero channels", zusdo::kErrorConversionNoChannels, true},
      {"raw sample of 3 bytes", zusdo::kErrorConversionUnsupportedSampleWidth, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    // Only this case uses a 3-byte raw width.
    const unsigned rawBytes = name == "raw sample of 3 bytes" ? 3 : 2;
    std::vector<std::uint8_t> table = {0, 0};
    std::vector<short> a(4), b(4);
    void* pointers[] = {a.data(), b.data()};
    DataConsumer<short, StaticCastModifier> consumer(rawBytes,
                                                     name == "no modifier table" ? nullptr : &table);
    consumer.init(pointers, 2, 4);
    // A valid block is consumed first so that the counters are non-zero before the refusal; 4
    // samples give 2 per channel.
    if (rawBytes == 2 && name != "no modifier table") {
      consumer.consume(bytes.data(), bytes.size(), 0);
    }
    std::uint64_t before = 0;
    std::uint64_t channelsBefore = 0;
    consumer.getConsumed(&channelsBefore, &before);
    // Each fault is introduced after the first block, so the consumer already holds progress.
    if (name == "null destination") {
      pointers[1] = nullptr;
    } else if (name == "fewer table entries than channels") {
      table.pop_back();
    } else if (name == "zero channels") {
      // Rebinding with zero channels resets the counters, so they are read again.
      consumer.init(pointers, 0, 4);
      consumer.getConsumed(&channelsBefore, &before);
    }
    try {
      if (name == "offset beyond the block") {
        // An offset of 3 lies past a 2-byte block.
        consumer.consume(bytes.data(), 2, 3);
      } else {
        consumer.consume(name == "no source" ? nullptr : bytes.data(), bytes.size(), 0);
      }
      // Reached only if consume accepted the block.
      ADD_FAILURE() << "no exception";
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(e.status.code, c.code);
    }
    std::uint64_t after = 0;
    std::uint64_t channelsAfter = 0;
    consumer.getConsumed(&channelsAfter, &after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(consumer.writeIndex(), before);
    // A refused kernel leaves channelsWritten at 0; the offset check refuses before it and keeps
    // the old count.
    EXPECT_EQ(channelsAfter, c.kernel ? 0u : channelsBefore);
  }
}

namespace {

// The raising site's "file" and "line" as written into the elaboration, which
// depend on the build; the rest of the text is compared whole.
std::string siteOf(const char* json) {
  // The missing defaults are an empty file and line -1.
  std::size_t length = 0;
  const char* file = jsonz_getString(jsonz_findMember(json, "file"), "", &length);
  const std::int32_t line = jsonz_getInt(jsonz_findMember(json, "line"), -1);
  // Rebuilds the "file" and "line" fragment from the elaboration's own values, so that the rest of
  // the text can be compared exactly.
  return "\"file\":\"" + std::string(file, length) + "\",\"line\":" + std::to_string(line);
}

// Returns the JSON text of the thrown status; if nothing is thrown, the text "no exception" makes
// the comparison fail.
std::string elaborationOf(const std::function<void()>& raise) {
  try {
    raise();
  } catch (const zuerr::Exception& e) {
    return e.status.jsonText();
  }
  return "no exception";
}

}  // namespace

TEST(DataConsumer, RefusalsCarryTheirElaboration) {
  std::vector<std::uint8_t> table{0};
  std::vector<short> a(4);
  void* pointers[] = {a.data()};
  DataConsumer<short, StaticCastModifier> consumer(2, &table);
  consumer.init(pointers, 1, 4);
  const std::uint8_t bytes[4] = {};

  // Offset 3 lies past a 2-byte block, so consume refuses with invalidParameter and a zusdo_debug
  // message.
  const std::string offset = elaborationOf([&] { consumer.consume(bytes, 2, 3); });
  EXPECT_EQ(offset, "{\"error_constant\":\"zuapalerr_invalidParameter\"," + siteOf(offset.c_str()) +
                        ",\"component\":\"zu4410api\","
                        "\"zusdo_debug\":\"strategy array offset is greater than array size\"}");

  // A null source gives the generic "error" constant with translator fields and no zusdo_debug
  // member.
  const std::string missing = elaborationOf([&] { consumer.consume(nullptr, 4, 0); });
  EXPECT_EQ(missing, "{\"error_constant\":\"error\"," + siteOf(missing.c_str()) +
                         ",\"component\":\"zu4410api\",\"translator\":\"mxlator_zu4410API\","
                         "\"translator_info\":{\"is_debug\":\"0\",\"version\":1,\"ordered_data\":[]}}");
}
