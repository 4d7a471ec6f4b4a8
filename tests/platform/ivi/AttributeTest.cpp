// Attributes: the seven types, flags and options, callbacks and the cache, strings and records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "IviTestSupport.h"

namespace {

using ivitest::EngineSession;

// Id of the attribute each test adds; kId + 1 and kId + 5 give a second attribute or an id nothing
// was added under.
constexpr ViAttr kId = 1150001;

// ---- The seven types ----------------------------------------------------------------------

template <typename T>
struct Ops;

// Defines Ops<Type> for one engine type. first() is the default passed at add, and second() is a
// different value to set, so a get shows which one is current. ADD_EXTRA_##Type pastes any further
// Ivi_AddAttribute arguments after the two callbacks.
#define IVI_TEST_OPS(Type, First, Second)                                                       \
  template <>                                                                                   \
  struct Ops<Type> {                                                                            \
    static Type first() { return First; }                                                       \
    static Type second() { return Second; }                                                     \
    static ViStatus add(ViSession vi, Type value) {                                             \
      return Ivi_AddAttribute##Type(vi, kId, "A", value, 0, nullptr, nullptr ADD_EXTRA_##Type); \
    }                                                                                           \
    static ViStatus set(ViSession vi, ViInt32 options, Type value) {                            \
      return Ivi_SetAttribute##Type(vi, "", kId, options, value);                               \
    }                                                                                           \
    static ViStatus check(ViSession vi, Type value) {                                           \
      return Ivi_CheckAttribute##Type(vi, "", kId, 0, value);                                   \
    }                                                                                           \
    static ViStatus get(ViSession vi, Type& value) {                                            \
      return Ivi_GetAttribute##Type(vi, "", kId, 0, &value);                                    \
    }                                                                                           \
  };
// Each ADD_EXTRA macro starts with its own comma, so the types whose add function takes nothing
// more expand to nothing.
#define ADD_EXTRA_ViInt32 , nullptr
#define ADD_EXTRA_ViInt64 , nullptr
// ViReal64 takes one argument more than the integer types: a null pointer, then 0.
#define ADD_EXTRA_ViReal64 , nullptr, 0
#define ADD_EXTRA_ViBoolean
#define ADD_EXTRA_ViSession
#define ADD_EXTRA_ViAddr
// Only its address is used: a non-null second() for ViAddr.
int someObject;
IVI_TEST_OPS(ViInt32, -3, 2000000000)
IVI_TEST_OPS(ViInt64, 5, 0x7000000000000001LL)
IVI_TEST_OPS(ViReal64, 0.25, -1.5e9)
IVI_TEST_OPS(ViBoolean, VI_FALSE, VI_TRUE)
IVI_TEST_OPS(ViSession, 3u, 0xFFFFFFF0u)
IVI_TEST_OPS(ViAddr, nullptr, &someObject)
#undef IVI_TEST_OPS

struct StringType {};
// Gives strings the same interface, passing c_str() to the engine. get reads into a 64-byte
// buffer, which is large enough for both values.
template <>
struct Ops<StringType> {
  static std::string first() { return "first"; }
  static std::string second() { return "a second value"; }
  static ViStatus add(ViSession vi, const std::string& value) {
    return Ivi_AddAttributeViString(vi, kId, "A", value.c_str(), 0, nullptr, nullptr);
  }
  static ViStatus set(ViSession vi, ViInt32 options, const std::string& value) {
    return Ivi_SetAttributeViString(vi, "", kId, options, value.c_str());
  }
  static ViStatus check(ViSession vi, const std::string& value) {
    return Ivi_CheckAttributeViString(vi, "", kId, 0, value.c_str());
  }
  static ViStatus get(ViSession vi, std::string& value) {
    char buffer[64] = {};
    ViStatus status = Ivi_GetAttributeViString(vi, "", kId, 0, sizeof buffer, buffer);
    value = buffer;
    return status;
  }
};

// Runs each TYPED_TEST once for each of the seven types below.
template <typename T>
class EveryType : public ::testing::Test {};
using Types = ::testing::Types<ViInt32, ViInt64, ViReal64, ViBoolean, ViSession, ViAddr, StringType>;
TYPED_TEST_SUITE(EveryType, Types);

// After add, the default is current and not set by the user. A set makes the second value current
// and marks it as user-set, and check of the first value still passes. Reset brings the default
// back and clears "was set", but "ever set" stays true. Adding the same id twice is refused.
TYPED_TEST(EveryType, IsAddedReadWrittenCheckedAndReset) {
  using O = Ops<TypeParam>;
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(O::add(vi, O::first()), VI_SUCCESS);
  auto value = O::second();
  ASSERT_EQ(O::get(vi, value), VI_SUCCESS);
  EXPECT_EQ(value, O::first());
  EXPECT_EQ(Ivi_AttributeWasSetByUser(vi, "", kId), VI_FALSE);

  ASSERT_EQ(O::set(vi, 0, O::second()), VI_SUCCESS);
  ASSERT_EQ(O::get(vi, value), VI_SUCCESS);
  EXPECT_EQ(value, O::second());
  EXPECT_EQ(Ivi_AttributeWasSetByUser(vi, "", kId), VI_TRUE);
  EXPECT_EQ(O::check(vi, O::first()), VI_SUCCESS);

  ASSERT_EQ(Ivi_ResetAttribute(vi, "", kId), VI_SUCCESS);
  ASSERT_EQ(O::get(vi, value), VI_SUCCESS);
  EXPECT_EQ(value, O::first());
  EXPECT_EQ(Ivi_AttributeWasSetByUser(vi, "", kId), VI_FALSE);
  EXPECT_EQ(Ivi_AttributeEverSetByUser(vi, "", kId), VI_TRUE);

  EXPECT_EQ(O::add(vi, O::first()), IVI_ERROR_INVALID_PARAMETER) << "an id is added once";
}

// An unknown id, a type that doesn't match the attribute, and a null output pointer are each
// refused with their own code.
TEST(Attribute, UnknownIdsAndOtherTypesAreRefused) {
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kId, "A", 0, 0, nullptr, nullptr, nullptr), VI_SUCCESS);
  ViInt32 i32 = 0;
  ViReal64 r64 = 0;
  EXPECT_EQ(Ivi_GetAttributeViInt32(vi, "", kId + 1, 0, &i32), IVI_ERROR_INVALID_ATTRIBUTE);
  EXPECT_EQ(Ivi_SetAttributeViInt32(vi, "", kId + 1, 0, 1), IVI_ERROR_INVALID_ATTRIBUTE);
  EXPECT_EQ(Ivi_GetAttributeViReal64(vi, "", kId, 0, &r64), IVI_ERROR_TYPES_DO_NOT_MATCH);
  EXPECT_EQ(Ivi_SetAttributeViString(vi, "", kId, 0, "1"), IVI_ERROR_TYPES_DO_NOT_MATCH);
  EXPECT_EQ(Ivi_GetAttributeViInt32(vi, "", kId, 0, nullptr), IVI_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Ivi_AttributeIsAvailable(vi, kId + 1), VI_FALSE);
  ViAddr callback = nullptr;
  EXPECT_EQ(Ivi_GetAttrCallback(vi, kId, IVI_VAL_INT64, IVI_WRITE_CALLBACK, &callback),
            IVI_ERROR_TYPES_DO_NOT_MATCH);
  // Several calls failed above, but Ivi_GetErrorInfo still reports the earliest one.
  ViStatus primary = 0;
  Ivi_GetErrorInfo(vi, &primary, nullptr, nullptr);
  EXPECT_EQ(primary, IVI_ERROR_INVALID_ATTRIBUTE) << "the first error stays recorded";
}

