#pragma once

#include <cstdint>

#include "measurements/baseMeas.h"
#include "measurements/measArray.h"
#include "measurements/measRoutines.h"

// Spectra of the waveform, zero-padded to P, the smallest power of two not below the sample
// count: P/2 bins from 0 Hz in steps of 1 / (P dx).

// Amplitude spectrum (4003), RMS volts per bin; computing it fills the phase spectrum (role
// 30) as well. Its value is P.
class measAmpSpectrum : public baseArrayMeas {
 public:
  uint32_t outputLength(uint32_t n) noexcept override;
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;

 private:
  // The zero-padded copy of a waveform shorter than its transform, and the transform's tables,
  // kept for the next waveform of the same length.
  measArray work_;
  measKernels::FftTables tables_;
};

// Phase spectrum (4002), radians, unwrapped; filled by the amplitude spectrum (role 29).
class measPhaseSpectrum : public measAmpSpectrum {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Frequency of the largest bin above 0 Hz (1008); hands its amplitude to role 32.
class measFFTFrequency : public baseMeas {
 public:
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};

// Amplitude spectrum in dB relative to the peak amplitude (4019).
class measDbConversion : public baseMeas {
 public:
  uint32_t outputLength(uint32_t n) noexcept override;
  double compute(const double* v, uint32_t n, double dx, double x0) noexcept override;
};
