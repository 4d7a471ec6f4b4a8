/*
 * Checks TandoControllerImpl, which drives the session state machine for the service. The fixture
 * wires it to SessionPolicyFixture's transition and hardware-done, a SynchronizedFlag and a
 * TimeCoordinator. initiate sets the flag before running the transitions to Running, and
 * coordinates time only when they succeed. prepareForInitiate commits, and isAcquisitionDone asks
 * the hardware. Each call does nothing when the Status already holds an error.
 */
#include <gtest/gtest.h>

#include "tests/zusdo/SessionPolicyFixture.h"
#include "zusdo/attributes/PlainAttribute.h"
#include "zusdo/session/RangeTableAttributes.h"
#include "zusdo/tando/TandoControllerImpl.h"
#include "zusdo/tando/TimeCoordinator.h"

namespace {

struct TandoController : ::testing::Test {
  zusdo_test::SessionPolicyFixture f;
  zusdo::PlainAttribute<double> period{f.registry, 1150512, 4.0e-9, nullptr, nullptr};
  zusdo::PlainAttribute<long> counter{f.registry, 1150511, 250, nullptr, nullptr};
  zusdo::SynchronizedFlag flag{f.registry};
  zusdo::TimeCoordinator coordinator{f.registry};
  boost::mutex sessionMutex;
  zusdo::TandoControllerImpl controller{&f.transition, &f.hardwareDone, &flag, &coordinator, &sessionMutex};
};

TEST_F(TandoController, InitiateSetsTheFlagRunsTheSessionAndCoordinatesTime) {
  f.enterState(amiss::Verified);
  zuerr::Status status;
  // From Verified, initiate runs the commit and initiate steps in that order.
  controller.initiate(&status);
  EXPECT_EQ(0, status.code);
  EXPECT_TRUE(flag.flag.attribute.getDesired());
  EXPECT_EQ(amiss::Running, f.transition.getState());
  EXPECT_EQ((std::vector<std::string>{"commit", "initiate"}), f.delegate.calls);
  EXPECT_TRUE(coordinator.isCoordinated());
}

TEST_F(TandoController, AFailedInitiateKeepsTheFlagAndCoordinatesNothing) {
  f.enterState(amiss::Committed);
  // The initiate step fails: the flag, set before the step ran, stays set, and time is not
  // coordinated.
  f.delegate.failing = {"initiate"};
  zuerr::Status status;
  controller.initiate(&status);
  EXPECT_EQ(amiss_test::stepCode("initiate"), status.code);
  EXPECT_TRUE(flag.flag.attribute.getDesired());
  EXPECT_FALSE(coordinator.isCoordinated());
}

TEST_F(TandoController, PrepareCommitsAndDoneAsksTheHardware) {
  f.enterState(amiss::Idle);
  zuerr::Status status;
  controller.prepareForInitiate(&status);
  EXPECT_EQ(amiss::Committed, f.transition.getState());
  f.hardwareDone.done = false;
  EXPECT_FALSE(controller.isAcquisitionDone(&status));
  f.hardwareDone.done = true;
  EXPECT_TRUE(controller.isAcquisitionDone(&status));
  EXPECT_EQ(0, status.code);

  zuerr::Status failed;
  failed.setCode(-1);
  // The hardware's ask count must not move while the status holds an error, and neither the state
  // nor the flag may change.
  const int asked = f.hardwareDone.asked;
  EXPECT_FALSE(controller.isAcquisitionDone(&failed));
  controller.initiate(&failed);
  EXPECT_EQ(asked, f.hardwareDone.asked);
  EXPECT_EQ(amiss::Committed, f.transition.getState());
  EXPECT_FALSE(flag.flag.attribute.getDesired());
}

}  // namespace
