#include "FixedPoint/FXP.h"

#include <cmath>
#include <limits>

namespace FixedPoint {

namespace {

using Wide = __int128;

// floor(b / 2^n) for 0 < n, with the sign of a signed word: arithmetic shift; 64 or more
// leaves only the sign.
std::int64_t shiftSigned(std::int64_t b, std::int32_t n) noexcept {
  if (n >= 64) return b < 0 ? -1 : 0;
  return b >> n;
}
std::uint64_t shiftUnsigned(std::uint64_t b, std::int32_t n) noexcept { return n >= 64 ? 0 : b >> n; }

// The bits below bit n are not all zero.
bool anyBelow(std::uint64_t b, std::int32_t n) noexcept {
  if (n <= 0) return false;
  if (n >= 64) return b != 0;
  return (b & ((std::uint64_t{1} << n) - 1)) != 0;
}

// The quantized word in units of the target's least significant bit, exactly. n > 0 bits of b
// lie below that bit. Rounding to nearest shifts by n - 1 first and halves afterwards, so the
// half bit is added without leaving 64 bits, whatever the width of b.
Wide quantize(bool isSigned, std::uint64_t b, std::int32_t n, std::uint32_t mode) noexcept {
  const bool negative = isSigned && static_cast<std::int64_t>(b) < 0;
  if (mode == kShouldntQuantize) mode = kRoundHalfEven;
  if (mode == kTruncate) mode = RoundTowardNegInf;
  if (mode == kRoundTowardZero) mode = negative ? RoundTowardPosInf : RoundTowardNegInf;

  const auto floorShift = [&](std::int32_t shift) -> Wide {
    return isSigned ? Wide(shiftSigned(static_cast<std::int64_t>(b), shift)) : Wide(shiftUnsigned(b, shift));
  };

  switch (mode) {
    case RoundTowardNegInf:
      return floorShift(n);
    case RoundTowardPosInf:
      return floorShift(n) + (anyBelow(b, n) ? 1 : 0);
    case kRoundHalfEven:
    case kRoundHalfUp:
    default: {
      // n <= 64 here: the caller settles the case where the whole word lies below half a step.
      const Wide t = floorShift(n - 1);
      const bool half = (t & 1) != 0;
      const Wide kept = t >> 1;  // arithmetic on the wide type: floor
      if (!half) return kept;
      if (mode != kRoundHalfEven) return kept + 1;
      const bool sticky = anyBelow(b, n - 1);
      const bool keptOdd = (kept & 1) != 0;
      return (sticky || keptOdd) ? kept + 1 : kept;
    }
  }
}

}  // namespace

FXP::FXP(std::int32_t wordLength, std::int32_t integerWordLength, bool isSigned, std::uint64_t bits) noexcept
    : m_wl(wordLength), m_iwl(integerWordLength), m_signed(isSigned) {
  m_bits.u = bits;
}

FXP FXP::fromDouble(double x) noexcept {
  if (std::isnan(x)) return FXP(1, 1, false, 0);
  if (std::isinf(x)) {
    return x > 0 ? FXP(64, 32767, false, ~std::uint64_t{0}) : FXP(64, 32767, true, std::uint64_t{1} << 63);
  }
  if (x == 0.0) return FXP(1, 1, true, 0);

  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(x), &exponent);  // in [0.5, 1)
  // The 53 significant bits, left-aligned in 64, without their trailing zeros.
  std::uint64_t bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53)) << 11;
  const int zeros = __builtin_ctzll(bits);
  bits >>= zeros;
  std::int32_t wl = 64 - zeros;
  std::int32_t iwl = exponent;
  if (x > 0) return FXP(wl, iwl, false, bits);

  // Negated as a signed word; one more bit unless the magnitude is a power of two, whose
  // negation fits the same width.
  if (bits != 1) {
    ++wl;
    ++iwl;
  }
  return FXP(wl, iwl, true, static_cast<std::uint64_t>(-static_cast<std::int64_t>(bits)));
}

FXP FXP::convert(bool isSigned, std::int32_t W, std::int32_t I, std::uint32_t quantization,
                 std::uint32_t overflow, bool* overflowed) const noexcept {
  if (overflowed != nullptr) *overflowed = false;
  if (quantization > RoundTowardPosInf) quantization = kRoundHalfUp;
  const bool negative = m_signed && m_bits.s < 0;

  // The word in units of the format's least significant bit, exact; or, when it is certainly out
  // of every 64-bit format, only its sign (beyond).
  Wide q = 0;
  bool beyond = false;
  const std::int32_t n = (I - W) - (m_iwl - m_wl);
  if (n > 0) {
    const bool nearest =
        quantization == kShouldntQuantize || quantization == kRoundHalfUp || quantization == kRoundHalfEven;
    if (nearest && I - W > m_iwl) {
      q = 0;  // below half a step: rounds to zero
    } else {
      q = quantize(m_signed, m_bits.u, n, quantization);
    }
  } else {
    const Wide b = m_signed ? Wide(m_bits.s) : Wide(m_bits.u);
    const std::int32_t s = -n;
    if (s >= 64) {
      beyond = b != 0;
      q = 0;
    } else {
      q = b * (Wide(1) << s);  // |b| < 2^64 and s < 64: inside 127 bits
    }
  }

  const Wide minimum = isSigned ? -(Wide(1) << (W - 1)) : Wide(0);
  const Wide maximum = isSigned ? (Wide(1) << (W - 1)) - 1 : (Wide(1) << W) - 1;

  Wide result = q;
  if (overflow == kWrap) {
    // Keep the low W bits (none of them when the word moved 64 places or more).
    const Wide modulus = Wide(1) << W;
    Wide low = beyond ? 0 : ((q % modulus) + modulus) % modulus;
    if (isSigned && low > maximum) low -= modulus;
    result = low;
    if (overflowed != nullptr) *overflowed = beyond || low != q;
  } else {
    const bool below = beyond ? negative : q < minimum;
    const bool above = beyond ? !negative : q > maximum;
    if (below) result = minimum;
    if (above) result = maximum;
    if (overflowed != nullptr) *overflowed = below || above;
  }
  return FXP(W, I, isSigned, static_cast<std::uint64_t>(result));
}

}  // namespace FixedPoint
