// Horizontal, record and memory rules at module level, over nodes and attributes of their own
// and a hardware back end that records its calls.
#include <gtest/gtest.h>

#include <boost/numeric/conversion/cast.hpp>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ArgumentRecordingHardware.h"
#include "RuleTestSupport.h"
#include "atat/ranges/ActuallyNullRange.h"
#include "midt/DependencyAttribute.h"
#include "midt/IntermediateNode.h"
#include "zusdo/builders/BuilderAdapter.h"
#include "zusdo/builders/HorizontalBuilders.h"

namespace {

using namespace rules_test;

// Checks the horizontal rules of the module by binding each rule or builder to test nodes and
// attributes under a root, resolving the root and comparing the written values or the refusal
// text. Most rules are bound through the numbered builder adapters. Holdoff, memory and commit
// builders are constructed directly. Memory and commit builders get an ArgumentRecordingHardware
// that keeps its limits as fields and logs each call as a string, so the expected call list shows
// the arguments and the order. Refusals are compared as full elaboration text built from the item
// helpers, with the rule's file name in kHorizontalFile.
const double kNotANumber = std::numeric_limits<double>::quiet_NaN();
const std::string kHorizontalFile = "builders/HorizontalBuilders.cpp";

class HorizontalRules : public RuleTest {};

TEST_F(HorizontalRules, RequestedRateFollowsTheUsersMinimumRateOrThePointsPerTime) {
  // The rate attribute takes the actually-null range, so 0, NaN and infinity reach the rule and
  // are refused there rather than by the attribute's own range.
  midt::DependencyAttribute<double> minRate(1150009, nullptr, registry, 1e6,
                                            &zusdo::actuallyNullRange<double>, nullptr, nullptr);
  midt::DependencyAttribute<long> minPoints(1250009, nullptr, registry, 1000, nullptr, nullptr);
  midt::DependencyAttribute<double> timePerRecord(1250007, nullptr, registry, 1e-3, nullptr, nullptr);
  Node<double> requested("User Requested Sample Rate");
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter4(&root.getDependency(), &zusdo::checkSampleRateAndRecordLength,
                                             minRate, minPoints, timePerRecord, requested));
  // Not set by the user: points over time.
  ASSERT_EQ(0, resolve(root).code);
  // With no rate set by the user, the expected rate is the 1000 points over the 1 ms time per
  // record plus 1e-12. That is 1000 / 0.001000000001, just under 1e6, which is why the next line
  // expects less than 1e6.
  EXPECT_EQ(1000.0 / (1e-3 + 1e-12), requested.get());
  EXPECT_LT(requested.get(), 1e6);
  EXPECT_EQ(1e-3, timePerRecord.getAttribute().readCoerced());

  // Set by the user: the rate wins and the time per record follows.
  minRate.getAttribute().setValue(1e6);
  // Set to 7 s only to show that the rule writes the time per record back to 1 ms once the user's
  // rate is taken.
  timePerRecord.getAttribute().setValue(7.0);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(1e6, requested.get());
  EXPECT_EQ(1e-3, timePerRecord.getAttribute().readCoerced());

