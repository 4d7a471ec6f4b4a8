// A session of the stand-in engine for one test, disposed at the end of it.
#ifndef TESTS_PLATFORM_IVI_SUPPORT_H
#define TESTS_PLATFORM_IVI_SUPPORT_H

#include <gtest/gtest.h>

#include <string>

#include "ivi.h"

namespace ivitest {

class EngineSession {
 public:
  // vi_ starts at 0, so the destructor skips disposal when no handle was written.
  explicit EngineSession(const char* options = "") { status_ = Ivi_SpecificDriverNew("test", options, &vi_); }
  ~EngineSession() {
    if (vi_ != 0) Ivi_Dispose(vi_);
    // This clears the thread's session-0 record so one test's leftover error cannot reach the next
    // test on the same thread.
    Ivi_ClearErrorInfo(0);
  }
  // Copying is forbidden because a copy would dispose the same handle twice.
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  ViSession vi() const { return vi_; }
  ViStatus status() const { return status_; }

 private:
  ViSession vi_ = 0;
  ViStatus status_ = 0;
};

inline std::string readString(ViSession vi, ViConstString channel, ViAttr id) {
  // The buffer is zeroed and 512 bytes long; the returned string ends at the first NUL.
  char buffer[512] = {};
  EXPECT_EQ(Ivi_GetAttributeViString(vi, channel, id, 0, sizeof buffer, buffer), VI_SUCCESS);
  return buffer;
}

inline ViBoolean readBoolean(ViSession vi, ViAttr id) {
  // The value starts at 2, neither VI_TRUE nor VI_FALSE, so a read that never writes stands out.
  ViBoolean value = 2;
  EXPECT_EQ(Ivi_GetAttributeViBoolean(vi, "", id, 0, &value), VI_SUCCESS);
  return value;
}

inline ViInt32 readInt32(ViSession vi, ViConstString channel, ViAttr id) {
  // The value starts at -7, a distinctive number, so a read that never writes is visible in the
  // failure.
  ViInt32 value = -7;
  EXPECT_EQ(Ivi_GetAttributeViInt32(vi, channel, id, 0, &value), VI_SUCCESS);
  return value;
}

}  // namespace ivitest

#endif
