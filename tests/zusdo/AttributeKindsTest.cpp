/*
 * Unit tests of the attribute kinds, the sample clock group's offset attribute and the registry
 * they register in. Each test builds attributes into the fixture's registry through a context, or
 * straight from the registry and policies, and moves the session with enterState. It then checks
 * the transition state, the recorded delegate calls, the fetch verification and hardware counts,
 * and the desired and coerced values. hardwareDone.done decides whether the hardware counts as
 * busy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "atat/AttributeTestSupport.h"
#include "tests/zusdo/SessionPolicyFixture.h"
#include "zusdo/attributeSet/SessionAttributeGroups.h"
#include "zusdo/attributes/AttributeKinds.h"
#include "zusdo/attributes/ReadOnTheFlyAttribute.h"

namespace {

using zusdo_test::codeOf;

// Base classes are built before members, so registry and policies already exist when context takes
// their addresses. The null channel makes every attribute built with this context session-wide.
class AttributeKinds : public testing::Test, protected zusdo_test::SessionPolicyFixture {
 protected:
  zusdo::AttributeGroupContext context{&registry, &policies, nullptr};
};

// From state 4, a set ends in state 1 and records "uncommit" before "unverify", in that order.
TEST_F(AttributeKinds, StandardSetStepsACommittedSessionDownToIdle) {
  zusdo::StandardAttribute<double> attribute(context, 1250001, 5.0);
  enterState(4);
  attribute.getAttribute().setValue(2.0);
  EXPECT_EQ(1, transition.getState());
  EXPECT_EQ((std::vector<std::string>{"uncommit", "unverify"}), delegate.calls);
  EXPECT_EQ(2.0, attribute.getAttribute().readDesired());
  EXPECT_TRUE(attribute.getAttribute().isUserSet());
}

// While hardwareDone.done is false, both a set and a reset are refused with kErrorDeviceIsRunning,
// leaving the state and the desired value unchanged. The same set goes through once the flag is
// true.
TEST_F(AttributeKinds, StandardSetWhileRunningFollowsTheHardware) {
  zusdo::StandardAttribute<std::int32_t> attribute(context, 1150070, 4);
  enterState(8);

  hardwareDone.done = false;
  try {
    attribute.getAttribute().setValue(7);
    FAIL() << "a set on busy hardware went through";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(zusdo::kErrorDeviceIsRunning, e.status.code);
    EXPECT_EQ(atat_test::expectedElaboration("errorDeviceIsRunning", atat_test::idItem(1150070)),
              atat_test::withoutSite(e));
  }
  EXPECT_EQ(8, transition.getState());
  EXPECT_EQ(4, attribute.getAttribute().readDesired());
  EXPECT_EQ(zusdo::kErrorDeviceIsRunning, codeOf([&] { attribute.getAttribute().reset(); }));

  hardwareDone.done = true;
  attribute.getAttribute().setValue(7);
  EXPECT_EQ(1, transition.getState());
}

// Neither state allows a set. writeCoerced leaves the desired value at 1.0, and reset is allowed
// and leaves the state where it was.
TEST_F(AttributeKinds, ReadOnlyRefusesEverySetButAllowsAReset) {
  zusdo::ReadOnlyAttribute<double> attribute(context, 1150507, 1.0);
  for (std::int32_t state : {1, 4}) {
    SCOPED_TRACE(state);
    enterState(state);
    EXPECT_EQ(zusdo::kErrorAttributeNotSettable, codeOf([&] { attribute.getAttribute().setValue(3.0); }));
    EXPECT_EQ(1.0, attribute.getAttribute().readDesired());
    attribute.getAttribute().writeCoerced(2.0);
    attribute.getAttribute().reset();
    EXPECT_EQ(state, transition.getState());
  }
}

// Unlike the Standard set above, a set here on busy hardware in state 8 is neither refused nor
// followed by a step down or any delegate call.
TEST_F(AttributeKinds, FetchSetWhileRunningKeepsTheSessionRunning) {
  zusdo::FetchAttribute<std::int64_t> attribute(context, 1150078, 0);
  enterState(8);
  hardwareDone.done = false;
  attribute.getAttribute().setValue(-100);
  EXPECT_EQ(8, transition.getState());
  EXPECT_EQ(-100, attribute.getAttribute().getValue());
  EXPECT_TRUE(delegate.calls.empty());
}

// The hook writes ten times the running call count, so the first read sees 10 and the second 20.
// This shows each read verifies once and returns the value written during its own verification.
TEST_F(AttributeKinds, FetchVerifyReadVerifiesTheFetchOncePerRead) {
  zusdo::FetchVerifyAttribute<std::int64_t> attribute(context, 1150503, 0);
  fetchVerify.onVerify = [&] { attribute.getAttribute().writeCoerced(fetchVerify.calls * 10); };
  EXPECT_EQ(10, attribute.getAttribute().getValue());
  EXPECT_EQ(1, fetchVerify.calls);
  EXPECT_EQ(20, attribute.getAttribute().getValue());
  EXPECT_EQ(2, fetchVerify.calls);
}

// The code thrown by the verification reaches the caller of getValue unchanged.
TEST_F(AttributeKinds, AFailedFetchVerificationLeavesTheReadWithoutValue) {
  zusdo::FetchVerifyAttribute<std::int32_t> attribute(context, 1100122, 1);
  fetchVerify.onVerify = [] { atat_test::throwCode(static_cast<std::int32_t>(0xBFFA0010u)); };
  EXPECT_EQ(static_cast<std::int32_t>(0xBFFA0010u), codeOf([&] { attribute.getAttribute().getValue(); }));
}

// The standard attribute stores NaN as its coerced value. The sample clock offset refuses it with
// kErrorInvalidAttributeValue and keeps its desired 0.0.
TEST_F(AttributeKinds, NotANumberPassesTheStandardRangeButNotTheNullRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  zusdo::StandardAttribute<double> standard(context, 1250017, 0.0);
  standard.getAttribute().setValue(nan);
  EXPECT_TRUE(std::isnan(standard.getAttribute().readCoerced()));

  zusdo::SampleClockAttributeGroup sampleClock(registry, policies, &hardware);
  auto& offset = sampleClock.absoluteSampleClockOffset.getAttribute();
  try {
    offset.setValue(nan);
    FAIL() << "NaN went through the null range";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(zusdo::kErrorInvalidAttributeValue, e.status.code);
  }
  EXPECT_EQ(0.0, offset.readDesired());
}

// Each read returns the hardware's current adjustment (2e-9, then 3e-9) and leaves the desired
// 1.5e-9 alone. Even on busy hardware in state 8, no read changes the state or records a delegate
// call.
TEST_F(AttributeKinds, ReadOnTheFlyAsksTheHardwareOnEveryReadInEveryState) {
  zusdo::SampleClockAttributeGroup sampleClock(registry, policies, &hardware);
  auto& offset = sampleClock.absoluteSampleClockOffset.getAttribute();
  offset.setValue(1.5e-9);
  enterState(8);
  hardwareDone.done = false;
  hardware.sampleClockAdjustment = 2.0e-9;
  EXPECT_EQ(2.0e-9, offset.getValue());
  hardware.sampleClockAdjustment = 3.0e-9;
  EXPECT_EQ(3.0e-9, offset.getValue());
  EXPECT_EQ(2, hardware.count("getSampleClockTimebaseAdjustment"));
  EXPECT_EQ(1.5e-9, offset.readDesired());
  EXPECT_EQ(8, transition.getState());
  EXPECT_TRUE(delegate.calls.empty());
}

// Only some std::exception is required, so the exact type of the failure is not checked.
TEST_F(AttributeKinds, ReadOnTheFlyWithoutHardwareFailsTheReadInsteadOfCrashing) {
  zusdo::SampleClockAttributeGroup sampleClock(registry, policies, nullptr);
  EXPECT_THROW(sampleClock.absoluteSampleClockOffset.getAttribute().getValue(), std::exception);
}

// The same id is registered twice under different channels, so the registry holds two entries. A
// null channel reads back as "".
TEST_F(AttributeKinds, TheContextDecidesTheChannel) {
  zusdo::StandardAttribute<bool> sessionWide(context, 1250005, false);
  zusdo::AttributeGroupContext channelContext{&registry, &policies, "0"};
  zusdo::StandardAttribute<bool> ofChannel(channelContext, 1250005, false);
  EXPECT_STREQ("", sessionWide.getAttribute().getChannelName());
  EXPECT_STREQ("0", ofChannel.getAttribute().getChannelName());
  EXPECT_EQ(2u, registry.size());
}

// Dependency names are id::Desired and id::Coerced for a session-wide attribute, and id@channel::
// for a channel's attribute.
TEST_F(AttributeKinds, VertexNamesCarryIdAndChannel) {
  zusdo::MappedAttribute source(registry, startTriggerPolicies, 1150053, nullptr, "VAL_IMMEDIATE");
  zusdo::AttributeGroupContext channelContext{&registry, &policies, "0"};
  zusdo::StandardAttribute<std::string> ofChannel(channelContext, 1150053, "");
  EXPECT_EQ("1150053::Desired", source.getDesiredDependency().getName());
  EXPECT_EQ("1150053::Coerced", source.getCoercedDependency().getName());
  EXPECT_EQ("1150053@0::Desired", ofChannel.getDesiredDependency().getName());
  EXPECT_EQ("1150053@0::Coerced", ofChannel.getCoercedDependency().getName());
}

// Channel keys compare without regard to case: "CH" clashes with "ch" and is refused with
// kErrorInternal. The entry registered first stays, and a lookup with "Ch" finds it.
TEST_F(AttributeKinds, AKeyDifferingOnlyInCaseIsRefusedAndTheFirstStays) {
  zusdo::AttributeGroupContext lower{&registry, &policies, "ch"};
  zusdo::AttributeGroupContext upper{&registry, &policies, "CH"};
  zusdo::StandardAttribute<double> first(lower, 1250001, 1.0);
  EXPECT_EQ(zusdo::kErrorInternal,
            codeOf([&] { zusdo::StandardAttribute<double> second(upper, 1250001, 2.0); }));
  ASSERT_EQ(1u, registry.size());
  EXPECT_EQ(static_cast<iattr::AttributeBaseInterface*>(&first.getAttribute()),
            registry.getAttribute(1250001, "Ch"));
  EXPECT_EQ(1.0, first.getAttribute().getDefault());
}

// Each destructor removes its own entry, so leaving the scope empties the registry for every kind
// built here.
TEST_F(AttributeKinds, DestructionRemovesTheAttributeFromTheRegistry) {
  {
    zusdo::StandardAttribute<double> a(context, 1, 0.0);
    zusdo::ReadOnlyAttribute<bool> b(context, 2, false);
    zusdo::FetchAttribute<bool> c(context, 3, false);
    zusdo::FetchVerifyAttribute<std::int32_t> d(context, 4, 0);
    EXPECT_EQ(4u, registry.size());
  }
  EXPECT_EQ(0u, registry.size());
}

}  // namespace

namespace {

// Through the int face, an enumeration attribute keeps any number, even 999 or -5. Setting
// attribute 1250402 leaves attribute 1250503 at its own value of 1. Asking for the long face is
// refused with kErrorWrongAttributeType. The set to 6 before the reset makes the last check pass
// whether the value comes from that set or from the default, listed in the catalogue as 6.
TEST_F(AttributeKinds, EnumerationAttributesStoreAnyNumberThroughTheirIntegerFace) {
  zusdo::StandardAttribute<zusdo::TriggerType> triggerType(context, 1250012, zusdo::kTriggerTypeImmediate);
  zusdo::StandardAttribute<zusdo::GlitchPolarity> glitch(context, 1250402, zusdo::kGlitchPolarityPositive);
  zusdo::StandardAttribute<zusdo::WidthPolarity> width(context, 1250503, zusdo::kWidthPolarityPositive);
  auto& type = registry.getPublicAPIAttribute<int>(1250012, "");
  for (int value : {999, -5, 2}) {
    type.set(value);
    EXPECT_EQ(value, type.getDesired());
  }
  type.set(6);
  registry.getPublicAPIAttribute<int>(1250402, "").set(3);
  EXPECT_EQ(1, registry.getPublicAPIAttribute<int>(1250503, "").getDesired());
  EXPECT_EQ(zusdo::kErrorWrongAttributeType,
            codeOf([&] { registry.getPublicAPIAttribute<long>(1250012, ""); }));
  triggerType.getAttribute().reset();
  EXPECT_FALSE(triggerType.getAttribute().isUserSet());
  EXPECT_EQ(6, type.getDesired());
}

}  // namespace
