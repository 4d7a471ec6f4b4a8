/*
 * Implements the shared sample loops: plain and combined sums, extremes, and the rounding of a
 * sample count. Each sum spreads the work over four accumulators that are added pairwise at the
 * end, and a tail loop handles the last n mod 4 samples.
 */
#include "measurements/measKernels.h"

#include <cstdint>

namespace measKernels {

double sum(const double* v, uint32_t n) noexcept {
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  uint32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    s0 += v[i];
    s1 += v[i + 1];
    s2 += v[i + 2];
    s3 += v[i + 3];
  }
  for (; i < n; ++i) s0 += v[i];
  return (s0 + s1) + (s2 + s3);
}

double sumOfSquares(const double* v, uint32_t n) noexcept {
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  uint32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    s0 += v[i] * v[i];
    s1 += v[i + 1] * v[i + 1];
    s2 += v[i + 2] * v[i + 2];
    s3 += v[i + 3] * v[i + 3];
  }
  for (; i < n; ++i) s0 += v[i] * v[i];
  return (s0 + s1) + (s2 + s3);
}

Sums sums(const double* v, uint32_t n) noexcept {
  double e0 = 0, e1 = 0, o0 = 0, o1 = 0, q0 = 0, q1 = 0, q2 = 0, q3 = 0;
  uint32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    e0 += v[i];
    o0 += v[i + 1];
    e1 += v[i + 2];
    o1 += v[i + 3];
    q0 += v[i] * v[i];
    q1 += v[i + 1] * v[i + 1];
    q2 += v[i + 2] * v[i + 2];
    q3 += v[i + 3] * v[i + 3];
  }
  // The block loop stops at a multiple of 4, so e0 and e1 have taken the even indices and o0 and
  // o1 the odd ones; the tail keeps that split by testing the parity of i.
  for (; i < n; ++i) {
    if (i % 2 == 0) {
      e0 += v[i];
    } else {
      o0 += v[i];
    }
    q0 += v[i] * v[i];
  }
  Sums s;
  s.evenSum = e0 + e1;
  s.oddSum = o0 + o1;
  s.sumOfSquares = (q0 + q1) + (q2 + q3);
  return s;
}

void extremes(const double* v, uint32_t n, double* smallest, double* largest) noexcept {
  // Four lanes, each seeded with v[0]: the result is that of one sequential pass, since the
  // maximum of the non-NaN samples does not depend on the order (and a NaN first sample
  // stays in every lane).
  double lo[4] = {v[0], v[0], v[0], v[0]};
  double hi[4] = {v[0], v[0], v[0], v[0]};
  // Starts at 1 because every lane already holds v[0]. For the same reason n must be at least 1,
  // since v[0] is read unconditionally.
  uint32_t i = 1;
  for (; i + 4 <= n; i += 4) {
    for (int l = 0; l < 4; ++l) {
      const double x = v[i + l];
      hi[l] = x > hi[l] ? x : hi[l];
      lo[l] = x < lo[l] ? x : lo[l];
    }
  }
  for (; i < n; ++i) {
    const double x = v[i];
    hi[0] = x > hi[0] ? x : hi[0];
    lo[0] = x < lo[0] ? x : lo[0];
  }
  double s = lo[0], g = hi[0];
  for (int l = 1; l < 4; ++l) {
    if (hi[l] > g) g = hi[l];
    if (lo[l] < s) s = lo[l];
  }
  *smallest = s;
  *largest = g;
}

uint32_t roundedCount(double samples) noexcept {
  const double x = samples + 0.5;
  // Written as a negated comparison so that a NaN also yields 0. Example: 2.4 gives x = 2.9 and a
  // count of 2, while 0.4 gives 0.9 and a count of 0.
  if (!(x >= 1.0)) return 0;
  if (x >= 4294967295.0) return UINT32_MAX;
  return static_cast<uint32_t>(x);
}

}  // namespace measKernels
