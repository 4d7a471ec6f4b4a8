// The pieces of the session's fetch that stand on their own: the record list of a fetch that
// does not wait, and the trigger-time arithmetic of synchronised sessions.
#ifndef ZUSDO_SESSION_SESSIONFETCH_H
#define ZUSDO_SESSION_SESSIONFETCH_H

#include <boost/optional.hpp>
#include <cstdint>
#include <vector>

#include "zusdo/fetch/FetchRecord.h"
#include "zusdo/types/Enumerations.h"

namespace zusdo {

// A fetch that does not wait keeps the complete records (below acquired), and of the record in
// progress what is there: samples when reached, nothing when not reached or when no sample of a
// trigger-relative fetch is there yet; later records go. No record left: 0xBFFA4016.
void pruneForImmediateFetch(std::vector<FetchRecord>& records, std::uint64_t acquired, std::uint64_t samples,
                            bool reached, FetchRelativeTo relativeTo);

// The reference trigger time of a record in seconds, -(divisor / rate) x numerator /
// denominator. None when the pair or the period gives no time: a 0/0 pair, a zero
// denominator, a rate that is zero, negative or not finite, a zero divisor.
boost::optional<double> referenceOffsetSeconds(std::uint64_t numerator, std::uint64_t denominator,
                                               std::uint32_t divisor, double fpgaClockRate) noexcept;

// ceil(offset / interval) samples, the count the reference trigger moves by; a result that is
// not finite or outside int64 is refused with 0xBFFA9178 before it is converted.
std::int64_t referenceShiftSamples(double offsetSeconds, double sampleInterval);

}  // namespace zusdo

#endif
