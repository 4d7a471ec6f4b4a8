// Trigger rules at module level, over nodes and attributes of their own and a hardware back end
// that records its calls.
#include <gtest/gtest.h>

#include <boost/numeric/conversion/cast.hpp>
#include <boost/optional.hpp>
#include <boost/optional/optional_io.hpp>
#include <limits>
#include <string>
#include <vector>

#include "ArgumentRecordingHardware.h"
#include "RuleTestSupport.h"
#include "atat/ranges/ActuallyNullRange.h"
#include "midt/DependencyAttribute.h"
#include "midt/IntermediateNode.h"
#include "zusdo/builders/BuilderAdapter.h"
#include "zusdo/builders/TriggerBuilders.h"

namespace {

using namespace rules_test;
using zusdo::TriggerType;

// Source file that the trigger builders' refusal texts are expected to name; it is passed as the
// first argument of refusal() in the checks below.
const std::string kTriggerFile = "builders/TriggerBuilders.cpp";

// Adds nothing to RuleTest; names used unqualified below, such as registry, resolve and refusal,
// come from it or from the rules_test namespace.
class TriggerRules : public RuleTest {};

TEST_F(TriggerRules, OnlyTheHardwaresTriggerTypesAreAccepted) {
  ArgumentRecordingHardware hardware;
  // The attribute starts at edge while the node starts at immediate, so the first resolve shows
  // the builder copying an accepted attribute value into the node.
  midt::DependencyAttribute<TriggerType> type(1250012, nullptr, registry, zusdo::kTriggerTypeEdge, nullptr,
                                              nullptr);
  Node<TriggerType> node("Trigger Type", zusdo::kTriggerTypeImmediate);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(new zusdo::TriggerTypeBuilder(&root.getDependency(), &hardware, type, node));
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(zusdo::kTriggerTypeEdge, node.get());
  // Width is refused: the text names its value 2 and lists the six accepted type values, which
  // don't include it, and the refusal is attributed to kTriggerFile.
  type.getAttribute().setValue(zusdo::kTriggerTypeWidth);
  EXPECT_EQ(refusal(kTriggerFile, attributeItem(1250012) + "," +
                               midt_test::usageItem("kUsageTypeInvalidValue", "2", enumType(1250012)) + "," +
                               midt_test::usageItem("kUsageTypeValidValues", "[6,1,1002,1001,1004,1003]",
                                                    enumType(1250012))),
            resolve(root).text);
  // After the refusal, a value from the accepted list resolves with code 0 again and reaches the
  // node, so the refused value leaves no lasting error.
  type.getAttribute().setValue(zusdo::kTriggerTypeWindow);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(zusdo::kTriggerTypeWindow, node.get());
}

TEST_F(TriggerRules, SourcesDecideTypeAndImportedRoute) {
  // The source attribute starts empty, which the first table row maps to immediate with no route.
  midt::DependencyAttribute<std::string> source(1150053, nullptr, registry, "", nullptr, nullptr);
  Node<TriggerType> type("Start Trigger Type");
  // The route starts as "x", so rows expecting "" show that the route builder clears it when the
  // source names no terminal.
  Node<std::string> route("Source Route", "x");
  midt::RootNode root("Verify Root Node");
  root.addBuilder(
      zusdo::makeBuilderAdapter2(&root.getDependency(), &zusdo::triggerTypeFromSource, source, type));
  // The route builder takes the type node as an input besides the source, so it sees the type the
  // first builder derived from the same text.
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::importedTriggerTerminal, source,
                                             type, route));
  // Each row gives a source text and the type and route it must yield: the empty text and the VAL_
  // words give immediate or software with no route, while PFI0 and the lower-case val_immediate
  // become digital with their own text as the route, so the words match case-sensitively.
  const struct {
    const char* text;
    TriggerType type;
    const char* route;
  } rows[] = {{"", zusdo::kTriggerTypeImmediate, ""},
              {"VAL_IMMEDIATE", zusdo::kTriggerTypeImmediate, ""},
              {"VAL_NO_SOURCE", zusdo::kTriggerTypeImmediate, ""},
              {"VAL_SW_TRIG_FUNC", zusdo::kTriggerTypeSoftware, ""},
              {"PFI0", zusdo::kTriggerTypeDigital, "PFI0"},
              {"val_immediate", zusdo::kTriggerTypeDigital, "val_immediate"}};
  // Rows run in order on the same graph; each one sets the source and resolves, and SCOPED_TRACE
  // tags any failure with the row's text.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    source.getAttribute().setValue(row.text);
    ASSERT_EQ(0, resolve(root).code);
    EXPECT_EQ(row.type, type.get());
    EXPECT_EQ(row.route, route.get());
  }
}

