/*
 * Keeps the running minimum, maximum, sum, sum of squares and count of a measurement's values, and
 * turns them into a mean and a sample standard deviation on request.
 */
#include "measurements/measStats.h"

#include <cfloat>
#include <cmath>

void measStats::add(double x) noexcept {
  if (x < min) min = x;
  if (x > max) max = x;
  sum += x;
  valueCount += 1;
  sumOfSquares += x * x;
}

void measStats::get(double* mean, double* stdev, double* minimum, double* maximum,
                    uint32_t* count) const noexcept {
  const double m = valueCount == 0 ? 0.0 : sum / valueCount;
  // d is the sum of squared deviations, Σx² − (Σx)²/n; rounding can make it slightly negative.
  const double d = sumOfSquares - sum * m;
  *mean = m;
  *stdev = (d <= 0.0 || valueCount < 2) ? 0.0 : std::sqrt(d / (valueCount - 1));
  *minimum = min;
  *maximum = max;
  *count = valueCount;
}

void measStats::reset() noexcept {
  valueCount = 0;
  sum = 0.0;
  sumOfSquares = 0.0;
  min = DBL_MAX;
  max = -DBL_MAX;
}
