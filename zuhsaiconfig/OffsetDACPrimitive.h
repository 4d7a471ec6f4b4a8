#pragma once
// One channel's AD5541 offset DAC, behind its FPGA serial block.

#include <cstdint>

#include "hsaiRegMaps/AD5541RegMap.h"
#include "zuifw/Context.h"
#include "zuifw/InstructionTarget.h"

namespace zuhsaiconfig {

class OffsetDACPrimitive {
 public:
  // Finds the block (0xBFFA8185 when missing) and checks it against (0, 0): too old
  // 0xBFFA8186, too new 0xBFFA8187. Reads nothing.
  OffsetDACPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* parent, std::uint16_t blockId,
                     std::uint8_t instance);
  virtual ~OffsetDACPrimitive() = default;
  OffsetDACPrimitive(const OffsetDACPrimitive&) = delete;
  OffsetDACPrimitive& operator=(const OffsetDACPrimitive&) = delete;

  // One write of the code; throws the failure as zuerr::Exception. The caller selects the DAC.
  void writeCode(std::uint16_t code);

 private:
  zuifw::ContextInterface* context_;
  hsaiRegMaps::AD5541RegMap regs_;
};

}  // namespace zuhsaiconfig
