/*
 * Tests the state-aware access policies for attributes. SmartStateGetter verifies an idle session
 * before a read and otherwise reads without stepping. SmartStateSetter refuses while the device
 * runs on busy hardware, otherwise walks the state machine back to Idle and undoes the write if
 * that walk fails. FunctorGetter computes a value on each read. Session wires a
 * SmartSessionStateTransition to switchable hardware and a recording delegate, then builds both
 * policies over it. Each test puts attributes on those policies and checks values, dirty flags,
 * authors, delegate steps and the final state.
 */
#include <gtest/gtest.h>

#include <boost/function.hpp>
#include <chrono>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "amiss/StateMachineFakes.h"
#include "amiss/attributes/FunctorGetter.h"
#include "amiss/attributes/SmartStateGetter.h"
#include "amiss/attributes/SmartStateSetter.h"
#include "atat/attributes/Attribute.h"
#include "atat/ranges/ActuallyNullRange.h"

namespace {

using amiss_test::kDeviceIsRunning;
using amiss_test::RecordingDelegate;
using amiss_test::SwitchableHardware;
using Calls = std::vector<std::string>;

// A session in miniature: a state machine and the state-aware policies of one value type.
struct Session {
  // Members are declared in dependency order: hardware and delegate are built before the machine
  // that takes them, and the machine before the policies that take its address. The same
  // kDeviceIsRunning code goes to the machine and the setter, and a refusal is expected to carry
  // it.
  Session()
      : machine(kDeviceIsRunning, hardware, delegate), getter(&machine), setter(kDeviceIsRunning, &machine) {}

  // Makes one transition call for the wanted state and none for Idle, then clears the delegate log
  // so only steps taken by the test itself are compared.
  void startIn(std::int32_t state, bool hardwareDone) {
    if (state == amiss::Verified) machine.verify();
    if (state == amiss::Committed) machine.commit();
    if (state == amiss::Running) machine.initiate();
    delegate.calls.clear();
    hardware.done = hardwareDone;
  }

