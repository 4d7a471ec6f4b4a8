/*
 * Lays out four registers: two 32-bit read-write registers, a 32-bit write-only start strobe whose
 * bit 0 the cache drops after each write, and a 64-bit read-only status register.
 */
#include "wavexFPGA_cpp_regmap/DatapathControlSubsystem_regmap.h"

namespace DatapathControlSubsystem_regmap {

namespace {

using arm::RegisterKind;

// The fields cover bits 0-7 and 8-23; bits 24-31 belong to no field and keep whatever the cache
// holds.
constexpr arm::FieldLayout kChannelConfigurationFields[] = {{0, 8}, {8, 16}};
constexpr arm::FieldLayout kStartControlFields[] = {{0, 1}};
constexpr arm::FieldLayout kControlFlagFields[] = {{0, 1}};
constexpr arm::FieldLayout kStatusFields[] = {{0, 64}};

constexpr arm::RegisterLayout kRegisters[] = {
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kChannelConfigurationFields, 2},
    {32, RegisterKind::WriteOnly, 0x0, 0x1, kStartControlFields, 1},
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kControlFlagFields, 1},
    {64, RegisterKind::ReadOnly, 0x0, 0x0, kStatusFields, 1},
};

constexpr arm::MapLayout kLayout = {kRegisters, 4, kHeaderFile, "--oldestCompatibleVersion",
                                    "--oldestCompatibleVersion"};

}  // namespace

tDatapathControlSubsystem::tDatapathControlSubsystem(zuifw::RegisterAccess* access)
    : arm::RegisterMap(kLayout, access) {}

}  // namespace DatapathControlSubsystem_regmap
