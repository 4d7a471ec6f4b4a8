/*
 * Rules for fetching acquired data, each reading desired or coerced values through accessors and
 * writing a coerced result or throwing. The first record and record count are checked against the
 * records acquired, and -1 stands for all that remain. -1 also stands for a whole record when
 * choosing the number of samples. The bit width follows the fetch data type, and the waveform
 * count is records times channels with overflow checked. The FIFO depth in bytes is checked
 * against fixed limits, and dmaTimeoutFromFifoDepth turns a depth into milliseconds.
 */
#include "zusdo/builders/FetchBuilders.h"

#include <boost/numeric/conversion/cast.hpp>
#include <cstdint>

#include "midt/AccessorElaboration.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "zusdo/builders/utilities.h"

namespace zusdo {

namespace {

// Smallest accepted FIFO depth in bytes; at 2 bytes per sample this is 2048 samples.
constexpr std::uint64_t kMinimumFifoBytes = 4096;
constexpr std::uint64_t kMaximumFifoBytes = 4294901760u;  // 0xFFFF0000

}  // namespace

void resolveFetchRecordRange(midt::AttributeDesiredReaderAccessor<long>& recordNumber,
                             midt::AttributeDesiredReaderAccessor<long>& numberOfRecords,
                             midt::CoercedReaderAccessor<unsigned long>& recordsAcquired,
                             midt::CoercedWriterAccessor<unsigned long>& firstRecord,
                             midt::CoercedWriterAccessor<unsigned long>& recordCount) {
  const long first = recordNumber.read();
  long count = numberOfRecords.read();
  const std::uint64_t records = recordsAcquired.read();

  // first >= records, not first > records - 1: no record is in range when none was acquired.
  if (first < 0 || static_cast<std::uint64_t>(first) >= records) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
    zuerr::Exception failure;
    zuerr::JsonCursor cursor{};
    if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
      midt::addAccessorAttributeElaboration(cursor, recordNumber);
      addElaborationInt64Item(cursor, "kUsageTypeInvalidValue", first);
      zuerr::addElaborationInt32Item(cursor, "kUsageTypeMinValue", 0);
      addElaborationUInt64Item(cursor, "kUsageTypeMaxValue", records - 1);
    }
    throw failure;
  }
  // -1 means every record from first to the end: 10 records and first = 3 give a count of 7.
  if (count == -1) {
    count = static_cast<long>(records - static_cast<std::uint64_t>(first));
  } else if (count <= 0) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
    zuerr::Exception failure;
    zuerr::JsonCursor cursor{};
    if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
      midt::addAccessorAttributeElaboration(cursor, numberOfRecords);
      addElaborationInt64Item(cursor, "kUsageTypeInvalidValue", count);
    }
    throw failure;
  }
  // Both terms are below 2^63, so the sum cannot wrap; with 10 records, first = 8 and count = 5
  // reach 13 and are refused.
  if (static_cast<std::uint64_t>(first) + static_cast<std::uint64_t>(count) > records) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
    zuerr::Exception failure;
    zuerr::JsonCursor cursor{};
    if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
      midt::addAccessorAttributeElaboration(cursor, recordNumber);
      addElaborationInt64Item(cursor, "kUsageTypeInvalidValue", first);
      midt::addAccessorAttributeElaboration(cursor, numberOfRecords);
      addElaborationInt64Item(cursor, "kUsageTypeInvalidValue", count);
    }
    throw failure;
  }
  // Both outputs are written only after all three checks pass.
  firstRecord.write(static_cast<std::uint64_t>(first));
  recordCount.write(static_cast<std::uint64_t>(count));
}

void resolveFetchNumberOfSamples(midt::AttributeDesiredReaderAccessor<long>& samples,
                                 midt::CoercedReaderAccessor<long>& recordLength,
                                 midt::CoercedWriterAccessor<unsigned long>& result) {
  const long desired = samples.read();
  if (desired < -1) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
    zuerr::Exception failure;
    zuerr::JsonCursor cursor{};
    if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
      midt::addAccessorAttributeElaboration(cursor, samples);
      addElaborationInt64Item(cursor, "kUsageTypeInvalidValue", desired);
      zuerr::addElaborationInt32Item(cursor, "kUsageTypeMinValue", 0);
    }
    throw failure;
  }
  // -1 takes the whole record length; numeric_cast throws on a negative record length instead of
  // wrapping it.
  if (desired == -1) {
    result.write(boost::numeric_cast<std::uint64_t>(recordLength.read()));
  } else {
    result.write(static_cast<std::uint64_t>(desired));
  }
}

