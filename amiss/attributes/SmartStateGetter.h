// Read policy of the session's attributes: a read while the session is idle verifies first,
// so the returned coerced value follows every setting made so far.
#ifndef AMISS_ATTRIBUTES_SMARTSTATEGETTER_H
#define AMISS_ATTRIBUTES_SMARTSTATEGETTER_H

#include "amiss/sessionState/SessionState.h"
#include "amiss/sessionState/SmartSessionStateTransition.h"
#include "atat/ranges/Getter.h"

namespace amiss {

template <typename T>
class SmartStateGetter : public atat::Getter<T> {
 public:
  // The state machine is not owned and outlives the policy.
  explicit SmartStateGetter(SmartSessionStateTransition* transition) noexcept : transition(transition) {}

  void beforeGet(iattr::AttributeInterface<T>&) override {}

  // State read and verify are two calls, each taking the state machine's mutex; verify checks
  // the state again. A verify failure passes to the reader.
  void get(iattr::AttributeInterface<T>&) override {
    if (transition->getState() == Idle) transition->verify();
  }

  SmartSessionStateTransition* const transition;
};

}  // namespace amiss

#endif
