/*
 * Computes the array-valued nodes: each compute writes straight into the graph's output array,
 * which result has pointed at the caller's buffer. describeOutput sets the output's axis and clips
 * its count to that buffer's capacity. It also clears computed, which evaluate had set before
 * calling compute, so these nodes recompute on every read instead of serving a cache meant for
 * another buffer. Channel arithmetic and interpolation keep scratch arrays across reads, and
 * averaging keeps bins. The returned 1.0 carries nothing, while averaging returns its acquisition
 * count.
 */
#include "measurements/measArrayNodes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "measurements/measGraph.h"
#include "measurements/measLib.h"
#include "measurements/measRoutines.h"
#include "measurements/measSettings.h"

namespace {

// Describes the output with the given timing and returns how many elements fit.
uint32_t describeOutput(baseMeas& node, uint32_t length, double dx, double x0) noexcept {
  measArray& out = node.graph->output;
  out.xIncrement = dx;
  out.initialX = x0;
  out.count = std::min(length, out.capacity);
  node.computed = false;
  return out.count;
}

// Describes the output like the input and writes op(v[i]) for what fits.
template <typename Op>
double writeThrough(baseMeas& node, const double* v, uint32_t n, double dx, double x0, Op op) noexcept {
  const uint32_t count = describeOutput(node, node.outputLength(n), dx, x0);
  double* out = node.graph->output.data;
  // Only count elements are written, so an input longer than the buffer is truncated, never
  // overrun.
  for (uint32_t i = 0; i < count; ++i) out[i] = op(v[i]);
  return 1.0;
}

template <typename Window>
double windowed(baseMeas& node, const double* v, uint32_t n, double dx, double x0, Window window) noexcept {
  writeThrough(node, v, n, dx, x0, [](double x) { return x; });
  const measArray& out = node.graph->output;
  // The window spans what is returned; an empty output has nothing to weigh.
  window(out.data, static_cast<int64_t>(out.count));
  return 1.0;
}

// Two samples fewer, none below three samples (the difference would wrap).
uint32_t innerLength(uint32_t n) noexcept { return n < 3 ? 0 : n - 2; }

}  // namespace

double doPreprocess::compute(const double*, uint32_t, double, double) noexcept {
  // Runs the graph's processing steps for their effect on the graph; the returned value carries
  // nothing.
  graph->runProcessingSteps();
  return 1.0;
}

double measPreprocessed::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  return writeThrough(*this, v, n, dx, x0, [](double x) { return x; });
}

double measHanningWindow::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  return windowed(*this, v, n, dx, x0, measKernels::hanningWindow);
}
double measFlatTopWindow::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  return windowed(*this, v, n, dx, x0, measKernels::flatTopWindow);
}
double measHammingWindow::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  return windowed(*this, v, n, dx, x0, measKernels::hammingWindow);
}
double measTriangleWindow::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  return windowed(*this, v, n, dx, x0, measKernels::triangleWindow);
}
double measBlackmanWindow::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  return windowed(*this, v, n, dx, x0, measKernels::blackmanWindow);
}

uint32_t measDerivative::outputLength(uint32_t n) noexcept { return innerLength(n); }

double measDerivative::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  // Central difference: output i sits at input i + 1, hence the axis starts at x0 + dx, and count
  // <= n - 2 keeps v[i + 2] in range. Example: v = 0, 1, 4, 9 with dx 1 gives (4 - 0)/2 = 2 at x 1
  // and (9 - 1)/2 = 4 at x 2.
  const uint32_t count = describeOutput(*this, innerLength(n), dx, x0 + dx);
  double* out = graph->output.data;
  const double half = 0.5 / dx;
  for (uint32_t i = 0; i < count; ++i) out[i] = (v[i + 2] - v[i]) * half;
  return 1.0;
}

double measInverse::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  // A zero sample maps to 0 rather than to an infinity.
  return writeThrough(*this, v, n, dx, x0, [](double x) { return x == 0 ? 0.0 : 1 / x; });
}

uint32_t measArrayIntegral::outputLength(uint32_t n) noexcept { return innerLength(n); }

double measArrayIntegral::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  const uint32_t count = describeOutput(*this, innerLength(n), dx, x0 + dx);
  // The samples integrated are v[1 .. count]; the ones around them close the first and the
  // last panel. The engine refuses dx <= 0 before every read, but a NaN interval passes it and
  // the routine then writes nothing.
  if (count == 0) return 1.0;
  const int32_t code = measKernels::runningIntegral(v + 1, count, graph->output.data, dx, v[0], v[count + 1]);
  if (code != 0) {
    // The count is zeroed so a failed integral reports no elements.
    graph->output.count = 0;
    return fail(measKernels::kernelStatus(code));
  }
  return 1.0;
}

double measArrayOffset::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  const double offset = settings().arrayOffset;
  return writeThrough(*this, v, n, dx, x0, [offset](double x) { return x + offset; });
}

double measArrayGain::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  const double gain = settings().arrayGain;
  return writeThrough(*this, v, n, dx, x0, [gain](double x) { return x * gain; });
}

double measImpulse::compute(const double*, uint32_t n, double, double) noexcept {
  // The impulse ignores the input's axis: length n, dx 1, x0 0, with 1 at the first element and 0
  // elsewhere; impulseFlag marks the graph, and result restores the flag after a direct read.
  const uint32_t count = describeOutput(*this, n, 1.0, 0.0);
  double* out = graph->output.data;
  std::fill(out, out + count, 0.0);
  if (count >= 1) out[0] = 1.0;
  graph->impulseFlag = 1;
  return 1.0;
}

