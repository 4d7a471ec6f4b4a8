// The error half of one device API call: the session the call found, the caller's status
// record and the code the call returns; an exception becomes that code and lands in exactly
// one place (the caller's status, else the session's last-error store, else the process's).
#ifndef ATAT_SESSION_ERRORHANDLER_H
#define ATAT_SESSION_ERRORHANDLER_H

#include <cstdint>

#include "atat/session/ErrorStore.h"
#include "atat/session/TranslateException.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/json1.h"
#include "support/zuxlator/xlator.h"

namespace atat {

// Raises code at site with the device API's translator and no usage items.
[[noreturn]] inline void raiseCode(std::int32_t code, const zuerr::ErrorConstantSite& site) {
  zuerr::Exception failure;
  if (failure.status.setCodeWithConstant(code, site)) {
    zuxlator::json1::addTranslatorInfo(zuxlator::kDeviceApiXlatorName, &failure.status);
  }
  throw failure;
}

// The last-error store of a session: its member lastError.
template <class S>
ErrorStore& lastErrorStoreOf(S& session) noexcept {
  return session.lastError;
}

// Manager is a SessionManager over sessions with a last-error store. Codes names
// invalidSessionHandleError, internalSoftwareError and outOfMemoryError.
template <class Manager, class Codes>
class ErrorHandler {
 public:
  using Reference = typename Manager::Reference;

  // The return code starts as the caller's code (0 without a status).
  ErrorHandler(Manager& manager, ErrorStore& processStore, zuerr::Status* status) noexcept
      : status_(status),
        returnCode_(status != nullptr ? status->code : 0),
        manager_(manager),
        processStore_(processStore) {}
  ErrorHandler(const ErrorHandler&) = delete;
  ErrorHandler& operator=(const ErrorHandler&) = delete;
  virtual ~ErrorHandler() = default;

  // The session of the handle, looked up once; an unknown handle raises
  // invalidSessionHandleError.
  typename Manager::Reference::element_type& getSession(std::uint64_t handle) {
    if (!session_) manager_.findSession(handle, session_);
    if (!session_) {
      constexpr std::int32_t invalidSessionHandleError = Codes::invalidSessionHandleError;
      raiseCode(invalidSessionHandleError, ZUERR_CONSTANT_SITE(invalidSessionHandleError));
    }
    return *session_;
  }

  // Records the exception being handled: an error becomes the return code and goes to the
  // caller's status, else the session's store, else the process's; a warning or no code
  // changes nothing. Never throws.
  void handleException() noexcept {
    zuerr::Status local;
    translateException(local, Codes::outOfMemoryError, Codes::internalSoftwareError);
    if (local.code >= 0) return;
    returnCode_ = local.code;
    if (status_ != nullptr) {
      status_->moveFrom(local);
      return;
    }
    try {
      if (session_) {
        lastErrorStoreOf(*session_).setLastError(local);
      } else {
        processStore_.setLastError(local);
      }
    } catch (...) {
      // A store whose mutex cannot be locked loses the error; the code is still returned.
    }
  }

  std::int32_t returnCode() const noexcept { return returnCode_; }
  zuerr::Status* status() const noexcept { return status_; }
  const Reference& session() const noexcept { return session_; }

 private:
  Reference session_;
  zuerr::Status* status_;
  std::int32_t returnCode_;
  Manager& manager_;
  ErrorStore& processStore_;
};

}  // namespace atat

#endif
