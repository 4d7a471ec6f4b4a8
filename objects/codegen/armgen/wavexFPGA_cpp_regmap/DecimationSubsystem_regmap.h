#pragma once
// Register map of the FPGA subsystem DecimationSubsystem.

#include "arm/RegisterMap.h"

namespace DecimationSubsystem_regmap {

// The path this map's errors name as their file.
inline constexpr const char* kHeaderFile = __FILE__;

class tDecimationSubsystem : public arm::RegisterMap {
 public:
  explicit tDecimationSubsystem(zuifw::RegisterAccess* access);

  enum RegisterId : std::uint32_t {
    kDecimationRegister = 0x80000000,
  };
  enum FieldId : std::uint32_t {
    kDecimationFactor = 0x00000000,
  };
};

}  // namespace DecimationSubsystem_regmap
