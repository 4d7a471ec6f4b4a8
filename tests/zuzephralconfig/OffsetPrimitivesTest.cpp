// The offset DACs: selection, code, refusals and the blocks they need.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/zuerr/Exception.h"
#include "zuzephralconfig/BoardTest.h"
#include "zuzephralconfig/CPLDPrimitive.h"
#include "zuzephralconfig/OffsetPrimitives.h"

namespace {

using zutest::Select;
using zutest::W;

// The 4 does not limit the channels: the cases below use channels up to 7.
class OffsetDacs : public zutest::BoardTest {
 protected:
  zuzephralconfig::CPLDPrimitive cpld{board.bus.get(), board.root};
  zuzephralconfig::OffsetPrimitives dacs{board.bus.get(), board.context(402), &cpld, 4};
};

// Channel n is serial device 6 + n and its DAC is block 420 instance n. Only the low 16 bits of
// the code are sent: 70000 - 65536 = 4464, and -1 becomes 0xFFFF.
TEST_F(OffsetDacs, ACodeGoesToTheChannelsDacBetweenItsSelectionAndNone) {
  struct Case {
    std::uint32_t channel;
    std::int32_t code;
    std::uint64_t sent;
  } cases[] = {{3, 0x8000, 0x8000}, {0, 70000, 4464}, {7, -1, 0xFFFF}, {5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    trace().clear();
    dacs.setOffsetDacCode(c.channel, c.code);
    expectTrace({Select(static_cast<std::uint8_t>(6 + c.channel)), W(420, static_cast<std::uint8_t>(c.channel), 0, c.sent),
                 Select(22)});
    // The model records every code each DAC received, so back() is the latest one.
    EXPECT_EQ(c.sent, board.model().offsetDac[c.channel].back());
  }
}

// Channel 8 fails the range check of an eight-entry table before any selection.
TEST_F(OffsetDacs, AChannelAboveSevenTouchesNothing) {
  try {
    dacs.setOffsetDacCode(8, 0x8000);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ("vector::_M_range_check: __n (which is 8) >= this->size() (which is 8)", e.what());
  }
  EXPECT_TRUE(trace().empty());
}

// The selection of device 8 (6 + 2) stays in place after the failed write. The retry selects
// again, writes and releases as usual.
TEST_F(OffsetDacs, AFailedWriteLeavesTheDacSelectedAndTheNextCallWorks) {
  failAt(420, 2, 0, -52007);
  try {
    dacs.setOffsetDacCode(2, 0x1234);
    FAIL();
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(-52007, e.status.code);
  }
  EXPECT_EQ(8, board.model().selectedDevice());
  board.bus->fault = nullptr;
  trace().clear();
  dacs.setOffsetDacCode(2, 0x1234);
  expectTrace({Select(8), W(420, 2, 0, 0x1234), Select(22)});
}

// Renumbering only instance 7 makes construction fail with no bus access, even with four channels
// requested, so all eight DAC blocks are looked up.
TEST(OffsetDacBlocks, EveryInstanceIsNeededWhateverTheChannelCount) {
  zufpgasim::Design design = zufpgasim::digitizerDesign();
  for (auto& table : design.tables) {
    for (auto& entry : table.entries) {
      // Instance 7 becomes a block of another kind.
      if (entry.uid == 420 && entry.instance == 7) entry.uid = 499;
    }
  }
  zutest::DirectBoard board(design);
  zuzephralconfig::CPLDPrimitive cpld(board.bus.get(), board.root);
  try {
    zuzephralconfig::OffsetPrimitives dacs(board.bus.get(), board.context(402), &cpld, 4);
    FAIL();
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8185u), e.status.code);
  }
  EXPECT_TRUE(board.model().trace.empty());
}

}  // namespace
