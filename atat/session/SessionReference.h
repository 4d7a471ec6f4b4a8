// A counted reference to a device session: holding one keeps the session alive; the session is
// deleted when the last reference goes.
#ifndef ATAT_SESSION_SESSIONREFERENCE_H
#define ATAT_SESSION_SESSIONREFERENCE_H

#include <utility>

#include "atat/session/Session.h"

namespace atat {

template <class S>
class SessionReference {
 public:
  using element_type = S;

  SessionReference() noexcept = default;
  // Takes a reference of its own on the session (none for null).
  explicit SessionReference(S* session) noexcept : session_(session) { Session::addRef(session_); }
  SessionReference(const SessionReference& other) noexcept : SessionReference(other.session_) {}
  SessionReference(SessionReference&& other) noexcept : session_(std::exchange(other.session_, nullptr)) {}
  SessionReference& operator=(SessionReference other) noexcept {
    std::swap(session_, other.session_);
    return *this;
  }
  ~SessionReference() { Session::release(session_); }

  // Gives the reference back (which may delete the session) and holds the new one.
  void reset(S* session = nullptr) noexcept { *this = SessionReference(session); }

  S* get() const noexcept { return session_; }
  S* operator->() const noexcept { return session_; }
  S& operator*() const noexcept { return *session_; }
  explicit operator bool() const noexcept { return session_ != nullptr; }

 private:
  S* session_ = nullptr;
};

}  // namespace atat

#endif
