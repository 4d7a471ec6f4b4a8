// Reading range tables in the shared layout, whoever made them.
#ifndef IVI_STANDIN_RANGE_TABLE_LOOKUP_H
#define IVI_STANDIN_RANGE_TABLE_LOOKUP_H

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

}  // namespace ivistandin

#endif
