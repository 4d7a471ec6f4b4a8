// Fetch rules at module level, over nodes and attributes of their own.
#include <gtest/gtest.h>

#include <boost/numeric/conversion/cast.hpp>
#include <string>
#include <vector>

#include "RuleTestSupport.h"
#include "midt/DependencyAttribute.h"
#include "midt/IntermediateNode.h"
#include "midt/builders/BuilderFactories.h"
#include "zusdo/builders/BuilderAdapter.h"
#include "zusdo/builders/FetchBuilders.h"

namespace {

using namespace rules_test;

const std::string kFetchFile = "builders/FetchBuilders.cpp";

class FetchRules : public RuleTest {};

// Each row sets the first record and the record count, with the number of records acquired, and
// expects either the resulting first and count or a refusal text. A count of -1 means "to the
// end": first 3 of 10 gives count 10 - 3 = 7. A span past the end is refused naming both
// attributes: 9 + 2 = 11 > 10. A first record outside 0..acquired-1 also lists the min and max.
// Counts of 0 or below -1 are refused with the value alone.
TEST_F(FetchRules, RecordRangeStaysWithinTheAcquiredRecords) {
  midt::DependencyAttribute<long> recordNumber(1150079, nullptr, registry, 0, nullptr, nullptr);
  midt::DependencyAttribute<long> numberOfRecords(1150080, nullptr, registry, -1, nullptr, nullptr);
  Node<unsigned long> acquired("Number of records", 10);
  Node<unsigned long> first("First record to fetch", 99), count("Number of records to fetch", 99);
  midt::RootNode root("Fetch Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter5(&root.getDependency(), &zusdo::resolveFetchRecordRange,
                                             recordNumber, numberOfRecords, acquired, first, count));
  const std::string recordItem = attributeItem(1150079) + ",";
  const std::string countItem = attributeItem(1150080) + ",";
  // The first and count inputs are signed, so negative values reach the rule. The outputs are
  // unsigned.
  const struct {
    long first, count;
    unsigned long acquired;
    unsigned long firstOut, countOut;
    std::string refusal;
  } rows[] = {
      {0, -1, 10, 0, 10, ""},
      {3, -1, 10, 3, 7, ""},
      {9, 1, 10, 9, 1, ""},
      {0, 10, 10, 0, 10, ""},
      {9, -1, 10, 9, 1, ""},
      {9, 2, 10, 0, 0,
       recordItem + int64Item("kUsageTypeInvalidValue", 9) + "," + countItem +
           int64Item("kUsageTypeInvalidValue", 2)},
      {10, -1, 10, 0, 0,
       recordItem + int64Item("kUsageTypeInvalidValue", 10) + "," + int32Item("kUsageTypeMinValue", 0) + "," +
           uint64Item("kUsageTypeMaxValue", 9)},
      {-1, 1, 10, 0, 0,
       recordItem + int64Item("kUsageTypeInvalidValue", -1) + "," + int32Item("kUsageTypeMinValue", 0) + "," +
           uint64Item("kUsageTypeMaxValue", 9)},
      {0, -2, 10, 0, 0, countItem + int64Item("kUsageTypeInvalidValue", -2)},
      {0, 0, 10, 0, 0, countItem + int64Item("kUsageTypeInvalidValue", 0)},
      // Nothing acquired: no record number is in range.
      {0, -1, 0, 0, 0,
       recordItem + int64Item("kUsageTypeInvalidValue", 0) + "," + int32Item("kUsageTypeMinValue", 0) + "," +
           uint64Item("kUsageTypeMaxValue", 18446744073709551615ull)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.first) + ", " + std::to_string(row.count));
    // 99 is a marker that no accepted row produces here. Resetting it on every pass lets refused
    // rows prove the rule left both outputs unwritten.
    first.set(99);
    count.set(99);
    acquired.set(row.acquired);
    recordNumber.getAttribute().setValue(row.first);
    numberOfRecords.getAttribute().setValue(row.count);
    const Outcome outcome = resolve(root);
    // An empty refusal string marks a row that must resolve with code 0.
    if (row.refusal.empty()) {
      EXPECT_EQ(0, outcome.code);
      EXPECT_EQ(row.firstOut, first.get());
      EXPECT_EQ(row.countOut, count.get());
    } else {
      EXPECT_EQ(refusal(kFetchFile, row.refusal), outcome.text);
      EXPECT_EQ(99u, first.get());
      EXPECT_EQ(99u, count.get());
    }
  }
}

