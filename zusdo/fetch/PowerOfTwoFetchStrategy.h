#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "zusdo/fetch/DataConsumerInterface.h"
#include "zusdo/fetch/FetchStrategyInterface.h"

namespace zusdo {

// Splits the fetched channels into groups whose sizes are powers of two,
// largest first with the lowest channels (one hardware fetch streams one
// group interleaved), and gives each group one data consumer. Serves one fetch
// and is destroyed with it.
class PowerOfTwoFetchStrategy final : public FetchStrategyInterface {
 public:
  PowerOfTwoFetchStrategy() = default;
  PowerOfTwoFetchStrategy(const PowerOfTwoFetchStrategy&) = delete;
  PowerOfTwoFetchStrategy& operator=(const PowerOfTwoFetchStrategy&) = delete;

  // A second plan replaces the tables and consumers of the first, whose records
  // must no longer be used.
  std::vector<FetchRecord> planFetch(const FetchParameters& params, FetchStateVector* readPointers,
                                     const std::vector<ScalingCoefficients>& scalingByChannel,
                                     void* const* dataPointers, WaveformInfo* const* infoPointers) override;
  void finishFetch() override {}

  // The channel masks of the groups, largest group first. Throws
  // std::out_of_range for a bit above 31.
  static std::vector<std::uint32_t> groupChannels(std::uint64_t channelMask);

  const std::vector<std::unique_ptr<DataConsumerInterface>>& consumers() const noexcept { return consumers_; }

 private:
  std::unique_ptr<DataConsumerInterface> makeConsumer(const FetchParameters& params, std::size_t group);

  std::vector<std::vector<ScalingCoefficients>> groupScaling_;
  std::vector<std::int32_t> rightShifts_;
  std::vector<std::uint8_t> castTable_;
  std::vector<std::int32_t> leftShifts_;
  std::vector<std::unique_ptr<DataConsumerInterface>> consumers_;
};

}  // namespace zusdo
