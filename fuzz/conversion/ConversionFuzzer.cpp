// Drives the fetch conversion with caller parameters and FIFO blocks taken from
// the input: data consumers of every output type bound to exact-size arrays,
// fed blocks of any length under each kernel set this CPU has, and whole
// fetch plans of the power-of-two strategy. Every output is compared with a
// plain sample-by-sample conversion of the same bytes written here.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/Exception.h"
#include "zusdo/fetch/DataConsumer.h"
#include "zusdo/fetch/FetchErrors.h"
#include "zusdo/fetch/KernelSet.h"
#include "zusdo/fetch/PowerOfTwoFetchStrategy.h"

namespace {

using zudatamanip::StaticCastModifier;
using zusdo::DataConsumer;
using zusdo::LeftShiftModifier;
using zusdo::RightShiftModifier;
using zusdo::ScalingCoefficients;
using zusdo::kernels::KernelSet;

// Aborting turns a failed expectation into a crash that the fuzzer records with the input that
// caused it.
void check(bool condition) {
  if (!condition) std::abort();
}

constexpr std::uint8_t kFill = 0xA5;  // bytes of a destination element never written

// Advances state by a fixed increment and scrambles the result; one seed always yields the same
// sequence, so filler bytes and replay cuts follow from the input alone.
std::uint64_t splitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Limits the kernels to each set in turn and keeps a set only if it then reports as active. At the
// end the limit is set back to the widest set in the list.
std::vector<KernelSet> availableKernelSets() {
  std::vector<KernelSet> sets;
  for (KernelSet set : {KernelSet::baseline, KernelSet::avx2, KernelSet::avx512}) {
    zusdo::kernels::limitKernelSet(set);
    if (zusdo::kernels::activeKernelSet() == set) sets.push_back(set);
  }
  zusdo::kernels::limitKernelSet(KernelSet::avx512);
  return sets;
}

// Probed once per process and reused by every input.
const std::vector<KernelSet>& kernelSets() {
  static const std::vector<KernelSet> sets = availableKernelSets();
  return sets;
}

// ---- The reference conversion: one raw sample at a time, no kernel involved.

std::int64_t rawAt(const std::uint8_t* p, unsigned width) {
  // Reads one little-endian raw sample as a signed value; bytes FF FF at width 2 give -1. Any
  // width other than 1, 2 or 4 reads 8 bytes.
  switch (width) {
    case 1: return static_cast<std::int8_t>(p[0]);
    case 2: {
      std::int16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case 4: {
      std::int32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    default: {
      std::int64_t v;
      std::memcpy(&v, p, 8);
      return v;
    }
  }
}

// The low bits of v that fit T, as T.
template <class T>
T lowBits(std::uint64_t v) {
  // Keeps the low sizeof(T) bytes, so lowBits<signed char>(0x1FF) gives 0xFF, which is -1.
  T out;
  std::memcpy(&out, &v, sizeof out);  // little-endian host: the first bytes are the low ones
  return out;
}

// There is no general case; each specialization below defines convert for one modifier type, and
// the entry parameter is that modifier's table entry.
template <class T, class Modifier>
struct Reference;

template <>
struct Reference<double, ScalingCoefficients> {
  // The multiply and the add are separate steps, so each one rounds on its own; r = -2, gain 0.5
  // and offset 1 give 0.0.
  static double convert(std::int64_t r, const ScalingCoefficients& c) {
    const double product = static_cast<double>(r) * c.gain;
    return product + c.offset;
  }
};

template <class T>
struct Reference<T, StaticCastModifier> {
  // The table entry plays no part: the raw value is truncated to T, so 300 into signed char gives
  // 44.
  static T convert(std::int64_t r, std::uint8_t) { return lowBits<T>(static_cast<std::uint64_t>(r)); }
};

template <class T>
struct Reference<T, LeftShiftModifier> {
  static T convert(std::int64_t r, std::int32_t shift) {
    // Only the low 32 bits of the raw value count, sign-extended. The shift is masked to 0..31, so
    // 32 acts as 0, 40 as 8 and -1 as 31. For example, r = -3 with shift 8 into short gives -768.
    const std::int64_t r32 = static_cast<std::int32_t>(lowBits<std::uint32_t>(static_cast<std::uint64_t>(r)));
    const std::uint64_t product = static_cast<std::uint64_t>(r32) * (std::uint64_t{1} << (shift & 31));
    return lowBits<T>(product);
  }
};

template <class T>
struct Reference<T, RightShiftModifier> {
  static T convert(std::int64_t r, std::int32_t shift) {
    const std::int64_t r32 = static_cast<std::int32_t>(lowBits<std::uint32_t>(static_cast<std::uint64_t>(r)));
    // For r32 = -5 and shift 1, d is 2 and q is -((5 + 1) / 2) = -3, which is floor(-2.5).
    const std::int64_t d = std::int64_t{1} << (shift & 31);
    // Division rounding toward minus infinity is what an arithmetic shift does.
    const std::int64_t q = r32 >= 0 ? r32 / d : -((-r32 + d - 1) / d);
    return lowBits<T>(static_cast<std::uint64_t>(q));
  }
};

// Equal bits; two NaNs count as equal whatever their payloads, which depend
// on the order the compiler gives a commutative operation's operands.
template <class T>
bool same(T a, T b) {
  // Outside NaNs the comparison is bitwise, so 0.0 and -0.0 count as different.
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(a) && std::isnan(b)) return true;
  }
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// True when every byte of the element still holds kFill, which means the consumer never wrote it.
bool isFill(const void* element, std::size_t bytes) {
  const auto* p = static_cast<const std::uint8_t*>(element);
  return std::all_of(p, p + bytes, [](std::uint8_t b) { return b == kFill; });
}

// ---- Destination arrays of exactly the capacity, so one element more is out of bounds.

template <class T>
struct Destinations {
  // arrays owns the storage; pointers holds the raw views in channel order that the consumer or
  // plan receives.
  std::vector<std::unique_ptr<T[]>> arrays;
  std::vector<void*> pointers;
  std::uint64_t capacity = 0;

  // Drops any previous arrays and gives each channel new storage of exactly samples elements
  // filled with kFill. Zero samples gives zero-length arrays, so any write at all goes out of
  // bounds.
  void allocate(std::size_t channels, std::uint64_t samples) {
    arrays.clear();
    pointers.clear();
    // Never a null array, even of zero channels: the consumer must see them bound.
    pointers.reserve(1);
    capacity = samples;
    for (std::size_t i = 0; i < channels; ++i) {
      arrays.emplace_back(new T[samples]);
      std::memset(static_cast<void*>(arrays.back().get()), kFill, samples * sizeof(T));
      pointers.push_back(arrays.back().get());
    }
  }
};

// A block the way a FIFO read hands it over: a heap buffer of its own length.
std::vector<std::uint8_t> makeBlock(FuzzedDataProvider& in, std::size_t length, std::uint64_t& rng) {
  // The first of three modes takes the input's bytes as they are, the second takes generator
  // bytes, and the third repeats a pattern from the input.
  std::vector<std::uint8_t> block(length);
  switch (in.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: {
      // ConsumeBytes returns fewer bytes when the input runs short; the rest of the block comes
      // from the generator.
      const std::vector<std::uint8_t> given = in.ConsumeBytes<std::uint8_t>(length);
      std::copy(given.begin(), given.end(), block.begin());
      for (std::size_t k = given.size(); k < length; ++k) block[k] = static_cast<std::uint8_t>(splitMix(rng));
      break;
    }
    case 1:
      // One 64-bit value per 8 bytes; the last step copies only what remains, e.g. 5 bytes of a
      // 13-byte block.
      for (std::size_t k = 0; k < length; k += 8) {
        const std::uint64_t v = splitMix(rng);
        std::memcpy(block.data() + k, &v, std::min<std::size_t>(8, length - k));
      }
      break;
    default: {
      // A repeated short pattern reaches the extremes of the raw range.
      std::uint8_t pattern[4];
      // A pattern of 1 to 4 bytes, repeated without regard to sample width.
      const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(1, 4);
      for (std::size_t k = 0; k < n; ++k) pattern[k] = in.ConsumeIntegral<std::uint8_t>();
      for (std::size_t k = 0; k < length; ++k) block[k] = pattern[k % n];
      break;
    }
  }
  return block;
}

// An empty vector's data() may be null; an empty block still comes from a real buffer.
const std::uint8_t* blockData(const std::vector<std::uint8_t>& block) {
  // Any non-null address serves, because a length of zero means the consumer should read none of
  // it.
  static const std::uint8_t kEmpty[1] = {0};
  return block.empty() ? kEmpty : block.data();
}

// Cases 2 and 3 both allow up to 6000 bytes, so half of all blocks may be long.
std::size_t blockLength(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return in.ConsumeIntegralInRange<std::size_t>(0, 16);
    case 1: return in.ConsumeIntegralInRange<std::size_t>(0, 300);
    default: return in.ConsumeIntegralInRange<std::size_t>(0, 6000);
  }
}

// Returns 0 when the call returns normally, or the code of a thrown zuerr::Exception, which must
// be nonzero; any other exception escapes and ends the run.
std::int32_t codeOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const zuerr::Exception& e) {
    check(e.status.code != 0);
    return e.status.code;
  }
  return 0;
}

