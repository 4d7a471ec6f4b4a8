// Every value type of the attribute family has the whole interface set, reaches the registry's
// typed lookup under its public access type, and gets the shared null policies.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "atat/attributes/Attribute.h"
#include "atat/attributes/AttributeRegistry.h"
#include "zusdo/types/Enumerations.h"

namespace {

// Gives each type in the list a value that differs from T{}, so that a read after a set can be
// told apart from the default: a literal for strings, true for bool, and 7 through static_cast for
// every other type, enumerations included.
template <typename T>
T sample() {
  if constexpr (std::is_same<T, std::string>::value) {
    return "sample";
  } else if constexpr (std::is_same<T, bool>::value) {
    return true;
  } else {
    return static_cast<T>(7);
  }
}

using ValueTypes = ::testing::Types<
    bool, double, int, unsigned int, long, unsigned long, std::string, zusdo::AcquisitionStatus,
    zusdo::AcquisitionType, zusdo::SkeilonMode, zusdo::CalSignal, zusdo::ChannelTerminalConfiguration,
    zusdo::FetchDataType, zusdo::FetchRecordMode, zusdo::FetchRelativeTo, zusdo::GlitchCondition,
    zusdo::GlitchPolarity, zusdo::RisMethod, zusdo::RuntPolarity, zusdo::RuntTimeCondition, zusdo::SampleMode,
    zusdo::TriggerCoupling, zusdo::TriggerModifier, zusdo::TriggerSlope, zusdo::TriggerType,
    zusdo::TriggerWindowMode, zusdo::TvTriggerEvent, zusdo::TvTriggerPolarity, zusdo::TvTriggerSignalFormat,
    zusdo::VerticalCoupling, zusdo::WidthCondition, zusdo::WidthPolarity, zuajel_TriggerType, zuajel_Edge>;

template <typename T>
class AttributeValueType : public ::testing::Test {};
TYPED_TEST_SUITE(AttributeValueType, ValueTypes);

TYPED_TEST(AttributeValueType, PublicFaceThroughRegistrySetsAndReads) {
  using T = TypeParam;
  using P = typename iattr::PublicAccessType<T>::type;
  // The public access type equals T exactly when T is not an enumeration. Enumerations are
  // therefore reached through another type, which the message names as int.
  static_assert(std::is_same<P, T>::value != std::is_enum<T>::value, "enumerations are reached as int");

  atat::AttributeRegistry registry(1, 2, 3);
  // Both the registry and the attribute are locals. The attribute is removed from the registry at
  // the end, before both go out of scope.
  atat::Attribute<T> attribute(100, "ch0", false, T{}, nullptr, nullptr, nullptr);
  registry.addAttribute(attribute);

  // The lookup name "CH0" differs from the attribute's "ch0" only in letter case. This call
  // therefore finds the attribute only if channel matching ignores case.
  iattr::PublicAPIAttributeInterface<P>& face = registry.template getPublicAPIAttribute<P>(100, "CH0");
  // The sample is cast to P both when it is set and when it is compared, so an enumeration goes in
  // and comes out as its public type.
  face.set(static_cast<P>(sample<T>()));
  EXPECT_TRUE(face.get() == static_cast<P>(sample<T>()));
  EXPECT_TRUE(face.getDesired() == static_cast<P>(sample<T>()));
  EXPECT_TRUE(attribute.isUserSet());
  EXPECT_TRUE(attribute.isDirty());
  attribute.reset();
  // Reset brings the desired value back to the default given to the constructor, here T{}.
  EXPECT_TRUE(attribute.readDesired() == T{});
  registry.removeAttribute(attribute);
}

}  // namespace
