#include "measurements/measFilterRoutines.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "measurements/measKernels.h"

namespace measKernels {

namespace {

// One factor of the analog low-pass prototype: a real pole, a / (s + a), or a pole pair,
// c / (s^2 + b s + c); both have unit gain at zero frequency.
struct Factor {
  bool pair;
  double a;  // real pole
  double b;  // pair
  double c;
};

// A digital section: b[0..d] over a[0..d] in powers of z^-1, a[0] = 1.
struct Section {
  int degree;
  double b[5];
  double a[5];
};

// Coefficients of (1 - z)^k (1 + z)^(d - k).
void bilinearBasis(int d, int k, double* p) noexcept {
  double q[5] = {1, 0, 0, 0, 0};
  int len = 1;
  for (int i = 0; i < d; ++i) {
    const double sign = i < k ? -1.0 : 1.0;
    for (int j = len; j > 0; --j) q[j] += sign * q[j - 1];
    ++len;
  }
  std::copy(q, q + d + 1, p);
}

// Maps the analog section num(s) / den(s) (ascending powers, degree d) with
// s = (1 - z^-1) / (1 + z^-1).
Section bilinear(const double* num, const double* den, int d) noexcept {
  Section s{};
  s.degree = d;
  for (int k = 0; k <= d; ++k) {
    double basis[5];
    bilinearBasis(d, k, basis);
    for (int i = 0; i <= d; ++i) {
      s.b[i] += num[k] * basis[i];
      s.a[i] += den[k] * basis[i];
    }
  }
  const double a0 = s.a[0];
  for (int i = 0; i <= d; ++i) {
    s.b[i] /= a0;
    s.a[i] /= a0;
  }
  return s;
}

// The section of one prototype factor for the filter type, with the prewarped edges.
Section transform(const Factor& f, int64_t type, double omega, double B, double W) noexcept {
  double num[5] = {}, den[5] = {};
  int d;
  if (!f.pair) {
    const double a = f.a;
    switch (type) {
      case 0:  // a Omega / (s + a Omega)
        d = 1;
        num[0] = a * omega;
        den[0] = a * omega;
        den[1] = 1;
        break;
      case 1:  // a s / (a s + Omega)
        d = 1;
        num[1] = a;
        den[0] = omega;
        den[1] = a;
        break;
      case 2:  // a B s / (s^2 + a B s + W)
        d = 2;
        num[1] = a * B;
        den[0] = W;
        den[1] = a * B;
        den[2] = 1;
        break;
      default:  // (s^2 + W) / (s^2 + (B / a) s + W)
        d = 2;
        num[0] = W;
        num[2] = 1;
        den[0] = W;
        den[1] = B / a;
        den[2] = 1;
        break;
    }
  } else {
    const double b = f.b, c = f.c;
    switch (type) {
      case 0:  // c Omega^2 / (s^2 + b Omega s + c Omega^2)
        d = 2;
        num[0] = c * omega * omega;
        den[0] = c * omega * omega;
        den[1] = b * omega;
        den[2] = 1;
        break;
      case 1:  // c s^2 / (c s^2 + b Omega s + Omega^2)
        d = 2;
        num[2] = c;
        den[0] = omega * omega;
        den[1] = b * omega;
        den[2] = c;
        break;
      case 2:  // c B^2 s^2 / ((s^2 + W)^2 + b B s (s^2 + W) + c B^2 s^2)
        d = 4;
        num[2] = c * B * B;
        den[0] = W * W;
        den[1] = b * B * W;
        den[2] = 2 * W + c * B * B;
        den[3] = b * B;
        den[4] = 1;
        break;
      default:  // c (s^2 + W)^2 / (c (s^2 + W)^2 + b B s (s^2 + W) + B^2 s^2)
        d = 4;
        num[0] = c * W * W;
        num[2] = 2 * c * W;
        num[4] = c;
        den[0] = c * W * W;
        den[1] = b * B * W;
        den[2] = 2 * c * W + B * B;
        den[3] = b * B;
        den[4] = c;
        break;
    }
  }
  return bilinear(num, den, d);
}

// A transposed-direct-form-II section of degree D (a[0] = 1) with its delays in registers.
template <int D>
struct TransposedSection {
  double b[D + 1], a[D + 1], z[D];

