#pragma once
// Register map of the FPGA subsystem DatapathControlSubsystem.

#include "arm/RegisterMap.h"

namespace DatapathControlSubsystem_regmap {

// The path this map's errors name as their file.
inline constexpr const char* kHeaderFile = __FILE__;

class tDatapathControlSubsystem : public arm::RegisterMap {
 public:
  explicit tDatapathControlSubsystem(zuifw::RegisterAccess* access);

  enum RegisterId : std::uint32_t {
    kChannelConfigurationRegister = 0x80000000,
    kStartControlRegister = 0x80000001,
    kControlFlagRegister = 0x80000002,
    kStatusRegister = 0xC0000003,
  };
  enum FieldId : std::uint32_t {
    kChannelGroupSize = 0x00000000,
    kEnabledChannelMask = 0x04000000,
    kStartStrobe = 0x00000001,
    kControlFlag = 0x00000002,
    kStatus = 0x40000003,
  };
};

}  // namespace DatapathControlSubsystem_regmap
