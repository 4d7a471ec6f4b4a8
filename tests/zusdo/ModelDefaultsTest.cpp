/*
 * Checks that both model default sets give every field. All values are equal except input
 * impedance and vertical range, which differ between the two variants.
 */
#include <gtest/gtest.h>

#include "zusdo/session/ModelDefaults.h"

namespace {

// Presence and value are checked separately, so a missing field and a wrong value each show as a
// failure of their own.
template <typename T>
void expectGiven(const zusdo::ModelDefault<T>& field, T value) {
  EXPECT_TRUE(field.present);
  EXPECT_EQ(value, field.value);
}

TEST(ModelDefaults, BothVariantsGiveEveryFieldAndDifferOnlyInTheInputs) {
  struct Row {
    const char* name;
    zusdo::ModelDefaults defaults;
    double impedance;
    double range;
  };
  const Row rows[] = {{"first", zusdo::zephralModelDefaults(), 50.0, 5.0},
                      {"second", zusdo::brontalModelDefaults(), 1000000.0, 80.0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    expectGiven(r.defaults.inputImpedance, r.impedance);
    expectGiven(r.defaults.verticalRange, r.range);
    // Sample width, resolution, rates, offset correction and reference clock source must be the
    // same for both rows.
    expectGiven(r.defaults.binarySampleWidth, 16);
    expectGiven(r.defaults.resolution, 14);
    expectGiven(r.defaults.sampleClockTimebaseRate, 250000000.0);
    expectGiven(r.defaults.sampleRate, 250000000.0);
    expectGiven(r.defaults.maxRisRate, 250000000.0);
    expectGiven(r.defaults.interleavingOffsetCorrection, false);
    expectGiven(r.defaults.referenceClockSource, 1);
  }
}

}  // namespace
