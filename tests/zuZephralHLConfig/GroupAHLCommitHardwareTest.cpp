// The high-level commit of a real board over its configuration primitives on the simulated
// board: start-up, channels, digital correction, FIR filter, exported clock, status, power and
// temperature.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "ZuFpgaSyncModel.h"
#include "tests/zuZephralHLConfig/HLCommitBoard.h"
#include "zuzephralconfig/SimulatedWaitClock.h"
#include "zuzephralconfig/ZephralConfigPrimitives.h"

namespace {

using zutest::R;
using zutest::raisedBy;
using zutest::Select;
using zutest::Trace;
using zutest::W;

constexpr std::int32_t kDcPower = static_cast<std::int32_t>(0xBFFA830Cu);

class HLCommit : public zutest::HLCommitTest {
 protected:
  // The board's status word with power ready.
  static constexpr std::uint64_t kReadyStatus = 0x2200;
  void setOverload(std::uint8_t channels) { board.model().setValue(450, 0, 5, channels); }
  std::vector<std::string> utilityCalls() {
    std::vector<std::string> calls;
    for (const std::string& c : board.board.calls) {
      if (c.rfind("zu4410u_", 0) == 0) calls.push_back(c);
    }
    return calls;
  }
};

TEST_F(HLCommit, TheFactoryBuildsTheModelsVariant) {
  build(3, 8);
  EXPECT_NE(nullptr, dynamic_cast<zuzephralconfig::ZephralConfigPrimitives*>(primitives.get()));
  build(4, 4);
  EXPECT_NE(nullptr, dynamic_cast<zuzephralconfig::BrontalConfigPrimitives*>(primitives.get()));
  EXPECT_TRUE(trace().empty());
  for (std::int32_t model : {0, 7}) {
    SCOPED_TRACE(model);
    const auto e = raisedBy([&] { build(model, 4); });
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA9178u), e.code);
    EXPECT_EQ("zumxl::kErrorSoftwareFault", e.constant);
    EXPECT_EQ("<none>", e.items);
  }
}

// What was built before a missing block goes again (the sanitizer run sees no leak).
TEST(HLCommitConstruction, AMissingBlockFailsTheConstructionPartWay) {
  struct Case {
    std::uint16_t uid;
    std::int32_t model;
  } cases[] = {{450, 1}, {450, 4}, {406, 4}, {403, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    zufpgasim::Design design = zufpgasim::digitizerDesign();
    zufpgasim::removeSubsystem(design, c.uid);
    zutest::DirectBoard board(design);
    const auto e = raisedBy([&] {
      zuzephralconfig::createConfigPrimitives(c.model, board.bus.get(), board.root, 4, zutest::devicePathOf(board.board));
    });
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8185u), e.code);
  }
}

TEST(HLCommitConstruction, TheConfigurationBlockMustBeOfASupportedVersion) {
  struct Case {
    std::uint16_t version;
    std::uint16_t oldest;
    std::int32_t code;
    const char* constant;
  } cases[] = {{0, 0, static_cast<std::int32_t>(0xBFFA830Au), "hsaiConfigErrors::kErrorVersionTooOld"},
               {1, 0, 0, ""},
               {2, 2, 0, ""},
               {3, 3, static_cast<std::int32_t>(0xBFFA8309u), "hsaiConfigErrors::kErrorVersionTooNew"},
               {3, 1, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version * 10 + c.oldest);
    zufpgasim::Design design = zufpgasim::digitizerDesign();
    zufpgasim::setSubsystemVersion(design, 400, 0, c.version, c.oldest);
    zutest::DirectBoard board(design);
    const auto e = raisedBy([&] {
      zuzephralconfig::createConfigPrimitives(1, board.bus.get(), board.root, 4, zutest::devicePathOf(board.board));
    });
    EXPECT_EQ(c.code, e.code);
    if (c.code != 0) {
      EXPECT_EQ(c.constant, e.constant);
    }
  }
}

