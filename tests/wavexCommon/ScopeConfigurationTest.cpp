// The trigger and horizontal configuration of the driver object on an engine session whose
// attributes are plain values: what each operation writes, in which order it stops, and which
// parameter its errors name.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wavexCommon/AcquisitionStartTime.h"
#include "wavexSDI/DriverTestSession.h"
#include "wavexSDI/tSDIBaseImpl.h"

namespace {

using drivertest::DriverTestSession;
using wavexcommon::cwavexBase;

// Status codes compared with operation results and recorded errors; only their identity matters
// here.
constexpr ViStatus kConfigurationInvalidValue = static_cast<ViStatus>(0xBFFA0010u);
constexpr ViStatus kConfigurationNotSupported = static_cast<ViStatus>(0xBFFA0011u);
constexpr ViStatus kConfigurationInternal = static_cast<ViStatus>(0xBFFA4001u);
constexpr ViStatus kHoldoffAndDelay = static_cast<ViStatus>(0xBFFA402Cu);
constexpr ViStatus kDigitalImmediate = static_cast<ViStatus>(0xBFFA4076u);
constexpr ViStatus kConfigurationInvalidParameter = static_cast<ViStatus>(0xBFFA000Fu);

// Attribute ids registered in SetUp as plain session attributes. An operation's writes are visible
// to these tests only if it uses the same ids.
constexpr ViAttr kType = 1250012;
constexpr ViAttr kSource = 1250013;
constexpr ViAttr kCoupling = 1250014;
constexpr ViAttr kDelay = 1250015;
constexpr ViAttr kHoldoff = 1250016;
constexpr ViAttr kLevel = 1250017;
constexpr ViAttr kSlope = 1250018;
constexpr ViAttr kHysteresis = 1150006;
constexpr ViAttr kWindowMode = 1150012;
constexpr ViAttr kWindowLow = 1150013;
constexpr ViAttr kWindowHigh = 1150014;
constexpr ViAttr kConfigurationMinNumPoints = 1250009;
constexpr ViAttr kMinSampleRate = 1150009;
constexpr ViAttr kRefPosition = 1250011;
constexpr ViAttr kConfigurationNumRecords = 1150001;
constexpr ViAttr kUseSpecInitialX = 1150067;
constexpr ViAttr kStartTime = 1250109;
constexpr ViAttr kTimePerRecord = 1250007;
constexpr ViAttr kSampleRate = 1250010;
constexpr ViAttr kSamplesFinite = 1150120;
constexpr ViAttr kRecordsFinite = 1150119;
constexpr ViAttr kAllowMoreRecords = 1150068;
constexpr ViAttr kFetchRelativeTo = 1150077;
constexpr ViAttr kFetchNumRecords = 1150080;
constexpr ViAttr kFetchRecordMode = 1150272;

constexpr ViAttr kRefTriggerTerminal = 1150098;
constexpr ViAttr kOutputClockSource = 1150003;

// The one value that refuseInt32 and refuseReal64 reject. Passing it as a chosen argument makes
// exactly that step fail.
constexpr ViInt32 kRefusedValue = 999;

// Refuses the one value that the tests use to make a step fail.
ViStatus refuseInt32(ViSession, ViSession, ViConstString, ViAttr, ViInt32 value) {
  // The real variant compares exactly, so only 999.0 is refused and a value such as 999.5 passes.
  return value == kRefusedValue ? kConfigurationInvalidValue : VI_SUCCESS;
}
ViStatus refuseReal64(ViSession, ViSession, ViConstString, ViAttr, ViReal64 value) {
  return value == kRefusedValue ? kConfigurationInvalidValue : VI_SUCCESS;
}

// A driver object without a device session on an engine session holding the configuration
// attributes as plain values, each starting at a value that no operation writes.
class ScopeConfiguration : public ::testing::Test {
 protected:
  // The start value of the real attributes. Reading -7 after an operation shows that it never
  // wrote that attribute.
  static constexpr double kUnset = -7.0;

