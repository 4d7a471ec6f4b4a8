#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/iviengine/IviEngine.h"

namespace miivi_test {

// A session of the stand-in engine for one test.
class EngineSession {
 public:
  EngineSession() { EXPECT_EQ(zuivi::Ivi_SpecificDriverNew("test", "", &vi_), 0); }
  ~EngineSession() {
    zuivi::Ivi_Dispose(vi_);
    zuivi::Ivi_ClearErrorInfo(0);
  }
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;
  zuivi::ViSession vi() const { return vi_; }

 private:
  zuivi::ViSession vi_ = 0;
};

struct ErrorInfo {
  zuivi::ViStatus primary = 0;
  zuivi::ViStatus secondary = 0;
  std::string elaboration;
};

// The error information of the handle (session 0: the calling thread's), read without clearing.
inline ErrorInfo errorInfo(zuivi::ViSession vi) {
  ErrorInfo info;
  zuivi::Ivi_GetAttributeViInt32(vi, "", 1050101, 0, &info.primary);
  zuivi::Ivi_GetAttributeViInt32(vi, "", 1050102, 0, &info.secondary);
  const zuivi::ViStatus needed = zuivi::Ivi_GetAttributeViString(vi, "", 1050103, 0, 0, nullptr);
  std::vector<char> text(static_cast<std::size_t>(needed > 0 ? needed : 1), '\0');
  if (needed > 0) zuivi::Ivi_GetAttributeViString(vi, "", 1050103, 0, needed, text.data());
  info.elaboration = text.data();
  return info;
}

}  // namespace miivi_test
