// The directory table is made once per process, so every case runs in a child
// process of its own with the relocation stand-in set up as the case needs.

#include "support/zusysq/zusysq.h"
#include "support/zusysq/zusysqTesting.h"

#include "support/zuerr/Status.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

// Runs work in a forked child and returns the text it produced.
std::string inChildProcess(const std::function<std::string()>& work)
{
    // The child's text comes back through this pipe. The parent closes its copy of the write end
    // before reading, because otherwise read would not return 0 after the child exits.
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::string text = work();
        ssize_t written = write(fds[1], text.data(), text.size());
        (void)written;
        close(fds[1]);
        // _exit ends the child without running the exit handlers and static destructors inherited
        // from the parent's test program.
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buffer[512];
    ssize_t got;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int childStatus = 0;
    // A child that crashes or exits with a nonzero code fails the test, whatever text it wrote.
    waitpid(child, &childStatus, 0);
    EXPECT_TRUE(WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0);
    return text;
}

using Query = void (*)(zuhtl::BasicString<char>&, zuerr::Status*);

// "<code> <path>" for each of the three table queries, asked twice.
std::string queryAll()
{
    const Query queries[] = {zusysq_sharedStateDir, zusysq_dataRootDir, zusysq_multiarchLibDir};
    std::string report;
    // The second round shows that the answers, failed ones included, stay the same once the table
    // has been made.
    for (int round = 0; round < 2; ++round) {
        for (Query query : queries) {
            zuerr::Status status;
            // The result starts as "unchanged", so a query that leaves it can be told from one
            // that empties it.
            zuhtl::BasicString<char> result("unchanged", &status);
            query(result, &status);
            report += std::to_string(status.code) + " " + result.c_str() + "\n";
        }
    }
    return report;
}

// One child-process case: library, relocate, fail and unterminated are each left alone when null,
// and report is the expected queryAll text.
struct RelocationCase {
    const char* what;
    const char* library; // null: the library name the product loads
    // Value for ZURELOCATIONS_RELOCATE: "name=path" pairs separated by ';'.
    const char* relocate;
    // Value for ZURELOCATIONS_FAIL: the directory name for which relocation reports an error.
    const char* fail;
    // Value for ZURELOCATIONS_UNTERMINATED: the directory whose answer comes back without a
    // terminator.
    const char* unterminated;
    std::string report;
};

// Every expected report covers both rounds of queryAll, which repeat each other.
std::string twice(const std::string& text)
{
    return text + text;
}

class DirectoryTable : public testing::TestWithParam<RelocationCase> {};

TEST_P(DirectoryTable, AnswersFromDefaultsAndRelocation)
{
    const RelocationCase& c = GetParam();
    const std::string report = inChildProcess([&c] {
        if (c.library)
            zusysq::internal::setRelocationLibraryForTesting(c.library);
        if (c.relocate)
            setenv("ZURELOCATIONS_RELOCATE", c.relocate, 1);
        if (c.fail)
            setenv("ZURELOCATIONS_FAIL", c.fail, 1);
        if (c.unterminated)
            setenv("ZURELOCATIONS_UNTERMINATED", c.unterminated, 1);
        return queryAll();
    });
    EXPECT_EQ(report, c.report);
}

// The three answers without relocation, in queryAll's order: shared state, data root, multiarch
// library.
const std::string kDefaults = "0 /var/lib\n0 /usr/share\n0 /usr/lib/x86_64-linux-gnu\n";

