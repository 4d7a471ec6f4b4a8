#include "measurements/measShootNodes.h"

#include <cmath>

#include "measurements/measGraph.h"
#include "measurements/measKernels.h"
#include "measurements/measRoles.h"

namespace {

using namespace measRoles;
using measKernels::touches;

// One edge: the segments where the low and the high reference level were crossed or touched.
struct Edge {
  bool lowSeen = false;
  bool highSeen = false;
  uint32_t lowIdx = 0;
  uint32_t highIdx = 0;
  bool rising = false;
  uint32_t lastSegment = 0;  // the segment in which the edge was complete
  bool complete() const noexcept { return lowSeen && highSeen; }
};

// Walks segments from `first` until both levels were seen. The high crossing makes the edge
// rising only when the waveform stays above the low level after it.
Edge findEdge(const double* v, uint32_t n, uint32_t first, double low, double high) noexcept {
  Edge e;
  for (uint32_t i = first; i + 1 < n; ++i) {
    const double a = v[i];
    const double b = v[i + 1];
    if (touches(a, b, low)) {
      e.lowSeen = true;
      e.lowIdx = i;
      e.rising = false;
    }
    if (touches(a, b, high)) {
      e.highSeen = true;
      e.highIdx = i;
      if (b > low) e.rising = true;
    }
    if (e.complete()) {
      e.lastSegment = i;
      break;
    }
  }
  return e;
}

}  // namespace

double measShoot::shootPercent(bool aboveTop, double smallest, double largest) noexcept {
  double shoot;
  if (aboveTop) {
    const double hi = evaluateRole(kRoleHi);
    shoot = (largest - hi) * 100 / evaluateRole(kRoleAmplitude);
  } else {
    const double lo = evaluateRole(kRoleLo);
    shoot = (lo - smallest) * 100 / evaluateRole(kRoleAmplitude);
  }
  if (failed()) return 1.0;
  if (!std::isfinite(shoot)) return fail(measNotANumber);
  return shoot;
}

double measOvershoot::compute(const double* v, uint32_t n, double, double) noexcept {
  const double low = evaluateRole(kRoleLowRef);
  const double high = evaluateRole(kRoleHighRef);
  const double mid = evaluateRole(kRoleMidRef);
  if (failed()) return 1.0;

  const Edge edge = findEdge(v, n, 0, low, high);
  if (!edge.complete()) return fail(measLevelsNotCrossed);
  // The edge starts where its last level was crossed: the high level of a rising edge,
  // the low level of a falling one.
  const uint32_t idx = edge.rising ? edge.highIdx : edge.lowIdx;

  uint32_t len = n - idx;
  for (uint32_t k = edge.lastSegment + 1; k + 1 < n; ++k) {
    if (touches(v[k], v[k + 1], mid)) {
      len = (k + 1 - idx) / 2;
      break;
    }
  }
  double smallest, largest;
  findExtremes(v + idx, len, &smallest, &largest);

  return shootPercent(edge.rising, smallest, largest);
}

double measPreshoot::compute(const double* v, uint32_t n, double, double) noexcept {
  const double low = evaluateRole(kRoleLowRef);
  const double high = evaluateRole(kRoleHighRef);
  if (failed()) return 1.0;

  const Edge first = findEdge(v, n, 0, low, high);
  if (!first.complete()) return fail(measLevelsNotCrossed);
  const Edge second = findEdge(v, n, first.lastSegment + 1, low, high);

  uint32_t start, end;
  bool rising;
  if (second.complete()) {
    if (second.highIdx > second.lowIdx) {
      start = (first.lowIdx + second.lowIdx) / 2;
      end = second.lowIdx;
    } else {
      start = (first.highIdx + second.highIdx) / 2;
      end = second.highIdx;
    }
    rising = second.rising;
  } else {
    start = 0;
    end = first.lowIdx < first.highIdx ? first.lowIdx : first.highIdx;
    rising = first.rising;
  }
  double smallest, largest;
  findExtremes(v + start, end - start + 1, &smallest, &largest);

  return shootPercent(!rising, smallest, largest);
}
