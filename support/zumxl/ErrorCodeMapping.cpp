/*
 * Turns platform-layer status codes into the driver's public codes and back. A code whose
 * magnitude lies in the platform block moves into the public error block when negative or the
 * warning block when positive. One special code has a fixed partner, and every other code passes
 * through.
 */
#include "support/zumxl/ErrorCodeMapping.h"

#include "support/zuerr/Status.h"

std::int32_t zumxl_mapErrorCode(std::int32_t code) noexcept {
  if (code == kZumxlSpecialSourceCode) return kZumxlSpecialPublicCode;
  // Widened first: the magnitude of INT32_MIN does not fit 32 bits.
  const std::int64_t magnitude = code < 0 ? -static_cast<std::int64_t>(code) : code;
  if (magnitude < kZumxlPlatformFirst || magnitude > kZumxlPlatformLast) return code;
  // For -52005 the magnitude is 52005 and n is 5, so the result is the public error base plus 5.
  const std::int32_t n = static_cast<std::int32_t>(magnitude) - kZumxlPlatformFirst;
  return code < 0 ? kZumxlPublicErrorBase + n : kZumxlPublicWarningBase + n;
}

void zumxl_mapStatusCode(zuerr::Status* status) noexcept {
  if (status == nullptr) return;
  status->code = zumxl_mapErrorCode(status->code);
}

std::int32_t zumxl_unmapErrorCode(std::int32_t code) noexcept {
  const std::int32_t span = kZumxlPlatformLast - kZumxlPlatformFirst;
  if (code >= kZumxlPublicErrorBase && code <= kZumxlPublicErrorBase + span)
    return -(kZumxlPlatformFirst + (code - kZumxlPublicErrorBase));
  if (code >= kZumxlPublicWarningBase && code <= kZumxlPublicWarningBase + span)
    return kZumxlPlatformFirst + (code - kZumxlPublicWarningBase);
  return code;
}
