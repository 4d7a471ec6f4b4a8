// An exact fixed-point number: a word of up to 64 bits and the weight of its top bit. Every
// double converts into one without loss, and one converts into a register format with a
// quantization (rounding) mode and an overflow mode, in integer arithmetic throughout.
#ifndef FIXEDPOINT_FXP_H
#define FIXEDPOINT_FXP_H

#include <cstdint>

namespace FixedPoint {

constexpr std::int32_t kMaxWordLength = 64;

enum QuantizationMode : std::uint32_t {
  kShouldntQuantize = 0,  // rounds as kRoundHalfEven
  kTruncate = 1,          // rounds as RoundTowardNegInf
  kRoundHalfUp = 2,       // nearest, ties toward +infinity
  kRoundHalfEven = 3,     // nearest, ties to even
  kRoundTowardZero = 4,
  RoundTowardNegInf = 5,  // floor
  RoundTowardPosInf = 6,  // ceiling
};

enum OverflowMode : std::uint32_t {
  kShouldntOverflow = 0,  // as kSaturate
  kWrap = 1,              // keeps the low bits of the word
  kSaturate = 2,          // clamps at the format's minimum or maximum
};

class FXP {
 public:
  // Zero, as a one-bit signed number.
  FXP() noexcept = default;
  FXP(std::int32_t wordLength, std::int32_t integerWordLength, bool isSigned, std::uint64_t bits) noexcept;

  // The double exactly: NaN becomes 0, an infinity a 64-bit word far above every format so that
  // it saturates, zero of either sign a one-bit zero.
  static FXP fromDouble(double x) noexcept;

  // This number in the format (wordLength W, integerWordLength I, signedness): quantized to the
  // format's least significant bit with the mode (modes above 6 count as kRoundHalfUp), then
  // fitted by the overflow mode. The result has the format's word and integer lengths; its word
  // is the raw register word (sign-extended to 64 bits for a signed format). overflowed, when
  // given, tells whether the value had to be clamped or wrapped.
  FXP convert(bool isSigned, std::int32_t wordLength, std::int32_t integerWordLength,
              std::uint32_t quantization, std::uint32_t overflow, bool* overflowed = nullptr) const noexcept;

  std::int32_t wordLength() const noexcept { return m_wl; }
  std::int32_t integerWordLength() const noexcept { return m_iwl; }
  bool isSigned() const noexcept { return m_signed; }
  std::uint64_t bits() const noexcept { return m_bits.u; }
  std::int64_t signedBits() const noexcept { return m_bits.s; }

 private:
  std::int32_t m_wl = 1;
  std::int32_t m_iwl = 1;
  bool m_signed = true;
  union {
    std::int64_t s;
    std::uint64_t u;
  } m_bits{0};
};

}  // namespace FixedPoint

#endif
