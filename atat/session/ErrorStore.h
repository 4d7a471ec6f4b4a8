// The last error of a device session (or of the process) for callers that passed no status
// record to a device API call.
#ifndef ATAT_SESSION_ERRORSTORE_H
#define ATAT_SESSION_ERRORSTORE_H

#include <boost/thread/mutex.hpp>
#include <cstdint>
#include <string>

#include "support/zuerr/Status.h"

namespace atat {

// Every operation holds the store's own mutex, independent of the session mutex and the state
// machine's. A failed lock throws boost::lock_error and leaves the store unchanged.
class ErrorStore {
 public:
  ErrorStore();
  ErrorStore(const ErrorStore&) = delete;
  ErrorStore& operator=(const ErrorStore&) = delete;
  virtual ~ErrorStore();

  // Merges the error into the store by the merge rule: the first error stays until clear, an
  // error replaces a warning. True when the code was taken and its text copied.
  virtual bool setLastError(const zuerr::Status& error);
  // Merges the stored status into destination by the same rule; returns as setLastError.
  virtual bool getLastError(zuerr::Status& destination);
  // Length of the stored text plus 1, or 0 when there is none. With a buffer, copies the
  // first size - 1 characters and a terminating 0; a null buffer or a size of 0 writes nothing.
  virtual std::uint64_t getLastErrorJSON(char* buffer, std::uint64_t size);
  // A copy of the stored text, "" when there is none.
  virtual std::string getLastErrorJSONString();
  // Code 0 and text "{}".
  virtual void clear();

 private:
  boost::mutex mutex_;
  zuerr::Status status_;
};

}  // namespace atat

#endif
