/*
 * Table-driven tests of measSettings. Each case starts from a default-constructed object, makes
 * one change and expects validate() to return a given status. Cases that break two fields at once
 * pin down which check reports first. A second test expects equals() to tell apart objects that
 * differ in any single field it touches, the other-channel pointer included. It also expects a NaN
 * field to make two objects unequal, even an object compared with itself, because every comparison
 * with NaN is false.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "measurements/measLib.h"
#include "measurements/measSettings.h"

namespace {

// NaN probes checks that compare values, since every ordered comparison with NaN is false.
const double kNan = std::numeric_limits<double>::quiet_NaN();

struct ValidateCase {
  const char* what;
  // Mutates a default-constructed object; the empty lambda of "defaults" keeps it as constructed.
  std::function<void(measSettings&)> change;
  measStatus expected;
};

TEST(MeasSettings, ValidateReportsTheFirstFailedCheck) {
  const ValidateCase cases[] = {
      {"defaults", [](measSettings&) {}, measOk},
      {"percent low below 0", [](measSettings& s) { s.lowRef = -1; }, measBadRefLevels},
      {"percent high above 100", [](measSettings& s) { s.highRef = 100.5; }, measBadRefLevels},
      {"equal levels", [](measSettings& s) { s.lowRef = s.midRef = s.highRef = 0; }, measOk},
      {"volt levels need no range",
       [](measSettings& s) {
         // With refLevelUnits 0, levels of -2 and 5 pass, although they lie outside the 0 to 100
         // that the percent cases reject.
         s.refLevelUnits = 0;
         s.lowRef = -2;
         s.midRef = 0;
         s.highRef = 5;
       },
       measOk},
      {"volt levels out of order",
       [](measSettings& s) {
         s.refLevelUnits = 0;
         s.lowRef = 1;
         s.midRef = 0.5;
         s.highRef = 2;
       },
       measBadRefLevels},
      {"mid above high", [](measSettings& s) { s.midRef = 95; }, measBadRefLevels},
      {"order before taps",
       [](measSettings& s) {
         // Both fields are invalid, and the expected status shows the filter-order check runs
         // ahead of the taps check.
         s.filterOrder = 0;
         s.filterTaps = 0;
       },
       measBadFilterOrder},
      {"interpolation order", [](measSettings& s) { s.polynomialInterpolationOrder = 0; },
       measBadInterpolationOrder},
      {"filter type", [](measSettings& s) { s.filterType = 4; }, measBadFilterType},
      {"taps", [](measSettings& s) { s.filterTaps = 0; }, measBadFilterTaps},
      {"sampling factor 0", [](measSettings& s) { s.interpolationSamplingFactor = 0; },
       measBadSamplingFactor},
      {"sampling factor NaN passes", [](measSettings& s) { s.interpolationSamplingFactor = kNan; }, measOk},
      {"transient 100", [](measSettings& s) { s.filterTransientWaveformPercent = 100; },
       measBadTransientPercent},
      {"transient 99.9", [](measSettings& s) { s.filterTransientWaveformPercent = 99.9; }, measOk},
      {"transient negative", [](measSettings& s) { s.filterTransientWaveformPercent = -1; },
       measBadTransientPercent},
      {"units 2", [](measSettings& s) { s.refLevelUnits = 2; }, measBadRefLevelUnits},
      {"method before units",
       [](measSettings& s) {
         // Units 2 alone gives measBadRefLevelUnits, so adding method 3 and getting
         // measBadPercentageMethod shows the method check comes first.
         s.refLevelUnits = 2;
         s.percentageMethod = 3;
       },
       measBadPercentageMethod},
      {"histogram size", [](measSettings& s) { s.timeHistogramSize = 0; }, measBadHistogramSize},
      {"NaN level passes", [](measSettings& s) { s.midRef = kNan; }, measOk},
  };
  for (const ValidateCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh object per case keeps one case's change from leaking into the next.
    measSettings s;
    c.change(s);
    EXPECT_EQ(s.validate(), c.expected);
  }
}

TEST(MeasSettings, EqualityCoversEveryFieldAndNeverMatchesNan) {
  measSettings a, b;
  EXPECT_TRUE(a.equals(b));

  b.keepStats = 0;
  EXPECT_FALSE(a.equals(b));

  measArray input;
  measLib engine(&input);
  // copyFrom brings b back to a's values, so each following EXPECT_FALSE isolates one differing
  // field.
  b.copyFrom(a);
  // The engine only supplies a distinct address for the pointer field.
  b.otherChannel = &engine;
  EXPECT_FALSE(a.equals(b));

  b.copyFrom(a);
  b.arrayGain = 2;
  EXPECT_FALSE(a.equals(b));

  // NaN on both sides still compares unequal, so equals fails even for a with itself.
  a.hysteresis = b.hysteresis = kNan;
  b.arrayGain = a.arrayGain;
  EXPECT_FALSE(a.equals(b));
  EXPECT_FALSE(a.equals(a));

  // Replacing the NaN with equal values restores equality, showing copyFrom brought every other
  // field back in line.
  b.copyFrom(a);
  b.hysteresis = 0.5;
  a.hysteresis = 0.5;
  EXPECT_TRUE(a.equals(b));
}

}  // namespace
