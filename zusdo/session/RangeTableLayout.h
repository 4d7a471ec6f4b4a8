// The memory layout of the IVI engine's range tables, as the range-table attributes publish
// them. The engine declares the same layout on its side; the assertions keep both in step.
#ifndef ZUSDO_SESSION_RANGETABLELAYOUT_H
#define ZUSDO_SESSION_RANGETABLELAYOUT_H

#include <cstddef>
#include <cstdint>

namespace zusdo {

struct RangeTableEntry {
  double minimumOrDiscreteValue;
  double maximumValue;
  double coercedValue;
  const char* commandString;  // null; all ones in the end entry
  std::int32_t commandValue;
};

struct RangeTable {
  std::int32_t type;         // 2: a coerced table
  std::uint16_t hasMinimum;  // 16-bit boolean
  std::uint16_t hasMaximum;
  void* customInformation;
  RangeTableEntry* entries;
};

constexpr std::int32_t kRangeTableTypeCoerced = 2;

static_assert(sizeof(RangeTableEntry) == 40, "range table entry size");
static_assert(offsetof(RangeTableEntry, minimumOrDiscreteValue) == 0, "entry minimum offset");
static_assert(offsetof(RangeTableEntry, maximumValue) == 8, "entry maximum offset");
static_assert(offsetof(RangeTableEntry, coercedValue) == 16, "entry coerced value offset");
static_assert(offsetof(RangeTableEntry, commandString) == 24, "entry command string offset");
static_assert(offsetof(RangeTableEntry, commandValue) == 32, "entry command value offset");
static_assert(sizeof(RangeTable) == 24, "range table header size");
static_assert(offsetof(RangeTable, type) == 0, "header type offset");
static_assert(offsetof(RangeTable, hasMinimum) == 4, "header has-minimum offset");
static_assert(offsetof(RangeTable, hasMaximum) == 6, "header has-maximum offset");
static_assert(offsetof(RangeTable, customInformation) == 8, "header custom information offset");
static_assert(offsetof(RangeTable, entries) == 16, "header entries offset");

}  // namespace zusdo

#endif
