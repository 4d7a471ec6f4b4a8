#pragma once

#include <cstdint>

#include "measurements/measRoutines.h"

// Recursive and FIR filter routines. Filter types: 0 low-pass, 1 high-pass, 2 band-pass,
// 3 band-stop. The recursive filters are cascades of sections designed from an analog
// prototype (frequencies prewarped, Omega = tan(pi f / fs)) and mapped with the bilinear
// transform; every run starts from zero state. `out` may be `x`.
namespace measKernels {

int32_t butterworthLowPass(const double* x, int64_t n, int64_t order, double* out, double fs,
                           double fc) noexcept;
int32_t butterworthHighPass(const double* x, int64_t n, int64_t order, double* out, double fs,
                            double fc) noexcept;
int32_t butterworthBandPass(const double* x, int64_t n, int64_t order, double* out, double fs, double f1,
                            double f2) noexcept;
int32_t butterworthBandStop(const double* x, int64_t n, int64_t order, double* out, double fs, double f1,
                            double f2) noexcept;

int32_t chebyshevLowPass(const double* x, int64_t n, int64_t order, double* out, double fs, double fc,
                         double ripple) noexcept;
int32_t chebyshevHighPass(const double* x, int64_t n, int64_t order, double* out, double fs, double fc,
                          double ripple) noexcept;
int32_t chebyshevBandPass(const double* x, int64_t n, int64_t order, double* out, double fs, double f1,
                          double f2, double ripple) noexcept;
int32_t chebyshevBandStop(const double* x, int64_t n, int64_t order, double* out, double fs, double f1,
                          double f2, double ripple) noexcept;

// The Bessel filter object: coefficients normalised by each section's z^0 denominator term,
// two (types 0, 1) or four (types 2, 3) denominator terms per section, and the sections'
// direct-form-II state. Allocated in one block by besselCreate, freed by besselFree.
struct BesselFilter {
  int64_t type;
  int64_t order;
  int64_t reset;
  int64_t denominatorCount;
  double* denominator;
  int64_t numeratorCount;
  double* numerator;
  int64_t stateCount;
  double* state;
};

// Null for an order below 1, a type above 3, or without memory.
BesselFilter* besselCreate(int64_t type, int64_t order) noexcept;
// For types 0 and 1, f2 is taken as (fs/2 + f1)/2.
int32_t besselDesign(BesselFilter* filter, double fs, double f1, double f2) noexcept;
int32_t besselRun(const double* x, int64_t n, BesselFilter* filter, double* out) noexcept;
void besselFree(BesselFilter* filter) noexcept;

// T windowed-sinc coefficients (rectangular window) into h.
int32_t firDesign(int64_t type, int64_t taps, double* h, double fs, double f1, double f2) noexcept;

}  // namespace measKernels
