/*
 * Checks addTranslatorInfo, which makes sure a status elaboration names a translator and holds a
 * "translator_info" object with is_debug, version and an "ordered_data" array, and returns a
 * JsonCursor that points into that array. Items such as addElaborationInt32Item are then written
 * at the cursor and grow the status through the cursor's grower. Tests cover a new record, a
 * second call for the same translator, records owned by another translator, info that is already
 * there in part, records that cannot be written, and a full raise and throw through
 * zuerr::Exception.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/GrowBudget.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/json1.h"

namespace {

constexpr std::int32_t errorAttributeNotFound = static_cast<std::int32_t>(0xBFFA000C);

TEST(TranslatorInfo, OnAnEmptyElaborationOpensAnEmptyItemList) {
    zuerr::Status record;
    // setJson(nullptr) gives the record an empty elaboration text that the call can build on.
    ASSERT_NE(record.setJson(nullptr), nullptr);
    const zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo("mxlator_wavex", &record);
    EXPECT_STREQ(record.text,
                 R"({"translator":"mxlator_wavex","translator_info":{"is_debug":"0","version":1,"ordered_data":[]}})");
    ASSERT_NE(cursor.cursor, nullptr);
    // The cursor sits just after the '[' of the empty ordered_data, which is where the first item
    // goes.
    EXPECT_EQ(cursor.cursor, record.text + std::string(record.text).find("[]") + 1);
    // Items written later grow the record through the status's own grow callback, with the record
    // itself as context.
    EXPECT_EQ(cursor.grower.callback, &zuerr::statusGrowCallback);
    EXPECT_EQ(cursor.grower.context, &record);
}

TEST(TranslatorInfo, SameTranslatorAppendsAfterTheItemsAlreadyThere) {
    zuerr::Status record;
    zuerr::JsonCursor first = zuxlator::json1::addTranslatorInfo("mxlator_wavex", &record);
    zuerr::addElaborationInt32Item(first, "kUsageTypeValue", 1);
    // The second form takes the record first; it finds the info already there and places the
    // cursor after the existing item, so the new item follows it after a comma.
    zuerr::JsonCursor second = zuxlator::json1::addTranslatorInfo(&record, "mxlator_wavex");
    zuerr::addElaborationInt32Item(second, "kUsageTypeValue", 2);
    EXPECT_STREQ(record.text,
                 R"({"translator":"mxlator_wavex","translator_info":{"is_debug":"0","version":1,"ordered_data":[)"
                 R"({"type":"usage","usage":"kUsageTypeValue","value":1,"value_type":"int32_t"},)"
                 R"({"type":"usage","usage":"kUsageTypeValue","value":2,"value_type":"int32_t"}]}})");
}

TEST(TranslatorInfo, AnotherTranslatorGetsNoCursorAndTheFirstStays) {
    // Only the first case names this translator and already holds an item list, so only it yields
    // a cursor. The names "mxlator_wave" and "mxlator_wavexx" show that a prefix or an extension
    // does not count as a match, and a number in place of the name never matches.
    const char* cases[] = {
        R"({"translator":"mxlator_wavex","translator_info":{"is_debug":"0","version":1,"ordered_data":[]}})",
        R"({"translator":"mxlator_wave","translator_info":{}})",
        R"({"translator":"mxlator_wavexx"})",
        R"({"translator":1})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        zuerr::Status record;
        ASSERT_NE(record.setJson(text), nullptr);
        zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo("mxlator_wavex", &record);
        if (std::string(text).find("ordered_data") != std::string::npos) {
            EXPECT_NE(cursor.cursor, nullptr);
            continue;
        }
        EXPECT_EQ(cursor.cursor, nullptr);
        // Adding an item through a null cursor writes nothing, so the record must stay byte for
        // byte as it was.
        zuerr::addElaborationInt32Item(cursor, "kUsageTypeValue", 1);
        EXPECT_STREQ(record.text, text);
    }
}

TEST(TranslatorInfo, NamedTranslatorWithoutInfoGetsItAtTheRoot) {
    zuerr::Status record;
    // The translator is named but has no info, so the info object is appended after the root's
    // last member.
    ASSERT_NE(record.setJson(R"({"translator":"mxlator_wavex","x":1})"), nullptr);
    zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo("mxlator_wavex", &record);
    zuerr::addElaborationBoolItem(cursor, "kUsageTypeValue", true);
    EXPECT_STREQ(record.text,
                 R"({"translator":"mxlator_wavex","x":1,"translator_info":{"is_debug":"0","version":1,"ordered_data":[)"
                 R"({"type":"usage","usage":"kUsageTypeValue","value":true,"value_type":"bool"}]}})");
}

// Elaborations handed in by callers may carry translator information of their own: it is
// completed, never written a second time, or, when it cannot take items, left alone.
TEST(TranslatorInfo, ExistingInfoIsCompletedInPlace) {
    struct Row {
        const char* before;
        const char* after;  // null: no cursor, text unchanged
    };
    // Missing members are appended after the existing ones, the translator name goes to the end of
    // the root when absent, and an existing version 2 is kept. Where ordered_data already exists,
    // the item is simply added after its elements and nothing else is filled in. Info that is not
    // an object, or an ordered_data that is not an array, gives no cursor.
    const Row rows[] = {
        {R"({"translator_info":{"x":1}})",
         R"({"translator_info":{"x":1,"is_debug":"0","version":1,"ordered_data":[ITEM]},"translator":"mxlator_wavex"})"},
        {R"({"translator":"mxlator_wavex","translator_info":{"version":2}})",
         R"({"translator":"mxlator_wavex","translator_info":{"version":2,"is_debug":"0","ordered_data":[ITEM]}})"},
        {R"({"translator_info":{"ordered_data":[1]}})",
         R"({"translator_info":{"ordered_data":[1,ITEM]},"translator":"mxlator_wavex"})"},
        {R"({"translator_info":1})", nullptr},
        {R"({"translator_info":{"ordered_data":{}}})", nullptr},
        {R"({"translator":"mxlator_wavex","translator_info":[]})", nullptr},
    };
    const std::string item = R"({"type":"usage","usage":"kUsageTypeValue","value":1,"value_type":"int32_t"})";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.before);
        zuerr::Status record;
        ASSERT_NE(record.setJson(row.before), nullptr);
        zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo("mxlator_wavex", &record);
        zuerr::addElaborationInt32Item(cursor, "kUsageTypeValue", 1);
        if (row.after == nullptr) {
            EXPECT_EQ(cursor.cursor, nullptr);
            EXPECT_STREQ(record.text, row.before);
            continue;
        }
        std::string expected = row.after;
        // "ITEM" in each expected text stands for the one usage item added at the cursor.
        expected.replace(expected.find("ITEM"), 4, item);
        EXPECT_EQ(std::string(record.text), expected);
    }
}

TEST(TranslatorInfo, RecordThatCannotHoldItGetsANullCursor) {
    {
        // A budget of zero lets the record get no storage at all, so no text is created and no
        // cursor is returned.
        GrowBudget budget(0);
        zuerr::Status record(&GrowBudget::grow);
        EXPECT_EQ(zuxlator::json1::addTranslatorInfo("mxlator_wavex", &record).cursor, nullptr);
        EXPECT_EQ(record.text, nullptr);
    }
    // Malformed text, and an array where the root object belongs: nothing is written.
    for (const char* text : {R"({"a":)", "[1]"}) {
        SCOPED_TRACE(text);
        zuerr::Status record;
        ASSERT_NE(record.setJson(text), nullptr);
        EXPECT_EQ(zuxlator::json1::addTranslatorInfo("mxlator_wavex", &record).cursor, nullptr);
        EXPECT_STREQ(record.text, text);
    }
    // A null record gives a null cursor.
    EXPECT_EQ(zuxlator::json1::addTranslatorInfo("mxlator_wavex", nullptr).cursor, nullptr);
}

// The raise pattern of the device API, from the raise site to the thrown exception.
TEST(TranslatorInfo, RaiseWithUsageItemsGivesTheWholeElaboration) {
    int line = 0;
    auto raise = [&line] {
        zuerr::Exception error;
        // The line recorded is that of the next statement, where ZUERR_CONSTANT_SITE takes its
        // file and line.
        line = __LINE__ + 1;
        // Translator info is added only when setCodeWithConstant returns true, the way the raise
        // pattern guards it.
        if (error.status.setCodeWithConstant(errorAttributeNotFound, ZUERR_CONSTANT_SITE(errorAttributeNotFound))) {
            zuerr::JsonCursor items = zuxlator::json1::addTranslatorInfo("mxlator_zu4410API", &error.status);
            // The attribute id is written as a kUsageTypeAttributeIdentifier item with value type
            // uint32_t, as the expected text shows.
            zuerr::addAttributeElaboration(items, {999999, ""});
        }
        throw error;
    };
    try {
        raise();
        FAIL() << "nothing thrown";
    } catch (const zuerr::Exception& e) {
        EXPECT_EQ(e.status.code, errorAttributeNotFound);
        // what() is the elaboration: the constant site's name, file, line and component come
        // first, then the translator and its info.
        EXPECT_EQ(std::string(e.what()),
                  R"({"error_constant":"errorAttributeNotFound","file":")" + std::string(__FILE__) +
                      R"(","line":)" + std::to_string(line) +
                      R"(,"component":"zu4410api","translator":"mxlator_zu4410API","translator_info":{"is_debug":"0","version":1,"ordered_data":[)"
                      R"({"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":999999,"value_type":"uint32_t"}]}})");
    }
}

TEST(TranslatorInfo, ManyItemsGrowTheRecordAndStayWellFormed) {
    zuerr::Status record;
    ASSERT_TRUE(record.setCodeWithConstant(-1, ZUERR_CONSTANT_SITE(-1)));
    zuerr::JsonCursor items = zuxlator::json1::addTranslatorInfo("mxlator_zu4410API", &record);
    for (int i = 0; i < 100; ++i) {
        // One hundred enum items must grow the record several times without losing the cursor or
        // breaking the JSON.
        zuerr::addElaborationEnumItem(items, "kUsageTypeValidValues", 1150138, i);
    }
    ASSERT_NE(items.cursor, nullptr);
    // After these hundred items the record's capacity has grown to 16384 bytes.
    EXPECT_EQ(record.capacity, 16384u);
    const char* data = jsonz_findMember(jsonz_findMember(record.text, "translator_info"), "ordered_data");
    int count = 0;
    // jsonz_parseValue returns the end of the current item, and jsonz_nextElement steps from there
    // to the next element or null at the closing bracket.
    for (const char* item = jsonz_firstElement(data); item != nullptr;
         item = jsonz_nextElement(jsonz_parseValue(item, nullptr))) {
        // The values come back as 0 to 99 in order, so no item was lost or reordered as the record
        // grew.
        EXPECT_EQ(jsonz_getInt(jsonz_findMember(item, "value"), -1), count);
        ++count;
    }
    EXPECT_EQ(count, 100);
}

}  // namespace
