// Usage items: the values a raise site hands to the message translator, appended to the
// translator's "ordered_data" through the cursor that zuxlator::json1::addTranslatorInfo
// returns.
//
// Each item is one object {"type":"usage","usage":<key>,"value":...,"value_type":...}. Each
// writer updates the cursor in place and returns it, so calls chain. When the buffer cannot
// grow, nothing is appended and the cursor becomes null; writes through a null cursor are
// skipped. Nothing is ever raised.
#ifndef ZUERR_ELABORATIONITEMS_H
#define ZUERR_ELABORATIONITEMS_H

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Status.h"

namespace zuerr {

// An attribute as its id and channel name (empty for a session-wide attribute).
struct AttributeKey {
    std::int32_t id;
    std::string channel;
};

// Appends one usage item {"type":"usage","usage":<usage>, ...} whose remaining members
// writeValue(char* p, const JsonGrower* g) -> char* writes ("value", "value_type"). The item is
// built in a scratch record first and appended in one write, so that a buffer that cannot
// grow gets nothing rather than an item cut short. The writers below and the expert's own
// item kinds are made with it.
template <typename WriteValue>
JsonCursor& appendUsageItem(JsonCursor& cursor, const char* usage, WriteValue writeValue) noexcept {
    if (cursor.cursor == nullptr) {
        return cursor;
    }
    Status scratch;
    const JsonGrower scratchGrower{statusGrowCallback, &scratch};
    char* p = jsonz_beginObject(scratch.setJson("[]"), nullptr, &scratchGrower);
    p = jsonz_addString(p, "type", "usage", &scratchGrower);
    p = jsonz_addString(p, "usage", usage, &scratchGrower);
    p = writeValue(p, &scratchGrower);
    if (p == nullptr) {
        cursor.cursor = nullptr;
        return cursor;
    }
    // The scratch text is "[{...}]": drop the brackets.
    scratch.text[std::strlen(scratch.text) - 1] = '\0';
    cursor.cursor = jsonz_addRaw(cursor.cursor, nullptr, scratch.text + 1, &cursor.grower);
    return cursor;
}

// "value": number "%u", "value_type": "uint32_t".
JsonCursor& addElaborationUInt32Item(JsonCursor& cursor, const char* usage,
                                     std::uint32_t value) noexcept;
// "value": number "%i", "value_type": "int32_t".
JsonCursor& addElaborationInt32Item(JsonCursor& cursor, const char* usage,
                                    std::int32_t value) noexcept;
// "value": escaped string (null as ""), "value_type": "string".
JsonCursor& addElaborationStringItem(JsonCursor& cursor, const char* usage,
                                     const char* value) noexcept;
// "value": true or false, "value_type": "bool".
JsonCursor& addElaborationBoolItem(JsonCursor& cursor, const char* usage, bool value) noexcept;
// "value": number "%i", "value_type": {"type":"enum","id":<attributeId>,"value_type":"int32_t"};
// the id names the attribute whose value names the translator prints.
JsonCursor& addElaborationEnumItem(JsonCursor& cursor, const char* usage,
                                   std::uint32_t attributeId, std::int32_t value) noexcept;
// "value": the float text ("NaN", "Infinity", "-Infinity" or engineering notation with 6
// digits), "value_type": "float".
JsonCursor& addElaborationFloatItem(JsonCursor& cursor, const char* usage, double value) noexcept;
// "value": array of numbers in list order, "value_type": "int32_t".
JsonCursor& addElaborationInt32ListItem(JsonCursor& cursor, const char* usage,
                                        const std::vector<std::int32_t>& values) noexcept;
// "value": array of numbers ("%u") in list order, "value_type": "uint32_t".
JsonCursor& addElaborationUInt32ListItem(JsonCursor& cursor, const char* usage,
                                         const std::vector<std::uint32_t>& values) noexcept;
// "value": array of float texts in list order, "value_type": "float".
JsonCursor& addElaborationFloatListItem(JsonCursor& cursor, const char* usage,
                                        const std::vector<double>& values) noexcept;

// "kUsageTypeAttributeIdentifier" with the id as uint32 and, only when the channel name is
// not empty, "kUsageTypeChannelName" with the name.
JsonCursor& addAttributeElaboration(JsonCursor& cursor, const AttributeKey& attribute) noexcept;

}  // namespace zuerr

#endif
