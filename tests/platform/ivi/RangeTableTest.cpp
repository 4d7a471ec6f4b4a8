// Range tables: the shared layout, checking and coercing through them, look-ups and tables that
// the engine makes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "IviTestSupport.h"

namespace {

using ivitest::EngineSession;

// This attribute id is used for every attribute the range tests add.
constexpr ViAttr kRangeAttr = 1150446;
// kEnd is the command string that marks a table's end entry.
const ViString kEnd = IVI_RANGE_TABLE_LAST_ENTRY;

// A table laid out by its owner as the device API lays it out, without the engine's types.
struct OwnerEntry {
  // The columns are minimum, maximum and coerced value. vertical() reads this struct through the
  // engine's type, so the field order and sizes here must stay as they are.
  double minimum, maximum, coerced;
  const char* command;
  int32_t commandValue;
};
// This mirrors IviRangeTable field for field, with the two has-bound flags as 16-bit integers.
struct OwnerTable {
  int32_t type;
  uint16_t hasMinimum, hasMaximum;
  const char* custom;
  const OwnerEntry* entries;
};

const OwnerEntry kVerticalEntries[] = {{0, 0.2, 0.2, nullptr, 0},
                                       {0.2, 0.4, 0.4, nullptr, 0},
                                       {0.4, 1.0, 1.0, nullptr, 0},
                                       {1.0, 2.0, 2.0, nullptr, 0},
                                       {2.0, 5.0, 5.0, nullptr, 0},
                                       {5.0, 1.0e8, 5.0, nullptr, 0},
                                       {0, 0, 0, reinterpret_cast<const char*>(-1), 0}};
const OwnerTable kVertical{IVI_VAL_COERCED, 1, 1, nullptr, kVerticalEntries};

IviRangeTablePtr vertical() {
  return reinterpret_cast<IviRangeTablePtr>(const_cast<OwnerTable*>(&kVertical));
}

TEST(RangeTable, TablesOfTheSharedLayoutAreRead) {
  ViInt32 count = 0;
  ASSERT_EQ(Ivi_GetRangeTableNumEntries(vertical(), &count), VI_SUCCESS);
  // The array has seven elements, but the end entry is not counted, so the count is 6.
  EXPECT_EQ(count, 6);
  ViReal64 coerced = 0;
  ASSERT_EQ(Ivi_GetViReal64EntryFromIndex(5, vertical(), nullptr, nullptr, &coerced, nullptr, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(coerced, 5.0);
  // Index 6 is the end entry and -1 is below the first entry, so both are rejected.
  EXPECT_EQ(Ivi_GetViReal64EntryFromIndex(6, vertical(), nullptr, nullptr, &coerced, nullptr, nullptr),
            IVI_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Ivi_GetViReal64EntryFromIndex(-1, vertical(), nullptr, nullptr, &coerced, nullptr, nullptr),
            IVI_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Ivi_ValidateRangeTable(vertical()), VI_SUCCESS);
  EXPECT_EQ(Ivi_ValidateRangeTable(nullptr), IVI_ERROR_INVALID_PARAMETER);
}

// Each row holds the value written, the status expected from the write, and the value stored after
// a successful write.
struct CoerceCase {
  ViReal64 value;
  ViStatus status;
  ViReal64 coerced;
};

class CoercedTable : public ::testing::TestWithParam<CoerceCase> {};

TEST_P(CoercedTable, ChecksAndCoercesWrites) {
  const CoerceCase& c = GetParam();
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_AddAttributeViReal64(vi, kRangeAttr, "RANGE", 1.0, 0, nullptr, nullptr, vertical(), 0), VI_SUCCESS);
  EXPECT_EQ(Ivi_SetAttributeViReal64(vi, "", kRangeAttr, 0, c.value), c.status);
  ViReal64 value = 0;
  ASSERT_EQ(Ivi_GetAttributeViReal64(vi, "", kRangeAttr, 0, &value), VI_SUCCESS);
  EXPECT_EQ(value, c.status == VI_SUCCESS ? c.coerced : 1.0);
}

// Traces: 0.0 falls in the first entry [0, 0.2] and becomes 0.2. 0.2 stays in the first entry,
// because the first match wins at the shared bound. 0.2000001 lands in the second entry and
// becomes 0.4. -0.01 and 1.0000001e8 lie outside every entry, and NaN matches none.
INSTANTIATE_TEST_SUITE_P(
    Engine, CoercedTable,
    ::testing::Values(CoerceCase{-0.01, IVI_ERROR_INVALID_VALUE, 0}, CoerceCase{0.0, 0, 0.2},
                      CoerceCase{0.2, 0, 0.2}, CoerceCase{0.2000001, 0, 0.4}, CoerceCase{4.999, 0, 5.0},
                      CoerceCase{7.0, 0, 5.0}, CoerceCase{1.0e8, 0, 5.0},
                      CoerceCase{1.0000001e8, IVI_ERROR_INVALID_VALUE, 0},
                      CoerceCase{std::numeric_limits<double>::quiet_NaN(), IVI_ERROR_INVALID_VALUE, 0}));

struct IntCase {
  ViInt32 table;
  ViInt32 value;
  ViStatus status;
};

class IntegerTables : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntegerTables, CheckRangedAndDiscreteValuesWithoutCoercing) {
  // Both bounds of a ranged entry are inclusive, so 11 to 19 fall in the gap and are rejected. A
  // discrete entry accepts only the value in its minimum column: 1, 2 or 5.
  static IviRangeTableEntry ranged[] = {{1, 10, 0, nullptr, 0}, {20, 30, 0, nullptr, 0}, {0, 0, 0, kEnd, 0}};
  static IviRangeTableEntry discrete[] = {
      {1, 0, 0, nullptr, 0}, {2, 0, 0, nullptr, 0}, {5, 0, 0, nullptr, 0}, {0, 0, 0, kEnd, 0}};
  IviRangeTable tables[] = {{IVI_VAL_DISCRETE, VI_FALSE, VI_FALSE, nullptr, discrete},
                            {IVI_VAL_RANGED, VI_TRUE, VI_TRUE, nullptr, ranged}};
  const IntCase& c = GetParam();
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kRangeAttr, "N", 1, 0, nullptr, nullptr, &tables[c.table]), VI_SUCCESS);
  EXPECT_EQ(Ivi_SetAttributeViInt32(vi, "", kRangeAttr, 0, c.value), c.status);
  EXPECT_EQ(Ivi_CheckAttributeViInt32(vi, "", kRangeAttr, 0, c.value), c.status);
  EXPECT_EQ(ivitest::readInt32(vi, "", kRangeAttr), c.status == VI_SUCCESS ? c.value : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, IntegerTables,
    ::testing::Values(IntCase{IVI_VAL_RANGED, 0, IVI_ERROR_INVALID_VALUE}, IntCase{IVI_VAL_RANGED, 1, 0},
                      IntCase{IVI_VAL_RANGED, 10, 0}, IntCase{IVI_VAL_RANGED, 11, IVI_ERROR_INVALID_VALUE},
                      IntCase{IVI_VAL_RANGED, 19, IVI_ERROR_INVALID_VALUE}, IntCase{IVI_VAL_RANGED, 20, 0},
                      IntCase{IVI_VAL_RANGED, 30, 0}, IntCase{IVI_VAL_RANGED, 31, IVI_ERROR_INVALID_VALUE},
                      IntCase{IVI_VAL_DISCRETE, 1, 0}, IntCase{IVI_VAL_DISCRETE, 2, 0},
                      IntCase{IVI_VAL_DISCRETE, 3, IVI_ERROR_INVALID_VALUE}, IntCase{IVI_VAL_DISCRETE, 5, 0},
                      IntCase{IVI_VAL_DISCRETE, 6, IVI_ERROR_INVALID_VALUE}));