double measChannelArithmetic::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  computed = false;
  measLib* other = settings().otherChannel;
  if (other == nullptr) return fail(measOtherChannelUnusable);
  if (other_.reserve(n) != measOk) return fail(measNoMemory);
  // Zero-filling first leaves 0 in any element the other channel does not write, so combine never
  // reads stale values.
  std::fill(other_.data, other_.data + n, 0.0);
  uint32_t length = 0;
  double otherX0 = 0, otherDx = 0;
  // The other channel's processed waveform fills other_ with room for n elements; the combination
  // pairs elements by index.
  const measStatus s = other->arrayResult(measProcessedWaveform, n, other_.data, &length, &otherX0, &otherDx);
  if (s != measOk) return fail(s);
  const uint32_t count = describeOutput(*this, n, dx, x0);
  double* out = graph->output.data;
  for (uint32_t i = 0; i < count; ++i) out[i] = combine(v[i], other_.data[i]);
  return 1.0;
}

// Division by zero yields DBL_MAX instead of an infinity or NaN.
double measDivChannels::combine(double a, double b) const noexcept { return b == 0 ? DBL_MAX : a / b; }

uint32_t measPolyInterpolate::outputLength(uint32_t n) noexcept {
  const double m = n * settings().interpolationSamplingFactor;
  // !(m >= 1) catches NaN and negative products as well as those below one; large products
  // saturate at UINT32_MAX. Example: n 100 with factor 2.5 gives 250.
  if (!(m >= 1)) return 0;
  return m >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(m);
}

double measPolyInterpolate::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  computed = false;
  const uint64_t p = settings().polynomialInterpolationOrder;
  const double m = n * settings().interpolationSamplingFactor;
  // Each end is trimmed by (p - 1)/2 sample intervals. Example: n 10, p 3, dx 1, x0 0 give start 1
  // and end 8; with factor 2, m is 20 and the output interval is 7/19.
  const double half = (static_cast<double>(p) - 1) * 0.5;
  const double start = half * dx + x0;
  const double end = ((static_cast<double>(n) - 1) - half) * dx + x0;
  if (!(start < end)) return fail(measRecordTooShort);
  const double interval = (end - start) / (m - 1);
  const uint32_t count = describeOutput(*this, outputLength(n), interval, start);
  // The p + 1 abscissae and Neville's two working rows (p < n here).
  const uint64_t room = 3 * (p + 1);
  // room is checked in 64 bits before narrowing, so a huge order fails with measNoMemory rather
  // than wrapping.
  if (room > UINT32_MAX || scratch_.reserve(static_cast<uint32_t>(room)) != measOk) return fail(measNoMemory);
  double* xa = scratch_.data;
  double* work = xa + (p + 1);
  double* out = graph->output.data;
  double t = start;
  uint64_t j = 0;
  for (uint32_t k = 0; k < count; ++k) {
    for (uint64_t i = 0; i <= p; ++i) xa[i] = static_cast<double>(j + i) * dx + x0;
    double y = 0, dy = 0;
    // Any nonzero return from the routine is reported as measNoMemory.
    if (measKernels::nevilleInterpolate(t, xa, v + j, static_cast<int64_t>(p + 1), &y, &dy, work) != 0)
      return fail(measNoMemory);
    out[k] = y;
    // After each point the window of p + 1 samples starting at j slides right while (j + (p +
    // 1)/2) dx + x0 lies left of t, but j + p never passes n - 1, so the window stays inside the
    // input.
    t += interval;
    while (static_cast<double>(2 * j + p + 1) * dx * 0.5 + x0 < t && j + p < n - 1) ++j;
  }
  return 1.0;
}

void measArrayAverage::clearStats() noexcept {
  // Zeroing value restarts averaging: the next compute sees k = 0 and rebuilds the bins from the
  // input.
  value = 0;
  averagedAcquisition_ = 0;
  baseMeas::clearStats();
}

uint32_t measArrayAverage::outputLength(uint32_t n) noexcept {
  // Once averaging has begun, the output length is the bin count, which stays fixed even when
  // later inputs differ in length.
  return value > 0 && array.data != nullptr ? array.count : n;
}

double measArrayAverage::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  // A failed compute leaves its value behind; without bins averaging has not begun.
  const double k = array.data != nullptr ? value : 0.0;
  // A second compute in the same acquisition returns the count unchanged, so one waveform is never
  // averaged twice.
  if (k > 0 && averagedAcquisition_ == graph->acquisition()) return k;
  averagedAcquisition_ = graph->acquisition();
  if (k == 0) {
    if (array.reserve(n) != measOk) return fail(measNoMemory);
    array.count = n;
    array.xIncrement = dx;
    array.initialX = x0;
    std::fill(array.data, array.data + n, 0.0);
  }
  // Running mean: with k earlier acquisitions each bin moves 1/(k + 1) of the way to the new
  // sample. Example: k 3, bin 2, sample 6 gives 2 + 4/4 = 3. When lengths differ, only the common
  // prefix is updated.
  const double weight = 1 / (k + 1);
  const uint32_t common = std::min(array.count, n);
  for (uint32_t i = 0; i < common; ++i) array.data[i] += (v[i] - array.data[i]) * weight;
  // evaluate stores this return in value, so value counts the acquisitions averaged.
  return k + 1;
}
