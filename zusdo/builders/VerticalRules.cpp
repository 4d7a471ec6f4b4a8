/*
 * Computes values for a channel's vertical settings without checking them: an input window from a
 * range and an offset, data scaling from a window and a bit count, and a correction that compares
 * an actual window with a nominal one. Each rule reads its inputs through reader accessors and
 * hands its results to writer accessors.
 */
#include "zusdo/builders/VerticalRules.h"

#include <cmath>

namespace zusdo {

Interval intervalFromRangeAndOffset(double range, double offset) noexcept {
  return Interval{offset - range * 0.5, offset + range * 0.5};
}

void scalingFromRange(midt::CoercedReaderAccessor<Interval>& range, midt::CoercedReaderAccessor<int>& bits,
                      midt::CoercedWriterAccessor<double>& gain,
                      midt::CoercedWriterAccessor<double>& offset) {
  const Interval span = range.read();
  offset.write((span.low + span.high) * 0.5);
  gain.write((span.high - span.low) / std::pow(2.0, bits.read()));
}

void digitalCorrectionFromRanges(midt::CoercedReaderAccessor<Interval>& actual,
                                 midt::CoercedReaderAccessor<Interval>& nominal,
                                 midt::CoercedReaderAccessor<int>& bits,
                                 midt::CoercedWriterAccessor<double>& factor,
                                 midt::CoercedWriterAccessor<double>& offsetCorrection) {
  const Interval a = actual.read();
  const Interval n = nominal.read();
  const double span = n.high - n.low;
  const double codesPerVolt = std::pow(2.0, bits.read()) / span;
  factor.write((a.high - a.low) / span);
  // Example: nominal [-1, 1], actual [-0.9, 1.1] and 8 bits give 128 codes per volt, factor 2 / 2
  // = 1, and a correction of (0.1 - 0) × 128 = 12.8.
  offsetCorrection.write(((a.low + a.high) * 0.5 - (n.low + n.high) * 0.5) * codesPerVolt);
}

}  // namespace zusdo
