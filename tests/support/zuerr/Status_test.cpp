/*
 * Tests zuerr::Status, a result code with a growable JSON elaboration buffer. A raise writes the
 * site's members error_constant, file, line and component in that order. The raise is taken only
 * under the merge rule: a success takes any nonzero code, a warning yields only to an error, and
 * an error is never replaced. The default callback starts the buffer at 512 bytes, grows it in
 * powers of two and ends it with a 'J' sentinel byte. Copy, merge and move pass codes and text
 * between records. GrowBudget makes allocations fail, showing that a failed growth keeps the code
 * and drops only what did not fit.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/GrowBudget.h"
#include "support/zuerr/Status.h"

namespace {

// Two raise sites with different components; textA and textB are the elaborations they write.
const zuerr::ErrorConstantSite siteA{{"src/a.cpp", 10, "zu4410api"}, "zuapalerr_invalidParameter"};
const zuerr::ErrorConstantSite siteB{{"src/b.cpp", 20, "wavex4410"}, "errors::otherError"};
const char* const textA =
    R"({"error_constant":"zuapalerr_invalidParameter","file":"src/a.cpp","line":10,"component":"zu4410api"})";
const char* const textB =
    R"({"error_constant":"errors::otherError","file":"src/b.cpp","line":20,"component":"wavex4410"})";

// A record that holds code with siteA's elaboration (none for 0).
void prepare(zuerr::Status& record, std::int32_t code) {
    if (code != 0) {
        ASSERT_TRUE(record.setCodeWithConstant(code, siteA));
    }
}

TEST(Status, RaiseWritesTheSiteMembersInOrderIntoA512ByteBuffer) {
    zuerr::Status record;
    bool complete = false;
    // complete reports whether every member was written, and the return value says whether the
    // code was taken.
    EXPECT_TRUE(record.setCodeWithConstant(-52005, siteA, &complete));
    EXPECT_TRUE(complete);
    EXPECT_EQ(record.code, -52005);
    ASSERT_EQ(record.capacity, 512u);
    EXPECT_STREQ(record.text, textA);
    // The last byte of the 512-byte buffer holds the 'J' sentinel and the byte before it a NUL, so
    // the text can never run into the sentinel.
    EXPECT_EQ(record.text[511], 'J');
    EXPECT_EQ(record.text[510], '\0');
}

TEST(Status, SiteMembersDependOnTheRaiseAndTheComponent) {
    const zuerr::SourceSite noComponent{"x.cpp", 7, nullptr};
    const zuerr::ErrorConstantSite constantNoComponent{{"x.cpp", -1, nullptr}, "K"};
    zuerr::Status location;
    // A location raise writes no error_constant, and a null component leaves the component member
    // out. A line of -1 is written as it stands.
    EXPECT_TRUE(location.setCodeWithLocation(3, noComponent));
    EXPECT_STREQ(location.text, R"({"file":"x.cpp","line":7})");

    zuerr::Status constant;
    EXPECT_TRUE(constant.setCodeWithConstant(-1, constantNoComponent));
    EXPECT_STREQ(constant.text, R"({"error_constant":"K","file":"x.cpp","line":-1})");

    zuerr::Status withComponent;
    // siteB carries an error constant, but setCodeWithLocation writes only its location members.
    EXPECT_TRUE(withComponent.setCodeWithLocation(-1, siteB));
    EXPECT_STREQ(withComponent.text, R"({"file":"src/b.cpp","line":20,"component":"wavex4410"})");
}

TEST(Status, MergeRuleTakesTheFirstErrorAndLetsAnErrorReplaceAWarning) {
    // Each row gives the code held, the code raised and whether the raise is taken. A zero raise
    // is never taken, 5 then 7 keeps the first warning, and -3 is not replaced by anything.
    const struct {
        std::int32_t current;
        std::int32_t raised;
        bool taken;
    } cases[] = {
        {0, 0, false},   {0, 5, true},    {0, -3, true},   {5, 7, false}, {5, -3, true},
        {5, 0, false},   {-3, -4, false}, {-3, 5, false},  {-3, 0, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.current) + " then " + std::to_string(test.raised));
        zuerr::Status record;
        prepare(record, test.current);
        EXPECT_EQ(record.setCodeWithConstant(test.raised, siteB), test.taken);
        EXPECT_EQ(record.code, test.taken ? test.raised : test.current);
        // A taken raise replaces the whole elaboration; one not taken leaves it alone.
        const char* expected = test.taken ? textB : test.current != 0 ? textA : "{}";
        EXPECT_STREQ(record.jsonText(), expected);
        // A raise that is not taken on a clean record allocates no buffer, and jsonText shows {}
        // for it.
        if (test.current == 0 && !test.taken) {
            EXPECT_EQ(record.text, nullptr);
        }
    }
}

TEST(Status, SetCodeResetsAnExistingBufferWithoutAllocatingOne) {
    zuerr::Status fresh;
    // A fresh record only stores the code and gets no buffer.
    EXPECT_TRUE(fresh.setCode(4));
    EXPECT_EQ(fresh.text, nullptr);
    EXPECT_EQ(fresh.capacity, 0u);

    zuerr::Status warned;
    prepare(warned, 4);
    EXPECT_TRUE(warned.setCode(-4));
    // An existing buffer is reset to an empty object rather than freed, and it keeps its 512
    // bytes.
    EXPECT_STREQ(warned.text, "{}");
    EXPECT_EQ(warned.capacity, 512u);
}

TEST(Status, FailedAllocationsKeepTheCodeAndTheMembersAlreadyWritten) {
    {
        // With no growth allowed, the code is still taken and the call returns true, but complete
        // is false and there is no buffer.
        GrowBudget budget(0);
        zuerr::Status record(&GrowBudget::grow);
        bool complete = true;
        EXPECT_TRUE(record.setCodeWithConstant(-52000, siteA, &complete));
        EXPECT_FALSE(complete);
        EXPECT_EQ(record.code, -52000);
        EXPECT_EQ(record.text, nullptr);
        EXPECT_EQ(record.capacity, 0u);
    }
    {
        // The first buffer is made, the growth that the long file path needs is not.
        GrowBudget budget(1);
        const std::string longPath(600, 'p');
        const zuerr::ErrorConstantSite site{{longPath.c_str(), 1, "c"}, "K"};
        zuerr::Status record(&GrowBudget::grow);
        bool complete = true;
        EXPECT_TRUE(record.setCodeWithConstant(-1, site, &complete));
        EXPECT_FALSE(complete);
        EXPECT_EQ(record.capacity, 512u);
        // Only error_constant fit. The 600-character file needed a second growth, so the file
        // member and everything after it are missing.
        EXPECT_STREQ(record.text, R"({"error_constant":"K"})");
    }
}

TEST(Status, DefaultGrowRoundsUpToPowersOfTwoAndNeverShrinks) {
    // Each row starts from a buffer of the given size (0 for none) and requests a size. Requests
    // round up to a power of two of at least 512, and a smaller request keeps the current size.
    // 0x80000000 is refused, and a request of 0 frees the buffer. For example, 4097 exceeds 4096,
    // so the buffer becomes 8192.
    const struct {
        std::uint32_t start;  // 0: no buffer
        std::uint32_t request;
        bool grown;
        std::uint32_t capacity;
    } cases[] = {
        {0, 4, true, 512},         {0, 512, true, 512},     {0, 513, true, 1024},
        {512, 600, true, 1024},    {1024, 512, true, 1024}, {512, 4097, true, 8192},
        {0, 0x80000000u, false, 0}, {512, 0, true, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.start) + " -> " + std::to_string(test.request));
        zuerr::Status record;
        if (test.start != 0) {
            ASSERT_TRUE(zuerr::Status::defaultGrow(&record, test.start));
            ASSERT_NE(record.setJson(R"({"kept":true})"), nullptr);
        }
        EXPECT_EQ(zuerr::Status::defaultGrow(&record, test.request), test.grown);
        EXPECT_EQ(record.capacity, test.capacity);
        if (test.capacity == 0) {
            EXPECT_EQ(record.text, nullptr);
            continue;
        }
        // Growing keeps the existing text, and a new buffer starts as {}.
        EXPECT_STREQ(record.text, test.start != 0 ? R"({"kept":true})" : "{}");
        // Every buffer, whether new or grown, ends with the 'J' sentinel.
        EXPECT_EQ(record.text[record.capacity - 1], 'J');
    }
}

TEST(Status, GrowAndRelocateDoublesAndKeepsTheCursorOnItsCharacter) {
    zuerr::Status record;
    // setJson returns a cursor on the root object's closing brace, which is index 6 in {"a":1}.
    char* root = record.setJson(R"({"a":1})");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(record.capacity, 512u);
    // The capacity doubles, and the returned cursor sits at the same offset in the new buffer,
    // still on the brace.
    char* moved = record.growAndRelocate(root);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(record.capacity, 1024u);
    EXPECT_EQ(moved, record.text + 6);
    EXPECT_EQ(*moved, '}');
    EXPECT_EQ(moved, record.rootCursor(2));
}

TEST(Status, RootCursorGuaranteesCapacityAndNeedsWellFormedText) {
    zuerr::Status record;
    char* root = record.rootCursor(2);
    ASSERT_NE(root, nullptr);
    // With no text, rootCursor creates {} and returns its closing brace at index 1.
    EXPECT_EQ(root, record.text + 1);
    EXPECT_EQ(record.capacity, 512u);
    // Asking for 600 free bytes grows the buffer from 512 to 1024.
    ASSERT_NE(record.rootCursor(600), nullptr);
    EXPECT_EQ(record.capacity, 1024u);

    ASSERT_NE(record.setJson(R"({"a":)"), nullptr);
    // {"a": has no closing brace to find, so both rootCursor and growAndRelocate give null.
    EXPECT_EQ(record.rootCursor(2), nullptr);
    EXPECT_EQ(record.growAndRelocate(record.text + 1), nullptr);
    // A request for 0x7FFFFFFE bytes of room is refused with null.
    EXPECT_EQ(record.rootCursor(0x7FFFFFFEu), nullptr);
}

// A callback from elsewhere that claims success without making room must not keep the
// writers retrying forever.
TEST(Status, GrowerThatDoesNotGrowEndsTheRetries) {
    // Frees normally, but once a buffer exists it reports success for any growth without changing
    // the capacity.
    static auto lyingGrow = [](zuerr::Status* record, std::uint32_t size) {
        return size == 0 ? zuerr::Status::defaultGrow(record, 0)
                         : record->capacity != 0 || zuerr::Status::defaultGrow(record, size);
    };
    // The unary plus turns the captureless lambda into a plain function pointer, the type the
    // constructor takes.
    zuerr::Status record(+lyingGrow);
    char* root = record.setJson(nullptr);
    ASSERT_NE(root, nullptr);
    // The 600-character value never fits in 512 bytes, so the writer gives up and returns null
    // instead of retrying, leaving the text unchanged.
    EXPECT_EQ(record.appendString(root, "k", std::string(600, 'v').c_str()), nullptr);
    EXPECT_STREQ(record.text, "{}");
}

TEST(Status, StatusGrowerLetsTheWritersFillTheRecord) {
    zuerr::Status record;
    const zuerr::JsonGrower grower{zuerr::statusGrowCallback, &record};
    // statusGrowCallback lets the generic jsonz writers grow this record's buffer as they append.
    char* cursor = jsonz_beginArray(record.rootCursor(2), "list", &grower);
    std::string expected = R"({"list":[)";
    for (int i = 0; i < 300; ++i) {
        cursor = jsonz_addString(cursor, nullptr, "item", &grower);
        expected += i == 0 ? R"("item")" : R"(,"item")";
    }
    ASSERT_NE(cursor, nullptr);
    // The final text is 2110 characters. With its NUL and sentinel that is too much for 2048
    // bytes, so the buffer ends at 4096.
    EXPECT_EQ(record.capacity, 4096u);
    EXPECT_EQ(std::string(record.text), expected + "]}");
}

TEST(Status, CopyFromIgnoresTheMergeRule) {
    zuerr::Status withError;
    prepare(withError, -7);

    zuerr::Status noBuffer;
    noBuffer.code = 0;
    // Copying a bufferless success clears the error and frees the target's buffer, which the merge
    // rule would not allow.
    ASSERT_TRUE(withError.copyFrom(noBuffer));
    EXPECT_EQ(withError.code, 0);
    EXPECT_EQ(withError.text, nullptr);
    EXPECT_EQ(withError.capacity, 0u);

    zuerr::Status warning;
    prepare(warning, 9);
    zuerr::Status target;
    prepare(target, -1);
    ASSERT_TRUE(target.copyFrom(warning));
    EXPECT_EQ(target.code, 9);
    EXPECT_STREQ(target.text, textA);
    // The warning is copied into a separate buffer that the target owns.
    EXPECT_NE(target.text, warning.text);

    GrowBudget budget(0);
    zuerr::Status cannotGrow(&GrowBudget::grow);
    cannotGrow.code = 3;
    // When the target cannot allocate, copyFrom returns false and leaves the code as it was.
    EXPECT_FALSE(cannotGrow.copyFrom(warning));
    EXPECT_EQ(cannotGrow.code, 3);
}

TEST(Status, MergeFromCopiesTheTextOnlyWhenTheCodeIsTaken) {
    zuerr::Status source;
    prepare(source, -5);

    zuerr::Status warned;
    ASSERT_TRUE(warned.setCodeWithConstant(2, siteB));
    bool copied = false;
    // -5 replaces the warning 2, so the code is taken and the text is copied; copied reports that
    // text copy.
    EXPECT_TRUE(warned.mergeFrom(source, &copied));
    EXPECT_TRUE(copied);
    EXPECT_EQ(warned.code, -5);
    EXPECT_STREQ(warned.text, textA);
    EXPECT_STREQ(source.text, textA) << "the source keeps its text";

    zuerr::Status failed;
    ASSERT_TRUE(failed.setCodeWithConstant(-9, siteB));
    // The error already held is kept, so nothing is taken and the text stays siteB's.
    EXPECT_FALSE(failed.mergeFrom(source, &copied));
    EXPECT_STREQ(failed.text, textB);

    zuerr::Status bare;
    bare.code = -6;
    zuerr::Status warnedAgain;
    ASSERT_TRUE(warnedAgain.setCodeWithConstant(2, siteB));
    // A source with no text still passes on its code, and the target's text becomes {}.
    EXPECT_TRUE(warnedAgain.mergeFrom(bare));
    EXPECT_STREQ(warnedAgain.text, "{}");

    GrowBudget budget(0);
    zuerr::Status cannotGrow(&GrowBudget::grow);
    // The code is taken even though the text could not be copied, so mergeFrom returns true with
    // copied false.
    EXPECT_TRUE(cannotGrow.mergeFrom(source, &copied));
    EXPECT_FALSE(copied);
    EXPECT_EQ(cannotGrow.code, -5);
}

TEST(Status, MoveFromStealsTheBufferOnlyWithTheSameCallback) {
    zuerr::Status source;
    prepare(source, -5);
    char* buffer = source.text;

    zuerr::Status sameCallback;
    ASSERT_TRUE(sameCallback.setCodeWithConstant(1, siteB));
    bool copied = false;
    // Both records use the default callback, so the buffer itself moves over. The source loses its
    // text but keeps its code.
    EXPECT_TRUE(sameCallback.moveFrom(source, &copied));
    EXPECT_TRUE(copied);
    EXPECT_EQ(sameCallback.code, -5);
    EXPECT_EQ(sameCallback.text, buffer);
    EXPECT_EQ(sameCallback.capacity, 512u);
    EXPECT_EQ(source.code, -5) << "the source keeps its code";
    EXPECT_EQ(source.text, nullptr);
    EXPECT_EQ(source.capacity, 0u);

    zuerr::Status otherCallback(&GrowBudget::grow);
    // With different callbacks the text is copied instead, and the source keeps its buffer.
    EXPECT_TRUE(otherCallback.moveFrom(sameCallback, &copied));
    EXPECT_TRUE(copied);
    EXPECT_STREQ(otherCallback.text, textA);
    EXPECT_STREQ(sameCallback.text, textA);
    EXPECT_NE(otherCallback.text, sameCallback.text);

    zuerr::Status notTaken;
    ASSERT_TRUE(notTaken.setCodeWithConstant(-1, siteB));
    // moveFrom follows the merge rule too: -1 is already held, so nothing moves.
    EXPECT_FALSE(notTaken.moveFrom(sameCallback));
    EXPECT_STREQ(notTaken.text, textB);
    EXPECT_STREQ(sameCallback.text, textA);
}

#define ZUERR_TEST_CODE (-52005)

TEST(Status, SiteMacrosRecordTheExpandedCodeAndTheirLine) {
    // Both passes go through one expansion and get the same static record, so its file and line
    // are those of that expansion.
    const zuerr::ErrorConstantSite* sites[2] = {};
    for (const zuerr::ErrorConstantSite*& site : sites) {
        site = &ZUERR_CONSTANT_SITE(ZUERR_TEST_CODE);
    }
    // __LINE__ here is two past the line of the macro expansion in the loop.
    const int constantLine = __LINE__ - 2;
    EXPECT_EQ(sites[0], sites[1]) << "one constant record per site";
    // The error constant is the spelled-out text of the expanded macro argument, parentheses
    // included.
    EXPECT_STREQ(sites[0]->errorConstant, "(-52005)");
    EXPECT_EQ(sites[0]->line, constantLine);
    EXPECT_STREQ(sites[0]->file, __FILE__);
    EXPECT_STREQ(sites[0]->component, "zu4410api");

    // The _IN forms take the component explicitly, and nullptr leaves it out.
    const zuerr::SourceSite& source = ZUERR_SOURCE_SITE_IN(nullptr);
    EXPECT_EQ(source.line, __LINE__ - 1);
    EXPECT_EQ(source.component, nullptr);
    EXPECT_STREQ(ZUERR_CONSTANT_SITE_IN("wavex4410", x).component, "wavex4410");
}

}  // namespace

// The buffer holds the text, its NUL and the sentinel: a text of capacity - 2 bytes fits, one of
// capacity - 1 makes it grow; either is copied whole.
TEST(Status, TextsAtTheBufferBoundaryAreCopiedWhole) {
    // For a 512-byte buffer, 510 characters fit as they are, while 511 make the buffer grow to
    // 1024.
    for (const std::size_t length : {std::size_t{510}, std::size_t{511}}) {
        SCOPED_TRACE(length);
        // Six characters before the run of x and two after it make the JSON exactly length
        // characters long.
        const std::string json = "{\"k\":\"" + std::string(length - 8, 'x') + "\"}";
        ASSERT_EQ(json.size(), length);

        zuerr::Status target;
        ASSERT_NE(target.setJson("{}"), nullptr);
        const std::uint32_t before = target.capacity;
        ASSERT_EQ(before, 512u);
        ASSERT_NE(target.setJson(json.c_str()), nullptr);
        EXPECT_EQ(std::string(target.jsonText()), json);
        EXPECT_EQ(target.capacity, length + 2 <= before ? before : 1024u);

        zuerr::Status source;
        source.code = -3;
        ASSERT_NE(source.setJson(json.c_str()), nullptr);
        zuerr::Status copy;
        ASSERT_NE(copy.setJson("{}"), nullptr);
        // The copy target starts with 512 bytes, so for 511 characters it must grow before copying
        // the whole text.
        ASSERT_TRUE(copy.copyFrom(source));
        EXPECT_EQ(std::string(copy.jsonText()), json);
        EXPECT_EQ(copy.code, -3);
    }
}