TEST_F(TriggerRules, SourceLosesThisDevicesName) {
  // The device node holds "PXI1Slot2", the prefix that unqualifyTriggerSource removes from
  // matching sources.
  Node<std::string> source("Trigger Source"), device("IO Resource Descriptor", "PXI1Slot2");
  Node<std::string> unqualified("Unqualified Trigger Source");
  // The channel starts at 99, so every 0 in the table is a value the builder wrote rather than the
  // start value.
  Node<unsigned int> channel("Analog trigger channel", 99);
  Node<std::vector<std::string> > allowed("Allowed Trigger Sources",
                                          std::vector<std::string>{"0", "1", "2", "3"});
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::unqualifyTriggerSource, source,
                                             device, unqualified));
  // The channel builder reads the raw source, not the unqualified node: "pxi1slot2/3" unqualifies
  // to "3" yet its channel is 0.
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::analogTriggerChannelFromSource,
                                             source, allowed, channel));
  // Prefix removal ignores case and spaces around the device name and slash, but a leading slash,
  // another device, or a remainder that is empty or only a space leaves the text whole. For
  // channels, a bare number in the allowed list selects itself, "+2" gives 2 so the text is read
  // as a number, and "4" (not allowed), "-1", "PFI0" and 4294967296 (one past the largest 32-bit
  // unsigned value) give 0.
  const struct {
    const char* text;
    const char* unqualified;
    unsigned int channel;
  } rows[] = {{"PXI1Slot2/0", "0", 0},
              {"pxi1slot2/3", "3", 0},
              {" PXI1Slot2 / 3 ", "3", 0},
              {"/PXI1Slot2/0", "/PXI1Slot2/0", 0},
              {"PXI1Slot2/", "PXI1Slot2/", 0},
              {"PXI1Slot3/0", "PXI1Slot3/0", 0},
              {"PXI1Slot2/ ", "PXI1Slot2/ ", 0},
              {"", "", 0},
              {"3", "3", 3},
              {"4", "4", 0},
              {"+2", "+2", 2},
              {"PFI0", "PFI0", 0},
              {"-1", "-1", 0},
              {"4294967296", "4294967296", 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    source.set(row.text);
    ASSERT_EQ(0, resolve(root).code);
    EXPECT_EQ(row.unqualified, unqualified.get());
    EXPECT_EQ(row.channel, channel.get());
  }
  // A type without analog sources uses no channel: its numeric source selects channel 0.
  allowed.set({});
  // In the table "3" selected channel 3, so only the emptied allowed list changes the result here.
  source.set("3");
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(0u, channel.get());
}

TEST_F(TriggerRules, AnalogTypesAllowTheChannelNames) {
  Node<TriggerType> type("Trigger Type", zusdo::kTriggerTypeEdge);
  Node<std::vector<std::string> > allowed("Allowed Trigger Sources");
  midt::RootNode root("Verify Root Node");
  // With the count 4 the analog types get the names "0" to "3", the same list the previous test
  // feeds to analogTriggerChannelFromSource.
  root.addBuilder(new zusdo::AllowedTriggerSourcesBuilder(&root.getDependency(), 4, type, allowed));
  for (TriggerType analog : {zusdo::kTriggerTypeEdge, zusdo::kTriggerTypeVideo, zusdo::kTriggerTypeHysteresis,
                             zusdo::kTriggerTypeWindow}) {
    type.set(analog);
    ASSERT_EQ(0, resolve(root).code);
    EXPECT_EQ(allowed.get(), std::vector<std::string>({"0", "1", "2", "3"})) << analog;
  }
  // Digital, immediate and software get an empty list, which, as the previous test shows, makes a
  // numeric source select channel 0.
  for (TriggerType other :
       {zusdo::kTriggerTypeDigital, zusdo::kTriggerTypeImmediate, zusdo::kTriggerTypeSoftware}) {
    type.set(other);
    ASSERT_EQ(0, resolve(root).code);
    EXPECT_TRUE(allowed.get().empty()) << other;
  }
}

