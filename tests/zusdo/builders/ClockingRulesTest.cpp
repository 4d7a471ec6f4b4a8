// Clock and timebase rules at module level, over nodes and attributes of their own.
#include <gtest/gtest.h>

#include <boost/bind/bind.hpp>
#include <boost/numeric/conversion/cast.hpp>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ArgumentRecordingHardware.h"
#include "RuleTestSupport.h"
#include "atat/ranges/ActuallyNullRange.h"
#include "midt/DependencyAttribute.h"
#include "midt/IntermediateNode.h"
#include "midt/builders/BuilderFactories.h"
#include "zusdo/builders/BuilderAdapter.h"
#include "zusdo/builders/ClockingBuilders.h"
#include "zusdo/builders/ClockingCommitBuilder.h"
#include "zusdo/builders/HorizontalBuilders.h"
#include "zusdo/builders/MuxBuilders.h"
#include "zusdo/types/ClockingTerminalText.h"

namespace {

using namespace rules_test;
using zusdo::ClockingTerminal;

// Marks refused rows in the tables below. Those rows are told apart with std::isnan, because NaN
// compares unequal to everything, itself included.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// The source file named in refusal texts from the clocking rules.
const std::string kClockingFile = "builders/ClockingBuilders.cpp";

class ClockRules : public RuleTest {};

// Parsing is exact: case and surrounding spaces matter. The empty text means no source, both PXI
// spellings give the same terminal, and any other text gives the invalid terminal.
TEST(ClockingTerminalText, ParsesExactTextsOnly) {
  const struct {
    const char* text;
    ClockingTerminal terminal;
  } rows[] = {{"", zusdo::kClockingTerminalNoSource},
              {"VAL_NO_SOURCE", zusdo::kClockingTerminalNoSource},
              {"VAL_INTERNAL_TIMEBASE", zusdo::kClockingTerminalInternalTimebase},
              {"VAL_PXI_CLK", zusdo::kClockingTerminalPxiClk},
              {"VAL_PXI_CLOCK", zusdo::kClockingTerminalPxiClk},
              {"VAL_CLK_IN", zusdo::kClockingTerminalClkIn},
              {"VAL_CLK_OUT", zusdo::kClockingTerminalClkOut},
              {"VAL_PXIE_DSTAR_A", zusdo::kClockingTerminalPxieDstarA},
              {"VAL_AUX_0_CLK_IN", zusdo::kClockingTerminalAux0ClkIn},
              {"VAL_AUX_0_CLK_OUT", zusdo::kClockingTerminalAux0ClkOut},
              {"VAL_ONBOARD_CONFIGURABLE_RATE_CLK", zusdo::kClockingTerminalOnboardConfigurableRateClk},
              {"val_clk_in", zusdo::kClockingTerminalInvalid},
              {" VAL_CLK_IN", zusdo::kClockingTerminalInvalid},
              {"VAL_CLK_IN ", zusdo::kClockingTerminalInvalid},
              {"<invalid>", zusdo::kClockingTerminalInvalid}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(row.terminal, zusdo::clockingTerminalFromString(row.text));
  }
}

TEST_F(ClockRules, TerminalTextIsResolvedAgainstTheAllowedList) {
  // Refusals list the allowed terminals' texts in this same order, each written with its canonical
  // spelling.
  Node<std::vector<ClockingTerminal> > allowed(
      "Allowed Sample Clock Sources",
      {zusdo::kClockingTerminalOnboardConfigurableRateClk, zusdo::kClockingTerminalPxiClk,
       zusdo::kClockingTerminalClkIn, zusdo::kClockingTerminalNoSource});
  midt::DependencyAttribute<std::string> text(1150087, nullptr, registry, "VAL_ONBOARD_CONFIGURABLE_RATE_CLK",
                                              nullptr, nullptr);
  Node<ClockingTerminal> terminal("Sample Clock Source", zusdo::kClockingTerminalInvalid);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::resolveClockingTerminal, allowed,
                                             text, terminal));

  // "VAL_PXI_CLOCK" is accepted and resolves to the PXI clock, even though the valid-values list
  // prints that terminal as "VAL_PXI_CLK".
  const struct {
    const char* text;
    ClockingTerminal terminal;
  } accepted[] = {{"VAL_ONBOARD_CONFIGURABLE_RATE_CLK", zusdo::kClockingTerminalOnboardConfigurableRateClk},
                  {"", zusdo::kClockingTerminalNoSource},
                  {"VAL_NO_SOURCE", zusdo::kClockingTerminalNoSource},
                  {"VAL_PXI_CLOCK", zusdo::kClockingTerminalPxiClk}};
  for (const auto& row : accepted) {
    SCOPED_TRACE(row.text);
    text.getAttribute().setValue(row.text);
    EXPECT_EQ(0, resolve(root).code);
    EXPECT_EQ(row.terminal, terminal.get());
  }

  const std::string valid = midt_test::usageItem(
      "kUsageTypeValidValues",
      "[\"VAL_ONBOARD_CONFIGURABLE_RATE_CLK\",\"VAL_PXI_CLK\",\"VAL_CLK_IN\",\"VAL_NO_SOURCE\"]",
      "\"string\"");
  // "VAL_CLK_OUT" parses but is not in the allowed list, and the other two don't parse at all. A
  // refusal leaves the terminal at the last accepted value, the PXI clock from the final accepted
  // row.
  for (const char* refused : {"val_clk_in", " VAL_CLK_IN", "VAL_CLK_OUT"}) {
    SCOPED_TRACE(refused);
    text.getAttribute().setValue(refused);
    const Outcome outcome = resolve(root);
    EXPECT_EQ(kInvalidValue, outcome.code);
    // The refusal carries three items: the attribute, the refused text, and the allowed texts.
    EXPECT_EQ(refusal(kClockingFile, attributeItem(1150087) + "," + stringItem("kUsageTypeInvalidValue", refused) +
                                 "," + valid),
              outcome.text);
    EXPECT_EQ(zusdo::kClockingTerminalPxiClk, terminal.get());
  }
}

