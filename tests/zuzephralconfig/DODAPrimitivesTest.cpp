// The front-end chips: words built from the channel settings, the settling timer on a new
// attenuator code, overload recovery, switching off, and the selection around every transfer.
#include <gtest/gtest.h>

#include <stdexcept>

#include "atat/AttributeTestSupport.h"
#include "support/zuerr/Exception.h"
#include "zuzephralconfig/BoardTest.h"
#include "zuzephralconfig/CPLDPrimitive.h"
#include "zuzephralconfig/DODAPrimitives.h"
#include "zuzephralconfig/SettlingTimersPrimitive.h"

namespace {

using zutest::R;
using zutest::Select;
using zutest::W;
using zuzephralconfig::DODAPrimitives;

// Fixes dodaSettingA at 3, dodaSettingB at 13 and C at 0. In the expectations below these become 4
// and 2 in the word. Coupling 1 gives DC and 2 AC, impedance 1 gives 50 ohm and 2 high impedance,
// and ranges 1 and 3 give path 0, 7 path 1 and 9 path 2.
hsaiGroupA::ChannelSettings settingsOf(std::uint32_t channel, std::uint32_t range, std::uint32_t coupling,
                                       std::uint32_t impedance, std::uint16_t attenuator, bool valid) {
  hsaiGroupA::ChannelSettings s;
  s.channel = channel;
  s.verticalRange = range;
  s.coupling = coupling;
  s.impedance = impedance;
  s.dodaSettingA = 3;
  s.dodaSettingB = 13;
  s.dodaSettingC = 0;
  s.attenuatorDacCode = attenuator;
  s.attenuatorCalApplied = valid;
  return s;
}

// The settling start of a front-end change.
zutest::Trace settlingStart() { return {W(406, 0, 10, 20000), W(406, 0, 7, 1, 1000)}; }

// Unlike the single-chip fixture, the group selects each chip through the CPLD itself: channel n
// is serial device 14 + n, and 22 follows every transfer. disableAll below visits channels 0-3,
// while the channel check reports eight entries.
class FrontEnds : public zutest::BoardTest {
 protected:
  zuzephralconfig::CPLDPrimitive cpld{board.bus.get(), board.root};
  zuzephralconfig::SettlingTimersPrimitive settling{board.bus.get(), board.context(400), 8};
  DODAPrimitives chips{board.bus.get(), board.context(402), &cpld, &settling, 4};

