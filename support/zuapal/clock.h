#pragma once
// Clocks of the platform layer: the monotonic clock in nanoseconds that timeouts
// and elapsed-time measurements rest on, and the wall clock as the 1904-based
// 128-bit timestamp that the synchronisation code exchanges.

#include <cstdint>

namespace zuapal {

// Unit ladder of the timer code: factor 1000 between neighbours up to seconds, 60 above.
enum tTimeUnit : std::uint32_t {
    kPicoseconds = 0,
    kNanoseconds = 1,
    kMicroseconds = 2,
    kMilliseconds = 3,
    kSeconds = 4,
    kMinutes = 5,
    kHours = 6,
};

// Converts a count between two units of the ladder: multiplies per step down
// (saturating at the largest uint64) and divides per step up (truncating). A unit
// outside the ladder gives the value unchanged.
std::uint64_t convertTimeUnits(std::uint64_t value, std::uint32_t fromUnit, std::uint32_t toUnit) noexcept;

} // namespace zuapal

namespace zu4410API::nZUAPAL000 {

struct tClockDescription {
    std::int32_t unit;
    std::int32_t secondWord;
    std::int64_t tickMultiplier;
    std::int64_t fourthWord;
};

// The process's description of the monotonic clock; valid once clockDescriptionFilled is set.
extern tClockDescription clockDescription;
extern bool clockDescriptionFilled;

// Fills clockDescription (unit 1 = nanoseconds, multiplier 1) and sets the flag.
void fillClockDescription() noexcept;

// CLOCK_MONOTONIC as nanoseconds.
std::int64_t readMonotonicClock() noexcept;

struct tAbsoluteTime {
    // Fraction of the second in units of 2^-64 s.
    std::uint64_t fraction;
    // Whole seconds since 1904-01-01 00:00:00 UTC.
    std::int64_t seconds;
};

// The timestamp of a CLOCK_REALTIME reading given as Unix seconds and nanoseconds.
tAbsoluteTime absoluteTimeFromUnix(std::int64_t unixSeconds, std::int64_t nanoseconds) noexcept;

// Fills the timestamp from CLOCK_REALTIME and returns it.
tAbsoluteTime& readAbsoluteTime(tAbsoluteTime& time) noexcept;

} // namespace zu4410API::nZUAPAL000

namespace zuapal {

using tAbsoluteTime = zu4410API::nZUAPAL000::tAbsoluteTime;

// The wall clock as a 1904-based timestamp, by value.
inline tAbsoluteTime getAbsoluteTime() noexcept
{
    tAbsoluteTime time{};
    return zu4410API::nZUAPAL000::readAbsoluteTime(time);
}

// Unit in which the monotonic clock counts (fills the clock description on first use).
std::uint32_t clockUnit() noexcept;

// The monotonic clock as a count in clockUnit().
std::uint64_t readClock() noexcept;

} // namespace zuapal
