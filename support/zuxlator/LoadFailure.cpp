/*
 * Builds the elaboration items for a translator library that failed to load, lifting the loader's
 * message out of "internal_error" into an item the message shows.
 */
#include "support/zuxlator/LoadFailure.h"

#include "support/jsonz/jsonz.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuhtl/BasicString.h"
#include "support/zuxlator/json1.h"

namespace zuxlator {
namespace json1 {

zuerr::JsonCursor addLoadFailureItems(const char* translatorName, const char* library, zuerr::Status* status) noexcept {
    // The message is copied out first: writing the items may move the elaboration's buffer.
    zuerr::Status local;
    zuhtl::String message;
    const char* error = status != nullptr ? jsonz_findMember(status->jsonText(), "internal_error") : nullptr;
    const char* text = error != nullptr ? jsonz_findMember(error, "string") : nullptr;
    std::size_t length = 0;
    const char* body = text != nullptr ? jsonz_getString(text, nullptr, &length) : nullptr;
    if (body != nullptr && length > 0) {
        message.reserve(length, &local);
        if (local.code >= 0 && jsonz_unescapeString(body, length, message.data()) == nullptr)
            message.clear();
    }

    zuerr::JsonCursor cursor = addTranslatorInfo(translatorName, status);
    zuerr::addElaborationStringItem(cursor, "kUsageTypeLibraryName", library != nullptr ? library : "");
    // data() may be null when nothing was reserved, so it is checked before its first byte.
    if (message.data() != nullptr && message.data()[0] != '\0')
        zuerr::addElaborationStringItem(cursor, "kUsageTypeLoaderMessage", message.data());
    return cursor;
}

}  // namespace json1
}  // namespace zuxlator
