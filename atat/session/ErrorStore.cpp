/*
 * Keeps one status under a mutex. Errors merge in and out by the status's merge rule, and its JSON
 * text is copied out as a C string or a std::string.
 */
#include "atat/session/ErrorStore.h"

#include <boost/thread/lock_guard.hpp>
#include <cstring>

namespace atat {

using Lock = boost::lock_guard<boost::mutex>;

ErrorStore::ErrorStore() = default;

ErrorStore::~ErrorStore() = default;

bool ErrorStore::setLastError(const zuerr::Status& error) {
  Lock lock(mutex_);
  bool textCopied = true;
  const bool taken = status_.mergeFrom(error, &textCopied);
  // False when the merge declined the code or when the text could not be copied.
  return taken && textCopied;
}

bool ErrorStore::getLastError(zuerr::Status& destination) {
  Lock lock(mutex_);
  bool textCopied = true;
  const bool taken = destination.mergeFrom(status_, &textCopied);
  return taken && textCopied;
}

std::uint64_t ErrorStore::getLastErrorJSON(char* buffer, std::uint64_t size) {
  Lock lock(mutex_);
  // With no stored text, nothing is written, even into a given buffer.
  if (status_.text == nullptr) return 0;
  const std::uint64_t length = std::strlen(status_.text);
  if (buffer != nullptr && size != 0) {
    // Text of 10 characters into a size of 4 copies 3 characters plus the terminator and returns
    // 11.
    const std::uint64_t count = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, status_.text, count);
    buffer[count] = '\0';
  }
  return length + 1;
}

std::string ErrorStore::getLastErrorJSONString() {
  Lock lock(mutex_);
  return status_.text != nullptr ? std::string(status_.text) : std::string();
}

void ErrorStore::clear() {
  Lock lock(mutex_);
  status_.code = 0;
  status_.setJson(nullptr);
}

}  // namespace atat
