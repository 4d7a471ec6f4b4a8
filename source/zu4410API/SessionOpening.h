// The two ways a device session comes to be: over a real board, or over a simulated one.
#ifndef ZU4410API_SESSIONOPENING_H
#define ZU4410API_SESSIONOPENING_H

#include <cstdint>

#include "atat/session/SessionReference.h"
#include "zusdo/session/ScopeSession.h"

namespace zu4410API {

using SessionReference = atat::SessionReference<zusdo::ScopeSession>;

// The route-control session and the board's hardware interface, then the session of the
// board's hardware variant (chosen by product id; any id opens one). The strings are copied
// by the session. Throws what the parts throw; whatever was built is released again.
SessionReference openSession(const char* ioResourceDescriptor, const char* resourceName,
                             const char* deviceName, const char* bitfilePath, std::uint8_t forceDownload,
                             std::int32_t productId, std::int32_t iviSession);

// The same over a simulated board without route control; the device name is the resource name.
SessionReference openSimulatedSession(const char* ioResourceDescriptor, const char* resourceName,
                                      std::int32_t productId, std::int32_t iviSession);

}  // namespace zu4410API

#endif
