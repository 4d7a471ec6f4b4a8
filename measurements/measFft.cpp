// The real FFT: a complex FFT of P/2 points over the even and odd samples taken as real and
// imaginary parts, then one pass that separates the two. The complex FFT decimates in
// frequency, depth first, so that once a block fits in the cache every deeper stage works
// there; a bit-reversal permutation puts the bins in order at the end.

#include <cmath>
#include <new>

#include "measurements/measRoutines.h"

namespace measKernels {

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

// Table layout (complex numbers as re, im pairs), for P points and M = P/2:
//   post[k]  = e^(-2 pi j k / P), k = 0 .. M/2             (M/2 + 1 entries)
//   then for each stage size n = M, M/2, ..., 4 the factors e^(-2 pi j k / n), k < n/2.
inline int64_t postEntries(int64_t M) noexcept { return M / 2 + 1; }
inline int64_t stageEntries(int64_t M) noexcept { return M; }  // M/2 + M/4 + ... + 2 < M

// Butterfly pass of a stage of size n (n >= 4) with its own factors w[k] = e^(-2 pi j k/n).
void difPass(double* z, int64_t n, const double* w) noexcept {
  const int64_t half = n / 2;
  double* lo = z;
  double* hi = z + 2 * half;
  for (int64_t k = 0; k < half; ++k) {
    const double ar = lo[2 * k], ai = lo[2 * k + 1];
    const double br = hi[2 * k], bi = hi[2 * k + 1];
    lo[2 * k] = ar + br;
    lo[2 * k + 1] = ai + bi;
    const double dr = ar - br, di = ai - bi;
    const double wr = w[2 * k], wi = w[2 * k + 1];
    hi[2 * k] = dr * wr - di * wi;
    hi[2 * k + 1] = dr * wi + di * wr;
  }
}

// Size-4 DIF block, output in bit-reversed order like the stages above it.
inline void dif4(double* z) noexcept {
  const double ar = z[0] + z[4], ai = z[1] + z[5];
  const double br = z[2] + z[6], bi = z[3] + z[7];
  const double cr = z[0] - z[4], ci = z[1] - z[5];
  // (z1 - z3) times -j
  const double dr = z[3] - z[7], di = -(z[2] - z[6]);
  z[0] = ar + br;
  z[1] = ai + bi;
  z[2] = ar - br;
  z[3] = ai - bi;
  z[4] = cr + dr;
  z[5] = ci + di;
  z[6] = cr - dr;
  z[7] = ci - di;
}

// stage points at the factors of size n; the next size's follow at stage + n (n/2 pairs).
void dif(double* z, int64_t n, const double* stage) noexcept {
  if (n == 4) {
    dif4(z);
    return;
  }
  if (n == 2) {
    const double ar = z[0], ai = z[1];
    z[0] = ar + z[2];
    z[1] = ai + z[3];
    z[2] = ar - z[2];
    z[3] = ai - z[3];
    return;
  }
  if (n < 2) return;
  difPass(z, n, stage);
  dif(z, n / 2, stage + n);
  dif(z + n, n / 2, stage + n);
}

void bitReverse(double* z, int64_t M) noexcept {
  int64_t j = 0;
  for (int64_t i = 0; i < M - 1; ++i) {
    if (i < j) {
      const double tr = z[2 * i], ti = z[2 * i + 1];
      z[2 * i] = z[2 * j];
      z[2 * i + 1] = z[2 * j + 1];
      z[2 * j] = tr;
      z[2 * j + 1] = ti;
    }
    int64_t bit = M >> 1;
    while (j & bit) {
      j ^= bit;
      bit >>= 1;
    }
    j |= bit;
  }
}

}  // namespace

FftTables::~FftTables() { delete[] twiddles; }

bool FftTables::prepare(int64_t P) noexcept {
  if (length == P && (twiddles != nullptr || P < 4)) return true;
  delete[] twiddles;
  twiddles = nullptr;
  scratch = nullptr;
  length = 0;
  const int64_t M = P / 2;
  if (M < 2) {
    length = P;
    return true;
  }
  const int64_t entries = postEntries(M) + stageEntries(M);
  twiddles = new (std::nothrow) double[2 * entries + M];
  if (twiddles == nullptr) return false;
  scratch = twiddles + 2 * entries;
  double* post = twiddles;
  // e^(-j theta) up to theta = pi/4 directly; beyond by the symmetry about pi/4, so that both
  // halves are as accurate as a direct evaluation.
  const int64_t quarter = M / 2;  // theta = pi/2 at k = P/4
  const int64_t eighth = quarter / 2;
  for (int64_t k = 0; k <= eighth; ++k) {
    const double theta = kTwoPi * static_cast<double>(k) / static_cast<double>(P);
    post[2 * k] = std::cos(theta);
    post[2 * k + 1] = -std::sin(theta);
  }
  for (int64_t k = eighth + 1; k <= quarter; ++k) {
    const int64_t m = quarter - k;  // theta = pi/2 - theta_m
    post[2 * k] = -post[2 * m + 1];
    post[2 * k + 1] = -post[2 * m];
  }
  // Stage of size M: e^(-2 pi j k / M) = post[2k] for 2k <= M/2, and -j times the factor a
  // quarter turn back beyond.
  double* stage = post + 2 * postEntries(M);
  for (int64_t k = 0; k < M / 2; ++k) {
    const int64_t j = 2 * k;
    if (j <= quarter) {
      stage[2 * k] = post[2 * j];
      stage[2 * k + 1] = post[2 * j + 1];
    } else {
      const double a = post[2 * (j - quarter)], b = post[2 * (j - quarter) + 1];
      stage[2 * k] = b;
      stage[2 * k + 1] = -a;
    }
  }
  // Each smaller stage takes every other factor of the one above it.
  double* above = stage;
  for (int64_t n = M / 2; n >= 2; n /= 2) {
    double* next = above + 2 * (n);  // the stage above had n factors (its size 2n, half of it)
    for (int64_t k = 0; k < n / 2; ++k) {
      next[2 * k] = above[4 * k];
      next[2 * k + 1] = above[4 * k + 1];
    }
    above = next;
  }
  length = P;
  return true;
}

