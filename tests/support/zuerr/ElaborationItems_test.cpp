/*
 * Tests the writers that append usage items to the ordered_data array of an error elaboration
 * through a JsonCursor. ItemTarget sets up a Status whose text holds an empty ordered_data array.
 * Its cursor sits on the array's closing bracket, with a grower that enlarges that same Status's
 * buffer. Each writer appends one or two objects with type, usage, value and value_type members
 * and leaves the cursor on the bracket, so calls can be chained. When a needed growth fails, the
 * cursor becomes null, the item is not written at all, and later writers given that cursor write
 * nothing.
 */
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/GrowBudget.h"
#include "support/zuerr/Status.h"

namespace {

// A record holding {"ordered_data":[]} and a cursor into the array, as the translator
// information gives one.
struct ItemTarget {
    // The grow callback goes to the record, so a test can pass GrowBudget::grow to make growth
    // fail. The cursor's grower reaches the same record through statusGrowCallback.
    explicit ItemTarget(zuerr::GrowCallback grow = &zuerr::Status::defaultGrow) : record(grow) {
        record.setJson(R"({"ordered_data":[]})");
        // jsonz_findEnd on the member's value gives the position of the array's closing bracket,
        // which is where items are inserted.
        cursor = {jsonz_findEnd(jsonz_findMember(record.text, "ordered_data")),
                  {zuerr::statusGrowCallback, &record}};
    }
    std::string items() const {
        const std::string text = record.jsonText();
        // Strips the 17 characters {"ordered_data":[ at the front and the 2 characters ]} at the
        // end, 19 in all, leaving only the items.
        return text.substr(17, text.size() - 19);
    }
    zuerr::Status record;
    zuerr::JsonCursor cursor;
};

TEST(ElaborationItems, EachKindWritesItsValueAndValueType) {
    const struct {
        const char* name;
        // Integers and booleans are written as plain JSON values. Floats become
        // engineering-notation strings, with NaN and the infinities spelled out, and a null string
        // becomes an empty string. An enum's value_type is an object carrying its id, and an
        // attribute with a channel adds a second item that names the channel.
        std::function<void(zuerr::JsonCursor&)> write;
        const char* item;
    } cases[] = {
        {"uint32", [](zuerr::JsonCursor& c) { zuerr::addElaborationUInt32Item(c, "kUsageTypeValue", 4294967295u); },
         R"({"type":"usage","usage":"kUsageTypeValue","value":4294967295,"value_type":"uint32_t"})"},
        {"int32", [](zuerr::JsonCursor& c) { zuerr::addElaborationInt32Item(c, "kUsageTypeMinValue", -5); },
         R"({"type":"usage","usage":"kUsageTypeMinValue","value":-5,"value_type":"int32_t"})"},
        {"string", [](zuerr::JsonCursor& c) { zuerr::addElaborationStringItem(c, "kUsageTypeChannelName", "ch \"0\""); },
         R"({"type":"usage","usage":"kUsageTypeChannelName","value":"ch \"0\"","value_type":"string"})"},
        {"null string", [](zuerr::JsonCursor& c) { zuerr::addElaborationStringItem(c, "kUsageTypeValue", nullptr); },
         R"({"type":"usage","usage":"kUsageTypeValue","value":"","value_type":"string"})"},
        {"bool", [](zuerr::JsonCursor& c) { zuerr::addElaborationBoolItem(c, "kUsageTypeValue", false); },
         R"({"type":"usage","usage":"kUsageTypeValue","value":false,"value_type":"bool"})"},
        {"enum", [](zuerr::JsonCursor& c) { zuerr::addElaborationEnumItem(c, "kUsageTypeInvalidValue", 1150138, 3); },
         R"({"type":"usage","usage":"kUsageTypeInvalidValue","value":3,"value_type":{"type":"enum","id":1150138,"value_type":"int32_t"}})"},
        {"float", [](zuerr::JsonCursor& c) { zuerr::addElaborationFloatItem(c, "kUsageTypeSpecifiedSampClkRate", 250e6); },
         R"({"type":"usage","usage":"kUsageTypeSpecifiedSampClkRate","value":"250.0e6","value_type":"float"})"},
        {"float NaN", [](zuerr::JsonCursor& c) { zuerr::addElaborationFloatItem(c, "kUsageTypeValue", NAN); },
         R"({"type":"usage","usage":"kUsageTypeValue","value":"NaN","value_type":"float"})"},
        {"float largest finite", [](zuerr::JsonCursor& c) { zuerr::addElaborationFloatItem(c, "kUsageTypeValue", DBL_MAX); },
         R"({"type":"usage","usage":"kUsageTypeValue","value":"179.769313e306","value_type":"float"})"},
        {"float infinity", [](zuerr::JsonCursor& c) { zuerr::addElaborationFloatItem(c, "kUsageTypeValue", HUGE_VAL); },
         R"({"type":"usage","usage":"kUsageTypeValue","value":"Infinity","value_type":"float"})"},
        {"float minus infinity", [](zuerr::JsonCursor& c) { zuerr::addElaborationFloatItem(c, "kUsageTypeValue", -HUGE_VAL); },
         R"({"type":"usage","usage":"kUsageTypeValue","value":"-Infinity","value_type":"float"})"},
        {"int32 list", [](zuerr::JsonCursor& c) { zuerr::addElaborationInt32ListItem(c, "kUsageTypeValidValues", {1, -2}); },
         R"({"type":"usage","usage":"kUsageTypeValidValues","value":[1,-2],"value_type":"int32_t"})"},
        {"empty int32 list", [](zuerr::JsonCursor& c) { zuerr::addElaborationInt32ListItem(c, "kUsageTypeValidValues", {}); },
         R"({"type":"usage","usage":"kUsageTypeValidValues","value":[],"value_type":"int32_t"})"},
        {"float list", [](zuerr::JsonCursor& c) { zuerr::addElaborationFloatListItem(c, "kUsageTypeValidValues", {1, NAN}); },
         R"({"type":"usage","usage":"kUsageTypeValidValues","value":["1.0","NaN"],"value_type":"float"})"},
        {"empty float list", [](zuerr::JsonCursor& c) { zuerr::addElaborationFloatListItem(c, "kUsageTypeValidValues", {}); },
         R"({"type":"usage","usage":"kUsageTypeValidValues","value":[],"value_type":"float"})"},
        {"attribute without channel", [](zuerr::JsonCursor& c) { zuerr::addAttributeElaboration(c, {1250001, ""}); },
         R"({"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1250001,"value_type":"uint32_t"})"},
        {"attribute with channel", [](zuerr::JsonCursor& c) { zuerr::addAttributeElaboration(c, {1250001, "0"}); },
         R"({"type":"usage","usage":"kUsageTypeAttributeIdentifier","value":1250001,"value_type":"uint32_t"},)"
         R"({"type":"usage","usage":"kUsageTypeChannelName","value":"0","value_type":"string"})"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ItemTarget target;
        test.write(target.cursor);
        // The cursor must still sit on the array's closing bracket so that the next item lands
        // after this one.
        ASSERT_NE(target.cursor.cursor, nullptr);
        EXPECT_EQ(*target.cursor.cursor, ']');
        EXPECT_EQ(target.items(), test.item);
    }
}

