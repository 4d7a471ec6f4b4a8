// The computing vertical rules and the probe attenuation check.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "RuleTestSupport.h"
#include "atat/ranges/ActuallyNullRange.h"
#include "midt/DependencyAttribute.h"
#include "midt/IntermediateNode.h"
#include "zusdo/builders/BuilderAdapter.h"
#include "zusdo/builders/GreaterThanZeroBuilder.h"
#include "zusdo/builders/VerticalRules.h"

namespace {

using namespace rules_test;
using zusdo::Interval;

TEST(VerticalRules, ProbeAttenuationMustBePositiveAndFinite) {
  // A plain TEST has no fixture, so the registry is built here.
  atat::AttributeRegistry registry = midt_test::makeRegistry();
  // The attribute carries the channel name "1", which the refusal below repeats.
  midt::DependencyAttribute<double> attenuation(1250004, "1", registry, 1.0,
                                                &zusdo::actuallyNullRange<double>, nullptr, nullptr);
  // The node starts at -1, so reading 10 shows that the builder copied the accepted value.
  Node<double> node("Probe Attenuation Inode", -1.0);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(
      zusdo::makeBuilderAdapter2(&root.getDependency(), &zusdo::requirePositiveValue, attenuation, node));
  attenuation.getAttribute().setValue(10.0);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(10.0, node.get());
  // 5e-13 is 0 within the tolerance of 1e-12; 2e-12 is above it.
  attenuation.getAttribute().setValue(2e-12);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(2e-12, node.get());
  // Setting 10 again before the loop makes it the value every refused input must leave in the
  // node.
  attenuation.getAttribute().setValue(10.0);
  ASSERT_EQ(0, resolve(root).code);
  // Zero, a value within the tolerance, a negative value, NaN and infinity are each refused with
  // kInvalidValue, and the node keeps 10.
  for (double refused : {0.0, 5e-13, -1.0, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity()}) {
    attenuation.getAttribute().setValue(refused);
    EXPECT_EQ(kInvalidValue, resolve(root).code) << refused;
    EXPECT_EQ(10.0, node.get());
  }
  attenuation.getAttribute().setValue(0.0);
  // The refusal comes from GreaterThanZeroBuilder.cpp and names the attribute, its channel, the
  // value 0.0 and the bound 0 it must exceed.
  EXPECT_EQ(
      refusal("builders/GreaterThanZeroBuilder.cpp", attributeItem(1250004) + "," + channelItem("1") + "," +
                                                         floatItem("kUsageTypeInvalidValue", "0.0") + "," +
                                                         int32Item("kUsageTypeValMustBeGreaterThan", 0)),
      resolve(root).text);
}

TEST(VerticalRules, ScalingAndCorrectionFollowTheRanges) {
  // A range of 1.0 around offset 0.25 spans 0.25 - 0.5 to 0.25 + 0.5, that is [-0.25, 0.75].
  EXPECT_EQ((Interval{-0.25, 0.75}), zusdo::intervalFromRangeAndOffset(1.0, 0.25));
  Node<Interval> actual("Actual Range Inode", Interval{-0.5, 0.5}),
      nominal("Nominal User Range Inode", Interval{-0.5, 0.5});
  Node<int> bits("Binary Sample Width", 16);
  Node<double> gain("Gain"), offset("Offset"), factor("1150507"), correction("1150508");
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter4(&root.getDependency(), &zusdo::scalingFromRange, actual, bits,
                                             gain, offset));
  root.addBuilder(zusdo::makeBuilderAdapter5(&root.getDependency(), &zusdo::digitalCorrectionFromRanges,
                                             actual, nominal, bits, factor, correction));
  // For [-0.5, 0.5] at 16 bits, the gain is 1 V over 2^16 codes, 1 / 65536, and the offset is the
  // centre 0; with equal ranges the factor is 1 and the correction 0.
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(1.0 / 65536, gain.get());
  EXPECT_EQ(0.0, offset.get());
  EXPECT_EQ(1.0, factor.get());
  EXPECT_EQ(0.0, correction.get());
  actual.set(Interval{-0.625, 0.625});
  nominal.set(Interval{-0.5, 0.5});
  ASSERT_EQ(0, resolve(root).code);
  // A 1.25 V actual range over a 1 V nominal one with the same centre gives a factor of 1.25 and
  // no correction.
  EXPECT_EQ(1.25, factor.get());
  EXPECT_EQ(0.0, correction.get());
  // Shifting the actual range to [0, 1] moves its centre, and so the offset, to 0.5; the
  // correction is that shift from the nominal centre 0, scaled by 2^16 codes over the 1 V nominal
  // width.
  actual.set(Interval{0.0, 1.0});
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(0.5, offset.get());
  EXPECT_EQ(32768.0, correction.get());  // half a volt in codes of a 1 V range
}

}  // namespace
