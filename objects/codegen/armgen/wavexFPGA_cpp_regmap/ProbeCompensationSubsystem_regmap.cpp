/*
 * Describes the two registers of this subsystem, each split into two fields, as constant layout
 * tables. The constructor hands that map, with the caller's register access, to the
 * arm::RegisterMap base and does nothing else.
 */
#include "wavexFPGA_cpp_regmap/ProbeCompensationSubsystem_regmap.h"

namespace ProbeCompensationSubsystem_regmap {

namespace {

using arm::RegisterKind;

constexpr arm::FieldLayout kCountsFields[] = {{0, 16}, {16, 16}};
constexpr arm::FieldLayout kOutputFields[] = {{0, 1}, {1, 1}};

constexpr arm::RegisterLayout kRegisters[] = {
    {32, RegisterKind::ReadWrite, 0x10001, 0x0, kCountsFields, 2},
    {8, RegisterKind::ReadWrite, 0x0, 0x0, kOutputFields, 2},
};

constexpr arm::MapLayout kLayout = {kRegisters, 2, kHeaderFile, "--oldestCompatibleVersion",
                                    "--oldestCompatibleVersion"};

}  // namespace

tProbeCompensationSubsystem::tProbeCompensationSubsystem(zuifw::RegisterAccess* access)
    : arm::RegisterMap(kLayout, access) {}

}  // namespace ProbeCompensationSubsystem_regmap