// ---- Flags and options --------------------------------------------------------------------

enum class Op { Read, Write, Check };

// One row: the flags given at add, the call to make, its options and the status expected.
struct FlagCase {
  ViInt32 flags;
  Op op;
  ViInt32 options;
  ViStatus expected;
};

class Flags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(Flags, DecideWhoMayReadAndWrite) {
  const FlagCase& c = GetParam();
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kId, "A", 0, c.flags, nullptr, nullptr, nullptr), VI_SUCCESS);
  ViInt32 value = 0;
  ViStatus status = VI_SUCCESS;
  switch (c.op) {
    case Op::Read:
      status = Ivi_GetAttributeViInt32(vi, "", kId, c.options, &value);
      break;
    case Op::Write:
      status = Ivi_SetAttributeViInt32(vi, "", kId, c.options, 1);
      break;
    case Op::Check:
      status = Ivi_CheckAttributeViInt32(vi, "", kId, c.options, 1);
      break;
  }
  EXPECT_EQ(status, c.expected);
}

// Option bit 1 makes a call count as the user's: NOT_USER_READABLE refuses a read with options 1
// but allows 0 and 4. Options 5 has bit 1 set, so it is refused like 1, while 4 alone is allowed.
// The NOT_READABLE and NOT_WRITABLE flags refuse every caller, but only in their own direction.
INSTANTIATE_TEST_SUITE_P(
    Engine, Flags,
    ::testing::Values(FlagCase{0, Op::Read, 1, 0}, FlagCase{0, Op::Write, 1, 0},
                      FlagCase{IVI_VAL_NOT_READABLE, Op::Read, 0, IVI_ERROR_ATTR_NOT_READABLE},
                      FlagCase{IVI_VAL_NOT_READABLE, Op::Write, 1, 0},
                      FlagCase{IVI_VAL_NOT_WRITABLE, Op::Write, 0, IVI_ERROR_ATTR_NOT_WRITABLE},
                      FlagCase{IVI_VAL_NOT_WRITABLE, Op::Check, 0, IVI_ERROR_ATTR_NOT_WRITABLE},
                      FlagCase{IVI_VAL_NOT_WRITABLE, Op::Read, 1, 0},
                      FlagCase{IVI_VAL_NOT_USER_READABLE, Op::Read, 1, IVI_ERROR_ATTR_NOT_READABLE},
                      FlagCase{IVI_VAL_NOT_USER_READABLE, Op::Read, 0, 0},
                      FlagCase{IVI_VAL_NOT_USER_READABLE, Op::Read, 4, 0},
                      FlagCase{IVI_VAL_NOT_USER_WRITABLE, Op::Write, 1, IVI_ERROR_ATTR_NOT_WRITABLE},
                      FlagCase{IVI_VAL_NOT_USER_WRITABLE, Op::Write, 5, IVI_ERROR_ATTR_NOT_WRITABLE},
                      FlagCase{IVI_VAL_NOT_USER_WRITABLE, Op::Write, 4, 0},
                      FlagCase{IVI_VAL_NOT_USER_WRITABLE, Op::Check, 1, IVI_ERROR_ATTR_NOT_WRITABLE},
                      FlagCase{IVI_VAL_NOT_SUPPORTED, Op::Read, 0, IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED}));

