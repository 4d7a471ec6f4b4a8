#include <gtest/gtest.h>

#include "ivi.h"
#include "support/zuerr/Status.h"
#include "zusdo/tando/clientLockController.h"

namespace {

// The engine is linked: loading "libivi.so" by name finds it.
struct ClientLockController : ::testing::Test {
  void SetUp() override {
    controller.initialize();
    ASSERT_TRUE(controller.isValid());
    ASSERT_EQ(VI_SUCCESS, Ivi_SpecificDriverNew("test", "", &vi));
  }
  void TearDown() override { Ivi_Dispose(vi); }

  zusdo::clientLockController controller;
  ViSession vi = 0;
};

TEST_F(ClientLockController, LocksAndUnlocksTheIviSession) {
  const ajelch::SessionLockPair& pair = controller.callbacks();
  ASSERT_EQ(&zusdo::clientLockController::lockSession, pair.lock);
  zuerr::Status status;
  bool locked = false;
  pair.lock(vi, &locked, &status);
  EXPECT_TRUE(locked);
  pair.unlock(vi, &status);
  EXPECT_EQ(0, status.code);
}

// Only a lock that the engine took is reported as taken.
TEST_F(ClientLockController, ReportsALockOnlyWhenTheEngineTookIt) {
  zuerr::Status status;
  bool locked = true;
  zusdo::clientLockController::lockSession(0, &locked, &status);
  EXPECT_FALSE(locked);
  EXPECT_EQ(0, status.code);

  locked = true;
  zusdo::clientLockController::lockSession(vi + 1000, &locked, &status);
  EXPECT_FALSE(locked);
  EXPECT_EQ(IVI_ERROR_INVALID_SESSION_HANDLE, status.code);

  locked = true;
  zusdo::clientLockController::lockSession(vi, &locked, &status);
  EXPECT_FALSE(locked) << "an error already held takes no lock";
  zusdo::clientLockController::unlockSession(vi, &status);
  EXPECT_EQ(IVI_ERROR_INVALID_SESSION_HANDLE, status.code);
}

// Handle 0 is no IVI session: unlocking it answers 0 and never reaches the engine, which would
// refuse the handle and record an error for the thread.
TEST_F(ClientLockController, UnlockingHandleZeroAnswersZeroWithoutTheEngine) {
  ASSERT_EQ(VI_SUCCESS, Ivi_GetErrorInfo(0, nullptr, nullptr, nullptr));
  zuerr::Status status;
  zusdo::clientLockController::unlockSession(0, &status);
  EXPECT_EQ(0, status.code);
  ViStatus primary = -1;
  ASSERT_EQ(VI_SUCCESS, Ivi_GetErrorInfo(0, &primary, nullptr, nullptr));
  EXPECT_EQ(0, primary);
  // The engine itself refuses the handle, so the answer above did not come from it.
  EXPECT_EQ(IVI_ERROR_INVALID_SESSION_HANDLE, Ivi_UnlockSession(0, nullptr));
}

}  // namespace
