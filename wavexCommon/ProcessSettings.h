// The driver's process-wide settings: the message language used where no session is given, and
// the function that closes a session when another process takes its device. Opens write them
// on any thread and the auto-close watcher reads the close function on its own, so both are
// atomic.
#ifndef WAVEXCOMMON_PROCESSSETTINGS_H
#define WAVEXCOMMON_PROCESSSETTINGS_H

#include <cstdint>

namespace wavexcommon {

using CloseFunction = std::int32_t (*)(std::uint32_t vi);

std::int32_t globalLanguage() noexcept;
void setGlobalLanguage(std::int32_t language) noexcept;
// The global language kept to 0..5 (anything else is English).
std::int32_t clampedGlobalLanguage() noexcept;

CloseFunction closeFunction() noexcept;
void setCloseFunction(CloseFunction function) noexcept;

}  // namespace wavexcommon

#endif
