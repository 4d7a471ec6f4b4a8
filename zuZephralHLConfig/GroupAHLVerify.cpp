/*
 * Checks one channel's vertical settings and one clock configuration against the model's
 * capabilities, builds the ChannelSettings and ClockSettings records, and derives scaling and
 * digital-correction coefficients from the DC calibration. buildChannelSettings does the checks
 * and codes. verifyChannelSettings then calls the virtual hooks, which the base leaves at zero and
 * BrontalHLVerify fills from its calibration client. Both coefficient methods share
 * checkRangeAdjust. createGroupAHLVerify picks the subclass from the model code and the type of
 * the calibration client.
 */
#include "zuZephralHLConfig/GroupAHLVerify.h"

#include <cmath>

#include "zuGroupAUtilities/BasicType2EnumConversion.h"
#include "zuGroupAUtilities/RaiseMessage.h"
#include "zuZephralHLConfig/DevCapsErrors.h"

namespace zuZephralHLConfig {

namespace {

// Marked noreturn, so the code after a failed range check in a caller is never reached.
[[noreturn]] void raiseOffsetDacFault(const zuerr::ErrorConstantSite& site) {
  zuGroupAUtilities::raiseMessage(kErrorSoftwareFault, site, {""});
}

}  // namespace

GroupAHLVerifyBase::~GroupAHLVerifyBase() = default;

// The base has no attenuator DAC: the code stays 0 and attenuatorCalApplied keeps the false that
// buildChannelSettings set.
void GroupAHLVerifyBase::applyAttenuatorCalData(hsaiGroupA::ChannelSettings& settings) const {
  settings.attenuatorDacCode = 0;
}

// No offset calibration in the base: the DAC code is 0 and the requested offset comes back
// unchanged as the achieved one.
double GroupAHLVerifyBase::applyOffsetDacCalData(hsaiGroupA::ChannelSettings& settings,
                                                 double verticalOffset) const {
  settings.offsetDacCode = 0;
  return verticalOffset;
}

void GroupAHLVerifyBase::fillDODASettings(hsaiGroupA::ChannelSettings& settings) const {
  settings.dodaSettingA = 0;
  settings.dodaSettingB = 0;
  settings.dodaSettingC = 0;
}

hsaiGroupA::ChannelSettings GroupAHLVerifyBase::buildChannelSettings(std::uint32_t channel, std::uint32_t coupling,
                                                                     std::uint32_t impedance,
                                                                     double minimumBandwidth, double verticalRange,
                                                                     double verticalOffset,
                                                                     double sampleRate) const {
  // caps_ must be non-null; the factory builds a verifier only after reading a model code from a
  // non-null caps.
  const hsaiGroupA::GroupADevCaps& caps = *caps_;
  hsaiGroupA::ChannelSettings settings;
  // Each check throws on a bad value, so this order decides which error the caller sees first when
  // several values are wrong.
  settings.channel = caps.verifyChannel(channel);
  settings.coupling = static_cast<std::uint32_t>(caps.verifyCoupling(static_cast<std::int32_t>(coupling)));
  // The verified impedance, not the request, drives the bandwidth, range and offset checks below.
  const std::int32_t verifiedImpedance = caps.verifyImpedance(static_cast<std::int32_t>(impedance));
  settings.impedance = static_cast<std::uint32_t>(verifiedImpedance);
  const double bandwidth = caps.verifyMinimumBandwidth(minimumBandwidth, verifiedImpedance);
  settings.bandwidth = static_cast<std::uint32_t>(caps.selectBandwidthForMinimum(verifiedImpedance, bandwidth));
  const double range = caps.verifyVerticalRange(verticalRange, verifiedImpedance);
  // The verified range in volts is kept for the offset check, and the record stores the coerced
  // range code.
  settings.verticalRange = static_cast<std::uint32_t>(caps.coerceVerticalRange(range));
  // A check only. Its result is dropped, and the offset reaches the record through
  // applyOffsetDacCalData.
  caps.verifyVerticalOffset(verticalOffset, range, verifiedImpedance);
  settings.adcSampleRateSelect =
      static_cast<std::uint32_t>(hsaiGroupA::toSampleRateCalSelect(caps.coerceOnboardSampleClockRate(sampleRate)));
  fillDODASettings(settings);
  // Reset here so that only an override that really applies attenuator calibration marks the
  // record.
  settings.attenuatorCalApplied = false;
  return settings;
}

hsaiGroupA::ChannelSettings GroupAHLVerifyBase::verifyChannelSettings(std::uint32_t channel, std::uint32_t coupling,
                                                                      std::uint32_t impedance,
                                                                      double minimumBandwidth, double verticalRange,
                                                                      double verticalOffset,
                                                                      double sampleRate) const {
  hsaiGroupA::ChannelSettings settings = buildChannelSettings(channel, coupling, impedance, minimumBandwidth,
                                                              verticalRange, verticalOffset, sampleRate);
  // The hooks run on the finished record because the calibration clients look their values up from
  // its fields.
  applyAttenuatorCalData(settings);
  // The achieved offset it returns is not kept; only the offset-DAC code it writes into settings
  // leaves this method.
  applyOffsetDacCalData(settings, verticalOffset);
  return settings;
}

hsaiGroupA::ClockSettings GroupAHLVerifyBase::verifyClockSettings(std::uint32_t sampleClockSource,
                                                                  std::uint32_t referenceClockSource,
                                                                  std::uint32_t externalSampleClockSource,
                                                                  double sampleClockRate, double referenceClockRate,
                                                                  double externalSampleClockRate) const {
  const hsaiGroupA::GroupADevCaps& caps = *caps_;
  hsaiGroupA::ClockSettings settings;
  settings.sampleClockSource = sampleClockSource;
  // The default settling time; the free-running case below replaces it with the clock phase-DAC
  // settling time.
  settings.phaseDacSettlingTime = caps.getPhaseDacSettlingTime();
  const double maxSampleRate = caps.getMaxSampleRate();
  const double maxDataClockRate = caps.getMaxDataClockRate();
  // 0 is the onboard clock. Any other value takes the external branch, which sets no reference
  // clock or phase-DAC code.
  if (sampleClockSource == 0) {
    settings.referenceClockSource =
        static_cast<std::uint32_t>(caps.verifyReferenceClockSource(static_cast<std::int32_t>(referenceClockSource)));
    settings.sampleClockRate = caps.coerceOnboardSampleClockRate(sampleClockRate);
    settings.clockChipWord = caps.getClockChipWord();
    switch (settings.referenceClockSource) {
      // No reference clock, so the phase-DAC code comes from the timebase calibration instead of
      // the fixed reference code.
      case 0:
        settings.referenceClockRate = 0.0;
        settings.phaseDacCode = calData_->getTimebaseCalData();
        settings.clockWaitTime = caps.getFreeRunLockWaitTime();
        settings.phaseDacSettlingTime = caps.getClockPhaseDacSettlingTime();
        break;
      case 1:
      case 3:
        settings.referenceClockRate = caps.verifyReferenceClockRate(referenceClockRate);
        settings.phaseDacCode = caps.getReferencePhaseDacCode();
        settings.clockWaitTime = caps.getReferenceLockWaitTime();
        break;
      case 2:
        // The PXI clock runs at 10 MHz whatever was asked.
        settings.referenceClockRate = 1.0e7;
        settings.phaseDacCode = caps.getReferencePhaseDacCode();
        settings.clockWaitTime = caps.getReferenceLockWaitTime();
        break;
      // Refuses any source that passed the capability check but has no case here.
      default:
        zuGroupAUtilities::raiseMessage(
            hsaiDevCapsCodes::kErrorInvalidReferenceClockSource,
            ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidReferenceClockSource),
            {"Invalid reference clock source"});
    }
  } else {
    settings.externalSampleClockSource = static_cast<std::uint32_t>(
        caps.verifyExternalSampleClockSource(static_cast<std::int32_t>(externalSampleClockSource)));
    settings.externalSampleClockRate = caps.verifyExternalSampleClockRate(externalSampleClockRate);
    settings.sampleClockRate = externalSampleClockRate;
    settings.clockWaitTime = caps.getExternalClockWaitTime();
  }
  // Keeps the data clock in the same proportion to the sample clock as the model's maxima: with a
  // maximum of 1e9 and a maximum data clock of 2.5e8 the ratio is 4, so a sample clock of 5e8
  // gives 1.25e8.
  settings.dataClockRate = settings.sampleClockRate / (maxSampleRate / maxDataClockRate);
  return settings;
}

