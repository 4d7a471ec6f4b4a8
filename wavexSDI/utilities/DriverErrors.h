// Status codes that the driver core raises itself.
#ifndef WAVEXSDI_UTILITIES_DRIVERERRORS_H
#define WAVEXSDI_UTILITIES_DRIVERERRORS_H

#include <cstdint>

namespace wavexsdi {

constexpr std::int32_t kErrorInvalidParameter = static_cast<std::int32_t>(0xBFFA000Fu);
constexpr std::int32_t kErrorInternal = static_cast<std::int32_t>(0xBFFA4001u);
constexpr std::int32_t kErrorBitfileNotFound = static_cast<std::int32_t>(0xBFFA9186u);
constexpr std::int32_t kErrorResourceNotFound = static_cast<std::int32_t>(0xBFFF0011u);
constexpr std::int32_t kErrorOutOfMemory = static_cast<std::int32_t>(0xBFFF003Cu);

}  // namespace wavexsdi

#endif
