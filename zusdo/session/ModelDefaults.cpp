/*
 * Fills the defaults of each variant: first a set common to both variants, then the two values in
 * which they differ.
 */
#include "zusdo/session/ModelDefaults.h"

namespace zusdo {

namespace {

template <typename T>
ModelDefault<T> given(T value) noexcept {
  // Marks the value present, so each field set through it reads as given.
  return ModelDefault<T>{true, value};
}

ModelDefaults commonDefaults() noexcept {
  ModelDefaults d;
  d.binarySampleWidth = given<std::int32_t>(16);
  d.resolution = given<std::int32_t>(14);
  d.sampleClockTimebaseRate = given(250000000.0);
  d.sampleRate = given(250000000.0);
  d.maxRisRate = given(250000000.0);
  d.interleavingOffsetCorrection = given(false);
  d.referenceClockSource = given<std::int32_t>(1);  // VAL_NO_SOURCE
  return d;
}

}  // namespace

ModelDefaults zephralModelDefaults() noexcept {
  // The common set leaves inputImpedance and verticalRange absent. Each variant sets both, so
  // every flag ends up present.
  ModelDefaults d = commonDefaults();
  d.inputImpedance = given(50.0);
  d.verticalRange = given(5.0);
  return d;
}

ModelDefaults brontalModelDefaults() noexcept {
  ModelDefaults d = commonDefaults();
  d.inputImpedance = given(1000000.0);
  d.verticalRange = given(80.0);
  return d;
}

}  // namespace zusdo
