/*
 * Tests two file helpers. zusysq_readWholeFile replaces a vector's content with a file's bytes
 * plus one NUL, and zusysq_makeDirectory creates one directory level and reports whether it
 * already existed. Each failure is compared with its whole JSON elaboration: the raise site, the
 * errno behind it, and a zusysq_debug object naming the step and path. Cases that need real files
 * run under ScratchDirectory, which makes a fresh directory below /tmp for each test and removes
 * it afterwards.
 */
#include "support/zusysq/zusysq.h"

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Status.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The raise site's own members, read back so that the rest can be compared whole.
std::string siteMembers(const zuerr::Status& status, const char* constant)
{
    // The file and line are read from the status itself, so the expected texts do not depend on
    // where the raise sits in the source; the component is expected to be "zu4410api".
    std::size_t length = 0;
    const char* file = jsonz_getString(jsonz_findMember(status.jsonText(), "file"), "", &length);
    const int line = jsonz_getInt(jsonz_findMember(status.jsonText(), "line"), -1);
    return std::string("\"error_constant\":\"") + constant + "\",\"file\":\"" + std::string(file, length) +
           "\",\"line\":" + std::to_string(line) + ",\"component\":\"zu4410api\"";
}

class ScratchDirectory : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X's in place, so pattern then holds the new directory's name.
        char pattern[] = "/tmp/zusysq_files_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    // Removes the directory together with whatever the test left in it.
    void TearDown() override { std::system(("rm -rf '" + root_ + "'").c_str()); }
    // Writes content byte for byte, in binary mode, to root_/name and returns the path; a file
    // that cannot be opened fails the test, but the path is still returned.
    std::string writeFile(const char* name, const std::string& content)
    {
        const std::string path = root_ + "/" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file) {
            std::fwrite(content.data(), 1, content.size(), file);
            std::fclose(file);
        }
        return path;
    }
    std::string root_;
};

TEST_F(ScratchDirectory, ReadWholeFileAppendsOneNul)
{
    struct Case {
        const char* name;
        std::string content;
    };
    // The empty file gives a single NUL, and the embedded NUL of "binary" is kept, so the content
    // is copied by size rather than as a C string.
    const Case cases[] = {{"empty", ""}, {"text", "abc\n"}, {"binary", std::string("a\0b", 3)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeFile(c.name, c.content);
        zuerr::Status status;
        zuhtl::Vector<char> bytes;
        bytes.resize(100, 'q', &status); // a longer vector is cut to the file
        zusysq_readWholeFile(path.c_str(), bytes, &status);
        EXPECT_EQ(status.code, 0);
        EXPECT_EQ(std::string(bytes.data(), bytes.size()), c.content + std::string(1, '\0'));
    }
}

TEST_F(ScratchDirectory, ReadWholeFileOfMissingFileIsResourceNotFound)
{
    const std::string path = root_ + "/missing";
    zuerr::Status status;
    zuhtl::Vector<char> bytes;
    zusysq_readWholeFile(path.c_str(), bytes, &status);
    // The missing file is raised as zuapalerr_resourceNotFound, -52006, from errno 2 on opening.
    EXPECT_EQ(status.code, -52006);
    EXPECT_EQ(status.jsonText(),
              "{" + siteMembers(status, "zuapalerr_resourceNotFound") +
                  ",\"internal_error\":{\"api\":\"errno\",\"code\":2,\"string\":\"No such file or directory\"}"
                  ",\"zusysq_debug\":{\"desc\":\"error opening file\",\"filename\":\"" + path + "\"}}");
    // On failure the vector ends up empty.
    EXPECT_EQ(bytes.size(), 0u);
}

// A stream without a size (a pipe) must be refused, not read with a failed position
// taken as its size.
TEST(ReadWholeFile, StreamWithoutSizeIsAnOsFault)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The pipe holds three bytes, so it has content even though no size can be taken of it.
    ASSERT_EQ(write(fds[1], "abc", 3), 3);
    // Opening this path reopens the pipe's read end by name, the way a caller would pass a file.
    const std::string path = "/proc/self/fd/" + std::to_string(fds[0]);
    zuerr::Status status;
    zuhtl::Vector<char> bytes;
    zusysq_readWholeFile(path.c_str(), bytes, &status);
    close(fds[0]);
    close(fds[1]);
    // Taking the size fails with errno 29, "Illegal seek", which is raised as osFault, -52008.
    EXPECT_EQ(status.code, -52008);
    EXPECT_EQ(status.jsonText(),
              "{" + siteMembers(status, "zuapalerr_osFault") +
                  ",\"internal_error\":{\"api\":\"errno\",\"code\":29,\"string\":\"Illegal seek\"}"
                  ",\"zusysq_debug\":{\"desc\":\"couldn't get size of file\",\"filename\":\"" + path + "\"}}");
    EXPECT_EQ(bytes.size(), 0u);
}