  void SetUp() override {
    ASSERT_EQ(Ivi_BuildChannelTable(vi(), "0,1,2,3", VI_FALSE, nullptr), 0);
    // Only the int32 and real64 attributes get a check callback, so they are the only steps a test
    // can make fail. The int64, boolean and string attributes accept any value.
    for (ViAttr id : {kType, kCoupling, kSlope, kWindowMode, kFetchRelativeTo, kFetchRecordMode}) {
      ASSERT_EQ(Ivi_AddAttributeViInt32(vi(), id, "int", -7, 0, nullptr, refuseInt32, nullptr), 0);
    }
    for (ViAttr id : {kDelay, kHoldoff, kLevel, kHysteresis, kWindowLow, kWindowHigh, kMinSampleRate, kRefPosition,
                      kTimePerRecord, kSampleRate}) {
      ASSERT_EQ(Ivi_AddAttributeViReal64(vi(), id, "real", kUnset, 0, nullptr, refuseReal64, nullptr, 0), 0);
    }
    for (ViAttr id : {kConfigurationMinNumPoints, kConfigurationNumRecords, kFetchNumRecords}) {
      ASSERT_EQ(Ivi_AddAttributeViInt64(vi(), id, "int64", -7, 0, nullptr, nullptr, nullptr), 0);
    }
    for (ViAttr id : {kUseSpecInitialX, kSamplesFinite, kRecordsFinite, kAllowMoreRecords}) {
      ASSERT_EQ(Ivi_AddAttributeViBoolean(vi(), id, "bool", VI_FALSE, 0, nullptr, nullptr), 0);
    }
    ASSERT_EQ(Ivi_AddAttributeViString(vi(), kSource, "source", "unset", 0, nullptr, nullptr), 0);
    // The reference-trigger terminal starts at "VAL_NO_SOURCE", which exportSignal treats as an
    // empty list (see ExportedTerminalsCollectAsWholeItems).
    ASSERT_EQ(Ivi_AddAttributeViString(vi(), kRefTriggerTerminal, "terminal", "VAL_NO_SOURCE", 0, nullptr, nullptr),
              0);
    ASSERT_EQ(Ivi_AddAttributeViString(vi(), kOutputClockSource, "clock", "unset", 0, nullptr, nullptr), 0);
    // The start time is never cached and is backed by the driver's read and write callbacks.
    // Writing it sets the delay, the reference position and UseSpecInitialX, and reading it
    // computes a value from other attributes.
    ASSERT_EQ(Ivi_AddAttributeViReal64(vi(), kStartTime, "start", 0.0, IVI_VAL_NEVER_CACHE,
                                       wavexcommon::readAcquisitionStartTime,
                                       wavexcommon::writeAcquisitionStartTime, nullptr, 0),
              0);
    std::unique_ptr<wavexsdi::tSDI> bridge(new wavexsdi::tSDI);
    object_.reset(new wavexsdi::tSDIBaseImpl(bridge));
  }

  ViSession vi() const { return session_.vi(); }
  double real(ViAttr id) {
    ViReal64 value = 0;
    EXPECT_EQ(Ivi_GetAttributeViReal64(vi(), "", id, 0, &value), 0);
    return value;
  }
  // Returns double so EXPECT_EQ can compare it directly with -7 and with double row fields;
  // integer64 converts the same way.
  double integer(ViAttr id) {
    ViInt32 value = 0;
    EXPECT_EQ(Ivi_GetAttributeViInt32(vi(), "", id, 0, &value), 0);
    return value;
  }
  double integer64(ViAttr id) {
    ViInt64 value = 0;
    EXPECT_EQ(Ivi_GetAttributeViInt64(vi(), "", id, 0, &value), 0);
    return static_cast<double>(value);
  }
  bool boolean(ViAttr id) {
    ViBoolean value = VI_FALSE;
    EXPECT_EQ(Ivi_GetAttributeViBoolean(vi(), "", id, 0, &value), 0);
    return value != VI_FALSE;
  }
  std::string text(ViAttr id) {
    // The zero-filled 256-byte buffer keeps the result terminated. EXPECT_GE accepts any
    // non-negative result from Ivi_GetAttributeViString, not only zero.
    char value[256] = {};
    EXPECT_GE(Ivi_GetAttributeViString(vi(), "", id, 0, sizeof value, value), 0);
    return value;
  }
  std::string source() { return text(kSource); }

