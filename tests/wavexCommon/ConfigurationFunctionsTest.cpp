// The configuration and acquisition functions of the driver library on simulated sessions: what
// each writes reads back through the attributes, and the trigger, horizontal and signal-export
// rules seen from the caller's side.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "wavexCommon/OpenDriverSession.h"

namespace {

using drivertest::OpenDriverSession;

// The status for a value the driver or device refuses, compared with returns and with the recorded
// primary error.
constexpr ViStatus kInvalidValue = static_cast<ViStatus>(0xBFFA0010u);

// One attribute and the value a function should have left in it.
struct Expected {
  // number carries every numeric kind as a double, and text is used only by Text.
  enum Kind { Real, Int32, Int64, Boolean, Text } kind;
  const char* channel;
  ViAttr id;
  double number;
  const char* text;
  // Read as the caller asked for it, for settings the device refuses only when it verifies them.
  bool desired = false;
};
// Builders for each kind. A boolean is held as 1.0 or 0.0. The 64-bit values here are small enough
// to pass through a double exactly.
Expected real(const char* channel, ViAttr id, double value) { return {Expected::Real, channel, id, value, nullptr}; }
Expected int32(const char* channel, ViAttr id, ViInt32 value) { return {Expected::Int32, channel, id, double(value), nullptr}; }
Expected int64(const char* channel, ViAttr id, ViInt64 value) { return {Expected::Int64, channel, id, double(value), nullptr}; }
Expected boolean(const char* channel, ViAttr id, bool value) { return {Expected::Boolean, channel, id, value ? 1.0 : 0.0, nullptr}; }
Expected text(const char* channel, ViAttr id, const char* value) { return {Expected::Text, channel, id, 0.0, value}; }
// Marks a row to be read through GetAttributeWithOptions with option 1, which the rows use for
// values the device refuses when it verifies them.
Expected desired(Expected expected) {
  expected.desired = true;
  return expected;
}

void expectAttributes(const OpenDriverSession& session, const std::vector<Expected>& expected) {
  for (const Expected& e : expected) {
    SCOPED_TRACE(std::string("attribute ") + std::to_string(e.id) + " channel '" + e.channel + "'");
    // Outputs are preset to -12345 so a read that wrote nothing fails the comparison. Boolean and
    // Text have no such reader and fail the test.
    if (e.desired) {
      ViReal64 real = -12345.0;
      ViInt32 int32 = -12345;
      ViInt64 int64 = -12345;
      switch (e.kind) {
        case Expected::Real:
          EXPECT_EQ(wavex4410_GetAttributeWithOptionsViReal64(session.vi(), e.channel, e.id, 1, &real), 0);
          EXPECT_DOUBLE_EQ(real, e.number);
          break;
        case Expected::Int32:
          EXPECT_EQ(wavex4410_GetAttributeWithOptionsViInt32(session.vi(), e.channel, e.id, 1, &int32), 0);
          EXPECT_EQ(int32, static_cast<ViInt32>(e.number));
          break;
        case Expected::Int64:
          EXPECT_EQ(wavex4410_GetAttributeWithOptionsViInt64(session.vi(), e.channel, e.id, 1, &int64), 0);
          EXPECT_EQ(int64, static_cast<ViInt64>(e.number));
          break;
        default:
          ADD_FAILURE() << "no desired reader for this kind";
      }
      // A desired row skips the plain read below.
      continue;
    }
    switch (e.kind) {
      // The device quantises levels and times; a zero time reads as its shortest one.
      case Expected::Real:
        // A relative tolerance would be zero for an expected 0, so 1e-6 absolute is used there.
        // Otherwise 5% is allowed, e.g. 0.125 accepts 0.11875 to 0.13125.
        EXPECT_NEAR(session.real(e.channel, e.id), e.number, e.number == 0.0 ? 1e-6 : 0.05 * std::fabs(e.number));
        break;
      case Expected::Int32: EXPECT_EQ(session.int32(e.channel, e.id), static_cast<ViInt32>(e.number)); break;
      case Expected::Int64: EXPECT_EQ(session.int64(e.channel, e.id), static_cast<ViInt64>(e.number)); break;
      case Expected::Boolean: EXPECT_EQ(session.boolean(e.channel, e.id), static_cast<ViBoolean>(e.number)); break;
      case Expected::Text: EXPECT_EQ(session.text(e.channel, e.id), e.text); break;
    }
  }
}

// Attribute ids.
constexpr ViAttr kRange = 1250001, kOffset = 1250002, kCoupling = 1250003, kProbe = 1250004, kEnabled = 1250005;
constexpr ViAttr kMaxFrequency = 1250006, kImpedance = 1250103;
constexpr ViAttr kMinPoints = 1250009, kRefPosition = 1250011, kNumRecords = 1150001, kMinRate = 1150009;
constexpr ViAttr kRealtime = 1150004;
constexpr ViAttr kTriggerType = 1250012, kTriggerSource = 1250013, kTriggerCoupling = 1250014;
constexpr ViAttr kTriggerDelay = 1250015, kHoldoff = 1250016, kLevel = 1250017, kSlope = 1250018;
constexpr ViAttr kHysteresis = 1150006, kWindowMode = 1150012, kWindowLow = 1150013, kWindowHigh = 1150014;
constexpr ViAttr kInputClock = 1150002, kOutputClock = 1150003, kSyncPulse = 1150007;
constexpr ViAttr kAcquisitionType = 1250101, kRecordsFinite = 1150119, kSamplesFinite = 1150120;
constexpr ViAttr kProbeCompensation = 1150066, kRelativeDelay = 1100119;
constexpr ViAttr kStartTriggerTerminal = 1150097;

constexpr ViAttr kTVSignalFormat = 1250201, kTVPolarity = 1250204, kTVEvent = 1250205, kTVLineNumber = 1250206;

// Every configuration function, one after the other on one session, and what it leaves in the
// attributes. The values differ from the defaults and from each other where a function could
// mix up its parameters; settings that the simulated device refuses when it verifies them (a
// minimum sample rate of 1 GHz, the video trigger) are read as the caller asked for them, and
// every other row ends in a commit the device accepts.
TEST(ConfigurationFunctions, EachFunctionReadsBackWhatItWrote) {
  // Every test opens its own session and stops if it could not.
  OpenDriverSession session;
  ASSERT_TRUE(session.opened());
  const ViSession vi = session.vi();
  // All rows run in order on one session, so each row starts from what the earlier ones left. For
  // example, the second ConfigureAcquisitionRecord row lists no minimum points and relies on the
  // 1000 the row before it set.
  struct Row {
    const char* name;
    std::function<ViStatus()> call;
    std::vector<Expected> expected;
    // false only for the video trigger row, whose settings the simulated device refuses on commit.
    // The row after it puts an accepted trigger back before committing again.
    bool commits = true;
  };
  // Rows that name one channel also check a channel they left at its default, e.g. range 5.0 on
  // channel 1 after ConfigureVertical on "0". Time and points set the minimum rate: 1000 points
  // over 1e-5 s give 1e8. A negative trigger delay becomes a reference position: -2e-6 over a 1e-5
  // record gives 20% and delay 0. A positive 3e-6 stays a delay with position 0.
  // ConfigureTriggerOutput adds its terminal to the one ExportSignal set, separated by a comma.
  const Row rows[] = {
      {"ConfigureVertical", [&] { return wavex4410_ConfigureVertical(vi, "0", 2.0, 0.0, 0, 10.0, VI_FALSE); },
       {real("0", kRange, 2.0), int32("0", kCoupling, 0), real("0", kProbe, 10.0), boolean("0", kEnabled, false),
        real("1", kRange, 5.0), real("1", kProbe, 1.0)}},
      {"ConfigureChannel", [&] { return wavex4410_ConfigureChannel(vi, "1,2", 0.4, 0.0, 0, 1.0, VI_TRUE); },
       {real("1", kRange, 0.4), real("2", kRange, 0.4), int32("2", kCoupling, 0), boolean("1", kEnabled, true),
        real("3", kRange, 5.0)}},
      // The simulated device knows 50 Ohm and full bandwidth only: a mix-up of the two parameters
      // would be refused by the commit.
      {"ConfigureChanCharacteristics", [&] { return wavex4410_ConfigureChanCharacteristics(vi, "2,3", 50.0, 2e7); },
       {real("2", kImpedance, 50.0), real("3", kImpedance, 50.0), real("3", kMaxFrequency, 1e8)}},
      {"ConfigureHorizontal", [&] { return wavex4410_ConfigureHorizontal(vi, 1e-5, 1000, 20.0); },
       {int64("", kMinPoints, 1000), real("", kMinRate, 1e8), real("", kRefPosition, 20.0), int64("", kNumRecords, 1)}},
      {"ConfigureMultiHorizontal", [&] { return wavex4410_ConfigureMultiHorizontal(vi, 1e-6, 100, 30.0, 3); },
       {int64("", kMinPoints, 100), real("", kMinRate, 1e8), real("", kRefPosition, 30.0), int64("", kNumRecords, 3)}},
      {"ConfigureHorizontalRate", [&] { return wavex4410_ConfigureHorizontalRate(vi, 2.5e8, 500, 10.0); },
       {int64("", kMinPoints, 500), real("", kMinRate, 2.5e8), real("", kRefPosition, 10.0), int64("", kNumRecords, 1)}},
      {"ConfigureMultiHorizontalRate", [&] { return wavex4410_ConfigureMultiHorizontalRate(vi, 1e8, 2000, 40.0, 4); },
       {int64("", kMinPoints, 2000), real("", kMinRate, 1e8), real("", kRefPosition, 40.0), int64("", kNumRecords, 4)}},
      {"ConfigureHorizontalTiming", [&] { return wavex4410_ConfigureHorizontalTiming(vi, 2.5e8, 3000, 60.0, 2, VI_TRUE); },
       {int64("", kMinPoints, 3000), real("", kMinRate, 2.5e8), real("", kRefPosition, 60.0), int64("", kNumRecords, 2),
        boolean("", kRealtime, true)}},
      {"ConfigureAcquisitionRecord before the trigger", [&] { return wavex4410_ConfigureAcquisitionRecord(vi, 1e-5, 1000, -2e-6); },
       {int64("", kMinPoints, 1000), real("", kMinRate, 1e8), real("", kTriggerDelay, 0.0), real("", kRefPosition, 20.0)}},
      {"ConfigureAcquisitionRecord after the trigger", [&] { return wavex4410_ConfigureAcquisitionRecord(vi, 1e-5, 1000, 3e-6); },
       {real("", kTriggerDelay, 3e-6), real("", kRefPosition, 0.0)}},
      {"ConfigureNumberOfRecords", [&] { return wavex4410_ConfigureNumberOfRecords(vi, "", 1, 5); },
       {int64("", kNumRecords, 5), boolean("", kRecordsFinite, true)}},
      {"ConfigureNumberOfSamples", [&] { return wavex4410_ConfigureNumberOfSamples(vi, "", 0, 0); },
       {boolean("", kSamplesFinite, false)}},
      {"ConfigureClock", [&] { return wavex4410_ConfigureClock(vi, "VAL_PXI_CLK", "VAL_CLK_OUT", "VAL_NO_SOURCE", VI_TRUE); },
       {text("", kInputClock, "VAL_PXI_CLK"), text("", kOutputClock, "VAL_CLK_OUT"), text("", kSyncPulse, "VAL_NO_SOURCE")}},
      {"ConfigureClock ignores its flag", [&] { return wavex4410_ConfigureClock(vi, "VAL_NO_SOURCE", "VAL_CLK_OUT", "VAL_NO_SOURCE", VI_FALSE); },
       {text("", kInputClock, "VAL_NO_SOURCE"), text("", kOutputClock, "VAL_CLK_OUT")}},
      {"ConfigureTriggerSource", [&] { return wavex4410_ConfigureTriggerSource(vi, "1", 1, 2e-6, 0.0); },
       {int32("", kTriggerType, 1), text("", kTriggerSource, "1"), real("", kTriggerDelay, 2e-6)}},
      {"ConfigureTriggerCoupling", [&] { return wavex4410_ConfigureTriggerCoupling(vi, 1); },
       {int32("", kTriggerCoupling, 1)}},
      {"ConfigureEdgeTrigger", [&] { return wavex4410_ConfigureEdgeTrigger(vi, 1, 0, 0.125); },
       {int32("", kTriggerCoupling, 1), int32("", kSlope, 0), real("", kLevel, 0.125)}},
      {"ConfigureEdgeTriggerSource", [&] { return wavex4410_ConfigureEdgeTriggerSource(vi, "2", -0.125, 1); },
       {text("", kTriggerSource, "2"), real("", kLevel, -0.125), int32("", kSlope, 1), int32("", kTriggerType, 1)}},
      {"ConfigureTriggerEdge", [&] { return wavex4410_ConfigureTriggerEdge(vi, "3", 0, 1, 0.375, 0.0, 1e-6); },
       {int32("", kTriggerType, 1), text("", kTriggerSource, "3"), int32("", kSlope, 0), int32("", kTriggerCoupling, 1),
        real("", kLevel, 0.375), real("", kTriggerDelay, 1e-6)}},
      {"ConfigureHysteresisTrigger", [&] { return wavex4410_ConfigureHysteresisTrigger(vi, 1, 1, 0.5, 0.01); },
       {int32("", kTriggerCoupling, 1), int32("", kSlope, 1), real("", kLevel, 0.5)}},
      {"ConfigureTriggerHysteresis", [&] { return wavex4410_ConfigureTriggerHysteresis(vi, "0", 0, 1, -0.5, 0.005, 3e-6, 0.0); },
       {int32("", kTriggerType, 1001), text("", kTriggerSource, "0"), int32("", kSlope, 0), int32("", kTriggerCoupling, 1),
        real("", kLevel, -0.5), real("", kHoldoff, 3e-6), real("", kTriggerDelay, 0.0)}},
      {"ConfigureWindowTrigger", [&] { return wavex4410_ConfigureWindowTrigger(vi, 1, 1, -0.25, 0.75); },
       {int32("", kTriggerCoupling, 1), int32("", kWindowMode, 1), real("", kWindowLow, -0.25), real("", kWindowHigh, 0.75)}},
      {"ConfigureTriggerWindow", [&] { return wavex4410_ConfigureTriggerWindow(vi, "0", 0, 1, -0.5, 0.5, 0.0, 3e-6); },
       {int32("", kTriggerType, 1003), text("", kTriggerSource, "0"), int32("", kWindowMode, 0), int32("", kTriggerCoupling, 1),
        real("", kWindowLow, -0.5), real("", kWindowHigh, 0.5), real("", kTriggerDelay, 3e-6)}},
      {"ConfigureTriggerSoftware", [&] { return wavex4410_ConfigureTriggerSoftware(vi, 2e-6, 0.0); },
       {int32("", kTriggerType, 1004), text("", kTriggerSource, "VAL_SW_TRIG_FUNC"), real("", kHoldoff, 2e-6),
        real("", kTriggerDelay, 0.0)}},
      {"ConfigureTriggerImmediate", [&] { return wavex4410_ConfigureTriggerImmediate(vi); },
       {int32("", kTriggerType, 6), text("", kTriggerSource, "VAL_IMMEDIATE"), real("", kHoldoff, 0.0),
        real("", kTriggerDelay, 0.0)}},
      {"ConfigureTrigger", [&] { return wavex4410_ConfigureTrigger(vi, 1004, 1e-6); },
       {int32("", kTriggerType, 1004), text("", kTriggerSource, "VAL_SW_TRIG_FUNC"), real("", kHoldoff, 1e-6)}},
      {"ConfigureTriggerDigital", [&] { return wavex4410_ConfigureTriggerDigital(vi, "VAL_PFI_0", 0, 0.0, 2e-6); },
       {int32("", kTriggerType, 1002), text("", kTriggerSource, "VAL_PFI_0"), int32("", kSlope, 0),
        real("", kTriggerDelay, 2e-6)}},
      {"ConfigureDigitalTrigger", [&] { return wavex4410_ConfigureDigitalTrigger(vi, 1); },
       {int32("", kSlope, 1)}},
      {"ConfigureTVTriggerSource", [&] { return wavex4410_ConfigureTVTriggerSource(vi, "2", 1, 2, 1); },
       {text("", kTriggerSource, "2"), int32("", kTVSignalFormat, 1), int32("", kTVEvent, 2), int32("", kTVPolarity, 1)}},
      {"ConfigureTVTriggerLineNumber", [&] { return wavex4410_ConfigureTVTriggerLineNumber(vi, 17); },
       {int32("", kTVLineNumber, 17)}},
      {"ConfigureTriggerVideo", [&] { return wavex4410_ConfigureTriggerVideo(vi, "3", VI_FALSE, 2, 1, 9, 0, 1, 0.0, 1e-6); },
       {desired(int32("", kTriggerType, 5)), desired(int32("", kTVSignalFormat, 2)), desired(int32("", kTVEvent, 1)),
        desired(int32("", kTVLineNumber, 9)), desired(int32("", kTVPolarity, 0))},
       false},
      {"ConfigureTriggerImmediate after the video trigger", [&] { return wavex4410_ConfigureTriggerImmediate(vi); },
       {int32("", kTriggerType, 6)}},
      {"ConfigureAcquisitionType", [&] { return wavex4410_ConfigureAcquisitionType(vi, 0); },
       {int32("", kAcquisitionType, 0)}},
      {"ConfigureAcquisition", [&] { return wavex4410_ConfigureAcquisition(vi, 0); },
       {int32("", kAcquisitionType, 0)}},
      {"ExportSignal", [&] { return wavex4410_ExportSignal(vi, 2, "ignored", "VAL_PFI_1"); },
       {text("", kStartTriggerTerminal, "VAL_PFI_1")}},
      {"ConfigureTriggerOutput", [&] { return wavex4410_ConfigureTriggerOutput(vi, 2, "VAL_PFI_0"); },
       {text("", kStartTriggerTerminal, "VAL_PFI_1,VAL_PFI_0")}},
      {"ProbeCompensationSignalStop", [&] { return wavex4410_ProbeCompensationSignalStop(vi); },
       {boolean("", kProbeCompensation, false)}},
  };
  // SCOPED_TRACE names the row in every failure, including failures reported from inside
  // expectAttributes.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // takeError also clears the session's error, so a failure here does not carry into later rows.
    EXPECT_EQ(row.call(), 0) << session.takeError().elaboration;
    expectAttributes(session, row.expected);
    if (row.commits) {
      // Committing after each row makes a combination the device refuses fail at the row that made
      // it.
      EXPECT_EQ(wavex4410_Commit(vi), 0) << session.takeError().elaboration;
    }
  }
}

