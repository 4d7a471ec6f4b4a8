/*
 * Computes a channel's time-based measurements. measPeriod::findCrossings locates crossings of the
 * middle reference level with a hysteresis state machine, and these crossings give the period,
 * average period, pulse widths and the delay to another channel. The remaining nodes derive
 * frequency, duty cycle, slew rate, phase and cycle averages from other roles through
 * evaluateRole. Each compute returns its value or the result of fail with a status. After a failed
 * role most return a placeholder without a status of their own. pulseWidth also hands the opposite
 * width to another role through handTo, so one pass serves both width nodes.
 */
#include "measurements/measTimeNodes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "measurements/measGraph.h"
#include "measurements/measKernels.h"
#include "measurements/measLib.h"
#include "measurements/measRoles.h"
#include "measurements/measSettings.h"

namespace {

using namespace measRoles;
using measKernels::touches;

constexpr measFunction kMidRefVolts = 1001;

// Where within segment i (samples a, b) the level lies, in samples from sample i.
inline double fraction(double a, double b, double level) noexcept {
  // The result is the linear interpolation fraction (a − level) / (a − b). For example, a = 0, b =
  // 2 and level 0.5 give 0.25. A flat segment divides by 1 instead.
  const double d = a - b;
  return (a - level) / (d == 0 ? 1.0 : d);
}

// Samples in one period, at least 1 when the status is still clear.
bool cycleSamples(double period, double dx, uint32_t n, uint32_t* out) noexcept {
  // k is the period in samples as roundedCount gives it, clamped to n so the cycle never reads
  // past the record. The function returns false when that count is 0. For example, a 1 ms period
  // at dx 0.1 ms gives k = 10.
  const uint32_t k = measKernels::roundedCount(period / dx);
  *out = std::min(k, n);
  return k != 0;
}

}  // namespace

void measPeriod::findCrossings(const double* v, uint32_t count, measCrossing* crossings, uint32_t capacity,
                               uint32_t* found, double dx, double level, double hysteresis) noexcept {
  *found = 0;
  // Fewer than 2 samples hold no segment, and a capacity of 0 leaves no room to store a crossing.
  if (count < 2 || capacity == 0) return;
  const double upper = level + hysteresis;
  const double lower = level - hysteresis;
  // state records which side of the band the waveform was last seen beyond. armed allows one
  // crossing per change of side, so noise within ±hysteresis of the level cannot add a second
  // crossing.
  enum class State { undecided, high, low } state = State::undecided;
  bool armed = false;
  for (uint32_t i = 1; i < count; ++i) {
    const double a = v[i - 1];
    const double b = v[i];
    if (state != State::high && a >= upper) {
      state = State::high;
      armed = true;
    } else if (a <= lower && state != State::low) {
      state = State::low;
      armed = true;
    } else if (!armed) {
      continue;
    }
    // The product is <= 0 when a and b lie on opposite sides of the level or either one equals it.
    if ((b - level) * (a - level) <= 0) {
      // The time is the segment index plus the fraction, times dx, counted from the first sample.
      // A crossing that follows the low side is rising (1). For example, a = −1 at index 4, b = 1,
      // level 0 and dx 1e-3 give 4.5e-3 s, rising.
      crossings[*found] = measCrossing{((i - 1) + fraction(a, b, level)) * dx,
                                       static_cast<uint8_t>(state == State::low ? 1 : 0)};
      armed = false;
      // Stopping at capacity keeps writes inside the caller's array.
      if (++*found == capacity) return;
    }
  }
}

bool measPeriod::crossingsOfMidLevel(const double* v, uint32_t n, double dx, measCrossing* c,
                                     uint32_t capacity, uint32_t* found) noexcept {
  *found = 0;
  const double mid = evaluateRole(kRoleMidRef);
  // A failed middle level returns false with found at 0, and callers then return 1.0.
  if (failed()) return false;
  findCrossings(v, n, c, capacity, found, dx, mid, settings().hysteresis);
  return true;
}

double measPeriod::compute(const double* v, uint32_t n, double dx, double) noexcept {
  measCrossing c[3];
  uint32_t found;
  if (!crossingsOfMidLevel(v, n, dx, c, 3, &found)) return 1.0;
  if (found < 3) return fail(measTooFewCrossings);
  // Crossings alternate in direction, so c[0] and c[2] share a direction and lie one period apart.
  return c[2].time - c[0].time;
}

