// The expert over a session's attribute set, a recording hardware and a recording route-control
// session: what it is built of, the order of its commit, its fetch snapshot and its graph dump.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RecordingRouteControl.h"
#include "midt/builders/BuilderBase.h"
#include "source/zu4410API/ZephralExpert.h"
#include "tests/zusdo/SessionPolicyFixture.h"
#include "zusdo/attributeSet/ScopeAttributeSet.h"
#include "zusdo/expert/ScopeExpert.h"
#include "zusdo/session/ModelDefaults.h"

namespace {

using Calls = std::vector<std::string>;

// Passes each value through unchanged. Used where a constructor needs a translator but the test
// never routes anything.
std::string identityTranslator(const std::string& value) { return value; }

// A commit builder a model expert would add after the base: it records when it runs.
class LoggingCommitBuilder : public midt::BuilderBase {
 public:
  // Named "Channel Commit Builder". When resolved, it appends "channel commit" to the shared log,
  // which shows where the commit builders run relative to the routes and the clocking calls.
  LoggingCommitBuilder(midt::internal::DependencyInterface* root, std::vector<std::string>& log)
      : BuilderBase(root, "Channel Commit Builder"), log_(log) {}
  void resolve() override { log_.push_back("channel commit"); }

 private:
  std::vector<std::string>& log_;
};

// Answers the record-settings dry run as a board with room for everything asked.
class AnsweringHardware : public zusdo_test::RecordingHardware {
 public:
  void calculateSettings(std::uint64_t records, std::uint64_t pretrigger, std::uint64_t samples,
                         std::uint32_t, std::uint64_t, std::int32_t, std::uint64_t& maxSamples,
                         std::uint64_t& maxRecords, std::uint64_t& acquiredLength,
                         std::uint64_t& acquiredPretrigger) override {
    // The call is logged before the onCall hook, so a hook that throws still leaves it in calls.
    calls.push_back("calculateSettings");
    if (onCall) onCall("calculateSettings");
    // Reports room beyond any request: 2^30 samples, and 2^20 more records than asked. The
    // acquired length and pretrigger echo the request unchanged.
    maxSamples = 1ull << 30;
    maxRecords = records + (1ull << 20);
    acquiredLength = samples;
    acquiredPretrigger = pretrigger;
  }
  // As the simulated board: half the range, a quarter more without the digital correction.
  void getActualChannelRange(std::uint32_t, zusdo::VerticalCoupling, double, bool correction, double& half,
                             double, double range, double, double, double, double, double& centre) override {
    calls.push_back("getActualChannelRange");
    // For example, a range of 0.4 gives a half range of 0.2 with correction and 0.25 without. This
    // method does not call onCall.
    half = range * 0.5 * (correction ? 1.0 : 1.25);
    centre = 0.0;
  }
};

// Members are built in the order they are declared: session, hardware, routeControl, attributes,
// expert. So the expert's constructor sees an attribute set, a hardware and a route session that
// already exist. The attribute set gets the session's hardware, not this one.
class ExpertFixture {
 public:
  // The hardware, when given, replaces the session's own.
  explicit ExpertFixture(unsigned channels, zusdo_test::RecordingHardware* given = nullptr)
      : attributes(session.registry, session.policies, session.startTriggerPolicies, channels,
                   zusdo::zephralModelDefaults(), &session.hardware),
        expert(attributes, chosen(given), &routeControl, "PXI1Slot2", "RouteDev", 7) {
    // One log for both fakes, so that their calls can be ordered against each other; of the
    // hardware only what orders the commit.
    hardware.onCall = [this](const std::string& name) {
      // Only these three hardware calls are copied into the route log, each with a "hardware "
      // prefix. The commit-order checks then compare them against routes and the channel commit.
      static const std::set<std::string> logged = {"isClockingStatusOk", "configureClocking",
                                                   "recoverHardware"};
      if (logged.count(name) != 0) routeControl.calls.push_back("hardware " + name);
    };
    // Drops the calls made while the expert was built, so tests see only what commit or verify do.
    hardware.calls.clear();
  }

  zusdo::HardwareInterface* chosen(zusdo_test::RecordingHardware* given) {
    // A given hardware is used as is. The fixture's own hardware, and with it the onCall hook set
    // in the constructor, is then not the expert's.
    if (given != nullptr) return given;
    return &hardware;
  }

