// Read access to a session's state.
#ifndef AMISS_SESSIONSTATE_SESSIONSTATEACCESSORINTERFACE_H
#define AMISS_SESSIONSTATE_SESSIONSTATEACCESSORINTERFACE_H

#include <cstdint>

namespace amiss {

class SessionStateAccessorInterface {
 public:
  virtual ~SessionStateAccessorInterface() = default;
  // The current state (a value of amiss::SessionState).
  virtual std::int32_t getState() = 0;
};

}  // namespace amiss

#endif
