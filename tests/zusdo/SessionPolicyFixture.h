// A session's registry, state machine and policy blocks without the session around them:
// the state machine's delegate records its steps, the fetch verification counts its calls
// and the hardware records what it was asked.
#ifndef TESTS_ZUSDO_SESSIONPOLICYFIXTURE_H
#define TESTS_ZUSDO_SESSIONPOLICYFIXTURE_H

#include <cstdint>
#include <functional>

#include "amiss/StateMachineFakes.h"
#include "amiss/sessionState/SmartSessionStateTransition.h"
#include "atat/attributes/AttributeRegistry.h"
#include "support/zuerr/Exception.h"
#include "tests/zusdo/RecordingHardware.h"
#include "zusdo/attributes/AttributeErrors.h"
#include "zusdo/attributes/MappedAttribute.h"
#include "zusdo/attributes/SessionAccessPolicies.h"

namespace zusdo_test {

class CountingFetchVerify : public zusdo::FetchVerifyInterface {
 public:
  zusdo::FetchParameters verifyFetch() override {
    ++calls;
    if (onVerify) onVerify();
    return zusdo::FetchParameters();
  }
  int calls = 0;
  std::function<void()> onVerify;
};

struct SessionPolicyFixture {
  atat::AttributeRegistry registry{zusdo::kErrorAttributeNotFound, zusdo::kErrorWrongAttributeType,
                                   zusdo::kErrorInternal};
  amiss_test::RecordingDelegate delegate;
  amiss_test::SwitchableHardware hardwareDone;
  amiss::SmartSessionStateTransition transition{zusdo::kErrorDeviceIsRunning, hardwareDone, delegate};
  CountingFetchVerify fetchVerify;
  zusdo::SessionAccessPolicies policies{&transition, &fetchVerify};
  zusdo::StartTriggerPolicies startTriggerPolicies{zusdo::kErrorDeviceIsRunning, &transition, &registry};
  RecordingHardware hardware;

  // Brings the state machine to the state through the delegate's steps (hardware done).
  void enterState(std::int32_t state) {
    hardwareDone.done = true;
    transition.unverify();
    if (state >= 2) transition.verify();
    if (state >= 4) transition.commit();
    if (state >= 8) transition.initiate();
    delegate.calls.clear();
  }
};

// The code of the zuerr::Exception that the call throws; 0 when it throws none.
template <typename F>
std::int32_t codeOf(F&& call) {
  try {
    call();
  } catch (const zuerr::Exception& e) {
    return e.status.code;
  }
  return 0;
}

}  // namespace zusdo_test

#endif