// An allowed terminal with no known text, 12 here, is listed as "<invalid>" in the refusal.
TEST_F(ClockRules, AllowedTerminalOutsideTheKnownOnesIsListedAsInvalid) {
  Node<std::vector<ClockingTerminal> > allowed("Allowed Reference Clock Sources",
                                               {ClockingTerminal(12), zusdo::kClockingTerminalPxiClk});
  midt::DependencyAttribute<std::string> text(1150002, nullptr, registry, "VAL_CLK_IN", nullptr, nullptr);
  Node<ClockingTerminal> terminal("Reference Clock Source");
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::resolveClockingTerminal, allowed,
                                             text, terminal));
  EXPECT_EQ(
      refusal(kClockingFile, attributeItem(1150002) + "," + stringItem("kUsageTypeInvalidValue", "VAL_CLK_IN") + "," +
                         midt_test::usageItem("kUsageTypeValidValues", "[\"<invalid>\",\"VAL_PXI_CLK\"]",
                                              "\"string\"")),
      resolve(root).text);

  // An empty allowed list refuses every text and lists no valid values. The second root reuses the
  // same text attribute.
  Node<std::vector<ClockingTerminal> > none("Allowed Reference Clock Destinations", {});
  Node<ClockingTerminal> exported("Reference Clock Export Terminal");
  midt::RootNode other("Verify Root Node");
  other.addBuilder(zusdo::makeBuilderAdapter3(&other.getDependency(), &zusdo::resolveClockingTerminal, none,
                                              text, exported));
  EXPECT_EQ(refusal(kClockingFile, attributeItem(1150002) + "," + stringItem("kUsageTypeInvalidValue", "VAL_CLK_IN") +
                               "," + midt_test::usageItem("kUsageTypeValidValues", "[]", "\"string\"")),
            resolve(other).text);
}