  // Each row sets all three inputs and names the one attribute that should be refused, with the
  // item type its attribute uses. Integer points report an int64 value against an int32 bound; the
  // others report floats.
  const struct {
    double rate;
    double time;
    long points;
    std::string items;
  } refusals[] = {
      {0.0, 1e-3, 1000,
       attributeItem(1150009) + "," + floatItem("kUsageTypeInvalidValue", "0.0") + "," +
           floatItem("kUsageTypeValMustBeGreaterThan", "0.0")},
      {kNotANumber, 1e-3, 1000,
       attributeItem(1150009) + "," + floatItem("kUsageTypeInvalidValue", "NaN") + "," +
           floatItem("kUsageTypeValMustBeGreaterThan", "0.0")},
      {1e6, std::numeric_limits<double>::infinity(), 1000,
       attributeItem(1250007) + "," + floatItem("kUsageTypeInvalidValue", "Infinity") + "," +
           floatItem("kUsageTypeValMustBeGreaterThan", "0.0")},
      {1e6, 1e-3, 0,
       attributeItem(1250009) + "," + int64Item("kUsageTypeInvalidValue", 0) + "," +
           int32Item("kUsageTypeValMustBeGreaterThan", 0)},
      // More than one refused: the rate first, then the time per record, then the points.
      {-1.0, 0.0, 0,
       attributeItem(1150009) + "," + floatItem("kUsageTypeInvalidValue", "-1.0") + "," +
           floatItem("kUsageTypeValMustBeGreaterThan", "0.0")},
      {1e6, -1.0, 0,
       attributeItem(1250007) + "," + floatItem("kUsageTypeInvalidValue", "-1.0") + "," +
           floatItem("kUsageTypeValMustBeGreaterThan", "0.0")},
  };
  // The rows run in sequence against the same root, so each row sets every input and leaves
  // nothing from the row before.
  for (const auto& row : refusals) {
    SCOPED_TRACE(row.items);
    minRate.getAttribute().setValue(row.rate);
    timePerRecord.getAttribute().setValue(row.time);
    minPoints.getAttribute().setValue(row.points);
    // A refusal names only the first attribute that fails. In the last row both the time and the
    // points are bad, and only the time is named.
    EXPECT_EQ(refusal(kHorizontalFile, row.items), resolve(root).text);
  }
}

TEST_F(HorizontalRules, RecordLengthFollowsTheActualRate) {
  Node<bool> external("External Sample Clock In Use", false);
  Node<double> requested("User Requested Sample Rate", 1e6);
  Node<double> actual("Actual Sample Rate", 2e6);
  midt::DependencyAttribute<long> minPoints(1250009, nullptr, registry, 1000, nullptr, nullptr);
  midt::DependencyAttribute<long> length(1250008, nullptr, registry, 0, nullptr, nullptr);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter5(&root.getDependency(), &zusdo::checkRecordLengthForRate,
                                             external, requested, actual, minPoints, length));
  ASSERT_EQ(0, resolve(root).code);
  // Points scale by actual over requested rate: 1000 × 2e6 / 1e6 = 2000. The rounding must not add
  // a sample.
  EXPECT_EQ(2000, length.getAttribute().readCoerced());  // not 2001

  actual.set(3e6);
  minPoints.getAttribute().setValue(333);
  ASSERT_EQ(0, resolve(root).code);
  // 333 × 3e6 / 1e6 = 999.
  EXPECT_EQ(999, length.getAttribute().readCoerced());

  external.set(true);
  actual.set(1e300);
  ASSERT_EQ(0, resolve(root).code);
  // With the external clock in use the length is the minimum points, 333, however large the actual
  // rate is.
  EXPECT_EQ(333, length.getAttribute().readCoerced());

  external.set(false);
  const Outcome outcome = resolve(root);
  // Back on the internal clock, 333 × 1e300 / 1e6 is about 3.33e296, far beyond a signed 64-bit
  // count, so the rule refuses it. The value is reported in the engineering form "332.999999e294".
  EXPECT_EQ(kInvalidValue, outcome.code);
  EXPECT_EQ(refusal(kHorizontalFile, attributeItem(1250009) + "," + floatItem("kUsageTypeValue", "332.999999e294") +
                               "," + int64Item("kUsageTypeMaxValue", std::numeric_limits<long>::max())),
            outcome.text);
  // The refused resolve leaves the length from the previous successful one.
  EXPECT_EQ(333, length.getAttribute().readCoerced());

  // The last length that a 64-bit count holds, and the first that it does not.
  requested.set(1.0);
  minPoints.getAttribute().setValue(1);
  // With a requested rate of 1 and one point, this actual rate is chosen so that the rule's count
  // reaches 2^63 exactly, one past the largest signed 64-bit value.
  const double firstRefused = std::ldexp(1.0, 63) / (1.0 - 1e-12);  // y is 2^63 exactly
  actual.set(std::nextafter(firstRefused, 0.0));
  ASSERT_EQ(0, resolve(root).code);
  // The double just below the boundary gives 2^63 − 1024, the largest double below 2^63, and that
  // still fits.
  EXPECT_EQ(9223372036854774784, length.getAttribute().readCoerced());
  actual.set(firstRefused);
  EXPECT_EQ(refusal(kHorizontalFile, attributeItem(1250009) + "," + floatItem("kUsageTypeValue", "9.223372e18") + "," +
                               int64Item("kUsageTypeMaxValue", std::numeric_limits<long>::max())),
            resolve(root).text);
}

