/*
 * Exercises the power-of-two fetch planner. The tests check how a channel mask is split into
 * groups and how planFetch lays fetch records out record-major over the caller's waveform arrays.
 * They also cover which requests it refuses, what it writes into each WaveformInfo, and which data
 * consumer and shift table it picks for each output type and raw width. The helpers build
 * FetchParameters with 16 samples starting at record 5 and scaling for eight channels.
 * CallerArrays gives each waveform its own buffer and info slot, so a record's destinations can be
 * matched by address.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/Exception.h"
#include "zumrecacq/RawStream.h"
#include "zusdo/fetch/DataConsumer.h"
#include "zusdo/fetch/FetchErrors.h"
#include "zusdo/fetch/PowerOfTwoFetchStrategy.h"

namespace {

using zusdo::FetchParameters;
using zusdo::FetchRecord;
using zusdo::PowerOfTwoFetchStrategy;
using zusdo::ScalingCoefficients;

// Gain rises and offset falls with the channel index, so no two channels share coefficients:
// channel 0 gets {0.001, 0} and channel 4 gets {0.005, -2}.
std::vector<ScalingCoefficients> scalingFor(std::size_t channels) {
  std::vector<ScalingCoefficients> s;
  for (std::size_t c = 0; c < channels; ++c) {
    s.push_back({0.001 * static_cast<double>(c + 1), -0.5 * static_cast<double>(c)});
  }
  return s;
}

// numberOfChannels comes from the mask's bit count, so 0b10110 gives 3. Scaling always covers
// channels 0 through 7 only, so a mask bit at 8 or above has no coefficients to look up.
FetchParameters parameters(std::uint64_t mask, std::uint64_t records, std::int32_t dataType,
                           std::int32_t width) {
  FetchParameters p;
  p.numberOfSamples = 16;
  p.firstRecord = 5;
  p.numberOfRecords = records;
  p.channelMask = mask;
  p.numberOfChannels = static_cast<std::uint64_t>(__builtin_popcountll(mask));
  p.dataType = dataType;
  p.binarySampleWidth = width;
  p.decimatedSampleRate = 1e9;
  p.scaling = scalingFor(8);
  return p;
}

// Caller arrays with distinct addresses per waveform.
struct CallerArrays {
  std::vector<std::vector<double>> data;
  std::vector<WaveformInfo> infos;
  std::vector<void*> dataPointers;
  std::vector<WaveformInfo*> infoPointers;

  // Each waveform gets 16 doubles, matching numberOfSamples. The pointer vectors are filled only
  // after data and infos are sized, so the stored addresses stay valid as long as those two
  // vectors are not resized.
  explicit CallerArrays(std::size_t waveforms) : data(waveforms, std::vector<double>(16)), infos(waveforms) {
    for (std::size_t k = 0; k < waveforms; ++k) {
      dataPointers.push_back(data[k].data());
      infoPointers.push_back(&infos[k]);
    }
  }
};

}  // namespace

TEST(PowerOfTwoFetchStrategy, GroupsArePowersOfTwoLargestFirstWithTheLowestChannels) {
  struct Case {
    std::uint64_t mask;
    std::vector<std::uint32_t> groups;
  };
  // Groups take the lowest set bits first, each group holding a power-of-two count of channels,
  // largest first. For example, 0b1111111 (seven channels) becomes 4, 2 and 1 channels. In
  // 0b100101 the group masks keep the original bit positions, so bits 0 and 2 form one group.
  // 0xFFFFFFFE has 31 channels and splits 16+8+4+2+1. An empty mask yields no groups.
  const Case cases[] = {
      {0, {}},
      {0b1, {0b1}},
      {0b1111111, {0b1111, 0b110000, 0b1000000}},
      {0b100101, {0b101, 0b100000}},
      {0b1011, {0b11, 0b1000}},
      {0xFF, {0xFF}},
      {0xF0, {0xF0}},
      {0xFFFFFFFF, {0xFFFFFFFF}},
      {0xFFFFFFFE, {0x0001FFFE, 0x01FE0000, 0x1E000000, 0x60000000, 0x80000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mask " + std::to_string(c.mask));
    EXPECT_EQ(PowerOfTwoFetchStrategy::groupChannels(c.mask), c.groups);
  }
  // Bit 32 makes the mask out of range even though bit 0 is also set, so channels above 31 are
  // refused outright rather than ignored.
  EXPECT_THROW(PowerOfTwoFetchStrategy::groupChannels(std::uint64_t{1} << 32 | 1), std::out_of_range);
}

TEST(PowerOfTwoFetchStrategy, RecordsAreRecordMajorWithGroupsInOrder) {
  // Seven channels over two records need 14 caller waveforms.
  const FetchParameters p = parameters(0b1111111, 2, zusdo::kFetchDataTypeDouble, 16);
  CallerArrays caller(14);
  zusdo::FetchStateVector readPointers(8);
  PowerOfTwoFetchStrategy strategy;
  const std::vector<FetchRecord> records =
      strategy.planFetch(p, &readPointers, p.scaling, caller.dataPointers.data(), caller.infoPointers.data());

  struct Expected {
    std::uint64_t record;
    std::uint64_t mask;
    std::size_t firstWaveform;
    std::size_t group;
  };
  // Waveforms are numbered record-major. Record 5's seven channels take slots 0-6 and record 6's
  // take 7-13, and each group starts where the previous one ended (0, 4, 6, then 7, 11, 13). The
  // same group reuses one consumer in every record, so six fetch records share three consumers.
  const Expected expected[] = {
      {5, 0b1111, 0, 0}, {5, 0b110000, 4, 1},  {5, 0b1000000, 6, 2},
      {6, 0b1111, 7, 0}, {6, 0b110000, 11, 1}, {6, 0b1000000, 13, 2},
  };
  ASSERT_EQ(records.size(), 6u);
  ASSERT_EQ(strategy.consumers().size(), 3u);
  for (std::size_t r = 0; r < records.size(); ++r) {
    SCOPED_TRACE("fetch record " + std::to_string(r));
    const FetchRecord& rec = records[r];
    const Expected& e = expected[r];
    EXPECT_EQ(rec.recordNumber(), e.record);
    EXPECT_EQ(rec.channelMask(), e.mask);
    EXPECT_EQ(rec.numberOfSamples(), 16u);
    EXPECT_EQ(rec.consumer(), strategy.consumers()[e.group].get());
    // Each record carries one destination and one info pointer per channel of its group.
    const std::size_t k = static_cast<std::size_t>(__builtin_popcountll(e.mask));
    ASSERT_EQ(rec.destinationCount(), k);
    ASSERT_EQ(rec.infos().size(), k);
    for (std::size_t i = 0; i < k; ++i) {
      EXPECT_EQ(rec.destinations()[i], caller.dataPointers[e.firstWaveform + i]);
      EXPECT_EQ(rec.infos()[i], caller.infoPointers[e.firstWaveform + i]);
    }
  }
  // Each group's scaling list holds its channels' coefficients in ascending order.
  ASSERT_EQ(records[1].scaling()->size(), 2u);
  // records[1] is record 5's second group, channels 4 and 5. Its first gain therefore comes from
  // channel 4 and its second offset from channel 5.
  EXPECT_EQ((*records[1].scaling())[0].gain, p.scaling[4].gain);
  EXPECT_EQ((*records[1].scaling())[1].offset, p.scaling[5].offset);
}

TEST(PowerOfTwoFetchStrategy, NothingToFetchPlansNothing) {
  CallerArrays caller(4);
  // Both an empty mask and a request for zero records plan no fetch records. Mask 0b11 still forms
  // one group and builds its consumer even with zero records; the empty mask builds none.
  for (const auto& p : {parameters(0, 3, zusdo::kFetchDataTypeInt16, 16),
                        parameters(0b11, 0, zusdo::kFetchDataTypeInt16, 16)}) {
    PowerOfTwoFetchStrategy strategy;
    EXPECT_TRUE(
        strategy.planFetch(p, nullptr, p.scaling, caller.dataPointers.data(), caller.infoPointers.data())
            .empty());
    EXPECT_EQ(strategy.consumers().size(), p.channelMask == 0 ? 0u : 1u);
  }
}

TEST(PowerOfTwoFetchStrategy, BadRequestsAreRefused) {
  CallerArrays caller(4);
  PowerOfTwoFetchStrategy strategy;
  // Channel 40 lies beyond the 32 channels that groupChannels accepts.
  const FetchParameters highChannel = parameters(std::uint64_t{1} << 40, 1, zusdo::kFetchDataTypeInt16, 16);
  EXPECT_THROW(strategy.planFetch(highChannel, nullptr, highChannel.scaling, caller.dataPointers.data(),
                                  caller.infoPointers.data()),
               std::out_of_range);

  // Channel 9 is within the 32-channel range, but parameters() supplies scaling only for channels
  // 0-7. The missing coefficients are refused with out_of_range.
  const FetchParameters unscaled = parameters(0b1000000000, 1, zusdo::kFetchDataTypeInt16, 16);
  EXPECT_THROW(strategy.planFetch(unscaled, nullptr, unscaled.scaling, caller.dataPointers.data(),
                                  caller.infoPointers.data()),
               std::out_of_range);

  // An unknown data type code is refused through zuerr::Exception with the invalid-parameter
  // status, not through out_of_range.
  const FetchParameters complex = parameters(0b1, 1, 1001, 16);
  try {
    strategy.planFetch(complex, nullptr, complex.scaling, caller.dataPointers.data(),
                       caller.infoPointers.data());
    ADD_FAILURE() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(e.status.code, zuapalerr_invalidParameter);
  }

  const FetchParameters fine = parameters(0b1, 1, zusdo::kFetchDataTypeInt16, 16);
  try {
    // Otherwise valid parameters with a null data-pointer array fail with the missing-buffer
    // conversion code.
    strategy.planFetch(fine, nullptr, fine.scaling, nullptr, caller.infoPointers.data());
    ADD_FAILURE() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(e.status.code, zusdo::kErrorConversionMissingBuffer);
  }
}

TEST(PowerOfTwoFetchStrategy, WaveformInfoCarriesTheScalingOfItsOutput) {
  for (std::int32_t dataType : {1, 2, 4, 8}) {
    SCOPED_TRACE("data type " + std::to_string(dataType));
    const FetchParameters p = parameters(0b10110, 1, dataType, 16);
    CallerArrays caller(3);
    // The infos are first filled with 0x7F bytes, so every field checked below must have been
    // written by planFetch.
    std::memset(static_cast<void*>(caller.infos.data()), 0x7F, caller.infos.size() * sizeof(WaveformInfo));
    PowerOfTwoFetchStrategy strategy;
    strategy.planFetch(p, nullptr, p.scaling, caller.dataPointers.data(), caller.infoPointers.data());
    // The set bits of 0b10110 are channels 1, 2 and 4, matched in that order to waveforms 0-2.
    const unsigned channels[] = {1, 2, 4};
    for (std::size_t k = 0; k < 3; ++k) {
      const WaveformInfo& info = caller.infos[k];
      // Integer outputs report their channel's gain and offset in the info. Data type 8 is filled
      // with scaled doubles (see fetchOne below), so its info reports gain 1 and offset 0.
      EXPECT_EQ(info.gain, dataType == 8 ? 1.0 : p.scaling[channels[k]].gain);
      EXPECT_EQ(info.offset, dataType == 8 ? 0.0 : p.scaling[channels[k]].offset);
      EXPECT_EQ(info.absoluteInitialX, 0.0);
      EXPECT_EQ(info.relativeInitialX, 0.0);
      EXPECT_EQ(info.xIncrement, 0.0);
      EXPECT_EQ(info.actualSamples, 0);
      EXPECT_EQ(info.reserved1, 0.0);
      EXPECT_EQ(info.reserved2, 0.0);
    }
  }
}

namespace {

// Plans a one-channel, one-record fetch with the given scaling on channel 0 and pushes one raw
// sample through the record's consumer. It returns the two-element output, whose element 1 stays
// T{} unless a second sample is written.
template <class T>
std::vector<T> fetchOne(std::int32_t dataType, std::int32_t width, std::int64_t raw,
                        ScalingCoefficients scaling) {
  FetchParameters p = parameters(0b1, 1, dataType, width);
  p.scaling[0] = scaling;
  std::vector<T> out(2, T{});
  void* data[] = {out.data()};
  WaveformInfo info{};
  WaveformInfo* infos[] = {&info};
  PowerOfTwoFetchStrategy strategy;
  std::vector<FetchRecord> records = strategy.planFetch(p, nullptr, p.scaling, data, infos);
  // Width 8 packs one byte per raw sample; any other width packs two.
  const auto bytes = zutest::rawStream({raw}, width == 8 ? 1 : 2);
  // The record is cut to one sample before its consumer is prepared, matching the single raw
  // sample in the stream.
  records.at(0).setNumberOfSamples(1);
  records.at(0).prepareConsumer()->consume(bytes.data(), bytes.size(), 0);
  return out;
}

// Finds the per-channel shift table only for the three shift-modifier consumer types tried here.
// Cast and scaling consumers, and any other type, give nullptr.
const std::vector<std::int32_t>* shiftTable(const zusdo::DataConsumerInterface* consumer) {
  if (auto* c = dynamic_cast<const zusdo::DataConsumer<int, zusdo::LeftShiftModifier>*>(consumer)) {
    return c->table();
  }
  if (auto* c = dynamic_cast<const zusdo::DataConsumer<short, zusdo::LeftShiftModifier>*>(consumer)) {
    return c->table();
  }
  if (auto* c = dynamic_cast<const zusdo::DataConsumer<signed char, zusdo::RightShiftModifier>*>(consumer)) {
    return c->table();
  }
  return nullptr;
}

}  // namespace

// The consumer chosen for each output type and raw width, seen through what it writes.
TEST(PowerOfTwoFetchStrategy, OutputIsAlignedToTheTopOfTheOutputType) {
  const ScalingCoefficients unit{1.0, 0.0};
  struct IntCase {
    std::int32_t dataType;
    std::int32_t width;
    std::int64_t raw;
    std::int64_t expected;
  };
  // Raw bits land at the top of the output type. 8-bit raw into a 16-bit output shifts left 8 (127
  // gives 32512), and into a 32-bit output shifts left 24 (-1 gives -16777216). 16-bit raw into an
  // 8-bit output shifts right 8 toward negative infinity, so 0x0180 gives 1 and -1 stays -1. Equal
  // widths pass the value through unchanged.
  const IntCase cases[] = {
      {1, 16, -32768, -128},
      {2, 16, -32768, -32768},
      {4, 16, -32768, -2147483647 - 1},
      {2, 8, -1, -256},
      {4, 8, -1, -16777216},
      {1, 8, -1, -1},
      {1, 8, 127, 127},
      {1, 16, 0x7FFF, 127},
      {1, 16, 0x0180, 1},
      {1, 16, -1, -1},
      {2, 8, 127, 32512},
      {4, 16, 32767, 0x7FFF0000},
      {4, 8, -128, -2147483647 - 1},
      {2, 16, 12345, 12345},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE("data type " + std::to_string(c.dataType) + ", width " + std::to_string(c.width) + ", raw " +
                 std::to_string(c.raw));
    std::int64_t got = 0;
    switch (c.dataType) {
      case 1:
        got = fetchOne<signed char>(1, c.width, c.raw, unit)[0];
        break;
      case 2:
        got = fetchOne<short>(2, c.width, c.raw, unit)[0];
        break;
      default:
        got = fetchOne<int>(4, c.width, c.raw, unit)[0];
        break;
    }
    EXPECT_EQ(got, c.expected);
  }
  // Double output applies gain then offset: 1 × 0.5 − 1.0 = −0.5, and −128 × 2.0 + 1.0 = −255.
  EXPECT_EQ(fetchOne<double>(8, 16, 1, {0.5, -1.0})[0], -0.5);
  EXPECT_EQ(fetchOne<double>(8, 8, -128, {2.0, 1.0})[0], -255.0);
  // Only the samples of the record are written.
  EXPECT_EQ(fetchOne<double>(8, 16, 1, {0.5, -1.0})[1], 0.0);
}

TEST(PowerOfTwoFetchStrategy, SharedShiftTablesCoverEveryChannel) {
  struct Case {
    std::int32_t dataType;
    std::int32_t width;
    const char* consumer;
    std::int32_t shift;  // -1: the cast table
  };
  // Equal raw and output widths pick a static-cast consumer. Differing widths pick a shift
  // consumer whose shift is the width gap in bits (16−8=8, 32−8=24, 32−16=16). Double output picks
  // the scaling consumer, and a shift of 0 marks a case with no table to check.
  const Case cases[] = {
      {1, 8, typeid(zusdo::DataConsumer<signed char, zudatamanip::StaticCastModifier>).name(), -1},
      {1, 16, typeid(zusdo::DataConsumer<signed char, zusdo::RightShiftModifier>).name(), 8},
      {2, 8, typeid(zusdo::DataConsumer<short, zusdo::LeftShiftModifier>).name(), 8},
      {2, 16, typeid(zusdo::DataConsumer<short, zudatamanip::StaticCastModifier>).name(), -1},
      {4, 8, typeid(zusdo::DataConsumer<int, zusdo::LeftShiftModifier>).name(), 24},
      {4, 16, typeid(zusdo::DataConsumer<int, zusdo::LeftShiftModifier>).name(), 16},
      {8, 8, typeid(zusdo::DataConsumer<double, zusdo::ScalingCoefficients>).name(), 0},
      {8, 16, typeid(zusdo::DataConsumer<double, zusdo::ScalingCoefficients>).name(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("data type " + std::to_string(c.dataType) + ", width " + std::to_string(c.width));
    // 0b0111 splits into a two-channel group and a one-channel group, hence two consumers.
    const FetchParameters p = parameters(0b0111, 1, c.dataType, c.width);
    CallerArrays caller(3);
    PowerOfTwoFetchStrategy strategy;
    strategy.planFetch(p, nullptr, p.scaling, caller.dataPointers.data(), caller.infoPointers.data());
    ASSERT_EQ(strategy.consumers().size(), 2u);
    for (const auto& consumer : strategy.consumers()) {
      const auto& object = *consumer;
      EXPECT_EQ(std::string(typeid(object).name()), c.consumer);
    }
    if (c.shift > 0) {
      const auto* first = shiftTable(strategy.consumers()[0].get());
      ASSERT_NE(first, nullptr);
      // The table holds one shift for each of the request's three channels, not one per group.
      // Both consumers point at this same table object.
      EXPECT_EQ(*first, std::vector<std::int32_t>(3, c.shift));
      EXPECT_EQ(first, shiftTable(strategy.consumers()[1].get())) << "one table for all groups";
    }
  }
}

// A strategy planned again builds its tables anew: the shifts of an earlier plan for another
// output type must not stay behind (both orders).
TEST(PowerOfTwoFetchStrategy, PlanningAgainRebuildsTheShiftTables) {
  struct Step {
    std::int32_t dataType;
    std::int32_t shift;
  };
  // Both orders switch one strategy between 16-bit output (shift 8) and 32-bit output (shift 24)
  // from 8-bit raw samples. A table kept from the first plan would show the wrong shift in the
  // second.
  const std::vector<std::vector<Step>> orders = {{{2, 8}, {4, 24}}, {{4, 24}, {2, 8}}};
  for (const auto& order : orders) {
    PowerOfTwoFetchStrategy strategy;
    for (const Step& step : order) {
      SCOPED_TRACE("data type " + std::to_string(step.dataType));
      const FetchParameters p = parameters(0b0111, 1, step.dataType, 8);
      CallerArrays caller(3);
      strategy.planFetch(p, nullptr, p.scaling, caller.dataPointers.data(), caller.infoPointers.data());
      const auto* table = shiftTable(strategy.consumers()[0].get());
      ASSERT_NE(table, nullptr);
      EXPECT_EQ(*table, std::vector<std::int32_t>(3, step.shift));
    }
  }
}
