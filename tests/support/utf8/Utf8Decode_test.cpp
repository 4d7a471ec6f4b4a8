/*
 * Checks two UTF-8 readers. decodeUtf8CodePoint reads one sequence leniently: it keeps the payload
 * bits of the lead byte and of whatever follower bytes lie before the end, and moves the cursor
 * past them. validateNextUtf8CodePoint returns a result code, and only on a valid sequence does it
 * write the code point and move the cursor. Every case is copied into an exactly sized heap block
 * so that a read past the end is caught, and SCOPED_TRACE names the case that failed.
 */
#include "support/utf8/Utf8Decode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// A heap block of exactly the bytes, so that AddressSanitizer sees any read past its end.
std::unique_ptr<char[]> exactBlock(const std::string& bytes) {
  // For the empty case this allocates zero bytes, so the end pointer equals the start and the
  // reader must not touch the block at all.
  std::unique_ptr<char[]> block(new char[bytes.size()]);
  std::memcpy(block.get(), bytes.data(), bytes.size());
  return block;
}

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::uint32_t codePoint;
  std::ptrdiff_t advance;
};

TEST(DecodeUtf8CodePoint, DecodesOneSequenceLenientlyAndAdvancesPastIt) {
  // Worked cut case: E2 gives payload 0x2 and 82 gives 0x02, so the result is (0x2 << 6) | 0x02 =
  // 0x82 with an advance of 2. Likewise C3 41 keeps only the low six bits of 0x41, giving (0x03 <<
  // 6) | 0x01 = 0xC1.
  const DecodeCase cases[] = {
      {"ascii", "A", 0x41, 1},
      {"two bytes", "\xC3\xA9", 0xE9, 2},
      {"three bytes", "\xE2\x82\xAC", 0x20AC, 3},
      {"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
      {"only the first sequence", "\xC3\xA9Z", 0xE9, 2},
      {"stray continuation byte", "\x80", 0x80, 1},
      {"byte 11111xxx", "\xFF", 0xFF, 1},
      {"follower high bits ignored", "\xC3\x41", 0xC1, 2},
      {"overlong taken as it is", "\xC0\x80", 0x00, 2},
      // Cut short by the end of the range: the bytes that are there, nothing beyond.
      {"three-byte cut after two", "\xE2\x82", (0x2u << 6) | 0x02, 2},
      {"four-byte cut after one", "\xF0", 0x0, 1},
      {"four-byte cut after three", "\xF0\x9F\x98", (0x1Fu << 6) | 0x18, 3},
  };
  for (const DecodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto block = exactBlock(c.bytes);
    const char* cursor = block.get();
    const char* end = block.get() + c.bytes.size();
    EXPECT_EQ(c.codePoint, decodeUtf8CodePoint(cursor, end));
    EXPECT_EQ(c.advance, cursor - block.get());
  }
}

// With the cursor already at the end, nothing is read, the result is 0 and the cursor stays where
// it is.
TEST(DecodeUtf8CodePoint, AtEndReturnsZeroAndStays) {
  const char text[] = "x";
  const char* cursor = text + 1;
  EXPECT_EQ(0u, decodeUtf8CodePoint(cursor, text + 1));
  EXPECT_EQ(text + 1, cursor);
}

struct ValidateCase {
  const char* name;
  std::string bytes;
  int result;
  std::uint32_t codePoint;  // when valid
  std::ptrdiff_t advance;   // when valid
};

TEST(ValidateNextUtf8CodePoint, ReportsEachKindOfInvalidSequenceAndLeavesCursor) {
  const ValidateCase cases[] = {
      {"ascii", "a", kUtf8Valid, 0x61, 1},
      {"euro", "\xE2\x82\xAC", kUtf8Valid, 0x20AC, 3},
      {"largest", "\xF4\x8F\xBF\xBF", kUtf8Valid, 0x10FFFF, 4},
      {"empty", "", kUtf8Truncated, 0, 0},
      {"runs past end", "\xE2\x82", kUtf8Truncated, 0, 0},
      {"stray continuation", "\x80", kUtf8InvalidLead, 0, 0},
      {"lead 11111xxx", "\xF8\x80\x80\x80\x80", kUtf8InvalidLead, 0, 0},
      {"missing continuation", "\xE2\x41\x42", kUtf8MissingContinuation, 0, 0},
      {"overlong two bytes", "\xC0\x80", kUtf8Overlong, 0, 0},
      {"overlong three bytes", "\xE0\x80\x80", kUtf8Overlong, 0, 0},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", kUtf8Overlong, 0, 0},
      {"surrogate", "\xED\xA0\x80", kUtf8OutOfRange, 0, 0},
      {"above 0x10FFFF", "\xF4\x90\x80\x80", kUtf8OutOfRange, 0, 0},
  };
  for (const ValidateCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto block = exactBlock(c.bytes);
    const char* cursor = block.get();
    // The sentinel shows that a failed validation leaves the output untouched, just as it leaves
    // the cursor untouched.
    std::uint32_t out = 0xDEADBEEF;
    EXPECT_EQ(c.result, validateNextUtf8CodePoint(cursor, block.get() + c.bytes.size(), out));
    if (c.result == kUtf8Valid) {
      EXPECT_EQ(c.codePoint, out);
      EXPECT_EQ(c.advance, cursor - block.get());
    } else {
      EXPECT_EQ(0xDEADBEEFu, out);
      EXPECT_EQ(block.get(), cursor);
    }
  }
}

}  // namespace
