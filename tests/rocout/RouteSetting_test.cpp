/*
 * Tests RouteSetting, which keeps routes from one source terminal to a list of destination
 * terminals of device Dev1, by reading the call log of the route-control library after each step.
 * Setting the source or the destinations logs nothing; only apply, releaseAll and destruction
 * reach the library. Routes are kept per source and per destination key, so a route that was
 * released is reserved and programmed again instead of being calculated anew. Route ids and
 * attribute names a<n> count up from 1 in the order the library hands them out, which is why the
 * expected logs can name them.
 */
#include "rocout/RouteSetting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rocout/ThrownStatus.h"
#include "rocout/ZurocoapiStandIn.h"
#include "rocout/session/RoCoSession.h"
#include "rocout/session/RoCoSessionNull.h"

namespace {

using Log = std::vector<std::string>;

// A route setting of the device Dev1 over a real route-control session on the stand-in. The
// library session (s1) is created before each test, so that the logs show the routes only.
class RouteSettingTest : public testing::Test {
 protected:
  // standIn is declared before session, so the library is loaded before the session looks it up by
  // name; setting is declared last, so it is destroyed before the session it points to.
  RouteSettingTest() {
    // A call made only to open library session s1 here; taking the log afterwards keeps that
    // opening out of every test's expectations.
    session.resetTerminal("/Dev1/PFI7", "default");
    standIn.takeLog();
  }

