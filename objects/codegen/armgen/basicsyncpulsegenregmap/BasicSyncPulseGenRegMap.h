#pragma once
// Register map of the synchronisation subsystem's sync-pulse generator (block 702).

#include "arm/RegisterMap.h"

namespace basicsyncpulsegenregmap {

// The path this map's errors name as their file.
inline constexpr const char* kHeaderFile =
    "objects/codegen/armgen/basicsyncpulsegenregmap/BasicSyncPulseGenRegMap";

class tBasicSyncPulseGenRegMap : public arm::RegisterMap {
 public:
  explicit tBasicSyncPulseGenRegMap(zuifw::RegisterAccess* access);

  enum RegisterId : std::uint32_t {
    kPulseRegister = 0x80000000,
  };
  enum FieldId : std::uint32_t {
    kPulse = 0x00000000,
  };
};

}  // namespace basicsyncpulsegenregmap
