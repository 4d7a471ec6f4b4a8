#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

#include "support/zuerr/Status.h"

namespace zuhtl {
namespace err {

// The function behind every block the containers allocate (malloc unless replaced).
using AllocateFunction = void* (*)(std::size_t bytes);

// Replaces the allocation function of the containers and returns the previous one; null
// restores malloc. Blocks are always released with free, so a replacement must hand out
// malloc'd memory or null. Meant for tests that make an allocation fail.
AllocateFunction setAllocateFunction(AllocateFunction allocate) noexcept;

// Raises -52000 ("zuapalerr_memoryFull") in the status and makes sure its buffer exists.
void raiseMemoryFull(zuerr::Status* status) noexcept;

// count bytes from the current allocation function; null on failure, without raising.
void* allocateBytes(std::size_t count) noexcept;
void freeBytes(void* block) noexcept;

// The containers' allocator: never throws, reports failure as -52000 in the status.
template <class T>
struct Allocator {
  // The largest element count one block may hold.
  static constexpr std::size_t maxCount() noexcept {
    return static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max()) / sizeof(T);
  }

  // An uninitialised block of count elements; null after raising -52000 when count exceeds
  // maxCount or the memory is not there. Nothing when the status already holds an error.
  static T* allocate(std::size_t count, zuerr::Status* status) noexcept {
    if (status != nullptr && status->code < 0) return nullptr;
    void* block = count <= maxCount() ? allocateBytes(count * sizeof(T)) : nullptr;
    if (block == nullptr) raiseMemoryFull(status);
    return static_cast<T*>(block);
  }

  static void deallocate(T* block) noexcept { freeBytes(block); }
};

}  // namespace err
}  // namespace zuhtl