// Options 4 and 5 still store 9 but leave "was set by user" false; 0 and 1 set it.
TEST(Attribute, OptionFourDoesNotMarkTheValueAsSetByTheUser) {
  struct Case {
    ViInt32 options;
    ViBoolean setByUser;
  } cases[] = {{0, VI_TRUE}, {1, VI_TRUE}, {4, VI_FALSE}, {5, VI_FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    EngineSession session;
    ASSERT_EQ(Ivi_AddAttributeViInt32(session.vi(), kId, "A", 0, 0, nullptr, nullptr, nullptr), VI_SUCCESS);
    ASSERT_EQ(Ivi_SetAttributeViInt32(session.vi(), "", kId, c.options, 9), VI_SUCCESS);
    EXPECT_EQ(Ivi_AttributeWasSetByUser(session.vi(), "", kId), c.setByUser);
    EXPECT_EQ(ivitest::readInt32(session.vi(), "", kId), 9);
  }
}

// The flags read back exactly as set: 0x4020 plus IVI_VAL_NOT_WRITABLE gives 0x4024. The new flag
// also takes effect, refusing the next set.
TEST(Attribute, FlagsAreReadAndReplaced) {
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kId, "A", 0, 0x4020, nullptr, nullptr, nullptr), VI_SUCCESS);
  ASSERT_EQ(Ivi_SetAttributeFlags(vi, kId, 0x4020 | IVI_VAL_NOT_WRITABLE), VI_SUCCESS);
  ViInt32 flags = 0;
  ASSERT_EQ(Ivi_GetAttributeFlags(vi, kId, &flags), VI_SUCCESS);
  EXPECT_EQ(flags, 0x4024);
  EXPECT_EQ(Ivi_SetAttributeViInt32(vi, "", kId, 0, 1), IVI_ERROR_ATTR_NOT_WRITABLE);
  EXPECT_EQ(Ivi_GetAttributeFlags(vi, kId + 1, &flags), IVI_ERROR_INVALID_ATTRIBUTE);
}

