// The value comparison of ranges, and the comparison of doubles throughout the system.
#ifndef ATAT_RANGES_DEFAULTCOMPARISON_H
#define ATAT_RANGES_DEFAULTCOMPARISON_H

#include <cstdint>
#include <string>

namespace atat {

// Three-way comparison: 0 when equal, otherwise -1 or 1. Exact for integers, bool and the
// enumerations (only equality is meaningful for them).
template <typename T>
struct DefaultComparison {
  static std::int32_t compare(const T& a, const T& b) noexcept {
    if (a == b) return 0;
    return a < b ? -1 : 1;
  }
};

// Tolerant and ordered: equal when the difference is below 1e-12, absolute next to zero and
// relative to the larger magnitude elsewhere. NaN equals nothing and compares 1 both ways.
template <>
struct DefaultComparison<double> {
  static std::int32_t compare(const double& a, const double& b) noexcept;
};

// Caseless in UTF-8 (utf8_compareCaseless): CHAN0 equals chan0.
template <>
struct DefaultComparison<std::string> {
  static std::int32_t compare(const std::string& a, const std::string& b) noexcept;
};

}  // namespace atat

#endif
