/*
 * Raises engine errors as a zuerr::Exception that carries the code, its constant site and an
 * optional debug message.
 */
#include "zumrecacq/EngineErrors.h"

#include "support/zuerr/Exception.h"

namespace zumrecacq {

void throwEngineError(std::int32_t code, const zuerr::ErrorConstantSite& site, const char* message) {
  zuerr::Exception error;
  // The message is added only when the code was set and a message was given.
  if (error.status.setCodeWithConstant(code, site) && message != nullptr) {
    error.status.appendString(error.status.rootCursor(2), "zumrecacq_debug", message);
  }
  throw error;
}

}  // namespace zumrecacq
