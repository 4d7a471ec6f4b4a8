#pragma once

#include <cstddef>
#include <cstdint>

#include "support/zuerr/Status.h"
#include "support/zuhtl/Vector.h"

namespace zuslid {

// The most indices one list may produce: a channel list names a device's channels, and a
// range like "0-4294967295" must not be able to claim memory for billions of entries.
constexpr std::size_t kMaxIndexListEntries = 65536;
// The largest index a digit run may name; the driver hands index + 1 to functions taking int32.
constexpr std::uint32_t kMaxIndexListValue = 0x7FFFFFFF;

// Reads zero-based indices and ranges ("0-3,7", "3:1", blanks around items and after a range
// separator, a trailing ",") into out, in list order, duplicates kept; a range runs downward
// when its second end is smaller. Does nothing when the status already holds an error.
// Errors: 0xBFFA0054 malformed list or a number above 0x7FFFFFFF; 0xBFFA0056 more than
// kMaxIndexListEntries indices; 0xBFFA003D (code alone) a list that names no index at all.
void parseIndexList(const char* text, zuhtl::Vector<std::uint32_t>& out, zuerr::Status* status);

}  // namespace zuslid