// ---- Modifier tables from the input.

template <class Entry>
struct Entries;

template <>
struct Entries<ScalingCoefficients> {
  // Half the time a value from the list, otherwise any 64-bit pattern, so NaNs, infinities and
  // subnormals all occur.
  static double value(FuzzedDataProvider& in) {
    static const double kNice[] = {0.0, 1.0, -1.0, 0.5, 3.0517578125e-05, 0.1, 1.0 / 3.0, 1e308, -1e-310,
                                   INFINITY, NAN};
    if (in.ConsumeBool()) return kNice[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kNice) - 1)];
    const std::uint64_t bits = in.ConsumeIntegral<std::uint64_t>();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }
  static ScalingCoefficients make(FuzzedDataProvider& in) {
    // The gain is read from the input first, then the offset.
    const double gain = value(in);
    return {gain, value(in)};
  }
};

template <>
struct Entries<std::int32_t> {
  // Half the time a shift from the list, otherwise any 32-bit value, including negative ones.
  static std::int32_t make(FuzzedDataProvider& in) {
    // The strategy's shifts and others, including counts that wrap at 32.
    static const std::int32_t kShifts[] = {8, 16, 24, 0, 7, 15, 31, 32, 40, -1};
    if (in.ConsumeBool()) return kShifts[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kShifts) - 1)];
    return in.ConsumeIntegral<std::int32_t>();
  }
};

