#pragma once
// Recursive, priority-inheriting mutex of the platform layer, usable with
// std::lock_guard / std::unique_lock.

#include "support/zuapal/tStatus.h"

#include <pthread.h>

namespace wavex4410::nZUAPAL000 {

class tMutex {
public:
    // Creates the mutex unless the status holds an error; a failure of the attribute
    // setup or the creation raises -52003 and leaves the mutex not created.
    explicit tMutex(nZUAPALS100::tStatus* status) noexcept;
    tMutex(const tMutex&) = delete;
    tMutex& operator=(const tMutex&) = delete;
    // Destroys the mutex when it was created.
    ~tMutex();

    bool isCreated() const noexcept { return created_; }

    // Blocks until the calling thread holds the mutex (again, when it holds it already).
    // Does nothing on a mutex that was not created.
    void lock() noexcept;
    bool try_lock() noexcept;
    void unlock() noexcept;

private:
    pthread_mutex_t mutex_{};
    bool created_ = false;
};

} // namespace wavex4410::nZUAPAL000

namespace wavex4410_aux::nZUAPAL000 {
using wavex4410::nZUAPAL000::tMutex;
}
namespace zu4410API::nZUAPAL000 {
using wavex4410::nZUAPAL000::tMutex;
}
