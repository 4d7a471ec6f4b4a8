// A driver session opened and closed through the driver library's own functions, with readers of
// its attributes and of its error information.
#ifndef TESTS_WAVEXCOMMON_OPENDRIVERSESSION_H
#define TESTS_WAVEXCOMMON_OPENDRIVERSESSION_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wavex4410.h"
#include "wavexSDI/tSDIBaseImpl.h"

namespace drivertest {

// Default options: a simulated session whose driver setup names a four-channel model.
constexpr const char* kSimulatedFourChannels = "Simulate=1,DriverSetup=Model:4410R (4CH)";

// Opens one session in the constructor and closes it in the destructor; copying is deleted so each
// session is closed once.
class OpenDriverSession {
 public:
  explicit OpenDriverSession(ViBoolean reset = VI_FALSE, const char* options = kSimulatedFourChannels) {
    // Opens resource "Sim" with the ID query off and the caller's reset flag. A failing open only
    // fails the expectation, and construction goes on, so callers check opened().
    openStatus_ = wavex4410_InitWithOptions(const_cast<char*>("Sim"), VI_FALSE, reset, options, &vi_);
    EXPECT_EQ(openStatus_, 0);
    // Clears what the open left in the error record, so takeError() sees only what later calls
    // record.
    Ivi_ClearErrorInfo(vi_);
  }
  ~OpenDriverSession() {
    if (vi_ != 0) {
      EXPECT_EQ(wavex4410_close(vi_), 0);
    }
    // Also clears the error record kept under handle 0, so nothing from this test carries into the
    // next one.
    Ivi_ClearErrorInfo(0);
  }
  OpenDriverSession(const OpenDriverSession&) = delete;
  OpenDriverSession& operator=(const OpenDriverSession&) = delete;

  ViSession vi() const { return vi_; }
  // Warnings (positive statuses) still count as opened, but a handle of 0 never does.
  bool opened() const { return openStatus_ >= 0 && vi_ != 0; }

  // The driver object, for what no function of the library shows (the device session's handle).
  wavexsdi::tSDIBaseImpl& object() const {
    ViAddr pointer = VI_NULL;
    // The driver object's address comes back as a ViAddr attribute and is cast to cwavexBase
    // before the downcast to tSDIBaseImpl.
    EXPECT_EQ(Ivi_GetAttributeViAddr(vi_, "", 1100111, 0, &pointer), 0);
    return *static_cast<wavexsdi::tSDIBaseImpl*>(static_cast<wavexcommon::cwavexBase*>(pointer));
  }
  std::uint64_t deviceHandle() const { return object().bridge()->handle(); }

  ViReal64 real(const char* channel, ViAttr id) const {
    // Each reader starts from an unlikely value (-12345, 77, -1), so a failed read also shows as a
    // mismatch in the caller's check. The attribute id goes into the failure message.
    ViReal64 value = -12345.0;
    EXPECT_EQ(wavex4410_GetAttributeViReal64(vi_, channel, id, &value), 0) << id;
    return value;
  }
  ViInt32 int32(const char* channel, ViAttr id) const {
    ViInt32 value = -12345;
    EXPECT_EQ(wavex4410_GetAttributeViInt32(vi_, channel, id, &value), 0) << id;
    return value;
  }
  ViInt64 int64(const char* channel, ViAttr id) const {
    ViInt64 value = -12345;
    EXPECT_EQ(wavex4410_GetAttributeViInt64(vi_, channel, id, &value), 0) << id;
    return value;
  }
  ViBoolean boolean(const char* channel, ViAttr id) const {
    ViBoolean value = 77;
    EXPECT_EQ(wavex4410_GetAttributeViBoolean(vi_, channel, id, &value), 0) << id;
    return value;
  }
  std::string text(const char* channel, ViAttr id) const {
    // Reads into a zeroed 1024-byte buffer, and the returned string ends at its first NUL.
    std::vector<char> value(1024, '\0');
    EXPECT_EQ(wavex4410_GetAttributeViString(vi_, channel, id, static_cast<ViInt32>(value.size()), value.data()), 0)
        << id;
    return value.data();
  }
  ViInt32 state() const {
    ViInt32 value = -1;
    EXPECT_EQ(wavex4410_GetSessionState(vi_, VI_NULL, &value), 0);
    return value;
  }

  struct ErrorInfo {
    ViStatus primary;
    ViStatus secondary;
    std::string elaboration;
  };
  // Takes the session's error information (and clears it).
  ErrorInfo takeError() const {
    ErrorInfo info{0, 0, {}};
    char text[1024] = {};
    wavex4410_GetErrorInfo(vi_, &info.primary, &info.secondary, text);
    info.elaboration = text;
    return info;
  }

 private:
  ViSession vi_ = 0;
  ViStatus openStatus_ = 0;
};

}  // namespace drivertest

#endif
