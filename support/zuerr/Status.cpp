/*
 * Keeps a status record: a code with precedence rules plus a JSON elaboration in a buffer that the
 * record's grow callback allocates, enlarges and frees. Writers take a cursor from setJson or
 * rootCursor and append with jsonz try-writers. When the buffer is full they call growAndRelocate,
 * which doubles the room and keeps the cursor's offset. A failed growth surfaces as a null cursor,
 * which later steps pass along without writing.
 */
#include "support/zuerr/Status.h"

#include <cstdlib>
#include <cstring>

#include "support/jsonz/jsonz.h"

namespace zuerr {

namespace {

constexpr std::uint32_t kMaxBufferSize = 0x7FFFFFFFu;  // 2^31 - 1
// Two below the buffer limit, so this length plus the 2 extra bytes that setJson and rootCursor
// require still fits in 0x7FFFFFFF.
constexpr std::uint32_t kMaxTextLength = 0x7FFFFFFDu;  // 2^31 - 3
constexpr std::uint32_t kFirstBufferSize = 512;

// A record may arrive from C code with no callback; it then can neither grow nor free.
bool callGrow(Status* record, std::uint32_t size) noexcept {
    return record->grow != nullptr && record->grow(record, size);
}

}  // namespace

Status::~Status() {
    if (text != nullptr) {
        callGrow(this, 0);
    }
}

// Size 0 frees the text. Otherwise the size doubles from 512 until the request fits, and the old
// text (or "{}") is copied over. For example, a request of 1500 steps through 512 and 1024 and
// allocates 2048.
bool Status::defaultGrow(Status* record, std::uint32_t newSize) noexcept {
    if (newSize == 0) {
        std::free(record->text);
        record->text = nullptr;
        record->capacity = 0;
        return true;
    }
    if (newSize <= record->capacity) {
        return true;
    }
    if (newSize > kMaxBufferSize) {
        return false;
    }
    std::uint32_t size = kFirstBufferSize;
    while (size < newSize) {
        size *= 2;
    }
    char* buffer = static_cast<char*>(std::malloc(size));
    if (buffer == nullptr) {
        return false;
    }
    jsonz_initBuffer(buffer, size, record->text != nullptr ? record->text : "{}");
    std::free(record->text);
    record->text = buffer;
    record->capacity = size;
    return true;
}

bool Status::setCode(std::int32_t newCode) noexcept {
    // Only the first error sticks, and an error replaces a warning. From 0 any non-zero code is
    // taken, from a positive code only a negative one, and from a negative code nothing. So 5 then
    // -52005 gives -52005, while -52005 then -52000 keeps -52005. A taken code resets the text to
    // "{}".
    const bool taken = code == 0 ? newCode != 0 : code > 0 && newCode < 0;
    if (!taken) {
        return false;
    }
    code = newCode;
    if (text != nullptr) {
        setJson(nullptr);
    }
    return true;
}

bool Status::setCodeWithLocation(std::int32_t newCode, const SourceSite& site,
                                 bool* complete) noexcept {
    if (complete != nullptr) {
        *complete = true;
    }
    if (!setCode(newCode)) {
        return false;
    }
    char* cursor = appendLocation(setJson(nullptr), site);
    // The code stays set even when the location could not be written; only *complete tells the
    // caller.
    if (cursor == nullptr && complete != nullptr) {
        *complete = false;
    }
    return true;
}

bool Status::setCodeWithConstant(std::int32_t newCode, const ErrorConstantSite& site,
                                 bool* complete) noexcept {
    if (complete != nullptr) {
        *complete = true;
    }
    if (!setCode(newCode)) {
        return false;
    }
    char* cursor = setJson(nullptr);
    if (cursor != nullptr) {
        cursor = appendString(cursor, "error_constant", site.errorConstant);
    }
    cursor = appendLocation(cursor, site);
    if (cursor == nullptr && complete != nullptr) {
        *complete = false;
    }
    return true;
}

char* Status::setJson(const char* json) noexcept {
    std::size_t required = 4;
    if (json == nullptr) {
        json = "{}";
    } else {
        const std::size_t length = std::strlen(json);
        if (length > kMaxTextLength) {
            return nullptr;
        }
        required = length + 2;
    }
    if (capacity < required && !callGrow(this, static_cast<std::uint32_t>(required))) {
        return nullptr;
    }
    // This is checked again after growing, because a callback that claims success without making
    // room would leave too little space.
    if (text == nullptr || capacity < required) {
        return nullptr;
    }
    return jsonz_initBuffer(text, capacity, json);
}

char* Status::rootCursor(std::uint32_t n) noexcept {
    if (n > kMaxTextLength) {
        return nullptr;
    }
    if (capacity < n + 2 && !callGrow(this, n + 2)) {
        return nullptr;
    }
    // A callback that claims success without making the room must not send the writers'
    // grow-and-retry loops round forever.
    if (text == nullptr || capacity < n + 2) {
        return nullptr;
    }
    return jsonz_findEnd(text);
}

char* Status::growAndRelocate(const char* cursor) noexcept {
    if (cursor == nullptr || text == nullptr) {
        return nullptr;
    }
    const std::size_t offset = static_cast<std::size_t>(cursor - text);
    // Asking for 2 * capacity - 4 makes rootCursor request 2 * capacity - 2 bytes, which
    // defaultGrow rounds up to double: 512 becomes 1024. The offset is taken first because the
    // text may move.
    if (rootCursor(2 * capacity - 4) == nullptr) {
        return nullptr;
    }
    return text + offset;
}

char* Status::appendString(char* cursor, const char* key, const char* value) noexcept {
    while (cursor != nullptr) {
        char* after = jsonz_tryAddString(cursor, key, value);
        if (after != nullptr) {
            return after;
        }
        cursor = growAndRelocate(cursor);
    }
    return nullptr;
}

char* Status::appendLocation(char* cursor, const SourceSite& site) noexcept {
    cursor = appendString(cursor, "file", site.file);
    while (cursor != nullptr) {
        char* after = jsonz_tryAddInt(cursor, "line", site.line);
        if (after != nullptr) {
            cursor = after;
            break;
        }
        cursor = growAndRelocate(cursor);
    }
    if (site.component != nullptr) {
        cursor = appendString(cursor, "component", site.component);
    }
    return cursor;
}

bool Status::copyFrom(const Status& other) noexcept {
    if (&other == this) {
        return true;
    }
    if (other.text == nullptr || other.capacity == 0) {
        if (text != nullptr) {
            callGrow(this, 0);
        }
        // Unlike mergeFrom, the code is copied here without the setCode precedence, so an error
        // can be replaced by 0.
        code = other.code;
        return true;
    }
    if (setJson(other.text) == nullptr) {
        return false;
    }
    code = other.code;
    return true;
}

bool Status::mergeFrom(const Status& other, bool* textCopied) noexcept {
    if (textCopied != nullptr) {
        *textCopied = true;
    }
    if (&other == this || !setCode(other.code)) {
        return false;
    }
    if (other.text != nullptr && setJson(other.text) == nullptr && textCopied != nullptr) {
        *textCopied = false;
    }
    return true;
}

bool Status::moveFrom(Status& other, bool* textCopied) noexcept {
    if (textCopied != nullptr) {
        *textCopied = true;
    }
    if (&other == this || !setCode(other.code)) {
        return false;
    }
    // The buffer is handed over only when the same callback will later free it. With a different
    // callback the text is copied, and other keeps its own.
    if (grow == other.grow) {
        if (text != nullptr) {
            callGrow(this, 0);
        }
        capacity = other.capacity;
        text = other.text;
        other.capacity = 0;
        other.text = nullptr;
    } else if (other.text != nullptr && setJson(other.text) == nullptr && textCopied != nullptr) {
        *textCopied = false;
    }
    return true;
}

char* statusGrowCallback(char* cursor, void* context) noexcept {
    // The context must be the Status whose buffer the writers are filling; a null context makes
    // the writer give up.
    return context != nullptr ? static_cast<Status*>(context)->growAndRelocate(cursor) : nullptr;
}

}  // namespace zuerr