TEST_F(HLCommit, AFreshBoardInitialisesThePhaseDacOnceAndWaitsForPower) {
  open(1, 4, false);
  expectTrace({R(400, 0, 6, 0), Select(5), W(405, 0, 0, 0x280000), W(405, 0, 0, 0x200003), W(405, 0, 0, 0x380001),
               Select(22), W(400, 0, 6, 1), Select(22), W(401, 0, 0x8408, 0x01), Select(22),
               R(401, 0, 0x8404, kReadyStatus), R(401, 0, 0x8404, kReadyStatus), W(401, 0, 0x8408, 0x02)});

  // The board keeps the flag: the next session's commit leaves the phase DAC alone.
  trace().clear();
  board.model().phaseDac.clear();
  zuZephralHLConfig::GroupAHLCommitHardware again(primitives.get(), devicePath, 100);
  EXPECT_TRUE(board.model().phaseDac.empty());
  EXPECT_EQ(R(400, 0, 6, 1), trace().front());
}

TEST_F(HLCommit, PowerThatNeverBecomesReadyFailsTheStartUpWithoutAcknowledge) {
  board.model().setBitsAfterReads(401, 0, 0x8404, 1u << 9, zufpgasim::BoardModel::kNever);
  const auto e = raisedBy([&] { open(1, 4, false); });
  EXPECT_EQ(kDcPower, e.code);
  EXPECT_EQ("hsaiConfigErrors::kErrorDcPower", e.constant);
  for (const auto& a : trace()) EXPECT_FALSE(a.write && a.block == 401 && a.offset == 0x8408 && a.value == 2);
}

hsaiGroupA::ChannelSettings channelSettings(std::uint32_t channel, std::uint32_t range) {
  hsaiGroupA::ChannelSettings s;
  s.channel = channel;
  s.coupling = 1;
  s.impedance = 1;
  s.bandwidth = 0;
  s.verticalRange = range;
  s.adcSampleRateSelect = 1;
  s.offsetDacCode = 0;  // the first variant's verifier leaves it 0
  return s;
}

TEST_F(HLCommit, AChannelIsProtectedWhileItSettles) {
  open();
  commit->commitChannelSettings(true, channelSettings(2, 7));
  expectTrace({W(402, 0, 2, 0xCC), W(406, 0, 10, 40), W(406, 0, 7, 1), W(402, 0, 2, 0xCC), W(406, 0, 34, 0x16),
               W(450, 0, 1, 2), W(450, 0, 4, 1)});

  // Disabled: DC, 1 MOhm, bandwidth 1, range 7 whatever was asked; its own channel stays.
  trace().clear();
  commit->commitChannelSettings(false, channelSettings(2, 2));
  expectTrace({W(402, 0, 2, 0xF4), W(406, 0, 10, 40), W(406, 0, 7, 1), W(402, 0, 2, 0xF4),
               W(406, 0, 34, 0x008000A6), W(450, 0, 1, 2), W(450, 0, 4, 0)});

  trace().clear();
  commit->commitChannelSettings(true, channelSettings(2, 2));
  EXPECT_EQ(W(402, 0, 2, 0x8C), trace().at(0));
  EXPECT_EQ(W(402, 0, 2, 0x89), trace().at(3));
}

TEST_F(HLCommit, TheSecondVariantWritesFrontEndAndOffsetDacFirst) {
  open(4, 4);
  hsaiGroupA::ChannelSettings s = channelSettings(1, 7);
  s.offsetDacCode = 0x9000;
  commit->commitChannelSettings(true, s);
  ASSERT_GE(trace().size(), 7u);
  EXPECT_EQ(421, trace().at(1).block);
  EXPECT_FALSE(board.model().offsetDac[1].empty());
  const Trace tail(trace().end() - 7, trace().end());
  EXPECT_EQ(W(402, 0, 1, 0xCC), tail.front());
  EXPECT_EQ(W(450, 0, 4, 1), tail.back());
}