  void load(const Section& s) noexcept {
    for (int j = 0; j <= D; ++j) {
      b[j] = s.b[j];
      a[j] = s.a[j];
    }
    for (int j = 0; j < D; ++j) z[j] = 0;
  }
  double step(double x) noexcept {
    const double out = b[0] * x + z[0];
    for (int j = 1; j < D; ++j) z[j - 1] = b[j] * x - a[j] * out + z[j];
    z[D - 1] = b[D] * x - a[D] * out;
    return out;
  }
};

// K consecutive sections of degree D over the whole record, in place: each sample passes
// through them in order, so that the processor overlaps the recursions of neighbouring sections.
// Per sample the arithmetic is that of the sections run one after the other over the record.
template <int D, int K>
void runSections(const Section* s, double* y, int64_t n) noexcept {
  TransposedSection<D> t[K];
  for (int k = 0; k < K; ++k) t[k].load(s[k]);
  for (int64_t i = 0; i < n; ++i) {
    double v = y[i];
    for (int k = 0; k < K; ++k) v = t[k].step(v);
    y[i] = v;
  }
}

// One section, or two of the same degree, over the whole record.
template <int K>
void runSections(const Section* s, double* y, int64_t n) noexcept {
  switch (s[0].degree) {
    case 1:
      runSections<1, K>(s, y, n);
      break;
    case 2:
      runSections<2, K>(s, y, n);
      break;
    default:
      runSections<4, K>(s, y, n);
      break;
  }
}

// The factors of a prototype in cascade order: the real pole first (odd orders), then the
// pairs k = 0, 1, ..., their angles (or Bessel's c_k) advanced by adding one step per pair.
class Prototype {
 public:
  enum Family { kButterworth, kChebyshev, kBessel };

  Prototype(Family family, int64_t order, double ripple, bool bandOfOrderOne) noexcept
      : family_(family), order_(order) {
    step_ = kPi / static_cast<double>(order);
    theta_ = (kPi + step_) / 2;
    if (family == kChebyshev) {
      const double e2 = std::pow(10.0, ripple / 10) - 1;
      const double g = std::pow((1 + std::sqrt(1 + e2)) / std::sqrt(e2), 1.0 / static_cast<double>(order));
      sh_ = (g - 1 / g) / 2;
      ch_ = (g + 1 / g) / 2;
      realPole_ = bandOfOrderOne ? 1.0 : sh_;
      // An even order has the gain of the prototype at zero frequency, 10^(-r/20).
      gain_ = order % 2 == 0 ? 1 / std::sqrt(1 + e2) : 1.0;
    }
    c_ = 1 - 1 / static_cast<double>(order);
  }

  int64_t count() const noexcept { return order_ % 2 + order_ / 2; }
  double gain() const noexcept { return gain_; }

  Factor next() noexcept {
    if (!realDone_ && order_ % 2 == 1) {
      realDone_ = true;
      return Factor{false, realPole_, 0, 0};
    }
    realDone_ = true;
    Factor f{true, 0, 0, 1.0};
    switch (family_) {
      case kButterworth:
        f.b = -2 * std::cos(theta_);
        break;
      case kChebyshev: {
        const double re = sh_ * std::cos(theta_), im = ch_ * std::sin(theta_);
        f.b = -2 * re;
        f.c = re * re + im * im;
        break;
      }
      default:
        f.b = 2 * std::sqrt(1 - c_ * c_);
        c_ -= 2 / static_cast<double>(order_);
        break;
    }
    theta_ += step_;
    return f;
  }

