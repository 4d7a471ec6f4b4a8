#pragma once
// Codes of the register bus and the subsystem map.

#include <cstdint>

#include "support/zuapal/tStatus.h"

namespace zuifw_errors {

inline constexpr std::int32_t kErrorSubsystemTableSignature = static_cast<std::int32_t>(0xBFFA8183u);
inline constexpr std::int32_t kErrorSubsystemTableNotReady = static_cast<std::int32_t>(0xBFFA8184u);
inline constexpr std::int32_t kErrorSubsystemNotFound = static_cast<std::int32_t>(0xBFFA8185u);
inline constexpr std::int32_t kErrorAddressSpaceTooOld = static_cast<std::int32_t>(0xBFFA8186u);
inline constexpr std::int32_t kErrorAddressSpaceTooNew = static_cast<std::int32_t>(0xBFFA8187u);
inline constexpr std::int32_t kErrorFpgaReportedError = static_cast<std::int32_t>(0xBFFA8189u);
inline constexpr std::int32_t kErrorSubsystemTableTooOld = static_cast<std::int32_t>(0xBFFA818Bu);
inline constexpr std::int32_t kErrorSubsystemTableTooNew = static_cast<std::int32_t>(0xBFFA818Cu);
inline constexpr std::int32_t kErrorFpgaUnknownError = static_cast<std::int32_t>(0xBFFA818Eu);
// A pair of versions whose current version is below its oldest compatible one.
inline constexpr std::int32_t kErrorVersionInconsistent = -52018;

}  // namespace zuifw_errors

namespace zuifw {

// Records a code in the platform status with the device API's component and the caller's site.
inline void raiseStatus(nZUAPALS100::tStatus& status, std::int64_t code, const char* file = __builtin_FILE(),
                        int line = __builtin_LINE()) noexcept {
  if (code != 0) status.setCode(code, "zu4410api", file, static_cast<std::uint64_t>(line));
}

}  // namespace zuifw
