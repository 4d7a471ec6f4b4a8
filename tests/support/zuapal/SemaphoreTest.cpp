/*
 * Checks tSemaphore in named and unnamed form. Named ones are shared with a separate peer program
 * started through popen, whose printed status code and taken flag are compared as text. The tests
 * cover open modes, their failure codes, the name length limit, timed waits that time out with
 * -52007, the rule that an error already held in the status blocks the action, and a wait that
 * keeps its deadline across signal interruptions. Names carry the process id and a counter so that
 * runs and tests do not collide.
 */
#include "support/zuapal/tSemaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using nZUAPALS100::tStatus;
using wavex4410::nZUAPAL000::tSemaphore;

std::string uniqueName(const char* what)
{
    // The counter makes each name unique within the process, and getpid keeps names apart between
    // concurrent runs.
    static int serial = 0;
    return std::string("zuapal_test_") + what + "_" + std::to_string(getpid()) + "_" + std::to_string(++serial);
}

// Runs the peer program in another process and returns what it printed.
std::string runPeer(const std::string& name, int mode, const std::string& action, const std::string& ms = "")
{
    // ZU_SEMAPHORE_PEER is the path of the peer program, supplied as a macro by the build.
    std::string command = std::string(ZU_SEMAPHORE_PEER) + " " + name + " " + std::to_string(mode) + " " + action;
    if (!ms.empty())
        command += " " + ms;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "popen failed";
    std::string output;
    char buffer[128];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    pclose(pipe);
    return output;
}

TEST(NamedSemaphore, IsSharedWithAnotherProcess)
{
    const std::string name = uniqueName("shared");
    tStatus status;
    tSemaphore semaphore;
    semaphore.open(0, name.c_str(), tSemaphore::kCreateExclusive, &status);
    ASSERT_EQ(status.code, 0);
    ASSERT_TRUE(semaphore.isOpen());
    // The stored name gains a leading slash ahead of the given one.
    EXPECT_STREQ(semaphore.name, ("/" + name).c_str());

    // The peer opens the existing semaphore and posts, so this process can then take the count.
    EXPECT_EQ(runPeer(name, tSemaphore::kOpenExisting, "post"), "code=0 taken=0\n");
    EXPECT_TRUE(semaphore.timedWait(10000, &status));
    EXPECT_EQ(status.code, 0);

    EXPECT_EQ(semaphore.post(), 0);
    // This process posts, and the peer then waits and takes the count, leaving none.
    EXPECT_EQ(runPeer(name, tSemaphore::kOpenOrCreate, "wait", "10000"), "code=0 taken=1\n");
    // The other process took the count.
    EXPECT_FALSE(semaphore.timedWait(0, &status));
    EXPECT_EQ(status.code, -52007);

    // Created exclusively: closing removes the name from the system.
    semaphore.close();
    // Closing clears both the handle and the stored name.
    EXPECT_EQ(semaphore.handle, nullptr);
    EXPECT_EQ(semaphore.name, nullptr);
    // Because the semaphore was created exclusively, close removed its name, so the peer's open
    // finds nothing and reports -52010.
    EXPECT_EQ(runPeer(name, tSemaphore::kOpenExisting, "open"), "code=-52010 taken=0\n");
}

