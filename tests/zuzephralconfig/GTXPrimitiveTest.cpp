// The transceivers' configuration ports and the clocking of each sample-clock rate.
#include <gtest/gtest.h>

#include <map>

#include "atat/AttributeTestSupport.h"
#include "support/zuerr/Exception.h"
#include "zuzephralconfig/BoardTest.h"
#include "zuzephralconfig/GTXPrimitive.h"

namespace {

using Port = std::map<std::uint32_t, std::uint16_t>;

// The transceiver registers sit in context 401. The model keeps ports 0-7 for lanes and ports 8
// and 9 for the shared clocking.
class Transceivers : public zutest::BoardTest {
 protected:
  zephralRegMapsCPP::RsPublicRegs regs{board.bus.get(), board.context(401)};
};

// Each case lists what the lane ports and the shared ports must hold after configuring. At 250 MHz
// port 50 gets 0; the lower shared rates get 0x40. Off the shared rates, as at 249.9 MHz, the
// shared ports stay empty, lane port 94 is written and the clock select is 0x100 instead of 0x203.
// Up to and including 165 MHz ports 153 and 154 get 0x8480 and 0x1; above it they get 0x7080 and
// 0x1E. A 1e-13 relative difference still counts as 250 MHz.
TEST_F(Transceivers, EachRateLeavesItsPortContents) {
  struct Case {
    const char* what;
    double rate;
    std::uint32_t channels;
    Port shared;
    Port lane;
    std::uint64_t clockSelect;
  } cases[] = {
      {"250 MHz, shared clocking", 250e6, 4, {{54, 0x0120}, {55, 0x0040}, {50, 0x0000}, {51, 0x8000}},
       {{168, 0x20}, {169, 0x1020}, {170, 0x23FF}, {171, 0}, {172, 3}, {153, 0x7080}, {154, 0x1E}, {136, 0x11}},
       0x203},
      {"250 MHz within the tolerance", 250e6 * (1 + 1e-13), 8, {{54, 0x0120}, {55, 0x0040}, {50, 0x0000}, {51, 0x8000}},
       {{168, 0x20}, {169, 0x1020}, {170, 0x23FF}, {171, 0}, {172, 3}, {153, 0x7080}, {154, 0x1E}, {136, 0x11}},
       0x203},
      {"249.9 MHz, lane clocking", 249.9e6, 4, {},
       {{94, 0x1003}, {168, 0x20}, {169, 0x2040}, {170, 0x23FF}, {171, 0}, {172, 3}, {153, 0x8480}, {154, 0x1}, {136, 0}},
       0x100},
      {"200 MHz, shared with select 1", 200e6, 8, {{54, 0x0120}, {55, 0x0040}, {50, 0x0040}, {51, 0x8000}},
       {{168, 0x20}, {169, 0x1020}, {170, 0x23FF}, {171, 0}, {172, 3}, {153, 0x7080}, {154, 0x1E}, {136, 0x11}},
       0x203},
      {"160 MHz", 160e6, 4, {{54, 0x0120}, {55, 0x0040}, {50, 0x0040}, {51, 0x8000}},
       {{168, 0x20}, {169, 0x1020}, {170, 0x23FF}, {171, 0}, {172, 3}, {153, 0x8480}, {154, 0x1}, {136, 0x11}},
       0x203},
      {"exactly 165 MHz keeps the lower A", 165e6, 4, {{54, 0x0120}, {55, 0x0040}, {50, 0x0040}, {51, 0x8000}},
       {{168, 0x20}, {169, 0x1020}, {170, 0x23FF}, {171, 0}, {172, 3}, {153, 0x8480}, {154, 0x1}, {136, 0x11}},
       0x203},
      {"just above 165 MHz takes the higher A", 165.001e6, 4,
       {{54, 0x0120}, {55, 0x0040}, {50, 0x0040}, {51, 0x8000}},
       {{168, 0x20}, {169, 0x1020}, {170, 0x23FF}, {171, 0}, {172, 3}, {153, 0x7080}, {154, 0x1E}, {136, 0x11}},
       0x203},
      {"150 MHz", 150e6, 4, {{54, 0x0120}, {55, 0x0040}, {50, 0x0040}, {51, 0x8000}},
       {{168, 0x20}, {169, 0x1020}, {170, 0x23FF}, {171, 0}, {172, 3}, {153, 0x8480}, {154, 0x1}, {136, 0x11}},
       0x203},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied per case so each comparison shows only what this configuration wrote.
    for (auto& port : board.model().ports) port.clear();
    zuzephralconfig::GTXPrimitive gtx(&regs, c.channels);
    gtx.configureForSampleRate(c.rate);
    // Lanes below the channel count get the lane contents and the rest stay untouched.
    for (std::uint32_t port = 0; port < 8; ++port) {
      EXPECT_EQ(port < c.channels ? c.lane : Port{}, board.model().ports[port]) << "lane " << port;
    }
    EXPECT_EQ(c.shared, board.model().ports[8]);
    EXPECT_EQ(c.shared, board.model().ports[9]);
    EXPECT_EQ(c.clockSelect, board.model().value(401, 0, 0x800C));
    // Register 0x8000 ends at 0x10 for every rate.
    EXPECT_EQ(0x10u, board.model().value(401, 0, 0x8000));
  }
  // One mask bit per lane: 4 lanes give 0x000F, 8 give 0x00FF.
  EXPECT_EQ(0x000F, zuzephralconfig::GTXPrimitive(&regs, 4).laneMask());
  EXPECT_EQ(0x00FF, zuzephralconfig::GTXPrimitive(&regs, 8).laneMask());
}

// Port 3 holds a different value at the same address, so a read that mixed ports would show here.
TEST_F(Transceivers, ReadsReturnOnePortsDataOnly) {
  zuzephralconfig::GTXPrimitive gtx(&regs, 4);
  board.model().ports[2][77] = 0x1234;
  board.model().ports[3][77] = 0x5678;
  EXPECT_EQ(0x1234u, gtx.readLanePort(77, 2));
  // A call with 0x000C and false returns 0, and the strobe ends at 0 after both reads.
  EXPECT_EQ(0u, gtx.accessPort(77, 0, 0x000C, false));
  EXPECT_EQ(0u, regs.PortStrobe.cachedValue);
}

// With the ports stuck, the write waits out its time-out and then throws the ADC configuration
// error with the "GTX Data Access Error" comment, leaving the strobe at 1.
TEST_F(Transceivers, PortsThatNeverFinishFailAfterTheirTimeOutWithTheStrobeSet) {
  zuzephralconfig::GTXPrimitive gtx(&regs, 4);
  board.model().portsStuck = true;
  try {
    gtx.writeAllLanePorts(168, 0x20);
    FAIL();
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8305u), e.status.code);
    EXPECT_EQ(atat_test::expectedElaboration("hsaiConfigErrors::kErrorAdcConfig",
                                             atat_test::commentItem("GTX Data Access Error")),
              atat_test::withoutSite(e));
  }
  EXPECT_EQ(1u, regs.PortStrobe.cachedValue);
  // The next transaction clears the strobe first and works.
  board.model().portsStuck = false;
  // Works despite the strobe left at 1 by the failed transaction; the value reaches lane port 0.
  gtx.writeAllLanePorts(168, 0x20);
  EXPECT_EQ(0x20, board.model().ports[0][168]);
}

}  // namespace
