// Range tables (made by the engine or by its callers) and the engine's value helpers.
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "RangeTableLookup.h"

namespace ivistandin {

// The type must lie between IVI_VAL_DISCRETE and IVI_VAL_COERCED. The end marker is found by
// comparing the cmdString pointer with IVI_RANGE_TABLE_LAST_ENTRY, not its text. The scan stops
// after kMaxRangeTableEntries, so an unterminated table gives -1. Every lookup below calls this
// first and so rescans the table.
ViInt32 entryCount(const IviRangeTable* table) noexcept {
  if (table == nullptr || table->rangeValues == nullptr || table->type < IVI_VAL_DISCRETE ||
      table->type > IVI_VAL_COERCED)
    return -1;
  for (ViInt32 i = 0; i < kMaxRangeTableEntries; ++i)
    if (table->rangeValues[i].cmdString == IVI_RANGE_TABLE_LAST_ENTRY) return i;
  return -1;
}

// An invalid table gives count -1, so the loop does not run and -1 is returned. Example: for
// ranged entries [0,10] and [10,20], value 10 gives index 0, the first holder.
ViInt32 findEntryByValue(const IviRangeTable* table, double value) noexcept {
  const ViInt32 count = entryCount(table);
  for (ViInt32 i = 0; i < count; ++i) {
    const IviRangeTableEntry& entry = table->rangeValues[i];
    // Coerced tables use the same minimum-to-maximum test as ranged ones; coercedValue plays no
    // part in the match.
    const bool held = table->type == IVI_VAL_DISCRETE
                          ? value == entry.discreteOrMinValue
                          : entry.discreteOrMinValue <= value && value <= entry.maxValue;
    if (held) return i;
  }
  return -1;
}

TableBounds boundsOf(const IviRangeTable* table) noexcept {
  TableBounds bounds;
  const ViInt32 count = entryCount(table);
  // An invalid or empty table returns the default bounds, with both flags false.
  if (count <= 0) return bounds;
  // Starting from +inf and -inf lets the first entry set both ends. fmin and fmax return the
  // non-NaN operand, so a NaN in an entry is passed over.
  bounds.minimum = std::numeric_limits<double>::infinity();
  bounds.maximum = -std::numeric_limits<double>::infinity();
  for (ViInt32 i = 0; i < count; ++i) {
    const IviRangeTableEntry& entry = table->rangeValues[i];
    // For discrete tables the single value serves as both ends. Example: ranged entries [5,10] and
    // [-2,3] give minimum -2 and maximum 10.
    const double high = table->type == IVI_VAL_DISCRETE ? entry.discreteOrMinValue : entry.maxValue;
    bounds.minimum = std::fmin(bounds.minimum, entry.discreteOrMinValue);
    bounds.maximum = std::fmax(bounds.maximum, high);
  }
  // The flags come from the header; the numbers are filled in whether or not the flags are set.
  bounds.hasMinimum = table->hasMin != VI_FALSE;
  bounds.hasMaximum = table->hasMax != VI_FALSE;
  return bounds;
}

namespace {

// A table that the engine made: its header, its entries and copies of its command strings.
struct OwnedTable {
  // header.rangeValues points into entries. entries is sized once at creation and never resized,
  // so that pointer stays valid for the table's life.
  IviRangeTable header{};
  std::vector<IviRangeTableEntry> entries;
  // A deque keeps existing elements in place when new ones are appended, so command pointers
  // stored in earlier entries stay valid as more entries are set.
  std::deque<std::string> commands;
  // Number of settable entries; entries holds one extra slot for the end marker.
  ViInt32 size = 0;
};

struct OwnedTables {
  std::mutex mutex;
  // Keyed by the header's address, which is the pointer callers hold. The header lives inside a
  // heap-allocated OwnedTable, so its address does not move when the map changes. Only tables
  // listed here can be set or freed.
  std::map<const IviRangeTable*, std::unique_ptr<OwnedTable>> tables;
};

OwnedTables& ownedTables() {
  static OwnedTables* instance = new OwnedTables();  // lives to the end of the process
  return *instance;
}

const IviRangeTableEntry kEndMarker{0.0, 0.0, 0.0, IVI_RANGE_TABLE_LAST_ENTRY, 0};

template <typename T>
void put(T* target, double value) {
  // A null target is skipped. Integer targets saturate, and NaN becomes 0, through
  // fromTableNumber.
  if (target != nullptr) *target = fromTableNumber<T>(value);
}

template <typename T>
void putEntry(const IviRangeTable* table, ViInt32 index, T* discreteOrMin, T* max, T* coerced,
              ViInt32* indexOut, ViConstString* cmdString, ViInt32* cmdValue) {
  // index must already be a valid entry; each caller gets it from a search or a range check.
  const IviRangeTableEntry& entry = table->rangeValues[index];
  put(discreteOrMin, entry.discreteOrMinValue);
  put(max, entry.maxValue);
  put(coerced, entry.coercedValue);
  if (indexOut != nullptr) *indexOut = index;
  if (cmdString != nullptr) *cmdString = entry.cmdString;
  if (cmdValue != nullptr) *cmdValue = entry.cmdValue;
}

template <typename Match>
ViInt32 findEntry(const IviRangeTable* table, Match match) {
  const ViInt32 count = entryCount(table);
  for (ViInt32 i = 0; i < count; ++i)
    if (match(table->rangeValues[i])) return i;
  return -1;
}

template <typename T>
ViStatus fromValue(T value, IviRangeTablePtr table, T* discreteOrMin, T* max, T* coerced, ViInt32* index,
                   ViConstString* cmdString, ViInt32* cmdValue) {
  // Status rule shared by the lookups below: an invalid table gives IVI_ERROR_INVALID_PARAMETER,
  // and no matching entry gives IVI_ERROR_INVALID_VALUE. Outputs are written only on success.
  if (entryCount(table) < 0) return IVI_ERROR_INVALID_PARAMETER;
  // The value is matched as a double through findEntryByValue, so every type follows the same
  // containment rules.
  const ViInt32 found = findEntryByValue(table, static_cast<double>(value));
  if (found < 0) return IVI_ERROR_INVALID_VALUE;
  putEntry(table, found, discreteOrMin, max, coerced, index, cmdString, cmdValue);
  return VI_SUCCESS;
}

template <typename T>
ViStatus fromString(ViConstString command, IviRangeTablePtr table, T* discreteOrMin, T* max, T* coerced,
                    ViInt32* index, ViInt32* cmdValue) {
  if (entryCount(table) < 0 || command == nullptr) return IVI_ERROR_INVALID_PARAMETER;
  // The comparison is exact and case-sensitive; entries without a command string never match.
  const ViInt32 found = findEntry(table, [command](const IviRangeTableEntry& entry) {
    return entry.cmdString != nullptr && std::strcmp(entry.cmdString, command) == 0;
  });
  if (found < 0) return IVI_ERROR_INVALID_VALUE;
  // There is no command-string output, since the caller supplied it.
  putEntry(table, found, discreteOrMin, max, coerced, index, static_cast<ViConstString*>(nullptr), cmdValue);
  return VI_SUCCESS;
}

template <typename T>
ViStatus fromIndex(ViInt32 index, IviRangeTablePtr table, T* discreteOrMin, T* max, T* coerced,
                   ViConstString* cmdString, ViInt32* cmdValue) {
  const ViInt32 count = entryCount(table);
  // Unlike channel indexes, range-table indexes count from 0. Any index at or past the end marker
  // is refused.
  if (count < 0 || index < 0 || index >= count) return IVI_ERROR_INVALID_PARAMETER;
  putEntry(table, index, discreteOrMin, max, coerced, static_cast<ViInt32*>(nullptr), cmdString, cmdValue);
  return VI_SUCCESS;
}

template <typename T>
ViStatus fromCmdValue(ViInt32 command, IviRangeTablePtr table, T* discreteOrMin, T* max, T* coerced,
                      ViInt32* index, ViConstString* cmdString) {
  if (entryCount(table) < 0) return IVI_ERROR_INVALID_PARAMETER;
  // The first entry with an equal cmdValue wins; later duplicates are never reached.
  const ViInt32 found =
      findEntry(table, [command](const IviRangeTableEntry& entry) { return entry.cmdValue == command; });
  if (found < 0) return IVI_ERROR_INVALID_VALUE;
  putEntry(table, found, discreteOrMin, max, coerced, index, cmdString, static_cast<ViInt32*>(nullptr));
  return VI_SUCCESS;
}

template <typename T>
ViStatus fromCoercedVal(T coerced, IviRangeTablePtr table, T* discreteOrMin, T* max, ViInt32* index,
                        ViConstString* cmdString, ViInt32* cmdValue) {
  if (entryCount(table) < 0) return IVI_ERROR_INVALID_PARAMETER;
  // Coerced tables are searched by coercedValue; discrete and ranged tables by discreteOrMinValue.
  // Example: for ranged entries [0,10] and [10,20], 10 finds the second entry by its lower bound,
  // whereas fromValue would return the first.
  const bool byCoerced = table->type == IVI_VAL_COERCED;
  const double wanted = static_cast<double>(coerced);
  const ViInt32 found = findEntry(table, [byCoerced, wanted](const IviRangeTableEntry& entry) {
    return (byCoerced ? entry.coercedValue : entry.discreteOrMinValue) == wanted;
  });
  if (found < 0) return IVI_ERROR_INVALID_VALUE;
  // There is no coerced output, since the caller supplied it.
  putEntry(table, found, discreteOrMin, max, static_cast<T*>(nullptr), index, cmdString, cmdValue);
  return VI_SUCCESS;
}

ViStatus setEntry(IviRangeTablePtr table, ViInt32 index, double discreteOrMin, double max, double coerced,
                  ViConstString cmdString, ViInt32 cmdValue) {
  OwnedTables& owned = ownedTables();
  std::lock_guard<std::mutex> guard(owned.mutex);
  auto found = owned.tables.find(table);
  // Only tables made by Ivi_RangeTableNew can be written. index must be below size, so the
  // end-marker slot at index size cannot be overwritten here.
  if (found == owned.tables.end() || index < 0 || index >= found->second->size)
    return IVI_ERROR_INVALID_PARAMETER;
  OwnedTable& target = *found->second;
  ViString command = nullptr;
  if (cmdString != nullptr) {
    // The caller's string is copied, so its buffer need not outlive the call. A replaced entry's
    // earlier copy stays in commands until the table is freed.
    target.commands.emplace_back(cmdString);
    command = &target.commands.back()[0];
  }
  target.entries[static_cast<size_t>(index)] =
      IviRangeTableEntry{discreteOrMin, max, coerced, command, cmdValue};
  return VI_SUCCESS;
}

}  // namespace

}  // namespace ivistandin

