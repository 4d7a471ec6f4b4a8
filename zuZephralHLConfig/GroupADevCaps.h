// The device capabilities of the six models of the family: one class holds every table, the
// 4412 family class adds its front-end DACs and clock-export rule, each model class fills the
// tables. createDevCaps picks the class by model code.
#ifndef ZUZEPHRALHLCONFIG_GROUPADEVCAPS_H
#define ZUZEPHRALHLCONFIG_GROUPADEVCAPS_H

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "zuZephralHLConfig/HsaiDevCaps.h"

namespace hsaiGroupA {

// Within 1e-8 (absolute); an infinite value equals only itself.
bool approximatelyEqual(double a, double b) noexcept;

// Holds every capability table as a plain field, and most getters return a field unchanged; each
// vector getter returns a fresh copy on every call. The object is also its own verifier, since it
// derives from CommonVerifier and passes itself to it.
class GroupADevCaps : public hsaiCommon::HsaiDevCaps, public hsaiCommon::CommonVerifier {
 public:
  // Only the address goes to the verifier here. Every scalar field is still zero and every table
  // empty until a model constructor runs initializeTables.
  GroupADevCaps() noexcept : hsaiCommon::CommonVerifier(this) {}
  // Copying and assignment are deleted, so the object the verifier was given stays the only one
  // that holds these tables.
  GroupADevCaps(const GroupADevCaps&) = delete;
  GroupADevCaps& operator=(const GroupADevCaps&) = delete;
  ~GroupADevCaps() override = default;

  std::uint32_t getModelCode() const override { return modelCode_; }
  std::uint32_t getNumberOfChannels() const override { return channelCount_; }
  std::uint32_t getResolution() const override { return resolution_; }
  double getMaxSampleRate() const override { return maxSampleRate_; }
  double getMaxDataClockRate() const override { return maxDataClockRate_; }
  std::uint32_t getOverloadRecoveryTime() const override { return overloadRecoveryTime_; }
  std::uint32_t getInitializationTimeout() const override { return initializationTimeout_; }
  std::uint32_t getStatusWaitTimeout() const override { return statusWaitTimeout_; }
  std::uint32_t getPhaseDacSettlingTime() const override { return phaseDacSettlingTime_; }
  std::uint32_t getSettlingTime1() const override { return settlingTime1_; }
  std::uint32_t getSettlingTime2() const override { return settlingTime2_; }
  std::uint32_t getSettlingTime3() const override { return settlingTime3_; }
  std::uint32_t getSettlingTimeForImpedance(std::int32_t impedance) const override;
  double getNominalSampleClockRate() const override { return nominalSampleClockRate_; }
  double getDefaultMinimumBandwidth(std::int32_t impedance) const override;
  double getMaxVerticalRange(std::int32_t impedance) const override;
  double getMaxVerticalOffset(std::int32_t impedance, double range) const override;
  double getMinVerticalOffset(std::int32_t impedance, double range) const override;
  double getMaxExternalSampleClockRate() const override { return maxExternalSampleClockRate_; }
  double getMaxReferenceClockRate() const override { return maxReferenceClockRate_; }
  double getMinExternalSampleClockRate() const override { return minExternalSampleClockRate_; }
  double getMinReferenceClockRate() const override { return minReferenceClockRate_; }
  // The default bandwidth is 2 for every model, and no fill function can change it, since it is
  // not read from any field.
  std::int32_t getDefaultBandwidth() const override { return 2; }
  std::int32_t getDefaultCoupling() const override { return defaultCoupling_; }
  std::int32_t getDefaultImpedance() const override { return defaultImpedance_; }
  double getTdcClockPeriod() const override { return tdcClockPeriod_; }
  double getDataClockPeriod() const override { return dataClockPeriod_; }
  double getMinimumBandwidth(std::int32_t kind, std::int32_t impedance) const override;
  // Returned by value, so a caller may change its copy without touching the table.
  std::vector<std::int32_t> getValidBandwidths() const override { return validBandwidths_; }
  std::vector<std::int32_t> getValidCouplings() const override { return validCouplings_; }
  std::vector<std::int32_t> getValidImpedances() const override { return validImpedances_; }
  std::vector<double> getVerticalRanges(std::int32_t impedance) const override;
  std::vector<std::int32_t> getValidExportedClocks() const override { return validExportedClocks_; }
  std::vector<std::int32_t> getValidExternalSampleClockSources() const override {
    return validExternalSampleClockSources_;
  }
  std::vector<std::int32_t> getValidOutputTerminals() const override { return validOutputTerminals_; }
  std::vector<std::int32_t> getValidReferenceClockSources() const override {
    return validReferenceClockSources_;
  }
  void verifyOffsetDacCode(std::uint16_t code) const override;
  void verifyAttenuatorDacCode(std::uint16_t code) const override;
  double coerceOnboardSampleClockRate(double rate) const override;
  std::uint8_t getDacSetting1() const override { return dacSetting1_; }
  std::uint16_t getDacSetting2() const override { return dacSetting2_; }
  void verifyExportClockConfiguration(std::int32_t referenceClockSource, std::int32_t sampleClockSource,
                                      bool clockConfigurationValid) const override;
  std::uint32_t getBandwidthSelectCode(std::int32_t select) const override;
  // The ADC sample-rate selects are the same vector as the bandwidth select codes, so a fill
  // function that sets one sets both.
  std::vector<std::int32_t> getValidAdcSampleRateSelects() const override { return bandwidthSelectCodes_; }
  std::vector<double> getValidOnboardSampleClockRates() const override { return validOnboardSampleClockRates_; }
  std::vector<std::int32_t> getValidBandwidthSelects(std::int32_t impedance) const override;

