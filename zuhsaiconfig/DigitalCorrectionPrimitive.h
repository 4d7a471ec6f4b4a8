#pragma once
// The FPGA's digital correction block (450 under the configuration block): each channel's gain,
// offset and enable behind the channel select, and the latched overload flags.

#include <cstdint>

#include "hsaiRegMaps/DigitalCorrectionRegMap.h"
#include "zuifw/Context.h"
#include "zuifw/InstructionTarget.h"

namespace zuhsaiconfig {

class DigitalCorrectionPrimitive {
 public:
  // Finds the block (0xBFFA8185 when missing) and checks it against (0, 0): too new
  // 0xBFFA8187 "Target Version is too new". Touches no register.
  DigitalCorrectionPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* parent, std::uint16_t blockId,
                             std::uint8_t instance);
  virtual ~DigitalCorrectionPrimitive() = default;
  DigitalCorrectionPrimitive(const DigitalCorrectionPrimitive&) = delete;
  DigitalCorrectionPrimitive& operator=(const DigitalCorrectionPrimitive&) = delete;

  // Channel select, gain code, offset code; the first failure stops the rest and is thrown.
  void setCorrection(std::uint8_t channel, std::uint16_t gainCode, std::uint32_t offsetCode);
  void enableCorrection(std::uint8_t channel, bool enable);
  // Bit n: channel n's overload latched.
  std::uint8_t readOverloadFlags();

 protected:
  zuifw::ContextInterface* context_;
  hsaiRegMaps::DigitalCorrectionRegMap regs_;
};

}  // namespace zuhsaiconfig
