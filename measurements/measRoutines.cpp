/*
 * Holds the in-place array kernels behind the processing steps: windows, phase unwrapping, a
 * running integral, polynomial interpolation, convolution, copying and zeroing. Each kernel
 * returns 0 or an int32_t code, and kernelStatus turns that code into the measStatus the engine
 * reports. All windows go through applyPairs, which weights the first sample and then gives each
 * mirrored pair a single weight, so every window is symmetric about the middle.
 */
#include "measurements/measRoutines.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "measurements/measKernels.h"

namespace measKernels {

namespace {

// Applies w(k) to x[k] and x[n-k] for k = 1 .. m, the weight of x[0] first; an even n keeps
// its middle sample. `next` advances the accumulated angle (or weight) and returns w(k).
template <typename Next>
int32_t applyPairs(double* x, int64_t n, double first, Next next) noexcept {
  if (n < 1) return kCountBelowOne;
  x[0] *= first;
  // m is the number of mirrored pairs. n = 8 gives m = 3, pairing 1 with 7, 2 with 6 and 3 with 5,
  // and leaves x[4] as it is. n = 7 gives m = 3 and weights every sample. n = 1 or 2 gives m = 0.
  const int64_t m = n / 2 - (n % 2 == 0 ? 1 : 0);
  for (int64_t k = 1; k <= m; ++k) {
    const double w = next();
    x[k] *= w;
    x[n - k] *= w;
  }
  return 0;
}

template <typename Weight>
int32_t cosineWindow(double* x, int64_t n, Weight weight) noexcept {
  // The angle is k times 2 pi / n. Because cos(2 pi (n - k) / n) equals cos(2 pi k / n), one
  // weight serves both samples of a pair, and weight(1.0) is the value at angle 0.
  const double step = 2 * kPi / static_cast<double>(n);
  double angle = 0;
  return applyPairs(x, n, weight(1.0), [&] {
    angle += step;
    return weight(std::cos(angle));
  });
}

}  // namespace

measStatus kernelStatus(int32_t code) noexcept {
  switch (code) {
    case 0:
      return measOk;
    case kBadFilterObject:
      return measBadFilterCoefficients;
    case kBadFilterType:
      return measBadFilterType;
    case kEvenTapCount:
      return measBadFilterTaps;
    case kBadRipple:
      return measBadFilterRipple;
    case kBadFrequency:
    case kFrequencyAboveNyquist:
      return measBadFilterFrequency;
    case kOrderBelowOne:
      return measBadFilterOrder;
    case kBadSampleInterval:
      return measBadXIncrement;
    case kNotPowerOfTwo:
      return measNotPowerOfTwo;
    case kCountBelowOne:
      return measNoWaveform;
    case kNoMemory:
      return measNoMemory;
    // Codes not listed here, such as kEqualAbscissae from nevilleInterpolate, become
    // measNumericFailure.
    default:
      return measNumericFailure;
  }
}

int32_t unwrapPhase(double* p, int64_t n) noexcept {
  if (n < 1) return kCountBelowOne;
  if (n == 2) return 0;
  double correction = 0;
  double previous = p[0];
  for (int64_t i = 1; i < n; ++i) {
    const double original = p[i];
    // The jump is measured between the raw samples, not the corrected ones. Each jump beyond pi
    // shifts this sample and every later one by 2 pi: 3.0 followed by -3.0 gives d = -6, so the
    // second sample becomes about 3.28.
    const double d = original - previous;
    if (d > kPi) {
      correction -= 2 * kPi;
    } else if (d < -kPi) {
      correction += 2 * kPi;
    }
    p[i] = original + correction;
    previous = original;
  }
  return 0;
}

int32_t hanningWindow(double* x, int64_t n) noexcept {
  if (n < 1) return kCountBelowOne;
  // The weight is sin squared of pi k / n, which is unchanged under k to n - k; the first sample
  // gets sin squared of 0, that is 0.
  const double step = kPi / static_cast<double>(n);
  double angle = 0;
  return applyPairs(x, n, 0.0, [&] {
    angle += step;
    const double s = std::sin(angle);
    return s * s;
  });
}

int32_t flatTopWindow(double* x, int64_t n) noexcept {
  if (n < 1) return kCountBelowOne;
  return cosineWindow(x, n, [](double c) { return 0.0830248939 - 0.5208971735 * c + 0.3960779326 * c * c; });
}

int32_t hammingWindow(double* x, int64_t n) noexcept {
  if (n < 1) return kCountBelowOne;
  return cosineWindow(x, n, [](double c) { return 0.54 - 0.46 * c; });
}

int32_t blackmanWindow(double* x, int64_t n) noexcept {
  if (n < 1) return kCountBelowOne;
  return cosineWindow(x, n, [](double c) { return 0.34 - 0.5 * c + 0.16 * c * c; });
}

int32_t triangleWindow(double* x, int64_t n) noexcept {
  if (n < 1) return kCountBelowOne;
  // n = 1 has no pair, so the step is never taken and cannot divide by 0.
  const double step = n >= 2 ? 1.0 / static_cast<double>(n / 2) : 0.0;
  double w = 0;
  // The first sample is set to 0, not weighed: an infinite one would give NaN.
  x[0] = 0;
  return applyPairs(x, n, 1.0, [&] {
    w += step;
    return w;
  });
}

int32_t runningIntegral(const double* x, int64_t n, double* out, double dt, double before,
                        double after) noexcept {
  if (n < 1) return kCountBelowOne;
  if (!(dt > 0)) return kBadSampleInterval;
  // Each sample adds (previous + 4 x[i] + following) dt / 6, with before and after standing in
  // beyond the ends. With all values 1, out[i] is (i + 1) dt; the negated test above also rejects
  // a NaN interval.
  const double sixth = dt / 6;
  double previous = before;
  double sum = 0;
  for (int64_t i = 0; i < n; ++i) {
    const double following = i + 1 < n ? x[i + 1] : after;
    sum += (previous + 4 * x[i] + following) * sixth;
    previous = x[i];
    out[i] = sum;
  }
  return 0;
}

int32_t nevilleInterpolate(double t, const double* xa, const double* ya, int64_t n, double* y, double* dy,
                           double* scratch) noexcept {
  if (n < 1) return kCountBelowOne;
  double* c = scratch;
  double* d = scratch + n;
  // Starts from the abscissa nearest t, keeping the first one on a tie. c and d are the two halves
  // of the 2n scratch doubles.
  int64_t index = 0;
  double closest = std::fabs(t - xa[0]);
  for (int64_t i = 0; i < n; ++i) {
    const double distance = std::fabs(t - xa[i]);
    if (distance < closest) {
      index = i;
      closest = distance;
    }
    c[i] = ya[i];
    d[i] = ya[i];
  }
  double value = ya[index];
  --index;
  double estimate = 0;
  for (int64_t m = 1; m < n; ++m) {
    for (int64_t i = 0; i < n - m; ++i) {
      const double ho = xa[i] - t;
      const double hp = xa[i + m] - t;
      const double w = c[i + 1] - d[i];
      const double den = ho - hp;
      if (den == 0) return kEqualAbscissae;
      d[i] = hp * w / den;
      c[i] = ho * w / den;
    }
    // Takes the c correction while the path lies in the lower half of the remaining table;
    // otherwise it takes the d correction and moves index down. dy reports the last correction
    // taken, and equal abscissae stop the loop with kEqualAbscissae.
    if (2 * (index + 1) < n - m) {
      estimate = c[index + 1];
    } else {
      estimate = d[index];
      --index;
    }
    value += estimate;
  }
  *y = value;
  *dy = estimate;
  return 0;
}

int32_t nevilleInterpolate(double t, const double* xa, const double* ya, int64_t n, double* y,
                           double* dy) noexcept {
  if (n < 1) return kCountBelowOne;
  double* scratch = new (std::nothrow) double[2 * n];
  if (scratch == nullptr) return kNoMemory;
  const int32_t code = nevilleInterpolate(t, xa, ya, n, y, dy, scratch);
  delete[] scratch;
  return code;
}

void convolveRange(const double* a, int64_t n, const double* b, int64_t m, double* out, int64_t first,
                   int64_t count) noexcept {
  int64_t k = first;
  const int64_t end = first + count;
  // Points with every tap inside the record, eight at a time: independent sums over the
  // same taps, which the compiler turns into vector operations.
  const int64_t fullFirst = std::max(k, m - 1);
  const int64_t fullEnd = std::min(end, n);
  // Sums only the taps j with 0 <= p - j <= n - 1. out is indexed from first, so the destination
  // holds exactly count points.
  auto partial = [&](int64_t p) {
    const int64_t lo = std::max<int64_t>(0, p - (n - 1));
    const int64_t hi = std::min(m - 1, p);
    double s = 0;
    for (int64_t j = lo; j <= hi; ++j) s += a[p - j] * b[j];
    out[p - first] = s;
  };
  // Output point p has every tap inside a when m - 1 <= p <= n - 1. For n = 5 and m = 3, points 2
  // to 4 are full and 0, 1, 5 and 6 are partial; when m > n there are no full points and only
  // partial sums run.
  for (; k < std::min(end, fullFirst); ++k) partial(k);
  constexpr int64_t kBlock = 8;
  for (; k + kBlock <= fullEnd; k += kBlock) {
    double acc[kBlock] = {};
    const double* base = a + k;
    for (int64_t j = 0; j < m; ++j) {
      const double bj = b[j];
      const double* src = base - j;
      for (int64_t l = 0; l < kBlock; ++l) acc[l] += src[l] * bj;
    }
    for (int64_t l = 0; l < kBlock; ++l) out[k + l - first] = acc[l];
  }
  for (; k < end; ++k) partial(k);
}

int32_t convolve(const double* a, int64_t n, const double* b, int64_t m, double* out) noexcept {
  if (n < 1 || m < 1) return kCountBelowOne;
  // Computes all n + m - 1 output points, so out must have room for that many.
  convolveRange(a, n, b, m, out, 0, n + m - 1);
  return 0;
}

int32_t copyArray(const double* from, int64_t n, double* to) noexcept {
  // An n below 1 writes nothing and returns kCountBelowOne, which kernelStatus reports as
  // measNoWaveform.
  if (n < 1) return kCountBelowOne;
  std::copy(from, from + n, to);
  return 0;
}

int32_t zeroArray(double* x, int64_t n) noexcept {
  if (n < 1) return kCountBelowOne;
  std::fill(x, x + n, 0.0);
  return 0;
}

}  // namespace measKernels
