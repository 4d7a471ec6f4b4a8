// Feeds arbitrary bytes through the elaboration reader and its walkers, and, when the bytes are
// one JSON object, through the status record operations that take a caller's text. Every
// record they leave behind must still read as one object.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/jsonz/jsonz.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/json1.h"

namespace {

constexpr const char* kTranslator = "mxlator_zu4410API";
constexpr std::int32_t kError = -1074135024;  // 0xBFFA0010

void check(bool condition) {
    if (!condition) std::abort();
}

// The whole text is one object, nothing before or after it.
bool isWholeObject(const char* text) {
    if (text == nullptr || text[0] != '{') return false;
    const char* end = jsonz_findEnd(text);
    if (end == nullptr || end[1] != '\0') return false;
    jsonz_ParseResult result{};
    const char* after = jsonz_parseValue(text, &result);
    return after == end + 1 && result.kind == jsonz_kindObject &&
           result.length == static_cast<std::size_t>(after - text);
}

// Decodes a string body; a successful decode never writes past length + 1 bytes (the vector is
// exactly that long, so the address sanitizer sees any overrun).
void decode(const char* body, std::size_t length) {
    std::vector<char> out(length + 1);
    char* end = jsonz_unescapeString(body, length, out.data());
    if (end != nullptr) {
        check(end >= out.data() && end <= out.data() + length);
        check(*end == '\0');
    }
}

// Reads the value at position as every reader can, and descends into arrays and into the
// members with the keys the translators look for. Returns the position after the value.
const char* walk(const char* position, const char* textEnd, int depth) {
    jsonz_ParseResult value{};
    const char* after = jsonz_parseValue(position, &value);
    if (after == nullptr) {
        check(value.kind == jsonz_kindError);
        check(value.length >= jsonz_errorString && value.length <= jsonz_errorTrailingComma);
        check(value.position >= position && value.position <= textEnd);
        return nullptr;
    }
    check(after > position && after <= textEnd);
    check(value.position >= position && value.position < after);

    const char* stringEnd = nullptr;
    std::size_t length = 0;
    const char* body = jsonz_getString(position, nullptr, &length, &stringEnd);
    const char* numberEnd = nullptr;
    jsonz_getInt(position, 0, &numberEnd);
    // A string's position is its body; every other value starts at its position.
    const char* start = value.kind == jsonz_kindString ? value.position - 1 : value.position;
    const char* end = jsonz_findEnd(start);

    switch (value.kind) {
        case jsonz_kindString:
            check(value.position[-1] == '"' && value.position + value.length + 1 == after);
            check(body == value.position && length == value.length && stringEnd == after);
            decode(body, length);
            break;
        case jsonz_kindNumber:
            // A sign alone reads as a number but converts to nothing.
            check(value.position + value.length == after && (numberEnd == after || numberEnd == nullptr));
            check(body == nullptr);
            break;
        case jsonz_kindObject:
        case jsonz_kindArray:
            check(end != nullptr && end + 1 == after);
            check(value.position + value.length == after);
            check(*end == (value.kind == jsonz_kindObject ? '}' : ']'));
            break;
        case jsonz_kindNull:
        case jsonz_kindBoolean:
            check(value.position + value.length == after);
            break;
        default:
            check(false);
    }
    if (value.kind != jsonz_kindObject && value.kind != jsonz_kindArray) check(end == nullptr);
    if (value.kind != jsonz_kindNumber) check(numberEnd == nullptr);
    if (value.kind != jsonz_kindString) check(body == nullptr && stringEnd == nullptr);

    if (value.kind == jsonz_kindArray) {
        const char* element = jsonz_firstElement(position);
        while (element != nullptr) {
            check(element < after);
            const char* afterElement = walk(element, textEnd, depth + 1);
            // Elements of a validated array are themselves valid.
            check(afterElement != nullptr && afterElement < after);
            element = jsonz_nextElement(afterElement);
        }
    } else {
        check(jsonz_firstElement(position) == nullptr);
    }
    if (value.kind == jsonz_kindObject) {
        for (const char* key : {"translator", "translator_info", "ordered_data", "nested_error", "value",
                                "type", "code", ""}) {
            const char* member = jsonz_findMember(position, key);
            if (member == nullptr) continue;
            check(member > value.position && member < after);
            walk(member, textEnd, depth + 1);
        }
    } else {
        check(jsonz_findMember(position, "translator") == nullptr);
    }
    return after;
}

// The first member with that key is a string equal to expected, escapes decoded.
bool memberEquals(const char* object, const char* key, const char* expected) {
    std::size_t length = 0;
    const char* body = jsonz_getString(jsonz_findMember(object, key), nullptr, &length);
    if (body == nullptr) return false;
    std::vector<char> out(length + 1);
    return jsonz_unescapeString(body, length, out.data()) != nullptr &&
           std::strcmp(out.data(), expected) == 0;
}

double doubleFrom(const std::string& bytes) {
    double value = 0;
    std::memcpy(&value, bytes.data(), bytes.size() < sizeof value ? bytes.size() : sizeof value);
    return value;
}

void exerciseRecords(const char* text, const std::string& raw) {
    // The text as a caller hands it in, and a piece of the bytes (NUL bytes included, so that
    // the writers see cut-off strings too) as a value a raise site writes.
    const std::string value = raw.substr(raw.size() / 2);

    zuerr::Status held;
    held.code = kError;
    char* last = held.setJson(text);
    check(last != nullptr && std::strcmp(held.jsonText(), text) == 0);
    check(last == held.text + std::strlen(text) - 1);

    {
        zuerr::Status record;
        record.copyFrom(held);
        char* cursor = record.rootCursor(16);
        check(cursor != nullptr && *cursor == '}');
        cursor = record.appendString(cursor, "fuzz", value.c_str());
        check(cursor != nullptr);
        check(isWholeObject(record.jsonText()));
        // An earlier member of that key would be found first.
        if (jsonz_findMember(text, "fuzz") == nullptr) check(memberEquals(record.text, "fuzz", value.c_str()));
    }

    {
        zuerr::Status copied;
        copied.setCode(5);
        check(copied.copyFrom(held) && copied.code == kError);
        check(std::strcmp(copied.jsonText(), text) == 0);

        zuerr::Status merged;
        merged.setCode(7);
        bool textCopied = false;
        check(merged.mergeFrom(held, &textCopied) && textCopied && merged.code == kError);
        check(std::strcmp(merged.jsonText(), text) == 0);

        zuerr::Status source;
        source.copyFrom(held);
        zuerr::Status moved;
        check(moved.moveFrom(source, &textCopied) && textCopied && moved.code == kError);
        check(source.text == nullptr && std::strcmp(moved.jsonText(), text) == 0);
    }

    {
        zuerr::Status record;
        record.copyFrom(held);
        const bool named = jsonz_findMember(text, "translator") != nullptr;
        const char* info = jsonz_findMember(text, "translator_info");
        const char* ordered = jsonz_findMember(info, "ordered_data");
        const bool infoTakesItems = info == nullptr || (*info == '{' && (ordered == nullptr || *ordered == '['));
        zuerr::JsonCursor items = zuxlator::json1::addTranslatorInfo(kTranslator, &record);
        // A record naming no translator takes ours, unless its translator information cannot
        // hold items.
        check(named || !infoTakesItems || items.cursor != nullptr);
        if (items.cursor == nullptr) {
            check(std::strcmp(record.jsonText(), text) == 0);
            return;
        }
        check(isWholeObject(record.jsonText()));
        check(memberEquals(record.text, "translator", kTranslator));

        std::int32_t number = 0;
        std::memcpy(&number, raw.data(), raw.size() < sizeof number ? raw.size() : sizeof number);
        zuerr::addElaborationUInt32Item(items, "kUsageTypeAttributeIdentifier", static_cast<std::uint32_t>(number));
        zuerr::addElaborationStringItem(items, "kUsageTypeChannelName", value.c_str());
        zuerr::addElaborationEnumItem(items, "kUsageTypeInvalidValue", 1150138, number);
        zuerr::addElaborationFloatItem(items, "kUsageTypeSpecifiedSampClkRate", doubleFrom(raw));
        zuerr::addElaborationInt32ListItem(items, "kUsageTypeValidValues", {number, -(number / 2), 0});
        zuerr::addElaborationFloatListItem(items, "kUsageTypeValidRates", {doubleFrom(value), NAN, -INFINITY});
        zuerr::addAttributeElaboration(items, {number, value.c_str()});
        check(items.cursor != nullptr);
        check(isWholeObject(record.jsonText()));

        // The items land at the end of the first "translator_info", the one every reader here
        // and a later addTranslatorInfo find.
        info = jsonz_findMember(record.text, "translator_info");
        ordered = jsonz_findMember(info, "ordered_data");
        check(ordered != nullptr && *ordered == '[');
        const char* last = nullptr;
        for (const char* e = jsonz_firstElement(ordered); e != nullptr;) {
            last = e;
            e = jsonz_nextElement(jsonz_parseValue(e, nullptr));
        }
        check(last != nullptr);
        const char* expectedUsage = value.empty() || value.c_str()[0] == '\0' ? "kUsageTypeAttributeIdentifier"
                                                                               : "kUsageTypeChannelName";
        check(memberEquals(last, "usage", expectedUsage));
    }
}

// Records whose root is an array take no translator information and keep their text.
void exerciseArrayRecord(const char* text) {
    zuerr::Status record;
    record.code = kError;
    check(record.setJson(text) != nullptr);
    zuerr::JsonCursor items = zuxlator::json1::addTranslatorInfo(kTranslator, &record);
    check(items.cursor == nullptr);
    zuerr::addElaborationUInt32Item(items, "kUsageTypeAttributeIdentifier", 1);
    check(std::strcmp(record.jsonText(), text) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string raw(reinterpret_cast<const char*>(data), size);
    const char* text = raw.c_str();
    const char* textEnd = text + std::strlen(text);

    const char* after = walk(text, textEnd, 0);
    // findEnd takes no leading blanks, and agrees with the full reader otherwise.
    const char* end = jsonz_findEnd(text);
    if (text[0] == '{' || text[0] == '[') {
        check((end != nullptr) == (after != nullptr));
    } else {
        check(end == nullptr);
    }

    // Trailing blanks after an object are not part of the record a caller hands in.
    if (after != nullptr && isWholeObject(text)) exerciseRecords(text, raw);
    if (after != nullptr && text[0] == '[' && end + 1 == textEnd) exerciseArrayRecord(text);
    return 0;
}
