// The capabilities of one digitizer model (hsaiCommon::HsaiDevCaps) and the checks of settings
// against them (hsaiCommon::HsaiVerifier). Every operation throws zuerr::Exception with the
// codes of DevCapsErrors.h; the objects are immutable after construction and lock nothing.
#ifndef ZUZEPHRALHLCONFIG_HSAIDEVCAPS_H
#define ZUZEPHRALHLCONFIG_HSAIDEVCAPS_H

#include <cstdint>
#include <string>
#include <vector>

namespace hsaiCommon {

// Names of the values in the verifiers' messages; the empty text for a value without one.
std::string bandwidthTypeName(std::int32_t kind);
std::string couplingName(std::int32_t coupling);
std::string impedanceName(std::int32_t impedance);
std::string externalSampleClockSourceName(std::int32_t source);
std::string referenceClockSourceName(std::int32_t source);
std::string exportedClockName(std::int32_t clock);
std::string outputTerminalName(std::int32_t terminal);

class HsaiDevCaps {
 public:
  virtual ~HsaiDevCaps() = default;
  virtual std::uint32_t getModelCode() const = 0;
  virtual std::uint32_t getNumberOfChannels() const = 0;
  virtual std::uint32_t getResolution() const = 0;
  virtual double getMaxSampleRate() const = 0;
  virtual double getMaxDataClockRate() const = 0;
  // Milliseconds to wait after clearing an input overload.
  virtual std::uint32_t getOverloadRecoveryTime() const = 0;
  virtual std::uint32_t getInitializationTimeout() const = 0;
  virtual std::uint32_t getStatusWaitTimeout() const = 0;
  virtual std::uint32_t getPhaseDacSettlingTime() const = 0;
  virtual std::uint32_t getSettlingTime1() const = 0;
  virtual std::uint32_t getSettlingTime2() const = 0;
  virtual std::uint32_t getSettlingTime3() const = 0;
  // Impedance 1 or 2 (else 0xBFFA8321); a missing entry 0xBFFA8306.
  virtual std::uint32_t getSettlingTimeForImpedance(std::int32_t impedance) const = 0;
  virtual double getNominalSampleClockRate() const = 0;
  // The bandwidth of the widest filter; the impedance is not used.
  virtual double getDefaultMinimumBandwidth(std::int32_t impedance) const = 0;
  // Impedance 1 or 2, else 0xBFFA8321.
  virtual double getMaxVerticalRange(std::int32_t impedance) const = 0;
  // Offset limits of the range the request coerces to; 0xBFFA8321 for another impedance,
  // 0xBFFA8306 when the table has no entry, 0xBFFA8320 when the range does not coerce.
  virtual double getMaxVerticalOffset(std::int32_t impedance, double range) const = 0;
  virtual double getMinVerticalOffset(std::int32_t impedance, double range) const = 0;
  virtual double getMaxExternalSampleClockRate() const = 0;
  virtual double getMaxReferenceClockRate() const = 0;
  virtual double getMinExternalSampleClockRate() const = 0;
  virtual double getMinReferenceClockRate() const = 0;
  // Always 2, the anti-alias filter.
  virtual std::int32_t getDefaultBandwidth() const = 0;
  virtual std::int32_t getDefaultCoupling() const = 0;
  virtual std::int32_t getDefaultImpedance() const = 0;
  virtual double getTdcClockPeriod() const = 0;
  virtual double getDataClockPeriod() const = 0;
  // Kind 1 reads select 1, kind 2 select 0; other kinds or a missing select 0xBFFA831F.
  virtual double getMinimumBandwidth(std::int32_t kind, std::int32_t impedance) const = 0;
  virtual std::vector<std::int32_t> getValidBandwidths() const = 0;
  virtual std::vector<std::int32_t> getValidCouplings() const = 0;
  virtual std::vector<std::int32_t> getValidImpedances() const = 0;
  // Ranges in index order up to the largest of the impedance.
  virtual std::vector<double> getVerticalRanges(std::int32_t impedance) const = 0;
  virtual std::vector<std::int32_t> getValidExportedClocks() const = 0;
  virtual std::vector<std::int32_t> getValidExternalSampleClockSources() const = 0;
  virtual std::vector<std::int32_t> getValidOutputTerminals() const = 0;
  virtual std::vector<std::int32_t> getValidReferenceClockSources() const = 0;
  // Models without front-end DACs: -52002; else 0xBFFA8306 outside the DAC's codes.
  virtual void verifyOffsetDacCode(std::uint16_t code) const = 0;
  virtual void verifyAttenuatorDacCode(std::uint16_t code) const = 0;
  // The listed rate within 1e-8 of the request; none: 0xBFFA836C with the valid rates.
  virtual double coerceOnboardSampleClockRate(double rate) const = 0;
  virtual std::uint8_t getDacSetting1() const = 0;
  virtual std::uint16_t getDacSetting2() const = 0;
  // Throws 0xBFFA835A when the model cannot export a clock in this configuration.
  virtual void verifyExportClockConfiguration(std::int32_t referenceClockSource, std::int32_t sampleClockSource,
                                              bool clockConfigurationValid) const = 0;
  // Models without it: -52002.
  virtual std::uint32_t getBandwidthSelectCode(std::int32_t select) const = 0;
  virtual std::vector<std::int32_t> getValidAdcSampleRateSelects() const = 0;
  virtual std::vector<double> getValidOnboardSampleClockRates() const = 0;
  // Models without it: -52002.
  virtual std::vector<std::int32_t> getValidBandwidthSelects(std::int32_t impedance) const = 0;

