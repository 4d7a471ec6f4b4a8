// Trigger level and hysteresis rules at module level, over nodes and attributes of their own.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "RuleTestSupport.h"
#include "atat/ranges/ActuallyNullRange.h"
#include "midt/DependencyAttribute.h"
#include "midt/IntermediateNode.h"
#include "zusdo/builders/BuilderAdapter.h"
#include "zusdo/builders/TriggerBuilders.h"

namespace {

using namespace rules_test;
using zusdo::AnalogTriggerLevelBuilder;
using zusdo::Interval;
using zusdo::TriggerType;

// The refusals of the window and runt checks are expected to name this file.
const std::string kTriggerLevelFile = "builders/TriggerBuilders.cpp";

class TriggerLevels : public RuleTest {};

TEST(TriggerLevelCode, LevelsBecomeCodesInTheTopBitsRoundedTowardZero) {
  const Interval range{-0.5, 0.5};
  // With range -0.5..0.5 and 14 bits, one step is 1/16384 V, and the signed code is shifted into
  // the top 32 - 14 = 18 bits. For 0.1: 0.1 × 16384 = 1638.4, truncated to 1638, level 1638/16384
  // = 0.0999755859375. Negative codes are written as products because shifting a negative int left
  // is undefined before C++20.
  const struct {
    double volts;
    std::int32_t code;
    double level;
  } rows[] = {{0.25, 4096 << 18, 0.25},
              {0.1, 1638 << 18, 0.0999755859375},
              {-0.1, -1638 * (1 << 18), -0.0999755859375},
              // Toward zero, not to the nearest code, at both signs.
              {0.2, 3276 << 18, 0.199951171875},
              {-0.2, -3276 * (1 << 18), -0.199951171875},
              {0.5, 8191 << 18, 0.49993896484375},
              {0.7, 8191 << 18, 0.49993896484375},
              {-0.5, std::numeric_limits<std::int32_t>::min(), -0.5},
              {-0.9, std::numeric_limits<std::int32_t>::min(), -0.5},
              {0.0, 0, 0.0}};
  // 0.5 would be code 8192, past the 14-bit maximum 8191, so it clamps to 8191. -0.5 is exactly
  // -8192 << 18, the int32 minimum, and anything lower clamps there.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.volts);
    const AnalogTriggerLevelBuilder::Code code = AnalogTriggerLevelBuilder::levelToCode(row.volts, 14, range);
    EXPECT_EQ(row.code, code.code);
    EXPECT_EQ(row.level, code.level);
  }
  // 18 bits on an offset range: the centre is code 0.
  const AnalogTriggerLevelBuilder::Code centre =
      AnalogTriggerLevelBuilder::levelToCode(1.5, 18, Interval{1.0, 2.0});
  EXPECT_EQ(0, centre.code);
  EXPECT_EQ(1.5, centre.level);
  // With 18 bits, codes run up to 131071 and shift by 14. 2.0 lies 131072 steps above the centre,
  // so it clamps to 131071, half a range less one step above 1.5.
  const AnalogTriggerLevelBuilder::Code top =
      AnalogTriggerLevelBuilder::levelToCode(2.0, 18, Interval{1.0, 2.0});
  EXPECT_EQ(131071 << 14, top.code);
  EXPECT_EQ(1.5 + 0.5 * 131071.0 / 131072.0, top.level);
}

// The default-hysteresis adapter writes the hysteresis node, which the level builder then reads to
// place the second level of edge-like triggers.
class AnalogLevels : public TriggerLevels {
 protected:
  Node<TriggerType> type{"Trigger Type", zusdo::kTriggerTypeEdge};
  Node<zusdo::TriggerSlope> slope{"Trigger Slope", zusdo::kTriggerSlopePositive};
  Node<Interval> nominal{"Nominal range for the trigger channel", Interval{-0.5, 0.5}};
  Node<Interval> actual{"Actual range for the trigger channel", Interval{-0.5, 0.5}};
  Node<unsigned int> bits{"Resolution of trigger level in bits", 14};
  // With a nominal width of 1.0, this fraction gives a default hysteresis of 0.0025 V.
  Node<double> fraction{"Default Trigger Hysteresis As Percentage Of Vertical Range", 0.0025};
  Node<double> hysteresisNode{"Trigger Hysteresis Inode", 0.0};
  Node<int> lowInode{"Trigger Low Level Inode", 0}, highInode{"Trigger High Level Inode", 0};
  midt::DependencyAttribute<double> level = attribute(1250017, 0.25);
  midt::DependencyAttribute<double> hysteresis = attribute(1150006, 0.0);
  midt::DependencyAttribute<double> windowLow = attribute(1150013, -0.1);
  midt::DependencyAttribute<double> windowHigh = attribute(1150014, 0.1);
  midt::DependencyAttribute<double> runtLow = attribute(1250302, -0.1);
  midt::DependencyAttribute<double> runtHigh = attribute(1250301, 0.1);
  midt::RootNode root{"Verify Root Node"};

