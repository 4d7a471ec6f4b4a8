#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "wavexCommon/cwavexBase.h"
#include "wavexSDI/AttributeCallbacks.h"
#include "wavexSDI/DriverTestSession.h"
#include "wavexSDI/InstalledDriverObject.h"
#include "wavexSDI/sysapi/ScopeSysapiImpl.h"
#include "wavexSDI/sysapi/SimulatedScopeSysapiImpl.h"
#include "zusysapiStandIn.h"

namespace {

using drivertest::DriverTestSession;

constexpr ViStatus kNotFound = static_cast<ViStatus>(0xBFFF0011u);
constexpr ViStatus kAbsent = static_cast<ViStatus>(0xBFFF003Cu);
constexpr ViStatus kFrameworkFailure = static_cast<ViStatus>(0xBFFA4001u);

// One device line of key=value pairs whose name is Dev1. It carries the values the read test
// expects: PXI1Slot2, ZU-Dev1, 2021,5,17 with 23.5, and 2020,1,2 with 24.25.
const char* const kDevice =
    "name=Dev1 0x1000000=PXI1Slot2 0x101C000=2 0x101E000=zu-pexa 0x101E001=wavex4410 0x101F000=PXI1Slot2 "
    "0x101F001=DEV1 0x101D000=PXI1Slot2 0x1600A001=ZU-Dev1 0x1015000=2021,5,17 0x1016000=23.5 "
    "0x1011000=2020,1,2 0x1012000=24.25";

TEST(SimulatedScopeSysapi, AnswersFixedFacts) {
  // The names are "Simulated_" plus the session number 1234, while the resource name is the one
  // given.
  wavexsdi::SimulatedScopeSysapiImpl accessor(1234, "Dev1");
  EXPECT_EQ(accessor.getInitStatus(), 0);
  zuhtl::String name;
  EXPECT_EQ(accessor.getDeviceName(1234, name), 0);
  EXPECT_STREQ(name.c_str(), "Simulated_1234");
  EXPECT_EQ(accessor.getExpertDeviceName(1234, name), 0);
  EXPECT_STREQ(name.c_str(), "Simulated_1234");
  EXPECT_EQ(accessor.getResourceName(1234, name), 0);
  EXPECT_STREQ(name.c_str(), "Dev1");
  // Type 0 queries self-calibration and type 1 external calibration; both answer 25.0 and
  // 1999-12-21.
  for (int type = 0; type < 2; ++type) {
    SCOPED_TRACE(type);
    ViReal64 temperature = 0;
    ViInt32 date[3] = {};
    EXPECT_EQ(type == 0 ? accessor.getSelfCalTemperature(1234, &temperature)
                        : accessor.getExtCalTemperature(1234, &temperature),
              0);
    EXPECT_EQ(temperature, 25.0);
    EXPECT_EQ(type == 0 ? accessor.getSelfCalDate(1234, &date[0], &date[1], &date[2])
                        : accessor.getExtCalDate(1234, &date[0], &date[1], &date[2]),
              0);
    EXPECT_EQ(date[0], 1999);
    EXPECT_EQ(date[1], 12);
    EXPECT_EQ(date[2], 21);
  }
  EXPECT_EQ(accessor.selfTest(1234), 0);
  EXPECT_EQ(accessor.selfCalibrate(1234), 0);
}

// The system-configuration stand-in reads its devices from a file; each test writes its own.
class ScopeSysapi : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps the file apart from other test processes sharing the temporary
    // directory.
    path_ = ::testing::TempDir() + "zusysapi_devices_" + std::to_string(getpid()) + ".txt";
    setenv("ZUSYSAPI_DEVICES", path_.c_str(), 1);
    writeDevices({kDevice});
    zusysStandIn_ClearCallLog();
  }
  void TearDown() override {
    // Unsets every variable any test here may set, so no forced result leaks into the next test.
    for (const char* variable : {"ZUSYSAPI_DEVICES", "ZUSYSAPI_INSTANTIATE_RESULT", "ZUSYSAPI_SELFCAL_ANSWER",
                                 "ZUSYSAPI_SELFTEST_RESULT", "ZUSYSAPI_SELFCAL_RESULT", "ZUSYSAPI_REFRESH_RESULT"})
      unsetenv(variable);
    std::remove(path_.c_str());
  }
  void writeDevices(std::initializer_list<const char*> lines) {
    // Opening the stream truncates the file, so each call replaces the device list.
    std::ofstream file(path_);
    for (const char* line : lines) file << line << "\n";
  }

  DriverTestSession session_{"Simulate=0"};
  std::string path_;
};

