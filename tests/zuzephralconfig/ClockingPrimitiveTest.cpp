// The clocking primitive around the clock chip's plans: route codes, the FPGA's clock records,
// the clock path, SYSREF power, dynamic delay, the exported clock, the route applied by a
// clock configuration and the block's version.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "atat/AttributeTestSupport.h"
#include "support/zuerr/Exception.h"
#include "zuzephralconfig/ClockingFixture.h"

namespace {

using zuzephralconfig::ClockingPrimitive;
using zutest::clockChipTrace;
using zutest::R;
using zutest::Select;
using zutest::W;

// The route coding and the FPGA's route record use these two codes for their refusals; they are
// compared as signed 32-bit status codes.
constexpr std::int32_t kInvalidReference = static_cast<std::int32_t>(0xBFFA831Cu);
constexpr std::int32_t kInvalidExternal = static_cast<std::int32_t>(0xBFFA831Eu);

// This returns the status code of a zuerr::Exception, or 0 when the call returns normally; any
// other exception type passes through.
std::int32_t clockingCodeOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const zuerr::Exception& e) {
    return e.status.code;
  }
  return 0;
}

// For source 0 the input is ignored: reference 0 gives 0, reference 2 gives 1, and references 1
// and 3 both give 2. For sources 1 and 2 the reference is ignored: input 1 gives 4, input 3 is
// refused, and source 1's inputs 0 and 2 give 5.
TEST(ClockRoute, SourcesGiveTheirRouteCodeAndInvalidOnesTheirError) {
  struct Case {
    std::int32_t source, reference, input;
    std::int32_t route;  // or the error
  } cases[] = {
      {0, 0, 7, 0},  {0, 2, 0, 1},  {0, 1, 0, 2}, {0, 3, 9, 2},  {0, 4, 0, kInvalidReference},
      {0, -1, 0, kInvalidReference}, {1, 7, 2, 5}, {1, 0, 0, 5}, {1, 0, 1, 4}, {1, 0, 3, kInvalidExternal},
      {2, 0, 3, kInvalidExternal},   {2, 0, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.source << "," << c.reference << "," << c.input);
    std::int32_t route = -1;
    const std::int32_t error = clockingCodeOf([&] { route = ClockingPrimitive::routeCodeFor(c.source, c.reference, c.input); });
    // Both error codes are negative as int32, so a negative expected route means an error is
    // expected.
    if (c.route < 0) {
      EXPECT_EQ(c.route, error);
    } else {
      EXPECT_EQ(0, error);
      EXPECT_EQ(c.route, route);
    }
  }
  try {
    ClockingPrimitive::routeCodeFor(0, 4, 0);
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ("{\"error_constant\":\"hsaiDevCapsErrors::kErrorInvalidReferenceClockSource\",\"component\":"
              "\"zu4410api\",\"translator\":\"mxlator_zu4410API\",\"translator_info\":{\"is_debug\":\"0\","
              "\"version\":1,\"ordered_data\":[]}}",
              atat_test::withoutSite(e));
  }
}

