/*
 * Turns blocks of interleaved raw samples into one converted array per channel, carrying any
 * incomplete channel group over to the next block. consume checks the block offset and picks the
 * raw sample width, and consumeAs validates the binding through checkBinding. consumeAs then
 * completes the carried group, converts the whole groups and stores the new tail in carry_.
 * convert dispatches on the channel count to runFixed or to a strided pass per channel. runFixed
 * and deinterleave choose the converter form and the kernel. init must run before consume, because
 * it binds the destinations, resets the counters and sizes carry_.
 */
#include "zusdo/fetch/DataConsumer.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

#include "zusdo/fetch/Avx2Kernels.h"
#include "zusdo/fetch/DeinterleaveKernels.h"
#include "zusdo/fetch/FetchErrors.h"
#include "zusdo/fetch/KernelSet.h"
#include "zusdo/fetch/WideKernels.h"

namespace zusdo {

namespace {

// Compares entries 1 to count-1 against entry 0, so a count of 0 or 1 yields true; checkBinding
// has ensured the table holds at least count entries.
template <class Entry>
bool allEqual(const std::vector<Entry>& table, std::size_t count) noexcept {
  for (std::size_t i = 1; i < count; ++i) {
    if (!(table[i] == table[0])) {
      return false;
    }
  }
  return true;
}

// Expands the index pack into one Converter per channel, built from table entries 0 to C-1.
template <class Conv, std::size_t C, class Table, std::size_t... I>
kernels::PerChannel<Conv, C> perChannel(const Table& table, std::index_sequence<I...>) noexcept {
  return kernels::PerChannel<Conv, C>{{Conv(table[I])...}};
}

// The wide kernels de-interleave; a single channel converts as fast with the
// baseline loop, which stores with less penalty to an unaligned destination.
template <class Raw, std::size_t C>
constexpr bool kWideKernels =
    (kernels::wide::kAvailable || kernels::avx2::kAvailable) && sizeof(Raw) <= 2 && C > 1;

// The kernel set to convert with: the active one where a wide kernel exists.
template <class Raw, std::size_t C>
kernels::KernelSet kernelSetFor() noexcept {
  if constexpr (kWideKernels<Raw, C>) {
    return kernels::activeKernelSet();
  } else {
    return kernels::KernelSet::baseline;
  }
}

// The de-interleave measured fastest for the CPU, the sample width and the channel count.
template <class T, class Raw, std::size_t C, class Convs>
void deinterleave(const std::uint8_t* s, std::size_t n, T* const* d, const Convs& cv) noexcept {
  // One channel whose conversion copies the raw bits is a plain copy; memcpy
  // streams it faster than a loop of the build's vector width.
  if constexpr (C == 1 && kernels::kCopies<T, Raw, std::decay_t<decltype(cv[0])>>) {
    // d[0] already points at the write index; for example, 100 int16 samples copy 200 bytes.
    std::memcpy(d[0], s, n * sizeof(Raw));
    return;
  }
  if constexpr (kWideKernels<Raw, C>) {
    // The baseline case falls through to the portable kernels below.
    switch (kernelSetFor<Raw, C>()) {
      case kernels::KernelSet::avx512:
        kernels::wide::deinterleave<T, Raw, C>(s, n, d, cv);
        return;
      case kernels::KernelSet::avx2:
        kernels::avx2::deinterleave<T, Raw, C>(s, n, d, cv);
        return;
      case kernels::KernelSet::baseline:
        break;
    }
  }
  // Only 16-bit samples in 4 or 8 channels split by pairs; 8-bit samples and 1 or 2 channels use
  // the fixed kernels.
  if constexpr (C >= 4 && sizeof(Raw) == 2) {
    kernels::deinterleaveByPairs<T, Raw, C>(s, n, d, cv);
  } else {
    kernels::deinterleaveFixed<T, Raw, C>(s, n, d, cv);
  }
}

// Fills the fixed kernel's converters from the table, or uses one converter
// for all channels where the table lets it.
template <class T, class Modifier, class Raw, std::size_t C>
void runFixed(const std::uint8_t* source, std::size_t samples, T* const* d,
              const std::vector<typename ModifierTable<Modifier>::Entry>& table) noexcept {
  using Conv = kernels::Converter<T, Modifier>;
  // Only the shift modifiers get the uniform path; scaling and cast tables always take per-channel
  // converters.
  if constexpr (std::is_same_v<Modifier, LeftShiftModifier> || std::is_same_v<Modifier, RightShiftModifier>) {
    if (allEqual(table, C)) {
      const auto uniform = [&](auto conv) noexcept {
        // Narrowing several channels converts the contiguous stream first, so fewer bytes pass
        // through the de-interleave shuffles.
        if constexpr (sizeof(T) < sizeof(Raw) && C > 1) {
          if constexpr (kWideKernels<Raw, C>) {
            switch (kernelSetFor<Raw, C>()) {
              case kernels::KernelSet::avx512:
                kernels::wide::narrowThenDeinterleave<T, Raw, C>(source, samples, d, conv);
                return;
              case kernels::KernelSet::avx2:
                kernels::avx2::narrowThenDeinterleave<T, Raw, C>(source, samples, d, conv);
                return;
              case kernels::KernelSet::baseline:
                break;
            }
          }
          kernels::narrowThenDeinterleave<T, Raw, C>(source, samples, d, conv);
        } else {
          deinterleave<T, Raw, C>(source, samples, d, kernels::Uniform<decltype(conv)>{conv});
        }
      };
      // Masking with 31 matches Converter's own masking; an entry of 40 gives 8 and selects
      // FixedShift 8, which is the same result Converter(40) would produce.
      switch (table[0] & 31) {
        case 8:
          uniform(kernels::FixedShift<T, Modifier, 8>{});
          return;
        case 16:
          uniform(kernels::FixedShift<T, Modifier, 16>{});
          return;
        case 24:
          uniform(kernels::FixedShift<T, Modifier, 24>{});
          return;
        default:
          uniform(Conv(table[0]));
          return;
      }
    }
  }
  // One channel needs one converter, and Uniform exposes it so that deinterleave can recognise a
  // plain copy.
  if constexpr (C == 1) {
    deinterleave<T, Raw, 1>(source, samples, d, kernels::Uniform<Conv>{Conv(table[0])});
  } else {
    deinterleave<T, Raw, C>(source, samples, d, perChannel<Conv, C>(table, std::make_index_sequence<C>{}));
  }
}

}  // namespace

template <class T, class Modifier>
DataConsumer<T, Modifier>::DataConsumer(std::uint32_t rawSampleBytes, const Table* table)
    : rawSampleBytes_(rawSampleBytes), table_(table) {}

template <class T, class Modifier>
void DataConsumer<T, Modifier>::init(void** destinations, std::uint32_t channelCount,
                                     std::uint64_t samplesPerChannel) {
  destinations_ = destinations;
  channelCount_ = channelCount;
  samplesPerChannel_ = samplesPerChannel;
  // Rebinding restarts the stream, so no carried bytes or counts from a previous acquisition
  // survive.
  writeIndex_ = 0;
  channelsWritten_ = 0;
  samplesConsumed_ = 0;
  carryBytes_ = 0;
  // A raw sample is at most 8 bytes wide; reserving here keeps consume free of allocation.
  const std::size_t groupBytes = static_cast<std::size_t>(channelCount) * 8u;
  // carry_ only grows, so a later init with fewer channels reuses the existing storage.
  if (carry_.size() < groupBytes) {
    carry_.resize(groupBytes);
  }
}

template <class T, class Modifier>
void DataConsumer<T, Modifier>::getConsumed(std::uint64_t* channelsWritten,
                                            std::uint64_t* samplesWritten) const {
  // Either output may be null to skip it.
  if (channelsWritten != nullptr) {
    *channelsWritten = channelsWritten_;
  }
  if (samplesWritten != nullptr) {
    *samplesWritten = samplesConsumed_;
  }
}

template <class T, class Modifier>
void DataConsumer<T, Modifier>::consume(const std::uint8_t* data, std::uint64_t length,
                                        std::uint64_t offset) {
  // This keeps length - offset from wrapping; for example, length 100 with offset 4 passes 96
  // bytes starting at data + 4.
  if (offset > length) {
    raiseBlockOffsetError();
  }
  std::int32_t error = 0;
  switch (rawSampleBytes_) {
    case 1:
      // A null block stays null, so checkBinding reports a missing buffer instead of offsetting a
      // null pointer.
      error = consumeAs<std::int8_t>(data == nullptr ? nullptr : data + offset, length - offset);
      break;
    case 2:
      error = consumeAs<std::int16_t>(data == nullptr ? nullptr : data + offset, length - offset);
      break;
    case 4:
      error = consumeAs<std::int32_t>(data == nullptr ? nullptr : data + offset, length - offset);
      break;
    case 8:
      error = consumeAs<std::int64_t>(data == nullptr ? nullptr : data + offset, length - offset);
      break;
    default:
      error = kErrorConversionUnsupportedSampleWidth;
      break;
  }
  // channelsWritten_ is cleared before raising, so getConsumed reports no channels for a failed
  // block.
  if (error != 0) {
    channelsWritten_ = 0;
    raiseConversionError(error);
  }
}

template <class T, class Modifier>
std::int32_t DataConsumer<T, Modifier>::checkBinding(const std::uint8_t* data) const noexcept {
  // The checks run in order and the first failure wins; with a null table and zero channels, the
  // missing buffer is reported.
  if (data == nullptr || destinations_ == nullptr || table_ == nullptr) {
    return kErrorConversionMissingBuffer;
  }
  for (std::uint64_t i = 0; i < channelCount_; ++i) {
    if (destinations_[i] == nullptr) {
      return kErrorConversionMissingBuffer;
    }
  }
  // An index equal to the capacity is allowed: the arrays are full and further data is dropped.
  if (writeIndex_ > samplesPerChannel_) {
    return kErrorConversionBeyondArray;
  }
  if (table_->size() < channelCount_) {
    return kErrorConversionShortModifierTable;
  }
  if (channelCount_ == 0) {
    return kErrorConversionNoChannels;
  }
  return 0;
}

template <class T, class Modifier>
template <class Raw>
std::int32_t DataConsumer<T, Modifier>::consumeAs(const std::uint8_t* bytes, std::uint64_t length) {
  const std::int32_t error = checkBinding(bytes);
  if (error != 0) {
    return error;
  }
  // For example, 4 channels of int16 make 8-byte groups.
  const std::size_t groupBytes = static_cast<std::size_t>(channelCount_) * sizeof(Raw);
  std::uint64_t written = 0;

  // Once the arrays are full, leftover bytes must not complete a group that has no room.
  if (writeIndex_ >= samplesPerChannel_) {
    carryBytes_ = 0;
  }
  // For example, with 8-byte groups, 3 carried bytes and a 10-byte block, 5 bytes are taken to
  // complete the group and 5 remain.
  if (carryBytes_ > 0) {
    const std::size_t take =
        static_cast<std::size_t>(std::min<std::uint64_t>(groupBytes - carryBytes_, length));
    std::memcpy(carry_.data() + carryBytes_, bytes, take);
    carryBytes_ += take;
    bytes += take;
    length -= take;
    // The block ended inside the group, so no sample is counted; the call still succeeds.
    if (carryBytes_ < groupBytes) {
      channelsWritten_ = channelCount_;
      return 0;
    }
    convert<Raw>(carry_.data(), 1);
    carryBytes_ = 0;
    ++writeIndex_;
    written = 1;
  }

  const std::uint64_t groups = length / groupBytes;
  // Groups beyond the remaining capacity are dropped.
  const std::uint64_t samples = std::min(groups, samplesPerChannel_ - writeIndex_);
  convert<Raw>(bytes, static_cast<std::size_t>(samples));
  writeIndex_ += samples;
  written += samples;
  // The tail is kept only when no group was dropped and room remains; for example, 21 bytes of
  // 8-byte groups leave 2 groups and a 5-byte tail. The tail is shorter than a group, so it fits
  // in carry_.
  if (samples == groups && writeIndex_ < samplesPerChannel_) {
    carryBytes_ = static_cast<std::size_t>(length - groups * groupBytes);
    std::memcpy(carry_.data(), bytes + groups * groupBytes, carryBytes_);
  }
  // The count includes the group completed from the carry.
  samplesConsumed_ += written;
  channelsWritten_ = channelCount_;
  return 0;
}

template <class T, class Modifier>
template <class Raw>
void DataConsumer<T, Modifier>::convert(const std::uint8_t* source, std::size_t samples) noexcept {
  // The clamp at capacity can give zero samples to convert.
  if (samples == 0) {
    return;
  }
  // d is filled only for at most 8 channels; the default branch indexes destinations_ directly.
  T* d[8];
  const std::size_t channels = static_cast<std::size_t>(channelCount_);
  const Table& table = *table_;
  if (channels <= 8) {
    for (std::size_t i = 0; i < channels; ++i) {
      d[i] = static_cast<T*>(destinations_[i]) + writeIndex_;
    }
  }
  // Channel counts of 3, 5, 6, 7 or more than 8 take the strided path.
  switch (channels) {
    case 1:
      runFixed<T, Modifier, Raw, 1>(source, samples, d, table);
      return;
    case 2:
      runFixed<T, Modifier, Raw, 2>(source, samples, d, table);
      return;
    case 4:
      runFixed<T, Modifier, Raw, 4>(source, samples, d, table);
      return;
    case 8:
      runFixed<T, Modifier, Raw, 8>(source, samples, d, table);
      return;
    default:
      // Channel i starts i samples into the first group and advances by a whole group per sample.
      for (std::size_t i = 0; i < channels; ++i) {
        kernels::deinterleaveStrided<T, Raw>(source + i * sizeof(Raw), samples, channels,
                                             static_cast<T*>(destinations_[i]) + writeIndex_,
                                             kernels::Converter<T, Modifier>(table[i]));
      }
      return;
  }
}

// These instantiations match the extern declarations in the header, so other units do not
// instantiate the template.
template class DataConsumer<double, ScalingCoefficients>;
template class DataConsumer<signed char, zudatamanip::StaticCastModifier>;
template class DataConsumer<short, zudatamanip::StaticCastModifier>;
template class DataConsumer<short, LeftShiftModifier>;
template class DataConsumer<int, LeftShiftModifier>;
template class DataConsumer<signed char, RightShiftModifier>;

}  // namespace zusdo
