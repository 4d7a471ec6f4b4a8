/*
 * Lays out four read-write setting registers, each with an 8-bit field, at indexes 0-3, and a
 * write-only one-bit strobe at index 4; all five are 32 bits wide.
 */
#include "wavexFPGA_cpp_regmap/FiltersSubsystem_regmap.h"

namespace FiltersSubsystem_regmap {

namespace {

using arm::RegisterKind;

constexpr arm::FieldLayout kFilterSetting0Fields[] = {{0, 8}};
constexpr arm::FieldLayout kFilterSetting1Fields[] = {{0, 8}};
constexpr arm::FieldLayout kFilterSetting2Fields[] = {{0, 8}};
constexpr arm::FieldLayout kFilterSetting3Fields[] = {{0, 8}};
constexpr arm::FieldLayout kFilterUpdateFields[] = {{0, 1}};

// Settings placed with setCachedField reach the bus only through a flush. flushAll goes in index
// order, so the settings at indexes 0-3 are written before the strobe at index 4.
constexpr arm::RegisterLayout kRegisters[] = {
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kFilterSetting0Fields, 1},
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kFilterSetting1Fields, 1},
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kFilterSetting2Fields, 1},
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kFilterSetting3Fields, 1},
    {32, RegisterKind::WriteOnly, 0x0, 0x1, kFilterUpdateFields, 1},
};

constexpr arm::MapLayout kLayout = {kRegisters, 5, kHeaderFile, "--oldestCompatibleVersion",
                                    "--oldestCompatibleVersion"};

}  // namespace

tFiltersSubsystem::tFiltersSubsystem(zuifw::RegisterAccess* access) : arm::RegisterMap(kLayout, access) {}

}  // namespace FiltersSubsystem_regmap
