/*
 * Converts the driver's front-end enumerations into physical values and into the calibration-data
 * library's codes. Each conversion returns its mapping or calls refuse, which never returns, so no
 * function reaches its end without a value. Every refusal carries the same code and site and
 * differs only in its message text.
 */
#include "zuGroupAUtilities/BasicType2EnumConversion.h"

#include "zuGroupAUtilities/RaiseMessage.h"

namespace hsaiGroupA {

namespace {

constexpr std::int32_t kErrorInvalidValue = static_cast<std::int32_t>(0xBFFA8306u);

// Never returns: raiseMessage always throws, which is what lets each converter end on this call
// without a return statement.
[[noreturn]] void refuse(const char* message, const zuerr::ErrorConstantSite& site) {
  zuGroupAUtilities::raiseMessage(kErrorInvalidValue, site, {message});
}

#define ZU_INVALID_VALUE_SITE ZUERR_CONSTANT_SITE_IN("zu4410api", hsaiConfigErrors::kErrorInvalidValue)

}  // namespace

std::string bandwidthName(std::uint32_t bandwidthSelect) {
  if (bandwidthSelect == 0) return "Anti-Alias Filter";
  if (bandwidthSelect == 1) return "Full Bandwidth";
  return std::string();
}

std::int32_t toBandwidthType(std::int32_t bandwidthSelect) {
  // The mapping is crossed: select 0 gives kind 2 and select 1 gives kind 1, so a select cannot be
  // passed on unchanged as a kind.
  if (bandwidthSelect == 0) return 2;
  if (bandwidthSelect == 1) return 1;
  refuse("Non-supported bandwidth", ZU_INVALID_VALUE_SITE);
}

std::uint8_t toCalDataBandwidth(std::int32_t bandwidthType) {
  if (bandwidthType >= 0 && bandwidthType <= 3) return static_cast<std::uint8_t>(bandwidthType);
  refuse("Invalid Bandwidth", ZU_INVALID_VALUE_SITE);
}

std::uint8_t toCalDataCoupling(std::int32_t coupling) {
  if (coupling >= 0 && coupling <= 2) return static_cast<std::uint8_t>(coupling);
  refuse("Invalid Coupling", ZU_INVALID_VALUE_SITE);
}

std::uint8_t toCalDataImpedance(std::int32_t impedance) {
  if (impedance == 0) return 0;
  // Codes 1 and 2 swap places on the way into the library; 0 passes through as 0.
  if (impedance == 1) return 2;
  if (impedance == 2) return 1;
  refuse("Invalid Impedance", ZU_INVALID_VALUE_SITE);
}

double verticalRangeToVolts(std::uint32_t verticalRange) {
  static constexpr double kVolts[] = {0.2, 0.4, 0.7, 1.0, 1.4, 2.0, 5.0, 10.0, 40.0, 80.0};
  // The table is indexed from zero, so range 1 reads kVolts[0] (0.2) and range 10 reads kVolts[9]
  // (80.0).
  if (verticalRange >= 1 && verticalRange <= 10) return kVolts[verticalRange - 1];
  refuse("Invalid Vertical Range Setting", ZU_INVALID_VALUE_SITE);
}

std::uint32_t verticalRangeToDODAPath(std::uint32_t verticalRange) {
  // Only the listed range indexes have a path; every other value reaches the default and is
  // refused.
  switch (verticalRange) {
    case 1:
    case 3:
    case 5:
      return 0;
    case 7:
    case 8:
      return 1;
    case 9:
    case 10:
      return 2;
    default:
      refuse("Invalid Vertical Range Setting", ZU_INVALID_VALUE_SITE);
  }
}

double adcSampleRateSelectToRate(std::uint32_t select) {
  // Selects 0 and 1 both give 2.5e8, so toSampleRateCalSelect(2.5e8) gives back 1, never 0.
  if (select == 0 || select == 1) return 2.5e8;
  if (select == 2) return 2.0e8;
  if (select == 3) return 1.5e8;
  refuse("Invalid ADC Sample Rate Cal Select", ZU_INVALID_VALUE_SITE);
}

std::uint8_t toCalDataModel(std::uint32_t modelCode) {
  if (modelCode <= 8) return static_cast<std::uint8_t>(modelCode);
  refuse("Invalid Model Name", ZU_INVALID_VALUE_SITE);
}

std::int32_t toSampleRateCalSelect(double rate) {
  // The comparison is exact: a rate of 2.4999999e8 matches nothing and is refused.
  if (rate == 2.5e8) return 1;
  if (rate == 2.0e8) return 2;
  if (rate == 1.5e8) return 3;
  refuse("Invalid Sample Rate", ZU_INVALID_VALUE_SITE);
}

}  // namespace hsaiGroupA