// ---- Callbacks and the cache ----------------------------------------------------------------

struct Calls {
  // Each test clears these with calls = Calls() before the step it counts.
  int reads = 0;
  int writes = 0;
  int checks = 0;
  ViInt32 lastWritten = 0;
};
Calls calls;

// Always yields 42. A get returning 42 therefore shows that the read callback ran instead of the
// cache answering.
ViStatus readInt(ViSession, ViSession, ViConstString, ViAttr, ViInt32* value) {
  ++calls.reads;
  *value = 42;
  return VI_SUCCESS;
}

ViStatus writeInt(ViSession, ViSession, ViConstString, ViAttr, ViInt32 value) {
  ++calls.writes;
  calls.lastWritten = value;
  return VI_SUCCESS;
}

// Refuses negative values only.
ViStatus checkInt(ViSession, ViConstString, ViAttr, ViInt32 value) {
  ++calls.checks;
  return value < 0 ? IVI_ERROR_INVALID_VALUE : VI_SUCCESS;
}

// Fails without writing the value.
ViStatus failingRead(ViSession, ViSession, ViConstString, ViAttr, ViInt32*) {
  return IVI_ERROR_BASE + 0x4001;
}

// One row: session options, attribute flags, whether to invalidate after the sets, read callbacks
// after two gets, the first get's value, and write callbacks after two equal sets.
struct CacheCase {
  const char* options;
  ViInt32 flags;
  bool invalidateAfterSet;
  int readsAfterTwoGets;
  ViInt32 firstValue;
  int writesAfterTwoEqualSets;
};

class Cache : public ::testing::TestWithParam<CacheCase> {};

TEST_P(Cache, ReadCallbacksRunWhenTheCacheIsOffOrInvalid) {
  const CacheCase& c = GetParam();
  EngineSession session(c.options);
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kId, "A", 0, c.flags, readInt, writeInt, nullptr), VI_SUCCESS);
  calls = Calls();
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi, "", kId, 0, 5), VI_SUCCESS);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi, "", kId, 0, 5), VI_SUCCESS);
  EXPECT_EQ(calls.writes, c.writesAfterTwoEqualSets);
  EXPECT_EQ(calls.lastWritten, 5);
  if (c.invalidateAfterSet) {
    ASSERT_EQ(Ivi_InvalidateAttribute(vi, "", kId), VI_SUCCESS);
  }
  EXPECT_EQ(ivitest::readInt32(vi, "", kId), c.firstValue);
  // With two reads the second get comes from the callback too, so it yields 42.
  EXPECT_EQ(ivitest::readInt32(vi, "", kId), c.readsAfterTwoGets == 2 ? 42 : c.firstValue);
  EXPECT_EQ(calls.reads, c.readsAfterTwoGets);
}