// Five different durations, each to its own register: the one of impedance 1 (fourth) and
// settling time 4 (fifth) are not to be swapped.
TEST_F(HLCommit, EachSettlingDurationReachesItsRegister) {
  open();
  commit->configureSettlingTimers({11, 22, 33, 44, 55});
  expectTrace({W(406, 0, 16, 44), W(406, 0, 17, 22), W(406, 0, 18, 33), W(406, 0, 19, 11), W(406, 0, 20, 55)});
}

TEST_F(HLCommit, DigitalCorrectionGoesOutAsFixedPointWords) {
  open();
  commit->commitDigitalCorrection(3, -1.0, -0.5);
  expectTrace({W(450, 0, 1, 3), W(450, 0, 2, 0xC000), W(450, 0, 3, 0x00030000)});
}

std::vector<double> firCoefficients(std::size_t count) { return std::vector<double>(count, 0.25); }

TEST_F(HLCommit, TheFirFilterTakesExactlyFifteenCoefficients) {
  open();
  board.model().setValue(400, 0, 1, 1);  // clocking valid
  board.model().setValue(450, 0, 9, 1);  // filter present
  board.model().setValue(450, 0, 7, 0x01);
  for (std::size_t count : {14u, 16u, 0u}) {
    SCOPED_TRACE(count);
    const auto e = raisedBy([&] { commit->commitFirFilter(true, 0x04, firCoefficients(count)); });
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8306u), e.code);
    EXPECT_EQ("hsaiConfigErrors::kErrorInvalidValue", e.constant);
    EXPECT_TRUE(trace().empty());
  }
  commit->commitFirFilter(true, 0x04, firCoefficients(15));
  Trace expected{R(400, 0, 1, 1), R(450, 0, 9, 1), R(450, 0, 7, 0x01), W(450, 0, 7, 0x04), W(450, 0, 8, 1)};
  for (int i = 0; i < 15; ++i) expected.push_back(W(450, 0, 6, 0x08000));
  expected.push_back(W(450, 0, 8, 0));
  expected.push_back(W(450, 0, 7, 0x05));
  expectTrace(expected);

  // Off ignores the coefficients; the presence is not read again.
  trace().clear();
  commit->commitFirFilter(false, 0x01, firCoefficients(3));
  expectTrace({R(450, 0, 7, 0x05), W(450, 0, 7, 0x04)});
}

TEST(HLCommitFir, ABlockWithoutTheFilterIsNeverAskedForIt) {
  zutest::VersionedBoard b(450, 0, 0, 1);
  b.board.model().setValue(400, 0, 1, 1);
  b.board.model().clearLogs();
  EXPECT_EQ(-52002, raisedBy([&] { b.commit.commitFirFilter(true, 1, firCoefficients(15)); }).code);
  b.commit.commitFirFilter(false, 1, {});
  EXPECT_TRUE(b.board.model().trace.empty());
}

TEST_F(HLCommit, TheExportedClockIsThePllReferenceOnOneOfTwoTerminals) {
  open();
  struct Case {
    std::uint32_t clock;
    std::uint32_t terminal;
    std::int32_t code;
    std::uint64_t dividerLow;  // what the clock chip's SYSREF divider receives last
  } cases[] = {{0, 0, 0, 0x40}, {0, 2, 0, 0x40}, {2, 0, 0, 0x40}, {2, 1, 0, 0xFA}, {2, 2, 0, 0xFA},
               {1, 1, static_cast<std::int32_t>(0xBFFA831Au), 0}, {1, 2, static_cast<std::int32_t>(0xBFFA831Au), 0},
               {2, 3, static_cast<std::int32_t>(0xBFFA831Au), 0}, {3, 1, static_cast<std::int32_t>(0xBFFA831Au), 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock * 10 + c.terminal);
    board.model().clockChip.clear();
    const auto e = raisedBy([&] { commit->configureExportClock(c.clock, c.terminal); });
    EXPECT_EQ(c.code, e.code);
    if (c.code != 0) {
      EXPECT_EQ("hsaiDevCapsErrors::kErrorInvalidExportedClock", e.constant);
      EXPECT_EQ("[\"Invalid Export Clock configuration\"]", e.items);
      EXPECT_TRUE(board.model().clockChip.empty());
      continue;
    }
    ASSERT_GE(board.model().clockChip.size(), 2u);
    EXPECT_EQ((zufpgasim::ChipWrite{0x13B, c.dividerLow}), board.model().clockChip.at(1));
  }
}

