#include "measurements/measVoltageNodes.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "measurements/measGraph.h"
#include "measurements/measKernels.h"
#include "measurements/measRoles.h"
#include "measurements/measSettings.h"

namespace {

using namespace measRoles;

// Histogram counting: independent counters per lane, so that runs of one bin do not
// serialise on one memory cell; beyond kMaxLaneBins bins the lanes would cost more memory
// than they save time.
constexpr uint32_t kLanes = 8;
constexpr uint32_t kBlock = 512;
constexpr uint64_t kMaxLaneBins = uint64_t{1} << 16;

}  // namespace

void measVoltageMax::findExtremes(const double* samples, uint32_t count, double* smallest,
                                  double* largest) noexcept {
  measKernels::extremes(samples, count, smallest, largest);
}

double measVoltageMax::compute(const double* v, uint32_t n, double, double) noexcept {
  double smallest, largest;
  findExtremes(v, n, &smallest, &largest);
  handTo(kRoleMin, smallest);
  return largest;
}

double measVoltageMin::compute(const double* v, uint32_t n, double, double) noexcept {
  double smallest, largest;
  findExtremes(v, n, &smallest, &largest);
  handTo(kRoleMax, largest);
  return smallest;
}

double measDifference::compute(const double*, uint32_t, double, double) noexcept {
  const double a = evaluateRole(kRoleMinuend);
  const double b = evaluateRole(kRoleSubtrahend);
  return a - b;
}

uint32_t measHistogram::outputLength(uint32_t) noexcept { return settings().lastAcqHistogramSize; }

measStatus measHistogram::checkOutputLength(uint32_t n) noexcept {
  return n > kMaxBins ? measNoMemory : measOk;
}

double measHistogram::compute(const double* v, uint32_t n, double, double) noexcept {
  const double lo = evaluateRole(kRoleMin);
  lowEdge = lo;
  const double range = evaluateRole(kRolePeakToPeak);
  if (failed()) return 1.0;

  const uint32_t bins = settings().lastAcqHistogramSize;
  const double w = range / bins;
  array.xIncrement = w;
  array.initialX = lo + w / 2;
  array.count = bins;
  if (w == 0) return fail(measHistogramFlat);
  // The spare 16 doubles must not wrap the 32-bit size.
  if (bins > kMaxBins || array.reserve(bins + 16) != measOk) return fail(measNoMemory);
  double* counts = array.data;
  std::fill(counts, counts + bins, 0.0);

  const double inv = 1.0 / w;
  const double last = static_cast<double>(bins - 1);
  // Truncation toward zero; below 0 (and NaN) counts in bin 0, from `bins` up in the last.
  // Clamping into [0, bins - 1] before truncating gives the same bin and needs no branch.
  auto clamped = [lo, inv, last](double x) -> double {
    double b = (x - lo) * inv;
    b = b > 0.0 ? b : 0.0;
    return b < last ? b : last;
  };

  const uint64_t laneBins = uint64_t{kLanes} * bins;
  if (bins <= kMaxLaneBins) {
    if (laneCountsSize_ < laneBins) {
      laneCounts_.reset(new (std::nothrow) uint32_t[laneBins]);
      laneCountsSize_ = laneCounts_ ? laneBins : 0;
      if (!laneCounts_) return fail(measNoMemory);
    }
    uint32_t* lanes = laneCounts_.get();
    std::fill(lanes, lanes + laneBins, 0u);
    // Bin numbers of a block first (a loop the compiler vectorises), then the counting.
    uint32_t block[kBlock];
    for (uint32_t first = 0; first < n; first += kBlock) {
      const uint32_t m = std::min(kBlock, n - first);
      const double* src = v + first;
      // At most kMaxLaneBins - 1, so the 32-bit conversion is exact.
      for (uint32_t j = 0; j < m; ++j)
        block[j] = static_cast<uint32_t>(static_cast<int32_t>(clamped(src[j])));
      uint32_t j = 0;
      for (; j + kLanes <= m; j += kLanes) {
        for (uint32_t l = 0; l < kLanes; ++l) ++lanes[l * bins + block[j + l]];
      }
      for (; j < m; ++j) ++lanes[block[j]];
    }
    for (uint32_t b = 0; b < bins; ++b) {
      uint64_t total = 0;
      for (uint32_t l = 0; l < kLanes; ++l) total += lanes[l * bins + b];
      counts[b] = static_cast<double>(total);
    }
  } else {
    for (uint32_t i = 0; i < n; ++i) counts[static_cast<uint64_t>(clamped(v[i]))] += 1.0;
  }
  return static_cast<double>(n);
}

double measVoltageLo::compute(const double*, uint32_t n, double, double) noexcept {
  baseMeas* histogram = provider(kRoleVoltageHistogram);
  histogram->evaluate();
  if (failed()) return 1.0;
  const uint32_t bins = histogram->arrayLength();
  const uint32_t m = static_cast<uint32_t>(bins * 0.4);
  if (m == 0) return histogram->arrayX(0);
  uint32_t best = 0;
  double bestCount = 0;
  for (uint32_t i = 0; i < m; ++i) {
    const double c = histogram->arrayElement(i);
    if (c > bestCount) {
      best = i;
      bestCount = c;
    }
  }
  const double level = histogram->arrayX(best);
  if (bestCount > 0.05 * n) handTo(kRoleBase, level);
  return level;
}

