/*
 * Tests how zusysq_zuSharedDir and zusysq_zuShared32Dir read the shared directory from a one-line
 * file. For each test, the fixture makes a temporary file with mkstemp and points the lookup at
 * it, then afterwards restores the usual file and deletes the temporary one. The content is
 * trimmed to a path, and an unreadable file gives a built-in default without an error.
 */
#include "support/zusysq/zusysq.h"
#include "support/zusysq/zusysqTesting.h"

#include "support/zuerr/Status.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

class SharedDirectoryFile : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zusysq_share_XXXXXX";
        const int fd = mkstemp(pattern);
        ASSERT_GE(fd, 0);
        close(fd);
        path_ = pattern;
        // Every query in the test reads this file instead of the usual one.
        zusysq::internal::setSharedDirectoryFileForTesting(path_.c_str());
    }
    void TearDown() override
    {
        // Passing null restores the usual file before the temporary one is removed.
        zusysq::internal::setSharedDirectoryFileForTesting(nullptr);
        std::remove(path_.c_str());
    }
    void writeFile(const std::string& content)
    {
        FILE* file = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
    }
    std::string path_;
};

TEST_F(SharedDirectoryFile, ContentIsTrimmedToThePath)
{
    struct Case {
        std::string content;
        const char* path;
    };
    // Leading and trailing whitespace, trailing slashes and trailing NULs are cut, so "\t\n
    // /opt/y//\r\n" gives "/opt/y". A file holding nothing or only whitespace gives "" with code
    // 0, not the default.
    const Case cases[] = {
        {"  /opt/x/\n", "/opt/x"},
        {"/opt/korvex/share", "/opt/korvex/share"},
        {"\t\n /opt/y//\r\n", "/opt/y"},
        {std::string("/opt/z\n\0\0", 9), "/opt/z"},
        {"", ""},
        {" \n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        writeFile(c.content);
        zuerr::Status status;
        zuhtl::BasicString<char> result;
        zusysq_zuSharedDir(result, &status);
        EXPECT_EQ(status.code, 0);
        EXPECT_STREQ(result.c_str(), c.path);

        zuhtl::BasicString<char> result32;
        // The 32-bit variant also returns the status code besides filling its result.
        EXPECT_EQ(zusysq_zuShared32Dir(result32, &status), 0);
        EXPECT_STREQ(result32.c_str(), c.path);
    }
}

TEST_F(SharedDirectoryFile, UnreadableFileGivesTheDefaultWithoutError)
{
    // Removing the file makes it unreadable, so the default is used and the status gets neither a
    // code nor JSON text.
    std::remove(path_.c_str());
    zuerr::Status status;
    zuhtl::BasicString<char> result;
    zusysq_zuSharedDir(result, &status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(status.text, nullptr);
    EXPECT_STREQ(result.c_str(), "/usr/local/korvex/share");
}

} // namespace