// The delay commits the session by itself, unless the device refused it.
TEST(ConfigurationFunctions, TheSampleClockDelayIsCommittedUnlessRefused) {
  OpenDriverSession session;
  ASSERT_TRUE(session.opened());
  const ViSession vi = session.vi();
  // The session is committed before the delay calls, so state() has a known starting value.
  ASSERT_EQ(wavex4410_Commit(vi), 0);
  // The refused delay records its error and leaves state 1. The accepted 0.0 commits the session
  // by itself, and state then reads 4.
  EXPECT_EQ(wavex4410_AdjustSampleClockRelativeDelay(vi, 1e-10), kInvalidValue);
  EXPECT_EQ(session.takeError().primary, kInvalidValue);
  EXPECT_EQ(session.state(), 1);
  EXPECT_EQ(wavex4410_AdjustSampleClockRelativeDelay(vi, 0.0), 0);
  EXPECT_EQ(session.state(), 4);
}

TEST(ConfigurationFunctions, TheProbeCompensationSignalIsNotOfferedBySimulatedDevices) {
  OpenDriverSession session;
  ASSERT_TRUE(session.opened());
  // Start is not supported on simulated devices and records that error, while Stop still succeeds.
  EXPECT_EQ(wavex4410_ProbeCompensationSignalStart(session.vi()), static_cast<ViStatus>(0xBFFA0011u));
  EXPECT_EQ(session.takeError().primary, static_cast<ViStatus>(0xBFFA0011u));
  EXPECT_EQ(wavex4410_ProbeCompensationSignalStop(session.vi()), 0);
}

