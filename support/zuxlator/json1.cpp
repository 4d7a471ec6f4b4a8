#include "support/zuxlator/json1.h"

#include <cstring>

namespace zuxlator {
namespace json1 {

namespace {

// Opens the new "translator_info" object's content at its closing brace.
char* writeTranslatorInfo(char* infoEnd, const zuerr::JsonGrower* grower) noexcept {
    char* p = jsonz_addString(infoEnd, "is_debug", "0", grower);
    p = jsonz_addInt(p, "version", 1, grower);
    return jsonz_beginArray(p, "ordered_data", grower);
}

bool namesTranslator(const char* value, const char* translatorName) noexcept {
    std::size_t length = 0;
    const char* body = jsonz_getString(value, nullptr, &length);
    return body != nullptr && length == std::strlen(translatorName) &&
           std::memcmp(body, translatorName, length) == 0;
}

// Whether items can go into an existing "translator_info": an object whose "ordered_data", if
// there is one, is an array.
bool holdsItems(const char* info) noexcept {
    if (*info != '{') return false;
    const char* orderedData = jsonz_findMember(info, "ordered_data");
    return orderedData == nullptr || *orderedData == '[';
}

// The cursor at the end of the "ordered_data" of an existing "translator_info" (see holdsItems),
// which is completed when it lacks members.
char* itemsOf(char* info, const zuerr::JsonGrower* grower) noexcept {
    char* orderedData = jsonz_findMember(info, "ordered_data");
    if (orderedData != nullptr) return jsonz_findEnd(orderedData);
    // Looked up before writing: a write may move the buffer.
    const bool hasDebug = jsonz_findMember(info, "is_debug") != nullptr;
    const bool hasVersion = jsonz_findMember(info, "version") != nullptr;
    char* p = jsonz_findEnd(info);
    if (!hasDebug) p = jsonz_addString(p, "is_debug", "0", grower);
    if (!hasVersion) p = jsonz_addInt(p, "version", 1, grower);
    return jsonz_beginArray(p, "ordered_data", grower);
}

}  // namespace

zuerr::JsonCursor addTranslatorInfo(const char* translatorName, zuerr::Status* status) noexcept {
    zuerr::JsonCursor result{nullptr, {zuerr::statusGrowCallback, status}};
    if (status == nullptr || translatorName == nullptr) {
        result.grower = {nullptr, nullptr};
        return result;
    }
    char* root = status->rootCursor(2);
    // Members written into an array root would leave text that no reader accepts, and
    // every later write to the record would fail.
    if (root == nullptr || *root != '}') {
        return result;
    }
    const zuerr::JsonGrower* grower = &result.grower;
    const char* translator = jsonz_findMember(status->text, "translator");
    if (translator != nullptr && !namesTranslator(translator, translatorName)) {
        return result;
    }
    // An elaboration may arrive with "translator_info" but without "translator". A second
    // "translator_info" would hide the items from the readers that take the first member.
    const char* info = jsonz_findMember(status->text, "translator_info");
    if (info != nullptr && !holdsItems(info)) {
        return result;
    }
    if (translator == nullptr) {
        root = jsonz_addString(root, "translator", translatorName, grower);
    }
    if (info == nullptr) {
        result.cursor = writeTranslatorInfo(jsonz_beginObject(root, "translator_info", grower), grower);
        return result;
    }
    if (root != nullptr) {
        result.cursor = itemsOf(jsonz_findMember(status->text, "translator_info"), grower);
    }
    return result;
}

}  // namespace json1
}  // namespace zuxlator
