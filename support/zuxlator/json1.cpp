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
    if (translator == nullptr) {
        char* p = jsonz_addString(root, "translator", translatorName, grower);
        result.cursor = writeTranslatorInfo(jsonz_beginObject(p, "translator_info", grower), grower);
        return result;
    }
    if (!namesTranslator(translator, translatorName)) {
        return result;
    }
    char* info = jsonz_findMember(status->text, "translator_info");
    if (info == nullptr) {
        result.cursor = writeTranslatorInfo(jsonz_beginObject(root, "translator_info", grower), grower);
        return result;
    }
    char* orderedData = jsonz_findMember(info, "ordered_data");
    if (orderedData != nullptr && *orderedData == '[') {
        result.cursor = jsonz_findEnd(orderedData);
    }
    return result;
}

}  // namespace json1
}  // namespace zuxlator
