// A record's reference timestamp as the exact fraction of the Tando period by which
// synchronised sessions exchange trigger times, and the millisecond time-outs of those queries.
#ifndef ZUSDO_SESSION_REFERENCETIMESTAMPS_H
#define ZUSDO_SESSION_REFERENCETIMESTAMPS_H

#include <cstdint>

#include "zusdo/hardware/SynchronizationInterface.h"
#include "zusdo/session/StateDelegate.h"

namespace zusdo {

// The Tando period is divisor / fpgaClockRate seconds.
struct TandoPeriod {
  std::uint32_t divisor;
  double fpgaClockRate;
};

// ceil(seconds x 1000) as int32 milliseconds. Beyond int32: boost::numeric::negative_overflow
// or positive_overflow; NaN: boost::numeric::bad_numeric_cast.
std::int32_t timeoutMilliseconds(double seconds);

// The record's entry of the table, or null.
ReferenceTimestamp* findReferenceTimestamp(ReferenceTimestampTable& table, std::uint32_t record) noexcept;

// The record's own reference timestamp: the table's entry, else the hardware's trigger time of
// the record (waiting at most timeoutMs) over the Tando period, both scaled by 10^15,
// truncated and reduced, entered into the table. False (nothing entered, outputs unchanged)
// when the hardware has no trigger time, or when the period or the time gives no fraction: a
// rate that is not a positive finite number, a divisor of 0, a time that is not finite, a
// scaled value outside the uint64 range or a denominator of 0.
bool ownReferenceTimestamp(SynchronizationInterface& hardware, ReferenceTimestampTable& table,
                           std::uint32_t record, std::int32_t timeoutMs, const TandoPeriod& period,
                           std::uint64_t& numerator, std::uint64_t& denominator);

}  // namespace zusdo

#endif