TEST_F(HLCommit, PowerAndTemperatureCombineTheUtilitySelectors) {
  open();
  for (int selector = 0; selector < 8; ++selector) {
    zu4410ustandin_setPower(devicePath.c_str(), selector, 1.0 + selector * selector);
    zu4410ustandin_setTemperature(devicePath.c_str(), selector, 30.0 + 2 * selector);
  }
  struct Case {
    const char* name;
    std::function<double()> read;
    double value;
    std::vector<std::string> calls;
  } cases[] = {
      {"power 1", [&] { return commit->readPower(1); }, 5.0 - (1.0 + 2.0),
       {"zu4410u_readPower", "zu4410u_readPower", "zu4410u_readPower"}},
      {"power 2", [&] { return commit->readPower(2); }, 5.0, {"zu4410u_readPower"}},
      {"power 4", [&] { return commit->readPower(4); }, 5.0, {"zu4410u_readPower"}},
      {"power 3", [&] { return commit->readPower(3); }, 38.25, {}},
      {"power 0", [&] { return commit->readPower(0); }, 3.0, {"zu4410u_readPower", "zu4410u_readPower"}},
      {"power 7", [&] { return commit->readPower(7); }, 3.0, {"zu4410u_readPower", "zu4410u_readPower"}},
      {"temperature 1", [&] { return commit->readTemperature(1); }, 38.0 - 32.0,
       {"zu4410u_readTemperature", "zu4410u_readTemperature"}},
      {"temperature 2", [&] { return commit->readTemperature(2); }, 32.0, {"zu4410u_readTemperature"}},
      {"temperature 3", [&] { return commit->readTemperature(3); }, 38.0, {"zu4410u_readTemperature"}},
      {"temperature 0", [&] { return commit->readTemperature(0); }, 30.0, {"zu4410u_readTemperature"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board.board.calls.clear();
    EXPECT_DOUBLE_EQ(c.value, c.read());
    EXPECT_EQ(c.calls, utilityCalls());
  }
}

TEST_F(HLCommit, AFailingUtilityCallEndsTheReading) {
  open();
  // The second of power 1's three calls fails: the third is not made.
  board.board.failCall("zu4410u_readPower", -63999, 1, 1);
  const auto e = raisedBy([&] { commit->readPower(1); });
  EXPECT_EQ(-63999, e.code);
  EXPECT_EQ("error____code_____", e.constant);
  EXPECT_EQ((std::vector<std::string>{"zu4410u_readPower", "zu4410u_readPower"}), utilityCalls());
  // A warning is no failure.
  zu4410ustandin_setTemperature(devicePath.c_str(), 0, 41.5);
  board.board.failCall("zu4410u_readTemperature", 63000);
  EXPECT_DOUBLE_EQ(41.5, commit->readTemperature(0));

  board.board.failCall("zu4410u_readClockingStatus", -63998);
  EXPECT_EQ(-63998, raisedBy([&] { commit->checkClockingStatus(); }).code);
  EXPECT_EQ(0, commit->checkClockingStatus());
  zu4410ustandin_setClockingStatus(devicePath.c_str(), 0x2);
  const auto fault = raisedBy([&] { commit->checkClockingStatus(); });
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA830Bu), fault.code);
  EXPECT_EQ("hsaiConfigErrors::kErrorClockFault", fault.constant);
}

