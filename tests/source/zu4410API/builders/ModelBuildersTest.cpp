// The model experts' own rules and builders on small graphs of their own: terminal names,
// datapath resolution, the analog delays, the second variant's offset and range tables, its
// FIR filter design and commit, its onboard sample clock rate, and the channel builders.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "midt/DependencyAttribute.h"
#include "midt/GraphTestSupport.h"
#include "midt/IntermediateNode.h"
#include "midt/RootNode.h"
#include "source/zu4410API/builders/BrontalBuilders.h"
#include "source/zu4410API/builders/ChannelBuilders.h"
#include "source/zu4410API/builders/ZephralBuilders.h"
#include "tests/zusdo/RecordingHardware.h"
#include "zuZephralHLConfig/FilterConfiguration.h"
#include "zusdo/builders/BuilderAdapter.h"

namespace {

using zusdo::Interval;

// Status code expected from the refused filter pairs and from a desired onboard rate outside the
// valid list; tests compare Outcome::code with it.
constexpr std::int32_t kInvalidValue = static_cast<std::int32_t>(0xBFFA0010u);
// Status code expected when the clock graph's divisor or multiplier is anything but 1 on the
// configurable clock.
constexpr std::int32_t kInvalidAttributeValue = static_cast<std::int32_t>(0xBFFA9126u);

// Test node whose value is written and read directly; the constructor only writes, while set also
// marks the dependency so the next root resolve picks up the change.
template <typename T>
struct Node : midt::IntermediateNode<T> {
  // The initial value defaults to T(), so 0.0 for double, false for bool and an empty vector.
  explicit Node(const std::string& name, const T& value = T()) : midt::IntermediateNode<T>(name) {
    this->getCoercedWriter()->writeCoerced(value);
  }
  // Marking the dependency after writing lets the next root resolve rerun the builders that read
  // this node.
  void set(const T& value) {
    this->getCoercedWriter()->writeCoerced(value);
    this->getDependency()->markResolveRequired();
  }
  T get() { return this->getCoercedReader()->readCoerced(); }
};

// Stays code 0 with empty text when the resolve raised nothing.
struct Outcome {
  std::int32_t code = 0;
  std::string text;  // the elaboration with its file shortened, its line kept
};

// Only zuerr::Exception is caught and turned into an Outcome; any other exception type, such as
// std::bad_cast, still reaches the test.
Outcome resolve(midt::RootNode& root) {
  Outcome outcome;
  try {
    root.resolve();
  } catch (const zuerr::Exception& e) {
    outcome.code = e.status.code;
    outcome.text = midt_test::withShortFile(e.status.text);
  }
  return outcome;
}

// Builds one usage item whose value is the quoted text and whose type is "float", as the expected
// elaborations list them.
std::string floatItem(const std::string& usage, const std::string& text) {
  return midt_test::usageItem(usage, "\"" + text + "\"", "\"float\"");
}

// What the model operations were asked, in order, with their arguments.
class ModelHardware : public zusdo_test::RecordingHardware {
 public:
  // Handed back as the gain or half range by both range queries; with centre 0.1 it fixes the
  // actual range the channel tests expect.
  double halfRange = 0.5;
  double centre = 0.1;
  // Copy of the taps given to the last commitFirFilter, so a test can compare the whole vector.
  std::vector<double> lastTaps;

  void commitChannelSettings(std::uint32_t channel, zusdo::VerticalCoupling coupling, bool correction,
                             double impedance, double range, double offset, double bandwidth,
                             double rangeAdjust, double sampleRate) override {
    // The coupling is cast to int so it prints as a number; bools print as 1 or 0.
    note("commitChannelSettings", channel, int(coupling), correction, impedance, range, offset, bandwidth,
         rangeAdjust, sampleRate);
  }
  // The note records gain and offsetOut as they arrive, before they are overwritten, so the call
  // line shows the values the builder passed in.
  void getActualChannelRange(std::uint32_t channel, zusdo::VerticalCoupling coupling, double tis,
                             bool correction, double& gain, double impedance, double range, double offset,
                             double bandwidth, double rangeAdjust, double sampleRate,
                             double& offsetOut) override {
    note("getActualChannelRange", channel, int(coupling), tis, correction, gain, impedance, range, offset,
         bandwidth, rangeAdjust, sampleRate, offsetOut);
    gain = halfRange;
    offsetOut = centre;
  }
  // Records only the channel, the range and the incoming half and middle; the other arguments are
  // unnamed and ignored.
  void getActualRange(std::uint32_t channel, zusdo::VerticalCoupling, double, bool, double, double range,
                      double, double, double, double& half, double& middle) override {
    note("getActualRange", channel, range, half, middle);
    half = halfRange;
    middle = centre;
  }
  // Records only channel and range, which is all the generic commit test checks.
  void commitChannel(std::uint32_t channel, zusdo::VerticalCoupling, bool, double, double range, double,
                     double, double) override {
    note("commitChannel", channel, range);
  }
  // Records channel, enabled as 1 or 0 and the tap count, e.g. "commitFirFilter 3 1 15".
  void commitFirFilter(std::uint32_t channel, bool enabled, const std::vector<double>& taps) override {
    note("commitFirFilter", channel, enabled, taps.size());
    lastTaps = taps;
  }

