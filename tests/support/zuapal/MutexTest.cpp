/*
 * Checks tMutex through the standard lock interface. It may be locked again by the thread that
 * holds it, but try_lock from another thread fails. Construction is skipped when the status passed
 * in already holds an error, and that error is kept.
 */
#include "support/zuapal/tMutex.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace {

using nZUAPALS100::tStatus;
using wavex4410_aux::nZUAPAL000::tMutex;

TEST(PlatformMutex, IsRecursiveAndExcludesOtherThreads)
{
    tStatus status;
    tMutex mutex(&status);
    ASSERT_EQ(status.code, 0);
    ASSERT_TRUE(mutex.isCreated());

    // Two lock_guards on one thread lock it twice; a non-recursive mutex would deadlock here.
    std::lock_guard<tMutex> outer(mutex);
    {
        std::lock_guard<tMutex> inner(mutex);
        bool otherGotIt = true;
        // Runs while this thread holds the lock, so try_lock must fail. It unlocks only if the
        // lock was wrongly obtained.
        std::thread other([&] {
            otherGotIt = mutex.try_lock();
            if (otherGotIt)
                mutex.unlock();
        });
        other.join();
        EXPECT_FALSE(otherGotIt);
    }
}

TEST(PlatformMutex, IsNotCreatedOnAFailedStatus)
{
    tStatus status;
    status.code = -4;
    tMutex mutex(&status);
    EXPECT_FALSE(mutex.isCreated());
    EXPECT_EQ(status.code, -4);
    EXPECT_FALSE(mutex.try_lock());
}

} // namespace
