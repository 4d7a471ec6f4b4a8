// The range of an attribute that is given none: lets every value through, except that the
// double instance refuses NaN.
#ifndef ATAT_RANGES_NULLRANGE_H
#define ATAT_RANGES_NULLRANGE_H

#include <cstdint>

#include "atat/ranges/DefaultComparison.h"
#include "atat/ranges/Range.h"

namespace atat {

// The code of a NaN refused by the shared double instance: "The input value is not a number."
constexpr std::int32_t kNullRangeErrorCode = static_cast<std::int32_t>(0xBFFA9126u);

template <typename T, typename Comparison = DefaultComparison<T> >
class NullRange : public Range<T> {
 public:
  // errorCode is raised when a value is refused, which only the double instance does; 0
  // refuses all the same, with an empty status.
  constexpr explicit NullRange(std::int32_t errorCode) noexcept : errorCode(errorCode) {}

  T coerce(const T& desired) const override { return desired; }
  bool isEqual(const T& a, const T& b) const override { return Comparison::compare(a, b) == 0; }

  const std::int32_t errorCode;
};

// Returns a value that is not NaN unchanged (infinities, -0 and subnormals included) and
// refuses NaN with errorCode, the usage item "kUsageTypeInvalidInput" and a comment.
template <>
double NullRange<double, DefaultComparison<double> >::coerce(const double& desired) const;

// One shared instance per value type with the code 0xBFFA9126, built before any attribute.
template <typename T>
inline NullRange<T, DefaultComparison<T> > nullRange{kNullRangeErrorCode};

}  // namespace atat

#endif
