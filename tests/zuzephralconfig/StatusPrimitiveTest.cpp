// The status primitive: flags, polls and strobes of the public registers.
#include <gtest/gtest.h>

#include <chrono>

#include "support/zuerr/Exception.h"
#include "zuzephralconfig/BoardTest.h"
#include "zuzephralconfig/CPLDPrimitive.h"
#include "zuzephralconfig/StatusPrimitive.h"

namespace {

using zutest::R;
using zutest::Select;
using zutest::W;

class Status : public zutest::BoardTest {
 protected:
  zuzephralconfig::CPLDPrimitive cpld{board.bus.get(), board.root};
  zephralRegMapsCPP::RsPublicRegs regs{board.bus.get(), board.context(401)};
  // The status primitive works through both the CPLD primitive on the board root and block 401's
  // public registers. setBoardStatus sets register 0x8404, the board-status word.
  zuzephralconfig::StatusPrimitive status{&cpld, &regs};
  void setBoardStatus(std::uint64_t value) { board.model().setValue(401, 0, 0x8404, value); }
};

// On the default board model every health check passes and no overload or flag bit is set.
TEST_F(Status, AFreshBoardIsHealthy) {
  EXPECT_TRUE(status.readReadyFlag());
  EXPECT_TRUE(status.isOnboardPllLocked());
  EXPECT_TRUE(status.readPllLockedLatch());
  EXPECT_TRUE(status.isClockStatusGood());
  EXPECT_EQ(0u, status.readOverload(0xFF));
  EXPECT_EQ(0, status.readStatusFlags(0xFF));
}

// Flags come from three words: board status 0x8404, data clock 0x8204 and 0x8008. Board-status
// bits 0 to 7 are overloads filtered by the mask (0xA5 & 0x0F = 0x05). Bit 8 stays bit 8, bit 12
// moves to 9, and bits 16 and 20 move to 10 and 11. Data-clock bit 3 becomes flag 12 and bit 31 of
// 0x8008 becomes flag 14. Bits 9 and 13 and data-clock bit 0 give no flag, so all-ones words yield
// 0x5FFF.
TEST_F(Status, StatusFlagsComeFromTheirOwnBits) {
  struct Case {
    const char* what;
    std::uint64_t boardStatus, dataClock, gtx;
    std::uint32_t mask;
    std::uint16_t flags;
  } cases[] = {
      {"overloads masked", 0xA5, 0, 0, 0x0F, 0x0005},
      {"no mask, still read", 0xFF, 0, 0, 0, 0},
      {"power fault", 1u << 8, 0, 0, 0xFF, 1u << 8},
      {"power ready is no flag", 1u << 9, 0, 0, 0xFF, 0},
      {"PLL unlocked is bit 12", 1u << 12, 0, 0, 0xFF, 1u << 9},
      {"latch is no flag", 1u << 13, 0, 0, 0xFF, 0},
      {"clock faults", 1u << 16 | 1u << 20, 0, 0, 0xFF, 3u << 10},
      {"data-clock PLL bit 3", 0, 1u << 3, 0, 0xFF, 1u << 12},
      {"data-clock PLL lock is no flag", 0, 1u, 0, 0xFF, 0},
      {"link error", 0, 0, 1u << 31, 0xFF, 1u << 14},
      {"everything", 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF, 0x5FFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setBoardStatus(c.boardStatus);
    board.model().setValue(401, 0, 0x8204, c.dataClock);
    board.model().setValue(401, 0, 0x8008, c.gtx);
    trace().clear();
    EXPECT_EQ(c.flags, status.readStatusFlags(c.mask));
    // Every call makes seven accesses whatever the mask, even a mask of 0.
    EXPECT_EQ(7u, trace().size());
  }
}

TEST_F(Status, ATimeOutInTheFlagReadsIsThrownAfterTheLastOfThem) {
  setBoardStatus(0x1FF);
  int reads = 0;
  // Only the third read of block 401 fails, with -52007; writes and other blocks pass.
  board.bus->fault = [&](const zufpgasim::BoardAccess& a) -> std::int64_t {
    return a.block == 401 && !a.write && ++reads == 3 ? -52007 : 0;
  };
  try {
    status.readStatusFlags(0xFF);
    FAIL();
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(-52007, e.status.code);
  }
  // The two reads before it, the failing one, and no more.
  ASSERT_EQ(3u, trace().size());
  EXPECT_TRUE(trace()[2].failed);
  // A time-out in the overload read throws at once.
  reads = 0;
  // Here the first access fails, so the call stops after one access.
  board.bus->fault = [&](const zufpgasim::BoardAccess& a) -> std::int64_t { return ++reads == 1 ? -52007 : 0; };
  trace().clear();
  EXPECT_THROW(status.readStatusFlags(0xFF), zuerr::Exception);
  EXPECT_EQ(1u, trace().size());
  // The next call is right again.
  board.bus->fault = nullptr;
  // With no fault, 0x1FF (overloads 0xFF plus power-fault bit 8) maps straight onto flags 0x1FF.
  EXPECT_EQ(0x1FF, status.readStatusFlags(0xFF));
}

TEST_F(Status, PowerReadyAlreadySetTakesTwoReads) {
  EXPECT_TRUE(status.waitForPowerReady(100));
  // In 0x2200, bit 9 (power ready) is already set, yet the wait still issues Select(22) through
  // the CPLD and reads twice.
  expectTrace({Select(22), R(401, 0, 0x8404, 0x2200), R(401, 0, 0x8404, 0x2200)});
}

TEST_F(Status, PowerReadyIsPolledUntilItSetsOrTheTimeOutPasses) {
  // Bit 9 appears only after three reads. The trace is therefore the select, three clear reads,
  // the read that sees the bit and one final read.
  board.model().setBitsAfterReads(401, 0, 0x8404, 1u << 9, 3);
  EXPECT_TRUE(status.waitForPowerReady(1000));
  EXPECT_EQ(1u + 5u, trace().size());  // three clear, one set, the final read

  board.model().setBitsAfterReads(401, 0, 0x8404, 1u << 9, zufpgasim::BoardModel::kNever);
  // This is measured with the real steady clock: a wait for a bit that never sets returns false no
  // sooner than its 20 ms time-out.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(status.waitForPowerReady(20));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(20));
  // A time-out of 0 still reads twice.
  trace().clear();
  EXPECT_FALSE(status.waitForPowerReady(0));
  // Those three accesses are the select and the two reads.
  EXPECT_EQ(3u, trace().size());
}

TEST_F(Status, StrobesSendTheirOwnBitAndLeaveTheCacheClear) {
  status.clearOverload();
  status.acknowledgeInitialization();
  status.clearPllLatch();
  // The three strobes write bits 1, 2 and 4 of register 0x8408, each on its own, and the cached
  // value drops back to 0 after each write.
  EXPECT_EQ(0u, regs.StatusStrobes.cachedValue);
  expectTrace({Select(22), W(401, 0, 0x8408, 1), W(401, 0, 0x8408, 2), W(401, 0, 0x8408, 4)});

  // A failed strobe stays in the cache and goes out again with the next one.
  failAt(401, 0, 0x8408, -52007);
  EXPECT_THROW(status.acknowledgeInitialization(), zuerr::Exception);
  // A failed write leaves bit 2 in the cache, so the next strobe sends 2 | 4 = 6 and only then
  // clears the cache.
  EXPECT_EQ(2u, regs.StatusStrobes.cachedValue);
  board.bus->fault = nullptr;
  trace().clear();
  status.clearPllLatch();
  expectTrace({W(401, 0, 0x8408, 6)});
  EXPECT_EQ(0u, regs.StatusStrobes.cachedValue);
}

TEST_F(Status, ReadyNeedsBothBitsOfOneRead) {
  for (std::uint64_t ready : {0u, 1u, 2u, 3u}) {
    board.model().setValue(401, 0, 0xA000, ready);
    // Ready needs both low bits of register 0xA000, that is 3; 1 or 2 alone reads as not ready.
    EXPECT_EQ(ready == 3, status.readReadyFlag());
  }
  // Bit 16 of the board status alone fails the clock check, and bit 12 alone fails the PLL lock;
  // readStatusWord returns register 0x8008 as read.
  setBoardStatus(1u << 16);
  EXPECT_FALSE(status.isClockStatusGood());
  setBoardStatus(1u << 12);
  EXPECT_FALSE(status.isOnboardPllLocked());
  board.model().setValue(401, 0, 0x8008, 0xDEADBEEF);
  EXPECT_EQ(0xDEADBEEFu, status.readStatusWord());
}

}  // namespace
