// Fixed-point register formats (filter coefficients, digital gain and offset, trigger levels in
// ADC codes, sub-sample timestamps) and the raw words that hold them. A raw word r of a format
// stands for r x 2^(integerWordLength - wordLength), r read as a two's-complement 64-bit integer
// when the format is signed. Nothing here reports an error: callers keep word lengths within 1
// to kMaxWordLength. Callers that write a raw word into a register field mask it to the word
// length; callers that read a signed field sign-extend it to 64 bits first.
#ifndef FIXEDPOINT_FORMAT_H
#define FIXEDPOINT_FORMAT_H

#include <cstdint>

#include "FixedPoint/FXP.h"

namespace FixedPoint {

struct Value;

struct Format {
  std::uint8_t isSigned = 0;           // 0 or 1
  std::uint8_t wordLength = 1;         // total bits, 1 to 64
  std::int16_t integerWordLength = 1;  // bits above the radix point, sign bit included

  constexpr Format() noexcept = default;
  constexpr Format(std::uint8_t isSignedFormat, std::uint8_t bits, std::int16_t integerBits) noexcept
      : isSigned(isSignedFormat), wordLength(bits), integerWordLength(integerBits) {}

  // x in this format, quantized with the mode (0 to 6; any larger mode is taken as 2) and
  // saturated at the format's limits: the raw word and this format go to out, the double that
  // the raw word stands for to coerced. NaN gives 0, the infinities the format's limits.
  void toFixed(Value* out, double* coerced, std::uint32_t mode, double x) const noexcept;
  // toFixed with kRoundHalfUp, the coerced value discarded.
  void toFixedDefault(Value* out, double x) const noexcept;

  // The smallest and the largest raw word, as 64-bit words (the minimum sign-extended).
  std::uint64_t minimumRaw() const noexcept;
  std::uint64_t maximumRaw() const noexcept;

  friend constexpr bool operator==(Format a, Format b) noexcept {
    return a.isSigned == b.isSigned && a.wordLength == b.wordLength &&
           a.integerWordLength == b.integerWordLength;
  }
  friend constexpr bool operator!=(Format a, Format b) noexcept { return !(a == b); }
};

struct Value {
  std::uint64_t raw = 0;
  Format rawFormat;

  constexpr Value() noexcept = default;
  constexpr Value(std::uint64_t rawWord, Format valueFormat) noexcept
      : raw(rawWord), rawFormat(valueFormat) {}

  // Back to {0, default format}.
  void clear() noexcept { *this = Value(); }
  constexpr Format format() const noexcept { return rawFormat; }
  // raw x 2^(integerWordLength - wordLength), raw signed when the format is; the scaling by the
  // power of two is exact (0 below 2^-1074, infinity from 2^1024 on, subnormal in between), so
  // only a raw word wider than 53 significant bits is rounded.
  double toDouble() const noexcept;
};

// The sub-sample position of a trigger timestamp: signed, 32 bits, 5 of them above the point.
constexpr Format kSubSampleTimestampFormat{1, 32, 5};

}  // namespace FixedPoint

#endif