template <>
struct Entries<std::uint8_t> {
  static std::uint8_t make(FuzzedDataProvider& in) { return in.ConsumeIntegral<std::uint8_t>(); }
};

// ---- One consumer, fed from the input, against the reference.

struct ConsumerSetup {
  // Any value from 0 to 9 may arrive here, so widths the consumer must refuse are tested as well.
  unsigned rawBytes;
  std::uint32_t channels;
  std::uint64_t capacity;
  bool noTable;
};

// Wraps one consumer together with its destination arrays, a byte-for-byte copy of every block it
// accepted, and the counters it should report, so each consume can be checked right away.
template <class T, class Modifier>
class ConsumerRun {
 public:
  using Consumer = DataConsumer<T, Modifier>;
  using Table = typename Consumer::Table;
  using Ref = Reference<T, Modifier>;

  // table_ is declared before consumer_, so it is fully built when the consumer receives its
  // address; noTable passes null instead.
  ConsumerRun(const ConsumerSetup& setup, const Table& table)
      : setup_(setup), table_(table), consumer_(setup.rawBytes, setup.noTable ? nullptr : &table_) {}

  // Binds fresh arrays and resets the expected counters.
  void bind(std::uint32_t channels, std::uint64_t capacity) {
    // The arrays are allocated before init sees their pointers, and the stream is cleared because
    // samples from an earlier binding must not count toward the new arrays.
    channels_ = channels;
    destinations_.allocate(channels, capacity);
    consumer_.init(destinations_.pointers.data(), channels, capacity);
    stream_.clear();
    channelsWritten_ = 0;
    expectCounters();
  }

  // The code every consume of a block with a valid offset must give now.
  std::int32_t expectedCode(bool nullData, bool nullDestination) const {
    // The order decides which refusal wins: width, then missing buffers, then a short table, then
    // zero channels. With width 3 and null data, the width code comes back.
    const unsigned w = setup_.rawBytes;
    if (w != 1 && w != 2 && w != 4 && w != 8) return zusdo::kErrorConversionUnsupportedSampleWidth;
    if (nullData || nullDestination || setup_.noTable) return zusdo::kErrorConversionMissingBuffer;
    if (table_.size() < channels_) return zusdo::kErrorConversionShortModifierTable;
    if (channels_ == 0) return zusdo::kErrorConversionNoChannels;
    return 0;
  }

  // Feeds one block; the accepted bytes join the reference stream.
  void feed(const std::vector<std::uint8_t>& block, std::uint64_t offset, bool nullData, bool nullDestination) {
    const std::uint64_t length = block.size();
    void* saved = nullptr;
    // Blanks the last channel's pointer for this one call and restores it afterwards. The caller
    // offers this only when there is at least one channel.
    if (nullDestination) {
      saved = destinations_.pointers[channels_ - 1];
      destinations_.pointers[channels_ - 1] = nullptr;
    }
    const std::uint8_t* data = nullData ? nullptr : blockData(block);
    const std::int32_t code = codeOf([&] { consumer_.consume(data, length, offset); });
    if (nullDestination) destinations_.pointers[channels_ - 1] = saved;
    // An offset past the end is refused before every other check. channelsWritten_ is left as it
    // was, so the consumer's channel count must not change either.
    if (offset > length) {
      check(code == zuapalerr_invalidParameter);
    } else {
      const std::int32_t expected = expectedCode(nullData, nullDestination);
      check(code == expected);
      if (code == 0) {
        // The first offset bytes are skipped. A successful call reports every channel as written,
        // even when no whole sample arrived.
        stream_.insert(stream_.end(), block.begin() + static_cast<std::ptrdiff_t>(offset), block.end());
        channelsWritten_ = channels_;
      } else {
        channelsWritten_ = 0;
      }
    }
    expectCounters();
  }

