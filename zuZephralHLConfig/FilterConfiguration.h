// The anti-alias FIR filter of the digital correction: the cutoff and window for a bandwidth
// and sample rate, from a fixed table, and the 15 coefficients designed from them.
#ifndef ZUZEPHRALHLCONFIG_FILTERCONFIGURATION_H
#define ZUZEPHRALHLCONFIG_FILTERCONFIGURATION_H

#include <cstdint>
#include <vector>

#include "zuZephralHLConfig/DevCapsErrors.h"

namespace zuZephralHLConfig {

constexpr std::int32_t kErrorInvalidValue = static_cast<std::int32_t>(0xBFFA8306u);

// Number of taps of the filter.
constexpr std::size_t kFirTapCount = 15;

// Result of the look-up of a (bandwidth, sample rate) pair.
enum FilterStatus : std::int32_t {
  kFilterUsable = 1,
  kFilterBandwidthNotSupported = 2,
  kFilterSampleRateTooHigh = 3,  // also a NaN sample rate, which no row can serve
  kFilterSampleRateTooLow = 4,
  kFilterCutoffAboveNyquist = 5,  // the cutoff is not below half the snapped rate
};

class FilterConfiguration {
 public:
  // Looks the pair up. The rate is snapped down to the 1 MHz grid from 150 MHz; rates are
  // compared tolerantly (relative difference below 1e-12). Never fails: the outcome is the status.
  FilterConfiguration(double bandwidth, double sampleRate) noexcept;

  std::int32_t getStatus() const noexcept { return m_status; }
  // The row's cutoff (Hz); with status 2 (no row) refused with 0xBFFA8306.
  double getCutoffFrequency() const;
  // The row's bandwidth (Hz), 0 with status 2.
  double getBandwidth() const noexcept { return m_bandwidth; }
  // The snapped sample rate (Hz) with status 1 or 5, else 0.
  double getSampleRate() const noexcept { return m_sampleRate; }
  // The Gaussian window's width relative to the number of taps, 0 with status 2.
  double getWindowWidth() const noexcept { return m_windowWidth; }

  static double getMaxSampleRate() noexcept { return 2.5e8; }
  static double getMinSampleRate() noexcept { return 1.5e8; }
  // The distinct bandwidths of the table, ascending.
  static std::vector<double> getSupportedBandwidths();

 private:
  std::int32_t m_status = 0;
  double m_bandwidth = 0.0;
  double m_sampleRate = 0.0;
  double m_cutoff = 0.0;
  double m_windowWidth = 0.0;
};

// The 15 coefficients of a usable configuration (status 1), with unit gain at DC and
// symmetric about the eighth; any other status is refused with 0xBFFA8306, a zero sum of the
// windowed taps with 0xBFFA9178.
std::vector<double> designFirFilterCoefficients(const FilterConfiguration& configuration);

}  // namespace zuZephralHLConfig

#endif
