/*
 * Runs histograms that accumulate across acquisitions and derives statistics from them. The
 * voltage histogram bins each sample's value; the time histogram bins the sample times of samples
 * whose value lies strictly inside a voltage window. Each one counts an acquisition once by
 * comparing the graph's acquisition number, hands its count of new hits by role, and rebuilds its
 * bins from the settings when clearStats() flags a restart. The mean node reads the bins to
 * compute mean, spread, extremes, hits and mode. The next node uses those to find the median and
 * the share of hits within one, two and three deviations. Exploiter nodes return what their owner
 * handed them.
 */
#include "measurements/measHistogramNodes.h"

#include <algorithm>
#include <cmath>

#include "measurements/measGraph.h"
#include "measurements/measRoles.h"
#include "measurements/measSettings.h"

namespace {

using namespace measRoles;

// A bin count as the whole number the statistics count with.
double wholeCount(double c) noexcept {
  // The negated test also sends NaN, along with negative and zero counts, to 0.
  if (!(c > 0)) return 0.0;
  // Capped at the uint32_t maximum and otherwise truncated, so 3.7 counts as 3.
  return c >= 4294967295.0 ? 4294967295.0 : std::trunc(c);
}

}  // namespace

void measRunVoltageHistogram::clearStats() noexcept {
  // The bins are reset lazily: the next compute reconfigures them from the settings and zeroes
  // them.
  restartPending = 1;
  baseMeas::clearStats();
}

uint32_t measRunVoltageHistogram::outputLength(uint32_t) noexcept {
  // While a restart is pending, array.count still holds the old size, so the configured size is
  // reported instead.
  return restartPending ? configuredBinCount() : array.count;
}

measStatus measRunVoltageHistogram::checkOutputLength(uint32_t n) noexcept {
  return n > kMaxBins ? measNoMemory : measOk;
}

uint32_t measRunVoltageHistogram::configuredBinCount() noexcept { return settings().voltageHistogramSize; }

measStatus measRunVoltageHistogram::configure() noexcept {
  const measSettings& s = settings();
  const double lo = s.voltageHistogramLowVolts;
  const double hi = s.voltageHistogramHighVolts;
  // The negated test also refuses a NaN limit.
  if (!(hi > lo)) return measBadHistogramLimits;
  const uint32_t bins = s.voltageHistogramSize;
  // With lo = 0, hi = 1 and 10 bins, w = 0.1 and the first bin's centre is 0.05.
  const double w = (hi - lo) / bins;
  lowEdge = lo;
  array.xIncrement = w;
  array.initialX = lo + w / 2;
  array.count = bins;
  return measOk;
}

measStatus measRunVoltageHistogram::restart() noexcept {
  const measStatus s = configure();
  if (s != measOk) return s;
  restartPending = 0;
  // The graph numbers acquisitions from 1 upward, so 0 makes the current acquisition count again
  // after a restart.
  countedAcquisition_ = 0;
  const uint32_t bins = array.count;
  if (bins == 0) return measHistogramFlat;
  // A count the bins cannot be addressed for is refused before anything is asked of memory.
  if (checkOutputLength(bins) != measOk || array.reserve(bins) != measOk) return measNoMemory;
  std::fill(array.data, array.data + bins, 0.0);
  // Stored so that count() multiplies instead of dividing for each sample.
  inverseWidth_ = 1.0 / array.xIncrement;
  return measOk;
}

bool measRunVoltageHistogram::alreadyCounted() noexcept {
  // For the same acquisition, the previous count of new hits is handed on again and no sample is
  // counted twice.
  if (countedAcquisition_ != graph->acquisition()) return false;
  handTo(kRoleNewHits, lastAdded_);
  return true;
}

void measRunVoltageHistogram::countedNow(double added) noexcept {
  countedAcquisition_ = graph->acquisition();
  lastAdded_ = added;
  handTo(kRoleNewHits, added);
}

bool measRunVoltageHistogram::count(double x) noexcept {
  // Truncation toward zero: a position just below the low edge (above -1) is bin 0.
  const double b = (x - lowEdge) * inverseWidth_;
  // With low edge 0, width 0.1 and 10 bins: x = -0.05 gives b = -0.5, which lands in bin 0; x =
  // 1.0 gives b = 10, which is rejected; a NaN fails both tests.
  if (!(b > -1.0 && b < static_cast<double>(array.count))) return false;
  array.data[static_cast<uint32_t>(b)] += 1.0;
  return true;
}

double measRunVoltageHistogram::compute(const double* v, uint32_t n, double, double) noexcept {
  if (restartPending) {
    const measStatus s = restart();
    if (s != measOk) return fail(s);
  }
  // The bins exist but their buffer does not, so nothing can be counted.
  if (array.data == nullptr && array.count != 0) return fail(measNoMemory);
  if (alreadyCounted()) return lastAdded_;
  double added = 0;
  for (uint32_t i = 0; i < n; ++i) {
    if (count(v[i])) added += 1;
  }
  countedNow(added);
  return added;
}