  // These getters are not part of the HsaiDevCaps interface and are noexcept; callers must hold
  // the GroupADevCaps type to reach them.
  std::uint32_t getSettlingTime4() const noexcept { return settlingTime4_; }
  std::uint32_t getClockPhaseDacSettlingTime() const noexcept { return clockPhaseDacSettlingTime_; }
  std::uint16_t getClockChipWord() const noexcept { return clockChipWord_; }
  std::uint32_t getReferenceLockWaitTime() const noexcept { return referenceLockWaitTime_; }
  std::uint32_t getFreeRunLockWaitTime() const noexcept { return freeRunLockWaitTime_; }
  std::uint32_t getExternalClockWaitTime() const noexcept { return externalClockWaitTime_; }
  std::uint32_t getReferencePhaseDacCode() const noexcept { return referencePhaseDacCode_; }
  std::uint32_t getFreeRunPhaseDacCode() const noexcept { return freeRunPhaseDacCode_; }
  // The first range index whose volts are not below the request (or within 1e-8 of it); none:
  // 0xBFFA8320 naming the largest range.
  std::int32_t coerceVerticalRange(double volts) const;
  // The first bandwidth select whose bandwidth is above the request or within 1e-8 of it;
  // none: 0xBFFA831F naming the selects. The impedance is not used.
  std::int32_t selectBandwidthForMinimum(std::int32_t impedance, double minimumBandwidth) const;
  // 0 for an external sample clock; else the clock-distribution divider of the onboard rate.
  std::int32_t getClockDivider(std::int32_t sampleClockSource, double rate) const;
  // Throws 0xBFFA835B unless valid, with a reference and the onboard sample clock.
  void verifyPhaseDacClockConfiguration(std::int32_t referenceClockSource, std::int32_t sampleClockSource,
                                        bool clockConfigurationValid) const;

 protected:
  // The values of each family, in the order of their tables.
  void fillCommonTables(std::uint32_t modelCode, std::uint32_t channelCount);
  void fill4410Tables(std::uint32_t modelCode, std::uint32_t channelCount);
  void fill4412Tables(std::uint32_t modelCode, std::uint32_t channelCount);

