// The auto-setup run against a scripted general driver and the engine stand-in's range tables.
#include "autosetup/AutoSetup.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/autosetup/AutoSetupTestSupport.h"
#include "tests/autosetup/FakeWavexLibrary.h"

namespace {

using autosetuptest::FakeWavexLibrary;
using autosetuptest::RecordingIviLibrary;
using autosetuptest::Signal;
using Lines = std::vector<std::string>;

constexpr zuivi::ViStatus kInvalidValue = static_cast<zuivi::ViStatus>(0xBFFA0010u);
constexpr zuivi::ViStatus kMaxTimeExceeded = static_cast<zuivi::ViStatus>(0xBFFA2003u);
constexpr zuivi::ViStatus kNoOtherImpedanceTable = static_cast<zuivi::ViStatus>(0xBFFA4001u);
constexpr zuivi::ViStatus kNoSignalWarning = static_cast<zuivi::ViStatus>(0x3FFA4004u);
constexpr std::int32_t k4412 = 0x7794;

const Signal kFlat{0.0, 0.0, 0.0};
const Signal kTwoVolts{-1.0, 1.0, 10000.0};     // found at the 4 V range, ends on 5 V
const Signal kRipple{1.0, 1.2, 10000.0};        // found, but spans less than a tenth of 5 V
const Signal kRaised{0.5, 2.5, 10000.0};        // found at 80 V, ends on 10 V, middle 1.5 V

struct SetupRun {
  SetupRun(std::int32_t productCode, std::vector<Signal> signals)
      : wavex(productCode, static_cast<int>(signals.size())),
        setup(7, static_cast<std::int32_t>(signals.size()), &wavex, &ivi) {
    wavex.signals = std::move(signals);
  }
  zuivi::ViStatus operator()() { return setup.autoSetup(); }
  // The ranges that ConfigureVertical gave the channel, in order.
  Lines ranges(const std::string& channel) const {
    Lines kept;
    for (const std::string& line : wavex.calls("wavex_ConfigureVertical " + channel + " ")) {
      std::istringstream words(line);
      std::string function, name, range;
      words >> function >> name >> range;
      kept.push_back(range);
    }
    return kept;
  }
  FakeWavexLibrary wavex;
  RecordingIviLibrary ivi;
  wavexautosetup::AutoSetup setup;
};

template <class T>
std::vector<T> firstOf(const std::vector<T>& lines, size_t count) {
  return std::vector<T>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(count, lines.size())));
}
template <class T>
std::vector<T> lastOf(const std::vector<T>& lines, size_t count) {
  return std::vector<T>(lines.end() - static_cast<std::ptrdiff_t>(std::min(count, lines.size())), lines.end());
}

TEST(AutoSetupRun, CallsTheGeneralDriverInTheOrderOfTheRun) {
  SetupRun run(k4412, {kTwoVolts, kTwoVolts});
  ASSERT_EQ(run.ivi.loadStatus, 0);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(firstOf(run.wavex.log, 25),
            (Lines{"wavex_GetAttributeViInt32 \"\" 1100105",
                   "wavex_GetAttributeWithOptionsViReal64 null 1250103 2",
                   "wavex_LockSession null",
                   "wavex_Abort",
                   "wavex_GetAttributeViReal64 \"0\" 1250004",
                   "wavex_GetAttributeViReal64 \"1\" 1250004",
                   "wavex_ConfigureAcquisition 0",
                   "wavex_SetAttributeViString null 1150098 VAL_NO_SOURCE",
                   "wavex_ConfigureClock VAL_NO_SOURCE VAL_NO_SOURCE VAL_NO_SOURCE 0",
                   "wavex_ConfigureTriggerImmediate",
                   "wavex_ResetAttribute null 1150001",
                   "wavex_SetAttributeViInt64 null 1150001 1",
                   "wavex_ResetAttribute \"\" 1250006",
                   "wavex_GetAttributeViReal64 \"0\" 1250103",
                   "wavex_GetAttributeViInt32 \"0\" 1250003",
                   "wavex_GetAttributeViBoolean \"0\" 1250005",
                   "wavex_GetAttributeViReal64 \"1\" 1250103",
                   "wavex_GetAttributeViInt32 \"1\" 1250003",
                   "wavex_GetAttributeViBoolean \"1\" 1250005",
                   "wavex_ConfigureVertical 0 80 0 1 1 1",
                   "wavex_SetAttributeViReal64 \"0\" 1250006 0",
                   "wavex_ClearWaveformProcessing 0",
                   "wavex_ConfigureVertical 1 80 0 1 1 1",
                   "wavex_SetAttributeViReal64 \"1\" 1250006 0",
                   "wavex_ClearWaveformProcessing 1"}));
  EXPECT_EQ(lastOf(run.wavex.log, 9),
            (Lines{"wavex_FetchMeasurement 0 2 1008", "wavex_FetchMeasurement 0 2 1009",
                   "wavex_ConfigureHorizontalTiming 2500000 1000 50 1 1", "wavex_ConfigureTriggerEdge 0 0 1 1 0 0",
                   "wavex_InitiateAcquisition", "wavex_ConfigureTriggerEdge 0 0 1 1 0 0",
                   "wavex_ClearWaveformMeasurementStats 1 10000", "wavex_ClearWaveformMeasurementStats 0 10000",
                   "wavex_UnlockSession null"}));
  EXPECT_EQ(firstOf(run.wavex.nameIndices, 4), (std::vector<zuivi::ViInt32>{1, 1, 2, 2}));
  EXPECT_EQ(lastOf(run.wavex.nameIndices, 4), (std::vector<zuivi::ViInt32>{2, 2, 1, 1}));
  EXPECT_EQ(run.wavex.locks, 0);
}

}  // namespace