// With Cache=1 and no flags, the second equal set is skipped and both gets come from the cache (5,
// no reads). Invalidating makes the first get read 42, which the second then reuses. NEVER_CACHE
// and Cache=0 call every callback each time. COERCEABLE_ONLY_BY_INSTR writes twice yet reads once,
// so the set value is not cached but the read result is.
INSTANTIATE_TEST_SUITE_P(
    Engine, Cache,
    ::testing::Values(CacheCase{"Cache=1", 0, false, 0, 5, 1}, CacheCase{"Cache=1", 0, true, 1, 42, 1},
                      CacheCase{"Cache=1", IVI_VAL_NEVER_CACHE, false, 2, 42, 2},
                      CacheCase{"Cache=1", IVI_VAL_COERCEABLE_ONLY_BY_INSTR, false, 1, 42, 2},
                      CacheCase{"Cache=0", 0, false, 2, 42, 2},
                      CacheCase{"Cache=1", 0x4020, false, 2, 42, 2}));

// The attribute gets a default of 3 and has callbacks, yet adding it, changing callbacks or flags,
// invalidating and resetting leave every counter at 0.
TEST(Attribute, NothingCallsACallbackWhileAttributesAreAddedOrFlagsSet) {
  EngineSession session;
  const ViSession vi = session.vi();
  calls = Calls();
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kId, "A", 3, 0, readInt, writeInt, nullptr), VI_SUCCESS);
  ASSERT_EQ(Ivi_SetAttrCheckCallbackViInt32(vi, kId, checkInt), VI_SUCCESS);
  ASSERT_EQ(Ivi_SetAttributeFlags(vi, kId, IVI_VAL_NEVER_CACHE), VI_SUCCESS);
  ASSERT_EQ(Ivi_SetAttrReadCallbackViInt32(vi, kId, readInt), VI_SUCCESS);
  ASSERT_EQ(Ivi_InvalidateAllAttributes(vi), VI_SUCCESS);
  ASSERT_EQ(Ivi_ResetAttribute(vi, "", kId), VI_SUCCESS);
  EXPECT_EQ(calls.reads + calls.writes + calls.checks, 0);
}

// A driver's check callback guards what a value may be at all (the simulation switch, say), so
// switching range checking off must not let a refused value through.
TEST(Attribute, CheckCallbackRunsOnSetWhateverTheRangeCheckFlag) {
  // Both settings refuse -1 before any write callback and keep the old 0. Then 3 passes and is
  // written once.
  for (const char* options : {"RangeCheck=1", "RangeCheck=0"}) {
    SCOPED_TRACE(options);
    EngineSession session(options);
    const ViSession vi = session.vi();
    ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kId, "A", 0, 0, nullptr, writeInt, nullptr), VI_SUCCESS);
    ASSERT_EQ(Ivi_SetAttrCheckCallbackViInt32(vi, kId, checkInt), VI_SUCCESS);
    calls = Calls();
    EXPECT_EQ(Ivi_SetAttributeViInt32(vi, "", kId, 0, -1), IVI_ERROR_INVALID_VALUE);
    EXPECT_EQ(calls.writes, 0);
    EXPECT_EQ(ivitest::readInt32(vi, "", kId), 0);
    EXPECT_EQ(Ivi_SetAttributeViInt32(vi, "", kId, 0, 3), VI_SUCCESS);
    EXPECT_EQ(calls.writes, 1);
    EXPECT_EQ(Ivi_CheckAttributeViInt32(vi, "", kId, 0, -1), IVI_ERROR_INVALID_VALUE)
        << "an explicit check always runs";
  }
}

// The failed read stored nothing, so the attribute is not cached and the next get runs the read
// callback again.
TEST(Attribute, FailedReadLeavesTheCacheInvalid) {
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kId, "A", 0, 0, failingRead, nullptr, nullptr), VI_SUCCESS);
  ViInt32 value = 0;
  EXPECT_EQ(Ivi_GetAttributeViInt32(vi, "", kId, 0, &value), IVI_ERROR_BASE + 0x4001);
  ViBoolean cached = VI_TRUE;
  ASSERT_EQ(Ivi_AttributeIsCached(vi, "", kId, &cached), VI_SUCCESS);
  EXPECT_EQ(cached, VI_FALSE);
}

