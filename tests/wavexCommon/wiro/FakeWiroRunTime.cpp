/*
 * Imitates the run time's handle memory manager and its waveform operations for tests, exporting
 * the DS* calls with C linkage. A handle is the address of the first member of a heap Handle
 * record, which pairs a calloc'ed block with its requested size. So one dereference of a handle
 * yields the block, and of() recovers the record. Every create, resize and dispose bumps the
 * counters from counts(), and failSetSize arms a countdown that fails the next resizes.
 * kFakeOperations routes waveform calls to functions acting on FakeWaveform and FakeWaveformArray
 * records.
 */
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
  // A zero size still gets a one-byte block, so the handle never holds null; the recorded size
  // stays 0.
  auto* handle = new Handle{std::calloc(size == 0 ? 1 : size, 1), size};
  ++fakewiro::counts().created;
  ++fakewiro::counts().live;
  return &handle->block;
}

FAKE_WIRO_EXPORT std::int32_t DSSetHandleSize(void** handle, std::size_t size) {
  // Counted before the failure check, so refused calls show in resized too; a refusal returns 2
  // and leaves the block and size as they were.
  ++fakewiro::counts().resized;
  if (failures > 0) {
    --failures;
    return 2;
  }
  Handle* h = of(handle);
  void* grown = std::realloc(h->block, size == 0 ? 1 : size);
  if (grown == nullptr) return 2;
  // Bytes gained by growing are zeroed, as calloc zeroes a new block.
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
  // Example: makeArray({7}, 8, 56) gives a 64-byte zeroed block whose first int32 is 7; dataOffset
  // must leave room for one int32 per size.
  void** handle = DSNewHandle(dataOffset + bytes);
  std::int32_t* dims = static_cast<std::int32_t*>(*handle);
  for (std::int32_t size : sizes) *dims++ = size;
  return handle;
}

std::size_t blockSize(void** handle) { return of(handle)->size; }
const std::int32_t* sizes(void** handle) { return static_cast<const std::int32_t*>(*handle); }
void dispose(void** handle) { DSDisposeHandle(handle); }

}  // namespace fakewiro

namespace fakewiro {

namespace {

using wavexcommon::WiroWaveform;
using wavexcommon::WiroWaveformDescription;

// Both casts rely on object being the first member of the fake record.
FakeWaveform* waveformOf(WiroWaveform* object) { return reinterpret_cast<FakeWaveform*>(object); }
FakeWaveformArray* arrayOf(WiroWaveform* object) { return reinterpret_cast<FakeWaveformArray*>(object); }

std::int32_t fakeRelease(WiroWaveform* array, WiroWaveform*) {
  ++arrayOf(array)->released;
  return 0;
}
std::int32_t fakeResizeSamples(WiroWaveform* waveform, std::int32_t samples, std::uint16_t) {
  FakeWaveform* fake = waveformOf(waveform);
  // Complex waveforms keep two doubles per sample, so 4 samples of width 2 take 8 doubles.
  fake->samples.resize(static_cast<std::size_t>(samples) * static_cast<std::size_t>(fake->width));
  return 0;
}
// at() throws std::out_of_range for an index outside the elements.
std::int32_t fakeGetElement(WiroWaveform* array, std::int32_t index, WiroWaveform** element) {
  *element = &arrayOf(array)->elements.at(static_cast<std::size_t>(index))->object;
  return 0;
}
std::int32_t fakeResizeArray(WiroWaveform* array, std::int32_t count, std::int32_t elementType, std::int32_t samples) {
  FakeWaveformArray* fake = arrayOf(array);
  fake->elementType = elementType;
  fake->elements.resize(static_cast<std::size_t>(count));
  for (auto& element : fake->elements) {
    if (!element) element.reset(new FakeWaveform{{&kFakeOperations}, {}, {}, 0, 1});
    // Applied to every element, old and new, and each one is then resized to samples.
    element->width = elementType == wavexcommon::kWiroComplexWaveform ? 2 : 1;
    fakeResizeSamples(&element->object, samples, 0);
  }
  return 0;
}
std::int32_t fakeDescribe(WiroWaveform* waveform, std::int32_t kind, WiroWaveformDescription* out) {
  // Only kind 2 is described; any other kind returns -1 and leaves out untouched.
  if (kind != 2) return -1;
  FakeWaveform* fake = waveformOf(waveform);
  *out = WiroWaveformDescription{};
  out->data = fake->samples.data();
  // The sample count is doubles divided by width: 8 doubles of width 2 give 4.
  out->samples = static_cast<std::int32_t>(fake->samples.size() / static_cast<std::size_t>(fake->width));
  return 0;
}
std::int32_t fakeStore(WiroWaveform* waveform, const WiroWaveformDescription* description) {
  waveformOf(waveform)->stored = *description;
  ++waveformOf(waveform)->stores;
  return 0;
}

}  // namespace

// Entries fill the operation fields in declaration order; the null and empty entries are
// operations the fake does not provide.
const wavexcommon::WiroWaveformOperations kFakeOperations = {
    nullptr, nullptr, &fakeRelease, &fakeResizeSamples, &fakeGetElement, nullptr, &fakeResizeArray,
    {},      &fakeDescribe, &fakeStore};

}  // namespace fakewiro