TEST(ConfigurationFunctions, TriggerRulesSeenByTheCaller) {
  OpenDriverSession session;
  ASSERT_TRUE(session.opened());
  const ViSession vi = session.vi();
  // The session's initial type and source, taken before any trigger call, so later checks can tell
  // whether a refused call changed them.
  const std::vector<Expected> defaults = {int32("", kTriggerType, session.int32("", kTriggerType)),
                                          text("", kTriggerSource, session.text("", kTriggerSource).c_str()),
                                          real("", kTriggerDelay, 0.0), real("", kHoldoff, 0.0)};
  const std::string defaultSource = session.text("", kTriggerSource);

  // A digital trigger on the immediate source is refused before anything is written.
  EXPECT_EQ(wavex4410_ConfigureTriggerDigital(vi, "VAL_IMMEDIATE", 1, 0.0, 0.0), static_cast<ViStatus>(0xBFFA4076u));
  EXPECT_EQ(session.takeError().primary, static_cast<ViStatus>(0xBFFA4076u));
  EXPECT_EQ(session.text("", kTriggerSource), defaultSource);
  expectAttributes(session, {defaults[0], real("", kTriggerDelay, 0.0), real("", kHoldoff, 0.0)});

  // Holdoff and delay exclude each other; type and source are written before the refusal.
  EXPECT_EQ(wavex4410_ConfigureTriggerSource(vi, "2", 1, 1e-6, 1e-6), static_cast<ViStatus>(0xBFFA402Cu));
  EXPECT_EQ(session.takeError().primary, static_cast<ViStatus>(0xBFFA402Cu));
  expectAttributes(session, {int32("", kTriggerType, 1), text("", kTriggerSource, "2"), real("", kTriggerDelay, 0.0),
                             real("", kHoldoff, 0.0)});
  EXPECT_EQ(wavex4410_ConfigureTriggerSource(vi, "2", 1, 0.0, 1e-6), 0);
  EXPECT_EQ(session.real("", kHoldoff), 1e-6);

  // A window whose high level is not above the low one: all four are written, then refused.
  EXPECT_EQ(wavex4410_ConfigureWindowTrigger(vi, 1, 1, 0.25, 0.25), kInvalidValue);
  EXPECT_EQ(session.takeError().primary, kInvalidValue);
  expectAttributes(session, {int32("", kTriggerCoupling, 1), int32("", kWindowMode, 1), real("", kWindowLow, 0.25),
                             real("", kWindowHigh, 0.25)});

  // Immediate puts type, source, delay and holdoff back.
  EXPECT_EQ(wavex4410_ConfigureTriggerImmediate(vi), 0);
  expectAttributes(session, {int32("", kTriggerType, 6), text("", kTriggerSource, "VAL_IMMEDIATE"),
                             real("", kTriggerDelay, 0.0), real("", kHoldoff, 0.0)});
}