TEST_F(HorizontalRules, ReferencePositionSplitsTheRecord) {
  // The position is a percentage of the record. Its actually-null range lets NaN and infinity
  // through to checkReferencePosition.
  midt::DependencyAttribute<double> position(1250011, nullptr, registry, 50.0,
                                             &zusdo::actuallyNullRange<double>, nullptr, nullptr);
  Node<long> length("Actual Record Length", 1000);
  Node<unsigned long> pre("Number of pretrig samples inode"), post("Number of posttrig samples inode");
  midt::RootNode root("Verify Root Node");
  root.addBuilder(
      zusdo::makeBuilderAdapter1(&root.getDependency(), &zusdo::checkReferencePosition, position));
  // A second root holds only the splitter, so the split can be resolved without the position check
  // on the first root.
  midt::RootNode split("Split");
  auto* splitter = zusdo::makeBuilderAdapter4(&split.getDependency(), &zusdo::splitRecordByReferencePosition,
                                              position, length, pre, post);
  split.addBuilder(splitter);

  const struct {
    double position;
    long length;
    unsigned long pre, post;
  } rows[] = {{50.0, 1000, 500, 500},
              {33.33, 1000, 333, 667},
              {0.0, 1000, 0, 1000},
              {100.0, 1000, 1000, 0},
              {100.00000000001, 1000, 1000, 0},
              // The tolerance must not put more samples before the trigger than the record has.
              {100.0 * (1 + 1e-13), 100000000000000, 100000000000000, 0}};
  // For each row the check root must accept the position before the split root writes the counts.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.position);
    position.getAttribute().setValue(row.position);
    length.set(row.length);
    EXPECT_EQ(0, resolve(root).code);
    EXPECT_EQ(0, resolve(split).code);
    EXPECT_EQ(row.pre, pre.get());
    EXPECT_EQ(row.post, post.get());
  }
  // Below 0, above 100 beyond the tolerance, NaN and infinity are each refused by the check.
  for (double refused : {-0.5, 100.1, kNotANumber, std::numeric_limits<double>::infinity()}) {
    position.getAttribute().setValue(refused);
    EXPECT_EQ(kInvalidValue, resolve(root).code) << refused;
  }
  // The range refusal prints −0.5 as "-500.0e-3" against the bounds 0 and 100.
  position.getAttribute().setValue(-0.5);
  EXPECT_EQ(
      rangeRefusal(1250011, "-500.0e-3", "0.0", "100.0"),
      resolve(root).text);
  // Below -1 sample the count cannot be held.
  length.set(1000);
  // The split root has no check, so −0.5% of 1000 gives −5 samples. That can't convert to an
  // unsigned count, and the conversion throws negative_overflow.
  EXPECT_THROW(split.resolve(), boost::numeric::negative_overflow);
}

