#pragma once
// The fixture of the board-level tests: a fresh simulated board behind a direct bus, whose
// selection oracle must stay silent in every test.

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "zuzephralconfig/BoardBus.h"

namespace zufpgasim {
inline void PrintTo(const BoardAccess& a, std::ostream* os) {
  *os << (a.write ? "W " : "R ") << a.block << "/" << unsigned{a.instance} << " @0x" << std::hex << a.offset
      << " = 0x" << a.value << std::dec << (a.wait ? " wait" : "") << " t" << a.timeoutMs
      << (a.failed ? " FAILED" : "");
}
inline void PrintTo(const ChipWrite& w, std::ostream* os) {
  *os << "@0x" << std::hex << w.offset << " = 0x" << w.value << std::dec;
}
}  // namespace zufpgasim

namespace zutest {

using Trace = std::vector<zufpgasim::BoardAccess>;

// A forced write with completion wait and the register time-out, as every primitive sends it.
inline zufpgasim::BoardAccess W(std::uint16_t block, std::uint8_t instance, std::uint32_t offset, std::uint64_t value,
                                std::int32_t timeoutMs = 1000) {
  return {true, block, instance, offset, value, true, timeoutMs, false};
}
inline zufpgasim::BoardAccess R(std::uint16_t block, std::uint8_t instance, std::uint32_t offset, std::uint64_t value,
                                std::int32_t timeoutMs = 1000) {
  return {false, block, instance, offset, value, false, timeoutMs, false};
}
// The CPLD's selection of a serial device.
inline zufpgasim::BoardAccess Select(std::uint8_t device) { return W(402, 0, 11, device); }

inline std::string describe(const Trace& trace) {
  std::ostringstream text;
  for (const auto& a : trace) {
    zufpgasim::PrintTo(a, &text);
    text << "\n";
  }
  return text.str();
}

// The digitizer's design with the version pair of one block changed.
inline zufpgasim::Design designWithVersion(std::uint16_t uid, std::uint16_t version, std::uint16_t oldestCompatible) {
  zufpgasim::Design design = zufpgasim::digitizerDesign();
  for (auto& table : design.tables) {
    for (auto& entry : table.entries) {
      if (entry.uid == uid) {
        entry.version = version;
        entry.oldestCompatibleVersion = oldestCompatible;
      }
    }
  }
  return design;
}

class BoardTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::string all;
    for (const auto& v : board.model().violations) all += v + "\n";
    EXPECT_TRUE(board.model().violations.empty()) << all;
  }
  Trace& trace() { return board.model().trace; }
  void expectTrace(const Trace& expected) {
    EXPECT_EQ(expected, trace()) << "expected:\n" << describe(expected) << "actual:\n" << describe(trace());
  }
  // Makes the accesses to (block, instance, offset) fail with code.
  void failAt(std::uint16_t block, std::uint8_t instance, std::uint32_t offset, std::int64_t code) {
    board.bus->fault = [=](const zufpgasim::BoardAccess& a) {
      return a.block == block && a.instance == instance && a.offset == offset ? code : 0;
    };
  }

  DirectBoard board;
};

}  // namespace zutest
