#include "zuZephralHLConfig/FilterConfiguration.h"

#include <cmath>
#include <map>
#include <utility>

#include "atat/ranges/DefaultComparison.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/json1.h"
#include "support/zuxlator/xlator.h"

namespace zuZephralHLConfig {

namespace {

bool tolerantlyEqual(double a, double b) noexcept {
  return atat::DefaultComparison<double>::compare(a, b) == 0;
}

// Bandwidth first, then rate, each compared tolerantly. Keys are never NaN: a NaN would be
// equivalent to every key.
struct KeyOrder {
  bool operator()(const std::pair<double, double>& a, const std::pair<double, double>& b) const noexcept {
    const std::int32_t byBandwidth = atat::DefaultComparison<double>::compare(a.first, b.first);
    if (byBandwidth != 0) return byBandwidth < 0;
    return atat::DefaultComparison<double>::compare(a.second, b.second) < 0;
  }
};

struct FilterRow {
  double cutoff;
  double windowWidth;
};

using FilterTable = std::map<std::pair<double, double>, FilterRow, KeyOrder>;

// A rate of 0 serves every rate that has no row of its own.
const FilterTable& filterTable() {
  static const FilterTable table{
      {{20e6, 0.0}, {27e6, 0.275}},
      {{40e6, 0.0}, {46e6, 0.28}},
      {{80e6, 0.0}, {85e6, 0.3}},
      {{80e6, 250e6}, {89e6, 0.3}},
  };
  return table;
}

// Filled while the library loads, so that no commit pays for it and no two threads race to.
[[maybe_unused]] const FilterTable& tableAtLoad = filterTable();

constexpr double kMaxSampleRate = 2.5e8;
constexpr double kMinSampleRate = 1.5e8;
constexpr double kRateGrid = 1e6;
// The design grid spans one sample rate.
constexpr int kGridPoints = 500;
constexpr int kCentreTap = 7;

[[noreturn]] void raise(std::int32_t code, const zuerr::ErrorConstantSite& site) {
  zuerr::Status status;
  if (status.setCodeWithConstant(code, site)) {
    zuxlator::json1::addTranslatorInfo(zuxlator::kDeviceApiXlatorName, &status);
  }
  throw zuerr::Exception(status);
}

}  // namespace

FilterConfiguration::FilterConfiguration(double bandwidth, double sampleRate) noexcept {
  const FilterTable& table = filterTable();
  FilterTable::const_iterator row = table.end();
  if (!std::isnan(bandwidth)) {
    if (!std::isnan(sampleRate)) row = table.find({bandwidth, sampleRate});
    if (row == table.end()) row = table.find({bandwidth, 0.0});
  }
  if (row == table.end()) {
    m_status = kFilterBandwidthNotSupported;
    return;
  }
  m_bandwidth = row->first.first;
  m_cutoff = row->second.cutoff;
  m_windowWidth = row->second.windowWidth;

  if (!(sampleRate <= kMaxSampleRate) && !tolerantlyEqual(sampleRate, kMaxSampleRate)) {
    m_status = kFilterSampleRateTooHigh;
    return;
  }
  if (sampleRate < kMinSampleRate && !tolerantlyEqual(sampleRate, kMinSampleRate)) {
    m_status = kFilterSampleRateTooLow;
    return;
  }
  // The nearest grid rate when the rate lies on the grid (within the tolerance), else the
  // grid rate below it.
  const double steps = (sampleRate - kMinSampleRate) / kRateGrid;
  double snapped = kMinSampleRate + std::round(steps) * kRateGrid;
  if (!tolerantlyEqual(snapped, sampleRate)) snapped = kMinSampleRate + std::floor(steps) * kRateGrid;
  m_sampleRate = snapped;
  m_status = m_cutoff >= snapped * 0.5 ? kFilterCutoffAboveNyquist : kFilterUsable;
}

double FilterConfiguration::getCutoffFrequency() const {
  if (m_status == kFilterBandwidthNotSupported) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "hsaiConfigErrors::kErrorInvalidValue"};
    raise(kErrorInvalidValue, site);
  }
  return m_cutoff;
}

std::vector<double> FilterConfiguration::getSupportedBandwidths() {
  std::vector<double> bandwidths;
  for (const auto& entry : filterTable()) {
    if (bandwidths.empty() || bandwidths.back() != entry.first.first) bandwidths.push_back(entry.first.first);
  }
  return bandwidths;
}

std::vector<double> designFirFilterCoefficients(const FilterConfiguration& configuration) {
  if (configuration.getStatus() != kFilterUsable) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "hsaiConfigErrors::kErrorInvalidValue"};
    raise(kErrorInvalidValue, site);
  }
  // A usable configuration has its cutoff below half the rate, so 1 <= n <= 250.
  const double cutoff = configuration.getCutoffFrequency();
  const int n =
      static_cast<int>(std::ceil(cutoff / (0.5 * configuration.getSampleRate()) * (kGridPoints / 2)));

  // The ideal low pass on the grid: the positive frequencies up to the cutoff, then n points
  // at the top of the grid for the negative ones.
  std::vector<double> response(kGridPoints, 0.0);
  for (int k = 0; k < n; ++k) response[k] = 1.0;
  for (int k = kGridPoints - n; k < kGridPoints; ++k) response[k] = 1.0;

  // Its real inverse transform, at the 15 points around time 0 (the last 7 of the period,
  // then the first 8).
  auto impulse = [&response](int j) {
    double sum = 0.0;
    for (int k = 0; k < kGridPoints; ++k) {
      sum +=
          response[k] * std::cos(2.0 * M_PI * static_cast<double>(k) * static_cast<double>(j) / kGridPoints);
    }
    return sum / kGridPoints;
  };
  std::vector<double> taps(kFirTapCount);
  for (int t = 0; t < static_cast<int>(kFirTapCount); ++t) {
    const int j = t < kCentreTap ? kGridPoints - kCentreTap + t : t - kCentreTap;
    taps[t] = impulse(j);
  }

  const double width = configuration.getWindowWidth() * static_cast<double>(kFirTapCount);
  double sum = 0.0;
  for (int t = 0; t < static_cast<int>(kFirTapCount); ++t) {
    const double offset = static_cast<double>(t - kCentreTap);
    taps[t] *= std::exp(-(offset * offset) / (2.0 * width * width));
    sum += taps[t];
  }
  if (sum == 0.0) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "zumxl::kErrorSoftwareFault"};
    raise(kErrorSoftwareFault, site);
  }
  for (double& tap : taps) tap /= sum;
  return taps;
}

}  // namespace zuZephralHLConfig
