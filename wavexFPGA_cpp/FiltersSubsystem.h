#pragma once
// The filters subsystem of the scope FPGA: created with the others, no operations of its own.

#include <cstdint>

#include "wavexFPGA_cpp_regmap/FiltersSubsystem_regmap.h"
#include "zuifw/Context.h"
#include "zuifw/FIFORegBus.h"
#include "zuifw/RegisterAccess.h"

namespace wavexFPGA {

class FiltersSubsystem {
 public:
  static constexpr std::uint16_t versionNumber = 0;
  static constexpr std::uint16_t oldestCompatibleVersionNumber = 0;

  FiltersSubsystem(zuifw::FIFORegBus* bus, zuifw::ContextInterface* context)
      : access_(bus, context, true), map_(&access_) {}
  virtual ~FiltersSubsystem() = default;

  FiltersSubsystem_regmap::tFiltersSubsystem& regmap() noexcept { return map_; }

 private:
  zuifw::RegisterAccess access_;
  FiltersSubsystem_regmap::tFiltersSubsystem map_;
};

}  // namespace wavexFPGA
