// wavex4410_aux_Initialize and wavex4410_aux_Close on sessions of the stand-in engine, with the
// library's registry in reach.
#include <gtest/gtest.h>

#include <clocale>

#include "impexp/ImportExportSession.h"
#include "support/iviengine/IviEngine.h"
#include "support/zuapal/zuapalerr.h"
#include "support/zumxl/Languages.h"
#include "wavex4410_aux.h"

namespace {

// Status that wavex4410_aux_Close returns for a handle the library's registry does not hold; the
// tests also find it in session 0's error information.
constexpr std::int32_t kInvalidSession = static_cast<std::int32_t>(0xBFFA1190u);

// An engine session as the driver leaves it before it calls wavex4410_aux_Initialize.
struct DriverSession {
  zuivi::ViSession vi = 0;
  // The default options are what the option string in InitializeRegistersTheSessionDescription
  // starts with. Passing withProductCode as false leaves out attribute 1100105, so Initialize's
  // read of it fails.
  explicit DriverSession(const char* options = "Simulate=1,RangeCheck=0,Cache=1", bool withProductCode = true,
                         const char* resource = "PXI1Slot2") {
    EXPECT_EQ(zuivi::Ivi_SpecificDriverNew("wavex4410", options, &vi), 0);
    if (withProductCode) {
      // 0x7794 is the value the registered description later reports as devices[0].modelNumber.
      EXPECT_EQ(zuivi::Ivi_AddAttributeViInt32(vi, 1100105, "PRODUCT_CODE", 0x7794, 0, nullptr, nullptr, nullptr), 0);
    }
    // Starts at 0; tests set attribute 1199999 to pick the language the registered session
    // reports.
    EXPECT_EQ(zuivi::Ivi_AddAttributeViInt32(vi, 1199999, "LANGUAGE", 0, 0, nullptr, nullptr, nullptr), 0);
    // This becomes both the description's resourceName and the alias of its one device.
    EXPECT_EQ(zuivi::Ivi_SetAttributeViString(vi, "", 1050304, 0, resource), 0);
  }
  // Close runs even when Initialize never ran or the handle is already closed, and its
  // kInvalidSession result is ignored. Clearing session 0 afterwards keeps that refusal out of the
  // next test's checks on session 0.
  ~DriverSession() {
    wavex4410_aux_Close(vi);
    zuivi::Ivi_Dispose(vi);
    zuivi::Ivi_ClearErrorInfo(0);
  }
};

// Reads attribute 1050101 of session 0, where a refusal by the library is recorded; tests compare
// it with the status just returned.
zuivi::ViStatus nullSessionError() {
  zuivi::ViInt32 primary = 0;
  zuivi::Ivi_GetAttributeViInt32(0, "", 1050101, 0, &primary);
  return primary;
}

TEST(AuxSession, InitializeRegistersTheSessionDescription) {
  DriverSession driver;
  ASSERT_EQ(zuivi::Ivi_SetAttributeViString(driver.vi, "", 1050007, 0, "Model:5110"), 0);
  ASSERT_EQ(wavex4410_aux_Initialize(driver.vi), 0);
  const auto session = std::static_pointer_cast<impexp_auxTemplate::ImportExportSession>(
      impexp::getImportExportSession(driver.vi));
  const impexp::SessionDescription& d = session->getSessionDescription();
  EXPECT_EQ(d.resourceName, "PXI1Slot2");
  EXPECT_EQ(d.channels, "");
  // Initialize appends ",DriverSetup=" and the value of attribute 1050007 to the session's
  // options.
  EXPECT_EQ(d.optionString, "Simulate=1,RangeCheck=0,Cache=1,DriverSetup=Model:5110");
  ASSERT_EQ(d.devices.size(), 1u);
  EXPECT_EQ(d.devices[0].alias, "PXI1Slot2");
  EXPECT_EQ(d.devices[0].modelNumber, 0x7794);
  EXPECT_EQ(d.formatVersion, 1);
  EXPECT_EQ(d.oldestCompatibleFormatVersion, 1);
  EXPECT_FALSE(session->getFlag());
  EXPECT_EQ(session->getIviWrapper()->getSession(), driver.vi);

  // A second initialisation keeps the first session.
  ASSERT_EQ(wavex4410_aux_Initialize(driver.vi), 0);
  // The second Initialize returns 0 and the registry still holds the same pointer, so a registered
  // session is not replaced.
  EXPECT_EQ(impexp::getImportExportSession(driver.vi), session);
}

TEST(AuxSession, OptionStringWithAnEmptyDriverSetupAndTheLanguage) {
  const struct {
    std::int32_t stored;
    std::int32_t language;
  } languages[] = {{0, 0}, {5, 5}, {3, 3}, {6, 0}, {255, 0}, {-1, 0}};
  for (const auto& row : languages) {
    SCOPED_TRACE(row.stored);
    DriverSession driver("Simulate=0,RangeCheck=1,Cache=1");
    ASSERT_EQ(zuivi::Ivi_SetAttributeViInt32(driver.vi, "", 1199999, 0, row.stored), 0);
    ASSERT_EQ(wavex4410_aux_Initialize(driver.vi), 0);
    const auto session = std::static_pointer_cast<impexp_auxTemplate::ImportExportSession>(
        impexp::getImportExportSession(driver.vi));
    // With 1050007 never set, DriverSetup is still appended, with an empty value.
    EXPECT_EQ(session->getSessionDescription().optionString, "Simulate=0,RangeCheck=1,Cache=1,DriverSetup=");
    EXPECT_EQ(session->getLanguage(), row.language);
  }
}

TEST(AuxSession, CloseRemovesTheSessionAndRefusesUnknownHandlesForSessionZero) {
  DriverSession driver;
  ASSERT_EQ(wavex4410_aux_Initialize(driver.vi), 0);
  EXPECT_EQ(wavex4410_aux_Close(driver.vi), 0);
  zuivi::Ivi_ClearErrorInfo(0);
  // The registry no longer holds the handle after the first close.
  EXPECT_EQ(wavex4410_aux_Close(driver.vi), kInvalidSession);
  EXPECT_EQ(nullSessionError(), kInvalidSession);
  EXPECT_EQ(wavex4410_aux_Close(0xFFFFFFFFu), kInvalidSession);
}

TEST(AuxSession, AMissingProductCodeReportsTheEnginesErrorAndRegistersNothing) {
  DriverSession driver("Simulate=1", false);
  zuivi::Ivi_ClearErrorInfo(0);
  // Initialize fails on the product-code read and returns the engine's own status, which also
  // lands in session 0.
  const std::int32_t rc = wavex4410_aux_Initialize(driver.vi);
  EXPECT_EQ(rc, static_cast<std::int32_t>(0xBFFA000Cu));
  EXPECT_EQ(nullSessionError(), rc);
  // A failed Initialize left nothing in the registry to close.
  EXPECT_EQ(wavex4410_aux_Close(driver.vi), kInvalidSession);
}

TEST(AuxSession, ResourceNamesAreStoredAsUtf8) {
  // mbsToUtf8 depends on LC_CTYPE: under "C" the same é bytes are refused, as the last check of
  // MultibyteConversion shows.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  DriverSession driver("Simulate=1", true, "Dev\xc3\xa9");
  ASSERT_EQ(wavex4410_aux_Initialize(driver.vi), 0);
  const auto session = std::static_pointer_cast<impexp_auxTemplate::ImportExportSession>(
      impexp::getImportExportSession(driver.vi));
  EXPECT_EQ(session->getSessionDescription().resourceName, "Dev\xc3\xa9");
  std::setlocale(LC_CTYPE, "C");
}

TEST(AuxSession, MultibyteConversion) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  std::string out = "kept";
  // A null input returns 0 and leaves out as it was.
  EXPECT_EQ(impexp::mbsToUtf8(nullptr, false, out), 0);
  EXPECT_EQ(out, "kept");
  EXPECT_EQ(impexp::mbsToUtf8("", false, out), 0);
  // With the flag true, "abc" converts, but the two-byte é returns -52002. With it false, text of
  // one- to four-byte characters comes through unchanged.
  EXPECT_EQ(impexp::mbsToUtf8("abc", true, out), 0);
  EXPECT_EQ(out, "abc");
  EXPECT_EQ(impexp::mbsToUtf8("\xc3\xa9", true, out), -52002);
  EXPECT_EQ(impexp::mbsToUtf8("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", false, out), 0);
  EXPECT_EQ(out, "a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
  // A lone 0xFF byte is no valid character and returns -52027.
  EXPECT_EQ(impexp::mbsToUtf8("\xff", false, out), -52027);
  std::setlocale(LC_CTYPE, "C");
  EXPECT_EQ(impexp::mbsToUtf8("\xc3\xa9", false, out), -52027);
}

// The shared support code takes its component from the library it is built into.
TEST(AuxSession, SupportCodeRaisesInTheLibrarysName) {
  zuerr::Status status;
  // 99 is refused as an invalid parameter.
  zuxlator_languageDirName(99, &status);
  EXPECT_EQ(status.code, zuapalerr_invalidParameter);
  EXPECT_NE(std::string(status.jsonText()).find("\"component\":\"wavex4410_aux\""), std::string::npos);
}

}  // namespace
