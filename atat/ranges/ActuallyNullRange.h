// The range of the device session's standard attributes: never refuses a value, NaN included.
#ifndef ATAT_RANGES_ACTUALLYNULLRANGE_H
#define ATAT_RANGES_ACTUALLYNULLRANGE_H

#include "atat/ranges/DefaultComparison.h"
#include "atat/ranges/Range.h"

namespace zusdo {

template <typename T, typename Comparison = atat::DefaultComparison<T> >
class ActuallyNullRange : public atat::Range<T> {
 public:
  constexpr ActuallyNullRange() noexcept = default;
  T coerce(const T& desired) const override { return desired; }
  bool isEqual(const T& a, const T& b) const override { return Comparison::compare(a, b) == 0; }
};

// One shared instance per value type, built before any attribute; attributes only point to it.
template <typename T>
inline ActuallyNullRange<T, atat::DefaultComparison<T> > actuallyNullRange;

}  // namespace zusdo

#endif
