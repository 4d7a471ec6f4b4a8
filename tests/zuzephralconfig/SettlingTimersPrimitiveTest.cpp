// The settling timers: channel words and their read-backs, durations, waits and the block's
// version.
#include <gtest/gtest.h>

#include <stdexcept>

#include "atat/AttributeTestSupport.h"
#include "support/zuerr/Exception.h"
#include "zuzephralconfig/BoardTest.h"
#include "zuzephralconfig/SettlingTimersPrimitive.h"

namespace {

using zutest::R;
using zutest::W;
using zuzephralconfig::ChannelAnalogSettings;
using zuzephralconfig::SettlingTimersPrimitive;

class Settling : public zutest::BoardTest {
 protected:
  // Builds a primitive over block 400's context; the channel count bounds the channel indices that
  // are accepted and the registers that read-backs cover.
  SettlingTimersPrimitive make(std::uint32_t channels) { return {board.bus.get(), board.context(400), channels}; }
};

TEST_F(Settling, ChannelWordsDescribeTheAnalogPath) {
  SettlingTimersPrimitive settling(board.bus.get(), board.context(400), 8);
  // The offset code lands in bits 8 to 23 of the word: 0x1234 gives 0x1234xx and 0xFFFF gives
  // 0xFFFFxx. A disabled channel ignores it, so 0x1234 still gives 0x8000A6.
  struct Case {
    const char* what;
    ChannelAnalogSettings settings;
    bool enabled;
    std::uint32_t word;
  } cases[] = {
      {"0.7 V DC 1 Mohm", {0, 1, 2, 0, 3, 0x1234}, true, 0x123492},
      {"disabled", {1, 1, 2, 0, 3, 0x1234}, false, 0x8000A6},
      {"80 V AC 50 ohm limited", {2, 2, 1, 1, 10, 0x8000}, true, 0x800049},
      {"0.2 V DC 50 ohm", {7, 1, 1, 0, 1, 0xFFFF}, true, 0xFFFF10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace().clear();
    settling.writeChannelSettlingConfig(c.settings, c.enabled);
    // Each word goes to register 32 plus the channel, as a single write.
    expectTrace({W(406, 0, 32 + c.settings.channel, c.word)});
  }
  // The read-backs decode the same fields, a disabled channel as 1 Mohm, 5 V, AC.
  trace().clear();
  // Channels 3 to 6 were never written and decode as impedance 1, range 1 and coupling 2. Channel
  // 1 was written disabled and decodes as impedance 2, range 7 and coupling 2.
  EXPECT_EQ((std::vector<std::int32_t>{2, 2, 1, 1, 1, 1, 1, 1}), settling.readChannelImpedances());
  EXPECT_EQ((std::vector<std::int32_t>{3, 7, 10, 1, 1, 1, 1, 1}), settling.readChannelRanges());
  EXPECT_EQ((std::vector<std::int32_t>{1, 2, 2, 2, 2, 2, 2, 1}), settling.readChannelCouplings());
  // Each of the three read-backs reads all eight channel registers once: 3 × 8 = 24 accesses.
  EXPECT_EQ(24u, trace().size());
}

TEST_F(Settling, TheChannelSettingsRecordGivesTheSameWord) {
  SettlingTimersPrimitive settling(board.bus.get(), board.context(400), 8);
  hsaiGroupA::ChannelSettings settings;
  settings.channel = 4;
  settings.coupling = 1;
  settings.impedance = 2;
  settings.bandwidth = 0;
  settings.verticalRange = 3;
  settings.offsetDacCode = 0x1234;
  // The values match the first case above, so the hsaiGroupA::ChannelSettings overload yields the
  // same word, here at register 36.
  settling.writeChannelSettlingConfig(settings, true);
  expectTrace({W(406, 0, 36, 0x123492)});
}

// Ranges 0 and 11 fall outside the accepted 1 to 10 and throw 0xBFFA8320 with the
// invalid-vertical-range elaboration. Channel 8 on a four-channel primitive throws
// std::out_of_range, for the settings word and the offset code alike.
TEST_F(Settling, AnInvalidRangeIsRefusedBeforeAnyWrite) {
  SettlingTimersPrimitive settling(board.bus.get(), board.context(400), 4);
  for (std::int32_t range : {0, 11}) {
    try {
      settling.writeChannelSettlingConfig({1, 1, 2, 0, range, 0x8000}, true);
      FAIL() << range;
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8320u), e.status.code);
      EXPECT_EQ(atat_test::expectedElaboration("hsaiDevCapsErrors::kErrorInvalidVerticalRange", ""),
                atat_test::withoutSite(e));
    }
  }
  EXPECT_THROW(settling.writeChannelSettlingConfig({8, 1, 2, 0, 3, 0x8000}, true), std::out_of_range);
  EXPECT_THROW(settling.writeChannelOffsetCode(8, 0x8000), std::out_of_range);
  // Every refusal above happens before any register access.
  EXPECT_TRUE(trace().empty());
  // Disabled, the range does not matter.
  settling.writeChannelSettlingConfig({1, 1, 2, 0, 11, 0x8000}, false);
  // This is the disabled word of the first test, which was written there with range 3 and offset
  // 0x1234; neither the range nor the offset enters a disabled word.
  expectTrace({W(406, 0, 33, 0x8000A6)});
}

