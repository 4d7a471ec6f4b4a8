// The ADC primitive: reset, link programming and its polls, and the digital clock delays.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "atat/AttributeTestSupport.h"
#include "support/zuerr/Exception.h"
#include "zuzephralconfig/ADCPrimitive.h"
#include "zuzephralconfig/BoardTest.h"
#include "zuzephralconfig/CPLDPrimitive.h"
#include "zuzephralconfig/SimulatedWaitClock.h"

namespace {

using zufpgasim::ChipWrite;
using zutest::R;
using zutest::Select;
using zutest::W;

// Every ADC test builds its ADC primitive on this CPLD primitive, which the ADC code uses for the
// serial selection before each ADC access.
class Adcs : public zutest::BoardTest {
 protected:
  zuzephralconfig::CPLDPrimitive cpld{board.bus.get(), board.root};
};

// These (offset, value) writes are sent to each ADC in this order by configureAdcs, and the
// repeated entries are sent each time they appear; the tests compare an ADC's log with the whole
// list.
const std::vector<ChipWrite> kConfigureBytes = {{0x05, 0x02}, {0x14, 0x05}, {0x05, 0x03}, {0x15, 0x03}, {0x18, 0x02},
                                                {0x3A, 0x0F}, {0xFF, 0x01}, {0x3A, 0x0F}, {0xFF, 0x01}, {0x45, 0x01},
                                                {0x5E, 0x22}, {0x72, 0x8D}, {0xFF, 0x01}, {0x5F, 0x14}};

// One ADC serves two channels, so 4 channels reach ADCs 0 and 1 and 8 channels reach all four.
// Serial device i is ADC instance i, and ADCs past channels / 2 must have an empty log.
TEST_F(Adcs, ResetVisitsTheAdcsInUseOnly) {
  for (std::uint32_t channels : {4u, 8u}) {
    SCOPED_TRACE(channels);
    board.model().clearLogs();
    zuzephralconfig::ADCPrimitive adc(board.bus.get(), board.context(402), &cpld, channels);
    adc.resetAdcs();
    zutest::Trace expected;
    for (std::uint8_t i = 0; i < channels / 2; ++i) {
      expected.push_back(Select(i));
      expected.push_back(W(404, i, 0x00, 0x3C));
      expected.push_back(W(404, i, 0x5F, 0x15));
    }
    expectTrace(expected);
    for (std::uint8_t i = channels / 2; i < 4; ++i) EXPECT_TRUE(board.model().adc[i].empty());
    // The soft-reset bits stay in the cache: a second reset sends the same bytes.
    adc.resetAdcs();
    // The log of ADC 0 after two resets holds both pairs, showing the cached bytes are written
    // again rather than skipped.
    EXPECT_EQ((std::vector<ChipWrite>{{0x00, 0x3C}, {0x5F, 0x15}, {0x00, 0x3C}, {0x5F, 0x15}}), board.model().adc[0]);
  }
}

// For each ADC the sequence is select, read of status offset 0x0A, select again, then the
// configure bytes; a final pass selects and reads each ADC's status once more. resetAdcs runs
// before clearLogs, so its accesses are not part of the expected trace.
TEST_F(Adcs, ConfigureProgramsTheLinkAfterEachPllAndWaitsForLinkReady) {
  zuzephralconfig::ADCPrimitive adc(board.bus.get(), board.context(402), &cpld, 4);
  adc.resetAdcs();
  board.model().clearLogs();
  adc.configureAdcs();
  zutest::Trace expected;
  for (std::uint8_t i = 0; i < 2; ++i) {
    expected.push_back(Select(i));
    expected.push_back(R(404, i, 0x0A, 0x81));
    expected.push_back(Select(i));
    for (const ChipWrite& w : kConfigureBytes) expected.push_back(W(404, i, w.offset, w.value));
  }
  for (std::uint8_t i = 0; i < 2; ++i) {
    expected.push_back(Select(i));
    expected.push_back(R(404, i, 0x0A, 0x81));
  }
  expectTrace(expected);
}

// The final poll gives an ADC 25 ms on the wait clock to report link ready and reads once more
// at the deadline: ready at 25 ms passes, ready at 26 ms fails (after both ADCs were
// programmed: only the final poll needs link ready).
TEST_F(Adcs, TheFinalPollWaitsTwentyFiveMillisecondsForLinkReady) {
  using std::chrono::milliseconds;
  struct Case {
    milliseconds readyAt;
    std::int32_t code;
  } cases[] = {{milliseconds(3), 0}, {milliseconds(25), 0}, {milliseconds(26), static_cast<std::int32_t>(0xBFFA8304u)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.readyAt.count());
    board.model().clearLogs();
    board.model().adcPllStatus[1] = 0x80;
    zutest::SimulatedWaitClock clock;
    // The clock runs the callback when its time reaches readyAt, turning ADC 1's status from 0x80
    // to 0x81.
    clock.at(c.readyAt, [this] { board.model().adcPllStatus[1] = 0x81; });
    zuzephralconfig::ADCPrimitive adc(board.bus.get(), board.context(402), &cpld, 4);
    std::string elaboration;
    std::int32_t code = 0;
    try {
      adc.configureAdcs();
    } catch (const zuerr::Exception& e) {
      code = e.status.code;
      elaboration = atat_test::withoutSite(e);
    }
    EXPECT_EQ(c.code, code);
    // ADC 1 receives all its configure bytes in every case, including the failing one, because its
    // first status read does not require link ready.
    EXPECT_EQ(kConfigureBytes, board.model().adc[1]);
    if (c.code == 0) {
      // The poll ends at the first read that sees link ready, so the clock stops at readyAt.
      EXPECT_EQ(c.readyAt, clock.time);
      continue;
    }
    EXPECT_EQ(atat_test::expectedElaboration("hsaiConfigErrors::kErrorAdcPllUnlocked",
                                             atat_test::commentItem("ADC PLL Unlocked")),
              elaboration);
    EXPECT_EQ(milliseconds(26), clock.time);
  }
}

// The injected failure hits ADC 0's first status read, before any configure byte, so its log stays
// empty. After the fault is removed, a second configureAdcs sends the full list, so the failed
// call left nothing in the way.
TEST_F(Adcs, ABusTimeOutInThePollEndsItWithTheBusError) {
  zuzephralconfig::ADCPrimitive adc(board.bus.get(), board.context(402), &cpld, 4);
  failAt(404, 0, 0x0A, -52007);
  try {
    adc.configureAdcs();
    FAIL();
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(-52007, e.status.code);
  }
  EXPECT_TRUE(board.model().adc[0].empty());
  // The next call is right again.
  board.bus->fault = nullptr;
  adc.configureAdcs();
  EXPECT_EQ(kConfigureBytes, board.model().adc[0]);
}

// With 8 channels all four ADCs get delay 5 written to 0xEE and 0xEF as 0x85, which is 5 with bit
// 7 set.
TEST_F(Adcs, DigitalClockDelaysAreEnabledAndSet) {
  zuzephralconfig::ADCPrimitive adc(board.bus.get(), board.context(402), &cpld, 8);
  adc.setDigitalClockDelays(5, 5);
  for (std::uint8_t i = 0; i < 4; ++i) {
    EXPECT_EQ((std::vector<ChipWrite>{{0xEE, 0x85}, {0xEF, 0x85}}), board.model().adc[i]);
  }
  // Ten channels would need a fifth ADC; the constructor throws std::out_of_range.
  EXPECT_THROW(zuzephralconfig::ADCPrimitive(board.bus.get(), board.context(402), &cpld, 10), std::out_of_range);
}

}  // namespace
