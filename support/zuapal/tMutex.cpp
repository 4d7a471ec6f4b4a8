/*
 * Wraps a pthread mutex set up as recursive, with priority inheritance requested. created_ records
 * success, and lock, try_lock and unlock check it, so a failed construction never touches an
 * uninitialised mutex.
 */
#include "support/zuapal/tMutex.h"

namespace wavex4410::nZUAPAL000 {

namespace {

struct MutexAttributesGuard {
    pthread_mutexattr_t* attributes;
    ~MutexAttributesGuard() { pthread_mutexattr_destroy(attributes); }
};

} // namespace

tMutex::tMutex(nZUAPALS100::tStatus* status) noexcept
{
    if (status && status->isError())
        return;
    pthread_mutexattr_t attributes;
    if (pthread_mutexattr_init(&attributes) != 0) {
        raiseStatus(status, zuapalerr_softwareFaultAPALInternalUseOnly);
        return;
    }
    // The guard destroys the attribute object on every return below, including after
    // pthread_mutex_init, which no longer needs it.
    MutexAttributesGuard guard{&attributes};
    if (pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE) != 0) {
        raiseStatus(status, zuapalerr_softwareFaultAPALInternalUseOnly);
        return;
    }
    // Priority inheritance is best effort: a system without it still gets a working mutex.
    (void)pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
    if (pthread_mutex_init(&mutex_, &attributes) != 0) {
        raiseStatus(status, zuapalerr_softwareFaultAPALInternalUseOnly);
        return;
    }
    created_ = true;
}

tMutex::~tMutex()
{
    if (created_)
        pthread_mutex_destroy(&mutex_);
}

void tMutex::lock() noexcept
{
    if (created_)
        pthread_mutex_lock(&mutex_);
}

bool tMutex::try_lock() noexcept
{
    // False on a mutex that was not created, as well as when another thread holds it.
    return created_ && pthread_mutex_trylock(&mutex_) == 0;
}

void tMutex::unlock() noexcept
{
    if (created_)
        pthread_mutex_unlock(&mutex_);
}

} // namespace wavex4410::nZUAPAL000
