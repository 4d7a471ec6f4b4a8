#pragma once

#include <cstdint>
#include <memory>

#include "measurements/baseMeas.h"

// Nodes that yield voltage levels and quantities derived from them. Times are relative to
// the first sample; dx is the sample interval.

// Maximum (6); one pass finds both extremes and hands the minimum to role 7.
class measVoltageMax : public baseMeas {
 public:
  virtual void findExtremes(const double* samples, uint32_t count, double* smallest,
                            double* largest) noexcept;
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Minimum (7); hands the maximum to role 6.
class measVoltageMin : public measVoltageMax {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Role 62 minus role 63: peak to peak (5), amplitude (15), top minus base (1017).
class measDifference : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Last-acquisition voltage histogram (4001): `lastAcqHistogramSize` bins from the minimum to
// the maximum; the array's x increment is the bin width and its initial x the first bin's
// centre. Its value is the sample count.
class measHistogram : public baseArrayMeas {
 public:
  // Bin counts beyond this cannot be addressed with the spare doubles the counting needs.
  static constexpr uint32_t kMaxBins = UINT32_MAX - 16;

  uint32_t outputLength(uint32_t n) noexcept override;
  measStatus checkOutputLength(uint32_t n) noexcept override;
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
  double firstBinX() const noexcept { return array.initialX; }

  double lowEdge = 0.0;

 private:
  // Per-lane integer counts, so that runs of one bin do not serialise on one memory cell.
  std::unique_ptr<uint32_t[]> laneCounts_;
  uint64_t laneCountsSize_ = 0;
};

// Low level (9): the fullest bin of the lower 40 % of the histogram; hands it to the base
// (role 27) when that bin holds more than 5 % of the samples.
class measVoltageLo : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// High level (8): the fullest bin of the upper 40 %; hands it to the top (role 28).
class measVoltageHi : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Base (1006): the low level when its peak was significant, else the minimum.
class measVoltageBase : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Top (1007): the high level when its peak was significant, else the maximum.
class measVoltageTop : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Reference levels in volts (1000, 1001, 1002).
class measLowRefVolts : public baseMeas {
 public:
  // The level as is in volt units; in percent units, level % of the span that the
  // percentage method picks, above its bottom.
  virtual double refLevelToVolts(double level) noexcept;
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

class measMidRefVolts : public measLowRefVolts {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

class measHighRefVolts : public measLowRefVolts {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Mean (10).
class measVoltageAverage : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Root mean square (4).
class measVoltageRMS : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Area (1003): mean x record duration.
class measArea : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Integral (1005): composite Simpson rule, with a last trapezoid for an even count.
class measIntegral : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// DC estimate (1013): Hann-windowed mean.
class measDCEstimate : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// AC estimate (1012): Hann-windowed RMS about the DC estimate.
class measACEstimate : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};
