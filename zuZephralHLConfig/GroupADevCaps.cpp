/*
 * Builds and answers the capability tables of a family of digitizer models. createDevCaps maps a
 * model code from 1 to 6 to a subclass. Its initializeTables calls fill4410Tables or
 * fill4412Tables, each of which runs fillCommonTables first and then sets that model's ranges,
 * offsets, bandwidths and settling times; the 4411 then overwrites its bandwidth tables. The
 * queries read those tables and raise through raiseMessage for an impedance, range, bandwidth kind
 * or key outside them. GroupADevCaps refuses DAC-code checks and bandwidth-select queries as
 * unsupported, while GroupA1DevCaps defines working versions that use limits from fill4412Tables.
 */
#include "zuZephralHLConfig/GroupADevCaps.h"

#include <cmath>
#include <sstream>

#include "zuGroupAUtilities/BasicType2EnumConversion.h"
#include "zuGroupAUtilities/RaiseMessage.h"
#include "zuZephralHLConfig/DevCapsErrors.h"

namespace hsaiGroupA {

namespace {

using zuGroupAUtilities::raiseBare;
using zuGroupAUtilities::raiseMessage;

// Same values as zuZephralHLConfig::kErrorInvalidValue and kErrorSoftwareFault, so each pair must
// change together.
constexpr std::int32_t kErrorInvalidValue = static_cast<std::int32_t>(0xBFFA8306u);
constexpr std::int32_t kErrorSoftwareFault = static_cast<std::int32_t>(0xBFFA9178u);

// A keyed table read: a missing key fails with the table's code, constant "error" and one empty
// text.
template <typename Value>
Value lookupTableEntry(const std::map<std::int32_t, Value>& table, std::int32_t key, std::int32_t code,
                       const zuerr::ErrorConstantSite& site) {
  // For example, getMinimumBandwidth on a 4410 with select 1 finds no key 1 in bandwidthTable_ and
  // raises the bandwidth code with an empty text.
  const auto found = table.find(key);
  if (found == table.end()) raiseMessage(code, site, {""});
  return found->second;
}

[[noreturn]] void raiseInvalidImpedance() {
  raiseMessage(hsaiDevCapsCodes::kErrorInvalidImpedance,
               ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidImpedance), {""});
}

// Raised with no message text at all, unlike the other helpers, which pass one empty text.
[[noreturn]] void raiseUnsupported() {
  raiseMessage(zuZephralHLConfig::kErrorFeatureUnsupported,
               ZUERR_CONSTANT_SITE_IN("zu4410api", zuapalerr_featureUnsupported));
}

}  // namespace

// The tolerance is absolute, not relative, so for rates in Hz such as 2.5e8 it amounts to exact
// equality. Without the isinf test, equal infinities would give inf - inf = NaN and compare
// unequal. A NaN never compares equal to anything.
bool approximatelyEqual(double a, double b) noexcept {
  static const double kTolerance = 1e-8;
  if (std::isinf(a) || std::isinf(b)) return a == b;
  return std::fabs(a - b) <= kTolerance;
}

// This is a two-stage check. On a 4410, impedance 2 passes the first test but has no table key, so
// it fails with kErrorInvalidValue instead of the impedance code.
std::uint32_t GroupADevCaps::getSettlingTimeForImpedance(std::int32_t impedance) const {
  if (impedance != 1 && impedance != 2) raiseInvalidImpedance();
  return lookupTableEntry(settlingTimeByImpedance_, impedance, kErrorInvalidValue,
                          ZUERR_CONSTANT_SITE_IN("zu4410api", error));
}

// The impedance is ignored. 4410 models have widest kind 2, which maps to select 0 and gives
// 100e6; the 4411 has kind 1, which maps to select 1 and gives 270e6.
double GroupADevCaps::getDefaultMinimumBandwidth(std::int32_t impedance) const {
  return getMinimumBandwidth(widestBandwidthKind_, impedance);
}

// 4410 models set the 1 MOhm maximum to 0.0, so at impedance 2 only a 0 V range would pass
// verifyVerticalRange.
double GroupADevCaps::getMaxVerticalRange(std::int32_t impedance) const {
  if (impedance == 1) return maxRange50Ohm_;
  if (impedance == 2) return maxRange1MOhm_;
  raiseInvalidImpedance();
}

