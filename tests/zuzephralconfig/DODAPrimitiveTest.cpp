// One front-end chip: its word from the register image, the settling timer on a new
// attenuator code, overload recovery and switching off.
#include <gtest/gtest.h>

#include "support/zuerr/Exception.h"
#include "zuhsaiconfig/DODAPrimitive.h"
#include "zuzephralconfig/BoardTest.h"
#include "zuzephralconfig/CPLDPrimitive.h"
#include "zuzephralconfig/SettlingTimersPrimitive.h"

namespace {

using zuhsaiconfig::DODARegisterImage;
using zutest::R;
using zutest::W;

// Passed as the settling time on every write, and expected back as the value of the first
// settling-start write, so a settling time lost on the way shows up in the trace.
constexpr std::uint32_t kSettlingTime = 20000;

// The settling start of a front-end change.
const zutest::Trace kSettlingStart = {W(406, 0, 10, kSettlingTime), W(406, 0, 7, 1, 1000)};

// Expected chip word: codeA in bits 0-2, enable bit 3, high impedance bit 4, DC bit 5, bit 6
// always set, codeB from bit 7, an 11-bit attenuator field from bit 11 and the path from bit 22.
// For example word(4, true, false, true, 2, 777, 1) is 4 + 8 + 32 + 64 + 256 + 777 * 2048 +
// 4194304 = 5785964.
std::uint64_t word(std::uint64_t codeA, bool enable, bool highZ, bool dc, std::uint64_t codeB, std::uint64_t attenuator,
                   std::uint64_t path) {
  return codeA | std::uint64_t{enable} << 3 | std::uint64_t{highZ} << 4 | std::uint64_t{dc} << 5 | 1u << 6 |
         codeB << 7 | attenuator << 11 | path << 22;
}

// Fixes codeA at 3, codeB at 13 and enable on, so only path, coupling, impedance and attenuator
// vary. The expected words carry 4 and 2 in those fields, so the tests pin the chip's conversion
// of both codes. With valid false the attenuator code is ignored and the chip's own bits are kept.
DODARegisterImage imageOf(std::uint8_t path, bool dc, bool highZ, std::uint16_t attenuator, bool valid) {
  DODARegisterImage image;
  image.codeA = 3;
  image.codeB = 13;
  image.path = path;
  image.dcCoupling = dc;
  image.highImpedance = highZ;
  image.enable = true;
  image.attenuatorCode = attenuator;
  image.attenuatorCodeValid = valid;
  return image;
}

// The chip is block 421 instance 1, matching the R/W(421, 1, 0, ...) accesses below. It gets the
// settling timers by pointer, so settling must be declared before chip; its timer starts appear as
// writes to block 406.
class FrontEnd : public zutest::BoardTest {
 protected:
  void SetUp() override {
    // The chip of channel 1 stays selected for the whole test.
    cpld.selectSerialDevice(15);
    // Cleared after the selection so each test sees only the chip's own accesses.
    trace().clear();
  }
  zuzephralconfig::CPLDPrimitive cpld{board.bus.get(), board.root};
  zuzephralconfig::SettlingTimersPrimitive settling{board.bus.get(), board.context(400), 8};
  zuhsaiconfig::DODAPrimitive chip{board.bus.get(), board.context(402), 421, 1, &settling};
};

// The low 11 set bits in the model are not the attenuator field and must not survive. Only bits
// 11-21 (777) are kept from the read, and every other field comes from the image.
TEST_F(FrontEnd, AWordWithoutAValidAttenuatorCodeKeepsTheChipsAttenuatorBits) {
  // 5 V (path 1), DC, 50 ohm, enabled; the chip holds attenuator code 777.
  board.model().frontEnd[1] = 777u << 11 | 0x7FF;
  chip.writeSettings(imageOf(1, true, false, 0, false), kSettlingTime);
  const std::uint64_t expected = word(4, true, false, true, 2, 777, 1);
  // With no valid code the write is a read-modify-write: one read of the chip, then the merged
  // word. It is the first write, so settling starts as well.
  zutest::Trace trace = {R(421, 1, 0, 777u << 11 | 0x7FF), W(421, 1, 0, expected)};
  trace.insert(trace.end(), kSettlingStart.begin(), kSettlingStart.end());
  expectTrace(trace);
  // The model holds exactly the written word, with the chip's attenuator bits kept.
  EXPECT_EQ(expected, board.model().frontEnd[1]);
}

// The first write settles because no code has been noted yet. Repeating a code does not settle, a
// new code does, and returning to 0 settles again because 1500 is now the noted code. With valid
// codes no read is made, so each step is a single write.
TEST_F(FrontEnd, TheSettlingTimerRunsOnTheFirstWriteAndOnEveryNewCode) {
  struct Step {
    std::uint16_t code;
    bool settles;
  } steps[] = {{0, true}, {0, false}, {1500, true}, {1500, false}, {0, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.code);
    trace().clear();
    // Path 0, AC coupling, high impedance.
    chip.writeSettings(imageOf(0, false, true, step.code, true), kSettlingTime);
    zutest::Trace expected = {W(421, 1, 0, word(4, true, true, false, 2, step.code, 0))};
    if (step.settles) expected.insert(expected.end(), kSettlingStart.begin(), kSettlingStart.end());
    expectTrace(expected);
  }
  // An attenuator code alone keeps the other fields as cached; only 11 bits reach the chip.
  trace().clear();
  // Code 0 equals the code noted by the last step, so only a write and no settling follows. 3000
  // (0xBB8) is new and reaches the chip as 3000 & 0x7FF = 952, followed by settling.
  chip.writeAttenuatorCode(0, kSettlingTime);
  chip.writeAttenuatorCode(3000, kSettlingTime);
  zutest::Trace expected = {W(421, 1, 0, word(4, true, true, false, 2, 0, 0)),
                            W(421, 1, 0, word(4, true, true, false, 2, 3000 & 0x7FF, 0))};
  expected.insert(expected.end(), kSettlingStart.begin(), kSettlingStart.end());
  expectTrace(expected);
}

// With high impedance already on, recovery only reads the chip and writes nothing.
TEST_F(FrontEnd, OverloadRecoveryTogglesOnlyTheFiftyOhmInput) {
  chip.writeSettings(imageOf(0, true, true, 10, true), kSettlingTime);
  trace().clear();
  chip.recoverOverload();
  expectTrace({R(421, 1, 0, word(4, true, true, true, 2, 10, 0))});

  // The same settings at 50 ohm, the case where recovery acts.
  const std::uint64_t fiftyOhm = word(4, true, false, true, 2, 10, 0);
  chip.writeSettings(imageOf(0, true, false, 10, true), kSettlingTime);
  // Makes the chip report a nonzero top byte (bits 24-31) on its next read.
  board.model().frontEndTopByte[1] = 0xA5;
  trace().clear();
  // Recovery reads, writes the read word with bit 4 set, then restores the cached word. No
  // settling starts.
  chip.recoverOverload();
  // The chip's top byte goes out once and is dropped from the cache afterwards.
  expectTrace({R(421, 1, 0, 0xA5000000u | fiftyOhm), W(421, 1, 0, 0xA5000000u | fiftyOhm | 1u << 4),
               W(421, 1, 0, fiftyOhm)});
  trace().clear();
  // Switching off writes the cached word with bit 3 cleared and makes no read.
  chip.clearEnable();
  expectTrace({W(421, 1, 0, fiftyOhm & ~std::uint64_t{1u << 3})});
}

// The read of the merge fails, so the trace holds only that failed read: no write and no settling
// start.
TEST_F(FrontEnd, AFailedReadWritesNothingAndStartsNoSettling) {
  failAt(421, 1, 0, -52007);
  EXPECT_THROW(chip.writeSettings(imageOf(1, true, false, 0, false), kSettlingTime), zuerr::Exception);
  EXPECT_EQ(1u, trace().size());
  // No code was noted: the next write settles.
  board.bus->fault = nullptr;
  trace().clear();
  // One write plus the two settling-start writes make 3, which shows the failed call noted no
  // code.
  chip.writeSettings(imageOf(1, true, false, 0, true), kSettlingTime);
  EXPECT_EQ(3u, trace().size());
}

// With oldestCompatibleVersion raised to 1 for block 421, construction throws before any bus
// access, so the model's trace stays empty.
TEST(FrontEndBlock, ABlockThatNeedsANewerDriverFailsConstruction) {
  zufpgasim::Design design = zufpgasim::digitizerDesign();
  for (auto& table : design.tables) {
    for (auto& entry : table.entries) {
      if (entry.uid == 421) entry.oldestCompatibleVersion = 1;
    }
  }
  zutest::DirectBoard board(design);
  zuzephralconfig::SettlingTimersPrimitive settling(board.bus.get(), board.context(400), 8);
  try {
    zuhsaiconfig::DODAPrimitive chip(board.bus.get(), board.context(402), 421, 0, &settling);
    FAIL();
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8187u), e.status.code);
  }
  EXPECT_TRUE(board.model().trace.empty());
}

}  // namespace
