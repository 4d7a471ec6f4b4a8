// The real FFT: a complex FFT of M = P/2 points over the even and odd samples taken as real
// and imaginary parts, then one pass that separates the two.
//
// The complex FFT decimates in frequency by radix 4 (each step is two radix-2 steps at once, so
// the bins come out in bit-reversed order as from a radix-2 transform), with an 8- or 4-point
// step at the bottom. Real and imaginary parts are kept in separate arrays, so that every
// butterfly loop runs over contiguous doubles and the compiler vectorises it. The first step
// reads the interleaved samples; blocks larger than the cache are split depth first, smaller
// ones run stage by stage. A blocked bit-reversal then puts the bins in order, and the
// separation pass writes the result where the caller wants it.

#include <cmath>
#include <mutex>
#include <new>

#include "measurements/measRoutines.h"

namespace measKernels {

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

// Largest block (complex points) that runs stage by stage: its data and factors stay in the
// second-level cache.
constexpr int64_t kCacheBlock = int64_t{1} << 13;

// Bits of a tile side in the blocked bit-reversal.
constexpr int kTileBits = 5;
constexpr int64_t kTile = int64_t{1} << kTileBits;

constexpr int kMaxStages = 32;

// Butterflies per turn of the inner loops: a fixed count, so that the compiler vectorises them
// without a remainder loop. Quarters of the radix-4 steps hold a multiple of it.
constexpr int64_t kLanes = 4;

}  // namespace

// For M = P/2 complex points: the radix-4 steps of sizes n = M, M/4, ... above the bottom
// step (`leaf` points: 8 when log2 M is odd, else 4; M itself below 4), each with its q = n/4
// factor triples w^k, w^2k, w^3k (w = e^(-2 pi j / n)) as six arrays of q doubles (re and im
// of each); the separation factors e^(-2 pi j k / P), k = 0 .. M/2, as two arrays.
struct FftPlan {
  int64_t P = 0;
  int64_t M = 0;
  int log2M = 0;
  int64_t leaf = 0;
  int stages = 0;
  const double* stage[kMaxStages] = {};
  const double* postRe = nullptr;
  const double* postIm = nullptr;
  double* storage = nullptr;

  FftPlan() noexcept = default;
  ~FftPlan() { delete[] storage; }
  FftPlan(const FftPlan&) = delete;
  FftPlan& operator=(const FftPlan&) = delete;
};

namespace {

bool isPowerOfTwo(int64_t P) noexcept { return P >= 1 && (P & (P - 1)) == 0; }

// e^(-2 pi j i / P) from a table of the first octant (cos and sin of 2 pi r / P, r <= P/8),
// by the exact symmetries of the circle, so that every factor is as accurate as a direct
// evaluation.
struct UnitRoots {
  const double* octant;  // (cos, sin) pairs
  int64_t P;