  std::uint64_t expectedSamples() const {
    // Only whole interleaved groups count, capped at capacity: 3 channels of width 2 and 20 bytes
    // give 3 samples.
    const std::uint64_t groupBytes = std::uint64_t{channels_} * setup_.rawBytes;
    if (groupBytes == 0) return 0;
    return std::min<std::uint64_t>(destinations_.capacity, stream_.size() / groupBytes);
  }

  void expectCounters() const {
    // Starting from all ones, an out parameter the consumer failed to set cannot match.
    std::uint64_t channels = ~0ull;
    std::uint64_t samples = ~0ull;
    consumer_.getConsumed(&channels, &samples);
    check(samples == expectedSamples());
    check(samples <= destinations_.capacity);
    check(consumer_.writeIndex() == samples);
    check(channels == channelsWritten_);
  }

  // Written elements equal the reference conversion; the rest were never touched.
  void expectOutput() const {
    const std::uint64_t samples = expectedSamples();
    const std::size_t w = setup_.rawBytes;
    for (std::size_t i = 0; i < channels_; ++i) {
      const T* out = destinations_.arrays[i].get();
      for (std::uint64_t j = 0; j < samples; ++j) {
        // Samples are interleaved by channel: with 2 channels of width 2, sample 1 of channel 0
        // starts at byte 4.
        const std::uint8_t* raw = stream_.data() + (j * channels_ + i) * w;
        check(same(out[j], Ref::convert(rawAt(raw, static_cast<unsigned>(w)), table_[i])));
      }
      // Elements past the converted count must still hold kFill.
      for (std::uint64_t j = samples; j < destinations_.capacity; ++j) check(isFill(&out[j], sizeof(T)));
    }
  }

  // Feeds the accepted stream again, cut at other places, and expects the same arrays.
  void expectSameFromReplay(std::uint64_t seed, bool oneBlock) const {
    // Feeds the same bytes into a fresh run, either as one block or in cuts of 1 to 203 bytes. The
    // cuts need not fall on sample boundaries, so a sample split across blocks must convert as if
    // it arrived whole; the whole arrays, unwritten elements included, must match.
    ConsumerRun replay(setup_, table_);
    replay.bind(channels_, destinations_.capacity);
    std::uint64_t rng = seed;
    for (std::size_t at = 0; at < stream_.size();) {
      const std::size_t take =
          oneBlock ? stream_.size() : std::min<std::size_t>(stream_.size() - at, 1 + splitMix(rng) % 203);
      const std::vector<std::uint8_t> block(stream_.begin() + static_cast<std::ptrdiff_t>(at),
                                            stream_.begin() + static_cast<std::ptrdiff_t>(at + take));
      replay.feed(block, 0, false, false);
      at += take;
    }
    for (std::size_t i = 0; i < channels_; ++i) {
      for (std::uint64_t j = 0; j < destinations_.capacity; ++j) {
        check(same(replay.destinations_.arrays[i][j], destinations_.arrays[i][j]));
      }
    }
  }

  std::uint32_t channels() const { return channels_; }
  // True when a valid block would be accepted with the current width, table and channel count.
  bool accepts() const { return expectedCode(false, false) == 0; }

 private:
  ConsumerSetup setup_;
  Table table_;
  Consumer consumer_;
  Destinations<T> destinations_;
  std::uint32_t channels_ = 0;
  // Grows past capacity without bound; expectedSamples applies the cap.
  std::vector<std::uint8_t> stream_;  // bytes accepted since the last bind
  // Mirrors the channel count that getConsumed must report after the last consume.
  std::uint64_t channelsWritten_ = 0;
};

// Cases 2 and 3 both allow up to 1200, so small capacities come from cases 0 and 1 only.
std::uint64_t capacityFrom(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return in.ConsumeIntegralInRange<std::uint64_t>(0, 3);
    case 1: return in.ConsumeIntegralInRange<std::uint64_t>(0, 70);
    default: return in.ConsumeIntegralInRange<std::uint64_t>(0, 1200);
  }
}

