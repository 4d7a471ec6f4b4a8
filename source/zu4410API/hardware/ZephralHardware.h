// The hardware interface of a real board of this family.
#ifndef ZU4410API_HARDWARE_ZEPHRALHARDWARE_H
#define ZU4410API_HARDWARE_ZEPHRALHARDWARE_H

#include <memory>

#include "rocout/session/RoCoSessionInterface.h"
#include "zusdo/hardware/HardwareInterface.h"

namespace zu4410API {

// Opens the board of the resource, downloading and running the bitfile when forced or when
// the board asks for it (inside a device reset of the route-control library).
std::shared_ptr<zusdo::HardwareInterface> makeZephralHardware(
    const char* resourceName, const char* bitfilePath, bool forceDownload,
    const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl, const char* deviceName);

}  // namespace zu4410API

#endif