using namespace ivistandin;

extern "C" {

// Caller-made tables qualify as well, as long as they have a known type, non-null entries and an
// end marker within the scan limit.
ViStatus Ivi_ValidateRangeTable(IviRangeTablePtr rangeTable) {
  return entryCount(rangeTable) < 0 ? IVI_ERROR_INVALID_PARAMETER : VI_SUCCESS;
}

ViStatus Ivi_GetRangeTableNumEntries(IviRangeTablePtr rangeTable, ViInt32* numEntries) {
  const ViInt32 count = entryCount(rangeTable);
  if (count < 0 || numEntries == nullptr) return IVI_ERROR_INVALID_PARAMETER;
  *numEntries = count;
  return VI_SUCCESS;
}

// The session parameter is unused, so tables are not tied to a session. *rangeTable is nulled
// first, so any refusal leaves it null.
ViStatus Ivi_RangeTableNew(ViSession, ViInt32 numEntries, ViInt32 tableType, ViBoolean hasMinimum,
                           ViBoolean hasMaximum, IviRangeTablePtr* rangeTable) {
  if (rangeTable == nullptr) return IVI_ERROR_INVALID_PARAMETER;
  *rangeTable = nullptr;
  // numEntries must stay below kMaxRangeTableEntries so that the marker at index numEntries lies
  // inside entryCount's scan.
  if (numEntries < 0 || numEntries >= kMaxRangeTableEntries || tableType < IVI_VAL_DISCRETE ||
      tableType > IVI_VAL_COERCED)
    return IVI_ERROR_INVALID_PARAMETER;
  auto table = std::make_unique<OwnedTable>();
  table->size = numEntries;
  // Entries start value-initialized, and the last slot holds the end marker, so a new table of n
  // entries already reads as n entries long.
  table->entries.assign(static_cast<size_t>(numEntries) + 1, IviRangeTableEntry{});
  table->entries.back() = kEndMarker;
  table->header = IviRangeTable{tableType, hasMinimum, hasMaximum, nullptr, table->entries.data()};
  *rangeTable = &table->header;
  OwnedTables& owned = ownedTables();
  std::lock_guard<std::mutex> guard(owned.mutex);
  // The table is registered only once fully built, and under the mutex; from here on, lookups by
  // address find it.
  owned.tables.emplace(*rangeTable, std::move(table));
  return VI_SUCCESS;
}

ViStatus Ivi_RangeTableFree(ViSession, IviRangeTablePtr rangeTable) {
  OwnedTables& owned = ownedTables();
  std::lock_guard<std::mutex> guard(owned.mutex);
  // Erasing destroys the header, entries and copied strings, so the pointer and any cmdString read
  // from the table stop being valid. A second free, or a table not made here, returns
  // IVI_ERROR_INVALID_PARAMETER.
  return owned.tables.erase(rangeTable) == 1 ? VI_SUCCESS : IVI_ERROR_INVALID_PARAMETER;
}

ViStatus Ivi_SetRangeTableEntry(IviRangeTablePtr rangeTable, ViInt32 index, ViReal64 discreteOrMinValue,
                                ViReal64 maxValue, ViReal64 coercedValue, ViConstString cmdString,
                                ViInt32 cmdValue) {
  return setEntry(rangeTable, index, discreteOrMinValue, maxValue, coercedValue, cmdString, cmdValue);
}

ViStatus Ivi_SetRangeTableEntryViInt64(IviRangeTablePtr rangeTable, ViInt32 index, ViInt64 discreteOrMinValue,
                                       ViInt64 maxValue, ViInt64 coercedValue, ViConstString cmdString,
                                       ViInt32 cmdValue) {
  // The integers are converted to double, since every entry stores doubles.
  return setEntry(rangeTable, index, static_cast<double>(discreteOrMinValue), static_cast<double>(maxValue),
                  static_cast<double>(coercedValue), cmdString, cmdValue);
}

ViStatus Ivi_SetRangeTableEnd(IviRangeTablePtr rangeTable, ViInt32 index) {
  OwnedTables& owned = ownedTables();
  std::lock_guard<std::mutex> guard(owned.mutex);
  auto found = owned.tables.find(rangeTable);
  // index may equal size, the slot already holding the marker, while an earlier index shortens the
  // table as entryCount sees it. Example: a table made with 5 entries and ended at 3 reports 3
  // entries; slots 3 and 4 can still be set but lie past the marker.
  if (found == owned.tables.end() || index < 0 || index > found->second->size)
    return IVI_ERROR_INVALID_PARAMETER;
  found->second->entries[static_cast<size_t>(index)] = kEndMarker;
  return VI_SUCCESS;
}

// Defines the five exported lookups for one type, each forwarding to the template with the same
// role.
#define IVI_STANDIN_LOOKUPS(Type)                                                                            \
  ViStatus Ivi_Get##Type##EntryFromValue(Type value, IviRangeTablePtr table, Type* discreteOrMin, Type* max, \
                                         Type* coerced, ViInt32* index, ViConstString* cmdString,            \
                                         ViInt32* cmdValue) {                                                \
    return fromValue(value, table, discreteOrMin, max, coerced, index, cmdString, cmdValue);                 \
  }                                                                                                          \
  ViStatus Ivi_Get##Type##EntryFromString(ViConstString command, IviRangeTablePtr table,                     \
                                          Type* discreteOrMin, Type* max, Type* coerced, ViInt32* index,     \
                                          ViInt32* cmdValue) {                                               \
    return fromString(command, table, discreteOrMin, max, coerced, index, cmdValue);                         \
  }                                                                                                          \
  ViStatus Ivi_Get##Type##EntryFromIndex(ViInt32 index, IviRangeTablePtr table, Type* discreteOrMin,         \
                                         Type* max, Type* coerced, ViConstString* cmdString,                 \
                                         ViInt32* cmdValue) {                                                \
    return fromIndex(index, table, discreteOrMin, max, coerced, cmdString, cmdValue);                        \
  }                                                                                                          \
  ViStatus Ivi_Get##Type##EntryFromCmdValue(ViInt32 command, IviRangeTablePtr table, Type* discreteOrMin,    \
                                            Type* max, Type* coerced, ViInt32* index,                        \
                                            ViConstString* cmdString) {                                      \
    return fromCmdValue(command, table, discreteOrMin, max, coerced, index, cmdString);                      \
  }                                                                                                          \
  ViStatus Ivi_Get##Type##EntryFromCoercedVal(Type coerced, IviRangeTablePtr table, Type* discreteOrMin,     \
                                              Type* max, ViInt32* index, ViConstString* cmdString,           \
                                              ViInt32* cmdValue) {                                           \
    return fromCoercedVal(coerced, table, discreteOrMin, max, index, cmdString, cmdValue);                   \
  }
