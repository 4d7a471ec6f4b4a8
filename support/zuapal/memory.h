#pragma once
// Allocation that reports failure through the platform status instead of throwing.

#include "support/zuapal/tStatus.h"

#include <cstddef>

namespace wavex4410::nZUAPAL000 {

// size bytes, released with delete[]; null when the status holds an error at entry
// or the allocation fails (which raises -52000 under the platform component).
char* newArrayWithStatus(std::size_t size, nZUAPALS100::tStatus* status) noexcept;

} // namespace wavex4410::nZUAPAL000
