#pragma once

#include <cstdint>

#include "support/zuerr/Status.h"

// The platform layer's codes (magnitudes 52000 to 52256) live inside the driver's public
// code range at these bases; the one platform code of another family has a fixed partner.
constexpr std::int32_t kZumxlSpecialSourceCode = static_cast<std::int32_t>(0xBFFA8117u);
constexpr std::int32_t kZumxlSpecialPublicCode = static_cast<std::int32_t>(0xBFFA2003u);
constexpr std::int32_t kZumxlPlatformFirst = 52000;
constexpr std::int32_t kZumxlPlatformLast = 52256;
constexpr std::int32_t kZumxlPublicErrorBase = static_cast<std::int32_t>(0xBFFA9400u);
constexpr std::int32_t kZumxlPublicWarningBase = 0x3FFA9400;

// The public code of a code: 0xBFFA8117 gives 0xBFFA2003, -(52000 + n) gives 0xBFFA9400 + n,
// 52000 + n gives 0x3FFA9400 + n (n from 0 to 256); every other code is returned unchanged.
std::int32_t zumxl_mapErrorCode(std::int32_t code) noexcept;

// Replaces the record's code by its public code; the elaboration stays. A null record is
// ignored.
void zumxl_mapStatusCode(zuerr::Status* status) noexcept;

// The platform code of a public code of the two mapped blocks; every other code, 0xBFFA2003
// included, is returned unchanged.
std::int32_t zumxl_unmapErrorCode(std::int32_t code) noexcept;