TEST(ConfigurationFunctions, SignalExportRefusesUnknownSignalsAndSkipsSignalZero) {
  OpenDriverSession session;
  ASSERT_TRUE(session.opened());
  const ViSession vi = session.vi();
  const std::string before = session.text("", kStartTriggerTerminal);
  // Signal 14 is refused and recorded. Signal 0 is skipped without looking at its null name and
  // records no error, and the terminal keeps the value it had before.
  EXPECT_EQ(wavex4410_ExportSignal(vi, 14, "x", "T"), kInvalidValue);
  EXPECT_EQ(session.takeError().primary, kInvalidValue);
  EXPECT_EQ(wavex4410_ExportSignal(vi, 0, VI_NULL, "T"), 0);
  EXPECT_EQ(session.takeError().primary, 0);
  EXPECT_EQ(session.text("", kStartTriggerTerminal), before);
}

TEST(ConfigurationFunctions, FunctionsTheDriverDoesNotOffer) {
  OpenDriverSession session;
  ASSERT_TRUE(session.opened());
  const ViSession vi = session.vi();
  // The not-supported status comes back here but no error is recorded, unlike the finite-sample
  // call below.
  EXPECT_EQ(wavex4410_ConfigureSampleRate(vi, VI_NULL, 1e8), static_cast<ViStatus>(0xBFFA0011u));
  EXPECT_EQ(session.takeError().primary, 0);
  // A finite number of samples has no attribute to go to.
  EXPECT_EQ(wavex4410_ConfigureNumberOfSamples(vi, "", 1, 1000), static_cast<ViStatus>(0xBFFA0011u));
  EXPECT_EQ(session.takeError().primary, static_cast<ViStatus>(0xBFFA0011u));
  const ViStatus noLists = static_cast<ViStatus>(0xBFFA40B0u);
  // All three configuration-list calls return the same status, and the last one leaves it as the
  // primary error.
  EXPECT_EQ(wavex4410_CreateConfigurationList(vi, VI_NULL, 0, VI_NULL, VI_TRUE), noLists);
  EXPECT_EQ(wavex4410_CreateConfigurationListStep(vi, VI_TRUE), noLists);
  EXPECT_EQ(wavex4410_DeleteConfigurationList(vi, VI_NULL), noLists);
  EXPECT_EQ(session.takeError().primary, noLists);
}

