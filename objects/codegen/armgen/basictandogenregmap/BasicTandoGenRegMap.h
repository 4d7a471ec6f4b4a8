#pragma once
// Register map of the synchronisation subsystem's Tando generator (block 701).

#include "arm/RegisterMap.h"

namespace basictandogenregmap {

// The path this map's errors name as their file.
inline constexpr const char* kHeaderFile = "objects/codegen/armgen/basictandogenregmap/BasicTandoGenRegMap";

class tBasicTandoGenRegMap : public arm::RegisterMap {
 public:
  explicit tBasicTandoGenRegMap(zuifw::RegisterAccess* access);

  enum RegisterId : std::uint32_t {
    kEnableRegister = 0x80000000,
    kResetRegister = 0x80000001,
    kPeriodsRegister = 0x80000002,
    kCoarseAdjustmentRegister = 0x80000003,
    kStartAdjustmentRegister = 0x80000004,
    kAdjustmentDoneRegister = 0xC0000005,
  };
  enum FieldId : std::uint32_t {
    kEnable = 0x00000000,
    kReset = 0x00000001,
    kSecondPeriod = 0x00000002,
    kFirstPeriod = 0x01000002,
    kCoarseAdjustment = 0x00000003,
    kStartAdjustment = 0x00000004,
    kAdjustmentDone = 0x40000005,
  };
};

}  // namespace basictandogenregmap
