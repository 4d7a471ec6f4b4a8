/*
 * Gives a channel's measurement parameters their default values, compares two records field by
 * field, copies one by plain assignment, and checks a record for values the measurements cannot
 * use. validate stops at the first failed check, so the order of the checks decides which status a
 * record with several faults reports.
 */
#include "measurements/measSettings.h"

#include <initializer_list>

// These defaults pass validate: 10/50/90 in percent units, method 2, nonzero filter order, taps
// and interpolation order, filter type 0, sampling factor 5, transient 20 percent and histogram
// sizes of 256.
void measSettings::setDefaults() noexcept {
  lowRef = 10;
  midRef = 50;
  highRef = 90;
  percentageMethod = 2;
  refLevelUnits = 1;
  hysteresis = 0.001;
  otherChannel = nullptr;
  lastAcqHistogramSize = 256;
  keepStats = 1;
  voltageHistogramSize = 256;
  voltageHistogramLowVolts = -10;
  voltageHistogramHighVolts = 10;
  timeHistogramSize = 256;
  timeHistogramLowTime = -0.0005;
  timeHistogramHighTime = 0.0005;
  timeHistogramLowVolts = -10;
  timeHistogramHighVolts = 10;
  polynomialInterpolationOrder = 1;
  interpolationSamplingFactor = 5;
  filterCutoffFreq = 500000;
  filterCenterFreq = 500000;
  filterWidth = 100000;
  filterRipple = 0.1;
  filterTransientWaveformPercent = 20;
  filterType = 0;
  filterOrder = 2;
  filterTaps = 25;
  firFilterWindow = 0;
  arrayOffset = 0;
  arrayGain = 1;
}

// otherChannel is compared by address, so two records match only when they point at the same
// channel object.
bool measSettings::equals(const measSettings& o) const noexcept {
  return lowRef == o.lowRef && midRef == o.midRef && highRef == o.highRef &&
         percentageMethod == o.percentageMethod && refLevelUnits == o.refLevelUnits &&
         hysteresis == o.hysteresis && otherChannel == o.otherChannel &&
         lastAcqHistogramSize == o.lastAcqHistogramSize && keepStats == o.keepStats &&
         voltageHistogramSize == o.voltageHistogramSize &&
         voltageHistogramLowVolts == o.voltageHistogramLowVolts &&
         voltageHistogramHighVolts == o.voltageHistogramHighVolts &&
         timeHistogramSize == o.timeHistogramSize && timeHistogramLowTime == o.timeHistogramLowTime &&
         timeHistogramHighTime == o.timeHistogramHighTime &&
         timeHistogramLowVolts == o.timeHistogramLowVolts &&
         timeHistogramHighVolts == o.timeHistogramHighVolts &&
         polynomialInterpolationOrder == o.polynomialInterpolationOrder &&
         interpolationSamplingFactor == o.interpolationSamplingFactor &&
         filterCutoffFreq == o.filterCutoffFreq && filterCenterFreq == o.filterCenterFreq &&
         filterWidth == o.filterWidth && filterRipple == o.filterRipple &&
         filterTransientWaveformPercent == o.filterTransientWaveformPercent && filterType == o.filterType &&
         filterOrder == o.filterOrder && filterTaps == o.filterTaps && firFilterWindow == o.firFilterWindow &&
         arrayOffset == o.arrayOffset && arrayGain == o.arrayGain;
}

// Plain assignment copies the otherChannel pointer, not the channel behind it.
void measSettings::copyFrom(const measSettings& source) noexcept { *this = source; }

measStatus measSettings::validate() const noexcept {
  // The 0..100 range applies only to percent units. Levels in volts may take any value, but every
  // unit still needs low <= mid <= high. For example, percent with 10/50/120 fails here, while the
  // same numbers in volts pass.
  if (refLevelUnits == 1) {
    for (double level : {lowRef, midRef, highRef}) {
      if (level < 0 || level > 100) return measBadRefLevels;
    }
  }
  if (lowRef > midRef || midRef > highRef) return measBadRefLevels;
  if (filterOrder == 0) return measBadFilterOrder;
  if (polynomialInterpolationOrder == 0) return measBadInterpolationOrder;
  // The fields are unsigned, so no setting can be negative and only upper bounds are tested.
  if (filterType > 3) return measBadFilterType;
  if (filterTaps == 0) return measBadFilterTaps;
  // Zero and negative factors fail.
  if (interpolationSamplingFactor <= 0) return measBadSamplingFactor;
  // The range is [0, 100), so 100 itself fails.
  if (filterTransientWaveformPercent < 0 || filterTransientWaveformPercent >= 100)
    return measBadTransientPercent;
  if (percentageMethod > 2) return measBadPercentageMethod;
  // Units above 1 skip the range check at the top and are caught only here. A record with units 2
  // and misordered levels therefore reports measBadRefLevels first.
  if (refLevelUnits > 1) return measBadRefLevelUnits;
  if (lastAcqHistogramSize == 0 || voltageHistogramSize == 0 || timeHistogramSize == 0)
    return measBadHistogramSize;
  return measOk;
}