TEST_F(HorizontalRules, PostTriggerCountGrowsByTheResidualDelayAndIsNeverZero) {
  Node<unsigned long> count("Number of posttrig samples inode");
  Node<double> rate("Actual Sample Rate", 1e9), delay("Residual delay in seconds");
  Node<unsigned long> result("Number of posttrig samples");
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter4(&root.getDependency(), &zusdo::roundedSampleCount, count, rate,
                                             delay, result));
  const struct {
    unsigned long count;
    double delay;
    unsigned long result;
  } rows[] = {{0, 0.0, 1}, {10, 2.4e-9, 12}, {10, 2.5e-9, 13}, {10, 0.0, 10}, {0, 0.4e-9, 1}};
  for (const auto& row : rows) {
    count.set(row.count);
    delay.set(row.delay);
    ASSERT_EQ(0, resolve(root).code);
    EXPECT_EQ(row.result, result.get()) << row.count << " " << row.delay;
  }
}

TEST_F(HorizontalRules, InterleaveFactorIsTheNextPowerOfTwo) {
  Node<unsigned int> channels("enabled channels");
  Node<unsigned int> factor("interleave factor");
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter2(&root.getDependency(), &zusdo::interleaveFactorFromChannelCount,
                                             channels, factor));
  // Index n is the channel count. 0 gives 0, and each other count gives the smallest power of two
  // at or above it, so 3 gives 4 and 9 gives 16.
  const unsigned int expected[] = {0, 1, 2, 4, 4, 8, 8, 8, 8, 16};
  for (unsigned int n = 0; n < 10; ++n) {
    channels.set(n);
    ASSERT_EQ(0, resolve(root).code);
    EXPECT_EQ(expected[n], factor.get()) << n;
  }
}

TEST_F(HorizontalRules, TotalDelayAddsPipelineBandwidthAndConnector) {
  Node<double> connector("IO Connector Analog Delay In Seconds", 1e-9);
  Node<unsigned int> stages("Number of Piplelined Stages", 4);
  Node<double> fpga("FPGA Clock Rate (Hz)", 125e6);
  Node<double> bandwidth("Analog Delay For Bandwidth", 2e-9);
  midt::DependencyAttribute<double> total(1150261, nullptr, registry, 0.0, nullptr, nullptr);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter5(&root.getDependency(), &zusdo::totalDelayInSeconds, connector,
                                             stages, fpga, bandwidth, total));
  ASSERT_EQ(0, resolve(root).code);
  // Four pipeline stages at 125 MHz take 32 ns. Adding the 2 ns bandwidth delay and the 1 ns
  // connector delay gives 35 ns.
  EXPECT_EQ(4.0 / 125e6 + 2e-9 + 1e-9, total.getAttribute().readCoerced());
}

TEST_F(HorizontalRules, AutoTriggerAllowsOneRecord) {
  midt::DependencyAttribute<zusdo::TriggerModifier> modifier(1250102, nullptr, registry,
                                                             zusdo::kTriggerModifierNone, nullptr, nullptr);
  midt::DependencyAttribute<long> records(1150001, nullptr, registry, 1, nullptr, nullptr);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter2(&root.getDependency(), &zusdo::checkAutoTriggerRecordLimit,
                                             modifier, records));
  // With no trigger modifier, five records are accepted.
  records.getAttribute().setValue(5);
  EXPECT_EQ(0, resolve(root).code);
  modifier.getAttribute().setValue(zusdo::kTriggerModifierAutoTrigger);
  // Under auto trigger the refusal names both the modifier and the record count, giving the
  // count's limit of 1.
  EXPECT_EQ(refusal(kHorizontalFile, attributeItem(1250102) + "," +
                               midt_test::usageItem("kUsageTypeInvalidValue", "2", enumType(1250102)) + "," +
                               attributeItem(1150001) + "," + int64Item("kUsageTypeInvalidValue", 5) + "," +
                               int32Item("kUsageTypeMaxValue", 1)),
            resolve(root).text);
  records.getAttribute().setValue(2);
  EXPECT_EQ(kInvalidValue, resolve(root).code);
  records.getAttribute().setValue(1);
  EXPECT_EQ(0, resolve(root).code);
}

