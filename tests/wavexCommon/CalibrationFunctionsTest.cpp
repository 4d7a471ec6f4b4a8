// The driver library's calibration, EEPROM, register and other extension functions, called
// through the library on simulated sessions.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "wavex4410.h"
#include "wavexCommon/cwavexBase.h"
#include "wavexSDI/tSDIBaseImpl.h"

namespace {

// Statuses compared both with a call's return value and with the primary error the call leaves in
// the session.
constexpr ViStatus kCalInvalidValue = static_cast<ViStatus>(0xBFFA0010u);
constexpr ViStatus kCalInvalidParameter = static_cast<ViStatus>(0xBFFA000Fu);
constexpr ViStatus kCalNotSupported = static_cast<ViStatus>(0xBFFA0011u);
constexpr ViStatus kCalNullOutput = static_cast<ViStatus>(0xBFFA0058u);
constexpr ViStatus kCalNoDriverObject = static_cast<ViStatus>(0xBFFA1190u);

// The primary error left in the session's error information (read and cleared).
ViStatus takePrimaryError(ViSession vi) {
  // Reads and then clears the session's error information, so each check sees only the error of
  // the call just made. The EXPECT also fails the test if the read itself fails.
  ViStatus primary = 0;
  ViStatus secondary = 0;
  ViChar elaboration[256] = "";
  EXPECT_EQ(wavex4410_GetErrorInfo(vi, &primary, &secondary, elaboration), 0);
  wavex4410_ClearErrorInfo(vi);
  return primary;
}

// A session opened through the library on a simulated digitizer.
class SimulatedCalibrationSession : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opens a simulated 8-channel session. The error information is cleared afterwards so the
    // first takePrimaryError sees only errors from the test's own calls.
    ASSERT_EQ(wavex4410_InitWithOptions(const_cast<char*>("PXI1Slot2"), VI_FALSE, VI_FALSE,
                                        "Simulate=1,DriverSetup=Model:4410R (8CH)", &vi_),
              0);
    wavex4410_ClearErrorInfo(vi_);
  }
  void TearDown() override {
    // vi_ stays 0 when SetUp failed, and close is then skipped.
    if (vi_ != 0) {
      EXPECT_EQ(wavex4410_close(vi_), 0);
    }
    // Also clears error information kept without a session.
    wavex4410_ClearErrorInfo(0);
  }

  // The device session of the driver object, to see whether a call closed or reopened it.
  std::uint64_t deviceHandle() const {
    // Attribute 1100111 holds the driver object's pointer. It is cast to cwavexBase, then down to
    // the SDI implementation, and its bridge handle is returned, or 0 when there is no object.
    ViAddr pointer = nullptr;
    EXPECT_EQ(Ivi_GetAttributeViAddr(vi_, "", 1100111, 0, &pointer), 0);
    auto* object = static_cast<wavexsdi::tSDIBaseImpl*>(static_cast<wavexcommon::cwavexBase*>(pointer));
    return object == nullptr ? 0 : object->bridge()->handle();
  }

  ViSession vi_ = 0;
};

