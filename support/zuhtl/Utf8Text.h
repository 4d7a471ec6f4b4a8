#pragma once

#include <cstdint>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

namespace zuhtl {

// Code of text that is not valid in its encoding (locale multibyte or UTF-8).
constexpr std::int32_t kInvalidTextEncoding = -52027;

// Appends the 1 to 4 UTF-8 bytes of a code point.
void appendUtf8CodePoint(String& string, std::uint32_t codePoint, zuerr::Status* status) noexcept;

// Appends the UTF-8 form of a text in the process's locale encoding. A null or empty text
// appends nothing; plain ASCII is appended as it is. Text the locale cannot decode raises
// -52027; memory short raises -52000. On failure the string is unchanged.
void appendMultibyteAsUtf8(const char* multibyte, String& utf8, zuerr::Status* status) noexcept;

// Appends the locale-encoded form of a UTF-8 text to target and returns 0, or the code of the
// failure: -52027 when the text is not valid UTF-8 or the locale cannot encode it, -52002
// when strict and the text is not plain ASCII, -52000 when memory is short. A null or empty
// text appends nothing.
std::int32_t appendUtf8AsMultibyte(const char* utf8, bool strict, String& target) noexcept;

}  // namespace zuhtl