// Writes the value before deleting the attribute it serves. The get that called it still returns 9
// and success.
ViStatus deleteOwnAttribute(ViSession vi, ViSession, ViConstString, ViAttr id, ViInt32* value) {
  *value = 9;
  return Ivi_DeleteAttribute(vi, id);
}

// The read finishes on the attribute its callback deleted; the id then names nothing until an
// attribute is added under it again, and then the new one.
TEST(Attribute, AReadCallbackMayDeleteItsOwnAttribute) {
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kId, "A", 0, IVI_VAL_NEVER_CACHE, deleteOwnAttribute, nullptr, nullptr),
            VI_SUCCESS);
  ViInt32 value = 0;
  EXPECT_EQ(Ivi_GetAttributeViInt32(vi, "", kId, 0, &value), VI_SUCCESS);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(Ivi_GetAttributeViInt32(vi, "", kId, 0, &value), IVI_ERROR_INVALID_ATTRIBUTE);
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kId, "A", 5, 0, nullptr, nullptr, nullptr), VI_SUCCESS);
  EXPECT_EQ(ivitest::readInt32(vi, "", kId), 5);
}

// Callbacks are looked up by value type and kind. Setting one to nullptr clears it, and an unknown
// kind (9) is refused.
TEST(Attribute, CallbacksAreFoundByKind) {
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kId, "A", 0, 0, readInt, writeInt, nullptr), VI_SUCCESS);
  ViAddr found = nullptr;
  ASSERT_EQ(Ivi_GetAttrCallback(vi, kId, IVI_VAL_INT32, IVI_WRITE_CALLBACK, &found), VI_SUCCESS);
  EXPECT_EQ(found, reinterpret_cast<ViAddr>(writeInt));
  ASSERT_EQ(Ivi_GetAttrCallback(vi, kId, IVI_VAL_INT32, IVI_READ_CALLBACK, &found), VI_SUCCESS);
  EXPECT_EQ(found, reinterpret_cast<ViAddr>(readInt));
  ASSERT_EQ(Ivi_SetAttrCallback(vi, kId, IVI_VAL_INT32, IVI_WRITE_CALLBACK, nullptr), VI_SUCCESS);
  ASSERT_EQ(Ivi_GetAttrCallback(vi, kId, IVI_VAL_INT32, IVI_WRITE_CALLBACK, &found), VI_SUCCESS);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(Ivi_GetAttrCallback(vi, kId, IVI_VAL_INT32, 9, &found), IVI_ERROR_INVALID_PARAMETER);
}

// Writing kId invalidates kId + 1, so its next get runs readInt (42) instead of returning the
// cached 7. The list comes from the engine and goes back through Ivi_DisposeInvalidationList.
TEST(Attribute, InvalidationsFollowWrites) {
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kId, "A", 0, 0, nullptr, writeInt, nullptr), VI_SUCCESS);
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kId + 1, "B", 0, 0, readInt, writeInt, nullptr), VI_SUCCESS);
  ASSERT_EQ(Ivi_AddAttributeInvalidation(vi, kId, kId + 1, VI_FALSE), VI_SUCCESS);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi, "", kId + 1, 0, 7), VI_SUCCESS);
  calls = Calls();
  EXPECT_EQ(ivitest::readInt32(vi, "", kId + 1), 7);
  ASSERT_EQ(Ivi_SetAttributeViInt32(vi, "", kId, 0, 1), VI_SUCCESS);
  EXPECT_EQ(ivitest::readInt32(vi, "", kId + 1), 42);
  EXPECT_EQ(calls.reads, 1);
  ViAttr* list = nullptr;
  ViInt32 count = 0;
  ASSERT_EQ(Ivi_GetInvalidationList(vi, kId, &list, &count), VI_SUCCESS);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(list[0], kId + 1);
  Ivi_DisposeInvalidationList(list);
}

