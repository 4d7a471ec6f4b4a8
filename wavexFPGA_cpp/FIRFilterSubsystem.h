#pragma once
// The FIR filter subsystem of the scope FPGA: created with the others, no operations of its own.

#include <cstdint>

#include "wavexFPGA_cpp_regmap/FIRFilterSubsystem_regmap.h"
#include "zuifw/Context.h"
#include "zuifw/FIFORegBus.h"
#include "zuifw/RegisterAccess.h"

namespace wavexFPGA {

class FIRFilterSubsystem {
 public:
  static constexpr std::uint16_t versionNumber = 0;
  static constexpr std::uint16_t oldestCompatibleVersionNumber = 0;

  FIRFilterSubsystem(zuifw::FIFORegBus* bus, zuifw::ContextInterface* context)
      : access_(bus, context, true), map_(&access_) {}
  virtual ~FIRFilterSubsystem() = default;

  FIRFilterSubsystem_regmap::tFIRFilterSubsystem& regmap() noexcept { return map_; }

 private:
  zuifw::RegisterAccess access_;
  FIRFilterSubsystem_regmap::tFIRFilterSubsystem map_;
};

}  // namespace wavexFPGA
