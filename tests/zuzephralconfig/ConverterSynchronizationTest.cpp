// The converter link's bring-up and check, for both generations of the fixed logic: the
// public-register sequence, the retries of stages that do not come up, and the failures that
// end the bring-up at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "atat/AttributeTestSupport.h"
#include "support/zuerr/Exception.h"
#include "zuzephralconfig/ADCPrimitive.h"
#include "zuzephralconfig/ClockingFixture.h"
#include "zuzephralconfig/SimulatedWaitClock.h"
#include "zuzephralconfig/ConverterSync/ConverterSynchronizationPrimitive1.h"
#include "zuzephralconfig/ConverterSync/ConverterSynchronizationPrimitive2.h"

namespace {

using zufpgasim::ChipWrite;
using zutest::R;
using zutest::W;

constexpr std::int32_t kSyncFailed = static_cast<std::int32_t>(0xBFFA8305u);
constexpr std::int32_t kFpgaPllUnlocked = static_cast<std::int32_t>(0xBFFA8303u);

class ConverterLink : public zutest::ClockingTest {
 protected:
  // The bring-up's pauses and polls run on simulated time: a stage that never comes up costs
  // its reads, not its time-out.
  zutest::SimulatedWaitClock clock;
  zuzephralconfig::ADCPrimitive adc{board.bus.get(), board.context(402), &cpld, 4};