// When the library is absent, the relocate variable changes nothing. A failure for "bindir", which
// is not one of the queried names, still fails all three queries with -52006 in both rounds and
// leaves "unchanged". An unterminated data-root answer is kept to 254 'x' characters.
INSTANTIATE_TEST_SUITE_P(
    Relocation, DirectoryTable,
    testing::Values(
        RelocationCase{"library not installed", nullptr, nullptr, nullptr, nullptr, twice(kDefaults)},
        RelocationCase{"library absent", "/nonexistent/libzurelocations.so.0", "sharedstatedir=/x", nullptr,
                       nullptr, twice(kDefaults)},
        RelocationCase{"nothing relocated", ZU_RELOCATIONS_LIBRARY, nullptr, nullptr, nullptr, twice(kDefaults)},
        RelocationCase{"two relocated", ZU_RELOCATIONS_LIBRARY, "sharedstatedir=/opt/state;datarootdir=/opt/share",
                       nullptr, nullptr,
                       twice("0 /opt/state\n0 /opt/share\n0 /usr/lib/x86_64-linux-gnu\n")},
        RelocationCase{"relocation reports an error", ZU_RELOCATIONS_LIBRARY, "sharedstatedir=/opt/state",
                       "bindir", nullptr, twice("-52006 unchanged\n-52006 unchanged\n-52006 unchanged\n")},
        RelocationCase{"answer without terminator", ZU_RELOCATIONS_LIBRARY, nullptr, nullptr, "datarootdir",
                       twice("0 /var/lib\n0 " + std::string(254, 'x') + "\n0 /usr/lib/x86_64-linux-gnu\n")}),
    [](const testing::TestParamInfo<RelocationCase>& info) {
        // Test names may hold only letters, digits and '_', so every other character becomes '_':
        // "library not installed" gives "library_not_installed".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// "<shared directory> <code of the data-root query>", with the relocation stand-in answering
// as the variables say (null: unset).
std::string sharedDirectoryWith(const char* library, const char* relocate, const char* fail)
{
    return inChildProcess([=] {
        zusysq::internal::setRelocationLibraryForTesting(library);
        // Each variable is either set or removed, so a value inherited from the environment cannot
        // answer in place of the case's.
        const std::pair<const char*, const char*> variables[] = {
            {"ZURELOCATIONS_RELOCATE", relocate}, {"ZURELOCATIONS_FAIL", fail}, {"ZURELOCATIONS_UNTERMINATED", nullptr}};
        for (const auto& [name, value] : variables) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        // One status is shared by both queries, so the code reported is the one left after both
        // the shared-directory and the data-root query.
        zuerr::Status status;
        zuhtl::BasicString<char> shared;
        zusysq_zuSharedDir(shared, &status);
        zuhtl::BasicString<char> dataRoot;
        zusysq_dataRootDir(dataRoot, &status);
        return std::string(shared.c_str()) + " " + std::to_string(status.code);
    });
}

TEST(SharedDirectory, TheRelocationLibraryMayNameIt)
{
    // Without the relocation library: the machine's file, or the default.
    const std::string unrelocated = sharedDirectoryWith("/nonexistent/libzurelocations.so.0", nullptr, nullptr);
    // The library path does not exist, so nothing is relocated and the report must end in " 0".
    ASSERT_EQ(unrelocated.substr(unrelocated.size() - 2), " 0");
    // This is whatever the machine's shared-directory file or the default gives; the cases compare
    // against it instead of a fixed path.
    const std::string machines = unrelocated.substr(0, unrelocated.size() - 2);
    struct Case {
        const char* what;
        const char* relocate;
        const char* fail;
        std::string report;
    };
    // Only a "zushareddir" entry relocates the shared directory. A datarootdir entry alone leaves
    // the machine's answer, and a failing zushareddir relocation also falls back to it while the
    // status carries -52006.
    const Case cases[] = {
        {"relocated", "datarootdir=/opt/share;zushareddir=/opt/korvex/share", nullptr, "/opt/korvex/share 0"},
        {"other directories relocated only", "datarootdir=/opt/share", nullptr, machines + " 0"},
        {"its relocation fails", "zushareddir=/opt/korvex/share", "zushareddir", machines + " -52006"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sharedDirectoryWith(ZU_RELOCATIONS_LIBRARY, c.relocate, c.fail), c.report);
    }
}

TEST(DirectoryQueries, NegativeStatusLeavesTheResult)
{
    const Query queries[] = {zusysq_sharedStateDir, zusysq_dataRootDir, zusysq_multiarchLibDir,
                             zusysq_zuSharedDir,    zusysq_commonAppDataDir, zusysq_tempDir};
    for (Query query : queries) {
        zuerr::Status fresh;
        zuhtl::BasicString<char> result("kept", &fresh);
        zuerr::Status status;
        // With the status already negative, each query is expected to leave both result and code
        // untouched.
        status.setCode(-9);
        query(result, &status);
        EXPECT_STREQ(result.c_str(), "kept");
        EXPECT_EQ(status.code, -9);
    }
    zuerr::Status status;
    status.setCode(-9);
    zuhtl::BasicString<char> result;
    // zusysq_zuShared32Dir also returns the status code, which is still -9.
    EXPECT_EQ(zusysq_zuShared32Dir(result, &status), -9);
}

TEST(DirectoryQueries, FixedAndEnvironmentDirectories)
{
    zuerr::Status status;
    zuhtl::BasicString<char> result;
    zusysq_commonAppDataDir(result, &status);
    EXPECT_STREQ(result.c_str(), "/var/local/korvex");

    // getenv's pointer can be invalidated by later setenv calls, so the value is copied before
    // TMPDIR changes and is restored from the copy.
    const char* saved = std::getenv("TMPDIR");
    const std::string savedValue = saved ? saved : "";
    struct Case {
        const char* tmpdir; // null: unset
        const char* result;
    };
    // An unset TMPDIR gives "/tmp", while a set one is used as it stands, even when empty.
    const Case cases[] = {{nullptr, "/tmp"}, {"", ""}, {"/scratch/t", "/scratch/t"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        if (c.tmpdir)
            setenv("TMPDIR", c.tmpdir, 1);
        else
            unsetenv("TMPDIR");
        zusysq_tempDir(result, &status);
        EXPECT_STREQ(result.c_str(), c.result);
    }
    if (saved)
        setenv("TMPDIR", savedValue.c_str(), 1);
    else
        unsetenv("TMPDIR");
    // status is shared by all four queries and is still 0, so none of them raised.
    EXPECT_EQ(status.code, 0);
}

} // namespace