TEST_F(SimulatedCalibrationSession, CalibrationTemperaturesAndDatesOfSelfAndExternalCalibration) {
  // Types 0 and 1 (self and external calibration) both report 25.0 degrees and 1999-12-21 on the
  // simulated device.
  for (ViInt32 type : {0, 1}) {
    SCOPED_TRACE(type);
    ViReal64 temperature = 0.0;
    EXPECT_EQ(wavex4410_CalFetchTemperature(vi_, type, &temperature), 0);
    EXPECT_EQ(temperature, 25.0);
    ViInt32 date[3] = {0, 0, 0};
    EXPECT_EQ(wavex4410_CalFetchDate(vi_, type, &date[0], &date[1], &date[2]), 0);
    EXPECT_EQ(date[0], 1999);
    EXPECT_EQ(date[1], 12);
    EXPECT_EQ(date[2], 21);
  }

  // Types around the two valid ones are refused, recorded, and leave the outputs alone.
  for (ViInt32 type : {-1, 2}) {
    SCOPED_TRACE(type);
    ViReal64 temperature = -1.0;
    EXPECT_EQ(wavex4410_CalFetchTemperature(vi_, type, &temperature), kCalInvalidValue);
    EXPECT_EQ(temperature, -1.0);
    EXPECT_EQ(takePrimaryError(vi_), kCalInvalidValue);
    ViInt32 date[3] = {-1, -1, -1};
    EXPECT_EQ(wavex4410_CalFetchDate(vi_, type, &date[0], &date[1], &date[2]), kCalInvalidValue);
    EXPECT_EQ(date[0], -1);
    EXPECT_EQ(date[2], -1);
    EXPECT_EQ(takePrimaryError(vi_), kCalInvalidValue);
  }

  // A null output pointer is refused and recorded. For the date, a null day alone is enough.
  EXPECT_EQ(wavex4410_CalFetchTemperature(vi_, 0, VI_NULL), kCalNullOutput);
  EXPECT_EQ(takePrimaryError(vi_), kCalNullOutput);
  ViInt32 year = 0;
  ViInt32 month = 0;
  EXPECT_EQ(wavex4410_CalFetchDate(vi_, 1, &year, &month, VI_NULL), kCalNullOutput);
  EXPECT_EQ(takePrimaryError(vi_), kCalNullOutput);
}

TEST_F(SimulatedCalibrationSession, SelfCalibrationRefusesOtherOptionsBeforeTheDeviceSessionCloses) {
  // The handle before any calibration, to compare with after each call.
  const std::uint64_t opened = deviceHandle();
  ASSERT_NE(opened, 0u);
  // Refused options leave the same handle, so the option is checked before the device session is
  // closed. Calibrate with option 1 behaves the same way.
  for (ViInt32 option : {1, -1}) {
    SCOPED_TRACE(option);
    EXPECT_EQ(wavex4410_CalSelfCalibrate(vi_, "", option), kCalInvalidValue);
    EXPECT_EQ(deviceHandle(), opened);
    EXPECT_EQ(takePrimaryError(vi_), kCalInvalidValue);
  }
  EXPECT_EQ(wavex4410_Calibrate(vi_, "", 1, 0.0), kCalInvalidValue);
  EXPECT_EQ(deviceHandle(), opened);
  EXPECT_EQ(takePrimaryError(vi_), kCalInvalidValue);

  // Option 0 calibrates with the device session closed and opens a new one.
  EXPECT_EQ(wavex4410_CalSelfCalibrate(vi_, "", 0), 0);
  // Option 0 reopens the device session, so the handle is nonzero and differs from the one before.
  // Calibrate with option 0 reopens it once more.
  const std::uint64_t recalibrated = deviceHandle();
  EXPECT_NE(recalibrated, 0u);
  EXPECT_NE(recalibrated, opened);
  EXPECT_EQ(wavex4410_Calibrate(vi_, "", 0, 0.0), 0);
  EXPECT_NE(deviceHandle(), 0u);
  EXPECT_NE(deviceHandle(), recalibrated);
}

TEST_F(SimulatedCalibrationSession, FrequencyResponseCoefficientsAreExactlyTheCountAskedFor) {
  // Exactly count entries are written: 4 gives 1.0 then three zeros, and the fifth keeps -7.
  // Counts 0 and -1 write nothing and still succeed.
  constexpr float kUntouched = -7.0f;
  const struct {
    ViInt32 count;
    std::vector<float> expected;  // the whole array of five afterwards
  } rows[] = {
      {4, {1.0f, 0.0f, 0.0f, 0.0f, kUntouched}},
      {1, {1.0f, kUntouched, kUntouched, kUntouched, kUntouched}},
      {0, {kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}},
      {-1, {kUntouched, kUntouched, kUntouched, kUntouched, kUntouched}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.count);
    std::vector<float> coefficients(5, kUntouched);
    EXPECT_EQ(wavex4410_CalGetFREeprom(vi_, row.count, coefficients.data()), 0);
    EXPECT_EQ(coefficients, row.expected);
  }

  // A null array is accepted only when there is nothing to write: count 0 succeeds, count 2 is
  // refused and recorded.
  EXPECT_EQ(wavex4410_CalGetFREeprom(vi_, 0, VI_NULL), 0);
  EXPECT_EQ(wavex4410_CalGetFREeprom(vi_, 2, VI_NULL), kCalInvalidParameter);
  EXPECT_EQ(takePrimaryError(vi_), kCalInvalidParameter);
}

