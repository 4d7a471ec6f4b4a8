// The fetch rules: which records and how many samples a fetch takes (-1 meaning "all"), the
// bits per sample of the requested data type, the number of waveforms a fetch returns, and the
// depth of the fetch FIFO with the DMA time-out that follows from it.
#ifndef ZUSDO_BUILDERS_FETCHBUILDERS_H
#define ZUSDO_BUILDERS_FETCHBUILDERS_H

#include "midt/AttributeAccessors.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "zusdo/types/Enumerations.h"

namespace zusdo {

// The first record and the record count of a fetch, within the acquired records; a count of -1
// takes every record from the first one on. Refusals: 0xBFFA0010.
void resolveFetchRecordRange(midt::AttributeDesiredReaderAccessor<long>& recordNumber,
                             midt::AttributeDesiredReaderAccessor<long>& numberOfRecords,
                             midt::CoercedReaderAccessor<unsigned long>& recordsAcquired,
                             midt::CoercedWriterAccessor<unsigned long>& firstRecord,
                             midt::CoercedWriterAccessor<unsigned long>& recordCount);

// The samples per record of a fetch; -1 takes the whole record, below -1 is refused.
void resolveFetchNumberOfSamples(midt::AttributeDesiredReaderAccessor<long>& samples,
                                 midt::CoercedReaderAccessor<long>& recordLength,
                                 midt::CoercedWriterAccessor<unsigned long>& result);

// 8, 16 or 32 bits for the integer types; the raw sample width for scaled doubles; any other
// type writes nothing.
void bitsInFetchFromDataType(midt::CoercedReaderAccessor<FetchDataType>& dataType,
                             midt::CoercedReaderAccessor<int>& sampleWidth,
                             midt::CoercedWriterAccessor<int>& bits);

// Records x channels; a count from 2^63 on raises the numeric-conversion failure.
void waveformCountForFetch(midt::CoercedReaderAccessor<unsigned long>& records,
                           midt::CoercedReaderAccessor<unsigned int>& channels,
                           midt::CoercedWriterAccessor<long>& waveforms);

// The block size in bytes, which must lie in 4096 to 0xFFFF0000; refusals report the limits in
// samples. A sample width below 8 bits leaves no valid block size and is refused as well.
void fetchFifoDepthInBytes(midt::AttributeDesiredReaderAccessor<long>& blockSize,
                           midt::CoercedReaderAccessor<int>& sampleWidth,
                           midt::CoercedWriterAccessor<unsigned int>& bytes);

// One millisecond per 1000 bytes of FIFO depth, never below 10 s.
int dmaTimeoutFromFifoDepth(unsigned int bytes) noexcept;

}  // namespace zusdo

#endif
