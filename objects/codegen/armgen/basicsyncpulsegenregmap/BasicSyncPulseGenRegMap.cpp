/*
 * Lays out a single 64-bit write-only register whose one-bit field is a strobe; bit 0 is cleared
 * from the cache after each successful write, so each writeField of 1 reaches the bus.
 */
#include "basicsyncpulsegenregmap/BasicSyncPulseGenRegMap.h"

namespace basicsyncpulsegenregmap {

namespace {

using arm::RegisterKind;

constexpr arm::FieldLayout kBitField[] = {{0, 1}};

constexpr arm::RegisterLayout kRegisters[] = {
    {64, RegisterKind::WriteOnly, 0x0, 0x1, kBitField, 1},  // Pulse
};

constexpr arm::MapLayout kLayout = {kRegisters, 1, kHeaderFile, "--oldestCompatibleVersion",
                                    "--oldestCompatibleVersion"};

}  // namespace

tBasicSyncPulseGenRegMap::tBasicSyncPulseGenRegMap(zuifw::RegisterAccess* access)
    : arm::RegisterMap(kLayout, access) {}

}  // namespace basicsyncpulsegenregmap