std::uint32_t channelsFrom(FuzzedDataProvider& in) {
  // Powers of two appear twice to be chosen more often; 0 reaches the no-channels refusal.
  static const std::uint32_t kCounts[] = {1, 2, 4, 8, 1, 2, 4, 8, 3, 5, 6, 7, 16, 0};
  if (in.ConsumeIntegralInRange<int>(0, 7) != 0) {
    return kCounts[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kCounts) - 1)];
  }
  // One time in eight, any count from 0 to 17.
  return in.ConsumeIntegralInRange<std::uint32_t>(0, 17);
}

template <class T, class Modifier>
void fuzzConsumer(FuzzedDataProvider& in) {
  using Entry = typename zusdo::ModifierTable<Modifier>::Entry;
  ConsumerSetup setup{};
  // Widths 1 and 2 take 13 of 16 cases, 4 and 8 one each, and one case allows any width from 0 to
  // 9.
  switch (in.ConsumeIntegralInRange<int>(0, 15)) {
    case 0: setup.rawBytes = 4; break;
    case 1: setup.rawBytes = 8; break;
    case 2: setup.rawBytes = in.ConsumeIntegralInRange<unsigned>(0, 9); break;
    default: setup.rawBytes = in.ConsumeBool() ? 1 : 2; break;
  }
  setup.channels = channelsFrom(in);
  setup.capacity = capacityFrom(in);
  setup.noTable = in.ConsumeIntegralInRange<int>(0, 63) == 0;

  // One entry for every channel (a shared one takes the kernels' uniform
  // paths), now and then one too few.
  std::size_t entries = setup.channels;
  // One time in 32 the table is one entry short, which the consumer must refuse.
  if (entries > 0 && in.ConsumeIntegralInRange<int>(0, 31) == 0) --entries;
  std::vector<Entry> table;
  const bool uniform = in.ConsumeBool();
  // Read even when there are no entries, so the input is consumed the same way in every case.
  const Entry first = Entries<Entry>::make(in);
  for (std::size_t i = 0; i < entries; ++i) table.push_back(uniform || i == 0 ? first : Entries<Entry>::make(in));

  const std::vector<KernelSet>& sets = kernelSets();
  // The limit stays in force for the whole run, until the entry point resets it.
  const KernelSet set = sets[in.ConsumeIntegralInRange<std::size_t>(0, sets.size() - 1)];
  zusdo::kernels::limitKernelSet(set);

  ConsumerRun<T, Modifier> run(setup, table);
  run.bind(setup.channels, setup.capacity);
  std::uint64_t rng = in.ConsumeIntegral<std::uint64_t>();
  for (int op = 0; op < 24 && in.remaining_bytes() > 0; ++op) {
    // Case 0 rebinds, case 1 passes null data, case 2 blanks a destination, and the other 13 feed
    // a valid block. One time in four that block gets an offset of up to size + 2, so offsets past
    // the end occur.
    switch (in.ConsumeIntegralInRange<int>(0, 15)) {
      case 0:
        // The next record: new arrays, perhaps a new capacity or channel count.
        run.bind(in.ConsumeBool() ? channelsFrom(in) : run.channels(), capacityFrom(in));
        break;
      case 1: {
        const auto block = makeBlock(in, blockLength(in), rng);
        run.feed(block, 0, true, false);
        break;
      }
      case 2:
        if (run.channels() > 0) {
          const auto block = makeBlock(in, blockLength(in), rng);
          run.feed(block, 0, false, true);
        }
        break;
      default: {
        const auto block = makeBlock(in, blockLength(in), rng);
        std::uint64_t offset = 0;
        if (in.ConsumeIntegralInRange<int>(0, 3) == 0) {
          offset = in.ConsumeIntegralInRange<std::uint64_t>(0, block.size() + 2);
        }
        run.feed(block, offset, false, false);
        break;
      }
    }
  }
  run.expectOutput();
  // Replay only makes sense for a consumer that accepts blocks; the arrays it builds from the
  // accepted bytes must match under every kernel set the CPU has.
  if (!run.accepts()) return;
  // The same bytes under every kernel set, in one block and cut elsewhere.
  for (KernelSet other : sets) {
    zusdo::kernels::limitKernelSet(other);
    run.expectSameFromReplay(rng, false);
    run.expectSameFromReplay(rng, true);
  }
}

// ---- The strategy: grouping, records and conversion through the records.

struct Expectation {
  // The plan either returns records, throws std::out_of_range, or throws a zuerr::Exception with
  // errorCode.
  enum Kind { records, outOfRange, code } kind;
  std::int32_t errorCode;
};

