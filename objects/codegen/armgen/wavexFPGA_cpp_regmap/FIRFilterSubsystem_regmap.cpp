/*
 * Lays out six 32- or 64-bit registers, including a write-through data port at index 2 that
 * RegisterMap never caches. Each writeField to the port goes straight to the bus, flushes skip it,
 * and cached reads of it fail.
 */
#include "wavexFPGA_cpp_regmap/FIRFilterSubsystem_regmap.h"

namespace FIRFilterSubsystem_regmap {

namespace {

using arm::RegisterKind;

constexpr arm::FieldLayout kFirStatusFields[] = {{0, 64}};
constexpr arm::FieldLayout kFirStrobeFields[] = {{0, 1}};
// The field is 18 bits wide, so the port writes at most 0x3FFFF and the upper bits go out as zero.
constexpr arm::FieldLayout kFirDataPortFields[] = {{0, 18}};
constexpr arm::FieldLayout kFirSettingFields[] = {{0, 8}};
constexpr arm::FieldLayout kFirFlagFields[] = {{0, 1}};
constexpr arm::FieldLayout kFirReadOnlyFlagFields[] = {{0, 1}};

constexpr arm::RegisterLayout kRegisters[] = {
    {64, RegisterKind::ReadOnly, 0x0, 0x0, kFirStatusFields, 1},
    {32, RegisterKind::WriteOnly, 0x0, 0x1, kFirStrobeFields, 1},
    {32, RegisterKind::WriteThrough, 0x0, 0x0, kFirDataPortFields, 1},
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kFirSettingFields, 1},
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kFirFlagFields, 1},
    {32, RegisterKind::ReadOnly, 0x0, 0x0, kFirReadOnlyFlagFields, 1},
};

constexpr arm::MapLayout kLayout = {kRegisters, 6, kHeaderFile, "--oldestCompatibleVersion",
                                    "--oldestCompatibleVersion"};

}  // namespace

tFIRFilterSubsystem::tFIRFilterSubsystem(zuifw::RegisterAccess* access) : arm::RegisterMap(kLayout, access) {}

}  // namespace FIRFilterSubsystem_regmap