TEST_F(TriggerRules, SlopeAndWindowModeFollowTheType) {
  // Each polarity attribute starts at a value that tells the table which one a type reads: slope
  // positive, glitch positive, width negative, runt either.
  midt::DependencyAttribute<zusdo::TriggerSlope> slope(1250018, nullptr, registry,
                                                       zusdo::kTriggerSlopePositive, nullptr, nullptr);
  midt::DependencyAttribute<zusdo::GlitchPolarity> glitch(1250402, nullptr, registry,
                                                          zusdo::kGlitchPolarityPositive, nullptr, nullptr);
  midt::DependencyAttribute<zusdo::WidthPolarity> width(1250503, nullptr, registry,
                                                        zusdo::kWidthPolarityNegative, nullptr, nullptr);
  midt::DependencyAttribute<zusdo::RuntPolarity> runt(1250303, nullptr, registry, zusdo::kRuntPolarityEither,
                                                      nullptr, nullptr);
  midt::DependencyAttribute<zusdo::TriggerWindowMode> mode(
      1150012, nullptr, registry, zusdo::kTriggerWindowModeLeaving, nullptr, nullptr);
  Node<TriggerType> type("Trigger Type", zusdo::kTriggerTypeEdge);
  Node<boost::optional<zusdo::TriggerSlope> > slopeNode("Trigger Slope");
  Node<boost::optional<zusdo::TriggerWindowMode> > modeNode("Window Mode");
  midt::RootNode root("Verify Root Node");
  root.addBuilder(
      new zusdo::TriggerSlopeBuilder(&root.getDependency(), slope, glitch, width, runt, type, slopeNode));
  root.addBuilder(new zusdo::TriggerWindowModeBuilder(&root.getDependency(), mode, type, modeNode));
  // Edge, hysteresis and digital read the slope attribute (positive gives 1), glitch its polarity
  // (positive, 1), width its negative polarity (0) and runt its either polarity (3); window yields
  // no slope but the leaving mode as 1, and immediate yields neither.
  const struct {
    TriggerType type;
    int slope;  // -1: absent
    int mode;   // -1: absent
  } rows[] = {{zusdo::kTriggerTypeEdge, 1, -1},    {zusdo::kTriggerTypeHysteresis, 1, -1},
              {zusdo::kTriggerTypeDigital, 1, -1}, {zusdo::kTriggerTypeGlitch, 1, -1},
              {zusdo::kTriggerTypeWidth, 0, -1},   {zusdo::kTriggerTypeRunt, 3, -1},
              {zusdo::kTriggerTypeWindow, -1, 1},  {zusdo::kTriggerTypeImmediate, -1, -1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    type.set(row.type);
    ASSERT_EQ(0, resolve(root).code);
    EXPECT_EQ(row.slope < 0 ? boost::optional<zusdo::TriggerSlope>() : zusdo::TriggerSlope(row.slope),
              slopeNode.get());
    EXPECT_EQ(row.mode < 0 ? boost::optional<zusdo::TriggerWindowMode>() : zusdo::TriggerWindowMode(row.mode),
              modeNode.get());
  }
  type.set(zusdo::kTriggerTypeEdge);
  // Slope 3 is what the runt row produced, but for an edge type the slope attribute accepts only
  // [1,0]; the refusal comes from builders/utilities.cpp with the code checked here.
  slope.getAttribute().setValue(zusdo::TriggerSlope(3));
  Outcome outcome = resolve(root);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA9126u), outcome.code);
  EXPECT_EQ(refusal("builders/utilities.cpp",
                    attributeItem(1250018) + "," +
                        midt_test::usageItem("kUsageTypeInvalidValue", "3", enumType(1250018)) + "," +
                        midt_test::usageItem("kUsageTypeValidValues", "[1,0]", enumType(1250018)),
                    "zumxl::kErrorInvalidAttributeValue"),
            outcome.text);
  // Under the glitch type the glitch polarity is read, and its out-of-range 4 is refused with the
  // same code.
  type.set(zusdo::kTriggerTypeGlitch);
  glitch.getAttribute().setValue(zusdo::GlitchPolarity(4));
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA9126u), resolve(root).code);
  // Likewise window mode 3 is refused once the type is window, again with the same code.
  type.set(zusdo::kTriggerTypeWindow);
  mode.getAttribute().setValue(zusdo::TriggerWindowMode(3));
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA9126u), resolve(root).code);
}