// -1 copies the actual record length. 0 is accepted as zero samples. Anything below -1 is refused.
TEST_F(FetchRules, NumberOfSamplesMinusOneTakesTheWholeRecord) {
  midt::DependencyAttribute<long> samples(1150500, nullptr, registry, -1, nullptr, nullptr);
  Node<long> length("Actual Record Length", 2000);
  Node<unsigned long> result("Fetch number of samples", 7);
  midt::RootNode root("Fetch Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::resolveFetchNumberOfSamples,
                                             samples, length, result));
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(2000u, result.get());
  // After a zero, the result node holds 0. The later refusals are checked to leave that 0 in
  // place.
  samples.getAttribute().setValue(0);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(0u, result.get());
  samples.getAttribute().setValue(-5);
  // The refusal for -5 names the minimum 0 but no maximum.
  EXPECT_EQ(refusal(kFetchFile, attributeItem(1150500) + "," + int64Item("kUsageTypeInvalidValue", -5) + "," +
                               int32Item("kUsageTypeMinValue", 0)),
            resolve(root).text);
  EXPECT_EQ(0u, result.get());
  samples.getAttribute().setValue(-2);  // the first value below -1
  EXPECT_EQ(kInvalidValue, resolve(root).code);
  EXPECT_EQ(0u, result.get());
  samples.getAttribute().setValue(-1);
  // The record length is negative here, so converting it to the unsigned sample count fails inside
  // boost::numeric_cast. root.resolve() is called directly so the exception reaches EXPECT_THROW.
  length.set(-3);
  EXPECT_THROW(root.resolve(), boost::numeric::negative_overflow);
}

TEST_F(FetchRules, BitsPerFetchedSampleFollowTheDataType) {
  Node<zusdo::FetchDataType> type("Fetch Data Type");
  Node<int> width("Binary sample width", 16);
  Node<int> bits("Bits In Fetch", -1);
  midt::RootNode root("Fetch Root Node");
  root.addBuilder(
      zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::bitsInFetchFromDataType, type, width, bits));
  // The rows run in order over shared nodes. The type 3 row follows the type 4 row so that 32 is
  // already in the bits node. Type 8 copies the width, type 2 gives 16 even from width 14, and
  // type 1 gives 8.
  const struct {
    int type, width, bits;
  } rows[] = {{8, 16, 16}, {8, 14, 14}, {2, 14, 16}, {1, 16, 8}, {4, 16, 32}, {3, 16, 32}};
  for (const auto& row : rows) {
    type.set(zusdo::FetchDataType(row.type));
    width.set(row.width);
    ASSERT_EQ(0, resolve(root).code);
    EXPECT_EQ(row.bits, bits.get()) << row.type;  // type 3 writes nothing: 32 stays
  }
}

// The first resolve gives 10 records times 3 channels = 30.
TEST_F(FetchRules, WaveformsAreRecordsTimesChannels) {
  Node<unsigned long> records("Number of records to fetch", 10);
  Node<unsigned int> channels("Number of channels to fetch", 3);
  midt::DependencyAttribute<long> waveforms(1150503, nullptr, registry, 0, nullptr, nullptr);
  midt::RootNode root("Fetch Root Node");
  root.addBuilder(zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::waveformCountForFetch, records,
                                             channels, waveforms));
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(30, waveforms.getAttribute().readCoerced());
  // 2^62 * 2 = 2^63 is one past the largest long, so the cast to the attribute's type overflows.
  records.set(1ull << 62);
  channels.set(2);
  EXPECT_THROW(root.resolve(), boost::numeric::positive_overflow);
  // A product past 2^64 is no small count either.
  records.set((1ull << 63) + 1);
  channels.set(2);
  EXPECT_THROW(root.resolve(), boost::numeric::positive_overflow);
  // Neither throwing resolve changes the stored waveform count.
  EXPECT_EQ(30, waveforms.getAttribute().readCoerced());
}