// Every extension function, called with arguments a caller could pass; supported marks the
// ones this model answers with its own work.
struct ExtensionCall {
  const char* name;
  bool supported;
  std::function<ViStatus(ViSession)> call;
};

std::vector<ExtensionCall> extensionCalls() {
  // Static storage, so the pointers the lambdas pass stay valid after this function returns. A
  // lambda can use these statics without capturing them, while p, a plain local, has to be
  // captured by value.
  static ViInt32 integer = 0;
  static ViReal64 real = 0.0;
  static ViReal64 reals[4] = {0.0, 0.0, 0.0, 0.0};
  static float single = 0.0f;
  static float singles[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  static ViChar text[256] = "";
  // One scratch area shared by every pointer parameter whose type the calls do not fix.
  static unsigned char bytes[64] = {0};
  void* const p = bytes;
  // The table is used twice. In the simulated session, only the unsupported rows are called. On a
  // session without a driver object, every row is called, including CalSelfCalibrate with option
  // 1, which would otherwise be refused as an invalid value. So that test also shows the object
  // check comes before any argument check.
  return {
      {"Calibrate", true, [](ViSession vi) { return wavex4410_Calibrate(vi, "", 1, 0.0); }},
      {"CalSelfCalibrate", true, [](ViSession vi) { return wavex4410_CalSelfCalibrate(vi, "", 1); }},
      {"CalFetchDate", true,
       [](ViSession vi) { return wavex4410_CalFetchDate(vi, 0, &integer, &integer, &integer); }},
      {"CalFetchTemperature", true, [](ViSession vi) { return wavex4410_CalFetchTemperature(vi, 0, &real); }},
      {"CalGetFREeprom", true, [](ViSession vi) { return wavex4410_CalGetFREeprom(vi, 4, singles); }},
      {"CalFetchCount", false, [](ViSession vi) { return wavex4410_CalFetchCount(vi, 0, &integer); }},
      {"CalFetchMiscInfo", false, [](ViSession vi) { return wavex4410_CalFetchMiscInfo(vi, text); }},
      {"CalStoreMiscInfo", false, [](ViSession vi) { return wavex4410_CalStoreMiscInfo(vi, "x"); }},
      {"CalFetchInternalReference", false,
       [](ViSession vi) { return wavex4410_CalFetchInternalReference(vi, 0, &real); }},
      {"CalAdjustInternalReference", false,
       [](ViSession vi) { return wavex4410_CalAdjustInternalReference(vi, 0, 1.0); }},
      {"CalStoreInternalReference", false,
       [](ViSession vi) { return wavex4410_CalStoreInternalReference(vi, 0, 1.0); }},
      {"CalRouteInternalReference", false,
       [](ViSession vi) { return wavex4410_CalRouteInternalReference(vi, 0, 1); }},
      {"CalChangePassword", false, [](ViSession vi) { return wavex4410_CalChangePassword(vi, "old", "new"); }},
      {"CalAdjustRange", false, [](ViSession vi) { return wavex4410_CalAdjustRange(vi, "0", 1.0, 0.5); }},
      {"CalAdjustOffsetRange", false,
       [](ViSession vi) { return wavex4410_CalAdjustOffsetRange(vi, "0", 1.0, 0.5); }},
      {"CalAdjustFrequencyResponse", false,
       [](ViSession vi) { return wavex4410_CalAdjustFrequencyResponse(vi, "0", 1.0, 2.0, 3.0); }},
      {"CalAdjustAccessoryGainAndOffset", false,
       [](ViSession vi) { return wavex4410_CalAdjustAccessoryGainAndOffset(vi, "0", 1.0, 2.0, 3.0); }},
      {"CalAdjustVCXO", false, [](ViSession vi) { return wavex4410_CalAdjustVCXO(vi, 1.0); }},
      {"CalAdjustDCM", false, [](ViSession vi) { return wavex4410_CalAdjustDCM(vi, "0", 1.0); }},
      {"CalAdjustOffset", false, [](ViSession vi) { return wavex4410_CalAdjustOffset(vi, "0", 1.0); }},
      {"CalAdjustCompensationAttenuator", false,
       [](ViSession vi) { return wavex4410_CalAdjustCompensationAttenuator(vi, "0", 1.0); }},
      {"CalSetAccessorySource", false, [](ViSession vi) { return wavex4410_CalSetAccessorySource(vi, "0", 1); }},
      {"CalMeasureRISDistribution", false,
       [p](ViSession vi) { return wavex4410_CalMeasureRISDistribution(vi, "0", 4, reals, 4, p); }},
      {"CalSetSerialDACVoltageEeprom", false,
       [](ViSession vi) { return wavex4410_CalSetSerialDACVoltageEeprom(vi, 1.5f); }},
      {"CalSetADCVoltageEeprom", false,
       [](ViSession vi) { return wavex4410_CalSetADCVoltageEeprom(vi, 1.5f, 2.5f); }},
      {"CalSetFREeprom", false, [](ViSession vi) { return wavex4410_CalSetFREeprom(vi, 4, singles); }},
      {"CalGetSerialDACVoltageEeprom", false,
       [](ViSession vi) { return wavex4410_CalGetSerialDACVoltageEeprom(vi, &single); }},
      {"CalGetADCVoltageEeprom", false,
       [](ViSession vi) { return wavex4410_CalGetADCVoltageEeprom(vi, &single, &single); }},
      {"SetDDCFilterCoefficients", false,
       [](ViSession vi) { return wavex4410_SetDDCFilterCoefficients(vi, "0", 1, 4, reals); }},
      {"getRefTrigMasterTSCorrection", false,
       [p](ViSession vi) { return wavex4410_getRefTrigMasterTSCorrection(vi, 0, p, p, 1e-9); }},
      {"adjustRefTrigTS", false, [p](ViSession vi) { return wavex4410_adjustRefTrigTS(vi, 0, p, p); }},
      {"PokeSATCR", false, [](ViSession vi) { return wavex4410_PokeSATCR(vi, 1, 2); }},
      {"GetStreamEndpointHandle", false,
       [p](ViSession vi) { return wavex4410_GetStreamEndpointHandle(vi, "Stream0", p); }},
      {"ReadRegister", false, [p](ViSession vi) { return wavex4410_ReadRegister(vi, 0, 0x10, p); }},
      {"WriteRegister", false, [](ViSession vi) { return wavex4410_WriteRegister(vi, 0, 0x10, 5); }},
      {"ReadSerial", false, [p](ViSession vi) { return wavex4410_ReadSerial(vi, p, p, 0, 1, p, p, p); }},
      {"WriteSerial", false, [p](ViSession vi) { return wavex4410_WriteSerial(vi, 0, 1, 2, 3, p, p, p, p); }},
      {"ReadEeprom", false, [p](ViSession vi) { return wavex4410_ReadEeprom(vi, 0, 16, p, 0); }},
      {"WriteEeprom", false, [p](ViSession vi) { return wavex4410_WriteEeprom(vi, 0, 16, p, 0); }},
      {"ReadTAVOEeprom", false, [p](ViSession vi) { return wavex4410_ReadTAVOEeprom(vi, 0, 16, p); }},
      {"WriteTAVOEeprom", false, [p](ViSession vi) { return wavex4410_WriteTAVOEeprom(vi, 0, 16, p); }},
      {"GetEepromMap", false, [p](ViSession vi) { return wavex4410_GetEepromMap(vi, p, 0, 1); }},
      {"GetNumberOfEepromFields", false,
       [p](ViSession vi) { return wavex4410_GetNumberOfEepromFields(vi, p, &integer, 0); }},
      {"GetConfiguredEepromFields", false,
       [p](ViSession vi) { return wavex4410_GetConfiguredEepromFields(vi, p, 0, 1, 2); }},
      {"SetEepromMapValue", false, [p](ViSession vi) { return wavex4410_SetEepromMapValue(vi, p, 0, 1, 2, 3.0); }},
      {"GetEepromMapValue", false, [p](ViSession vi) { return wavex4410_GetEepromMapValue(vi, p, &real, 0); }},
      {"GetEepromMapName", false,
       [p](ViSession vi) { return wavex4410_GetEepromMapName(vi, p, text, 0, sizeof text); }},
      {"FlushEepromMap", false, [](ViSession vi) { return wavex4410_FlushEepromMap(vi, 0, 1); }},
      {"ConfigureMemory", false, [](ViSession vi) { return wavex4410_ConfigureMemory(vi, 0, 1, 2); }},
      {"MemoryFetch", false, [p](ViSession vi) { return wavex4410_MemoryFetch(vi, p, 0, 1, 2, p); }},
      {"ConfigureEqualizationFilterCoefficients", false,
       [](ViSession vi) { return wavex4410_ConfigureEqualizationFilterCoefficients(vi, "0", 4, reals); }},
      {"GetEqualizationFilterCoefficients", false,
       [](ViSession vi) { return wavex4410_GetEqualizationFilterCoefficients(vi, "0", 4, reals); }},
      {"GetFrequencyResponse", false,
       [p](ViSession vi) { return wavex4410_GetFrequencyResponse(vi, "0", 2, reals, reals + 2, p, p); }},
      {"DownloadWave", false, [p](ViSession vi) { return wavex4410_DownloadWave(vi, 0, 16, p); }},
      {"DigitalPotControl", false, [](ViSession vi) { return wavex4410_DigitalPotControl(vi, 0, VI_TRUE); }},
  };
}

// Supported rows are skipped. Every other function returns not-supported and records it as the
// primary error. The final temperature read shows the session still answers afterwards.
TEST_F(SimulatedCalibrationSession, ExtensionsThisModelLacksAnswerNotSupportedAndRecordIt) {
  for (const ExtensionCall& row : extensionCalls()) {
    if (row.supported) continue;
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.call(vi_), kCalNotSupported);
    EXPECT_EQ(takePrimaryError(vi_), kCalNotSupported);
  }
  // The session is still whole afterwards.
  ViReal64 temperature = 0.0;
  EXPECT_EQ(wavex4410_CalFetchTemperature(vi_, 0, &temperature), 0);
  EXPECT_EQ(temperature, 25.0);
}