// Shared inputs for the holdoff builder. The rate is 1 GHz and the clock ratio 4, so one clock is
// 1 ns. The count starts at 99 so that a refused resolve can be seen to leave it untouched.
class Holdoff : public HorizontalRules {
 protected:
  Node<double> minimum{"Minimum Ref to Ref Holdoff Time in Seconds", 0.0};
  Node<double> rate{"ADC Sample Rate", 1e9};
  Node<int> ratio{"Sample clock to FPGA clock ratio", 4};
  midt::DependencyAttribute<double> holdoff{1250016, nullptr, registry, 0.0, nullptr, nullptr};
  Node<unsigned long> clocks{"Reference-to-reference Holdoff (clocks)", 99};
};

TEST_F(Holdoff, IsTruncatedToClocksThenRoundedUpToTheRatio) {
  midt::RootNode root("Verify Root Node");
  auto* builder = new zusdo::HoldoffBuilder<unsigned long, 64>(&root.getDependency(), minimum, rate, ratio,
                                                               holdoff, clocks);
  root.addBuilder(builder);
  EXPECT_EQ("HoldoffBuilder", builder->getName());
  // The builder's inputs come out as rate, minimum, ratio and the desired holdoff, which is not
  // the order they are passed to the constructor.
  EXPECT_EQ(midt_test::names(midt_test::vertexOf(builder).getInputs()),
            std::vector<std::string>({"ADC Sample Rate", "Minimum Ref to Ref Holdoff Time in Seconds",
                                      "Sample clock to FPGA clock ratio", "1250016::Desired"}));
  const struct {
    double minimum, desired;
    unsigned long clocks;
  } rows[] = {{0.0, 10.7e-9, 12}, {0.0, 9.2e-9, 12}, {0.0, 8.9e-9, 8}, {0.0, 0.0, 0}, {20e-9, 8.9e-9, 20}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.desired);
    minimum.set(row.minimum);
    holdoff.getAttribute().setValue(row.desired);
    ASSERT_EQ(0, resolve(root).code);
    EXPECT_EQ(row.clocks, clocks.get());
    // The coerced holdoff is written back as the count over the rate, so it reads as a whole
    // number of nanoseconds.
    EXPECT_EQ(static_cast<double>(row.clocks) / 1e9, holdoff.getAttribute().readCoerced());
  }
}

// At its maximum a holdoff would need 2^64 clocks: it is refused, never wrapped to 0.
TEST_F(Holdoff, CountThatDoesNotFitIsRefused) {
  midt::RootNode root("Verify Root Node");
  root.addBuilder(new zusdo::HoldoffBuilder<unsigned long, 64>(&root.getDependency(), minimum, rate, ratio,
                                                               holdoff, clocks));
  // A rate of 2^30 Hz makes the largest holdoff 2^34 s exactly, and its count 2^64.
  rate.set(std::ldexp(1.0, 30));
  // At 2^30 Hz, 2^34 s is 2^64 clocks, one more than an unsigned 64-bit count holds. The refusal
  // shows this same value as the maximum.
  const double max = std::ldexp(1.0, 34);
  const std::string items =
      attributeItem(1250016) + "," + floatItem("kUsageTypeInvalidValue", "17.179869e9") + "," +
      floatItem("kUsageTypeMinValue", "0.0") + "," + floatItem("kUsageTypeMaxValue", "17.179869e9");
  holdoff.getAttribute().setValue(max);
  EXPECT_EQ(refusal(kHorizontalFile, items), resolve(root).text);
  // Each refusal leaves the count at its preset 99.
  EXPECT_EQ(99u, clocks.get());
  // A value above the maximum but within the relative tolerance is still refused rather than
  // accepted as the maximum.
  holdoff.getAttribute().setValue(max * (1 + 1e-13));  // above, within the tolerance
  EXPECT_EQ(kInvalidValue, resolve(root).code);
  EXPECT_EQ(99u, clocks.get());
  holdoff.getAttribute().setValue(-1e-9);
  EXPECT_EQ(rangeRefusal(1250016, "-1.000000e-9", "0.0", "17.179869e9"),
            resolve(root).text);

  // Rounding up to the ratio would carry past the last count.
  rate.set(1.0);
  ratio.set(1000000007);
  // At 1 Hz this holdoff is 2^64 − 2048 clocks, exactly representable as a double. Rounding it up
  // to a multiple of 1000000007 would pass the largest 64-bit count.
  holdoff.getAttribute().setValue(std::ldexp(1.0, 64) - 2048);
  EXPECT_EQ(kInvalidValue, resolve(root).code);
  EXPECT_EQ(99u, clocks.get());
  ratio.set(4);
  ASSERT_EQ(0, resolve(root).code);
  // With ratio 4 the count 2^64 − 2048 is already a multiple of 4 and is kept:
  // 18446744073709549568.
  EXPECT_EQ(18446744073709549568u, clocks.get());
}

