/*
 * Wraps flock to take an exclusive lock on a file that is already open, and records failures in a
 * zuerr::Status with the errno details added as JSON.
 */
#include "zuafa/FileLock.h"

#include <sys/file.h>

#include <cerrno>
#include <cstring>

#include "support/jsonz/jsonz.h"
#include "support/zuapal/zuapalerr.h"

namespace zuafa {

bool raiseErrnoFault(zuerr::Status& status, std::int32_t code, int error,
                     const zuerr::ErrorConstantSite& site) noexcept {
  // When the status declines the code, nothing is written and false is returned.
  if (!status.setCodeWithConstant(code, site)) return false;
  char text[256] = {};
  // The GNU form may return a static text instead of filling the buffer.
  const char* message = strerror_r(error, text, sizeof text);
  const zuerr::JsonGrower grower{zuerr::statusGrowCallback, &status};
  char* cursor = jsonz_beginObject(status.rootCursor(64), "internal_error", &grower);
  cursor = jsonz_addString(cursor, "api", "errno", &grower);
  cursor = jsonz_addInt(cursor, "code", error, &grower);
  cursor = jsonz_addString(cursor, "string", message, &grower);
  jsonz_endObject(cursor, &grower);
  return true;
}

void FileLock::initialise(std::FILE* file, zuerr::Status& status) noexcept {
  descriptor_ = (status.code < 0 || file == nullptr) ? -1 : fileno(file);
}

void FileLock::lock(zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  int result;
  do {
    // flock is retried while a signal interrupts the wait. Any other failure ends the loop with
    // errno still holding the cause, which the next line reads at once.
    result = flock(descriptor_, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result != 0) raiseErrnoFault(status, zuapalerr_osFault, errno, ZUERR_CONSTANT_SITE(zuapalerr_osFault));
}

void FileLock::unlock() noexcept {
  int result;
  do {
    // Uses the same interrupt retry as lock; any other failure is ignored because there is no
    // status to report it to.
    result = flock(descriptor_, LOCK_UN);
  } while (result != 0 && errno == EINTR);
}

}  // namespace zuafa