double GroupADevCaps::getMaxVerticalOffset(std::int32_t impedance, double range) const {
  // The range is coerced before the impedance is tested. When both are bad, the vertical-range
  // error is the one raised.
  const std::int32_t index = coerceVerticalRange(range);
  if (impedance != 1 && impedance != 2) raiseInvalidImpedance();
  // 4410 models leave the 1 MOhm offset maps empty, so impedance 2 fails the lookup. On a 4412 at
  // 50 ohm, indices 8 to 10 give 0 to 0, which allows only a 0 V offset.
  return lookupTableEntry(impedance == 1 ? maxOffset50Ohm_ : maxOffset1MOhm_, index, kErrorInvalidValue,
                          ZUERR_CONSTANT_SITE_IN("zu4410api", error));
}

double GroupADevCaps::getMinVerticalOffset(std::int32_t impedance, double range) const {
  const std::int32_t index = coerceVerticalRange(range);
  if (impedance != 1 && impedance != 2) raiseInvalidImpedance();
  return lookupTableEntry(impedance == 1 ? minOffset50Ohm_ : minOffset1MOhm_, index, kErrorInvalidValue,
                          ZUERR_CONSTANT_SITE_IN("zu4410api", error));
}

// Kind 1 selects key 1 and kind 2 selects key 0; the impedance is unused. The table still has to
// hold the key, as in the 4410 example above.
double GroupADevCaps::getMinimumBandwidth(std::int32_t kind, std::int32_t) const {
  std::int32_t select = 0;
  if (kind == 1) {
    select = 1;
  } else if (kind != 2) {
    raiseMessage(hsaiDevCapsCodes::kErrorInvalidBandwidthType,
                 ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidBandwidthType), {""});
  }
  return lookupTableEntry(bandwidthTable_, select, hsaiDevCapsCodes::kErrorInvalidBandwidthType,
                          ZUERR_CONSTANT_SITE_IN("zu4410api", error));
}

// Walks rangeTable_ in key order and stops at the first voltage above the maximum. This relies on
// voltages rising with their keys. A 4412 at 50 ohm yields 0.2, 0.7, 1.4, 5 and 10; a 4410 at
// impedance 2 (maximum 0) yields an empty list.
std::vector<double> GroupADevCaps::getVerticalRanges(std::int32_t impedance) const {
  const double maximum = getMaxVerticalRange(impedance);
  std::vector<double> ranges;
  for (const auto& entry : rangeTable_) {
    if (entry.second > maximum) break;
    ranges.push_back(entry.second);
  }
  return ranges;
}

void GroupADevCaps::verifyOffsetDacCode(std::uint16_t) const { raiseUnsupported(); }
void GroupADevCaps::verifyAttenuatorDacCode(std::uint16_t) const { raiseUnsupported(); }

double GroupADevCaps::coerceOnboardSampleClockRate(double rate) const {
  // Returns the listed value, not the request, so a rate within 1e-8 is replaced by the exact
  // table rate.
  const std::vector<double> valid = getValidOnboardSampleClockRates();
  for (double listed : valid) {
    if (approximatelyEqual(listed, rate)) return listed;
  }
  // Written as a default stream writes doubles (2.5e+08), whatever the global locale.
  std::ostringstream rates;
  rates.imbue(std::locale::classic());
  for (std::size_t i = 0; i < valid.size(); ++i) {
    if (i > 0) rates << ", ";
    rates << valid[i];
  }
  raiseMessage(hsaiDevCapsCodes::kErrorInvalidOnboardSampleClockRate,
               ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidOnboardSampleClockRate),
               {"Valid Onboard Sample Clock Rates: ", rates.str()});
}

// The base class accepts every export-clock configuration. GroupA1DevCaps narrows this down.
void GroupADevCaps::verifyExportClockConfiguration(std::int32_t, std::int32_t, bool) const {}

std::uint32_t GroupADevCaps::getBandwidthSelectCode(std::int32_t) const { raiseUnsupported(); }

std::vector<std::int32_t> GroupADevCaps::getValidBandwidthSelects(std::int32_t) const { raiseUnsupported(); }