  DriverTestSession session_;
  std::unique_ptr<wavexsdi::tSDIBaseImpl> object_;
};

TEST_F(ScopeConfiguration, HoldoffAndDelayAreRefusedTogetherAfterTypeAndSource) {
  struct Row {
    double holdoff;
    double delay;
    ViStatus expected;
  };
  // The operation is refused only when both holdoff and delay are nonzero; a zero in either one
  // passes.
  const Row rows[] = {{1e-6, 1e-6, kHoldoffAndDelay}, {1e-6, 0.0, 0}, {0.0, 1e-6, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "holdoff " << row.holdoff << ", delay " << row.delay);
    // Both are reset to kUnset on every row, so a refused row can be told apart from the values
    // the previous row wrote.
    ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "", kDelay, 0, kUnset), 0);
    ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "", kHoldoff, 0, kUnset), 0);
    EXPECT_EQ(object_->configureTriggerSource(vi(), "PFI0", 1, row.delay, row.holdoff), row.expected);
    // The trigger type and source are written even on a refused row, so the holdoff-and-delay
    // check comes after those two writes and before the delay and holdoff writes.
    EXPECT_EQ(integer(kType), 1);
    EXPECT_EQ(source(), "PFI0");
    EXPECT_EQ(real(kDelay), row.expected == 0 ? row.delay : kUnset);
    EXPECT_EQ(real(kHoldoff), row.expected == 0 ? row.holdoff : kUnset);
    EXPECT_EQ(session_.takeError().primary, row.expected);
  }
}

TEST_F(ScopeConfiguration, ADigitalTriggerOnTheImmediateSourceWritesNothing) {
  // The exact name "VAL_IMMEDIATE" is refused before any write: type, source and slope keep their
  // start values.
  EXPECT_EQ(object_->configureTriggerDigital(vi(), "VAL_IMMEDIATE", 1, 0.0, 0.0), kDigitalImmediate);
  EXPECT_EQ(integer(kType), -7);
  EXPECT_EQ(source(), "unset");
  EXPECT_EQ(integer(kSlope), -7);
  EXPECT_EQ(session_.takeError().primary, kDigitalImmediate);

  // Only the exact name counts.
  EXPECT_EQ(object_->configureTriggerDigital(vi(), "val_immediate", 1, 0.0, 0.0), 0);
  EXPECT_EQ(integer(kType), 1002);
}

TEST_F(ScopeConfiguration, CompositeTriggersWriteTheirTypeThenTheirOwnSettings) {
  using Call = std::function<ViStatus(cwavexBase&, ViSession)>;
  struct Row {
    const char* name;
    Call call;
    ViInt32 type;
    const char* source;
    std::vector<std::pair<ViAttr, double>> reals;
  };
  // The last two real arguments are holdoff and then delay. For example, the edge call's 0.0 and
  // 1e-6 read back as holdoff 0.0 and delay 1e-6, and the hysteresis call's 2e-6 lands in
  // kHoldoff. The software form takes only those two, so its 3e-6 is the delay.
  const Row rows[] = {
      {"edge", [](cwavexBase& o, ViSession vi) { return o.configureTriggerEdge(vi, "0", 0.5, 1, 2, 0.0, 1e-6); }, 1,
       "0", {{kLevel, 0.5}, {kDelay, 1e-6}, {kHoldoff, 0.0}}},
      {"hysteresis",
       [](cwavexBase& o, ViSession vi) { return o.configureTriggerHysteresis(vi, "1", 0.25, 0.1, 1, 1, 2e-6, 0.0); },
       1001, "1", {{kLevel, 0.25}, {kHysteresis, 0.1}, {kHoldoff, 2e-6}}},
      {"window",
       [](cwavexBase& o, ViSession vi) { return o.configureTriggerWindow(vi, "2", -0.5, 0.5, 1, 1, 0.0, 0.0); },
       1003, "2", {{kWindowLow, -0.5}, {kWindowHigh, 0.5}}},
      {"software", [](cwavexBase& o, ViSession vi) { return o.configureTriggerSoftware(vi, 0.0, 3e-6); }, 1004,
       "VAL_SW_TRIG_FUNC", {{kDelay, 3e-6}}},
      {"immediate", [](cwavexBase& o, ViSession vi) { return o.configureTriggerImmediate(vi); }, 6, "VAL_IMMEDIATE",
       {{kDelay, 0.0}, {kHoldoff, 0.0}}},
      {"digital", [](cwavexBase& o, ViSession vi) { return o.configureTriggerDigital(vi, "PFI1", 0, 0.0, 0.0); },
       1002, "PFI1", {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.call(*object_, vi()), 0);
    EXPECT_EQ(integer(kType), row.type);
    EXPECT_EQ(source(), row.source);
    // Only the listed attributes are checked, because the rows share one session and earlier rows
    // leave their values behind.
    for (const auto& expected : row.reals) EXPECT_EQ(real(expected.first), expected.second) << expected.first;
  }
}

TEST_F(ScopeConfiguration, EdgeTriggerSourceSetsTheTypeByTheKindOfSource) {
  struct Row {
    const char* source;
    ViInt32 type;
    double hysteresis;
  };
  const Row rows[] = {
      {"1", 1, 0.0}, {"VAL_EXTERNAL", -7, 0.0}, {"VAL_IMMEDIATE", 6, kUnset}, {"PFI0", 1002, kUnset}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    // Type and hysteresis go back to their start values on each row, so an untouched attribute
    // shows as -7 or kUnset.
    ASSERT_EQ(Ivi_SetAttributeViInt32(vi(), "", kType, 0, -7), 0);
    ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "", kHysteresis, 0, kUnset), 0);
    EXPECT_EQ(object_->configureEdgeTriggerSource(vi(), row.source, 0.5, 1), 0);
    EXPECT_EQ(integer(kType), row.type);
    EXPECT_EQ(real(kHysteresis), row.hysteresis);
    EXPECT_EQ(source(), row.source);
    EXPECT_EQ(session_.takeError().primary, 0);
  }
}

