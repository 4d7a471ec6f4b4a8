#pragma once

#include <cstdint>

// Lenient decoding of one UTF-8 sequence at cursor, never reading at or beyond end.
// A lead byte 110xxxxx takes one following byte, 1110xxxx two, 11110xxx three; only the low
// six bits of the following bytes are used, whatever their high bits. Any other byte (ASCII,
// a stray continuation byte, 11111xxx) is a code point of its own value. A sequence cut short
// by end is decoded from the bytes that are there. Advances cursor past the bytes used;
// at end returns 0 and leaves cursor in place.
std::uint32_t decodeUtf8CodePoint(const char*& cursor, const char* end) noexcept;
// The same decoder under the name that the caseless comparison's callers know it by.
inline std::uint32_t utf8_decodeCodePoint(const char*& cursor, const char* end) noexcept {
  return decodeUtf8CodePoint(cursor, end);
}

// Result codes of validateNextUtf8CodePoint.
enum Utf8ValidationResult : int {
  kUtf8Valid = 0,
  kUtf8Truncated = 1,            // cursor at end, or the sequence runs past end
  kUtf8InvalidLead = 2,          // 10xxxxxx or 11111xxx
  kUtf8MissingContinuation = 3,  // a following byte is not 10xxxxxx
  kUtf8Overlong = 4,             // the code point fits a shorter sequence
  kUtf8OutOfRange = 5,           // above 0x10FFFF or a surrogate
};

// Strict decoding of one sequence in [cursor, end). Returns kUtf8Valid with the code point in
// out and cursor advanced; on any other result cursor and out are left as they were.
int validateNextUtf8CodePoint(const char*& cursor, const char* end, std::uint32_t& out) noexcept;