// The lookups exist for ViInt32, ViInt64 and ViReal64.
IVI_STANDIN_LOOKUPS(ViInt32)
IVI_STANDIN_LOOKUPS(ViInt64)
IVI_STANDIN_LOOKUPS(ViReal64)
#undef IVI_STANDIN_LOOKUPS

// ---- Value helpers ------------------------------------------------------------------------

ViStatus Ivi_GetStringFromTable(IviStringValueTable table, ViInt32 value, ViConstString* string) {
  // The table ends at the first entry with a null string. The first entry with an equal value
  // wins, and on a miss *string is set to null.
  if (table == nullptr || string == nullptr) return IVI_ERROR_INVALID_PARAMETER;
  for (const IviStringValueEntry* entry = table; entry->string != nullptr; ++entry)
    if (entry->value == value) {
      *string = entry->string;
      return VI_SUCCESS;
    }
  *string = nullptr;
  return IVI_ERROR_INVALID_VALUE;
}

ViStatus Ivi_GetValueFromTable(IviStringValueTable table, ViConstString string, ViInt32* value) {
  // Matching is case-sensitive and the first equal string wins; on a miss *value is left
  // untouched.
  if (table == nullptr || string == nullptr || value == nullptr) return IVI_ERROR_INVALID_PARAMETER;
  for (const IviStringValueEntry* entry = table; entry->string != nullptr; ++entry)
    if (std::strcmp(entry->string, string) == 0) {
      *value = entry->value;
      return VI_SUCCESS;
    }
  return IVI_ERROR_INVALID_VALUE;
}