TEST(RangeTable, WithoutRangeCheckingValuesAreStillCoercedWhereAnEntryHoldsThem) {
  // The "RangeCheck=0" option turns off range checking. 2e8 lies above every maximum and is stored
  // as written, while 0.3 still falls in [0.2, 0.4] and is coerced to 0.4.
  EngineSession session("RangeCheck=0");
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_AddAttributeViReal64(vi, kRangeAttr, "RANGE", 1.0, 0, nullptr, nullptr, vertical(), 0), VI_SUCCESS);
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi, "", kRangeAttr, 0, 2e8), VI_SUCCESS);
  ViReal64 value = 0;
  ASSERT_EQ(Ivi_GetAttributeViReal64(vi, "", kRangeAttr, 0, &value), VI_SUCCESS);
  EXPECT_EQ(value, 2e8);
  ASSERT_EQ(Ivi_SetAttributeViReal64(vi, "", kRangeAttr, 0, 0.3), VI_SUCCESS);
  ASSERT_EQ(Ivi_GetAttributeViReal64(vi, "", kRangeAttr, 0, &value), VI_SUCCESS);
  EXPECT_EQ(value, 0.4);
}

TEST(RangeTable, NumbersBeyondAnIntegerTypeSaturate) {
  // The coerced values lie outside the 32-bit range. 1e12 saturates to INT32_MAX, NaN becomes 0,
  // and -1e12 saturates to INT32_MIN.
  static IviRangeTableEntry entries[] = {{0, 10, 1e12, nullptr, 0},
                                         {10, 20, NAN, nullptr, 0},
                                         {-1e12, -1, -1e12, nullptr, 0},
                                         {0, 0, 0, kEnd, 0}};
  IviRangeTable table{IVI_VAL_COERCED, VI_TRUE, VI_TRUE, nullptr, entries};
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kRangeAttr, "N", 0, 0, nullptr, nullptr, &table), VI_SUCCESS);
  struct Case {
    ViInt32 value, coerced;
  } cases[] = {{5, 2147483647}, {15, 0}, {-5, -2147483647 - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ASSERT_EQ(Ivi_SetAttributeViInt32(vi, "", kRangeAttr, 0, c.value), VI_SUCCESS);
    EXPECT_EQ(ivitest::readInt32(vi, "", kRangeAttr), c.coerced);
  }
  ViInt32 minimum = 0, maximum = 0;
  // The minimum comes from the third entry's -1e12, saturated to INT32_MIN. The maximum, 20, comes
  // from the second entry.
  ASSERT_EQ(Ivi_GetAttrMinMaxViInt32(vi, "", kRangeAttr, &minimum, &maximum, nullptr, nullptr), VI_SUCCESS);
  EXPECT_EQ(minimum, -2147483647 - 1);
  EXPECT_EQ(maximum, 20);
}

