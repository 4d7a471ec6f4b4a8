/*
 * Checks zusdbg_traceLine, zusdbg_printf and the console trace destination by capturing what they
 * write to standard error. A trace line is written only from level 4096 upward. Its fixed-width
 * prefix holds the component tag, the source file right-aligned in 32 columns and the line as four
 * digits, followed by the message and the site's suffix. Output from both functions is capped at
 * 511 characters, and a cut message still keeps its suffix.
 */
#include "support/zuapal/trace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;



TEST(TraceLine, IsWrittenFromTheThresholdOn)
{
    static const zusdbg_TraceSite site{"/src/atat/session/Session", 53, "\n"};
    struct Case {
        std::int32_t level;
        std::string line;
    };
    // 4095 is one below the threshold and writes nothing, while 0x4000 shows that higher levels
    // write too.
    const Case cases[] = {
        {4095, ""},
        {4096, "[ zu4410api|       /src/atat/session/Session|0053] stuck 1\n"},
        {0x4000, "[ zu4410api|       /src/atat/session/Session|0053] stuck 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        CaptureStderr();
        zusdbg_traceLine(c.level, site, "stuck %d", 1);
        EXPECT_EQ(GetCapturedStderr(), c.line);
    }
}

TEST(TraceLine, PrefixFieldsKeepTheirWidths)
{
    struct Case {
        const char* file;
        std::int32_t line;
        std::string expected;
    };
    const std::string fortyCharacters = "/01234567/abcdefghij/abcdefghij/abcdefgh"; // 40 characters
    const Case cases[] = {
        {"a.cpp", 7, "[ zu4410api|                           a.cpp|0007] m\n"},
        {fortyCharacters.c_str(), 12345, "[ zu4410api|" + fortyCharacters.substr(fortyCharacters.size() - 32) + "|2345] m\n"},
        {"", 0, "[ zu4410api|                                |0000] m\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const zusdbg_TraceSite site{c.file, c.line, "\n"};
        CaptureStderr();
        zusdbg_traceLine(4096, site, "m");
        EXPECT_EQ(GetCapturedStderr(), c.expected);
    }
}

TEST(TraceLine, LongMessageLosesItsEndButKeepsTheSuffix)
{
    static const zusdbg_TraceSite site{"x.cpp", 1, "\n"};
    const std::string message(600, 'm');
    CaptureStderr();
    zusdbg_traceLine(4096, site, "%s", message.c_str());
    const std::string line = GetCapturedStderr();
    // The prefix takes 51 characters and the suffix one. A 511-character total therefore leaves
    // room for 459 of the 600 message characters, at indexes 51 through 509.
    EXPECT_EQ(line.size(), 511u);
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line.substr(0, 51), "[ zu4410api|                           x.cpp|0001] ");
    EXPECT_EQ(line.find_first_not_of('m', 51), 510u);
}

TEST(TracePrintf, CutsTextTo511Characters)
{
    const std::string text(700, 't');
    CaptureStderr();
    zusdbg_printf("%s", text.c_str());
    EXPECT_EQ(GetCapturedStderr(), text.substr(0, 511));
}

TEST(ConsoleTraceDestination, WritesThroughPrintAndDescribesItself)
{
    zu4410API::nZUAPAL000::tConsoleTraceDestination destination;
    zu4410API::nZUAPAL000::iTraceDestination& asInterface = destination;
    CaptureStderr();
    // write passes its text through unformatted, so %d appears literally. writeCounted writes only
    // the first 7 characters of its argument.
    asInterface.write("%d literal ");
    asInterface.writeCounted("counted text", 7);
    EXPECT_EQ(GetCapturedStderr(), "%d literal counted");
    EXPECT_TRUE(asInterface.isEnabled());
    EXPECT_STREQ(asInterface.name(), "zusdbg_printf");

    struct Case {
        std::size_t size;
        std::string text;
    };
    // The full description is 19 characters, and the reported length of 20 counts the NUL. Each
    // buffer gets as much as fits with its NUL: 8 bytes hold 7 characters, 20 bytes hold the whole
    // text, and 1 byte holds only the NUL.
    const Case cases[] = {{8, " --dest"}, {64, " --destination apal"}, {20, " --destination apal"}, {1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        std::size_t length = 0;
        asInterface.describe(buffer, c.size, &length);
        EXPECT_EQ(std::string(buffer), c.text);
        EXPECT_EQ(length, 20u);
    }
    std::size_t length = 0;
    // With no buffer the length is still reported, so a caller can size the buffer first.
    asInterface.describe(nullptr, 8, &length);
    EXPECT_EQ(length, 20u);

    zu4410API::nZUAPAL000::tTrace trace(&destination);
    EXPECT_TRUE(trace.isEnabled());
    EXPECT_EQ(trace.getDestination(), &destination);
}

} // namespace