TEST_F(ScopeSysapi, ReadsNamesDatesAndTemperatures) {
  const std::int32_t liveBefore = zusysStandIn_LiveObjects();
  {
    wavexsdi::ScopeSysapiImpl accessor(session_.vi(), "Dev1");
    ASSERT_EQ(accessor.getInitStatus(), 0);
    zuhtl::String name;
    EXPECT_EQ(accessor.getResourceName(session_.vi(), name), 0);
    EXPECT_STREQ(name.c_str(), "Dev1");
    EXPECT_EQ(accessor.getDeviceName(session_.vi(), name), 0);
    EXPECT_STREQ(name.c_str(), "PXI1Slot2");
    EXPECT_EQ(accessor.getExpertDeviceName(session_.vi(), name), 0);
    EXPECT_STREQ(name.c_str(), "ZU-Dev1");
    ViReal64 temperature = 0;
    EXPECT_EQ(accessor.getSelfCalTemperature(session_.vi(), &temperature), 0);
    EXPECT_EQ(temperature, 23.5);
    EXPECT_EQ(accessor.getExtCalTemperature(session_.vi(), &temperature), 0);
    EXPECT_EQ(temperature, 24.25);
    ViInt32 date[3] = {};
    EXPECT_EQ(accessor.getSelfCalDate(session_.vi(), &date[0], &date[1], &date[2]), 0);
    // Packs year, month and day into one number, e.g. 2021, 5, 17 gives 20210517.
    EXPECT_EQ(date[0] * 10000 + date[1] * 100 + date[2], 20210517);
    EXPECT_EQ(accessor.getExtCalDate(session_.vi(), &date[0], &date[1], &date[2]), 0);
    EXPECT_EQ(date[0] * 10000 + date[1] * 100 + date[2], 20200102);
  }
  EXPECT_EQ(zusysStandIn_LiveObjects(), liveBefore);
}

TEST_F(ScopeSysapi, LookupFailures) {
  struct Row {
    const char* name;
    std::vector<const char*> devices;
    ViStatus code;
  };
  // No match (Dev9), two matches, and a record whose expert name differs all give kNotFound. A
  // missing device or record name gives kAbsent, and a missing expert is a framework failure.
  const Row rows[] = {
      {"unknown device", {kDevice}, kNotFound},
      {"two devices", {kDevice, kDevice}, kNotFound},
      {"other name under the expert",
       {"name=Dev1 0x1000000=x 0x101C000=2 0x101E000=zu-pexa 0x101E001=wavex4410 0x101F001=Dev2 0x101D000=x"},
       kNotFound},
      {"no device name", {"name=Dev1 0x1000000=x 0x101C000=2 0x101E000=zu-pexa 0x101E001=wavex4410 0x101F001=Dev1"},
       kAbsent},
      {"expert missing", {"name=Dev1 0x1000000=x 0x101C000=1 0x101E000=zu-pexa 0x101F001=Dev1"}, kFrameworkFailure},
      {"no record name", {"name=Dev1 0x101C000=2 0x101E000=zu-pexa 0x101E001=wavex4410 0x101F001=Dev1"}, kAbsent},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    {
      // The inner scope closes the stream, so the file is complete before createScopeSysapi reads
      // it.
      std::ofstream file(path_);
      for (const char* line : row.devices) file << line << "\n";
    }
    const char* resource = std::string(row.name) == "unknown device" ? "Dev9" : "Dev1";
    std::unique_ptr<wavexsdi::ScopeSysapiInterface> holder;
    EXPECT_EQ(wavexsdi::createScopeSysapi(session_.vi(), resource, holder), row.code);
    // The holder is filled even when creation fails.
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(session_.takeError().primary, row.code);
  }
}

TEST_F(ScopeSysapi, FrameworkFailureIsAnInternalError) {
  // A failed instantiation becomes the init status, and later calls return that same code instead
  // of querying.
  setenv("ZUSYSAPI_INSTANTIATE_RESULT", "-5", 1);
  wavexsdi::ScopeSysapiImpl accessor(session_.vi(), "Dev1");
  EXPECT_EQ(accessor.getInitStatus(), kFrameworkFailure);
  zuhtl::String name;
  EXPECT_EQ(accessor.getExpertDeviceName(session_.vi(), name), kFrameworkFailure);
  EXPECT_EQ(accessor.selfTest(session_.vi()), kFrameworkFailure);
}

TEST_F(ScopeSysapi, ReadFailuresAreInternalErrors) {
  wavexsdi::ScopeSysapiImpl accessor(session_.vi(), "Dev1");
  ASSERT_EQ(accessor.getInitStatus(), 0);
  // Forced after a successful construction, so it is the refresh on each read that fails.
  setenv("ZUSYSAPI_REFRESH_RESULT", "-3", 1);
  ViReal64 temperature = 0;
  EXPECT_EQ(accessor.getSelfCalTemperature(session_.vi(), &temperature), kFrameworkFailure);
  ViInt32 year = 0;
  EXPECT_EQ(accessor.getExtCalDate(session_.vi(), &year, nullptr, nullptr), kFrameworkFailure);
}

