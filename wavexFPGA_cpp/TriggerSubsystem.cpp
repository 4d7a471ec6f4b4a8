/*
 * Drives the trigger registers through a register map that sits on a RegisterAccess over the FIFO
 * bus. Configuration methods stage fields with set and then flush each register they touched, and
 * set and flush throw on any failed status. Strobes, master flags and reads go to the bus one
 * field at a time and use the variant that stays quiet during unwinding. Every set of a field
 * comes before the flush of its register, so a new step must keep that order.
 */
#include "wavexFPGA_cpp/TriggerSubsystem.h"

#include "wavexFPGA_cpp/SubsystemErrors.h"

namespace wavexFPGA {

using Map = TriggerSubsystem_regmap::tTriggerSubsystem;

namespace {

// Keeps bits 0-55 of the delay; bit 56 is used as the enable.
constexpr std::uint64_t kDelayBits = 0x00FFFFFFFFFFFFFFu;

// The 18-bit threshold code of a level.
std::uint64_t top18(std::uint64_t level) { return level >> 46; }

}  // namespace

// access_ is declared before map_, so it is constructed first and map_ gets a pointer to a live
// object.
TriggerSubsystem::TriggerSubsystem(zuifw::FIFORegBus* bus, zuifw::ContextInterface* context)
    : access_(bus, context, true), map_(&access_) {}

// Only stages the field; callers follow with flush of the field's register.
void TriggerSubsystem::set(std::uint32_t fieldId, std::uint64_t value) {
  nZUAPALS100::tStatus status;
  map_.setCachedField(fieldId, value, status);
  throwIfFailed(status);
}

void TriggerSubsystem::flush(std::uint32_t registerId) {
  nZUAPALS100::tStatus status;
  map_.flushRegister(registerId, false, status);
  throwIfFailed(status);
}

void TriggerSubsystem::writeQuietly(std::uint32_t fieldId, std::uint64_t value) {
  nZUAPALS100::tStatus status;
  map_.writeField(fieldId, value, false, status);
  throwIfFailedUnlessUnwinding(status);
}

// A digital source writes the edge field and then the kind. Other kinds write only the kind,
// masked to 4 bits (0x13 becomes 3), and leave the staged edge field as it was. One flush covers
// both cases.
void TriggerSubsystem::configureSource(std::uint32_t kindField, std::uint32_t fallingField, std::uint32_t registerId,
                                       std::uint32_t kind, bool falling) {
  if (kind == kSourceDigital) {
    set(fallingField, falling ? 1 : 0);
    set(kindField, kSourceDigital);
  } else {
    set(kindField, kind & 0xF);
  }
  flush(registerId);
}

void TriggerSubsystem::configureStartTriggerSource(std::uint32_t kind, bool falling) {
  configureSource(Map::kStartTriggerSourceKind, Map::kStartTriggerFallingEdge, Map::kStartTriggerSourceRegister, kind,
                  falling);
}

void TriggerSubsystem::configureAdvanceTriggerSource(std::uint32_t kind, bool falling) {
  configureSource(Map::kAdvanceTriggerSourceKind, Map::kAdvanceTriggerFallingEdge,
                  Map::kAdvanceTriggerSourceRegister, kind, falling);
}

void TriggerSubsystem::configureArmReferenceTriggerSource(std::uint32_t kind, bool falling) {
  configureSource(Map::kArmReferenceTriggerSourceKind, Map::kArmReferenceTriggerFallingEdge,
                  Map::kArmReferenceTriggerSourceRegister, kind, falling);
}

void TriggerSubsystem::configureTrigger(std::uint8_t source, std::uint8_t typeCode, std::uint64_t highLevel,
                                        std::uint64_t lowLevel, bool falling, bool highResolution, bool autoTrigger,
                                        std::uint32_t longWait, std::uint32_t shortWait) {
  // An edge trigger uses comparator 0 alone, with its low and high thresholds taken from the two
  // levels.
  if (typeCode == kTypeEdge) {
    set(Map::kComparator0LowThreshold, top18(lowLevel));
    set(Map::kComparator0HighThreshold, top18(highLevel));
    set(Map::kComparator0Falling, falling ? 1 : 0);
    // Digital, none and software types flush no comparator register; digital only stages its edge
    // field for the configuration flush below.
    flush(Map::kComparator0Register);
  } else if (typeCode == kTypeWindow) {
    set(Map::kComparator0LowThreshold, top18(highLevel));
    set(Map::kComparator0HighThreshold, top18(highLevel));
    set(Map::kComparator1LowThreshold, top18(lowLevel));
    set(Map::kComparator1HighThreshold, top18(lowLevel));
    // Entering the window falls through the high threshold; leaving it falls through the low one.
    set(Map::kComparator0Falling, falling ? 1 : 0);
    set(Map::kComparator1Falling, falling ? 0 : 1);
    // In a window, each comparator sits at one level with opposite polarities, so both registers
    // are flushed.
    flush(Map::kComparator0Register);
    flush(Map::kComparator1Register);
  } else if (typeCode == kTypeDigital) {
    set(Map::kDigitalFallingEdge, falling ? 1 : 0);
  }
  set(Map::kTriggerSource, source);
  set(Map::kTriggerTypeCode, typeCode);
  set(Map::kHighResolution, highResolution ? 1 : 0);
  set(Map::kAutoTrigger, autoTrigger ? 1 : 0);
  // The common fields are flushed after the type-specific comparators. A throw in an earlier step
  // leaves this register unwritten.
  flush(Map::kTriggerConfigurationRegister);
  // The waits are written only for auto trigger; for example, a longWait of 100 is stored as 98.
  if (autoTrigger) {
    // The FPGA counts two cycles of each wait itself.
    set(Map::kLongWait, static_cast<std::uint32_t>(longWait - 2));
    set(Map::kShortWait, static_cast<std::uint32_t>(shortWait - 2));
    flush(Map::kAutoTriggerWaitsRegister);
  }
}

// Each holdoff goes out in its own flush, start-to-reference first.
void TriggerSubsystem::configureTriggerHoldoff(std::uint64_t first, std::uint64_t second) {
  set(Map::kStartToReferenceHoldoff, first);
  flush(Map::kStartToReferenceHoldoffRegister);
  set(Map::kReferenceToReferenceHoldoff, second);
  flush(Map::kReferenceToReferenceHoldoffRegister);
}

void TriggerSubsystem::configureTriggerDelay(std::uint64_t delay) {
  set(Map::kTriggerDelayRegister, (delay & kDelayBits) | (delay != 0 ? std::uint64_t{1} << 56 : 0));
  flush(Map::kTriggerDelayRegister);
}

std::uint64_t TriggerSubsystem::readTriggerDelay() {
  nZUAPALS100::tStatus status;
  std::uint64_t delay = 0;
  // Read directly from the bus rather than from the staged value.
  map_.readField(Map::kTriggerDelay, &delay, status);
  throwIfFailedUnlessUnwinding(status);
  return delay;
}

bool TriggerSubsystem::readTriggerState() {
  nZUAPALS100::tStatus status;
  std::uint64_t state = 0;
  map_.readField(Map::kTriggerState, &state, status);
  throwIfFailedUnlessUnwinding(status);
  // Any non-zero field value counts as triggered.
  return state != 0;
}

// Each strobe writes 1 straight to its field, with no separate flush.
void TriggerSubsystem::sendSoftwareTrigger0() { writeQuietly(Map::kSoftwareTrigger0, 1); }
void TriggerSubsystem::sendSoftwareTrigger1() { writeQuietly(Map::kSoftwareTrigger1, 1); }
void TriggerSubsystem::sendSoftwareTrigger2() { writeQuietly(Map::kSoftwareTrigger2, 1); }
void TriggerSubsystem::sendSoftwareTrigger3() { writeQuietly(Map::kSoftwareTrigger3, 1); }

// Written straight to the bus as 1 or 0.
void TriggerSubsystem::setStartTriggerMaster(bool master) { writeQuietly(Map::kStartTriggerMaster, master ? 1 : 0); }

void TriggerSubsystem::setReferenceTriggerMaster(bool master) {
  writeQuietly(Map::kReferenceTriggerMaster, master ? 1 : 0);
}

}  // namespace wavexFPGA