TEST_F(TriggerRules, HighResolutionNeedsAnAnalogType) {
  // The attribute and the flag node both start true, so the first resolve under immediate must
  // turn both to false.
  midt::DependencyAttribute<bool> tdc(1150096, nullptr, registry, true, nullptr, nullptr);
  Node<TriggerType> type("Trigger Type", zusdo::kTriggerTypeImmediate);
  Node<bool> flag("High Resolution Trigger", true);
  Node<double> fpga("FPGA Clock Rate (Hz)", 250e6);
  Node<unsigned int> rearm("Trigger Interpolator Rearm Time In FPGA Cycles", 111);
  Node<unsigned int> minimum("Minimum Ref To Ref Holdoff In FPGA Cycles", 57);
  Node<double> seconds("Minimum Ref to Ref Holdoff Time in Seconds");
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::highResolutionTriggerEnabled, tdc,
                                             type, flag));
  root.addBuilder(zusdo::makeBuilderAdapter5(&root.getDependency(), &zusdo::minimumRefToRefHoldoffTime, flag,
                                             fpga, rearm, minimum, seconds));
  // Under immediate the flag is false, the attribute is coerced to false, and the holdoff is the
  // minimum over the clock: 57 / 250e6 = 228 ns.
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_FALSE(flag.get());
  EXPECT_FALSE(tdc.getAttribute().readCoerced());
  EXPECT_EQ(57 / 250e6, seconds.get());
  // With high resolution the larger rearm count is used instead: 111 / 250e6 = 444 ns.
  type.set(zusdo::kTriggerTypeEdge);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_TRUE(flag.get());
  EXPECT_TRUE(tdc.getAttribute().readCoerced());
  EXPECT_EQ(111 / 250e6, seconds.get());
  // With rearm 42 below the minimum 57, the minimum wins again, so the holdoff is the larger of
  // the two counts over the clock rate.
  rearm.set(42);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(57 / 250e6, seconds.get());

  // Every type with analog levels, and only those.
  const struct {
    TriggerType type;
    bool highResolution;
  } rows[] = {{zusdo::kTriggerTypeEdge, true},     {zusdo::kTriggerTypeWidth, true},
              {zusdo::kTriggerTypeRunt, true},     {zusdo::kTriggerTypeGlitch, true},
              {zusdo::kTriggerTypeVideo, false},   {zusdo::kTriggerTypeImmediate, false},
              {zusdo::kTriggerTypeHysteresis, true}, {zusdo::kTriggerTypeDigital, false},
              {zusdo::kTriggerTypeWindow, true},   {zusdo::kTriggerTypeSoftware, false}};
  // Video is off here although it gets the analog channel names in
  // AnalogTypesAllowTheChannelNames; the coerced attribute follows the flag in every row.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.type);
    type.set(row.type);
    ASSERT_EQ(0, resolve(root).code);
    EXPECT_EQ(row.highResolution, flag.get());
    EXPECT_EQ(row.highResolution, tdc.getAttribute().readCoerced());
  }
}

