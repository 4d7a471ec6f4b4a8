// The driver object's answers before and besides the device family's own operations: the
// defaults of the basic implementation.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "wavexCommon/attributes/iAPIAttributeGeneric.h"
#include "wavexCommon/cwavexBase.h"
#include "wavexSDI/DriverTestSession.h"
#include "wavexSDI/tSDIBaseImpl.h"

namespace {

using drivertest::DriverTestSession;
using wavexcommon::cwavexBase;

constexpr ViStatus kNotSupported = static_cast<ViStatus>(0xBFFA0011u);
constexpr ViStatus kConfigurationLists = static_cast<ViStatus>(0xBFFA40B0u);
constexpr ViStatus kDefaultsInvalidParameter = static_cast<ViStatus>(0xBFFA000Fu);
constexpr ViStatus kDefaultsInvalidValue = static_cast<ViStatus>(0xBFFA0010u);
constexpr ViStatus kChannelIndex = static_cast<ViStatus>(0xBFFA0051u);
constexpr ViStatus kSimulationState = static_cast<ViStatus>(0xBFFA0062u);
constexpr ViStatus kNoErrorQueue = static_cast<ViStatus>(0x3FFC0104u);

using Call = ViStatus (*)(cwavexBase&, ViSession);

class DriverObjectDefaults : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Ivi_BuildChannelTable(vi(), "0,1,2,3", VI_FALSE, nullptr), 0);
    // The lvalue `unique_ptr` goes to the `tSDIBaseImpl` constructor. Whether ownership of the
    // bridge moves is decided by that constructor's signature, so nothing here reads `bridge`
    // afterwards.
    std::unique_ptr<wavexsdi::tSDI> bridge(new wavexsdi::tSDI);
    object_.reset(new wavexsdi::tSDIBaseImpl(bridge));
  }
  // Each engine call in the tests uses this session handle. It is the same session the fixture
  // built the channel table on, so the object and the direct `Ivi_*` calls agree on channels and
  // attributes.
  ViSession vi() const { return session_.vi(); }

  // `session_` is declared before `object_`, so members are destroyed in reverse order. The driver
  // object is therefore destroyed while its session still exists.
  DriverTestSession session_;
  std::unique_ptr<wavexsdi::tSDIBaseImpl> object_;
};

