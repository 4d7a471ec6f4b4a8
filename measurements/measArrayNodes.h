#pragma once

#include <cstdint>

#include "measurements/baseMeas.h"

// Array nodes write straight into the graph's output array (which a read points at the
// caller's buffer), never more than its capacity, and clear their own computed flag so that
// every read computes again. Their scalar value has no meaning.

// Runs the channel's processing steps (500), once per waveform and settings.
class doPreprocess : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// The processed waveform (4000).
class measPreprocessed : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// The waveform plus the settings' `arrayOffset` (4025).
class measArrayOffset : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// The waveform times the settings' `arrayGain` (4026).
class measArrayGain : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};