TEST_F(TriggerRules, DelayBecomesClocksAndAResidual) {
  // Clocks and residual start at 99, so the zero delay must write 0 to both.
  midt::DependencyAttribute<double> delay = attribute(1250015, 0.0);
  Node<unsigned long> clocks("Trigger Delay (fpga clocks)", 99);
  Node<double> fpga("FPGA Clock Rate (Hz)", 250e6);
  Node<double> residual("Residual delay in seconds", 99.0);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter4(&root.getDependency(), &zusdo::triggerDelayToClocks, delay,
                                             clocks, fpga, residual));
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(0u, clocks.get());
  EXPECT_EQ(0.0, residual.get());
  delay.getAttribute().setValue(10e-9);  // 2.5 clocks
  ASSERT_EQ(0, resolve(root).code);
  // 10e-9 s at 250e6 Hz is 2.5 clocks: the whole 2 go to the counter, and the half clock left, 0.5
  // / 250e6 = 2e-9 s, goes to the residual.
  EXPECT_EQ(2u, clocks.get());
  EXPECT_DOUBLE_EQ(2e-9, residual.get());
  // A negative delay is refused with kInvalidValue.
  delay.getAttribute().setValue(-1e-9);
  EXPECT_EQ(kInvalidValue, resolve(root).code);
  // A hair above the last count passes the tolerant range check but is refused, not wrapped.
  delay.getAttribute().setValue(2251799813685248.0 / 250e6);
  // 2251799813685248 is 2^51 clocks, 9007199.25 s at 250e6 Hz, which the refusal shows rounded to
  // 9.007199e6 both as the value and as the maximum.
  EXPECT_EQ(refusal(kTriggerFile, attributeItem(1250015) + "," + floatItem("kUsageTypeInvalidValue", "9.007199e6") +
                               "," + floatItem("kUsageTypeMinValue", "0.0") + "," +
                               floatItem("kUsageTypeMaxValue", "9.007199e6")),
            resolve(root).text);
  // The refused resolve leaves the counter at 2 from the last accepted delay.
  EXPECT_EQ(2u, clocks.get());
  // One clock less, 2^51 - 1, is accepted and reaches the counter exactly.
  delay.getAttribute().setValue(2251799813685247.0 / 250e6);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(2251799813685247u, clocks.get());
}

TEST_F(TriggerRules, AutoTriggerWaitsInCycles) {
  Node<double> fpga("FPGA Clock Rate (Hz)", 250e6), longSeconds("long", 1.0), shortSeconds("short", 0.15);
  Node<unsigned int> longCycles("Auto Trigger Long Wait Time"), shortCycles("Auto Trigger Short Wait Time");
  midt::RootNode root("Verify Root Node");
  // Each wait is its seconds times the clock rate as an unsigned int: 1.0 × 250e6 = 250000000 and
  // 0.15 × 250e6 = 37500000.
  root.addBuilder(zusdo::makeBuilderAdapter5(&root.getDependency(), &zusdo::autoTriggerWaitCycles, fpga,
                                             longSeconds, shortSeconds, longCycles, shortCycles));
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(250000000u, longCycles.get());
  EXPECT_EQ(37500000u, shortCycles.get());
  fpga.set(5e9);
  // At 5e9 Hz the long wait is 5e9 cycles, above the 4294967295 an unsigned int holds, and the
  // checked conversion throws boost's positive_overflow out of root.resolve().
  EXPECT_THROW(root.resolve(), boost::numeric::positive_overflow);
}

