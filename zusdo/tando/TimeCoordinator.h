// Pairs the device's time with the system's at the start of an acquisition, so that trigger
// times of the device can be told in system time.
#ifndef ZUSDO_TANDO_TIMECOORDINATOR_H
#define ZUSDO_TANDO_TIMECOORDINATOR_H

#include <cstdint>

#include "atat/attributes/AttributeRegistry.h"

namespace zusdo {

struct CoordinatedTime {
  double deviceTime = 0.0;  // seconds
  std::int64_t systemSeconds = 0;
  std::int64_t systemNanoseconds = 0;
};

class TimeCoordinator {
 public:
  // The registry is not owned. Not coordinated until the first coordinate.
  explicit TimeCoordinator(atat::AttributeRegistry& registry) noexcept : registry(&registry) {}

  // Device time = ADC sample period (1150512) x sample-clock counter (1150511), system time =
  // now. Errors of the two reads pass on and leave the coordinator as it was.
  void coordinate();
  // The pair of the last coordinate; 0xBFFA9178 "System and device time have not been
  // coordinated" before the first.
  CoordinatedTime getCoordinatedTime() const;
  bool isCoordinated() const noexcept { return coordinated; }

 private:
  atat::AttributeRegistry* registry;
  bool coordinated = false;
  CoordinatedTime time;
};

}  // namespace zusdo

#endif
