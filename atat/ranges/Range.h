// Coercion policy of a typed attribute.
#ifndef ATAT_RANGES_RANGE_H
#define ATAT_RANGES_RANGE_H

#include <boost/core/noncopyable.hpp>

namespace atat {

template <typename T>
class Range : private boost::noncopyable {
 public:
  virtual ~Range() = default;
  // The coerced value of a desired value; refuses by throwing zuerr::Exception.
  virtual T coerce(const T& desired) const = 0;
  // Whether two values are equal under the range's comparison.
  virtual bool isEqual(const T& a, const T& b) const = 0;
};

}  // namespace atat

#endif