// Rounds up: it returns the first index whose voltage is at least the request, which relies on
// ascending voltages. On a 4410, 0.3 V gives index 2 (0.4 V), a negative request gives index 1,
// and 6.0 V raises, reporting 5 as the highest range.
std::int32_t GroupADevCaps::coerceVerticalRange(double volts) const {
  double highest = 0.0;
  for (const auto& entry : rangeTable_) {
    // Written so that a request that is not a number matches no range.
    if (entry.second >= volts || approximatelyEqual(entry.second, volts)) return entry.first;
    highest = entry.second;
  }
  raiseMessage(hsaiDevCapsCodes::kErrorInvalidVerticalRange,
               ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidVerticalRange),
               {"Vertical Range must be between 0V and ", highest, " V."});
}

std::int32_t GroupADevCaps::selectBandwidthForMinimum(std::int32_t, double minimumBandwidth) const {
  std::string names;
  for (const auto& entry : bandwidthTable_) {
    // Returns the bandwidthTable_ key (the select value), not a bandwidth kind. On the 4411, a
    // minimum of 150e6 skips 100e6 and returns key 1 (270e6).
    if (entry.second > minimumBandwidth || approximatelyEqual(entry.second, minimumBandwidth)) return entry.first;
    names += bandwidthName(static_cast<std::uint32_t>(entry.first));
    names += ", ";
  }
  raiseMessage(hsaiDevCapsCodes::kErrorInvalidBandwidthType,
               ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidBandwidthType),
               {"Valid Bandwidthds: ", names});
}

std::int32_t GroupADevCaps::getClockDivider(std::int32_t sampleClockSource, double rate) const {
  // A nonzero source means an external clock, for which there is no divider. For the onboard
  // clock, the rate must first be valid for the model.
  if (sampleClockSource != 0) return 0;
  coerceOnboardSampleClockRate(rate);
  // Adding 0.5 rounds to the nearest integer before truncation. 250e6 gives 2.5e9 / 2.5e8 = 10,
  // 200e6 gives 2.4e9 / 2e8 = 12, and 150e6 gives 16.
  if (approximatelyEqual(rate, 2.5e8)) return static_cast<std::int32_t>(2.5e9 / rate + 0.5);
  if (approximatelyEqual(rate, 2.0e8) || approximatelyEqual(rate, 1.5e8)) {
    return static_cast<std::int32_t>(2.4e9 / rate + 0.5);
  }
  raiseMessage(hsaiDevCapsCodes::kErrorInvalidOnboardSampleClockRate,
               ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiDevCapsErrors::kErrorInvalidOnboardSampleClockRate));
}

void GroupADevCaps::verifyPhaseDacClockConfiguration(std::int32_t referenceClockSource,
                                                     std::int32_t sampleClockSource,
                                                     bool clockConfigurationValid) const {
  // Passes only when the configuration is valid, the reference source is not 0 (None) and the
  // sample source is not 1 (external). Anything else raises.
  if (clockConfigurationValid && referenceClockSource != 0 && sampleClockSource != 1) return;
  raiseMessage(zuZephralHLConfig::kErrorInvalidClockConfigForPhaseDac,
               ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorInvalidClockConfigForPhaseDac),
               {"Must be configured for onboard sample clock with external or PXI reference clock in order "
                "to use phase DAC"});
}

void GroupA1DevCaps::verifyOffsetDacCode(std::uint16_t code) const {
  // Both bounds are inclusive. fill4412Tables sets them to 0 and 65535, the whole uint16 range, so
  // every code passes for those tables.
  if (code >= offsetDacCodeMinimum_ && code <= offsetDacCodeMaximum_) return;
  raiseMessage(kErrorInvalidValue, ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorInvalidValue),
               {""});
}

void GroupA1DevCaps::verifyAttenuatorDacCode(std::uint16_t code) const {
  if (code >= attenuatorDacCodeMinimum_ && code <= attenuatorDacCodeMaximum_) return;
  raiseMessage(kErrorInvalidValue, ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorInvalidValue),
               {""});
}

void GroupA1DevCaps::verifyExportClockConfiguration(std::int32_t referenceClockSource,
                                                    std::int32_t sampleClockSource,
                                                    bool clockConfigurationValid) const {
  // Only the onboard sample clock (0) with reference source 2 (PXI Clock) passes.
  if (clockConfigurationValid && sampleClockSource == 0 && referenceClockSource == 2) return;
  raiseMessage(zuZephralHLConfig::kErrorInvalidClockConfigForExportClock,
               ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorInvalidClockConfigForExportClock),
               {"Must be configured for external reference clock with source PXI 10 to export a clock"});
}

