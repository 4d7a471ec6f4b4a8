// The expert's terminal routes over a recording route-control session: what verify wants, what
// commit and release change, in which order, and what survives a failure.
#include <gtest/gtest.h>

#include <boost/function.hpp>
#include <memory>
#include <string>
#include <vector>

#include "RecordingRouteControl.h"
#include "midt/IntermediateNode.h"
#include "midt/RootNode.h"
#include "zusdo/expert/TerminalRoutes.h"

namespace {

using Calls = std::vector<std::string>;
using Terminals = std::vector<std::string>;

// A model's translator: the connector's AUX terminals are the board's own PFI terminals.
std::string modelTranslator(const std::string& value) {
  // Replaces the prefix VAL_AUX_0_PFI_ with VAL_PFI_: "VAL_AUX_0_PFI_2" becomes "VAL_PFI_2", which
  // then maps to PFI2. Any other value is returned unchanged.
  const std::string aux = "VAL_AUX_0_PFI_";
  if (value.compare(0, aux.size(), aux) == 0) return "VAL_PFI_" + value.substr(aux.size());
  return value;
}

std::string identity(const std::string& value) { return value; }

// Copies the set in its own order, so expected lists must follow that order.
Terminals terminals(const zusdo::TerminalSet& set) { return Terminals(set.begin(), set.end()); }

class DestinationRoutesTest : public ::testing::Test {
 protected:
  // lists is declared before routes, so sources() reads finished list nodes when routes is built.
  // verifyRoot, also declared earlier, is where the routes add their resolvers.
  explicit DestinationRoutesTest(const zusdo::TerminalTranslator& translator = modelTranslator)
      : lists(makeLists()), routes(sources(), verifyRoot.getDependency(), &session, "Dev1", translator) {}

  static std::vector<std::unique_ptr<midt::IntermediateNode<std::string> > > makeLists() {
    std::vector<std::unique_ptr<midt::IntermediateNode<std::string> > > made;
    // One list node per signal, and kSignalCount of them, so sources() can fill every slot.
    for (std::size_t i = 0; i < zusdo::DestinationRoutes::kSignalCount; ++i)
      made.emplace_back(new midt::IntermediateNode<std::string>("terminal list"));
    return made;
  }
  zusdo::DestinationRoutes::TerminalListSources sources() {
    zusdo::DestinationRoutes::TerminalListSources result{};
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = lists[i].get();
    return result;
  }
  // Sets a terminal list as a user would, and verifies.
  void setList(std::size_t signal, const std::string& list) {
    lists[signal]->getCoercedWriter()->writeCoerced(list);
    // Marks the list as changed, so the resolve that follows takes the new value instead of
    // keeping the last one.
    lists[signal]->getDependency()->markResolveRequired();
    verifyRoot.resolve();
  }
  // The expert's part of the commit: every update before the first apply.
  void commit() {
    for (auto* node : routes.nodes()) node->update();
    for (auto* node : routes.nodes()) node->apply();
  }
  // Signal 0 is ExportedStartTrigger, as the order test below checks.
  zusdo::DestinationRouteNode& startTrigger() { return *routes.nodes()[0]; }

