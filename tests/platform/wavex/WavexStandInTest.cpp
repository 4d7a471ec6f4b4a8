// The general-driver stand-in, loaded by name as the driver loads it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "wavex.h"

TEST(WavexStandIn, LogsCallsAndAnswersTheSetResults) {
  void* library = dlopen(WAVEX_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto allocate = reinterpret_cast<decltype(&wavex_AllocateServer)>(dlsym(library, "wavex_AllocateServer"));
  auto freeServer = reinterpret_cast<decltype(&wavex_FreeServer)>(dlsym(library, "wavex_FreeServer"));
  auto revoke = reinterpret_cast<decltype(&wavex_RevokeControl)>(dlsym(library, "wavex_RevokeControl"));
  ASSERT_TRUE(allocate && freeServer && revoke);
  // Clears the call log and any set results, so earlier tests cannot leak into this one.
  wavexStandIn_Reset();
  // Only wavex_FreeServer answers -7; the other functions keep answering 0.
  wavexStandIn_SetResult("wavex_FreeServer", -7);
  EXPECT_EQ(allocate("Dev1", 3), 0);
  EXPECT_EQ(freeServer(3), -7);
  // Starts at 9 so that the 0 afterwards shows the function wrote its output.
  uint16_t revoked = 9;
  EXPECT_EQ(revoke(3, &revoked, 0), 0);
  EXPECT_EQ(revoked, 0);
  // Each call is logged as its name followed by its arguments separated by spaces, one line per
  // call.
  EXPECT_EQ(std::string(wavexStandIn_CallLog()),
            "wavex_AllocateServer Dev1 3\nwavex_FreeServer 3\nwavex_RevokeControl 3 0\n");
  wavexStandIn_Reset();
  // After a reset the set result is gone and wavex_FreeServer answers 0 again.
  EXPECT_EQ(freeServer(3), 0);
  dlclose(library);
}
