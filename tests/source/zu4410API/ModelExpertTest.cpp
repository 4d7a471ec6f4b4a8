// The model experts over a session's attribute set: every root's builders in registration
// order for four and eight channels, the clocking commit ahead of every other commit, what the
// models commit per channel, and a clean teardown after use.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "midt/Dependency.h"
#include "source/zu4410API/BrontalExpert.h"
#include "source/zu4410API/ZephralExpert.h"
#include "tests/zusdo/SessionPolicyFixture.h"
#include "tests/zusdo/expert/RecordingRouteControl.h"
#include "zusdo/attributeSet/ScopeAttributeSet.h"
#include "zusdo/session/ModelDefaults.h"

namespace {

using Names = std::vector<std::string>;

constexpr std::int32_t kExpertInvalidValue = static_cast<std::int32_t>(0xBFFA0010u);

// A board with room for everything, scaling as the simulated board does; it records the
// channel and filter commits with their channel.
class ExpertModelHardware : public zusdo_test::RecordingHardware {
 public:
  // Returned by hasFixedBandwidth. The fixture sets it from its constructor argument.
  bool fixedBandwidth = false;
  // One string per clocking, channel or filter commit, in the order the calls were made; the tests
  // compare these strings.
  std::vector<std::string> commits;

  bool hasFixedBandwidth() override { return fixedBandwidth; }
  void calculateSettings(std::uint64_t records, std::uint64_t pretrigger, std::uint64_t samples,
                         std::uint32_t, std::uint64_t, std::int32_t, std::uint64_t& maxSamples,
                         std::uint64_t& maxRecords, std::uint64_t& acquiredLength,
                         std::uint64_t& acquiredPretrigger) override {
    // Limits too large ever to bind, and an acquired length and pretrigger equal to the request,
    // so the experts never see the board coerce anything.
    maxSamples = 1ull << 30;
    maxRecords = records + (1ull << 20);
    acquiredLength = samples;
    acquiredPretrigger = pretrigger;
  }
  void getActualChannelRange(std::uint32_t, zusdo::VerticalCoupling, double, bool correction, double& half,
                             double, double range, double, double, double, double, double& centre) override {
    // The half range is range/2 with correction and 25 percent wider without it. For example,
    // range 0.4 gives 0.2 or 0.25.
    half = range * 0.5 * (correction ? 1.0 : 1.25);
    centre = 0.0;
  }
  void configureClocking(zusdo::ClockingTerminal, zusdo::ClockingTerminal, double, double) override {
    commits.push_back("clocking");
  }
  void commitChannelSettings(std::uint32_t channel, zusdo::VerticalCoupling, bool, double impedance,
                             double range, double, double bandwidth, double, double rate) override {
    // Encodes channel, impedance in ohms, range, bandwidth in MHz and rate in MHz. For example,
    // channel 1 at 50 ohms, range 0.4, 100 MHz and 250 MHz gives "channel 1 50 0.400000 100 250".
    commits.push_back("channel " + std::to_string(channel) + " " + std::to_string(int(impedance)) + " " +
                      std::to_string(range) + " " + std::to_string(int(bandwidth / 1e6)) + " " +
                      std::to_string(int(rate / 1e6)));
  }
  void commitFirFilter(std::uint32_t channel, bool enabled, const std::vector<double>& taps) override {
    // Records only whether the filter is on and how many taps it has.
    commits.push_back("filter " + std::to_string(channel) + " " + (enabled ? "on " : "off ") +
                      std::to_string(taps.size()));
  }
};

template <typename Expert>
struct Fixture {
  // Members are built in declaration order, so session, hardware and routeControl exist before
  // attributes takes them. The bandwidth flag is set before the expert is built.
  explicit Fixture(unsigned channels, const zusdo::ModelDefaults& defaults, bool fixedBandwidth = false)
      : attributes(session.registry, session.policies, session.startTriggerPolicies, channels, defaults,
                   &hardware) {
    hardware.fixedBandwidth = fixedBandwidth;
    expert.reset(new Expert(attributes, &hardware, &routeControl, "PXI1Slot2", "RouteDev", 7));
  }
  // Destroys the expert before the attribute set, hardware and route control that it was given
  // pointers to.
  ~Fixture() { expert.reset(); }