  void SetUp() override {
    root.addBuilder(zusdo::makeBuilderAdapter5(&root.getDependency(), &zusdo::defaultTriggerHysteresis, type,
                                               nominal, hysteresis, hysteresisNode, fraction));
    root.addBuilder(new AnalogTriggerLevelBuilder(&root.getDependency(), type, slope, hysteresisNode, actual,
                                                  bits, level, hysteresis, windowLow, windowHigh, runtLow,
                                                  runtHigh, lowInode, highInode));
  }
  // The helpers convert with the same 14 bits and actual range as the builder, so the expectations
  // follow its truncation exactly.
  std::int32_t code(double volts) {
    return AnalogTriggerLevelBuilder::levelToCode(volts, 14, actual.get()).code;
  }
  double quantised(double volts) {
    return AnalogTriggerLevelBuilder::levelToCode(volts, 14, actual.get()).level;
  }
};

// Positive slope: the high code is the level, and the low code is level - 0.0025 = 0.2475, i.e.
// 4055/16384 = 0.24749755859375. The level 0.25 is exact. The hysteresis is coerced to the
// quantised distance.
TEST_F(AnalogLevels, EdgeTriggerCodesTheLevelAndTheDefaultHysteresis) {
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(0.0025, hysteresisNode.get());
  EXPECT_EQ(code(0.25), highInode.get());
  EXPECT_EQ(code(0.2475), lowInode.get());
  EXPECT_EQ(0.25, level.getAttribute().readCoerced());
  EXPECT_EQ(0.25 - 0.24749755859375, hysteresis.getAttribute().readCoerced());

  // A negative slope swaps the sides: low at the level, high at level + hysteresis. The level 0.1
  // is coerced to its quantised 0.0999755859375.
  slope.set(zusdo::kTriggerSlopeNegative);
  level.getAttribute().setValue(0.1);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(code(0.1), lowInode.get());
  EXPECT_EQ(code(0.1025), highInode.get());
  EXPECT_EQ(0.0999755859375, level.getAttribute().readCoerced());
  EXPECT_EQ(quantised(0.1025) - quantised(0.1), hysteresis.getAttribute().readCoerced());
}

TEST_F(AnalogLevels, OtherTypesCodeTheirOwnLevels) {
  // A hysteresis trigger takes the user's 0.05 rather than the default, placing the low code at
  // 0.25 - 0.05.
  type.set(zusdo::kTriggerTypeHysteresis);
  hysteresis.getAttribute().setValue(0.05);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(0.05, hysteresisNode.get());
  EXPECT_EQ(code(0.2), lowInode.get());

  // A window trigger codes the two window attributes, coerces them to their quantised levels and
  // coerces the hysteresis attribute to 0.
  type.set(zusdo::kTriggerTypeWindow);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(0.05, hysteresisNode.get());  // kept from before
  EXPECT_EQ(code(-0.1), lowInode.get());
  EXPECT_EQ(code(0.1), highInode.get());
  EXPECT_EQ(-0.0999755859375, windowLow.getAttribute().readCoerced());
  EXPECT_EQ(0.0, hysteresis.getAttribute().readCoerced());

  // A runt high of 0.5 clamps to the top code, and the attribute is coerced to the top quantised
  // level.
  type.set(zusdo::kTriggerTypeRunt);
  runtHigh.getAttribute().setValue(0.5);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(code(-0.1), lowInode.get());
  EXPECT_EQ(8191 << 18, highInode.get());
  EXPECT_EQ(0.49993896484375, runtHigh.getAttribute().readCoerced());

  // Glitch and width triggers have one level, and the default hysteresis again.
  for (const TriggerType timed : {zusdo::kTriggerTypeGlitch, zusdo::kTriggerTypeWidth}) {
    SCOPED_TRACE(timed);
    // The node is zeroed so that the expected 0.0025 shows the default was written again. Each
    // pass ends on an immediate trigger with the level back at 0.25, so both types start from the
    // same state.
    hysteresisNode.set(0.0);
    level.getAttribute().setValue(0.2);
    type.set(timed);
    ASSERT_EQ(0, resolve(root).code);
    EXPECT_EQ(0.0025, hysteresisNode.get());
    EXPECT_EQ(code(0.2), lowInode.get());
    EXPECT_EQ(code(0.2), highInode.get());
    EXPECT_EQ(0.199951171875, level.getAttribute().readCoerced());
    level.getAttribute().setValue(0.25);
    type.set(zusdo::kTriggerTypeImmediate);
    ASSERT_EQ(0, resolve(root).code);
  }

  // An immediate trigger codes no levels and writes 0 to both nodes.
  type.set(zusdo::kTriggerTypeImmediate);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(0, lowInode.get());
  EXPECT_EQ(0, highInode.get());
}

