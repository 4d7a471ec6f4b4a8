/*
 * Tests how setting the mapped text attribute 1150053 writes a numeric code into the standard
 * attribute 5011. Both attributes share the fixture's registry and policies. The fixture starts
 * each test with 5011 reading 4 and the text at "VAL_IMMEDIATE". A set writes the mapped code,
 * then steps the session state down to 1. A set on busy hardware, or with no 5011 registered,
 * leaves everything as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/zusdo/SessionPolicyFixture.h"
#include "zusdo/attributes/AttributeKinds.h"
#include "zusdo/attributes/MappedAttribute.h"

namespace {

using zusdo_test::codeOf;

class StartTriggerSource : public testing::Test, protected zusdo_test::SessionPolicyFixture {
 protected:
  // The registry and policy pointers are the fixture's own, so 5011 lands in the registry where
  // the mapped setter looks it up; the third member stays null.
  zusdo::AttributeGroupContext context{&registry, &policies, nullptr};
  zusdo::StandardAttribute<zuajel_TriggerType> startTriggerType{context, 5011, zuajel_TriggerType_Immediate};
  // The text default "VAL_IMMEDIATE" pairs with the code 4 that 5011 reads before any set.
  zusdo::MappedAttribute source{registry, startTriggerPolicies, 1150053, nullptr, "VAL_IMMEDIATE"};

  iattr::AttributeInterface<std::string>& sourceAttribute() { return source.getAttribute(); }
  int code() { return startTriggerType.getAttribute().readCoerced(); }
};

TEST_F(StartTriggerSource, EveryValueWritesItsCodeCaseSensitively) {
  struct Case {
    const char* source;
    int code;
  };
  // Matching is exact. "VAL_SW_TRIG_FUNC" gives 5, while "VAL_IMMEDIATE", "VAL_NO_SOURCE" and the
  // empty text give 4. Any other text gives 2, including a case variant or a trailing space.
  const Case cases[] = {{"VAL_SW_TRIG_FUNC", 5},
                        {"val_sw_trig_func", 2},
                        {"VAL_IMMEDIATE", 4},
                        {"VAL_Immediate", 2},
                        {"VAL_NO_SOURCE", 4},
                        {"", 4},
                        {"PFI0", 2},
                        {"VAL_SW_TRIG_FUNC ", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Every case starts from state 4, so the step down to 1 is visible in the last check.
    enterState(4);
    sourceAttribute().setValue(c.source);
    EXPECT_EQ(c.code, code());
    EXPECT_EQ(c.source, sourceAttribute().readDesired());
    EXPECT_EQ(1, transition.getState());
  }
}

TEST_F(StartTriggerSource, TheSameValueTwiceWritesTheCodeTwice) {
  sourceAttribute().setValue("VAL_SW_TRIG_FUNC");
  // An internal write in between, so that the second user set of 5011 shows.
  startTriggerType.getAttribute().writeDesired(zuajel_TriggerType_Immediate);
  startTriggerType.getAttribute().writeCoerced(zuajel_TriggerType_Immediate);
  // State 2 also ends at 1 after the set, so the step-down is not tied to state 4.
  enterState(2);
  sourceAttribute().setValue("VAL_SW_TRIG_FUNC");
  EXPECT_EQ(5, code());
  // The second set of the same text still counts as a user write of 5011, even after the internal
  // writes in between.
  EXPECT_TRUE(startTriggerType.getAttribute().isUserSet());
  EXPECT_EQ(1, transition.getState());
}

TEST_F(StartTriggerSource, AResetLeavesTheCodeOfTheLastSet) {
  sourceAttribute().setValue("VAL_SW_TRIG_FUNC");
  // The reset restores only the text's default. The code keeps the 5 from the last set, so text
  // and code no longer agree.
  sourceAttribute().reset();
  EXPECT_EQ("VAL_IMMEDIATE", sourceAttribute().readDesired());
  EXPECT_EQ(5, code());
}

TEST_F(StartTriggerSource, ASetOnBusyHardwareChangesNeither) {
  // In state 8 with the board not done, the set is refused before anything is written: text, code
  // and state all stay.
  enterState(8);
  hardwareDone.done = false;
  EXPECT_EQ(zusdo::kErrorDeviceIsRunning, codeOf([&] { sourceAttribute().setValue("VAL_SW_TRIG_FUNC"); }));
  EXPECT_EQ("VAL_IMMEDIATE", sourceAttribute().readDesired());
  EXPECT_EQ(4, code());
  EXPECT_EQ(8, transition.getState());
}

TEST(StartTriggerSourceAlone, WithoutTheCodeAttributeTheSetIsUndone) {
  zusdo_test::SessionPolicyFixture f;
  zusdo::MappedAttribute source(f.registry, f.startTriggerPolicies, 1150053, nullptr, "VAL_IMMEDIATE");
  f.enterState(2);
  // With no 5011 in the registry the set throws kErrorAttributeNotFound. The text's desired and
  // coerced values and its user-set flag are all rolled back, and the state stays 2.
  EXPECT_EQ(zusdo::kErrorAttributeNotFound, codeOf([&] { source.getAttribute().setValue("PFI1"); }));
  EXPECT_EQ("VAL_IMMEDIATE", source.getAttribute().readDesired());
  EXPECT_EQ("VAL_IMMEDIATE", source.getAttribute().readCoerced());
  EXPECT_FALSE(source.getAttribute().isUserSet());
  EXPECT_EQ(2, f.transition.getState());
}

}  // namespace

namespace {

TEST(StartTriggerSourceAlone, AnotherAttributeWithTheMappedSetterOnlyStepsDown) {
  zusdo_test::SessionPolicyFixture f;
  zusdo::AttributeGroupContext context{&f.registry, &f.policies, nullptr};
  zusdo::StandardAttribute<zuajel_TriggerType> code(context, 5011, zuajel_TriggerType_Immediate);
  // This attribute shares startTriggerPolicies but writes no code: its set only lowers the state
  // from 4 to 1, and 5011 stays at 4 without a user set.
  zusdo::MappedAttribute other(f.registry, f.startTriggerPolicies, 1150054, nullptr, "");
  f.enterState(4);
  other.getAttribute().setValue("VAL_SW_TRIG_FUNC");
  EXPECT_EQ(4, code.getAttribute().readCoerced());
  EXPECT_FALSE(code.getAttribute().isUserSet());
  EXPECT_EQ(1, f.transition.getState());
}

}  // namespace
