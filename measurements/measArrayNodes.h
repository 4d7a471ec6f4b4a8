#pragma once

#include <cstdint>

#include "measurements/baseMeas.h"
#include "measurements/measArray.h"

// Array nodes write straight into the graph's output array (which a read points at the
// caller's buffer), never more than its capacity, and clear their own computed flag so that
// every read computes again. Their scalar value has no meaning.

// Runs the channel's processing steps (500), once per waveform and settings.
class doPreprocess : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// The processed waveform (4000).
class measPreprocessed : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// The waveform times a periodic window spanning the returned count (4009, 4010, 4020,
// 4023, 4024).
class measHanningWindow : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};
class measFlatTopWindow : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};
class measHammingWindow : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};
class measTriangleWindow : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};
class measBlackmanWindow : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Central difference over two intervals (4007): N - 2 points from x0 + dx, none for fewer
// than 3 samples.
class measDerivative : public baseMeas {
 public:
  uint32_t outputLength(uint32_t n) noexcept override;
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// 1 / v, 0 where v is 0 (4008).
class measInverse : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Running integral up to each inner sample (4006): N - 2 points from x0 + dx, none for
// fewer than 3 samples.
class measArrayIntegral : public baseMeas {
 public:
  uint32_t outputLength(uint32_t n) noexcept override;
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// The waveform plus the settings' `arrayOffset` (4025).
class measArrayOffset : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// The waveform times the settings' `arrayGain` (4026).
class measArrayGain : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// A unit impulse of N points at interval 1 from 0 (4027); marks the graph's impulse flag.
class measImpulse : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Element-wise arithmetic with the other channel's processed waveform (4012 to 4015), on
// this channel's timing; the other's samples beyond its end count as 0.
class measChannelArithmetic : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;

 protected:
  virtual double combine(double mine, double theirs) const noexcept = 0;

 private:
  measArray other_;
};
class measMultChannels : public measChannelArithmetic {
 protected:
  double combine(double a, double b) const noexcept override { return a * b; }
};
class measAddChannels : public measChannelArithmetic {
 protected:
  double combine(double a, double b) const noexcept override { return a + b; }
};
class measSubChannels : public measChannelArithmetic {
 protected:
  double combine(double a, double b) const noexcept override { return a - b; }
};
class measDivChannels : public measChannelArithmetic {
 protected:
  double combine(double a, double b) const noexcept override;
};

// Resampling by `interpolationSamplingFactor` with Neville polynomials of
// `polynomialInterpolationOrder` through neighbouring samples (4011).
class measPolyInterpolate : public baseMeas {
 public:
  uint32_t outputLength(uint32_t n) noexcept override;
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;

 private:
  measArray scratch_;
};

// Running average over acquisitions (4016); its value counts the waveforms averaged.
class measArrayAverage : public baseArrayMeas {
 public:
  // Averaging starts again with the next waveform.
  void clearStats() noexcept override;
  uint32_t outputLength(uint32_t n) noexcept override;
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;

 private:
  // The acquisition last averaged in, which changed settings must not average in again.
  uint64_t averagedAcquisition_ = 0;
};