TEST(CalibrationFunctions, ASessionWithoutDriverObjectAnswersThatBeforeAnyOperation) {
  ViSession vi = 0;
  // A bare session with only the two address attributes added and no value set. Attribute 1100111
  // is the one deviceHandle reads the driver object from, so here it holds none.
  ASSERT_EQ(Ivi_SpecificDriverNew("wavex", "Simulate=1", &vi), 0);
  ASSERT_EQ(Ivi_AddAttributeViAddr(vi, 1100131, "HOOK", VI_NULL, 0x18, VI_NULL, VI_NULL), 0);
  ASSERT_EQ(Ivi_AddAttributeViAddr(vi, 1100111, "OBJECT", VI_NULL, 0x18, VI_NULL, VI_NULL), 0);
  for (const ExtensionCall& row : extensionCalls()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.call(vi), kCalNoDriverObject);
    ViStatus primary = 0;
    // The primary error is read straight from attribute 1050101 and cleared after each row, so
    // each row checks only its own error.
    Ivi_GetAttributeViInt32(vi, "", 1050101, 0, &primary);
    EXPECT_EQ(primary, kCalNoDriverObject);
    Ivi_ClearErrorInfo(vi);
  }
  // Disposes the bare session, then clears error information kept without a session.
  Ivi_Dispose(vi);
  Ivi_ClearErrorInfo(0);
}

}  // namespace
