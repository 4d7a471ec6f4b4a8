/*
 * Declares the thirteen registers of the trigger subsystem and their fields as constant tables,
 * and passes them with the header's path to the arm::RegisterMap base; the constructor does
 * nothing else. Field arrays feed the register rows and the rows feed the map layout, so each
 * count written next to a pointer must equal the length of the array it names.
 */
#include "wavexFPGA_cpp_regmap/TriggerSubsystem_regmap.h"

namespace TriggerSubsystem_regmap {

namespace {

using arm::RegisterKind;

constexpr arm::FieldLayout kStartTriggerSourceFields[] = {{0, 4}, {4, 4}};
constexpr arm::FieldLayout kAdvanceTriggerSourceFields[] = {{0, 4}, {4, 4}};
constexpr arm::FieldLayout kArmReferenceTriggerSourceFields[] = {{0, 4}, {4, 4}};
constexpr arm::FieldLayout kComparator0Fields[] = {{0, 18}, {18, 18}, {36, 8}};
constexpr arm::FieldLayout kComparator1Fields[] = {{0, 18}, {18, 18}, {36, 8}};
constexpr arm::FieldLayout kTriggerConfigurationFields[] = {{0, 8}, {8, 8}, {16, 8}, {24, 1}, {25, 1}};
constexpr arm::FieldLayout kAutoTriggerWaitsFields[] = {{0, 32}, {32, 32}};
constexpr arm::FieldLayout kStartToReferenceHoldoffFields[] = {{0, 64}};
constexpr arm::FieldLayout kReferenceToReferenceHoldoffFields[] = {{0, 64}};
constexpr arm::FieldLayout kTriggerDelayFields[] = {{0, 56}, {56, 1}};
constexpr arm::FieldLayout kTriggerStateFields[] = {{0, 1}};
constexpr arm::FieldLayout kSoftwareTriggersFields[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}};
constexpr arm::FieldLayout kTriggerMastersFields[] = {{0, 1}, {1, 1}};

// Rows follow the order of RegisterId in the header, and each row names the field array of its
// register. The TriggerState row is the only ReadOnly one and SoftwareTriggers the only WriteOnly
// one.
constexpr arm::RegisterLayout kRegisters[] = {
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kStartTriggerSourceFields, 2},
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kAdvanceTriggerSourceFields, 2},
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kArmReferenceTriggerSourceFields, 2},
    {64, RegisterKind::ReadWrite, 0x0, 0x0, kComparator0Fields, 3},
    {64, RegisterKind::ReadWrite, 0x0, 0x0, kComparator1Fields, 3},
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kTriggerConfigurationFields, 5},
    {64, RegisterKind::ReadWrite, 0x0, 0x0, kAutoTriggerWaitsFields, 2},
    {64, RegisterKind::ReadWrite, 0x0, 0x0, kStartToReferenceHoldoffFields, 1},
    {64, RegisterKind::ReadWrite, 0x0, 0x0, kReferenceToReferenceHoldoffFields, 1},
    {64, RegisterKind::ReadWrite, 0x0, 0x0, kTriggerDelayFields, 2},
    {32, RegisterKind::ReadOnly, 0x0, 0x0, kTriggerStateFields, 1},
    {32, RegisterKind::WriteOnly, 0x0, 0xF, kSoftwareTriggersFields, 4},
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kTriggerMastersFields, 2},
};

// The 13 must equal the number of rows in kRegisters. kHeaderFile comes from the header, so errors
// name that file.
constexpr arm::MapLayout kLayout = {kRegisters, 13, kHeaderFile, "--oldestCompatibleVersion",
                                    "--oldestCompatibleVersion"};

}  // namespace

tTriggerSubsystem::tTriggerSubsystem(zuifw::RegisterAccess* access) : arm::RegisterMap(kLayout, access) {}

}  // namespace TriggerSubsystem_regmap
