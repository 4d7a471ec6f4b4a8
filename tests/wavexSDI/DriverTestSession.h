// An engine session of the stand-in engine as the driver core expects to find it: the message
// language, the product code and the bitfile path registered as plain attributes.
#ifndef TESTS_WAVEXSDI_DRIVERTESTSESSION_H
#define TESTS_WAVEXSDI_DRIVERTESTSESSION_H

#include <gtest/gtest.h>

#include <string>

#include "ivi.h"

namespace drivertest {

constexpr ViAttr kLanguage = 1199999;
constexpr ViAttr kProductCode = 1100105;
constexpr ViAttr kBitfilePath = 1150375;
constexpr ViInt32 kFourChannelProduct = 0x7790;

class DriverTestSession {
 public:
  explicit DriverTestSession(const char* options = "Simulate=1", ViInt32 productCode = kFourChannelProduct) {
    EXPECT_EQ(Ivi_SpecificDriverNew("wavex4410", options, &vi_), 0);
    EXPECT_EQ(Ivi_AddAttributeViInt32(vi_, kLanguage, "language", 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Ivi_AddAttributeViInt32(vi_, kProductCode, "product", productCode, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Ivi_AddAttributeViString(vi_, kBitfilePath, "bitfile", "", 0, nullptr, nullptr), 0);
  }
  ~DriverTestSession() {
    Ivi_Dispose(vi_);
    Ivi_ClearErrorInfo(0);
  }
  DriverTestSession(const DriverTestSession&) = delete;
  DriverTestSession& operator=(const DriverTestSession&) = delete;

  ViSession vi() const { return vi_; }
  void setLanguage(ViInt32 language) { EXPECT_EQ(Ivi_SetAttributeViInt32(vi_, "", kLanguage, 0, language), 0); }
  void setDescriptor(const char* descriptor) {
    EXPECT_EQ(Ivi_SetAttributeViString(vi_, "", IVI_ATTR_IO_RESOURCE_DESCRIPTOR, 0, descriptor), 0);
  }

  struct ErrorInfo {
    ViStatus primary;
    ViStatus secondary;
    std::string elaboration;
  };
  // Takes the session's error information (and clears it).
  ErrorInfo takeError() {
    ErrorInfo info{0, 0, {}};
    char text[IVI_MAX_MESSAGE_BUF_SIZE] = {};
    Ivi_GetErrorInfo(vi_, &info.primary, &info.secondary, text);
    info.elaboration = text;
    return info;
  }

 private:
  ViSession vi_ = 0;
};

}  // namespace drivertest

#endif
