/*
 * Declares the map class, which adds only a constructor, and the identifiers callers pass to
 * RegisterMap's operations: one whole-register identifier per register and one field identifier
 * per field.
 */
#pragma once
// Register map of the synchronisation subsystem's time-to-digital converter (block 703).

#include "arm/RegisterMap.h"

namespace KlyvetronTDCRegMap {

// The path this map's errors name as their file.
inline constexpr const char* kHeaderFile = "objects/codegen/armgen/KlyvetronTDCRegMap/KlyvetronTDCRegMap";

class tKlyvetronTDCRegMap : public arm::RegisterMap {
 public:
  explicit tKlyvetronTDCRegMap(zuifw::RegisterAccess* access);

  // A whole-register identifier is refused when its bit 30 disagrees with the register's read-only
  // kind.
  enum RegisterId : std::uint32_t {
    kResultRegister = 0xC0000000,
    kEnableRegister = 0x80000001,
    kInputSelectRegister = 0x80000002,
    kPolarityRegister = 0x80000003,
    kClearRegister = 0x80000004,
    kStartRegister = 0x80000005,
    kBusyRegister = 0xC0000006,
    kSetupRegister = 0x80000007,
    kResetRegister = 0x80000008,
    kResetDoneRegister = 0x80000009,
  };
  // Bits 24-29 hold the lowest bit reversed: kCoarseCount's 0x20 (100000) reverses to bit 1, and
  // kFineCode's 0x21 to bit 33.
  enum FieldId : std::uint32_t {
    kValid = 0x40000000,
    kCoarseCount = 0x60000000,
    kFineCode = 0x61000000,
    kEnable = 0x00000001,
    kInputSelect = 0x00000002,
    kPolarity = 0x00000003,
    kClear = 0x00000004,
    kStart = 0x00000005,
    kBusy = 0x40000006,
    kSetup = 0x00000007,
    kReset = 0x00000008,
    kResetDone = 0x00000009,
  };
};

}  // namespace KlyvetronTDCRegMap