// ---- Strings ------------------------------------------------------------------------------

struct SizeCase {
  ViInt32 bufferSize;
  bool nullBuffer;
  ViStatus expected;
  // The buffer is prefilled with 15 '#' and a terminator, so an untouched buffer reads as that.
  const char* contents;  // what the buffer holds afterwards
};

class StringSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(StringSize, ReadsFollowTheSizeConvention) {
  const SizeCase& c = GetParam();
  EngineSession session;
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_AddAttributeViString(vi, kId, "A", "abcdef", 0, nullptr, nullptr), VI_SUCCESS);
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  buffer[sizeof buffer - 1] = '\0';
  EXPECT_EQ(Ivi_GetAttributeViString(vi, "", kId, 0, c.bufferSize, c.nullBuffer ? nullptr : buffer),
            c.expected);
  EXPECT_STREQ(buffer, c.contents);
}

// "abcdef" needs 7 bytes with its terminator. Size 0 or a null buffer returns 7 and writes
// nothing. Sizes 1-6 write size - 1 characters plus a terminator and still return 7 (size 3 gives
// "ab"). Sizes from 7 up copy everything and return 0. A negative size, or a null buffer with a
// size above 0, is refused.
INSTANTIATE_TEST_SUITE_P(
    Engine, StringSize,
    ::testing::Values(SizeCase{0, true, 7, "###############"}, SizeCase{0, false, 7, "###############"},
                      SizeCase{1, false, 7, ""}, SizeCase{3, false, 7, "ab"}, SizeCase{6, false, 7, "abcde"},
                      SizeCase{7, false, 0, "abcdef"}, SizeCase{8, false, 0, "abcdef"},
                      SizeCase{-1, false, IVI_ERROR_INVALID_PARAMETER, "###############"},
                      SizeCase{4, true, IVI_ERROR_INVALID_PARAMETER, "###############"}));

// A string read callback hands its result to the engine through Ivi_SetValInStringCallback. The
// result is the current cache value with a prefix.
ViStatus readFirmware(ViSession vi, ViSession, ViConstString, ViAttr id, const ViConstString cacheValue) {
  const std::string value = std::string("rev of ") + cacheValue;
  return Ivi_SetValInStringCallback(vi, id, value.c_str());
}

TEST(Attribute, StringReadCallbacksDeliverTheirValue) {
  EngineSession session("Cache=0");
  const ViSession vi = session.vi();
  ASSERT_EQ(Ivi_AddAttributeViString(vi, kId, "A", "x", 0, readFirmware, nullptr), VI_SUCCESS);
  EXPECT_EQ(ivitest::readString(vi, "", kId), "rev of x");
  // Even with Cache=0, the value handed to the callback is the last one delivered, so a second get
  // stacks the prefix twice.
  EXPECT_EQ(ivitest::readString(vi, "", kId), "rev of rev of x");
  // Outside a read callback the call is refused.
  EXPECT_EQ(Ivi_SetValInStringCallback(vi, kId, "late"), IVI_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Ivi_SetAttributeViString(vi, "", kId, 0, nullptr), IVI_ERROR_INVALID_PARAMETER);
}

// ---- Enumeration and records ----------------------------------------------------------------

