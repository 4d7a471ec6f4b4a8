/*
 * Implements the tolerant double comparison and the caseless UTF-8 string comparison used by
 * ranges and channel-name ordering.
 */
#include "atat/ranges/DefaultComparison.h"

#include <algorithm>
#include <cmath>

#include "support/utf8/CompareCaseless.h"

namespace atat {

namespace {

// The double nearest to 1e-12; set once, on the first comparison.
double toleranceEpsilon() noexcept {
  static const double epsilon = 1e-12;
  return epsilon;
}

}  // namespace

std::int32_t DefaultComparison<double>::compare(const double& a, const double& b) noexcept {
  if (a == b) return 0;
  double d;
  // Next to zero a relative difference means nothing, so the other value's magnitude is the
  // difference: 0 against 1e-13 is equal, 0 against 1e-11 is not.
  if (a == 0.0) {
    d = std::fabs(b);
  } else if (b == 0.0) {
    d = std::fabs(a);
  } else {
    d = std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b));
  }
  if (d < toleranceEpsilon()) return 0;
  return a < b ? -1 : 1;
}

std::int32_t DefaultComparison<std::string>::compare(const std::string& a, const std::string& b) noexcept {
  return utf8_compareCaseless(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

}  // namespace atat
