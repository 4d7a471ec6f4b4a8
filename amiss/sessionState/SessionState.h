// The four states of a device session. Higher and lower states compare as numbers.
#ifndef AMISS_SESSIONSTATE_SESSIONSTATE_H
#define AMISS_SESSIONSTATE_SESSIONSTATE_H

#include <cstdint>

namespace amiss {

enum SessionState : std::int32_t {
  Idle = 1,       // settings may have changed since the last verify
  Verified = 2,   // settings validated and coerced
  Committed = 4,  // settings written to the hardware
  Running = 8,    // an acquisition was started
};

}  // namespace amiss

#endif
