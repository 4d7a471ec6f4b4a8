#pragma once

#include <cstdint>

#include "zusdo/fetch/FetchParameters.h"

namespace zudatamanip {

// Converts a raw sample by a plain cast; its table entries carry no value.
struct StaticCastModifier {
  using TableEntry = std::uint8_t;
};

}  // namespace zudatamanip

namespace zusdo {

// (raw sign-extended to 32 bits) << (shift & 31), truncated to the output type.
struct LeftShiftModifier {
  using TableEntry = std::int32_t;
};

// (raw sign-extended to 32 bits) >> (shift & 31) arithmetically, truncated to the output type.
struct RightShiftModifier {
  using TableEntry = std::int32_t;
};

// Entry type of the per-channel table a consumer reads its modifier from.
template <class Modifier>
struct ModifierTable {
  using Entry = typename Modifier::TableEntry;
};

template <>
struct ModifierTable<ScalingCoefficients> {
  using Entry = ScalingCoefficients;
};

}  // namespace zusdo
