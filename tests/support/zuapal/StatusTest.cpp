/*
 * Checks tStatus, a fixed-size status with a code, component, file and line. The severity rule
 * decides when setCode or merge may replace the code: a zero code takes anything non-zero, a
 * positive code gives way only to a negative one, and a negative code is never replaced.
 * structSize limits which fields are written. Site text is shortened to fit, and a status converts
 * to and from a zuerr::Status, whose JSON text carries the site.
 */
#include "support/zuapal/tStatus.h"

#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nZUAPALS100::tStatus;

TEST(PlatformStatus, NewStatusIsFullSizeAndEmpty)
{
    tStatus status;
    // A new status declares its full size of 216 bytes, with the code 0, empty strings and zero
    // line.
    EXPECT_EQ(status.structSize, 216u);
    EXPECT_EQ(status.code, 0);
    EXPECT_STREQ(status.component, "");
    EXPECT_STREQ(status.file, "");
    EXPECT_EQ(status.line, 0);
    EXPECT_EQ(status.reserved, 0);
}

TEST(PlatformStatus, SeverityRuleDecidesWhetherCodeIsTaken)
{
    struct Case {
        std::int64_t present;
        std::int64_t next;
        bool taken;
    };
    // Traced rule: 0 then 5 is taken and 5 then -7 is taken, but 5 then 7, -5 then -7, and
    // anything then 0 are refused.
    const Case cases[] = {
        {0, 0, false},  {0, 5, true},    {0, -5, true},  {5, 0, false},  {5, 7, false},
        {5, -7, true},  {-5, 0, false},  {-5, 7, false}, {-5, -7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.present) + " then " + std::to_string(c.next));
        tStatus status;
        status.code = c.present;
        EXPECT_EQ(status.setCode(c.next, "comp", "file.cpp", 3), c.taken);
        EXPECT_EQ(status.code, c.taken ? c.next : c.present);
        EXPECT_STREQ(status.component, c.taken ? "comp" : "");
    }
}

TEST(PlatformStatus, ShortStatusCarriesTheCodeOnly)
{
    tStatus status;
    // A declared size of 200 is too small for the site fields, so only the code is written.
    status.structSize = 200;
    EXPECT_TRUE(status.setCode(-52005, "wavex4410", "file.cpp", 12));
    EXPECT_EQ(status.code, -52005);
    EXPECT_STREQ(status.component, "");
    EXPECT_STREQ(status.file, "");
    EXPECT_EQ(status.line, 0);
}