  void at(int64_t i, double& re, double& im) const noexcept {
    const int64_t quarter = P / 4;
    i %= P;
    const int64_t turn = quarter > 0 ? i / quarter : 0;
    const int64_t r = quarter > 0 ? i % quarter : 0;
    double c, s;  // cos and sin of 2 pi r / P
    if (2 * r <= quarter) {
      c = octant[2 * r];
      s = octant[2 * r + 1];
    } else {
      c = octant[2 * (quarter - r) + 1];
      s = octant[2 * (quarter - r)];
    }
    re = c;
    im = -s;
    for (int64_t t = 0; t < turn; ++t) {  // times -j per quarter turn
      const double a = re;
      re = im;
      im = -a;
    }
  }
};

FftPlan* makePlan(int64_t P) noexcept {
  auto* plan = new (std::nothrow) FftPlan;
  if (plan == nullptr) return nullptr;
  const int64_t M = P / 2;
  plan->P = P;
  plan->M = M;
  plan->log2M = static_cast<int>(log2Count(M));
  plan->leaf = M < 4 ? M : (plan->log2M % 2 == 1 ? 8 : 4);
  int64_t stageDoubles = 0;
  for (int64_t n = M; n > plan->leaf; n /= 4) {
    stageDoubles += 6 * (n / 4);
    ++plan->stages;
  }
  const int64_t postCount = M / 2 + 1;
  plan->storage = new (std::nothrow) double[stageDoubles + 2 * postCount];
  const int64_t octantCount = P / 8 + 1;
  double* octant = new (std::nothrow) double[2 * octantCount];
  if (plan->storage == nullptr || octant == nullptr) {
    delete[] octant;
    delete plan;
    return nullptr;
  }
  for (int64_t r = 0; r < octantCount; ++r) {
    const double theta = kTwoPi * static_cast<double>(r) / static_cast<double>(P);
    octant[2 * r] = std::cos(theta);
    octant[2 * r + 1] = std::sin(theta);
  }
  const UnitRoots roots{octant, P};
  double* next = plan->storage;
  int s = 0;
  for (int64_t n = M; n > plan->leaf; n /= 4, ++s) {
    const int64_t q = n / 4;
    const int64_t stride = P / n;  // w_n^k = e^(-2 pi j k stride / P)
    double* w = next;
    for (int64_t k = 0; k < q; ++k) {
      for (int64_t e = 1; e <= 3; ++e)
        roots.at(e * k * stride, w[(2 * e - 2) * q + k], w[(2 * e - 1) * q + k]);
    }
    plan->stage[s] = w;
    next += 6 * q;
  }
  double* postRe = next;
  double* postIm = next + postCount;
  for (int64_t k = 0; k < postCount; ++k) roots.at(k, postRe[k], postIm[k]);
  plan->postRe = postRe;
  plan->postIm = postIm;
  delete[] octant;
  return plan;
}

// One radix-4 step over q-point quarters: with a, b, c, d the points k of each quarter,
//   k      <- (a + c) + (b + d)
//   k + q  <- ((a + c) - (b + d)) w^2k
//   k + 2q <- ((a - c) - j (b - d)) w^k
//   k + 3q <- ((a - c) + j (b - d)) w^3k
// which is the radix-2 step of size 4q followed by the two of size 2q.
inline void butterfly4(double ar, double ai, double br, double bi, double cr, double ci, double dr, double di,
                       double w1r, double w1i, double w2r, double w2i, double w3r, double w3i, double& o0r,
                       double& o0i, double& o1r, double& o1i, double& o2r, double& o2i, double& o3r,
                       double& o3i) noexcept {
  const double sr = ar + cr, si = ai + ci;
  const double tr = ar - cr, ti = ai - ci;
  const double ur = br + dr, ui = bi + di;
  const double vr = br - dr, vi = bi - di;
  o0r = sr + ur;
  o0i = si + ui;
  const double xr = sr - ur, xi = si - ui;
  o1r = xr * w2r - xi * w2i;
  o1i = xr * w2i + xi * w2r;
  const double yr = tr + vi, yi = ti - vr;  // (a - c) - j (b - d)
  o2r = yr * w1r - yi * w1i;
  o2i = yr * w1i + yi * w1r;
  const double zr = tr - vi, zi = ti + vr;  // (a - c) + j (b - d)
  o3r = zr * w3r - zi * w3i;
  o3i = zr * w3i + zi * w3r;
}

void radix4(double* __restrict r0, double* __restrict r1, double* __restrict r2, double* __restrict r3,
            double* __restrict i0, double* __restrict i1, double* __restrict i2, double* __restrict i3,
            const double* __restrict w, int64_t q) noexcept {
  const double* w1r = w;
  const double* w1i = w + q;
  const double* w2r = w + 2 * q;
  const double* w2i = w + 3 * q;
  const double* w3r = w + 4 * q;
  const double* w3i = w + 5 * q;
  for (int64_t j = 0; j < q; j += kLanes) {
    for (int64_t k = j; k < j + kLanes; ++k) {
      double o0r, o0i, o1r, o1i, o2r, o2i, o3r, o3i;
      butterfly4(r0[k], i0[k], r1[k], i1[k], r2[k], i2[k], r3[k], i3[k], w1r[k], w1i[k], w2r[k], w2i[k],
                 w3r[k], w3i[k], o0r, o0i, o1r, o1i, o2r, o2i, o3r, o3i);
      r0[k] = o0r;
      i0[k] = o0i;
      r1[k] = o1r;
      i1[k] = o1i;
      r2[k] = o2r;
      i2[k] = o2i;
      r3[k] = o3r;
      i3[k] = o3i;
    }
  }
}

inline void radix4Block(double* re, double* im, int64_t n, const double* w) noexcept {
  const int64_t q = n / 4;
  radix4(re, re + q, re + 2 * q, re + 3 * q, im, im + q, im + 2 * q, im + 3 * q, w, q);
}

void firstRadix4Quarters(const double* __restrict a, const double* __restrict b, const double* __restrict c,
                         const double* __restrict d, double* __restrict r0, double* __restrict r1,
                         double* __restrict r2, double* __restrict r3, double* __restrict i0,
                         double* __restrict i1, double* __restrict i2, double* __restrict i3,
                         const double* __restrict w, int64_t q) noexcept {
  const double* w1r = w;
  const double* w1i = w + q;
  const double* w2r = w + 2 * q;
  const double* w2i = w + 3 * q;
  const double* w3r = w + 4 * q;
  const double* w3i = w + 5 * q;
  for (int64_t j = 0; j < q; j += kLanes) {
    for (int64_t k = j; k < j + kLanes; ++k) {
      double o0r, o0i, o1r, o1i, o2r, o2i, o3r, o3i;
      butterfly4(a[2 * k], a[2 * k + 1], b[2 * k], b[2 * k + 1], c[2 * k], c[2 * k + 1], d[2 * k],
                 d[2 * k + 1], w1r[k], w1i[k], w2r[k], w2i[k], w3r[k], w3i[k], o0r, o0i, o1r, o1i, o2r, o2i,
                 o3r, o3i);
      r0[k] = o0r;
      i0[k] = o0i;
      r1[k] = o1r;
      i1[k] = o1i;
      r2[k] = o2r;
      i2[k] = o2i;
      r3[k] = o3r;
      i3[k] = o3i;
    }
  }
}

inline void firstRadix4(const double* x, double* re, double* im, int64_t n, const double* w) noexcept {
  const int64_t q = n / 4;
  firstRadix4Quarters(x, x + 2 * q, x + 4 * q, x + 6 * q, re, re + q, re + 2 * q, re + 3 * q, im, im + q,
                      im + 2 * q, im + 3 * q, w, q);
}

// 4-point blocks, output bit-reversed like the steps above.
void leaf4(double* __restrict re, double* __restrict im, int64_t M) noexcept {
  for (int64_t s = 0; s < M; s += 4) {
    double* r = re + s;
    double* i = im + s;
    const double ar = r[0] + r[2], ai = i[0] + i[2];
    const double br = r[1] + r[3], bi = i[1] + i[3];
    const double cr = r[0] - r[2], ci = i[0] - i[2];
    const double dr = i[1] - i[3], di = r[3] - r[1];  // (z1 - z3) times -j
    r[0] = ar + br;
    i[0] = ai + bi;
    r[1] = ar - br;
    i[1] = ai - bi;
    r[2] = cr + dr;
    i[2] = ci + di;
    r[3] = cr - dr;
    i[3] = ci - di;
  }
}

// 8-point blocks: the radix-2 step of size 8, then two 4-point blocks.
void leaf8(double* __restrict re, double* __restrict im, int64_t M) noexcept {
  constexpr double h = 0.70710678118654752440;  // e^(-j pi/4) = h - j h
  for (int64_t s = 0; s < M; s += 8) {
    double* r = re + s;
    double* i = im + s;
    double lr[4], li[4], hr[4], hi[4];
    for (int k = 0; k < 4; ++k) {
      lr[k] = r[k] + r[k + 4];
      li[k] = i[k] + i[k + 4];
      hr[k] = r[k] - r[k + 4];
      hi[k] = i[k] - i[k + 4];
    }
    // Times 1, e^(-j pi/4), -j, e^(-3j pi/4).
    double t = hr[1];
    hr[1] = h * (t + hi[1]);
    hi[1] = h * (hi[1] - t);
    t = hr[2];
    hr[2] = hi[2];
    hi[2] = -t;
    t = hr[3];
    hr[3] = h * (hi[3] - t);
    hi[3] = -h * (t + hi[3]);
    double* halves[2][2] = {{lr, li}, {hr, hi}};
    for (int half = 0; half < 2; ++half) {
      const double* zr = halves[half][0];
      const double* zi = halves[half][1];
      const double ar = zr[0] + zr[2], ai = zi[0] + zi[2];
      const double br = zr[1] + zr[3], bi = zi[1] + zi[3];
      const double cr = zr[0] - zr[2], ci = zi[0] - zi[2];
      const double dr = zi[1] - zi[3], di = zr[3] - zr[1];
      double* outR = r + 4 * half;
      double* outI = i + 4 * half;
      outR[0] = ar + br;
      outI[0] = ai + bi;
      outR[1] = ar - br;
      outI[1] = ai - bi;
      outR[2] = cr + dr;
      outI[2] = ci + di;
      outR[3] = cr - dr;
      outI[3] = ci - di;
    }
  }
}

void leaf(double* re, double* im, int64_t count, int64_t leafSize) noexcept {
  if (leafSize == 8) {
    leaf8(re, im, count);
  } else if (leafSize == 4) {
    leaf4(re, im, count);
  } else if (leafSize == 2) {
    const double ar = re[0], ai = im[0];
    re[0] = ar + re[1];
    im[0] = ai + im[1];
    re[1] = ar - re[1];
    im[1] = ai - im[1];
  }
}

// The steps from `stage` on over a block of n points that are already in place.
void difBlock(double* re, double* im, int64_t n, int stage, const FftPlan& plan) noexcept {
  if (n > kCacheBlock && stage < plan.stages) {
    radix4Block(re, im, n, plan.stage[stage]);
    const int64_t q = n / 4;
    for (int part = 0; part < 4; ++part) difBlock(re + part * q, im + part * q, q, stage + 1, plan);
    return;
  }
  for (int64_t size = n; stage < plan.stages; size /= 4, ++stage) {
    for (int64_t s = 0; s < n; s += size) radix4Block(re + s, im + s, size, plan.stage[stage]);
  }
  leaf(re, im, n, plan.leaf);
}

// The complex transform of the M interleaved points x into re and im, bins bit-reversed.
void complexFft(const double* x, double* re, double* im, const FftPlan& plan) noexcept {
  const int64_t M = plan.M;
  if (plan.stages == 0) {
    for (int64_t k = 0; k < M; ++k) {
      re[k] = x[2 * k];
      im[k] = x[2 * k + 1];
    }
    leaf(re, im, M, plan.leaf);
    return;
  }
  firstRadix4(x, re, im, M, plan.stage[0]);
  const int64_t q = M / 4;
  for (int part = 0; part < 4; ++part) difBlock(re + part * q, im + part * q, q, 1, plan);
}

int64_t reverseBits(int64_t v, int bits) noexcept {
  int64_t r = 0;
  for (int b = 0; b < bits; ++b) {
    r = (r << 1) | (v & 1);
    v >>= 1;
  }
  return r;
}

// to[reverse(i)] = from[i] for the M = 2^m points of both arrays. Large arrays go by tiles of
// kTile rows of kTile points, gathered into a buffer, so that both sides are read and written
// a row of a tile at a time rather than a point per cache line.
void bitReverseCopy(const double* __restrict fromRe, const double* __restrict fromIm, double* __restrict toRe,
                    double* __restrict toIm, int64_t M, int m) noexcept {
  if (m < 2 * kTileBits) {
    // j counts in reversed bit order beside i.
    int64_t j = 0;
    for (int64_t i = 0; i < M; ++i) {
      toRe[j] = fromRe[i];
      toIm[j] = fromIm[i];
      int64_t bit = M >> 1;
      while ((j & bit) != 0) {
        j ^= bit;
        bit >>= 1;
      }
      j |= bit;
    }
    return;
  }
  int64_t rev[kTile];
  for (int64_t a = 0; a < kTile; ++a) rev[a] = reverseBits(a, kTileBits);
  const int middleBits = m - 2 * kTileBits;
  const int high = m - kTileBits;
  double bufRe[kTile * kTile], bufIm[kTile * kTile];
  for (int64_t b = 0; b < (int64_t{1} << middleBits); ++b) {
    const int64_t rb = reverseBits(b, middleBits);
    // Point (a, b, c) = a 2^high + b kTile + c goes to (rev c, rev b, rev a).
    for (int64_t a = 0; a < kTile; ++a) {
      const double* sr = fromRe + ((a << high) | (b << kTileBits));
      const double* si = fromIm + ((a << high) | (b << kTileBits));
      const int64_t column = rev[a];
      for (int64_t c = 0; c < kTile; ++c) {
        bufRe[rev[c] * kTile + column] = sr[c];
        bufIm[rev[c] * kTile + column] = si[c];
      }
    }
    for (int64_t row = 0; row < kTile; ++row) {
      double* tr = toRe + ((row << high) | (rb << kTileBits));
      double* ti = toIm + ((row << high) | (rb << kTileBits));
      for (int64_t c = 0; c < kTile; ++c) {
        tr[c] = bufRe[row * kTile + c];
        ti[c] = bufIm[row * kTile + c];
      }
    }
  }
}

// The two real transforms E and O of the even and odd samples from Z = E + jO, and
// X[k] = E[k] + e^(-2 pi j k / P) O[k] with X[M - k] = conj(E[k] - e^(-2 pi j k / P) O[k]),
// for a pair k, m = M - k of the complex transform Z.
inline void separate(double zr, double zi, double mr, double mi, double wr, double wi, double& xkr,
                     double& xki, double& xmr, double& xmi) noexcept {
  const double yr = mr, yi = -mi;  // conj Z[M - k]
  const double er = 0.5 * (zr + yr), ei = 0.5 * (zi + yi);
  // O = (Z - conj Z[M - k]) / 2j
  const double dr = 0.5 * (zr - yr), di = 0.5 * (zi - yi);
  const double or_ = di, oi = -dr;
  const double tr = wr * or_ - wi * oi, ti = wr * oi + wi * or_;
  xkr = er + tr;
  xki = ei + ti;
  xmr = er - tr;
  xmi = -(ei - ti);
}

// The pairs k = 1 .. half - 1 of the separation: X[k] from lo[k] and X[M - k] from hi[-k].
template <bool mirrored>
void separatePairs(double* __restrict loRe, double* __restrict loIm, double* __restrict hiRe,
                   double* __restrict hiIm, const double* __restrict wr, const double* __restrict wi,
                   int64_t half) noexcept {
  for (int64_t k = 1; k < half; ++k) {
    double xkr, xki, xmr, xmi;
    separate(loRe[k], loIm[k], hiRe[-k], hiIm[-k], wr[k], wi[k], xkr, xki, xmr, xmi);
    loRe[k] = xkr;
    hiRe[-k] = xmr;
    loIm[k] = mirrored ? xmi : xki;
    hiIm[-k] = mirrored ? xki : xmi;
  }
}

// The separation in place over Z in natural order, re[k] and im[k]: afterwards re[k] holds
// Re X[k] for k = 1 .. M - 1, re[0] X[0] and im[0] X[M] (both real), and Im X[k] is in im[k],
// or in im[M - k] when `mirrored` (the order realFft returns).
template <bool mirrored>
void separateAll(double* re, double* im, const FftPlan& plan) noexcept {
  const int64_t M = plan.M;
  const int64_t half = M / 2;
  // Ascending from 1 and descending from M - 1 up to the middle: four disjoint runs.
  separatePairs<mirrored>(re, im, re + M, im + M, plan.postRe, plan.postIm, half);
  if (half >= 1) im[half] = -im[half];  // X[M/2] = conj Z[M/2]
  const double r = re[0], i = im[0];
  re[0] = r + i;
  im[0] = r - i;
}

// atan2(y, x) within 2 units in the last place, with the special values of std::atan2
// (signed zeros, infinities, NaN), written without branches so that a loop over it vectorises:
// the smaller of |x| and |y| over the larger gives tan of an angle in [0, pi/4], reduced by
// pi/4 beyond tan(pi/8), where a polynomial in t^2 (a least-squares Chebyshev fit) gives its
// arc tangent; the quadrant then follows from which was larger and from the signs.
inline double arcTangent(double y, double x) noexcept {
  constexpr double kTanPi8 = 0.41421356237309504880;
  // pi/4, pi/2 and pi as a double and the rest.
  constexpr double kPi4Hi = 0.78539816339744827900, kPi4Lo = 3.0616169978683830179e-17;
  constexpr double kPi2Hi = 1.5707963267948965580, kPi2Lo = 6.1232339957367658e-17;
  constexpr double kPiHi = 3.1415926535897931160, kPiLo = 1.2246467991473532e-16;
  constexpr double kLargest = 1.7976931348623157e308;
  const double ay = std::fabs(y), ax = std::fabs(x);
  const double smaller = ay < ax ? ay : ax, larger = ay < ax ? ax : ay;
  // An infinite side: the angle of (1, 0) or, both infinite, of (1, 1).
  const bool infinite = larger > kLargest;
  const double mn = infinite ? (smaller > kLargest ? 1.0 : 0.0) : smaller;
  const double mx = infinite ? 1.0 : larger;
  // Selections as products with 0 or 1, the same work in every lane.
  const double swap = ay > ax ? 1.0 : 0.0;
  const double big = mn > kTanPi8 * mx ? 1.0 : 0.0;
  const double negative = std::copysign(1.0, x) < 0 ? 1.0 : 0.0;
  const double num = mn - big * mx;
  const double den = mx + big * mn;
  const double t = num / (den == 0 ? 1.0 : den);
  const double s = t * t;
  double g = 0.05064763430273154;
  g = g * s - 0.06583151698578138;
  g = g * s + 0.05778750157038431;
  g = g * s - 0.05502520543741149;
  g = g * s + 0.059163723274195966;
  g = g * s - 0.06669735981553875;
  g = g * s + 0.07692484620918327;
  g = g * s - 0.0909091544278642;
  g = g * s + 0.1111111124454342;
  g = g * s - 0.14285714287164392;
  g = g * s + 0.20000000000006263;
  g = g * s - 0.33333333333333315;
  const double theta = big * kPi4Hi + ((t + t * (s * g)) + big * kPi4Lo);  // in [0, pi/4]
  // theta, pi/2 - theta, pi - theta or pi/2 + theta by the quadrant.
  const double flip = swap + negative - 2 * swap * negative;
  const double keep = 1 - swap;
  const double offHi = swap * kPi2Hi + keep * negative * kPiHi;
  const double offLo = swap * kPi2Lo + keep * negative * kPiLo;
  return std::copysign(offHi + ((1 - 2 * flip) * theta + offLo), y);
}

}  // namespace

