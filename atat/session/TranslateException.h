// The status of the exception being handled, for the C boundary of the device API.
#ifndef ATAT_SESSION_TRANSLATEEXCEPTION_H
#define ATAT_SESSION_TRANSLATEEXCEPTION_H

#include <cstdint>

#include "support/zuerr/Status.h"

namespace atat {

// Called inside a handler: rethrows the current exception and converts it into status. A
// zuerr exception hands over its status (code and text); std::bad_alloc becomes
// outOfMemoryError and any other exception internalSoftwareError, each with the exception's
// what() text as "std_exception_what" (none for an exception that is not a std::exception).
// Without a current exception nothing happens. Never throws.
void translateException(zuerr::Status& status, std::int32_t outOfMemoryError,
                        std::int32_t internalSoftwareError) noexcept;

}  // namespace atat

#endif
