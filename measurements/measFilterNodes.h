#pragma once

#include <cstdint>

#include "measurements/baseMeas.h"
#include "measurements/measArray.h"

// Filters of the waveform by `filterType` (0 low-pass, 1 high-pass, 2 band-pass, 3
// band-stop) at fs = 1 / dx. Every run starts from zero state.

// Butterworth filter (4017). The recursive filters filter all N samples and drop the leading
// `filterTransientWaveformPercent` share; a smaller buffer takes the last samples, each
// labelled with its own time.
class measButterworthFilter : public baseMeas {
 public:
  uint32_t outputLength(uint32_t n) noexcept override;
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;

 protected:
  // Filters n samples into out (which may be v); the routine's code.
  virtual int32_t filter(const double* v, uint32_t n, double* out, double fs) noexcept;

 private:
  measArray scratch_;
};

// Chebyshev type I filter (4018) with `filterRipple` dB of pass-band ripple.
class measChebyshevFilter : public measButterworthFilter {
 protected:
  int32_t filter(const double* v, uint32_t n, double* out, double fs) noexcept override;
};

namespace measKernels {
struct BesselFilter;
}

// Bessel-type filter (4022). Its filter object is kept while the type and order stay, so that
// a processing step allocates nothing after the first acquisition; each design clears its state.
class measBesselFilter : public measButterworthFilter {
 public:
  ~measBesselFilter() override;

 protected:
  int32_t filter(const double* v, uint32_t n, double* out, double fs) noexcept override;

 private:
  measKernels::BesselFilter* object_ = nullptr;
};

// Windowed-sinc FIR filter of `filterTaps` coefficients and window `firFilterWindow` (4021):
// the N - T + 1 points where every tap lies on a sample, none when N < T; on a waveform that
// an impulse step of the processing chain made, the convolution from its start, which shows
// the coefficients.
class measFIRFilter : public baseMeas {
 public:
  uint32_t outputLength(uint32_t n) noexcept override;
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;

 private:
  measArray coefficients_;
};
