// Live readings of a session: attributes outside the graph whose every read calls a bound
// function and whose every set is refused with 0xBFFA000D. A read never verifies.
#ifndef ZUSDO_SESSION_FUNCTORREADONLYATTRIBUTE_H
#define ZUSDO_SESSION_FUNCTORREADONLYATTRIBUTE_H

#include <boost/function.hpp>
#include <cstdint>
#include <string>

#include "amiss/attributes/FunctorGetter.h"
#include "atat/attributes/NotSettable.h"
#include "zusdo/attributes/AttributeErrors.h"
#include "zusdo/attributes/PlainAttribute.h"

namespace zusdo {

class HardwareInterface;

template <typename T>
class FunctorReadOnlyAttribute {
 public:
  // Session-wide, default T(), registered at once (a key already there: 0xBFFA4001).
  FunctorReadOnlyAttribute(std::int32_t id, atat::AttributeRegistry& registry, boost::function<T()> function)
      : function(std::move(function)), attribute(registry, id, T(), &getter, &setter, true) {}
  FunctorReadOnlyAttribute(const FunctorReadOnlyAttribute&) = delete;
  FunctorReadOnlyAttribute& operator=(const FunctorReadOnlyAttribute&) = delete;

  const boost::function<T()> function;
  atat::FunctorGetter<T, boost::function<T()> > getter{&function};
  atat::NotSettable<T> setter{kErrorAttributeNotSettable};
  PlainAttribute<T> attribute;
};

// The memory size as a signed count; 2^63 bytes or more throws boost::numeric::positive_overflow.
long readMemorySize(HardwareInterface* hardware);
// The data path's sample-clock counter as a signed count (same overflow rule).
long readSampleClockCounter(HardwareInterface* hardware);
// The device-information report of the model hardware; 0xBFFA0011 for a hardware without one.
std::string readDeviceInformation(HardwareInterface* hardware);

// The live readings bound to the hardware, in this order: temperature, memory size, sample-
// clock counter, PLL lock, firmware revision, synchronisation state changed.
struct HardwareAttributeGroup {
  // The hardware is not owned; it outlives the group.
  HardwareAttributeGroup(atat::AttributeRegistry& registry, HardwareInterface* hardware);

  FunctorReadOnlyAttribute<double> deviceTemperature;
  FunctorReadOnlyAttribute<long> memorySize;
  FunctorReadOnlyAttribute<long> sampleClockCounter;
  FunctorReadOnlyAttribute<bool> pllLocked;
  FunctorReadOnlyAttribute<std::string> firmwareRevision;
  FunctorReadOnlyAttribute<bool> syncStateChanged;
};

}  // namespace zusdo

#endif
