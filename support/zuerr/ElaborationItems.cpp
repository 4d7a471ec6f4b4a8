/*
 * Implements the usage-item writers: each one hands appendUsageItem a lambda that writes only the
 * item's "value" and "value_type" members, and appendUsageItem builds the whole item in a scratch
 * record before appending it to the caller's cursor. Floats travel as text in engineering
 * notation, not as JSON numbers. addAttributeElaboration chains two of these writers on one
 * cursor.
 */
#include "support/zuerr/ElaborationItems.h"

#include <cstring>

#include "support/zuerr/EngineeringNotation.h"
#include "support/zuerr/Status.h"

namespace zuerr {

namespace {

// The float text of a usage item; the formatter maps NaN and the infinities itself.
struct FloatText {
    // The text is formatted when the temporary is built, so each call site gets its own copy. For
    // example, 1234.5 scales down once to 1.2345 with exponent 3 and gives "1.234500e3". snprintf
    // cuts any longer text to the 100 bytes.
    explicit FloatText(double value) noexcept { formatEngineeringNotation(text, sizeof text, 6, value); }
    char text[100];
};

}  // namespace

JsonCursor& addElaborationUInt32Item(JsonCursor& cursor, const char* usage,
                                     std::uint32_t value) noexcept {
    // The lambda is called at most once, inside appendUsageItem, and writes into the scratch
    // record through g, never into the caller's buffer.
    return appendUsageItem(cursor, usage, [value](char* p, const JsonGrower* g) {
        p = jsonz_addUInt(p, "value", value, g);
        return jsonz_addString(p, "value_type", "uint32_t", g);
    });
}

JsonCursor& addElaborationInt32Item(JsonCursor& cursor, const char* usage,
                                    std::int32_t value) noexcept {
    return appendUsageItem(cursor, usage, [value](char* p, const JsonGrower* g) {
        p = jsonz_addInt(p, "value", value, g);
        return jsonz_addString(p, "value_type", "int32_t", g);
    });
}

JsonCursor& addElaborationStringItem(JsonCursor& cursor, const char* usage,
                                     const char* value) noexcept {
    return appendUsageItem(cursor, usage, [value](char* p, const JsonGrower* g) {
        p = jsonz_addString(p, "value", value, g);
        return jsonz_addString(p, "value_type", "string", g);
    });
}

JsonCursor& addElaborationBoolItem(JsonCursor& cursor, const char* usage, bool value) noexcept {
    return appendUsageItem(cursor, usage, [value](char* p, const JsonGrower* g) {
        p = jsonz_addBool(p, "value", value, g);
        return jsonz_addString(p, "value_type", "bool", g);
    });
}

JsonCursor& addElaborationEnumItem(JsonCursor& cursor, const char* usage,
                                   std::uint32_t attributeId, std::int32_t value) noexcept {
    // Unlike the other writers, value_type here is an object, and its inner value_type gives the
    // integer kind of the enum value.
    return appendUsageItem(cursor, usage, [attributeId, value](char* p, const JsonGrower* g) {
        p = jsonz_addInt(p, "value", value, g);
        p = jsonz_beginObject(p, "value_type", g);
        p = jsonz_addString(p, "type", "enum", g);
        p = jsonz_addInt(p, "id", static_cast<std::int32_t>(attributeId), g);
        p = jsonz_addString(p, "value_type", "int32_t", g);
        return jsonz_endObject(p);
    });
}

JsonCursor& addElaborationFloatItem(JsonCursor& cursor, const char* usage, double value) noexcept {
    return appendUsageItem(cursor, usage, [value](char* p, const JsonGrower* g) {
        p = jsonz_addString(p, "value", FloatText(value).text, g);
        return jsonz_addString(p, "value_type", "float", g);
    });
}

JsonCursor& addElaborationInt32ListItem(JsonCursor& cursor, const char* usage,
                                        const std::vector<std::int32_t>& values) noexcept {
    // Capturing the vector by reference is enough because appendUsageItem calls the lambda before
    // it returns. An empty vector writes the array with no elements, and the type is still
    // written.
    return appendUsageItem(cursor, usage, [&values](char* p, const JsonGrower* g) {
        p = jsonz_beginArray(p, "value", g);
        for (const std::int32_t v : values) {
            p = jsonz_addInt(p, nullptr, v, g);
        }
        p = jsonz_endArray(p);
        return jsonz_addString(p, "value_type", "int32_t", g);
    });
}

JsonCursor& addElaborationUInt32ListItem(JsonCursor& cursor, const char* usage,
                                         const std::vector<std::uint32_t>& values) noexcept {
    return appendUsageItem(cursor, usage, [&values](char* p, const JsonGrower* g) {
        p = jsonz_beginArray(p, "value", g);
        for (const std::uint32_t v : values) {
            p = jsonz_addUInt(p, nullptr, v, g);
        }
        p = jsonz_endArray(p);
        return jsonz_addString(p, "value_type", "uint32_t", g);
    });
}

JsonCursor& addElaborationFloatListItem(JsonCursor& cursor, const char* usage,
                                        const std::vector<double>& values) noexcept {
    return appendUsageItem(cursor, usage, [&values](char* p, const JsonGrower* g) {
        p = jsonz_beginArray(p, "value", g);
        for (const double v : values) {
            // Elements go in as strings rather than numbers, so the array holds the same float
            // text that addElaborationFloatItem writes; a NaN element becomes "NaN".
            p = jsonz_addString(p, nullptr, FloatText(v).text, g);
        }
        p = jsonz_endArray(p);
        return jsonz_addString(p, "value_type", "float", g);
    });
}

JsonCursor& addAttributeElaboration(JsonCursor& cursor, const AttributeKey& attribute) noexcept {
    // If this append fails, the cursor turns null and the channel item below is skipped too, so a
    // cut-short elaboration never carries a channel without its id.
    addElaborationUInt32Item(cursor, "kUsageTypeAttributeIdentifier",
                             static_cast<std::uint32_t>(attribute.id));
    if (!attribute.channel.empty()) {
        addElaborationStringItem(cursor, "kUsageTypeChannelName", attribute.channel.c_str());
    }
    return cursor;
}

}  // namespace zuerr
