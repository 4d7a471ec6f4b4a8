/*
 * Checks zuhtl::SharedPtr. Copies raise the use count, moves carry it over without change, and the
 * object is destroyed exactly once when the last owner resets. The count stays correct when many
 * threads copy the same pointer at once.
 */
#include "support/zuapal/SharedPtr.h"

#include "support/zuerr/Status.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Counts its own destruction through the int it is given, so the tests can see how many times the
// object was destroyed.
struct Counted {
    explicit Counted(int* destroyed) : destroyed(destroyed) {}
    ~Counted() { ++*destroyed; }
    int* destroyed;
};

TEST(SharedPtr, LastUseDestroysTheObjectOnce)
{
    int destroyed = 0;
    zuerr::Status status;
    zuhtl::SharedPtr<Counted> first(new Counted(&destroyed), &status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(first.useCount(), 1);
    {
        zuhtl::SharedPtr<Counted> second = first;
        EXPECT_EQ(first.useCount(), 2);
        // Moving leaves second empty and hands its share to third, so the count stays at 2.
        zuhtl::SharedPtr<Counted> third = std::move(second);
        EXPECT_FALSE(second);
        EXPECT_EQ(third.get(), first.get());
        EXPECT_EQ(first.useCount(), 2);
    }
    EXPECT_EQ(destroyed, 0);
    first.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(first);
}

TEST(SharedPtr, CopiesFromManyThreadsCountAtomically)
{
    int destroyed = 0;
    zuerr::Status status;
    zuhtl::SharedPtr<Counted> shared(new Counted(&destroyed), &status);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread captures its own copy and makes 10000 more, so a non-atomic count would lose
        // updates.
        threads.emplace_back([shared] {
            for (int i = 0; i < 10000; ++i) {
                zuhtl::SharedPtr<Counted> copy = shared;
                (void)copy;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    // After every thread has finished, only this owner is left.
    EXPECT_EQ(shared.useCount(), 1);
    shared.reset();
    EXPECT_EQ(destroyed, 1);
}

} // namespace
