/*
 * Turns UTF-8 or locale-encoded text into the wide strings the system-configuration framework
 * takes, failing through the status. utf8ToWide decodes one code point at a time, while
 * convertToWideString counts with the locale's conversion, sizes the string, then converts again.
 */
#include "zuslid/deviceFinder/stringUtils.h"

#include <cstring>
#include <cwchar>

#include "support/utf8/Utf8Decode.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/SlidErrors.h"

namespace zuslid {

void utf8ToWide(const char* text, WideString& out, zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  out.clear();
  if (text == nullptr) return;
  const char* cursor = text;
  const char* end = text + std::strlen(text);
  while (cursor < end) {
    const std::uint32_t c = decodeUtf8CodePoint(cursor, end);
    // Above the basic plane: U+1F600 less 0x10000 is 0xF600, giving 0xD800 + 0x3D = 0xD83D and
    // 0xDC00 + 0x200 = 0xDE00.
    if (c >= 0x10000) {
      out.appendFill(1, static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)), &status);
      out.appendFill(1, static_cast<wchar_t>(0xDC00 + (c & 0x3FF)), &status);
    } else {
      out.appendFill(1, static_cast<wchar_t>(c), &status);
    }
    if (status.code < 0) return;
  }
  // An empty text still gives a terminated block for the framework.
  out.reserve(1, &status);
}

void convertToWideString(const char* text, WideString& out, zuerr::Status& status) noexcept {
  if (status.code < 0) return;
  out.clear();
  if (text == nullptr || text[0] == '\0') {
    out.reserve(1, &status);
    return;
  }
  std::mbstate_t state{};
  const char* source = text;
  // With no destination mbsrtowcs only counts, returning -1 at a sequence the locale cannot
  // convert.
  const std::size_t length = std::mbsrtowcs(nullptr, &source, 0, &state);
  if (length == static_cast<std::size_t>(-1)) {
    raise(&status, zumxl::kErrorPlomarCantUseStringDueToUnknownChar,
          ZUERR_CONSTANT_SITE(zumxl::kErrorPlomarCantUseStringDueToUnknownChar));
    return;
  }
  out.resize(length, L'\0', &status);
  if (status.code < 0) return;
  // Fresh state and source pointer, since the counting pass advanced both.
  state = std::mbstate_t{};
  source = text;
  std::mbsrtowcs(out.data(), &source, length + 1, &state);
}

}  // namespace zuslid