// Maps select 0, 1 and 2 to codes 5, 8 and 10; any other select is refused.
std::uint32_t GroupA1DevCaps::getBandwidthSelectCode(std::int32_t select) const {
  if (select == 0) return 5;
  if (select == 1) return 8;
  if (select == 2) return 10;
  raiseMessage(kErrorInvalidValue, ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorInvalidValue),
               {""});
}

// 50 ohm allows selects 0 and 1. Every other impedance value, including invalid ones, gets 0, 1
// and 2.
std::vector<std::int32_t> GroupA1DevCaps::getValidBandwidthSelects(std::int32_t impedance) const {
  if (impedance == 1) return {0, 1};
  return {0, 1, 2};
}

// The model fill functions call this first, so that their own assignments override these shared
// values.
void GroupADevCaps::fillCommonTables(std::uint32_t modelCode, std::uint32_t channelCount) {
  modelCode_ = modelCode;
  channelCount_ = channelCount;
  resolution_ = 14;
  validCouplings_ = {1, 2};
  defaultCoupling_ = 1;
  maxSampleRate_ = 250e6;
  maxDataClockRate_ = 125e6;
  nominalSampleClockRate_ = 250e6;
  minExternalSampleClockRate_ = 150e6;
  maxExternalSampleClockRate_ = 250e6;
  // This order is the order in which error messages list the sources.
  validExternalSampleClockSources_ = {0, 2, 1};
  minReferenceClockRate_ = 10e6;
  maxReferenceClockRate_ = 10e6;
  validReferenceClockSources_ = {0, 1, 2, 3};
  validExportedClocks_ = {0, 2};
  validOutputTerminals_ = {0, 1, 2};
  tdcClockPeriod_ = 4e-9;
  dataClockPeriod_ = 8e-9;
  referenceLockWaitTime_ = 3000;
  freeRunLockWaitTime_ = 25;
  externalClockWaitTime_ = 1;
  referencePhaseDacCode_ = 2048;
  phaseDacSettlingTime_ = 750000;
  overloadRecoveryTime_ = 500;
  initializationTimeout_ = 100;
  statusWaitTimeout_ = 50;
}

void GroupADevCaps::fill4410Tables(std::uint32_t modelCode, std::uint32_t channelCount) {
  fillCommonTables(modelCode, channelCount);
  rangeTable_ = {{1, 0.2}, {2, 0.4}, {4, 1.0}, {6, 2.0}, {7, 5.0}};
  maxRange50Ohm_ = 5.0;
  // Together with validImpedances_ {1}, this leaves 1 MOhm unusable on 4410 models.
  maxRange1MOhm_ = 0.0;
  validImpedances_ = {1};
  defaultImpedance_ = 1;
  bandwidthTable_ = {{0, 100e6}};
  widestBandwidthKind_ = 2;
  validBandwidths_ = {2};
  bandwidthSelectCodes_ = {0};
  // Only the 50 ohm maps get entries. Min and max are both 0, so verifyVerticalOffset accepts only
  // 0 V.
  for (std::int32_t index : {1, 2, 4, 6, 7}) {
    minOffset50Ohm_[index] = 0.0;
    maxOffset50Ohm_[index] = 0.0;
  }
  validOnboardSampleClockRates_ = {250e6};
  clockChipWord_ = 20;
  freeRunPhaseDacCode_ = 2048;
  clockPhaseDacSettlingTime_ = 750000;
  settlingTime1_ = 0;
  settlingTime2_ = 250000;
  settlingTime3_ = 50000;
  // There is no key 2, so getSettlingTimeForImpedance(2) fails on these models.
  settlingTimeByImpedance_ = {{1, 50000}};
  settlingTime4_ = 0;
}