TEST(ElaborationItems, ChainedItemsKeepTheirOrderAcrossGrowth) {
    ItemTarget target;
    const std::string name(300, 'n');
    // Each writer returns the cursor it advanced, so the inner call's result feeds the outer one.
    zuerr::addElaborationInt32Item(zuerr::addElaborationStringItem(target.cursor, "kUsageTypeParameterName", name.c_str()),
                                   "kUsageTypeValue", 1);
    zuerr::addElaborationStringItem(target.cursor, "kUsageTypeLibraryName", name.c_str());
    ASSERT_NE(target.cursor.cursor, nullptr);
    // Two 300-character names push the text past the first 512-byte buffer, so it grows once, to
    // 1024.
    EXPECT_EQ(target.record.capacity, 1024u);
    EXPECT_EQ(target.items(),
              R"({"type":"usage","usage":"kUsageTypeParameterName","value":")" + name + R"(","value_type":"string"},)"
              R"({"type":"usage","usage":"kUsageTypeValue","value":1,"value_type":"int32_t"},)"
              R"({"type":"usage","usage":"kUsageTypeLibraryName","value":")" + name + R"(","value_type":"string"})");
}

TEST(ElaborationItems, ItemThatCannotGrowTheBufferIsDroppedWholeAndLaterOnesToo) {
    GrowBudget budget(1);  // the buffer of the target's text
    ItemTarget target(&GrowBudget::grow);
    // This item fits in the 512-byte buffer that used up the only allowed growth.
    zuerr::addElaborationInt32Item(target.cursor, "kUsageTypeValue", 1);
    const std::string before = target.record.jsonText();

    const std::string tooLong(600, 'v');
    // 600 characters need a larger buffer, which the spent budget refuses.
    zuerr::addElaborationStringItem(target.cursor, "kUsageTypeValue", tooLong.c_str());
    EXPECT_EQ(target.cursor.cursor, nullptr);
    EXPECT_EQ(target.record.jsonText(), before);

    // Even with growth allowed again, the null cursor makes both later writes do nothing.
    GrowBudget unlimited(-1);
    zuerr::addElaborationInt32Item(target.cursor, "kUsageTypeValue", 2);
    zuerr::addAttributeElaboration(target.cursor, {1, "0"});
    EXPECT_EQ(target.cursor.cursor, nullptr);
    EXPECT_EQ(target.record.jsonText(), before);
}

}  // namespace
