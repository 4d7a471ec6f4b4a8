#pragma once

#include <boost/noncopyable.hpp>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zusdo/fetch/DataConsumerInterface.h"
#include "zusdo/fetch/DataModifiers.h"
#include "zusdo/fetch/FetchParameters.h"

namespace zusdo {

// De-interleaves the raw samples of one channel group into one destination
// array per channel, converting each sample into T by the group's modifier.
//
// The FIFO depth is chosen by the user and a partial acquisition can end
// anywhere, so a block may stop inside a group of channels or inside a 16-bit
// sample. The incomplete tail of a block is kept and completed by the start of
// the next block; cutting blocks differently never changes the result.
template <class T, class Modifier>
class DataConsumer final : public DataConsumerInterface, private boost::noncopyable {
 public:
  using Table = std::vector<typename ModifierTable<Modifier>::Entry>;

  // rawSampleBytes: bytes of one raw sample in the stream (1 or 2). The table,
  // one entry per channel of the group, stays owned by the caller and must
  // outlive the consumer.
  DataConsumer(std::uint32_t rawSampleBytes, const Table* table);

  void consume(const std::uint8_t* data, std::uint64_t length, std::uint64_t offset) override;
  void init(void** destinations, std::uint32_t channelCount, std::uint64_t samplesPerChannel) override;
  void getConsumed(std::uint64_t* channelsWritten, std::uint64_t* samplesWritten) const override;

  std::uint32_t rawSampleBytes() const noexcept { return rawSampleBytes_; }
  std::uint64_t writeIndex() const noexcept { return writeIndex_; }
  const Table* table() const noexcept { return table_; }

 private:
  template <class Raw>
  std::int32_t consumeAs(const std::uint8_t* bytes, std::uint64_t length);
  std::int32_t checkBinding(const std::uint8_t* data) const noexcept;
  template <class Raw>
  void convert(const std::uint8_t* source, std::size_t samples) noexcept;

  const std::uint32_t rawSampleBytes_;
  void** destinations_ = nullptr;
  std::uint64_t channelCount_ = 0;
  std::uint64_t samplesPerChannel_ = 0;
  std::uint64_t writeIndex_ = 0;
  std::uint64_t channelsWritten_ = 0;
  std::uint64_t samplesConsumed_ = 0;
  const Table* table_;
  // Bytes of an incomplete group left by the previous block; sized by init
  // so that consume never allocates.
  std::vector<std::uint8_t> carry_;
  std::size_t carryBytes_ = 0;
};

extern template class DataConsumer<double, ScalingCoefficients>;
extern template class DataConsumer<signed char, zudatamanip::StaticCastModifier>;
extern template class DataConsumer<short, zudatamanip::StaticCastModifier>;
extern template class DataConsumer<short, LeftShiftModifier>;
extern template class DataConsumer<int, LeftShiftModifier>;
extern template class DataConsumer<signed char, RightShiftModifier>;

}  // namespace zusdo
