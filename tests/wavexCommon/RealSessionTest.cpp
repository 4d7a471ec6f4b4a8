// Opens of a device of the system configuration (the stand-in's device list, marked simulated)
// through the cross-process session table, in a state directory of the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "wavex4410.h"

namespace {

constexpr ViStatus kNotSupported = static_cast<ViStatus>(0xBFFA0011u);

class RealDevice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* devices = std::getenv("ZUSYSAPI_DEVICES");
    ASSERT_NE(devices, nullptr) << "the test runs with its environment (ctest)";
    const std::string path = devices;
    mkdir(path.substr(0, path.rfind('/')).c_str(), 0700);
    std::ofstream file(path, std::ios::trunc);
    file << "name=Dev1 candidate=1 location=0102030405060708090a0b0c0d0e0f10 productId=0x7791 simulated=1 "
            "serial=1A2B\n";
  }
  void TearDown() override { Ivi_ClearErrorInfo(0); }

  // The session table's document of Dev1.
  static std::string openSessions() {
    char buffer[4096] = "";
    std::uint64_t required = 0;
    EXPECT_EQ(wavex4410_GetOpenSessionsInformation(const_cast<char*>("Dev1"), buffer, sizeof buffer, &required), 0);
    return buffer;
  }
};

TEST_F(RealDevice, AnOpenIsRecordedUntilItsCloseAndAFailedOneLeavesNoRecord) {
  const std::string before = openSessions();
  ViSession vi = 99;
  const ViStatus result = wavex4410_InitWithOptions(const_cast<char*>("Dev1"), VI_FALSE, VI_FALSE,
                                                    "DriverSetup=AutoCloseBehavior:SameProcess", &vi);
  if (result == kNotSupported) {
    // The driver object cannot initialise a session yet: the open is undone completely.
    EXPECT_EQ(vi, 0u);
    EXPECT_EQ(openSessions(), before);
    return;
  }
  ASSERT_EQ(result, 0);
  ViBoolean simulate = VI_FALSE;
  EXPECT_EQ(wavex4410_GetAttributeViBoolean(vi, "", 1050005, &simulate), 0);
  EXPECT_EQ(simulate, VI_TRUE);
  EXPECT_NE(openSessions(), before);
  EXPECT_EQ(wavex4410_close(vi), 0);
  EXPECT_EQ(openSessions(), before);
}

TEST_F(RealDevice, RefusedOpensLeaveNothing) {
  const std::string before = openSessions();
  const struct {
    const char* resource;
    const char* options;
    ViStatus result;
  } rows[] = {
      {"Nope", "", static_cast<ViStatus>(0xBFFA0060u)},
      {"Dev1", "DriverSetup=AutoCloseBehavior:Sometimes", static_cast<ViStatus>(0xBFFA004Cu)},
      {"Dev1", "DriverSetup=Token2:4294967296", static_cast<ViStatus>(0xBFFA004Cu)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.resource << " " << row.options);
    ViSession vi = 99;
    EXPECT_EQ(wavex4410_InitWithOptions(const_cast<char*>(row.resource), VI_FALSE, VI_FALSE, row.options, &vi),
              row.result);
    EXPECT_EQ(vi, 0u);
    EXPECT_EQ(openSessions(), before);
    Ivi_ClearErrorInfo(0);
  }
}

TEST_F(RealDevice, ACalibrationSessionIsNotOfferedAndLeavesNothing) {
  const std::string before = openSessions();
  ViSession vi = 99;
  EXPECT_EQ(wavex4410_CalStart(const_cast<char*>("Dev1"), "password", &vi), kNotSupported);
  EXPECT_EQ(vi, 0u);
  EXPECT_EQ(openSessions(), before);
}

TEST_F(RealDevice, ReadinessAndReservationOfAKnownDevice) {
  ViBoolean ready = 0;
  EXPECT_EQ(wavex4410_IsDeviceReady(const_cast<char*>("Dev1"), "", &ready), 0);
  EXPECT_EQ(ready, 16);
  ViBoolean reserved = 1;
  char text[256];
  EXPECT_EQ(wavex4410_WiroIsDeviceReserved(const_cast<char*>("Dev1"), "", &reserved, sizeof text, text), 0);
  EXPECT_EQ(reserved, VI_FALSE);
}

}  // namespace
