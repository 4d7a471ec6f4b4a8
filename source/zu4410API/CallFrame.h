// The frame of every device API function: the entry rule, the session lookup with counted
// references, the per-thread error context, the fall-back of a failed operation and the
// conversion of exceptions into the returned code. The C functions of the library are thin
// calls into one CallFrame over the scope session.
#ifndef ZU4410API_CALLFRAME_H
#define ZU4410API_CALLFRAME_H

#include <algorithm>
#include <boost/thread/lock_guard.hpp>
#include <boost/thread/recursive_mutex.hpp>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>

#include "atat/session/ErrorHandler.h"
#include "atat/session/ErrorStore.h"
#include "atat/session/SessionManager.h"
#include "support/zuerr/Status.h"
#include "zusdo/session/TypedAttributeAccess.h"

namespace zu4410API {

constexpr std::int32_t kErrorInvalidParameter = static_cast<std::int32_t>(0xBFFA000Fu);
constexpr std::int32_t kErrorResourceAlreadyOpen = static_cast<std::int32_t>(0xBFFA402Eu);

// Raises kErrorInvalidParameter when one of the pointers is null.
inline void requirePointers(std::initializer_list<const void*> pointers) {
  for (const void* p : pointers) {
    if (p == nullptr)
      atat::raiseCode(kErrorInvalidParameter, ZUERR_CONSTANT_SITE(zu4410API::kErrorInvalidParameter));
  }
}

// S is the session class: an atat::Session with getResourceName, close, its last-error store
// lastError, its per-thread status threadStatusSlot (), isHardwareReady and uncommit. Codes is
// the error-code policy of the handle table.
template <class S, class Codes>
class CallFrame {
 public:
  using Table = atat::SessionManager<std::uint64_t, S>;
  using Reference = typename Table::Reference;
  using Handler = atat::ErrorHandler<Table, Codes>;

  Table& table() noexcept { return table_; }
  atat::ErrorStore& processStore() noexcept { return processStore_; }

  // The frame around op (S&), which runs with the calling thread's error context of the
  // session. Null pointers among required are refused before op. The result is the caller's
  // record's final code (a warning there on entry stays unless the call raised an error), or
  // without a record the context's code.
  template <class Op>
  std::int32_t call(std::uint64_t handle, zuerr::Status* status, std::initializer_list<const void*> required,
                    Op&& op) {
    if (status != nullptr && status->code < 0) return status->code;
    Handler handler(table_, processStore_, status);
    try {
      S& session = handler.getSession(handle);
      const Reference frame(&session);
      requirePointers(required);
      std::int32_t merged = 0;
      try {
        zusdo::clearThreadStatus(session);
        op(session);
        merged = zusdo::mergeThreadStatus(session, status);
      } catch (...) {
        zusdo::mergeThreadStatus(session, nullptr);
        // A failed operation leaves a board that lost its clocking no higher than verified.
        if (!session.isHardwareReady()) session.uncommit();
        throw;
      }
      return status != nullptr ? status->code : merged;
    } catch (...) {
      handler.handleException();
      return handler.returnCode();
    }
  }

  // Opens a session under the table's mutex: the resource must not be open yet, create ()
  // returns a counted reference to the new session, which the table then enters.
  template <class Create>
  std::int32_t open(const char* resourceName, std::uint64_t* handleOut, zuerr::Status* status,
                    std::initializer_list<const void*> names, Create&& create) {
    if (status != nullptr && status->code < 0) return status->code;
    Handler handler(table_, processStore_, status);
    try {
      requirePointers({handleOut});
      *handleOut = 0;
      requirePointers({resourceName});
      requirePointers(names);
      const boost::lock_guard<boost::recursive_mutex> lock(table_.mutex());
      if (table_.hasResource(resourceName)) {
        atat::raiseCode(kErrorResourceAlreadyOpen, ZUERR_CONSTANT_SITE(zu4410API::kErrorResourceAlreadyOpen));
      }
      const Reference session = create();
      const std::uint64_t handle = table_.addSession(session);
      // The table refuses what hasResource let through only when the two disagree: never a
      // handle of 0 with success.
      if (handle == 0) {
        constexpr std::int32_t internalSoftwareError = Codes::internalSoftwareError;
        atat::raiseCode(internalSoftwareError, ZUERR_CONSTANT_SITE(internalSoftwareError));
      }
      *handleOut = handle;
      return handler.returnCode();
    } catch (...) {
      handler.handleException();
      return handler.returnCode();
    }
  }

  // Takes the session out of the table and returns once no other call holds it; the session
  // is destroyed then.
  std::int32_t close(std::uint64_t handle, zuerr::Status* status) {
    if (status != nullptr && status->code < 0) return status->code;
    Handler handler(table_, processStore_, status);
    try {
      Reference session = table_.removeSession(handle);
      if (!session) {
        constexpr std::int32_t invalidSessionHandleError = Codes::invalidSessionHandleError;
        atat::raiseCode(invalidSessionHandleError, ZUERR_CONSTANT_SITE(invalidSessionHandleError));
      }
      session->close();
      session->waitUntilRefCountIsOne();
      session.reset();
      return handler.returnCode();
    } catch (...) {
      handler.handleException();
      return handler.returnCode();
    }
  }

  // A string read (read (S&, std::string&)), without an error context: a null buffer or a
  // size of 0 returns the size needed; a short buffer gets the text cut and terminated, and
  // the size needed is returned; a failure leaves the buffer as it was.
  template <class Read>
  std::int32_t readString(std::uint64_t handle, char* buffer, std::size_t bufferSize, zuerr::Status* status,
                          Read&& read) {
    if (status != nullptr && status->code < 0) return status->code;
    Handler handler(table_, processStore_, status);
    try {
      S& session = handler.getSession(handle);
      const Reference frame(&session);
      std::string value;
      read(session, value);
      const std::size_t needed = value.size() + 1;
      const auto neededCode = static_cast<std::int32_t>(
          std::min<std::size_t>(needed, static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())));
      if (buffer == nullptr || bufferSize == 0) return neededCode;
      if (bufferSize < needed) {
        std::memcpy(buffer, value.data(), bufferSize - 1);
        buffer[bufferSize - 1] = '\0';
        return neededCode;
      }
      std::memcpy(buffer, value.c_str(), needed);
      return handler.returnCode();
    } catch (...) {
      handler.handleException();
      return handler.returnCode();
    }
  }

  // Handle 0 clears the process's store, a known handle its session's; an unknown handle
  // clears nothing. Never throws.
  void clearLastError(std::uint64_t handle) noexcept {
    try {
      if (handle == 0) {
        processStore_.clear();
        return;
      }
      Reference session;
      table_.findSession(handle, session);
      if (session) atat::lastErrorStoreOf(*session).clear();
    } catch (...) {
      // Nothing crosses the C boundary; a store that cannot be locked stays as it was.
    }
  }

  // The stored text of the session's store (the process's for 0 or an unknown handle): 0 when
  // it never held one, else its length + 1 with at most bufferSize - 1 characters and a zero
  // copied. Never throws; a failure answers 0.
  std::size_t getLastErrorJSON(std::uint64_t handle, char* buffer, std::size_t bufferSize) noexcept {
    try {
      Reference session;
      if (handle != 0) table_.findSession(handle, session);
      atat::ErrorStore& store = session ? atat::lastErrorStoreOf(*session) : processStore_;
      return static_cast<std::size_t>(store.getLastErrorJSON(buffer, bufferSize));
    } catch (...) {
      return 0;
    }
  }

 private:
  Table table_;
  atat::ErrorStore processStore_;
};

}  // namespace zu4410API

#endif