  // The calls that give a new route from Source9 to the terminal, as attributes a<n>.
  static Log calculation(const std::string& source, const std::string& terminal, int attributes) {
    const std::string a = "a" + std::to_string(attributes);
    return {"RouteAttributes_new -> " + a, "RouteAttributes_setCalculationTargetState " + a + " 2",
            "calculateRoute s1 /Dev1/" + source + " /Dev1/" + terminal + " " + a};
  }
  // A full release gives the route up in three steps: unprogram, unreserve, then put the terminal
  // back to its default.
  static Log release(int id, const std::string& terminal) {
    const std::string ids = std::to_string(id);
    return {"unprogramRoute s1 " + ids, "unreserveRoute s1 " + ids,
            "resetTerminal s1 /Dev1/" + terminal + " default"};
  }
  // The reverse of a release without recalculation: the same id is reserved and programmed again,
  // and no new attributes object is made.
  static Log bringBack(int id) {
    const std::string ids = std::to_string(id);
    return {"reserveRoute s1 " + ids, "programRoute s1 " + ids};
  }
  // Concatenates the parts in the order given, so an expected log reads in the order the calls are
  // made.
  static Log join(std::initializer_list<Log> parts) {
    Log all;
    for (const Log& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  }

  rocouttest::ZurocoapiStandIn standIn;
  rocout::RoCoSession session;
  std::unique_ptr<rocout::RouteSetting> setting = std::make_unique<rocout::RouteSetting>(&session, "Dev1");
};

// The two setters alone leave the log empty; the work waits for apply.
TEST_F(RouteSettingTest, FollowsAChangeOfTheDestinationList) {
  setting->setSourceTerminal("Source9");
  setting->setDestinationTerminals("PFI0,PFI1");
  EXPECT_EQ(standIn.takeLog(), Log{});
  setting->apply();
  EXPECT_EQ(standIn.takeLog(), join({calculation("Source9", "PFI0", 1), calculation("Source9", "PFI1", 2)}));
  EXPECT_EQ(standIn.routeState(1), 3);
  EXPECT_EQ(standIn.routeState(2), 3);

  // Of the new list only PFI2 is new and only PFI0 is gone: route 1 (PFI0) is released before PFI2
  // gets route 3 from attributes a3, and route 2 (PFI1) is not touched.
  setting->setDestinationTerminals("PFI1,PFI2");
  setting->apply();
  EXPECT_EQ(standIn.takeLog(), join({release(1, "PFI0"), calculation("Source9", "PFI2", 3)}));
  EXPECT_EQ(standIn.routeState(1), 1);
  EXPECT_EQ(standIn.routeState(2), 3);
  EXPECT_EQ(standIn.routeState(3), 3);

  // Applying again changes nothing.
  setting->apply();
  EXPECT_EQ(standIn.takeLog(), Log{});
}

// The list names PFI1 first, yet PFI0 gets route 1, because destinations are taken in the order of
// their keys.
TEST_F(RouteSettingTest, ReleasedRoutesComeBackWithoutRecalculation) {
  setting->setSourceTerminal("Source9");
  setting->setDestinationTerminals("PFI1,PFI0");
  setting->apply();
  standIn.takeLog();

  setting->releaseAll();
  // Routes go by their keys, whatever the order of the list.
  EXPECT_EQ(standIn.takeLog(), join({release(1, "PFI0"), release(2, "PFI1")}));
  // A second release finds nothing still programmed and makes no call.
  setting->releaseAll();
  EXPECT_EQ(standIn.takeLog(), Log{});

  setting->apply();
  EXPECT_EQ(standIn.takeLog(), join({bringBack(1), bringBack(2)}));
  EXPECT_EQ(standIn.routeState(1), 3);
  EXPECT_EQ(standIn.routeState(2), 3);
}

// The destinations are set before the source, which the setters allow in either order.
TEST_F(RouteSettingTest, RoutesOfAnEarlierSourceAreReleasedAndBroughtBack) {
  setting->setDestinationTerminals("PFI1");
  setting->setSourceTerminal("PXI_Trig0");
  setting->apply();
  setting->setSourceTerminal("PXI_Trig1");
  setting->apply();
  setting->setSourceTerminal("PXI_Trig0");
  setting->apply();
  // Switching to PXI_Trig1 releases route 1 and calculates route 2; switching back releases route
  // 2 and brings route 1 back, so routes of an earlier source are kept, not destroyed.
  EXPECT_EQ(standIn.takeLog(), join({calculation("PXI_Trig0", "PFI1", 1), release(1, "PFI1"),
                                     calculation("PXI_Trig1", "PFI1", 2), release(2, "PFI1"), bringBack(1)}));
  // The routed source is reported as its key: qualified with the device and case-folded.
  EXPECT_EQ(setting->routedSourceKey(), "/dev1/pxi_trig0");
}

TEST_F(RouteSettingTest, SourceDifferingOnlyInCaseKeepsItsRoutes) {
  setting->setSourceTerminal("Source9");
  setting->setDestinationTerminals("PFI1");
  setting->apply();
  standIn.takeLog();
  // Trimmed and case-folded this is the key /dev1/source9 again, so apply sees no change.
  setting->setSourceTerminal(" source9\t");
  setting->apply();
  EXPECT_EQ(standIn.takeLog(), Log{});
  EXPECT_EQ(standIn.routeState(1), 3);
}

TEST_F(RouteSettingTest, EmptySourceReleasesTheRoutesAndKeepsTheRoutedSource) {
  setting->setSourceTerminal("Source9");
  setting->setDestinationTerminals("PFI1");
  setting->apply();
  standIn.takeLog();
  // Blanks normalise to an empty source, which releases the routes but leaves the routed source
  // key in place.
  setting->setSourceTerminal("  ");
  setting->apply();
  EXPECT_EQ(standIn.takeLog(), release(1, "PFI1"));
  EXPECT_EQ(setting->routedSourceKey(), "/dev1/source9");
  // The same source again brings its route back.
  setting->setSourceTerminal("Source9");
  setting->apply();
  EXPECT_EQ(standIn.takeLog(), bringBack(1));
}

// The injected failure hits the first programRoute only, which is route 1 (PFI0) during its
// bring-back.
TEST_F(RouteSettingTest, RouteThatCannotBeBroughtBackIsCalculatedAnew) {
  setting->setSourceTerminal("Source9");
  setting->setDestinationTerminals("PFI0,PFI1");
  setting->apply();
  setting->releaseAll();
  standIn.takeLog();
  standIn.injectFailure("programRoute", -251040);
  setting->apply();
  // Route 2 is brought back first; only then is route 1 destroyed with its attributes a1 and PFI0
  // calculated anew as route 3 with a3.
  EXPECT_EQ(standIn.takeLog(), join({bringBack(1),
                                     bringBack(2),
                                     {"destroyRoute s1 1", "RouteAttributes_destroy a1"},
                                     calculation("Source9", "PFI0", 3)}));
  EXPECT_EQ(standIn.routeState(1), 0);
  EXPECT_EQ(standIn.routeState(3), 3);
  // a2 and a3 remain; a1 went with the destroyed route.
  EXPECT_EQ(standIn.liveAttributes(), 2u);
}

// The library does not know terminal ZZZ for Dev1 until setTerminals below adds it.
TEST_F(RouteSettingTest, FailedCalculationLeavesTheEarlierRoutesAndIsTriedAgain) {
  setting->setSourceTerminal("Source9");
  setting->setDestinationTerminals("PFI0,ZZZ,PFI1");  // keys in order: pfi0, pfi1, zzz
  const rocouttest::Thrown failed = rocouttest::thrownBy([&] { setting->apply(); });
  EXPECT_EQ(failed.code, -251002);
  EXPECT_EQ(failed.json,
            "{\"zurocoapi_debug\":{\"function\":\"calculateRoute\",\"reason\":\"unknown terminal\"}}");
  // PFI0 and PFI1 are calculated before ZZZ fails; their routes stay, and only a3, made for the
  // failed calculation, is destroyed.
  EXPECT_EQ(standIn.takeLog(), join({calculation("Source9", "PFI0", 1),
                                     calculation("Source9", "PFI1", 2),
                                     calculation("Source9", "ZZZ", 3),
                                     {"RouteAttributes_destroy a3"}}));
  EXPECT_EQ(standIn.liveAttributes(), 2u);

  // Now that ZZZ exists, the next apply calculates only the missing destination, with attributes
  // a4.
  standIn.setTerminals("Dev1", "Source9,PFI0,PFI1,PFI7,ZZZ");
  setting->apply();
  EXPECT_EQ(standIn.takeLog(), calculation("Source9", "ZZZ", 4));
}

// The routes a failed commit programmed are given back by a release and by a change of source.
TEST_F(RouteSettingTest, RoutesOfAFailedCommitAreReleased) {
  setting->setSourceTerminal("Source9");
  setting->setDestinationTerminals("PFI0,ZZZ");
  EXPECT_TRUE(rocouttest::thrownBy([&] { setting->apply(); }).thrown);
  // PFI0 was calculated before ZZZ failed, and its route 1 is still programmed after the throw.
  EXPECT_EQ(standIn.routeState(1), 3);
  standIn.takeLog();
  setting->releaseAll();
  EXPECT_EQ(standIn.takeLog(), release(1, "PFI0"));

  setting->setDestinationTerminals("PFI0");
  setting->apply();
  setting->setSourceTerminal("PXI_Trig0");
  setting->setDestinationTerminals("PFI0,ZZZ");
  EXPECT_TRUE(rocouttest::thrownBy([&] { setting->apply(); }).thrown);
  standIn.takeLog();
  // The apply before this brought route 1 back for Source9, and the failed apply for PXI_Trig0
  // released it and programmed PFI0 as route 2 before ZZZ failed.
  setting->setSourceTerminal("PXI_Trig1");
  setting->setDestinationTerminals("PFI0");
  setting->apply();
  const Log log = standIn.takeLog();
  ASSERT_FALSE(log.empty());
  // Only the first three calls are pinned: route 2 from the failed apply is released first. The
  // check on route 3 expects PXI_Trig1's new route to PFI0 to take id 3.
  EXPECT_EQ(Log(log.begin(), log.begin() + 3), release(2, "PFI0"));
  EXPECT_EQ(standIn.routeState(3), 3);
}

TEST_F(RouteSettingTest, ReleaseFailuresAreSwallowed) {
  setting->setSourceTerminal("Source9");
  setting->setDestinationTerminals("PFI0,PFI1,PFI2");
  setting->apply();
  standIn.takeLog();
  // Each injection fails once: unprogramRoute fails for route 1, the first released, and
  // resetTerminal fails for route 2, whose unprogram and unreserve went through.
  standIn.injectFailure("unprogramRoute", -251050);
  standIn.injectFailure("resetTerminal", -251051);
  setting->releaseAll();
  // A failed unprogram ends that route's release without unreserving it, and the loop goes on;
  // releaseAll itself does not throw.
  EXPECT_EQ(standIn.takeLog(), join({{"unprogramRoute s1 1"}, release(2, "PFI1"), release(3, "PFI2")}));
  EXPECT_EQ(standIn.routeState(1), 3);
  EXPECT_EQ(standIn.routeState(2), 1);
  EXPECT_EQ(standIn.routeState(3), 1);
  // The route that stayed programmed is left alone; the others come back.
  setting->apply();
  EXPECT_EQ(standIn.takeLog(), join({bringBack(2), bringBack(3)}));
}

TEST_F(RouteSettingTest, DestructionDestroysEveryRouteWithoutResettingTerminals) {
  setting->setDestinationTerminals("PFI1");
  setting->setSourceTerminal("PXI_Trig0");
  setting->apply();
  setting->setSourceTerminal("PXI_Trig1");
  setting->apply();
  standIn.takeLog();
  // Route 1 (PXI_Trig0) was released and route 2 (PXI_Trig1) is programmed; both are destroyed in
  // id order with their attributes, with no unprogram, unreserve or terminal reset.
  setting.reset();
  EXPECT_EQ(standIn.takeLog(), (Log{"destroyRoute s1 1", "RouteAttributes_destroy a1", "destroyRoute s1 2",
                                    "RouteAttributes_destroy a2"}));
  EXPECT_EQ(standIn.liveAttributes(), 0u);
}

TEST_F(RouteSettingTest, NamesAreQualifiedUnlessQualifiedAlready) {
  // "/a/" is only 3 bytes long, so it does not count as qualified and gets "/Dev1/" in front.
  setting->setSourceTerminal(" /a/ ");
  EXPECT_EQ(setting->sourceTerminal(), "/Dev1//a/");
  setting->setSourceTerminal("/Dev2/PFI3");
  EXPECT_EQ(setting->sourceTerminal(), "/Dev2/PFI3");
  // PFI0 and pfi0 share a key, so the first spelling is kept; the empty items are dropped.
  setting->setDestinationTerminals(" PFI0 ,pfi0,,/a/,");
  EXPECT_EQ(setting->destinations(),
            (std::map<std::string, std::string>{{"/dev1//a/", "/Dev1//a/"}, {"/dev1/pfi0", "/Dev1/PFI0"}}));
}

// RoCoSessionNull keeps no routes and only counts calculateRoute calls; each call, this check's
// own included, raises the count it returns.
TEST(RouteSettingOnSimulatedDevice, RoutesAreCountedAndTakeNoEffect) {
  rocout::RoCoSessionNull session;
  rocout::RouteSetting setting(&session, "Dev1");
  setting.setSourceTerminal("Source9");
  setting.setDestinationTerminals("PFI0,PFI1,PFI2");
  setting.apply();
  // 3 calculations by apply plus this call give 4.
  EXPECT_EQ(session.calculateRoute("", "", nullptr), 4u);
  setting.releaseAll();
  setting.apply();
  // Only this call was added, so the apply after releaseAll calculated nothing and brought the
  // routes back instead.
  EXPECT_EQ(session.calculateRoute("", "", nullptr), 5u);
  EXPECT_EQ(setting.routedSourceKey(), "/dev1/source9");
}

}  // namespace
