#pragma once

#include <cstdint>

#include "measurements/baseMeas.h"

// Holds the place of a measurement this library does not compute yet (histogram statistics,
// spectra, filters and the remaining array operations): every read fails with measNoNode.
class measUnavailable : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};
