#include "zusdo/probe_comp/ProbeCompensation.h"

#include "zusdo/hardware/HardwareInterface.h"

namespace zusdo {

ProbeCompensation::ProbeCompensation(HardwareInterface* hardware, rocout::RoCoSessionInterface* session,
                                     const char* deviceName, const char* destinations, const char* source)
    : hardware_(hardware), route_(session, deviceName != nullptr ? deviceName : "") {
  route_.setSourceTerminal(source != nullptr ? source : "");
  route_.setDestinationTerminals(destinations != nullptr ? destinations : "");
}

ProbeCompensation::~ProbeCompensation() {
  try {
    disable();
  } catch (...) {
    // Nothing can be reported from here; the session is going away.
  }
}

void ProbeCompensation::enable() {
  // Whether the bitfile has the signal at all does not matter to the route.
  hardware_->enableProbeCompensation(true);
  route_.apply();
}

void ProbeCompensation::disable() {
  route_.releaseAll();
  hardware_->enableProbeCompensation(false);
}

}  // namespace zusdo
