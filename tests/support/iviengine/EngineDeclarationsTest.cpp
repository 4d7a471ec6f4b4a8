// The product's own declarations of the IVI engine against the engine's header: every function
// of the product's table must have exactly the engine's type, or this file does not compile.
#include <gtest/gtest.h>

#include <type_traits>

#include "ivi.h"
#include "support/iviengine/IviEngineFunctions.h"
#include "support/iviengine/IviEngineTypes.h"

namespace {

// Maps a type written with the product's names onto the engine's: the structures are distinct
// types on the two sides (their layouts are compared below), everything else must be identical.
template <class T>
struct Canonical {
  using type = T;
};
// CanonicalT is declared before the partial specialisations that use it. It is only instantiated
// later, so each specialisation recurses through it to map nested types.
template <class T>
using CanonicalT = typename Canonical<T>::type;
// A pointer maps to a pointer to the mapped pointee, so zuivi::IviRangeTable* becomes
// ::IviRangeTable*.
template <class T>
struct Canonical<T*> {
  using type = CanonicalT<T>*;
};
// const is kept while the type under it is mapped, which covers pointers to const structures.
template <class T>
struct Canonical<const T> {
  using type = const CanonicalT<T>;
};
// A function type maps its return type and each parameter, which lets whole signatures be compared
// in one step.
template <class R, class... A>
struct Canonical<R(A...)> {
  using type = CanonicalT<R>(CanonicalT<A>...);
};
// Only these two structures are swapped for the engine's; every other type must already be the
// same type on both sides.
template <>
struct Canonical<zuivi::IviRangeTable> {
  using type = ::IviRangeTable;
};
template <>
struct Canonical<zuivi::IviRangeTableEntry> {
  using type = ::IviRangeTableEntry;
};

}  // namespace

namespace zuivi::declared {
// Each entry of the product's function table becomes a pointer-to-function alias with the
// product's return and parameter types.
#define ZUIVI_POINTER_TYPE(ReturnType, name, parameters, arguments) using name = ReturnType(*) parameters;
ZUIVI_ENGINE_FUNCTIONS(ZUIVI_POINTER_TYPE)
#undef ZUIVI_POINTER_TYPE
}  // namespace zuivi::declared