Expectation expectedPlan(const zusdo::FetchParameters& p, const std::vector<ScalingCoefficients>& scaling,
                         bool pointers) {
  // The checks run in this order. Any mask bit above 31 gives out_of_range, as does a top channel
  // with no scaling entry: mask 0x10 with 4 entries has its top at index 4. An empty mask plans
  // nothing, and after that come the data type and the pointer checks.
  if ((p.channelMask >> 32) != 0) return {Expectation::outOfRange, 0};
  if (p.channelMask != 0 && 63 - __builtin_clzll(p.channelMask) >= static_cast<int>(scaling.size())) {
    return {Expectation::outOfRange, 0};
  }
  if (p.channelMask == 0) return {Expectation::records, 0};
  const std::int32_t t = p.dataType;
  if (t != 1 && t != 2 && t != 4 && t != 8) return {Expectation::code, zuapalerr_invalidParameter};
  if (p.numberOfRecords > 0 && !pointers) return {Expectation::code, zusdo::kErrorConversionMissingBuffer};
  return {Expectation::records, 0};
}

// Every group must be nonzero with a power-of-two size, sizes must strictly fall, and groups must
// be disjoint, with each group's lowest channel above the previous group's highest. Together they
// must cover the mask; channels 0, 1, 2, 4, 5 and 6 could be grouped as {0, 1, 2, 4} and then {5,
// 6}.
void checkGroups(std::uint64_t mask, const std::vector<std::uint32_t>& groups) {
  std::uint64_t seen = 0;
  int previousSize = 1 << 30;
  int previousTop = -1;
  for (std::uint32_t g : groups) {
    check(g != 0);
    const int size = __builtin_popcount(g);
    check((size & (size - 1)) == 0);
    check(size < previousSize);
    check(__builtin_ctz(g) > previousTop);  // concatenated, the channels ascend
    check((seen & g) == 0);
    seen |= g;
    previousSize = size;
    previousTop = 31 - __builtin_clz(g);
  }
  check(seen == mask);
}

// Output element for the strategy's choice of consumer, by the rule of each data type.
template <class T>
T strategyReference(std::int64_t r, unsigned rawBytes, const ScalingCoefficients& c) {
  if constexpr (std::is_same_v<T, double>) {
    return Reference<double, ScalingCoefficients>::convert(r, c);
  } else {
    // Integer outputs carry the raw sample in their top bits.
    const int shift = static_cast<int>(8 * sizeof(T)) - static_cast<int>(8 * rawBytes);
    if (shift >= 0) return Reference<T, LeftShiftModifier>::convert(r, shift);
    return Reference<T, RightShiftModifier>::convert(r, -shift);
  }
}

template <class T>
void convertThroughRecords(FuzzedDataProvider& in, const zusdo::FetchParameters& p,
                           const std::vector<ScalingCoefficients>& scaling,
                           std::vector<zusdo::FetchRecord>& records, std::vector<void*>& dataPointers,
                           std::uint64_t& rng) {
  // Only a width of 8 means 1 byte; 16 and every other value mean 2.
  const unsigned rawBytes = p.binarySampleWidth == 8 ? 1 : 2;
  std::size_t next = 0;
  for (zusdo::FetchRecord& record : records) {
    const std::size_t k = record.destinationCount();
    if (in.ConsumeBool()) {
      // Sometimes a count up to two above the plan's is set; the check below requires the record
      // to hold no more than the plan's count.
      record.setNumberOfSamples(in.ConsumeIntegral<std::uint64_t>() % (p.numberOfSamples + 3));
    }
    const std::uint64_t capacity = record.numberOfSamples();
    check(capacity <= p.numberOfSamples);
    zusdo::DataConsumerInterface* consumer = record.prepareConsumer();
    check(consumer == record.consumer());
    std::vector<std::uint8_t> stream;
    const int blocks = in.ConsumeIntegralInRange<int>(0, 4);
    for (int b = 0; b < blocks; ++b) {
      const auto block = makeBlock(in, blockLength(in), rng);
      const std::int32_t code = codeOf([&] { consumer->consume(blockData(block), block.size(), 0); });
      // The shared table holds numberOfChannels entries: a group wider than that is refused.
      const bool shortTable = p.dataType != zusdo::kFetchDataTypeDouble && p.numberOfChannels < k;
      check(code == (shortTable ? zusdo::kErrorConversionShortModifierTable : 0));
      if (code == 0) stream.insert(stream.end(), block.begin(), block.end());
    }
    // k is the group's channel count and is never 0 here, because checkGroups rejects empty
    // groups.
    const std::uint64_t samples = std::min<std::uint64_t>(capacity, stream.size() / (k * rawBytes));
    std::uint64_t channelsWritten = 0;
    std::uint64_t samplesWritten = 0;
    consumer->getConsumed(&channelsWritten, &samplesWritten);
    check(samplesWritten == samples);
    const std::uint32_t mask = static_cast<std::uint32_t>(record.channelMask());
    std::size_t i = 0;
    for (unsigned channel = 0; channel < 32; ++channel) {
      if (((mask >> channel) & 1u) == 0) continue;
      // Records use the destination arrays in order, k at a time, so next + i indexes this
      // record's i-th channel.
      const T* out = static_cast<const T*>(dataPointers[next + i]);
      check(out == record.destinations()[i]);
      // The check covers the full planned length, so samples past this record's own count must
      // also be untouched.
      for (std::uint64_t j = 0; j < p.numberOfSamples; ++j) {
        if (j < samples) {
          const std::int64_t r = rawAt(stream.data() + (j * k + i) * rawBytes, rawBytes);
          check(same(out[j], strategyReference<T>(r, rawBytes, scaling[channel])));
        } else {
          check(isFill(&out[j], sizeof(T)));
        }
      }
      ++i;
    }
    next += k;
  }
}

