// The values and codes that the driver's public header names are the ones the product uses:
// each name is pinned to the product's own constant, so that the two cannot drift apart.
#include <gtest/gtest.h>

#include <string>

#include "measurements/measIds.h"
#include "support/iviengine/IviEngineTypes.h"
#include "wavex4410.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexCommon/ExportFrame.h"
#include "wavexSDI/utilities/DriverErrors.h"
#include "zusdo/types/Enumerations.h"
#include "zuslid/SlidErrors.h"

namespace {

// Acquisition, vertical and trigger settings.
static_assert(WAVEX_VAL_NORMAL == zusdo::kAcquisitionTypeNormal);
// Each assert is checked at compile time, so a header value that drifts from its product constant
// stops this test from building.
static_assert(WAVEX_VAL_FLEXRES == zusdo::kAcquisitionTypeFlexRes);
static_assert(WAVEX_VAL_DDC == zusdo::kAcquisitionTypeDdc);
// DDC is pinned to constants in two product tables, so those two tables must also agree with each
// other.
static_assert(WAVEX_VAL_DDC == wavexcommon::kAcquisitionTypeDdc);
// One header value serves both vertical and trigger coupling, so AC must carry the same number in
// both product enumerations. DC is pinned the same way below.
static_assert(WAVEX_VAL_AC == zusdo::kVerticalCouplingAc && WAVEX_VAL_AC == zusdo::kTriggerCouplingAc);
static_assert(WAVEX_VAL_DC == zusdo::kVerticalCouplingDc && WAVEX_VAL_DC == zusdo::kTriggerCouplingDc);
// Ground is pinned only as a vertical coupling.
static_assert(WAVEX_VAL_GND == zusdo::kVerticalCouplingGround);
// The reject couplings are pinned only as trigger couplings.
static_assert(WAVEX_VAL_HF_REJECT == zusdo::kTriggerCouplingHfReject);
static_assert(WAVEX_VAL_LF_REJECT == zusdo::kTriggerCouplingLfReject);
static_assert(WAVEX_VAL_AC_PLUS_HF_REJECT == zusdo::kTriggerCouplingAcPlusHfReject);
// Every trigger type the header names is pinned to the product's trigger type enumeration.
static_assert(WAVEX_VAL_EDGE_TRIGGER == zusdo::kTriggerTypeEdge);
static_assert(WAVEX_VAL_WIDTH_TRIGGER == zusdo::kTriggerTypeWidth);
static_assert(WAVEX_VAL_RUNT_TRIGGER == zusdo::kTriggerTypeRunt);
static_assert(WAVEX_VAL_GLITCH_TRIGGER == zusdo::kTriggerTypeGlitch);
// The header calls it a TV trigger and the product calls it video. The names differ, but the
// values must match.
static_assert(WAVEX_VAL_TV_TRIGGER == zusdo::kTriggerTypeVideo);
static_assert(WAVEX_VAL_IMMEDIATE_TRIGGER == zusdo::kTriggerTypeImmediate);
// Immediate and software triggers are pinned twice, to the trigger type enumeration and to the
// common constants.
static_assert(WAVEX_VAL_IMMEDIATE_TRIGGER == wavexcommon::kTriggerImmediate);
static_assert(WAVEX_VAL_HYSTERESIS_TRIGGER == zusdo::kTriggerTypeHysteresis);
static_assert(WAVEX_VAL_DIGITAL_TRIGGER == zusdo::kTriggerTypeDigital);
static_assert(WAVEX_VAL_WINDOW_TRIGGER == zusdo::kTriggerTypeWindow);
static_assert(WAVEX_VAL_SOFTWARE_TRIGGER == zusdo::kTriggerTypeSoftware);
static_assert(WAVEX_VAL_SOFTWARE_TRIGGER == wavexcommon::kTriggerSoftware);
static_assert(WAVEX_VAL_NEGATIVE == zusdo::kTriggerSlopeNegative);
static_assert(WAVEX_VAL_POSITIVE == zusdo::kTriggerSlopePositive);
// Pins the status values that AcquisitionStatus reports.
static_assert(WAVEX_VAL_ACQ_IN_PROGRESS == zusdo::kAcquisitionStatusInProgress);
static_assert(WAVEX_VAL_ACQ_COMPLETE == zusdo::kAcquisitionStatusComplete);
static_assert(WAVEX_VAL_REAL_TIME == zusdo::kSampleModeRealTime);

// Measurement functions.
static_assert(WAVEX_VAL_RISE_TIME == measIds::kRiseTime);
// Every measurement function the header names is pinned to its id in the measurement table. A new
// header name needs an assert here to be covered.
static_assert(WAVEX_VAL_FALL_TIME == measIds::kFallTime);
static_assert(WAVEX_VAL_FREQUENCY == measIds::kFrequency);
static_assert(WAVEX_VAL_PERIOD == measIds::kPeriod);
static_assert(WAVEX_VAL_VOLTAGE_RMS == measIds::kVoltageRms);
static_assert(WAVEX_VAL_VOLTAGE_PEAK_TO_PEAK == measIds::kVoltagePeakToPeak);
static_assert(WAVEX_VAL_VOLTAGE_MAX == measIds::kVoltageMax);
static_assert(WAVEX_VAL_VOLTAGE_MIN == measIds::kVoltageMin);
static_assert(WAVEX_VAL_VOLTAGE_HIGH == measIds::kVoltageHigh);
static_assert(WAVEX_VAL_VOLTAGE_LOW == measIds::kVoltageLow);
static_assert(WAVEX_VAL_VOLTAGE_AVERAGE == measIds::kVoltageAverage);
// The header abbreviates NEG and POS, while the product spells out Negative and Positive.
static_assert(WAVEX_VAL_WIDTH_NEG == measIds::kWidthNegative);
static_assert(WAVEX_VAL_WIDTH_POS == measIds::kWidthPositive);
static_assert(WAVEX_VAL_DUTY_CYCLE_NEG == measIds::kDutyCycleNegative);
static_assert(WAVEX_VAL_DUTY_CYCLE_POS == measIds::kDutyCyclePositive);
static_assert(WAVEX_VAL_AMPLITUDE == measIds::kAmplitude);
static_assert(WAVEX_VAL_VOLTAGE_CYCLE_RMS == measIds::kVoltageCycleRms);
static_assert(WAVEX_VAL_VOLTAGE_CYCLE_AVERAGE == measIds::kVoltageCycleAverage);
static_assert(WAVEX_VAL_OVERSHOOT == measIds::kOvershoot);
static_assert(WAVEX_VAL_PRESHOOT == measIds::kPreshoot);
static_assert(WAVEX_VAL_LOW_REF_VOLTS == measIds::kLowRefVolts);
static_assert(WAVEX_VAL_MID_REF_VOLTS == measIds::kMidRefVolts);
static_assert(WAVEX_VAL_HIGH_REF_VOLTS == measIds::kHighRefVolts);
static_assert(WAVEX_VAL_AREA == measIds::kArea);
static_assert(WAVEX_VAL_CYCLE_AREA == measIds::kCycleArea);
static_assert(WAVEX_VAL_INTEGRAL == measIds::kIntegral);
static_assert(WAVEX_VAL_VOLTAGE_BASE == measIds::kVoltageBase);
static_assert(WAVEX_VAL_VOLTAGE_TOP == measIds::kVoltageTop);
static_assert(WAVEX_VAL_FFT_FREQUENCY == measIds::kFftFrequency);
static_assert(WAVEX_VAL_FFT_AMPLITUDE == measIds::kFftAmplitude);
static_assert(WAVEX_VAL_RISE_SLEW_RATE == measIds::kRiseSlewRate);
static_assert(WAVEX_VAL_FALL_SLEW_RATE == measIds::kFallSlewRate);
static_assert(WAVEX_VAL_AC_ESTIMATE == measIds::kAcEstimate);
static_assert(WAVEX_VAL_DC_ESTIMATE == measIds::kDcEstimate);
static_assert(WAVEX_VAL_TIME_DELAY == measIds::kTimeDelay);
static_assert(WAVEX_VAL_AVERAGE_PERIOD == measIds::kAveragePeriod);
static_assert(WAVEX_VAL_AVERAGE_FREQUENCY == measIds::kAverageFrequency);
static_assert(WAVEX_VAL_VOLTAGE_BASE_TO_TOP == measIds::kVoltageBaseToTop);
static_assert(WAVEX_VAL_PHASE_DELAY == measIds::kPhaseDelay);
// For voltage histograms the header writes 1_SIGMA and similar names, which the product spells
// OneSigma and similar.
static_assert(WAVEX_VAL_VOLTAGE_HISTOGRAM_MEAN == measIds::kVoltageHistogramMean);
static_assert(WAVEX_VAL_VOLTAGE_HISTOGRAM_STDEV == measIds::kVoltageHistogramStdev);
static_assert(WAVEX_VAL_VOLTAGE_HISTOGRAM_MAX_TO_MIN == measIds::kVoltageHistogramMaxToMin);
static_assert(WAVEX_VAL_VOLTAGE_HISTOGRAM_MEDIAN == measIds::kVoltageHistogramMedian);
static_assert(WAVEX_VAL_VOLTAGE_HISTOGRAM_HITS == measIds::kVoltageHistogramHits);
static_assert(WAVEX_VAL_VOLTAGE_HISTOGRAM_MAX == measIds::kVoltageHistogramMax);
static_assert(WAVEX_VAL_VOLTAGE_HISTOGRAM_MIN == measIds::kVoltageHistogramMin);
static_assert(WAVEX_VAL_VOLTAGE_HISTOGRAM_1_SIGMA == measIds::kVoltageHistogramOneSigma);
static_assert(WAVEX_VAL_VOLTAGE_HISTOGRAM_2_SIGMA == measIds::kVoltageHistogramTwoSigma);
static_assert(WAVEX_VAL_VOLTAGE_HISTOGRAM_3_SIGMA == measIds::kVoltageHistogramThreeSigma);
static_assert(WAVEX_VAL_VOLTAGE_HISTOGRAM_MODE == measIds::kVoltageHistogramMode);
static_assert(WAVEX_VAL_VOLTAGE_HISTOGRAM_NEW_HITS == measIds::kVoltageHistogramNewHits);
// The time histogram names mirror the voltage histogram names above, one for one.
static_assert(WAVEX_VAL_TIME_HISTOGRAM_MEAN == measIds::kTimeHistogramMean);
static_assert(WAVEX_VAL_TIME_HISTOGRAM_STDEV == measIds::kTimeHistogramStdev);
static_assert(WAVEX_VAL_TIME_HISTOGRAM_MAX_TO_MIN == measIds::kTimeHistogramMaxToMin);
static_assert(WAVEX_VAL_TIME_HISTOGRAM_MEDIAN == measIds::kTimeHistogramMedian);
static_assert(WAVEX_VAL_TIME_HISTOGRAM_HITS == measIds::kTimeHistogramHits);
static_assert(WAVEX_VAL_TIME_HISTOGRAM_MAX == measIds::kTimeHistogramMax);
static_assert(WAVEX_VAL_TIME_HISTOGRAM_MIN == measIds::kTimeHistogramMin);
static_assert(WAVEX_VAL_TIME_HISTOGRAM_1_SIGMA == measIds::kTimeHistogramOneSigma);
static_assert(WAVEX_VAL_TIME_HISTOGRAM_2_SIGMA == measIds::kTimeHistogramTwoSigma);
static_assert(WAVEX_VAL_TIME_HISTOGRAM_3_SIGMA == measIds::kTimeHistogramThreeSigma);
static_assert(WAVEX_VAL_TIME_HISTOGRAM_MODE == measIds::kTimeHistogramMode);
static_assert(WAVEX_VAL_TIME_HISTOGRAM_NEW_HITS == measIds::kTimeHistogramNewHits);
// The names from here on include windows, filters and channel arithmetic, and each still needs its
// own id.
static_assert(WAVEX_VAL_PROCESSED_WAVEFORM == measIds::kProcessedWaveform);
static_assert(WAVEX_VAL_LAST_ACQ_HISTOGRAM == measIds::kLastAcqHistogram);
static_assert(WAVEX_VAL_PHASE_SPECTRUM == measIds::kPhaseSpectrum);
static_assert(WAVEX_VAL_AMPLITUDE_SPECTRUM == measIds::kAmplitudeSpectrum);
static_assert(WAVEX_VAL_MULTI_ACQ_VOLTAGE_HISTOGRAM == measIds::kMultiAcqVoltageHistogram);
static_assert(WAVEX_VAL_MULTI_ACQ_TIME_HISTOGRAM == measIds::kMultiAcqTimeHistogram);
static_assert(WAVEX_VAL_ARRAY_INTEGRAL == measIds::kArrayIntegral);
static_assert(WAVEX_VAL_DERIVATIVE == measIds::kDerivative);
static_assert(WAVEX_VAL_INVERSE == measIds::kInverse);
static_assert(WAVEX_VAL_HANNING_WINDOW == measIds::kHanningWindow);
static_assert(WAVEX_VAL_FLAT_TOP_WINDOW == measIds::kFlatTopWindow);
static_assert(WAVEX_VAL_POLYNOMIAL_INTERPOLATION == measIds::kPolynomialInterpolation);
static_assert(WAVEX_VAL_MULTIPLY_CHANNELS == measIds::kMultiplyChannels);
static_assert(WAVEX_VAL_ADD_CHANNELS == measIds::kAddChannels);
static_assert(WAVEX_VAL_SUBTRACT_CHANNELS == measIds::kSubtractChannels);
static_assert(WAVEX_VAL_DIVIDE_CHANNELS == measIds::kDivideChannels);
static_assert(WAVEX_VAL_MULTI_ACQ_AVERAGE == measIds::kMultiAcqAverage);
static_assert(WAVEX_VAL_BUTTERWORTH_FILTER == measIds::kButterworthFilter);
static_assert(WAVEX_VAL_CHEBYSHEV_FILTER == measIds::kChebyshevFilter);
static_assert(WAVEX_VAL_AMPLITUDE_SPECTRUM_DB == measIds::kAmplitudeSpectrumDb);
static_assert(WAVEX_VAL_HAMMING_WINDOW == measIds::kHammingWindow);
static_assert(WAVEX_VAL_WINDOWED_FIR_FILTER == measIds::kWindowedFirFilter);
static_assert(WAVEX_VAL_BESSEL_FILTER == measIds::kBesselFilter);
static_assert(WAVEX_VAL_TRIANGLE_WINDOW == measIds::kTriangleWindow);
static_assert(WAVEX_VAL_BLACKMAN_WINDOW == measIds::kBlackmanWindow);
static_assert(WAVEX_VAL_ARRAY_OFFSET == measIds::kArrayOffset);
// Array gain has a valid id here even though FetchMeasurement refuses it.
static_assert(WAVEX_VAL_ARRAY_GAIN == measIds::kArrayGain);
static_assert(WAVEX_VAL_IMPULSE == measIds::kImpulse);
// The all-measurements value is pinned to a constant outside the measIds scope and without the k
// prefix.
static_assert(WAVEX_VAL_ALL_MEASUREMENTS == measAllFunctions);

// Status codes.
static_assert(WAVEX_ERROR_ACCESSORY_MODEL == wavexsdi::kErrorNotTheAccessory);
// Every status code the header names is pinned to the constant of the product layer that raises
// it.
static_assert(WAVEX_ERROR_ATTRIBUTE_NOT_FOUND == wavexcommon::kErrorAttributeNotFound);
static_assert(WAVEX_ERROR_INVALID_PARAMETER == wavexsdi::kErrorInvalidParameter);
// Invalid parameter and the common null-pointer error share one number, so a caller sees both as
// the same code.
static_assert(WAVEX_ERROR_INVALID_PARAMETER == wavexcommon::kErrorNullPointer);
static_assert(WAVEX_ERROR_INVALID_VALUE == zuivi::kErrorInvalidValue);
// Function not supported is pinned to two product constants, which must therefore agree.
static_assert(WAVEX_ERROR_FUNCTION_NOT_SUPPORTED == zuivi::kErrorFunctionNotSupported);
static_assert(WAVEX_ERROR_FUNCTION_NOT_SUPPORTED == wavexcommon::kErrorNotSupported);
static_assert(WAVEX_ERROR_ATTRIBUTE_NOT_SUPPORTED == zuivi::kErrorAttributeNotSupported);
// The unknown channel name code must agree across two product error tables.
static_assert(WAVEX_ERROR_UNKNOWN_CHANNEL_NAME == zuivi::kErrorUnknownChannelName);
static_assert(WAVEX_ERROR_UNKNOWN_CHANNEL_NAME == zuslid::ivierrors::ERR_UNKNOWN_CHANNEL_NAME);
static_assert(WAVEX_ERROR_DUPLICATE_CHANNEL == zuslid::ivierrors::ERR_DUPLICATE_CHANNEL_STRING);
static_assert(WAVEX_ERROR_BAD_OPTION_VALUE == zuslid::ivierrors::ERR_BAD_OPTION_VALUE);
static_assert(WAVEX_ERROR_CHANNEL_INDEX == wavexsdi::kErrorChannelIndex);
static_assert(WAVEX_ERROR_BAD_CHANNEL_LIST == zuslid::ivierrors::ERR_BAD_CHANNEL_NAME);
// The header's null pointer code is distinct from invalid parameter and matches the null-output
// error.
static_assert(WAVEX_ERROR_NULL_POINTER == wavexsdi::kErrorNullOutput);
static_assert(WAVEX_ERROR_VALUE_TOO_LONG == wavexsdi::kErrorValueTooLong);
static_assert(WAVEX_ERROR_SIMULATION_STATE == wavexsdi::kErrorSimulationState);
// Invalid session is pinned to the common constant and to the invalid session handle error, which
// must agree.
static_assert(WAVEX_ERROR_INVALID_SESSION == wavexcommon::kErrorInvalidSession);
static_assert(WAVEX_ERROR_INVALID_SESSION == zuivi::kErrorInvalidSessionHandle);
static_assert(WAVEX_ERROR_CHANNEL_NOT_ENABLED == wavexsdi::kErrorChannelNotEnabled);
static_assert(WAVEX_ERROR_MEASUREMENT_FAILED == wavexsdi::kErrorMeasurementFailed);
static_assert(WAVEX_ERROR_MAX_TIME_EXCEEDED == wavexsdi::kErrorMaxTimeExceeded);
static_assert(WAVEX_ERROR_INTERNAL == wavexsdi::kErrorInternal);
static_assert(WAVEX_ERROR_INVALID_MEASUREMENT_FUNCTION == wavexsdi::kErrorMeasurementFunction);
static_assert(WAVEX_ERROR_MEASUREMENT_FETCH_POSITION == wavexsdi::kErrorFetchPosition);
static_assert(WAVEX_ERROR_WAVEFORM_DATA_TYPE == wavexsdi::kErrorWaveformDataType);
static_assert(WAVEX_ERROR_VALUES_DIFFER == wavexsdi::kErrorValuesDiffer);
static_assert(WAVEX_ERROR_ONE_WAVEFORM_ONLY == wavexcommon::kErrorOneWaveformOnly);
static_assert(WAVEX_ERROR_HOLDOFF_AND_DELAY == wavexsdi::kErrorHoldoffAndDelay);
// The header's device-in-use code is the product's device-reserved error.
static_assert(WAVEX_ERROR_DEVICE_IN_USE == zuslid::kErrorDeviceReserved);
static_assert(WAVEX_ERROR_MODEL_NOT_FOUND == wavexsdi::kErrorModelNotFound);
static_assert(WAVEX_ERROR_SINGLE_WAVEFORM_FETCH == wavexsdi::kErrorSingleWaveformFetch);
// The header's accessory-not-served code is pinned to the product constant named for a scope that
// cannot serve.
static_assert(WAVEX_ERROR_ACCESSORY_NOT_SERVED == wavexsdi::kErrorScopeCannotServe);
static_assert(WAVEX_ERROR_DIGITAL_IMMEDIATE == wavexsdi::kErrorDigitalImmediate);
static_assert(WAVEX_ERROR_CONFIGURATION_LISTS == wavexsdi::kErrorConfigurationLists);
// Unknown device name is pinned to the device-entry-not-found constant in the nested namespace.
static_assert(WAVEX_ERROR_UNKNOWN_DEVICE_NAME == zuslid::zumxl::kErrorDeviceEntryNotFound);
static_assert(WAVEX_ERROR_BITFILE_NOT_FOUND == wavexsdi::kErrorBitfileNotFound);
static_assert(WAVEX_ERROR_RESOURCE_NOT_FOUND == wavexsdi::kErrorResourceNotFound);
static_assert(WAVEX_ERROR_OUT_OF_MEMORY == wavexsdi::kErrorOutOfMemory);
// The only warning the header names is pinned like the errors.
static_assert(WAVEX_WARN_NO_SIGNAL == wavexsdi::kWarningNoSignal);

// Every code that the header names has a description of its own in each language.
TEST(PublicHeader, EveryNamedCodeIsDescribed) {
  // Lists the same 36 codes as the status asserts above, in the same order. A new header code must
  // be added here too, or its description is never checked.
  const ViStatus codes[] = {
      WAVEX_ERROR_ACCESSORY_MODEL,
      WAVEX_ERROR_ATTRIBUTE_NOT_FOUND,
      WAVEX_ERROR_INVALID_PARAMETER,
      WAVEX_ERROR_INVALID_VALUE,
      WAVEX_ERROR_FUNCTION_NOT_SUPPORTED,
      WAVEX_ERROR_ATTRIBUTE_NOT_SUPPORTED,
      WAVEX_ERROR_UNKNOWN_CHANNEL_NAME,
      WAVEX_ERROR_DUPLICATE_CHANNEL,
      WAVEX_ERROR_BAD_OPTION_VALUE,
      WAVEX_ERROR_CHANNEL_INDEX,
      WAVEX_ERROR_BAD_CHANNEL_LIST,
      WAVEX_ERROR_NULL_POINTER,
      WAVEX_ERROR_VALUE_TOO_LONG,
      WAVEX_ERROR_SIMULATION_STATE,
      WAVEX_ERROR_INVALID_SESSION,
      WAVEX_ERROR_CHANNEL_NOT_ENABLED,
      WAVEX_ERROR_MEASUREMENT_FAILED,
      WAVEX_ERROR_MAX_TIME_EXCEEDED,
      WAVEX_ERROR_INTERNAL,
      WAVEX_ERROR_INVALID_MEASUREMENT_FUNCTION,
      WAVEX_ERROR_MEASUREMENT_FETCH_POSITION,
      WAVEX_ERROR_WAVEFORM_DATA_TYPE,
      WAVEX_ERROR_VALUES_DIFFER,
      WAVEX_ERROR_ONE_WAVEFORM_ONLY,
      WAVEX_ERROR_HOLDOFF_AND_DELAY,
      WAVEX_ERROR_DEVICE_IN_USE,
      WAVEX_ERROR_MODEL_NOT_FOUND,
      WAVEX_ERROR_SINGLE_WAVEFORM_FETCH,
      WAVEX_ERROR_ACCESSORY_NOT_SERVED,
      WAVEX_ERROR_DIGITAL_IMMEDIATE,
      WAVEX_ERROR_CONFIGURATION_LISTS,
      WAVEX_ERROR_UNKNOWN_DEVICE_NAME,
      WAVEX_ERROR_BITFILE_NOT_FOUND,
      WAVEX_ERROR_RESOURCE_NOT_FOUND,
      WAVEX_ERROR_OUT_OF_MEMORY,
      WAVEX_WARN_NO_SIGNAL,
  };
  // Checks six language numbers, 0 through 5.
  for (ViInt32 language = 0; language < 6; ++language) {
    char unknown[256] = "";
    // The message for a fixed code outside the list serves as the fallback text. Its return value
    // is not checked.
    wavex4410_GetErrorMessageWithLanguage(0, static_cast<ViStatus>(0xBFFA7FFFu), sizeof unknown, unknown,
                                          language);
    for (const ViStatus code : codes) {
      // Tags each failure in this iteration with the code in hex and the language.
      SCOPED_TRACE(::testing::Message() << "code " << std::hex << code << ", language " << language);
      char text[1024] = "";
      // A code passes only if the call succeeds, the text differs from the fallback, and the text
      // is non-empty. This shows each code has a description of its own.
      EXPECT_EQ(wavex4410_GetErrorMessageWithLanguage(0, code, sizeof text, text, language), 0);
      EXPECT_NE(std::string(text), unknown);
      EXPECT_NE(text[0], '\0');
    }
  }
  // Clears any error info that the message calls may have left on handle 0.
  Ivi_ClearErrorInfo(0);
}

}  // namespace