void bitsInFetchFromDataType(midt::CoercedReaderAccessor<FetchDataType>& dataType,
                             midt::CoercedReaderAccessor<int>& sampleWidth,
                             midt::CoercedWriterAccessor<int>& bits) {
  switch (dataType.read()) {
    case kFetchDataTypeInt8:
      bits.write(8);
      break;
    case kFetchDataTypeInt16:
      bits.write(16);
      break;
    case kFetchDataTypeInt32:
      bits.write(32);
      break;
    // The double type takes its width from the sample width rather than a fixed size.
    case kFetchDataTypeDouble:
      bits.write(sampleWidth.read());
      break;
    // Any other data type leaves the bit count unwritten.
    default:
      break;
  }
}

void waveformCountForFetch(midt::CoercedReaderAccessor<unsigned long>& records,
                           midt::CoercedReaderAccessor<unsigned int>& channels,
                           midt::CoercedWriterAccessor<long>& waveforms) {
  std::uint64_t product = 0;
  // A product past 2^64 would wrap into a small, wrong count.
  if (__builtin_mul_overflow(records.read(), static_cast<std::uint64_t>(channels.read()), &product)) {
    throw boost::numeric::positive_overflow();
  }
  // The checked product can still exceed the largest long; numeric_cast then throws
  // positive_overflow.
  waveforms.write(boost::numeric_cast<long>(product));
}

void fetchFifoDepthInBytes(midt::AttributeDesiredReaderAccessor<long>& blockSize,
                           midt::CoercedReaderAccessor<int>& sampleWidth,
                           midt::CoercedWriterAccessor<unsigned int>& bytes) {
  const long samples = blockSize.read();
  const int width = sampleWidth.read();
  // Whole bytes only: a width of 12 gives 1, 16 gives 2, and any width below 8 gives 0, which is
  // refused.
  const long bytesPerSample = width >> 3;
  long product = 0;
  const bool overflowed = __builtin_mul_overflow(samples, bytesPerSample, &product);
  // Example: 2048 samples of 16 bits give 4096 bytes, exactly the minimum; a negative block size
  // gives a negative product and is refused.
  if (bytesPerSample > 0 && !overflowed && product >= 0) {
    const std::uint64_t depth = static_cast<std::uint64_t>(product);
    if (depth >= kMinimumFifoBytes && depth <= kMaximumFifoBytes) {
      // The maximum fits in 32 bits, so the narrowing keeps the value.
      bytes.write(static_cast<std::uint32_t>(depth));
      return;
    }
  }
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, blockSize);
    addElaborationInt64Item(cursor, "kUsageTypeInvalidValue", samples);
    // Without whole bytes per sample there are no limits in samples to report.
    if (bytesPerSample > 0) {
      // Limits are given in samples, rounded down: at 2 bytes per sample, 2048 to 2147450880.
      addElaborationInt64Item(cursor, "kUsageTypeMinValue",
                              static_cast<long>(kMinimumFifoBytes) / bytesPerSample);
      addElaborationInt64Item(cursor, "kUsageTypeMaxValue",
                              static_cast<long>(kMaximumFifoBytes) / bytesPerSample);
    }
  }
  throw failure;
}

int dmaTimeoutFromFifoDepth(unsigned int bytes) noexcept {
  // Example: 1000000 bytes give 1000 ms, raised to the 10000 ms floor; 4294901760 bytes give
  // 4294901 ms.
  const double milliseconds = static_cast<double>(bytes) / 1000.0;
  if (milliseconds > 2147483647.0) return 2147483647;
  // The cast truncates fractional milliseconds.
  const int timeout = static_cast<int>(milliseconds);
  return timeout < 10000 ? 10000 : timeout;
}

}  // namespace zusdo
