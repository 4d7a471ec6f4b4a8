/*
 * Lays out six registers for RegisterMap to cache and access. Enables and adjustment controls are
 * one-bit fields, one 64-bit register holds two 32-bit fields, and CoarseAdjustment is a 32-bit
 * register accessed with 32-bit bus operations.
 */
#include "basictandogenregmap/BasicTandoGenRegMap.h"

namespace basictandogenregmap {

namespace {

using arm::RegisterKind;

constexpr arm::FieldLayout kBitField[] = {{0, 1}};
// The header names the field at bit 32 kFirstPeriod and the field at bit 0 kSecondPeriod.
constexpr arm::FieldLayout kPeriodFields[] = {{0, 32}, {32, 32}};
constexpr arm::FieldLayout kWordField[] = {{0, 32}};

constexpr arm::RegisterLayout kRegisters[] = {
    {64, RegisterKind::ReadWrite, 0x0, 0x0, kBitField, 1},      // Enable
    {64, RegisterKind::WriteOnly, 0x0, 0x1, kBitField, 1},      // Reset
    {64, RegisterKind::ReadWrite, 0x0, 0x0, kPeriodFields, 2},  // Periods
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kWordField, 1},     // CoarseAdjustment
    {64, RegisterKind::WriteOnly, 0x0, 0x1, kBitField, 1},      // StartAdjustment
    {64, RegisterKind::ReadOnly, 0x0, 0x0, kBitField, 1},       // AdjustmentDone
};

constexpr arm::MapLayout kLayout = {kRegisters, 6, kHeaderFile, "--oldestCompatibleVersion",
                                    "--oldestCompatibleVersion"};

}  // namespace

tBasicTandoGenRegMap::tBasicTandoGenRegMap(zuifw::RegisterAccess* access) : arm::RegisterMap(kLayout, access) {}

}  // namespace basictandogenregmap