  std::string devicePath() const {
    const zufpgasim::BoardIdentity& id = board.board.identity;
    char path[96];
    std::snprintf(path, sizeof path, "/dev/zu4410/pexa%u/%02x:%02x.%u", id.interfaceNumber, id.pciBus, id.pciDevice,
                  id.pciFunction);
    return path;
  }
  std::unique_ptr<zuzephralconfig::ConverterSynchronizationPrimitive> create(std::uint32_t revision) {
    board.board.identity.fixedLogicVersion = revision;
    return zuzephralconfig::createConverterSynchronizationPrimitive(devicePath(), publicRegs, clocking, adc);
  }
  // The accesses to the public registers, in order.
  zutest::Trace linkTrace() {
    zutest::Trace link;
    for (const auto& access : trace())
      if (access.block == 401) link.push_back(access);
    return link;
  }
  std::size_t adcResets() {
    std::size_t count = 0;
    for (const ChipWrite& w : board.model().adc[0]) count += w == ChipWrite{0x00, 0x3C} ? 1 : 0;
    return count;
  }
};

std::int32_t failureOf(const std::function<void()>& call, std::string* elaboration = nullptr) {
  try {
    call();
  } catch (const zuerr::Exception& e) {
    if (elaboration != nullptr) *elaboration = atat_test::withoutSite(e);
    return e.status.code;
  }
  return 0;
}

std::string expectedComment(const char* constant, const char* comment) {
  return atat_test::expectedElaboration(constant, atat_test::commentItem(comment));
}

TEST_F(ConverterLink, TheFixedLogicRevisionChoosesTheImplementation) {
  EXPECT_NE(nullptr, dynamic_cast<zuzephralconfig::ConverterSynchronizationPrimitive1*>(create(0x19020610).get()));
  EXPECT_NE(nullptr, dynamic_cast<zuzephralconfig::ConverterSynchronizationPrimitive2*>(create(0x19020611).get()));
  board.board.failCall("zu4410u_readFixedLogicVersion", -63402);
  EXPECT_EQ(-63402, failureOf([&] { create(0x19020611); }));
}

// The transceiver PLL and lanes up, link up, no busy bits.
constexpr std::uint64_t kUp = 0x7;

// Both generations, from the preparation to the transceivers' PLL lock and its strobe; the
// link control word is read back with the preparation's answer in bit 31.
const zutest::Trace kPreparedToLocked = {
    W(401, 0, 0x8000, 0x20), R(401, 0, 0x8000, 0x80000020), W(401, 0, 0x8000, 0x1C), W(401, 0, 0x8200, 0),
    W(401, 0, 0x8000, 0x18), R(401, 0, 0x8204, 1),          W(401, 0, 0x8408, 0x08), W(401, 0, 0x8200, 0x03),
    W(401, 0, 0x8004, 0),    R(401, 0, 0x8008, kUp),        R(401, 0, 0x8008, kUp), W(401, 0, 0x8408, 0x10)};

// A fresh board answers every stage at once: the first generation's sequence after the ADCs.
TEST_F(ConverterLink, TheFirstGenerationBringsTheLinkUpInStages) {
  auto link = create(0x19020610);
  link->synchronize();
  zutest::Trace expected = kPreparedToLocked;
  expected.insert(expected.end(), {W(401, 0, 0x8000, 0x10), R(401, 0, 0x8008, kUp), W(401, 0, 0x8000, 0),
                                   R(401, 0, 0x8008, kUp)});
  EXPECT_EQ(expected, linkTrace());
  EXPECT_EQ(1u, adcResets());
  // Between the transceivers and the release: the ADCs' clock delays stepped around a SYSREF
  // pulse of the clock chip.
  EXPECT_EQ((std::vector<ChipWrite>{{0x143, 0x91}, {0x144, 0xFF}, {0x139, 0x02}, {0x143, 0x92}, {0x143, 0x11},
                                    {0x143, 0x31}, {0x143, 0x11}}),
            board.model().clockChip);
  std::vector<ChipWrite> delays;
  for (std::uint64_t k = 0; k <= 7; ++k) {
    delays.push_back({0xEE, 0x80 | k});
    delays.push_back({0xEF, 0x80 | k});
  }
  const auto& adc0 = board.model().adc[0];
  ASSERT_GE(adc0.size(), delays.size());
  EXPECT_EQ(delays, std::vector<ChipWrite>(adc0.end() - static_cast<std::ptrdiff_t>(delays.size()), adc0.end()));
}

TEST_F(ConverterLink, TheSecondGenerationHoldsTheStartAndChecksTheLinkError) {
  auto link = create(0x19020611);
  link->synchronize();
  zutest::Trace expected = kPreparedToLocked;
  expected.insert(expected.end(), {W(401, 0, 0x8000, 0x11), R(401, 0, 0x8008, kUp), W(401, 0, 0x8000, 0x10),
                                   W(401, 0, 0x8000, 0), R(401, 0, 0x8008, kUp), R(401, 0, 0x8008, kUp)});
  EXPECT_EQ(expected, linkTrace());
}

// A link-error bit fails every attempt of the second generation, which reads it, and none of
// the first, which does not.
TEST_F(ConverterLink, ALinkErrorFailsOnlyTheSecondGenerationsBringUp) {
  board.model().setValue(401, 0, 0x8008, 0x80000007);
  create(0x19020610)->synchronize();
  EXPECT_EQ(1u, adcResets());
  board.model().clearLogs();
  std::string elaboration;
  EXPECT_EQ(kSyncFailed, failureOf([&] { create(0x19020611)->synchronize(); }, &elaboration));
  EXPECT_EQ(expectedComment("hsaiConfigErrors::kErrorAdcConfig", "JESD sync error"), elaboration);
  EXPECT_EQ(20u, adcResets());
}

// Busy transceivers end an attempt after 10 ms, before the transceiver PLL is awaited; each
// of the 20 attempts starts again from the ADCs' reset.
TEST_F(ConverterLink, BusyTransceiversAreRetriedTwentyTimes) {
  board.model().setValue(401, 0, 0x8008, 0x37);
  std::string elaboration;
  EXPECT_EQ(kSyncFailed, failureOf([&] { create(0x19020610)->synchronize(); }, &elaboration));
  EXPECT_EQ(expectedComment("hsaiConfigErrors::kErrorAdcConfig", "JESD sync error"), elaboration);
  EXPECT_EQ(20u, adcResets());
  for (const auto& access : linkTrace()) EXPECT_FALSE(access.write && access.offset == 0x8408 && access.value == 0x10);
  // Free again: the next bring-up succeeds at its first attempt.
  board.model().setValue(401, 0, 0x8008, 0x7);
  board.model().clearLogs();
  create(0x19020610)->synchronize();
  EXPECT_EQ(1u, adcResets());
}

// After the link reset is released the lanes get 2500 ms on the wait clock, read once more at
// the deadline: lanes up after 300 ms or at 2500 ms take one attempt; up at 2501 ms the
// attempt fails and the next, from the ADCs' reset, finds them up.
TEST_F(ConverterLink, TheLanesHaveTwoAndAHalfSecondsToComeUp) {
  using std::chrono::milliseconds;
  struct Case {
    milliseconds upAfter;
    std::size_t attempts;
  } cases[] = {{milliseconds(300), 1}, {milliseconds(2500), 1}, {milliseconds(2501), 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upAfter.count());
    board.model().clearLogs();
    bool waiting = false;
    std::chrono::nanoseconds since{0};
    board.bus->fault = [&](const zufpgasim::BoardAccess& a) -> std::int64_t {
      if (a.write && a.block == 401 && a.offset == 0x8000 && a.value == 0x10 && !waiting) {
        waiting = true;
        since = clock.time;
      }
      if (!a.write && a.block == 401 && a.offset == 0x8008) {
        const bool up = waiting && clock.time - since >= c.upAfter;
        board.model().setValue(401, 0, 0x8008, up ? kUp : kUp & ~std::uint64_t{0x2});
      }
      return 0;
    };
    create(0x19020610)->synchronize();
    board.bus->fault = nullptr;
    EXPECT_TRUE(waiting);
    EXPECT_EQ(c.attempts, adcResets());
  }
}

// Failures that no retry mends end the bring-up in its first attempt.
TEST_F(ConverterLink, PllAdcAndBusFailuresEndTheBringUpAtOnce) {
  struct Case {
    const char* what;
    std::function<void(zutest::DirectBoard&)> arrange;
    std::int32_t code;
    std::string elaboration;
  } cases[] = {
      {"data-clock PLL never locks", [](zutest::DirectBoard& b) { b.model().setValue(401, 0, 0x8204, 0); },
       kFpgaPllUnlocked, expectedComment("hsaiConfigErrors::kErrorFpgaPllUnlocked", "DataClkPllStatus.DataClkPllLocked")},
      {"transceiver PLL never locks", [](zutest::DirectBoard& b) { b.model().setValue(401, 0, 0x8008, 0x6); },
       kFpgaPllUnlocked, expectedComment("hsaiConfigErrors::kErrorFpgaPllUnlocked", "GtxStatus.QpllLock")},
      {"ADC PLL unlocked", [](zutest::DirectBoard& b) { b.model().adcPllStatus[0] = 0; },
       static_cast<std::int32_t>(0xBFFA8304u),
       expectedComment("hsaiConfigErrors::kErrorAdcPllUnlocked", "ADC PLL Unlocked")},
      {"bus time-out", [](zutest::DirectBoard& b) {
         b.bus->fault = [](const zufpgasim::BoardAccess& a) -> std::int64_t {
           return a.block == 401 && a.offset == 0x8004 ? -52007 : 0;
         };
       },
       -52007, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    board.model().clearLogs();
    c.arrange(board);
    std::string elaboration;
    EXPECT_EQ(c.code, failureOf([&] { create(0x19020611)->synchronize(); }, &elaboration));
    if (!c.elaboration.empty()) {
      EXPECT_EQ(c.elaboration, elaboration);
    }
    EXPECT_EQ(1u, adcResets());
    // The board put right, the next bring-up succeeds.
    board.bus->fault = nullptr;
    board.model().setValue(401, 0, 0x8204, 1);
    board.model().setValue(401, 0, 0x8008, 0x7);
    board.model().adcPllStatus[0] = 0x81;
    create(0x19020611)->synchronize();
  }
}

TEST_F(ConverterLink, TheFirstGenerationsCheckReadsTheLinkErrorOnly) {
  auto link = create(0x19020610);
  link->checkLink();
  EXPECT_EQ((zutest::Trace{R(401, 0, 0x8008, 0x7)}), trace());
  board.model().setValue(401, 0, 0x8008, 0x80000007);
  std::string elaboration;
  EXPECT_EQ(kSyncFailed, failureOf([&] { link->checkLink(); }, &elaboration));
  EXPECT_EQ(expectedComment("hsaiConfigErrors::kErrorAdcConfig", "JESD link error"), elaboration);
}

TEST_F(ConverterLink, TheSecondGenerationsCheckRepeatsTheFpgaSideWithoutTheAdcs) {
  auto link = create(0x19020611);
  link->checkLink();
  // No preparation and no clearing of the PLL control; the rest as a bring-up's FPGA side.
  zutest::Trace expected(kPreparedToLocked.begin() + 2, kPreparedToLocked.end());
  expected.erase(expected.begin() + 1);
  expected.insert(expected.end(), {W(401, 0, 0x8000, 0x10), R(401, 0, 0x8008, kUp), W(401, 0, 0x8000, 0),
                                   R(401, 0, 0x8008, kUp), R(401, 0, 0x8008, kUp)});
  EXPECT_EQ(expected, trace());
  board.model().setValue(401, 0, 0x8008, 0x80000007);
  std::string elaboration;
  EXPECT_EQ(kSyncFailed, failureOf([&] { link->checkLink(); }, &elaboration));
  EXPECT_EQ(expectedComment("hsaiConfigErrors::kErrorAdcConfig", "JESD sync error"), elaboration);
}

}  // namespace
