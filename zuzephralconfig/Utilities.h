#pragma once
// Checks of the configuration block (400), register writes and waits that the configuration
// primitives share.

#include <chrono>
#include <cstdint>

#include "support/zuapal/tStatus.h"
#include "zuhsaiconfig/ConfigErrors.h"
#include "zuifw/Context.h"

namespace zuzephralconfig {

// Codes the configuration facade and the high-level commit raise (the error constants are
// written at the raise sites).
namespace codes {
inline constexpr std::int32_t kOnboardPllUnlocked = static_cast<std::int32_t>(0xBFFA8302u);
inline constexpr std::int32_t kVersionTooNew = static_cast<std::int32_t>(0xBFFA8309u);
inline constexpr std::int32_t kVersionTooOld = static_cast<std::int32_t>(0xBFFA830Au);
inline constexpr std::int32_t kClockFault = static_cast<std::int32_t>(0xBFFA830Bu);
inline constexpr std::int32_t kDcPower = static_cast<std::int32_t>(0xBFFA830Cu);
inline constexpr std::int32_t kInvalidExportedClock = static_cast<std::int32_t>(0xBFFA831Au);
inline constexpr std::int32_t kSoftwareFault = static_cast<std::int32_t>(0xBFFA9178u);
}  // namespace codes

// The block's version against (2, 1): too old 0xBFFA830A, too new 0xBFFA8309; an error of the
// check itself is thrown unchanged.
void checkConfigurationBlockVersion(const zuifw::ContextInterface& configurationBlock);

// Writes the register to the board (forced, checked) within the register time-out.
template <typename Register>
void put(Register& reg, nZUAPALS100::tStatus& status) {
  reg.write(status, true, true, zuhsaiconfig::kRegisterTimeoutMs);
}

// The time the board's waits run on: the monotonic clock, the scheduler between two reads of
// a poll, and relative sleeps. A test puts a simulated clock in its place, so that time-outs
// and settling waits are checked without spending them.
class WaitClock {
 public:
  virtual ~WaitClock() = default;
  virtual std::chrono::nanoseconds now() noexcept = 0;
  // Gives up the processor between two reads of a poll.
  virtual void yield() noexcept = 0;
  // Sleeps the whole duration, resuming after a signal with what is left.
  virtual void sleep(std::chrono::milliseconds duration) noexcept = 0;
};

// The clock in use: the platform's unless a test has set its own.
WaitClock& waitClock() noexcept;
// Puts clock in place of the platform's; null restores the platform's. Not while a wait runs.
void setWaitClock(WaitClock* clock) noexcept;

// Sleeps the whole time on the wait clock; 0 or less does not sleep.
void sleepMilliseconds(std::int32_t ms) noexcept;

// Whether timeout has passed since start on the wait clock.
inline bool hasElapsed(std::chrono::nanoseconds start, std::chrono::milliseconds timeout) noexcept {
  return waitClock().now() - start >= timeout;
}

}  // namespace zuzephralconfig