 private:
  // Writes the name, then each argument after a space through an initializer_list pack expansion,
  // with default stream formatting, so 1e8 prints as 1e+08 and 2.5e8 as 2.5e+08.
  template <typename... Args>
  void note(const char* name, Args... args) {
    std::ostringstream text;
    text << name;
    (void)std::initializer_list<int>{((text << ' ' << args), 0)...};
    // calls is the log inherited from RecordingHardware; tests clear it between phases.
    calls.push_back(text.str());
  }
};

// Only the exact form with n from 0 to 7 is translated; every other spelling passes through
// unchanged.
TEST(ModelRules, AuxTerminalNamesBecomeTheirPfiNames) {
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(zu4410API::translateAuxTerminalName("VAL_AUX_0_PFI_" + std::to_string(n)),
              "VAL_PFI_" + std::to_string(n));
  }
  // Wrong case, n of 8, empty text and a trailing space all come back as given.
  for (const char* unchanged : {"VAL_PFI_3", "val_aux_0_pfi_3", "VAL_AUX_0_PFI_8", "", "VAL_AUX_0_PFI_3 "}) {
    EXPECT_EQ(zu4410API::translateAuxTerminalName(unchanged), unchanged);
  }
}

// A true flag gives 18 bits and a false one 14.
TEST(ModelRules, DatapathResolutionFollowsTheCalibrationFlag) {
  Node<bool> flag("1150299", true);
  Node<unsigned int> bits("Channel Datapath Resolution Inode");
  midt::RootNode root("Verify Root Node");
  // The adapter runs the rule from flag into bits on each resolve of this root.
  root.addBuilder(
      zusdo::makeBuilderAdapter2(&root.getDependency(), &zu4410API::resolutionBitsFromFlag, flag, bits));
  root.resolve();
  EXPECT_EQ(bits.get(), 18u);
  // Without set marking the dependency, the second resolve would not recompute bits.
  flag.set(false);
  root.resolve();
  EXPECT_EQ(bits.get(), 14u);
}

TEST(ModelRules, MaximumOffsetByImpedanceAndRange) {
  Node<double> range("VerticalRangeSetting"), impedance("impedance setting"),
      maximum("Maximum Offset Inode", -1.0);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(), &zu4410API::brontalMaximumOffset, range,
                                             impedance, maximum));
  // At 1 MOhm: 80 V gives 0, 40 V gives 20, 10 and 5 V give 4.5, smaller ranges 0.5. At 50 ohm: 10
  // V gives 0, 5 V gives 2.5, others 0.5. An impedance off by a relative 1e-13 still counts as 1
  // MOhm, but a range 1e-9 above 5 V no longer matches 5 V.
  const struct {
    double impedance, range, expected;
  } cases[] = {{1e6, 80, 0},    {1e6, 40, 20},
               {1e6, 10, 4.5},  {1e6, 5, 4.5},
               {1e6, 1.4, 0.5}, {1e6, 0.7, 0.5},
               {1e6, 0.2, 0.5}, {1e6 * (1 + 1e-13), 40, 20},
               {50, 10, 0},     {50, 5, 2.5},
               {50, 1.4, 0.5},  {50, 0.2, 0.5},
               {50, 40, 0.5},   {50, 5 * (1 + 1e-9), 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.impedance) + " ohm, " + std::to_string(c.range) + " V");
    // Both inputs change before a single resolve, so each case is computed from the pair at once.
    impedance.set(c.impedance);
    range.set(c.range);
    root.resolve();
    // Exact comparison: the rule must return these table values, not near ones.
    EXPECT_EQ(maximum.get(), c.expected);
  }
}

