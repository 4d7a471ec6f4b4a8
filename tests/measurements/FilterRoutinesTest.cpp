/*
 * Tests the filter kernels directly on plain arrays, with no channel: Butterworth, Chebyshev and
 * Bessel recursive filters and the FIR coefficient design. Each kernel returns 0 or an error code,
 * and several tests pin which code wins when more than one argument is bad. A Bessel filter is an
 * object used in a fixed order: create it for a type and order, design it for a rate and edges
 * (which also clears its state), run it any number of times (each run carrying its state on), then
 * free it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "measurements/measFilterRoutines.h"

namespace {

using namespace measKernels;

// At fs = 4 and fc = 1 the first-order filter reduces to a two-sample average from a zero state,
// e.g. y[0] = (1 + 0) / 2 = 0.5 and y[3] = (5 - 2) / 2 = 1.5.
TEST(FilterRoutines, FirstOrderButterworthAtAQuarterOfTheRateAveragesTwoSamples) {
  const std::vector<double> x = {1, 3, -2, 5, 0};
  std::vector<double> y(5);
  ASSERT_EQ(butterworthLowPass(x.data(), 5, 1, y.data(), 4, 1), 0);
  EXPECT_NEAR(y[0], 0.5, 1e-15);
  for (int i = 1; i < 5; ++i) EXPECT_NEAR(y[i], (x[i] + x[i - 1]) / 2, 1e-15) << i;
}

// Gain at zero frequency: the filtered value of a long constant.
double dcGain(int64_t order, double ripple) {
  // Filters in place, input and output being one buffer; 4000 samples let the transient settle so
  // the last value is the gain at zero frequency.
  std::vector<double> x(4000, 1.0);
  EXPECT_EQ(chebyshevLowPass(x.data(), 4000, order, x.data(), 1000, 100, ripple), 0);
  return x.back();
}

TEST(FilterRoutines, AnEvenChebyshevOrderStartsItsPassBandAtTheRipple) {
  // Order 2 with a 3 dB ripple gives 10^(-3/20), about 0.708, at DC, while odd order 3 gives 1.
  EXPECT_NEAR(dcGain(2, 3), std::pow(10, -3.0 / 20), 1e-9);
  EXPECT_NEAR(dcGain(3, 3), 1, 1e-9);
}

TEST(FilterRoutines, ChecksComeInTheirOrder) {
  std::vector<double> x(8, 1.0), y(8);
  struct Row {
    const char* name;
    int32_t code;
    int32_t expected;
  };
  // Each row calls its kernel while the array is built; several rows have more than one bad
  // argument, so the expected code shows which check runs first. For example, the first row also
  // has order 0 and cut-off -1 but reports the count.
  const Row rows[] = {
      {"no samples", butterworthLowPass(x.data(), 0, 0, y.data(), 10, -1), kCountBelowOne},
      {"order 0", butterworthLowPass(x.data(), 8, 0, y.data(), 10, -1), kOrderBelowOne},
      {"cut-off 0", butterworthHighPass(x.data(), 8, 2, y.data(), 10, 0), kBadFrequency},
      {"cut-off NaN", butterworthHighPass(x.data(), 8, 2, y.data(), 10, NAN), kBadFrequency},
      {"rate 0", butterworthLowPass(x.data(), 8, 2, y.data(), 0, 1), kBadFrequency},
      {"above Nyquist", butterworthLowPass(x.data(), 8, 2, y.data(), 10, 5.5), kFrequencyAboveNyquist},
      {"at Nyquist", butterworthLowPass(x.data(), 8, 2, y.data(), 10, 5), 0},
      {"band edges equal", butterworthBandPass(x.data(), 8, 1, y.data(), 10, 2, 2), kBadFrequency},
      {"band above Nyquist", butterworthBandStop(x.data(), 8, 1, y.data(), 10, 2, 5.5),
       kFrequencyAboveNyquist},
      {"band up to Nyquist", butterworthBandPass(x.data(), 8, 1, y.data(), 10, 2, 5), 0},
      {"ripple 0, frequency fine", chebyshevLowPass(x.data(), 8, 2, y.data(), 10, 9, 0), kBadRipple},
      {"ripple after positive frequencies", chebyshevLowPass(x.data(), 8, 2, y.data(), 10, -1, 0),
       kBadFrequency},
      {"band ripple before edge order", chebyshevBandPass(x.data(), 8, 2, y.data(), 10, 3, 2, 0), kBadRipple},
      {"band edges descending", chebyshevBandPass(x.data(), 8, 2, y.data(), 10, 3, 2, 1), kBadFrequency},
  };
  for (const Row& r : rows) EXPECT_EQ(r.code, r.expected) << r.name;
}

TEST(FilterRoutines, BesselObjectRunsFromAClearedState) {
  EXPECT_EQ(besselCreate(0, 0), nullptr);
  EXPECT_EQ(besselCreate(4, 2), nullptr);
  BesselFilter* f = besselCreate(2, 3);
  ASSERT_NE(f, nullptr);
  // The counts are checked again on each run: lines below show that a stateCount or numeratorCount
  // changed after creation makes a run fail.
  EXPECT_EQ(f->denominatorCount, 8);
  EXPECT_EQ(f->numeratorCount, 10);
  EXPECT_EQ(f->stateCount, 8);
  // For this band-pass the first edge 20 lies above the second 10; the next call puts the second
  // edge at 60, above half the rate of 100.
  EXPECT_EQ(besselDesign(f, 100, 20, 10), kBadFrequency);
  EXPECT_EQ(besselDesign(f, 100, 10, 60), kFrequencyAboveNyquist);
  ASSERT_EQ(besselDesign(f, 100, 10, 20), 0);
  std::vector<double> x(50), first(50), second(50);
  for (int i = 0; i < 50; ++i) x[i] = std::sin(i * 0.9);
  ASSERT_EQ(besselRun(x.data(), 50, f, first.data()), 0);
  // A design clears the state for the next run; a run alone carries it on.
  ASSERT_EQ(besselRun(x.data(), 50, f, second.data()), 0);
  // The second run starts from the state the first left, so the outputs differ; a fresh design
  // then clears it and reproduces the first output bit for bit.
  EXPECT_NE(first, second);
  ASSERT_EQ(besselDesign(f, 100, 10, 20), 0);
  ASSERT_EQ(besselRun(x.data(), 50, f, second.data()), 0);
  EXPECT_EQ(first, second);
  // Each section's state carries over from one run to the next: two runs over the halves of a
  // record give the bits of one run over the whole.
  for (const int64_t split : {1, 20, 49}) {
    SCOPED_TRACE(split);
    std::vector<double> parts(50);
    ASSERT_EQ(besselDesign(f, 100, 10, 20), 0);
    // Splits 1 and 49 put a single sample on either side, so state carried from one section's last
    // sample is exercised at both ends.
    ASSERT_EQ(besselRun(x.data(), split, f, parts.data()), 0);
    ASSERT_EQ(besselRun(x.data() + split, 50 - split, f, parts.data() + split), 0);
    EXPECT_EQ(first, parts);
  }
  EXPECT_EQ(besselRun(x.data(), 0, f, second.data()), kCountBelowOne);
  f->stateCount = 4;
  EXPECT_EQ(besselRun(x.data(), 50, f, second.data()), kBadFilterObject);
  f->stateCount = 8;
  f->numeratorCount = 3;
  EXPECT_EQ(besselRun(x.data(), 50, f, second.data()), kBadFilterObject);
  besselFree(f);
  // A low-pass's upper edge lies halfway from the cut-off to half the rate: a cut-off just
  // below half the rate passes, one at it leaves no band.
  f = besselCreate(0, 2);
  ASSERT_NE(f, nullptr);
  // With fs = 100, a cut-off of 49 puts the upper edge at 49.5, still below 50; a cut-off of 50
  // puts the edge on the cut-off itself.
  EXPECT_EQ(besselDesign(f, 100, 49, 0), 0);
  EXPECT_EQ(besselDesign(f, 100, 50, 0), kBadFrequency);
  besselFree(f);
}

// One row per family and type, so that a failure names its kernel: the gain at zero
// frequency (a long constant) and at half the rate (a long alternating sequence) tells the four
// types apart. Order 3 everywhere, so that the Chebyshev pass band starts at 0 dB.
TEST(FilterRoutines, EachFamilyAndTypePassesAndStopsItsBands) {
  using Run = std::function<int32_t(const double*, int64_t, double*)>;
  // Each call creates, designs at fs = 1000, runs and frees its own object, so the constant and
  // the alternating input both start from a cleared state; -1 reports a failed create.
  const auto bessel = [](int64_t type, double f1, double f2) -> Run {
    return [=](const double* x, int64_t n, double* y) {
      BesselFilter* f = besselCreate(type, 3);
      if (f == nullptr) return -1;
      int32_t code = besselDesign(f, 1000, f1, f2);
      if (code == 0) code = besselRun(x, n, f, y);
      besselFree(f);
      return code;
    };
  };
  // Convolves directly, treating samples before the record start as zero because k stops at i; the
  // design's code is returned after the convolution.
  const auto fir = [](int64_t type, double f1, double f2) -> Run {
    return [=](const double* x, int64_t n, double* y) {
      std::vector<double> h(101);
      const int32_t code = firDesign(type, 101, h.data(), 1000, f1, f2);
      for (int64_t i = 0; i < n; ++i) {
        double sum = 0;
        for (int64_t k = 0; k < 101 && k <= i; ++k) sum += h[k] * x[i - k];
        y[i] = sum;
      }
      return code;
    };
  };
  struct Row {
    const char* kernel;
    Run run;
    double dcGain, nyquistGain, tolerance;
  };
  const Row rows[] = {
      {"Butterworth low-pass", [](auto x, auto n, auto y) { return butterworthLowPass(x, n, 3, y, 1000, 100); }, 1,
       0, 1e-9},
      {"Butterworth high-pass", [](auto x, auto n, auto y) { return butterworthHighPass(x, n, 3, y, 1000, 100); }, 0,
       1, 1e-9},
      {"Butterworth band-pass",
       [](auto x, auto n, auto y) { return butterworthBandPass(x, n, 3, y, 1000, 100, 200); }, 0, 0, 1e-9},
      {"Butterworth band-stop",
       [](auto x, auto n, auto y) { return butterworthBandStop(x, n, 3, y, 1000, 100, 200); }, 1, 1, 1e-9},
      {"Chebyshev low-pass", [](auto x, auto n, auto y) { return chebyshevLowPass(x, n, 3, y, 1000, 100, 1); }, 1, 0,
       1e-9},
      {"Chebyshev high-pass", [](auto x, auto n, auto y) { return chebyshevHighPass(x, n, 3, y, 1000, 100, 1); }, 0,
       1, 1e-9},
      {"Chebyshev band-pass",
       [](auto x, auto n, auto y) { return chebyshevBandPass(x, n, 3, y, 1000, 100, 200, 1); }, 0, 0, 1e-9},
      {"Chebyshev band-stop",
       [](auto x, auto n, auto y) { return chebyshevBandStop(x, n, 3, y, 1000, 100, 200, 1); }, 1, 1, 1e-9},
      {"Bessel low-pass", bessel(0, 100, 0), 1, 0, 1e-9},
      {"Bessel high-pass", bessel(1, 100, 0), 0, 1, 1e-9},
      {"Bessel band-pass", bessel(2, 100, 200), 0, 0, 1e-9},
      {"Bessel band-stop", bessel(3, 100, 200), 1, 1, 1e-9},
      // A windowed sinc of 101 taps only approaches the ideal gains.
      {"FIR low-pass", fir(0, 100, 0), 1, 0, 0.02},
      {"FIR high-pass", fir(1, 100, 0), 0, 1, 0.02},
      {"FIR band-pass", fir(2, 100, 200), 0, 0, 0.02},
      {"FIR band-stop", fir(3, 100, 200), 1, 1, 0.02},
  };
  constexpr int64_t n = 4000;
  std::vector<double> constant(n, 1.0), alternating(n), y(n);
  // With n even the last sample, at index 3999, is -1, which is why the Nyquist gain is read from
  // the negated last output.
  for (int64_t i = 0; i < n; ++i) alternating[i] = i % 2 == 0 ? 1 : -1;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kernel);
    ASSERT_EQ(r.run(constant.data(), n, y.data()), 0);
    EXPECT_NEAR(y.back(), r.dcGain, r.tolerance);
    ASSERT_EQ(r.run(alternating.data(), n, y.data()), 0);
    EXPECT_NEAR(-y.back(), r.nyquistGain, r.tolerance);  // the last input sample is -1
  }
}

TEST(FilterRoutines, FirDesignIsSymmetricWithItsMiddleTap) {
  std::vector<double> h(5);
  // At fs = 8 and fc = 1, omega is pi / 4, so the middle tap is 0.25 and the outer tap is
  // sin(-pi/2) / (-2 pi), about 0.159.
  ASSERT_EQ(firDesign(0, 5, h.data(), 8, 1, 1), 0);
  const double omega = 2 * M_PI / 8;
  EXPECT_DOUBLE_EQ(h[2], omega / M_PI);
  EXPECT_DOUBLE_EQ(h[0], std::sin(omega * -2) / (M_PI * -2));
  EXPECT_EQ(h[0], h[4]);
  EXPECT_EQ(h[1], h[3]);
  ASSERT_EQ(firDesign(1, 5, h.data(), 8, 1, 1), 0);
  // The high-pass subtracts the low-pass middle tap from 1: 1 - 0.25 = 0.75.
  EXPECT_DOUBLE_EQ(h[2], 1 - omega / M_PI);
  EXPECT_EQ(firDesign(4, 5, h.data(), 8, 1, 1), kBadFilterType);
  // A bad type is reported even when the tap count is also 0.
  EXPECT_EQ(firDesign(4, 0, h.data(), 8, 1, 1), kBadFilterType);
  // A frequency above half the rate is reported before one that is not positive.
  EXPECT_EQ(firDesign(2, 5, h.data(), 8, 0, 4.5), kFrequencyAboveNyquist);
  // These rows fix the remaining check order: tap count, a frequency above half the rate, one that
  // is not positive, descending band edges, and last an even tap count.
  EXPECT_EQ(firDesign(0, 0, h.data(), 8, 1, 1), kOrderBelowOne);
  EXPECT_EQ(firDesign(0, 5, h.data(), 8, 4.5, 1), kFrequencyAboveNyquist);
  EXPECT_EQ(firDesign(0, 5, h.data(), 8, 0, 1), kBadFrequency);
  EXPECT_EQ(firDesign(2, 5, h.data(), 8, 2, 1), kBadFrequency);
  // Four taps are refused for the high-pass and the band-stop, yet the band-pass with the same
  // four taps designs without error.
  EXPECT_EQ(firDesign(1, 4, h.data(), 8, 1, 1), kEvenTapCount);
  EXPECT_EQ(firDesign(3, 4, h.data(), 8, 1, 2), kEvenTapCount);
  EXPECT_EQ(firDesign(2, 4, h.data(), 8, 1, 2), 0);
}

}  // namespace
