/*
 * Checks the probe compensation switch: a ProbeCompensationAttribute publishes a boolean under
 * 1150066 in the fixture's registry and, on a set or a reset, calls enable or disable on the
 * ProbeCompensationInterface it was given. A recording implementation logs each call and can throw
 * a chosen code from one named step, so the tests can see that a failed switch leaves the
 * published value as it was. A second test gives the attribute ProbeCompensationUnsupported, which
 * refuses enabling with kErrorNotSupported and lets disabling through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atat/AttributeTestSupport.h"
#include "tests/zusdo/SessionPolicyFixture.h"
#include "zusdo/session/ProbeCompensationAttribute.h"
#include "zusdo/session/SessionErrors.h"

namespace {

using zusdo_test::codeOf;

// Logs each call by name before it can fail, so a step that throws still appears in calls; with
// failing empty no step throws, since both names are non-empty.
class RecordingProbeCompensation : public zusdo::ProbeCompensationInterface {
 public:
  void enable() override { step("enable"); }
  void disable() override { step("disable"); }

  std::vector<std::string> calls;
  std::string failing;

 private:
  void step(const std::string& name) {
    calls.push_back(name);
    if (name == failing) atat_test::throwCode(static_cast<std::int32_t>(0xBFFA0001u));
  }
};

class ProbeCompensationSwitch : public testing::Test, protected zusdo_test::SessionPolicyFixture {
 protected:
  RecordingProbeCompensation output;
  // output is declared before probe, so it is built first and destroyed last, and the pointer
  // probe keeps stays valid for probe's whole life.
  zusdo::ProbeCompensationAttribute probe{registry, 1150066, &output};
  iattr::PublicAPIAttributeInterface<bool>& face() {
    return registry.getPublicAPIAttribute<bool>(1150066, "");
  }
};

TEST_F(ProbeCompensationSwitch, ASetSwitchesTheOutputToTheNewValue) {
  face().set(true);
  face().set(false);
  // Each set reaches the output at once: true calls enable, false calls disable.
  EXPECT_EQ((std::vector<std::string>{"enable", "disable"}), output.calls);
  EXPECT_FALSE(face().get());
}

// The reset switches the output off as well, so the attribute never reads false while the
// output is on.
TEST_F(ProbeCompensationSwitch, AResetAfterEnablingSwitchesTheOutputOff) {
  face().set(true);
  // The reset goes through the attribute inside the switch, not the public face, and still calls
  // disable after the earlier enable.
  probe.switchAttribute.attribute.reset();
  EXPECT_EQ((std::vector<std::string>{"enable", "disable"}), output.calls);
  EXPECT_FALSE(face().get());
}

TEST_F(ProbeCompensationSwitch, AResetThatCannotSwitchOffKeepsTheOldValue) {
  face().set(true);
  output.failing = "disable";
  // The code thrown by disable comes out of the reset unchanged.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA0001u), codeOf([&] { probe.switchAttribute.attribute.reset(); }));
  EXPECT_TRUE(face().get());
  // The failed reset also keeps the user-set mark, so the attribute stays as if the reset never
  // happened.
  EXPECT_TRUE(probe.switchAttribute.attribute.isUserSet());
}

TEST_F(ProbeCompensationSwitch, AFailedEnableLeavesTheSwitchOff) {
  output.failing = "enable";
  // The failing enable is still recorded, but its error reaches the caller and the value is never
  // stored.
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA0001u), codeOf([&] { face().set(true); }));
  EXPECT_FALSE(face().get());
}

TEST(ProbeCompensationUnsupported, EnablingIsRefusedAndDisablingDoesNothing) {
  zusdo_test::SessionPolicyFixture f;
  zusdo::ProbeCompensationUnsupported unsupported;
  zusdo::ProbeCompensationAttribute probe(f.registry, 1150066, &unsupported);
  auto& face = f.registry.getPublicAPIAttribute<bool>(1150066, "");
  try {
    face.set(true);
    FAIL() << "enabling went through";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(zusdo::kErrorNotSupported, e.status.code);
    // The elaboration is compared with its site stripped, so neither file nor line enters the
    // comparison.
    EXPECT_EQ(atat_test::expectedElaboration("(((-2147483647L-1) + 0x3FFA0000L) + 0x11)", ""),
              atat_test::withoutSite(e));
  }
  EXPECT_FALSE(face.get());
  // Setting false on the unsupported output raises no error.
  face.set(false);
  EXPECT_FALSE(face.get());
}

}  // namespace
