/*
 * Allocates a char array without throwing, skipping the allocation when the status already holds
 * an error and raising memory-full on failure.
 */
#include "support/zuapal/memory.h"

#include <new>

namespace wavex4410::nZUAPAL000 {

char* newArrayWithStatus(std::size_t size, nZUAPALS100::tStatus* status) noexcept
{
    if (status && status->isError())
        return nullptr;
    char* array = new (std::nothrow) char[size];
    if (!array)
        raiseStatus(status, zuapalerr_memoryFull);
    return array;
}

} // namespace wavex4410::nZUAPAL000