int64_t log2Count(int64_t n) noexcept {
  if (n < 1) return -1;
  int64_t l = 0;
  while (n > 1) {
    n /= 2;
    ++l;
  }
  return l;
}

namespace {

bool isPowerOfTwo(int64_t P) noexcept { return P >= 1 && (P & (P - 1)) == 0; }

// The transform in the packed layout: place 0 Re X[0], place 1 Re X[P/2], places 2k and
// 2k + 1 Re and Im X[k] for k = 1 .. P/2 - 1. P >= 2.
void realFftPacked(double* x, int64_t P, const FftTables& tables) noexcept {
  const int64_t M = P / 2;
  if (M >= 2) {
    const double* post = tables.twiddles;
    dif(x, M, post + 2 * postEntries(M));
    bitReverse(x, M);
    for (int64_t k = 1; k <= M / 2; ++k) {
      const int64_t m = M - k;
      const double zr = x[2 * k], zi = x[2 * k + 1];
      const double yr = x[2 * m], yi = -x[2 * m + 1];  // conj Z[M-k]
      const double er = 0.5 * (zr + yr), ei = 0.5 * (zi + yi);
      // O = (Z - conj Z[M-k]) / 2j
      const double dr = 0.5 * (zr - yr), di = 0.5 * (zi - yi);
      const double or_ = di, oi = -dr;
      const double wr = post[2 * k], wi = post[2 * k + 1];
      const double tr = wr * or_ - wi * oi, ti = wr * oi + wi * or_;
      x[2 * k] = er + tr;
      x[2 * k + 1] = ei + ti;
      x[2 * m] = er - tr;
      x[2 * m + 1] = -(ei - ti);
    }
  }
  const double r = x[0], i = x[1];
  x[0] = r + i;
  x[1] = r - i;
}

}  // namespace

int32_t realFft(double* x, int64_t P, int64_t log2P, FftTables& tables) noexcept {
  if (P < 2) return 0;
  if (!isPowerOfTwo(P) || log2P != log2Count(P)) return kNotPowerOfTwo;
  if (!tables.prepare(P)) return kNoMemory;
  const int64_t M = P / 2;
  realFftPacked(x, P, tables);
  if (M < 2) return 0;
  double* imaginary = tables.scratch;
  const double nyquist = x[1];
  for (int64_t k = 1; k < M; ++k) imaginary[k - 1] = x[2 * k + 1];
  for (int64_t k = 1; k < M; ++k) x[k] = x[2 * k];
  x[M] = nyquist;
  for (int64_t k = 1; k < M; ++k) x[P - k] = imaginary[k - 1];
  return 0;
}

int32_t realFft(double* x, int64_t P, int64_t log2P) noexcept {
  FftTables tables;
  return realFft(x, P, log2P, tables);
}

int32_t ampPhaseSpectrum(const double* x, int64_t P, int64_t N, bool unwrap, double* amplitude, double* phase,
                         double* frequencyStep, double dx, FftTables& tables, double* work) noexcept {
  if (P < 1) return kCountBelowOne;
  if (!isPowerOfTwo(P)) return kNotPowerOfTwo;
  if (!tables.prepare(P)) return kNoMemory;
  *frequencyStep = 1.0 / (static_cast<double>(P) * dx);
  // One point has no bin below the Nyquist term, which is never output.
  if (P < 2) return 0;
  if (work != x) copyArray(x, P, work);
  realFftPacked(work, P, tables);
  const double inverseN = 1.0 / static_cast<double>(N);
  const double x0 = work[0];
  amplitude[0] = std::fabs(x0) / static_cast<double>(N);
  phase[0] = x0 >= 0 ? 0.0 : 3.14159265358979323846;
  const double scale = inverseN * 1.4142135623730951;
  for (int64_t k = 1; k < P / 2; ++k) {
    const double re = work[2 * k], im = work[2 * k + 1];
    amplitude[k] = std::sqrt(re * re + im * im) * scale;
    phase[k] = std::atan2(im, re);
  }
  if (unwrap) unwrapPhase(phase, P / 2);
  return 0;
}

int32_t ampPhaseSpectrum(const double* x, int64_t P, int64_t N, bool unwrap, double* amplitude, double* phase,
                         double* frequencyStep, double dx) noexcept {
  if (P < 1) return kCountBelowOne;
  if (!isPowerOfTwo(P)) return kNotPowerOfTwo;
  double* work = new (std::nothrow) double[P];
  if (work == nullptr) return kNoMemory;
  FftTables tables;
  const int32_t code = ampPhaseSpectrum(x, P, N, unwrap, amplitude, phase, frequencyStep, dx, tables, work);
  delete[] work;
  return code;
}

}  // namespace measKernels