hsaiGroupA::ClockSettings GroupAHLVerifyBase::getDefaultClockSettings(std::uint32_t sampleClockSource,
                                                                      std::uint32_t referenceClockSource,
                                                                      std::uint32_t externalSampleClockSource,
                                                                      double referenceClockRate,
                                                                      double externalSampleClockRate) const {
  // On the onboard path the maximum passes through coerceOnboardSampleClockRate. On the external
  // path the external rate is used and the maximum is ignored.
  return verifyClockSettings(sampleClockSource, referenceClockSource, externalSampleClockSource,
                             caps_->getMaxSampleRate(), referenceClockRate, externalSampleClockRate);
}

// The capability check runs first, so an adjust outside -1..1 is reported before the zero test.
void GroupAHLVerifyBase::checkRangeAdjust(bool digitalCorrectionEnabled, double digitalRangeAdjust) const {
  caps_->verifyRangeAdjust(digitalRangeAdjust);
  // The scaling divides by the adjust while the correction is on.
  if (digitalCorrectionEnabled && digitalRangeAdjust == 0.0) {
    zuGroupAUtilities::raiseMessage(hsaiDevCapsCodes::kErrorInvalidRangeAdjust,
                                    ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidRangeAdjust),
                                    {"Range Adjust must be between -1 and 1"});
  }
}