// Codes 0 and 6 both decode to all zeros, and 2 decodes to reference 1, so encoding reference 3
// and then decoding it does not give 3 back. For 3, 7 and -1 the outputs keep their preset 9s.
TEST(ClockRoute, DecodingGivesTheSourcesAndLeavesUnknownCodesAlone) {
  struct Case {
    std::int32_t route;
    std::int32_t source, reference, input;
  } cases[] = {{0, 0, 0, 0}, {6, 0, 0, 0}, {1, 0, 2, 0},  {2, 0, 1, 0},
               {4, 1, 0, 1}, {5, 1, 0, 0}, {3, 9, 9, 9},  {7, 9, 9, 9}, {-1, 9, 9, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    std::int32_t source = 9, reference = 9, input = 9;
    ClockingPrimitive::decodeRouteCode(c.route, &source, &reference, &input);
    EXPECT_EQ(c.source, source);
    EXPECT_EQ(c.reference, reference);
    EXPECT_EQ(c.input, input);
  }
}

class Clocking : public zutest::ClockingTest {};

// The route record lives at block 400, offset 7. Values outside 0..6 are refused before any
// access, and a stored 7 is refused on reading with the same invalid-reference code.
TEST_F(Clocking, TheRouteRecordHoldsCodesZeroToSix) {
  clocking.writeClockRoute(6);
  EXPECT_EQ(6, clocking.readClockRoute());
  expectTrace({W(400, 0, 7, 6), R(400, 0, 7, 6)});
  trace().clear();
  EXPECT_EQ(kInvalidReference, clockingCodeOf([&] { clocking.writeClockRoute(7); }));
  EXPECT_EQ(kInvalidReference, clockingCodeOf([&] { clocking.writeClockRoute(-1); }));
  EXPECT_TRUE(trace().empty());
  board.model().setValue(400, 0, 7, 7);
  EXPECT_EQ(kInvalidReference, clockingCodeOf([&] { clocking.readClockRoute(); }));
}

// Each write of the flag is checked by reading offset 1 back, which gives the trace its
// alternating write and read pairs.
TEST_F(Clocking, TheClockingValidFlagIsTheRecordsBitZero) {
  clocking.writeClockingValid(true);
  EXPECT_TRUE(clocking.isClockingValid());
  clocking.writeClockingValid(false);
  EXPECT_FALSE(clocking.isClockingValid());
  expectTrace({W(400, 0, 1, 1), R(400, 0, 1, 1), W(400, 0, 1, 0), R(400, 0, 1, 0)});
}

// All accesses to the route record fail here. Inside the destructor, which runs during unwinding,
// neither the invalid write of 9 nor the failing accesses throw, and the read yields 0; any throw
// from a destructor there would end the program. Outside cleanup, the same read throws -52007.
TEST_F(Clocking, RecordAccessesOnACleanUpPathLeaveTheFirstExceptionTravelling) {
  failAt(400, 0, 7, -52007);
  try {
    struct CleanUp {
      ClockingPrimitive& clocking;
      ~CleanUp() {
        clocking.writeClockRoute(9);
        clocking.writeClockRoute(2);
        EXPECT_EQ(0, clocking.readClockRoute());
      }
    } cleanUp{clocking};
    throw std::runtime_error("first");
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ("first", e.what());
  }
  EXPECT_EQ(-52007, clockingCodeOf([&] { clocking.readClockRoute(); }));
}

TEST_F(Clocking, SwitchingTheClockPathOffAndOn) {
  // These upper bytes of public register 0x8208 stay the same across both calls; only bit 0 is set
  // to switch the path off and cleared to switch it on.
  const std::uint64_t outputBytes = 32u << 8 | 48u << 16 | std::uint64_t{89} << 24;
  clocking.disableClockPath();
  expectTrace({Select(4), W(403, 0, 0x10E, 0xF8), Select(4), W(403, 0, 0x116, 0xF8), W(401, 0, 0x8200, 0),
               Select(4), W(403, 0, 0x10E, 0xF0), W(401, 0, 0x8208, outputBytes | 1)});
  trace().clear();
  clocking.enableClockPath();
  expectTrace({Select(4), W(403, 0, 0x116, 0xF0), W(401, 0, 0x8200, 7), W(401, 0, 0x8208, outputBytes)});
}

// Zero steps do not even select the chip. Three steps select it once and write 142=01 three times.
// When the first step fails, the trace holds just the selection and that write, so the later steps
// are never tried.
TEST_F(Clocking, DynamicDelayStepsOneAtATime) {
  clocking.stepDynamicDelay(0);
  EXPECT_TRUE(trace().empty());
  clocking.stepDynamicDelay(3);
  expectTrace(clockChipTrace("sel 142=01 142=01 142=01"));
  trace().clear();
  failAt(403, 0, 0x142, -52007);
  EXPECT_EQ(-52007, clockingCodeOf([&] { clocking.stepDynamicDelay(3); }));
  EXPECT_EQ(2u, trace().size());
}

// The two directions differ in 13A/13B, in 140 (09 against 0F) and in 10E (F0 against F1). Both
// end with the sync sequence using 139=03, whereas a plain SYSREF pulse uses 139=02.
TEST_F(Clocking, TheExportedClockReprogramsTheSysrefDividerPowerAndSync) {
  clocking.setExportedClock(true);
  expectTrace(clockChipTrace("sel 13A=00 13B=FA sel 106=73 10E=73 116=73 11E=73 126=73 12E=73 136=73 140=09 "
                             "10E=F0 sel 143=91 144=FF 139=03 143=92 143=11 143=31 143=11"));
  trace().clear();
  clocking.setExportedClock(false);
  expectTrace(clockChipTrace("sel 13A=01 13B=40 sel 106=73 10E=73 116=73 11E=73 126=73 12E=73 136=73 140=0F "
                             "10E=F1 sel 143=91 144=FF 139=03 143=92 143=11 143=31 143=11"));
}

TEST_F(Clocking, ASysrefPulseRunsTheSyncSequenceFromTheSecondMux) {
  clocking.pulseSysref();
  expectTrace(clockChipTrace("sel 143=91 144=FF 139=02 143=92 143=11 143=31 143=11"));
}

// Every group's SYSREF output is tried whatever happened to the groups before it, and so is
// the SYSREF block; the first failure is reported, in either order of the failures.
TEST_F(Clocking, SysrefPowerDownTriesEveryGroupAndReportsTheFirstFailure) {
  // The eight writes run in increasing offset order, so the failure at the lower offset comes
  // first and is the one reported. For example, {0x12E, 0x10E} reports -52009 because 10E is
  // written first.
  struct Case {
    std::uint32_t firstOffset, secondOffset;
  } cases[] = {{0x10E, 0x12E}, {0x12E, 0x10E}, {0x106, 0x140}, {0x140, 0x106}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstOffset);
    trace().clear();
    // Only chip accesses (block 403) are faulted; every other access succeeds.
    board.bus->fault = [&](const zufpgasim::BoardAccess& a) -> std::int64_t {
      if (a.block != 403) return 0;
      return a.offset == c.firstOffset ? -52007 : a.offset == c.secondOffset ? -52009 : 0;
    };
    const std::int32_t expected = c.firstOffset < c.secondOffset ? -52007 : -52009;
    EXPECT_EQ(expected, clockingCodeOf([&] { clocking.setSysrefPowerDown(true); }));
    zutest::Trace whole = clockChipTrace("sel 106=73 10E=73 116=73 11E=73 126=73 12E=73 136=73 140=0F");
    // All eight writes are expected, with both faulty ones marked, which shows that the writes
    // after a failure are still attempted.
    for (auto& access : whole) access.failed = access.offset == c.firstOffset || access.offset == c.secondOffset;
    expectTrace(whole);
  }
  board.bus->fault = nullptr;
  trace().clear();
  clocking.setSysrefPowerDown(false);
  expectTrace(clockChipTrace("sel 106=73 10E=73 116=73 11E=73 126=73 12E=73 136=73 140=09"));
}

