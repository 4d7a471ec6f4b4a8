// The desired-value reader and the import reset against a driver library found by name, on a
// session of the stand-in engine.
#include <gtest/gtest.h>

#include <string>

#include "FakeDriverLibrary.h"
#include "ImpexpTestSupport.h"
#include "impexp/ImportResetAttribute.h"
#include "impexp/LiveAttributes.h"
#include "support/iviengine/IviEngine.h"

namespace desired_value_test {

using impexp_test::refusal;

// The code both refusals in AMissingLibraryOrFunctionIsTheLoadersRefusal carry, a missing function
// and an unloadable library.
constexpr std::int32_t kLoaderRefusal = -52005;
// A positive status the driver may return, which the tests expect to be kept as a warning.
constexpr std::int32_t kDriverWarning = 0x3FFA4001;
// As an int32_t this is negative, the status the fake driver returns to refuse a call.
constexpr std::int32_t kDriverError = static_cast<std::int32_t>(0xBFFA4001u);

class DesiredValueReader : public ::testing::Test {
 protected:
  // Each test gets a simulated session and a reset fake script, so calls, statuses and texts of
  // earlier tests are gone.
  void SetUp() override {
    ASSERT_EQ(zuivi::Ivi_SpecificDriverNew("wavex4410", "Simulate=1", &vi), 0);
    wrapper = std::make_unique<miivi::IviWrapper>(vi);
    *fake_script() = FakeDriverScript();
  }
  void TearDown() override {
    zuivi::Ivi_Dispose(vi);
    // Also clears error information kept under session 0, so one test's recorded warning cannot
    // show up in the next.
    zuivi::Ivi_ClearErrorInfo(0);
  }

