/*
 * Opens a device session in two steps. The first creates a route-control session and a hardware
 * interface, either over a real board or over a simulated one with a null route control. The
 * second has makeSession pick the session class by product id and hand it both shared parts.
 * Keeping that choice in makeSession gives the real and simulated paths the same variant
 * selection.
 */
#include "source/zu4410API/SessionOpening.h"

#include <memory>

#include "rocout/session/RoCoSession.h"
#include "rocout/session/RoCoSessionNull.h"
#include "source/zu4410API/hardware/ZephralHardware.h"
#include "source/zu4410API/hardware/ZephralSimulated.h"
#include "zusdo/session/ModelSessions.h"

namespace zu4410API {

namespace {

// Only these three ids select the Brontal variant; any other id, known or not, falls through to
// the Zephral session.
bool isBrontal(std::int32_t productId) noexcept {
  switch (static_cast<std::uint32_t>(productId)) {
    case 0x7794:
    case 0x7795:
    case 0x7851:
      return true;
    default:
      return false;
  }
}

SessionReference makeSession(const std::shared_ptr<zusdo::HardwareInterface>& hardware,
                             const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl,
                             std::int32_t productId, const char* ioResourceDescriptor,
                             const char* resourceName, const char* deviceName, std::int32_t iviSession) {
  if (isBrontal(productId)) {
    return SessionReference(new BrontalSession(hardware, routeControl, ioResourceDescriptor, resourceName,
                                               deviceName, iviSession));
  }
  return SessionReference(
      new ZephralSession(hardware, routeControl, ioResourceDescriptor, resourceName, deviceName, iviSession));
}

}  // namespace

SessionReference openSession(const char* ioResourceDescriptor, const char* resourceName,
                             const char* deviceName, const char* bitfilePath, std::uint8_t forceDownload,
                             std::int32_t productId, std::int32_t iviSession) {
  // The route-control session is created first because the hardware interface is built with it.
  const std::shared_ptr<rocout::RoCoSessionInterface> routeControl = std::make_shared<rocout::RoCoSession>();
  const std::shared_ptr<zusdo::HardwareInterface> hardware =
      makeZephralHardware(resourceName, bitfilePath, forceDownload != 0, routeControl, deviceName);
  // The hardware and route-control shared pointers are handed to the session, which then shares
  // ownership of them.
  return makeSession(hardware, routeControl, productId, ioResourceDescriptor, resourceName, deviceName,
                     iviSession);
}

SessionReference openSimulatedSession(const char* ioResourceDescriptor, const char* resourceName,
                                      std::int32_t productId, std::int32_t iviSession) {
  const std::shared_ptr<rocout::RoCoSessionInterface> routeControl =
      std::make_shared<rocout::RoCoSessionNull>();
  // The simulated hardware is chosen by product id, just as the session class is in makeSession.
  const std::shared_ptr<zusdo::HardwareInterface> hardware = makeZephralSimulated(productId);
  // resourceName is passed twice, standing in as the device name.
  return makeSession(hardware, routeControl, productId, ioResourceDescriptor, resourceName, resourceName,
                     iviSession);
}

}  // namespace zu4410API