TEST_F(ScopeConfiguration, AWindowWhoseHighLevelIsNotAboveItsLowLevelIsRefusedAfterAllFourWrites) {
  struct Row {
    double low;
    double high;
    ViStatus expected;
  };
  // The high level must be strictly above the low level: equal levels are refused, 1e-9 above is
  // accepted, and below is refused.
  const Row rows[] = {{1.0, 1.0, kConfigurationInvalidValue}, {1.0, 1.0 + 1e-9, 0}, {1.0, 0.5, kConfigurationInvalidValue}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.low << " to " << row.high);
    EXPECT_EQ(object_->configureWindowTrigger(vi(), row.low, row.high, 2, 1), row.expected);
    // All four attributes hold the row's values even when the call is refused, so the comparison
    // runs only after every write.
    EXPECT_EQ(real(kWindowLow), row.low);
    EXPECT_EQ(real(kWindowHigh), row.high);
    EXPECT_EQ(integer(kCoupling), 2);
    EXPECT_EQ(integer(kWindowMode), 1);
    EXPECT_EQ(session_.takeError().primary, row.expected);
  }
}

TEST_F(ScopeConfiguration, ConfigureTriggerGivesImmediateAndSoftwareTriggersTheirSource) {
  struct Row {
    ViInt32 type;
    const char* source;
  };
  // Type 6 writes "VAL_IMMEDIATE" and type 1004 writes "VAL_SW_TRIG_FUNC". Type 1 writes no
  // source, so the "VAL_SW_TRIG_FUNC" it expects is left over from the row before.
  for (const Row& row : {Row{6, "VAL_IMMEDIATE"}, Row{1004, "VAL_SW_TRIG_FUNC"}, Row{1, "VAL_SW_TRIG_FUNC"}}) {
    SCOPED_TRACE(row.type);
    EXPECT_EQ(object_->configureTrigger(vi(), row.type, 4e-6), 0);
    EXPECT_EQ(integer(kType), row.type);
    EXPECT_EQ(source(), row.source);
    EXPECT_EQ(real(kHoldoff), 4e-6);
  }
}

TEST_F(ScopeConfiguration, ARefusedStepNamesItsParameterAndEndsTheOperation) {
  // Parameter steps: the trigger type is parameter 3, the delay parameter 4.
  EXPECT_EQ(object_->configureTriggerSource(vi(), "0", kRefusedValue, 0.0, 0.0), kConfigurationInvalidValue);
  DriverTestSession::ErrorInfo error = session_.takeError();
  EXPECT_EQ(error.secondary, Ivi_ParamPositionError(3));
  EXPECT_FALSE(error.elaboration.empty());
  // The source still reads "unset" after the type was refused, so the type is written before the
  // source and its refusal ends the call.
  EXPECT_EQ(source(), "unset");

  EXPECT_EQ(object_->configureTriggerSource(vi(), "0", 1, kRefusedValue, 0.0), kConfigurationInvalidValue);
  EXPECT_EQ(session_.takeError().secondary, Ivi_ParamPositionError(4));
  // When the delay is refused, the holdoff keeps kUnset, so the delay is written before the
  // holdoff.
  EXPECT_EQ(real(kHoldoff), kUnset);

  // Recorded steps carry no position.
  EXPECT_EQ(object_->configureEdgeTrigger(vi(), 0.1, kRefusedValue, 1), kConfigurationInvalidValue);
  error = session_.takeError();
  EXPECT_EQ(error.primary, kConfigurationInvalidValue);
  EXPECT_EQ(error.secondary, 0);
  // The level is written before the slope. The refused slope keeps -7, and the level's 0.1 stays
  // in place.
  EXPECT_EQ(real(kLevel), 0.1);
  EXPECT_EQ(integer(kSlope), -7);
}