// Every row calls one operation with zero and null placeholder arguments. It expects the basic
// implementation's fixed answer. It also checks whether that answer is recorded as the session's
// error. The defaults must return before touching any null output, or these calls would crash.
TEST_F(DriverObjectDefaults, OperationsTheFamilyDoesNotOfferAnswerTheirDefault) {
  struct Row {
    // The slot number only labels failures in the trace. It does not select the call; the lambda
    // does.
    int slot;
    const char* name;
    Call call;
    ViStatus expected;
    // When true, the returned status must also appear as the session's primary error. When false,
    // the session must still report 0, as the two final rows (`configureSampleRate`,
    // `setAttributeViReal64Array`) expect.
    bool recorded;
  };
  const Row rows[] = {
      {50, "commitFetch",
       [](cwavexBase& o, ViSession vi) { return o.commitFetch(vi, "0", 0.0, 0, nullptr, nullptr); },
       kNotSupported, true},
      {51, "fetchNL",
       [](cwavexBase& o, ViSession vi) { return o.fetchNL(vi, "0", 0.0, 0, nullptr, nullptr); },
       kNotSupported, true},
      {56, "directDMAFetchBinary",
       [](cwavexBase& o, ViSession vi) {
         // The arguments are placeholders. A default that answered by reading the null info or
         // sample pointers would fail here, so the row also proves the default ignores them.
         return o.directDMAFetchBinary(vi, "0", 0, 0, nullptr, 0.0, nullptr, nullptr);
       },
       kNotSupported, true},
      {102, "setDDCFilterCoefficients",
       [](cwavexBase& o, ViSession vi) { return o.setDDCFilterCoefficients(vi, "0", 0, 0, nullptr); },
       kNotSupported, true},
      {103, "calSetSerialDACVoltageEeprom",
       [](cwavexBase& o, ViSession vi) { return o.calSetSerialDACVoltageEeprom(vi, 0.0f); }, kNotSupported,
       true},
      {104, "calSetADCVoltageEeprom",
       [](cwavexBase& o, ViSession vi) { return o.calSetADCVoltageEeprom(vi, 0.0f, 0.0f); }, kNotSupported,
       true},
      {105, "calSetFREeprom", [](cwavexBase& o, ViSession vi) { return o.calSetFREeprom(vi, 0, nullptr); },
       kNotSupported, true},
      {106, "calGetSerialDACVoltageEeprom",
       [](cwavexBase& o, ViSession vi) { return o.calGetSerialDACVoltageEeprom(vi, nullptr); }, kNotSupported,
       true},
      {107, "calGetADCVoltageEeprom",
       [](cwavexBase& o, ViSession vi) { return o.calGetADCVoltageEeprom(vi, nullptr, nullptr); },
       kNotSupported, true},
      {155, "calStart", [](cwavexBase& o, ViSession vi) { return o.calStart(vi, "0"); }, kNotSupported, true},
      {156, "calEnd", [](cwavexBase& o, ViSession vi) { return o.calEnd(vi, 0); }, kNotSupported, true},
      {157, "calChangePassword",
       [](cwavexBase& o, ViSession vi) { return o.calChangePassword(vi, "0", "0"); }, kNotSupported, true},
      {158, "calFetchCount", [](cwavexBase& o, ViSession vi) { return o.calFetchCount(vi, 0, nullptr); },
       kNotSupported, true},
      {161, "calFetchMiscInfo", [](cwavexBase& o, ViSession vi) { return o.calFetchMiscInfo(vi, nullptr); },
       kNotSupported, true},
      {162, "calFetchInternalReference",
       [](cwavexBase& o, ViSession vi) { return o.calFetchInternalReference(vi, 0, nullptr); }, kNotSupported,
       true},
      {163, "calStoreMiscInfo", [](cwavexBase& o, ViSession vi) { return o.calStoreMiscInfo(vi, "0"); },
       kNotSupported, true},
      {164, "calStoreInternalReference",
       [](cwavexBase& o, ViSession vi) { return o.calStoreInternalReference(vi, 0, 0.0); }, kNotSupported,
       true},
      {166, "calAdjustRange", [](cwavexBase& o, ViSession vi) { return o.calAdjustRange(vi, "0", 0.0, 0.0); },
       kNotSupported, true},
      {167, "calAdjustFrequencyResponse",
       [](cwavexBase& o, ViSession vi) { return o.calAdjustFrequencyResponse(vi, "0", 0.0, 0.0, 0.0); },
       kNotSupported, true},
      {168, "calAdjustVCXO", [](cwavexBase& o, ViSession vi) { return o.calAdjustVCXO(vi, 0.0); },
       kNotSupported, true},
      {169, "calAdjustDCM", [](cwavexBase& o, ViSession vi) { return o.calAdjustDCM(vi, "0", 0.0); },
       kNotSupported, true},
      {170, "calAdjustOffset", [](cwavexBase& o, ViSession vi) { return o.calAdjustOffset(vi, "0", 0.0); },
       kNotSupported, true},
      {171, "calAdjustOffsetRange",
       [](cwavexBase& o, ViSession vi) { return o.calAdjustOffsetRange(vi, "0", 0.0, 0.0); }, kNotSupported,
       true},
      {172, "calAdjustAccessoryGainAndOffset",
       [](cwavexBase& o, ViSession vi) { return o.calAdjustAccessoryGainAndOffset(vi, "0", 0.0, 0.0, 0.0); },
       kNotSupported, true},
      {173, "calSetAccessorySource",
       [](cwavexBase& o, ViSession vi) { return o.calSetAccessorySource(vi, "0", 0); }, kNotSupported, true},
      {174, "calAdjustCompensationAttenuator",
       [](cwavexBase& o, ViSession vi) { return o.calAdjustCompensationAttenuator(vi, "0", 0.0); },
       kNotSupported, true},
      {175, "calAdjustInternalReference",
       [](cwavexBase& o, ViSession vi) { return o.calAdjustInternalReference(vi, 0, 0.0); }, kNotSupported,
       true},
      {176, "calRouteInternalReference",
       [](cwavexBase& o, ViSession vi) { return o.calRouteInternalReference(vi, 0, 0); }, kNotSupported,
       true},
      {177, "calMeasureRISDistribution",
       [](cwavexBase& o, ViSession vi) {
         return o.calMeasureRISDistribution(vi, "0", 0, nullptr, 0, nullptr);
       },
       kNotSupported, true},
      {178, "pokeSATCR", [](cwavexBase& o, ViSession vi) { return o.pokeSATCR(vi, 0, 0); }, kNotSupported,
       true},
      {179, "getStreamEndpointHandle",
       [](cwavexBase& o, ViSession vi) { return o.getStreamEndpointHandle(vi, "0", nullptr); }, kNotSupported,
       true},
      {182, "readRegister", [](cwavexBase& o, ViSession vi) { return o.readRegister(vi, 0, 0, nullptr); },
       kNotSupported, true},
      {183, "writeRegister", [](cwavexBase& o, ViSession vi) { return o.writeRegister(vi, 0, 0, 0); },
       kNotSupported, true},
      {184, "writeSerial",
       [](cwavexBase& o, ViSession vi) {
         return o.writeSerial(vi, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
       },
       kNotSupported, true},
      {185, "readSerial",
       [](cwavexBase& o, ViSession vi) {
         return o.readSerial(vi, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr);
       },
       kNotSupported, true},
      {186, "readEeprom", [](cwavexBase& o, ViSession vi) { return o.readEeprom(vi, 0, 0, nullptr, 0); },
       kNotSupported, true},
      {187, "writeEeprom", [](cwavexBase& o, ViSession vi) { return o.writeEeprom(vi, 0, 0, nullptr, 0); },
       kNotSupported, true},
      {188, "readTAVOEeprom", [](cwavexBase& o, ViSession vi) { return o.readTAVOEeprom(vi, 0, 0, nullptr); },
       kNotSupported, true},
      {189, "writeTAVOEeprom",
       [](cwavexBase& o, ViSession vi) { return o.writeTAVOEeprom(vi, 0, 0, nullptr); }, kNotSupported, true},
      {190, "getNumberOfEepromFields",
       [](cwavexBase& o, ViSession vi) { return o.getNumberOfEepromFields(vi, nullptr, nullptr, 0); },
       kNotSupported, true},
      {191, "getConfiguredEepromFields",
       [](cwavexBase& o, ViSession vi) { return o.getConfiguredEepromFields(vi, nullptr, 0, 0, 0); },
       kNotSupported, true},
      {192, "getEepromMap", [](cwavexBase& o, ViSession vi) { return o.getEepromMap(vi, nullptr, 0, 0); },
       kNotSupported, true},
      {193, "setEepromMapValue",
       [](cwavexBase& o, ViSession vi) { return o.setEepromMapValue(vi, nullptr, 0, 0, 0, 0.0); },
       kNotSupported, true},
      {194, "getEepromMapValue",
       [](cwavexBase& o, ViSession vi) { return o.getEepromMapValue(vi, nullptr, nullptr, 0); },
       kNotSupported, true},
      {195, "getEepromMapName",
       [](cwavexBase& o, ViSession vi) { return o.getEepromMapName(vi, nullptr, nullptr, 0, 0); },
       kNotSupported, true},
      {196, "flushEepromMap", [](cwavexBase& o, ViSession vi) { return o.flushEepromMap(vi, 0, 0); },
       kNotSupported, true},
      {197, "configureMemory", [](cwavexBase& o, ViSession vi) { return o.configureMemory(vi, 0, 0, 0); },
       kNotSupported, true},
      {198, "memoryFetch",
       [](cwavexBase& o, ViSession vi) { return o.memoryFetch(vi, nullptr, 0, 0, 0, nullptr); },
       kNotSupported, true},
      {199, "configureEqualizationFilterCoefficients",
       [](cwavexBase& o, ViSession vi) {
         return o.configureEqualizationFilterCoefficients(vi, "0", 0, nullptr);
       },
       kNotSupported, true},
      {200, "getEqualizationFilterCoefficients",
       [](cwavexBase& o, ViSession vi) { return o.getEqualizationFilterCoefficients(vi, "0", 0, nullptr); },
       kNotSupported, true},
      {201, "getFrequencyResponse",
       [](cwavexBase& o,
          ViSession vi) { return o.getFrequencyResponse(vi, "0", 0, nullptr, nullptr, nullptr, nullptr); },
       kNotSupported, true},
      {202, "downloadWave", [](cwavexBase& o, ViSession vi) { return o.downloadWave(vi, 0, 0, nullptr); },
       kNotSupported, true},
      {206, "reservedOperation206", [](cwavexBase& o, ViSession vi) { return o.reservedOperation206(vi); },
       kNotSupported, true},
      {207, "reservedOperation207", [](cwavexBase& o, ViSession vi) { return o.reservedOperation207(vi); },
       kNotSupported, true},
      {208, "getRefTrigMasterTSCorrection",
       [](cwavexBase& o,
          ViSession vi) { return o.getRefTrigMasterTSCorrection(vi, 0, nullptr, nullptr, 0.0); },
       kNotSupported, true},
      {209, "adjustRefTrigTS",
       [](cwavexBase& o, ViSession vi) { return o.adjustRefTrigTS(vi, 0, nullptr, nullptr); }, kNotSupported,
       true},
      {210, "digitalPotControl",
       [](cwavexBase& o, ViSession vi) { return o.digitalPotControl(vi, 0, VI_FALSE); }, kNotSupported, true},
      {211, "reservedOperation211", [](cwavexBase& o, ViSession vi) { return o.reservedOperation211(vi); },
       kNotSupported, true},
      {212, "reservedOperation212", [](cwavexBase& o, ViSession vi) { return o.reservedOperation212(vi); },
       kNotSupported, true},
      {152, "createConfigurationList",
       [](cwavexBase& o,
          ViSession vi) { return o.createConfigurationList(vi, nullptr, 0, nullptr, VI_FALSE); },
       kConfigurationLists, true},
      {153, "createConfigurationListStep",
       [](cwavexBase& o, ViSession vi) { return o.createConfigurationListStep(vi, VI_FALSE); },
       kConfigurationLists, true},
      {154, "deleteConfigurationList",
       [](cwavexBase& o, ViSession vi) { return o.deleteConfigurationList(vi, nullptr); },
       kConfigurationLists, true},
      {12, "configureSampleRate",
       [](cwavexBase& o, ViSession vi) { return o.configureSampleRate(vi, nullptr, 0.0); }, kNotSupported,
       false},
      {133, "setAttributeViReal64Array",
       [](cwavexBase& o, ViSession vi) { return o.setAttributeViReal64Array(vi, "0", 0, 0, nullptr); },
       kNotSupported, false},
  };
  // The same object and session serve every row, so each iteration must leave the error state
  // empty for the next.
  for (const Row& row : rows) {
    // Both the slot and the name go into the trace, so a failing row is identified even where two
    // rows share an expected status.
    SCOPED_TRACE(std::to_string(row.slot) + " " + row.name);
    EXPECT_EQ(row.call(*object_, vi()), row.expected);
    // Example: for `commitFetch` the primary is `kNotSupported`. For `configureSampleRate`, with
    // `recorded` false, the primary must be 0 even though the call itself returned
    // `kNotSupported`.
    EXPECT_EQ(session_.takeError().primary, row.recorded ? row.expected : 0);
    // Recorded error info persists on the session until cleared, so without this a row that
    // records nothing could still see the previous row's error.
    Ivi_ClearErrorInfo(vi());
  }
}

// These are defaults that do work and fill their outputs, plus argument checks. Each row's status,
// including 0 and the positive `kNoErrorQueue`, must equal the recorded primary error.
TEST_F(DriverObjectDefaults, DefaultsThatWorkGiveTheirAnswer) {
  struct Row {
    const char* name;
    Call call;
    ViStatus expected;
  };
  const Row rows[] = {
      {"errorQuery",
       [](cwavexBase& o, ViSession vi) {
         // Starting at -1 shows that `errorQuery` actually writes 0 rather than leaving the code
         // alone.
         ViInt32 code = -1;
         char message[256];
         const ViStatus status = o.errorQuery(vi, &code, message);
         EXPECT_EQ(code, 0);
         // The message is compared exactly, so any change to the default's wording breaks this
         // row.
         EXPECT_STREQ(message, "No error has been queued: the device does not keep an error queue.");
         return status;
       },
       kNoErrorQueue},
      {"getChannelName",
       [](cwavexBase& o, ViSession vi) {
         // The buffer starts as "x" so the test can see it overwritten. Index 1 yields "0" because
         // indices count from 1 over the fixture's table "0,1,2,3".
         char name[8] = "x";
         const ViStatus status = o.getChannelName(vi, 1, sizeof name, name);
         EXPECT_STREQ(name, "0");
         return status;
       },
       0},
      {"calGetFREeprom",
       [](cwavexBase& o, ViSession vi) {
         // Five cells of 7 with a count of 4. The default writes {1,0,0,0} into the first four,
         // and the fifth must stay 7, proving nothing past the count is written. The values are
         // exact in float, so `memcmp` is a valid comparison.
         float coefficients[5] = {7, 7, 7, 7, 7};
         const ViStatus status = o.calGetFREeprom(vi, 4, coefficients);
         const float expected[5] = {1, 0, 0, 0, 7};
         EXPECT_EQ(std::memcmp(coefficients, expected, sizeof expected), 0);
         return status;
       },
       0},
      {"calibrate, option 1", [](cwavexBase& o, ViSession vi) { return o.calibrate(vi, "0", 1); },
       kDefaultsInvalidValue},
      {"calibrate before initialisation",
       [](cwavexBase& o, ViSession vi) { return o.calibrate(vi, "0", 0); }, static_cast<ViStatus>(0xBFFA4001u)},
      {"sampleMode, null output", [](cwavexBase& o, ViSession vi) { return o.sampleMode(vi, nullptr); },
       kDefaultsInvalidParameter},
      {"errorQuery, null code",
       [](cwavexBase& o, ViSession vi) {
         char message[256];
         return o.errorQuery(vi, nullptr, message);
       },
       kDefaultsInvalidParameter},
  };
  // Unlike the first test, every row here is expected to be recorded, even a success (primary 0)
  // and the positive no-error-queue answer.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.call(*object_, vi()), row.expected);
    EXPECT_EQ(session_.takeError().primary, row.expected);
    Ivi_ClearErrorInfo(vi());
  }
}

