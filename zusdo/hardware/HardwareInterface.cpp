/*
 * Defines the out-of-line default destructors of both hardware interfaces.
 */
#include "zusdo/hardware/HardwareInterface.h"

namespace zusdo {

SynchronizationInterface::~SynchronizationInterface() = default;
HardwareInterface::~HardwareInterface() = default;

}  // namespace zusdo