void GroupADevCaps::fill4412Tables(std::uint32_t modelCode, std::uint32_t channelCount) {
  fillCommonTables(modelCode, channelCount);
  rangeTable_ = {{1, 0.2}, {3, 0.7}, {5, 1.4}, {7, 5.0}, {8, 10.0}, {9, 40.0}, {10, 80.0}};
  maxRange50Ohm_ = 10.0;
  maxRange1MOhm_ = 80.0;
  validImpedances_ = {1, 2};
  defaultImpedance_ = 2;
  bandwidthTable_ = {{0, 100e6}};
  widestBandwidthKind_ = 2;
  validBandwidths_ = {2};
  bandwidthSelectCodes_ = {0};
  // index, 50 ohm minimum and maximum, 1 MOhm minimum and maximum
  static constexpr struct {
    std::int32_t index;
    double min50, max50, min1M, max1M;
  } kOffsets[] = {{1, -0.5, 0.5, -0.5, 0.5},   {3, -0.5, 0.5, -0.5, 0.5}, {5, -0.5, 0.5, -0.5, 0.5},
                  {7, -2.5, 2.5, -4.5, 4.5},   {8, 0.0, 0.0, -4.5, 4.5},  {9, 0.0, 0.0, -20.0, 20.0},
                  {10, 0.0, 0.0, 0.0, 0.0}};
  for (const auto& row : kOffsets) {
    minOffset50Ohm_[row.index] = row.min50;
    maxOffset50Ohm_[row.index] = row.max50;
    minOffset1MOhm_[row.index] = row.min1M;
    maxOffset1MOhm_[row.index] = row.max1M;
  }
  // These are the limits read by GroupA1DevCaps::verifyOffsetDacCode and verifyAttenuatorDacCode.
  offsetDacCodeMaximum_ = 65535;
  offsetDacCodeMinimum_ = 0;
  attenuatorDacCodeMaximum_ = 2047;
  attenuatorDacCodeMinimum_ = 0;
  dacSetting1_ = 0;
  dacSetting2_ = 920;
  // coerceOnboardSampleClockRate lists these rates in this order when it refuses a rate.
  validOnboardSampleClockRates_ = {250e6, 200e6, 150e6};
  clockChipWord_ = 0;
  freeRunPhaseDacCode_ = 2703;
  clockPhaseDacSettlingTime_ = 10000;
  settlingTime1_ = 100000;
  settlingTime2_ = 75000;
  settlingTime3_ = 200000;
  settlingTimeByImpedance_ = {{1, 50000}, {2, 100000}};
  settlingTime4_ = 75000;
}

// The model codes 1 to 6 passed here match the cases in createDevCaps; the second argument sets
// the channel count.
void zu4410R_4ChDevCaps::initializeTables() { fill4410Tables(1, 4); }
void zu4410R_8ChDevCaps::initializeTables() { fill4410Tables(2, 8); }

void zu4411R_8ChDevCaps::initializeTables() {
  fill4410Tables(3, 8);
  // This must run after fill4410Tables, which would otherwise reset the bandwidth tables to the
  // single 100e6 entry.
  bandwidthTable_ = {{0, 100e6}, {1, 270e6}};
  widestBandwidthKind_ = 1;
  validBandwidths_ = {2, 1};
  bandwidthSelectCodes_ = {0, 1};
}

void zu4412_4Ch_325tDevCaps::initializeTables() { fill4412Tables(4, 4); }
void zu4412_8Ch_325tDevCaps::initializeTables() { fill4412Tables(5, 8); }
void zu4412_8Ch_410tDevCaps::initializeTables() { fill4412Tables(6, 8); }

// Any model code other than 1 to 6 raises the software-fault code through raiseBare, which carries
// no message text.
std::unique_ptr<GroupADevCaps> createDevCaps(std::uint32_t modelCode) {
  switch (modelCode) {
    case 1:
      return std::make_unique<zu4410R_4ChDevCaps>();
    case 2:
      return std::make_unique<zu4410R_8ChDevCaps>();
    case 3:
      return std::make_unique<zu4411R_8ChDevCaps>();
    case 4:
      return std::make_unique<zu4412_4Ch_325tDevCaps>();
    case 5:
      return std::make_unique<zu4412_8Ch_325tDevCaps>();
    case 6:
      return std::make_unique<zu4412_8Ch_410tDevCaps>();
    default:
      raiseBare(kErrorSoftwareFault, ZUERR_CONSTANT_SITE_IN("zu4410api", zumxl::kErrorSoftwareFault));
  }
}

}  // namespace hsaiGroupA