TEST_F(HLCommit, StatusReadsAndPolls) {
  open();
  board.model().setBitsAfterReads(401, 0, 0xA000, 0x3, zufpgasim::BoardModel::kNever);
  EXPECT_FALSE(commit->pollStatus(0));
  expectTrace({Select(22), R(401, 0, 0xA000, 0)});
  EXPECT_FALSE(commit->readStatus());

  // Bit 9 (onboard PLL unlocked) means nothing once an external clock is stored valid.
  board.model().setValue(401, 0, 0x8404, kReadyStatus | (1u << 12));
  EXPECT_EQ(1u << 9, commit->getStatusFlags());
  board.model().setValue(400, 0, 1, 1);  // valid
  board.model().setValue(400, 0, 7, 5);  // route 5: external from Clock In
  EXPECT_EQ(0u, commit->getStatusFlags());
  board.model().setValue(400, 0, 7, 0);
  EXPECT_EQ(1u << 9, commit->getStatusFlags());

  // The status word is the transceivers' status register.
  board.model().setValue(401, 0, 0x8008, 0x91000081u | (1u << 3) | (1u << 17));
  const zuZephralHLConfig::StatusRegisterFlags flags = commit->readStatusRegister();
  EXPECT_TRUE(flags.bit0);
  EXPECT_TRUE(flags.bit7);
  EXPECT_FALSE(flags.bit1);
  EXPECT_FALSE(flags.bit4);
  EXPECT_TRUE(flags.bit24);
  EXPECT_TRUE(flags.bit28);
  EXPECT_TRUE(flags.bit31);
  EXPECT_FALSE(flags.bit16);
}

// The flags' strobe clears every channel's flag, so every overloaded front end is recovered
// first; a 1-MOhm input needs no recovery.
TEST_F(HLCommit, TheSecondVariantRecoversEveryOverloadedFrontEndBeforeTheClear) {
  open(4, 4);
  commit->commitChannelSettings(true, channelSettings(1, 7));
  hsaiGroupA::ChannelSettings highImpedance = channelSettings(3, 7);
  highImpedance.impedance = 2;
  commit->commitChannelSettings(true, highImpedance);
  for (auto& writes : board.model().frontEndWrites) writes.clear();
  setOverload(0x0A);
  board.model().setValue(401, 0, 0x8404, kReadyStatus | 0x0A);
  trace().clear();
  commit->clearChannelOverload();
  EXPECT_FALSE(board.model().frontEndWrites[1].empty());
  EXPECT_TRUE(board.model().frontEndWrites[3].empty());
  EXPECT_TRUE(board.model().frontEndWrites[0].empty());
  int strobes = 0;
  for (const auto& a : trace()) {
    if (a.write && a.block == 401 && a.offset == 0x8408) {
      EXPECT_EQ(0x01u, a.value);
      ++strobes;
    }
  }
  EXPECT_EQ(1, strobes);
  EXPECT_EQ(W(401, 0, 0x8408, 0x01), trace().back());
}

}  // namespace

namespace {

hsaiGroupA::ClockSettings onboardClock(std::uint32_t reference, double rate) {
  hsaiGroupA::ClockSettings s;
  s.sampleClockSource = 0;
  s.referenceClockSource = reference;
  s.referenceClockRate = reference != 0 ? 10e6 : 0.0;
  s.sampleClockRate = rate;
  return s;
}

hsaiGroupA::ClockSettings externalClock(double rate) {
  hsaiGroupA::ClockSettings s;
  s.sampleClockSource = 1;
  s.externalSampleClockSource = 0;
  s.sampleClockRate = rate;
  s.externalSampleClockRate = rate;
  return s;
}

std::uint64_t bitsOf(double rate) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &rate, sizeof bits);
  return bits;
}

// The position of the first access equal to a, from `from` on; the trace's size when none.
std::size_t find(const Trace& trace, const zufpgasim::BoardAccess& a, std::size_t from = 0) {
  for (std::size_t i = from; i < trace.size(); ++i) {
    if (trace[i] == a) return i;
  }
  return trace.size();
}

std::size_t writesTo(const Trace& trace, std::uint16_t block, std::uint32_t offset, std::uint64_t value) {
  std::size_t n = 0;
  for (const auto& a : trace) n += a.write && a.block == block && a.offset == offset && a.value == value ? 1 : 0;
  return n;
}

