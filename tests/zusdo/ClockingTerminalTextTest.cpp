/*
 * Checks, for each terminal code from -1 to 10, the display text and external flag returned by the
 * clocking-terminal helpers. Codes 0, 10 and -1 must read "<invalid>", and only codes 1 and 9 must
 * count as not external.
 */
#include <gtest/gtest.h>

#include "zusdo/types/ClockingTerminalText.h"

namespace {

struct TerminalCase {
  int code;
  const char* text;
  bool external;
};

const TerminalCase kTerminals[] = {
    {0, "<invalid>", true},
    {1, "VAL_NO_SOURCE", false},
    {2, "VAL_INTERNAL_TIMEBASE", true},
    {3, "VAL_PXI_CLK", true},
    {4, "VAL_CLK_IN", true},
    {5, "VAL_CLK_OUT", true},
    {6, "VAL_PXIE_DSTAR_A", true},
    {7, "VAL_AUX_0_CLK_IN", true},
    {8, "VAL_AUX_0_CLK_OUT", true},
    {9, "VAL_ONBOARD_CONFIGURABLE_RATE_CLK", false},
    {10, "<invalid>", true},
    {-1, "<invalid>", true},
};

TEST(ClockingTerminalText, EveryCodeHasItsTextAndItsExternalFlag) {
  for (const auto& c : kTerminals) {
    SCOPED_TRACE(c.code);
    // Codes outside 1 to 9 are cast in as well, so both helpers must also answer for these values.
    const auto terminal = static_cast<zusdo::ClockingTerminal>(c.code);
    EXPECT_EQ(c.text, zusdo::clockingTerminalToString(terminal));
    EXPECT_EQ(c.external, zusdo::isExternalClockingTerminal(terminal));
  }
}

}  // namespace