  SwitchableHardware hardware;
  RecordingDelegate delegate;
  amiss::SmartSessionStateTransition machine;
  amiss::SmartStateGetter<double> getter;
  amiss::SmartStateSetter<double> setter;
};

// The verify hook doubles the desired 1.0 into the coerced value, giving 2.0; the second read
// finds the session Verified and runs no further verify, so the log holds a single step.
TEST(SmartStateGetter, ReadWhileIdleVerifiesOnceAndReturnsWhatVerifyProduced) {
  Session s;
  atat::Attribute<double> attribute(1250001, "ch0", false, 1.0, &zusdo::actuallyNullRange<double>, &s.getter,
                                    &s.setter);
  s.delegate.onStep = [&](const std::string& step) {
    if (step == "verify") attribute.writeCoerced(attribute.readDesired() * 2);
  };
  EXPECT_EQ(attribute.getValue(), 2.0);
  EXPECT_EQ(attribute.getValue(), 2.0);
  EXPECT_EQ(s.delegate.calls, Calls{"verify"});
}

// Outside Idle a read returns the stored 1.0, calls no step and leaves the state alone.
TEST(SmartStateGetter, ReadInAnyOtherStateRunsNoStep) {
  for (std::int32_t state : {amiss::Verified, amiss::Committed, amiss::Running}) {
    SCOPED_TRACE(state);
    Session s;
    atat::Attribute<double> attribute(1250001, nullptr, false, 1.0, nullptr, &s.getter, &s.setter);
    s.startIn(state, false);
    EXPECT_EQ(attribute.getValue(), 1.0);
    EXPECT_TRUE(s.delegate.calls.empty());
    EXPECT_EQ(s.machine.getState(), state);
  }
}

// The failing verify's code reaches the reader unchanged, and the session stays Idle.
TEST(SmartStateGetter, VerifyFailurePassesToTheReader) {
  Session s;
  atat::Attribute<double> attribute(1250001, nullptr, false, 1.0, nullptr, &s.getter, &s.setter);
  s.delegate.failing = {"verify"};
  try {
    attribute.getValue();
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(e.status.code, amiss_test::stepCode("verify"));
  }
  EXPECT_EQ(s.machine.getState(), amiss::Idle);
}

struct SetCase {
  const char* name;
  std::int32_t start;
  bool hardwareDone;
  bool reset;    // reset instead of set
  bool refused;  // 0xBFFA4009
  Calls calls;   // delegate steps
  std::int32_t end;
};

// gtest uses this overload when it prints a parameter, so a failing case is shown by its name.
void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class SmartStateSetterTest : public ::testing::TestWithParam<SetCase> {};

// Desired starts at 3.0 with dirty cleared, so afterwards the value and the dirty flag show
// whether the write took effect.
TEST_P(SmartStateSetterTest, RefusesWhileRunningOnBusyHardwareAndDropsToIdleAfterwards) {
  const SetCase& c = GetParam();
  Session s;
  atat::Attribute<double> attribute(1250005, "Chan0", false, 1.0, nullptr, &s.getter, &s.setter);
  attribute.writeDesired(3.0);
  attribute.setDirty(false);
  s.startIn(c.start, c.hardwareDone);

  try {
    if (c.reset) {
      attribute.reset();
    } else {
      attribute.setValue(5.0);
    }
    EXPECT_FALSE(c.refused);
  } catch (const zuerr::Exception& e) {
    EXPECT_TRUE(c.refused);
    EXPECT_EQ(e.status.code, kDeviceIsRunning);
    // The id alone, also for a channel attribute.
    EXPECT_EQ(atat_test::withoutSite(e),
              atat_test::expectedElaboration("errorDeviceIsRunning", atat_test::idItem(1250005)));
  }

  // A refusal keeps 3.0, a reset goes back to the constructed default 1.0, and a set stores 5.0.
  const double expected = c.refused ? 3.0 : (c.reset ? 1.0 : 5.0);
  EXPECT_EQ(attribute.readDesired(), expected);
  EXPECT_EQ(attribute.isDirty(), !c.refused);
  EXPECT_EQ(s.delegate.calls, c.calls);
  EXPECT_EQ(s.machine.getState(), c.end);
}

using amiss_test::C;
using amiss_test::I;
using amiss_test::R;
using amiss_test::V;

// Only Running on busy hardware refuses, with no steps and the state left at Running; every other
// case walks back one step per state above Idle (abort, uncommit, unverify) and ends Idle.
INSTANTIATE_TEST_SUITE_P(
    AccessPolicies, SmartStateSetterTest,
    ::testing::Values(
        SetCase{"SetWhileRunningBusy", R, false, false, true, {}, R},
        SetCase{"ResetWhileRunningBusy", R, false, true, true, {}, R},
        SetCase{"SetWhileRunningDone", R, true, false, false, {"abort", "uncommit", "unverify"}, I},
        SetCase{"ResetWhileRunningDone", R, true, true, false, {"abort", "uncommit", "unverify"}, I},
        SetCase{"SetWhileCommitted", C, false, false, false, {"uncommit", "unverify"}, I},
        SetCase{"SetWhileVerified", V, true, false, false, {"unverify"}, I},
        SetCase{"SetWhileIdle", I, true, false, false, {}, I}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

// When unverify fails, the write is undone to the default 1.0 with author 0 and the dirty flag
// set, and the machine is still found Idle.
TEST(SmartStateSetter, FailedDropToIdleUndoesTheSet) {
  Session s;
  atat::Attribute<double> attribute(1250005, nullptr, false, 1.0, nullptr, &s.getter, &s.setter);
  s.startIn(amiss::Verified, true);
  attribute.setDirty(false);
  s.delegate.failing = {"unverify"};
  EXPECT_THROW(attribute.setValue(5.0), zuerr::Exception);
  EXPECT_EQ(attribute.readDesired(), 1.0);
  EXPECT_EQ(attribute.getAuthor(), 0);
  EXPECT_TRUE(attribute.isDirty());
  EXPECT_EQ(s.machine.getState(), amiss::Idle);
}

// A verify step that reads and writes attributes the way the graph's accessors do (desired and
// coerced reads, internal writes, reads through hook-free getters) must not reach the state
// machine again: its mutex is held and not recursive.
TEST(SmartStateGetter, VerifyThatReadsAttributesThroughAccessorsDoesNotDeadlock) {
  // Input and derived use the state-aware policies; status reads through a FunctorGetter with no
  // setter, the hook-free path, and always yields 8.0.
  struct World {
    Session s;
    boost::function<double()> computed{[] { return 8.0; }};
    atat::FunctorGetter<double> functorGetter{&computed};
    atat::Attribute<double> input{1250001, "ch0", true, 2.0, nullptr, &s.getter, &s.setter};
    atat::Attribute<double> derived{1250002, "ch0", true, 0.0, nullptr, &s.getter, &s.setter};
    atat::Attribute<double> status{1150504, nullptr, false, 0.0, nullptr, &functorGetter, nullptr};
  };
  // Held by shared_ptr and copied into the reader, so if the reader is detached while stuck, the
  // World it uses stays alive.
  auto world = std::make_shared<World>();
  World& w = *world;
  w.s.delegate.onStep = [&w](const std::string& step) {
    if (step != "verify") return;
    // Reading derived from Idle triggers verify; the hook computes 2.0 desired + 2.0 desired + 8.0
    // computed = 12.0 and writes it as derived's coerced value.
    const double value = w.input.readDesired() + w.input.getDesiredValue() + w.status.getValue();
    w.derived.writeDesired(value);
    w.derived.writeCoerced(w.derived.readDesired());
    w.input.writeCoerced(w.input.readCoerced());
    w.input.setDirty(false);
    w.derived.setDirty(false);
  };

  auto done = std::make_shared<std::promise<double>>();
  std::future<double> result = done->get_future();
  // The world is shared with the reader so that a deadlocked reader never touches freed memory.
  std::thread reader([world, done] {
    try {
      done->set_value(world->derived.getValue());
    } catch (...) {
      done->set_exception(std::current_exception());
    }
  });
  // A read still unfinished after 30 seconds is taken as a deadlock; the thread is detached so the
  // test can report it instead of hanging in join.
  if (result.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    reader.detach();
    FAIL() << "the read deadlocked inside the verify step";
  }
  reader.join();
  EXPECT_EQ(result.get(), 12.0);
  EXPECT_EQ(w.s.delegate.calls, Calls{"verify"});
  EXPECT_EQ(w.s.machine.getState(), amiss::Verified);
}

// Each read calls the function again ("v1", then "v2") and stores the result as the coerced value,
// leaving desired "d", the dirty flag and the author untouched.
TEST(FunctorGetter, EveryReadStoresTheComputedValueAsCoerced) {
  int calls = 0;
  boost::function<std::string()> function = [&calls] { return "v" + std::to_string(++calls); };
  atat::FunctorGetter<std::string> getter(&function);
  atat::Attribute<std::string> attribute(1150504, nullptr, false, "d", nullptr, &getter, nullptr);
  EXPECT_EQ(attribute.getValue(), "v1");
  EXPECT_EQ(attribute.getValue(), "v2");
  EXPECT_EQ(attribute.readCoerced(), "v2");
  EXPECT_EQ(attribute.readDesired(), "d");
  EXPECT_FALSE(attribute.isDirty());
  EXPECT_EQ(attribute.getAuthor(), 0);
}

// The call on an empty function reaches the reader as boost::bad_function_call without any
// attribute context added.
TEST(FunctorGetter, EmptyFunctionThrowsBadFunctionCallWithoutContext) {
  boost::function<double()> empty;
  atat::FunctorGetter<double> getter(&empty);
  atat::Attribute<double> attribute(1150504, "ch0", false, 0.0, nullptr, &getter, nullptr);
  try {
    attribute.getValue();
    FAIL() << "no exception";
  } catch (const boost::bad_function_call& e) {
    EXPECT_STREQ(e.what(), "call to empty boost::function");
  }
}

TEST(FunctorGetter, StatusFailureOfTheFunctionGetsAttributeContext) {
  // A status failure thrown inside the function gains the attribute's id and channel in its
  // elaboration, while the code stays the same.
  const std::int32_t code = static_cast<std::int32_t>(0xBFFA1234u);
  boost::function<long()> failing = [code]() -> long { atat_test::throwCode(code); };
  atat::FunctorGetter<long> getter(&failing);
  atat::Attribute<long> attribute(1150504, "ch3", false, 0, nullptr, &getter, nullptr);
  try {
    attribute.getValue();
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(e.status.code, code);
    EXPECT_EQ(atat_test::withoutSite(e),
              atat_test::expectedElaboration(
                  "code", atat_test::idItem(1150504) + "," + atat_test::channelItem("ch3")));
  }
}

}  // namespace
