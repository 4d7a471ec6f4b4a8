// The vertical rules that compute rather than check: a channel's input window from range and
// offset, its data scaling (volts per code and offset) and its digital range and offset
// correction.
#ifndef ZUSDO_BUILDERS_VERTICALRULES_H
#define ZUSDO_BUILDERS_VERTICALRULES_H

#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "zusdo/types/ExpertValueTypes.h"

namespace zusdo {

// [offset - range / 2, offset + range / 2].
Interval intervalFromRangeAndOffset(double range, double offset) noexcept;

// The centre of the range as the offset (written first), the span over 2^bits as the gain.
void scalingFromRange(midt::CoercedReaderAccessor<Interval>& range, midt::CoercedReaderAccessor<int>& bits,
                      midt::CoercedWriterAccessor<double>& gain, midt::CoercedWriterAccessor<double>& offset);

// The actual span over the nominal span, and the distance of the two centres in codes of the
// nominal range.
void digitalCorrectionFromRanges(midt::CoercedReaderAccessor<Interval>& actual,
                                 midt::CoercedReaderAccessor<Interval>& nominal,
                                 midt::CoercedReaderAccessor<int>& bits,
                                 midt::CoercedWriterAccessor<double>& factor,
                                 midt::CoercedWriterAccessor<double>& offsetCorrection);

}  // namespace zusdo

#endif
