#pragma once

#include <cstdint>

#include "measurements/measVoltageNodes.h"

// Base of the two shoot measurements.
class measShoot : public measVoltageMax {
 protected:
  // How far `largest` goes above the top level (aboveTop) or `smallest` below the base level,
  // in percent of the amplitude; 1.0 once a level failed.
  double shootPercent(bool aboveTop, double smallest, double largest) noexcept;
};

// Overshoot (18), percent of the amplitude: how far the waveform goes beyond the level it
// settles to after the first edge, up to half-way to the next middle-level crossing.
// A result that is not finite (an amplitude of 0) fails with measNotANumber.
class measOvershoot : public measShoot {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Preshoot (19), percent of the amplitude: how far the waveform goes the other way just
// before an edge. Not finite fails with measNotANumber.
class measPreshoot : public measShoot {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};