double measVoltageHi::compute(const double*, uint32_t n, double, double) noexcept {
  baseMeas* histogram = provider(kRoleVoltageHistogram);
  histogram->evaluate();
  if (failed()) return 1.0;
  const uint32_t bins = histogram->arrayLength();
  const uint32_t first = static_cast<uint32_t>(bins * 0.6);
  uint32_t best = first;
  double bestCount = 0;
  for (uint32_t i = first; i < bins; ++i) {
    const double c = histogram->arrayElement(i);
    if (c >= bestCount) {
      best = i;
      bestCount = c;
    }
  }
  const double level = histogram->arrayX(best);
  if (bestCount > 0.05 * n) handTo(kRoleTop, level);
  return level;
}

namespace {

// Base and top take the level that the histogram level handed them during its own
// evaluation, and fall back to the extreme otherwise.
double handedOrExtreme(baseMeas& self, uint32_t levelRole, uint32_t extremeRole, baseMeas* level,
                       baseMeas* extreme) noexcept {
  self.computed = false;
  level->evaluate();
  const bool handed = self.graph->status == measOk && self.computed;
  const double r = handed ? self.value : extreme->evaluate();
  // The flag was set by evaluate before this compute; restore it whichever way we came.
  self.computed = true;
  return r;
}

}  // namespace

double measVoltageBase::compute(const double*, uint32_t, double, double) noexcept {
  return handedOrExtreme(*this, kRoleLo, kRoleMin, provider(kRoleLo), provider(kRoleMin));
}

double measVoltageTop::compute(const double*, uint32_t, double, double) noexcept {
  return handedOrExtreme(*this, kRoleHi, kRoleMax, provider(kRoleHi), provider(kRoleMax));
}

double measLowRefVolts::refLevelToVolts(double level) noexcept {
  const measSettings& s = settings();
  if (s.refLevelUnits == 0) return level;
  double span, bottom;
  switch (s.percentageMethod) {
    case 2:
      span = evaluateRole(kRoleTopMinusBase);
      bottom = evaluateRole(kRoleBase);
      break;
    case 0:
      span = evaluateRole(kRoleAmplitude);
      bottom = evaluateRole(kRoleLo);
      break;
    default:
      span = evaluateRole(kRolePeakToPeak);
      bottom = evaluateRole(kRoleMin);
      break;
  }
  return level * 0.01 * span + bottom;
}

double measLowRefVolts::compute(const double*, uint32_t, double, double) noexcept {
  return refLevelToVolts(settings().lowRef);
}

double measMidRefVolts::compute(const double*, uint32_t, double, double) noexcept {
  return refLevelToVolts(settings().midRef);
}

double measHighRefVolts::compute(const double*, uint32_t, double, double) noexcept {
  return refLevelToVolts(settings().highRef);
}

double measVoltageAverage::compute(const double*, uint32_t n, double, double) noexcept {
  return graph->inputSums().sum() / n;
}

double measVoltageRMS::compute(const double*, uint32_t n, double, double) noexcept {
  return std::sqrt(graph->inputSums().sumOfSquares / n);
}

double measArea::compute(const double*, uint32_t n, double dx, double) noexcept {
  const double average = evaluateRole(kRoleAverage);
  if (failed()) return 1.0;
  return average * n * dx;
}

double measIntegral::compute(const double* v, uint32_t n, double dx, double) noexcept {
  // One sample spans no interval; the Simpson bound n - 2 would wrap.
  if (n < 2) return 0.0;
  double value = 0.0;
  if (n != 2) {
    // Simpson over the largest odd number k of samples from the start, weights
    // 1 4 2 4 ... 2 4 1: the odd samples below k - 1 and the even ones strictly inside.
    const measKernels::Sums& s = graph->inputSums();
    const uint32_t k = (n % 2 == 1) ? n : n - 1;
    const double odd = (n % 2 == 1) ? s.oddSum : s.oddSum - v[n - 1];
    const double evenInside = s.evenSum - v[0] - v[k - 1];
    value = (v[0] + v[k - 1] + 4.0 * odd + 2.0 * evenInside) * dx / 3;
  }
  if (n % 2 == 0) value += 0.5 * dx * (v[n - 1] + v[n - 2]);
  return value;
}

double measDCEstimate::compute(const double* v, uint32_t n, double, double) noexcept {
  const double* w = graph->hannWeights(n);
  if (w == nullptr) return fail(measNoMemory);
  const uint32_t m = (n % 2 == 0) ? n / 2 - 1 : n / 2;
  double s0 = 0, s1 = 0;
  uint32_t k = 1;
  for (; k + 2 <= m + 1; k += 2) {
    s0 += w[k] * (v[k] + v[n - k]);
    s1 += w[k + 1] * (v[k + 1] + v[n - k - 1]);
  }
  for (; k <= m; ++k) s0 += w[k] * (v[k] + v[n - k]);
  // For an even count the middle sample has no mirror partner; it carries its weight once.
  if (n % 2 == 0) s1 += w[n / 2] * v[n / 2];
  return 2 * (s0 + s1) / n;
}

double measACEstimate::compute(const double* v, uint32_t n, double, double) noexcept {
  const double dc = evaluateRole(kRoleDCEstimate);
  if (failed()) return 1.0;
  const double* w = graph->hannWeights(n);
  if (w == nullptr) return fail(measNoMemory);
  const uint32_t m = (n % 2 == 0) ? n / 2 - 1 : n / 2;
  double s0 = 0, s1 = 0;
  for (uint32_t k = 1; k <= m; ++k) {
    const double a = (v[k] - dc) * w[k];
    const double b = (v[n - k] - dc) * w[k];
    s0 += a * a;
    s1 += b * b;
  }
  if (n % 2 == 0) {
    const double c = (v[n / 2] - dc) * w[n / 2];
    s0 += c * c;
  }
  return std::sqrt((s0 + s1) / n / 0.375);
}
