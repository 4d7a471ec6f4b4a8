// The codes with which the device API's handle table, its error handler and the translation
// of foreign exceptions are instantiated.
#ifndef ZUSDO_SESSION_SCOPEERRORCODES_H
#define ZUSDO_SESSION_SCOPEERRORCODES_H

#include <cstdint>

namespace zusdo {

// An option word of the attribute getters other than 0, 1 and 2.
constexpr std::int32_t kErrorInvalidOption = static_cast<std::int32_t>(0xBFFA000Fu);

struct ScopeErrorCodes {
  static constexpr std::int32_t invalidSessionHandleError = static_cast<std::int32_t>(0xBFFA1190u);
  static constexpr std::int32_t internalSoftwareError = static_cast<std::int32_t>(0xBFFA4001u);
  static constexpr std::int32_t outOfMemoryError = static_cast<std::int32_t>(0xBFFF003Cu);
};

}  // namespace zusdo

#endif
