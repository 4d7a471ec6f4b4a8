#pragma once

#include <cctype>
#include <cstddef>
#include <string_view>

// Byte classes of the channel and index lists. Bytes of 0x80 and above belong to no class,
// so the locale cannot turn a UTF-8 byte into a blank or a name character.
namespace zuslid {

inline bool isListBlank(char c) noexcept {
  const unsigned char b = static_cast<unsigned char>(c);
  return b < 0x80 && std::isspace(b) != 0;
}

inline bool isNameCharacter(char c) noexcept {
  const unsigned char b = static_cast<unsigned char>(c);
  return b < 0x80 && (std::isalnum(b) != 0 || c == '!' || c == '_');
}

inline bool isRangeSeparator(char c) noexcept { return c == '-' || c == ':'; }

inline bool isDecimalDigit(char c) noexcept { return c >= '0' && c <= '9'; }

inline std::size_t skipListBlanks(std::string_view text, std::size_t pos) noexcept {
  while (pos < text.size() && isListBlank(text[pos])) ++pos;
  return pos;
}

}  // namespace zuslid
