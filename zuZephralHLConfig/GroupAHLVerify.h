// The high-level verifier: turns a channel's vertical settings and the clock configuration
// into the records the configuration commit programs, after checking every value against the
// model's capabilities, and derives scaling and digital-correction coefficients from the DC
// calibration. Immutable; every call builds a new record.
#ifndef ZUZEPHRALHLCONFIG_GROUPAHLVERIFY_H
#define ZUZEPHRALHLCONFIG_GROUPAHLVERIFY_H

#include <cstdint>
#include <memory>

#include "zuZephralHLConfig/CalDataInterface.h"
#include "zuZephralHLConfig/ChannelSettings.h"
#include "zuZephralHLConfig/ClockSettings.h"
#include "zuZephralHLConfig/GainOffset.h"
#include "zuZephralHLConfig/GroupADevCaps.h"

namespace zuZephralHLConfig {

class GroupAHLVerifyBase {
 public:
  GroupAHLVerifyBase(const hsaiGroupA::GroupADevCaps* caps, zu4410CalData::GroupACalDataInterface* calData) noexcept
      : caps_(caps), calData_(calData) {}
  GroupAHLVerifyBase(const GroupAHLVerifyBase&) = delete;
  GroupAHLVerifyBase& operator=(const GroupAHLVerifyBase&) = delete;
  virtual ~GroupAHLVerifyBase() = 0;

  // The calibrated attenuator code of the state (0 without an attenuator DAC).
  virtual void applyAttenuatorCalData(hsaiGroupA::ChannelSettings& settings) const;
  // The offset-DAC code for the offset; returns the offset that code produces. 0xBFFA9178 when
  // the code falls outside 0..65535 (or is not a number) or the calibration gain is not above 0.
  virtual double applyOffsetDacCalData(hsaiGroupA::ChannelSettings& settings, double verticalOffset) const;
  virtual void fillDODASettings(hsaiGroupA::ChannelSettings& settings) const;

  // Checks (channel first, then coupling, impedance, bandwidth, range, offset, sample rate) and
  // calibration of one channel. Coupling 1 DC, 2 AC; impedance 1 50 ohm, 2 1 MOhm; 0 the default.
  virtual hsaiGroupA::ChannelSettings verifyChannelSettings(std::uint32_t channel, std::uint32_t coupling,
                                                            std::uint32_t impedance, double minimumBandwidth,
                                                            double verticalRange, double verticalOffset,
                                                            double sampleRate) const;
  // The checks and codes without calibration.
  hsaiGroupA::ChannelSettings buildChannelSettings(std::uint32_t channel, std::uint32_t coupling,
                                                   std::uint32_t impedance, double minimumBandwidth,
                                                   double verticalRange, double verticalOffset,
                                                   double sampleRate) const;
  // Sample source 0 onboard, else external. Onboard without reference reads the timebase
  // calibration for the phase-DAC code.
  virtual hsaiGroupA::ClockSettings verifyClockSettings(std::uint32_t sampleClockSource,
                                                        std::uint32_t referenceClockSource,
                                                        std::uint32_t externalSampleClockSource,
                                                        double sampleClockRate, double referenceClockRate,
                                                        double externalSampleClockRate) const;
  // verifyClockSettings at the model's maximum sample rate.
  virtual hsaiGroupA::ClockSettings getDefaultClockSettings(std::uint32_t sampleClockSource,
                                                            std::uint32_t referenceClockSource,
                                                            std::uint32_t externalSampleClockSource,
                                                            double referenceClockRate,
                                                            double externalSampleClockRate) const;
  // Range adjust within -1..1 (0xBFFA8325; 0 is refused while the correction is on).
  virtual hsaiCommon::ScalingCoefficients getScalingCoefficients(const hsaiGroupA::ChannelSettings& settings,
                                                                 bool digitalCorrectionEnabled,
                                                                 double verticalOffset,
                                                                 double digitalRangeAdjust) const;
  virtual hsaiCommon::DigitalCorrectionSettings getDigitalCorrectionSettings(
      const hsaiGroupA::ChannelSettings& settings, bool digitalCorrectionEnabled, double digitalRangeAdjust) const;

 protected:
  const hsaiGroupA::GroupADevCaps* caps_;
  zu4410CalData::GroupACalDataInterface* calData_;

 private:
  void checkRangeAdjust(bool digitalCorrectionEnabled, double digitalRangeAdjust) const;
};

class ZephralHLVerify final : public GroupAHLVerifyBase {
 public:
  ZephralHLVerify(const hsaiGroupA::GroupADevCaps* caps, zu4410CalData::ZephralCalDataInterface* calData) noexcept
      : GroupAHLVerifyBase(caps, calData), zephralCaps_(caps), zephralCalData_(calData) {}
  ~ZephralHLVerify() override = default;

 private:
  [[maybe_unused]] const hsaiGroupA::GroupADevCaps* zephralCaps_;
  [[maybe_unused]] zu4410CalData::ZephralCalDataInterface* zephralCalData_;
};

class BrontalHLVerify final : public GroupAHLVerifyBase {
 public:
  BrontalHLVerify(const hsaiGroupA::GroupADevCaps* caps, zu4410CalData::BrontalCalDataInterface* calData) noexcept
      : GroupAHLVerifyBase(caps, calData), brontalCaps_(caps), brontalCalData_(calData) {}
  ~BrontalHLVerify() override = default;

  void applyAttenuatorCalData(hsaiGroupA::ChannelSettings& settings) const override;
  double applyOffsetDacCalData(hsaiGroupA::ChannelSettings& settings, double verticalOffset) const override;
  void fillDODASettings(hsaiGroupA::ChannelSettings& settings) const override;

 private:
  const hsaiGroupA::GroupADevCaps* brontalCaps_;
  zu4410CalData::BrontalCalDataInterface* brontalCalData_;
};

// Models 1 to 3 need a Zephral, 4 to 6 a Brontal calibration client; otherwise, or for another
// model, 0xBFFA9178. Neither argument is owned; both must outlive the verifier.
std::unique_ptr<GroupAHLVerifyBase> createGroupAHLVerify(const hsaiGroupA::GroupADevCaps* caps,
                                                         zu4410CalData::GroupACalDataInterface* calData);

}  // namespace zuZephralHLConfig

#endif
