/*
 * Turns a record's hardware trigger time into a reduced fraction of the Tando period and caches it
 * per record in a table kept sorted by record number, so lookup and insertion both use the same
 * lower_bound search. It also converts time-outs in seconds to int32 milliseconds.
 */
#include "zusdo/session/ReferenceTimestamps.h"

#include <algorithm>
#include <boost/numeric/conversion/cast.hpp>
#include <cmath>
#include <numeric>

namespace zusdo {

namespace {

// Both the time and the period are multiplied by 10^15 before truncation, so each keeps fifteen
// decimal digits; e.g. t = 2.5e-6 s gives n = 2.5e9.
constexpr double kScale = 1e15;
// 2^64: the first double above every uint64.
constexpr double kUInt64Limit = 18446744073709551616.0;

// The whole part of a finite, non-negative value below 2^64; false for anything else.
bool toUInt64(double value, std::uint64_t& out) noexcept {
  // NaN, negatives and values at or above 2^64 are refused first, so the cast below only sees
  // values a uint64 can hold.
  if (!std::isfinite(value) || value < 0.0 || value >= kUInt64Limit) return false;
  out = static_cast<std::uint64_t>(value);
  return true;
}

}  // namespace

std::int32_t timeoutMilliseconds(double seconds) {
  // Rounding up keeps a positive fraction of a millisecond from becoming a zero wait: 0.0004 s
  // gives 1 ms, and -1 s gives -1000.
  const double ms = std::ceil(seconds * 1000.0);
  // NaN is turned into bad_numeric_cast here, before the range-checked cast.
  if (std::isnan(ms)) throw boost::numeric::bad_numeric_cast();
  return boost::numeric_cast<std::int32_t>(ms);
}

ReferenceTimestamp* findReferenceTimestamp(ReferenceTimestampTable& table, std::uint32_t record) noexcept {
  const auto at =
      std::lower_bound(table.begin(), table.end(), record,
                       [](const ReferenceTimestamp& e, std::uint32_t r) { return e.recordNumber < r; });
  // lower_bound gives the first entry not below the record. It is a match only when its number
  // equals the record, which relies on the table being sorted ascending.
  return at != table.end() && at->recordNumber == record ? &*at : nullptr;
}

bool ownReferenceTimestamp(SynchronizationInterface& hardware, ReferenceTimestampTable& table,
                           std::uint32_t record, std::int32_t timeoutMs, const TandoPeriod& period,
                           std::uint64_t& numerator, std::uint64_t& denominator) {
  // A cached entry wins, so the hardware is asked for a record's time only once.
  if (const ReferenceTimestamp* entry = findReferenceTimestamp(table, record)) {
    numerator = entry->numerator;
    denominator = entry->denominator;
    return true;
  }
  bool ok = false;
  const double t = hardware.getStartTimestampInfo(record, timeoutMs, &ok);
  if (!ok) return false;
  // Checked after the hardware call; on failure the table and the outputs stay as they were.
  if (!std::isfinite(period.fpgaClockRate) || period.fpgaClockRate <= 0.0 || period.divisor == 0)
    return false;
  std::uint64_t n = 0;
  std::uint64_t d = 0;
  if (!toUInt64(t * kScale, n) || !toUInt64((1.0 / period.fpgaClockRate) * period.divisor * kScale, d) ||
      d == 0) {
    return false;
  }
  // Reduction by the gcd: n = 5e9 and d = 8e9 become 5 and 8. A time of 0 gives gcd(0, d) = d, so
  // the result is 0/1.
  const std::uint64_t divisor = std::gcd(n, d);
  n /= divisor;
  d /= divisor;
  const auto at =
      std::lower_bound(table.begin(), table.end(), record,
                       [](const ReferenceTimestamp& e, std::uint32_t r) { return e.recordNumber < r; });
  // Inserting at the lower bound keeps the table sorted. The record was not found above, so no
  // duplicate is added.
  table.insert(at, ReferenceTimestamp{record, n, d, false});
  numerator = n;
  denominator = d;
  return true;
}

}  // namespace zusdo