TEST(ModelRules, AllowedRangesByImpedanceAndDelayByOnboardRate) {
  // Starts at 1 MOhm and 200 MS/s, the first case the test checks.
  Node<double> impedance("impedance setting", 1e6), rate("Onboard Sample Clock Rate", 2e8),
      delay("IO Connector");
  Node<std::vector<double> > ranges("Allowed vertical ranges");
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter2(&root.getDependency(), &zu4410API::brontalAllowedVerticalRanges,
                                             impedance, ranges));
  root.addBuilder(
      zusdo::makeBuilderAdapter2(&root.getDependency(), &zu4410API::brontalAnalogDelayForRate, rate, delay));
  // At 200 MS/s the delay is the base 5.8606e-7 s plus 1.56e-7 s; at 1 MOhm all seven ranges from
  // 0.2 to 80 V are allowed.
  root.resolve();
  EXPECT_EQ(ranges.get(), std::vector<double>({0.2, 0.7, 1.4, 5, 10, 40, 80}));
  EXPECT_EQ(delay.get(), 5.8606e-7 + 1.56e-7);
  // At 50 ohm the 40 and 80 V ranges drop out; 150 MS/s adds 4.36123e-7 s to the base instead.
  impedance.set(50);
  rate.set(1.5e8);
  root.resolve();
  EXPECT_EQ(ranges.get(), std::vector<double>({0.2, 0.7, 1.4, 5, 10}));
  EXPECT_EQ(delay.get(), 5.8606e-7 + 4.36123e-7);
  // Any other rate, including 250 MS/s, zero and NaN, gets the base delay alone.
  for (double other : {2.5e8, 1.75e8, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
    rate.set(other);
    root.resolve();
    EXPECT_EQ(delay.get(), 5.8606e-7) << other;
  }
}

TEST(ModelRules, FixedTapsFor20MHzAt250MSpsAreTheTableWordsOver2To17) {
  const std::vector<double> taps = zu4410API::fixedFilterTaps20MHzAt250MSps();
  const std::vector<double> expected = {0,
                                        0,
                                        0,
                                        0.01035308837890625,
                                        0.04918670654296875,
                                        0.1221923828125,
                                        0.20067596435546875,
                                        0.2351837158203125,
                                        0.20067596435546875,
                                        0.1221923828125,
                                        0.04918670654296875,
                                        0.01035308837890625,
                                        0,
                                        0,
                                        0};
  // Fifteen taps, symmetric around the 0.2351837158203125 centre, with three zeros at each end.
  EXPECT_EQ(taps, expected);
  double sum = 0.0;
  for (double tap : taps) sum += tap;
  // Each tap is a table word over 2^17, so the double sum is exact and can be compared with
  // EXPECT_EQ.
  EXPECT_EQ(sum, 1.0);
}

