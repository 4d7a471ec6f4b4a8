// The process's table of open device sessions: handles to sessions, one counted reference per
// entry, and no two sessions on one resource.
#ifndef ATAT_SESSION_SESSIONMANAGER_H
#define ATAT_SESSION_SESSIONMANAGER_H

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/thread/lock_guard.hpp>
#include <boost/thread/recursive_mutex.hpp>
#include <limits>
#include <locale>
#include <utility>
#include <vector>

#include "atat/session/SessionReference.h"

namespace atat {

// Resource names are equal when they differ at most in the case of their letters, as the
// process's global locale folds them (only ASCII letters under the "C" locale).
inline bool sameResourceName(const char* a, const char* b) {
  return boost::algorithm::iequals(a != nullptr ? a : "", b != nullptr ? b : "", std::locale());
}

// Handle is an unsigned integer; S derives from atat::Session and answers getResourceName.
// Lookups, additions and removals hold the table's recursive mutex; an open holds it itself
// around hasResource, the session's creation and addSession.
template <class Handle, class S>
class SessionManager {
 public:
  using Reference = SessionReference<S>;

  SessionManager() = default;
  SessionManager(const SessionManager&) = delete;
  SessionManager& operator=(const SessionManager&) = delete;

  boost::recursive_mutex& mutex() noexcept { return mutex_; }

  // Sets reference to the session of the handle, or empties it; never throws for a missing
  // handle. Locks the mutex.
  void findSession(Handle handle, Reference& reference) {
    S* found = nullptr;
    boost::lock_guard<boost::recursive_mutex> lock(mutex_);
    const auto entry = findHandle(handle);
    if (entry != sessions_.end()) found = entry->session;
    reference.reset(found);
  }

  // Whether an open session has this resource name. The caller holds the mutex.
  bool hasResource(const char* name) const {
    return std::any_of(sessions_.begin(), sessions_.end(), [name](const Entry& e) {
      return sameResourceName(e.session->getResourceName(), name);
    });
  }

  // Enters the session under the next free handle and takes the table's reference; returns
  // the handle, or 0 (nothing added) when its resource is already open. The caller holds the
  // mutex. Throws std::bad_alloc with the table unchanged.
  Handle addSession(const Reference& session) {
    if (!session || hasResource(session->getResourceName())) return 0;
    const Handle handle = nextHandle_;
    sessions_.push_back(Entry{handle, session.get()});
    Session::addRef(session.get());
    do {
      nextHandle_ = nextHandle_ == std::numeric_limits<Handle>::max() ? Handle{1} : Handle(nextHandle_ + 1);
    } while (findHandle(nextHandle_) != sessions_.end());
    return handle;
  }

  // Takes the session of the handle out of the table and hands the table's reference to the
  // caller; an empty reference when there is none. Locks the mutex.
  Reference removeSession(Handle handle) {
    Reference removed;
    boost::lock_guard<boost::recursive_mutex> lock(mutex_);
    const auto entry = findHandle(handle);
    if (entry == sessions_.end()) return removed;
    removed.reset(entry->session);
    Session::release(entry->session);
    sessions_.erase(entry);
    return removed;
  }

  // Moves the counter (0 counts as 1), as if the handles before it had been issued: a test
  // walks the count around the largest handle this way. The caller holds the mutex.
  void setNextHandle(Handle handle) noexcept { nextHandle_ = handle == 0 ? Handle{1} : handle; }

  // The handles in the order of adding. Locks the mutex.
  std::vector<Handle> handles() {
    boost::lock_guard<boost::recursive_mutex> lock(mutex_);
    std::vector<Handle> result;
    for (const Entry& e : sessions_) result.push_back(e.handle);
    return result;
  }

 private:
  struct Entry {
    Handle handle;
    S* session;
  };

  typename std::vector<Entry>::iterator findHandle(Handle handle) {
    return std::find_if(sessions_.begin(), sessions_.end(),
                        [handle](const Entry& e) { return e.handle == handle; });
  }

  Handle nextHandle_ = 1;
  std::vector<Entry> sessions_;
  boost::recursive_mutex mutex_;
};

}  // namespace atat

#endif
