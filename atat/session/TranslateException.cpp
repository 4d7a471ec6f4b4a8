/*
 * Converts the exception being handled into a zuerr status by rethrowing it inside a try: a zuerr
 * exception hands over its own status, and other exceptions get one of the two caller-given codes.
 */
#include "atat/session/TranslateException.h"

#include <exception>
#include <new>

#include "support/zuerr/Exception.h"

namespace atat {

namespace {

void setForeign(zuerr::Status& status, std::int32_t code, const zuerr::ErrorConstantSite& site,
                const char* what) noexcept {
  // The what() text is added only when the status took the code; the catch-all passes null, so it
  // adds no text.
  if (!status.setCodeWithConstant(code, site) || what == nullptr) return;
  status.appendString(status.rootCursor(0), "std_exception_what", what);
}

}  // namespace

void translateException(zuerr::Status& status, std::int32_t outOfMemoryError,
                        std::int32_t internalSoftwareError) noexcept {
  // A bare throw with no current exception would call std::terminate, so this check must come
  // first.
  if (!std::current_exception()) return;
  try {
    throw;
  } catch (zuerr::ExceptionBase& e) {
    status.moveFrom(e.status);
  } catch (const std::bad_alloc& e) {
    setForeign(status, outOfMemoryError, ZUERR_CONSTANT_SITE(outOfMemoryError), e.what());
  } catch (const std::exception& e) {
    setForeign(status, internalSoftwareError, ZUERR_CONSTANT_SITE(internalSoftwareError), e.what());
  } catch (...) {
    setForeign(status, internalSoftwareError, ZUERR_CONSTANT_SITE(internalSoftwareError), nullptr);
  }
}

}  // namespace atat
