#pragma once
// Register map of the FPGA subsystem ProbeCompensationSubsystem.

#include "arm/RegisterMap.h"

namespace ProbeCompensationSubsystem_regmap {

// The path this map's errors name as their file.
inline constexpr const char* kHeaderFile = __FILE__;

class tProbeCompensationSubsystem : public arm::RegisterMap {
 public:
  explicit tProbeCompensationSubsystem(zuifw::RegisterAccess* access);

  enum RegisterId : std::uint32_t {
    kCountsRegister = 0x80000000,
    kOutputRegister = 0x80000001,
  };
  enum FieldId : std::uint32_t {
    kFirstCount = 0x00000000,
    kSecondCount = 0x02000000,
    kOutputEnable = 0x00000001,
    kPulseBit = 0x20000001,
  };
};

}  // namespace ProbeCompensationSubsystem_regmap
