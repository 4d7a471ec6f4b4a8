/*
 * Declares the trigger subsystem's register map: a class over arm::RegisterMap and two enums that
 * give each register and each field an ID. Its constructor, defined in the .cpp, passes a fixed
 * layout and the caller's register access to the base. The enums and the .cpp tables describe the
 * same registers in the same order.
 */
#pragma once
// Register map of the FPGA subsystem TriggerSubsystem.

#include "arm/RegisterMap.h"

namespace TriggerSubsystem_regmap {

// The path this map's errors name as their file.
inline constexpr const char* kHeaderFile = __FILE__;

class tTriggerSubsystem : public arm::RegisterMap {
 public:
  explicit tTriggerSubsystem(zuifw::RegisterAccess* access);

  // Thirteen IDs, one per row of kRegisters in the .cpp and in its order. kTriggerStateRegister,
  // the read-only row, is the only ID whose high bits differ.
  enum RegisterId : std::uint32_t {
    kStartTriggerSourceRegister = 0x80000000,
    kAdvanceTriggerSourceRegister = 0x80000001,
    kArmReferenceTriggerSourceRegister = 0x80000002,
    kComparator0Register = 0x80000003,
    kComparator1Register = 0x80000004,
    kTriggerConfigurationRegister = 0x80000005,
    kAutoTriggerWaitsRegister = 0x80000006,
    kStartToReferenceHoldoffRegister = 0x80000007,
    kReferenceToReferenceHoldoffRegister = 0x80000008,
    kTriggerDelayRegister = 0x80000009,
    kTriggerStateRegister = 0xC000000A,
    kSoftwareTriggersRegister = 0x8000000B,
    kTriggerMastersRegister = 0x8000000C,
  };
  // The low byte of each field ID equals the low byte of its register's ID. Each register has as
  // many IDs here as there are entries in its field array in the .cpp.
  enum FieldId : std::uint32_t {
    kStartTriggerSourceKind = 0x00000000,
    kStartTriggerFallingEdge = 0x08000000,
    kAdvanceTriggerSourceKind = 0x00000001,
    kAdvanceTriggerFallingEdge = 0x08000001,
    kArmReferenceTriggerSourceKind = 0x00000002,
    kArmReferenceTriggerFallingEdge = 0x08000002,
    kComparator0LowThreshold = 0x00000003,
    kComparator0HighThreshold = 0x12000003,
    kComparator0Falling = 0x09000003,
    kComparator1LowThreshold = 0x00000004,
    kComparator1HighThreshold = 0x12000004,
    kComparator1Falling = 0x09000004,
    kTriggerSource = 0x00000005,
    kTriggerTypeCode = 0x04000005,
    kDigitalFallingEdge = 0x02000005,
    kHighResolution = 0x06000005,
    kAutoTrigger = 0x26000005,
    kLongWait = 0x00000006,
    kShortWait = 0x01000006,
    kStartToReferenceHoldoff = 0x00000007,
    kReferenceToReferenceHoldoff = 0x00000008,
    kTriggerDelay = 0x00000009,
    kTriggerDelayEnable = 0x07000009,
    kTriggerState = 0x4000000A,
    kSoftwareTrigger0 = 0x0000000B,
    kSoftwareTrigger1 = 0x2000000B,
    kSoftwareTrigger2 = 0x1000000B,
    kSoftwareTrigger3 = 0x3000000B,
    kStartTriggerMaster = 0x0000000C,
    kReferenceTriggerMaster = 0x2000000C,
  };
};

}  // namespace TriggerSubsystem_regmap