 protected:
  // Fills every table of the model; called once by the model's constructor.
  virtual void initializeTables() = 0;
};

// Each check returns the value to go on with or throws its code with the valid values named.
class HsaiVerifier {
 public:
  virtual double verifyMinimumBandwidth(double minimumBandwidth, std::int32_t impedance) const = 0;
  virtual std::uint32_t verifyChannel(std::uint32_t channel) const = 0;
  virtual std::int32_t verifyBandwidth(std::int32_t kind) const = 0;
  virtual std::int32_t verifyImpedance(std::int32_t impedance) const = 0;
  virtual std::int32_t verifyCoupling(std::int32_t coupling) const = 0;
  virtual void verifyRangeAdjust(double adjust) const = 0;
  virtual double verifyVerticalRange(double range, std::int32_t impedance) const = 0;
  virtual double verifyVerticalOffset(double offset, double range, std::int32_t impedance) const = 0;
  virtual std::int32_t verifyWaitUntilSettledTimeout(std::int32_t timeout) const = 0;
  virtual double verifyExternalSampleClockRate(double rate) const = 0;
  virtual double verifyReferenceClockRate(double rate) const = 0;
  virtual std::int32_t verifyExternalSampleClockSource(std::int32_t source) const = 0;
  virtual std::int32_t verifyReferenceClockSource(std::int32_t source) const = 0;
  virtual std::int32_t verifyExportedClock(std::int32_t clock) const = 0;
  virtual std::int32_t verifyOutputTerminal(std::int32_t terminal) const = 0;
  virtual ~HsaiVerifier() = default;
};

// The checks over the capabilities it points at (public operations only).
class CommonVerifier : public HsaiVerifier {
 public:
  explicit CommonVerifier(const HsaiDevCaps* caps) noexcept : caps_(caps) {}
  double verifyMinimumBandwidth(double minimumBandwidth, std::int32_t impedance) const override;
  std::uint32_t verifyChannel(std::uint32_t channel) const override;
  std::int32_t verifyBandwidth(std::int32_t kind) const override;
  std::int32_t verifyImpedance(std::int32_t impedance) const override;
  std::int32_t verifyCoupling(std::int32_t coupling) const override;
  void verifyRangeAdjust(double adjust) const override;
  double verifyVerticalRange(double range, std::int32_t impedance) const override;
  double verifyVerticalOffset(double offset, double range, std::int32_t impedance) const override;
  std::int32_t verifyWaitUntilSettledTimeout(std::int32_t timeout) const override;
  double verifyExternalSampleClockRate(double rate) const override;
  double verifyReferenceClockRate(double rate) const override;
  std::int32_t verifyExternalSampleClockSource(std::int32_t source) const override;
  std::int32_t verifyReferenceClockSource(std::int32_t source) const override;
  std::int32_t verifyExportedClock(std::int32_t clock) const override;
  std::int32_t verifyOutputTerminal(std::int32_t terminal) const override;

 protected:
  const HsaiDevCaps* caps_;
};

}  // namespace hsaiCommon

#endif
