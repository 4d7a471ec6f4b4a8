#pragma once

#include <cstdint>

#include "measurements/measStatus.h"

class measLib;

// Every parameter the measurements of one channel read. A plain value: the engine owns its
// current record, the graph its copy, each processing step the copy current when it was added.
class measSettings {
 public:
  measSettings() noexcept { setDefaults(); }

  void setDefaults() noexcept;
  // Field by field over all 30 fields; doubles by ordered equality, so a NaN never matches.
  bool equals(const measSettings& other) const noexcept;
  void copyFrom(const measSettings& source) noexcept;
  // measOk, or the status of the first failed check (8, 9, 11, 32, 35, 36, 39, 41, 42, 43).
  // A NaN passes every check.
  measStatus validate() const noexcept;

  double lowRef;
  double midRef;
  double highRef;
  uint32_t percentageMethod;  // 0 low-high, 1 min-max, 2 base-top
  uint32_t refLevelUnits;     // 0 volts, 1 percent
  double hysteresis;          // volts
  measLib* otherChannel;      // not owned
  uint32_t lastAcqHistogramSize;
  uint32_t keepStats;
  uint32_t voltageHistogramSize;
  double voltageHistogramLowVolts;
  double voltageHistogramHighVolts;
  uint32_t timeHistogramSize;
  double timeHistogramLowTime;
  double timeHistogramHighTime;
  double timeHistogramLowVolts;
  double timeHistogramHighVolts;
  uint32_t polynomialInterpolationOrder;
  double interpolationSamplingFactor;
  double filterCutoffFreq;
  double filterCenterFreq;
  double filterWidth;
  double filterRipple;
  double filterTransientWaveformPercent;
  uint32_t filterType;  // 0 lowpass, 1 highpass, 2 bandpass, 3 bandstop
  uint32_t filterOrder;
  uint32_t filterTaps;
  uint32_t firFilterWindow;
  double arrayOffset;
  double arrayGain;
};