TEST_F(ClockRules, TwoExternalTerminalsConflict) {
  using T = ClockingTerminal;
  // A row conflicts when both terminals are external. Only no source and the onboard configurable
  // clock count as not external; the internal timebase, the invalid terminal and CLK_OUT all count
  // as external.
  const struct {
    T first, second;
    bool conflict;
  } rows[] = {
      {zusdo::kClockingTerminalClkIn, zusdo::kClockingTerminalClkIn, true},    // reference and sample
      {zusdo::kClockingTerminalPxiClk, zusdo::kClockingTerminalClkOut, true},  // sample and export
      {zusdo::kClockingTerminalInternalTimebase, zusdo::kClockingTerminalPxiClk, true},
      {zusdo::kClockingTerminalInvalid, zusdo::kClockingTerminalClkIn, true},
      {zusdo::kClockingTerminalOnboardConfigurableRateClk, zusdo::kClockingTerminalClkIn, false},
      {zusdo::kClockingTerminalClkIn, zusdo::kClockingTerminalOnboardConfigurableRateClk, false},
      {zusdo::kClockingTerminalPxiClk, zusdo::kClockingTerminalNoSource, false},
      {zusdo::kClockingTerminalNoSource, zusdo::kClockingTerminalPxiClk, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.first) + " with " + std::to_string(row.second));
    std::vector<std::string> log;
    // LoggingNode appends to the log on each read, so the log shows which terminals the rule
    // looked at.
    midt_test::LoggingNode<T> first("First", row.first, &log), second("Second", row.second, &log);
    midt::RootNode root("Verify Root Node");
    root.addBuilder(
        zusdo::makeBuilderAdapter2(&root.getDependency(), &zusdo::checkClockTerminalConflict, first, second));
    const Outcome outcome = resolve(root);
    if (row.conflict) {
      // The conflict code is compared as a signed 32-bit value. The refusal carries no items, only
      // the error name.
      EXPECT_EQ(static_cast<std::int32_t>(0xBFFA90B1u), outcome.code);
      EXPECT_EQ(refusal(kClockingFile, "", "zumxl::kErrorInvalidRefClkSrcGivenSampClkSrc"), outcome.text);
    } else {
      EXPECT_EQ(0, outcome.code);
    }
    // The second terminal matters only when the first is external.
    const bool firstExternal = row.first != zusdo::kClockingTerminalNoSource &&
                               row.first != zusdo::kClockingTerminalOnboardConfigurableRateClk;
    EXPECT_EQ(firstExternal ? 2u : 1u, log.size());
  }
}

TEST_F(ClockRules, ReferenceClockRateFollowsTheSource) {
  midt::DependencyAttribute<double> rateAttribute(1150090, nullptr, registry, 10e6, nullptr, nullptr);
  Node<ClockingTerminal> source("Reference Clock Source");
  Node<double> rate("Reference Clock Rate (Hz)", -1.0);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::referenceClockRateFromSource,
                                             source, rateAttribute, rate));
  const std::string noItems = refusal(kClockingFile, "");
  // The PXI clock always gives 10e6 and also writes 10e6 as the attribute's coerced value. No
  // source gives 100e6 whatever rate is desired. CLK_IN and AUX_0_CLK_IN accept only a desired
  // rate equal to 10e6 within a relative tolerance such as 1e-13. The internal timebase, the
  // onboard clock and the invalid terminal are refused with no items.
  const struct {
    ClockingTerminal source;
    double desired;
    double rate;          // NaN: refused
    double coerced;       // the attribute's coerced value afterwards
    std::string refusal;  // for refused rows
  } rows[] = {
      {zusdo::kClockingTerminalPxiClk, 20e6, 10e6, 10e6, ""},
      {zusdo::kClockingTerminalNoSource, 20e6, 100e6, 10e6, ""},
      {zusdo::kClockingTerminalClkIn, 10e6, 10e6, 10e6, ""},
      {zusdo::kClockingTerminalAux0ClkIn, 10e6 * (1 + 1e-13), 10e6, 10e6, ""},
      {zusdo::kClockingTerminalClkIn, 20e6, kNaN, 10e6,
       refusal(kClockingFile, attributeItem(1150090) + "," + floatItem("kUsageTypeInvalidValue", "20.0e6") + "," +
                          floatItem("kUsageTypeValidValues", "10.0e6"))},
      {zusdo::kClockingTerminalInternalTimebase, 10e6, kNaN, 10e6, noItems},
      {zusdo::kClockingTerminalOnboardConfigurableRateClk, 10e6, kNaN, 10e6, noItems},
      {zusdo::kClockingTerminalInvalid, 10e6, kNaN, 10e6, noItems},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.source) + " at " + std::to_string(row.desired));
    // The node is reset to -1 and the coerced value to 1.0 before every row. That way an output
    // left untouched by a refusal, or an attribute the rule didn't write, shows up in the checks.
    rate.set(-1.0);
    source.set(row.source);
    rateAttribute.getAttribute().setValue(row.desired);
    rateAttribute.getAttribute().writeCoerced(1.0);
    const Outcome outcome = resolve(root);
    if (std::isnan(row.rate)) {
      EXPECT_EQ(kInvalidValue, outcome.code);
      EXPECT_EQ(row.refusal, outcome.text);
      EXPECT_EQ(-1.0, rate.get());
    } else {
      EXPECT_EQ(0, outcome.code);
      EXPECT_EQ(row.rate, rate.get());
      // Only the PXI clock fixes the attribute's coerced value.
      EXPECT_EQ(row.source == zusdo::kClockingTerminalPxiClk ? 10e6 : 1.0,
                rateAttribute.getAttribute().readCoerced());
    }
  }
}