namespace {

// Probe 1: the passes try 80, 4 and 0.2 V; a channel without signal ends on its largest range.
// A 12 V signal is found at 80 V and ends on 40 V (13.2 V coerced upwards); behind a x10 probe
// the same signal is found one range lower and ends on 10 x 1.4 V.
TEST(AutoSetupRun, VerticalSearchNarrowsTheRangeUntilTheSignalFillsIt) {
  struct Case {
    const char* name;
    Signal signal;
    double probe;
    Lines ranges;
  } cases[] = {
      {"flat", kFlat, 1.0, {"80", "80", "4", "0.2", "80"}},
      {"two volts", kTwoVolts, 1.0, {"80", "80", "4", "5"}},
      {"twelve volts", {-6.0, 6.0, 10000.0}, 1.0, {"80", "80", "40"}},
      {"twelve volts behind a x10 probe", {-6.0, 6.0, 10000.0}, 10.0, {"800", "800", "40", "14"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupRun run(k4412, {c.signal});
    run.wavex.defaults[1250004] = c.probe;
    run();
    EXPECT_EQ(run.ranges("0"), c.ranges);
  }
}

// The lowest-indexed channel whose signal spans a tenth of its final range triggers, at the
// middle of its signal; a found signal that spans less never does.
TEST(AutoSetupRun, TriggersOnTheLowestChannelWhoseSignalFillsItsRange) {
  struct Case {
    const char* name;
    std::vector<Signal> signals;
    std::string trigger;
  } cases[] = {
      {"both fill", {kTwoVolts, kRaised}, "edge 0 0"},
      {"both fill, other order", {kRaised, kTwoVolts}, "edge 0 1.5"},
      {"first spans too little", {kRipple, kRaised}, "edge 1 1.5"},
      {"second spans too little", {kRaised, kRipple}, "edge 0 1.5"},
      {"first flat", {kFlat, kRaised}, "edge 1 1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupRun run(k4412, c.signals);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(run.wavex.trigger, c.trigger);
  }
}

// A signal that spans exactly a tenth of its final range triggers; one a little smaller does
// not, and the next channel triggers instead.
TEST(AutoSetupRun, ASpanOfExactlyATenthOfTheRangeTriggers) {
  const Signal square{1.5, 2.0, 10000.0};      // 0.5 V on the 5 V range
  const Signal justBelow{1.5, 1.99, 10000.0};  // 0.49 V on the 5 V range
  struct Case {
    const char* name;
    std::vector<Signal> signals;
    std::string trigger;
  } cases[] = {
      {"exactly a tenth", {square, kRaised}, "edge 0 1.75"},
      {"just below a tenth", {justBelow, kRaised}, "edge 1 1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupRun run(k4412, c.signals);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(run.ranges("0").back(), "5");
    EXPECT_EQ(run.wavex.trigger, c.trigger);
  }
}

// The frequency search divides the rate by 100 per step until the signal resolves; the final
// rate (250 samples a period) is held to the model's maximum and the record (four periods) to
// the longest record length of its table.
TEST(AutoSetupRun, FinalTimingIsHeldToTheModelsRateAndRecordLimits) {
  struct Case {
    const char* name;
    double frequency;
    Lines timing;
  } cases[] = {
      {"1 kHz, found at the second rate",
       1e3,
       {"wavex_ConfigureHorizontalTiming 250000000 16384 50 1 1",
        "wavex_ConfigureHorizontalTiming 2500000 16384 50 1 1",
        "wavex_ConfigureHorizontalTiming 250000 1000 50 1 1"}},
      {"1 MHz, at the maximum rate",
       1e6,
       {"wavex_ConfigureHorizontalTiming 250000000 16384 50 1 1",
        "wavex_ConfigureHorizontalTiming 250000000 1000 50 1 1"}},
      {"20 MHz, rate held to the maximum",
       20e6,
       {"wavex_ConfigureHorizontalTiming 250000000 16384 50 1 1",
        "wavex_ConfigureHorizontalTiming 250000000 50 50 1 1"}},
      {"50 MHz, rate held to the maximum",
       50e6,
       {"wavex_ConfigureHorizontalTiming 250000000 16384 50 1 1",
        "wavex_ConfigureHorizontalTiming 250000000 50 50 1 1"}},
      // 250 x 20.4 kHz comes up to 12.5 MS/s: four periods would take 2450 points.
      {"20.4 kHz, record held to 2000",
       20.4e3,
       {"wavex_ConfigureHorizontalTiming 250000000 16384 50 1 1",
        "wavex_ConfigureHorizontalTiming 2500000 16384 50 1 1",
        "wavex_ConfigureHorizontalTiming 12500000 2000 50 1 1"}},
      {"2.04 kHz, record held to 2000",
       2.04e3,
       {"wavex_ConfigureHorizontalTiming 250000000 16384 50 1 1",
        "wavex_ConfigureHorizontalTiming 2500000 16384 50 1 1",
        "wavex_ConfigureHorizontalTiming 1250000 2000 50 1 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupRun run(k4412, {Signal{-1.0, 1.0, c.frequency}});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(lastOf(run.wavex.calls("wavex_ConfigureHorizontalTiming"), c.timing.size()), c.timing);
    EXPECT_EQ(run.wavex.trigger, "edge 0 0");
  }
}

// A channel without a signal takes the range of the lowest channel that has one.
TEST(AutoSetupRun, ChannelsWithoutSignalTakeTheRangeOfTheFirstFoundOne) {
  SetupRun run(k4412, {kFlat, kRaised, kTwoVolts});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(run.ranges("0").back(), "10");
  EXPECT_EQ(run.ranges("1").back(), "10");
  EXPECT_EQ(run.ranges("2").back(), "5");
}

TEST(AutoSetupRun, FlatInputsGiveTheFreeRunningFallbackAndAWarning) {
  SetupRun run(k4412, {kFlat, kFlat, kFlat, kFlat});
  EXPECT_EQ(run(), kNoSignalWarning);
  EXPECT_EQ(run.ivi.recorded, std::vector<zuivi::ViStatus>{kNoSignalWarning});
  for (const char* channel : {"0", "1", "2", "3"}) {
    EXPECT_EQ(run.ranges(channel).back(), "80") << channel;
    EXPECT_EQ(run.wavex.attribute(channel, 1250005), 1.0) << channel;
  }
  EXPECT_EQ(run.wavex.attribute("", 1150009), 250e6);
  EXPECT_EQ(run.wavex.attribute("", 1250009), 1000);
  EXPECT_EQ(run.wavex.attribute("", 1150001), 1);
  EXPECT_EQ(run.wavex.referencePosition, 50.0);
  EXPECT_EQ(run.wavex.trigger, "immediate");
  EXPECT_EQ(run.wavex.calls("wavex_ConfigureHorizontalTiming").back(),
            "wavex_ConfigureHorizontalTiming 250000000 1000 50 1 1");
  EXPECT_EQ(run.wavex.locks, 0);
}

// The first warning of the run wins over the fallback's own.
TEST(AutoSetupRun, AnEarlierWarningIsKeptOverTheFallbackWarning) {
  constexpr zuivi::ViStatus kEarlier = 0x3FFA0001;
  SetupRun run(k4412, {kFlat});
  run.wavex.results["wavex_ConfigureAcquisition"] = kEarlier;
  EXPECT_EQ(run(), kEarlier);
  EXPECT_TRUE(run.ivi.recorded.empty());
  EXPECT_EQ(run.wavex.trigger, "immediate");
}

TEST(AutoSetupRun, ProductWithoutUsableDescriptorChangesNothing) {
  for (std::int32_t code : {0x1037 /* a model auto setup does not serve */, 0x101B /* no tables */, 0}) {
    SCOPED_TRACE(code);
    SetupRun run(code, {kTwoVolts});
    EXPECT_EQ(run(), kInvalidValue);
    EXPECT_EQ(run.wavex.log, (Lines{"wavex_GetAttributeViInt32 \"\" 1100105",
                                    "wavex_GetAttributeWithOptionsViReal64 null 1250103 2"}));
    EXPECT_TRUE(run.ivi.recorded.empty());
    EXPECT_EQ(run.setup.productCode(), code);
  }
}

// An acquisition that does not complete ends the run with 0xBFFA2003, recorded, and unlocked:
// in the vertical search after its wait, and in the timing step after the forced trigger.
TEST(AutoSetupRun, AcquisitionThatNeverCompletesEndsTheRun) {
  struct Case {
    const char* name;
    int stalled;
    size_t softwareTriggers;
  } cases[] = {
      {"vertical search", 1, 0},
      // One channel found at 4 V: three passes of three acquisitions, then the timing step's first.
      {"after the forced trigger", 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupRun run(k4412, {kTwoVolts});
    run.wavex.stalledInitiates = {c.stalled};
    run.wavex.softwareTriggerCompletes = false;
    EXPECT_EQ(run(), kMaxTimeExceeded);
    EXPECT_EQ(run.ivi.recorded, std::vector<zuivi::ViStatus>{kMaxTimeExceeded});
    EXPECT_TRUE(run.wavex.calls("wavex_ConfigureTriggerEdge").empty());
    EXPECT_EQ(run.wavex.calls("wavex_SendSoftwareTriggerEdge").size(), c.softwareTriggers);
    EXPECT_EQ(run.wavex.log.back(), "wavex_UnlockSession null");
  }
}

// When the forced trigger completes the record, the search goes on at the next lower rate.
TEST(AutoSetupRun, ForcedTriggerLetsTheFrequencySearchGoOn) {
  SetupRun run(k4412, {kTwoVolts});
  run.wavex.stalledInitiates = {10};
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(run.wavex.calls("wavex_SendSoftwareTriggerEdge"), Lines{"wavex_SendSoftwareTriggerEdge 2"});
  EXPECT_EQ(run.wavex.trigger, "edge 0 0");
}

// The 3511 and 3514 retry codes search again at 1 MOhm when nothing triggered and the user set
// no probe; they keep the maximum input frequency. Other codes of the group do neither.
TEST(AutoSetupRun, RetryCodesSearchAgainAtOneMegaohm) {
  struct Case {
    std::int32_t code;
    bool probeSetByUser;
    bool retried;
  } cases[] = {
      {wavexautosetup::kRetryProductCode3511, false, true},
      {wavexautosetup::kRetryProductCode3514, false, true},
      {wavexautosetup::kRetryProductCode3511, true, false},
      {0x1030, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SCOPED_TRACE(c.probeSetByUser);
    SetupRun run(c.code, {kFlat, kFlat});
    if (c.probeSetByUser) run.wavex.setByUser[{"1", 1250004}] = true;
    EXPECT_EQ(run(), kNoSignalWarning);
    const Lines oneMegaohm = run.wavex.calls("wavex_SetAttributeViReal64 \"0\" 1250103 1000000");
    EXPECT_EQ(oneMegaohm.size(), c.retried ? 1u : 0u);
    const Lines resets = run.wavex.calls("wavex_ResetAttribute \"\"");
    const Lines finalResets = {"wavex_ResetAttribute \"\" 1250003", "wavex_ResetAttribute \"\" 1250001",
                               "wavex_ResetAttribute \"\" 1250103"};
    EXPECT_EQ(lastOf(resets, 3) == finalResets, c.retried);
    const bool maxFrequencyReset = !run.wavex.calls("wavex_ResetAttribute \"\" 1250006").empty();
    EXPECT_EQ(maxFrequencyReset, !wavexautosetup::isRetryProductCode(c.code));
    // The impedance variant searches at 1 MOhm with AC coupling, otherwise DC.
    EXPECT_EQ(run.wavex.calls("wavex_ConfigureVertical 0 10 0 0 1 1").empty(), !c.retried);
  }
}

// A channel away from the default impedance needs the model's second table.
TEST(AutoSetupRun, ImpedanceWithoutItsTableFailsBeforeAnyAcquisition) {
  SetupRun without(0x1021, {kTwoVolts, kTwoVolts});
  without.wavex.values[{"1", 1250103}] = 1000000.0;
  EXPECT_EQ(without(), kNoOtherImpedanceTable);
  EXPECT_EQ(without.ivi.recorded, std::vector<zuivi::ViStatus>{kNoOtherImpedanceTable});
  EXPECT_TRUE(without.wavex.calls("wavex_InitiateAcquisition").empty());
  EXPECT_EQ(without.wavex.locks, 0);

  SetupRun sameTable(0x7790, {kTwoVolts, kTwoVolts});
  sameTable.wavex.values[{"1", 1250103}] = 1000000.0;
  EXPECT_EQ(sameTable(), 0);
}

// A disabled channel at another impedance is put back to the default impedance and searched
// with the default tables, but keeps the range limits of its former table.
TEST(AutoSetupRun, DisabledChannelIsEnabledForTheSearch) {
  SetupRun run(k4412, {kFlat});
  run.wavex.values[{"0", 1250005}] = 0;
  run.wavex.values[{"0", 1250103}] = 75.0;
  EXPECT_EQ(run(), kNoSignalWarning);
  EXPECT_EQ(run.wavex.calls("wavex_ResetAttribute \"0\" 1250103").size(), 1u);
  // Limits of the 10 V table: 10, 0.5, then 0.025 is below 0.2 and the search stops.
  EXPECT_EQ(run.ranges("0"), (Lines{"10", "10", "0.5", "10"}));
  EXPECT_EQ(run.wavex.calls("wavex_ConfigureVertical 0 10 0 1 1 1").size(), 3u);
}

TEST(AutoSetupRun, ClockSettingThatDoesNotApplyIsNoError) {
  SetupRun notApplying(k4412, {kTwoVolts});
  notApplying.wavex.results["wavex_ConfigureClock"] = static_cast<zuivi::ViStatus>(0xBFFA8BF3u);
  EXPECT_EQ(notApplying(), 0);
  EXPECT_EQ(notApplying.ivi.cleared, 1);

  constexpr zuivi::ViStatus kOther = static_cast<zuivi::ViStatus>(0xBFFA0011u);
  SetupRun failing(k4412, {kTwoVolts});
  failing.wavex.results["wavex_ConfigureClock"] = kOther;
  EXPECT_EQ(failing(), kOther);
  EXPECT_EQ(failing.ivi.cleared, 0);
  EXPECT_TRUE(failing.wavex.calls("wavex_ConfigureTriggerImmediate").empty());
  EXPECT_EQ(failing.wavex.log.back(), "wavex_UnlockSession null");
}

TEST(AutoSetupRun, GeneralDriverErrorEndsTheRunAndUnlocks) {
  constexpr zuivi::ViStatus kFailure = static_cast<zuivi::ViStatus>(0xBFFA0001u);
  for (const char* function : {"wavex_Abort", "wavex_FetchMeasurement", "wavex_ClearWaveformMeasurementStats"}) {
    SCOPED_TRACE(function);
    SetupRun run(k4412, {kTwoVolts});
    run.wavex.results[function] = kFailure;
    EXPECT_EQ(run(), kFailure);
    EXPECT_EQ(run.wavex.calls(function).size(), 1u);
    EXPECT_EQ(run.wavex.log.back(), "wavex_UnlockSession null");
    EXPECT_EQ(run.wavex.locks, 0);
  }
  SetupRun lockRefused(k4412, {kTwoVolts});
  lockRefused.wavex.results["wavex_LockSession"] = kFailure;
  EXPECT_EQ(lockRefused(), kFailure);
  EXPECT_EQ(lockRefused.wavex.log.back(), "wavex_LockSession null");
}

TEST(AutoSetupWait, EndsOnCompletionPointsOrTimeout) {
  struct Case {
    const char* name;
    std::int32_t timeout;
    bool completes;
    double pointsDone;
    bool done;
  } cases[] = {
      {"no wait", 0, true, 0.0, false},
      {"complete", 100, true, 0.0, true},
      {"points reached", 100, false, 1000.0, true},
      {"points short by one", 30, false, 999.0, false},
      {"no limit, points reached", -1, false, 1000.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetupRun run(k4412, {kTwoVolts});
    run.wavex.acquisitionCompletes = c.completes;
    run.wavex.values[{"", 1150082}] = c.pointsDone;
    bool done = !c.done;
    EXPECT_EQ(run.setup.waitForAcquisition(c.timeout, &done, 1000.0), 0);
    EXPECT_EQ(done, c.done);
  }
}

}  // namespace