TEST(Attribute, AttributesAreListedInTheOrderTheyWereAdded) {
  // Attributes are numbered from 1 in the order they were added, not by id. Index 1 is the
  // engine's range-check attribute, and the two added here come last. Indices 0 and count + 1 are
  // refused. Deleting one moves the later ones down.
  EngineSession session;
  const ViSession vi = session.vi();
  ViInt32 inherent = 0;
  ASSERT_EQ(Ivi_GetNumAttributes(vi, &inherent), VI_SUCCESS);
  ASSERT_EQ(Ivi_AddAttributeViInt32(vi, kId + 5, "LATER_ID_FIRST", 0, 0, nullptr, nullptr, nullptr),
            VI_SUCCESS);
  ASSERT_EQ(Ivi_AddAttributeViReal64(vi, kId, "EARLIER_ID", 0, 0, nullptr, nullptr, nullptr, 0), VI_SUCCESS);
  ViInt32 count = 0;
  ASSERT_EQ(Ivi_GetNumAttributes(vi, &count), VI_SUCCESS);
  ASSERT_EQ(count, inherent + 2);
  ViAttr id = 0;
  ASSERT_EQ(Ivi_GetNthAttribute(vi, 1, &id), VI_SUCCESS);
  EXPECT_EQ(id, IVI_ATTR_RANGE_CHECK);
  ASSERT_EQ(Ivi_GetNthAttribute(vi, count - 1, &id), VI_SUCCESS);
  EXPECT_EQ(id, kId + 5);
  ASSERT_EQ(Ivi_GetNthAttribute(vi, count, &id), VI_SUCCESS);
  EXPECT_EQ(id, kId);
  EXPECT_EQ(Ivi_GetNthAttribute(vi, count + 1, &id), IVI_ERROR_INVALID_PARAMETER);
  EXPECT_EQ(Ivi_GetNthAttribute(vi, 0, &id), IVI_ERROR_INVALID_PARAMETER);
  char name[8];
  // Returns the size needed, 11 for "EARLIER_ID" and its terminator. An 8-byte buffer receives
  // only "EARLIER".
  EXPECT_EQ(Ivi_GetAttributeName(vi, kId, 0, nullptr), 11);
  EXPECT_EQ(Ivi_GetAttributeName(vi, kId, sizeof name, name), 11);
  EXPECT_STREQ(name, "EARLIER");
  ASSERT_EQ(Ivi_DeleteAttribute(vi, kId + 5), VI_SUCCESS);
  ASSERT_EQ(Ivi_GetNthAttribute(vi, count - 1, &id), VI_SUCCESS);
  EXPECT_EQ(id, kId);
}

// The table coerces [0, 10] to 10 and (10, 20] to 20, so 12.5 becomes 20 and is recorded. A later
// 20 stays 20 and adds no record. With recording off, the first read already finds no record and
// gives "".
TEST(Attribute, CoercionsAreRecordedOnlyWhenAsked) {
  IviRangeTableEntry entries[] = {
      {0, 10, 10, nullptr, 0}, {10, 20, 20, nullptr, 0}, {0, 0, 0, IVI_RANGE_TABLE_LAST_ENTRY, 0}};
  IviRangeTable table{IVI_VAL_COERCED, VI_TRUE, VI_TRUE, nullptr, entries};
  for (const char* options : {"RecordValueCoercions=1", "RecordValueCoercions=0"}) {
    SCOPED_TRACE(options);
    EngineSession session(options);
    const ViSession vi = session.vi();
    ASSERT_EQ(Ivi_AddAttributeViReal64(vi, kId, "LEVEL", 0, 0, nullptr, nullptr, &table, 0), VI_SUCCESS);
    ASSERT_EQ(Ivi_SetAttributeViReal64(vi, "", kId, 0, 12.5), VI_SUCCESS);
    ASSERT_EQ(Ivi_SetAttributeViReal64(vi, "", kId, 0, 20), VI_SUCCESS);
    char record[256] = "#";
    ASSERT_EQ(Ivi_GetNextCoercionString(vi, sizeof record, record), VI_SUCCESS);
    // The test checks whether recording is on by reading the attribute itself rather than the
    // option string.
    if (ivitest::readBoolean(vi, IVI_ATTR_RECORD_COERCIONS) == VI_TRUE) {
      EXPECT_STREQ(record, "Attribute LEVEL (1150001) was coerced from 12.5 to 20.");
      ASSERT_EQ(Ivi_GetNextCoercionString(vi, sizeof record, record), VI_SUCCESS);
    }
    EXPECT_STREQ(record, "") << "one record per coercion, none for a value that stays";
  }
}

}  // namespace