TEST_F(ClockRules, DecimationIsTheLargestThatStillReachesTheRequestedRate) {
  Node<double> requested("User Requested Sample Rate");
  Node<int> maximum("Maximum Allowable Decimation", 65535);
  Node<bool> external("External Sample Clock In Use", false);
  Node<double> adc("ADC Sample Rate", 250e6);
  Node<int> decimation("Internal Decimation Factor", -7);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter5(&root.getDependency(), &zusdo::decimationForRequestedRate,
                                             requested, maximum, external, adc, decimation));
  // The result is the largest d no greater than the maximum for which adc / d still reaches the
  // requested rate. For example, 250e6 / 2 = 125e6 ≥ 100e6 but 250e6 / 3 ≈ 83.3e6 < 100e6, so d =
  // 2; and a request of 83.4e6 also gives 2. Very low rates are capped at the maximum. Rates above
  // the ADC's, zero, negative, NaN and infinite rates are refused.
  const struct {
    double rate;
    int maximum;
    int decimation;  // 0: refused
  } rows[] = {{100e6, 65535, 2},
              {125e6, 65535, 2},
              {125e6 * (1 + 1e-13), 65535, 2},
              {250e6, 65535, 1},
              {250e6 + 1e-5, 65535, 0},
              {251e6, 65535, 0},
              {0.0, 65535, 0},
              {-1.0, 65535, 0},
              {kNaN, 65535, 0},
              {std::numeric_limits<double>::infinity(), 65535, 0},
              {1e-6, 65535, 65535},
              {62.5e6, 65535, 4},
              {62.5e6, 4, 4},
              {62.5e6, 3, 3},
              {1e6, 3, 3},
              {83.4e6, 65535, 2},
              // 250e6 / 4 within the tolerance, although the ratio stays below 4 - 1e-12: the
              // tolerant comparison takes 4; at a maximum of 3 the maximum holds.
              {250e6 / (4 - 2e-12), 65535, 4},
              {250e6 / (4 - 2e-12), 3, 3}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.rate) + " with maximum " + std::to_string(row.maximum));
    // -7 is a sentinel: any row that refuses must leave it in place.
    decimation.set(-7);
    requested.set(row.rate);
    maximum.set(row.maximum);
    const Outcome outcome = resolve(root);
    if (row.decimation == 0) {
      EXPECT_EQ(kInvalidValue, outcome.code);
      EXPECT_EQ(-7, decimation.get());
    } else {
      EXPECT_EQ(0, outcome.code);
      EXPECT_EQ(row.decimation, decimation.get());
    }
  }
  // Above a tiny ADC rate by less than the 1e-12 Hz tolerance: never a decimation of 0.
  adc.set(1e-13);
  requested.set(5e-13);
  maximum.set(65535);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(1, decimation.get());
  adc.set(250e6);

  // This refusal names its attribute through an int64 identifier item and gives the ADC rate as
  // the maximum value.
  requested.set(251e6);
  EXPECT_EQ(refusal(kClockingFile, int64Item("kUsageTypeAttributeIdentifier", 1150009) + "," +
                               floatItem("kUsageTypeInvalidValue", "251.0e6") + "," +
                               floatItem("kUsageTypeMaxValue", "250.0e6")),
            resolve(root).text);

  // With an external sample clock nothing is computed, not even a refusal.
  external.set(true);
  // The sentinel is reset so that any write by the rule would show.
  decimation.set(-7);
  EXPECT_EQ(0, resolve(root).code);
  EXPECT_EQ(-7, decimation.get());
}