TEST_F(ScopeConfiguration, ExportedTerminalsCollectAsWholeItems) {
  struct Step {
    const char* terminal;
    const char* list;
  };
  // "PFI1" is not listed by "PFI10"; a terminal already listed is not added again.
  const Step steps[] = {{"PFI10", "PFI10"}, {"PFI1", "PFI10,PFI1"}, {"PFI10", "PFI10,PFI1"},
                        {"PFI1", "PFI10,PFI1"}, {"VAL_NO_SOURCE", "VAL_NO_SOURCE"}, {"PFI1", "PFI1"}};
  // Each exported terminal is added as a whole comma-separated item. Exporting "VAL_NO_SOURCE"
  // resets the list to just that entry, and the next terminal replaces it rather than being
  // appended.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.terminal);
    EXPECT_EQ(object_->exportSignal(vi(), 1, step.terminal), 0);
    EXPECT_EQ(text(kRefTriggerTerminal), step.list);
  }
}

TEST_F(ScopeConfiguration, SignalsOutsideTheTableAreRefusedAndSignalZeroDoesNothing) {
  // Signals 14, 16, 99, 102 and -1 are all outside the accepted table.
  for (ViInt32 signal : {14, 16, 99, 102, -1}) {
    SCOPED_TRACE(signal);
    EXPECT_EQ(object_->exportSignal(vi(), signal, "PFI0"), kConfigurationInvalidValue);
    EXPECT_EQ(session_.takeError().primary, kConfigurationInvalidValue);
  }
  EXPECT_EQ(object_->exportSignal(vi(), 0, nullptr), 0);
  // Signal 100 writes the output clock source and leaves the reference-trigger terminal at its
  // start value.
  EXPECT_EQ(object_->exportSignal(vi(), 100, "ClkOut"), 0);
  EXPECT_EQ(text(kOutputClockSource), "ClkOut");
  EXPECT_EQ(text(kRefTriggerTerminal), "VAL_NO_SOURCE");
}

TEST_F(ScopeConfiguration, MultiHorizontalDerivesTheMinimumSampleRateAndOneRecordForSingleRecordForms) {
  EXPECT_EQ(object_->configureMultiHorizontal(vi(), 1000, 3, 1e-6, 10.0), 0);
  EXPECT_EQ(real(kMinSampleRate), 1e9);
  EXPECT_EQ(integer64(kConfigurationMinNumPoints), 1000);
  EXPECT_EQ(integer64(kConfigurationNumRecords), 3);
  EXPECT_EQ(real(kRefPosition), 10.0);

  // The single-record forms pass one record whatever their ignored integer holds.
  EXPECT_EQ(object_->configureHorizontalRate(vi(), 500, 42, 2e6, 50.0), 0);
  EXPECT_EQ(integer64(kConfigurationNumRecords), 1);
  EXPECT_EQ(real(kMinSampleRate), 2e6);
  EXPECT_EQ(object_->configureHorizontal(vi(), 2000, 42, 1e-3, 0.0), 0);
  EXPECT_EQ(integer64(kConfigurationNumRecords), 1);
  EXPECT_EQ(real(kMinSampleRate), 2e6);
  // None of the horizontal forms writes UseSpecInitialX; it keeps VI_FALSE.
  EXPECT_FALSE(boolean(kUseSpecInitialX));
}

