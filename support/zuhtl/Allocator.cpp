/*
 * Backs the containers' allocator with one process-wide allocation function, swapped and read
 * atomically, using malloc when none is set; every block goes back through free. Raising
 * memory-full stores -52000 with its source site and makes sure the status has a buffer.
 */
#include "support/zuhtl/Allocator.h"

#include <atomic>
#include <cstdlib>

#include "support/zuapal/zuapalerr.h"

namespace zuhtl {
namespace err {

namespace {

std::atomic<AllocateFunction> currentAllocate{nullptr};

}  // namespace

AllocateFunction setAllocateFunction(AllocateFunction allocate) noexcept {
  return currentAllocate.exchange(allocate);
}

void* allocateBytes(std::size_t count) noexcept {
  const AllocateFunction allocate = currentAllocate.load(std::memory_order_relaxed);
  // malloc(0) may give null; a block of one byte keeps null meaning failure.
  const std::size_t bytes = count == 0 ? 1 : count;
  return allocate != nullptr ? allocate(bytes) : std::malloc(bytes);
}

void freeBytes(void* block) noexcept { std::free(block); }

void raiseMemoryFull(zuerr::Status* status) noexcept {
  if (status == nullptr) return;
  // True only when the merge rule takes the code; an earlier error keeps its own code and text.
  if (status->setCodeWithConstant(zuapalerr_memoryFull,
                                  ZUERR_CONSTANT_SITE_IN("wavex4410", zuapalerr_memoryFull))) {
    status->rootCursor(2);
  }
}

}  // namespace err
}  // namespace zuhtl
