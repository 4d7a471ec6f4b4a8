#pragma once
// Loading of the libraries the system opens by name at run time. A failed load or
// symbol lookup becomes -52005 ("zuapalerr_invalidParameter") with a debug
// elaboration that carries the loader's own message:
//   "zudynlib_debug": {"debug": "failed to zudynlib_load library", "path": ...}
//                  or {"debug": "failed to get symbol", "zudynlib_symbol": ...}
//   "internal_error": {"api": "dlerror", "string": <loader message or "">}

#include <cstdint>

namespace zuerr {
struct Status;
}

// dlopen with the caller's flags; null (and the raise above) on failure, or at once
// when the status holds an error.
void* zudynlib_load(const char* path, std::int32_t flags, zuerr::Status* status) noexcept;

// dlsym; null (and the raise above) on failure, or at once when the status holds an error.
void* zudynlib_symbol(void* library, const char* name, zuerr::Status* status) noexcept;

// dlclose; returns the loader's result (a null handle gives 0).
int zudynlib_close(void* library) noexcept;