TEST_F(TriggerRules, TimeQualifiersBoundTheSamples) {
  Node<TriggerType> type("Trigger Type", zusdo::kTriggerTypeGlitch);
  // At 1e9 samples per second one sample is 1 ns, so each nanosecond below counts as one sample.
  Node<double> rate("ADC Sample Rate", 1e9);
  midt::DependencyAttribute<zusdo::GlitchCondition> glitch(
      1250403, nullptr, registry, zusdo::kGlitchConditionGreaterThan, nullptr, nullptr);
  midt::DependencyAttribute<double> glitchWidth = attribute(1250401, 10e-9);
  midt::DependencyAttribute<zusdo::WidthCondition> width(1250504, nullptr, registry,
                                                         zusdo::kWidthConditionWithin, nullptr, nullptr);
  midt::DependencyAttribute<double> widthLow = attribute(1250501, 0.0), widthHigh = attribute(1250502, 10e-9);
  midt::DependencyAttribute<zusdo::RuntTimeCondition> runt(1150132, nullptr, registry,
                                                           zusdo::kRuntTimeConditionNone, nullptr, nullptr);
  midt::DependencyAttribute<double> runtLow = attribute(1150133, -5.0), runtHigh = attribute(1150134, -5.0);
  Node<boost::optional<zusdo::DataTriggerTimeQualifier> > condition("Data trigger time qualifier condition");
  Node<unsigned long> minimum("Data trigger time qualifier minimum samples", 99);
  Node<unsigned long> maximum("Data trigger time qualifier maximum samples", 99);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(new zusdo::TimeQualifiedTriggerBuilder(&root.getDependency(), type, rate, glitch,
                                                         glitchWidth, width, widthLow, widthHigh, runt,
                                                         runtLow, runtHigh, condition, minimum, maximum));
  // Prints the condition as its integer, or -1 if it is absent, then the minimum and maximum
  // counts; no step below yields -1.
  const auto state = [&] {
    return std::to_string(condition.get() ? int(*condition.get()) : -1) + " " +
           std::to_string(minimum.get()) + " " + std::to_string(maximum.get());
  };
  ASSERT_EQ(0, resolve(root).code);
  // Greater Than over 10 samples gives condition 1 with bounds 0 and 10.
  EXPECT_EQ("1 0 10", state());
  glitch.getAttribute().setValue(zusdo::kGlitchConditionLessThan);
  ASSERT_EQ(0, resolve(root).code);
  // Less Than gives condition 2 and puts the 10 samples in the minimum, leaving the maximum at 0.
  EXPECT_EQ("2 10 0", state());
  glitchWidth.getAttribute().setValue(0.0);
  // A zero glitch width is refused, and the text carries only its invalid value, with no range.
  EXPECT_EQ(refusal(kTriggerFile, attributeItem(1250401) + "," + floatItem("kUsageTypeInvalidValue", "0.0")),
            resolve(root).text);
  // 10.4e-9 s is 10.4 samples; it is accepted, and the coerced width is raised to the next whole
  // sample, 11.
  glitchWidth.getAttribute().setValue(10.4e-9);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(11e-9, glitchWidth.getAttribute().readCoerced());  // whole samples

  type.set(zusdo::kTriggerTypeWidth);
  ASSERT_EQ(0, resolve(root).code);
  // Width Within from 0 to 10 samples gives condition 3 with those bounds.
  EXPECT_EQ("3 0 10", state());
  // With Within, an equal low and high of 10 samples is refused, and the text names both
  // attributes.
  widthLow.getAttribute().setValue(10e-9);
  EXPECT_EQ(
      refusal(kTriggerFile, attributeItem(1250501) + "," + floatItem("kUsageTypeInvalidValue", "10.0e-9") + "," +
                         attributeItem(1250502) + "," + floatItem("kUsageTypeInvalidValue", "10.0e-9")),
      resolve(root).text);
  width.getAttribute().setValue(zusdo::kWidthConditionOutside);
  // Outside accepts the same equal bounds, as condition 4.
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ("4 10 10", state());
  widthLow.getAttribute().setValue(0.0);
  // 68719476735 is 2^36 - 1 samples; with Outside from 0 up to that count, the resolve is refused.
  widthHigh.getAttribute().setValue(68719476735 / 1e9);
  EXPECT_EQ(kInvalidValue, resolve(root).code);

  // Greater Than with the largest count leaves nothing to qualify.
  type.set(zusdo::kTriggerTypeGlitch);
  glitch.getAttribute().setValue(zusdo::kGlitchConditionGreaterThan);
  // For Greater Than, a width of 2^36 - 1 samples is refused, while 2^36 - 2 passes and becomes
  // the maximum, with minimum 0.
  glitchWidth.getAttribute().setValue(68719476735 / 1e9);
  EXPECT_EQ(kInvalidValue, resolve(root).code);
  glitchWidth.getAttribute().setValue(68719476734 / 1e9);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ("1 0 68719476734", state());
  glitch.getAttribute().setValue(zusdo::GlitchCondition(5));
  // An undefined glitch condition 5 is refused with the same code as the other invalid enum
  // values.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA9126u), resolve(root).code);

  // No runt time condition: the (invalid) runt times are not looked at.
  type.set(zusdo::kTriggerTypeRunt);
  // Under runt with no time condition the state is condition 0 with zero counts, while both runt
  // times stay at -5.0.
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ("0 0 0", state());
  // With a condition both times are checked, the low one first.
  runt.getAttribute().setValue(zusdo::kRuntTimeConditionWithin);
  // The range 0.0 to 68.719477 s is 2^36 samples at 1e9 Hz (68.719476736 s), rounded to six
  // decimals.
  EXPECT_EQ(rangeRefusal(1150133, "-5.0", "0.0", "68.719477"),
            resolve(root).text);
  runtLow.getAttribute().setValue(2e-9);
  // With the low time fixed, the same range check now refuses the high one.
  EXPECT_EQ(rangeRefusal(1150134, "-5.0", "0.0", "68.719477"),
            resolve(root).text);
  runtHigh.getAttribute().setValue(3e-9);
  ASSERT_EQ(0, resolve(root).code);
  // Runt Within from 2 to 3 samples gives condition 3, the same number as width Within.
  EXPECT_EQ("3 2 3", state());
  type.set(zusdo::kTriggerTypeEdge);
  // Edge has no time qualifier and sets the state back to condition 0 with zero counts.
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ("0 0 0", state());
}