TEST(RangeTable, EntriesAreFoundByValueCommandAndCoercedValue) {
  // The two entries share the bound 75. A look-up takes the first entry that holds the value, so
  // 75 finds "LOW" and 76 finds "MID".
  static IviRangeTableEntry entries[] = {{0, 75, 50, const_cast<ViString>("LOW"), 7},
                                         {75, 150, 100, const_cast<ViString>("MID"), 8},
                                         {0, 0, 0, kEnd, 0}};
  IviRangeTable table{IVI_VAL_COERCED, VI_TRUE, VI_TRUE, nullptr, entries};
  ViInt32 index = -1, cmdValue = -1, coerced = -1;
  ViConstString command = nullptr;
  ASSERT_EQ(Ivi_GetViInt32EntryFromValue(75, &table, nullptr, nullptr, &coerced, &index, &command, &cmdValue),
            VI_SUCCESS);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(coerced, 50);
  EXPECT_STREQ(command, "LOW");
  EXPECT_EQ(cmdValue, 7);
  ASSERT_EQ(Ivi_GetViInt32EntryFromValue(76, &table, nullptr, nullptr, nullptr, &index, nullptr, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(index, 1);
  // 151 lies above every maximum, so no entry holds it.
  EXPECT_EQ(Ivi_GetViInt32EntryFromValue(151, &table, nullptr, nullptr, nullptr, &index, nullptr, nullptr),
            IVI_ERROR_INVALID_VALUE);
  ViReal64 maximum = 0;
  // Looking up by command string "MID" returns that entry's maximum, 150.
  ASSERT_EQ(Ivi_GetViReal64EntryFromString("MID", &table, nullptr, &maximum, nullptr, &index, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(maximum, 150.0);
  ASSERT_EQ(Ivi_GetViInt64EntryFromCmdValue(8, &table, nullptr, nullptr, nullptr, &index, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(index, 1);
  ViInt64 minimum = -1;
  ASSERT_EQ(Ivi_GetViInt64EntryFromCoercedVal(50, &table, &minimum, nullptr, &index, nullptr, nullptr),
            VI_SUCCESS);
  EXPECT_EQ(minimum, 0);
  EXPECT_EQ(index, 0);
  // 75 is a bound, not a coerced value, so no entry matches it.
  EXPECT_EQ(Ivi_GetViInt64EntryFromCoercedVal(75, &table, nullptr, nullptr, &index, nullptr, nullptr),
            IVI_ERROR_INVALID_VALUE);
}

TEST(RangeTable, EngineMadeTablesAreFilledEndedAndFreed) {
  IviRangeTablePtr table = nullptr;
  // The table is made with three writable entries. Before any end entry is set, its count is 3.
  ASSERT_EQ(Ivi_RangeTableNew(0, 3, IVI_VAL_RANGED, VI_TRUE, VI_TRUE, &table), VI_SUCCESS);
  ViInt32 count = 0;
  ASSERT_EQ(Ivi_GetRangeTableNumEntries(table, &count), VI_SUCCESS);
  EXPECT_EQ(count, 3);
  std::string command = "CMD";
  ASSERT_EQ(Ivi_SetRangeTableEntry(table, 0, -1.0, 1.0, 0.0, command.c_str(), 4), VI_SUCCESS);
  command = "changed";
  EXPECT_STREQ(table->rangeValues[0].cmdString, "CMD") << "command strings are copied";
  ASSERT_EQ(Ivi_SetRangeTableEntryViInt64(table, 2, 10, 20, 15, nullptr, 0), VI_SUCCESS);
  // Index 3 equals the entry count and -1 is negative, so both lie outside the table.
  EXPECT_EQ(Ivi_SetRangeTableEntry(table, 3, 0, 0, 0, nullptr, 0), IVI_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Ivi_SetRangeTableEntry(table, -1, 0, 0, 0, nullptr, 0), IVI_ERROR_INVALID_PARAMETER);
  // Putting the end entry at index 1 cuts the count to 1.
  ASSERT_EQ(Ivi_SetRangeTableEnd(table, 1), VI_SUCCESS);
  ASSERT_EQ(Ivi_GetRangeTableNumEntries(table, &count), VI_SUCCESS);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Ivi_SetRangeTableEnd(table, 4), IVI_ERROR_INVALID_PARAMETER);
  // vertical() was not made by the engine, so writing to it is refused.
  EXPECT_EQ(Ivi_SetRangeTableEntry(vertical(), 0, 0, 0, 0, nullptr, 0), IVI_ERROR_INVALID_PARAMETER)
      << "only the engine's own tables are written";
  EXPECT_EQ(Ivi_RangeTableFree(0, table), VI_SUCCESS);
  // A table that was already freed is no longer known to the engine, so freeing it again fails.
  EXPECT_EQ(Ivi_RangeTableFree(0, table), IVI_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Ivi_RangeTableNew(0, 1, 3, VI_TRUE, VI_TRUE, &table), IVI_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Ivi_RangeTableNew(0, -1, IVI_VAL_RANGED, VI_TRUE, VI_TRUE, &table), IVI_ERROR_INVALID_PARAMETER);
}

// Channel "1" gets a one-entry table where every value from 0 to 10 coerces to 10; every other
// channel gets vertical(). The channel must not be null.
IviRangeTablePtr tableByChannel(ViConstString channel) {
  static IviRangeTableEntry small[] = {{0, 10, 10, nullptr, 0}, {0, 0, 0, kEnd, 0}};
  static IviRangeTable smallTable{IVI_VAL_COERCED, VI_TRUE, VI_TRUE, nullptr, small};
  return std::string(channel) == "1" ? &smallTable : vertical();
}

ViStatus rangeTableCallback(ViSession, ViConstString channel, ViAttr, IviRangeTablePtr* table) {
  *table = tableByChannel(channel);
  return VI_SUCCESS;
}

TEST(RangeTable, RangeTableCallbackChoosesTheTablePerChannel) {
  EngineSession session;
  const ViSession vi = session.vi();
  // This builds the channels "0" and "1".
  ASSERT_EQ(Ivi_BuildChannelTable(vi, "0,1", VI_FALSE, nullptr), VI_SUCCESS);
  // The attribute has no static range table and is multi-channel, so the callback set next is the
  // only source of a table.
  ASSERT_EQ(
      Ivi_AddAttributeViReal64(vi, kRangeAttr, "RANGE", 1.0, IVI_VAL_MULTI_CHANNEL, nullptr, nullptr, nullptr, 0),
      VI_SUCCESS);
  ASSERT_EQ(Ivi_SetAttrRangeTableCallback(vi, kRangeAttr, rangeTableCallback), VI_SUCCESS);
  // On channel 0, 50 falls in vertical()'s entry [5, 1e8]. On channel 1 it is above 10, so it is
  // rejected.
  EXPECT_EQ(Ivi_SetAttributeViReal64(vi, "0", kRangeAttr, 0, 50.0), VI_SUCCESS);
  EXPECT_EQ(Ivi_SetAttributeViReal64(vi, "1", kRangeAttr, 0, 50.0), IVI_ERROR_INVALID_VALUE);
  IviRangeTablePtr table = nullptr;
  // The table comes through the callback, so it is the same object that tableByChannel("1")
  // returns.
  ASSERT_EQ(Ivi_GetAttrRangeTable(vi, "1", kRangeAttr, &table), VI_SUCCESS);
  EXPECT_EQ(table, tableByChannel("1"));
  ViReal64 minimum = -1, maximum = -1;
  ViBoolean hasMinimum = VI_FALSE, hasMaximum = VI_FALSE;
  // The bounds come from vertical(): 0 from the first entry and 1e8 from the last.
  ASSERT_EQ(Ivi_GetAttrMinMaxViReal64(vi, "0", kRangeAttr, &minimum, &maximum, &hasMinimum, &hasMaximum),
            VI_SUCCESS);
  EXPECT_EQ(minimum, 0.0);
  EXPECT_EQ(maximum, 1.0e8);
  EXPECT_EQ(hasMinimum, VI_TRUE);
  EXPECT_EQ(hasMaximum, VI_TRUE);
  ViReal64 coerced = 0;
  // 0.3 coerces to 0.4 without anything being written.
  ASSERT_EQ(Ivi_GetCoercedValViReal64(vi, "0", kRangeAttr, 0.3, &coerced), VI_SUCCESS);
  EXPECT_EQ(coerced, 0.4);
}

TEST(RangeTable, HelpersCompareAndClassifyNumbers) {
  struct Case {
    ViInt32 digits;
    ViReal64 a, b;
    ViInt32 result;
  } cases[] = {{0, 1.0, 1.0, 0},      {0, 1.0, 1.0000001, -1}, {6, 1.0, 1.0000001, 0},
               {6, 1.0, 1.00001, -1}, {6, 2.00001, 2.0, 1},    {6, NAN, NAN, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    ViInt32 result = 9;
    ASSERT_EQ(Ivi_CompareWithPrecision(c.digits, c.a, c.b, &result), VI_SUCCESS);
    EXPECT_EQ(result, c.result);
  }
  ViInt32 kind = -1;
  const ViReal64 values[] = {1.0, NAN, INFINITY, -INFINITY};
  const ViInt32 kinds[] = {IVI_VAL_TYPE_NORMAL, IVI_VAL_TYPE_NAN, IVI_VAL_TYPE_PINF, IVI_VAL_TYPE_NINF};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(Ivi_GetViReal64Type(values[i], &kind), VI_SUCCESS);
    EXPECT_EQ(kind, kinds[i]);
  }
  EXPECT_TRUE(std::isnan(*Ivi_GetPtrToSpecialViReal64Value(IVI_VAL_TYPE_NAN)));
  // Both bounds are inclusive. A value out of range returns the error code the caller passed in,
  // here -5.
  EXPECT_EQ(Ivi_CheckNumericRange(10.0, 0.0, 10.0, -5), VI_SUCCESS);
  EXPECT_EQ(Ivi_CheckNumericRange(10.0001, 0.0, 10.0, -5), -5);
  // The {0, nullptr} entry ends the table, and "THREE" is not in it.
  const IviStringValueEntry names[] = {{1, "ONE"}, {2, "TWO"}, {0, nullptr}};
  ViConstString name = nullptr;
  ASSERT_EQ(Ivi_GetStringFromTable(names, 2, &name), VI_SUCCESS);
  EXPECT_STREQ(name, "TWO");
  ViInt32 number = 0;
  EXPECT_EQ(Ivi_GetValueFromTable(names, "THREE", &number), IVI_ERROR_INVALID_VALUE);
}

}  // namespace
