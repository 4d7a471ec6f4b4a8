/*
 * Tests zuhtl's text conversions. appendUtf8CodePoint encodes one code point,
 * appendMultibyteAsUtf8 turns locale text into UTF-8 and reports through a Status, and
 * appendUtf8AsMultibyte returns a code. The locale-dependent tests first construct Utf8Locale,
 * which switches LC_CTYPE, and skip when C.UTF-8 is missing. Each failing conversion must leave
 * the target's earlier text as it was.
 */
#include "support/zuhtl/Utf8Text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <string>

#include "support/zuhtl/AllocationControl.h"

namespace {

using zuhtl::String;

// Runs a test body under a UTF-8 character locale and restores the previous one.
class Utf8Locale {
 public:
  // The name is copied into a std::string because the pointer setlocale returns may be overwritten
  // by the next setlocale call.
  Utf8Locale() : previous_(std::setlocale(LC_CTYPE, nullptr)) {
    // active_ stays false when the locale is unavailable, and the tests then skip.
    active_ = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  }
  ~Utf8Locale() { std::setlocale(LC_CTYPE, previous_.c_str()); }
  bool active() const { return active_; }

 private:
  std::string previous_;
  bool active_ = false;
};

std::string text(const String& s) { return std::string(s.c_str(), s.length()); }

TEST(AppendUtf8CodePoint, WritesOneToFourBytes) {
  struct Case {
    std::uint32_t codePoint;
    std::string bytes;
  };
  // The cases sit on encoding boundaries: 0x7F is the last one-byte code point, 0x80 and 0x7FF
  // bound two bytes, 0x800 and 0xFFFF bound three, and 0x1F600 needs four.
  const Case cases[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0x20AC, "\xE2\x82\xAC"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x1F600, "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePoint);
    zuerr::Status status;
    // Starting from "x" shows the bytes are appended rather than replacing the text.
    String s("x", &status);
    zuhtl::appendUtf8CodePoint(s, c.codePoint, &status);
    EXPECT_EQ(0, status.code);
    EXPECT_EQ("x" + c.bytes, text(s));
  }
}

TEST(AppendMultibyteAsUtf8, ConvertsLocaleTextAndRefusesInvalidText) {
  Utf8Locale locale;
  if (!locale.active()) GTEST_SKIP() << "no C.UTF-8 locale";
  zuerr::Status status;
  String s;
  zuhtl::appendMultibyteAsUtf8("Dev1/", s, &status);
  zuhtl::appendMultibyteAsUtf8("caf\xC3\xA9 \xE2\x82\xAC", s, &status);
  // A null or empty source appends nothing and raises nothing.
  zuhtl::appendMultibyteAsUtf8(nullptr, s, &status);
  zuhtl::appendMultibyteAsUtf8("", s, &status);
  EXPECT_EQ(0, status.code);
  EXPECT_EQ("Dev1/caf\xC3\xA9 \xE2\x82\xAC", text(s));

  // The truncated sequence fails as a whole. Even "bad " is not appended, so the append is all or
  // nothing.
  zuhtl::appendMultibyteAsUtf8("bad \xC3", s, &status);
  EXPECT_EQ(-52027, status.code);
  EXPECT_EQ("err", zuhtl_test::member(status, "error_constant"));
  EXPECT_EQ("Dev1/caf\xC3\xA9 \xE2\x82\xAC", text(s));
}

TEST(AppendMultibyteAsUtf8, AllocationFailureAppendsNothing) {
  Utf8Locale locale;
  if (!locale.active()) GTEST_SKIP() << "no C.UTF-8 locale";
  zuerr::Status status;
  // "abc" already has a 127-byte block that the converted bytes would fit. The test still expects
  // memory full, so the conversion must allocate elsewhere.
  String s("abc", &status);
  {
    zuhtl_test::FailingAllocations failing;
    zuhtl::appendMultibyteAsUtf8("caf\xC3\xA9", s, &status);
  }
  zuhtl_test::expectMemoryFull(status);
  EXPECT_EQ("abc", text(s));
}

TEST(AppendUtf8AsMultibyte, ReturnsTheCodeOfEachFailure) {
  Utf8Locale locale;
  if (!locale.active()) GTEST_SKIP() << "no C.UTF-8 locale";
  struct Case {
    const char* name;
    std::string utf8;
    bool strict;
    std::int32_t result;
    std::string appended;
  };
  // strict refuses any non-ASCII input with -52002. Otherwise valid UTF-8 passes through unchanged
  // in this locale. Overlong forms, surrogates, truncation and stray continuation bytes each give
  // -52027 and append nothing.
  const Case cases[] = {
      {"ascii", "Dev1", false, 0, "Dev1"},
      {"ascii strict", "Dev1", true, 0, "Dev1"},
      {"empty", "", false, 0, ""},
      {"non-ascii", "caf\xC3\xA9 \xF0\x9F\x98\x80", false, 0, "caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {"non-ascii strict", "caf\xC3\xA9", true, -52002, ""},
      {"overlong", "a\xC0\x80", false, -52027, ""},
      {"surrogate", "\xED\xA0\x80", false, -52027, ""},
      {"truncated at the end", "ab\xE2\x82", false, -52027, ""},
      {"stray continuation", "\x80z", false, -52027, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An exact heap copy, terminator included: no read may pass it.
    std::unique_ptr<char[]> block(new char[c.utf8.size() + 1]);
    std::memcpy(block.get(), c.utf8.c_str(), c.utf8.size() + 1);
    String target;
    EXPECT_EQ(c.result, zuhtl::appendUtf8AsMultibyte(block.get(), c.strict, target));
    EXPECT_EQ(c.appended, text(target));
  }
  String target;
  // A null source returns 0.
  EXPECT_EQ(0, zuhtl::appendUtf8AsMultibyte(nullptr, false, target));
}

TEST(AppendUtf8AsMultibyte, AllocationFailureReturnsMemoryFull) {
  Utf8Locale locale;
  if (!locale.active()) GTEST_SKIP() << "no C.UTF-8 locale";
  String target;
  zuhtl_test::FailingAllocations failing;
  // Even plain ASCII fails with -52000, and the target stays without a block.
  EXPECT_EQ(-52000, zuhtl::appendUtf8AsMultibyte("caf\xC3\xA9", false, target));
  EXPECT_EQ(-52000, zuhtl::appendUtf8AsMultibyte("plain", false, target));
  EXPECT_EQ(nullptr, target.data());
}

}  // namespace