double measAvgPeriod::compute(const double* v, uint32_t n, double dx, double) noexcept {
  measCrossing c[256];
  uint32_t found;
  if (!crossingsOfMidLevel(v, n, dx, c, 256, &found)) return 1.0;
  if (found <= 2) return fail(measTooFewCrossings);
  // k counts whole periods. For example, found = 7 gives k = 3 and divides c[6] − c[0] by 3, while
  // found = 4 gives k = 1 and drops the last crossing.
  const uint32_t k = (found - 1) / 2;
  return (c[2 * k].time - c[0].time) / k;
}

double measPeriod::pulseWidth(const double* v, uint32_t n, double dx, uint8_t direction,
                              uint32_t oppositeRole) noexcept {
  value = 0;
  measCrossing c[3];
  uint32_t found;
  if (!crossingsOfMidLevel(v, n, dx, c, 3, &found)) return 1.0;
  if (found < 2) return fail(measTooFewCrossings);
  double width = 0;
  // The opposite width is handed over only when it stands on its own: one that is not
  // positive must fail in the opposite node as it would when that node is read first.
  auto handOpposite = [this, oppositeRole](double opposite) noexcept {
    if (opposite > 0) handTo(oppositeRole, opposite);
  };
  // If the first crossing has the wanted direction, this pulse is c[0]..c[1] and the opposite
  // pulse is c[1]..c[2]. Otherwise the first interval is the opposite pulse and this pulse needs a
  // third crossing. For example, a positive width with crossings falling, rising, falling hands
  // over c[1] − c[0] and returns c[2] − c[1].
  if (c[0].direction == direction) {
    width = c[1].time - c[0].time;
    if (found == 3) handOpposite(c[2].time - c[1].time);
  } else {
    handOpposite(c[1].time - c[0].time);
    if (found == 3) width = c[2].time - c[1].time;
  }
  // width stays 0 when only two crossings were found and they start with the opposite direction.
  if (width <= 0) return fail(measTooFewCrossings);
  return width;
}

double measWidthPositive::compute(const double* v, uint32_t n, double dx, double) noexcept {
  return pulseWidth(v, n, dx, 1, kRoleNegativeWidth);
}

double measWidthNegative::compute(const double* v, uint32_t n, double dx, double) noexcept {
  return pulseWidth(v, n, dx, 0, kRolePositiveWidth);
}

double measTimeDelay::compute(const double* v, uint32_t n, double dx, double) noexcept {
  measCrossing mine[1];
  uint32_t found;
  if (!crossingsOfMidLevel(v, n, dx, mine, 1, &found)) return 1.0;
  if (found == 0) return fail(measTooFewCrossings);

  measLib* other = settings().otherChannel;
  if (other == nullptr) return fail(measOtherChannelUnusable);
  const uint32_t capacity = other->sampleCount();
  // The buffer holds at least one double, so a channel reporting zero samples still allocates.
  std::unique_ptr<double[]> samples(new (std::nothrow) double[capacity == 0 ? 1 : capacity]);
  if (!samples) return fail(measNoMemory);
  uint32_t length = 0;
  double otherX0 = 0, otherDx = 0;
  // This reads the other channel's waveform after its processing steps, together with its own x
  // increment.
  measStatus s =
      other->arrayResult(measProcessedWaveform, capacity, samples.get(), &length, &otherX0, &otherDx);
  if (s != measOk) return fail(s);
  double otherMid = 0;
  s = other->scalarResult(kMidRefVolts, &otherMid);
  if (s != measOk) return fail(s);

  measCrossing theirs[2];
  // The other channel's crossings use its own dx, middle level and hysteresis. The min keeps the
  // scan within the allocated buffer.
  findCrossings(samples.get(), std::min(length, capacity), theirs, 2, &found, otherDx, otherMid,
                other->currentSettings.hysteresis);
  if (found == 0) return fail(measTooFewCrossings);
  // Each time counts from its own record's first sample. When the directions differ, the other
  // channel's second crossing, which alternates, has the matching direction.
  if (theirs[0].direction == mine[0].direction) return theirs[0].time - mine[0].time;
  if (found == 2) return theirs[1].time - mine[0].time;
  return fail(measTooFewCrossings);
}

