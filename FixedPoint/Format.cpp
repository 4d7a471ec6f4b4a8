#include "FixedPoint/Format.h"

#include <cmath>

namespace FixedPoint {

void Format::toFixed(Value* out, double* coerced, std::uint32_t mode, double x) const noexcept {
  if (mode > RoundTowardPosInf) mode = kRoundHalfUp;
  const FXP fitted =
      FXP::fromDouble(x).convert(isSigned != 0, wordLength, integerWordLength, mode, kSaturate);
  *out = Value(fitted.bits(), *this);
  if (coerced != nullptr) *coerced = out->toDouble();
}

void Format::toFixedDefault(Value* out, double x) const noexcept { toFixed(out, nullptr, kRoundHalfUp, x); }

std::uint64_t Format::minimumRaw() const noexcept {
  return isSigned != 0 ? ~std::uint64_t{0} << (wordLength - 1) : 0;
}

std::uint64_t Format::maximumRaw() const noexcept {
  if (isSigned != 0) return (std::uint64_t{1} << (wordLength - 1)) - 1;
  return wordLength >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << wordLength) - 1;
}

double Value::toDouble() const noexcept {
  const int scale = static_cast<int>(rawFormat.integerWordLength) - static_cast<int>(rawFormat.wordLength);
  const double word = rawFormat.isSigned != 0 ? static_cast<double>(static_cast<std::int64_t>(raw))
                                              : static_cast<double>(raw);
  // One scaling step: a zero word stays zero however large the power (0 x 2^1100 is no NaN),
  // and a large word times a tiny power keeps its subnormal value.
  return std::ldexp(word, scale);
}

}  // namespace FixedPoint