TEST(ModelRules, TheFilterConfigurationDesignsOtherTapsForTheSamePair) {
  // The table's taps are fixed by the board's history; the configuration's own design for the
  // same pair is another, also unit-gain, filter.
  const zuZephralHLConfig::FilterConfiguration configuration(2e7, 2.5e8);
  // ASSERT stops here if the configuration cannot serve this pair, since the design below needs
  // it.
  ASSERT_EQ(configuration.getStatus(), zuZephralHLConfig::kFilterUsable);
  const std::vector<double> designed = zuZephralHLConfig::designFirFilterCoefficients(configuration);
  // Same length as the table, so the inequality below is about values, not size.
  ASSERT_EQ(designed.size(), 15u);
  EXPECT_NE(designed, zu4410API::fixedFilterTaps20MHzAt250MSps());
  double sum = 0.0;
  for (double tap : designed) sum += tap;
  // The designed taps only approach unit gain within 1e-12, unlike the exact table.
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

// The verify root designs taps into filter from rate, bandwidth and maximum; the commit root sends
// filter to channel 3 of hardware. It defaults to 20 MHz at 250 MS/s under a 100 MHz maximum.
struct FilterGraph {
  Node<double> rate{"ADC Sample Rate", 2.5e8};
  Node<double> bandwidth{"bandwidth setting", 2e7};
  Node<double> maximum{"Max Bandwidth", 1e8};
  // Shared output of the coefficient builder and input of the commit builder: an enabled flag and
  // a tap vector.
  zu4410API::ChannelFilterNodes filter;
  ModelHardware hardware;
  midt::RootNode verify{"Verify Root Node"};
  midt::RootNode commit{"Commit Root Node"};
  FilterGraph() {
    verify.addBuilder(new zu4410API::FIRFilterCoefficientBuilder(&verify.getDependency(), rate, bandwidth,
                                                                 maximum, filter));
    commit.addBuilder(new zu4410API::FIRFilterCommitBuilder(&commit.getDependency(), 3, &hardware, filter));
  }
  // Both readers bypass the builders, so tests see exactly what the last successful verify wrote.
  bool enabled() { return filter.filterEnabled.getCoercedReader()->readCoerced(); }
  std::vector<double> taps() { return filter.filterCoefficients.getCoercedReader()->readCoerced(); }
};

TEST(ModelRules, FilterIsOffAtTheMaximumBandwidthFixedAt20MHz250MSpsElseDesigned) {
  FilterGraph g;
  ASSERT_EQ(resolve(g.verify).code, 0);
  EXPECT_TRUE(g.enabled());
  EXPECT_EQ(g.taps(), zu4410API::fixedFilterTaps20MHzAt250MSps());
  g.commit.resolve();
  // Channel 3, enabled, 15 taps: the fixed table reached the hardware unchanged.
  EXPECT_EQ(g.hardware.calls, std::vector<std::string>({"commitFirFilter 3 1 15"}));
  EXPECT_EQ(g.hardware.lastTaps, zu4410API::fixedFilterTaps20MHzAt250MSps());

  // 200 MS/s is not the fixed pair, so the taps equal the configuration's own design for 20 MHz at
  // 200 MS/s.
  g.rate.set(2e8);
  ASSERT_EQ(resolve(g.verify).code, 0);
  EXPECT_EQ(g.taps(),
            zuZephralHLConfig::designFirFilterCoefficients(zuZephralHLConfig::FilterConfiguration(2e7, 2e8)));

  // Equal to the maximum within the tolerance: off, whatever the rate.
  g.bandwidth.set(1e8 * (1 + 1e-13));
  // A bandwidth within a relative 1e-13 of the 100 MHz maximum turns the filter off even at 175
  // MS/s, a rate the designed pairs refuse.
  g.rate.set(1.75e8);
  ASSERT_EQ(resolve(g.verify).code, 0);
  EXPECT_FALSE(g.enabled());
  // When off, the coefficients are an empty vector.
  EXPECT_TRUE(g.taps().empty());
  g.hardware.calls.clear();
  g.commit.resolve();
  // Commit still runs when off and sends disabled with zero taps.
  EXPECT_EQ(g.hardware.calls, std::vector<std::string>({"commitFirFilter 3 0 0"}));
}

TEST(ModelRules, PairsTheFilterConfigurationCannotServeAreRefusedWithoutWriting) {
  // File and constant expected in every refusal's elaboration text.
  const std::string file = "builders/BrontalBuilders.cpp";
  const std::string constant = "(((-2147483647L-1) + 0x3FFA0000L) + 0x10)";
  // Each case names its expected raise site and items: 80 MHz at 150 MS/s gives a cutoff of 85
  // MHz; rates of 260 and 140 MS/s fall outside 150 to 250 MS/s; 30 MHz is not among 20, 40 and 80
  // MHz.
  const struct {
    double bandwidth, rate;
    int line;
    std::string items;
  } cases[] = {
      {8e7, 1.5e8, 307,
       floatItem("kUsageTypeCalcCutoffFreq", "85.0e6") + "," +
           floatItem("kUsageTypeSpecifiedSampClkRate", "150.0e6")},
      {4e7, 2.6e8, 302,
       floatItem("kUsageTypeInvalidValue", "260.0e6") + "," +
           floatItem("kUsageTypeValMustBeGreaterThan", "150.0e6") + "," +
           floatItem("kUsageTypeValMustBeLessThan", "250.0e6")},
      {4e7, 1.4e8, 302,
       floatItem("kUsageTypeInvalidValue", "140.0e6") + "," +
           floatItem("kUsageTypeValMustBeGreaterThan", "150.0e6") + "," +
           floatItem("kUsageTypeValMustBeLessThan", "250.0e6")},
      {3e7, 2e8, 295,
       floatItem("kUsageTypeInvalidValue", "30.0e6") + "," +
           midt_test::usageItem("kUsageTypeValidValues", "[\"20.0e6\",\"40.0e6\",\"80.0e6\"]", "\"float\"")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.bandwidth) + " Hz at " + std::to_string(c.rate));
    FilterGraph g;
    // Preset values that no design produces, so a refusal that wrote anything would show below.
    g.filter.filterEnabled.getCoercedWriter()->writeCoerced(true);
    g.filter.filterCoefficients.getCoercedWriter()->writeCoerced({1.0});
    g.bandwidth.set(c.bandwidth);
    g.rate.set(c.rate);
    const Outcome outcome = resolve(g.verify);
    EXPECT_EQ(outcome.code, kInvalidValue);
    EXPECT_EQ(outcome.text, midt_test::raised(constant, file, c.line, c.items));
    // The presets survive the refusal: nothing was written.
    EXPECT_TRUE(g.enabled());
    EXPECT_EQ(g.taps(), std::vector<double>({1.0}));
  }
  // The same bandwidth a sample clock higher designs normally.
  FilterGraph g;
  // 80 MHz, refused at 150 MS/s, is designed normally at 200 MS/s.
  g.bandwidth.set(8e7);
  g.rate.set(2e8);
  EXPECT_EQ(resolve(g.verify).code, 0);
  EXPECT_EQ(g.taps().size(), 15u);
}

