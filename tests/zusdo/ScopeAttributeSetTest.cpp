/*
 * Checks the scope attribute set against an expected catalogue for two variants, one with four
 * channels and one with eight, each with its own model defaults, vertical range text and input
 * impedance text. Each parameterised test builds the set over a fresh fixture's registry and
 * policies, so whatever the test finds in the registry came from that build or from keys the test
 * itself took first. The tests cover the exact key set and each attribute's type, kind and
 * default, per-channel group naming, unregistration on destruction and on a failed construction,
 * and the fixed maximum real-time sample rate. Two plain tests cover a set with no channels and
 * the default text of the reference clock group.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/zusdo/AttributeCatalogue.h"
#include "tests/zusdo/AttributeCatalogueRows.h"
#include "tests/zusdo/SessionPolicyFixture.h"
#include "zusdo/attributeSet/ScopeAttributeSet.h"

namespace {

using zusdo_test::CatalogueRow;
using zusdo_test::codeOf;

// One variant: the test name suffix, the channel count handed to the set, the model defaults, and
// the vertical range and input impedance texts that the expected catalogue is built with.
struct Variant {
  const char* name;
  std::uint32_t channels;
  zusdo::ModelDefaults defaults;
  const char* verticalRange;
  const char* inputImpedance;
};

// gtest creates a new fixture for each test and variant, so the registry, state machine and
// recording hardware never carry anything over between tests.
class AttributeSet : public testing::TestWithParam<Variant>, protected zusdo_test::SessionPolicyFixture {
 protected:
  // The returned pointer owns the set, so resetting it runs the destructor whose unregistration
  // DestructionEmptiesTheRegistry checks.
  std::unique_ptr<zusdo::ScopeAttributeSet> build() {
    const Variant& v = GetParam();
    return std::make_unique<zusdo::ScopeAttributeSet>(registry, policies, startTriggerPolicies, v.channels,
                                                      v.defaults, &hardware);
  }

  // Rows pair an (id, channel name) key with the expected type, kind and default value. The key
  // test compares these keys unsorted against the sorted registry keys, so the catalogue must
  // already be in sorted order.
  zusdo_test::Catalogue expected() {
    const Variant& v = GetParam();
    return zusdo_test::expectedCatalogue(v.channels, v.verticalRange, v.inputImpedance, false);
  }
};

TEST_P(AttributeSet, RegistersExactlyTheCatalogue) {
  auto set = build();
  const auto rows = expected();
  // 177 session-wide attributes plus 25 per channel: 177 + 4 × 25 = 277 for the first variant and
  // 177 + 8 × 25 = 377 for the second.
  ASSERT_EQ(177u + 25u * GetParam().channels, rows.size());

  std::vector<std::pair<std::int32_t, std::string> > expectedKeys;
  for (const auto& row : rows) expectedKeys.push_back(row.first);
  std::vector<std::pair<std::int32_t, std::string> > registered = registry.keys();
  // The order that keys() returns is not relied on. Sorting makes the comparison exact, so a
  // missing, extra or duplicated key fails it.
  std::sort(registered.begin(), registered.end());
  EXPECT_EQ(expectedKeys, registered);

  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.first.first) + "@" + row.first.second);
    // A missing key is already reported by the key comparison, so only attributes that are present
    // are observed and compared.
    if (!registry.hasAttribute(row.first.first, row.first.second.c_str())) continue;
    const zusdo_test::Observed seen = zusdo_test::observe(*this, row.first.first, row.first.second);
    EXPECT_EQ(row.second.type, seen.type);
    EXPECT_EQ(row.second.kind, seen.kind);
    EXPECT_EQ(row.second.defaultValue, seen.defaultValue);
  }
}

TEST_P(AttributeSet, ChannelGroupsAreNamedByTheirIndexInOrder) {
  auto set = build();
  // There is one group per channel, in index order: group i carries index i, and its vertical
  // range attribute is registered under the channel name "i".
  ASSERT_EQ(GetParam().channels, set->channelGroups.size());
  for (std::uint32_t i = 0; i < set->channelGroups.size(); ++i) {
    EXPECT_EQ(static_cast<std::int32_t>(i), set->channelGroups[i].channelIndex);
    EXPECT_STREQ(std::to_string(i).c_str(),
                 set->channelGroups[i].verticalRange.getAttribute().getChannelName());
  }
  // The per-channel id is not registered under the empty, session-wide name, and there is no group
  // past the last channel, for example none named "4" when there are four channels.
  EXPECT_EQ(zusdo::kErrorAttributeNotFound, codeOf([&] { registry.getAttribute(1250001, ""); }));
  const std::string beyond = std::to_string(GetParam().channels);
  EXPECT_FALSE(registry.hasAttribute(1250001, beyond.c_str()));
}

TEST_P(AttributeSet, DestructionEmptiesTheRegistry) {
  // The set is built and destroyed at once; every attribute it registered must be gone afterwards.
  build().reset();
  EXPECT_EQ(0u, registry.size());
}

TEST_P(AttributeSet, AFailingGroupUnwindsEverythingBuiltBefore) {
  // Keys taken beforehand make the set fail: in a session-wide group, in the plain attribute
  // of the calibration group, and in the last channel group.
  const std::pair<std::int32_t, std::string> blocked[] = {
      {1250013, ""}, {1050203, ""}, {1250001, std::to_string(GetParam().channels - 1)}};
  // The squatter lives inside the loop body, so each case starts from an empty registry once the
  // previous squatter is destroyed.
  for (const auto& key : blocked) {
    SCOPED_TRACE(std::to_string(key.first) + "@" + key.second);
    zusdo::AttributeGroupContext context{&registry, &policies, key.second.c_str()};
    zusdo::StandardAttribute<bool> squatter(context, key.first, false);
    // Construction fails with the internal-error code that the fixture's registry was given. It
    // must unregister everything registered so far, leaving only the squatter, still stored under
    // its key.
    EXPECT_EQ(zusdo::kErrorInternal, codeOf([&] { build(); }));
    ASSERT_EQ(1u, registry.size());
    EXPECT_EQ(static_cast<iattr::AttributeBaseInterface*>(&squatter.getAttribute()),
              registry.getAttribute(key.first, key.second.c_str()));
  }
}

// The registry's public double attribute for this id refuses writes and keeps answering 250e6 even
// after the set's own member is reset.
TEST_P(AttributeSet, TheMaximumRealTimeSampleRateIsFixed) {
  auto set = build();
  auto& rate = registry.getPublicAPIAttribute<double>(1150073, "");
  EXPECT_EQ(zusdo::kErrorAttributeNotSettable, codeOf([&] { rate.set(1.0e6); }));
  EXPECT_EQ(250000000.0, rate.get());
  set->horizontal.maxRealTimeSampleRate.attribute.reset();
  EXPECT_EQ(250000000.0, rate.get());
  // Neither the refused write nor the reads moved the state machine away from state 1.
  EXPECT_EQ(1, transition.getState());
}

// The name callback turns each Variant's name into the test name suffix, so failures show which
// variant failed.
INSTANTIATE_TEST_SUITE_P(
    Variants, AttributeSet,
    testing::Values(Variant{"FirstVariantFourChannels", 4, zusdo::zephralModelDefaults(), "5", "50"},
                    Variant{"SecondVariantEightChannels", 8, zusdo::brontalModelDefaults(), "80", "1000000"}),
    [](const testing::TestParamInfo<Variant>& info) { return std::string(info.param.name); });

// With zero channels no channel group is built: exactly the 177 session-wide attributes are
// registered, and the calibration group's plain attribute defaults to 0.
TEST(AttributeSetWithoutChannels, BuildsOnlyTheSessionWideGroups) {
  zusdo_test::SessionPolicyFixture f;
  zusdo::ScopeAttributeSet set(f.registry, f.policies, f.startTriggerPolicies, 0,
                               zusdo::zephralModelDefaults(), &f.hardware);
  EXPECT_EQ(177u, f.registry.size());
  EXPECT_EQ(0, f.registry.getPublicAPIAttribute<int>(1050203, "").get());
}

TEST(AttributeSetReferenceClock, DefaultIsTheTextOfTheModelsTerminal) {
  struct Case {
    std::int32_t code;
    const char* text;
  };
  // Codes 1 and 3 give their terminal texts; code 0 matches no terminal and yields "<invalid>".
  // Each case gets its own fixture, so each clock group registers into an empty registry.
  for (const Case& c : {Case{1, "VAL_NO_SOURCE"}, Case{3, "VAL_PXI_CLK"}, Case{0, "<invalid>"}}) {
    SCOPED_TRACE(c.code);
    zusdo_test::SessionPolicyFixture f;
    zusdo::ModelDefaults defaults = zusdo::zephralModelDefaults();
    defaults.referenceClockSource.value = c.code;
    zusdo::ClockAttributeGroup clock(f.registry, f.policies, defaults);
    EXPECT_EQ(c.text, clock.referenceClockSource.getAttribute().getDefault());
  }
}

}  // namespace
