#pragma once
// POSIX semaphores of the platform layer: named ones shared between processes
// (the session-information code uses them as cross-process locks and signals)
// and unnamed, process-private ones.

#include "support/zuapal/tStatus.h"

#include <cstdint>
#include <semaphore.h>

namespace wavex4410::nZUAPAL000 {

class tSemaphore {
public:
    // Modes of open.
    static constexpr std::int32_t kOpenExisting = 0;
    static constexpr std::int32_t kOpenOrCreate = 1;
    // Creates and fails when it exists; the name is removed again at close.
    static constexpr std::int32_t kCreateExclusive = 2;
    static constexpr std::uint32_t kWaitForever = 0xFFFFFFFFu;
    static constexpr std::size_t kMaxNameLength = 249;

    tSemaphore() noexcept = default;
    tSemaphore(const tSemaphore&) = delete;
    tSemaphore& operator=(const tSemaphore&) = delete;
    // Closes the semaphore (and unlinks it when it was created exclusively).
    ~tSemaphore();

    // Opens the named semaphore "/" + name (created ones get permissions 0660 and the
    // initial count). Always tries, whatever the status holds; on failure raises
    // -52005 (name over 249 characters, no system call; EINVAL, ENAMETOOLONG, ENOENT
    // while creating), -52010 (ENOENT in mode 0), -52013 (EEXIST), -52003 (EPERM),
    // -52002 (ENOSYS), -52000 (no memory) or -52008 (anything else) and leaves no handle.
    void open(std::uint32_t initialCount, const char* name, std::int32_t mode,
              nZUAPALS100::tStatus* status) noexcept;

    // Makes a process-private unnamed semaphore. Skipped when the status holds an
    // error; on failure raises -52003 (EPERM), -52005 (EINVAL), -52002 (ENOSYS)
    // or -52008 (anything else) and leaves no handle.
    void create(std::uint32_t initialCount, nZUAPALS100::tStatus* status) noexcept;

    // Posts; returns the system call's result (0, or -1 with errno).
    int post() noexcept;

    // Waits without limit; an interrupted wait is repeated, other failures are ignored.
    void wait() noexcept;

    // Waits up to the timeout in milliseconds (0: one try; kWaitForever: no limit),
    // repeating interrupted waits with the same CLOCK_REALTIME deadline. Returns
    // whether the semaphore was taken. Skipped (false) when the status holds an error;
    // raises -52007 (timed out, or the try found zero), -52005 (EINVAL), -52002
    // (ENOSYS), -52003 (EDEADLK) or -52015 (anything else).
    bool timedWait(std::uint32_t timeoutMs, nZUAPALS100::tStatus* status) noexcept;

    // Removes the name from the system (when there is one); close no longer unlinks.
    void unlink() noexcept;

    // Closes or destroys the handle, unlinks when created exclusively, drops the name.
    void close() noexcept;

    bool isOpen() const noexcept { return handle != nullptr; }

    sem_t* handle = nullptr;
    // "/" followed by the caller's name, owned; null when none.
    char* name = nullptr;
    bool unlinkOnClose = false;

private:
    // The handle is an unnamed semaphore of ours rather than one from sem_open.
    bool processPrivate_ = false;
};

} // namespace wavex4410::nZUAPAL000

namespace wavex4410_aux::nZUAPAL000 {
using wavex4410::nZUAPAL000::tSemaphore;
}