// The sample clock source is left to ClockSettings' construction. Only 0x2345 of the code
// survives, as the cases show.
hsaiGroupA::ClockSettings onboard(std::uint32_t reference) {
  hsaiGroupA::ClockSettings settings;
  settings.referenceClockSource = reference;
  settings.sampleClockRate = 250e6;
  settings.phaseDacCode = 0x12345;
  settings.phaseDacSettlingTime = 750000;
  return settings;
}

// The route precedes the chip's programming: CPLD routing, the phase DAC for an onboard clock
// (an earlier session's valid code wins and stays recorded as it is), the FPGA's route select.
TEST_F(Clocking, ConfigureAppliesTheRouteBeforeProgrammingTheChip) {
  // storedRecord seeds record 400/3, cpldWord is read from 402/8 and routeSelect from 401/0x8400.
  // cpldWord is 0x20 ORed with the route code, for example reference 2 gives route 1 and so 0x21.
  // A stored record with bit 16 set overrides the settings' code and stays as it is; without that
  // bit, the settings' code is used and 0x12345 is recorded. Reference 0 and external sources
  // leave the record untouched.
  struct Case {
    std::uint32_t source, reference, input;
    std::optional<std::uint64_t> storedRecord;
    std::uint64_t cpldWord;
    std::optional<std::uint16_t> dacCode;
    std::uint64_t record;  // 400/3 afterwards
    std::uint64_t routeSelect;
  } cases[] = {
      {0, 0, 0, 0x1ABCD, 0x20, 0x2345, 0x1ABCD, 0},  // no reference: the settings' code, nothing read
      {0, 2, 0, 0x1ABCD, 0x21, 0xABCD, 0x1ABCD, 0x01},
      {0, 2, 0, 0x0ABCD, 0x21, 0x2345, 0x12345, 0x01},
      {0, 3, 0, std::nullopt, 0x22, 0x2345, 0x12345, 0},
      {1, 0, 1, 0x1ABCD, 0x24, std::nullopt, 0x1ABCD, 0x10},
      {1, 0, 2, std::nullopt, 0x25, std::nullopt, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.source << "," << c.reference << "," << c.input);
    // Clearing the logs after seeding the record keeps the phase DAC and clock-chip logs to this
    // configure call alone.
    board.model().setValue(400, 0, 3, c.storedRecord.value_or(0));
    board.model().clearLogs();
    hsaiGroupA::ClockSettings settings = onboard(c.reference);
    settings.sampleClockSource = c.source;
    settings.externalSampleClockSource = c.input;
    clocking.configure(settings);
    EXPECT_EQ(c.cpldWord, board.model().value(402, 0, 8));
    if (c.dacCode) {
      ASSERT_EQ(1u, board.model().phaseDac.size());
      // Only the code's low 12 bits reach the DAC word, shifted left by 4. For example, 0xABCD
      // gives 0xBCD0, so the word is 0x18BCD0.
      EXPECT_EQ(0x180000u | std::uint64_t{*c.dacCode & 0xFFFu} << 4, board.model().phaseDac[0]);  // a 12-bit DAC
    } else {
      EXPECT_TRUE(board.model().phaseDac.empty());
    }
    EXPECT_EQ(c.record, board.model().value(400, 0, 3));
    EXPECT_EQ(c.routeSelect, board.model().value(401, 0, 0x8400));
    // The clock path's three power writes, then the chip's programming from its reset.
    ASSERT_EQ(96u, board.model().clockChip.size());
    EXPECT_EQ((zufpgasim::ChipWrite{0x000, 0x80}), board.model().clockChip[3]);
  }
}

