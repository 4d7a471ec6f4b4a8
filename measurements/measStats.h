#pragma once

#include <cstdint>

// Running statistics of one measurement across acquisitions.
class measStats {
 public:
  measStats() noexcept { reset(); }
  virtual ~measStats() = default;

  // Updates min, max, the sums and the count with x (a NaN leaves min and max alone).
  virtual void add(double x) noexcept;
  // Mean (0 without values), sample standard deviation (0 below 2 values or when the
  // variance sum is not positive), minimum, maximum and count.
  virtual void get(double* mean, double* stdev, double* minimum, double* maximum,
                   uint32_t* count) const noexcept;
  // Back to no values: min the largest double, max its negative.
  virtual void reset() noexcept;
  virtual uint32_t count() const noexcept { return valueCount; }

  uint32_t valueCount = 0;
  double sum = 0.0;
  double sumOfSquares = 0.0;
  double min = 0.0;
  double max = 0.0;
};