 private:
  Family family_;
  int64_t order_;
  double step_, theta_;
  double sh_ = 0, ch_ = 0, c_ = 0;
  double realPole_ = 1.0;
  double gain_ = 1.0;
  bool realDone_ = false;
};

// Low-pass and high-pass checks; 0 when the filter may run.
int32_t checkSingleEdge(int64_t n, int64_t order, double fs, double fc) noexcept {
  if (n < 1) return kCountBelowOne;
  if (order < 1) return kOrderBelowOne;
  if (!(fc > 0) || !(fs > 0)) return kBadFrequency;
  if (fc > fs / 2) return kFrequencyAboveNyquist;
  return 0;
}

int32_t checkBand(int64_t n, int64_t order, double fs, double f1, double f2) noexcept {
  if (n < 1) return kCountBelowOne;
  if (order < 1) return kOrderBelowOne;
  if (!(f1 > 0 && f1 < f2 && fs > 0)) return kBadFrequency;
  if (f2 > fs / 2) return kFrequencyAboveNyquist;
  return 0;
}

int32_t runCascade(const double* x, int64_t n, double* out, Prototype prototype, int64_t type, double fs,
                   double f1, double f2) noexcept {
  const double omega1 = std::tan(kPi * f1 / fs);
  const double omega2 = type >= 2 ? std::tan(kPi * f2 / fs) : omega1;
  const double B = omega2 - omega1;
  const double W = omega2 * omega1;
  if (out != x) std::copy(x, x + n, out);
  const int64_t count = prototype.count();
  const double gain = prototype.gain();
  // Neighbouring sections of one degree run two at a time, in the cascade's order.
  Section pair[2];
  int pending = 0;
  for (int64_t i = 0; i < count; ++i) {
    Section s = transform(prototype.next(), type, omega1, B, W);
    if (i == 0 && gain != 1.0) {
      for (int j = 0; j <= s.degree; ++j) s.b[j] *= gain;
    }
    if (pending == 1 && pair[0].degree != s.degree) {
      runSections<1>(pair, out, n);
      pending = 0;
    }
    pair[pending++] = s;
    if (pending == 2) {
      runSections<2>(pair, out, n);
      pending = 0;
    }
  }
  if (pending == 1) runSections<1>(pair, out, n);
  return 0;
}

int32_t butterworth(const double* x, int64_t n, int64_t order, double* out, double fs, double f1, double f2,
                    int64_t type) noexcept {
  const int32_t check = type < 2 ? checkSingleEdge(n, order, fs, f1) : checkBand(n, order, fs, f1, f2);
  if (check != 0) return check;
  return runCascade(x, n, out, Prototype(Prototype::kButterworth, order, 0, false), type, fs, f1, f2);
}

int32_t chebyshev(const double* x, int64_t n, int64_t order, double* out, double fs, double f1, double f2,
                  double ripple, int64_t type) noexcept {
  if (n < 1) return kCountBelowOne;
  if (order < 1) return kOrderBelowOne;
  if (type < 2) {
    if (!(f1 > 0) || !(fs > 0)) return kBadFrequency;
    if (!(ripple > 0)) return kBadRipple;
    if (f1 > fs / 2) return kFrequencyAboveNyquist;
  } else {
    if (!(f1 > 0) || !(f2 > 0) || !(fs > 0)) return kBadFrequency;
    if (!(ripple > 0)) return kBadRipple;
    if (!(f1 < f2)) return kBadFrequency;
    if (f2 > fs / 2) return kFrequencyAboveNyquist;
  }
  return runCascade(x, n, out, Prototype(Prototype::kChebyshev, order, ripple, type >= 2 && order == 1), type,
                    fs, f1, f2);
}

}  // namespace

int32_t butterworthLowPass(const double* x, int64_t n, int64_t order, double* out, double fs,
                           double fc) noexcept {
  return butterworth(x, n, order, out, fs, fc, fc, 0);
}
int32_t butterworthHighPass(const double* x, int64_t n, int64_t order, double* out, double fs,
                            double fc) noexcept {
  return butterworth(x, n, order, out, fs, fc, fc, 1);
}
int32_t butterworthBandPass(const double* x, int64_t n, int64_t order, double* out, double fs, double f1,
                            double f2) noexcept {
  return butterworth(x, n, order, out, fs, f1, f2, 2);
}
int32_t butterworthBandStop(const double* x, int64_t n, int64_t order, double* out, double fs, double f1,
                            double f2) noexcept {
  return butterworth(x, n, order, out, fs, f1, f2, 3);
}

int32_t chebyshevLowPass(const double* x, int64_t n, int64_t order, double* out, double fs, double fc,
                         double ripple) noexcept {
  return chebyshev(x, n, order, out, fs, fc, fc, ripple, 0);
}
int32_t chebyshevHighPass(const double* x, int64_t n, int64_t order, double* out, double fs, double fc,
                          double ripple) noexcept {
  return chebyshev(x, n, order, out, fs, fc, fc, ripple, 1);
}
int32_t chebyshevBandPass(const double* x, int64_t n, int64_t order, double* out, double fs, double f1,
                          double f2, double ripple) noexcept {
  return chebyshev(x, n, order, out, fs, f1, f2, ripple, 2);
}
int32_t chebyshevBandStop(const double* x, int64_t n, int64_t order, double* out, double fs, double f1,
                          double f2, double ripple) noexcept {
  return chebyshev(x, n, order, out, fs, f1, f2, ripple, 3);
}

namespace {

int64_t besselSections(int64_t order) noexcept { return (order + 1) / 2; }
int64_t besselTerms(int64_t type) noexcept { return type >= 2 ? 4 : 2; }

// A direct-form-II section of T delay terms with its delay line in registers, carried in and
// out of `state`.
template <int T>
struct BesselSection {
  double aa[T], bb[T + 1], d[T];

