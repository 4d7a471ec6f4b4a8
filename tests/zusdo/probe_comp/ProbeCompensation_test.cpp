#include "zusdo/probe_comp/ProbeCompensation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rocout/ThrownStatus.h"
#include "rocout/ZurocoapiStandIn.h"
#include "rocout/session/RoCoSession.h"
#include "tests/zusdo/RecordingHardware.h"

namespace {

using Log = std::vector<std::string>;

// The probe compensation of Dev1 (Source9 to PFI1) over a real route-control session on the
// stand-in; the hardware's calls are written into the stand-in's log, so that one log shows
// the order of both.
class ProbeCompensationTest : public testing::Test {
 protected:
  // Routing every hardware call through standIn.note puts the hardware's calls in the same log as
  // the library calls; takeLog then empties that log, so each test starts with nothing from the
  // fixture's own setup.
  ProbeCompensationTest() {
    hardware.onCall = [this](const std::string& name) { standIn.note("hardware " + name); };
    session.resetTerminal("/Dev1/PFI7", "default");  // creates the library session s1
    standIn.takeLog();
  }

  static Log join(std::initializer_list<Log> parts) {
    Log all;
    for (const Log& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }

  // The switch logs the same entry whether it turns the signal on or off; which it was is read
  // from probeCompensationEnables.
  const Log kSwitch = {"hardware enableProbeCompensation"};
  const Log kCalculate = {"RouteAttributes_new -> a1", "RouteAttributes_setCalculationTargetState a1 2",
                          "calculateRoute s1 /Dev1/Source9 /Dev1/PFI1 a1"};
  const Log kRelease = {"unprogramRoute s1 1", "unreserveRoute s1 1", "resetTerminal s1 /Dev1/PFI1 default"};
  // Bringing the route back reserves and programs route 1 again without calculating it anew.
  const Log kBringBack = {"reserveRoute s1 1", "programRoute s1 1"};

  rocouttest::ZurocoapiStandIn standIn;
  rocout::RoCoSession session;
  zusdo_test::RecordingHardware hardware;
  std::unique_ptr<zusdo::ProbeCompensation> probe =
      std::make_unique<zusdo::ProbeCompensation>(&hardware, &session, "Dev1", "PFI1", "Source9");
};

TEST_F(ProbeCompensationTest, ConstructionTouchesNothing) {
  EXPECT_EQ(standIn.takeLog(), Log{});
  EXPECT_TRUE(hardware.calls.empty());
}

TEST_F(ProbeCompensationTest, EnableSwitchesOnThenRoutes) {
  probe->enable();
  EXPECT_EQ(standIn.takeLog(), join({kSwitch, kCalculate}));
  EXPECT_EQ(standIn.routeState(1), 3);
  // Enabled already: the route stays as it is.
  probe->enable();
  EXPECT_EQ(standIn.takeLog(), kSwitch);
  EXPECT_EQ(hardware.probeCompensationEnables, (std::vector<bool>{true, true}));
}

TEST_F(ProbeCompensationTest, DisableReleasesThenSwitchesOffAndEnableBringsTheRouteBack) {
  probe->enable();
  standIn.takeLog();
  probe->disable();
  EXPECT_EQ(standIn.takeLog(), join({kRelease, kSwitch}));
  probe->enable();
  EXPECT_EQ(standIn.takeLog(), join({kSwitch, kBringBack}));
  EXPECT_EQ(hardware.probeCompensationEnables, (std::vector<bool>{true, false, true}));
}

TEST_F(ProbeCompensationTest, DisableBeforeEnableOnlySwitchesOff) {
  probe->disable();
  EXPECT_EQ(standIn.takeLog(), kSwitch);
  EXPECT_EQ(hardware.probeCompensationEnables, std::vector<bool>{false});
}

TEST_F(ProbeCompensationTest, BitfileWithoutTheSignalStillRoutes) {
  hardware.probeCompensationAvailable = false;
  probe->enable();
  EXPECT_EQ(standIn.takeLog(), join({kSwitch, kCalculate}));
}

TEST_F(ProbeCompensationTest, FailuresOfEnableReachTheCaller) {
  hardware.onCall = [](const std::string&) {
    zuerr::Status status;
    status.setCode(-52007);
    throw zuerr::Exception(status);
  };
  EXPECT_EQ(rocouttest::thrownBy([&] { probe->enable(); }).code, -52007);
  // The throwing hardware call writes nothing, because the replaced onCall never notes it, and no
  // route call follows it.
  EXPECT_EQ(standIn.takeLog(), Log{});

  // A route failure leaves the signal switched on.
  hardware.onCall = nullptr;
  standIn.injectFailure("calculateRoute", -251060);
  EXPECT_EQ(rocouttest::thrownBy([&] { probe->enable(); }).code, -251060);
  // Only one true was recorded: the first enable, whose hardware call threw, added no entry.
  EXPECT_EQ(hardware.probeCompensationEnables, std::vector<bool>{true});
}

TEST_F(ProbeCompensationTest, DestructionWhileEnabledReleasesAndSwitchesOffQuietly) {
  probe->enable();
  standIn.takeLog();
  probe.reset();
  EXPECT_EQ(standIn.takeLog(),
            join({kRelease, kSwitch, {"destroyRoute s1 1", "RouteAttributes_destroy a1"}}));
  EXPECT_EQ(hardware.probeCompensationEnables, (std::vector<bool>{true, false}));

  // Failures on the way are not reported.
  probe = std::make_unique<zusdo::ProbeCompensation>(&hardware, &session, "Dev1", "PFI1", "Source9");
  probe->enable();
  standIn.takeLog();
  standIn.injectFailure("unreserveRoute", -251061);
  hardware.onCall = [](const std::string&) {
    zuerr::Status status;
    status.setCode(-52007);
    throw zuerr::Exception(status);
  };
  probe.reset();
  // The second probe made route 2 and attributes a2. After unreserveRoute fails, resetTerminal is
  // skipped and the throwing switch leaves no entry, yet the route and its attributes are still
  // destroyed and nothing escapes the destructor.
  EXPECT_EQ(standIn.takeLog(), (Log{"unprogramRoute s1 2", "unreserveRoute s1 2", "destroyRoute s1 2",
                                    "RouteAttributes_destroy a2"}));
  EXPECT_EQ(standIn.liveAttributes(), 0u);
}

}  // namespace
