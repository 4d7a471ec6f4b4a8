// The clock chip's programming: the seven plans as the chip receives them, the plan choice and
// its refusals, and what a failing step leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atat/AttributeTestSupport.h"
#include "support/zuerr/Exception.h"
#include "zuzephralconfig/ClockingFixture.h"

namespace {

using zutest::clockChipTrace;

// The SYSREF delay argument is stored in clockChipWord and the short-delay flag in
// externalClockOption; the members not assigned here keep whatever ClockSettings' own construction
// gives them.
hsaiGroupA::ClockSettings clockSettings(std::uint32_t source, std::uint32_t reference, double rate,
                                        std::uint16_t sysrefDelay, bool shortSysrefDelays = false) {
  hsaiGroupA::ClockSettings settings;
  settings.sampleClockSource = source;
  settings.referenceClockSource = reference;
  settings.sampleClockRate = rate;
  settings.clockChipWord = sysrefDelay;
  settings.externalClockOption = shortSysrefDelays;
  return settings;
}

// The output groups of the 250 MHz plans, the 200 MHz plans and the 150 MHz plans.
const char* const kGroups250 =
    "sel 100=0A 101=56 102=56 103=00 104=24 106=70 107=11 "
    "sel 108=0A 109=56 10A=56 10B=00 10C=20 10E=73 10F=10 "
    "sel 110=14 111=AB 112=AB 113=00 114=34 116=70 117=11 "
    "sel 118=0A 119=55 11A=55 11B=00 11C=20 11E=77 11F=01 "
    "sel 120=0A 121=56 122=56 123=00 124=24 126=70 127=11 "
    "sel 128=0A 129=56 12A=56 12B=00 12C=24 12E=70 12F=11 "
    "sel 130=0A 131=56 132=56 133=00 134=24 136=70 137=11 ";
// The 200 MHz groups share the register layout of the 250 MHz and 150 MHz groups: each group is
// selected and then written at the same seven offsets, and only the values differ.
const char* const kGroups200 =
    "sel 100=0C 101=67 102=67 103=00 104=28 106=70 107=11 "
    "sel 108=0C 109=67 10A=67 10B=00 10C=20 10E=73 10F=10 "
    "sel 110=18 111=CD 112=CD 113=00 114=30 116=70 117=11 "
    "sel 118=0C 119=66 11A=66 11B=00 11C=20 11E=77 11F=01 "
    "sel 120=0C 121=67 122=67 123=00 124=28 126=70 127=11 "
    "sel 128=0C 129=67 12A=67 12B=00 12C=28 12E=70 12F=11 "
    "sel 130=0C 131=67 132=67 133=00 134=28 136=70 137=11 ";
// Group 2's divider of 32 is 0 in its 5-bit field, and so is its delay's high count.
const char* const kGroups150 =
    "sel 100=10 101=87 102=87 103=00 104=24 106=70 107=11 "
    "sel 108=10 109=87 10A=87 10B=00 10C=20 10E=73 10F=10 "
    "sel 110=00 111=0F 112=0F 113=00 114=34 116=70 117=11 "
    "sel 118=10 119=88 11A=88 11B=00 11C=20 11E=77 11F=01 "
    "sel 120=10 121=87 122=87 123=00 124=24 126=70 127=11 "
    "sel 128=10 129=87 12A=87 12B=00 12C=24 12E=70 12F=11 "
    "sel 130=10 131=87 132=87 133=00 134=24 136=70 137=11 ";
// These sync writes are the same in all seven plans, including the external one, which spells them
// out instead of using this constant.
const char* const kSyncDefaults = "sel 141=75 142=00 143=11 144=00 145=7F ";
// The free-running input set and the reference input set differ only in registers 146 and 147;
// every reference source (1, 2 and 3) uses the same reference set.
const char* const kInputsFree =
    "sel 146=00 147=06 148=03 149=03 14B=04 150=02 151=00 152=01 153=00 154=01 155=00 156=78 ";
const char* const kInputsReference =
    "sel 146=08 147=02 148=03 149=03 14B=04 150=02 151=00 152=01 153=00 154=01 155=00 156=78 ";

// name labels the plan's failures through SCOPED_TRACE, and trace is written in clockChipTrace's
// notation.
struct Plan {
  const char* name;
  hsaiGroupA::ClockSettings settings;
  std::string trace;
};

// Every plan begins with "sel 000=80", the chip's reset, followed by the groups. "138=00" has no
// "sel" of its own, so it rides on the last group's selection. The SYSREF delay shows up split
// over 13C and 13D: 20 gives 13C=00 13D=14, and 0x123 gives 13C=01 13D=23. The other tests use
// plan 0 as their base trace, plan 1 for the map check and plan 6 for the short delays.
const Plan kPlans[] = {
    {"free 250 MHz", clockSettings(0, 0, 250e6, 0),
     std::string("sel 000=80 ") + kGroups250 + "138=00 " +
         "sel 139=00 sel 13A=01 13B=40 13C=00 13D=00 13E=00 13F=11 140=00 " + kSyncDefaults + kInputsFree +
         "sel 159=00 15A=0A 15B=E4 15F=03 "
         "sel 160=00 161=02 162=A4 163=00 164=00 165=0A 166=00 167=00 168=05 169=59 16E=13 171=AA 172=02"},
    {"free 200 MHz", clockSettings(0, 0, 200e6, 20),
     std::string("sel 000=80 ") + kGroups200 + "138=00 " +
         "sel 139=00 sel 13A=01 13B=80 13C=00 13D=14 13E=00 13F=11 140=00 " + kSyncDefaults + kInputsFree +
         "sel 159=00 15A=0A 15B=E4 15F=03 "
         "sel 160=00 161=02 162=84 163=00 164=00 165=0C 166=00 167=00 168=04 169=59 16E=13 171=AA 172=02"},
    {"free 150 MHz", clockSettings(0, 0, 150e6, 0x123),
     std::string("sel 000=80 ") + kGroups150 + "138=00 " +
         "sel 139=00 sel 13A=02 13B=00 13C=01 13D=23 13E=00 13F=11 140=00 " + kSyncDefaults + kInputsFree +
         "sel 159=00 15A=0A 15B=E4 15F=03 "
         "sel 160=00 161=02 162=84 163=00 164=00 165=0C 166=00 167=00 168=03 169=59 16E=13 171=AA 172=02"},
    {"ref 250 MHz", clockSettings(0, 2, 250e6, 20),
     std::string("sel 000=80 ") + kGroups250 + "138=00 " +
         "sel 139=00 sel 13A=01 13B=40 13C=00 13D=14 13E=00 13F=09 140=00 " + kSyncDefaults + kInputsReference +
         "sel 159=00 15A=19 15B=C4 15F=0B "
         "sel 160=00 161=02 162=A4 163=00 164=00 165=0F 166=00 167=00 168=0A 169=59 16E=13 171=AA 172=02"},
    {"ref 200 MHz", clockSettings(0, 1, 200e6, 0),
     std::string("sel 000=80 ") + kGroups200 + "138=00 " +
         "sel 139=00 sel 13A=01 13B=80 13C=00 13D=00 13E=00 13F=09 140=00 " + kSyncDefaults + kInputsReference +
         "sel 159=00 15A=14 15B=C4 15F=0B "
         "sel 160=00 161=02 162=C4 163=00 164=00 165=08 166=00 167=00 168=08 169=59 16E=13 171=AA 172=02"},
    {"ref 150 MHz", clockSettings(0, 3, 150e6, 20),
     std::string("sel 000=80 ") + kGroups150 + "138=00 " +
         "sel 139=00 sel 13A=02 13B=00 13C=00 13D=14 13E=00 13F=09 140=00 " + kSyncDefaults + kInputsReference +
         "sel 159=00 15A=0F 15B=C4 15F=0B "
         "sel 160=00 161=02 162=C4 163=00 164=00 165=08 166=00 167=00 168=08 169=59 16E=13 171=AA 172=02"},
    // The external clock drives the distribution: whatever the rate and the reference source.
    {"ext", clockSettings(1, 9, 1.23e8, 20),
     "sel 000=80 "
     "sel 100=0A 101=56 102=56 103=02 104=24 106=70 107=11 "
     "sel 108=0A 109=56 10A=56 10B=02 10C=20 10E=73 10F=10 "
     "sel 110=02 111=AB 112=AB 113=00 114=34 116=70 117=11 "
     "sel 118=0A 119=55 11A=55 11B=02 11C=20 11E=77 11F=01 "
     "sel 120=0A 121=56 122=56 123=02 124=24 126=70 127=11 "
     "sel 128=0A 129=56 12A=56 12B=02 12C=24 12E=70 12F=11 "
     "sel 130=0A 131=56 132=56 133=02 134=24 136=70 137=11 "
     "138=40 "
     "sel 139=00 sel 13A=00 13B=20 13C=00 13D=14 13E=00 13F=11 140=10 "
     "sel 141=75 142=00 143=11 144=00 145=7F "
     "sel 146=10 147=02 148=03 149=03 14B=04 150=02 151=00 152=01 153=00 154=01 155=00 156=78 "
     "sel 159=00 15A=0A 15B=E4 15F=03 "
     "sel 160=00 161=02 162=A4 163=00 164=00 165=0A 166=00 167=00 168=05 169=5B 16E=03 171=AA 172=02"},
};

class ClockChip : public zutest::ClockingTest {};

// The trace is cleared before each plan but the chip is not, so each plan must give the same
// accesses whichever plan was programmed before it.
TEST_F(ClockChip, EachPlanReachesTheChipAsWritten) {
  for (const Plan& plan : kPlans) {
    SCOPED_TRACE(plan.name);
    trace().clear();
    clocking.programClockChip(plan.settings);
    expectTrace(clockChipTrace(plan.trace));
  }
}

// 250e6 × 1e-13 is 2.5e-5 Hz, which still picks plan 0, while the relative error of 1e-9 in the
// refusal test (0.25 Hz) gets no plan. The tolerance therefore lies between these two.
TEST_F(ClockChip, ARateWithinTheComparisonsToleranceSelectsItsPlan) {
  clocking.programClockChip(clockSettings(0, 0, 250e6 * (1 + 1e-13), 0));
  expectTrace(clockChipTrace(kPlans[0].trace));
}

// Even with a rate of 0, the external source programs the "ext" plan. The short delays change
// exactly five writes: 104, 124, 12C and 134 drop from 0x24 to 0x20, and 114 drops from 0x34 to
// 0x22.
TEST_F(ClockChip, ShortSysrefDelaysChangeOnlyTheSysrefOutputDelays) {
  clocking.programClockChip(clockSettings(1, 0, 0, 20, true));
  zutest::Trace expected = clockChipTrace(kPlans[6].trace);
  for (auto& access : expected) {
    if (access.offset == 0x104 || access.offset == 0x124 || access.offset == 0x12C || access.offset == 0x134)
      access.value = 0x20;
    if (access.offset == 0x114) access.value = 0x22;
  }
  expectTrace(expected);
}

// Source 2 and reference 4 fail as a configuration, while a rate off by 1e-9 or a 170 MHz rate
// fails as a rate. All four cases raise the same status code, 0xBFFA8300, with
// kErrorConfiguration, and only the comment text differs.
TEST_F(ClockChip, AConfigurationWithoutPlanIsRefusedBeforeAnyAccess) {
  struct Case {
    hsaiGroupA::ClockSettings settings;
    const char* comment;
  } cases[] = {
      {clockSettings(2, 0, 250e6, 0), "Invalid clocking configuration"},
      {clockSettings(0, 4, 250e6, 0), "Invalid clocking configuration"},
      {clockSettings(0, 0, 250e6 * (1 + 1e-9), 0), "Invalid onboard sample clock rate"},
      {clockSettings(0, 2, 1.7e8, 0), "Invalid onboard sample clock rate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    try {
      clocking.programClockChip(c.settings);
      // ADD_FAILURE rather than FAIL, so the loop goes on and the empty-trace check still runs for
      // this case.
      ADD_FAILURE() << "programmed";
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(static_cast<std::int32_t>(0xBFFA8300u), e.status.code);
      EXPECT_EQ(atat_test::expectedElaboration("hsaiConfigErrors::kErrorConfiguration",
                                               atat_test::commentItem(c.comment)),
                atat_test::withoutSite(e));
    }
    // The trace is never cleared between cases, so an empty trace at each pass shows that no
    // refusal reached the bus.
    EXPECT_TRUE(trace().empty());
  }
}

// A failing write ends its step with the bus's error; the steps after it never start, and the
// next programming starts again from the reset.
TEST_F(ClockChip, AFailingStepEndsTheProgrammingAndTheNextOneStartsFromAReset) {
  const zutest::Trace whole = clockChipTrace(kPlans[0].trace);
  // The offsets cover the reset, a write inside the first and inside the last output group, the
  // write after the groups, and writes in the later steps down to the very last one. Each is
  // written exactly once in plan 0.
  for (std::uint32_t offset : {0x000u, 0x101u, 0x136u, 0x138u, 0x13Bu, 0x145u, 0x147u, 0x15Bu, 0x172u}) {
    SCOPED_TRACE(offset);
    trace().clear();
    // Only the write to this chip register fails, and the exception carries the bus's own code
    // -52007 unchanged.
    failAt(403, 0, offset, -52007);
    try {
      clocking.programClockChip(kPlans[0].settings);
      ADD_FAILURE() << "programmed";
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(-52007, e.status.code);
    }
    // failed becomes the index of the failing write in plan 0's trace, so the expected prefix ends
    // with that write, marked as failed.
    std::size_t failed = 0;
    while (failed < whole.size() && whole[failed].offset != offset) ++failed;
    zutest::Trace expected(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(failed + 1));
    expected.back().failed = true;
    // The output groups' step tests its status after the last group: the later groups are
    // still selected, but nothing more reaches the chip.
    if (offset >= 0x100 && offset < 0x138) expected.insert(expected.end(), 6 - (offset - 0x100) / 8, zutest::Select(4));
    expectTrace(expected);
    // With the fault removed, the next programming must replay the whole plan from the reset
    // write, so a failed step leaves nothing to skip or to resume.
    board.bus->fault = nullptr;
    trace().clear();
    clocking.programClockChip(kPlans[0].settings);
    expectTrace(whole);
  }
}

TEST_F(ClockChip, AFailedResetKeepsTheMapOfTheChipAsLastProgrammed) {
  clocking.programClockChip(kPlans[1].settings);
  // The reset write is the chip's first access, so this programming fails before any of plan 0's
  // values are written.
  failAt(403, 0, 0x000, -52007);
  EXPECT_THROW(clocking.programClockChip(kPlans[0].settings), zuerr::Exception);
  // After the failed reset the map still reports plan 1's divider of 12. Only a successful
  // programming moves it to plan 0's 10.
  EXPECT_EQ(12, clocking.clockChipMap().outputGroups[0].outputDivider.getDivider());
  board.bus->fault = nullptr;
  clocking.programClockChip(kPlans[0].settings);
  EXPECT_EQ(10, clocking.clockChipMap().outputGroups[0].outputDivider.getDivider());
}

}  // namespace
