/*
 * Checks the default comparison and the null ranges. Doubles compare with a tolerance that is
 * absolute at zero and relative elsewhere, and any comparison involving NaN returns 1. nullRange
 * passes every number bit for bit but throws on NaN, while actuallyNullRange passes NaN through.
 * String ranges keep letter case on coercion and ignore it on comparison. Integer, bool and
 * enumeration ranges pass any value and compare exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "atat/AttributeTestSupport.h"
#include "atat/ranges/ActuallyNullRange.h"
#include "atat/ranges/CaseInsensitiveLess.h"
#include "atat/ranges/DefaultComparison.h"
#include "atat/ranges/NullRange.h"
#include "zusdo/types/Enumerations.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct CompareCase {
  double a;
  double b;
  int expected;
};

TEST(DefaultComparisonDouble, ToleranceIsAbsoluteAtZeroRelativeElsewhereAndStrict) {
  // At zero, 1e-13 apart is below the tolerance and gives 0. Away from zero the tolerance scales
  // with the operands: 1 and 1+1e-13 are equal, while 1 and 1.000000000002 (2e-12 apart) are not.
  // 1e-20 and 2e-20 also differ, although their absolute difference is tiny.
  const CompareCase rows[] = {
      {1.0, 1.0, 0},
      {0.0, -0.0, 0},
      {kInf, kInf, 0},
      {0.0, 1e-13, 0},
      {1e-13, 0.0, 0},
      {0.0, 1e-12, -1},  // the difference equals epsilon: not below it
      {0.0, -1e-12, 1},
      {1.0, 1.0 + 1e-13, 0},
      {1.0, 1.000000000002, -1},
      {1e-20, 2e-20, -1},  // tiny values stay relative away from zero
      {-1e300, -1e300 * (1.0 + 1e-13), 0},
      {kNaN, 1.0, 1},
      {1.0, kNaN, 1},
      {kNaN, kNaN, 1},
      {1.0, kInf, -1},
      {kInf, 1.0, 1},
      {-kInf, kInf, -1},
      {2.0, 1.0, 1},
  };
  for (const CompareCase& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.a << " vs " << row.b);
    EXPECT_EQ(atat::DefaultComparison<double>::compare(row.a, row.b), row.expected);
  }
}

TEST(DefaultComparisonDouble, EpsilonIsTheDoubleNearestToTenToTheMinusTwelve) {
  // The pattern is copied into a double and used as the tolerance. One step below it toward zero
  // still compares equal to 0.0, but the pattern itself does not, which pins both the exact
  // tolerance and the strict less-than.
  const std::uint64_t bits = 0x3D719799812DEA11ull;
  double epsilon;
  std::memcpy(&epsilon, &bits, sizeof epsilon);
  EXPECT_EQ(atat::DefaultComparison<double>::compare(0.0, std::nextafter(epsilon, 0.0)), 0);
  EXPECT_EQ(atat::DefaultComparison<double>::compare(0.0, epsilon), -1);
}

TEST(NullRangeDouble, PassesEveryNumberUnchanged) {
  const double rows[] = {
      kInf, -kInf, -0.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(), 1.25};
  for (double value : rows) {
    SCOPED_TRACE(value);
    const double coerced = atat::nullRange<double>.coerce(value);
    // The comparison uses memcmp rather than ==, so -0.0 must come back as -0.0 and not as 0.0,
    // which == would accept.
    EXPECT_EQ(std::memcmp(&coerced, &value, sizeof value), 0);
  }
}

TEST(NullRangeDouble, RefusesNaNWithUsageItemAndComment) {
  try {
    atat::nullRange<double>.coerce(kNaN);
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(e.status.code, static_cast<std::int32_t>(0xBFFA9126u));
    EXPECT_EQ(atat_test::withoutSite(e),
              atat_test::expectedElaboration(
                  "errorCode",
                  "{\"type\":\"usage\",\"usage\":\"kUsageTypeInvalidInput\",\"value\":\"NaN\",\"value_type\":"
                  "\"float\"}," +
                      atat_test::commentItem("The input value is not a number.")));
  }
  EXPECT_FALSE(atat::nullRange<double>.isEqual(kNaN, kNaN));
  EXPECT_FALSE(atat::nullRange<double>.isEqual(kNaN, 1.0));
  // NaN equals nothing, itself included, while two values within the relative tolerance are equal.
  EXPECT_TRUE(atat::nullRange<double>.isEqual(1.0, 1.0 + 1e-13));
}

TEST(NullRangeDouble, ZeroCodeStillRefusesNaNWithEmptyStatus) {
  // A range built with code 0 still throws on NaN, but the exception carries code 0 and no
  // elaboration text.
  const atat::NullRange<double> range(0);
  try {
    range.coerce(kNaN);
    FAIL() << "no exception";
  } catch (const zuerr::Exception& e) {
    EXPECT_EQ(e.status.code, 0);
    EXPECT_EQ(e.status.text, nullptr);
  }
}

TEST(ActuallyNullRange, PassesNaN) {
  EXPECT_TRUE(std::isnan(zusdo::actuallyNullRange<double>.coerce(kNaN)));
  EXPECT_FALSE(zusdo::actuallyNullRange<double>.isEqual(kNaN, kNaN));
}

TEST(NullRangeString, KeepsCaseAndComparesCaselessly) {
  const std::string value = " MiXed Case ";
  EXPECT_EQ(atat::nullRange<std::string>.coerce(value), value);
  EXPECT_EQ(zusdo::actuallyNullRange<std::string>.coerce(value), value);
  struct Row {
    const char* a;
    const char* b;
    bool equal;
  };
  const Row rows[] = {
      {"CHAN0", "chan0", true},
      {"Stra\xC3\x9F"
       "e",
       "STRASSE", true},
      {"chan0", "chan1", false},
      {"chan", "chan0", false},
      {"chan0", "chan0 ", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
    EXPECT_EQ(atat::nullRange<std::string>.isEqual(row.a, row.b), row.equal);
    EXPECT_EQ(zusdo::actuallyNullRange<std::string>.isEqual(row.a, row.b), row.equal);
  }
  // A name that is a prefix of another, ignoring case, orders before it. Names that differ only in
  // case are not less than each other.
  EXPECT_TRUE(atat::CaseInsensitiveLess()("chan", "CHAN0"));
  EXPECT_FALSE(atat::CaseInsensitiveLess()("CHAN0", "chan0"));
}

TEST(NullRangeIntegers, PassAnyValueAndCompareExactly) {
  // 999 is not checked against the enumeration's members; nullRange hands it back as given.
  EXPECT_EQ(atat::nullRange<zusdo::TriggerType>.coerce(static_cast<zusdo::TriggerType>(999)), 999);
  EXPECT_EQ(atat::nullRange<int>.coerce(-7), -7);
  EXPECT_EQ(atat::nullRange<unsigned long>.coerce(~0ul), ~0ul);
  EXPECT_TRUE(atat::nullRange<int>.isEqual(3, 3));
  EXPECT_FALSE(atat::nullRange<long>.isEqual(1L << 40, (1L << 40) + 1));
  EXPECT_FALSE(atat::nullRange<bool>.isEqual(true, false));
}

}  // namespace
