// Status codes of the device session and the raise helper of its own sites.
#ifndef ZUSDO_SESSION_SESSIONERRORS_H
#define ZUSDO_SESSION_SESSIONERRORS_H

#include <cstdint>

#include "support/zuerr/Status.h"

namespace zusdo {

constexpr std::int32_t kErrorInvalidValue = static_cast<std::int32_t>(0xBFFA0010u);
constexpr std::int32_t kErrorNotSupported = static_cast<std::int32_t>(0xBFFA0011u);
constexpr std::int32_t kErrorNotRunning = static_cast<std::int32_t>(0xBFFA402Au);
constexpr std::int32_t kErrorSoftwareFault = static_cast<std::int32_t>(0xBFFA9178u);
constexpr std::int32_t kErrorSampleClockNotLocked = static_cast<std::int32_t>(0xBFFA90E8u);

// Throws zuerr::Exception with the code at the site; only when the code was taken, the
// device API's translator and, when given, the comment as its one ordered item.
[[noreturn]] void raiseAt(std::int32_t code, const zuerr::ErrorConstantSite& site,
                          const char* comment = nullptr);

}  // namespace zusdo

#endif
