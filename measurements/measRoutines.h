#pragma once

#include <cstdint>
#include <memory>

#include "measurements/measStatus.h"

// Numeric routines on arrays of doubles shared by the spectrum, array and filter nodes.
// Counts are signed 64-bit; every routine returns 0 or one of the negative codes below and
// never throws. kernelStatus turns a code into the measurement status a node reports.
namespace measKernels {

enum : int32_t {
  kNoMemory = -20001,
  kCountBelowOne = -20003,
  kNotPowerOfTwo = -20009,
  kBadSampleInterval = -20016,
  kFrequencyAboveNyquist = -20020,
  kOrderBelowOne = -20021,
  kBadFrequency = -20023,
  kBadRipple = -20024,
  kEvenTapCount = -20033,
  kEqualAbscissae = -20049,
  kBadFilterType = -20061,
  kBadFilterObject = -20066,
};

measStatus kernelStatus(int32_t code) noexcept;

// The factors of a real FFT of one length (layout in measFft.cpp). Immutable once made, so
// that every caller transforming records of that length shares one (fftPlan).
struct FftPlan;

// Returns the plan for P points (a power of two, at least 2), made on first use and kept for
// as long as one caller holds it; null without memory. Thread-safe.
std::shared_ptr<const FftPlan> fftPlan(int64_t P) noexcept;

// What a caller transforming records of one length again and again keeps between calls: the
// shared plan and a working buffer of its own.
class FftTables {
 public:
  FftTables() noexcept = default;
  ~FftTables();
  FftTables(const FftTables&) = delete;
  FftTables& operator=(const FftTables&) = delete;
  // Makes the tables fit a real FFT of P points (a power of two); false without memory. Keeps
  // them when they already fit P.
  bool prepare(int64_t P) noexcept;

  std::shared_ptr<const FftPlan> plan;
  // P doubles: the half-length complex transform, real and imaginary parts apart.
  double* scratch = nullptr;
  int64_t length = 0;
};

// log2 of n: the number of halvings from n down to 1; -1 for n < 1.
int64_t log2Count(int64_t n) noexcept;

// Forward real FFT of P points in place: Re X[0..P/2] in places 0..P/2, Im X[k] in place
// P - k for k = 1 .. P/2 - 1. P < 2 leaves the data alone; P not a power of two or a log2P
// that is not log2Count(P) gives kNotPowerOfTwo. kNoMemory when the tables or the scratch
// of the reordering cannot be obtained.
int32_t realFft(double* x, int64_t P, int64_t log2P) noexcept;
// The same with the caller's tables, which keep what one length needs between calls.
int32_t realFft(double* x, int64_t P, int64_t log2P, FftTables& tables) noexcept;

// Amplitude (RMS per bin, scaled by the N samples before padding) and phase of the first P/2
// bins of the P points x, unwrapped when asked; the frequency step 1 / (P dx). x is left alone.
int32_t ampPhaseSpectrum(const double* x, int64_t P, int64_t N, bool unwrap, double* amplitude, double* phase,
                         double* frequencyStep, double dx) noexcept;
// The same with the caller's tables.
int32_t ampPhaseSpectrum(const double* x, int64_t P, int64_t N, bool unwrap, double* amplitude, double* phase,
                         double* frequencyStep, double dx, FftTables& tables) noexcept;

// out[k] = atan2(y[k], x[k]) within 2 units in the last place, with std::atan2's values at
// signed zeros, infinities and NaN; a loop the compiler vectorises (what the spectrum uses).
void arcTangents(const double* y, const double* x, int64_t n, double* out) noexcept;

// Removes the jumps above pi between neighbours; two points are left as they are.
int32_t unwrapPhase(double* p, int64_t n) noexcept;

// Periodic windows of period n, applied in place in symmetric pairs.
int32_t hanningWindow(double* x, int64_t n) noexcept;
int32_t flatTopWindow(double* x, int64_t n) noexcept;
int32_t hammingWindow(double* x, int64_t n) noexcept;
int32_t blackmanWindow(double* x, int64_t n) noexcept;
int32_t triangleWindow(double* x, int64_t n) noexcept;

// Running integral by half Simpson panels centred on each sample, `before` and `after`
// standing for the samples x[-1] and x[n].
int32_t runningIntegral(const double* x, int64_t n, double* out, double dt, double before,
                        double after) noexcept;

// Neville's polynomial through (xa[i], ya[i]) at t: value and error estimate.
int32_t nevilleInterpolate(double t, const double* xa, const double* ya, int64_t n, double* y,
                           double* dy) noexcept;
// The same with the caller's scratch of 2 n doubles.
int32_t nevilleInterpolate(double t, const double* xa, const double* ya, int64_t n, double* y, double* dy,
                           double* scratch) noexcept;

// Full convolution: n + m - 1 points.
int32_t convolve(const double* a, int64_t n, const double* b, int64_t m, double* out) noexcept;
// Points first .. first + count - 1 of the full convolution only (each a dot product, so a
// FIR filter computes only what it returns).
void convolveRange(const double* a, int64_t n, const double* b, int64_t m, double* out, int64_t first,
                   int64_t count) noexcept;

int32_t copyArray(const double* from, int64_t n, double* to) noexcept;
int32_t zeroArray(double* x, int64_t n) noexcept;

}  // namespace measKernels
