/*
 * Lays out one 32-bit read-write register with a 16-bit field at bit 0. Writes go out as 32-bit
 * bus accesses, and values above 0xFFFF are cut to the field.
 */
#include "wavexFPGA_cpp_regmap/DecimationSubsystem_regmap.h"

namespace DecimationSubsystem_regmap {

namespace {

using arm::RegisterKind;

constexpr arm::FieldLayout kDecimationFields[] = {{0, 16}};

constexpr arm::RegisterLayout kRegisters[] = {
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kDecimationFields, 1},
};

constexpr arm::MapLayout kLayout = {kRegisters, 1, kHeaderFile, "--oldestCompatibleVersion",
                                    "--oldestCompatibleVersion"};

}  // namespace

tDecimationSubsystem::tDecimationSubsystem(zuifw::RegisterAccess* access)
    : arm::RegisterMap(kLayout, access) {}

}  // namespace DecimationSubsystem_regmap