TEST_F(TriggerRules, SynchronisationDelayStaysBelowItsUpperBound) {
  Node<double> fpga("FPGA Clock Rate (Hz)", 250e6), pipeline("Pipeline delay", 0.0);
  midt::DependencyAttribute<unsigned int> step(6469, nullptr, registry, 1, nullptr, nullptr);
  midt::DependencyAttribute<unsigned int> upper(6471, nullptr, registry, 6250000, nullptr, nullptr);
  midt::DependencyAttribute<unsigned int> lower(6470, nullptr, registry, 4, nullptr, nullptr);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter5(&root.getDependency(), &zusdo::checkDelayAgainstPipeline, fpga,
                                             pipeline, step, upper, lower));
  // The lower bound starts at 4 with step 1 and upper bound 6250000; at zero pipeline delay it is
  // left at 4.
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(4u, lower.getAttribute().readCoerced());
  pipeline.set(1e-6);  // 375 cycles, the next multiple of 1 above: 376
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(376u, lower.getAttribute().readCoerced());
  upper.getAttribute().writeCoerced(376);  // equal bounds are accepted
  pipeline.set(1e-6);
  ASSERT_EQ(0, resolve(root).code);
  // An upper bound of 300, below the computed 376, is refused; the text names the lower-bound
  // attribute 6470 with 376 as the invalid value and 300 as the maximum.
  upper.getAttribute().writeCoerced(300);
  pipeline.set(1e-6);
  EXPECT_EQ(refusal(kTriggerFile, attributeItem(6470) + "," +
                               midt_test::usageItem("kUsageTypeInvalidValue", "376", "\"uint32_t\"") + "," +
                               midt_test::usageItem("kUsageTypeMaxValue", "300", "\"uint32_t\"")),
            resolve(root).text);
}