TEST_F(DriverObjectDefaults, ChannelNamesAreCutToTheBufferAndIndicesOutsideTheTableRefused) {
  struct Row {
    ViInt32 index;
    ViInt32 bufferSize;
    ViStatus expected;
    const char* name;
  };
  // Each row is index, buffer size, expected status, resulting text. Size 0 returns 2, the room
  // "0" needs with its terminator, and leaves "x" untouched. Size 1 also returns 2 but writes only
  // the terminator. Size 2 fits and returns 0. Size -1 still writes "1". Indices 0, 5 and -1 fall
  // outside the four channels, are refused, and leave an empty string.
  const Row rows[] = {
      {4, 8, 0, "3"},
      {1, 0, 2, "x"},
      {1, 1, 2, ""},
      {1, 2, 0, "0"},
      {2, -1, 0, "1"},
      {5, 8, kChannelIndex, ""},
      {0, 8, kChannelIndex, ""},
      {-1, 8, kChannelIndex, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.index) + " into " + std::to_string(row.bufferSize));
    // The buffer is reset to "x" every row, so "x" in the result means the call wrote nothing and
    // "" means it wrote only a terminator.
    char name[8] = "x";
    EXPECT_EQ(object_->getChannelName(vi(), row.index, row.bufferSize, name), row.expected);
    EXPECT_STREQ(name, row.name);
    // Only negative statuses are expected to be recorded. The positive size reply of 2 counts as
    // an answer, not an error, so the recorded primary must stay 0.
    EXPECT_EQ(session_.takeError().primary, row.expected < 0 ? row.expected : 0);
    Ivi_ClearErrorInfo(vi());
  }
  // The buffer is the fourth parameter, counting the session as the first. The secondary error
  // therefore names position 4.
  EXPECT_EQ(object_->getChannelName(vi(), 1, 8, nullptr), kDefaultsInvalidParameter);
  const DriverTestSession::ErrorInfo error = session_.takeError();
  EXPECT_EQ(error.primary, kDefaultsInvalidParameter);
  EXPECT_EQ(error.secondary, Ivi_ParamPositionError(4));
}

