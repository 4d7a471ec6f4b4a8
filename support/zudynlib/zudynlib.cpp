#include "support/zudynlib/zudynlib.h"

#include "support/jsonz/jsonz.h"
#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/Status.h"

#include <dlfcn.h>

namespace {

// Adds the loader's message as "internal_error" after the debug object at cursor.
char* addLoaderError(char* cursor, const char* message, const zuerr::JsonGrower* grower) noexcept
{
    cursor = jsonz_beginObject(cursor, "internal_error", grower);
    cursor = jsonz_addString(cursor, "api", "dlerror", grower);
    cursor = jsonz_addString(cursor, "string", message ? message : "", grower);
    return jsonz_endObject(cursor, grower);
}

// {"zudynlib_debug": {"debug": debug, key: value}} and the loader's message, after the code
// was taken.
void addFailure(zuerr::Status* status, const char* debug, const char* key, const char* value,
                const char* message) noexcept
{
    const zuerr::JsonGrower grower{zuerr::statusGrowCallback, status};
    char* cursor = jsonz_beginObject(status->rootCursor(2), "zudynlib_debug", &grower);
    cursor = jsonz_addString(cursor, "debug", debug, &grower);
    cursor = jsonz_addString(cursor, key, value ? value : "", &grower);
    cursor = jsonz_endObject(cursor, &grower);
    addLoaderError(cursor, message, &grower);
}

} // namespace

void* zudynlib_load(const char* path, std::int32_t flags, zuerr::Status* status) noexcept
{
    if (status && status->code < 0)
        return nullptr;
    void* library = path ? dlopen(path, flags) : nullptr;
    if (library)
        return library;
    // Read right after the failing call: the message is per thread and the next loader call replaces it.
    const char* message = dlerror();
    if (status && status->setCodeWithConstant(zuapalerr_invalidParameter,
                                              ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter))) {
        addFailure(status, "failed to zudynlib_load library", "path", path, message);
    }
    // The loader keeps its message per thread until asked; leave it clean for the next call.
    dlerror();
    return nullptr;
}

void* zudynlib_symbol(void* library, const char* name, zuerr::Status* status) noexcept
{
    if (status && status->code < 0)
        return nullptr;
    dlerror();
    void* address = library && name ? dlsym(library, name) : nullptr;
    if (address)
        return address;
    const char* message = dlerror();
    if (status && status->setCodeWithConstant(zuapalerr_invalidParameter,
                                              ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter))) {
        addFailure(status, "failed to get symbol", "zudynlib_symbol", name, message);
    }
    dlerror();
    return nullptr;
}

int zudynlib_close(void* library) noexcept
{
    return library ? dlclose(library) : 0;
}
