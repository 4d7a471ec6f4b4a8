#include "measurements/measFilterNodes.h"

#include <algorithm>

#include "measurements/measFilterRoutines.h"
#include "measurements/measGraph.h"
#include "measurements/measSettings.h"

namespace {

struct Edges {
  double f1;
  double f2;
};

// Low-pass and high-pass use the cut-off; band filters the centre -/+ half the width.
Edges edges(const measSettings& s) noexcept {
  if (s.filterType < 2) return {s.filterCutoffFreq, s.filterCutoffFreq};
  return {s.filterCenterFreq - s.filterWidth / 2, s.filterCenterFreq + s.filterWidth / 2};
}

// Window codes are the ids of the window measurements less 3600.
int32_t applyWindow(uint32_t code, double* w, int64_t n, bool* known) noexcept {
  *known = true;
  switch (code) {
    case 409:
      return measKernels::hanningWindow(w, n);
    case 410:
      return measKernels::flatTopWindow(w, n);
    case 420:
      return measKernels::hammingWindow(w, n);
    case 423:
      return measKernels::triangleWindow(w, n);
    case 424:
      return measKernels::blackmanWindow(w, n);
    default:
      *known = false;
      return 0;
  }
}

// Every section is a pass over the whole record and the Bessel object holds each section's
// terms, so the order bounds the work; far beyond any useful order (a negative order passed
// on as unsigned, for one) a run would last for hours.
constexpr uint32_t kMaxFilterOrder = 1000;

}  // namespace

uint32_t measButterworthFilter::outputLength(uint32_t n) noexcept {
  const double kept = (1 - 0.01 * settings().filterTransientWaveformPercent) * n;
  if (!(kept > 0)) return 0;
  return kept >= n ? n : static_cast<uint32_t>(kept);
}

double measButterworthFilter::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  computed = false;
  measArray& out = graph->output;
  const uint32_t length = outputLength(n);
  const uint32_t count = std::min(length, out.capacity);
  // The last `count` filtered samples, each at its own time.
  out.xIncrement = dx;
  out.initialX = (n - count) * dx + x0;
  out.count = count;
  if (settings().filterOrder > kMaxFilterOrder) {
    out.count = 0;
    return fail(measBadFilterOrder);
  }
  double* target = out.data;
  if (count != n) {
    if (scratch_.reserve(n) != measOk) return fail(measNoMemory);
    target = scratch_.data;
  }
  const int32_t code = filter(v, n, target, 1 / dx);
  if (code != 0) {
    out.count = 0;
    return fail(measKernels::kernelStatus(code));
  }
  if (target != out.data) std::copy(target + (n - count), target + n, out.data);
  return 1.0;
}

int32_t measButterworthFilter::filter(const double* v, uint32_t n, double* out, double fs) noexcept {
  const measSettings& s = settings();
  const Edges e = edges(s);
  switch (s.filterType) {
    case 0:
      return measKernels::butterworthLowPass(v, n, s.filterOrder, out, fs, e.f1);
    case 1:
      return measKernels::butterworthHighPass(v, n, s.filterOrder, out, fs, e.f1);
    case 2:
      return measKernels::butterworthBandPass(v, n, s.filterOrder, out, fs, e.f1, e.f2);
    case 3:
      return measKernels::butterworthBandStop(v, n, s.filterOrder, out, fs, e.f1, e.f2);
    default:
      return measKernels::kBadFilterType;
  }
}

int32_t measChebyshevFilter::filter(const double* v, uint32_t n, double* out, double fs) noexcept {
  const measSettings& s = settings();
  const Edges e = edges(s);
  switch (s.filterType) {
    case 0:
      return measKernels::chebyshevLowPass(v, n, s.filterOrder, out, fs, e.f1, s.filterRipple);
    case 1:
      return measKernels::chebyshevHighPass(v, n, s.filterOrder, out, fs, e.f1, s.filterRipple);
    case 2:
      return measKernels::chebyshevBandPass(v, n, s.filterOrder, out, fs, e.f1, e.f2, s.filterRipple);
    case 3:
      return measKernels::chebyshevBandStop(v, n, s.filterOrder, out, fs, e.f1, e.f2, s.filterRipple);
    default:
      return measKernels::kBadFilterType;
  }
}

int32_t measBesselFilter::filter(const double* v, uint32_t n, double* out, double fs) noexcept {
  const measSettings& s = settings();
  const Edges e = edges(s);
  if (object_ == nullptr || object_->type != s.filterType || object_->order != s.filterOrder) {
    measKernels::besselFree(object_);
    object_ = measKernels::besselCreate(s.filterType, s.filterOrder);
    if (object_ == nullptr) return measKernels::kNoMemory;
  }
  int32_t code = measKernels::besselDesign(object_, fs, e.f1, e.f2);
  if (code == 0) code = measKernels::besselRun(v, n, object_, out);
  return code;
}

measBesselFilter::~measBesselFilter() { measKernels::besselFree(object_); }

uint32_t measFIRFilter::outputLength(uint32_t n) noexcept {
  const uint32_t taps = settings().filterTaps;
  // Fewer samples than taps leave no point where every tap lies on a sample.
  return n < taps ? 0 : n - taps + 1;
}

double measFIRFilter::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  computed = false;
  const measSettings& s = settings();
  const uint32_t taps = s.filterTaps;
  measArray& out = graph->output;
  const uint32_t count = std::min(outputLength(n), out.capacity);
  out.xIncrement = dx;
  out.initialX = x0 + (taps - 1.0) * dx;
  out.count = 0;
  // The coefficients and, behind them, the window.
  if (taps > UINT32_MAX / 2 || coefficients_.reserve(2 * taps) != measOk) return fail(measNoMemory);
  double* h = coefficients_.data;
  double* w = h + taps;
  const Edges e = edges(s);
  const int32_t design = measKernels::firDesign(s.filterType, taps, h, 1 / dx, e.f1, e.f2);
  if (design != 0) return fail(measKernels::kernelStatus(design));
  std::fill(w, w + taps, 1.0);
  if (s.firFilterWindow != 0) {
    bool known = false;
    // A symmetric window: the periodic one over T - 1 points, its first value repeated last.
    const int32_t code = applyWindow(s.firFilterWindow, w, static_cast<int64_t>(taps) - 1, &known);
    if (!known) return fail(measBadFirWindow);
    if (code != 0) return fail(measKernels::kernelStatus(code));
    w[taps - 1] = w[0];
  }
  for (uint32_t i = 0; i < taps; ++i) h[i] *= w[i];
  const int64_t first = graph->impulseFlag ? 0 : static_cast<int64_t>(taps) - 1;
  measKernels::convolveRange(v, n, h, taps, out.data, first, count);
  out.count = count;
  return 1.0;
}
