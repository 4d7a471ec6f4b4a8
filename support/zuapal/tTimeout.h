#pragma once
// Deadline of the polling waits, measured on the monotonic platform clock.

#include "support/zuapal/clock.h"

#include <cstdint>

namespace zuapal {

class tTimeout {
public:
    // Unit of a time-out that was never started.
    static constexpr std::uint32_t kNotStarted = 0xEFFFFFFFu;

    tTimeout() noexcept = default;
    // Started at once with the limit in the given unit.
    tTimeout(std::uint64_t limitValue, std::uint32_t limitUnit) noexcept { start(limitValue, limitUnit); }
    tTimeout(const tTimeout&) = default;
    tTimeout& operator=(const tTimeout&) = default;
    // Waits for the deadline when running and waitAtDestruction are both set.
    ~tTimeout();

    // Converts the limit into the clock's unit, adds one tick (saturating), records
    // the start and sets running. A unit outside the ladder is taken as milliseconds.
    void start(std::uint64_t limitValue, std::uint32_t limitUnit) noexcept;
    // Banks the time run so far and stops the clock of this time-out.
    void stop() noexcept;

    // Banked time plus, while running, the time since start, in the given unit.
    std::uint64_t elapsed(std::uint32_t inUnit) const noexcept;
    // Whether the elapsed time, in the limit's unit, has reached the limit. A
    // time-out that was never started has no deadline left: it counts as expired.
    bool hasExpired() const noexcept;
    // Busy-waits, re-reading the clock, until hasExpired.
    void waitUntilExpired() const noexcept;

    std::uint64_t startTime = 0;
    std::uint64_t accumulated = 0;
    bool running = false;
    std::uint64_t limit = 0;
    std::uint32_t unit = kNotStarted;
    bool waitAtDestruction = false;
};

// Sleeps until the time-out has expired, in whole milliseconds of what is left
// (the last fraction of a millisecond is polled). Returns at once when it has
// expired, and when it is stopped (its elapsed time no longer grows).
void waitUntil(const tTimeout& timeout) noexcept;

} // namespace zuapal
