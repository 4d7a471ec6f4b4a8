// The simulated board's fault injection and call log, as the tests of the product use them.
#include <gtest/gtest.h>

#include <string>

#include "ZuFpgaDll.h"
#include "ZuFpgaSim.h"

namespace {

// Bitfile name that SetUp registers with the digitizer design; every ZuFpgaDll_Open here names it.
constexpr const char* kBitfile = "faults.wirobitx";
// Resource of the board that each test inspects through `board`.
constexpr const char* kResource = "PXI1Slot4";

// Resets the simulation before and after each test, so faults, call logs and registered bitfiles
// never carry over.
class SimulatedBoard : public ::testing::Test {
 protected:
  void SetUp() override {
    zufpgasim::reset();
    zufpgasim::registerBitfile(kBitfile, zufpgasim::digitizerDesign());
    board = &zufpgasim::board(kResource);
  }
  void TearDown() override { zufpgasim::reset(); }
  zufpgasim::Board* board = nullptr;
};

// The failed open leaves session at 0 but is still recorded in the call log.
TEST_F(SimulatedBoard, OpenTakesAnInjectedFaultLikeEveryOtherCall) {
  board->failCall("ZuFpgaDll_Open", -63120);
  ZuFpgaSession session = 0;
  EXPECT_EQ(-63120, ZuFpgaDll_Open(kBitfile, nullptr, kResource, 0x80000000u, &session));
  EXPECT_EQ(0u, session);
  ASSERT_EQ(1u, board->calls.size());
  EXPECT_EQ("ZuFpgaDll_Open", board->calls[0]);

  // The fault was for one call; a warning opens and is returned.
  board->failCall("ZuFpgaDll_Open", 63121);
  // An injected positive code is returned, yet the open succeeds: the session maps to the board.
  // The next open returns 0, because the fault was used up.
  EXPECT_EQ(63121, ZuFpgaDll_Open(kBitfile, nullptr, kResource, 0x80000000u, &session));
  EXPECT_EQ(board, zufpgasim::boardOfSession(session));
  EXPECT_EQ(0, ZuFpgaDll_Open(kBitfile, nullptr, kResource, 0x80000000u, &session));
}

// After 3n + 1 calls, the log must hold at least n entries and fewer than 2n, newest last. Any
// length in that range passes, so trimming need not happen on every call.
TEST_F(SimulatedBoard, TheCallLogKeepsTheLastCallsOnly) {
  ZuFpgaSession session = 0;
  ASSERT_EQ(0, ZuFpgaDll_Open(kBitfile, nullptr, kResource, 0x80000000u, &session));
  const std::size_t n = zufpgasim::Board::kCallLogLength;
  for (std::size_t i = 0; i < 3 * n; ++i) ZuFpgaDll_Run(session, 0);
  ZuFpgaDll_Download(session);
  EXPECT_GE(board->calls.size(), n);
  EXPECT_LT(board->calls.size(), 2 * n);
  EXPECT_EQ("ZuFpgaDll_Download", board->calls.back());
  EXPECT_EQ("ZuFpgaDll_Run", board->calls[board->calls.size() - 2]);
  EXPECT_EQ("ZuFpgaDll_Run", board->calls.front());
}

}  // namespace
