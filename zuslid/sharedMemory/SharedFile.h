#pragma once

#include <cstdint>

#include "support/zuerr/Status.h"
#include "zuslid/utilities/StateFile.h"

namespace zuslid {

// One shared file mapped into this process.
struct Mapping {
  int descriptor = -1;
  std::uint8_t* address = nullptr;
  std::uint64_t length = 0;
};

// Maps "<state>/wavex/shm/<fileName>" with size bytes (the caller holds the lock that guards
// the file). When no other process has the file mapped and it may be created, the file is cut
// to size and the result is true (the caller decides whether to clear it); otherwise its present
// contents are used, and a file whose size is not exactly size is refused with 0xBFFA0013 rather
// than mapped past its end. The mapping holds a shared flock that marks the file as in use.
// With openExisting a missing file maps nothing and raises nothing (mapping.address stays
// null). Raises -52008 when the file cannot be opened, sized or mapped, and 0xBFFA4140 when it
// is not a safe file (see openStateFile).
// With abandoned given, a file of another size that nobody maps is not refused: nothing is
// mapped and abandoned is set.
bool openSharedFile(std::uint64_t size, const char* fileName, Mapping& mapping, zuerr::Status& status,
                    StateFileMode mode = StateFileMode::openOrCreate, bool* abandoned = nullptr) noexcept;

// Whether the mapped file still has exactly the mapped length: whoever can write the directory
// can cut a file short, and touching a mapping past the end of its file faults. Raises
// 0xBFFA0013 when it has not. The caller holds the file's lock.
bool checkSharedFileSize(const Mapping& mapping, zuerr::Status& status) noexcept;

// Whether no other object of any process maps the file. The shared mark of this mapping is
// given up for the test, so only a memory about to go asks. The caller holds the file's lock.
bool isSoleUserOfSharedFile(const Mapping& mapping) noexcept;

// Unmaps, drops the shared flock and closes; the record is left empty.
void unmapSharedFile(Mapping& mapping) noexcept;

}  // namespace zuslid
