#pragma once

#include <cstdint>

// Measurement ids (`measFunction`): 0-19 basic scalars, 1000-1018 further scalars,
// 2000-2011 and 3000-3011 statistics of the voltage and time histograms, 4000-4027 arrays,
// 500 the internal node that runs the processing steps.
using measFunction = uint32_t;

// Status of every measurement operation; 0 is success.
using measStatus = uint32_t;

// Ids with a meaning of their own in requests.
constexpr measFunction measAllFunctions = 10000;      // every node, for clearing and invalidating
constexpr measFunction measProcessedWaveform = 4000;  // the waveform after the processing steps
constexpr measFunction measPreprocessFunction = 500;  // the node that applies the processing steps

enum : measStatus {
  measOk = 0,
  measTooFewCrossings = 1,
  measHistogramFlat = 2,
  measLevelsNotCrossed = 3,
  measNoMemory = 4,
  measBuildFailed = 5,
  measNoNode = 6,
  measNoWaveform = 7,
  measBadRefLevels = 8,
  measBadRefLevelUnits = 9,
  measBadXIncrement = 10,
  measBadPercentageMethod = 11,
  measNoCycle = 12,
  measStatsDisabled = 15,
  measTooFewHits = 16,
  measZeroEdgeTime = 20,
  measRecordTooShort = 21,
  measZeroPeakAmplitude = 26,
  measTooManySteps = 30,
  measNotPowerOfTwo = 31,
  measBadFilterOrder = 32,
  measBadFilterFrequency = 33,
  measBadFilterRipple = 34,
  measBadFilterType = 35,
  measBadFilterTaps = 36,
  measBadFilterCoefficients = 37,
  measNumericFailure = 38,
  measBadHistogramSize = 39,
  measNullOutput = 40,
  measBadInterpolationOrder = 41,
  measBadSamplingFactor = 42,
  measBadTransientPercent = 43,
  measBadHistogramLimits = 44,
  measBadFirWindow = 45,
  measOtherChannelUnusable = 46,
  measOtherChannelHasTwoChannelSteps = 47,
  measNotANumber = 48,
  measTooFewSamples = 49,
};