  zuivi::ViSession vi = 0;
  std::unique_ptr<miivi::IviWrapper> wrapper;
  // Finds the driver's functions by the "fake_" prefix in the library at FAKE_DRIVER_PATH.
  impexp::GetDesiredAttributeHelper reader{FAKE_DRIVER_PATH, "fake_"};
};

TEST_F(DesiredValueReader, AValueIsReadWithTheOptionWordOfTheDesiredValue) {
  fake_script()->int32Value = 42;
  std::int32_t value = 0;
  reader.getViInt32(wrapper.get(), "3", 1250005, &value);
  EXPECT_EQ(value, 42);
  // The trailing 1 is the option word of a desired-value read; the verifying read at the end of an
  // import passes 0 instead.
  EXPECT_EQ(fake_script()->calls, "Int32(" + std::to_string(vi) + ",3,1250005,1)");
}

TEST_F(DesiredValueReader, ADriverWarningKeepsTheValueAndStaysWithTheSession) {
  fake_script()->int32Value = 7;
  fake_script()->status = kDriverWarning;
  std::int32_t value = 0;
  // The value is still delivered and the warning becomes the session's primary error.
  reader.getViInt32(wrapper.get(), "", 1, &value);
  EXPECT_EQ(value, 7);
  zuivi::ViStatus primary = 0, secondary = 0;
  char elaboration[256];
  zuivi::Ivi_GetErrorInfo(vi, &primary, &secondary, elaboration);
  EXPECT_EQ(primary, kDriverWarning);
}

TEST_F(DesiredValueReader, ADriverErrorIsThrownWithItsCodeNamingTheAttribute) {
  fake_script()->status = kDriverError;
  std::int32_t value = 5;
  auto r = refusal([&] { reader.getViInt32(wrapper.get(), "", 1250007, &value); });
  EXPECT_EQ(r.code, kDriverError);
  EXPECT_EQ(r.elaboration,
            impexp_test::raised("error", "impexp/LiveAttributes.cpp", impexp_test::idUsage(1250007)));
  // On a refusal the output variable keeps its old value.
  EXPECT_EQ(value, 5);
  // The driver's own explanation of the refusal, which names its rule, goes along.
  zuivi::Ivi_SetErrorInfo(vi, 0, kDriverError, 0, "Time Per Record must be below 1e6");
  // With channel "2" the elaboration names the channel, which an empty channel leaves out, and it
  // adds the session's error description as a comment.
  r = refusal([&] { reader.getViInt32(wrapper.get(), "2", 1250007, &value); });
  EXPECT_EQ(r.elaboration,
            impexp_test::raised("error", "impexp/LiveAttributes.cpp",
                                impexp_test::idUsage(1250007) + "," +
                                    impexp_test::stringUsage("kUsageTypeChannelName", "2") + "," +
                                    impexp_test::comment("Time Per Record must be below 1e6")));
}

TEST_F(DesiredValueReader, AStringIsReadAfterASizeQuery) {
  std::string value = "old";
  // With an empty text the size query alone is made.
  reader.getViString(wrapper.get(), "", 1, &value);
  EXPECT_EQ(value, "");
  EXPECT_EQ(fake_script()->calls, "String(0)");
  fake_script()->calls.clear();
  fake_script()->text = "/Dev1/PFI0";
  reader.getViString(wrapper.get(), "", 1, &value);
  EXPECT_EQ(value, "/Dev1/PFI0");
  // "/Dev1/PFI0" has 10 characters, so the second read asks for 11, one more for the terminator.
  EXPECT_EQ(fake_script()->calls, "String(0)String(11)");
  fake_script()->sizeStatus = kDriverError;
  // A failing size query is thrown with the driver's code.
  EXPECT_EQ(refusal([&] { reader.getViString(wrapper.get(), "", 1, &value); }).code, kDriverError);
}

TEST_F(DesiredValueReader, AMissingLibraryOrFunctionIsTheLoadersRefusal) {
  void* address = nullptr;
  // The driver offers no pointer-typed read.
  EXPECT_EQ(refusal([&] { reader.getViAddr(wrapper.get(), "", 1, &address); }).code, kLoaderRefusal);
  // Construction with a library that cannot be found does not throw; the loader's refusal comes on
  // the first read.
  impexp::GetDesiredAttributeHelper nowhere("libno-such-driver.so", "fake_");
  std::int32_t value = 0;
  EXPECT_EQ(refusal([&] { nowhere.getViInt32(wrapper.get(), "", 1, &value); }).code, kLoaderRefusal);
}

TEST_F(DesiredValueReader, TheImportResetsOnlyWhenTheDriverAsks) {
  impexp::DriverImportReset reset(wrapper.get(), FAKE_DRIVER_PATH, "fake_");
  // With no import-reset attribute on the session nothing is called.
  reset.beforeFirstWrite();
  EXPECT_EQ(fake_script()->calls, "") << "absent";
  // Added neither user-readable nor user-writable, yet beforeFirstWrite reads it below.
  ASSERT_EQ(zuivi::Ivi_AddAttributeViBoolean(vi, impexp::kAttributeImportReset, "IMPORT_RESET", 0,
                                             zuivi::kValNotUserReadable | zuivi::kValNotUserWritable, nullptr,
                                             nullptr),
            0);
  reset.beforeFirstWrite();
  EXPECT_EQ(fake_script()->calls, "") << "false";
  ASSERT_EQ(zuivi::Ivi_SetAttributeViBoolean(vi, "", impexp::kAttributeImportReset, 0, 1), 0);
  reset.beforeFirstWrite();
  EXPECT_EQ(fake_script()->calls, "Reset(" + std::to_string(vi) + ")");
  // A refused reset is thrown with the driver's code.
  fake_script()->resetStatus = kDriverError;
  EXPECT_EQ(refusal([&] { reset.beforeFirstWrite(); }).code, kDriverError);
}

// After its last write an import reads that attribute as a user would, which has the driver
// verify the settings together; a refusal names the attribute and its channel.
TEST_F(DesiredValueReader, TheImportEndsWithAReadThatVerifies) {
  impexp::DriverImportReset import(wrapper.get(), FAKE_DRIVER_PATH, "fake_");
  import.afterLastWrite({1250009, "3"}, impexp::kTypeViInt32);
  // The verifying read passes option word 0, unlike the desired-value read's 1.
  EXPECT_EQ(fake_script()->calls, "Int32(" + std::to_string(vi) + ",3,1250009,0)");
  fake_script()->calls.clear();
  fake_script()->text = "VAL_IMMEDIATE";
  import.afterLastWrite({1250013, ""}, impexp::kTypeViString);
  // A string verify stops after the size query, even though the driver has text to return.
  EXPECT_EQ(fake_script()->calls, "String(0)");
  zuivi::ViStatus primary = 0, secondary = 0;
  char elaboration[256];
  zuivi::Ivi_GetErrorInfo(vi, &primary, &secondary, elaboration);
  EXPECT_EQ(primary, 0) << "the size a string read answers is no warning";
  fake_script()->status = kDriverError;
  const auto r = refusal([&] { import.afterLastWrite({1250009, "3"}, impexp::kTypeViInt32); });
  EXPECT_EQ(r.code, kDriverError);
  // The refusal names the attribute id and its channel "3".
  EXPECT_EQ(r.elaboration, impexp_test::raised("error", "impexp/LiveAttributes.cpp",
                                               impexp_test::idUsage(1250009) + "," +
                                                   impexp_test::stringUsage("kUsageTypeChannelName", "3")));
  fake_script()->status = kDriverWarning;
  import.afterLastWrite({1250009, "3"}, impexp::kTypeViInt32);
  zuivi::Ivi_GetErrorInfo(vi, &primary, &secondary, elaboration);
  // A warning from the verifying read is not thrown but recorded on the session.
  EXPECT_EQ(primary, kDriverWarning);
}

}  // namespace desired_value_test