TEST(PlatformStatus, SiteFieldsAreCutToTheirRoom)
{
    const std::string head(49, 'h');
    const std::string tail(49, 't');
    // 150 characters are stored as the first 49, "..", and the last 49, making 100. A
    // 101-character path keeps 49, "..", and 48 plus "z".
    const std::string longPath = head + std::string(52, 'm') + tail; // 150 characters
    const std::string exact(100, 'e');
    struct Case {
        std::string component;
        std::string file;
        std::string storedComponent;
        std::string storedFile;
    };
    // The component is cut as well: "wavex4410_aux" is stored as "wavex4410". setCode also resets
    // reserved to 0.
    const Case cases[] = {
        {"wavex4410_aux", "a.cpp", "wavex4410", "a.cpp"},
        {"zu4410api", longPath, "zu4410api", head + ".." + tail},
        {"", exact, "", exact},
        {"x", exact + "z", "x", std::string(49, 'e') + ".." + std::string(48, 'e') + "z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        tStatus status;
        status.reserved = 9;
        ASSERT_TRUE(status.setCode(-1, c.component.c_str(), c.file.c_str(), 77));
        EXPECT_EQ(status.component, c.storedComponent);
        EXPECT_EQ(status.file, c.storedFile);
        EXPECT_EQ(status.line, 77);
        EXPECT_EQ(status.reserved, 0);
    }
}

TEST(PlatformStatus, MergeTakesCodeAndSiteByTheSeverityRule)
{
    tStatus source;
    source.setCode(-52008, "wavex4410", "bus.cpp", 10);
    tStatus target;
    target.setCode(3, "zu4410api", "warn.cpp", 1);
    // The error replaces the warning and brings its file and line with it. The later error at 795
    // is refused and the site is kept.
    EXPECT_TRUE(target.merge(source));
    EXPECT_EQ(target.code, -52008);
    EXPECT_STREQ(target.file, "bus.cpp");
    EXPECT_EQ(target.line, 10);

    tStatus later;
    later.setCode(-1, "other", "other.cpp", 2);
    EXPECT_FALSE(target.merge(later));
    EXPECT_STREQ(target.file, "bus.cpp");

    tStatus shortSource;
    // A source of size 100 carries only its code into the merge.
    shortSource.structSize = 100;
    shortSource.code = -7;
    tStatus fresh;
    EXPECT_TRUE(fresh.merge(shortSource));
    EXPECT_EQ(fresh.code, -7);
    EXPECT_STREQ(fresh.file, "");
}

TEST(PlatformStatus, ImportReadsTheSiteOfTheRecordsElaboration)
{
    zuerr::Status record;
    record.setCode(-52005);
    // The doubled backslash in the JSON decodes to a single one, and the component is cut as
    // setCode cuts it.
    record.setJson("{\"error_constant\":\"x\",\"file\":\"/src/a\\\\b.cpp\",\"line\":42,\"component\":\"wavex4410_aux\"}");
    tStatus status;
    status.importFrom(record);
    EXPECT_EQ(status.code, -52005);
    EXPECT_STREQ(status.component, "wavex4410");
    EXPECT_STREQ(status.file, "/src/a\\b.cpp");
    EXPECT_EQ(status.line, 42);
}

TEST(PlatformStatus, ImportKeepsTheEndOfALongFileAndSkipsSuccess)
{
    const std::string path = "/" + std::string(120, 'd') + "/end.cpp";
    zuerr::Status record;
    record.setCode(-3);
    record.setJson(("{\"file\":\"" + path + "\"}").c_str());
    tStatus status;
    status.importFrom(record);
    EXPECT_EQ(status.code, -3);
    EXPECT_EQ(std::string(status.file), path.substr(path.size() - 100));
    EXPECT_STREQ(status.component, "");
    EXPECT_EQ(status.line, 0);

    zuerr::Status success;
    success.setJson("{\"file\":\"x\"}");
    tStatus untouched;
    // A record with code 0 imports nothing, even when it has JSON.
    untouched.importFrom(success);
    EXPECT_EQ(untouched.code, 0);
    EXPECT_STREQ(untouched.file, "");
}

// The cut of a long path is made in the decoded text: it never starts inside an escape or a
// UTF-8 sequence.
TEST(PlatformStatus, ImportCutsALongPathAfterDecodingIt)
{
    // "/" + n times U+00E9 written as an escape + "x.cpp": 6 bytes an escape, 2 once decoded.
    auto escapedPath = [](int n) {
        // Case 1: 1 + 40 × 6 + 5 = 246 bytes, which decode to 1 + 80 + 5 = 86. Case 2 decodes to
        // 146, and dropping 46 'a' leaves 14. Case 3 decodes to 126: the last 100 would start at
        // byte 26, the second byte of the thirteenth accent, so the cut moves one byte on and
        // keeps 47 accents and "x.cpp", 99 bytes.
        std::string text = "/";
        for (int i = 0; i < n; ++i)
            text += "\\u00e9";
        return text + "x.cpp";
    };
    auto accents = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "\xC3\xA9";
        return text;
    };
    const struct {
        std::string escaped;
        std::string expected;
    } cases[] = {
        // 246 bytes written, 86 decoded: kept whole.
        {escapedPath(40), "/" + accents(40) + "x.cpp"},
        // 146 decoded: the last 100.
        {std::string(60, 'a') + escapedPath(40), std::string(14, 'a') + "/" + accents(40) + "x.cpp"},
        // 126 decoded: the last 100 would start on the second byte of an accent.
        {escapedPath(60), accents(47) + "x.cpp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escaped);
        zuerr::Status record;
        record.setCode(-3);
        record.setJson(("{\"file\":\"" + c.escaped + "\"}").c_str());
        tStatus status;
        status.importFrom(record);
        EXPECT_EQ(std::string(status.file), c.expected);
    }
}

TEST(PlatformStatus, ExportWritesANewErrorWithItsSite)
{
    tStatus status;
    status.setCode(-52000, "wavex4410", "memory.cpp", 12);
    zuerr::Status record;
    // The record receives the code and a JSON object with file, line and component.
    status.exportTo(record);
    EXPECT_EQ(record.code, -52000);
    EXPECT_STREQ(record.jsonText(), "{\"file\":\"memory.cpp\",\"line\":12,\"component\":\"wavex4410\"}");
}

TEST(PlatformStatus, ExportOfACodeTheRecordKeepsWritesNothing)
{
    tStatus status;
    status.setCode(-52000, "wavex4410", "memory.cpp", 12);
    zuerr::Status record;
    record.setCode(-52000);
    record.setJson("{\"mine\":1}");
    // The record already holds the same code, so its own JSON is kept. Exporting success leaves
    // the record's code 0 and its text null.
    status.exportTo(record);
    EXPECT_STREQ(record.jsonText(), "{\"mine\":1}");

    tStatus success;
    zuerr::Status clean;
    success.exportTo(clean);
    EXPECT_EQ(clean.code, 0);
    EXPECT_EQ(clean.text, nullptr);
}

TEST(PlatformStatus, MergeIntoWritesWhatTheDeclaredSizeCarries)
{
    {
        SCOPED_TRACE("size 215");
        tStatus status;
        status.setCode(-9, "comp", "f.cpp", 1);
        // One byte short of the full size, the site is not carried; the code is, with an empty
        // JSON object.
        status.structSize = 215;
        zuerr::Status record;
        EXPECT_TRUE(status.mergeInto(record));
        EXPECT_EQ(record.code, -9);
        EXPECT_STREQ(record.jsonText(), "{}");
    }
    {
        SCOPED_TRACE("component only");
        tStatus status;
        status.setCode(-9, "comp", "", 1);
        zuerr::Status record;
        EXPECT_TRUE(status.mergeInto(record));
        // With an empty file, the file and the line are both left out of the JSON.
        EXPECT_STREQ(record.jsonText(), "{\"component\":\"comp\"}");
    }
    {
        SCOPED_TRACE("full");
        tStatus status;
        status.setCode(-9, "comp", "f.cpp", 4294967297ull);
        zuerr::Status record;
        record.setCode(2);
        EXPECT_TRUE(status.mergeInto(record));
        EXPECT_EQ(record.code, -9);
        EXPECT_STREQ(record.jsonText(), "{\"file\":\"f.cpp\",\"line\":1,\"component\":\"comp\"}");
    }
    {
        SCOPED_TRACE("code 0");
        tStatus status;
        zuerr::Status record;
        record.setCode(4);
        // A status with code 0 still reports true and leaves the record's code 4.
        EXPECT_TRUE(status.mergeInto(record));
        EXPECT_EQ(record.code, 4);
    }
}

TEST(PlatformStatus, ThrowIfErrorThrowsErrorsOnly)
{
    tStatus warning;
    warning.setCode(5, "comp", "f.cpp", 1);
    // A positive code is a warning and throws nothing.
    EXPECT_NO_THROW(warning.throwIfError());

    tStatus error;
    error.setCode(-52006, "wavex4410", "dir.cpp", 8);
    try {
        error.throwIfError();
        FAIL() << "no exception";
    } catch (const zuerr::Exception& e) {
        EXPECT_EQ(e.status.code, -52006);
        // The exception carries the code, and what() gives the site as JSON. The status keeps its
        // code after the throw.
        EXPECT_STREQ(e.what(), "{\"file\":\"dir.cpp\",\"line\":8,\"component\":\"wavex4410\"}");
    }
    EXPECT_EQ(error.code, -52006);
}

} // namespace
