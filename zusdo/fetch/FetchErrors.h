#pragma once

#include <cstdint>

namespace zusdo {

// Codes of the sample conversion; their texts come from the translator.
inline constexpr std::int32_t kErrorConversionBeyondArray = static_cast<std::int32_t>(0xBFFA8601u);
inline constexpr std::int32_t kErrorConversionShortModifierTable = static_cast<std::int32_t>(0xBFFA8602u);
inline constexpr std::int32_t kErrorConversionMissingBuffer = static_cast<std::int32_t>(0xBFFA8604u);
inline constexpr std::int32_t kErrorConversionUnsupportedSampleWidth = static_cast<std::int32_t>(0xBFFA8607u);
inline constexpr std::int32_t kErrorConversionNoChannels = static_cast<std::int32_t>(0xBFFA8611u);

// Throws zuerr::Exception with a conversion code, the error constant "error"
// and the device API's translator.
[[noreturn]] void raiseConversionError(std::int32_t error);

// Throws zuerr::Exception -52005 for a consume whose offset lies beyond its block.
[[noreturn]] void raiseBlockOffsetError();

// Throws zuerr::Exception -52005 for a fetch data type the strategy cannot serve.
[[noreturn]] void raiseUnsupportedDataType();

}  // namespace zusdo
