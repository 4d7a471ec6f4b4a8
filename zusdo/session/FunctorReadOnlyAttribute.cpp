/*
 * Binds each live reading of a session to the hardware. Small adapters convert or select what the
 * hardware answers. The group's constructor registers one read-only attribute per reading, and
 * each read calls its bound function.
 */
#include "zusdo/session/FunctorReadOnlyAttribute.h"

#include <boost/bind/bind.hpp>
#include <boost/numeric/conversion/cast.hpp>

#include "source/zu4410API/hardware/ZephralHardwareInterface.h"
#include "zusdo/hardware/HardwareInterface.h"
#include "zusdo/session/SessionErrors.h"

namespace zusdo {

long readMemorySize(HardwareInterface* hardware) {
  // numeric_cast throws instead of wrapping when the unsigned size exceeds long.
  return boost::numeric_cast<long>(hardware->getMemorySize());
}

long readSampleClockCounter(HardwareInterface* hardware) {
  return boost::numeric_cast<long>(hardware->readDatapathStatus());
}

std::string readDeviceInformation(HardwareInterface* hardware) {
  // Only the model hardware type reports device information; any other implementation is refused
  // with kErrorNotSupported.
  auto* model = dynamic_cast<zu4410API::ZephralHardwareInterface*>(hardware);
  if (model == nullptr) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "(((-2147483647L-1) + 0x3FFA0000L) + 0x11)"};
    raiseAt(kErrorNotSupported, site);
  }
  return model->getDeviceInformation();
}

// The raw hardware pointer is bound into every function, so each read goes to the hardware given
// here. The members register in declaration order.
HardwareAttributeGroup::HardwareAttributeGroup(atat::AttributeRegistry& registry, HardwareInterface* hardware)
    : deviceTemperature(1150086, registry, boost::bind(&HardwareInterface::readTemperature, hardware)),
      memorySize(1150069, registry, boost::bind(&readMemorySize, hardware)),
      sampleClockCounter(1150511, registry, boost::bind(&readSampleClockCounter, hardware)),
      pllLocked(1151303, registry, boost::bind(&HardwareInterface::isStatusBit9Clear, hardware)),
      firmwareRevision(1050510, registry, boost::bind(&readDeviceInformation, hardware)),
      syncStateChanged(1100146, registry,
                       boost::bind(&SynchronizationInterface::hasSyncStateChanged, hardware)) {}

}  // namespace zusdo
