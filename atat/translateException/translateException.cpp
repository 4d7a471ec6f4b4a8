/*
 * Turns the exception in flight into the synchronisation service's status record by rethrowing it
 * and matching it, most specific first, against zuerr exceptions, std::bad_alloc, other
 * std::exception types and anything else. Each non-zuerr case sets a fixed code with its own
 * error-site constant and attaches a text.
 */
#include "atat/translateException/translateException.h"

#include <exception>
#include <new>

#include "support/zuerr/Exception.h"

namespace atat {

namespace {

void setWithWhat(zuerr::Status& status, std::int32_t code, const zuerr::ErrorConstantSite& site,
                 const char* what) noexcept {
  // If setCodeWithConstant declines the code, nothing is appended and the record keeps its earlier
  // contents; a null what is written as an empty string.
  if (status.setCodeWithConstant(code, site))
    status.appendString(status.rootCursor(0), "std_exception_what", what != nullptr ? what : "");
}

}  // namespace

void translateException(zuerr::Status* status) noexcept {
  try {
    throw;
  } catch (zuerr::ExceptionBase& e) {
    if (status != nullptr) status->moveFrom(e.status);
  } catch (const std::bad_alloc& e) {
    // The function-local static is built once, the first time this handler runs, and is reused
    // after that.
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "Errors::outOfMemoryError"};
    if (status != nullptr) setWithWhat(*status, -52000, site, e.what());
  } catch (const std::exception& e) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "Errors::internalSoftwareError"};
    if (status != nullptr) setWithWhat(*status, -52003, site, e.what());
  } catch (...) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "Errors::internalSoftwareError"};
    if (status != nullptr) setWithWhat(*status, -52003, site, "unknown exception");
  }
}

}  // namespace atat