// With an external clock, the divisor must lie between 1 and the maximum decimation node's value,
// and the multiplier must be exactly 1. Each is checked by its own rule.
TEST_F(ClockRules, ExternalClockChecksTheDivisorAndTheMultiplier) {
  Node<bool> external("External Sample Clock In Use", true);
  Node<int> maximum("Maximum Allowable Decimation", 65535);
  midt::DependencyAttribute<int> divisor(1150089, nullptr, registry, 1, nullptr, nullptr);
  midt::DependencyAttribute<int> multiplier(1150367, nullptr, registry, 1, nullptr, nullptr);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::checkExternalClockDecimation,
                                             external, maximum, divisor));
  root.addBuilder(zusdo::makeBuilderAdapter2(&root.getDependency(), &zusdo::requireOneWithExternalClock,
                                             external, multiplier));

  for (int value : {1, 2, 65535}) {
    divisor.getAttribute().setValue(value);
    EXPECT_EQ(0, resolve(root).code) << value;
  }
  // The values just outside the range on each side, plus -1.
  for (int value : {0, -1, 65536}) {
    divisor.getAttribute().setValue(value);
    EXPECT_EQ(
        refusal(kClockingFile, attributeItem(1150089) + "," + int32Item("kUsageTypeInvalidValue", value) + "," +
                           int32Item("kUsageTypeMinValue", 1) + "," + int32Item("kUsageTypeMaxValue", 65535)),
        resolve(root).text)
        << value;
  }
  // A divisor of 4 passes, so the only refusal left is the multiplier's.
  divisor.getAttribute().setValue(4);
  multiplier.getAttribute().setValue(2);
  EXPECT_EQ(refusal(kClockingFile, attributeItem(1150367) + "," + int32Item("kUsageTypeInvalidValue", 2) + "," +
                               int32Item("kUsageTypeValidValues", 1)),
            resolve(root).text);

  // Without an external clock neither value is looked at.
  external.set(false);
  // A divisor of 0 would be refused with an external clock, but here it resolves without error.
  divisor.getAttribute().setValue(0);
  EXPECT_EQ(0, resolve(root).code);
}

// The external timebase must lie in the range node's interval, [100e6, 250e6]. This refusal names
// utilities.cpp rather than the clocking file.
TEST_F(ClockRules, ExternalSampleClockRateMustLieInItsRange) {
  Node<bool> external("External Sample Clock In Use", true);
  Node<ClockingTerminal> source("Sample Clock Source", zusdo::kClockingTerminalClkIn);
  Node<double> onboard("Onboard Sample Clock Rate", 250e6);
  Node<zusdo::Interval> range("External Clock Rate Range", zusdo::Interval{100e6, 250e6});
  midt::DependencyAttribute<double> timebase(1150088, nullptr, registry, 250e6, nullptr, nullptr);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter5(&root.getDependency(), &zusdo::checkExternalSampleClockRate,
                                             external, source, onboard, range, timebase));
  const std::string file = "builders/utilities.cpp";
  timebase.getAttribute().setValue(150e6);
  EXPECT_EQ(0, resolve(root).code);
  timebase.getAttribute().setValue(260e6);
  EXPECT_EQ(refusal(file, attributeItem(1150088) + "," + floatItem("kUsageTypeInvalidValue", "260.0e6") +
                              "," + floatItem("kUsageTypeMinValue", "100.0e6") + "," +
                              floatItem("kUsageTypeMaxValue", "250.0e6")),
            resolve(root).text);

  // The internal timebase counts as external and must run at the onboard rate.
  source.set(zusdo::kClockingTerminalInternalTimebase);
  timebase.getAttribute().setValue(150e6);
  EXPECT_EQ(kInvalidValue, resolve(root).code);
  // Within a relative 1e-13 of the 250e6 onboard rate counts as equal.
  timebase.getAttribute().setValue(250e6 * (1 + 1e-13));
  EXPECT_EQ(0, resolve(root).code);

  external.set(false);
  timebase.getAttribute().setValue(1.0);
  // The coerced value 5.0 is written first so that any write by the rule would show.
  timebase.getAttribute().writeCoerced(5.0);
  EXPECT_EQ(0, resolve(root).code);
  EXPECT_EQ(5.0, timebase.getAttribute().readCoerced());  // bound as its writer, never written
}

// Half a period of the 250e6 onboard clock is 2e-9 s. Offsets within ±2e-9 pass, with a small
// relative tolerance at the bounds, and are copied unchanged into the seconds node.
TEST_F(ClockRules, SampleClockOffsetStaysWithinHalfAPeriod) {
  Node<double> onboard("Onboard Sample Clock Rate", 250e6);
  midt::DependencyAttribute<double> offset(1150374, nullptr, registry, 0.0, &zusdo::actuallyNullRange<double>,
                                           nullptr, nullptr);
  Node<double> seconds("Absolute Sample Clock Offset in Seconds", 5.0);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::checkSampleClockOffset, onboard,
                                             offset, seconds));
  for (double value : {2e-9 * (1 + 1e-13), -2e-9, 1.234e-10}) {
    offset.getAttribute().setValue(value);
    EXPECT_EQ(0, resolve(root).code) << value;
    EXPECT_EQ(value, seconds.get());
  }
  offset.getAttribute().setValue(2.1e-9);
  // The range refusal states the value and the bounds of ±2e-9 in scientific form with six
  // decimals.
  EXPECT_EQ(rangeRefusal(1150374, "2.100000e-9", "-2.000000e-9", "2.000000e-9"),
            resolve(root).text);
  // NaN lies in no range and is refused as an invalid value.
  offset.getAttribute().setValue(kNaN);
  EXPECT_EQ(kInvalidValue, resolve(root).code);
}

