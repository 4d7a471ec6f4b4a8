// The operations that move a session between its states.
#ifndef AMISS_SESSIONSTATE_SESSIONSTATETRANSITIONINTERFACE_H
#define AMISS_SESSIONSTATE_SESSIONSTATETRANSITIONINTERFACE_H

namespace amiss {

// On the state machine each operation runs every missing step; on a delegate each is exactly
// one step. A failure is thrown (zuerr::Exception).
class SessionStateTransitionInterface {
 public:
  virtual ~SessionStateTransitionInterface() = default;
  // Validate and coerce the settings (Idle to Verified).
  virtual void verify() = 0;
  // Forget the verification (Verified to Idle).
  virtual void unverify() = 0;
  // Write the coerced settings to the hardware (Verified to Committed).
  virtual void commit() = 0;
  // Forget the commit (Committed to Verified).
  virtual void uncommit() = 0;
  // Start an acquisition (Committed to Running).
  virtual void initiate() = 0;
  // Stop the acquisition (Running to Committed).
  virtual void abort() = 0;
};

}  // namespace amiss

#endif