  zusdo_test::SessionPolicyFixture session;
  AnsweringHardware hardware;
  zusdo_test::RecordingRouteControl routeControl;
  zusdo::ScopeAttributeSet attributes;
  // The base needs a model to resolve: the model writes the nodes that differ by variant.
  zu4410API::ZephralExpert expert;
};

TEST(ScopeExpert, NodesRecordsAndRootsForEachChannelCount) {
  for (const unsigned channels : {0u, 4u, 8u}) {
    SCOPED_TRACE(channels);
    ExpertFixture f(channels);
    zusdo::ScopeExpert& e = f.expert;
    EXPECT_EQ(e.getConstantNodes().nodes().size(), 15u);
    EXPECT_EQ(e.getCommitNodes().nodes().size(), 20u);
    EXPECT_EQ(e.getCommitNodes().fetch.nodes().size(), 13u);
    EXPECT_EQ(e.getCommitNodes().trigger.nodes().size(), 18u);
    EXPECT_EQ(e.getIntermediateNodes().nodes().size(), 45u);
    EXPECT_EQ(e.getCommitNodes().channels.size(), channels);
    EXPECT_EQ(e.getCommitNodes().fetch.channels.size(), channels);
    EXPECT_EQ(e.getIntermediateNodes().channels.size(), channels);
    EXPECT_EQ(e.getImportedTerminals().routes().size(), 5u);
    EXPECT_EQ(e.getExportedTerminals().nodes().size(), 17u);

    // The verify root holds the seventeen terminal resolvers, then the base's and the model's
    // builders; the commit root its fourteen, the anchor and one channel commit per channel.
    EXPECT_EQ(e.getVerifyRoot().getDependency().getInputs().size(),
              17u + 19u * channels + 112u + 12u * channels + 21u);
    ASSERT_NE(e.getCommitRoot().getAnchor(), nullptr);
    EXPECT_EQ(e.getCommitRoot().getAnchor()->getName(), "Clocking Commit Builder");
    // Fourteen commit builders, the anchor, and one channel commit per channel: 19 for 4 channels
    // and 23 for 8. The fetch root counts the same number of builders.
    EXPECT_EQ(e.getCommitRoot().getDependency().getInputs().size(), 15u + channels);
    EXPECT_EQ(e.getFetchRoot().getBuilderCount(), 15u + channels);

    EXPECT_EQ(e.getResourceDescriptor().getName(), "IO Resource Descriptor");
    EXPECT_EQ(e.getResourceDescriptor().getCoercedReader()->readCoerced(), "PXI1Slot2");
    EXPECT_EQ(e.getRouteDeviceName(), "RouteDev");
    // The route device name and the session number are the constructor's fifth and sixth
    // arguments, returned unchanged.
    EXPECT_EQ(e.getIviSession(), 7u);
    // Building the expert touches route control not at all, the hardware only for its bandwidths.
    EXPECT_TRUE(f.routeControl.calls.empty());
  }
}

TEST(ScopeExpert, CommitWithABadClockingStatusReleasesRecoversAndCommitsClockingFirst) {
  ExpertFixture f(4);
  std::vector<std::string>& log = f.routeControl.calls;
  // Added after the base builders, so its log entry marks where the channel commits run.
  f.expert.getCommitRoot().addBuilder(
      new LoggingCommitBuilder(&f.expert.getCommitRoot().getDependency(), log));
  // One exported route, EndOfRecord to PFI0, and one imported route, with PFI1 as its source. They
  // are calculated in that order and so get route ids 1 and 2.
  f.attributes.exportTerminals.endOfRecordEvent.getAttribute().setValue("PFI0");
  f.attributes.startTrigger.startTriggerSource.getAttribute().setValue("VAL_PFI_1");
  f.expert.verify();

  // The first commit checks the clocking status, calculates both routes, configures the clocking,
  // and only then runs the channel commit.
  f.expert.commit();
  EXPECT_EQ(f.routeControl.take(),
            Calls({"hardware isClockingStatusOk", "route /RouteDev/EndOfRecord -> /RouteDev/PFI0",
                   "route /RouteDev/PFI1 -> /RouteDev/ImportedStartTrigger", "hardware configureClocking",
                   "channel commit"}));

  // Nothing changed: the routes stay and no commit builder runs.
  f.expert.commit();
  EXPECT_EQ(f.routeControl.take(), Calls({"hardware isClockingStatusOk"}));

  // A bad status releases both routes. The imported route 2 is unprogrammed and unreserved but
  // kept, while the exported route 1 is destroyed. Each terminal is reset before the hardware
  // recovers. Afterwards the exported route is calculated again, the imported one is only reserved
  // and programmed again, and clocking and the channel commit run although no attribute changed.
  f.hardware.clockingOk = false;
  f.expert.commit();
  EXPECT_EQ(f.routeControl.take(), Calls({"hardware isClockingStatusOk", "unprogram 2", "unreserve 2",
                                          "reset /RouteDev/ImportedStartTrigger default", "destroy 1",
                                          "reset /RouteDev/PFI0 default", "hardware recoverHardware",
                                          "route /RouteDev/EndOfRecord -> /RouteDev/PFI0", "reserve 2",
                                          "program 2", "hardware configureClocking", "channel commit"}));
}

TEST(ScopeExpert, ReleasedRoutesComeBackAtTheNextCommitWithTheWholeConfiguration) {
  ExpertFixture f(4);
  std::vector<std::string>& log = f.routeControl.calls;
  f.expert.getCommitRoot().addBuilder(
      new LoggingCommitBuilder(&f.expert.getCommitRoot().getDependency(), log));
  // A list of two entries; VAL_VOKA_2 maps to the terminal PXI_Trig2. The two routes get ids 1 and
  // 2.
  f.attributes.exportTerminals.exportedStartTrigger.getAttribute().setValue("VAL_PFI_0,VAL_VOKA_2");
  f.expert.verify();
  f.expert.commit();
  f.routeControl.take();

  // Each route is destroyed and its destination reset, in id order. The wanted terminals stay,
  // which is why the next commit calculates both routes again.
  f.expert.releaseRoutes();
  EXPECT_EQ(f.routeControl.take(), Calls({"destroy 1", "reset /RouteDev/PFI0 default", "destroy 2",
                                          "reset /RouteDev/PXI_Trig2 default"}));
  f.expert.commit();
  EXPECT_EQ(f.routeControl.take(),
            Calls({"hardware isClockingStatusOk", "route /RouteDev/ExportedStartTrigger -> /RouteDev/PFI0",
                   "route /RouteDev/ExportedStartTrigger -> /RouteDev/PXI_Trig2",
                   "hardware configureClocking", "channel commit"}));
}

TEST(ScopeExpert, AFailedRecoveryLeavesTheCommitAndTheNextCommitTriesAgain) {
  ExpertFixture f(4);
  f.expert.verify();
  f.hardware.clockingOk = false;
  // This replaces the fixture's hook, so hardware calls no longer reach the route log.
  // recoverHardware now throws the same code as the fake route session.
  f.hardware.onCall = [](const std::string& name) {
    if (name == "recoverHardware") {
      zuerr::Status status;
      status.setCode(static_cast<std::int32_t>(0xBFFA4001u));
      throw zuerr::Exception(status);
    }
  };
  f.hardware.calls.clear();
  // The commit stops inside the recovery: configureClocking is never reached.
  EXPECT_THROW(f.expert.commit(), zuerr::Exception);
  EXPECT_EQ(f.hardware.calls, Calls({"isClockingStatusOk", "recoverHardware"}));
  f.hardware.onCall = nullptr;
  f.hardware.clockingOk = true;
  f.hardware.calls.clear();
  // With a good status, configureClocking directly follows the status check. At least three calls
  // are required, but only the first two are compared.
  f.expert.commit();
  ASSERT_GE(f.hardware.calls.size(), 3u);
  EXPECT_EQ(Calls(f.hardware.calls.begin(), f.hardware.calls.begin() + 2),
            Calls({"isClockingStatusOk", "configureClocking"}));
}

TEST(ScopeExpert, FetchSnapshotIsACopyWithOneScalingPairPerChannel) {
  ExpertFixture f(4);
  // Only channel 2 gets the narrower range of 0.4, so its gain comes out smaller while channels 0
  // and 1 stay equal.
  f.attributes.channelGroups[2].verticalRange.getAttribute().setValue(0.4);
  zusdo::FetchParameters snapshot = f.expert.verifyFetch();
  ASSERT_EQ(snapshot.scaling.size(), 4u);
  // Each channel's pair follows its own range.
  EXPECT_EQ(snapshot.scaling[0].gain, snapshot.scaling[1].gain);
  EXPECT_LT(snapshot.scaling[2].gain, snapshot.scaling[0].gain);
  const double gain = snapshot.scaling[0].gain;
  // Changing the returned copy leaves the expert's own snapshot as it was, because verifyFetch
  // returns the snapshot by value.
  snapshot.scaling[0].gain = 9.0;
  EXPECT_EQ(f.expert.getCommitNodes().fetchParameters.scaling[0].gain, gain);
}

TEST(ScopeExpert, GraphDumpIsComputedOnce) {
  ExpertFixture f(4);
  const std::string text = f.expert.dumpGraph();
  const std::string head = "digraph dependency_tree {\n";
  // Makes sure the text is long enough that both substr calls below stay in bounds.
  ASSERT_GE(text.size(), head.size() + 2);
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(text.substr(text.size() - 2), "}\n");
  // A root shows as the end of its edges: the graph's shape is fixed.
  for (const char* name : {"Verify Root Node", "Commit Root Node", "Clocking Commit Builder",
                           "TerminalResolver", "DestinationRouteNode"}) {
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
  // Changing an exported terminal and verifying again leaves the dump text as it was.
  f.attributes.exportTerminals.timerEvent.getAttribute().setValue("PFI3");
  f.expert.verify();
  EXPECT_EQ(f.expert.dumpGraph(), text);
}

}  // namespace

namespace {

TEST(ScopeExpert, ClockingCommitHandsSourcesAndRatesInTheHardwaresOrder) {
  struct Clocking {
    zusdo::ClockingTerminal reference, sample;
    double referenceRate, sampleRate;
  } seen{};
  class CapturingHardware : public AnsweringHardware {
   public:
    explicit CapturingHardware(Clocking& out) : seen(out) {}
    void configureClocking(zusdo::ClockingTerminal reference, zusdo::ClockingTerminal sample,
                           double referenceRate, double sampleRate) override {
      seen = {reference, sample, referenceRate, sampleRate};
    }
    Clocking& seen;
  } hardware(seen);
  // This hardware replaces the fixture's own, so configureClocking here is the capturing one and
  // not the logging one.
  ExpertFixture g(4, &hardware);
  zusdo::ScopeExpert& expert = g.expert;
  expert.verify();
  // Written directly after verify, so the commit hands on these four values and not the ones
  // verify resolved.
  expert.getIntermediateNodes().referenceClockSource.getCoercedWriter()->writeCoerced(
      zusdo::kClockingTerminalPxiClk);
  expert.getIntermediateNodes().sampleClockSource.getCoercedWriter()->writeCoerced(
      zusdo::kClockingTerminalClkIn);
  expert.getCommitNodes().referenceClockRate.getCoercedWriter()->writeCoerced(1e7);
  expert.getCommitNodes().sampleClockRate.getCoercedWriter()->writeCoerced(2.5e9);
  expert.commit();
  EXPECT_EQ(seen.reference, zusdo::kClockingTerminalPxiClk);
  EXPECT_EQ(seen.sample, zusdo::kClockingTerminalClkIn);
  EXPECT_EQ(seen.referenceRate, 1e7);
  EXPECT_EQ(seen.sampleRate, 2.5e9);
}

TEST(ScopeExpert, MissingHardwareOrRouteControlIsRefused) {
  ExpertFixture f(4);
  // Each lambda builds a temporary expert, first with no hardware and then with no route session.
  // Both must throw the fixed failure code.
  EXPECT_EQ(zusdo_test::codeOf([&] {
              zusdo::ScopeExpert(f.attributes, nullptr, &f.routeControl, "Dev", "Dev", 0, identityTranslator);
            }),
            static_cast<std::int32_t>(0xBFFA4001u));
  EXPECT_EQ(zusdo_test::codeOf([&] {
              zusdo::ScopeExpert(f.attributes, &f.hardware, nullptr, "Dev", "Dev", 0, identityTranslator);
            }),
            static_cast<std::int32_t>(0xBFFA4001u));
}

}  // namespace

namespace {

TEST(ScopeExpert, PerChannelInputsListOneMemberPerChannelInOrder) {
  ExpertFixture f(4);
  auto& records = f.expert.getIntermediateNodes().channels;
  // Returns one pointer per record, in record order, each pointing to the named member of that
  // record.
  const auto ranges =
      zusdo::perChannelInputs<zusdo::Interval>(records, &zusdo::ChannelIntermediateNodes::actualRange);
  ASSERT_EQ(ranges.size(), 4u);
  for (unsigned n = 0; n < 4; ++n) EXPECT_EQ(ranges[n], &records[n]->actualRange);

  const auto enabled = zusdo::perChannelInputs<bool>(f.attributes.channelGroups,
                                                     &zusdo::ChannelAttributeGroup::channelEnabled);
  ASSERT_EQ(enabled.size(), 4u);
  EXPECT_EQ(enabled[3], &f.attributes.channelGroups[3].channelEnabled);

  // Slot 0 holds no record. It yields nullptr instead of being skipped, so every index still
  // matches its channel number.
  std::vector<std::unique_ptr<zusdo::ChannelIntermediateNodes> > withGap(2);
  withGap[1].reset(new zusdo::ChannelIntermediateNodes());
  const auto gap =
      zusdo::perChannelInputs<double>(withGap, &zusdo::ChannelIntermediateNodes::probeAttenuation);
  EXPECT_EQ(gap, std::vector<midt::CoercedReaderRecruiterInterface<double>*>(
                     {nullptr, &withGap[1]->probeAttenuation}));
}

}  // namespace
