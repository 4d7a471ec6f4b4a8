// The IVI engine's types and constants as this driver uses them: ViStatus codes, attribute
// flags and option flags, attribute data types, range tables and the callback signatures.
// The product declares these itself; the engine's own header is never included by product code.
#ifndef SUPPORT_IVIENGINE_IVIENGINETYPES_H
#define SUPPORT_IVIENGINE_IVIENGINETYPES_H

#include <cstddef>
#include <cstdint>

namespace zuivi {

// Base types of 64-bit Linux.
using ViStatus = std::int32_t;
using ViSession = std::uint32_t;
using ViAttr = std::int32_t;
using ViInt32 = std::int32_t;
using ViInt64 = std::int64_t;
using ViUInt32 = std::uint32_t;
using ViReal64 = double;
using ViBoolean = std::uint16_t;
using ViChar = char;
using ViString = char*;
using ViConstString = const char*;
using ViRsrc = char*;
using ViAddr = void*;

constexpr ViBoolean kViTrue = 1;
constexpr ViBoolean kViFalse = 0;

// Size of the engine's fixed buffers (error elaborations, resource names and option strings).
constexpr ViInt32 kMaxMessageBufSize = 256;

// Status codes the engine answers and the driver relies on.
constexpr ViStatus kErrorInvalidAttribute = static_cast<ViStatus>(0xBFFA000Cu);
constexpr ViStatus kErrorInvalidParameter = static_cast<ViStatus>(0xBFFA000Fu);
constexpr ViStatus kErrorInvalidValue = static_cast<ViStatus>(0xBFFA0010u);
constexpr ViStatus kErrorFunctionNotSupported = static_cast<ViStatus>(0xBFFA0011u);
constexpr ViStatus kErrorAttributeNotSupported = static_cast<ViStatus>(0xBFFA0012u);
constexpr ViStatus kErrorTypesDoNotMatch = static_cast<ViStatus>(0xBFFA0014u);
constexpr ViStatus kErrorUnknownChannelName = static_cast<ViStatus>(0xBFFA0020u);
constexpr ViStatus kErrorInvalidSessionHandle = static_cast<ViStatus>(0xBFFA1190u);

// Attribute flags.
constexpr ViInt32 kValNotSupported = 0x0001;
constexpr ViInt32 kValNotReadable = 0x0002;
constexpr ViInt32 kValNotWritable = 0x0004;
constexpr ViInt32 kValNotUserReadable = 0x0008;
constexpr ViInt32 kValNotUserWritable = 0x0010;
constexpr ViInt32 kValNeverCache = 0x0020;
constexpr ViInt32 kValMultiChannel = 0x0400;
constexpr ViInt32 kValCoerceableOnlyByInstr = 0x4000;

// Option flags of the attribute get, set and check functions.
constexpr ViInt32 kValDirectUserCall = 0x1;
constexpr ViInt32 kValDontMarkAsSetByUser = 0x4;

// Attribute data types.
constexpr ViInt32 kValInt32 = 1;
constexpr ViInt32 kValInt64 = 2;
constexpr ViInt32 kValReal64 = 4;
constexpr ViInt32 kValString = 5;
constexpr ViInt32 kValAddr = 10;
constexpr ViInt32 kValSession = 11;
constexpr ViInt32 kValBoolean = 13;

// Callback kinds of Ivi_GetAttrCallback.
constexpr ViInt32 kReadCallback = 0;
constexpr ViInt32 kWriteCallback = 1;
constexpr ViInt32 kCheckCallback = 2;

// Kinds of Ivi_GetViReal64Type.
constexpr ViInt32 kValTypeNormal = 0;
constexpr ViInt32 kValTypeNan = 1;

// Range tables: a header and entries ended by an entry whose command string is all ones.
constexpr ViInt32 kValDiscrete = 0;
constexpr ViInt32 kValRanged = 1;
constexpr ViInt32 kValCoerced = 2;

struct IviRangeTableEntry {
  ViReal64 discreteOrMinValue;
  ViReal64 maxValue;
  ViReal64 coercedValue;
  ViString cmdString;
  ViInt32 cmdValue;
};

struct IviRangeTable {
  ViInt32 type;
  ViBoolean hasMin;
  ViBoolean hasMax;
  ViString customInfo;
  IviRangeTableEntry* rangeValues;
};
using IviRangeTablePtr = IviRangeTable*;

static_assert(sizeof(IviRangeTableEntry) == 40, "range-table entry layout");
static_assert(offsetof(IviRangeTableEntry, cmdString) == 24, "range-table entry layout");
static_assert(offsetof(IviRangeTableEntry, cmdValue) == 32, "range-table entry layout");
static_assert(sizeof(IviRangeTable) == 24, "range-table header layout");
static_assert(offsetof(IviRangeTable, hasMax) == 6, "range-table header layout");
static_assert(offsetof(IviRangeTable, rangeValues) == 16, "range-table header layout");

// The end marker of a range table's entries.
inline ViString rangeTableLastEntry() noexcept { return reinterpret_cast<ViString>(~std::uintptr_t{0}); }

// Attribute callbacks. The channel is the coerced instance name, "" for a session-wide attribute.
// String read callbacks deliver their value with Ivi_SetValInStringCallback.
template <class T>
using ReadAttrCallback = ViStatus (*)(ViSession vi, ViSession io, ViConstString channel, ViAttr attributeId,
                                      T* value);
template <class T>
using WriteAttrCallback = ViStatus (*)(ViSession vi, ViSession io, ViConstString channel, ViAttr attributeId,
                                       T value);
template <class T>
using CheckAttrCallback = ViStatus (*)(ViSession vi, ViConstString channel, ViAttr attributeId, T value);
using ReadAttrViInt32_CallbackPtr = ReadAttrCallback<ViInt32>;
using WriteAttrViInt32_CallbackPtr = WriteAttrCallback<ViInt32>;
using ReadAttrViInt64_CallbackPtr = ReadAttrCallback<ViInt64>;
using WriteAttrViInt64_CallbackPtr = WriteAttrCallback<ViInt64>;
using ReadAttrViReal64_CallbackPtr = ReadAttrCallback<ViReal64>;
using WriteAttrViReal64_CallbackPtr = WriteAttrCallback<ViReal64>;
using ReadAttrViBoolean_CallbackPtr = ReadAttrCallback<ViBoolean>;
using WriteAttrViBoolean_CallbackPtr = WriteAttrCallback<ViBoolean>;
using CheckAttrViBoolean_CallbackPtr = CheckAttrCallback<ViBoolean>;
using ReadAttrViSession_CallbackPtr = ReadAttrCallback<ViSession>;
using WriteAttrViSession_CallbackPtr = WriteAttrCallback<ViSession>;
using ReadAttrViAddr_CallbackPtr = ReadAttrCallback<ViAddr>;
using WriteAttrViAddr_CallbackPtr = WriteAttrCallback<ViAddr>;
using ReadAttrViString_CallbackPtr = ViStatus (*)(ViSession vi, ViSession io, ViConstString channel,
                                                  ViAttr attributeId, const ViConstString cacheValue);
using WriteAttrViString_CallbackPtr = ViStatus (*)(ViSession vi, ViSession io, ViConstString channel,
                                                   ViAttr attributeId, ViConstString value);

}  // namespace zuivi

#endif
