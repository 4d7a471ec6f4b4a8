/*
 * Lays out one 32-bit read-write register packing three fields at bits 0-7, 8-15 and 16-31, which
 * together fill the register. Each field write sends the whole cached word.
 */
#include "wavexFPGA_cpp_regmap/FetchChannelSelectSubsystem_regmap.h"

namespace FetchChannelSelectSubsystem_regmap {

namespace {

using arm::RegisterKind;

constexpr arm::FieldLayout kFetchChannelSelectFields[] = {{0, 8}, {8, 8}, {16, 16}};

constexpr arm::RegisterLayout kRegisters[] = {
    {32, RegisterKind::ReadWrite, 0x0, 0x0, kFetchChannelSelectFields, 3},
};

constexpr arm::MapLayout kLayout = {kRegisters, 1, kHeaderFile, "--oldestCompatibleVersion",
                                    "--oldestCompatibleVersion"};

}  // namespace

tFetchChannelSelectSubsystem::tFetchChannelSelectSubsystem(zuifw::RegisterAccess* access)
    : arm::RegisterMap(kLayout, access) {}

}  // namespace FetchChannelSelectSubsystem_regmap
