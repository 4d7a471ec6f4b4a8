#pragma once
// Threads of the platform layer: a body to run and a controller that starts it
// with a name and a scheduling priority and joins it.

#include "support/zuapal/tStatus.h"

#include <cstdint>
#include <pthread.h>

namespace wavex4410::nZUAPAL000 {

class iThread {
public:
    virtual ~iThread() {}
    // Runs on the new thread.
    virtual void run() = 0;
};

class tThreadController {
public:
    tThreadController() noexcept = default;
    tThreadController(const tThreadController&) = delete;
    tThreadController& operator=(const tThreadController&) = delete;
    // Neither joins nor cancels: the owner joins before it lets go.
    virtual ~tThreadController() {}

    // Starts a thread running body->run(), named after threadName (the system keeps
    // 15 characters). A priority above 0 selects SCHED_RR at that priority, else
    // SCHED_OTHER with the given priority, applied explicitly. Raises -52016 while a
    // thread of this controller runs (even when the status holds an error); otherwise
    // skipped when the status holds an error; -52008 when the attributes or the
    // thread cannot be made (a negative priority among them), leaving both flags false.
    void start(iThread* body, std::int32_t priority, const char* threadName,
               nZUAPALS100::tStatus* status) noexcept;
    // Priority 0 and the name "wavex4410".
    void start(iThread* body, nZUAPALS100::tStatus* status) noexcept;

    // Waits for a started thread to end; nothing when none was started.
    void join() noexcept;

    bool isRunning() const noexcept { return running; }

    pthread_t thread{};
    iThread* body = nullptr;
    void* (*entry)(void*) = nullptr;
    // The name's copy until the new thread takes it over.
    char* name = nullptr;
    bool running = false;
    bool started = false;
};

} // namespace wavex4410::nZUAPAL000
