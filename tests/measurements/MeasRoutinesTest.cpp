/*
 * Tests the numeric kernels of measKernels against reference computations defined in the file. The
 * in-place real FFT is checked against a direct DFT and a recursive textbook transform, and the
 * amplitude and phase spectrum against that FFT. Further cases cover shared FFT plans, length
 * checks, arcTangents against std::atan2 measured in doubles apart, phase unwrapping, the windows,
 * the running integral, Neville interpolation, convolution and the mapping of kernel codes to
 * measStatus values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "measurements/measRoutines.h"

namespace {

using namespace measKernels;

constexpr double kPi = 3.14159265358979323846;

// X[k] by the definition, for comparing the transform on short records.
std::vector<std::complex<double>> dft(const std::vector<double>& x) {
  const size_t n = x.size();
  std::vector<std::complex<double>> X(n);
  for (size_t k = 0; k < n; ++k) {
    // Reducing k·i modulo n before scaling keeps the angle below 2π, so the reference loses no
    // precision as k·i grows.
    for (size_t i = 0; i < n; ++i) X[k] += x[i] * std::polar(1.0, -2 * kPi * double(k * i % n) / double(n));
  }
  return X;
}

TEST(MeasRoutines, RealFftLeavesTheRealPartsFirstAndTheImaginaryPartsMirrored) {
  // Powers of two from 2 to 256, each checked against the O(n²) definition.
  for (int64_t P : {2, 4, 8, 16, 64, 256}) {
    SCOPED_TRACE(P);
    std::vector<double> x(P);
    for (int64_t i = 0; i < P; ++i) x[i] = std::sin(0.7 * i) + 0.1 * i - (i % 3 == 0 ? 1.0 : 0.0);
    const auto X = dft(x);
    // The transform works in place in a packed layout: x[0..P/2] hold the real parts of X[0..P/2],
    // and x[P−k] holds the imaginary part of X[k] for 0 < k < P/2. For real input, X[0] and X[P/2]
    // have no imaginary part to store.
    ASSERT_EQ(realFft(x.data(), P, log2Count(P)), 0);
    for (int64_t k = 0; k <= P / 2; ++k) EXPECT_NEAR(x[k], X[k].real(), 1e-12 * P);
    for (int64_t k = 1; k < P / 2; ++k) EXPECT_NEAR(x[P - k], X[k].imag(), 1e-12 * P);
  }
}

// The textbook recursive transform, for lengths where the definition is too slow.
void textbookFft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // A single sample is its own transform; the halving needs a power-of-two length.
  if (n == 1) return;
  std::vector<std::complex<double>> even(n / 2), odd(n / 2);
  for (size_t i = 0; i < n / 2; ++i) {
    even[i] = a[2 * i];
    odd[i] = a[2 * i + 1];
  }
  textbookFft(even);
  textbookFft(odd);
  for (size_t k = 0; k < n / 2; ++k) {
    // The twiddle e^(−2πik/n) joins the two half transforms; the two outputs differ only in its
    // sign.
    const std::complex<double> t = std::polar(1.0, -2 * kPi * double(k) / double(n)) * odd[k];
    a[k] = even[k] + t;
    a[k + n / 2] = even[k] - t;
  }
}

TEST(MeasRoutines, RealFftAgreesWithTheTextbookTransformOnLongRecords) {
  // 16384 samples: a chirp plus a pattern that repeats every 13 samples spread energy across many
  // bins.
  const int64_t P = int64_t{1} << 14;
  std::vector<double> x(P);
  std::vector<std::complex<double>> X(P);
  for (int64_t i = 0; i < P; ++i) {
    x[i] = std::sin(0.001 * i * i) + ((i * 7919) % 13) * 0.1;
    X[i] = x[i];
  }
  textbookFft(X);
  // This call passes caller-owned tables, while the other realFft calls go without them.
  FftTables tables;
  ASSERT_EQ(realFft(x.data(), P, 14, tables), 0);
  double worst = 0;
  for (int64_t k = 0; k <= P / 2; ++k) worst = std::max(worst, std::fabs(x[k] - X[k].real()));
  for (int64_t k = 1; k < P / 2; ++k) worst = std::max(worst, std::fabs(x[P - k] - X[k].imag()));
  EXPECT_LT(worst, 1e-9);
}

// Records long enough that the transform splits its blocks depth first before it runs them
// stage by stage, once with 4-point and once with 8-point blocks at the bottom.
TEST(MeasRoutines, RealFftAgreesWithTheTextbookTransformWhereBlocksSplitDepthFirst) {
  for (int64_t log2P : {15, 16}) {
    SCOPED_TRACE(log2P);
    const int64_t P = int64_t{1} << log2P;
    std::vector<double> x(P);
    std::vector<std::complex<double>> X(P);
    for (int64_t i = 0; i < P; ++i) {
      x[i] = std::cos(0.0007 * i * i) + ((i * 7919) % 17) * 0.1;
      X[i] = x[i];
    }
    textbookFft(X);
    ASSERT_EQ(realFft(x.data(), P, log2P), 0);
    double worst = 0;
    for (int64_t k = 0; k <= P / 2; ++k) worst = std::max(worst, std::fabs(x[k] - X[k].real()));
    for (int64_t k = 1; k < P / 2; ++k) worst = std::max(worst, std::fabs(x[P - k] - X[k].imag()));
    EXPECT_LT(worst, 1e-9);
  }
}

// The spectrum takes the same transform in its own layout: every bin against realFft's.
TEST(MeasRoutines, SpectrumAgreesWithTheTransformOnLongRecords) {
  const int64_t P = int64_t{1} << 16;
  std::vector<double> x(P);
  // The fixed seed 3 makes the noise, and so any failing bin, the same on each run.
  std::mt19937_64 rng(3);
  std::normal_distribution<double> noise(0.0, 1.0);
  for (double& v : x) v = noise(rng);
  std::vector<double> amplitude(P / 2), phase(P / 2);
  double df = 0;
  FftTables tables;
  // realFft then transforms the same x in place to give the reference bins.
  ASSERT_EQ(ampPhaseSpectrum(x.data(), P, P, false, amplitude.data(), phase.data(), &df, 1.0, tables), 0);
  ASSERT_EQ(realFft(x.data(), P, 16, tables), 0);
  for (int64_t k = 1; k < P / 2; ++k) {
    const double re = x[k], im = x[P - k];
    // Each amplitude is the RMS of its component, |X[k]|·√2/P; bin 0 has no √2, since a constant's
    // RMS is its magnitude.
    ASSERT_NEAR(amplitude[k], std::sqrt(re * re + im * im) * std::sqrt(2.0) / P, 1e-13) << k;
    ASSERT_NEAR(phase[k], std::atan2(im, re), 1e-9) << k;
  }
  EXPECT_EQ(amplitude[0], std::fabs(x[0]) / P);
}

TEST(MeasRoutines, TablesOfOneLengthShareOnePlan) {
  FftTables a, b;
  // Two tables of one length get the same plan, which fftPlan(4096) also returns, but separate
  // scratch buffers; 6 is not a power of two, and 1 gets no plan.
  ASSERT_TRUE(a.prepare(4096));
  ASSERT_TRUE(b.prepare(4096));
  EXPECT_EQ(a.plan, b.plan);
  EXPECT_EQ(fftPlan(4096), a.plan);
  EXPECT_NE(a.scratch, b.scratch);
  ASSERT_TRUE(b.prepare(2048));
  EXPECT_NE(b.plan, a.plan);
  EXPECT_EQ(fftPlan(6), nullptr);
  EXPECT_EQ(fftPlan(1), nullptr);
}

TEST(MeasRoutines, RealFftRefusesLengthsThatAreNotPowersOfTwo) {
  std::vector<double> x(12, 1.0);
  EXPECT_EQ(realFft(x.data(), 12, 3), kNotPowerOfTwo);
  // The log2 argument must match the count, as well as the count being a power of two.
  EXPECT_EQ(realFft(x.data(), 8, 2), kNotPowerOfTwo);  // log2 8 is 3
  double one = 5;
  // One sample succeeds and is left as it was, since it is its own transform.
  EXPECT_EQ(realFft(&one, 1, 0), 0);
  EXPECT_EQ(one, 5);
  // log2Count answers -1 for a count of 0.
  EXPECT_EQ(log2Count(0), -1);
  EXPECT_EQ(log2Count(1), 0);
  EXPECT_EQ(log2Count(1024), 10);
}

TEST(MeasRoutines, SpectrumOfASineOnABinIsItsRmsValue) {
  const int64_t P = 1024;
  const double A = 3.0;
  std::vector<double> x(P);
  // Amplitude 3 lies exactly on bin 64 of 1024, so no energy leaks into other bins.
  for (int64_t i = 0; i < P; ++i) x[i] = A * std::sin(2 * kPi * 64 * i / P);
  std::vector<double> amplitude(P / 2), phase(P / 2);
  double df = 0;
  ASSERT_EQ(ampPhaseSpectrum(x.data(), P, P, false, amplitude.data(), phase.data(), &df, 1e-6), 0);
  // df = 1 / (P · dt) = 1 / (1024 · 1e-6), about 976.56.
  EXPECT_EQ(df, 1 / (1024 * 1e-6));
  // 3 / √2 ≈ 2.121 is the RMS of the sine; its phase is −π/2 because sin is cos shifted back a
  // quarter turn.
  EXPECT_NEAR(amplitude[64], A / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(phase[64], -kPi / 2, 1e-12);
  for (int64_t k = 0; k < P / 2; ++k) {
    if (k != 64) {
      EXPECT_NEAR(amplitude[k], 0, 1e-12) << k;
    }
  }
}

TEST(MeasRoutines, SpectrumOfANegativeConstantHasPhasePiAtZero) {
  std::vector<double> x(8, -2.0), amplitude(4), phase(4);
  double df = 0;
  ASSERT_EQ(ampPhaseSpectrum(x.data(), 8, 8, true, amplitude.data(), phase.data(), &df, 0.5), 0);
  // For eight samples of −2, the DC magnitude is 2 and its negative sign shows as phase π; df = 1
  // / (8 · 0.5) = 0.25.
  EXPECT_DOUBLE_EQ(amplitude[0], 2);
  EXPECT_DOUBLE_EQ(phase[0], kPi);
  EXPECT_EQ(df, 0.25);
  // A DC term of exactly 0 has phase 0.
  const std::vector<double> alternating = {1, -1, 1, -1, 1, -1, 1, -1};
  ASSERT_EQ(ampPhaseSpectrum(alternating.data(), 8, 8, true, amplitude.data(), phase.data(), &df, 0.5), 0);
  EXPECT_EQ(amplitude[0], 0);
  EXPECT_EQ(phase[0], 0);
  // A count of 0 and a count of 6 are refused with different codes.
  EXPECT_EQ(ampPhaseSpectrum(x.data(), 0, 8, true, amplitude.data(), phase.data(), &df, 0.5), kCountBelowOne);
  EXPECT_EQ(ampPhaseSpectrum(x.data(), 6, 6, true, amplitude.data(), phase.data(), &df, 0.5), kNotPowerOfTwo);
}

// Counts the doubles between a and b by their bit patterns: 1.0 and the next double above it are 1
// apart, and −0.0 maps to 0, so it is 0 apart from +0.0.
int64_t unitsApart(double a, double b) {
  int64_t ia, ib;
  std::memcpy(&ia, &a, sizeof a);
  std::memcpy(&ib, &b, sizeof b);
  // Two's complement order for negative numbers, so that the difference counts doubles.
  if (ia < 0) ia = std::numeric_limits<int64_t>::min() - ia;
  if (ib < 0) ib = std::numeric_limits<int64_t>::min() - ib;
  return ia > ib ? ia - ib : ib - ia;
}

TEST(MeasRoutines, ArcTangentsKeepTheSpecialValuesAndStayWithinTwoUnitsOfAtan2) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Signed zeros, infinities, NaN and extreme ratios, where atan2's sign and quadrant rules matter
  // most.
  const std::vector<std::pair<double, double>> special = {
      {0.0, 0.0},   {-0.0, 0.0}, {0.0, -0.0}, {-0.0, -0.0},  {0.0, -1.0},   {-0.0, -1.0}, {1.0, 0.0},
      {-1.0, -0.0}, {inf, 1.0},  {1.0, inf},  {1.0, -inf},   {-1.0, -inf},  {inf, inf},   {-inf, -inf},
      {inf, -inf},  {nan, 1.0},  {1.0, nan},  {1e-300, 1.0}, {1.0, 1e-300}, {1.0, 1.0},   {-1.0, -1.0}};
  std::vector<double> y, x;
  for (const auto& [a, b] : special) {
    y.push_back(a);
    x.push_back(b);
  }
  // Every octant, ratios around tan(pi/8) and magnitudes far apart.
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_real_distribution<double> exponent(-40.0, 40.0);
  for (int i = 0; i < 100000; ++i) {
    // Even i draw both coordinates from −1 to 1; odd i scale each by up to e^40 either way, so the
    // two magnitudes can differ by up to e^80.
    y.push_back(unit(rng) * std::exp(exponent(rng) * (i % 2)));
    x.push_back(unit(rng) * std::exp(exponent(rng) * (i % 2)));
  }
  for (int i = -8; i <= 8; ++i) {
    // Ratios a few doubles either side of tan(π/8), once in the first octant and once, as (−1,
    // −t), in the third quadrant.
    const double t = std::tan(3.14159265358979323846 / 8) + i * 1e-16;
    y.push_back(t);
    x.push_back(1.0);
    y.push_back(-1.0);
    x.push_back(-t);
  }
  std::vector<double> out(y.size());
  arcTangents(y.data(), x.data(), static_cast<int64_t>(y.size()), out.data());
  for (size_t i = 0; i < y.size(); ++i) {
    const double expected = std::atan2(y[i], x[i]);
    // A NaN expectation requires NaN. The special inputs must also match the sign bit, which is
    // how signed zeros are checked, and lie within 1 unit; the random inputs may be 2 apart.
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(out[i])) << "atan2(" << y[i] << ", " << x[i] << ")";
    } else if (i < special.size()) {
      EXPECT_EQ(std::signbit(out[i]), std::signbit(expected)) << "atan2(" << y[i] << ", " << x[i] << ")";
      EXPECT_LE(unitsApart(out[i], expected), 1) << "atan2(" << y[i] << ", " << x[i] << ")";
    } else {
      ASSERT_LE(unitsApart(out[i], expected), 2) << "atan2(" << y[i] << ", " << x[i] << ")";
    }
  }
}

TEST(MeasRoutines, UnwrappingCorrectsOneTurnPerSampleAndLeavesTwoPointsAlone) {
  std::vector<double> two = {3.0, -3.0};
  // With two samples nothing changes, even though going from 3 to −3 is a jump of −6.
  EXPECT_EQ(unwrapPhase(two.data(), 2), 0);
  EXPECT_EQ(two[1], -3.0);
  std::vector<double> three = {3.0, -3.0, 3.0};
  EXPECT_EQ(unwrapPhase(three.data(), 3), 0);
  // With three samples, the middle one gets 2π added, and the last, now only about 0.28 from its
  // neighbour, is left alone.
  EXPECT_DOUBLE_EQ(three[1], -3.0 + 2 * kPi);
  EXPECT_DOUBLE_EQ(three[2], 3.0);
  EXPECT_EQ(unwrapPhase(three.data(), 0), kCountBelowOne);
}

TEST(MeasRoutines, WindowsWeighSymmetricPairsAndKeepTheMiddleOfAnEvenCount) {
  struct Row {
    const char* name;
    int32_t (*window)(double*, int64_t);
    std::vector<double> weights;  // n = 4
  };
  // For n = 4 the weights mirror about index 2: samples 1 and 3 pair up, 2 keeps weight 1, and 0
  // gets the end weight, which for hamming is 0.54 − 0.46 = 0.08.
  const Row rows[] = {
      {"hamming", hammingWindow, {0.54 - 0.46, 0.54, 1, 0.54}},
      {"hanning", hanningWindow, {0, 0.5, 1, 0.5}},
      {"blackman", blackmanWindow, {0.34 - 0.5 + 0.16, 0.34, 1, 0.34}},
      {"flat top",
       flatTopWindow,
       {0.0830248939 - 0.5208971735 + 0.3960779326, 0.0830248939, 1, 0.0830248939}},
      {"triangle", triangleWindow, {0, 0.5, 1, 0.5}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<double> x(4, 1.0);
    ASSERT_EQ(r.window(x.data(), 4), 0);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(x[i], r.weights[i], 1e-15) << i;
    // An odd count has no untouched middle: the pairs reach it.
    std::vector<double> odd(5, 1.0);
    ASSERT_EQ(r.window(odd.data(), 5), 0);
    EXPECT_EQ(odd[1], odd[4]);
    EXPECT_EQ(odd[2], odd[3]);
    // Every window refuses a count of 0.
    EXPECT_EQ(r.window(x.data(), 0), kCountBelowOne);
  }
  // The triangle sets its first sample to 0 rather than weighing it: an overrange sample
  // there reads 0 too.
  std::vector<double> x = {INFINITY, 1, 1, 1};
  ASSERT_EQ(triangleWindow(x.data(), 4), 0);
  EXPECT_EQ(x[0], 0);
}

TEST(MeasRoutines, RunningIntegralAddsHalfSimpsonPanels) {
  const std::vector<double> ones = {1, 1, 1};
  std::vector<double> out(3);
  // Each panel of ones adds (1 + 4·1 + 1) · 6/6 = 6, so the running values are 6, 12 and 18; in
  // the single-sample call, the 2 and the 3 take the outer places around the 4.
  ASSERT_EQ(runningIntegral(ones.data(), 3, out.data(), 6, 1, 1), 0);
  EXPECT_EQ(out, (std::vector<double>{6, 12, 18}));
  ASSERT_EQ(runningIntegral(ones.data(), 1, out.data(), 6, 2, 3), 0);
  EXPECT_EQ(out[0], 9);  // (2 + 4 + 3) x 6/6
  // An interval of 0 and a count of 0 are both refused.
  EXPECT_EQ(runningIntegral(ones.data(), 3, out.data(), 0, 1, 1), kBadSampleInterval);
  EXPECT_EQ(runningIntegral(ones.data(), 0, out.data(), 1, 1, 1), kCountBelowOne);
}

TEST(MeasRoutines, NevilleInterpolatesThroughEveryPoint) {
  const double xa[] = {0, 1, 2};
  const double ya[] = {0, 1, 4};
  double y = 0, dy = 0;
  // The three points lie on y = x², so 1.5 gives 2.25 and the node at 2 gives exactly 4.
  ASSERT_EQ(nevilleInterpolate(1.5, xa, ya, 3, &y, &dy), 0);
  EXPECT_DOUBLE_EQ(y, 2.25);
  ASSERT_EQ(nevilleInterpolate(2.0, xa, ya, 3, &y, &dy), 0);
  EXPECT_DOUBLE_EQ(y, 4);
  const double same[] = {1, 1, 2};
  // Two equal abscissae would make Neville's differences divide by zero, so they are refused.
  EXPECT_EQ(nevilleInterpolate(1.5, same, ya, 3, &y, &dy), kEqualAbscissae);
  // The error estimate is the last correction along the path from the closest abscissa (the
  // first of two equally close ones), which turns down once it reaches the middle.
  ASSERT_EQ(nevilleInterpolate(1.5, xa, ya, 3, &y, &dy), 0);
  EXPECT_DOUBLE_EQ(dy, 0.75);
  const double cx[] = {0, 1, 2, 3};
  const double cy[] = {0, 1, 8, 27};
  ASSERT_EQ(nevilleInterpolate(1.5, cx, cy, 4, &y, &dy), 0);
  // The four points lie on y = x³, so 1.5 gives 3.375.
  EXPECT_DOUBLE_EQ(y, 3.375);
  EXPECT_DOUBLE_EQ(dy, -0.375);
}

TEST(MeasRoutines, ConvolutionHasEveryOverlap) {
  const double a[] = {1, 1};
  const double b[] = {1, 2, 3};
  double out[4] = {};
  ASSERT_EQ(convolve(a, 2, b, 3, out), 0);
  // {1, 1} convolved with {1, 2, 3} gives n + m − 1 = 4 points: 1, 1+2, 2+3 and 3.
  EXPECT_EQ(std::vector<double>(out, out + 4), (std::vector<double>{1, 3, 5, 3}));
  EXPECT_EQ(convolve(a, 0, b, 3, out), kCountBelowOne);
  // A range of the convolution is the same points, whether the taps fill it or not.
  std::vector<double> x(40), h(7), full(46), part(20);
  for (int i = 0; i < 40; ++i) x[i] = std::cos(i * 0.4) + i % 5;
  for (int i = 0; i < 7; ++i) h[i] = 0.1 * (i + 1);
  ASSERT_EQ(convolve(x.data(), 40, h.data(), 7, full.data()), 0);
  // Points 30 to 45 of the 46-point result, the last six of which overlap the samples only in
  // part.
  convolveRange(x.data(), 40, h.data(), 7, part.data(), 30, 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(part[i], full[30 + i]) << i;
  // Every length against the plain double sum, so that each point reads the samples it
  // overlaps and no others.
  for (int n = 1; n <= 20; ++n) {
    for (int m = 1; m <= 9; ++m) {
      std::vector<double> a(x.begin(), x.begin() + n), b(h.begin(), h.begin() + std::min(m, 7)),
          out(n + m - 1);
      // Taps beyond the seven of h are filled with 0.5.
      b.resize(m, 0.5);
      ASSERT_EQ(convolve(a.data(), n, b.data(), m, out.data()), 0);
      for (int p = 0; p < n + m - 1; ++p) {
        double expected = 0;
        for (int j = 0; j < m; ++j) {
          // Only terms whose sample index p − j lies in 0..n−1 count.
          if (p - j >= 0 && p - j < n) expected += a[p - j] * b[j];
        }
        EXPECT_NEAR(out[p], expected, 1e-12) << n << " " << m << " " << p;
      }
    }
  }
}

TEST(MeasRoutines, RoutineCodesTranslateIntoStatuses) {
  // Each row pairs a kernel code with its status; −20023 and −20020 share 33, and −20049 and −1
  // share 38.
  const std::pair<int32_t, measStatus> rows[] = {
      {0, measOk},  {-20066, 37}, {-20061, 35}, {-20033, 36}, {-20024, 34}, {-20023, 33}, {-20020, 33},
      {-20021, 32}, {-20016, 10}, {-20009, 31}, {-20003, 7},  {-20001, 4},  {-20049, 38}, {-1, 38},
  };
  for (const auto& [code, status] : rows) EXPECT_EQ(kernelStatus(code), status) << code;
}

}  // namespace
