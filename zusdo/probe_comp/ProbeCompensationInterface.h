#pragma once
// The probe-compensation signal of a device session: switched on in the FPGA and routed to a
// device terminal, or released and switched off. Called under the device session's lock.

namespace zusdo {

class ProbeCompensationInterface {
 public:
  // Switches the signal on and routes it; throws zuerr::Exception when the hardware or the
  // route fails (a route failure leaves the signal switched on).
  virtual void enable() = 0;
  // Releases the route (its failures are swallowed) and switches the signal off; throws
  // zuerr::Exception when the hardware fails.
  virtual void disable() = 0;
  virtual ~ProbeCompensationInterface() = default;
};

}  // namespace zusdo
