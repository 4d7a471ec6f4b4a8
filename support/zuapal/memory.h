#pragma once
// Allocation that reports failure through the platform status instead of throwing.

#include "support/zuapal/tStatus.h"

#include <cstddef>

namespace wavex4410::nZUAPAL000 {

// size bytes, released with delete[]; null when the status holds an error at entry
// or the allocation fails (which raises -52000 at the caller's site).
char* newArrayWithStatus(std::size_t size, nZUAPALS100::tStatus* status, const char* file = __builtin_FILE(),
                         int line = __builtin_LINE()) noexcept;

} // namespace wavex4410::nZUAPAL000
