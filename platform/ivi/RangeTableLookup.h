// Reading range tables in the shared layout, whoever made them.
#ifndef IVI_STANDIN_RANGE_TABLE_LOOKUP_H
#define IVI_STANDIN_RANGE_TABLE_LOOKUP_H

#include <cmath>
#include <limits>
#include <type_traits>

#include "ivi.h"

namespace ivistandin {

// Number of entries before the end marker, or -1 for a table that is null, of an unknown type, or
// without an end marker among its first kMaxRangeTableEntries entries.
constexpr ViInt32 kMaxRangeTableEntries = 1 << 20;
ViInt32 entryCount(const IviRangeTable* table) noexcept;

// Index of the first entry that holds the value (discrete: equal; ranged and coerced: between its
// minimum and maximum, both included), or -1. NaN is held by no entry.
ViInt32 findEntryByValue(const IviRangeTable* table, double value) noexcept;

struct TableBounds {
  double minimum = 0.0;
  double maximum = 0.0;
  bool hasMinimum = false;
  bool hasMaximum = false;
};
// Smallest and largest value the table allows; nothing for a null or empty table.
TableBounds boundsOf(const IviRangeTable* table) noexcept;

// A table number as a value of an attribute type: integers saturate at their limits and a NaN
// becomes 0, so that a table of any content converts without overflow.
template <typename T>
T fromTableNumber(double number) noexcept {
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(number);
  } else {
    if (std::isnan(number)) return 0;
    if (number <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (number >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(number);
  }
}

}  // namespace ivistandin

#endif