class ClockCommit : public HLCommit {
 protected:
  static constexpr std::uint64_t kRate250 = 0x41ADCD6500000000u;  // 250e6 as a double's bits
  const zufpgasim::BoardAccess chipReset = W(403, 0, 0, 0x80);
};

TEST_F(ClockCommit, AFreeRunning250MHzClockIsProgrammedRecordedAndValid) {
  open();
  commit->commitClockSettings(onboardClock(0, 250e6));
  const Trace& t = trace();
  ASSERT_FALSE(t.empty());

  // Not valid first; the chip from a reset, its PLL latch, the path, the transceivers, the
  // link, SYSREF powered down; then valid, route 0 and the rate, in this order, last.
  std::size_t firstWrite = 0;
  while (firstWrite < t.size() && !t[firstWrite].write) ++firstWrite;
  EXPECT_EQ(W(400, 0, 1, 0), t.at(firstWrite));
  const std::size_t pathOff = find(t, W(401, 0, 0x8200, 0x00), firstWrite);
  const std::size_t routeSelect = find(t, W(401, 0, 0x8400, 0x00), pathOff);
  const std::size_t reset = find(t, chipReset);
  EXPECT_LT(pathOff, routeSelect);
  EXPECT_LT(routeSelect, reset);
  const std::size_t planEnd = find(t, W(403, 0, 0x172, 0x02), reset);
  const std::size_t latchClear = find(t, W(401, 0, 0x8408, 0x04), planEnd);
  const std::size_t pathOn = find(t, W(401, 0, 0x8200, 0x07), latchClear);
  std::size_t transceivers = pathOn;
  while (transceivers < t.size() && !(t[transceivers].block == 401 && t[transceivers].offset == 0x8300)) ++transceivers;
  std::size_t link = transceivers;
  while (link < t.size() && !(t[link].block == 401 && t[link].offset == 0x8000)) ++link;
  EXPECT_LT(reset, planEnd);
  EXPECT_LT(planEnd, latchClear);
  EXPECT_LT(latchClear, pathOn);
  EXPECT_LT(pathOn, transceivers);
  EXPECT_LT(transceivers, link);
  ASSERT_LT(link, t.size());

  Trace sysref;
  for (std::size_t i = link; i < t.size(); ++i) {
    if (t[i].block == 403 && t[i].write) sysref.push_back(t[i]);
  }
  const Trace sysrefPowerDown{W(403, 0, 0x106, 0x73), W(403, 0, 0x10E, 0x73), W(403, 0, 0x116, 0x73),
                              W(403, 0, 0x11E, 0x73), W(403, 0, 0x126, 0x73), W(403, 0, 0x12E, 0x73),
                              W(403, 0, 0x136, 0x73), W(403, 0, 0x140, 0x0F)};
  ASSERT_GE(sysref.size(), sysrefPowerDown.size());
  EXPECT_EQ(sysrefPowerDown, Trace(sysref.end() - 8, sysref.end()));
  EXPECT_EQ((Trace{W(400, 0, 1, 1), W(400, 0, 7, 0), W(400, 0, 8, kRate250)}), Trace(t.end() - 3, t.end()));

  // The same settings again are in effect: reads only.
  trace().clear();
  commit->commitClockSettings(onboardClock(0, 250e6));
  for (const auto& a : trace()) EXPECT_FALSE(a.write) << zutest::describe({a});
  EXPECT_EQ(8u, trace().size());
}

TEST_F(ClockCommit, TheSecondVariantReadsItsSecondValidFlagToo) {
  open(4, 4);
  commit->commitClockSettings(onboardClock(0, 250e6));
  trace().clear();
  commit->commitClockSettings(onboardClock(0, 250e6));
  for (const auto& a : trace()) EXPECT_FALSE(a.write);
  EXPECT_EQ(10u, trace().size());
}