TEST_F(ScopeConfiguration, ARefusedHorizontalValueNamesItsParameterAndKeepsWhatWasWritten) {
  EXPECT_EQ(object_->configureMultiHorizontalRate(vi(), 100, 1, 1e6, kRefusedValue), kConfigurationInvalidValue);
  const DriverTestSession::ErrorInfo error = session_.takeError();
  EXPECT_EQ(error.secondary, Ivi_ParamPositionError(4));
  EXPECT_FALSE(error.elaboration.empty());
  // The minimum point count is written first. The refused reference position then ends the call,
  // so the record count keeps -7.
  EXPECT_EQ(integer64(kConfigurationMinNumPoints), 100);
  EXPECT_EQ(integer64(kConfigurationNumRecords), -7);
}

TEST_F(ScopeConfiguration, TheAcquisitionStartTimeIsTheTriggerDelayOrTheReferencePosition) {
  // The write callback scales a negative start time by this time per record. For example, -2e-6 /
  // 1e-5 gives a reference position of 20 %.
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "", kTimePerRecord, 0, 1e-5), 0);
  struct Row {
    double start;
    double delay;
    double position;
  };
  // A positive start time becomes the trigger delay with position 0. A negative one becomes a
  // reference position with delay 0, and zero gives both 0. Every write sets UseSpecInitialX.
  for (const Row& row : {Row{-2e-6, 0.0, 20.0}, Row{3e-6, 3e-6, 0.0}, Row{0.0, 0.0, 0.0}}) {
    SCOPED_TRACE(row.start);
    ASSERT_EQ(Ivi_SetAttributeViBoolean(vi(), "", kUseSpecInitialX, 0, VI_FALSE), 0);
    EXPECT_EQ(Ivi_SetAttributeViReal64(vi(), "", kStartTime, 0, row.start), 0);
    EXPECT_EQ(real(kDelay), row.delay);
    EXPECT_DOUBLE_EQ(real(kRefPosition), row.position);
    EXPECT_TRUE(boolean(kUseSpecInitialX));
  }

  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "", kDelay, 0, 0.0), 0);
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "", kRefPosition, 0, 50.0), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt64(vi(), "", kConfigurationMinNumPoints, 0, 1000), 0);
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "", kSampleRate, 0, 1e9), 0);
  // The read-back takes the record duration from points over rate: 1000 / 1e9 = 1e-6 s. At a 50 %
  // position that gives -0.5 * 1e-6 = -5e-7; the 1e-5 time per record is not used.
  EXPECT_DOUBLE_EQ(real(kStartTime), -5e-7);
}

TEST_F(ScopeConfiguration, AcquisitionRecordSetsTheStartTimeAfterTheHorizontalSettings) {
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "", kTimePerRecord, 0, 1e-5), 0);
  // The reference position reads 20, not 200. So the start time -2e-6 was scaled by the session's
  // time per record of 1e-5, not by the 1e-6 passed here.
  EXPECT_EQ(object_->configureAcquisitionRecord(vi(), 1000, 1e-6, -2e-6), 0);
  EXPECT_EQ(real(kMinSampleRate), 1e9);
  EXPECT_EQ(integer64(kConfigurationNumRecords), 1);
  EXPECT_DOUBLE_EQ(real(kRefPosition), 20.0);
  EXPECT_TRUE(boolean(kUseSpecInitialX));
}

