#pragma once
// The clocking primitive on a fresh simulated board, with the primitives and FPGA maps it
// works through, and the golden-trace notation of the clock chip's programming.

#include <cstdint>
#include <sstream>
#include <string>

#include "zephralRegMapsCPP/GroupAWiroFpgaRegs.h"
#include "zephralRegMapsCPP/RsPublicRegs.h"
#include "zuzephralconfig/BoardTest.h"
#include "zuzephralconfig/CPLDPrimitive.h"
#include "zuzephralconfig/ClockingPrimitive.h"
#include "zuzephralconfig/PhaseDACPrimitive.h"
#include "zuzephralconfig/SettlingTimersPrimitive.h"

namespace zutest {

class ClockingTest : public BoardTest {
 protected:
  zuzephralconfig::CPLDPrimitive cpld{board.bus.get(), board.root};
  zephralRegMapsCPP::RsPublicRegs publicRegs{board.bus.get(), board.context(401)};
  zephralRegMapsCPP::GroupAWiroFpgaRegs records{board.bus.get(), board.context(400)};
  zuzephralconfig::SettlingTimersPrimitive settling{board.bus.get(), board.context(400), 8};
  zuzephralconfig::PhaseDACPrimitive phaseDac{board.bus.get(), board.context(402), &cpld, &settling, &records};
  zuzephralconfig::ClockingPrimitive clocking{board.bus.get(), board.context(402), &cpld,
                                              &publicRegs, &records, &phaseDac};
};

// A clock-chip trace written as the chip's programming is read: "sel" is the CPLD's selection
// of the clock chip, "13A=01" a write of 0x01 to the chip's register 0x13A.
inline Trace clockChipTrace(const std::string& text) {
  Trace trace;
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    if (word == "sel") {
      trace.push_back(Select(4));
      continue;
    }
    const auto equals = word.find('=');
    trace.push_back(W(403, 0, static_cast<std::uint32_t>(std::stoul(word.substr(0, equals), nullptr, 16)),
                      std::stoul(word.substr(equals + 1), nullptr, 16)));
  }
  return trace;
}

}  // namespace zutest
