// The sample-clock rate cache of old and new FPGA images.
#include <gtest/gtest.h>

#include "support/zuerr/Exception.h"
#include "zuzephralconfig/BoardTest.h"
#include "zuzephralconfig/ConfigHelpers/SampleClockRateCacheAccessor.h"

namespace {

using zutest::R;
using zutest::W;
using zuzephralconfig::SampleClockRateCacheAccessor1;

// Each case runs against the same cache, so refused cases follow accepted ones. On source 0 only
// 2.5e8 within a tiny relative tolerance is accepted: a 1e-13 deviation passes and a 1e-9 one does
// not. Source 1 accepts any rate.
TEST(RateCacheOfOldImages, OnlyTheOnboard250MHzOrAnExternalClockIsKept) {
  SampleClockRateCacheAccessor1 cache;
  struct Case {
    std::int32_t source;
    double rate;
    bool kept;
  } cases[] = {{0, 2.5e8, true}, {0, 2.5e8 * (1 + 1e-13), true}, {0, 2.5e8 * (1 + 1e-9), false},
               {0, 2e8, false},  {1, 1.7e8, true},               {1, 2e8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    EXPECT_EQ(c.kept, cache.canHold(c.source, c.rate));
    if (c.kept) {
      EXPECT_NO_THROW(cache.setRate(c.source, c.rate));
    } else {
      try {
        cache.setRate(c.source, c.rate);
        FAIL();
      } catch (const zuerr::Exception& e) {
        // A refused rate throws zuerr::Exception with status 0xBFFA830A, and canHold has already
        // answered false for the same case.
        EXPECT_EQ(static_cast<std::int32_t>(0xBFFA830Au), e.status.code);
      }
    }
    // The answer stays 2.5e8 after every case, including source 1 at 1.7e8, so this cache reports
    // the fixed rate whatever setRate was given.
    EXPECT_EQ(2.5e8, cache.getRate());
  }
}

class RateCache : public zutest::BoardTest {};

TEST_F(RateCache, TheImagesVersionChoosesTheCacheAndNewImagesKeepTheRateBitForBit) {
  zephralRegMapsCPP::GroupAWiroFpgaRegs records(board.bus.get(), board.context(400));
  // On the default design block 400 gets the register-backed cache, which starts from the
  // register's 0 and accepts 1.5e8 on source 0.
  auto cache = zuzephralconfig::createSampleClockRateCache(*board.context(400), records);
  EXPECT_TRUE(cache->canHold(0, 1.5e8));
  EXPECT_EQ(0.0, cache->getRate());
  cache->setRate(0, 1.5e8);
  EXPECT_EQ(1.5e8, cache->getRate());
  // There is one 8-byte read of register 0 before the write and one after it. The written word is
  // the 64-bit pattern that a second cache turns back into exactly 1.5e8.
  expectTrace({R(400, 0, 8, 0), W(400, 0, 8, 0x41A1E1A300000000u), R(400, 0, 8, 0x41A1E1A300000000u)});
  // Another cache over the same board reads it back.
  zephralRegMapsCPP::GroupAWiroFpgaRegs again(board.bus.get(), board.context(400));
  // The second cache is built on fresh register records, so it can only get 1.5e8 from the board;
  // the value lives in the register, not in the first cache object.
  EXPECT_EQ(1.5e8, zuzephralconfig::createSampleClockRateCache(*board.context(400), again)->getRate());
}

// With version 1 on every table entry of uid 400, the factory picks the fixed-rate cache. That
// cache refuses 2e8 on source 0, answers 2.5e8 and never touches a register.
TEST(RateCacheChoice, ABlockOlderThanVersionTwoGetsTheFixedRate) {
  zufpgasim::Design design = zufpgasim::digitizerDesign();
  for (auto& table : design.tables) {
    for (auto& entry : table.entries) {
      if (entry.uid == 400) entry.version = 1;
    }
  }
  zutest::DirectBoard board(design);
  zephralRegMapsCPP::GroupAWiroFpgaRegs records(board.bus.get(), board.context(400));
  auto cache = zuzephralconfig::createSampleClockRateCache(*board.context(400), records);
  EXPECT_FALSE(cache->canHold(0, 2e8));
  EXPECT_EQ(2.5e8, cache->getRate());
  EXPECT_TRUE(board.model().trace.empty());
}

}  // namespace
