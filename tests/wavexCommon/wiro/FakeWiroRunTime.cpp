#include "FakeWiroRunTime.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

struct Handle {
  void* block;  // first member: the handle is its address
  std::size_t size;
};

Handle* of(void** handle) { return reinterpret_cast<Handle*>(handle); }

int failures = 0;

}  // namespace

// Exported from the test program (the build hides symbols by default), as the run time exports
// them to the libraries it loads.
#define FAKE_WIRO_EXPORT __attribute__((visibility("default")))

extern "C" {

FAKE_WIRO_EXPORT void** DSNewHandle(std::size_t size) {
  auto* handle = new Handle{std::calloc(size == 0 ? 1 : size, 1), size};
  ++fakewiro::counts().created;
  ++fakewiro::counts().live;
  return &handle->block;
}

FAKE_WIRO_EXPORT std::int32_t DSSetHandleSize(void** handle, std::size_t size) {
  ++fakewiro::counts().resized;
  if (failures > 0) {
    --failures;
    return 2;
  }
  Handle* h = of(handle);
  void* grown = std::realloc(h->block, size == 0 ? 1 : size);
  if (grown == nullptr) return 2;
  if (size > h->size) std::memset(static_cast<char*>(grown) + h->size, 0, size - h->size);
  h->block = grown;
  h->size = size;
  return 0;
}

FAKE_WIRO_EXPORT std::int32_t DSGetHandleSize(void** handle) { return static_cast<std::int32_t>(of(handle)->size); }

FAKE_WIRO_EXPORT std::int32_t DSDisposeHandle(void** handle) {
  ++fakewiro::counts().disposed;
  --fakewiro::counts().live;
  std::free(of(handle)->block);
  delete of(handle);
  return 0;
}
}

namespace fakewiro {

Counts& counts() {
  static Counts value;
  return value;
}

void failSetSize(int n) { failures = n; }

void** makeArray(std::initializer_list<std::int32_t> sizes, std::size_t dataOffset, std::size_t bytes) {
  void** handle = DSNewHandle(dataOffset + bytes);
  std::int32_t* dims = static_cast<std::int32_t*>(*handle);
  for (std::int32_t size : sizes) *dims++ = size;
  return handle;
}

std::size_t blockSize(void** handle) { return of(handle)->size; }
const std::int32_t* sizes(void** handle) { return static_cast<const std::int32_t*>(*handle); }
void dispose(void** handle) { DSDisposeHandle(handle); }

}  // namespace fakewiro