hsaiCommon::ScalingCoefficients GroupAHLVerifyBase::getScalingCoefficients(const hsaiGroupA::ChannelSettings& settings,
                                                                           bool digitalCorrectionEnabled,
                                                                           double verticalOffset,
                                                                           double digitalRangeAdjust) const {
  checkRangeAdjust(digitalCorrectionEnabled, digitalRangeAdjust);
  const hsaiCommon::GainOffset calibration = calData_->getDcCalData(settings);
  // Half the range in volts, the full-scale peak: a 4 V range gives 2.0.
  const double halfRange = hsaiGroupA::verticalRangeToVolts(settings.verticalRange) * 0.5;
  if (digitalCorrectionEnabled) {
    // With correction on, the calibration goes into the digital correction
    // (getDigitalCorrectionSettings) and only the adjust scales here: half range 2.0 and adjust
    // 0.5 give gain 4.0, with the vertical offset unchanged.
    return hsaiCommon::ScalingCoefficients(halfRange / digitalRangeAdjust, verticalOffset);
  }
  // Without correction the calibration is folded in: calibration gain 1.02 and offset 0.01 with
  // half range 2.0 give gain 2.04 and offset 0.02 plus the vertical offset.
  return hsaiCommon::ScalingCoefficients(calibration.gain * halfRange,
                                         halfRange * calibration.offset + verticalOffset);
}

