/*
 * Wraps the digital correction block's registers. Each per-channel setter writes the channel
 * select and then the registers that the select steers, so every call makes its own selection.
 * Every operation turns the status into an exception only after its last access.
 */
#include "zuhsaiconfig/DigitalCorrectionPrimitive.h"

#include "zuhsaiconfig/ConfigErrors.h"

namespace zuhsaiconfig {

DigitalCorrectionPrimitive::DigitalCorrectionPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* parent,
                                                       std::uint16_t blockId, std::uint8_t instance)
    : context_(findBlock(*parent, blockId, instance)), regs_(bus, context_) {
  checkBlockVersion(*context_, 0, 0);
}

void DigitalCorrectionPrimitive::setCorrection(std::uint8_t channel, std::uint16_t gainCode, std::uint32_t offsetCode) {
  nZUAPALS100::tStatus status;
  // The select goes first because gain and offset land on whichever channel it last named.
  regs_.channelSelect.writeChannel(channel, status, true, true, kRegisterTimeoutMs);
  regs_.gain.writeGain(gainCode, status, true, true, kRegisterTimeoutMs);
  regs_.offset.writeOffset(offsetCode, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

void DigitalCorrectionPrimitive::enableCorrection(std::uint8_t channel, bool enable) {
  nZUAPALS100::tStatus status;
  regs_.channelSelect.writeChannel(channel, status, true, true, kRegisterTimeoutMs);
  regs_.correctionEnable.writeEnable(enable, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

std::uint8_t DigitalCorrectionPrimitive::readOverloadFlags() {
  nZUAPALS100::tStatus status;
  const std::uint8_t flags = regs_.overloadFlags.readFlags(status, kRegisterTimeoutMs);
  // Quiet variant: the flags may be read while another exception unwinds, and a read failure is
  // then not thrown.
  throwIfFailedQuietly(status);
  return flags;
}

}  // namespace zuhsaiconfig
