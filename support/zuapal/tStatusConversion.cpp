// Conversions between the platform status and the status record that the rest of
// the system carries.

#include "support/zuapal/tStatus.h"

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"

#include <cstring>
#include <exception>
#include <memory>
#include <new>

namespace nZUAPALS100 {

namespace {

constexpr std::size_t kComponentWrittenBytes = 9;
constexpr std::size_t kFileWrittenBytes = 100;

// Decodes a string body into out (which holds at least length + 1 bytes); an escape
// cut off by the caller's limit leaves the text decoded so far.
void decodeInto(const char* body, std::size_t length, char* out) noexcept
{
    out[0] = '\0';
    while (length > 0 && !jsonz_unescapeString(body, length, out)) {
        --length;
        out[0] = '\0';
    }
}

} // namespace

void tStatus::importFrom(const zuerr::Status& record) noexcept
{
    if (record.code == 0)
        return;
    char componentText[kComponentWrittenBytes + 1] = {};
    char fileText[kFileWrittenBytes + 1] = {};
    std::int32_t sourceLine = 0;

    if (record.text) {
        std::size_t length = 0;
        const char* body = jsonz_getString(jsonz_findMember(record.text, "component"), "", &length);
        decodeInto(body, length < kComponentWrittenBytes ? length : kComponentWrittenBytes, componentText);

        body = jsonz_getString(jsonz_findMember(record.text, "file"), "", &length);
        if (length > kFileWrittenBytes) {
            // Keep the end of a long path: decoded first, so that the cut never lands inside
            // an escape, and then after any UTF-8 continuation bytes.
            std::unique_ptr<char[]> decoded(new (std::nothrow) char[length + 1]);
            if (decoded) {
                decodeInto(body, length, decoded.get());
                const std::size_t size = std::strlen(decoded.get());
                const char* tail = decoded.get() + (size > kFileWrittenBytes ? size - kFileWrittenBytes : 0);
                while ((static_cast<unsigned char>(*tail) & 0xC0) == 0x80)
                    ++tail;
                std::memcpy(fileText, tail, std::strlen(tail) + 1);
            }
        } else {
            decodeInto(body, length, fileText);
        }

        sourceLine = jsonz_getInt(jsonz_findMember(record.text, "line"), 0);
    }
    setCode(record.code, componentText, fileText, static_cast<std::uint64_t>(static_cast<std::int64_t>(sourceLine)));
}

void tStatus::exportTo(zuerr::Status& record) const noexcept
{
    if (code == 0)
        return;
    if (!record.setCode(static_cast<std::int32_t>(code)))
        return;
    if (structSize < kFullSize)
        return;
    // Members that do not fit are left out: the code is what matters.
    if (file[0] != '\0') {
        if (char* cursor = record.rootCursor(256)) {
            cursor = jsonz_tryAddString(cursor, "file", file);
            if (cursor)
                jsonz_tryAddUInt(cursor, "line", static_cast<std::uint32_t>(line));
        }
    }
    if (component[0] != '\0') {
        if (char* cursor = record.rootCursor(256))
            jsonz_tryAddString(cursor, "component", component);
    }
}

bool tStatus::mergeInto(zuerr::Status& target) const noexcept
{
    if (code == 0)
        return true;
    if (!target.setCode(static_cast<std::int32_t>(code)))
        return true;
    if (structSize < kFullSize)
        return true;
    const zuerr::JsonGrower grower{zuerr::statusGrowCallback, &target};
    bool written = true;
    if (file[0] != '\0') {
        char* cursor = jsonz_addString(target.rootCursor(256), "file", file, &grower);
        cursor = jsonz_addUInt(cursor, "line", static_cast<std::uint32_t>(line), &grower);
        written = cursor != nullptr;
    }
    if (component[0] != '\0')
        written = jsonz_addString(target.rootCursor(256), "component", component, &grower) != nullptr;
    return written;
}

void tStatus::throwIfError() const
{
    if (code >= 0 || std::uncaught_exceptions() > 0)
        return;
    zuerr::Exception error;
    mergeInto(error.status);
    throw error;
}

} // namespace nZUAPALS100