std::shared_ptr<const FftPlan> fftPlan(int64_t P) noexcept {
  if (P < 2 || !isPowerOfTwo(P)) return nullptr;
  static std::mutex lock;
  static std::weak_ptr<const FftPlan> plans[64];
  const int64_t slot = log2Count(P);
  std::lock_guard<std::mutex> guard(lock);
  std::shared_ptr<const FftPlan> plan = plans[slot].lock();
  if (plan != nullptr) return plan;
  FftPlan* made = makePlan(P);
  if (made == nullptr) return nullptr;
  try {
    plan.reset(made);
  } catch (const std::bad_alloc&) {  // shared_ptr deletes `made` when it cannot count it
    return nullptr;
  }
  plans[slot] = plan;
  return plan;
}

FftTables::~FftTables() { delete[] scratch; }

bool FftTables::prepare(int64_t P) noexcept {
  if (length == P && (plan != nullptr || P < 2)) return true;
  delete[] scratch;
  scratch = nullptr;
  plan.reset();
  length = 0;
  if (P >= 2) {
    plan = fftPlan(P);
    if (plan == nullptr) return false;
    scratch = new (std::nothrow) double[P];
    if (scratch == nullptr) {
      plan.reset();
      return false;
    }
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

// X of the P real points x, P >= 2, into re and im (M points each) as separateAll leaves it.
// x may be re.
template <bool mirrored>
void realFftSplit(const double* x, double* re, double* im, const FftTables& tables) noexcept {
  const FftPlan& plan = *tables.plan;
  const int64_t M = plan.M;
  double* zr = tables.scratch;
  double* zi = tables.scratch + M;
  complexFft(x, zr, zi, plan);
  bitReverseCopy(zr, zi, re, im, M, plan.log2M);
  separateAll<mirrored>(re, im, plan);
}

// In place: re, im become the amplitude |z| scale and the phase of each z = re + j im.
void amplitudesAndPhases(double* __restrict re, double* __restrict im, int64_t n, double scale) noexcept {
  for (int64_t k = 0; k < n; ++k) {
    const double a = re[k], b = im[k];
    re[k] = std::sqrt(a * a + b * b) * scale;
    im[k] = arcTangent(b, a);
  }
}

}  // namespace

void arcTangents(const double* y, const double* x, int64_t n, double* out) noexcept {
  for (int64_t k = 0; k < n; ++k) out[k] = arcTangent(y[k], x[k]);
}

int32_t realFft(double* x, int64_t P, int64_t log2P, FftTables& tables) noexcept {
  if (P < 2) return 0;
  if (!isPowerOfTwo(P) || log2P != log2Count(P)) return kNotPowerOfTwo;
  if (!tables.prepare(P)) return kNoMemory;
  // Re X[k] lands in x[k], X[M] in x[M] and Im X[k] in x[M + (M - k)] = x[P - k].
  const int64_t M = P / 2;
  realFftSplit<true>(x, x, x + M, tables);
  return 0;
}

int32_t realFft(double* x, int64_t P, int64_t log2P) noexcept {
  FftTables tables;
  return realFft(x, P, log2P, tables);
}

int32_t ampPhaseSpectrum(const double* x, int64_t P, int64_t N, bool unwrap, double* amplitude, double* phase,
                         double* frequencyStep, double dx, FftTables& tables) noexcept {
  if (P < 1) return kCountBelowOne;
  if (!isPowerOfTwo(P)) return kNotPowerOfTwo;
  if (!tables.prepare(P)) return kNoMemory;
  *frequencyStep = 1.0 / (static_cast<double>(P) * dx);
  // One point has no bin below the Nyquist term, which is never output.
  if (P < 2) return 0;
  // The bins land in amplitude (real parts) and phase (imaginary parts), then become both.
  realFftSplit<false>(x, amplitude, phase, tables);
  const double inverseN = 1.0 / static_cast<double>(N);
  const double x0 = amplitude[0];
  amplitude[0] = std::fabs(x0) / static_cast<double>(N);
  phase[0] = x0 >= 0 ? 0.0 : 3.14159265358979323846;
  const double scale = inverseN * 1.4142135623730951;
  amplitudesAndPhases(amplitude + 1, phase + 1, P / 2 - 1, scale);
  if (unwrap) unwrapPhase(phase, P / 2);
  return 0;
}

int32_t ampPhaseSpectrum(const double* x, int64_t P, int64_t N, bool unwrap, double* amplitude, double* phase,
                         double* frequencyStep, double dx) noexcept {
  FftTables tables;
  return ampPhaseSpectrum(x, P, N, unwrap, amplitude, phase, frequencyStep, dx, tables);
}

}  // namespace measKernels
