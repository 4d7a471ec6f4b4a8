// Status codes that the auxiliary library raises, under the names its elaborations give them.
//
// Raise sites name a code twice: as the value and, through ZUERR_CONSTANT_SITE, as its written
// form, which is what the translator and the error tables key on. The engine's own codes are
// written as the engine's header spells them, hence the macros below.
#ifndef MIIVI_AUXERRORS_H
#define MIIVI_AUXERRORS_H

#include <cstdint>

#include "support/zuerr/Status.h"

#define MIIVI_IVI_ERROR_BASE ((-2147483647L-1) + 0x3FFA0000L)
#define MIIVI_IVI_ERROR_INVALID_ATTRIBUTE (MIIVI_IVI_ERROR_BASE + 0x0C)
#define MIIVI_IVI_ERROR_ATTR_NOT_VALID_FOR_CHANNEL (MIIVI_IVI_ERROR_BASE + 0x46)
#define MIIVI_IVI_ERROR_UNKNOWN_CHANNEL_NAME (MIIVI_IVI_ERROR_BASE + 0x20)
#define MIIVI_IVI_ERROR_NULL_POINTER (MIIVI_IVI_ERROR_BASE + 0x58)

// The site of an engine code: its written form is the engine's expression, as expanded.
#define MIIVI_ENGINE_CODE_SITE(code) ZUERR_CONSTANT_SITE(code)

namespace miivi {

// The engine's status as a code of this library.
constexpr std::int32_t engineCode(long value) noexcept { return static_cast<std::int32_t>(value); }

namespace ivierrors {
constexpr std::int32_t ERR_READING_FILE = static_cast<std::int32_t>(0xBFFA0003u);
constexpr std::int32_t ERR_WRITING_FILE = static_cast<std::int32_t>(0xBFFA0004u);
constexpr std::int32_t ERR_INVALID_VALUE = static_cast<std::int32_t>(0xBFFA0010u);
constexpr std::int32_t ERR_INVALID_SESSION_HANDLE = static_cast<std::int32_t>(0xBFFA1190u);
}  // namespace ivierrors

namespace Errors {
constexpr std::int32_t internalSoftwareError = static_cast<std::int32_t>(0xBFFA0000u);
constexpr std::int32_t outOfMemoryError = static_cast<std::int32_t>(0xBFFA0056u);
}  // namespace Errors

namespace zumxl {
constexpr std::int32_t kErrorNULLPtr = static_cast<std::int32_t>(0xBFFA9053u);
constexpr std::int32_t kErrorOutOfRange = static_cast<std::int32_t>(0xBFFA916Eu);
constexpr std::int32_t kErrorSoftwareFault = static_cast<std::int32_t>(0xBFFA9178u);
}  // namespace zumxl

}  // namespace miivi

#endif
