// The time-out of one fetch, shared by all its records: -1 waits without limit, 0 and every
// other non-positive value do not wait, a positive value is a deadline for the whole fetch.
#ifndef ZUSDO_SESSION_FETCHTIMER_H
#define ZUSDO_SESSION_FETCHTIMER_H

#include <chrono>
#include <cstdint>

namespace zusdo {

class FetchTimer {
 public:
  // Above 2147483.647 s (the largest int32 of milliseconds) and NaN are refused with
  // 0xBFFA0010 and the specified time-out (and the largest one).
  explicit FetchTimer(double timeoutSeconds);

  // -1 without limit, 0 without waiting, else what is left, at least 1 ms.
  std::int32_t remainingMilliseconds() const;
  bool isExpired() const;
  bool isInfinite() const noexcept { return infinite; }
  bool isImmediate() const noexcept { return immediate; }

  static constexpr double kMaximumSeconds = 2147483.647;

 private:
  std::int64_t elapsedNanoseconds() const;

  bool infinite;
  bool immediate;
  std::int64_t deadline = 0;  // nanoseconds after the start
  std::chrono::steady_clock::time_point start;
};

}  // namespace zusdo

#endif