TEST(ConfigurationFunctions, WhatTheAcquisitionHolds) {
  OpenDriverSession session;
  ASSERT_TRUE(session.opened());
  const ViSession vi = session.vi();
  // 3 records of 1000 points over 1e-5 s, so the rate is at least 1000 / 1e-5 = 1e8.
  ASSERT_EQ(wavex4410_ConfigureMultiHorizontal(vi, 1e-5, 1000, 0.0, 3), 0);
  ViInt32 length = 0;
  EXPECT_EQ(wavex4410_ActualRecordLength(vi, &length), 0);
  EXPECT_GE(length, 1000);
  EXPECT_EQ(length, session.int64("", 1250008));
  ViReal64 rate = 0.0;
  EXPECT_EQ(wavex4410_SampleRate(vi, &rate), 0);
  EXPECT_GE(rate, 1e8);
  EXPECT_EQ(rate, session.real("", 1250010));
  ViInt32 mode = -1;
  EXPECT_EQ(wavex4410_SampleMode(vi, &mode), 0);
  EXPECT_EQ(mode, 0);

  ASSERT_EQ(wavex4410_Commit(vi), 0);
  ASSERT_EQ(wavex4410_InitiateAcquisition(vi), 0);
  ViInt32 waveforms = -1;
  // Waveforms are records times listed channels: 3 × 2 = 6 for "0,1" and 3 for "3". A blank list
  // fails and sets the count to 0.
  EXPECT_EQ(wavex4410_ActualNumWfms(vi, "0,1", &waveforms), 0);
  EXPECT_EQ(waveforms, 6);
  EXPECT_EQ(wavex4410_ActualNumWfms(vi, "3", &waveforms), 0);
  EXPECT_EQ(waveforms, 3);
  EXPECT_EQ(wavex4410_ActualNumWfms(vi, " ", &waveforms), static_cast<ViStatus>(0xBFFA0020u));
  EXPECT_EQ(waveforms, 0);

  // Null outputs are passed over.
  ViReal64 deviceTime = -1.0;
  // Only the device time is asked for, so the other four outputs are passed as null.
  EXPECT_EQ(wavex4410_GetStartTimestampInformation(vi, VI_NULL, VI_NULL, VI_NULL, VI_NULL, &deviceTime), 0);
}

