#pragma once

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

namespace zuslid {

// Texts as the system-configuration framework takes them: 32-bit wide characters.
using WideString = zuhtl::BasicString<wchar_t>;

// UTF-8 to wide characters; a code point above the basic plane becomes its two UTF-16
// surrogates, a stray byte one character. -52000 when memory runs out.
void utf8ToWide(const char* text, WideString& out, zuerr::Status& status) noexcept;

// Through the multibyte conversion of the current locale; 0xBFFA914D when the text has a
// character the locale cannot convert, -52000 when memory runs out.
void convertToWideString(const char* text, WideString& out, zuerr::Status& status) noexcept;

}  // namespace zuslid
