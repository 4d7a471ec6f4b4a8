/*
 * Drives tThreadController through start, refusal, join and restart with GatedBody, a thread body
 * that records its thread name and then blocks until the test releases it. Because the body stays
 * blocked, the tests can read the controller's running and started flags while the thread is
 * alive, then release it and join. A third test gives start inputs that make it fail, and checks
 * that the controller stays idle with no name and that join on it still returns.
 */
#include "support/zuapal/tThreadController.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <string>

namespace {

using nZUAPALS100::tStatus;
using wavex4410::nZUAPAL000::iThread;
using wavex4410::nZUAPAL000::tThreadController;

// Records its thread's name and runs until released.
class GatedBody : public iThread {
public:
    // Stores the name and bumps the run count under the mutex before waiting, so a waitForRuns
    // caller sees both together. One condition variable serves both kinds of wait, which is why
    // notify_all is used.
    void run() override
    {
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        std::unique_lock<std::mutex> lock(mutex_);
        threadName_ = name;
        ++runs_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
    }
    // Blocks until run has been entered at least runs times. Counts add up across every thread
    // started on the same body.
    void waitForRuns(int runs)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return runs_ >= runs; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::string threadName()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return threadName_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string threadName_;
    int runs_ = 0;
    bool released_ = false;
};

TEST(ThreadController, StartsNamedThreadAndJoinsIt)
{
    GatedBody body;
    tThreadController controller;
    tStatus status;
    controller.start(&body, 0, "abcdefghijklmnopqrstuvwxyz", &status);
    ASSERT_EQ(status.code, 0);
    EXPECT_TRUE(controller.running);
    EXPECT_TRUE(controller.started);
    body.waitForRuns(1);
    // The 26-letter name reaches the thread as its first 15 letters, since a Linux thread name
    // holds at most 16 bytes including the NUL.
    EXPECT_EQ(body.threadName(), "abcdefghijklmno");

    // A second start while the thread runs is refused, even on a failed status.
    tStatus again;
    again.code = -1;
    controller.start(&body, &again);
    EXPECT_EQ(again.code, -1);
    tStatus refused;
    controller.start(&body, &refused);
    EXPECT_EQ(refused.code, -52016);
    EXPECT_STREQ(refused.component, "wavex4410");

    body.release();
    controller.join();
    EXPECT_FALSE(controller.running);
    EXPECT_TRUE(controller.started);
    controller.join(); // a joined thread is not joined twice
}

TEST(ThreadController, StartAfterJoinRunsANewThreadWithTheDefaultName)
{
    GatedBody body;
    // Released before any start, so each run returns at once and join never blocks.
    body.release();
    tThreadController controller;
    tStatus status;
    controller.start(&body, &status);
    controller.join();
    controller.start(&body, &status);
    ASSERT_EQ(status.code, 0);
    EXPECT_TRUE(controller.running);
    controller.join();
    body.waitForRuns(2);
    // The second thread comes from the overload without a name, so it carries the default name.
    EXPECT_EQ(body.threadName(), "wavex4410");
}

TEST(ThreadController, FailuresLeaveTheControllerIdle)
{
    GatedBody body;
    body.release();
    // Each case makes start fail before any thread exists. A negative priority is rejected with
    // -52008, and a status that already holds -7 is left as it was.
    struct Case {
        const char* what;
        std::int64_t codeAtEntry;
        std::int32_t priority;
        std::int64_t code;
    };
    const Case cases[] = {
        {"negative priority", 0, -1, -52008},
        {"status holds an error", -7, 0, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tThreadController controller;
        tStatus status;
        status.code = c.codeAtEntry;
        controller.start(&body, c.priority, "failing", &status);
        EXPECT_EQ(status.code, c.code);
        EXPECT_FALSE(controller.running);
        EXPECT_FALSE(controller.started);
        EXPECT_EQ(controller.name, nullptr);
        // join on a controller that never started a thread must return without effect.
        controller.join();
    }
}

} // namespace
