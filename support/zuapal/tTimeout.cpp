/*
 * Measures a limit against a clock read through readClock, in the clock's own unit. start converts
 * the limit and records the start reading. stop banks the time run so far into accumulated, and
 * elapsed adds any running stretch. hasExpired compares elapsed time to the limit.
 * waitUntilExpired spins on it, and waitUntil sleeps in whole milliseconds.
 */
#include "support/zuapal/tTimeout.h"

#include <limits>
#include <cerrno>
#include <ctime>
#include <sched.h>

namespace zuapal {

tTimeout::~tTimeout()
{
    if (running && waitAtDestruction)
        waitUntilExpired();
}

void tTimeout::start(std::uint64_t limitValue, std::uint32_t limitUnit) noexcept
{
    const std::uint32_t clock = clockUnit();
    if (limitUnit > kHours)
        limitUnit = kMilliseconds;
    limit = convertTimeUnits(limitValue, limitUnit, clock);
    // For example, a 5 ms limit on a millisecond clock becomes 6 ticks, so a start read partway
    // through a tick still waits a full 5. The maximum stays unchanged rather than wrapping to 0.
    if (limit != std::numeric_limits<std::uint64_t>::max())
        ++limit;
    unit = clock;
    accumulated = 0;
    startTime = readClock();
    running = true;
}

void tTimeout::stop() noexcept
{
    if (!running)
        return;
    accumulated += readClock() - startTime;
    running = false;
}

std::uint64_t tTimeout::elapsed(std::uint32_t inUnit) const noexcept
{
    // A time-out that was never started reports zero elapsed time.
    if (unit == kNotStarted)
        return 0;
    std::uint64_t ticks = accumulated;
    if (running)
        ticks += readClock() - startTime;
    return convertTimeUnits(ticks, unit, inUnit);
}

bool tTimeout::hasExpired() const noexcept
{
    if (unit == kNotStarted)
        return true;
    return elapsed(unit) >= limit;
}

void tTimeout::waitUntilExpired() const noexcept
{
    while (!hasExpired())
        sched_yield();
}

void waitUntil(const tTimeout& timeout) noexcept
{
    while (!timeout.hasExpired()) {
        // A stopped time-out's elapsed time no longer grows: it would never expire.
        if (!timeout.running)
            return;
        const std::uint64_t elapsed = convertTimeUnits(timeout.elapsed(timeout.unit), timeout.unit, kNanoseconds);
        const std::uint64_t limit = convertTimeUnits(timeout.limit, timeout.unit, kNanoseconds);
        // Only whole milliseconds are slept: with 2.7 ms left it sleeps 2 ms and loops. Under 1
        // ms, the sleep is zero and the loop polls.
        const std::uint64_t remainingMs = limit > elapsed ? (limit - elapsed) / 1000000u : 0;
        timespec request{};
        request.tv_sec = static_cast<time_t>(remainingMs / 1000u);
        request.tv_nsec = static_cast<long>(remainingMs % 1000u) * 1000000L;
        timespec left{};
        // An interrupted sleep resumes with the time nanosleep reports as left.
        while (nanosleep(&request, &left) != 0 && errno == EINTR)
            request = left;
    }
}

} // namespace zuapal
