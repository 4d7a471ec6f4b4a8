/*
 * Keeps one copy of a fetched record per channel in a red-black tree keyed by channel number, and
 * hands it back later in another sample type. cacheRecords copies each record's info and samples,
 * cut to kMaxCachedSamples, into a heap Record. The first store fixes the sample type for the
 * whole cache. readCachedRecords looks each channel up with find and calls convert, which picks a
 * convertSamples instance from the stored and requested type codes and rescales gain and offset so
 * that sample * gain + offset keeps about its value. A failure still in stickyStatus_ when a call
 * ends is returned at once by every later read until clear.
 */
#include "wavexCommon/tCachedChannelData.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

#include "wavexSDI/utilities/DriverErrors.h"

namespace wavexcommon {

// Equal only when all five positions match; the 64-bit values are compared whole.
bool tMeasurementFetchKey::operator==(const tMeasurementFetchKey& other) const noexcept {
  for (int i = 0; i < 5; ++i) {
    if (values[i] != other.values[i]) return false;
  }
  return true;
}

struct tCachedChannelData::Record {
  rbtree_Node node;  // first: the tree hands out node addresses
  // Tree key; there is at most one record per channel, because cacheRecords removes the old record
  // before inserting a new one.
  std::uint32_t channel;
  WaveformInfo info;
  unsigned char* samples;  // owned; null for a record without samples
};

namespace {

// Bytes per sample for a code from sampleTypeCode: 1, 2 and 4 for the integer codes 1 to 3, 8 for
// the double code 4, and 0 otherwise.
std::size_t sampleWidth(std::int32_t typeCode) noexcept {
  switch (typeCode) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 8;
    default: return 0;
  }
}

// Real samples are spread over the integer range around the centre of [min(0, m), max(0, M)].
template <typename T>
constexpr double requantiseDivisor() noexcept {
  // For int16 the divisor is 65534: samples from -1.0 to 3.0 give a step of 4/65534 and a centre
  // of 1.0, so 3.0 maps to 32767 and -1.0 to -32767.
  return 2.0 * static_cast<double>(std::numeric_limits<T>::max());
}

template <typename T>
T truncateInto(double value) noexcept {
  // Outside values arise only from infinities and NaN among the samples; they must not reach
  // an out-of-range conversion.
  if (!(value == value)) return 0;
  // Clamp instead of casting, because converting a double beyond the target range is undefined
  // behaviour.
  if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  return static_cast<T>(value);
}

template <typename From, typename To>
void convertSamples(const From* in, To* out, std::size_t n, WaveformInfo& info) noexcept {
  // Same type: a plain copy, and gain and offset stay as stored.
  if constexpr (std::is_same<From, To>::value) {
    if (n > 0) std::memcpy(out, in, n * sizeof(To));
  } else if constexpr (std::is_same<To, double>::value) {
    // The scale is applied to every sample here, so the delivered info must then say gain 1 and
    // offset 0.
    for (std::size_t k = 0; k < n; ++k) out[k] = static_cast<double>(in[k]) * info.gain + info.offset;
    info.gain = 1.0;
    info.offset = 0.0;
  } else if constexpr (std::is_same<From, double>::value) {
    double maximum = 0.0;
    double minimum = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
      if (in[k] > maximum) maximum = in[k];
      if (in[k] < minimum) minimum = in[k];
    }
    double step = (maximum - minimum) / requantiseDivisor<To>();
    // With every sample 0, or no samples, the range is empty; a step of 1 avoids a division by
    // zero and yields gain 1 and offset 0.
    if (step == 0.0) step = 1.0;
    const double centre = (maximum + minimum) * 0.5;
    for (std::size_t k = 0; k < n; ++k) out[k] = truncateInto<To>((in[k] - centre) / step);
    info.gain = step;
    info.offset = centre;
  } else {
    // The shift is the width difference in bits: int8 to int16 gives 8, int32 to int8 gives -24.
    constexpr int shift = 8 * (static_cast<int>(sizeof(To)) - static_cast<int>(sizeof(From)));
    if constexpr (shift > 0) {
      constexpr std::int64_t factor = std::int64_t{1} << shift;
      // Widening moves each sample into the high bits: int8 -3 becomes int16 -768, and the gain is
      // divided by 256 to keep the value.
      for (std::size_t k = 0; k < n; ++k) out[k] = static_cast<To>(static_cast<std::int64_t>(in[k]) * factor);
      info.gain /= static_cast<double>(factor);
    } else {
      // Arithmetic shift: the high part of a negative sample stays negative.
      for (std::size_t k = 0; k < n; ++k) out[k] = static_cast<To>(in[k] >> -shift);
      // For int32 to int8 the gain grows by 2^24; the low bits dropped by the shift are lost.
      info.gain *= static_cast<double>(std::int64_t{1} << -shift);
    }
  }
}

