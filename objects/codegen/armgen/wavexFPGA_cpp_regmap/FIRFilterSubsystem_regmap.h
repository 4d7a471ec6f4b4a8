#pragma once
// Register map of the FPGA subsystem FIRFilterSubsystem.

#include "arm/RegisterMap.h"

namespace FIRFilterSubsystem_regmap {

// The path this map's errors name as their file.
inline constexpr const char* kHeaderFile = __FILE__;

class tFIRFilterSubsystem : public arm::RegisterMap {
 public:
  explicit tFIRFilterSubsystem(zuifw::RegisterAccess* access);

  enum RegisterId : std::uint32_t {
    kFirStatusRegister = 0xC0000000,
    kFirStrobeRegister = 0x80000001,
    kFirDataPortRegister = 0x80000002,
    kFirSettingRegister = 0x80000003,
    kFirFlagRegister = 0x80000004,
    kFirReadOnlyFlagRegister = 0xC0000005,
  };
  enum FieldId : std::uint32_t {
    kFirStatus = 0x40000000,
    kFirStrobe = 0x00000001,
    kFirData = 0x00000002,
    kFirSetting = 0x00000003,
    kFirFlag = 0x00000004,
    kFirReadOnlyFlag = 0x40000005,
  };
};

}  // namespace FIRFilterSubsystem_regmap
