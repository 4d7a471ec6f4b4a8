/*
 * Defines the layout of a ten-register map in which every register is 64 bits wide. The
 * constructor hands that layout to arm::RegisterMap, which does all caching and bus access. Clear,
 * Start and Reset have strobe mask 1, so bit 0 is dropped from the cache after each successful
 * write.
 */
#include "KlyvetronTDCRegMap/KlyvetronTDCRegMap.h"

namespace KlyvetronTDCRegMap {

namespace {

using arm::RegisterKind;

// Result packs a one-bit field at bit 0, a 32-bit field at bits 1-32 and a 16-bit field at bits
// 33-48.
constexpr arm::FieldLayout kResultFields[] = {{0, 1}, {1, 32}, {33, 16}};
constexpr arm::FieldLayout kBitField[] = {{0, 1}};
constexpr arm::FieldLayout kByteField[] = {{0, 8}};
constexpr arm::FieldLayout kSetupFields[] = {{0, 16}};

constexpr arm::RegisterLayout kRegisters[] = {
    {64, RegisterKind::ReadOnly, 0x0, 0x0, kResultFields, 3},  // Result
    {64, RegisterKind::ReadWrite, 0x0, 0x0, kBitField, 1},     // Enable
    {64, RegisterKind::ReadWrite, 0x0, 0x0, kByteField, 1},    // InputSelect
    {64, RegisterKind::ReadWrite, 0x0, 0x0, kBitField, 1},     // Polarity
    {64, RegisterKind::WriteOnly, 0x0, 0x1, kBitField, 1},     // Clear
    {64, RegisterKind::WriteOnly, 0x0, 0x1, kBitField, 1},     // Start
    {64, RegisterKind::ReadOnly, 0x0, 0x0, kBitField, 1},      // Busy
    {64, RegisterKind::WriteOnly, 0x0, 0x0, kSetupFields, 1},  // Setup
    {64, RegisterKind::WriteOnly, 0x0, 0x1, kBitField, 1},     // Reset
    {64, RegisterKind::ReadWrite, 0x0, 0x0, kBitField, 1},     // ResetDone
};

// The two strings are what getVersion and getOldestCompatibleVersion return.
constexpr arm::MapLayout kLayout = {kRegisters, 10, kHeaderFile, "23.8.0f108", "1.0.0d0"};

}  // namespace

tKlyvetronTDCRegMap::tKlyvetronTDCRegMap(zuifw::RegisterAccess* access) : arm::RegisterMap(kLayout, access) {}

}  // namespace KlyvetronTDCRegMap