struct ClockGraph {
  // Declared first so it is built before the attributes below, which are constructed with it.
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  midt::DependencyAttribute<double> rate{1150088, nullptr, registry, 2.5e8, nullptr, nullptr};
  midt::DependencyAttribute<int> divisor{1150089, nullptr, registry, 1, nullptr, nullptr};
  midt::DependencyAttribute<int> multiplier{1150367, nullptr, registry, 1, nullptr, nullptr};
  // The configurable onboard clock is the one source whose desired rate is checked.
  Node<zusdo::ClockingTerminal> source{"Sample Clock Source",
                                       zusdo::kClockingTerminalOnboardConfigurableRateClk};
  // Starts at -1 so a rate that was never written shows.
  Node<double> onboard{"Onboard Sample Clock Rate", -1.0};
  midt::RootNode root{"Verify Root Node"};
  ClockGraph() {
    root.addBuilder(new zu4410API::OnboardSampleClockRateBuilder(&root.getDependency(), source, rate, divisor,
                                                                 multiplier, onboard));
  }
};

TEST(ModelRules, OnboardRateIsTheDesiredValidRateOnTheConfigurableClockOnly) {
  ClockGraph g;
  // A rate within a relative 1e-13 of 200 MS/s is accepted and passed on unrounded.
  g.rate.getAttribute().setValue(2e8 * (1 + 1e-13));
  ASSERT_EQ(resolve(g.root).code, 0);
  EXPECT_EQ(g.onboard.get(), 2e8 * (1 + 1e-13));

  g.rate.getAttribute().setValue(1.75e8);
  // 175 MS/s is not among 150, 200 and 250 MS/s, so resolve raises and lists the valid rates.
  Outcome outcome = resolve(g.root);
  EXPECT_EQ(outcome.code, kInvalidValue);
  EXPECT_EQ(
      outcome.text,
      midt_test::raised("(((-2147483647L-1) + 0x3FFA0000L) + 0x10)", "builders/BrontalBuilders.cpp", 123,
                        midt_test::usageItem("kUsageTypeAttributeIdentifier", "1150088", "\"uint32_t\"") +
                            "," + floatItem("kUsageTypeInvalidValue", "175.0e6") + "," +
                            midt_test::usageItem("kUsageTypeValidValues",
                                                 "[\"150.0e6\",\"200.0e6\",\"250.0e6\"]", "\"float\"")));
  // The refused resolve left the previous onboard rate in place.
  EXPECT_EQ(g.onboard.get(), 2e8 * (1 + 1e-13));

  g.rate.getAttribute().setValue(1.5e8);
  // With divisor 2 and multiplier 3 both wrong, the "value":2 in the text shows the divisor is
  // checked before the multiplier.
  g.divisor.getAttribute().setValue(2);
  g.multiplier.getAttribute().setValue(3);
  outcome = resolve(g.root);
  EXPECT_EQ(outcome.code, kInvalidAttributeValue);
  EXPECT_NE(outcome.text.find("\"value\":2,"), std::string::npos) << "the divisor is checked first";
  g.divisor.getAttribute().setValue(1);
  // The divisor is fixed, but multiplier 3 alone is still refused.
  EXPECT_EQ(resolve(g.root).code, kInvalidAttributeValue);
  g.multiplier.getAttribute().setValue(1);
  ASSERT_EQ(resolve(g.root).code, 0);
  // Divisor and multiplier of 1 let the valid 150 MS/s through.
  EXPECT_EQ(g.onboard.get(), 1.5e8);

  // Any other source: the default rate, and nothing of the timebase is checked.
  g.rate.getAttribute().setValue(1.75e8);
  // Invalid rate and divisor are left set on purpose: other sources must ignore them.
  g.divisor.getAttribute().setValue(4);
  for (auto other : {zusdo::kClockingTerminalInternalTimebase, zusdo::kClockingTerminalClkIn}) {
    g.source.set(other);
    ASSERT_EQ(resolve(g.root).code, 0);
    // Both other sources give the default 250 MS/s.
    EXPECT_EQ(g.onboard.get(), 2.5e8);
  }
}

