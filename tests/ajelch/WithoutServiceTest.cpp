#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ajelch/AJELClientImpl.h"
#include "support/zuerr/Exception.h"

namespace {

// This process has no "libzuajel.so": a client is still made, and every call says why the
// service cannot be reached.
TEST(AJELClientWithoutService, RegistrationThrowsTheLoadFailureAndDestructionIsQuiet) {
  std::unique_ptr<ajelch::AJELClientImpl> client(
      new ajelch::AJELClientImpl(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 77));
  try {
    client->registerSession(77);
    FAIL() << "registration without the service succeeded";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(-52005, e.status.code);
    const std::string text = e.status.jsonText();
    EXPECT_NE(
        std::string::npos,
        text.find(R"("zudynlib_debug":{"debug":"failed to zudynlib_load library","path":"libzuajel.so"})"))
        << text;
  }
  std::uint64_t n = 0, d = 0;
  EXPECT_THROW(client->getRefTimestamp(1, 0, &n, &d), zuerr::Exception);
  EXPECT_NO_THROW(client.reset());
}

// A service that lacks one function is no service: every call reports the missing name.
TEST(AJELClientWithoutService, AMissingFunctionIsReportedByEveryCall) {
  void* variant = dlopen(ZU_ZUAJEL_WITHOUT_GETREFTIMESTAMP, RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(nullptr, variant) << dlerror();
  {
    ajelch::AJELClientImpl client(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 77);
    try {
      client.registerSession(77);
      FAIL() << "registration with an incomplete service succeeded";
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(-52005, e.status.code);
      const std::string text = e.status.jsonText();
      EXPECT_NE(
          std::string::npos,
          text.find(
              R"("zudynlib_debug":{"debug":"failed to get symbol","zudynlib_symbol":"zuajel_getRefTimestamp"})"))
          << text;
    }
  }
  dlclose(variant);
}

}  // namespace
