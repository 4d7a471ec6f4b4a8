// Refusals of configuration documents, under the names their elaborations give them.
#ifndef IMPEXP_IMPEXPERRORS_H
#define IMPEXP_IMPEXPERRORS_H

#include <cstdint>

#include "miivi/AuxErrors.h"

namespace impexp {

namespace errors {
constexpr std::int32_t invalidVersionFormat = static_cast<std::int32_t>(0xBFFA87B2u);
constexpr std::int32_t libraryOutOfDate = static_cast<std::int32_t>(0xBFFA87B3u);
constexpr std::int32_t incompatibleModelNumber = static_cast<std::int32_t>(0xBFFA87B4u);
constexpr std::int32_t bufferTooSmall = static_cast<std::int32_t>(0xBFFA87B5u);
constexpr std::int32_t corruptedFormat = static_cast<std::int32_t>(0xBFFA87B6u);
constexpr std::int32_t invalidSchema = static_cast<std::int32_t>(0xBFFA87B7u);
}  // namespace errors

namespace ivierrors = miivi::ivierrors;
namespace zumxl = miivi::zumxl;

// The comment of every refusal of the text itself.
constexpr const char* kInvalidJsonComment = "Invalid JSON File!!!";
// The comment of a document with a member name that one object repeats.
constexpr const char* kRepeatedMemberComment = "Repeated member name";

}  // namespace impexp

#endif
