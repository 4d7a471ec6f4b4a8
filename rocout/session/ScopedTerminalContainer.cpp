/*
 * Ties a device's terminal container to a scope: it is fetched from the session on construction
 * and handed back to that same session on destruction.
 */
#include "rocout/session/ScopedTerminalContainer.h"

#include "rocout/session/RoCoSessionInterface.h"

namespace rocout {

ScopedTerminalContainer::ScopedTerminalContainer(RoCoSessionInterface& session, const char* deviceName,
                                                 const std::vector<std::string>& attributeNames)
    : session_(session),
      container_(session.getTerminalNamesAndAttributesForDevice(deviceName, attributeNames)) {}

// Also runs for a null container, which the simulated session returns.
ScopedTerminalContainer::~ScopedTerminalContainer() { session_.terminalContainerDestroy(container_); }

}  // namespace rocout