TEST_F(TriggerRules, ReferenceTriggerCommitPassesCodesTimesTwoToThe32MinusOne) {
  ArgumentRecordingHardware hardware;
  Node<TriggerType> type("Trigger Type", zusdo::kTriggerTypeEdge);
  Node<boost::optional<zusdo::TriggerSlope> > slope("Trigger Slope", zusdo::kTriggerSlopeNegative);
  Node<boost::optional<zusdo::TriggerWindowMode> > mode("Window Mode");
  // Levels are codes -1 and 1; each reaches the hardware multiplied by 2^32 - 1 as a 64-bit word,
  // so 1 gives 4294967295 and -1 wraps to 2^64 - (2^32 - 1) = 18446744069414584321, with the high
  // level's word first.
  Node<int> low("Trigger Low Level", -1), high("Trigger High Level", 1);
  Node<bool> highResolution("High Resolution Trigger", true);
  Node<unsigned int> channel("Analog trigger channel", 2), longWait("long", 250000000),
      shortWait("short", 37500000);
  Node<zusdo::TriggerModifier> autoTrigger("Auto Trigger", zusdo::kTriggerModifierAutoTrigger);
  Node<zusdo::TriggerCoupling> coupling("Trigger Coupling", zusdo::TriggerCoupling(1));
  midt::RootNode root("Commit Root Node");
  root.addBuilder(new zusdo::ReferenceTriggerCommitBuilder(&root.getDependency(), &hardware, type, slope,
                                                           mode, low, high, highResolution, channel,
                                                           autoTrigger, longWait, shortWait, coupling));
  // The code column maps type, slope and mode to one number: edge with negative slope gives 0,
  // immediate 1, window leaving 1, entering 0, no mode 0, and mode value 2 gives 3.
  const struct {
    TriggerType type;
    boost::optional<zusdo::TriggerSlope> slope;
    boost::optional<zusdo::TriggerWindowMode> mode;
    int code;
  } rows[] = {{zusdo::kTriggerTypeEdge, zusdo::kTriggerSlopeNegative, boost::none, 0},
              {zusdo::kTriggerTypeImmediate, boost::none, boost::none, 1},
              {zusdo::kTriggerTypeWindow, boost::none, zusdo::kTriggerWindowModeLeaving, 1},
              {zusdo::kTriggerTypeWindow, boost::none, zusdo::kTriggerWindowModeEntering, 0},
              {zusdo::kTriggerTypeWindow, boost::none, boost::none, 0},
              {zusdo::kTriggerTypeWindow, boost::none, zusdo::TriggerWindowMode(2), 3}};
  for (const auto& row : rows) {
    type.set(row.type);
    slope.set(row.slope);
    mode.set(row.mode);
    // Clearing the log leaves each resolve's single configureTrigger call as the only entry
    // checked.
    hardware.calls.clear();
    ASSERT_EQ(0, resolve(root).code);
    ASSERT_EQ(1u, hardware.calls.size());
    // Only the type and the code change between rows; every other field comes from the nodes'
    // fixed values.
    EXPECT_EQ(hardware.calls[0], "configureTrigger 2 " + std::to_string(row.type) +
                                     " 4294967295 18446744069414584321 1 " + std::to_string(row.code) +
                                     " 2 250000000 37500000 1");
  }
  // A positive code whose low bits are zero reaches the hardware's bits 46 to 63 one code low:
  // 0x4000 in the top 18 bits becomes 0x3FFF there. This is what the trigger subsystem expects.
  high.set(0x4000 << 14);
  // With high at 0x4000 << 14 = 2^28, the low level is its negative.
  low.set(-(0x4000 << 14));
  hardware.calls.clear();
  ASSERT_EQ(0, resolve(root).code);
  const std::uint64_t highWord = 1152921504338411520u;  // 2^60 - 2^28
  EXPECT_EQ(0x3FFFu, highWord >> 46);
  // The low level's word is 2^64 - 2^60 + 2^28, the wrapped image of -2^28 × (2^32 - 1); type 1003
  // and code 3 are left over from the last row, window with mode 2.
  EXPECT_EQ(hardware.calls, std::vector<std::string>({"configureTrigger 2 1003 1152921504338411520 "
                                                      "17293822569371140096 1 3 2 250000000 37500000 1"}));
}

}  // namespace
