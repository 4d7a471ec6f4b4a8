#include <cctype>
#include <cstring>

#include "support/zuhtl/BasicString.h"

namespace zuhtl {

namespace {

// tolower of the byte, kept in the ordering of a signed char. tolower is handed the byte as
// unsigned char: a negative argument other than EOF is undefined.
int lowered(char c) noexcept { return static_cast<signed char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

int compareCaseless(const BasicString<char>& string, const char* text) noexcept {
  const std::size_t textLength = text != nullptr ? std::strlen(text) : 0;
  const std::size_t length = string.length();
  if (textLength == 0) return length != 0 ? 1 : 0;
  const char* s = string.c_str();
  const std::size_t common = length < textLength ? length : textLength;
  for (std::size_t i = 0; i < common; ++i) {
    const int a = lowered(s[i]);
    const int b = lowered(text[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  if (length == textLength) return 0;
  return length < textLength ? -1 : 1;
}

}  // namespace zuhtl
