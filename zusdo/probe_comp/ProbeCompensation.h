#pragma once
// Probe compensation of the models that have it: the internal source terminal routed to an
// output terminal of the device while the signal is on. A route made once stays known after
// disable, so a later enable only reserves and programs it again.

#include "rocout/RouteSetting.h"
#include "zusdo/probe_comp/ProbeCompensationInterface.h"

namespace rocout {
class RoCoSessionInterface;
}

namespace zusdo {

class HardwareInterface;

class ProbeCompensation final : public ProbeCompensationInterface {
 public:
  // Neither the hardware nor the route-control session is touched here; both must outlive
  // the object. destinations is a comma-separated terminal list, source one terminal.
  ProbeCompensation(HardwareInterface* hardware, rocout::RoCoSessionInterface* session,
                    const char* deviceName, const char* destinations, const char* source);
  // Disables, swallowing every failure, then gives up the route records.
  ~ProbeCompensation() override;
  ProbeCompensation(const ProbeCompensation&) = delete;
  ProbeCompensation& operator=(const ProbeCompensation&) = delete;

  void enable() override;
  void disable() override;

 private:
  HardwareInterface* hardware_;
  rocout::RouteSetting route_;
};

}  // namespace zusdo
