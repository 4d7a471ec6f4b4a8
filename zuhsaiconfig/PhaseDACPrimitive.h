#pragma once
// The AD5623 phase DAC that tunes the onboard sample-clock oscillator, behind its FPGA serial
// block: commands of its 24-bit input word.

#include <cstdint>

#include "hsaiRegMaps/AD5623.h"
#include "zuhsaiconfig/SettlingTimersInterface.h"
#include "zuifw/Context.h"
#include "zuifw/InstructionTarget.h"

namespace zuhsaiconfig {

class PhaseDACPrimitive {
 public:
  // Finds the block (0xBFFA8185 when missing) and checks it against (0, 0): too old
  // 0xBFFA8186, too new 0xBFFA8187. Reads nothing.
  PhaseDACPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* parent, std::uint16_t blockId,
                    std::uint8_t instance, SettlingTimersInterface* settlingTimers);
  virtual ~PhaseDACPrimitive() = default;
  PhaseDACPrimitive(const PhaseDACPrimitive&) = delete;
  PhaseDACPrimitive& operator=(const PhaseDACPrimitive&) = delete;

  // Sets the word's fields (each keeps its low bits) and writes it; throws the failure.
  void sendCommand(std::uint32_t data, std::uint32_t dacAddress, std::uint32_t command, std::uint32_t mode1,
                   std::uint32_t mode0);
  // Writes and updates DAC A (command 3), then loads the phase-DAC settling time.
  virtual void writeDacA(std::int32_t code, std::uint32_t settlingTime);
  // The same for DAC B.
  virtual void writeDacB(std::int32_t code, std::uint32_t settlingTime);
  // Reset (command 5), normal power for both DACs (4 with both modes), reference set-up (7 with
  // mode 0). A failure leaves the later commands unsent.
  virtual void initialize();

 private:
  zuifw::ContextInterface* context_;
  hsaiRegMaps::AD5623 regs_;
  SettlingTimersInterface* settlingTimers_;
};

}  // namespace zuhsaiconfig
