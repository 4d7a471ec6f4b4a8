// A recording delegate and a switchable hardware object for the state machine's tests.
#ifndef TESTS_AMISS_STATEMACHINEFAKES_H
#define TESTS_AMISS_STATEMACHINEFAKES_H

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "amiss/sessionState/HardwareIsDoneInterface.h"
#include "amiss/sessionState/SessionState.h"
#include "amiss/sessionState/SessionStateTransitionInterface.h"
#include "atat/AttributeTestSupport.h"

namespace amiss_test {

constexpr std::int32_t kDeviceIsRunning = static_cast<std::int32_t>(0xBFFA4009u);

// The code a failing step throws: one per step, so a test can tell which failure reached it.
inline std::int32_t stepCode(const std::string& step) {
  static const std::map<std::string, std::int32_t> codes{{"verify", static_cast<std::int32_t>(0xBFFA0101u)},
                                                         {"unverify", static_cast<std::int32_t>(0xBFFA0102u)},
                                                         {"commit", static_cast<std::int32_t>(0xBFFA0103u)},
                                                         {"uncommit", static_cast<std::int32_t>(0xBFFA0104u)},
                                                         {"initiate", static_cast<std::int32_t>(0xBFFA0105u)},
                                                         {"abort", static_cast<std::int32_t>(0xBFFA0106u)}};
  return codes.at(step);
}

class RecordingDelegate : public amiss::SessionStateTransitionInterface {
 public:
  void verify() override { step("verify"); }
  void unverify() override { step("unverify"); }
  void commit() override { step("commit"); }
  void uncommit() override { step("uncommit"); }
  void initiate() override { step("initiate"); }
  void abort() override { step("abort"); }

  std::vector<std::string> calls;
  std::vector<std::string> failing;                // steps that throw zuerr::Exception with stepCode
  std::vector<std::string> failingOther;           // steps that throw something that is no std::exception
  std::function<void(const std::string&)> onStep;  // runs inside the step, under the machine's mutex

 private:
  void step(const std::string& name) {
    calls.push_back(name);
    if (onStep) onStep(name);
    for (const std::string& f : failing) {
      if (f == name) atat_test::throwCode(stepCode(name));
    }
    for (const std::string& f : failingOther) {
      if (f == name) throw 42;
    }
  }
};

class SwitchableHardware : public amiss::HardwareIsDoneInterface {
 public:
  bool isHardwareDone() override {
    ++asked;
    return done;
  }
  bool done = true;
  int asked = 0;
};

// The session states as the tables of cases write them.
constexpr std::int32_t I = amiss::Idle, V = amiss::Verified, C = amiss::Committed, R = amiss::Running;

}  // namespace amiss_test

#endif
