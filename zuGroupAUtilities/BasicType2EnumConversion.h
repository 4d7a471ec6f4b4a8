// The driver's front-end enumerations as physical values and as the calibration-data
// library's enumerations. Every refused value throws zuerr::Exception 0xBFFA8306
// (hsaiConfigErrors::kErrorInvalidValue) with the conversion's message as the only item.
#ifndef ZUGROUPAUTILITIES_BASICTYPE2ENUMCONVERSION_H
#define ZUGROUPAUTILITIES_BASICTYPE2ENUMCONVERSION_H

#include <cstdint>
#include <string>

namespace hsaiGroupA {

// 0 "Anti-Alias Filter", 1 "Full Bandwidth", anything else the empty text. Never throws.
std::string bandwidthName(std::uint32_t bandwidthSelect);
// Bandwidth select 0 -> kind 2, 1 -> kind 1; else "Non-supported bandwidth".
std::int32_t toBandwidthType(std::int32_t bandwidthSelect);
// 0 to 3 unchanged; else "Invalid Bandwidth".
std::uint8_t toCalDataBandwidth(std::int32_t bandwidthType);
// 0 to 2 unchanged; else "Invalid Coupling".
std::uint8_t toCalDataCoupling(std::int32_t coupling);
// 0 -> 0, 1 (50 ohm) -> 2, 2 (1 MOhm) -> 1; else "Invalid Impedance".
std::uint8_t toCalDataImpedance(std::int32_t impedance);
// Range index 1 to 10 in volts peak to peak; else "Invalid Vertical Range Setting".
double verticalRangeToVolts(std::uint32_t verticalRange);
// Front-end path 0, 1 or 2 of the 4412 ranges; else "Invalid Vertical Range Setting".
std::uint32_t verticalRangeToDODAPath(std::uint32_t verticalRange);
// 0 and 1 -> 2.5e8, 2 -> 2e8, 3 -> 1.5e8; else "Invalid ADC Sample Rate Cal Select".
double adcSampleRateSelectToRate(std::uint32_t select);
// 0 to 8 unchanged; else "Invalid Model Name".
std::uint8_t toCalDataModel(std::uint32_t modelCode);
// Exactly 2.5e8 -> 1, 2e8 -> 2, 1.5e8 -> 3; anything else (NaN too) "Invalid Sample Rate".
std::int32_t toSampleRateCalSelect(double rate);

}  // namespace hsaiGroupA

#endif
