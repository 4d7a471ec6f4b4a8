#pragma once
// The board's settling timers as the front-end and phase-DAC layers use them: after a change
// of the analog path the samples are valid only once the timer has run out.

#include <cstdint>

namespace zuhsaiconfig {

class SettlingTimersInterface {
 public:
  virtual ~SettlingTimersInterface() = default;
  // Loads the timer that runs after a phase-DAC write (board timer units). Throws a register
  // failure unless another exception is propagating.
  virtual void setPhaseDacSettlingTime(std::uint32_t duration) = 0;
  // Loads the analog settling timer. Throws as setPhaseDacSettlingTime.
  virtual void setAnalogSettlingTime(std::uint32_t duration) = 0;
  // Starts the analog timer and blocks until the board acknowledges it, at most timeoutMs
  // (-52007 beyond). Throws as setPhaseDacSettlingTime.
  virtual void waitForAnalogSettling(std::int32_t timeoutMs) = 0;
};

}  // namespace zuhsaiconfig
