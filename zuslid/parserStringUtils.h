#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/zuerr/Status.h"

// Text helpers of the DriverSetup parser. Keywords and delimiters compare byte by byte after
// tolower; tags compare with the caseless UTF-8 comparison instead (see DriverSetupParser).
// The conversions raise 0xBFFA004C ("ivierrors::ERR_BAD_OPTION_VALUE") for a text they refuse,
// return 0 then, and do nothing (returning 0) when the status already holds an error.
namespace zuslid {

// The text without leading and trailing " \t\r\n".
std::string_view trimWhitespace(std::string_view text) noexcept;

// First position at or after start where needle matches caselessly; npos when none.
std::size_t findCaseless(std::string_view text, std::string_view needle, std::size_t start = 0) noexcept;

// Whether text equals keyword caselessly (same length).
bool equalsCaseless(std::string_view text, std::string_view keyword) noexcept;

// Takes the trimmed piece from cursor up to the next delimiter (or the end) and moves the
// cursor past the delimiter. False without raising when the cursor is at the end already;
// false with 0xBFFA004C, cursor left in place, when the trimmed piece is empty.
bool extractUntil(std::string_view text, std::size_t& cursor, char delimiter, std::string_view& piece,
                  zuerr::Status* status) noexcept;

// Decimal digits only: no sign, blank or base prefix; the value must fit in 64 bits.
std::uint64_t parseUInt64(const char* text, zuerr::Status* status) noexcept;
// As parseUInt64, and at most 4294967295.
std::uint32_t parseUInt32(const char* text, zuerr::Status* status) noexcept;
// An optional "-" before parseUInt64 digits; the magnitude is at most 2^63 - 1.
std::int64_t parseInt64(const char* text, zuerr::Status* status) noexcept;
// As parseInt64, within [-2147483648, 2147483647].
std::int32_t parseInt32(const char* text, zuerr::Status* status) noexcept;
// "1", "VI_TRUE", "true" or "0", "VI_FALSE", "false", in any letter case.
bool parseBoolean(const char* text, zuerr::Status* status) noexcept;

}  // namespace zuslid