TEST_F(ScratchDirectory, MakeDirectoryCreatesOneLevel)
{
    const std::string fresh = root_ + "/fresh";
    zuerr::Status status;
    // existed starts as true, so the test shows the call setting it to false.
    bool existed = true;
    zusysq_makeDirectory(fresh.c_str(), &status, &existed);
    EXPECT_EQ(status.code, 0);
    EXPECT_FALSE(existed);
    struct stat info;
    ASSERT_EQ(stat(fresh.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // A new directory gets owner-only permissions, 0700.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A second call on the same directory succeeds and sets existed instead of raising.
    zusysq_makeDirectory(fresh.c_str(), &status, &existed);
    EXPECT_EQ(status.code, 0);
    EXPECT_TRUE(existed);
    // The existed pointer may be null.
    zusysq_createDirectory(fresh.c_str(), &status, nullptr);
    EXPECT_EQ(status.code, 0);
}

TEST_F(ScratchDirectory, MakeDirectoryFailuresCarryTheirElaboration)
{
    const std::string plainFile = writeFile("plain", "x");
    const std::string underMissing = root_ + "/missing/child";
    const std::string underFile = plainFile + "/child";
    struct Case {
        std::string path;
        std::int32_t code;
        const char* constant;
        std::string rest;
    };
    // A plain file in the way is a name collision (errno 17). A missing parent is resourceNotFound
    // (errno 2), with no path in the debug object. A file used as the parent is an osFault (errno
    // 20).
    const Case cases[] = {
        {plainFile, -52013, "zuapalerr_objectNameCollision",
         ",\"internal_error\":{\"api\":\"errno\",\"code\":17,\"string\":\"File exists\"}"
         ",\"zusysq_debug\":{\"desc\":\"path exist but not a dir\",\"path\":\"" + plainFile + "\"}}"},
        {underMissing, -52006, "zuapalerr_resourceNotFound",
         ",\"internal_error\":{\"api\":\"errno\",\"code\":2,\"string\":\"No such file or directory\"}"
         ",\"zusysq_debug\":{\"desc\":\"parent not found\"}}"},
        {underFile, -52008, "zuapalerr_osFault",
         ",\"internal_error\":{\"api\":\"errno\",\"code\":20,\"string\":\"Not a directory\"}"
         ",\"zusysq_debug\":{\"desc\":\"mkdir failed\",\"path\":\"" + underFile + "\"}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        zuerr::Status status;
        bool existed = true;
        zusysq_makeDirectory(c.path.c_str(), &status, &existed);
        EXPECT_EQ(status.code, c.code);
        EXPECT_EQ(status.jsonText(), "{" + siteMembers(status, c.constant) + c.rest);
        // existed still holds its initial true, so a failure does not set it.
        EXPECT_TRUE(existed);
    }

    zuerr::Status failed;
    failed.setCode(-4);
    // The status already holds -4, so no directory is made; the call also accepts leaving out the
    // existed argument.
    zusysq_makeDirectory((root_ + "/skipped").c_str(), &failed);
    EXPECT_NE(access((root_ + "/skipped").c_str(), F_OK), 0);
}

} // namespace