struct ChannelGraph {
  // Defaults chosen so every argument of the recorded calls is distinct enough to read back.
  Node<double> impedance{"impedance setting", 50}, range{"VerticalRangeSetting", 2},
      offset{"VerticalOffsetSetting", 0.25}, bandwidth{"bandwidth setting", 1e8},
      rangeAdjust{"digitalRangeAdjust", 1.5}, probe{"Probe Attenuation Inode", 10},
      adcRate{"ADC Sample Rate", 2e8};
  Node<zusdo::VerticalCoupling> coupling{"coupling setting", zusdo::kVerticalCouplingDc};
  Node<bool> correction{"digitalCorrectionEnabled", true}, external{"External Sample Clock In Use", false};
  Node<unsigned int> tis{"TIS Factor", 1};
  Node<Interval> actual{"Actual Range Inode"};
  ModelHardware hardware;
  midt::RootNode verify{"Verify Root Node"};
  midt::RootNode commit{"Commit Root Node"};
  // The seven settings in the order both channel builder families take them.
  zusdo::ChannelSettingSources sources() {
    return {impedance, range, offset, bandwidth, coupling, correction, rangeAdjust};
  }
};

TEST(ModelRules, ModelChannelBuildersHandTheSampleRateAndScaleTheRangeByTheProbe) {
  ChannelGraph g;
  // Model builder for channel 2, which also takes the ADC rate and the external-clock flag.
  g.verify.addBuilder(new zu4410API::ZephralActualRangeBuilder(&g.verify.getDependency(), 2, &g.hardware,
                                                               g.sources(), g.probe, g.tis, g.actual,
                                                               g.adcRate, g.external));
  g.commit.addBuilder(new zu4410API::ZephralChannelCommitBuilder(&g.commit.getDependency(), 2, &g.hardware,
                                                                 g.sources(), g.adcRate, g.external));
  g.verify.resolve();
  g.commit.resolve();
  // -4 and 6 are 1 - 5 and 1 + 5: the stub's centre 0.1 and half range 0.5 each scaled by the
  // probe's 10.
  EXPECT_EQ(g.actual.get(), (Interval{-4, 6}));
  // Coupling DC prints as 1; gain arrives as 1 and offsetOut as 0; the sample rate handed over is
  // the ADC rate of 2e+08.
  EXPECT_EQ(g.hardware.calls,
            std::vector<std::string>({"getActualChannelRange 2 1 1 1 1 50 2 0.25 1e+08 1.5 2e+08 0",
                                      "commitChannelSettings 2 1 1 50 2 0.25 1e+08 1.5 2e+08"}));
  g.hardware.calls.clear();
  // With the external clock in use, both calls get 2.5e+08 instead of the ADC rate of 1.5e8.
  g.external.set(true);
  g.adcRate.set(1.5e8);
  g.verify.resolve();
  g.commit.resolve();
  EXPECT_EQ(g.hardware.calls,
            std::vector<std::string>({"getActualChannelRange 2 1 1 1 1 50 2 0.25 1e+08 1.5 2.5e+08 0",
                                      "commitChannelSettings 2 1 1 50 2 0.25 1e+08 1.5 2.5e+08"}));
}

