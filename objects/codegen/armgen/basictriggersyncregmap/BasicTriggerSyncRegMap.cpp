/*
 * Lays out one 64-bit read-write register with three one-bit fields at bits 0, 1 and 2; changing
 * any one of them through writeField rewrites the whole register from the cache.
 */
#include "basictriggersyncregmap/BasicTriggerSyncRegMap.h"

namespace basictriggersyncregmap {

namespace {

using arm::RegisterKind;

constexpr arm::FieldLayout kControlFields[] = {{0, 1}, {1, 1}, {2, 1}};

constexpr arm::RegisterLayout kRegisters[] = {
    {64, RegisterKind::ReadWrite, 0x0, 0x0, kControlFields, 3},  // Control
};

constexpr arm::MapLayout kLayout = {kRegisters, 1, kHeaderFile, "--oldestCompatibleVersion",
                                    "--oldestCompatibleVersion"};

}  // namespace

tBasicTriggerSyncRegMap::tBasicTriggerSyncRegMap(zuifw::RegisterAccess* access)
    : arm::RegisterMap(kLayout, access) {}

}  // namespace basictriggersyncregmap