// Shared setup for the memory verification builder: record length 1000, 100 pre-trigger samples,
// interleave 4, 16-bit samples and 16 samples of padding.
class Memory : public HorizontalRules {
 protected:
  ArgumentRecordingHardware hardware;
  midt::DependencyAttribute<long> length{1250008, nullptr, registry, 1000, nullptr, nullptr};
  Node<unsigned long> pre{"Number of pretrig samples", 100};
  Node<bool> beyondMemory{"Enable Records > Memory", false};
  Node<unsigned long> padding{"Record Padding in Samples", 16};
  Node<unsigned int> interleave{"interleave factor", 4};
  Node<int> width{"Binary Sample Width", 16};
  midt::DependencyAttribute<long> records{1150001, nullptr, registry, 1, nullptr, nullptr};
  Node<unsigned long> recordsNode{"Number of records", 0};
  Node<unsigned long> tandoPre{"Number of Pre-Trig Samples For Tando", 0};
  Node<unsigned long> tandoPost{"Number of Post-Trig Samples For Tando", 0};
  midt::RootNode root{"Verify Root Node"};

  // The hardware allows at most 100000 samples per channel and 100 records. It reports an acquired
  // record of 1024 samples with 128 before the trigger, which the builder passes on to the Tando
  // counts.
  void SetUp() override {
    root.addBuilder(new zusdo::MemoryVerificationBuilder(&root.getDependency(), &hardware, length, pre,
                                                         beyondMemory, padding, interleave, width, records,
                                                         recordsNode, tandoPre, tandoPost));
    hardware.maxSamplesPerChannel = 100000;
    hardware.maxRecords = 100;
    hardware.acquiredRecordLength = 1024;
    hardware.acquiredPretriggerSamples = 128;
  }
};

TEST_F(Memory, RecordsThatFitFixTheRecordGeometry) {
  records.getAttribute().setValue(100);
  ASSERT_EQ(0, resolve(root).code);
  // The builder asks the hardware once, passing the record geometry, interleave, sample width and
  // padding.
  EXPECT_EQ(hardware.calls, std::vector<std::string>({"calculateSettings 100 100 1000 4 16 16"}));
  EXPECT_EQ(100, records.getAttribute().readCoerced());
  EXPECT_EQ(100u, recordsNode.get());
  EXPECT_EQ(128u, tandoPre.get());
  // The post-trigger count for Tando is the acquired 1024 less the 128 pre-trigger samples.
  EXPECT_EQ(896u, tandoPost.get());
}

