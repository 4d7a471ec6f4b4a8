#pragma once
// Register map of the synchronisation subsystem's trigger synchroniser (block 704).

#include "arm/RegisterMap.h"

namespace basictriggersyncregmap {

// The path this map's errors name as their file.
inline constexpr const char* kHeaderFile =
    "objects/codegen/armgen/basictriggersyncregmap/BasicTriggerSyncRegMap";

class tBasicTriggerSyncRegMap : public arm::RegisterMap {
 public:
  explicit tBasicTriggerSyncRegMap(zuifw::RegisterAccess* access);

  enum RegisterId : std::uint32_t {
    kControlRegister = 0x80000000,
  };
  enum FieldId : std::uint32_t {
    kEnable = 0x00000000,
    kPolarity1 = 0x20000000,
    kPolarity2 = 0x10000000,
  };
};

}  // namespace basictriggersyncregmap
