#pragma once
// Register map of the FPGA subsystem FetchChannelSelectSubsystem.

#include "arm/RegisterMap.h"

namespace FetchChannelSelectSubsystem_regmap {

// The path this map's errors name as their file.
inline constexpr const char* kHeaderFile = __FILE__;

class tFetchChannelSelectSubsystem : public arm::RegisterMap {
 public:
  explicit tFetchChannelSelectSubsystem(zuifw::RegisterAccess* access);

  enum RegisterId : std::uint32_t {
    kFetchChannelSelectRegister = 0x80000000,
  };
  enum FieldId : std::uint32_t {
    kFetchChannelCount = 0x00000000,
    kSelectedSlotCount = 0x04000000,
    kSlotMask = 0x02000000,
  };
};

}  // namespace FetchChannelSelectSubsystem_regmap
