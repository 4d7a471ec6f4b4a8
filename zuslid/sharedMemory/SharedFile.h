#pragma once

#include <cstdint>

#include "support/zuerr/Status.h"

namespace zuslid {

// One shared file mapped into this process.
struct Mapping {
  int descriptor = -1;
  std::uint8_t* address = nullptr;
  std::uint64_t length = 0;
};

// Maps "<state>/wavex/shm/<fileName>" with size bytes. When no other process has the file
// mapped, the file is cut to size and the result is true (the caller decides whether to
// clear it); otherwise its present contents are used, and a file shorter than size is refused
// with 0xBFFA0013 rather than mapped past its end. The mapping holds a shared flock that marks
// the file as in use. Raises -52008 when the file cannot be opened, sized or mapped.
bool openSharedFile(std::uint64_t size, const char* fileName, Mapping& mapping,
                    zuerr::Status& status) noexcept;

// Unmaps, drops the shared flock and closes; the record is left empty.
void unmapSharedFile(Mapping& mapping) noexcept;

}  // namespace zuslid
