#pragma once
// The fetch channel selection of the scope FPGA.

#include <cstdint>

#include "wavexFPGA_cpp_regmap/FetchChannelSelectSubsystem_regmap.h"
#include "zuifw/Context.h"
#include "zuifw/FIFORegBus.h"
#include "zuifw/RegisterAccess.h"

namespace wavexFPGA {

class FetchChannelSelectSubsystem {
 public:
  static constexpr std::uint16_t versionNumber = 0;
  static constexpr std::uint16_t oldestCompatibleVersionNumber = 0;

  FetchChannelSelectSubsystem(zuifw::FIFORegBus* bus, zuifw::ContextInterface* context);
  virtual ~FetchChannelSelectSubsystem() = default;

  // Programs the selection of FetchChannelSelectSettings; true when the register was written,
  // false when it already held this selection. Throws.
  bool configureFetchChannels(std::uint32_t slotCount, std::uint32_t acquiredMask, std::uint32_t fetchMask);

  FetchChannelSelectSubsystem_regmap::tFetchChannelSelectSubsystem& regmap() noexcept { return map_; }

 private:
  zuifw::RegisterAccess access_;
  FetchChannelSelectSubsystem_regmap::tFetchChannelSelectSubsystem map_;
};

}  // namespace wavexFPGA
