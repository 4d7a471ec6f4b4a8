/*
 * Converts counts along the time-unit ladder and reads the two platform clocks. The monotonic
 * reading and its unit rest on a clock description that clockUnit or readClock fill on first use;
 * the wall clock comes from CLOCK_REALTIME and is turned into seconds since 1904 plus a fraction
 * in 2^-64 s.
 */
#include "support/zuapal/clock.h"

#include <ctime>
#include <limits>

namespace zuapal {

namespace {

// Factor between unit u and the next larger one, u + 1.
std::uint64_t stepFactor(std::uint32_t unit) noexcept
{
    // Steps below seconds are 1000 (milliseconds, unit 3, to seconds); from seconds upward they
    // are 60.
    return unit < kSeconds ? 1000u : 60u;
}

} // namespace

std::uint64_t convertTimeUnits(std::uint64_t value, std::uint32_t fromUnit, std::uint32_t toUnit) noexcept
{
    if (fromUnit > kHours || toUnit > kHours)
        return value;
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    // Moving to a smaller unit multiplies once per step: 2 hours to seconds multiplies by 60
    // twice, giving 7200.
    for (std::uint32_t u = fromUnit; u > toUnit; --u) {
        const std::uint64_t factor = stepFactor(u - 1);
        if (value > kMax / factor)
            return kMax;
        value *= factor;
    }
    // Moving to a larger unit divides per step and truncates: 1999 milliseconds to seconds gives
    // 1.
    for (std::uint32_t u = fromUnit; u < toUnit; ++u)
        value /= stepFactor(u);
    return value;
}

std::uint32_t clockUnit() noexcept
{
    if (!zu4410API::nZUAPAL000::clockDescriptionFilled)
        zu4410API::nZUAPAL000::fillClockDescription();
    return static_cast<std::uint32_t>(zu4410API::nZUAPAL000::clockDescription.unit);
}

std::uint64_t readClock() noexcept
{
    if (!zu4410API::nZUAPAL000::clockDescriptionFilled)
        zu4410API::nZUAPAL000::fillClockDescription();
    // Nanoseconds times the multiplier, which fillClockDescription sets to 1.
    return static_cast<std::uint64_t>(zu4410API::nZUAPAL000::readMonotonicClock()) *
           static_cast<std::uint64_t>(zu4410API::nZUAPAL000::clockDescription.tickMultiplier);
}

} // namespace zuapal

namespace zu4410API::nZUAPAL000 {

tClockDescription clockDescription{};
bool clockDescriptionFilled = false;

void fillClockDescription() noexcept
{
    clockDescription.unit = zuapal::kNanoseconds;
    clockDescription.secondWord = 0;
    clockDescription.tickMultiplier = 1;
    clockDescription.fourthWord = 1000;
    clockDescriptionFilled = true;
}

std::int64_t readMonotonicClock() noexcept
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

tAbsoluteTime absoluteTimeFromUnix(std::int64_t unixSeconds, std::int64_t nanoseconds) noexcept
{
    constexpr std::int64_t kSeconds1904To1970 = 2082844800LL;
    // The integer part of 2^64 / 10^9: one nanosecond in units of 2^-64 s.
    constexpr std::uint64_t kFractionPerNanosecond = 18446744073ULL;
    tAbsoluteTime time;
    time.seconds = static_cast<std::int64_t>(static_cast<std::uint32_t>(unixSeconds)) + kSeconds1904To1970;
    // For example, 500000000 ns gives 9223372036500000000, just under half of 2^64.
    time.fraction = static_cast<std::uint64_t>(static_cast<std::uint32_t>(nanoseconds)) * kFractionPerNanosecond;
    return time;
}

tAbsoluteTime& readAbsoluteTime(tAbsoluteTime& time) noexcept
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    time = absoluteTimeFromUnix(static_cast<std::int64_t>(now.tv_sec), now.tv_nsec);
    return time;
}

} // namespace zu4410API::nZUAPAL000