double measFrequency::compute(const double*, uint32_t, double, double) noexcept {
  const double period = evaluateRole(kRolePeriod);
  // A failed period returns 0.0 rather than 1.0.
  if (failed()) return 0.0;
  return 1.0 / period;
}

double measDutyCyclePositive::compute(const double*, uint32_t, double, double) noexcept {
  const double period = evaluateRole(kRolePeriod);
  if (failed()) return 1.0;
  // A zero period fails before the division. For example, a width of 2 µs over an 8 µs period
  // gives 25 percent.
  if (period == 0) return fail(measTooFewCrossings);
  return evaluateRole(kRolePositiveWidth) * 100 / period;
}

double measDutyCycleNegative::compute(const double*, uint32_t, double, double) noexcept {
  // For example, a positive duty of 25 gives 75.
  return 100 - evaluateRole(kRolePositiveDuty);
}

double measRiseFallTime::compute(const double* v, uint32_t n, double dx, double) noexcept {
  const double start = evaluateRole(kRoleStartLevel);
  const double end = evaluateRole(kRoleEndLevel);
  if (failed()) return 1.0;
  bool started = false;
  double tStart = 0;
  // tStart moves to every later crossing of the start level, so the time runs from the latest
  // start crossing. An end crossing earlier than tStart is passed over and the scan goes on.
  for (uint32_t i = 0; i + 1 < n; ++i) {
    const double a = v[i];
    const double b = v[i + 1];
    if (touches(a, b, start)) {
      tStart = (i + fraction(a, b, start)) * dx;
      started = true;
    }
    if (started && touches(a, b, end)) {
      const double tEnd = (i + fraction(a, b, end)) * dx;
      if (tEnd >= tStart) return tEnd - tStart;
    }
  }
  return fail(measLevelsNotCrossed);
}

double measSlewRate::compute(const double*, uint32_t, double, double) noexcept {
  const double t = evaluateRole(kRoleEdgeTime);
  if (failed()) return 1.0;
  // For example, a start level of 0.1 V, an end level of 0.9 V and an edge time of 1 µs give
  // −800000 V/s.
  if (t == 0) return fail(measZeroEdgeTime);
  const double from = evaluateRole(kRoleStartLevel);
  const double to = evaluateRole(kRoleEndLevel);
  return (from - to) / t;
}

double measPhaseDelay::compute(const double*, uint32_t, double, double) noexcept {
  const double delay = evaluateRole(kRoleTimeDelay);
  const double period = evaluateRole(kRolePeriod);
  // For example, a 250 µs delay over a 1 ms period gives 90 degrees.
  return delay / period * 360;
}

double measVoltageCycleAverage::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  const double period = evaluateRole(kRolePeriod);
  if (failed()) return 1.0;
  uint32_t k;
  if (!cycleSamples(period, dx, n, &k)) return fail(measNoCycle);
  // Over the first period only, not the whole record.
  return measKernels::sum(v, k) / k;
}

double measVoltageCycleRMS::compute(const double* v, uint32_t n, double dx, double x0) noexcept {
  const double period = evaluateRole(kRolePeriod);
  if (failed()) return 1.0;
  uint32_t k;
  if (!cycleSamples(period, dx, n, &k)) return fail(measNoCycle);
  // This uses the same k as the cycle average: the root of the mean square over the first k
  // samples.
  return std::sqrt(measKernels::sumOfSquares(v, k) / k);
}

double measCycleArea::compute(const double*, uint32_t n, double dx, double) noexcept {
  const double period = evaluateRole(kRolePeriod);
  if (failed()) return 1.0;
  uint32_t k;
  if (!cycleSamples(period, dx, n, &k)) return fail(measNoCycle);
  const double average = evaluateRole(kRoleCycleAverage);
  if (failed()) return 1.0;
  // The cycle's duration k·dx multiplies the cycle-average role's value. For example, 0.5 V over
  // 100 samples of 1 µs gives 5e-5 V·s.
  return average * k * dx;
}