  zusdo_test::RecordingRouteControl session;
  std::vector<std::unique_ptr<midt::IntermediateNode<std::string> > > lists;
  midt::RootNode verifyRoot{"Verify Root Node"};
  zusdo::DestinationRoutes routes;
};

TEST_F(DestinationRoutesTest, SignalsAreBuiltInOrderAndResolvedOnTheVerifyRoot) {
  ASSERT_EQ(routes.nodes().size(), 17u);
  EXPECT_EQ(routes.nodes()[0]->signalName(), "ExportedStartTrigger");
  EXPECT_EQ(routes.nodes()[5]->signalName(), "Done");
  EXPECT_EQ(routes.nodes()[15]->signalName(), "ExportedSyncPulse");
  EXPECT_EQ(routes.nodes()[16]->signalName(), "Tando");
  EXPECT_EQ(routes.nodes()[3]->wantedNode().getName(), "DestinationRouteNode");
  const auto& inputs = verifyRoot.getDependency().getInputs();
  // One resolver per signal goes onto the verify root, and nothing else.
  ASSERT_EQ(inputs.size(), 17u);
  EXPECT_EQ(inputs[0]->getName(), "TerminalResolver");
}

TEST_F(DestinationRoutesTest, ResolverTurnsTheListIntoRouteTerminals) {
  const std::pair<const char*, Terminals> cases[] = {
      {"PFI0,PFI1", {"PFI0", "PFI1"}},
      {"VAL_PFI_0,VAL_VOKA_3", {"PFI0", "PXI_Trig3"}},
      {"VAL_AUX_0_PFI_2", {"PFI2"}},
      {"", {}},
      {",", {}},
      {"VAL_NO_SOURCE", {}},
      {"VAL_IMMEDIATE,VAL_NO_SOURCE", {}},
      {"PFI0,pfi0", {"PFI0"}},
      // Results that differ only in case collapse; entries are mapped in the list's caseless
      // order, so "pfi0" is met before "VAL_PFI_0".
      {"VAL_PFI_0,pfi0", {"pfi0"}},
      {"VAL_PFI_0,rtsi0,VAL_PFI_1", {"PFI0", "PFI1", "rtsi0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    setList(0, c.first);
    EXPECT_EQ(terminals(startTrigger().wantedTerminals()), c.second);
  }
  EXPECT_TRUE(session.calls.empty());  // verify routes nothing
}

TEST_F(DestinationRoutesTest, CommitRemovesStaleRoutesAndAddsNewOnes) {
  // PFI0 gets route id 1 and PFI1 gets id 2.
  setList(0, "PFI0,PFI1");
  commit();
  EXPECT_EQ(session.take(), Calls({"route /Dev1/ExportedStartTrigger -> /Dev1/PFI0",
                                   "route /Dev1/ExportedStartTrigger -> /Dev1/PFI1"}));

  // PFI1 stays routed and is left alone. Route 1 to PFI0 is destroyed and its terminal reset, and
  // PFI2 gets the next id, 3.
  setList(0, "PFI1,PFI2");
  commit();
  EXPECT_EQ(session.take(), Calls({"destroy 1", "reset /Dev1/PFI0 default",
                                   "route /Dev1/ExportedStartTrigger -> /Dev1/PFI2"}));
  EXPECT_EQ(startTrigger().routedTerminals(), Terminals({"PFI1", "PFI2"}));

  // An unchanged list changes nothing.
  commit();
  EXPECT_TRUE(session.take().empty());

  setList(0, "VAL_NO_SOURCE");
  commit();
  // Clearing the list destroys routes 2 and 3 and resets both terminals, in terminal order.
  EXPECT_EQ(session.take(),
            Calls({"destroy 2", "reset /Dev1/PFI1 default", "destroy 3", "reset /Dev1/PFI2 default"}));
  EXPECT_TRUE(startTrigger().routedTerminals().empty());
}

TEST_F(DestinationRoutesTest, ARouteThatFailsStopsTheCommitAndIsTriedAgain) {
  // Signal 6 is EndOfRecord. PFI0 is routed with id 1; PFI1 fails and uses up no id, and PFI2 is
  // never tried.
  session.failingDestinations = {"/Dev1/PFI1"};
  setList(6, "PFI0,PFI1,PFI2");
  EXPECT_THROW(commit(), zuerr::Exception);
  EXPECT_EQ(routes.nodes()[6]->routedTerminals(), Terminals({"PFI0"}));
  EXPECT_EQ(session.take(),
            Calls({"route /Dev1/EndOfRecord -> /Dev1/PFI0", "route /Dev1/EndOfRecord -> /Dev1/PFI1"}));

  session.failingDestinations.clear();
  // The retry routes only PFI1 and PFI2, which get ids 2 and 3; PFI0 is not calculated again.
  commit();
  EXPECT_EQ(session.take(),
            Calls({"route /Dev1/EndOfRecord -> /Dev1/PFI1", "route /Dev1/EndOfRecord -> /Dev1/PFI2"}));
  EXPECT_EQ(routes.nodes()[6]->routedTerminals(), Terminals({"PFI0", "PFI1", "PFI2"}));
}

TEST_F(DestinationRoutesTest, ReleaseGivesEveryRouteBackAndTheNextCommitRoutesAgain) {
  setList(0, "PFI0");
  setList(5, "PXI_Trig1");
  commit();
  session.take();
  // Each route is destroyed and its terminal reset, but the wanted terminals stay, as the check
  // after the log shows.
  for (auto* node : routes.nodes()) node->release();
  EXPECT_EQ(session.take(),
            Calls({"destroy 1", "reset /Dev1/PFI0 default", "destroy 2", "reset /Dev1/PXI_Trig1 default"}));
  EXPECT_EQ(terminals(startTrigger().wantedTerminals()), Terminals({"PFI0"}));
  commit();
  EXPECT_EQ(session.take(),
            Calls({"route /Dev1/ExportedStartTrigger -> /Dev1/PFI0", "route /Dev1/Done -> /Dev1/PXI_Trig1"}));
}

TEST_F(DestinationRoutesTest, RemovedTerminalsAreResetByTheirQualifiedNameAndFailuresIgnored) {
  // The three entries reach the routes in set order: " PFI4", then "/Other/PFI0", then "/PFI3".
  // That is also the order of ids 1 to 3.
  setList(0, "/Other/PFI0,/PFI3, PFI4");
  commit();
  session.take();
  session.failingResets = {"/Other/PFI0"};
  setList(0, "");
  EXPECT_NO_THROW(commit());
  // " PFI4" is trimmed and qualified. "/Other/PFI0" is reset under its own name and its reset
  // failure is ignored. "/PFI3" gets the device prefix, which leaves a double slash, and route 3
  // is still destroyed after the failure.
  EXPECT_EQ(session.take(), Calls({"destroy 1", "reset /Dev1/PFI4 default", "destroy 2",
                                   "reset /Other/PFI0 default", "destroy 3", "reset /Dev1//PFI3 default"}));
}

class EmptyTranslatorTest : public DestinationRoutesTest {
 protected:
  // A default-constructed translator is empty, so calling it throws boost::bad_function_call.
  EmptyTranslatorTest() : DestinationRoutesTest(zusdo::TerminalTranslator()) {}
};

TEST_F(EmptyTranslatorTest, OnlyAListWithEntriesNeedsTheTranslator) {
  // A list of only no-route values never calls the translator. The first real entry does, and
  // throws.
  EXPECT_NO_THROW(setList(0, "VAL_NO_SOURCE"));
  EXPECT_THROW(setList(0, "PFI0"), boost::bad_function_call);
}

class IdentityTranslatorTest : public DestinationRoutesTest {
 protected:
  IdentityTranslatorTest() : DestinationRoutesTest(identity) {}
};

TEST_F(IdentityTranslatorTest, ConnectorTerminalsKeepTheirAuxName) {
  // Without the model's translator, VAL_AUX_0_PFI_2 keeps its connector mapping, AUX0/PFI2.
  setList(0, "VAL_AUX_0_PFI_2");
  EXPECT_EQ(terminals(startTrigger().wantedTerminals()), Terminals({"AUX0/PFI2"}));
}

TEST(ImportedTerminals, EachDestinationFollowsItsSource) {
  zusdo_test::RecordingRouteControl session;
  zusdo::ImportedTerminals imported(&session, "Dev1", modelTranslator);
  std::vector<std::string> destinations;
  for (auto* route : imported.routes()) {
    // Each destination is paired with its signal; only the qualified name, the second member, is
    // collected.
    for (const auto& destination : route->routeSetting().destinations())
      destinations.push_back(destination.second);
  }
  // The order is that of routes(): reference, start, advance, arm, then sync pulse.
  EXPECT_EQ(destinations, Terminals({"/Dev1/ImportedReferenceTrigger", "/Dev1/ImportedStartTrigger",
                                     "/Dev1/ImportedAdvanceTrigger", "/Dev1/ImportedArmTrigger",
                                     "/Dev1/ImportedSyncPulse"}));
  EXPECT_EQ(imported.startTrigger.sourceNode().getName(), "Source Route");

  // Nothing is routed while every source is empty.
  for (auto* route : imported.routes()) route->applySource();
  EXPECT_TRUE(session.take().empty());

  // The translator turns the AUX value into VAL_PFI_1, so the route runs from PFI1. As the
  // session's first calculation, it gets id 1.
  imported.startTrigger.sourceNode().getCoercedWriter()->writeCoerced("VAL_AUX_0_PFI_1");
  for (auto* route : imported.routes()) route->applySource();
  EXPECT_EQ(session.take(), Calls({"route /Dev1/PFI1 -> /Dev1/ImportedStartTrigger"}));

  imported.startTrigger.sourceNode().getCoercedWriter()->writeCoerced("VAL_NO_SOURCE");
  imported.startTrigger.applySource();
  // The route is unprogrammed and unreserved, and its destination is reset. No destroy appears,
  // unlike in the destination routes.
  EXPECT_EQ(session.take(),
            Calls({"unprogram 1", "unreserve 1", "reset /Dev1/ImportedStartTrigger default"}));
}

TEST(ImportedTerminals, AnEmptyTranslatorFailsTheCommit) {
  zusdo_test::RecordingRouteControl session;
  zusdo::ImportedTerminals imported(&session, "Dev1", zusdo::TerminalTranslator());
  // Unlike a destination list, an imported route whose source was never written still calls the
  // translator, so an empty translator throws here.
  EXPECT_THROW(imported.referenceTrigger.applySource(), boost::bad_function_call);
}

}  // namespace
