/*
 * Starts and joins a thread for an iThread body. start builds explicit scheduling attributes and
 * copies the name. It hands the body and that copy to the new thread in a heap ThreadStart.
 * threadEntry names the thread, frees both, then runs the body. The running and started flags gate
 * a later start and make join happen at most once.
 */
#include "support/zuapal/tThreadController.h"

#include <cstring>
#include <new>
#include <sched.h>
#include <sys/prctl.h>

namespace wavex4410::nZUAPAL000 {

namespace {

// What the new thread receives: the body and the name copy it releases.
struct ThreadStart {
    iThread* body;
    char* name;
};

void* threadEntry(void* argument)
{
    ThreadStart* start = static_cast<ThreadStart*>(argument);
    // The body is read out before start is deleted, because the handover must not be touched after
    // the delete.
    iThread* body = start->body;
    // The system keeps the first 15 characters of the name.
    prctl(PR_SET_NAME, start->name, 0, 0, 0);
    // The copies are freed before run, so they do not stay allocated for as long as the body runs.
    delete[] start->name;
    delete start;
    body->run();
    return nullptr;
}

char* copyName(const char* text) noexcept
{
    // A null name becomes an empty copy; the function returns null only when allocation fails.
    const char* source = text ? text : "";
    const std::size_t length = std::strlen(source);
    char* copy = new (std::nothrow) char[length + 1];
    if (copy)
        std::memcpy(copy, source, length + 1);
    return copy;
}

// Releases thread attributes on every way out of start.
struct AttributesGuard {
    pthread_attr_t* attributes;
    ~AttributesGuard()
    {
        if (attributes)
            pthread_attr_destroy(attributes);
    }
};

} // namespace

void tThreadController::start(iThread* threadBody, std::int32_t priority, const char* threadName,
                              nZUAPALS100::tStatus* status) noexcept
{
    if (running) {
        raiseStatus(status, zuapalerr_alreadyRunning);
        return;
    }
    // Here started can only be set with running clear, meaning a joined thread, so its stale
    // handle is dropped.
    if (started)
        thread = pthread_t{};
    running = false;
    started = false;
    // The flags are cleared before this check, so a skipped start never leaves them from an
    // earlier thread.
    if (status && status->isError())
        return;
    if (!threadBody) {
        raiseStatus(status, zuapalerr_invalidParameter);
        return;
    }

    body = threadBody;
    entry = threadEntry;

    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        raiseStatus(status, zuapalerr_osFault);
        return;
    }
    // The guard destroys the attributes on every return past a successful init, including after
    // pthread_create has used them.
    AttributesGuard guard{&attributes};
    sched_param parameters{};
    parameters.sched_priority = priority;
    const int policy = priority > 0 ? SCHED_RR : SCHED_OTHER;
    if (pthread_attr_setinheritsched(&attributes, PTHREAD_EXPLICIT_SCHED) != 0 ||
        pthread_attr_setschedpolicy(&attributes, policy) != 0 ||
        pthread_attr_setschedparam(&attributes, &parameters) != 0) {
        raiseStatus(status, zuapalerr_osFault);
        return;
    }

    name = copyName(threadName);
    // No handover is attempted when the name copy already failed.
    ThreadStart* handover = name ? new (std::nothrow) ThreadStart{threadBody, name} : nullptr;
    if (!handover) {
        delete[] name;
        name = nullptr;
        raiseStatus(status, zuapalerr_memoryFull);
        return;
    }
    // If creation fails, no thread ever received the handover, so both allocations are still freed
    // here.
    if (pthread_create(&thread, &attributes, entry, handover) != 0) {
        delete[] name;
        delete handover;
        name = nullptr;
        thread = pthread_t{};
        raiseStatus(status, zuapalerr_osFault);
        return;
    }
    // The new thread owns the copy from here on.
    name = nullptr;
    if (!status || !status->isError()) {
        running = true;
        started = true;
    }
}

void tThreadController::start(iThread* threadBody, nZUAPALS100::tStatus* status) noexcept
{
    start(threadBody, 0, "wavex4410", status);
}

void tThreadController::join() noexcept
{
    // A thread is joined once; running stays set until then.
    if (!started || !running)
        return;
    // The join result is ignored; clearing running makes a second join return at once.
    pthread_join(thread, nullptr);
    running = false;
}

} // namespace wavex4410::nZUAPAL000