  void load(const double* a, const double* b, const double* state) noexcept {
    for (int j = 0; j < T; ++j) {
      aa[j] = a[j];
      d[j] = state[j];
    }
    for (int j = 0; j <= T; ++j) bb[j] = b[j];
  }
  double step(double x) noexcept {
    double w = x;
    for (int j = 0; j < T; ++j) w -= aa[j] * d[j];
    double v = bb[0] * w;
    for (int j = 0; j < T; ++j) v += bb[j + 1] * d[j];
    for (int j = T - 1; j > 0; --j) d[j] = d[j - 1];
    d[0] = w;
    return v;
  }
  void save(double* state) const noexcept {
    for (int j = 0; j < T; ++j) state[j] = d[j];
  }
};

// K consecutive sections of T delay terms over the whole record, in place: each sample passes
// through them in order, so that the processor overlaps the recursions of neighbouring sections
// (one section alone waits on its own previous sample). Per sample the arithmetic is that of
// the sections taken one after the other, so the result does not depend on how they are grouped.
template <int T, int K>
void runBesselSections(const double* a, const double* b, double* state, double* y, int64_t n) noexcept {
  BesselSection<T> s[K];
  for (int k = 0; k < K; ++k) s[k].load(a + k * T, b + k * (T + 1), state + k * T);
  for (int64_t i = 0; i < n; ++i) {
    double v = y[i];
    for (int k = 0; k < K; ++k) v = s[k].step(v);
    y[i] = v;
  }
  for (int k = 0; k < K; ++k) s[k].save(state + k * T);
}

template <int T>
void runBesselCascade(const double* a, const double* b, double* state, int64_t sections, double* y,
                      int64_t n) noexcept {
  int64_t s = 0;
  for (; s + 2 <= sections; s += 2) runBesselSections<T, 2>(a + s * T, b + s * (T + 1), state + s * T, y, n);
  if (s < sections) runBesselSections<T, 1>(a + s * T, b + s * (T + 1), state + s * T, y, n);
}

}  // namespace

BesselFilter* besselCreate(int64_t type, int64_t order) noexcept {
  if (order < 1 || type < 0 || type > 3) return nullptr;
  const int64_t sections = besselSections(order);
  const int64_t terms = besselTerms(type);
  const int64_t doubles = sections * terms * 2 + sections * (terms + 1);
  void* block =
      ::operator new(sizeof(BesselFilter) + sizeof(double) * static_cast<size_t>(doubles), std::nothrow);
  if (block == nullptr) return nullptr;
  BesselFilter* f = static_cast<BesselFilter*>(block);
  double* values = reinterpret_cast<double*>(f + 1);
  f->type = type;
  f->order = order;
  f->reset = 0;
  f->denominatorCount = sections * terms;
  f->denominator = values;
  f->numeratorCount = sections * (terms + 1);
  f->numerator = values + f->denominatorCount;
  f->stateCount = f->denominatorCount;
  f->state = f->numerator + f->numeratorCount;
  std::fill(values, values + doubles, 0.0);
  return f;
}

void besselFree(BesselFilter* filter) noexcept { ::operator delete(filter); }

int32_t besselDesign(BesselFilter* filter, double fs, double f1, double f2) noexcept {
  if (filter == nullptr) return kBadFilterObject;
  const int64_t type = filter->type;
  const int64_t order = filter->order;
  if (type < 2) f2 = (fs / 2 + f1) / 2;
  if (order < 1) return kOrderBelowOne;
  if (!(f1 > 0) || !(f2 > 0) || !(f2 > f1) || !(fs > 0)) return kBadFrequency;
  if (f1 > fs / 2 || f2 > fs / 2) return kFrequencyAboveNyquist;
  if (type < 0 || type > 3) return kBadFilterObject;
  const int64_t sections = besselSections(order);
  const int64_t terms = besselTerms(type);
  if (filter->denominatorCount < sections * terms || filter->numeratorCount < sections * (terms + 1))
    return kBadFilterObject;
  Prototype prototype(Prototype::kBessel, order, 0, false);
  const int64_t count = prototype.count();
  const double omega1 = std::tan(kPi * f1 / fs);
  const double omega2 = type >= 2 ? std::tan(kPi * f2 / fs) : omega1;
  for (int64_t i = 0; i < count; ++i) {
    const Section s = transform(prototype.next(), type, omega1, omega2 - omega1, omega2 * omega1);
    double* a = filter->denominator + i * terms;
    double* b = filter->numerator + i * (terms + 1);
    // A section of lower degree fills its slot with zero upper terms.
    for (int j = 0; j < terms; ++j) a[j] = j + 1 <= s.degree ? s.a[j + 1] : 0.0;
    for (int j = 0; j <= terms; ++j) b[j] = j <= s.degree ? s.b[j] : 0.0;
  }
  filter->reset = 1;
  return 0;
}

int32_t besselRun(const double* x, int64_t n, BesselFilter* filter, double* out) noexcept {
  if (filter == nullptr) return kBadFilterObject;
  const int64_t type = filter->type;
  if (type < 0 || type > 3 || filter->order < 1) return kBadFilterObject;
  const int64_t sections = besselSections(filter->order);
  const int64_t terms = besselTerms(type);
  if (filter->denominatorCount != sections * terms || filter->numeratorCount != sections * (terms + 1) ||
      filter->stateCount != filter->denominatorCount)
    return kBadFilterObject;
  if (n < 1) return kCountBelowOne;
  if (filter->reset != 0) {
    std::fill(filter->state, filter->state + filter->stateCount, 0.0);
    filter->reset = 0;
  }
  // Over the whole record two sections at a time, in the sections' order.
  if (out != x) std::copy(x, x + n, out);
  if (terms == 2) {
    runBesselCascade<2>(filter->denominator, filter->numerator, filter->state, sections, out, n);
  } else {
    runBesselCascade<4>(filter->denominator, filter->numerator, filter->state, sections, out, n);
  }
  return 0;
}

int32_t firDesign(int64_t type, int64_t taps, double* h, double fs, double f1, double f2) noexcept {
  if (type < 0 || type > 3) return kBadFilterType;
  if (taps < 1) return kOrderBelowOne;
  if (type < 2) f2 = (fs / 2 + f1) / 2;
  if (f1 > fs / 2 || f2 > fs / 2) return kFrequencyAboveNyquist;
  if (!(fs > 0) || !(f1 > 0)) return kBadFrequency;
  if (type >= 2 && (!(f2 > 0) || !(f2 > f1))) return kBadFrequency;
  if ((type == 1 || type == 3) && taps % 2 == 0) return kEvenTapCount;
  const double omega1 = 2 * kPi * f1 / fs;
  const double omega2 = 2 * kPi * f2 / fs;
  const double centre = static_cast<double>(taps - 1) / 2;
  for (int64_t k = 0; k < taps / 2; ++k) {
    const double m = static_cast<double>(k) - centre;
    double v;
    switch (type) {
      case 0:
        v = std::sin(omega1 * m) / (kPi * m);
        break;
      case 1:
        v = -std::sin(omega1 * m) / (kPi * m);
        break;
      case 2:
        v = (std::sin(omega2 * m) - std::sin(omega1 * m)) / (kPi * m);
        break;
      default:
        v = (std::sin(omega1 * m) - std::sin(omega2 * m)) / (kPi * m);
        break;
    }
    h[k] = v;
    h[taps - 1 - k] = v;
  }
  if (taps % 2 == 1) {
    const double middle[4] = {omega1 / kPi, 1 - omega1 / kPi, (omega2 - omega1) / kPi,
                              1 - (omega2 - omega1) / kPi};
    h[taps / 2] = middle[type];
  }
  return 0;
}

}  // namespace measKernels
