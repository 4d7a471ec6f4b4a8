/*
 * Checks that isNotWhitespace counts exactly the space and bytes 9 to 13 as whitespace, and that
 * trimLeft and trimRight each strip only that set, in place, from their own end of a string.
 */
#include "zusdo/strings/Trim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Whitespace, OnlyTheBlankAndTheBytesNineToThirteenAreWhitespace) {
  // All 256 byte values go through char, so bytes above 127 are tested as well.
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const bool whitespace = byte == ' ' || (byte >= 9 && byte <= 13);
    EXPECT_EQ(zusdo::isNotWhitespace(static_cast<char>(byte)), !whitespace);
  }
}

struct TrimCase {
  std::string text;
  std::string left;
  std::string right;
};

TEST(Trim, EachSideErasesOnlyItsOwnWhitespace) {
  const TrimCase cases[] = {
      {"", "", ""},
      {" \t\n\v\f\r", "", ""},
      {"PFI0", "PFI0", "PFI0"},
      {" \tPFI 0\r\n", "PFI 0\r\n", " \tPFI 0"},
      // Control bytes outside 9..13 and the bytes of UTF-8 sequences are kept.
      {"\x08x\x0e", "\x08x\x0e", "\x08x\x0e"},
      {"\x1f \xc3\xa9 ", "\x1f \xc3\xa9 ", "\x1f \xc3\xa9"},
      {" \xe2\x80\x83", "\xe2\x80\x83", " \xe2\x80\x83"},
      {std::string(" \0 ", 3), std::string("\0 ", 2), std::string(" \0", 2)},
  };
  for (const TrimCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Each side is trimmed on its own copy, so one result never feeds the other.
    std::string left = c.text;
    zusdo::trimLeft(left);
    EXPECT_EQ(left, c.left);
    std::string right = c.text;
    zusdo::trimRight(right);
    EXPECT_EQ(right, c.right);
  }
}

}  // namespace
