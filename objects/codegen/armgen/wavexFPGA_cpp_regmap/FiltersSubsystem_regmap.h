#pragma once
// Register map of the FPGA subsystem FiltersSubsystem.

#include "arm/RegisterMap.h"

namespace FiltersSubsystem_regmap {

// The path this map's errors name as their file.
inline constexpr const char* kHeaderFile = __FILE__;

class tFiltersSubsystem : public arm::RegisterMap {
 public:
  explicit tFiltersSubsystem(zuifw::RegisterAccess* access);

  enum RegisterId : std::uint32_t {
    kFilterSetting0Register = 0x80000000,
    kFilterSetting1Register = 0x80000001,
    kFilterSetting2Register = 0x80000002,
    kFilterSetting3Register = 0x80000003,
    kFilterUpdateRegister = 0x80000004,
  };
  enum FieldId : std::uint32_t {
    kFilterSetting0 = 0x00000000,
    kFilterSetting1 = 0x00000001,
    kFilterSetting2 = 0x00000002,
    kFilterSetting3 = 0x00000003,
    kFilterUpdateStrobe = 0x00000004,
  };
};

}  // namespace FiltersSubsystem_regmap