template <typename From>
void convertFrom(const void* in, std::int32_t toType, void* out, std::size_t n, WaveformInfo& info) noexcept {
  const From* from = static_cast<const From*>(in);
  switch (toType) {
    case 1: convertSamples(from, static_cast<std::int8_t*>(out), n, info); break;
    case 2: convertSamples(from, static_cast<std::int16_t*>(out), n, info); break;
    case 3: convertSamples(from, static_cast<std::int32_t*>(out), n, info); break;
    case 4: convertSamples(from, static_cast<double*>(out), n, info); break;
    default: break;
  }
}

void convert(std::int32_t fromType, const void* in, std::int32_t toType, void* out, std::size_t n,
             WaveformInfo& info) noexcept {
  // The stored type picks From here and the requested type picks To in convertFrom; an unknown
  // code on either side leaves the output and info untouched.
  switch (fromType) {
    case 1: convertFrom<std::int8_t>(in, toType, out, n, info); break;
    case 2: convertFrom<std::int16_t>(in, toType, out, n, info); break;
    case 3: convertFrom<std::int32_t>(in, toType, out, n, info); break;
    case 4: convertFrom<double>(in, toType, out, n, info); break;
    default: break;
  }
}

}  // namespace

// Comparator for rbtree_insert: a strict order by channel number, read through the Record that
// starts at the node's address.
bool tCachedChannelData::channelBefore(const rbtree_Node* inserted, const rbtree_Node* inTree,
                                       void* /*context*/) noexcept {
  static_assert(std::is_standard_layout<Record>::value, "a record is reached from its tree node by address");
  return reinterpret_cast<const Record*>(inserted)->channel < reinterpret_cast<const Record*>(inTree)->channel;
}

tCachedChannelData::tCachedChannelData() noexcept : records_{0, nullptr} {}

tCachedChannelData::~tCachedChannelData() { clear(); }

std::int32_t tCachedChannelData::sampleTypeCode(std::int32_t dataType) noexcept {
  switch (dataType) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 8: return 4;
    default: return 0;
  }
}

// Removes, and so frees, each node that rbtree_step returns before stepping again, until the step
// yields none.
void tCachedChannelData::clear() noexcept {
  while (rbtree_Node* first = rbtree_step(&records_, nullptr, 1)) remove(reinterpret_cast<Record*>(first));
  // With no records left, the next store may fix a different sample type.
  cachedType_ = 0;
  stickyStatus_ = 0;
}

// Descends from the root, taking child[1] toward higher channel numbers; returns null when the
// channel has no record.
tCachedChannelData::Record* tCachedChannelData::find(std::uint32_t channel) const noexcept {
  const rbtree_Node* node = records_.root;
  while (node != nullptr) {
    const Record* record = reinterpret_cast<const Record*>(node);
    if (record->channel == channel) return const_cast<Record*>(record);
    node = node->child[record->channel < channel ? 1 : 0];
  }
  return nullptr;
}

// The node lives inside the record, so it has to leave the tree before the memory is freed.
void tCachedChannelData::remove(Record* record) noexcept {
  rbtree_erase(&record->node);
  delete[] record->samples;
  delete record;
}