// For every table entry, the mapped product pointer type must equal the type of a pointer to the
// engine's global function of the same name. A mismatch stops compilation and names the function
// in the message.
#define ZUIVI_SAME_TYPE(ReturnType, name, parameters, arguments)                           \
  static_assert(std::is_same_v<CanonicalT<zuivi::declared::name>, decltype(&::name)>, \
                #name " is declared with another type than the engine's");
ZUIVI_ENGINE_FUNCTIONS(ZUIVI_SAME_TYPE)
#undef ZUIVI_SAME_TYPE

static_assert(std::is_same_v<zuivi::ViStatus, ::ViStatus> && std::is_same_v<zuivi::ViSession, ::ViSession> &&
              std::is_same_v<zuivi::ViAttr, ::ViAttr> && std::is_same_v<zuivi::ViBoolean, ::ViBoolean> &&
              std::is_same_v<zuivi::ViInt64, ::ViInt64> && std::is_same_v<zuivi::ViAddr, ::ViAddr> &&
              std::is_same_v<zuivi::ViConstString, ::ViConstString> && std::is_same_v<zuivi::ViRsrc, ::ViRsrc>);
// Total sizes and every field offset must agree, which is what lets the Canonical mapping treat
// the product's structures as the engine's.
static_assert(sizeof(zuivi::IviRangeTable) == sizeof(::IviRangeTable) &&
              offsetof(zuivi::IviRangeTable, type) == offsetof(::IviRangeTable, type) &&
              offsetof(zuivi::IviRangeTable, hasMin) == offsetof(::IviRangeTable, hasMin) &&
              offsetof(zuivi::IviRangeTable, hasMax) == offsetof(::IviRangeTable, hasMax) &&
              offsetof(zuivi::IviRangeTable, customInfo) == offsetof(::IviRangeTable, customInfo) &&
              offsetof(zuivi::IviRangeTable, rangeValues) == offsetof(::IviRangeTable, rangeValues));
static_assert(sizeof(zuivi::IviRangeTableEntry) == sizeof(::IviRangeTableEntry) &&
              offsetof(zuivi::IviRangeTableEntry, maxValue) == offsetof(::IviRangeTableEntry, maxValue) &&
              offsetof(zuivi::IviRangeTableEntry, coercedValue) == offsetof(::IviRangeTableEntry, coercedValue) &&
              offsetof(zuivi::IviRangeTableEntry, cmdString) == offsetof(::IviRangeTableEntry, cmdString) &&
              offsetof(zuivi::IviRangeTableEntry, cmdValue) == offsetof(::IviRangeTableEntry, cmdValue));

// Each value is widened to long long, so product and engine constants compare by value whatever
// their declared types. The name only labels a failure through SCOPED_TRACE.
TEST(EngineDeclarations, ConstantsAreTheEngines) {
  struct Row {
    const char* name;
    long long product;
    long long engine;
  };
  const Row rows[] = {
      {"not supported", zuivi::kValNotSupported, IVI_VAL_NOT_SUPPORTED},
      {"not readable", zuivi::kValNotReadable, IVI_VAL_NOT_READABLE},
      {"not writable", zuivi::kValNotWritable, IVI_VAL_NOT_WRITABLE},
      {"not user readable", zuivi::kValNotUserReadable, IVI_VAL_NOT_USER_READABLE},
      {"not user writable", zuivi::kValNotUserWritable, IVI_VAL_NOT_USER_WRITABLE},
      {"never cache", zuivi::kValNeverCache, IVI_VAL_NEVER_CACHE},
      {"multi channel", zuivi::kValMultiChannel, IVI_VAL_MULTI_CHANNEL},
      {"coerceable only by instrument", zuivi::kValCoerceableOnlyByInstr, IVI_VAL_COERCEABLE_ONLY_BY_INSTR},
      {"direct user call", zuivi::kValDirectUserCall, IVI_VAL_DIRECT_USER_CALL},
      {"not marked as set by user", zuivi::kValDontMarkAsSetByUser, IVI_VAL_DONT_MARK_AS_SET_BY_USER},
      {"int32", zuivi::kValInt32, IVI_VAL_INT32},
      {"int64", zuivi::kValInt64, IVI_VAL_INT64},
      {"real64", zuivi::kValReal64, IVI_VAL_REAL64},
      {"string", zuivi::kValString, IVI_VAL_STRING},
      {"addr", zuivi::kValAddr, IVI_VAL_ADDR},
      {"session", zuivi::kValSession, IVI_VAL_SESSION},
      {"boolean", zuivi::kValBoolean, IVI_VAL_BOOLEAN},
      {"read callback", zuivi::kReadCallback, IVI_READ_CALLBACK},
      {"write callback", zuivi::kWriteCallback, IVI_WRITE_CALLBACK},
      {"check callback", zuivi::kCheckCallback, IVI_CHECK_CALLBACK},
      {"normal value", zuivi::kValTypeNormal, IVI_VAL_TYPE_NORMAL},
      {"not a number", zuivi::kValTypeNan, IVI_VAL_TYPE_NAN},
      {"discrete", zuivi::kValDiscrete, IVI_VAL_DISCRETE},
      {"ranged", zuivi::kValRanged, IVI_VAL_RANGED},
      {"coerced", zuivi::kValCoerced, IVI_VAL_COERCED},
      {"message buffer", zuivi::kMaxMessageBufSize, IVI_MAX_MESSAGE_BUF_SIZE},
      {"invalid attribute", zuivi::kErrorInvalidAttribute, IVI_ERROR_INVALID_ATTRIBUTE},
      {"invalid parameter", zuivi::kErrorInvalidParameter, IVI_ERROR_INVALID_PARAMETER},
      {"invalid value", zuivi::kErrorInvalidValue, IVI_ERROR_INVALID_VALUE},
      {"function not supported", zuivi::kErrorFunctionNotSupported, IVI_ERROR_FUNCTION_NOT_SUPPORTED},
      {"attribute not supported", zuivi::kErrorAttributeNotSupported, IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED},
      {"types do not match", zuivi::kErrorTypesDoNotMatch, IVI_ERROR_TYPES_DO_NOT_MATCH},
      {"unknown channel", zuivi::kErrorUnknownChannelName, IVI_ERROR_UNKNOWN_CHANNEL_NAME},
      {"invalid session", zuivi::kErrorInvalidSessionHandle, IVI_ERROR_INVALID_SESSION_HANDLE},
      {"true", zuivi::kViTrue, VI_TRUE},
      {"false", zuivi::kViFalse, VI_FALSE},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.product, row.engine);
  }
  // The range-table end marker is compared separately because the product side produces it with a
  // function, not a constant.
  EXPECT_EQ(zuivi::rangeTableLastEntry(), IVI_RANGE_TABLE_LAST_ENTRY);
}