TEST_F(Memory, RecordsOrLengthBeyondTheLimitsAreRefusedWithBothLimits) {
  // The records part of the refusal starts after an empty separator item.
  const std::string recordItems = "{\"type\":\"empty\"}," + attributeItem(1150001) + ",";
  records.getAttribute().setValue(101);
  Outcome outcome = resolve(root);
  // Too many records is refused with the hardware's memory error code. The text names the length
  // with its samples-per-channel limit and the records with their record-count limit.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA4003u), outcome.code);
  EXPECT_EQ(
      refusal(kHorizontalFile,
              attributeItem(1250008) + "," + int64Item("kUsageTypeCoercedValue", 1000) + "," +
                  uint64Item("kUsageTypeMaxSampsPerChanGivenNumRecs", 100000) + "," + recordItems +
                  int64Item("kUsageTypeInvalidValue", 101) + "," + int64Item("kUsageTypeCoercedValue", 101) +
                  "," + uint64Item("kUsageTypeMaxNumRecsGivenRecSize", 100),
              "((((-2147483647L-1) + 0x3FFA0000L) + 0x4000) + 3L)"),
      outcome.text);
  // The count was written before the refusal.
  EXPECT_EQ(101, records.getAttribute().readCoerced());
  // The record count reaches both the attribute and the node even though the resolve is refused.
  EXPECT_EQ(101u, recordsNode.get());

  records.getAttribute().setValue(100);
  // One sample past the 100000-per-channel limit is refused, and the limit itself is accepted.
  length.getAttribute().setValue(100001);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA4003u), resolve(root).code);
  length.getAttribute().setValue(100000);
  EXPECT_EQ(0, resolve(root).code);

  // Records beyond the memory: only a record size that leaves room for none is refused.
  beyondMemory.set(true);
  // With records beyond the memory enabled, 5000 records pass the 100-record limit.
  records.getAttribute().setValue(5000);
  EXPECT_EQ(0, resolve(root).code);
  // A hardware limit of zero records is still refused when records beyond the memory are enabled.
  hardware.maxRecords = 0;
  beyondMemory.set(true);
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA4003u), resolve(root).code);
}

TEST_F(Memory, NoRecordsAreRefused) {
  // A zero or negative record count is refused by the builder before it calls the hardware, as the
  // empty call list shows.
  for (long refused : {0L, -3L}) {
    records.getAttribute().setValue(refused);
    EXPECT_EQ(refusal(kHorizontalFile, attributeItem(1150001) + "," + int64Item("kUsageTypeInvalidValue", refused) +
                                 "," + int32Item("kUsageTypeValMustBeGreaterThan", 0)),
              resolve(root).text);
  }
  EXPECT_TRUE(hardware.calls.empty());
}

TEST_F(HorizontalRules, RecordsAndSimulationReachTheHardware) {
  ArgumentRecordingHardware hardware;
  // The record length passed to the hardware is the pre-trigger plus post-trigger samples, 100 +
  // 900 = 1000.
  Node<unsigned long> records("Number of records", 3), pre("Number of pretrig samples", 100),
      post("Number of posttrig samples", 900), padding("Record Padding in Samples", 8);
  Node<bool> beyondMemory("Enable Records > Memory", false);
  Node<zusdo::ChannelSet> channels("Bitmask of enabled channels", zusdo::ChannelSet(0x5));
  Node<int> resolution("Resolution", 14);
  Node<double> noise("1100124", 0.25);
  Node<long> memory("1100143", 268435456);
  midt::RootNode commit("Commit Root Node");
  commit.addBuilder(new zusdo::RecordsCommitBuilder(&commit.getDependency(), &hardware, records, pre, post,
                                                    beyondMemory, channels, padding));
  commit.addBuilder(
      new zusdo::SimulationBuilder(&commit.getDependency(), &hardware, resolution, noise, memory));
  ASSERT_EQ(0, resolve(commit).code);
  // The second commit changes only the channels and the beyond-memory flag. The expected calls
  // show records configured again and simulation only once.
  channels.set(zusdo::ChannelSet());
  beyondMemory.set(true);
  ASSERT_EQ(0, resolve(commit).code);
  EXPECT_EQ(hardware.calls, std::vector<std::string>({"configureRecords 3 1000 100 1 5 8",
                                                      "configureSimulation 14 268435456 0.25",
                                                      "configureRecords 3 1000 100 0 1 8"}));
}

}  // namespace
