/*
 * Holds the driver's global language and close function in atomics, so any thread can read or
 * replace either one whole without a lock.
 */
#include "wavexCommon/ProcessSettings.h"

#include <atomic>

#include "support/zumxl/Languages.h"
#include "wavex4410.h"

namespace wavexcommon {

namespace {

std::atomic<std::int32_t> language{0};
// Until setCloseFunction is called, closeFunction returns wavex4410_close.
std::atomic<CloseFunction> closer{&wavex4410_close};

}  // namespace

std::int32_t globalLanguage() noexcept { return language.load(); }
void setGlobalLanguage(std::int32_t value) noexcept { language.store(value); }
std::int32_t clampedGlobalLanguage() noexcept { return zumxl_clampLanguage(language.load()); }

CloseFunction closeFunction() noexcept { return closer.load(); }
void setCloseFunction(CloseFunction function) noexcept { closer.store(function); }

}  // namespace wavexcommon
