/*
 * Text helpers for the DriverSetup parser: trimming, caseless search and comparison,
 * delimiter-driven splitting and strict decimal conversions. The signed and 32-bit parsers build
 * on parseUInt64 and convertDigits, then narrow, so every number goes through the same digit check
 * and overflow test.
 */
#include "zuslid/parserStringUtils.h"

#include <cctype>
#include <cstring>
#include <limits>

#include "zuslid/RaiseHelpers.h"
#include "zuslid/SlidErrors.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {
namespace {

bool isTrimmed(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The unsigned char cast keeps bytes above 0x7F within the range std::tolower accepts.
char lower(char c) noexcept { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Digits only, into value; false for anything else or a value beyond 64 bits.
bool convertDigits(std::string_view text, std::uint64_t& value) noexcept {
  // An empty text is refused rather than read as 0.
  if (text.empty()) return false;
  std::uint64_t result = 0;
  for (char c : text) {
    if (!isDigit(c)) return false;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Overflow test before multiplying: with result 1844674407370955161, digit 5 still fits (the
    // 64-bit maximum) but digit 6 is refused.
    if (result > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
    result = result * 10 + digit;
  }
  value = result;
  return true;
}

}  // namespace

std::string_view trimWhitespace(std::string_view text) noexcept {
  std::size_t first = 0;
  while (first < text.size() && isTrimmed(text[first])) ++first;
  // With last > first in the next loop, an all-blank text stops at first and yields an empty view.
  std::size_t last = text.size();
  while (last > first && isTrimmed(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::size_t findCaseless(std::string_view text, std::string_view needle, std::size_t start) noexcept {
  // Checked this way round so text.size() - start cannot underflow; an empty needle matches at
  // start.
  if (start > text.size() || needle.size() > text.size() - start) return std::string_view::npos;
  for (std::size_t pos = start; pos + needle.size() <= text.size(); ++pos) {
    if (equalsCaseless(text.substr(pos, needle.size()), needle)) return pos;
  }
  return std::string_view::npos;
}

bool equalsCaseless(std::string_view text, std::string_view keyword) noexcept {
  if (text.size() != keyword.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (lower(text[i]) != lower(keyword[i])) return false;
  }
  return true;
}

bool extractUntil(std::string_view text, std::size_t& cursor, char delimiter, std::string_view& piece,
                  zuerr::Status* status) noexcept {
  // Cleared first so every false return leaves an empty piece.
  piece = std::string_view();
  if (cursor >= text.size()) return false;
  const std::size_t delimiterPos = text.find(delimiter, cursor);
  const bool delimited = delimiterPos != std::string_view::npos;
  const std::size_t pieceEnd = delimited ? delimiterPos : text.size();
  const std::string_view trimmed = trimWhitespace(text.substr(cursor, pieceEnd - cursor));
  // Example: in "a,,b" the second call finds the comma at the cursor, so the piece is empty and
  // the cursor stays at 2.
  if (trimmed.empty()) {
    raise(status, ivierrors::ERR_BAD_OPTION_VALUE, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE));
    return false;
  }
  piece = trimmed;
  // Without a delimiter the cursor moves to the end, so the next call returns false without
  // raising.
  cursor = delimited ? delimiterPos + 1 : text.size();
  return true;
}

std::uint64_t parseUInt64(const char* text, zuerr::Status* status) noexcept {
  if (statusBlocks(status)) return 0;
  std::uint64_t value = 0;
  if (!convertDigits(viewOf(text), value)) {
    raise(status, ivierrors::ERR_BAD_OPTION_VALUE, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE));
    return 0;
  }
  return value;
}

std::uint32_t parseUInt32(const char* text, zuerr::Status* status) noexcept {
  if (statusBlocks(status)) return 0;
  const std::uint64_t value = parseUInt64(text, status);
  // A failure already raised by parseUInt64 passes through unchanged.
  if (status->code < 0) return 0;
  if (value > std::numeric_limits<std::uint32_t>::max()) {
    raise(status, ivierrors::ERR_BAD_OPTION_VALUE, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE));
    return 0;
  }
  return static_cast<std::uint32_t>(value);
}

std::int64_t parseInt64(const char* text, zuerr::Status* status) noexcept {
  if (statusBlocks(status)) return 0;
  const std::string_view view = viewOf(text);
  // Only a leading '-' is taken; '+' fails the digit check.
  const bool negative = !view.empty() && view.front() == '-';
  std::uint64_t magnitude = 0;
  // Example: "-9223372036854775807" is the lowest accepted; "-9223372036854775808" has a magnitude
  // of 2^63 and is refused.
  if (!convertDigits(negative ? view.substr(1) : view, magnitude) ||
      magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    raise(status, ivierrors::ERR_BAD_OPTION_VALUE, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE));
    return 0;
  }
  const std::int64_t value = static_cast<std::int64_t>(magnitude);
  // Negation cannot overflow because the magnitude is at most 2^63 - 1.
  return negative ? -value : value;
}

std::int32_t parseInt32(const char* text, zuerr::Status* status) noexcept {
  if (statusBlocks(status)) return 0;
  const std::int64_t value = parseInt64(text, status);
  if (status->code < 0) return 0;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    raise(status, ivierrors::ERR_BAD_OPTION_VALUE, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE));
    return 0;
  }
  return static_cast<std::int32_t>(value);
}

bool parseBoolean(const char* text, zuerr::Status* status) noexcept {
  if (statusBlocks(status)) return false;
  const std::string_view view = viewOf(text);
  // "1" and "0" compare exactly and the words caselessly; a blank around any of them is refused.
  if (view == "1" || equalsCaseless(view, "VI_TRUE") || equalsCaseless(view, "true")) return true;
  if (view == "0" || equalsCaseless(view, "VI_FALSE") || equalsCaseless(view, "false")) return false;
  raise(status, ivierrors::ERR_BAD_OPTION_VALUE, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE));
  return false;
}

}  // namespace zuslid
