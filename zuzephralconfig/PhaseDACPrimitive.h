#pragma once
// The board's phase DAC: DAC A behind the CPLD's selection 5 (DAC B is not connected), and the
// two records the FPGA keeps across sessions: the last recorded code with its valid flag and
// the phase adjustment in effect.

#include <cstdint>

#include "zephralRegMapsCPP/GroupAWiroFpgaRegs.h"
#include "zuhsaiconfig/PhaseDACPrimitive.h"

namespace zuzephralconfig {

class CPLDPrimitive;

class PhaseDACPrimitive : public zuhsaiconfig::PhaseDACPrimitive {
 public:
  // The DAC of block 405, instance 0, under the CPLD's block.
  PhaseDACPrimitive(zuifw::InstructionTarget* bus, zuifw::ContextInterface* cpldBlock, CPLDPrimitive* cpld,
                    zuhsaiconfig::SettlingTimersInterface* settlingTimers,
                    zephralRegMapsCPP::GroupAWiroFpgaRegs* wiroRegs);

  // Selects the DAC, writes DAC A with the settling time and, when asked, records the code as
  // valid in the FPGA. The CPLD stays on the DAC afterwards.
  void setPhaseDac(std::uint16_t code, std::uint32_t settlingTime, bool recordInFpga);
  // The recorded code and its valid flag (two reads of the record).
  void readPhaseDacState(std::int16_t* code, bool* valid);
  // The phase adjustment in effect, stored as the bit pattern of a double.
  double readPhaseDacValue();
  void writePhaseDacValue(double value);
  // DAC B is not connected: -52002, nothing sent.
  void writeDacB(std::int32_t code, std::uint32_t settlingTime) override;
  // Between selections 5 and 22; after a failure the CPLD stays on 5.
  void initialize() override;

 private:
  CPLDPrimitive* cpld_;
  zephralRegMapsCPP::GroupAWiroFpgaRegs* wiroRegs_;
};

}  // namespace zuzephralconfig