// An onboard clock is given its lock time after the chip is programmed and before the PLL's
// latch is read; an external clock's commit does not wait for a PLL.
TEST_F(ClockCommit, TheOnboardPllIsGivenItsLockTimeBeforeItsLatchIsRead) {
  for (std::uint32_t source : {0u, 1u}) {
    SCOPED_TRACE(source);
    open();
    zutest::SimulatedWaitClock clock;
    clock.mark = [this] { return trace().size(); };
    hsaiGroupA::ClockSettings s = source == 0 ? onboardClock(0, 250e6) : externalClock(200e6);
    s.clockWaitTime = 25;
    commit->commitClockSettings(s);
    std::vector<std::size_t> lockWaits;
    for (const auto& sleep : clock.sleeps) {
      if (sleep.duration == std::chrono::milliseconds(25)) lockWaits.push_back(sleep.mark);
    }
    if (source == 1) {
      EXPECT_TRUE(lockWaits.empty());
      continue;
    }
    ASSERT_EQ(1u, lockWaits.size());
    const std::size_t at = lockWaits.front();
    ASSERT_LT(at, trace().size());
    EXPECT_LT(find(trace(), W(403, 0, 0x172, 0x02)), at);
    const zufpgasim::BoardAccess& next = trace()[at];
    EXPECT_TRUE(!next.write && next.block == 401 && next.offset == 0x8404) << zutest::describe({next});
  }
}

// A clock fault of either kind (board status bits 16 and 20) means the board does not run the
// recorded clock: the same settings are programmed again.
TEST_F(ClockCommit, AClockFaultMakesTheSameSettingsProgramAgain) {
  open();
  commit->commitClockSettings(onboardClock(0, 250e6));
  struct Case {
    std::uint64_t fault;
    std::size_t chipResets;
  } cases[] = {{0, 0}, {1u << 16, 1}, {1u << 20, 1}, {1u << 16 | 1u << 20, 1}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    board.model().setValue(401, 0, 0x8404, kReadyStatus | c.fault);
    trace().clear();
    commit->commitClockSettings(onboardClock(0, 250e6));
    EXPECT_EQ(c.chipResets, writesTo(trace(), 403, 0, 0x80));
  }
}

// A failure with a reference clock is tried once more without it; the first failure is what
// the caller sees, and the clock stays marked not valid even when the retry works.
TEST_F(ClockCommit, AFailureWithAReferenceIsRetriedOnceWithoutIt) {
  open();
  // The PLL latch is the status word's bit 13: clear at the first attempt's read only (the
  // in-effect test reads the word twice before).
  board.model().setBitsAfterReads(401, 0, 0x8404, 1u << 13, 3);
  const auto first = raisedBy([&] { commit->commitClockSettings(onboardClock(2, 250e6)); });
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8302u), first.code);
  EXPECT_EQ("hsaiConfigErrors::kErrorOnboardPllUnlocked", first.constant);
  EXPECT_EQ(2u, writesTo(trace(), 403, 0, 0x80));
  EXPECT_EQ(0u, board.model().value(400, 0, 1));
  EXPECT_EQ(0u, writesTo(trace(), 400, 7, 0));

  // A retry that fails too: its own failure is what the caller sees.
  trace().clear();
  int resets = 0;
  board.bus->fault = [&resets](const zufpgasim::BoardAccess& a) -> std::int64_t {
    return a.write && a.block == 403 && a.offset == 0 && ++resets == 2 ? -61234 : 0;
  };
  board.model().setBitsAfterReads(401, 0, 0x8404, 1u << 13, 3);
  EXPECT_EQ(-61234, raisedBy([&] { commit->commitClockSettings(onboardClock(1, 250e6)); }).code);
  EXPECT_EQ(0u, board.model().value(400, 0, 1));
}

