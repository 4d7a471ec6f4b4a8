// The memory manager of the Wiro run time. Its functions exist only when the driver runs inside
// Wiro, so they are imported weakly: outside it they are null and nothing may call them.
#ifndef WAVEXCOMMON_WIRORUNTIME_H
#define WAVEXCOMMON_WIRORUNTIME_H

#include <cstddef>
#include <cstdint>

extern "C" {
// A handle is a pointer to the pointer to a block. Sizes are in bytes; the functions that
// return a status return 0 on success. Default visibility: a hidden weak reference would be bound
// to null when the library is linked, whatever the process later provides.
#define WAVEX_WIRO_IMPORT __attribute__((weak, visibility("default")))
WAVEX_WIRO_IMPORT void** DSNewHandle(std::size_t size);
WAVEX_WIRO_IMPORT std::int32_t DSSetHandleSize(void** handle, std::size_t size);
WAVEX_WIRO_IMPORT std::int32_t DSGetHandleSize(void** handle);
WAVEX_WIRO_IMPORT std::int32_t DSDisposeHandle(void** handle);
#undef WAVEX_WIRO_IMPORT
}

namespace wavexcommon {

// Arrays of clusters keep their elements 8 bytes into the block.
inline constexpr std::size_t kClusterDataOffset = 8;

// True when every function of the memory manager resolved.
inline bool wiroRunTimePresent() noexcept {
  return DSNewHandle != nullptr && DSSetHandleSize != nullptr && DSGetHandleSize != nullptr &&
         DSDisposeHandle != nullptr;
}

}  // namespace wavexcommon

#endif
