// The status codes with which the device session's registry and attribute policies refuse.
#ifndef ZUSDO_ATTRIBUTES_ATTRIBUTEERRORS_H
#define ZUSDO_ATTRIBUTES_ATTRIBUTEERRORS_H

#include <cstdint>

namespace zusdo {

constexpr std::int32_t kErrorAttributeNotFound = static_cast<std::int32_t>(0xBFFA000Cu);
constexpr std::int32_t kErrorAttributeNotSettable = static_cast<std::int32_t>(0xBFFA000Du);
constexpr std::int32_t kErrorWrongAttributeType = static_cast<std::int32_t>(0xBFFA0014u);
constexpr std::int32_t kErrorInternal = static_cast<std::int32_t>(0xBFFA4001u);
constexpr std::int32_t kErrorDeviceIsRunning = static_cast<std::int32_t>(0xBFFA4009u);
constexpr std::int32_t kErrorInvalidAttributeValue = static_cast<std::int32_t>(0xBFFA9126u);

}  // namespace zusdo

#endif
