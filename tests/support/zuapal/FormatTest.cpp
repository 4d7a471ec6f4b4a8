/*
 * Checks formatUnsigned, which writes an unsigned value in any base from 2 to 36 with capital
 * letters, NUL-terminates it and returns a pointer to the terminator. It also checks that
 * formatted printing goes through the default vsnprintf hook with snprintf-style truncation.
 */
#include "support/zuapal/format.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace {

using wavex4410::nZUAPAL000::formatUnsigned;

TEST(FormatUnsigned, WritesDigitsOfTheBase)
{
    struct Case {
        std::uint64_t value;
        std::uint64_t base;
        const char* text;
    };
    const Case cases[] = {
        {0, 10, "0"},
        {255, 16, "FF"},
        {1234567890, 10, "1234567890"},
        {18446744073709551615ull, 10, "18446744073709551615"},
        {5, 2, "101"},
        {35, 36, "Z"},
        {18446744073709551615ull, 2, "1111111111111111111111111111111111111111111111111111111111111111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 65 bytes hold the longest output: 64 binary digits of the maximum value plus the
        // terminator.
        char buffer[65];
        char* end = formatUnsigned(buffer, c.value, c.base);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(end, buffer + std::string(c.text).size());
        EXPECT_EQ(*end, '\0');
    }
}

// Packs the variadic arguments into a va_list, because do_vsnprintf takes one.
int printThroughPlatform(char* buffer, std::size_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int result = do_vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return result;
}

TEST(FormattedPrinting, GoesThroughTheDefaultFormatter)
{
    EXPECT_EQ(wavex4410::nZUAPAL000::vsnprintfHook, &wavex4410::nZUAPAL000::defaultVsnprintf);
    char buffer[8];
    // The full result "42-abcdefgh" is 11 characters and is reported as such, while the 8-byte
    // buffer keeps 7 of them and a NUL.
    EXPECT_EQ(printThroughPlatform(buffer, sizeof buffer, "%d-%s", 42, "abcdefgh"), 11);
    EXPECT_STREQ(buffer, "42-abcd");
}

} // namespace