// The 8 accesses are exactly the sequence disableClockPath produces, ending at 0x8208. So the
// route is checked only after the clock path is off, and nothing more is accessed.
TEST_F(Clocking, AnInvalidSourceStopsConfigurationAfterTheClockPathIsOff) {
  hsaiGroupA::ClockSettings settings = onboard(4);
  EXPECT_EQ(kInvalidReference, clockingCodeOf([&] { clocking.configure(settings); }));
  ASSERT_EQ(8u, trace().size());
  EXPECT_EQ(0x8208u, trace().back().offset);
}

// A block at version 2 whose oldest compatible version is 1 is too new, and version 0 with oldest
// 1 is inconsistent (-52003). A block at version 3 with oldest 0 is accepted, even with null
// public registers, records and phase DAC.
TEST(ClockingVersion, AClockBlockThatNeedsANewerDriverFailsConstruction) {
  struct Case {
    std::uint16_t version, oldest;
    std::int32_t code;
  } cases[] = {{2, 1, static_cast<std::int32_t>(0xBFFA8187u)}, {0, 1, -52003}, {3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    zutest::DirectBoard board(zutest::designWithVersion(403, c.version, c.oldest));
    zuzephralconfig::CPLDPrimitive cpld(board.bus.get(), board.root);
    EXPECT_EQ(c.code, clockingCodeOf([&] {
                ClockingPrimitive clocking(board.bus.get(), board.context(402), &cpld, nullptr, nullptr, nullptr);
              }));
    // The version check, whether it passes or refuses, makes no bus access.
    EXPECT_TRUE(board.model().trace.empty());
  }
}

}  // namespace
