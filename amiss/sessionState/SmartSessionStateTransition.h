// The state machine of one device session: runs the missing forward steps when a higher state
// is asked for, the backward steps when a lower one is, and refuses changes while an
// acquisition runs on busy hardware. The steps belong to the delegate.
#ifndef AMISS_SESSIONSTATE_SMARTSESSIONSTATETRANSITION_H
#define AMISS_SESSIONSTATE_SMARTSESSIONSTATETRANSITION_H

#include <boost/core/noncopyable.hpp>
#include <boost/thread/mutex.hpp>
#include <cstdint>

#include "amiss/sessionState/HardwareIsDoneInterface.h"
#include "amiss/sessionState/SessionState.h"
#include "amiss/sessionState/SessionStateAccessorInterface.h"
#include "amiss/sessionState/SessionStateTransitionInterface.h"

namespace amiss {

// Every operation holds one non-recursive mutex for its whole run, delegate steps included:
// a delegate step must never call back into the state machine (nor read an attribute through
// a state-aware policy). Going up, a state is stored after its step returned; going down,
// the lower state is stored before the step runs.
class SmartSessionStateTransition : public SessionStateTransitionInterface,
                                    public SessionStateAccessorInterface,
                                    public HardwareIsDoneInterface,
                                    private boost::noncopyable {
 public:
  // errorDeviceIsRunning is raised when a change is refused while running; the hardware
  // object and the delegate are not owned and must outlive the state machine.
  SmartSessionStateTransition(std::int32_t errorCode, HardwareIsDoneInterface& hardwareIsDone,
                              SessionStateTransitionInterface& delegate);
  ~SmartSessionStateTransition() override;

  // From Idle: delegate verify, then Verified. Elsewhere nothing; no running check.
  void verify() override;
  // Running check, then step down to Idle.
  void unverify() override;
  // Running check; up to Committed through the missing steps; from Running: Committed stored,
  // then delegate abort.
  void commit() override;
  // Running check, then step down to Verified.
  void uncommit() override;
  // Running check; up to Running through the missing steps; from Running: Committed stored,
  // delegate abort, delegate initiate, Running.
  void initiate() override;
  // Step down to Committed, even while the hardware is busy; no running check.
  void abort() override;

  // The state, read under the mutex.
  std::int32_t getState() override;
  // Under the mutex, the held hardware object's answer.
  bool isHardwareDone() override;

 private:
  // Raises errorDeviceIsRunning ("Session State: 8") when Running and the hardware is busy.
  void checkNotRunning();
  // One step down from the current state, the lower state stored first; false in Idle.
  bool stepDown();
  // Steps down until at or below target; after a failing step the remaining steps still run
  // and the first failure is rethrown.
  void stepDownTo(std::int32_t target);
  // Committed from any state: the missing forward steps, or the abort of a finished acquisition.
  void toCommitted();
  void verifyStep();
  void commitStep();
  void initiateStep();

  const std::int32_t errorDeviceIsRunning;
  HardwareIsDoneInterface* hardwareIsDone_;
  SessionStateTransitionInterface* delegate_;
  boost::mutex mutex_;
  std::int32_t state_;
};

}  // namespace amiss

#endif
