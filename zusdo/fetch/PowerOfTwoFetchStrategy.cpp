/*
 * Plans a fetch by splitting the channel mask into power-of-two groups and building each group's
 * scaling list plus the shift or cast tables the integer consumers use. It then creates one
 * consumer per group and emits one FetchRecord per record and group, record-major. The records and
 * consumers point into this object's vectors, which planFetch rebuilds.
 */
#include "zusdo/fetch/PowerOfTwoFetchStrategy.h"

#include <bitset>

#include "zusdo/fetch/DataConsumer.h"
#include "zusdo/fetch/FetchErrors.h"

namespace zusdo {

namespace {

constexpr unsigned kMaxChannels = 32;

std::uint32_t rawSampleBytesOf(const FetchParameters& params) noexcept {
  // Any width other than 8 counts as two bytes.
  return params.binarySampleWidth == 8 ? 1u : 2u;
}

template <class Entry>
void sizeTable(std::vector<Entry>& table, std::uint64_t channels, Entry fill) {
  // Tables are sized by all fetched channels, not per group, and every consumer of a type shares
  // one; e.g. 3 channels with fill 8 give {8, 8, 8}.
  table.assign(static_cast<std::size_t>(channels), fill);
}

}  // namespace

std::vector<std::uint32_t> PowerOfTwoFetchStrategy::groupChannels(std::uint64_t channelMask) {
  // Setting each requested bit on a 32-bit set refuses channels the board cannot have.
  std::bitset<kMaxChannels> remaining;
  for (unsigned bit = 0; bit < 64; ++bit) {
    if ((channelMask >> bit) & 1u) {
      remaining.set(bit);
    }
  }
  std::vector<std::uint32_t> groups;
  std::size_t count = remaining.count();
  // Each set bit of the channel count, highest first, gives one group of that size, taken from the
  // lowest remaining channels. Example: channels 1, 2, 4, 5 and 6 (count 5 = 4 + 1) give
  // 0b0110110, then 0b1000000.
  for (std::size_t size = std::size_t{1} << (kMaxChannels - 1); size != 0 && count != 0; size >>= 1) {
    if ((count & size) == 0) {
      continue;
    }
    std::uint32_t group = 0;
    std::size_t taken = 0;
    for (unsigned channel = 0; channel < kMaxChannels && taken < size; ++channel) {
      if (remaining.test(channel)) {
        remaining.reset(channel);
        group |= std::uint32_t{1} << channel;
        ++taken;
      }
    }
    groups.push_back(group);
    count = remaining.count();
  }
  return groups;
}

std::unique_ptr<DataConsumerInterface> PowerOfTwoFetchStrategy::makeConsumer(const FetchParameters& params,
                                                                             std::size_t group) {
  const std::uint32_t rawBytes = rawSampleBytesOf(params);
  const bool narrow = rawBytes == 1;
  switch (params.dataType) {
    case kFetchDataTypeDouble:
      return std::make_unique<DataConsumer<double, ScalingCoefficients>>(rawBytes, &groupScaling_[group]);
    case kFetchDataTypeInt8:
      if (narrow) {
        return std::make_unique<DataConsumer<signed char, zudatamanip::StaticCastModifier>>(rawBytes,
                                                                                            &castTable_);
      }
      return std::make_unique<DataConsumer<signed char, RightShiftModifier>>(rawBytes, &rightShifts_);
    case kFetchDataTypeInt16:
      if (narrow) {
        return std::make_unique<DataConsumer<short, LeftShiftModifier>>(rawBytes, &leftShifts_);
      }
      return std::make_unique<DataConsumer<short, zudatamanip::StaticCastModifier>>(rawBytes, &castTable_);
    case kFetchDataTypeInt32:
      return std::make_unique<DataConsumer<int, LeftShiftModifier>>(rawBytes, &leftShifts_);
    default:
      // raiseUnsupportedDataType never returns, so no value is needed after it.
      raiseUnsupportedDataType();
  }
}

std::vector<FetchRecord> PowerOfTwoFetchStrategy::planFetch(
    const FetchParameters& params, FetchStateVector* readPointers,
    const std::vector<ScalingCoefficients>& scalingByChannel, void* const* dataPointers,
    WaveformInfo* const* infoPointers) {
  const std::vector<std::uint32_t> groups = groupChannels(params.channelMask);

  // Consumers are dropped first, since each points into groupScaling_ or a table.
  consumers_.clear();
  groupScaling_.clear();
  groupScaling_.reserve(groups.size());
  for (std::uint32_t group : groups) {
    std::vector<ScalingCoefficients> scaling;
    for (unsigned channel = 0; channel < kMaxChannels; ++channel) {
      if ((group >> channel) & 1u) {
        // Ascending channel order makes entry i of the group's list match the group's i-th
        // destination and info.
        scaling.push_back(scalingByChannel.at(channel));
      }
    }
    groupScaling_.push_back(std::move(scaling));
  }

  // Integer outputs are aligned to the top bit of the output type.
  const bool narrow = rawSampleBytesOf(params) == 1;
  switch (params.dataType) {
    // Table values are shift counts that put the raw sample's top bit on the output's top bit:
    // 16-bit raw into int8 drops 8 bits, and 8-bit raw into int32 moves up 24. Same-width cases
    // use a cast table of zeros.
    case kFetchDataTypeInt8:
      if (narrow) {
        sizeTable<std::uint8_t>(castTable_, params.numberOfChannels, 0);
      } else {
        sizeTable<std::int32_t>(rightShifts_, params.numberOfChannels, 8);
      }
      break;
    case kFetchDataTypeInt16:
      if (narrow) {
        sizeTable<std::int32_t>(leftShifts_, params.numberOfChannels, 8);
      } else {
        sizeTable<std::uint8_t>(castTable_, params.numberOfChannels, 0);
      }
      break;
    case kFetchDataTypeInt32:
      sizeTable<std::int32_t>(leftShifts_, params.numberOfChannels, narrow ? 24 : 16);
      break;
    default:
      break;
  }

  for (std::size_t g = 0; g < groups.size(); ++g) {
    consumers_.push_back(makeConsumer(params, g));
  }

  std::vector<FetchRecord> records;
  // An empty mask or zero records returns no records before the pointer arrays are checked, though
  // consumers and tables are still rebuilt.
  if (groups.empty() || params.numberOfRecords == 0) {
    return records;
  }
  if (dataPointers == nullptr || infoPointers == nullptr) {
    raiseConversionError(kErrorConversionMissingBuffer);
  }
  records.reserve(static_cast<std::size_t>(params.numberOfRecords) * groups.size());
  std::size_t next = 0;
  for (std::uint64_t r = 0; r < params.numberOfRecords; ++r) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
      // next walks both pointer arrays record-major. Groups of 4 and 1 over two records take
      // slices [0,4), [4,5), [5,9) and [9,10).
      const std::size_t k = groupScaling_[g].size();
      std::vector<void*> destinations(dataPointers + next, dataPointers + next + k);
      std::vector<WaveformInfo*> infos(infoPointers + next, infoPointers + next + k);
      next += k;
      // Record numbers count from firstRecord, and all records of a group share its scaling list
      // and consumer.
      records.emplace_back(params.firstRecord + r, std::move(destinations), std::move(infos),
                           &groupScaling_[g], consumers_[g].get(), groups[g], &params, readPointers);
    }
  }
  return records;
}

}  // namespace zusdo
