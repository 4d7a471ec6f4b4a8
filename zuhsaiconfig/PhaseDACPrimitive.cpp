/*
 * Builds the phase DAC's input word from five fields through sendCommand, which writes the word
 * once and throws on failure. writeDacA and writeDacB send write-and-update to address 0 or 1,
 * then load the phase-DAC settling time, so a failed write throws before the timer is loaded.
 */
#include "zuhsaiconfig/PhaseDACPrimitive.h"

#include "zuhsaiconfig/ConfigErrors.h"

namespace zuhsaiconfig {

namespace {
enum : std::uint32_t { kWriteAndUpdate = 3, kPowerMode = 4, kReset = 5, kReferenceSetup = 7 };
}  // namespace

PhaseDACPrimitive::PhaseDACPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* parent,
                                     std::uint16_t blockId, std::uint8_t instance,
                                     SettlingTimersInterface* settlingTimers)
    : context_(findBlock(*parent, blockId, instance)), regs_(bus, context_), settlingTimers_(settlingTimers) {
  checkBlockVersion(*context_, 0, 0);
}

void PhaseDACPrimitive::sendCommand(std::uint32_t data, std::uint32_t dacAddress, std::uint32_t command,
                                    std::uint32_t mode1, std::uint32_t mode0) {
  nZUAPALS100::tStatus status;
  auto& word = regs_.dacWord;
  word.setData(data, status);
  word.setDacAddress(dacAddress, status);
  word.setCommand(command, status);
  // Only bit 0 of each mode argument counts: mode1 3 sets the bit, and mode1 2 clears it.
  word.setMode1((mode1 & 1) != 0, status);
  word.setMode0((mode0 & 1) != 0, status);
  word.write(status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

void PhaseDACPrimitive::writeDacA(std::int32_t code, std::uint32_t settlingTime) {
  // The signed code goes out as its two's-complement pattern; for example, -1 becomes 0xFFFFFFFF
  // before the data field keeps its low bits.
  sendCommand(static_cast<std::uint32_t>(code), 0, kWriteAndUpdate, 0, 0);
  settlingTimers_->setPhaseDacSettlingTime(settlingTime);
}

void PhaseDACPrimitive::writeDacB(std::int32_t code, std::uint32_t settlingTime) {
  sendCommand(static_cast<std::uint32_t>(code), 1, kWriteAndUpdate, 0, 0);
  settlingTimers_->setPhaseDacSettlingTime(settlingTime);
}

void PhaseDACPrimitive::initialize() {
  // Order matters: reset first, then power mode, then reference set-up.
  sendCommand(0, 0, kReset, 0, 0);
  sendCommand(0, 0, kPowerMode, 1, 1);
  sendCommand(0, 0, kReferenceSetup, 0, 1);
}

}  // namespace zuhsaiconfig
