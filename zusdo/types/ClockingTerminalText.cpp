/*
 * Maps clocking terminals to the driver's source-name strings and tells which terminals count as
 * external.
 */
#include "zusdo/types/ClockingTerminalText.h"

namespace zusdo {

std::string clockingTerminalToString(ClockingTerminal terminal) {
  switch (terminal) {
    case kClockingTerminalNoSource:
      return "VAL_NO_SOURCE";
    case kClockingTerminalInternalTimebase:
      return "VAL_INTERNAL_TIMEBASE";
    case kClockingTerminalPxiClk:
      return "VAL_PXI_CLK";
    case kClockingTerminalClkIn:
      return "VAL_CLK_IN";
    case kClockingTerminalClkOut:
      return "VAL_CLK_OUT";
    case kClockingTerminalPxieDstarA:
      return "VAL_PXIE_DSTAR_A";
    case kClockingTerminalAux0ClkIn:
      return "VAL_AUX_0_CLK_IN";
    case kClockingTerminalAux0ClkOut:
      return "VAL_AUX_0_CLK_OUT";
    case kClockingTerminalOnboardConfigurableRateClk:
      return "VAL_ONBOARD_CONFIGURABLE_RATE_CLK";
    case kClockingTerminalInvalid:
      break;
  }
  // kClockingTerminalInvalid, and any value outside the listed enumerators, gives "<invalid>".
  return "<invalid>";
}

bool isExternalClockingTerminal(ClockingTerminal terminal) noexcept {
  // Every terminal except no-source and the onboard configurable-rate clock is external, including
  // kClockingTerminalInternalTimebase and kClockingTerminalInvalid.
  return terminal != kClockingTerminalNoSource && terminal != kClockingTerminalOnboardConfigurableRateClk;
}

}  // namespace zusdo
