// Write policy of the session's attributes: a set or reset is refused while an acquisition
// runs on busy hardware, and afterwards the session drops back to idle so that the next read,
// commit or initiate verifies again.
#ifndef AMISS_ATTRIBUTES_SMARTSTATESETTER_H
#define AMISS_ATTRIBUTES_SMARTSTATESETTER_H

#include <cstdint>

#include "amiss/sessionState/SessionState.h"
#include "amiss/sessionState/SmartSessionStateTransition.h"
#include "atat/ranges/Setter.h"

namespace amiss {

// Throws zuerr::Exception with errorDeviceIsRunning and the single usage item
// "kUsageTypeAttributeIdentifier" holding the id.
[[noreturn]] void raiseDeviceIsRunning(std::int32_t errorDeviceIsRunning, std::int32_t attributeId);

template <typename T>
class SmartStateSetter : public atat::Setter<T> {
 public:
  // errorDeviceIsRunning is a non-zero error code; the state machine is not owned.
  SmartStateSetter(std::int32_t errorCode, SmartSessionStateTransition* transition) noexcept
      : errorDeviceIsRunning(errorCode), transition(transition) {}

  // Refuses while Running and the hardware is busy; the attribute stays untouched.
  void beforeSet(iattr::AttributeInterface<T>& attribute) override {
    if (transition->getState() != Running) return;
    if (transition->isHardwareDone()) return;
    raiseDeviceIsRunning(errorDeviceIsRunning, attribute.getId());
  }
  void beforeReset(iattr::AttributeInterface<T>& attribute) override { this->beforeSet(attribute); }
  // Back to Idle through the delegate's steps; a failure makes the attribute undo the write.
  void afterSet(iattr::AttributeInterface<T>&) override { transition->unverify(); }
  void afterReset(iattr::AttributeInterface<T>&) override { transition->unverify(); }

  const std::int32_t errorDeviceIsRunning;
  SmartSessionStateTransition* const transition;
};

}  // namespace amiss

#endif
