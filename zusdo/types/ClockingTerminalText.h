// Text forms of the clock terminals, as the four terminal attributes carry them.
#ifndef ZUSDO_TYPES_CLOCKINGTERMINALTEXT_H
#define ZUSDO_TYPES_CLOCKINGTERMINALTEXT_H

#include <string>

#include "zusdo/types/ExpertValueTypes.h"

namespace zusdo {

// "VAL_NO_SOURCE" ... "VAL_ONBOARD_CONFIGURABLE_RATE_CLK" for 1 to 9, "<invalid>" for any
// other value. Fails only for want of memory.
std::string clockingTerminalToString(ClockingTerminal terminal);

// False for VAL_NO_SOURCE and the onboard configurable-rate clock, true for every other value
// (the invalid terminal 0 included).
bool isExternalClockingTerminal(ClockingTerminal terminal) noexcept;

}  // namespace zusdo

#endif
