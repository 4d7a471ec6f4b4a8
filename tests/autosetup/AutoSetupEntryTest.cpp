// The first auto-setup request opens the general driver and the engine by name. These programs
// run where "libwavex.so" cannot be found (then the test loads the stand-in itself), or where
// only the stand-in that lacks one name can.
#include "autosetup/AutoSetupEntry.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "ivi.h"
#include "tests/FreshProcess.h"

namespace {

constexpr ViStatus kNotFound = -52005;
constexpr ViStatus kNotSupported = static_cast<ViStatus>(0xBFFA0011u);

struct ErrorInfo {
  ViStatus primary = 0;
  std::string elaboration;
};

ErrorInfo takeErrorInfo(ViSession vi) {
  ErrorInfo info;
  ViChar elaboration[IVI_MAX_MESSAGE_BUF_SIZE] = {};
  Ivi_GetErrorInfo(vi, &info.primary, nullptr, elaboration);
  info.elaboration = elaboration;
  return info;
}

class EngineSessionForEntry {
 public:
  EngineSessionForEntry() { Ivi_SpecificDriverNew("test", "", &vi_); }
  ~EngineSessionForEntry() { Ivi_Dispose(vi_); }
  ViSession vi() const { return vi_; }

 private:
  ViSession vi_ = 0;
};

#ifdef WAVEX_STANDIN_LIBRARY
void missingGeneralDriverFailsEveryRequestUntilItIsThere() {
  EngineSessionForEntry session;
  ASSERT_NE(session.vi(), 0u);
  wavexautosetup::AutoSetupEntry entry;
  for (int request = 0; request < 2; ++request) {
    SCOPED_TRACE(request);
    EXPECT_EQ(entry.autoSetup(session.vi(), 4), kNotFound);
    const ErrorInfo info = takeErrorInfo(session.vi());
    EXPECT_EQ(info.primary, kNotFound);
    EXPECT_EQ(info.elaboration, "libwavex.so: cannot open shared object file: No such file or directory");
    EXPECT_FALSE(entry.hasGeneralDriverBinding());
    EXPECT_FALSE(entry.hasEngineBinding());
  }

  // Once a library of that name is loaded, the next request binds both libraries and runs; the
  // stand-in finds no driver functions in this program, so the run ends with their answer.
  ASSERT_NE(dlopen(WAVEX_STANDIN_LIBRARY, RTLD_NOW | RTLD_GLOBAL), nullptr) << dlerror();
  EXPECT_EQ(entry.getAutoSetup(session.vi(), 4), 0);
  EXPECT_TRUE(entry.hasGeneralDriverBinding());
  EXPECT_TRUE(entry.hasEngineBinding());
  EXPECT_EQ(entry.autoSetup(session.vi(), 4), kNotSupported);
  EXPECT_EQ(takeErrorInfo(session.vi()).primary, kNotSupported);
}

// The stand-in, once loaded, stays in the process.
TEST(AutoSetupEntry, MissingGeneralDriverFailsEveryRequestUntilItIsThere) {
  zutest::expectToPassInAFreshProcess(missingGeneralDriverFailsEveryRequestUntilItIsThere);
}
#endif

#ifdef WAVEX_WITHOUT_ONE_NAME
TEST(AutoSetupEntry, GeneralDriverLackingANameIsRefusedOnEveryRequest) {
  EngineSessionForEntry session;
  wavexautosetup::AutoSetupEntry entry;
  for (int request = 0; request < 2; ++request) {
    SCOPED_TRACE(request);
    EXPECT_EQ(entry.autoSetup(session.vi(), 4), kNotFound);
    const ErrorInfo info = takeErrorInfo(session.vi());
    EXPECT_EQ(info.primary, kNotFound);
    EXPECT_EQ(info.elaboration, std::string(WAVEX_WITHOUT_ONE_NAME) + ": undefined symbol: wavex_ConfigureTriggerGlitch");
    EXPECT_FALSE(entry.hasGeneralDriverBinding());
  }
}
#endif

}  // namespace