// The answer's code is the operation's result, and the record is fetched again afterwards.
TEST_F(ScopeSysapi, SelfCalibrationReportsTheAnswerCode) {
  struct Row {
    const char* answer;
    ViStatus result;
  };
  // The answer is a bare code or "Dev1: " plus a code. -1074118634 is 0xBFFA4016 as a signed
  // 32-bit number, so the code passes through unchanged.
  const Row rows[] = {{"0", 0},
                      {"Dev1: 5", 5},
                      {"-1074118634", static_cast<ViStatus>(0xBFFA4016u)},
                      {"Dev1: -1074118634", static_cast<ViStatus>(0xBFFA4016u)}};
  wavexsdi::ScopeSysapiImpl accessor(session_.vi(), "Dev1");
  ASSERT_EQ(accessor.getInitStatus(), 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.answer);
    setenv("ZUSYSAPI_SELFCAL_ANSWER", row.answer, 1);
    zusysStandIn_ClearCallLog();
    EXPECT_EQ(accessor.selfCalibrate(session_.vi()), row.result);
    // GetDeviceByResourceName Dev1 is the record being fetched again after SelfCalibrate.
    EXPECT_EQ(std::string(zusysStandIn_CallLog()),
              "QueryInterface \nSelfCalibrate Dev1\nGetDeviceByResourceName Dev1\n");
    // Clears the error the row recorded, so each row starts without one.
    session_.takeError();
  }
  ViReal64 temperature = 0;
  // The record fetched again still gives the file's 23.5.
  EXPECT_EQ(accessor.getSelfCalTemperature(session_.vi(), &temperature), 0);
  EXPECT_EQ(temperature, 23.5);
}

// The driver object of a device of the system configuration asks the accessor for the kind of
// calibration the caller names: the stand-in's self and external calibrations lie on different
// days at different temperatures.
TEST_F(ScopeSysapi, TheDriverObjectTellsSelfAndExternalCalibrationApart) {
  std::unique_ptr<wavexcommon::cwavexBase> owner(drivertest::createDriverObjectOn(session_.vi()));
  ASSERT_NE(owner, nullptr);
  auto& object = static_cast<wavexsdi::tSDIBaseImpl&>(*owner);
  // The accessor is made first; whether a device session opens after it does not matter here.
  wavexsdi::iviInitWithExtensions("Dev1", VI_FALSE, VI_FALSE, session_.vi(), "");
  // Drops whatever error initialisation recorded, since only the calibration queries are checked.
  session_.takeError();
  struct Row {
    ViInt32 kind;
    ViReal64 temperature;
    ViInt32 date;
  };
  // Kind 0 is self-calibration (23.5, 17 May 2021) and kind 1 is external calibration (24.25, 2
  // January 2020).
  for (const Row& row : {Row{0, 23.5, 20210517}, Row{1, 24.25, 20200102}}) {
    SCOPED_TRACE(row.kind);
    ViReal64 temperature = 0.0;
    EXPECT_EQ(object.calFetchTemperature(session_.vi(), row.kind, &temperature), 0);
    EXPECT_EQ(temperature, row.temperature);
    ViInt32 date[3] = {};
    EXPECT_EQ(object.calFetchDate(session_.vi(), row.kind, &date[0], &date[1], &date[2]), 0);
    EXPECT_EQ(date[0] * 10000 + date[1] * 100 + date[2], row.date);
  }
}

TEST_F(ScopeSysapi, SelfTestFailureIsAnInternalError) {
  wavexsdi::ScopeSysapiImpl accessor(session_.vi(), "Dev1");
  EXPECT_EQ(accessor.selfTest(session_.vi()), 0);
  // Any nonzero forced self-test result becomes the framework failure.
  setenv("ZUSYSAPI_SELFTEST_RESULT", "1", 1);
  EXPECT_EQ(accessor.selfTest(session_.vi()), kFrameworkFailure);
}

TEST(CreateScopeSysapi, SimulatingGivesTheSimulatedAccessor) {
  DriverTestSession session("Simulate=1");
  std::unique_ptr<wavexsdi::ScopeSysapiInterface> holder;
  EXPECT_EQ(wavexsdi::createScopeSysapi(session.vi(), "Dev1", holder), 0);
  // The dynamic_cast proves which accessor class the holder got.
  ASSERT_NE(dynamic_cast<wavexsdi::SimulatedScopeSysapiImpl*>(holder.get()), nullptr);
}

}  // namespace