ViStatus Ivi_CheckNumericRange(ViReal64 value, ViReal64 low, ViReal64 high, ViStatus errorCode) {
  // Both ends are included. A NaN value, or low above high, fails and returns errorCode.
  return low <= value && value <= high ? VI_SUCCESS : errorCode;
}

ViStatus Ivi_CheckBooleanRange(ViBoolean value, ViStatus errorCode) {
  // Only exact VI_TRUE or VI_FALSE pass; any other nonzero value gets errorCode.
  return value == VI_TRUE || value == VI_FALSE ? VI_SUCCESS : errorCode;
}

ViStatus Ivi_CoerceBoolean(ViBoolean value, ViBoolean* coercedValue) {
  if (coercedValue == nullptr) return IVI_ERROR_INVALID_PARAMETER;
  *coercedValue = value != VI_FALSE ? VI_TRUE : VI_FALSE;
  return VI_SUCCESS;
}

ViStatus Ivi_CompareWithPrecision(ViInt32 digits, ViReal64 a, ViReal64 b, ViInt32* result) {
  if (result == nullptr) return IVI_ERROR_INVALID_PARAMETER;
  // Exact equality is tried first. The relative tolerance applies only for positive digits and
  // finite values. Example: digits 3, a=1000, b=1000.9 gives tolerance 1000.9*0.001=1.0009 against
  // a difference of 0.9, so the result is 0.
  bool equal = a == b;
  if (!equal && digits > 0 && std::isfinite(a) && std::isfinite(b)) {
    const double scale = std::fmax(std::fabs(a), std::fabs(b));
    equal = std::fabs(a - b) <= scale * std::pow(10.0, -digits);
  }
  *result = equal ? 0 : (a < b ? -1 : 1);
  return VI_SUCCESS;
}

ViStatus Ivi_GetViReal64Type(ViReal64 value, ViInt32* kind) {
  if (kind == nullptr) return IVI_ERROR_INVALID_PARAMETER;
  if (std::isnan(value))
    *kind = IVI_VAL_TYPE_NAN;
  else if (std::isinf(value))
    *kind = value > 0 ? IVI_VAL_TYPE_PINF : IVI_VAL_TYPE_NINF;
  else
    *kind = IVI_VAL_TYPE_NORMAL;
  return VI_SUCCESS;
}

ViReal64* Ivi_GetPtrToSpecialViReal64Value(ViInt32 kind) {
  // The values live in static storage shared by every caller; an unknown kind returns null.
  static ViReal64 special[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};
  switch (kind) {
    case IVI_VAL_TYPE_NAN:
      return &special[0];
    case IVI_VAL_TYPE_PINF:
      return &special[1];
    case IVI_VAL_TYPE_NINF:
      return &special[2];
    default:
      return nullptr;
  }
}

}  // extern "C"
