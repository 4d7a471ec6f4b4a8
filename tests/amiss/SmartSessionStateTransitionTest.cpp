/*
 * Checks a session state machine that holds one of four states, Idle, Verified, Committed and
 * Running, and reaches a requested state by calling the delegate steps that lie between. Each test
 * builds a Rig, whose constructor hands the machine its refusal code, the switchable hardware and
 * the recording delegate. startIn then drives the machine to a start state and clears the record.
 * The operation table runs one operation and compares the recorded steps and the stored state. The
 * failure table makes chosen steps throw and checks which code reaches the caller and which state
 * remains.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "amiss/StateMachineFakes.h"
#include "amiss/sessionState/SmartSessionStateTransition.h"

namespace {

using amiss_test::kDeviceIsRunning;
using amiss_test::RecordingDelegate;
using amiss_test::stepCode;
using amiss_test::SwitchableHardware;
using Calls = std::vector<std::string>;

// One value per public operation of the machine, so a table row can name the call to make.
enum class SessionOp { Verify, Unverify, Commit, Uncommit, Initiate, Abort };

// Returns names that match the delegate's step names; they label printed cases and generated test
// names. The empty string after the switch is reached only for a value outside the six
// enumerators.
const char* opName(SessionOp op) {
  switch (op) {
    case SessionOp::Verify:
      return "verify";
    case SessionOp::Unverify:
      return "unverify";
    case SessionOp::Commit:
      return "commit";
    case SessionOp::Uncommit:
      return "uncommit";
    case SessionOp::Initiate:
      return "initiate";
    case SessionOp::Abort:
      return "abort";
  }
  return "";
}

// Any exception the machine throws passes straight through to the test, which decides whether it
// was expected.
void run(amiss::SmartSessionStateTransition& machine, SessionOp op) {
  switch (op) {
    case SessionOp::Verify:
      machine.verify();
      break;
    case SessionOp::Unverify:
      machine.unverify();
      break;
    case SessionOp::Commit:
      machine.commit();
      break;
    case SessionOp::Uncommit:
      machine.uncommit();
      break;
    case SessionOp::Initiate:
      machine.initiate();
      break;
    case SessionOp::Abort:
      machine.abort();
      break;
  }
}

// The hardware and delegate are declared before the machine, so they are built first and the
// machine's constructor gets references to finished objects. kDeviceIsRunning is the code the
// machine throws when it refuses an operation.
struct Rig {
  Rig() : machine(kDeviceIsRunning, hardware, delegate) {}

  // Drives a fresh machine to the state with the hardware done, then forgets what it recorded.
  void startIn(std::int32_t state, bool hardwareDone) {
    // One call reaches each target from Idle, since the machine runs every missing step itself;
    // Idle runs none of these.
    if (state == amiss::Verified) machine.verify();
    if (state == amiss::Committed) machine.commit();
    if (state == amiss::Running) machine.initiate();
    EXPECT_EQ(machine.getState(), state);
    // Cleared so that each test compares only the steps its own operation triggers.
    delegate.calls.clear();
    // Set last, so the drive to the start state always ran with the header's default of done =
    // true.
    hardware.done = hardwareDone;
  }

  SwitchableHardware hardware;
  RecordingDelegate delegate;
  amiss::SmartSessionStateTransition machine;
};

// One row: an operation, the state and hardware flag to start from, the steps expected in order,
// the state expected after, and whether the machine must refuse with kDeviceIsRunning.
struct OperationCase {
  SessionOp op;
  std::int32_t start;
  bool hardwareDone;
  Calls calls;
  std::int32_t end;
  bool refusedAsRunning;
};

// googletest calls this to print a failing parameter; states print as their numbers.
void PrintTo(const OperationCase& c, std::ostream* os) {
  *os << opName(c.op) << " from " << c.start << (c.hardwareDone ? "" : " with the hardware busy");
}

class OperationTable : public ::testing::TestWithParam<OperationCase> {};

TEST_P(OperationTable, RunsTheMissingStepsInOrder) {
  const OperationCase& c = GetParam();
  Rig rig;
  rig.startIn(c.start, c.hardwareDone);

  // A refused operation must throw kDeviceIsRunning with an elaboration, compared without its
  // site, that names the error and carries a comment on the session state. FAIL() returns from the
  // test, so the checks below run only after the throw was seen.
  if (c.refusedAsRunning) {
    try {
      run(rig.machine, c.op);
      FAIL() << "no exception";
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(e.status.code, kDeviceIsRunning);
      EXPECT_EQ(
          atat_test::withoutSite(e),
          atat_test::expectedElaboration("errorDeviceIsRunning", atat_test::commentItem("Session State: 8")));
    }
  } else {
    run(rig.machine, c.op);
  }
  // Checked in both branches: a refused row expects no steps at all and the state still Running.
  EXPECT_EQ(rig.delegate.calls, c.calls);
  EXPECT_EQ(rig.machine.getState(), c.end);
}

// The HardwareBusy suffix keeps rows that differ only in the hardware flag distinct, since
// googletest needs unique test names.
std::string operationName(const ::testing::TestParamInfo<OperationCase>& info) {
  const OperationCase& c = info.param;
  return std::string(opName(c.op)) + "From" + std::to_string(c.start) +
         (c.hardwareDone ? "" : "HardwareBusy");
}

using amiss_test::C;
using amiss_test::I;
using amiss_test::R;
using amiss_test::V;

// Steps run upward as verify, commit, initiate and downward as abort, uncommit, unverify, and only
// those between the start and the target run. Verify and the downward operations never move the
// other way, so verify from Committed does nothing. Commit from Running first aborts to Committed;
// initiate from Running aborts and initiates again. With the hardware busy in Running, every
// operation is refused except verify, which does nothing, and abort, which still runs.
INSTANTIATE_TEST_SUITE_P(
    StateMachine, OperationTable,
    ::testing::Values(OperationCase{SessionOp::Verify, I, true, {"verify"}, V, false},
                      OperationCase{SessionOp::Verify, V, true, {}, V, false},
                      OperationCase{SessionOp::Verify, C, true, {}, C, false},
                      OperationCase{SessionOp::Verify, R, false, {}, R, false},

                      OperationCase{SessionOp::Unverify, I, true, {}, I, false},
                      OperationCase{SessionOp::Unverify, V, true, {"unverify"}, I, false},
                      OperationCase{SessionOp::Unverify, C, true, {"uncommit", "unverify"}, I, false},
                      OperationCase{SessionOp::Unverify, R, true, {"abort", "uncommit", "unverify"}, I, false},
                      OperationCase{SessionOp::Unverify, R, false, {}, R, true},

                      OperationCase{SessionOp::Commit, I, true, {"verify", "commit"}, C, false},
                      OperationCase{SessionOp::Commit, V, true, {"commit"}, C, false},
                      OperationCase{SessionOp::Commit, C, true, {}, C, false},
                      OperationCase{SessionOp::Commit, R, true, {"abort"}, C, false},
                      OperationCase{SessionOp::Commit, R, false, {}, R, true},

                      OperationCase{SessionOp::Uncommit, I, true, {}, I, false},
                      OperationCase{SessionOp::Uncommit, V, true, {}, V, false},
                      OperationCase{SessionOp::Uncommit, C, true, {"uncommit"}, V, false},
                      OperationCase{SessionOp::Uncommit, R, true, {"abort", "uncommit"}, V, false},
                      OperationCase{SessionOp::Uncommit, R, false, {}, R, true},

                      OperationCase{SessionOp::Initiate, I, true, {"verify", "commit", "initiate"}, R, false},
                      OperationCase{SessionOp::Initiate, V, true, {"commit", "initiate"}, R, false},
                      OperationCase{SessionOp::Initiate, C, true, {"initiate"}, R, false},
                      OperationCase{SessionOp::Initiate, R, true, {"abort", "initiate"}, R, false},
                      OperationCase{SessionOp::Initiate, R, false, {}, R, true},

                      OperationCase{SessionOp::Abort, I, true, {}, I, false},
                      OperationCase{SessionOp::Abort, V, true, {}, V, false},
                      OperationCase{SessionOp::Abort, C, true, {}, C, false},
                      OperationCase{SessionOp::Abort, R, true, {"abort"}, C, false},
                      OperationCase{SessionOp::Abort, R, false, {"abort"}, C, false}),
    operationName);

// One row of failures: the steps made to throw, the steps expected to have run, the state expected
// after, and the step whose code the caller must receive.
struct FailureCase {
  const char* name;
  SessionOp op;
  std::int32_t start;
  Calls failing;
  bool secondFailureIsNoStdException;  // the second failing step throws an int instead
  Calls calls;
  std::int32_t end;
  const char* thrownBy;  // the step whose failure reaches the caller
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailureTable : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureTable, LeavesTheStateOfTheLastStepStored) {
  const FailureCase& c = GetParam();
  Rig rig;
  rig.startIn(c.start, true);
  rig.delegate.failing = c.failing;
  // The last failing step moves to failingOther, where it throws the int 42. The row still expects
  // the zuerr::Exception of the earlier step, so a later failure of any type must not replace the
  // first.
  if (c.secondFailureIsNoStdException) {
    rig.delegate.failingOther.push_back(c.failing.back());
    rig.delegate.failing.pop_back();
  }

  try {
    run(rig.machine, c.op);
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    // stepCode gives each step its own code, so this tells which failure reached the caller.
    EXPECT_EQ(e.status.code, stepCode(c.thrownBy));
  }
  EXPECT_EQ(rig.delegate.calls, c.calls);
  EXPECT_EQ(rig.machine.getState(), c.end);
}

// Going up stops at the first failed step and stores the state of the last step that succeeded:
// initiate from Idle with commit failing has run verify and ends Verified. A failed abort still
// leaves Committed stored, as does a failed initiate after an abort. Going down goes on after a
// failure and ends at the target: from Committed with uncommit and unverify both failing, both
// run, the state ends Idle and the uncommit code is thrown.
INSTANTIATE_TEST_SUITE_P(
    StateMachine, FailureTable,
    ::testing::Values(
        FailureCase{"VerifyFromIdle", SessionOp::Verify, I, {"verify"}, false, {"verify"}, I, "verify"},
        FailureCase{"CommitFromIdleVerifyFails", SessionOp::Commit, I, {"verify"}, false, {"verify"}, I, "verify"},
        FailureCase{
            "CommitFromIdleCommitFails", SessionOp::Commit, I, {"commit"}, false, {"verify", "commit"}, V, "commit"},
        FailureCase{"CommitFromVerified", SessionOp::Commit, V, {"commit"}, false, {"commit"}, V, "commit"},
        FailureCase{"CommitFromRunningAbortFails", SessionOp::Commit, R, {"abort"}, false, {"abort"}, C, "abort"},
        FailureCase{
            "InitiateFromIdleVerifyFails", SessionOp::Initiate, I, {"verify"}, false, {"verify"}, I, "verify"},
        FailureCase{"InitiateFromIdleCommitFails",
                    SessionOp::Initiate,
                    I,
                    {"commit"},
                    false,
                    {"verify", "commit"},
                    V,
                    "commit"},
        FailureCase{"InitiateFromIdleInitiateFails",
                    SessionOp::Initiate,
                    I,
                    {"initiate"},
                    false,
                    {"verify", "commit", "initiate"},
                    C,
                    "initiate"},
        FailureCase{
            "InitiateFromVerifiedCommitFails", SessionOp::Initiate, V, {"commit"}, false, {"commit"}, V, "commit"},
        FailureCase{"InitiateFromVerifiedInitiateFails",
                    SessionOp::Initiate,
                    V,
                    {"initiate"},
                    false,
                    {"commit", "initiate"},
                    C,
                    "initiate"},
        FailureCase{
            "InitiateFromCommitted", SessionOp::Initiate, C, {"initiate"}, false, {"initiate"}, C, "initiate"},
        FailureCase{
            "InitiateFromRunningAbortFails", SessionOp::Initiate, R, {"abort"}, false, {"abort"}, C, "abort"},
        FailureCase{"InitiateFromRunningInitiateFails",
                    SessionOp::Initiate,
                    R,
                    {"initiate"},
                    false,
                    {"abort", "initiate"},
                    C,
                    "initiate"},
        // Stepping down goes on after a failure and the first failure reaches the caller.
        FailureCase{"UnverifyFromCommittedUncommitFails",
                    SessionOp::Unverify,
                    C,
                    {"uncommit"},
                    false,
                    {"uncommit", "unverify"},
                    I,
                    "uncommit"},
        FailureCase{"UnverifyFromCommittedBothFail",
                    SessionOp::Unverify,
                    C,
                    {"uncommit", "unverify"},
                    false,
                    {"uncommit", "unverify"},
                    I,
                    "uncommit"},
        FailureCase{"UnverifyFromRunningSecondFailureOfAnyType",
                    SessionOp::Unverify,
                    R,
                    {"abort", "uncommit"},
                    true,
                    {"abort", "uncommit", "unverify"},
                    I,
                    "abort"},
        FailureCase{"UnverifyFromRunningLastStepFails",
                    SessionOp::Unverify,
                    R,
                    {"unverify"},
                    false,
                    {"abort", "uncommit", "unverify"},
                    I,
                    "unverify"},
        FailureCase{"UncommitFromRunningAbortFails",
                    SessionOp::Uncommit,
                    R,
                    {"abort"},
                    false,
                    {"abort", "uncommit"},
                    V,
                    "abort"},
        FailureCase{"AbortFromRunning", SessionOp::Abort, R, {"abort"}, false, {"abort"}, C, "abort"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A new machine starts Idle and neither calls a step nor asks the hardware while it is built.
TEST(StateMachine, NewMachineIsIdleAndCallsNothing) {
  Rig rig;
  EXPECT_EQ(rig.machine.getState(), amiss::Idle);
  EXPECT_TRUE(rig.delegate.calls.empty());
  EXPECT_EQ(rig.hardware.asked, 0);
}

// The failed commit leaves Verified stored, so the retry skips verify and runs only commit and
// initiate.
TEST(StateMachine, RetryAfterFailedCommitRunsOnlyTheMissingSteps) {
  Rig rig;
  rig.delegate.failing = {"commit"};
  EXPECT_THROW(rig.machine.initiate(), zuerr::Exception);
  EXPECT_EQ(rig.machine.getState(), amiss::Verified);
  rig.delegate.failing.clear();
  rig.delegate.calls.clear();
  rig.machine.initiate();
  EXPECT_EQ(rig.delegate.calls, (Calls{"commit", "initiate"}));
  EXPECT_EQ(rig.machine.getState(), amiss::Running);
}

// Each query reaches the hardware object, which counts two asks, so the answer follows the flag
// rather than a cached value.
TEST(StateMachine, HardwareQueryGoesToTheHeldObject) {
  Rig rig;
  rig.hardware.done = false;
  EXPECT_FALSE(rig.machine.isHardwareDone());
  rig.hardware.done = true;
  EXPECT_TRUE(rig.machine.isHardwareDone());
  EXPECT_EQ(rig.hardware.asked, 2);
}

}  // namespace