hsaiCommon::DigitalCorrectionSettings GroupAHLVerifyBase::getDigitalCorrectionSettings(
    const hsaiGroupA::ChannelSettings& settings, bool digitalCorrectionEnabled, double digitalRangeAdjust) const {
  checkRangeAdjust(digitalCorrectionEnabled, digitalRangeAdjust);
  const hsaiCommon::GainOffset calibration = calData_->getDcCalData(settings);
  if (digitalCorrectionEnabled) {
    // The calibration scaled by the adjust: gain 1.02 and offset 0.01 with adjust 0.5 give 0.51
    // and 0.005.
    return hsaiCommon::DigitalCorrectionSettings(calibration.gain * digitalRangeAdjust,
                                                 digitalRangeAdjust * calibration.offset);
  }
  // Identity gain and zero offset, because the scaling coefficients already carry the calibration
  // in this case.
  return hsaiCommon::DigitalCorrectionSettings(1.0, 0.0);
}

void BrontalHLVerify::applyAttenuatorCalData(hsaiGroupA::ChannelSettings& settings) const {
  // The store keeps 16 bits but the front end takes 11: a code out of range is refused rather
  // than cut down to another setting.
  const std::uint16_t code = brontalCalData_->getCompensatedAttenuatorCalData(settings);
  // Throws before anything is written, so a refused code leaves settings untouched.
  brontalCaps_->verifyAttenuatorDacCode(code);
  settings.attenuatorDacCode = code;
  settings.attenuatorCalApplied = true;
}

double BrontalHLVerify::applyOffsetDacCalData(hsaiGroupA::ChannelSettings& settings, double verticalOffset) const {
  const hsaiCommon::GainOffset calibration = brontalCalData_->getOffsetDacCalData(settings);
  const double g = calibration.gain;
  const double o = calibration.offset;
  // Inverts the calibration line code = -offset * g + o and rounds down: with g 1000 and o 32768,
  // offset 0.5 gives 32268, and offset 0.5004 gives floor(32267.6) = 32267.
  const double code = std::floor(-verticalOffset * g + o);
  // Written so that a code that is not a number is refused before the cast.
  if (!(code >= 0.0 && code <= 65535.0)) {
    raiseOffsetDacFault(ZUERR_CONSTANT_SITE_IN("zu4410api", zumxl::kErrorSoftwareFault));
  }
  settings.offsetDacCode = static_cast<std::uint16_t>(code);
  if (!(g > 0.0)) raiseOffsetDacFault(ZUERR_CONSTANT_SITE_IN("zu4410api", zumxl::kErrorSoftwareFault));
  // Maps the whole code back through the same line to get the offset the DAC really produces:
  // 32267 gives -((32267 - 32768) / 1000) = 0.501.
  return -((code - o) / g);
}

// Fixed values for this family, written for every channel whatever its other settings.
void BrontalHLVerify::fillDODASettings(hsaiGroupA::ChannelSettings& settings) const {
  settings.dodaSettingA = 3;
  settings.dodaSettingB = 13;
  settings.dodaSettingC = 0;
}

std::unique_ptr<GroupAHLVerifyBase> createGroupAHLVerify(const hsaiGroupA::GroupADevCaps* caps,
                                                         zu4410CalData::GroupACalDataInterface* calData) {
  // A null caps becomes model 0, which ends in the fault below like any unknown model.
  const std::uint32_t model = caps != nullptr ? caps->getModelCode() : 0;
  if (model >= 1 && model <= 3) {
    // The calibration client must be of the family's type. A client of another type falls through
    // to the fault and does not build the other verifier.
    if (auto* zephral = dynamic_cast<zu4410CalData::ZephralCalDataInterface*>(calData)) {
      return std::make_unique<ZephralHLVerify>(caps, zephral);
    }
  } else if (model >= 4 && model <= 6) {
    if (auto* brontal = dynamic_cast<zu4410CalData::BrontalCalDataInterface*>(calData)) {
      return std::make_unique<BrontalHLVerify>(caps, brontal);
    }
  }
  // Reached for an unknown model or for a calibration client of the wrong type.
  zuGroupAUtilities::raiseBare(kErrorSoftwareFault, ZUERR_CONSTANT_SITE_IN("zu4410api", zumxl::kErrorSoftwareFault));
}

}  // namespace zuZephralHLConfig