void tCachedChannelData::cacheRecords(const std::uint32_t* channels, std::size_t channelCount,
                                      std::int32_t dataType, const void* const* sampleBuffers,
                                      const WaveformInfo* infos) noexcept {
  const std::int32_t typeCode = sampleTypeCode(dataType);
  // Each refusal returns before anything changes: the cache type is not fixed and no old record is
  // dropped.
  if (!enabled_ || sampleBuffers == nullptr || infos == nullptr || typeCode == 0) return;
  // All records share one sample type; a store in any other type is ignored until clear resets
  // cachedType_.
  if (cachedType_ != 0 && cachedType_ != typeCode) return;
  if (channelCount > 0 && channels == nullptr) return;
  cachedType_ = typeCode;
  const std::size_t width = sampleWidth(typeCode);

  for (std::size_t i = 0; i < channelCount; ++i) {
    // The old record goes first, so a channel skipped below ends up with no record at all.
    if (Record* old = find(channels[i])) remove(old);

    // A negative count is no count at all: read as unsigned it would copy the maximum.
    const std::int32_t actual = infos[i].actualSamples;
    // For example, 500000 samples are cut to 300000 and -5 becomes 0, so a record holds at most
    // 300000 * 8 bytes.
    const std::uint32_t count = actual <= 0 ? 0u
                                            : static_cast<std::uint32_t>(actual) > kMaxCachedSamples
                                                  ? kMaxCachedSamples
                                                  : static_cast<std::uint32_t>(actual);
    if (count > 0 && sampleBuffers[i] == nullptr) continue;

    // The method is noexcept, so allocation failure is checked as null instead of caught.
    Record* record = new (std::nothrow) Record{};
    unsigned char* samples = count > 0 ? new (std::nothrow) unsigned char[count * width] : nullptr;
    // The half-made pair is freed, the error is kept, and the remaining channels are not stored;
    // this channel's old record is already gone.
    if (record == nullptr || (count > 0 && samples == nullptr)) {
      delete[] samples;
      delete record;
      stickyStatus_ = wavexsdi::kErrorOutOfMemory;
      return;
    }
    record->channel = channels[i];
    record->info = infos[i];
    // The stored info gives the count actually held after the cut.
    record->info.actualSamples = static_cast<std::int32_t>(count);
    record->samples = samples;
    if (count > 0) std::memcpy(samples, sampleBuffers[i], count * width);
    rbtree_insert(&records_, &record->node, channelBefore, nullptr);
  }
}

std::int32_t tCachedChannelData::readCachedRecords(const std::uint32_t* channels, std::size_t channelCount,
                                                   std::int32_t samplesPerRecord, std::int32_t dataType,
                                                   void* buffer, WaveformInfo* infos) noexcept {
  // A kept failure is returned before anything else is checked, even while the cache is off.
  if (stickyStatus_ < 0) return stickyStatus_;
  const std::int32_t typeCode = sampleTypeCode(dataType);
  // With nothing cached, the current status is returned and the outputs are left alone.
  if (!enabled_ || typeCode == 0 || cachedType_ == 0) return stickyStatus_;
  if (samplesPerRecord < 0 || (channelCount > 0 && (channels == nullptr || infos == nullptr))) {
    return wavexsdi::kErrorInvalidParameter;
  }
  const std::size_t width = sampleWidth(typeCode);
  const std::size_t perRecord = static_cast<std::size_t>(samplesPerRecord);

  for (std::size_t i = 0; i < channelCount; ++i) {
    Record* record = find(channels[i]);
    if (record == nullptr) continue;
    WaveformInfo& info = infos[i];
    // Starts from the stored scale, which convert then adjusts for the requested type.
    info.gain = record->info.gain;
    info.offset = record->info.offset;
    info.actualSamples = 0;
    // At most samplesPerRecord samples: a 300000-sample record read with 1000 gives 1000, and a
    // 200-sample one gives 200.
    const std::size_t n = std::min(perRecord, static_cast<std::size_t>(record->info.actualSamples));
    if (n > 0 && (buffer == nullptr || record->samples == nullptr)) {
      stickyStatus_ = wavexsdi::kErrorInvalidParameter;
      continue;
    }
    // Also without samples the conversion sets the gain and offset of the requested type.
    void* out = n > 0 ? static_cast<unsigned char*>(buffer) + i * perRecord * width : nullptr;
    convert(cachedType_, record->samples, typeCode, out, n, info);
    // Success resets the status, so an earlier channel's failure in the same call is dropped and
    // only the last channel's outcome is returned.
    stickyStatus_ = 0;
    info.absoluteInitialX = record->info.absoluteInitialX;
    info.relativeInitialX = record->info.relativeInitialX;
    info.xIncrement = record->info.xIncrement;
    info.reserved1 = record->info.reserved1;
    info.reserved2 = record->info.reserved2;
    info.actualSamples = static_cast<std::int32_t>(n);
  }
  return stickyStatus_;
}

}  // namespace wavexcommon
