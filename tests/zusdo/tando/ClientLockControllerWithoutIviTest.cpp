#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "support/zuerr/Status.h"
#include "zusdo/tando/clientLockController.h"

namespace {

// This process starts without the IVI engine on its path: a session made then cannot hand the
// service a lock pair; one made after the engine became loadable binds it.
TEST(ClientLockControllerWithoutIvi, BindsTheEngineOnceItCanBeLoaded) {
  zusdo::clientLockController early;
  early.initialize();
  EXPECT_FALSE(early.isValid());
  EXPECT_EQ(nullptr, early.callbacks().lock);
  EXPECT_EQ(nullptr, early.callbacks().unlock);

  zuerr::Status status;
  bool locked = true;
  zusdo::clientLockController::lockSession(5, &locked, &status);
  EXPECT_FALSE(locked);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA9170u), status.code);
  const std::string text = status.jsonText();
  EXPECT_NE(
      std::string::npos,
      text.find(
          R"({"type":"usage","usage":"kUsageTypeLibraryName","value":"libivi.so","value_type":"string"})"))
      << text;

  void* engine = dlopen(IVI_ENGINE_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
  ASSERT_NE(nullptr, engine) << dlerror();
  zusdo::clientLockController later;
  later.initialize();
  EXPECT_TRUE(later.isValid());
  EXPECT_NE(nullptr, later.callbacks().lock);
  dlclose(engine);
}

}  // namespace