TEST_F(TriggerLevels, LevelsMustLieInTheNominalRange) {
  Node<TriggerType> type("Trigger Type", zusdo::kTriggerTypeEdge);
  Node<zusdo::TriggerSlope> slope("Trigger Slope", zusdo::kTriggerSlopeNegative);
  Node<Interval> nominal("Nominal range for the trigger channel", Interval{-0.5, 0.5});
  midt::DependencyAttribute<double> level = attribute(1250017, 0.45);
  midt::DependencyAttribute<double> hysteresis = attribute(1150006, 0.05);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(),
                                             &zusdo::checkTriggerLevelForType<zusdo::kTriggerTypeEdge>, type,
                                             nominal, level));
  root.addBuilder(zusdo::makeBuilderAdapter5(&root.getDependency(), &zusdo::checkHysteresisForLevel, type,
                                             slope, nominal, level, hysteresis));
  ASSERT_EQ(0, resolve(root).code);
  // For an edge trigger, 0.6 lies outside the nominal range and is refused by the shared range
  // check.
  level.getAttribute().setValue(0.6);
  EXPECT_EQ(rangeRefusal(1250017, "600.0e-3", "-500.0e-3", "500.0e-3"),
            resolve(root).text);
  // Another type's level is not this builder's concern; the hysteresis is checked for its type
  // only.
  level.getAttribute().setValue(0.45);
  hysteresis.getAttribute().setValue(0.06);
  ASSERT_EQ(0, resolve(root).code);
  // The level check is the edge instantiation, so with a hysteresis trigger the 0.6 level passes
  // it. The refusal that follows comes from the hysteresis check.
  type.set(zusdo::kTriggerTypeHysteresis);
  level.getAttribute().setValue(0.6);
  hysteresis.getAttribute().setValue(0.05);
  EXPECT_EQ(kInvalidValue, resolve(root).code);  // 0.6 - 0.5 gives a negative limit
  level.getAttribute().setValue(0.45);
  ASSERT_EQ(0, resolve(root).code);  // at the limit 0.5 - 0.45, within the tolerance
  hysteresis.getAttribute().setValue(0.06);
  // The limit for a negative slope is nominal maximum minus level, 0.05, which the refusal prints
  // as the maximum.
  EXPECT_EQ(rangeRefusal(1150006, "60.0e-3", "0.0", "50.000000e-3"),  // 0.5 - 0.45
            resolve(root).text);
  // For a positive slope the limit is the level minus the nominal minimum, 0.95, so 0.06 passes.
  slope.set(zusdo::kTriggerSlopePositive);  // limit 0.45 - (-0.5)
  EXPECT_EQ(0, resolve(root).code);
}

TEST_F(TriggerLevels, WindowLevelsMayBeEqualRuntThresholdsMayNot) {
  Node<TriggerType> type("Trigger Type", zusdo::kTriggerTypeWindow);
  midt::DependencyAttribute<double> windowLow = attribute(1150013, 0.1), windowHigh = attribute(1150014, 0.1);
  midt::DependencyAttribute<double> runtLow = attribute(1250302, 0.1), runtHigh = attribute(1250301, 0.1);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::checkWindowLevels, type,
                                             windowLow, windowHigh));
  root.addBuilder(
      zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::checkRuntLevels, type, runtLow, runtHigh));
  // Equal window levels pass, and the runt check ignores its equal thresholds while the type is
  // window.
  EXPECT_EQ(0, resolve(root).code);
  windowLow.getAttribute().setValue(0.1 * (1 + 1e-13));  // above, within the tolerance
  EXPECT_EQ(0, resolve(root).code);
  windowLow.getAttribute().setValue(0.2);
  // A window low above its high is refused, naming only the low attribute.
  EXPECT_EQ(refusal(kTriggerLevelFile, attributeItem(1150013) + "," + floatItem("kUsageTypeInvalidValue", "200.0e-3")),
            resolve(root).text);
  type.set(zusdo::kTriggerTypeRunt);
  // Equal runt thresholds are refused, naming both attributes with their values.
  EXPECT_EQ(
      refusal(kTriggerLevelFile, attributeItem(1250302) + "," + floatItem("kUsageTypeInvalidValue", "100.0e-3") + "," +
                         attributeItem(1250301) + "," + floatItem("kUsageTypeInvalidValue", "100.0e-3")),
      resolve(root).text);
  runtLow.getAttribute().setValue(0.1 * (1 - 1e-13));  // below, within the tolerance: equal
  EXPECT_EQ(kInvalidValue, resolve(root).code);
  runtLow.getAttribute().setValue(0.05);
  EXPECT_EQ(0, resolve(root).code);
}

TEST_F(TriggerLevels, UserSetCodeTakesThePlaceOfTheComputedOne) {
  midt::DependencyAttribute<int> userCode(1150227, nullptr, registry, 0, nullptr, nullptr);
  Node<int> computed("Trigger Low Level Inode", 1638 << 18);
  Node<int> committed("Trigger Low Level", 0);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::forwardTriggerLevelCode, userCode,
                                             computed, committed));
  // With the user attribute unset, the computed code is committed, and the user attribute's
  // coerced value reports it.
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(1638 << 18, committed.get());
  EXPECT_EQ(1638 << 18, userCode.getAttribute().readCoerced());
  userCode.getAttribute().setValue(12345);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(12345, committed.get());
  // Resetting the user attribute hands the committed code back to the computed one.
  userCode.getAttribute().reset();
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(1638 << 18, committed.get());
  EXPECT_EQ(1638 << 18, userCode.getAttribute().readCoerced());
}

}  // namespace