template <class T>
void fuzzPlanWithArrays(FuzzedDataProvider& in, zusdo::FetchParameters& p,
                        const std::vector<ScalingCoefficients>& scaling, bool withPointers, std::uint64_t& rng) {
  // One destination array and one info per selected channel per record, each of numberOfSamples
  // elements.
  const std::size_t channels = static_cast<std::size_t>(__builtin_popcountll(p.channelMask));
  const std::size_t waveforms = channels * static_cast<std::size_t>(p.numberOfRecords);
  Destinations<T> data;
  data.allocate(waveforms, p.numberOfSamples);
  std::vector<WaveformInfo> infos(waveforms);
  // Garbage the plan must clear.
  for (WaveformInfo& info : infos) std::memset(static_cast<void*>(&info), 0x5C, sizeof info);
  std::vector<WaveformInfo*> infoPointers;
  for (WaveformInfo& info : infos) infoPointers.push_back(&info);

  const Expectation expected = expectedPlan(p, scaling, withPointers);
  zusdo::FetchStateVector readPointers(32);
  zusdo::PowerOfTwoFetchStrategy strategy;
  std::vector<zusdo::FetchRecord> records;
  bool outOfRange = false;
  std::int32_t code = 0;
  try {
    records = strategy.planFetch(p, &readPointers, scaling, withPointers ? data.pointers.data() : nullptr,
                                 withPointers ? infoPointers.data() : nullptr);
  } catch (const std::out_of_range&) {
    outOfRange = true;
  } catch (const zuerr::Exception& e) {
    code = e.status.code;
  }
  // After an expected failure there is nothing more to check; only an expected plan goes on.
  switch (expected.kind) {
    case Expectation::outOfRange: check(outOfRange); return;
    case Expectation::code: check(!outOfRange && code == expected.errorCode); return;
    case Expectation::records: check(!outOfRange && code == 0); break;
  }

  const std::vector<std::uint32_t> groups = zusdo::PowerOfTwoFetchStrategy::groupChannels(p.channelMask);
  checkGroups(p.channelMask, groups);
  check(strategy.consumers().size() == groups.size());
  // Records go record by record, then group by group: with 2 groups and 3 records there are 6, and
  // n = 3 is group 1 of record firstRecord + 1.
  const std::size_t expectedRecords = groups.empty() ? 0 : groups.size() * p.numberOfRecords;
  check(records.size() == expectedRecords);
  std::size_t next = 0;
  for (std::size_t n = 0; n < records.size(); ++n) {
    const zusdo::FetchRecord& record = records[n];
    const std::size_t g = n % groups.size();
    check(record.recordNumber() == p.firstRecord + n / groups.size());
    check(record.channelMask() == groups[g]);
    check(record.consumer() == strategy.consumers()[g].get());
    check(record.numberOfSamples() == p.numberOfSamples);
    const std::size_t k = static_cast<std::size_t>(__builtin_popcount(groups[g]));
    check(record.destinationCount() == k && record.infos().size() == k && record.scaling()->size() == k);
    std::size_t i = 0;
    for (unsigned channel = 0; channel < 32; ++channel) {
      if (((groups[g] >> channel) & 1u) == 0) continue;
      check(record.destinations()[i] == data.pointers[next + i]);
      check(record.infos()[i] == infoPointers[next + i]);
      const ScalingCoefficients& c = (*record.scaling())[i];
      check(same(c.gain, scaling[channel].gain) && same(c.offset, scaling[channel].offset));
      const WaveformInfo& info = infos[next + i];
      // For double output the info has gain 1 and offset 0; for the other types it carries the
      // channel's scaling.
      const bool volts = p.dataType == zusdo::kFetchDataTypeDouble;
      check(same(info.gain, volts ? 1.0 : c.gain) && same(info.offset, volts ? 0.0 : c.offset));
      check(info.absoluteInitialX == 0.0 && info.relativeInitialX == 0.0 && info.xIncrement == 0.0);
      check(info.actualSamples == 0 && info.reserved1 == 0.0 && info.reserved2 == 0.0);
      ++i;
    }
    next += k;
  }
  // All waveforms must be used by the records, unless no records were planned.
  check(next == waveforms || records.empty());
  if (!records.empty()) convertThroughRecords<T>(in, p, scaling, records, data.pointers, rng);
}

