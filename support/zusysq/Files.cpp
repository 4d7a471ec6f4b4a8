// Reading a whole file and creating one directory level.

#include "support/zusysq/zusysq.h"

#include "support/jsonz/jsonz.h"
#include "support/zuerr/Status.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

// Closes the file on every way out.
struct FileGuard {
    std::FILE* file;
    ~FileGuard()
    {
        if (file)
            std::fclose(file);
    }
};

// "internal_error": {"api": "errno", "code": error, "string": <system message>}
char* addErrnoError(char* cursor, int error, const zuerr::JsonGrower* grower) noexcept
{
    char message[256];
    message[0] = '\0';
    // The GNU form returns the message, which may or may not be the buffer.
    const char* text = strerror_r(error, message, sizeof message);
    cursor = jsonz_beginObject(cursor, "internal_error", grower);
    cursor = jsonz_addString(cursor, "api", "errno", grower);
    cursor = jsonz_addInt(cursor, "code", error, grower);
    if (text && *text)
        cursor = jsonz_addString(cursor, "string", text, grower);
    return jsonz_endObject(cursor, grower);
}

// The errno entry, then the "zusysq_debug" object opened with its "desc"; the caller adds
// what the failure concerns and closes the object.
char* beginDebug(zuerr::Status* status, int error, const char* desc, const zuerr::JsonGrower* grower) noexcept
{
    char* cursor = addErrnoError(status->rootCursor(2), error, grower);
    cursor = jsonz_beginObject(cursor, "zusysq_debug", grower);
    return jsonz_addString(cursor, "desc", desc, grower);
}

} // namespace

void zusysq_readWholeFile(const char* path, zuhtl::Vector<char>& bytes, zuerr::Status* status) noexcept
{
    zuerr::Status local;
    if (!status)
        status = &local;
    if (status->code < 0)
        return;
    const zuerr::JsonGrower grower{zuerr::statusGrowCallback, status};

    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) {
        const int error = path ? errno : EINVAL;
        if (status->setCodeWithConstant(zuapalerr_resourceNotFound, ZUERR_CONSTANT_SITE(zuapalerr_resourceNotFound))) {
            char* cursor = beginDebug(status, error, "error opening file", &grower);
            cursor = jsonz_addString(cursor, "filename", path ? path : "", &grower);
            jsonz_endObject(cursor, &grower);
        }
        return;
    }
    FileGuard guard{file};

    // A stream that cannot seek (a pipe, a device) has no size to go by; taking the
    // failed position as a size would write before the buffer.
    long end = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        end = std::ftell(file);
    if (end < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        const int error = errno;
        if (status->setCodeWithConstant(zuapalerr_osFault, ZUERR_CONSTANT_SITE(zuapalerr_osFault))) {
            char* cursor = beginDebug(status, error, "couldn't get size of file", &grower);
            cursor = jsonz_addString(cursor, "filename", path, &grower);
            jsonz_endObject(cursor, &grower);
        }
        return;
    }
    const std::size_t fileSize = static_cast<std::size_t>(end);

    bytes.resize(fileSize + 1, '\0', status);
    if (status->code < 0)
        return;

    errno = 0;
    const std::size_t got = fileSize > 0 ? std::fread(bytes.data(), 1, fileSize, file) : 0;
    if (got != fileSize) {
        const int error = errno;
        if (status->setCodeWithConstant(zuapalerr_osFault, ZUERR_CONSTANT_SITE(zuapalerr_osFault))) {
            char* cursor = beginDebug(status, error, "didn't read full content of file", &grower);
            cursor = jsonz_addUInt64(cursor, "fileSize", fileSize, &grower);
            cursor = jsonz_addUInt64(cursor, "fread_return", got, &grower);
            cursor = jsonz_addString(cursor, "filename", path, &grower);
            jsonz_endObject(cursor, &grower);
        }
        return;
    }
    bytes[fileSize] = '\0';
}

void zusysq_makeDirectory(const char* path, zuerr::Status* status, bool* existed) noexcept
{
    zuerr::Status local;
    if (!status)
        status = &local;
    if (status->code < 0)
        return;
    const zuerr::JsonGrower grower{zuerr::statusGrowCallback, status};

    if (path && mkdir(path, 0700) == 0) {
        if (existed)
            *existed = false;
        return;
    }
    const int error = path ? errno : EINVAL;
    if (error == EEXIST) {
        struct stat info;
        if (stat(path, &info) != 0)
            return; // its kind cannot be told: leave it to the caller's next step
        if (S_ISDIR(info.st_mode)) {
            if (existed)
                *existed = true;
            return;
        }
        if (status->setCodeWithConstant(zuapalerr_objectNameCollision,
                                        ZUERR_CONSTANT_SITE(zuapalerr_objectNameCollision))) {
            char* cursor = beginDebug(status, EEXIST, "path exist but not a dir", &grower);
            cursor = jsonz_addString(cursor, "path", path, &grower);
            jsonz_endObject(cursor, &grower);
        }
        return;
    }
    if (error == ENOENT) {
        if (status->setCodeWithConstant(zuapalerr_resourceNotFound, ZUERR_CONSTANT_SITE(zuapalerr_resourceNotFound))) {
            char* cursor = beginDebug(status, ENOENT, "parent not found", &grower);
            jsonz_endObject(cursor, &grower);
        }
        return;
    }
    if (status->setCodeWithConstant(zuapalerr_osFault, ZUERR_CONSTANT_SITE(zuapalerr_osFault))) {
        char* cursor = beginDebug(status, error, "mkdir failed", &grower);
        cursor = jsonz_addString(cursor, "path", path ? path : "", &grower);
        jsonz_endObject(cursor, &grower);
    }
}
