#pragma once
// One channel's front-end (DODA) chip behind its FPGA serial block: one 24-bit word with the
// signal path, coupling, impedance and the compensated-attenuator code. A change of the
// attenuator code starts the board's analog settling timer.

#include <cstdint>

#include "hsaiRegMaps/KELTb071212RegMap.h"
#include "zuhsaiconfig/SettlingTimersInterface.h"
#include "zuifw/Context.h"
#include "zuifw/InstructionTarget.h"

namespace zuhsaiconfig {

// What the front-end word is built from.
struct DODARegisterImage {
  std::uint8_t codeA = 0;  // the word carries 7 - codeA
  std::uint16_t attenuatorCode = 0;
  std::uint8_t codeB = 0;  // the word carries 15 - codeB
  std::uint8_t path = 0;   // 0, 1 or 2
  bool dcCoupling = false;
  bool highImpedance = false;
  bool enable = false;
  bool attenuatorCodeValid = false;  // write attenuatorCode; else keep the chip's
};

// Every operation throws its first register failure as zuerr::Exception. The caller selects
// the chip.
class DODAPrimitive {
 public:
  // Finds the block (0xBFFA8185 when missing) and checks it against (0, 0): too old
  // 0xBFFA8186, too new 0xBFFA8187. Reads nothing.
  DODAPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* parent, std::uint16_t blockId,
                std::uint8_t instance, SettlingTimersInterface* settlingTimers);
  virtual ~DODAPrimitive() = default;
  DODAPrimitive(const DODAPrimitive&) = delete;
  DODAPrimitive& operator=(const DODAPrimitive&) = delete;

  // Writes the image (reading the chip first when the attenuator code is not valid, so that
  // its attenuator bits stay), then starts settling if the image's code is new.
  void writeSettings(const DODARegisterImage& image, std::uint32_t settlingTime);
  // Writes the attenuator code with the other fields as cached, then settles if it is new.
  void writeAttenuatorCode(std::uint16_t code, std::uint32_t settlingTime);
  // With the 50 ohm input active, writes the word with 1 Mohm and then with 50 ohm again; at
  // 1 Mohm writes nothing.
  void recoverOverload();
  // Switches the chip off (no read first).
  void clearEnable();
  // Starts the analog settling timer unless code is the code of the last start.
  void startSettlingIfChanged(std::uint16_t code, std::uint32_t settlingTime);

 private:
  zuifw::ContextInterface* context_;
  hsaiRegMaps::KELTb071212RegMap regs_;
  SettlingTimersInterface* settlingTimers_;
  std::uint16_t lastAttenuatorCode_ = 0;
  bool lastAttenuatorCodeValid_ = false;
};

}  // namespace zuhsaiconfig
