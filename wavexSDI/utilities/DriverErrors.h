// Status codes that the driver raises itself. The driver's public header names them for its
// callers (WAVEX_ERROR_...).
#ifndef WAVEXSDI_UTILITIES_DRIVERERRORS_H
#define WAVEXSDI_UTILITIES_DRIVERERRORS_H

#include <cstdint>

namespace wavexsdi {

// Each unsigned literal cast to int32 has its top bit set, so every code here is negative and
// callers test it with < 0. The top 16 bits are 0xBFFA or 0xBFFF, the two ranges isOwnErrorRange
// treats as the driver's own, so these pass conversion unwrapped.
constexpr std::int32_t kErrorNotTheAccessory = static_cast<std::int32_t>(0xBFFA0007u);
constexpr std::int32_t kErrorInvalidParameter = static_cast<std::int32_t>(0xBFFA000Fu);
constexpr std::int32_t kErrorChannelIndex = static_cast<std::int32_t>(0xBFFA0051u);
constexpr std::int32_t kErrorNullOutput = static_cast<std::int32_t>(0xBFFA0058u);
constexpr std::int32_t kErrorValueTooLong = static_cast<std::int32_t>(0xBFFA0059u);
constexpr std::int32_t kErrorSimulationState = static_cast<std::int32_t>(0xBFFA0062u);
constexpr std::int32_t kErrorChannelNotEnabled = static_cast<std::int32_t>(0xBFFA2001u);
constexpr std::int32_t kErrorMeasurementFailed = static_cast<std::int32_t>(0xBFFA2002u);
constexpr std::int32_t kErrorMaxTimeExceeded = static_cast<std::int32_t>(0xBFFA2003u);
// Also the code that wraps errors from foreign ranges, and what initialization and the parser
// getters return when the bridge or a parser is missing.
constexpr std::int32_t kErrorInternal = static_cast<std::int32_t>(0xBFFA4001u);
constexpr std::int32_t kErrorMeasurementFunction = static_cast<std::int32_t>(0xBFFA4014u);
constexpr std::int32_t kErrorFetchPosition = static_cast<std::int32_t>(0xBFFA4017u);
constexpr std::int32_t kErrorWaveformDataType = static_cast<std::int32_t>(0xBFFA4027u);
constexpr std::int32_t kErrorValuesDiffer = static_cast<std::int32_t>(0xBFFA4028u);
constexpr std::int32_t kErrorHoldoffAndDelay = static_cast<std::int32_t>(0xBFFA402Cu);
constexpr std::int32_t kErrorModelNotFound = static_cast<std::int32_t>(0xBFFA402Fu);
constexpr std::int32_t kErrorSingleWaveformFetch = static_cast<std::int32_t>(0xBFFA4036u);
constexpr std::int32_t kErrorScopeCannotServe = static_cast<std::int32_t>(0xBFFA4037u);
constexpr std::int32_t kErrorDigitalImmediate = static_cast<std::int32_t>(0xBFFA4076u);
constexpr std::int32_t kErrorConfigurationLists = static_cast<std::int32_t>(0xBFFA40B0u);
constexpr std::int32_t kErrorBitfileNotFound = static_cast<std::int32_t>(0xBFFA9186u);
constexpr std::int32_t kErrorResourceNotFound = static_cast<std::int32_t>(0xBFFF0011u);
// Returned by the range-table builder and by parser construction when an allocation fails.
constexpr std::int32_t kErrorOutOfMemory = static_cast<std::int32_t>(0xBFFF003Cu);

// Auto setup found no periodic signal and left the channels free-running.
constexpr std::int32_t kWarningNoSignal = static_cast<std::int32_t>(0x3FFA4004u);

}  // namespace wavexsdi

#endif
