#pragma once
// Terminal names of route settings. A qualified name is "/<device>/<terminal>"; its key, the
// case fold of the name, is what route settings compare and order terminals by (bytewise).
// The library is always given the qualified names, never the keys.

#include <cstdint>
#include <map>
#include <string>

namespace rocout {

// The name trimmed on both sides and qualified with the device, unless it is qualified
// already (longer than 3 bytes, starting with "/" and holding another "/" after it).
// A blank name gives "".
std::string normaliseTerminalName(const std::string& deviceName, const std::string& name);

// The case fold of a name, code point by code point, as UTF-8. Malformed sequences are
// decoded leniently and never read past the name.
std::string terminalKey(const std::string& qualifiedName);

// Appends one code point as UTF-8 (1 to 4 bytes).
void appendUtf8(std::string& text, std::uint32_t codePoint);

// Key -> qualified name of every non-blank entry of a comma-separated list; of entries with
// the same key the first one wins.
std::map<std::string, std::string> parseDestinationList(const std::string& deviceName,
                                                        const std::string& list);

}  // namespace rocout
