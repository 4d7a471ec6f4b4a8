/*
 * Wraps a POSIX semaphore that is either named and opened through sem_open, or process-private and
 * made by sem_init on a heap sem_t. open and create release the previous semaphore first, and
 * processPrivate_ tells close whether to destroy and delete the handle or only close it. A named
 * semaphore made with kCreateExclusive is unlinked on close unless unlink ran earlier. OS error
 * numbers are mapped to platform codes for each operation and raised on the caller's status.
 */
#include "support/zuapal/tSemaphore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <new>

namespace wavex4410::nZUAPAL000 {

namespace {

constexpr mode_t kPermissions = 0660;

std::int64_t openErrorCode(int error, std::int32_t mode) noexcept
{
    switch (error) {
    case EPERM:
        return zuapalerr_softwareFaultAPALInternalUseOnly;
    case ENOENT:
        // A missing name counts as not found only when the caller asked to open an existing
        // semaphore; with creation allowed it counts as a bad parameter.
        return mode == tSemaphore::kOpenExisting ? zuapalerr_objectNotFound : zuapalerr_invalidParameter;
    case EEXIST:
        return zuapalerr_objectNameCollision;
    case EINVAL:
    case ENAMETOOLONG:
        return zuapalerr_invalidParameter;
    case ENOSYS:
        return zuapalerr_featureUnsupported;
    default: // ENFILE, EMFILE, ENOSPC and the rest
        return zuapalerr_osFault;
    }
}

std::int64_t createErrorCode(int error) noexcept
{
    switch (error) {
    case EPERM:
        return zuapalerr_softwareFaultAPALInternalUseOnly;
    case EINVAL:
        return zuapalerr_invalidParameter;
    case ENOSYS:
        return zuapalerr_featureUnsupported;
    default:
        return zuapalerr_osFault;
    }
}

std::int64_t waitErrorCode(int error) noexcept
{
    switch (error) {
    case EAGAIN:
    case ETIMEDOUT:
        return zuapalerr_timeout;
    case EINVAL:
        return zuapalerr_invalidParameter;
    case ENOSYS:
        return zuapalerr_featureUnsupported;
    case EDEADLK:
        return zuapalerr_softwareFaultAPALInternalUseOnly;
    default:
        return zuapalerr_unexpectedFault;
    }
}

// sem_open applies the process's file-creation mask to the mode; the permissions are set
// explicitly on the file that stands for the semaphore (a failure leaves the masked mode).
void applyPermissions(const char* name) noexcept
{
    char path[tSemaphore::kMaxNameLength + 16];
    // name + 1 skips the leading slash that open adds, so the name /job becomes /dev/shm/sem.job.
    std::snprintf(path, sizeof path, "/dev/shm/sem.%s", name + 1);
    const int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    fchmod(fd, kPermissions);
    ::close(fd);
}

timespec deadlineAfter(std::uint32_t timeoutMs) noexcept
{
    timespec deadline{};
    clock_gettime(CLOCK_REALTIME, &deadline);
    // Adding 1500 ms to a reading at tv_nsec 700000000 adds one second and 500000000 ns; the sum
    // 1200000000 carries, ending two seconds later at tv_nsec 200000000.
    deadline.tv_sec += static_cast<time_t>(timeoutMs / 1000);
    deadline.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    return deadline;
}

} // namespace

tSemaphore::~tSemaphore()
{
    close();
}

void tSemaphore::open(std::uint32_t initialCount, const char* semaphoreName, std::int32_t mode,
                      nZUAPALS100::tStatus* status) noexcept
{
    // Reopening must not leak the previous handle or name.
    close();
    // Only kCreateExclusive removes the name on close; each failure path below clears the flag so
    // that a failed open unlinks nothing.
    unlinkOnClose = mode == kCreateExclusive;

    const std::size_t length = semaphoreName ? std::strlen(semaphoreName) : 0;
    if (!semaphoreName || length > kMaxNameLength || (mode != kOpenExisting && mode != kOpenOrCreate &&
                                                      mode != kCreateExclusive)) {
        unlinkOnClose = false;
        raiseStatus(status, zuapalerr_invalidParameter);
        return;
    }
    // Two extra bytes: one for the leading slash and one for the NUL copied with the name.
    name = new (std::nothrow) char[length + 2];
    if (!name) {
        unlinkOnClose = false;
        raiseStatus(status, zuapalerr_memoryFull);
        return;
    }
    name[0] = '/';
    std::memcpy(name + 1, semaphoreName, length + 1);

    sem_t* opened = SEM_FAILED;
    if (mode == kOpenExisting) {
        opened = sem_open(name, 0);
    } else {
        // Created exclusively first, so that only a semaphore this call made gets its mode
        // set; an existing one is opened as it is. A name removed between the two tries is
        // tried again a few times.
        for (int attempt = 0; attempt < 8 && opened == SEM_FAILED; ++attempt) {
            opened = sem_open(name, O_CREAT | O_EXCL, kPermissions, initialCount);
            if (opened != SEM_FAILED) {
                applyPermissions(name);
                break;
            }
            // kCreateExclusive gives up on an existing name; the other modes open it, and any
            // failure there other than ENOENT (name removed again) ends the retries.
            if (errno != EEXIST || mode == kCreateExclusive)
                break;
            opened = sem_open(name, 0);
            if (opened == SEM_FAILED && errno != ENOENT)
                break;
        }
    }
    if (opened == SEM_FAILED) {
        // The error of the last sem_open decides the code, and handle is cleared so close finds
        // nothing to release.
        const int error = errno;
        unlinkOnClose = false;
        handle = nullptr;
        raiseStatus(status, openErrorCode(error, mode));
        return;
    }
    handle = opened;
    processPrivate_ = false;
}

void tSemaphore::create(std::uint32_t initialCount, nZUAPALS100::tStatus* status) noexcept
{
    if (status && status->isError())
        return;
    close();
    sem_t* own = new (std::nothrow) sem_t;
    if (!own) {
        raiseStatus(status, zuapalerr_memoryFull);
        return;
    }
    if (sem_init(own, 0, initialCount) != 0) {
        const int error = errno;
        delete own;
        raiseStatus(status, createErrorCode(error));
        return;
    }
    handle = own;
    processPrivate_ = true;
}

int tSemaphore::post() noexcept
{
    if (!handle) {
        // Follows sem_post's convention of -1 with errno set, for a semaphore never opened.
        errno = EINVAL;
        return -1;
    }
    return sem_post(handle);
}

void tSemaphore::wait() noexcept
{
    if (!handle)
        return;
    // Restarts after a signal interrupts the wait; any other error returns without the semaphore
    // being taken.
    while (sem_wait(handle) != 0 && errno == EINTR) {
    }
}

bool tSemaphore::timedWait(std::uint32_t timeoutMs, nZUAPALS100::tStatus* status) noexcept
{
    if (status && status->isError())
        return false;
    if (!handle) {
        raiseStatus(status, zuapalerr_invalidParameter);
        return false;
    }
    int result;
    // A timeout of 0 polls: a semaphore already taken fails with EAGAIN, which maps to the timeout
    // code just like ETIMEDOUT.
    if (timeoutMs == 0) {
        result = sem_trywait(handle);
    } else if (timeoutMs == kWaitForever) {
        while ((result = sem_wait(handle)) != 0 && errno == EINTR) {
        }
    } else {
        const timespec deadline = deadlineAfter(timeoutMs);
        while ((result = sem_timedwait(handle, &deadline)) != 0 && errno == EINTR) {
        }
    }
    if (result == 0)
        return true;
    raiseStatus(status, waitErrorCode(errno));
    return false;
}

void tSemaphore::unlink() noexcept
{
    // Cleared first so that a later close does not remove the name a second time.
    unlinkOnClose = false;
    if (name)
        sem_unlink(name);
}

void tSemaphore::close() noexcept
{
    if (handle) {
        if (processPrivate_) {
            sem_destroy(handle);
            delete handle;
        } else {
            sem_close(handle);
        }
        handle = nullptr;
    }
    processPrivate_ = false;
    // Unlinks while name is still allocated; deleting it first would leave unlink nothing to pass.
    if (unlinkOnClose)
        unlink();
    delete[] name;
    name = nullptr;
}

} // namespace wavex4410::nZUAPAL000
