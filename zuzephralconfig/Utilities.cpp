/*
 * Checks the configuration block's version and supplies the process-wide wait clock that the
 * board's waits and sleeps run on. By default this is a monotonic platform clock. An atomic
 * pointer lets a different clock be put in its place, and every later call to waitClock reaches
 * whichever clock is set.
 */
#include "zuzephralconfig/Utilities.h"

#include <sched.h>

#include <atomic>
#include <cerrno>
#include <ctime>

#include "zuhsaiconfig/ConfigErrors.h"

namespace zuzephralconfig {

void checkConfigurationBlockVersion(const zuifw::ContextInterface& configurationBlock) {
  nZUAPALS100::tStatus status;
  bool tooOld = false;
  bool tooNew = false;
  // A failing status from the check itself is thrown first, so the too-old and too-new flags are
  // only acted on after the check succeeded; too old is tested before too new.
  configurationBlock.checkVersion(2, 1, false, &tooOld, &tooNew, status);
  zuhsaiconfig::throwIfFailed(status);
  if (tooOld) {
    zuhsaiconfig::raiseTranslated(codes::kVersionTooOld,
                                  ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorVersionTooOld));
  }
  if (tooNew) {
    zuhsaiconfig::raiseTranslated(codes::kVersionTooNew,
                                  ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorVersionTooNew));
  }
}

namespace {

class PlatformClock final : public WaitClock {
 public:
  std::chrono::nanoseconds now() noexcept override {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    // Adds the two timespec parts into one count, e.g. tv_sec 2 and tv_nsec 500 give 2000000500
    // ns.
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
  }
  void yield() noexcept override { sched_yield(); }
  void sleep(std::chrono::milliseconds duration) noexcept override {
    const auto ms = duration.count();
    // Splits milliseconds into seconds and nanoseconds, e.g. 2500 ms becomes {2, 500000000}.
    timespec request{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    timespec remaining{};
    while (nanosleep(&request, &remaining) != 0 && errno == EINTR) request = remaining;
  }
};

PlatformClock platformClock;
// Starts on the platform clock; the release store in setWaitClock pairs with the acquire load in
// waitClock.
std::atomic<WaitClock*> currentClock{&platformClock};

}  // namespace

WaitClock& waitClock() noexcept { return *currentClock.load(std::memory_order_acquire); }

void setWaitClock(WaitClock* clock) noexcept {
  // Mapping null to the platform clock means waitClock always has a clock to dereference.
  currentClock.store(clock != nullptr ? clock : &platformClock, std::memory_order_release);
}

void sleepMilliseconds(std::int32_t ms) noexcept {
  // Returns before building a duration, so zero and negative values never reach the clock.
  if (ms <= 0) return;
  waitClock().sleep(std::chrono::milliseconds(ms));
}

}  // namespace zuzephralconfig