TEST_F(Settling, ReadBacksCoverTheDevicesChannelsOnly) {
  SettlingTimersPrimitive settling(board.bus.get(), board.context(400), 4);
  // The registers hold codes 0 to 7, and a range reads as its code plus one. For four channels
  // only registers 32 to 35 are read.
  for (std::uint32_t n = 0; n < 8; ++n) board.model().setValue(406, 0, 32 + n, n);
  EXPECT_EQ((std::vector<std::int32_t>{1, 2, 3, 4}), settling.readChannelRanges());
  expectTrace({R(406, 0, 32, 0), R(406, 0, 33, 1), R(406, 0, 34, 2), R(406, 0, 35, 3)});
  // A range code above 9 in the hardware is refused.
  board.model().setValue(406, 0, 33, 10);
  // Code 10 would decode to range 11, which is refused here as it is for writes; code 9 gives the
  // highest range, 10.
  EXPECT_THROW(settling.readChannelRanges(), zuerr::Exception);
  board.model().setValue(406, 0, 33, 9);
  EXPECT_EQ((std::vector<std::int32_t>{1, 10, 3, 4}), settling.readChannelRanges());
}

TEST_F(Settling, DurationsAndWaits) {
  SettlingTimersPrimitive settling(board.bus.get(), board.context(400), 8);
  // The five durations go to registers 16 to 20 in the order fourth, second, third, first, fifth:
  // 44, 22, 33, 11, 55.
  settling.writeSettlingTimes({11, 22, 33, 44, 55});
  settling.setPhaseDacSettlingTime(750000);
  settling.setAnalogSettlingTime(40);
  // Each wait writes 1 to its own register, 7 for analog settling and 3 for settled, with an
  // access that carries the wait's time of 250 or 5000. Here waitUntilSettled answers 0.
  settling.waitForAnalogSettling(250);
  EXPECT_EQ(0, settling.waitUntilSettled(5000));
  board.model().setValue(406, 0, 11, 3);
  EXPECT_EQ(3u, settling.readSettlingStatus());
  // The offset code for channel 2 goes to register 34 shifted left by 8, so 0x4321 becomes
  // 0x432100.
  settling.writeChannelOffsetCode(2, 0x4321);
  expectTrace({W(406, 0, 16, 44), W(406, 0, 17, 22), W(406, 0, 18, 33), W(406, 0, 19, 11), W(406, 0, 20, 55),
               W(406, 0, 6, 750000), W(406, 0, 10, 40), W(406, 0, 7, 1, 250), W(406, 0, 3, 1, 5000),
               R(406, 0, 11, 3), W(406, 0, 34, 0x432100)});
}

TEST_F(Settling, AWaitTheBoardDoesNotAcknowledgeFailsWithTheBusTimeOut) {
  SettlingTimersPrimitive settling(board.bus.get(), board.context(400), 8);
  // The wait's access to register 3 fails with -52007, which reaches the caller unchanged as the
  // exception's status. Once the fault is cleared, the same primitive waits normally again.
  failAt(406, 0, 3, -52007);
  try {
    settling.waitUntilSettled(5000);
    FAIL();
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(-52007, e.status.code);
  }
  // The next call starts afresh.
  board.bus->fault = nullptr;
  EXPECT_EQ(0, settling.waitUntilSettled(5000));
}

TEST(SettlingVersion, ABlockThatNeedsANewerDriverFailsConstruction) {
  zufpgasim::Design design = zufpgasim::digitizerDesign();
  for (auto& table : design.tables) {
    for (auto& entry : table.entries) {
      // Setting oldestCompatibleVersion to 1 on block 406 makes the constructor throw 0xBFFA8187
      // before any register access.
      if (entry.uid == 406) entry.oldestCompatibleVersion = 1;
    }
  }
  zutest::DirectBoard board(design);
  try {
    SettlingTimersPrimitive settling(board.bus.get(), board.context(400), 8);
    FAIL();
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8187u), e.status.code);
  }
  EXPECT_TRUE(board.model().trace.empty());
}

}  // namespace
