#pragma once

#include <cstdint>

// Single-pass loops over samples shared by several nodes. The sums run four independent
// accumulators, which breaks the add-latency chain; the order differs from a plain loop
// only in the last bits.
namespace measKernels {

inline constexpr double kPi = 3.14159265358979323846;

// Whether the segment from sample a to sample b crosses or touches the level.
inline bool touches(double a, double b, double level) noexcept { return (a - level) * (b - level) <= 0; }

// Sum of v[0..n-1].
double sum(const double* v, uint32_t n) noexcept;
// Sum of the squares of v[0..n-1].
double sumOfSquares(const double* v, uint32_t n) noexcept;

// What the average, the RMS and the integral of a whole record need, from one pass.
struct Sums {
  double evenSum = 0;  // samples 0, 2, 4, ...
  double oddSum = 0;   // samples 1, 3, 5, ...
  double sumOfSquares = 0;
  double sum() const noexcept { return evenSum + oddSum; }
};
Sums sums(const double* v, uint32_t n) noexcept;
// Smallest and largest of v[0..n-1], n >= 1, starting from v[0] with strict comparisons:
// a NaN never replaces anything.
void extremes(const double* v, uint32_t n, double* smallest, double* largest) noexcept;
// Number of samples as a 32-bit count for p / dx + 0.5 truncated; 0 for a NaN or a negative
// quotient, the largest count for one beyond the range.
uint32_t roundedCount(double samples) noexcept;

}  // namespace measKernels