TEST(ModelRules, GenericChannelBuildersCallTheGenericOperations) {
  ChannelGraph g;
  g.verify.addBuilder(new zusdo::ActualRangeBuilder(&g.verify.getDependency(), 1, &g.hardware, g.sources(),
                                                    g.probe, g.tis, g.actual));
  g.commit.addBuilder(
      new zusdo::ChannelCommitBuilder(&g.commit.getDependency(), 1, &g.hardware, g.sources()));
  g.verify.resolve();
  g.commit.resolve();
  EXPECT_EQ(g.actual.get(), (Interval{-4, 6}));
  // Generic operations: half arrives as 1 and middle as 0, and commit carries only channel and
  // range, with no sample rate.
  EXPECT_EQ(g.hardware.calls, std::vector<std::string>({"getActualRange 1 2 1 0", "commitChannel 1 2"}));
}

TEST(ModelRules, ModelBuildersNeedTheModelHardware) {
  ChannelGraph g;
  // Hardware that is not the model's makes construction throw std::bad_cast; here it is null.
  EXPECT_THROW(zu4410API::ZephralChannelCommitBuilder(&g.commit.getDependency(), 0, nullptr, g.sources(),
                                                      g.adcRate, g.external),
               std::bad_cast);
  // The failed construction left no input registered on the commit root's dependency.
  EXPECT_EQ(g.commit.getDependency().getInputs().size(), 0u);
}

// Six channels, each at 100 MHz by default; allowed bandwidths and delays are paired by index.
struct DelayGraph {
  explicit DelayGraph(std::vector<double> bandwidths, std::vector<double> delays)
      : allowed("Allowed Bandwidths", bandwidths), delayList("Analog delays for bandwidths", delays) {
    // Held by unique_ptr so each node keeps its address; sources below holds pointers to them.
    for (int c = 0; c < 6; ++c) channels.emplace_back(new Node<double>("bandwidth setting", 1e8));
    std::vector<midt::CoercedReaderRecruiterInterface<double>*> sources;
    for (auto& channel : channels) sources.push_back(channel.get());
    root.addBuilder(new zusdo::analogDelayForBandwidthBuilder(&root.getDependency(), delayList, allowed,
                                                              sources, enabled, delay));
  }
  Node<std::vector<double> > allowed, delayList;
  std::vector<std::unique_ptr<Node<double> > > channels;
  // A default ChannelSet, so the first resolve sees no channel enabled.
  Node<zusdo::ChannelSet> enabled{"Bitmask of enabled channels"};
  // Starts at -1 so an output that was never written shows.
  Node<double> delay{"Analog Delay For Bandwidth", -1};
  midt::RootNode root{"Verify Root Node"};
};

TEST(ModelRules, AnalogDelayIsTheLowestEnabledChannelsPathDelay) {
  // 100 MHz maps to 4.35 ns and 270 MHz to 0.
  DelayGraph g({1e8, 2.7e8}, {4.35e-9, 0});
  g.root.resolve();
  EXPECT_EQ(g.delay.get(), 0.0) << "no channel enabled";
  // 0b100100 enables channels 2 and 5; channel 5 goes to 270 MHz, but channel 2, still at 100 MHz,
  // is the lowest enabled and decides.
  g.enabled.set(zusdo::ChannelSet(0b100100));
  g.channels[5]->set(2.7e8);
  g.root.resolve();
  EXPECT_EQ(g.delay.get(), 4.35e-9) << "channel 2 decides";
  g.channels[2]->set(2.7e8);
  g.root.resolve();
  EXPECT_EQ(g.delay.get(), 0.0);
  // A relative 1e-13 off 100 MHz still matches the listed bandwidth.
  g.channels[2]->set(1e8 * (1 + 1e-13));
  g.root.resolve();
  EXPECT_EQ(g.delay.get(), 4.35e-9);
  // 1 Hz above 100 MHz matches no listed bandwidth and gives 0.
  g.channels[2]->set(1e8 + 1);
  g.root.resolve();
  EXPECT_EQ(g.delay.get(), 0.0) << "no listed bandwidth";

  DelayGraph fixed({1e8}, {4.35e-9});
  // Enables channel 0 alone, at its default 100 MHz.
  fixed.enabled.set(zusdo::ChannelSet(1));
  fixed.root.resolve();
  EXPECT_EQ(fixed.delay.get(), 4.35e-9);
}

}  // namespace