void fuzzPlan(FuzzedDataProvider& in) {
  zusdo::FetchParameters p;
  switch (in.ConsumeIntegralInRange<int>(0, 15)) {
    // Only case 0 can set bits above 31, which the plan must refuse with out_of_range.
    case 0: p.channelMask = in.ConsumeIntegral<std::uint64_t>(); break;
    case 1: p.channelMask = 0; break;
    case 2: p.channelMask = 0xFFFFFFFFull; break;
    default: p.channelMask = in.ConsumeIntegral<std::uint32_t>(); break;
  }
  const std::uint64_t count = static_cast<std::uint64_t>(__builtin_popcountll(p.channelMask));
  p.numberOfChannels = count;
  // Usually the real channel count. One time in 16 it is any value up to 40, which can make the
  // shared table too short for a group.
  if (in.ConsumeIntegralInRange<int>(0, 15) == 0) p.numberOfChannels = in.ConsumeIntegralInRange<std::uint64_t>(0, 40);
  p.numberOfRecords = in.ConsumeIntegralInRange<std::uint64_t>(0, 3);
  p.firstRecord = in.ConsumeBool() ? in.ConsumeIntegral<std::uint64_t>() : in.ConsumeIntegralInRange<std::uint64_t>(0, 9);
  p.numberOfSamples = capacityFrom(in) / 4;
  static const std::int32_t kTypes[] = {1, 2, 4, 8};
  // One time in 16 the type is any value; every type other than 1, 2 and 4 uses double arrays
  // below, and expectedPlan expects a refusal for the unknown ones.
  p.dataType = in.ConsumeIntegralInRange<int>(0, 15) == 0 ? in.ConsumeIntegral<std::int32_t>()
                                                          : kTypes[in.ConsumeIntegralInRange<int>(0, 3)];
  p.binarySampleWidth = in.ConsumeIntegralInRange<int>(0, 15) == 0 ? in.ConsumeIntegral<std::int32_t>()
                                                                   : (in.ConsumeBool() ? 8 : 16);
  // Usually 32 entries; one time in 16 there are fewer, so a high channel may have no scaling.
  std::vector<ScalingCoefficients> scaling(in.ConsumeIntegralInRange<int>(0, 15) == 0
                                               ? in.ConsumeIntegralInRange<std::size_t>(0, 32)
                                               : 32);
  for (ScalingCoefficients& c : scaling) c = Entries<ScalingCoefficients>::make(in);
  p.scaling = scaling;
  const bool withPointers = in.ConsumeIntegralInRange<int>(0, 15) != 0;
  const std::vector<KernelSet>& sets = kernelSets();
  zusdo::kernels::limitKernelSet(sets[in.ConsumeIntegralInRange<std::size_t>(0, sets.size() - 1)]);
  std::uint64_t rng = in.ConsumeIntegral<std::uint64_t>();
  switch (p.dataType) {
    case 1: fuzzPlanWithArrays<signed char>(in, p, scaling, withPointers, rng); break;
    case 2: fuzzPlanWithArrays<short>(in, p, scaling, withPointers, rng); break;
    case 4: fuzzPlanWithArrays<int>(in, p, scaling, withPointers, rng); break;
    default: fuzzPlanWithArrays<double>(in, p, scaling, withPointers, rng); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // Six consumer pairings of output and modifier, and one case for the fetch plan.
  switch (in.ConsumeIntegralInRange<int>(0, 6)) {
    case 0: fuzzConsumer<double, ScalingCoefficients>(in); break;
    case 1: fuzzConsumer<signed char, StaticCastModifier>(in); break;
    case 2: fuzzConsumer<short, StaticCastModifier>(in); break;
    case 3: fuzzConsumer<short, LeftShiftModifier>(in); break;
    case 4: fuzzConsumer<int, LeftShiftModifier>(in); break;
    case 5: fuzzConsumer<signed char, RightShiftModifier>(in); break;
    default: fuzzPlan(in); break;
  }
  // The kernel limit persists after this input returns, so it is reset to the widest set for the
  // next one.
  zusdo::kernels::limitKernelSet(KernelSet::avx512);
  return 0;
}
