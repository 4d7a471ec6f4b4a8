#pragma once
// The decimation of the scope FPGA.

#include <cstdint>

#include "wavexFPGA_cpp_regmap/DecimationSubsystem_regmap.h"
#include "zuifw/Context.h"
#include "zuifw/FIFORegBus.h"
#include "zuifw/RegisterAccess.h"

namespace wavexFPGA {

class DecimationSubsystem {
 public:
  static constexpr std::uint16_t versionNumber = 0;
  static constexpr std::uint16_t oldestCompatibleVersionNumber = 0;

  DecimationSubsystem(zuifw::FIFORegBus* bus, zuifw::ContextInterface* context);
  virtual ~DecimationSubsystem() = default;

  // Writes the low 16 bits of the factor as they are when they changed. Throws unless unwinding.
  void setDecimationFactor(std::uint32_t factor);

  DecimationSubsystem_regmap::tDecimationSubsystem& regmap() noexcept { return map_; }

 private:
  zuifw::RegisterAccess access_;
  DecimationSubsystem_regmap::tDecimationSubsystem map_;
};

}  // namespace wavexFPGA
