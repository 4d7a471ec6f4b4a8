// Pairs the device's time with the system's at the start of an acquisition, so that the
// session can report when, in system time, its device time began.
#ifndef ZUSDO_TANDO_TIMECOORDINATOR_H
#define ZUSDO_TANDO_TIMECOORDINATOR_H

#include <cstdint>
#include <mutex>

#include "atat/attributes/AttributeRegistry.h"

namespace zusdo {

struct CoordinatedTime {
  double deviceTime = 0.0;     // seconds
  std::uint64_t fraction = 0;  // of the system second, in units of 2^-64 s
  std::int64_t seconds = 0;    // system seconds since 1904-01-01 00:00:00 UTC
};

// Written by the session's initiate and by the synchronisation service's initiate, which run
// on different threads: the three values are stored and read as one under a private mutex,
// which is never held while the attributes or the clock are read.
class TimeCoordinator {
 public:
  // The registry is not owned. Not coordinated until the first coordinate.
  explicit TimeCoordinator(atat::AttributeRegistry& registry) noexcept : registry(&registry) {}

  // Device time := ADC sample period (1150512) x sample-clock counter (1150511), system time
  // := now. A failed read throws before anything changes.
  void coordinate();
  // The pair of the last coordinate; 0xBFFA9178 "System and device time have not been
  // coordinated" before the first.
  CoordinatedTime getCoordinatedTime() const;
  bool isCoordinated() const;

 private:
  atat::AttributeRegistry* registry;
  mutable std::mutex mutex;
  bool coordinated = false;
  CoordinatedTime time;
};

}  // namespace zusdo

#endif