  // Each scalar below keeps its zero default and each container stays empty until a fill function
  // sets it. A getter called before initializeTables therefore returns 0 or an empty list.
  std::uint32_t modelCode_ = 0;
  std::uint32_t channelCount_ = 0;
  std::uint32_t resolution_ = 0;
  // Range volts keyed by range index; a std::map iterates its keys in ascending order, whatever
  // order a fill function inserts them in.
  std::map<std::int32_t, double> rangeTable_;
  // The largest range for each impedance, kept apart from the range table.
  double maxRange50Ohm_ = 0.0;
  double maxRange1MOhm_ = 0.0;
  std::vector<std::int32_t> validCouplings_;
  std::int32_t defaultCoupling_ = 0;
  std::vector<std::int32_t> validImpedances_;
  std::int32_t defaultImpedance_ = 0;
  // Bandwidth keyed by bandwidth kind, iterated in ascending kind order like the range table.
  std::map<std::int32_t, double> bandwidthTable_;
  std::int32_t widestBandwidthKind_ = 0;
  std::vector<std::int32_t> validBandwidths_;
  // Serves both as the bandwidth select codes and as the ADC sample-rate selects.
  std::vector<std::int32_t> bandwidthSelectCodes_;
  // Offset limits keyed by an integer key, with one minimum map and one maximum map for each of
  // the two impedances in the names.
  std::map<std::int32_t, double> minOffset50Ohm_;
  std::map<std::int32_t, double> maxOffset50Ohm_;
  std::map<std::int32_t, double> minOffset1MOhm_;
  std::map<std::int32_t, double> maxOffset1MOhm_;
  double minReferenceClockRate_ = 0.0;
  double maxReferenceClockRate_ = 0.0;
  std::vector<std::int32_t> validReferenceClockSources_;
  std::vector<double> validOnboardSampleClockRates_;
  std::vector<std::int32_t> validExternalSampleClockSources_;
  double minExternalSampleClockRate_ = 0.0;
  double maxExternalSampleClockRate_ = 0.0;
  double maxSampleRate_ = 0.0;
  double maxDataClockRate_ = 0.0;
  std::vector<std::int32_t> validExportedClocks_;
  std::vector<std::int32_t> validOutputTerminals_;
  // DAC code bounds, zero until a fill function sets them; the 4412 family overrides both DAC
  // checks.
  std::uint16_t offsetDacCodeMaximum_ = 0;
  std::uint16_t offsetDacCodeMinimum_ = 0;
  std::uint16_t attenuatorDacCodeMaximum_ = 0;
  std::uint16_t attenuatorDacCodeMinimum_ = 0;
  std::uint32_t phaseDacSettlingTime_ = 0;
  std::uint32_t clockPhaseDacSettlingTime_ = 0;
  std::uint32_t overloadRecoveryTime_ = 0;
  std::uint32_t settlingTime1_ = 0;
  std::uint32_t settlingTime2_ = 0;
  std::uint32_t settlingTime3_ = 0;
  // Settling times keyed by impedance value, alongside the three fixed settling times above.
  std::map<std::int32_t, std::uint32_t> settlingTimeByImpedance_;
  std::uint32_t settlingTime4_ = 0;
  double nominalSampleClockRate_ = 0.0;
  std::uint32_t initializationTimeout_ = 0;
  std::uint32_t statusWaitTimeout_ = 0;
  double tdcClockPeriod_ = 0.0;
  double dataClockPeriod_ = 0.0;
  std::uint8_t dacSetting1_ = 0;
  std::uint16_t dacSetting2_ = 0;
  std::uint16_t clockChipWord_ = 0;
  std::uint32_t referenceLockWaitTime_ = 0;
  std::uint32_t freeRunLockWaitTime_ = 0;
  std::uint32_t externalClockWaitTime_ = 0;
  std::uint32_t referencePhaseDacCode_ = 0;
  std::uint32_t freeRunPhaseDacCode_ = 0;
};

// The 4412 family: offset and attenuator DACs, the export rule, the bandwidth select codes.
class GroupA1DevCaps : public GroupADevCaps {
 public:
  // The 4412 family replaces the base checks for DAC codes, the export clock and bandwidth
  // selects; its tables still come from each model's initializeTables.
  void verifyOffsetDacCode(std::uint16_t code) const override;
  void verifyAttenuatorDacCode(std::uint16_t code) const override;
  void verifyExportClockConfiguration(std::int32_t referenceClockSource, std::int32_t sampleClockSource,
                                      bool clockConfigurationValid) const override;
  std::uint32_t getBandwidthSelectCode(std::int32_t select) const override;
  std::vector<std::int32_t> getValidBandwidthSelects(std::int32_t impedance) const override;
};

// A four-channel 4410 model. Like each model class shown, it is final and adds only its table fill
// to the shared behavior.
class zu4410R_4ChDevCaps final : public GroupADevCaps {
 public:
  // initializeTables runs in the constructor body, after both bases are built. Because the class
  // is final, the virtual call reaches this class's override; a call made from a base constructor
  // would not.
  zu4410R_4ChDevCaps() { initializeTables(); }

 protected:
  // Fills this model's tables. The constructor calls it once.
  void initializeTables() override;
};

// The eight-channel 4410 model, filled by its own initializeTables.
class zu4410R_8ChDevCaps final : public GroupADevCaps {
 public:
  zu4410R_8ChDevCaps() { initializeTables(); }

 protected:
  void initializeTables() override;
};

// The eight-channel 4411 model; it uses the base rules, not the 4412 family's.
class zu4411R_8ChDevCaps final : public GroupADevCaps {
 public:
  zu4411R_8ChDevCaps() { initializeTables(); }

 protected:
  void initializeTables() override;
};

// The 4412 models derive from GroupA1DevCaps, so they get the family's DAC, export-clock and
// select rules on top of their own tables.
class zu4412_4Ch_325tDevCaps final : public GroupA1DevCaps {
 public:
  zu4412_4Ch_325tDevCaps() { initializeTables(); }

 protected:
  void initializeTables() override;
};

class zu4412_8Ch_325tDevCaps final : public GroupA1DevCaps {
 public:
  zu4412_8Ch_325tDevCaps() { initializeTables(); }

 protected:
  void initializeTables() override;
};

class zu4412_8Ch_410tDevCaps final : public GroupA1DevCaps {
 public:
  zu4412_8Ch_410tDevCaps() { initializeTables(); }

 protected:
  void initializeTables() override;
};

// The capabilities of model code 1 to 6; any other code 0xBFFA9178 (no translator block).
std::unique_ptr<GroupADevCaps> createDevCaps(std::uint32_t modelCode);

}  // namespace hsaiGroupA

#endif
