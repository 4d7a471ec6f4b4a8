// Vertical range, offset and bandwidth builders of one channel.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "atat/ranges/ActuallyNullRange.h"
#include "dsi/builders/BandwidthBuilder.h"
#include "dsi/builders/VerticalOffsetBuilder.h"
#include "dsi/builders/VerticalRangeBuilder.h"
#include "midt/DependencyAttribute.h"
#include "midt/GraphTestSupport.h"
#include "midt/IntermediateNode.h"
#include "midt/RootNode.h"
#include "support/zuerr/Exception.h"
#include "dsi/builders/SettableNode.h"

namespace {

using midt_test::usageItem;

// Non-finite desired values. The range test expects positive infinity to be refused like 60.0, as
// above the largest range, while negative infinity and NaN fail the general value check.
const double kVerticalInf = std::numeric_limits<double>::infinity();
const double kVerticalNaN = std::numeric_limits<double>::quiet_NaN();

using dsi_test::Node;

// A code of 0 with empty text means resolve threw no zuerr::Exception.
struct Outcome {
  std::int32_t code = 0;
  std::string text;
};
// Only zuerr::Exception is turned into an Outcome; any other exception leaves this function and
// fails the test. The text goes through withShortFileNoLine so it can be compared with the
// raised(...) expectations, which all pass 0 as the line.
Outcome resolve(midt::RootNode& root) {
  Outcome outcome;
  try {
    root.resolve();
  } catch (const zuerr::Exception& e) {
    outcome.code = e.status.code;
    outcome.text = midt_test::withShortFileNoLine(e.status.text);
  }
  return outcome;
}
// Quotes the text and types it as float, e.g. floatItem("kUsageTypeMaxValue", "50.0") is
// usageItem("kUsageTypeMaxValue", "\"50.0\"", "\"float\"").
std::string floatItem(const std::string& usage, const std::string& text) {
  return usageItem(usage, "\"" + text + "\"", "\"float\"");
}
// The identifier and channel items that open every range refusal text: 1250001 is the id given to
// Range::range and "0" is the channel that attribute() always uses.
const std::string kRangeAttribute = usageItem("kUsageTypeAttributeIdentifier", "1250001", "\"uint32_t\"") +
                                    "," + usageItem("kUsageTypeChannelName", "\"0\"", "\"string\"");

class VerticalBuilders : public ::testing::Test {
 protected:
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  // Builds a double attribute on channel "0" with the fixture's registry and the given starting
  // value, passing actuallyNullRange as its range.
  midt::DependencyAttribute<double> attribute(std::int32_t id, double value) {
    return midt::DependencyAttribute<double>(id, "0", registry, value, &zusdo::actuallyNullRange<double>,
                                             nullptr, nullptr);
  }
};

// Members are built in declaration order, so the base's registry exists before range is made, and
// every node exists before SetUp hands it to the builder.
class Range : public VerticalBuilders {
 protected:
  midt::DependencyAttribute<double> range = attribute(1250001, 1.0);
  Node<std::vector<double> > allowed{"Allowed vertical ranges", {0.2, 0.4, 1.0, 2.0, 5.0}};
  Node<double> attenuation{"Probe Attenuation Inode", 10.0};
  // -1 marks a setting the builder has not written; the refusal rows check that it is still -1
  // afterwards.
  Node<double> setting{"VerticalRangeSetting", -1.0};
  midt::RootNode root{"Verify Root Node"};
  void SetUp() override {
    // The builder is tied to the root's dependency, so each root.resolve() runs it against the
    // current attribute and node values.
    root.addBuilder(
        new dsi::VerticalRangeBuilder(&root.getDependency(), range, allowed, attenuation, setting));
  }
};

// With attenuation 10 a desired 3.0 is 0.3 at the front end, and the smallest allowed range
// holding it is 0.4. The row 4.0*(1+1e-13) still lands on 0.4, but 4.0*(1+1e-9) is past the
// tolerance and moves up to 1.0.
TEST_F(Range, DesiredRangeBecomesTheSmallestAllowedRangeThatHoldsIt) {
  const struct {
    double desired;
    double setting;
  } rows[] = {{3.0, 0.4},
              {4.0, 0.4},
              {4.0 * (1 + 1e-13), 0.4},
              {4.0 * (1 + 1e-9), 1.0},
              {50.0, 5.0},
              {0.001, 0.2},
              // So small that it is 0 at the front end or within the tolerance: still a request.
              {1e-13, 0.2},
              {1e-320, 0.2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.desired);
    // Each row resets the setting, so a row whose resolve wrote nothing cannot pass on the
    // previous row's value.
    setting.set(-1.0);
    range.getAttribute().setValue(row.desired);
    ASSERT_EQ(0, resolve(root).code);
    EXPECT_EQ(row.setting, setting.get());
    // The coerced attribute reads back the chosen range scaled by the attenuation, e.g. 0.4
    // becomes 4.0 at the probe tip.
    EXPECT_EQ(10.0 * row.setting, range.getAttribute().readCoerced());
  }
}

// 60.0 is 6.0 at the front end, above the largest allowed range 5.0, so the refusal reports 50.0,
// which is 5.0 times the attenuation of 10.
TEST_F(Range, RefusalsNameTheLargestRangeTheUserCanSet) {
  range.getAttribute().setValue(60.0);
  Outcome outcome = resolve(root);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA4074u), outcome.code);
  EXPECT_EQ(midt_test::raised("((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 116L)",
                              "builders/VerticalBuilders.cpp", 0,
                              kRangeAttribute + "," + floatItem("kUsageTypeInvalidValue", "60.0") + "," +
                                  floatItem("kUsageTypeMaxValue", "50.0")),
            outcome.text);
  range.getAttribute().setValue(kVerticalInf);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA4074u), resolve(root).code);
  // These values are refused before any range is chosen. Only -1.0 also carries a minimum item, an
  // int32_t 0.
  const struct {
    double desired;
    std::string items;
  } refusals[] = {
      {-kVerticalInf, floatItem("kUsageTypeInvalidValue", "-Infinity")},
      {kVerticalNaN, floatItem("kUsageTypeInvalidValue", "NaN")},
      {0.0, floatItem("kUsageTypeInvalidValue", "0.0")},
      {-1.0, floatItem("kUsageTypeInvalidValue", "-1.0") + "," +
                 usageItem("kUsageTypeMinValue", "0", "\"int32_t\"")},
  };
  for (const auto& row : refusals) {
    SCOPED_TRACE(row.desired);
    setting.set(-1.0);
    range.getAttribute().setValue(row.desired);
    outcome = resolve(root);
    // This refusal code and BuilderUtils.cpp differ from the above-maximum refusal, which is
    // raised from VerticalBuilders.cpp.
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA9126u), outcome.code);
    EXPECT_EQ(midt_test::raised("error", "builders/BuilderUtils.cpp", 0, kRangeAttribute + "," + row.items),
              outcome.text);
    // A refused request leaves the setting node unwritten.
    EXPECT_EQ(-1.0, setting.get());
  }
}