  zusdo_test::SessionPolicyFixture session;
  ExpertModelHardware hardware;
  zusdo_test::RecordingRouteControl routeControl;
  zusdo::ScopeAttributeSet attributes;
  std::unique_ptr<Expert> expert;
};

// Names of up to count vertices starting at from. It stops at the end of the list, so a short list
// gives a shorter result and fails the comparison.
Names namesOf(const std::vector<midt::internal::DependencyInterface*>& vertices, std::size_t from,
              std::size_t count) {
  Names names;
  for (std::size_t i = from; i < from + count && i < vertices.size(); ++i)
    names.push_back(vertices[i]->getName());
  return names;
}

// Block concatenated times times, for the per-channel runs of names.
Names repeated(const Names& block, unsigned times) {
  Names all;
  for (unsigned i = 0; i < times; ++i) all.insert(all.end(), block.begin(), block.end());
  return all;
}

// Concatenates the parts in order, to build an expected sequence of names.
Names joined(std::initializer_list<Names> parts) {
  Names all;
  for (const Names& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Builder names each channel adds to the verify root, in registration order. The tests expect this
// block once per channel, starting at input 17.
const Names kChannelVerify = {
    "BuilderAdapter2",         "VerticalRangeBuilder",   "OffsetBuilder",          "BandwidthBuilder",
    "Unary Function Builder",  "VectorChoiceBuilder",    "VectorChoiceBuilder",    "Binary Function Builder",
    "Binary Function Builder", "BuilderAdapter4",        "BuilderAdapter5",        "Unary Function Builder",
    "Unary Function Builder",  "DefaultEnforcerBuilder", "DefaultEnforcerBuilder", "DefaultEnforcerBuilder",
    "DefaultEnforcerBuilder",  "DefaultEnforcerBuilder", "DefaultEnforcerBuilder"};
// The commit root's first 15 inputs, shared by both models and ending in the clocking commit. The
// per-channel commits follow them.
const Names kBaseCommit = {"Unary Action Builder",          "RecordsCommitBuilder",
                           "ReferenceTriggerCommitBuilder", "Unary Action Builder",
                           "Unary Action Builder",          "Binary Action Builder",
                           "Binary Action Builder",         "Binary Action Builder",
                           "ExportedReferenceClockBuilder", "Unary Action Builder",
                           "Binary Action Builder",         "Binary Action Builder",
                           "Tando Trigger Commit Builder",  "Absolute Sample Clock Offset Commit Builder",
                           "Clocking Commit Builder"};
// The fetch root's inputs after the single BuilderAdapter4 added per channel.
const Names kBaseFetch = {"VectorChoiceBuilder",    "DefaultEnforcerBuilder", "VectorChoiceBuilder",
                          "BuilderAdapter3",        "BuilderAdapter5",        "BuilderAdapter3",
                          "Unary Function Builder", "mask builder",           "Number of enabled channels",
                          "BuilderAdapter3",        "Unary Function Builder", "Unary Function Builder",
                          "Unary Function Builder", "DefaultEnforcerBuilder", "DefaultEnforcerBuilder"};
// Twelve names per Zephral channel, matching the 12u * n in the verify count.
const Names kZephralChannel = {"ConstBuilder",           "ConstBuilder",           "ConstBuilder",
                               "Unary Function Builder", "ConstBuilder",           "DefaultEnforcerBuilder",
                               "DefaultEnforcerBuilder", "DefaultEnforcerBuilder", "BuilderAdapter2",
                               "ConstBuilder",           "DefaultEnforcerBuilder", "ActualRangeBuilder"};
// Eleven names per Brontal channel, matching the 11u * n in the verify count.
const Names kBrontalChannel = {"BuilderAdapter3",
                               "BuilderAdapter2",
                               "ConstBuilder",
                               "Unary Function Builder",
                               "ConstBuilder",
                               "DefaultEnforcerBuilder",
                               "DefaultEnforcerBuilder",
                               "DefaultEnforcerBuilder",
                               "BuilderAdapter2",
                               "ActualRangeBuilder",
                               "FIRFilterCoefficientBuilder"};
// Eight names that close the model-specific part of verify in both models.
const Names kTimingTail = {"ConstBuilder",           "ConstBuilder",          "ConstBuilder",
                           "ConstBuilder",           "ConstBuilder",          "ConstBuilder",
                           "Unary Function Builder", "Unary Function Builder"};
const Names kClockTail = {"ConstBuilder", "ConstBuilder", "ConstBuilder", "ConstBuilder",
                          "ConstBuilder", "ConstBuilder", "ConstBuilder", "ConstBuilder"};

// The commit root's builders all depend on its anchor, so the clock configuration goes first.
void expectEveryCommitBuilderAfterTheAnchor(midt::RootNode& commit) {
  // Every commit-root input other than the anchor must list the anchor among its own inputs. The
  // cast requires each such input to be a midt::Dependency.
  midt::internal::DependencyInterface* anchor = commit.getAnchor()->getDependency();
  for (midt::internal::DependencyInterface* input : commit.getDependency().getInputs()) {
    if (input == anchor) continue;
    const auto& inputs = dynamic_cast<midt::Dependency&>(*input).getInputs();
    EXPECT_NE(std::find(inputs.begin(), inputs.end(), anchor), inputs.end()) << input->getName();
  }
}

TEST(ModelExpertRegistration, ZephralRootsInRegistrationOrderForFourAndEightChannels) {
  for (const unsigned n : {4u, 8u}) {
    SCOPED_TRACE(n);
    Fixture<zu4410API::ZephralExpert> f(n, zusdo::zephralModelDefaults());
    zusdo::ScopeExpert& e = *f.expert;
    // 19 per channel, 112 per session, 12 per Zephral channel and 21 more. For n = 4 that is 76 +
    // 112 + 48 + 21 = 257.
    EXPECT_EQ(e.getVerifyRoot().getBuilderCount(), 19u * n + 112u + 12u * n + 21u);
    EXPECT_EQ(e.getFetchRoot().getBuilderCount(), n + 15u);
    EXPECT_EQ(e.getCommitRoot().getBuilderCount(), 14u + n);

    const auto& verify = e.getVerifyRoot().getDependency().getInputs();
    // The inputs list is 17 longer than the builder count. Those first 17 entries are skipped, so
    // the channel blocks start at index 17.
    ASSERT_EQ(verify.size(), 17u + 19u * n + 112u + 12u * n + 21u);
    EXPECT_EQ(namesOf(verify, 17, 19 * n), repeated(kChannelVerify, n));
    EXPECT_EQ(namesOf(verify, 17 + 19 * n, 1),
              Names({"DefaultEnforcerBuilder"}));  // the first session builder
    // Indexes 110 and 111 past the channel blocks are the last two of the 112 session builders.
    EXPECT_EQ(namesOf(verify, 17 + 19 * n + 110, 2), Names({"Enabled Channels Builder", "BuilderAdapter9"}));
    // From 17 + 19n + 112 onwards come the Zephral channel blocks, then 21 model-wide names (4 + 8
    // + 1 + 8).
    EXPECT_EQ(namesOf(verify, 17 + 19 * n + 112, 12 * n + 21),
              joined({repeated(kZephralChannel, n),
                      {"DefaultEnforcerBuilder", "DefaultEnforcerBuilder",
                       "Analog Delay For Bandwidth Builder", "ConstBuilder"},
                      kTimingTail,
                      {"ConstBuilder"},
                      kClockTail}));
    // n BuilderAdapter4 entries, then the 15 shared fetch names: n + 15 in all.
    EXPECT_EQ(namesOf(e.getFetchRoot().getDependency().getInputs(), 0, n + 15),
              joined({repeated({"BuilderAdapter4"}, n), kBaseFetch}));
    // Fifteen shared names plus n channel commits, one more than the 14 + n that getBuilderCount
    // reports.
    EXPECT_EQ(namesOf(e.getCommitRoot().getDependency().getInputs(), 0, 15 + n),
              joined({kBaseCommit, repeated({"ChannelCommitBuilder"}, n)}));
    expectEveryCommitBuilderAfterTheAnchor(e.getCommitRoot());
  }
}

TEST(ModelExpertRegistration, BrontalRootsInRegistrationOrderForFourAndEightChannels) {
  for (const unsigned n : {4u, 8u}) {
    SCOPED_TRACE(n);
    Fixture<zu4410API::BrontalExpert> f(n, zusdo::brontalModelDefaults());
    zusdo::ScopeExpert& e = *f.expert;
    EXPECT_EQ(e.getVerifyRoot().getBuilderCount(), 19u * n + 112u + 11u * n + 21u);
    // Brontal adds a filter commit to each channel commit: 14 + 2n builders.
    EXPECT_EQ(e.getCommitRoot().getBuilderCount(), 14u + 2u * n);
    // One filter node per channel.
    EXPECT_EQ(f.expert->getFilterNodes().size(), n);
    const auto& verify = e.getVerifyRoot().getDependency().getInputs();
    EXPECT_EQ(namesOf(verify, 17, 19 * n), repeated(kChannelVerify, n));
    EXPECT_EQ(namesOf(verify, 17 + 19 * n + 112, 11 * n + 21),
              joined({repeated(kBrontalChannel, n),
                      {"DefaultEnforcerBuilder", "DefaultEnforcerBuilder", "ConstBuilder", "BuilderAdapter2"},
                      kTimingTail,
                      {"OnboardSampleClockRateBuilder"},
                      kClockTail}));
    // Each channel's commit is followed directly by its filter commit.
    EXPECT_EQ(namesOf(e.getCommitRoot().getDependency().getInputs(), 0, 15 + 2 * n),
              joined({kBaseCommit, repeated({"ChannelCommitBuilder", "FIRFilterCommitBuilder"}, n)}));
    expectEveryCommitBuilderAfterTheAnchor(e.getCommitRoot());
  }
}

TEST(ModelExpert, ZephralCommitsEveryChannelAfterTheClocking) {
  Fixture<zu4410API::ZephralExpert> f(4, zusdo::zephralModelDefaults());
  // Channel 1's range is set before verify, so its commit line shows 0.400000.
  f.attributes.channelGroups[1].verticalRange.getAttribute().setValue(0.4);
  f.expert->verify();
  f.expert->commit();
  // Clocking first, then one commit per channel for the 4 channels; channel 1's commit is the
  // third entry.
  ASSERT_EQ(f.hardware.commits.size(), 5u);
  EXPECT_EQ(f.hardware.commits[0], "clocking");
  EXPECT_EQ(f.hardware.commits[2], "channel 1 50 0.400000 100 250");
  for (unsigned c = 0; c < 4; ++c) {
    EXPECT_EQ(f.attributes.channelGroups[c].skeilonVoltage.getAttribute().getValue(), 0.0);
  }
  // Nothing changed: nothing is committed again.
  f.hardware.commits.clear();
  f.expert->commit();
  EXPECT_TRUE(f.hardware.commits.empty());
  // A channel away from the allowed ranges is coerced up; a full-bandwidth board has 270 MHz.
  f.attributes.channelGroups[3].maxInputFrequency.getAttribute().setValue(2.7e8);
  f.expert->verify();
  f.expert->commit();
  EXPECT_EQ(f.hardware.commits, Names({"channel 3 50 5.000000 270 250"}));
}

TEST(ModelExpert, ZephralRefusesSettingsItHoldsAtTheirDefaults) {
  Fixture<zu4410API::ZephralExpert> f(4, zusdo::zephralModelDefaults());
  // The defaults pass a first verify. Each setting below is then changed on its own, refused with
  // kExpertInvalidValue, and put back before the next.
  f.expert->verify();
  auto& group = f.attributes.channelGroups[2];
  group.highPassFilterFrequency.getAttribute().setValue(10.0);
  EXPECT_EQ(zusdo_test::codeOf([&] { f.expert->verify(); }), kExpertInvalidValue);
  group.highPassFilterFrequency.getAttribute().setValue(0.0);
  group.enableTis.getAttribute().setValue(true);
  EXPECT_EQ(zusdo_test::codeOf([&] { f.expert->verify(); }), kExpertInvalidValue);
  group.enableTis.getAttribute().setValue(false);
  group.skeilonMode.getAttribute().setValue(zusdo::kSkeilonModeOnDemand);
  EXPECT_EQ(zusdo_test::codeOf([&] { f.expert->verify(); }), kExpertInvalidValue);
  group.skeilonMode.getAttribute().setValue(zusdo::kSkeilonModeDisabled);
  f.attributes.calibration.freezeAdcInterleavingEngine.getAttribute().setValue(true);
  EXPECT_EQ(zusdo_test::codeOf([&] { f.expert->verify(); }), kExpertInvalidValue);
  f.attributes.calibration.freezeAdcInterleavingEngine.getAttribute().setValue(false);
  // With every setting back at its default, verify returns 0.
  EXPECT_EQ(zusdo_test::codeOf([&] { f.expert->verify(); }), 0);
}

TEST(ModelExpert, BrontalCommitsTheFilterOfEachChannelAfterItsSettings) {
  Fixture<zu4410API::BrontalExpert> f(4, zusdo::brontalModelDefaults());
  // Channel 0 is limited to 20 MHz, and channel 2 is set to 1 Mohm with a 40 range.
  f.attributes.channelGroups[0].maxInputFrequency.getAttribute().setValue(2e7);
  f.attributes.channelGroups[2].inputImpedance.getAttribute().setValue(1e6);
  f.attributes.channelGroups[2].verticalRange.getAttribute().setValue(40.0);
  f.expert->verify();
  f.expert->commit();
  // Clocking, then a channel commit and a filter commit for each of the 4 channels. Channel 2's
  // pair is at entries 5 and 6.
  ASSERT_EQ(f.hardware.commits.size(), 9u);
  EXPECT_EQ(f.hardware.commits[0], "clocking");
  // Channel 0's impedance and range were not set here, so it is committed at 1000000 and 80 with
  // brontalModelDefaults. Its filter is on with 15 taps.
  EXPECT_EQ(f.hardware.commits[1], "channel 0 1000000 80.000000 20 250");
  EXPECT_EQ(f.hardware.commits[2], "filter 0 on 15");
  EXPECT_EQ(f.hardware.commits[5], "channel 2 1000000 40.000000 100 250");
  // Channel 2 keeps its full 100 MHz bandwidth, so its filter commits off with no taps.
  EXPECT_EQ(f.hardware.commits[6], "filter 2 off 0");
  const auto& filters = f.expert->getFilterNodes();
  // The coerced coefficients for 20 MHz equal the fixed taps for 250 MS/s, the rate shown in the
  // channel commits.
  EXPECT_EQ(filters[0]->filterCoefficients.getCoercedReader()->readCoerced(),
            zu4410API::fixedFilterTaps20MHzAt250MSps());
  // 40 V is allowed at 1 Mohm only.
  f.attributes.channelGroups[2].inputImpedance.getAttribute().setValue(50.0);
  EXPECT_NE(zusdo_test::codeOf([&] { f.expert->verify(); }), 0);
}

TEST(ModelExpert, BothExpertsComeApartCleanlyAfterUse) {
  // Built, used and destroyed under the sanitizers: no builder outlives a node it reads.
  for (const bool fixed : {false, true}) {
    Fixture<zu4410API::ZephralExpert> z(8, zusdo::zephralModelDefaults(), fixed);
    z.expert->verify();
    z.expert->commit();
    z.expert->verifyFetch();
    EXPECT_FALSE(z.expert->dumpGraph().empty());
  }
  Fixture<zu4410API::BrontalExpert> b(8, zusdo::brontalModelDefaults());
  b.expert->verify();
  b.expert->commit();
  b.expert->verifyFetch();
  // The routes are released, and a commit after the release is made as well.
  b.expert->releaseRoutes();
  b.expert->commit();
}

}  // namespace