// The block size is given in samples and converted to bytes via the sample width. At 16 bits, 2048
// samples give 4096 bytes. The upper limit 2147450880 gives 4294901760 bytes, which still fits an
// unsigned int. The depth in bytes then feeds the DMA timeout builder.
TEST_F(FetchRules, FifoDepthLimitsAreReportedInSamples) {
  midt::DependencyAttribute<long> block(1150316, nullptr, registry, 2048, nullptr, nullptr);
  Node<int> width("Binary Sample Width", 16);
  Node<unsigned int> depth("Fetch FIFO Depth in Bytes", 1);
  Node<int> timeout("DMA Timeout (ms)", 0);
  midt::RootNode root("Verify Root Node");
  root.addBuilder(
      zusdo::makeBuilderAdapter3(&root.getDependency(), &zusdo::fetchFifoDepthInBytes, block, width, depth));
  root.addBuilder(midt::makeUnaryFunctionBuilder<unsigned int, int>(
      &root.getDependency(), &zusdo::dmaTimeoutFromFifoDepth, depth, timeout));
  // Builds the expected out-of-range refusal, with min and max written as 64-bit items.
  const auto limits = [](long value, long min, long max) {
    return refusal(kFetchFile, attributeItem(1150316) + "," + int64Item("kUsageTypeInvalidValue", value) + "," +
                              int64Item("kUsageTypeMinValue", min) + "," +
                              int64Item("kUsageTypeMaxValue", max));
  };
  const struct {
    long block;
    int width;
    unsigned int depth;  // 0: refused
    std::string refusal;
  } rows[] = {
      {2048, 16, 4096, ""},
      {2147450880, 16, 4294901760u, ""},
      {2047, 16, 0, limits(2047, 2048, 2147450880)},
      {2147450881, 16, 0, limits(2147450881, 2048, 2147450880)},
      {1000, 16, 0, limits(1000, 2048, 2147450880)},
      {-2048, 16, 0, limits(-2048, 2048, 2147450880)},
      {4096, 8, 4096, ""},
      {4095, 8, 0, limits(4095, 4096, 4294901760)},
      {std::numeric_limits<long>::max(), 16, 0, limits(std::numeric_limits<long>::max(), 2048, 2147450880)},
      // Without whole bytes per sample no block size fits.
      {4096, 4, 0, refusal(kFetchFile, attributeItem(1150316) + "," + int64Item("kUsageTypeInvalidValue", 4096))},
  };
  // At width 8 each sample is one byte, so the sample limits shift to 4096..4294901760. Width 4
  // has no whole byte per sample, so only the value is reported.
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.block) + " at " + std::to_string(row.width));
    // Depth is reset to 1 before each row, so refused rows can check that it was not overwritten.
    depth.set(1);
    width.set(row.width);
    block.getAttribute().setValue(row.block);
    const Outcome outcome = resolve(root);
    if (row.depth == 0) {
      EXPECT_EQ(row.refusal, outcome.text);
      EXPECT_EQ(1u, depth.get());
    } else {
      EXPECT_EQ(0, outcome.code);
      EXPECT_EQ(row.depth, depth.get());
    }
  }
  // This checks the chained timeout builder. 2097152 samples at 2 bytes give 4194304 bytes.
  // 4194304 / 1000 is 4194 ms, below the floor, so 10000 comes out.
  width.set(16);
  block.getAttribute().setValue(2097152);
  ASSERT_EQ(0, resolve(root).code);
  EXPECT_EQ(10000, timeout.get());
}

// The depth is divided by 1000 with integer truncation and raised to at least 10000. 10000999
// truncates to 10000 and 10001000 gives 10001. The largest unsigned int, 4294967295, gives
// 4294967.
TEST(DmaTimeout, OneMillisecondPerThousandBytesAtLeastTenSeconds) {
  EXPECT_EQ(10000, zusdo::dmaTimeoutFromFifoDepth(4194304));
  EXPECT_EQ(20000, zusdo::dmaTimeoutFromFifoDepth(20000000));
  EXPECT_EQ(10000, zusdo::dmaTimeoutFromFifoDepth(10000999));
  EXPECT_EQ(10001, zusdo::dmaTimeoutFromFifoDepth(10001000));
  EXPECT_EQ(4294967, zusdo::dmaTimeoutFromFifoDepth(4294967295u));
}

}  // namespace