// A maximum offset of 0.5 at the front end with attenuation 10 allows from -5.0 to 5.0 at the
// probe tip, and the setting receives the tip value divided by 10.
TEST_F(VerticalBuilders, OffsetStaysWithinTheMaximumAtTheProbeTip) {
  midt::DependencyAttribute<double> offset = attribute(1250002, 0.0);
  Node<double> maximum("Maximum Offset Inode", 0.5), attenuation("Probe Attenuation Inode", 10.0);
  Node<double> setting("VerticalOffsetSetting", -1.0);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(
      new dsi::VerticalOffsetBuilder(&root.getDependency(), offset, maximum, attenuation, setting));
  // Same shape as kRangeAttribute, but with this offset attribute's id 1250002.
  const std::string attributeItems = usageItem("kUsageTypeAttributeIdentifier", "1250002", "\"uint32_t\"") +
                                     "," + usageItem("kUsageTypeChannelName", "\"0\"", "\"string\"");
  // Both limits, 5.0 and -5.0, are included, so an offset exactly at the maximum is accepted.
  for (double accepted : {5.0, -5.0, 2.0, 0.0}) {
    offset.getAttribute().setValue(accepted);
    ASSERT_EQ(0, resolve(root).code) << accepted;
    // E.g. an accepted -5.0 becomes a setting of -0.5.
    EXPECT_EQ(accepted / 10.0, setting.get());
  }
  offset.getAttribute().setValue(5.5);
  EXPECT_EQ(midt_test::raised("((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 117L)",
                              "builders/VerticalBuilders.cpp", 0,
                              attributeItems + "," + floatItem("kUsageTypeInvalidValue", "5.500000") + "," +
                                  floatItem("kUsageTypeMaxValue", "5.0")),
            resolve(root).text);
  offset.getAttribute().setValue(-5.5);
  EXPECT_EQ(midt_test::raised("((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 117L)",
                              "builders/VerticalBuilders.cpp", 0,
                              attributeItems + "," + floatItem("kUsageTypeInvalidValue", "-5.500000") + "," +
                                  floatItem("kUsageTypeMinValue", "-5.0")),
            resolve(root).text);
  offset.getAttribute().setValue(kVerticalNaN);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA9126u), resolve(root).code);
  // Without an offset range only 0 is accepted.
  maximum.set(0.0);
  offset.getAttribute().setValue(0.001);
  // Only the code is checked here; 0.001 exceeds a maximum of 0 and is refused.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA4075u), resolve(root).code);
}

