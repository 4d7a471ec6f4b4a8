/*
 * Names the numeric ids that select a measurement, grouped by thousands: 0 to 19 for the basic
 * scalars, the 1000s for further scalars, the 2000s and 3000s for statistics of the voltage and
 * time histograms, and the 4000s for array results. The histogram statistics share their offset
 * within each group, so 2000 + k and 3000 + k are the same statistic of the two histograms; the
 * histogram nodes' header calls them x000 and x007 on that basis. measLib.cpp also tests some of
 * these values as bare literals, so a renumbering has to be carried there too.
 */
#pragma once

#include "measurements/measStatus.h"

// The measurement ids by name: what each node of a channel's graph measures (measGraph.cpp builds
// one node per id). The driver's public header names the same ids for its callers.
namespace measIds {

// The basic scalar measurements.
inline constexpr measFunction kRiseTime = 0;
inline constexpr measFunction kFallTime = 1;
inline constexpr measFunction kFrequency = 2;
inline constexpr measFunction kPeriod = 3;
inline constexpr measFunction kVoltageRms = 4;
inline constexpr measFunction kVoltagePeakToPeak = 5;
inline constexpr measFunction kVoltageMax = 6;
inline constexpr measFunction kVoltageMin = 7;
inline constexpr measFunction kVoltageHigh = 8;
inline constexpr measFunction kVoltageLow = 9;
inline constexpr measFunction kVoltageAverage = 10;
inline constexpr measFunction kWidthNegative = 11;
inline constexpr measFunction kWidthPositive = 12;
inline constexpr measFunction kDutyCycleNegative = 13;
inline constexpr measFunction kDutyCyclePositive = 14;
inline constexpr measFunction kAmplitude = 15;
inline constexpr measFunction kVoltageCycleRms = 16;
inline constexpr measFunction kVoltageCycleAverage = 17;
inline constexpr measFunction kOvershoot = 18;
inline constexpr measFunction kPreshoot = 19;

// Further scalar measurements.
inline constexpr measFunction kLowRefVolts = 1000;
inline constexpr measFunction kMidRefVolts = 1001;
inline constexpr measFunction kHighRefVolts = 1002;
inline constexpr measFunction kArea = 1003;
inline constexpr measFunction kCycleArea = 1004;
inline constexpr measFunction kIntegral = 1005;
inline constexpr measFunction kVoltageBase = 1006;
inline constexpr measFunction kVoltageTop = 1007;
inline constexpr measFunction kFftFrequency = 1008;
inline constexpr measFunction kFftAmplitude = 1009;
inline constexpr measFunction kRiseSlewRate = 1010;
inline constexpr measFunction kFallSlewRate = 1011;
inline constexpr measFunction kAcEstimate = 1012;
inline constexpr measFunction kDcEstimate = 1013;
// Together with kPhaseDelay and kMultiplyChannels to kDivideChannels, these are the ids that
// measUsesOtherChannel reports as reading a second channel. checkOtherChannel refuses them when
// that channel is missing, is this one, or has two-channel steps of its own.
inline constexpr measFunction kTimeDelay = 1014;
inline constexpr measFunction kAveragePeriod = 1015;
inline constexpr measFunction kAverageFrequency = 1016;
inline constexpr measFunction kVoltageBaseToTop = 1017;
inline constexpr measFunction kPhaseDelay = 1018;

// Statistics of the voltage histogram over acquisitions.
inline constexpr measFunction kVoltageHistogramMean = 2000;
inline constexpr measFunction kVoltageHistogramStdev = 2001;
inline constexpr measFunction kVoltageHistogramMaxToMin = 2002;
inline constexpr measFunction kVoltageHistogramMedian = 2003;
inline constexpr measFunction kVoltageHistogramHits = 2004;
inline constexpr measFunction kVoltageHistogramMax = 2005;
inline constexpr measFunction kVoltageHistogramMin = 2006;
inline constexpr measFunction kVoltageHistogramOneSigma = 2007;
inline constexpr measFunction kVoltageHistogramTwoSigma = 2008;
inline constexpr measFunction kVoltageHistogramThreeSigma = 2009;
inline constexpr measFunction kVoltageHistogramMode = 2010;
// The number of samples the last waveform added to the accumulating histogram. The histogram node
// hands this value on under role 68 instead of counting again.
inline constexpr measFunction kVoltageHistogramNewHits = 2011;

// The same statistics of the time histogram.
inline constexpr measFunction kTimeHistogramMean = 3000;
inline constexpr measFunction kTimeHistogramStdev = 3001;
inline constexpr measFunction kTimeHistogramMaxToMin = 3002;
inline constexpr measFunction kTimeHistogramMedian = 3003;
inline constexpr measFunction kTimeHistogramHits = 3004;
inline constexpr measFunction kTimeHistogramMax = 3005;
inline constexpr measFunction kTimeHistogramMin = 3006;
inline constexpr measFunction kTimeHistogramOneSigma = 3007;
inline constexpr measFunction kTimeHistogramTwoSigma = 3008;
inline constexpr measFunction kTimeHistogramThreeSigma = 3009;
inline constexpr measFunction kTimeHistogramMode = 3010;
inline constexpr measFunction kTimeHistogramNewHits = 3011;

// Array measurements.
inline constexpr measFunction kProcessedWaveform = measProcessedWaveform;
// Covers one acquisition only, unlike 4004 and 4005, whose bins keep accumulating over
// acquisitions until their statistics are cleared.
inline constexpr measFunction kLastAcqHistogram = 4001;
inline constexpr measFunction kPhaseSpectrum = 4002;
inline constexpr measFunction kAmplitudeSpectrum = 4003;
// Built by measRunVoltageHistogram and measRunTimeHistogram; the 2000s and 3000s above are their
// statistics.
inline constexpr measFunction kMultiAcqVoltageHistogram = 4004;
inline constexpr measFunction kMultiAcqTimeHistogram = 4005;
inline constexpr measFunction kArrayIntegral = 4006;
inline constexpr measFunction kDerivative = 4007;
inline constexpr measFunction kInverse = 4008;
inline constexpr measFunction kHanningWindow = 4009;
inline constexpr measFunction kFlatTopWindow = 4010;
inline constexpr measFunction kPolynomialInterpolation = 4011;
// These four read the other channel. Adding one as a processing step sets the engine's two-channel
// flag, after which another engine refuses to use this one as its other channel.
inline constexpr measFunction kMultiplyChannels = 4012;
inline constexpr measFunction kAddChannels = 4013;
inline constexpr measFunction kSubtractChannels = 4014;
inline constexpr measFunction kDivideChannels = 4015;
inline constexpr measFunction kMultiAcqAverage = 4016;
inline constexpr measFunction kButterworthFilter = 4017;
inline constexpr measFunction kChebyshevFilter = 4018;
inline constexpr measFunction kAmplitudeSpectrumDb = 4019;
inline constexpr measFunction kHammingWindow = 4020;
inline constexpr measFunction kWindowedFirFilter = 4021;
inline constexpr measFunction kBesselFilter = 4022;
inline constexpr measFunction kTriangleWindow = 4023;
inline constexpr measFunction kBlackmanWindow = 4024;
inline constexpr measFunction kArrayOffset = 4025;
inline constexpr measFunction kArrayGain = 4026;
inline constexpr measFunction kImpulse = 4027;

}  // namespace measIds