TEST_F(ClockCommit, WithoutAReferenceOrWithAnExternalClockThereIsNoRetry) {
  open();
  board.model().setBitsAfterReads(401, 0, 0x8404, 1u << 13, zufpgasim::BoardModel::kNever);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8302u),
            raisedBy([&] { commit->commitClockSettings(onboardClock(0, 250e6)); }).code);
  EXPECT_EQ(1u, writesTo(trace(), 403, 0, 0x80));

  trace().clear();
  board.bus->fault = [](const zufpgasim::BoardAccess& a) -> std::int64_t {
    return a.write && a.block == 403 && a.offset == 0 ? -61234 : 0;
  };
  hsaiGroupA::ClockSettings external = onboardClock(2, 100e6);
  external.sampleClockSource = 1;
  EXPECT_EQ(-61234, raisedBy([&] { commit->commitClockSettings(external); }).code);
  EXPECT_EQ(1u, std::count_if(trace().begin(), trace().end(), [](const zufpgasim::BoardAccess& a) {
              return a.write && a.block == 403 && a.offset == 0;
            }));
  EXPECT_EQ(0u, board.model().value(400, 0, 1));
}

// A new rate of the external clock is a new configuration: the transceivers' clocking follows
// it (shared clocking from 150 to 200 MHz, lane clocking below) and so does the recorded rate
// that the clock configuration reports; the same rate again is in effect.
TEST_F(ClockCommit, ANewExternalRateIsAppliedAndRecorded) {
  struct Case {
    double first;
    double second;
    std::uint64_t transceiverClocking;  // the last word of the transceivers' clock select
  } cases[] = {{100e6, 160e6, 0x203}, {160e6, 100e6, 0x100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    open();
    commit->commitClockSettings(externalClock(c.first));
    trace().clear();
    board.model().clockChip.clear();
    commit->commitClockSettings(externalClock(c.second));
    // The external plan powers the oscillator input down in register 0x140; the SYSREF
    // power-down at the end of the commit writes the whole register and clears it again.
    std::vector<std::uint64_t> powerDown;
    for (const zufpgasim::ChipWrite& w : board.model().clockChip) {
      if (w.offset == 0x140) powerDown.push_back(w.value);
    }
    ASSERT_GE(powerDown.size(), 2u);
    EXPECT_NE(0x0Fu, powerDown.front());
    EXPECT_EQ(0x0Fu, powerDown.back());
    Trace clocking;
    for (const auto& a : trace()) {
      if (a.write && a.block == 401 && a.offset == 0x800C) clocking.push_back(a);
    }
    ASSERT_FALSE(clocking.empty());
    EXPECT_EQ(c.transceiverClocking, clocking.back().value);
    EXPECT_EQ(bitsOf(c.second), board.model().value(400, 0, 8));
    std::int32_t source = -1, reference = -1, input = -1;
    double rate = 0.0;
    bool valid = false;
    commit->getClockConfiguration(&source, &reference, &input, &rate, &valid);
    EXPECT_TRUE(valid);
    EXPECT_EQ(1, source);
    EXPECT_EQ(c.second, rate);

    trace().clear();
    commit->commitClockSettings(externalClock(c.second));
    for (const auto& a : trace()) EXPECT_FALSE(a.write) << zutest::describe({a});
  }
}

// An old configuration block keeps no rate: only 250 MHz (or an external clock) can be recorded,
// so another onboard rate is refused before anything is programmed, never left valid.
TEST(HLCommitClockRate, ARateTheBoardCannotRecordIsRefusedBeforeProgramming) {
  zutest::VersionedBoard b(400, 1, 0, 4);
  for (double rate : {200e6, 150e6}) {
    SCOPED_TRACE(rate);
    b.board.model().clearLogs();
    const auto e = raisedBy([&] { b.commit.commitClockSettings(onboardClock(0, rate)); });
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA830Au), e.code);
    EXPECT_EQ("hsaiConfigErrors::kErrorVersionTooOld", e.constant);
    for (const auto& a : b.board.model().trace) EXPECT_FALSE(a.write);
  }
  b.commit.commitClockSettings(onboardClock(0, 250e6));
  EXPECT_EQ(1u, b.board.model().value(400, 0, 1));
}

}  // namespace