TEST_F(ScopeConfiguration, NumberOfRecordsModesMoveOnlyDefaultsTheUserLeftAlone) {
  struct Row {
    ViInt32 finite;
    bool userSetFetchNumRecords;
    double fetchNumRecords;
    double fetchRecordMode;
  };
  // With finite 0, more records are allowed, the fetch count moves to 1 and the fetch mode to 1.
  // With finite 1, the record count is set to 12, the fetch count moves to -1 and the fetch mode
  // to 0. A fetch count the user set (5) is never moved.
  const Row rows[] = {{0, false, 1, 1}, {0, true, 5, 1}, {1, false, -1, 0}, {1, true, 5, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "finite " << row.finite << ", user set " << row.userSetFetchNumRecords);
    // Each row gets a new session, so a user-set flag from one row cannot reach the next. The
    // operation takes the session handle as an argument, so object_ works on it too.
    DriverTestSession session;
    ASSERT_EQ(Ivi_AddAttributeViInt64(session.vi(), kFetchNumRecords, "n", -7, 0, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(Ivi_AddAttributeViInt64(session.vi(), kConfigurationNumRecords, "r", -7, 0, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(Ivi_AddAttributeViInt32(session.vi(), kFetchRecordMode, "m", -7, 0, nullptr, nullptr, nullptr), 0);
    for (ViAttr id : {kRecordsFinite, kAllowMoreRecords}) {
      ASSERT_EQ(Ivi_AddAttributeViBoolean(session.vi(), id, "b", VI_FALSE, 0, nullptr, nullptr), 0);
    }
    if (row.userSetFetchNumRecords) {
      ASSERT_EQ(Ivi_SetAttributeViInt64(session.vi(), "", kFetchNumRecords, 0, 5), 0);
    }
    EXPECT_EQ(object_->configureNumberOfRecords(session.vi(), "", row.finite, 12), 0);
    ViInt64 fetchNumRecords = 0;
    ViInt64 numRecords = 0;
    ViInt32 mode = 0;
    ViBoolean finite = VI_FALSE;
    ViBoolean allowMore = VI_FALSE;
    Ivi_GetAttributeViInt64(session.vi(), "", kFetchNumRecords, 0, &fetchNumRecords);
    Ivi_GetAttributeViInt64(session.vi(), "", kConfigurationNumRecords, 0, &numRecords);
    Ivi_GetAttributeViInt32(session.vi(), "", kFetchRecordMode, 0, &mode);
    Ivi_GetAttributeViBoolean(session.vi(), "", kRecordsFinite, 0, &finite);
    Ivi_GetAttributeViBoolean(session.vi(), "", kAllowMoreRecords, 0, &allowMore);
    EXPECT_EQ(fetchNumRecords, row.fetchNumRecords);
    EXPECT_EQ(mode, row.fetchRecordMode);
    EXPECT_EQ(finite, row.finite);
    EXPECT_EQ(numRecords, row.finite == 1 ? 12 : -7);
    EXPECT_EQ(allowMore, row.finite == 0 ? VI_TRUE : VI_FALSE);
    // A default moved by the driver stays the driver's.
    EXPECT_EQ(Ivi_AttributeWasSetByUser(session.vi(), "", kFetchRecordMode), VI_FALSE);
  }
}

TEST_F(ScopeConfiguration, NumberOfSamplesModes) {
  // Finite sampling would need an attribute that nothing defines: not supported, nothing written.
  EXPECT_EQ(object_->configureNumberOfSamples(vi(), "", 1, 1000), kConfigurationNotSupported);
  EXPECT_EQ(session_.takeError().primary, kConfigurationNotSupported);
  EXPECT_EQ(integer(kType), -7);
  EXPECT_FALSE(boolean(kSamplesFinite));

  // Sample mode 2 and record mode -1 are both refused with the internal code; only 0 and 1 are
  // accepted.
  EXPECT_EQ(object_->configureNumberOfSamples(vi(), "", 2, 1000), kConfigurationInternal);
  EXPECT_EQ(object_->configureNumberOfRecords(vi(), "", -1, 1), kConfigurationInternal);
  EXPECT_EQ(session_.takeError().primary, kConfigurationInternal);

  ASSERT_EQ(Ivi_SetAttributeViBoolean(vi(), "", kSamplesFinite, 0, VI_TRUE), 0);
  // Continuous sampling clears the finite flag. It also writes trigger type 1004 and a
  // fetch-relative value of 388, which lie outside the sample settings.
  EXPECT_EQ(object_->configureNumberOfSamples(vi(), "", 0, 0), 0);
  EXPECT_FALSE(boolean(kSamplesFinite));
  EXPECT_EQ(integer(kType), 1004);
  EXPECT_EQ(integer(kFetchRelativeTo), 388);
}

TEST_F(ScopeConfiguration, NullOutputsOfTheReadBacksNameTheirParameter) {
  // A null output pointer is refused as an invalid parameter, and the error names position 2.
  EXPECT_EQ(object_->actualRecordLength(vi(), nullptr), kConfigurationInvalidParameter);
  EXPECT_EQ(session_.takeError().secondary, Ivi_ParamPositionError(2));
  EXPECT_EQ(object_->sampleRate(vi(), nullptr), kConfigurationInvalidParameter);
  EXPECT_EQ(session_.takeError().secondary, Ivi_ParamPositionError(2));
  // A null channel in configureSampleRate returns "not supported" but, unlike the read-backs,
  // records no error.
  EXPECT_EQ(object_->configureSampleRate(vi(), nullptr, 1e6), kConfigurationNotSupported);
  EXPECT_EQ(session_.takeError().primary, 0);
}

}  // namespace