TEST_F(ClockRules, PeriodOfAZeroRateIsRefusedWithoutItems) {
  Node<double> onboard("Onboard Sample Clock Rate", 5e-13);
  midt::DependencyAttribute<double> period(12380, nullptr, registry, 0.0, nullptr, nullptr);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter2(&root.getDependency(), &zusdo::periodFromOnboardSampleClockRate,
                                             onboard, period));
  // A rate of 5e-13 Hz is refused as if it were zero, with no items.
  EXPECT_EQ(refusal(kClockingFile, ""), resolve(root).text);
  onboard.set(250e6);
  EXPECT_EQ(0, resolve(root).code);
  // 1 / 250e6 gives a period of 4e-9 s.
  EXPECT_EQ(4e-9, period.getAttribute().readCoerced());
}

TEST_F(ClockRules, IntegerPairsOfTheClockRatios) {
  Node<double> adc("ADC Sample Rate", 250e6);
  Node<int> decimation("Decimation Factor", 4);
  Node<double> reference("Reference Clock Rate (Hz)", 10e6);
  Node<bool> fpgaForm("1100145", false);
  Node<double> fpga("10735", 125e6);
  midt::DependencyAttribute<unsigned long> a8790(8790, nullptr, registry, 0, nullptr, nullptr);
  midt::DependencyAttribute<unsigned long> a8791(8791, nullptr, registry, 0, nullptr, nullptr);
  midt::DependencyAttribute<unsigned long> a10736(10736, nullptr, registry, 0, nullptr, nullptr);
  midt::DependencyAttribute<unsigned long> a10737(10737, nullptr, registry, 0, nullptr, nullptr);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter7(&root.getDependency(), &zusdo::referenceClockCountsFromRates,
                                             adc, decimation, reference, fpgaForm, fpga, a8790, a8791));
  root.addBuilder(zusdo::makeBuilderAdapter6(&root.getDependency(), &zusdo::sampleClockCountsFromRates, adc,
                                             decimation, fpga, fpgaForm, a10736, a10737));
  const auto values = [&] {
    return std::vector<unsigned long>{a8790.getAttribute().readCoerced(), a8791.getAttribute().readCoerced(),
                                      a10736.getAttribute().readCoerced(),
                                      a10737.getAttribute().readCoerced()};
  };
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(values(), (std::vector<unsigned long>{250000000, 40000000, 500000000, 250000000}));
  // With the FPGA form on, the counts follow the FPGA rate (125e6) and the reference rate (10e6).
  fpgaForm.set(true);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(values(), (std::vector<unsigned long>{125000000, 10000000, 125000000, 125000000}));
  // Halves round up.
  fpga.set(2.5);
  // Rounded to integers, the FPGA rate of 2.5 becomes 3 and the reference rate of 2.4999 becomes
  // 2.
  reference.set(2.4999);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(values(), (std::vector<unsigned long>{3, 2, 3, 3}));
}

// 250e6 / 2 gives the 125e6 FPGA rate and 1 / 250e6 gives the 4e-9 s period. Neither rule can
// refuse.
TEST_F(ClockRules, DerivedRatesAreUnchecked) {
  Node<double> rate("Sample Clock Rate (Hz)", 250e6);
  Node<int> ratio("Sample clock to FPGA clock ratio", 2);
  Node<double> fpga("FPGA Clock Rate (Hz)");
  Node<double> period("1150512");
  midt::RootNode root("Verify Root Node");
  root.addBuilder(
      zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::divideByInteger, rate, ratio, fpga));
  root.addBuilder(zusdo::makeBuilderAdapter2(&root.getDependency(), &zusdo::reciprocal, rate, period));
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(125e6, fpga.get());
  EXPECT_EQ(4e-9, period.get());
  EXPECT_EQ(3.0, zusdo::intToDouble(3));
}