  // Same bit layout as the single-chip helper: codeA bits 0-2, enable 3, high impedance 4, DC 5,
  // bit 6 set, codeB from 7, attenuator from 11, path from 22.
  static std::uint64_t word(std::uint64_t codeA, bool enable, bool highZ, bool dc, std::uint64_t codeB,
                            std::uint64_t attenuator, std::uint64_t path) {
    return codeA | std::uint64_t{enable} << 3 | std::uint64_t{highZ} << 4 | std::uint64_t{dc} << 5 | 1u << 6 |
           codeB << 7 | attenuator << 11 | path << 22;
  }
};

// The invalid attenuator code forces a read before the write. Settling starts while channel 1
// (device 15) is still selected, and device 22 is selected only after it.
TEST_F(FrontEnds, AWordWithoutAValidAttenuatorCodeKeepsTheChipsAttenuatorBits) {
  board.model().frontEnd[1] = 777u << 11 | 0x7FF;
  chips.applyChannelSettings(settingsOf(1, 7, 1, 1, 0, false));
  const std::uint64_t expected = word(4, true, false, true, 2, 777, 1);
  zutest::Trace trace = {Select(15), R(421, 1, 0, 777u << 11 | 0x7FF), W(421, 1, 0, expected)};
  for (const auto& a : settlingStart()) trace.push_back(a);
  trace.push_back(Select(22));
  expectTrace(trace);
  EXPECT_EQ(expected, board.model().frontEnd[1]);
}

// The same settling rule as the single chip, now wrapped in select 14 and 22 for channel 0 on
// every step, including those that do not settle.
TEST_F(FrontEnds, TheSettlingTimerRunsOnTheFirstWriteAndOnEveryNewCode) {
  struct Step {
    std::uint16_t code;
    bool settles;
  } steps[] = {{0, true}, {0, false}, {1500, true}, {1500, false}, {0, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.code);
    trace().clear();
    chips.applyChannelSettings(settingsOf(0, 3, 2, 2, step.code, true));
    zutest::Trace expected = {Select(14), W(421, 0, 0, word(4, true, true, false, 2, step.code, 0))};
    if (step.settles) {
      for (const auto& a : settlingStart()) expected.push_back(a);
    }
    expected.push_back(Select(22));
    expectTrace(expected);
  }
}

// Each setAttenuatorCode selects and releases the chip separately and rebuilds the word from the
// fields cached by applyChannelSettings, without reading the chip.
TEST_F(FrontEnds, AnAttenuatorCodeKeepsTheOtherFieldsAsCached) {
  chips.applyChannelSettings(settingsOf(2, 9, 1, 2, 1500, true));
  trace().clear();
  chips.setAttenuatorCode(2, 1500);  // the noted code: no settling
  chips.setAttenuatorCode(2, 3000);  // only 11 bits reach the chip
  expectTrace({Select(16), W(421, 2, 0, word(4, true, true, true, 2, 1500, 2)), Select(22), Select(16),
               W(421, 2, 0, word(4, true, true, true, 2, 3000 & 0x7FF, 2)), settlingStart()[0], settlingStart()[1],
               Select(22)});
}

// Recovery visits channels 0-3 in order, each between its selection and 22. Only channel 1, the
// one at 50 ohm, is written; the others are only read.
TEST_F(FrontEnds, OverloadRecoveryTogglesOnlyTheFiftyOhmInput) {
  chips.applyChannelSettings(settingsOf(0, 1, 1, 2, 10, true));  // 1 Mohm
  chips.applyChannelSettings(settingsOf(1, 1, 1, 1, 10, true));  // 50 ohm
  chips.applyChannelSettings(settingsOf(2, 1, 1, 2, 10, true));  // 1 Mohm
  chips.applyChannelSettings(settingsOf(3, 1, 1, 2, 10, true));  // 1 Mohm
  board.model().frontEndTopByte[1] = 0xA5;
  trace().clear();
  chips.recoverOverloadAll();
  const std::uint64_t fiftyOhm = word(4, true, false, true, 2, 10, 0);
  const std::uint64_t megOhm = word(4, true, true, true, 2, 10, 0);
  expectTrace({Select(14), R(421, 0, 0, megOhm), Select(22), Select(15),
               R(421, 1, 0, 0xA5000000u | fiftyOhm),
               // The chip's top byte goes out once and is dropped from the cache afterwards.
               W(421, 1, 0, 0xA5000000u | fiftyOhm | 1u << 4), W(421, 1, 0, fiftyOhm), Select(22),
               Select(16), R(421, 2, 0, megOhm), Select(22), Select(17), R(421, 3, 0, megOhm), Select(22)});
}

// Each chip gets a whole-zero word with no read and no settling, for the four channels given at
// construction only.
TEST_F(FrontEnds, DisableAllSwitchesOffTheDevicesChannelsOnly) {
  chips.disableAll();
  zutest::Trace expected;
  for (std::uint8_t n = 0; n < 4; ++n) {
    expected.push_back(Select(static_cast<std::uint8_t>(14 + n)));
    expected.push_back(W(421, n, 0, 0));
    expected.push_back(Select(22));
  }
  expectTrace(expected);
}

// A channel of 8 fails the std::vector-style range check of an eight-entry table. Ranges 0, 2, 4,
// 6 and 11 are refused with the same status. All of these throw before any selection or access.
TEST_F(FrontEnds, RefusalsComeBeforeAnyAccess) {
  try {
    chips.setAttenuatorCode(8, 1);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ("vector::_M_range_check: __n (which is 8) >= this->size() (which is 8)", e.what());
  }
  EXPECT_THROW(chips.recoverOverload(8), std::out_of_range);
  for (std::uint32_t range : {0u, 2u, 4u, 6u, 11u}) {
    try {
      chips.applyChannelSettings(settingsOf(0, range, 1, 1, 0, true));
      FAIL() << range;
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8306u), e.status.code);
    }
  }
  EXPECT_TRUE(trace().empty());
}

// The trace holds the selection of device 17 (14 + 3) and the failed read, and nothing releases
// the chip afterwards.
TEST_F(FrontEnds, AFailedReadStartsNoSettlingAndLeavesTheChipSelected) {
  failAt(421, 3, 0, -52007);
  EXPECT_THROW(chips.applyChannelSettings(settingsOf(3, 7, 1, 1, 0, false)), zuerr::Exception);
  EXPECT_EQ(2u, trace().size());
  EXPECT_EQ(17, board.model().selectedDevice());
  // The next write settles: no code was noted.
  board.bus->fault = nullptr;
  trace().clear();
  chips.applyChannelSettings(settingsOf(3, 7, 1, 1, 0, true));
  // Select, write, two settling-start writes and the release make 5, so settling ran: the failed
  // call noted no code.
  EXPECT_EQ(5u, trace().size());
}

}  // namespace