TEST(NamedSemaphore, OpenFailuresGiveTheirCodes)
{
    const std::string existing = uniqueName("exists");
    tStatus ownerStatus;
    tSemaphore owner;
    owner.open(1, existing.c_str(), tSemaphore::kCreateExclusive, &ownerStatus);
    ASSERT_TRUE(owner.isOpen());

    struct Case {
        const char* what;
        std::string name;
        std::int32_t mode;
        std::int64_t code;
    };
    // The owner keeps existing alive, so exclusive creation fails on it with -52013. Bad names and
    // an unknown mode all give -52005.
    const Case cases[] = {
        {"missing, open existing", uniqueName("missing"), tSemaphore::kOpenExisting, -52010},
        {"existing, create exclusively", existing, tSemaphore::kCreateExclusive, -52013},
        {"name of 250 characters", std::string(250, 'n'), tSemaphore::kOpenOrCreate, -52005},
        {"slash inside the name", "a/b", tSemaphore::kOpenOrCreate, -52005},
        {"unknown mode", uniqueName("mode"), 7, -52005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tStatus status;
        tSemaphore semaphore;
        semaphore.open(0, c.name.c_str(), c.mode, &status);
        EXPECT_EQ(status.code, c.code);
        EXPECT_STREQ(status.component, "wavex4410");
        EXPECT_FALSE(semaphore.isOpen());
        EXPECT_FALSE(semaphore.unlinkOnClose);
    }

    // Opening always tries, even on a status that holds an error; the error stays.
    tStatus failed;
    // An error already held in the status does not stop the open, and the open does not replace
    // that error.
    failed.code = -1;
    tSemaphore semaphore;
    semaphore.open(0, existing.c_str(), tSemaphore::kOpenExisting, &failed);
    EXPECT_TRUE(semaphore.isOpen());
    EXPECT_EQ(failed.code, -1);
}

TEST(NamedSemaphore, NameOf249CharactersIsAccepted)
{
    tStatus status;
    tSemaphore semaphore;
    // The unique prefix is padded with 'x' to exactly 249 characters. That length is accepted,
    // while 250 is rejected above.
    const std::string name = uniqueName("long") + std::string(249 - uniqueName("long").size(), 'x');
    ASSERT_EQ(name.size(), 249u);
    semaphore.open(0, name.c_str(), tSemaphore::kCreateExclusive, &status);
    EXPECT_EQ(status.code, 0);
    EXPECT_TRUE(semaphore.isOpen());
}

TEST(NamedSemaphore, TimedWaitRespectsEntryRuleAndTimesOut)
{
    tStatus status;
    tSemaphore semaphore;
    semaphore.open(0, uniqueName("timeout").c_str(), tSemaphore::kCreateExclusive, &status);
    ASSERT_TRUE(semaphore.isOpen());

    // No count is available, so a 20 ms wait ends with the timeout code -52007.
    EXPECT_FALSE(semaphore.timedWait(20, &status));
    EXPECT_EQ(status.code, -52007);

    semaphore.post();
    tStatus failed;
    failed.code = -3;
    // A status already holding an error makes timedWait return false without taking. The posted
    // count is still there for the next wait.
    EXPECT_FALSE(semaphore.timedWait(0, &failed));
    EXPECT_EQ(failed.code, -3);
    tStatus fresh;
    EXPECT_TRUE(semaphore.timedWait(tSemaphore::kWaitForever, &fresh));
    EXPECT_EQ(fresh.code, 0);

    tSemaphore closed;
    tStatus closedStatus;
    // A semaphore that was never opened reports -52005.
    EXPECT_FALSE(closed.timedWait(0, &closedStatus));
    EXPECT_EQ(closedStatus.code, -52005);
}

std::atomic<int> interruptions{0};

void countInterruption(int)
{
    ++interruptions;
}

TEST(NamedSemaphore, InterruptedWaitKeepsItsDeadline)
{
    // Without SA_RESTART each SIGUSR1 cuts the wait short with EINTR, and timedWait must go on
    // waiting toward the same deadline.
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_handler = countInterruption;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: the wait returns EINTR
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    tStatus openStatus;
    tSemaphore semaphore;
    semaphore.open(0, uniqueName("eintr").c_str(), tSemaphore::kCreateExclusive, &openStatus);
    ASSERT_TRUE(semaphore.isOpen());

    interruptions = 0;
    const pthread_t waiter = pthread_self();
    std::atomic<bool> done{false};
    // Keeps interrupting for far longer than the wait: a wait that restarted its
    // time-out at each interruption would outlast the signals.
    std::thread interrupter([&] {
        // Signals are sent every 2 ms for up to 2000 ms, far longer than the 200 ms wait.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
        while (!done && std::chrono::steady_clock::now() < until) {
            pthread_kill(waiter, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    tStatus status;
    const auto begin = std::chrono::steady_clock::now();
    const bool taken = semaphore.timedWait(200, &status);
    const auto waited = std::chrono::steady_clock::now() - begin;
    done = true;
    interrupter.join();
    sigaction(SIGUSR1, &previous, nullptr);

    EXPECT_FALSE(taken);
    EXPECT_EQ(status.code, -52007);
    EXPECT_GT(interruptions.load(), 0);
    // A wait of at least about 200 ms shows it did not end early. Under 1500 ms shows it did not
    // restart its time-out on each interruption.
    EXPECT_GE(waited, std::chrono::milliseconds(195));
    EXPECT_LT(waited, std::chrono::milliseconds(1500));
}

TEST(UnnamedSemaphore, CountsWithinTheProcess)
{
    tStatus status;
    tSemaphore semaphore;
    // create makes an unnamed semaphore with a count of 1, so no name is stored.
    semaphore.create(1, &status);
    ASSERT_EQ(status.code, 0);
    ASSERT_TRUE(semaphore.isOpen());
    EXPECT_EQ(semaphore.name, nullptr);

    // Takes the single count, so the zero-time wait after it times out.
    semaphore.wait();
    EXPECT_FALSE(semaphore.timedWait(0, &status));
    EXPECT_EQ(status.code, -52007);

    // The post from another thread releases the blocked wait on this one.
    std::thread poster([&] { semaphore.post(); });
    semaphore.wait();
    poster.join();
    semaphore.close();
    EXPECT_FALSE(semaphore.isOpen());

    tStatus failed;
    failed.code = -2;
    tSemaphore skipped;
    // The failed status makes create do nothing.
    skipped.create(0, &failed);
    EXPECT_FALSE(skipped.isOpen());
}

} // namespace
