#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/zuerr/Status.h"
#include "tests/FreshProcess.h"
#include "tests/zusdo/RecordingHardware.h"
#include "tests/zusdo/expert/RecordingRouteControl.h"
#include "zuajel.h"
#include "zusdo/session/ModelSessions.h"
#include "zusdo/tando/clientLockController.h"

namespace {

std::unique_ptr<zu4410API::ZephralSession> openSession(std::int32_t iviSession) {
  return std::make_unique<zu4410API::ZephralSession>(std::make_shared<zusdo_test::RecordingHardware>(),
                                                     std::make_shared<zusdo_test::RecordingRouteControl>(),
                                                     "PXI1Slot2", "Dev1", "Dev1", iviSession);
}

// A process that starts without the IVI engine on its path: a session made then cannot hand the
// service a lock pair and does not register; one made after the engine became loadable binds
// it and registers.
void bindsTheEngineOnceItCanBeLoaded() {
  zuajelStandIn_reset();
  openSession(77).reset();
  EXPECT_EQ(0u, zuajelStandIn_callCount());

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
  std::unique_ptr<zu4410API::ZephralSession> session = openSession(78);
  EXPECT_TRUE(zuajelStandIn_isRegistered(78));
  session.reset();
  EXPECT_EQ(2u, zuajelStandIn_callCount());
  dlclose(engine);
}

// The engine, once loaded, stays in the process.
TEST(ClientLockControllerWithoutIvi, BindsTheEngineOnceItCanBeLoaded) {
  zutest::expectToPassInAFreshProcess(bindsTheEngineOnceItCanBeLoaded);
}

}  // namespace
