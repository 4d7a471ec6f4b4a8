// The defaults that differ between the hardware variants: filled by a model session, handed
// to the scope session's constructor and read by the attribute set and its groups.
#ifndef ZUSDO_SESSION_MODELDEFAULTS_H
#define ZUSDO_SESSION_MODELDEFAULTS_H

#include <cstdint>

namespace zusdo {

// A value with its presence flag. The model sessions set every flag and the readers take the
// value without testing it.
template <typename T>
struct ModelDefault {
  bool present = false;
  T value{};
};

struct ModelDefaults {
  ModelDefault<double> inputImpedance;           // ohm
  ModelDefault<double> verticalRange;            // volt
  ModelDefault<std::int32_t> binarySampleWidth;  // bits
  ModelDefault<std::int32_t> resolution;         // bits
  ModelDefault<double> sampleClockTimebaseRate;  // Hz
  ModelDefault<double> sampleRate;               // Hz; the maximum real-time sample rate
  ModelDefault<double> maxRisRate;               // Hz
  ModelDefault<bool> interleavingOffsetCorrection;
  ModelDefault<std::int32_t> referenceClockSource;  // clocking-terminal code
};

// The first hardware variant: 50 ohm inputs, 5 V default range.
ModelDefaults zephralModelDefaults() noexcept;
// The second hardware variant: 1 Mohm inputs, 80 V default range.
ModelDefaults brontalModelDefaults() noexcept;

}  // namespace zusdo

#endif