// A divisor of 0 with an external clock: the decimation multiplexer waits for the divisor check,
// so the division by the decimation and the sample count that follows never see the 0.
TEST_F(ClockRules, DivisorZeroIsRefusedBeforeAnythingDividesByIt) {
  Node<bool> external("External Sample Clock In Use", true);
  Node<int> internal("Internal Decimation Factor", 1);
  Node<int> maximum("Maximum Allowable Decimation", 65535);
  Node<double> adc("ADC Sample Rate", 250e6);
  midt::DependencyAttribute<int> divisor(1150089, nullptr, registry, 1, nullptr, nullptr);
  Node<int> decimation("Decimation Factor");
  Node<double> actualRate("Actual Sample Rate", -1.0);
  Node<unsigned long> post("Number of posttrig samples inode", 0);
  Node<double> residual("Residual delay in seconds", 0.0);
  Node<unsigned long> posttrigger("Number of posttrig samples", 77);
  midt::RootNode root("Verify Root Node");
  // Registered as the expert does: the consumers first, the multiplexer, then the check.
  root.addBuilder(zusdo::makeBuilderAdapter4(&root.getDependency(), &zusdo::roundedSampleCount, post,
                                             actualRate, residual, posttrigger));
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::divideByInteger, adc, decimation,
                                             actualRate));
  auto* mux =
      new zusdo::BooleanMuxBuilder<int>(&root.getDependency(), external, internal, divisor, decimation);
  root.addBuilder(mux);
  auto* check = zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::checkExternalClockDecimation,
                                           external, maximum, divisor);
  root.addBuilder(check);
  // The multiplexer must wait for the divisor check. Without this ordering a 0 divisor could pass
  // through to divideByInteger and give an infinite rate.
  zusdo::runAfterDivisorCheck(*mux, *check);

  divisor.getAttribute().setValue(0);
  // The second resolution refuses the same way, and neither time does the actual rate or the
  // posttrigger count change.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const Outcome outcome = resolve(root);
    EXPECT_EQ(
        refusal(kClockingFile, attributeItem(1150089) + "," + int32Item("kUsageTypeInvalidValue", 0) + "," +
                           int32Item("kUsageTypeMinValue", 1) + "," + int32Item("kUsageTypeMaxValue", 65535)),
        outcome.text);
    EXPECT_EQ(-1.0, actualRate.get());
    EXPECT_EQ(77u, posttrigger.get());
  }
  divisor.getAttribute().setValue(2);
  ASSERT_EQ(0, resolve(root).code);
  // With a divisor of 2: 250e6 / 2 = 125e6.
  EXPECT_EQ(125e6, actualRate.get());
  EXPECT_EQ(1u, posttrigger.get());
}

// Without that order, the sample count still refuses to convert the infinite rate times zero.
TEST_F(ClockRules, SampleCountRefusesANonFiniteOffset) {
  Node<unsigned long> post("Number of posttrig samples inode", 10);
  Node<double> rate("Actual Sample Rate", std::numeric_limits<double>::infinity());
  Node<double> residual("Residual delay in seconds", 0.0);
  Node<unsigned long> result("Number of posttrig samples", 0);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter4(&root.getDependency(), &zusdo::roundedSampleCount, post, rate,
                                             residual, result));
  // An infinite rate times a zero residual is NaN, which the numeric cast to unsigned long
  // rejects.
  EXPECT_THROW(root.resolve(), boost::numeric::bad_numeric_cast);
  rate.set(1e30);
  residual.set(1.0);
  // 1e30 samples overflow unsigned long, so the cast throws again and the result node keeps its 0.
  EXPECT_THROW(root.resolve(), boost::numeric::bad_numeric_cast);
  EXPECT_EQ(0u, result.get());
}

TEST_F(ClockRules, FlagsOfTheClockTerminals) {
  Node<ClockingTerminal> sample("Sample Clock Source", zusdo::kClockingTerminalOnboardConfigurableRateClk);
  Node<ClockingTerminal> exportTerminal("Reference Clock Export Terminal", zusdo::kClockingTerminalNoSource);
  Node<bool> external("External Sample Clock In Use", true);
  midt::DependencyAttribute<bool> exported(12111, nullptr, registry, true, nullptr, nullptr);
  midt::RootNode root("Verify Root Node");
  // The onboard configurable clock is not external; the internal timebase counts as external.
  root.addBuilder(midt::makeUnaryFunctionBuilder<ClockingTerminal, bool>(
      &root.getDependency(), &zusdo::isExternalClockingTerminal, sample, external));
  // "Not equal to no source": the reference clock is exported.
  root.addBuilder(midt::makeUnaryFunctionBuilder<ClockingTerminal, bool>(
      &root.getDependency(),
      boost::bind(std::not_equal_to<ClockingTerminal>(), boost::placeholders::_1,
                  zusdo::kClockingTerminalNoSource),
      exportTerminal, exported));
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_FALSE(external.get());
  EXPECT_FALSE(exported.getAttribute().readCoerced());
  sample.set(zusdo::kClockingTerminalInternalTimebase);
  exportTerminal.set(zusdo::kClockingTerminalClkOut);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_TRUE(external.get());
  EXPECT_TRUE(exported.getAttribute().readCoerced());
}

