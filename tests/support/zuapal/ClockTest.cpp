/*
 * Checks the platform clock layer. Absolute time counts whole seconds from 1904 plus a 64-bit
 * binary fraction. The monotonic clock never goes backwards and reports nanoseconds. Unit
 * conversion truncates and saturates. tTimeout keeps a nanosecond limit and banks its elapsed time
 * when stopped, and waitUntil sleeps on a timeout.
 */
#include "support/zuapal/clock.h"
#include "support/zuapal/tTimeout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

namespace apal = zu4410API::nZUAPAL000;

TEST(AbsoluteTime, CountsFrom1904InUnitsOfTwoToTheMinus64Seconds)
{
    struct Case {
        std::int64_t unixSeconds;
        std::int64_t nanoseconds;
        std::int64_t seconds;
        std::uint64_t fraction;
    };
    // The fraction is nanoseconds times 18446744073, so 500000000 ns becomes 500000000 ×
    // 18446744073. The seconds value is the Unix count plus 2082844800.
    const Case cases[] = {
        {0, 0, 2082844800LL, 0},
        {0, 500000000, 2082844800LL, 500000000ULL * 18446744073ULL},
        {1700000000, 999999999, 1700000000LL + 2082844800LL, 999999999ULL * 18446744073ULL},
        // Unix seconds are taken as an unsigned 32-bit number.
        {4294967296LL + 5, 0, 5 + 2082844800LL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unixSeconds);
        const apal::tAbsoluteTime t = apal::absoluteTimeFromUnix(c.unixSeconds, c.nanoseconds);
        EXPECT_EQ(t.seconds, c.seconds);
        EXPECT_EQ(t.fraction, c.fraction);
    }
}

TEST(AbsoluteTime, ReadingsFollowTheWallClock)
{
    apal::tAbsoluteTime read{};
    // readAbsoluteTime fills its argument and returns a reference to that same object.
    apal::tAbsoluteTime& same = apal::readAbsoluteTime(read);
    EXPECT_EQ(&same, &read);
    const zuapal::tAbsoluteTime later = zuapal::getAbsoluteTime();
    // Any reading taken now must lie beyond 1600000000 Unix seconds after the 1904 shift.
    EXPECT_GT(read.seconds, 2082844800LL + 1600000000LL);
    EXPECT_GE(later.seconds, read.seconds);
}

TEST(MonotonicClock, NeverDecreasesAndCountsNanoseconds)
{
    std::int64_t previous = apal::readMonotonicClock();
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t now = apal::readMonotonicClock();
        ASSERT_GE(now, previous);
        previous = now;
    }
    // The description is filled on request and flagged. The expected field values are the ones the
    // monotonic clock is described with here.
    apal::fillClockDescription();
    EXPECT_TRUE(apal::clockDescriptionFilled);
    EXPECT_EQ(apal::clockDescription.unit, 1);
    EXPECT_EQ(apal::clockDescription.secondWord, 0);
    EXPECT_EQ(apal::clockDescription.tickMultiplier, 1);
    EXPECT_EQ(apal::clockDescription.fourthWord, 1000);
    EXPECT_EQ(zuapal::clockUnit(), 1u);
}

TEST(TimeUnits, ConvertAlongTheLadder)
{
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::uint64_t value;
        std::uint32_t from;
        std::uint32_t to;
        std::uint64_t result;
    };
    // Going to a smaller unit multiplies, and going to a larger one divides and truncates, so
    // 1999999 ns gives 1 ms. A result that would pass 64 bits is clamped: kMax / 2 seconds times
    // 10^9 gives kMax.
    const Case cases[] = {
        {5, zuapal::kSeconds, zuapal::kNanoseconds, 5000000000ULL},
        {2, zuapal::kHours, zuapal::kSeconds, 7200},
        {1, zuapal::kMilliseconds, zuapal::kPicoseconds, 1000000000ULL},
        {7200, zuapal::kSeconds, zuapal::kHours, 2},
        {1999999, zuapal::kNanoseconds, zuapal::kMilliseconds, 1},
        {9, zuapal::kMinutes, zuapal::kMinutes, 9},
        {kMax / 2, zuapal::kSeconds, zuapal::kNanoseconds, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.from) + "->" + std::to_string(c.to));
        EXPECT_EQ(zuapal::convertTimeUnits(c.value, c.from, c.to), c.result);
    }
}

TEST(Timeout, ExpiresOnceItsLimitHasPassed)
{
    // A default timeout has not started and already counts as expired.
    zuapal::tTimeout never;
    EXPECT_EQ(never.unit, zuapal::tTimeout::kNotStarted);
    EXPECT_TRUE(never.hasExpired());

    zuapal::tTimeout longOne(3600, zuapal::kSeconds);
    EXPECT_TRUE(longOne.running);
    EXPECT_EQ(longOne.unit, 1u);
    // The limit is held in nanoseconds (unit 1) with one added: 3600 × 10^9 + 1.
    EXPECT_EQ(longOne.limit, 3600000000000ULL + 1);
    EXPECT_FALSE(longOne.hasExpired());

    zuapal::tTimeout shortOne(2, zuapal::kMilliseconds);
    shortOne.waitUntilExpired();
    EXPECT_TRUE(shortOne.hasExpired());
    // The one added to the limit means expiry needs at least 2000001 ns, not 2000000.
    EXPECT_GE(shortOne.elapsed(zuapal::kNanoseconds), 2000001u);

    // Hours times the largest count would overflow, so the limit is clamped to the maximum and the
    // timeout never expires.
    zuapal::tTimeout saturated(std::numeric_limits<std::uint64_t>::max(), zuapal::kHours);
    EXPECT_EQ(saturated.limit, std::numeric_limits<std::uint64_t>::max());
    EXPECT_FALSE(saturated.hasExpired());
}

TEST(Timeout, StoppedTimeoutKeepsItsElapsedTime)
{
    zuapal::tTimeout timeout(10, zuapal::kMilliseconds);
    timeout.waitUntilExpired();
    timeout.stop();
    EXPECT_FALSE(timeout.running);
    const std::uint64_t banked = timeout.elapsed(zuapal::kNanoseconds);
    // Once stopped, elapsed returns the banked total and no longer grows, so two readings agree.
    EXPECT_EQ(banked, timeout.accumulated);
    EXPECT_EQ(timeout.elapsed(zuapal::kNanoseconds), banked);
    EXPECT_TRUE(timeout.hasExpired());
}

} // namespace

namespace {

// The expired and stopped timeouts must return at once, and the stopped one of an hour would
// otherwise stall the test. The running one must sleep its full 15 ms.
TEST(WaitUntil, SleepsUntilExpiryAndNeverForAStoppedTimeout)
{
    zuapal::tTimeout expired(0, zuapal::kMilliseconds);
    expired.waitUntilExpired();
    zuapal::waitUntil(expired);

    zuapal::tTimeout running(15, zuapal::kMilliseconds);
    zuapal::waitUntil(running);
    EXPECT_TRUE(running.hasExpired());
    EXPECT_GE(running.elapsed(zuapal::kMilliseconds), 15u);

    zuapal::tTimeout stopped(3600, zuapal::kSeconds);
    stopped.stop();
    zuapal::waitUntil(stopped);
    EXPECT_FALSE(stopped.hasExpired());
}

} // namespace