uint32_t measRunTimeHistogram::outputLength(uint32_t) noexcept {
  return restartPending ? settings().timeHistogramSize : array.count;
}

measStatus measRunTimeHistogram::configure() noexcept {
  const measSettings& s = settings();
  if (!(s.timeHistogramLowVolts < s.timeHistogramHighVolts) ||
      !(s.timeHistogramLowTime < s.timeHistogramHighTime))
    return measBadHistogramLimits;
  const uint32_t bins = s.timeHistogramSize;
  const double w = (s.timeHistogramHighTime - s.timeHistogramLowTime) / bins;
  lowEdge = s.timeHistogramLowTime;
  array.xIncrement = w;
  array.initialX = lowEdge + w / 2;
  array.count = bins;
  return measOk;
}

double measRunTimeHistogram::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  if (restartPending) {
    const measStatus s = restart();
    if (s != measOk) return fail(s);
  }
  if (array.data == nullptr && array.count != 0) return fail(measNoMemory);
  if (alreadyCounted()) return lastAdded_;
  const double low = settings().timeHistogramLowVolts;
  const double high = settings().timeHistogramHighVolts;
  double added = 0;
  for (uint32_t i = 0; i < n; ++i) {
    // Only samples strictly inside the voltage window are binned, at their time i*dx + x0.
    if (v[i] > low && v[i] < high && count(i * dx + x0)) added += 1;
  }
  countedNow(added);
  return added;
}

double measHistogramMean::compute(const double*, uint32_t, double, double) noexcept {
  baseMeas* histogram = provider(kRoleHistogram);
  histogram->evaluate();
  if (failed()) return 1.0;
  double sum = 0, sumOfSquares = 0, hits = 0;
  uint32_t first = 0, last = 0, mode = 0;
  bool occupied = false;
  double fullest = -1.0;
  for (uint32_t i = 0; i < histogram->arrayLength(); ++i) {
    const double c = wholeCount(histogram->arrayElement(i));
    const double u = histogram->arrayX(i);
    sum += c * u;
    sumOfSquares += c * u * u;
    hits += c;
    if (c != 0) {
      if (!occupied) first = i;
      occupied = true;
      last = i;
    }
    // fullest starts below any count, so bin 0 is the mode even when every bin is empty; a tie
    // keeps the lower bin.
    if (c > fullest) {
      fullest = c;
      mode = i;
    }
  }
  // The spread divides by hits - 1, so fewer than 2 hits are refused.
  if (hits < 2) return fail(measTooFewHits);
  const double mean = sum / hits;
  // Rounding can leave the sum of squared deviations a hair below 0 when every hit is in
  // one bin; there is no spread then, not an undefined one.
  const double deviations = sumOfSquares - sum * mean;
  const double stdev = deviations > 0 ? std::sqrt(deviations / (hits - 1)) : 0.0;
  handTo(kRoleStdev, stdev);
  handTo(kRoleFirstBin, histogram->arrayX(first));
  handTo(kRoleLastBin, histogram->arrayX(last));
  handTo(kRoleHits, hits);
  handTo(kRoleMode, histogram->arrayX(mode));
  return mean;
}

double measHistogramMeanPlusStdev::compute(const double*, uint32_t, double, double) noexcept {
  const double mean = evaluateRole(kRoleMean);
  const double sd = evaluateRole(kRoleStdev);
  const double hits = evaluateRole(kRoleHits);
  // Each of the three inputs is evaluated before any failure is checked, then one check covers all
  // three.
  if (failed()) return 1.0;
  baseMeas* histogram = provider(kRoleHistogram);
  // Half the hits, rounded up.
  uint32_t remaining = static_cast<uint32_t>(wholeCount(hits + 1)) / 2;
  double one = 0, two = 0, three = 0;
  const double twoSd = sd + sd;
  const double threeSd = 3.0 * sd;
  for (uint32_t i = 0; i < histogram->arrayLength(); ++i) {
    const double c = histogram->arrayElement(i);
    const double u = histogram->arrayX(i);
    if (c >= remaining) {
      handTo(kRoleMedian, u);
      // The maximum makes sure no later bin is taken as the median.
      remaining = UINT32_MAX;
    } else {
      remaining -= static_cast<uint32_t>(wholeCount(c));
    }
    // The bounds are strict. A bin inside one deviation also counts toward the two- and
    // three-deviation shares.
    if (mean - sd < u && u < mean + sd) {
      one += c;
      two += c;
      three += c;
    } else if (mean - twoSd < u && u < mean + twoSd) {
      two += c;
      three += c;
    } else if (mean - threeSd < u && u < mean + threeSd) {
      three += c;
    }
  }
  // The results are percentages: 68 of 100 hits gives 68.
  handTo(kRoleTwoStdev, two * 100 / hits);
  handTo(kRoleThreeStdev, three * 100 / hits);
  return one * 100 / hits;
}

double measExploiter::compute(const double*, uint32_t, double, double) noexcept {
  // The value returned is the node's own value, which its owner hands it while computing;
  // evaluating the owner first makes that hand-over happen for the current waveform.
  evaluateRole(kRoleOwner);
  return value;
}
