/*
 * Writes one channel's offset DAC code with a single register write and turns a failed status into
 * an exception; the constructor only finds and version-checks the block.
 */
#include "zuhsaiconfig/OffsetDACPrimitive.h"

#include "zuhsaiconfig/ConfigErrors.h"

namespace zuhsaiconfig {

OffsetDACPrimitive::OffsetDACPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* parent,
                                       std::uint16_t blockId, std::uint8_t instance)
    : context_(findBlock(*parent, blockId, instance)), regs_(bus, context_) {
  checkBlockVersion(*context_, 0, 0);
}

void OffsetDACPrimitive::writeCode(std::uint16_t code) {
  nZUAPALS100::tStatus status;
  regs_.dacCode.writeDacCode(code, status, true, true, kRegisterTimeoutMs);
  throwIfFailed(status);
}

}  // namespace zuhsaiconfig
