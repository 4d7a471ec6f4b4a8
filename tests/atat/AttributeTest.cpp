/*
 * Tests how an attribute keeps a desired value, a coerced value, an author and a dirty flag, and
 * how a range and setter hooks take part when the value changes. The tables show the author as 0
 * for the default, 1 after setValue and 2 after writeDesired. UpperCaseRange makes coercion
 * visible and can refuse; StringAttributeFixture wires it and a RecordingSetter to one string
 * attribute, and apply runs one Step on it. The change table checks when a write counts as a
 * change, and the rollback table checks what a failure restores.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "atat/AttributeTestSupport.h"
#include "atat/attributes/Attribute.h"
#include "atat/ranges/ActuallyNullRange.h"
#include "atat/ranges/DefaultComparison.h"
#include "zusdo/types/Enumerations.h"

namespace {

using atat_test::RecordingSetter;
using atat_test::withoutSite;

// The code UpperCaseRange throws for "bad"; it must reach the caller unchanged.
constexpr std::int32_t kRangeRefusal = static_cast<std::int32_t>(0xBFFA0010u);

// Upper-cases ASCII letters, so that the coerced value shows the coercion ran; refuses "bad".
class UpperCaseRange : public atat::Range<std::string> {
 public:
  // Counts every call, so a test can tell whether the attribute coerced; "bad" throws before any
  // value is produced.
  std::string coerce(const std::string& desired) const override {
    ++coerceCalls;
    if (desired == "bad") atat_test::throwCode(kRangeRefusal);
    std::string upper = desired;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
  }
  // Caseless like every string range, so that a change test that asked the range would miss
  // a change of case.
  bool isEqual(const std::string& a, const std::string& b) const override {
    return atat::DefaultComparison<std::string>::compare(a, b) == 0;
  }

  // Mutable because coerce is a const method.
  mutable int coerceCalls = 0;
};

// The three ways a test changes the value: a user set, a reset to default and an internal desired
// write.
enum class Op { Set, Reset, WriteDesired };

// Plain text: with a std::string here the optimiser reports the case tables' copies as maybe
// uninitialised.
struct Step {
  Op op;
  const char* value;  // unused for Reset
};

// Maps a Step onto the attribute; as the tables show, Set and Reset run setter hooks and
// writeDesired runs none.
void apply(atat::Attribute<std::string>& attribute, const Step& step) {
  switch (step.op) {
    case Op::Set:
      attribute.setValue(step.value);
      break;
    case Op::Reset:
      attribute.reset();
      break;
    case Op::WriteDesired:
      attribute.writeDesired(step.value);
      break;
  }
}

// The range and setter are declared before the attribute, so they are built before it and
// destroyed after it. The attribute gets id 1150001, channel "Chan0" and default "dflt".
class StringAttributeFixture {
 public:
  StringAttributeFixture() : attribute(1150001, "Chan0", false, "dflt", &range, nullptr, &setter) {}

  UpperCaseRange range;
  RecordingSetter<std::string> setter;
  atat::Attribute<std::string> attribute;
};

// One row: steps to run first, the step under test, and the desired value, coerced value, author
// and hook calls expected after it.
struct ChangeCase {
  const char* name;
  std::vector<Step> before;  // run first; then the records and the dirty flag are cleared
  Step step;
  bool changed;  // coerced again and marked dirty
  std::string desired;
  std::string coerced;
  std::int32_t author;
  std::vector<std::string> hooks;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class AttributeChangeTest : public ::testing::TestWithParam<ChangeCase> {};

// The records are cleared after the before steps, so only the step under test is measured:
// coercion runs exactly once on a change and not at all otherwise.
TEST_P(AttributeChangeTest, ChangeIsPlainEqualityOfValueAndAuthor) {
  const ChangeCase& c = GetParam();
  StringAttributeFixture f;
  for (const Step& s : c.before) apply(f.attribute, s);
  f.attribute.setDirty(false);
  f.setter.calls.clear();
  f.range.coerceCalls = 0;

  apply(f.attribute, c.step);

  EXPECT_EQ(f.range.coerceCalls, c.changed ? 1 : 0);
  EXPECT_EQ(f.attribute.isDirty(), c.changed);
  EXPECT_EQ(f.attribute.readDesired(), c.desired);
  EXPECT_EQ(f.attribute.readCoerced(), c.coerced);
  EXPECT_EQ(f.attribute.getAuthor(), c.author);
  EXPECT_EQ(f.setter.calls, c.hooks);
}

// Hook calls in order for a set and a reset; kNoHooks for an internal write.
const std::vector<std::string> kSetHooks{"beforeSet", "afterSet"};
const std::vector<std::string> kResetHooks{"beforeReset", "afterReset"};
const std::vector<std::string> kNoHooks{};

// A change is a differing desired value or author, compared exactly: setting "A" after "a" changes
// though the range calls them equal. Setting the default as user changes because the author goes
// from 0 to 1. With no change nothing is coerced or marked, yet Set and Reset still run their
// hooks. A reset of a fresh attribute leaves the coerced value uncoerced at "dflt"; after a set it
// becomes "DFLT".
INSTANTIATE_TEST_SUITE_P(
    Attribute, AttributeChangeTest,
    ::testing::Values(ChangeCase{"SetNewValue", {}, {Op::Set, "a"}, true, "a", "A", 1, kSetHooks},
                      ChangeCase{"SetDefaultValueAsUserIsAChangeOfAuthor",
                                 {},
                                 {Op::Set, "dflt"},
                                 true,
                                 "dflt",
                                 "DFLT",
                                 1,
                                 kSetHooks},
                      ChangeCase{"SetSameValueSameAuthorChangesNothingButRunsHooks",
                                 {{Op::Set, "a"}},
                                 {Op::Set, "a"},
                                 false,
                                 "a",
                                 "A",
                                 1,
                                 kSetHooks},
                      ChangeCase{"SetDifferingOnlyInCaseIsAChange",
                                 {{Op::Set, "a"}},
                                 {Op::Set, "A"},
                                 true,
                                 "A",
                                 "A",
                                 1,
                                 kSetHooks},
                      ChangeCase{"WriteDesiredOfUserValueIsAChangeOfAuthor",
                                 {{Op::Set, "a"}},
                                 {Op::WriteDesired, "a"},
                                 true,
                                 "a",
                                 "A",
                                 2,
                                 kNoHooks},
                      ChangeCase{"SecondWriteDesiredOfSameValueIsNone",
                                 {{Op::WriteDesired, "a"}},
                                 {Op::WriteDesired, "a"},
                                 false,
                                 "a",
                                 "A",
                                 2,
                                 kNoHooks},
                      ChangeCase{"SetAfterInternalWriteOfSameValueIsAChange",
                                 {{Op::WriteDesired, "a"}},
                                 {Op::Set, "a"},
                                 true,
                                 "a",
                                 "A",
                                 1,
                                 kSetHooks},
                      ChangeCase{"ResetOfFreshAttributeChangesNothingButRunsHooks",
                                 {},
                                 {Op::Reset, ""},
                                 false,
                                 "dflt",
                                 "dflt",
                                 0,
                                 kResetHooks},
                      ChangeCase{"ResetAfterSetRestoresDefault",
                                 {{Op::Set, "a"}},
                                 {Op::Reset, ""},
                                 true,
                                 "dflt",
                                 "DFLT",
                                 0,
                                 kResetHooks}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// One failure: the step, the hook that throws, whether the dirty flag must end true, and the hook
// calls expected.
struct RollbackCase {
  const char* name;
  Step step;
  std::string failAt;     // setter hook that throws; "" when the range refuses
  bool restoredAndDirty;  // false: refused before anything changed, dirty flag untouched
  std::vector<std::string> hooks;
};

void PrintTo(const RollbackCase& c, std::ostream* os) { *os << c.name; }

class AttributeRollbackTest : public ::testing::TestWithParam<RollbackCase> {};

// Every row ends with desired "a", coerced "rule" and author 1, as before the step. Coercing "a"
// would give "A", so "rule" shows the stored value itself came back. Only a failure in a before
// hook leaves the dirty flag false.
TEST_P(AttributeRollbackTest, FailureRestoresCoercedDesiredAndAuthor) {
  const RollbackCase& c = GetParam();
  StringAttributeFixture f;
  f.attribute.setValue("a");
  f.attribute.writeCoerced("rule");  // a coerced value a rule wrote, to show it comes back exactly
  f.attribute.setDirty(false);
  f.setter.calls.clear();
  f.setter.failAt = c.failAt;

  EXPECT_THROW(apply(f.attribute, c.step), zuerr::Exception);

  EXPECT_EQ(f.attribute.readDesired(), "a");
  EXPECT_EQ(f.attribute.readCoerced(), "rule");
  EXPECT_EQ(f.attribute.getAuthor(), 1);
  EXPECT_EQ(f.attribute.isDirty(), c.restoredAndDirty);
  EXPECT_EQ(f.setter.calls, c.hooks);
}

// A refusing range on Set fails after beforeSet ran, so afterSet never runs, and an internal write
// runs no hooks at all. An afterSet failure marks the attribute dirty even when the value was
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Attribute, AttributeRollbackTest,
    ::testing::Values(
        RollbackCase{"RangeRefusesSet", {Op::Set, "bad"}, "", true, {"beforeSet"}},
        RollbackCase{"AfterSetRefuses", {Op::Set, "b"}, "afterSet", true, kSetHooks},
        RollbackCase{"AfterSetRefusesUnchangedValue", {Op::Set, "a"}, "afterSet", true, kSetHooks},
        RollbackCase{"RangeRefusesInternalWrite", {Op::WriteDesired, "bad"}, "", true, {}},
        RollbackCase{"AfterResetRefuses", {Op::Reset, ""}, "afterReset", true, kResetHooks},
        RollbackCase{"BeforeSetRefusesWithNothingTouched", {Op::Set, "b"}, "beforeSet", false, {"beforeSet"}},
        RollbackCase{
            "BeforeResetRefusesWithNothingTouched", {Op::Reset, ""}, "beforeReset", false, {"beforeReset"}}),
    [](const ::testing::TestParamInfo<RollbackCase>& info) { return std::string(info.param.name); });

// A range failure keeps its code and gains the attribute's id, plus its channel unless that is
// null or empty.
TEST(Attribute, RangeFailureCarriesAttributeIdAndChannelWithCodeUnchanged) {
  struct Row {
    const char* channel;
    std::string items;
  };
  const Row rows[] = {
      {"Chan0", atat_test::idItem(1150001) + "," + atat_test::channelItem("Chan0")},
      {nullptr, atat_test::idItem(1150001)},
      {"", atat_test::idItem(1150001)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.channel != nullptr ? row.channel : "(null)");
    UpperCaseRange range;
    atat::Attribute<std::string> attribute(1150001, row.channel, false, "dflt", &range, nullptr, nullptr);
    try {
      attribute.setValue("bad");
      FAIL() << "no exception";
    } catch (const zuerr::Exception& e) {
      EXPECT_EQ(e.status.code, kRangeRefusal);
      EXPECT_EQ(withoutSite(e), atat_test::expectedElaboration("code", row.items));
    }
  }
}

// With no range, NaN is refused with an elaboration, and the values, author 0 and the dirty flag a
// new attribute starts with all stay as they were.
TEST(Attribute, NullRangeRefusesNaNWithElaborationAndKeepsValues) {
  atat::Attribute<double> attribute(1250001, "ch1", false, 1.5, nullptr, nullptr, nullptr);
  try {
    attribute.setValue(std::numeric_limits<double>::quiet_NaN());
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(e.status.code, static_cast<std::int32_t>(0xBFFA9126u));
    EXPECT_EQ(withoutSite(e),
              atat_test::expectedElaboration(
                  "errorCode",
                  "{\"type\":\"usage\",\"usage\":\"kUsageTypeInvalidInput\",\"value\":\"NaN\",\"value_type\":"
                  "\"float\"}," +
                      atat_test::commentItem("The input value is not a number.") + "," +
                      atat_test::idItem(1250001) + "," + atat_test::channelItem("ch1")));
  }
  EXPECT_EQ(attribute.readDesired(), 1.5);
  EXPECT_EQ(attribute.readCoerced(), 1.5);
  EXPECT_EQ(attribute.getAuthor(), 0);
  EXPECT_TRUE(attribute.isDirty());
}

// NaN never equals itself, so each NaN set is a change; 0.0 and -0.0 compare equal, so the second
// set is no change.
TEST(Attribute, NaNIsAChangeEveryTimeAndZeroSignsAreEqual) {
  atat::Attribute<double> attribute(1, nullptr, false, 0.0, &zusdo::actuallyNullRange<double>, nullptr,
                                    nullptr);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int i = 0; i < 2; ++i) {
    attribute.setDirty(false);
    attribute.setValue(nan);
    EXPECT_TRUE(attribute.isDirty()) << "set " << i;
    EXPECT_TRUE(std::isnan(attribute.readCoerced()));
  }
  attribute.setValue(0.0);
  attribute.setDirty(false);
  attribute.setValue(-0.0);
  EXPECT_FALSE(attribute.isDirty());
  // Not the range's tolerant comparison: a difference far below 1e-12 relative is a change.
  attribute.setValue(1.0);
  attribute.setDirty(false);
  attribute.setValue(1.0 + 1e-15);
  EXPECT_TRUE(attribute.isDirty());
}

// A new attribute holds its default as both desired and coerced without asking the range, has
// author 0, reads a null channel as "", and starts dirty.
TEST(Attribute, NewAttributeHoldsDefaultUncoercedWithAuthorDefault) {
  UpperCaseRange range;
  atat::Attribute<std::string> attribute(7, nullptr, true, "low", &range, nullptr, nullptr);
  EXPECT_EQ(attribute.getAuthor(), 0);
  EXPECT_FALSE(attribute.isUserSet());
  EXPECT_FALSE(attribute.isInternallySet());
  EXPECT_EQ(attribute.readDesired(), "low");
  EXPECT_EQ(attribute.readCoerced(), "low");
  EXPECT_EQ(attribute.getDefault(), "low");
  EXPECT_STREQ(attribute.getChannelName(), "");
  EXPECT_TRUE(attribute.isDirty());
  EXPECT_EQ(range.coerceCalls, 0);
}

// writeCoerced changes only the coerced value, which getValue returns; the author stays internal
// from the earlier writeDesired.
TEST(Attribute, WriteCoercedLeavesDirtyFlagDesiredAndAuthorAlone) {
  atat::Attribute<int> attribute(7, "c", false, 3, nullptr, nullptr, nullptr);
  attribute.writeDesired(4);
  attribute.setDirty(false);
  attribute.writeCoerced(9);
  EXPECT_FALSE(attribute.isDirty());
  EXPECT_EQ(attribute.readDesired(), 4);
  EXPECT_EQ(attribute.readCoerced(), 9);
  EXPECT_EQ(attribute.getValue(), 9);
  EXPECT_TRUE(attribute.isInternallySet());
}

// Each interface view reads the same author, so authorship is stored once in the attribute;
// getAttributeInterface returns the object itself.
TEST(Attribute, ViewsOfOneAttributeShareItsAuthorship) {
  atat::Attribute<double> attribute(7, "c", false, 3.0, nullptr, nullptr, nullptr);
  iattr::AttributeInterface<double>& whole = attribute;
  iattr::DesiredWriterAccessibleInterface<double>& writer = whole;
  iattr::AttributeInfoBaseInterface& info = whole;
  writer.writeDesired(5.0);
  EXPECT_TRUE(writer.isInternallySet());
  EXPECT_TRUE(info.isInternallySet());
  attribute.setValue(6.0);
  EXPECT_TRUE(writer.isUserSet());
  EXPECT_TRUE(info.isUserSet());
  EXPECT_EQ(&whole.getAttributeInterface(), &whole);
}

// The int face stores any int, even one that is no enumerator, and reads it back unchanged; the
// default is untouched.
TEST(Attribute, EnumerationPublicFaceTakesAnyIntUnchecked) {
  atat::Attribute<zusdo::TriggerType> attribute(1250012, nullptr, false, zusdo::kTriggerTypeImmediate,
                                                &zusdo::actuallyNullRange<zusdo::TriggerType>, nullptr,
                                                nullptr);
  iattr::PublicAPIAttributeInterface<int>& face = attribute;
  for (int value : {999, -5, 4}) {
    face.set(value);
    EXPECT_EQ(face.getDesired(), value);
    EXPECT_EQ(face.get(), value);
    EXPECT_EQ(static_cast<int>(attribute.readDesired()), value);
  }
  EXPECT_EQ(attribute.getDefault(), zusdo::kTriggerTypeImmediate);
}

// A subclass whose desired read is overridden: the public desired read must go through it.
class OverriddenDesired : public atat::Attribute<long> {
 public:
  OverriddenDesired() : atat::Attribute<long>(1, nullptr, false, 2, nullptr, nullptr, nullptr) {}
  long readDesired() override { return 42; }
};

// Both public reads return the override's 42 rather than the stored 2, so they go through the
// virtual readDesired.
TEST(Attribute, DesiredValueReadHonoursOverride) {
  OverriddenDesired attribute;
  EXPECT_EQ(attribute.getDesiredValue(), 42);
  EXPECT_EQ(static_cast<iattr::PublicAPIAttributeInterface<long>&>(attribute).getDesired(), 42);
}

}  // namespace