// Allowed filters are 20, 40 and 80 MHz, with 40 MHz as the default.
TEST_F(VerticalBuilders, BandwidthChoosesTheNarrowestFilterThatPassesTheFrequency) {
  midt::DependencyAttribute<double> bandwidth = attribute(1250006, 0.0);
  Node<std::vector<double> > allowed("Allowed Bandwidths", {2e7, 4e7, 8e7});
  Node<double> defaultBandwidth("Default Bandwidth", 4e7);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(new dsi::BandwidthBuilder(&root.getDependency(), bandwidth, allowed, defaultBandwidth));
  const struct {
    double desired, coerced;
  } rows[] = {{0.0, 4e7}, {-1.0, 8e7}, {1.0, 2e7}, {2e7, 2e7}, {3e7, 4e7}, {8e7, 8e7}};
  for (const auto& row : rows) {
    bandwidth.getAttribute().setValue(row.desired);
    ASSERT_EQ(0, resolve(root).code) << row.desired;
    EXPECT_EQ(row.coerced, bandwidth.getAttribute().readCoerced()) << row.desired;
  }
  // Above the widest filter; the text reports the accepted span from 0.0 to 80.0e6.
  bandwidth.getAttribute().setValue(9e7);
  EXPECT_EQ(midt_test::raised("zumxl::kErrorInvalidAttributeValue", "builders/VerticalBuilders.cpp", 0,
                              usageItem("kUsageTypeAttributeIdentifier", "1250006", "\"uint32_t\"") + "," +
                                  usageItem("kUsageTypeChannelName", "\"0\"", "\"string\"") + "," +
                                  floatItem("kUsageTypeInvalidValue", "90.0e6") + "," +
                                  floatItem("kUsageTypeMinValue", "0.0") + "," +
                                  floatItem("kUsageTypeMaxValue", "80.0e6")),
            resolve(root).text);
  // -2 is refused although -1 is accepted, so only -1 among the negatives has a meaning.
  for (double refused : {-2.0, kVerticalNaN}) {
    bandwidth.getAttribute().setValue(refused);
    EXPECT_EQ(static_cast<std::int32_t>(0xBFFA9126u), resolve(root).code) << refused;
  }
}

}  // namespace