// For each refused null output, the secondary error must give the parameter's position (session
// counted as 1) and the elaboration must carry some text.
TEST_F(DriverObjectDefaults, ArgumentErrorsNameTheirParameter) {
  struct Row {
    const char* name;
    Call call;
    ViInt32 position;
  };
  const Row rows[] = {
      {"revisionQuery, driver revision",
       [](cwavexBase& o, ViSession vi) {
         char firmware[256];
         // The null driver revision buffer is the second parameter, so the expected position is 2.
         // The firmware buffer is valid so that only one argument is wrong.
         return o.revisionQuery(vi, nullptr, firmware);
       },
       2},
      {"revisionQuery, firmware revision",
       [](cwavexBase& o, ViSession vi) {
         char driver[256];
         return o.revisionQuery(vi, driver, nullptr);
       },
       3},
      {"errorQuery, message",
       [](cwavexBase& o, ViSession vi) {
         ViInt32 code = 0;
         return o.errorQuery(vi, &code, nullptr);
       },
       3},
      {"sampleMode", [](cwavexBase& o, ViSession vi) { return o.sampleMode(vi, nullptr); }, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // All these argument errors share one status. Only the secondary error and elaboration tell
    // them apart.
    EXPECT_EQ(row.call(*object_, vi()), kDefaultsInvalidParameter);
    const DriverTestSession::ErrorInfo error = session_.takeError();
    EXPECT_EQ(error.primary, kDefaultsInvalidParameter);
    EXPECT_EQ(error.secondary, Ivi_ParamPositionError(row.position));
    EXPECT_FALSE(error.elaboration.empty());
    Ivi_ClearErrorInfo(vi());
  }
  // A refused acquisition type keeps the engine's error.
  const ViStatus refused = object_->configureAcquisitionType(vi(), 1002);
  // Only the sign of the refusal is fixed here. The recorded primary must be exactly the returned
  // value, not a status substituted by the object.
  EXPECT_LT(refused, 0);
  EXPECT_EQ(session_.takeError().primary, refused);
}

// Both outcomes are checked. A pass maps to result 0 and a failure to 1, each with its fixed text,
// and the call itself returns 0 in both cases.
TEST_F(DriverObjectDefaults, SelfTestResultsHaveTheirText) {
  for (const ViBoolean passed : {VI_TRUE, VI_FALSE}) {
    std::int16_t result = -1;
    // The message is zero-filled so `EXPECT_STREQ` reads a terminated string even if the call
    // wrote nothing.
    char message[256] = {};
    EXPECT_EQ(wavexcommon::selfTestResultText(vi(), passed, &result, message), 0);
    EXPECT_EQ(result, passed ? 0 : 1);
    EXPECT_STREQ(message, passed ? "Self test passed." : "Self test failed.");
  }
}

TEST_F(DriverObjectDefaults, AttributeOperationsWorkThroughTheWrappers) {
  // `kCount` is a session-wide attribute, read and set with the empty channel. `kRange` is created
  // below with the "Channel" qualifier, so it holds one value per channel.
  constexpr ViAttr kCount = 1150100;
  constexpr ViAttr kRange = 1250001;
  // The wrapper is registered with the object first and then added to the session with its
  // default. Reset and export below act through the object's wrappers.
  auto* count = new wavexcommon::tAPIAttributeI32(vi(), kCount, nullptr);
  ASSERT_EQ(object_->addAttribute(vi(), count), 0);
  // The default of 3 is the value `resetAllAttributes` must restore at the end, whatever was set
  // or imported before.
  ASSERT_EQ(count->addToSessionWithDefault("count", 3, nullptr, nullptr, nullptr), 0);
  auto* range = new wavexcommon::tAPIAttributeR64(vi(), kRange, "Channel");
  ASSERT_EQ(object_->addAttribute(vi(), range), 0);
  ASSERT_EQ(range->addToSessionWithDefault("range", 1.0, nullptr, nullptr, nullptr, 0), 0);
  // These helpers read back through the engine rather than the object, so the checks see what the
  // session actually holds.
  auto countValue = [&] {
    ViInt32 value = 0;
    EXPECT_EQ(Ivi_GetAttributeViInt32(vi(), "", kCount, 0, &value), 0);
    return value;
  };
  auto rangeValue = [&](const char* channel) {
    ViReal64 value = 0;
    EXPECT_EQ(Ivi_GetAttributeViReal64(vi(), channel, kRange, 0, &value), 0);
    return value;
  };

  // One instance, or all of them for an empty channel.
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "1", kRange, 0, 2.0), 0);
  // Two channels are set to the same non-default value, so a reset of one channel is visible
  // against the other.
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi(), "2", kRange, 0, 2.0), 0);
  // Resetting channel "1" restores only its instance to 1.0. Channel "2" keeps 2.0, as the next
  // two lines check.
  EXPECT_EQ(object_->resetAttribute(vi(), "1", kRange), 0);
  EXPECT_EQ(rangeValue("1"), 1.0);
  EXPECT_EQ(rangeValue("2"), 2.0);
  // The empty channel reaches every instance, so channel "2" now also returns to the default 1.0.
  EXPECT_EQ(object_->resetAttribute(vi(), "", kRange), 0);
  EXPECT_EQ(rangeValue("2"), 1.0);

  // Export, change, import; then reset everything the user set.
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi(), "", kCount, 0, 7), 0);
  // The export captures `kCount` at 7. It is then changed to 9, and the import must bring back 7,
  // proving the import reads what was exported rather than the current value.
  EXPECT_EQ(object_->exportAttributes(vi()), 0);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi(), "", kCount, 0, 9), 0);
  EXPECT_EQ(object_->importAttributes(vi()), 0);
  EXPECT_EQ(countValue(), 7);
  // The reset returns `kCount` to its default of 3, not to the imported 7.
  EXPECT_EQ(object_->resetAllAttributes(vi(), VI_FALSE), 0);
  EXPECT_EQ(countValue(), 3);

  // An unknown id, and a wrapper that could not be made.
  EXPECT_EQ(object_->resetAttribute(vi(), "", 1150999), static_cast<ViStatus>(0xBFFA000Cu));
  // The unknown id is not only returned but also recorded, so it is taken here and then cleared
  // before the next check.
  EXPECT_EQ(session_.takeError().primary, static_cast<ViStatus>(0xBFFA000Cu));
  Ivi_ClearErrorInfo(vi());
  // A null wrapper is refused with its own status, which is also recorded.
  EXPECT_EQ(object_->addAttribute(vi(), nullptr), static_cast<ViStatus>(0xBFFF003Cu));
  EXPECT_EQ(session_.takeError().primary, static_cast<ViStatus>(0xBFFF003Cu));
}

// The fixture session simulates, so accepting true and refusing false shows the value may only
// repeat the session's current simulation state.
TEST_F(DriverObjectDefaults, SimulationStateCannotBeChanged) {
  EXPECT_EQ(wavexcommon::checkSimulateValue(vi(), "", 1050005, VI_TRUE), 0);
  EXPECT_EQ(wavexcommon::checkSimulateValue(vi(), "", 1050005, VI_FALSE), kSimulationState);
  EXPECT_EQ(session_.takeError().elaboration,
            "The session simulates a device; Simulate cannot be set to false.");
  // This second session is opened with "Simulate=0", so the same check runs with the opposite
  // state. Its errors are taken from `real`, not from the fixture's session.
  DriverTestSession real("Simulate=0");
  EXPECT_EQ(wavexcommon::checkSimulateValue(real.vi(), "", 1050005, VI_FALSE), 0);
  EXPECT_EQ(wavexcommon::checkSimulateValue(real.vi(), "", 1050005, VI_TRUE), kSimulationState);
  EXPECT_EQ(real.takeError().elaboration, "The session uses a real device; Simulate cannot be set to true.");
}

}  // namespace