// A commit graph with two builders and the clocking commit builder as its anchor. The anchor is
// set with setAnchor, not added with addBuilder. Each commit() clears the hardware record,
// resolves the root, and returns what was programmed.
class ClockCommit : public ClockRules {
 protected:
  ArgumentRecordingHardware hardware;
  Node<ClockingTerminal> referenceSource{"Reference Clock Source", zusdo::kClockingTerminalPxiClk};
  Node<double> referenceRate{"Reference Clock Rate (Hz)", 10e6};
  Node<ClockingTerminal> sampleSource{"Sample Clock Source",
                                      zusdo::kClockingTerminalOnboardConfigurableRateClk};
  Node<double> sampleRate{"Sample Clock Rate (Hz)", 250e6};
  Node<ClockingTerminal> exportTerminal{"Reference Clock Export Terminal", zusdo::kClockingTerminalNoSource};
  Node<double> offset{"Absolute Sample Clock Offset in Seconds", 1e-10};
  Node<bool> external{"External Sample Clock In Use", false};
  midt::RootNode root{"Commit Root Node"};

  void SetUp() override {
    root.addBuilder(
        new zusdo::ExportedReferenceClockBuilder(&root.getDependency(), &hardware, exportTerminal));
    root.addBuilder(new zusdo::AbsoluteSampleClockOffsetCommitBuilder(&root.getDependency(), &hardware,
                                                                      offset, referenceSource, external));
    auto* anchor = new zusdo::ClockingCommitBuilder(&root.getDependency(), &hardware, referenceSource,
                                                    referenceRate, sampleSource, sampleRate);
    root.setAnchor(anchor);
  }
  std::vector<std::string> commit() {
    hardware.calls.clear();
    EXPECT_EQ(0, resolve(root).code);
    return hardware.calls;
  }
};

TEST_F(ClockCommit, ClockingComesFirstAndTheExportIsSwitchedOffOnlyOnceMade) {
  EXPECT_EQ("Clocking Commit Builder", root.getAnchor()->getName());
  // Terminals print as numbers: 3 is the PXI clock and 9 the onboard configurable clock. The
  // export builder sends nothing here because no export was made before.
  EXPECT_EQ(commit(), std::vector<std::string>(
                          {"configureClocking 3 9 1e+07 2.5e+08", "adjustSampleClockTimebase 1 1e-10"}));
  // Nothing changed, so nothing is programmed again.
  EXPECT_TRUE(commit().empty());

  exportTerminal.set(zusdo::kClockingTerminalClkOut);
  // Switching the export on sends the terminal, 5 for CLK_OUT; switching it back off sends 1, no
  // source, only because an export had been made.
  EXPECT_EQ(commit(), std::vector<std::string>({"configureExportedReferenceClock 5"}));
  exportTerminal.set(zusdo::kClockingTerminalNoSource);
  EXPECT_EQ(commit(), std::vector<std::string>({"configureExportedReferenceClock 1"}));

  // A marked anchor programs everything again, clocking first.
  root.getAnchor()->getDependency()->markResolveRequired();
  EXPECT_EQ(commit(), std::vector<std::string>({"configureClocking 3 9 1e+07 2.5e+08",
                                                "configureExportedReferenceClock 1",
                                                "adjustSampleClockTimebase 1 1e-10"}));
}

// The offset is adjusted only when the reference is not no source and no external sample clock is
// in use.
TEST_F(ClockCommit, OffsetIsAdjustedOnlyWithAReferenceAndNoExternalSampleClock) {
  commit();
  external.set(true);
  // With the external sample clock in use, nothing is programmed: the clocking inputs are
  // unchanged and the offset is skipped.
  EXPECT_EQ(commit(), std::vector<std::string>());
  external.set(false);
  referenceSource.set(zusdo::kClockingTerminalNoSource);
  // With no source as the reference, clocking is reprogrammed with terminal 1 but the offset is
  // not adjusted. CLK_IN, terminal 4, brings the adjustment back.
  EXPECT_EQ(commit(), std::vector<std::string>({"configureClocking 1 9 1e+07 2.5e+08"}));
  referenceSource.set(zusdo::kClockingTerminalClkIn);
  EXPECT_EQ(commit(), std::vector<std::string>(
                          {"configureClocking 4 9 1e+07 2.5e+08", "adjustSampleClockTimebase 1 1e-10"}));
}

}  // namespace