// The records hold the device's coefficients of each channel of the list, in list order.
TEST(ConfigurationFunctions, CoefficientsFollowTheListAndTheChannelsRanges) {
  OpenDriverSession session;
  ASSERT_TRUE(session.opened());
  const ViSession vi = session.vi();
  // Channel 1 gets range 2.0 while channel 0 keeps 5.0. Scaling gains then stand in the ratio of
  // the ranges, 2/5 = 0.4, while normalization gains are equal.
  ASSERT_EQ(wavex4410_ConfigureVertical(vi, "1", 2.0, 0.0, 1, 1.0, VI_TRUE), 0);
  ASSERT_EQ(session.real("0", kRange), 5.0);
  using Query = ViStatus (*)(ViSession, ViConstString, ViInt32, wavex4410_CoefficientInfo[], ViInt32*);
  const struct {
    const char* name;
    Query query;
    double gainRatio;  // of channel 1 to channel 0
  } rows[] = {{"scaling", &wavex4410_GetScalingCoefficients, 2.0 / 5.0},
              {"normalization", &wavex4410_GetNormalizationCoefficients, 1.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A buffer size of 0 asks for the count only.
    ViInt32 count = -1;
    // A null array with size 0 returns only the count, 2 for two channels.
    EXPECT_EQ(row.query(vi, "0,1", 0, VI_NULL, &count), 0);
    EXPECT_EQ(count, 2);

    wavex4410_CoefficientInfo records[3];
    for (wavex4410_CoefficientInfo& record : records) record = {-9.0, -9.0, -9.0, -9.0};
    // A size of 1 is smaller than the two channels, so the call is refused and nothing is written.
    EXPECT_EQ(row.query(vi, "0,1", 1, records, &count), kInvalidValue);
    EXPECT_EQ(session.takeError().primary, kInvalidValue);
    EXPECT_EQ(records[0].gain, -9.0);

    // Listing "1,0" puts channel 1's record first. Only two of the three records are filled, and
    // the reserved fields keep -9.
    EXPECT_EQ(row.query(vi, "1,0", 3, records, &count), 0);
    EXPECT_EQ(count, 2);
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(records[i].offset, 0.0);
      EXPECT_GT(records[i].gain, 0.0);
      EXPECT_EQ(records[i].reserved1, -9.0);
      EXPECT_EQ(records[i].reserved2, -9.0);
    }
    EXPECT_DOUBLE_EQ(records[0].gain / records[1].gain, row.gainRatio);
    EXPECT_EQ(records[2].gain, -9.0);

    // A null count pointer is refused with its own status, and an empty list fails with some
    // negative status. takeError clears the error so the next row starts clean.
    EXPECT_EQ(row.query(vi, "0,1", 2, records, VI_NULL), static_cast<ViStatus>(0xBFFA0058u));
    EXPECT_LT(row.query(vi, "", 2, records, &count), 0);
    session.takeError();
  }
}
}  // namespace
