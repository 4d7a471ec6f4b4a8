#pragma once
// The data path control of the scope FPGA: which channels are acquired and how they are
// grouped, the start strobe and the status word.

#include <cstdint>

#include "wavexFPGA_cpp_regmap/DatapathControlSubsystem_regmap.h"
#include "zuifw/Context.h"
#include "zuifw/FIFORegBus.h"
#include "zuifw/RegisterAccess.h"

namespace wavexFPGA {

class DatapathControlSubsystem {
 public:
  static constexpr std::uint16_t versionNumber = 0;
  static constexpr std::uint16_t oldestCompatibleVersionNumber = 0;

  // Owns neither the bus nor the context.
  DatapathControlSubsystem(zuifw::FIFORegBus* bus, zuifw::ContextInterface* context);
  virtual ~DatapathControlSubsystem() = default;

  // Sets the group size and the mask of enabled channels and writes them when they changed.
  // Throws -52003 for a mask above 0xFFFF (nothing changes) and register errors.
  void configureChannels(std::uint32_t channelMask);
  // The configured mask, from the cache. Throws -52003 while it is not yet written.
  std::uint16_t getChannelMask();
  // Pulses the start strobe. Throws unless unwinding.
  void sendStartStrobe();
  // The data-path status word from the bus (the cached word when the read fails). Throws unless
  // unwinding.
  std::uint64_t readStatus();

  DatapathControlSubsystem_regmap::tDatapathControlSubsystem& regmap() noexcept { return map_; }

 private:
  zuifw::RegisterAccess access_;
  DatapathControlSubsystem_regmap::tDatapathControlSubsystem map_;
};

}  // namespace wavexFPGA
