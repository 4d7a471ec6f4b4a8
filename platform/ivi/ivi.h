/* The IVI engine's C interface, as this platform's stand-in engine (libivi.so) defines it.
 *
 * The engine owns IVI sessions: their attributes (types, flags, callbacks, range tables and
 * cache), the channel table and the other repeated-capability tables, a recursive session lock,
 * coercion and interchange-warning records, and error information per session and, for session 0,
 * per thread. Every function is exported under its own name so that callers can link the library
 * or resolve the names at run time.
 *
 * Conventions of the whole interface:
 * - A ViStatus is 0 on success, negative for an error and positive for a warning; the size
 *   functions (string reads) return the size they need, terminator included, as a positive value
 *   when the caller's buffer is too small or when the caller asks with a buffer size of 0.
 * - Errors that the engine raises itself are also recorded as the error information of the
 *   session (or of the thread for session 0 and for unknown sessions), without overwriting an
 *   error that is already held. Functions without a session parameter (range tables, value
 *   helpers, status texts) only return their codes.
 * - Functions that take a session lock it for their whole work; callbacks therefore run under the
 *   session lock, on the caller's thread. A callback may call the engine again on the same thread.
 * - Names of channels and other repeated-capability instances compare without regard to case.
 * - Simulation does not bypass callbacks: the driver above the engine simulates on its own.
 */
#ifndef IVI_ENGINE_H
#define IVI_ENGINE_H

#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define IVI_EXPORT __attribute__((visibility("default")))
#else
#define IVI_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Base types, 64-bit Linux. */
typedef int32_t ViStatus;
typedef uint32_t ViSession;
typedef int32_t ViAttr;
typedef int8_t ViInt8;
typedef int16_t ViInt16;
typedef int32_t ViInt32;
typedef int64_t ViInt64;
typedef uint32_t ViUInt32;
typedef double ViReal64;
typedef uint16_t ViBoolean;
typedef char ViChar;
typedef char* ViString;
typedef const char* ViConstString;
typedef char* ViRsrc;
typedef void* ViAddr;

#define VI_TRUE ((ViBoolean)1)
#define VI_FALSE ((ViBoolean)0)
#define VI_NULL 0
#define VI_SUCCESS ((ViStatus)0)

/* Status codes of the engine. */
#define IVI_ERROR_BASE ((ViStatus)(-2147483647L - 1 + 0x3FFA0000L))
#define IVI_ERROR_INVALID_ATTRIBUTE (IVI_ERROR_BASE + 0x0C)
#define IVI_ERROR_ATTR_NOT_WRITABLE (IVI_ERROR_BASE + 0x0D)
#define IVI_ERROR_ATTR_NOT_READABLE (IVI_ERROR_BASE + 0x0E)
#define IVI_ERROR_INVALID_PARAMETER (IVI_ERROR_BASE + 0x0F)
#define IVI_ERROR_INVALID_VALUE (IVI_ERROR_BASE + 0x10)
#define IVI_ERROR_FUNCTION_NOT_SUPPORTED (IVI_ERROR_BASE + 0x11)
#define IVI_ERROR_ATTRIBUTE_NOT_SUPPORTED (IVI_ERROR_BASE + 0x12)
#define IVI_ERROR_TYPES_DO_NOT_MATCH (IVI_ERROR_BASE + 0x14)
#define IVI_ERROR_UNKNOWN_CHANNEL_NAME (IVI_ERROR_BASE + 0x20)
#define IVI_ERROR_CHANNEL_NAME_REQUIRED (IVI_ERROR_BASE + 0x44)
#define IVI_ERROR_CHANNEL_NAME_NOT_ALLOWED (IVI_ERROR_BASE + 0x45)
#define IVI_ERROR_ATTR_NOT_VALID_FOR_CHANNEL (IVI_ERROR_BASE + 0x46)
#define IVI_ERROR_BAD_OPTION_NAME (IVI_ERROR_BASE + 0x4B)
#define IVI_ERROR_BAD_OPTION_VALUE (IVI_ERROR_BASE + 0x4C)
#define IVI_ERROR_OUT_OF_MEMORY (IVI_ERROR_BASE + 0x56)
#define IVI_ERROR_INVALID_SESSION_HANDLE (IVI_ERROR_BASE + 0x1190)
/* Ivi_ParamPositionError(n) for n = 1 .. 9 is IVI_ERROR_PARAMETER_BASE + n. */
#define IVI_ERROR_PARAMETER_BASE ((ViStatus)(-2147483647L - 1 + 0x3FFC0000L))

/* Size of the fixed buffers of the interface (error elaborations and messages, resource names). */
#define IVI_MAX_MESSAGE_BUF_SIZE 256

/* Attribute flags. */
#define IVI_VAL_NOT_SUPPORTED 0x0001
#define IVI_VAL_NOT_READABLE 0x0002
#define IVI_VAL_NOT_WRITABLE 0x0004
#define IVI_VAL_NOT_USER_READABLE 0x0008
#define IVI_VAL_NOT_USER_WRITABLE 0x0010
#define IVI_VAL_NEVER_CACHE 0x0020              /* reads and writes always run their callbacks */
#define IVI_VAL_MULTI_CHANNEL 0x0400            /* one value per channel of the channel table */
#define IVI_VAL_COERCEABLE_ONLY_BY_INSTR 0x4000 /* a write leaves the cached value invalid */

/* Option flags of the attribute get, set and check functions. */
#define IVI_VAL_DIRECT_USER_CALL 0x1         /* enforce the user flags 0x08 and 0x10 */
#define IVI_VAL_DONT_MARK_AS_SET_BY_USER 0x4 /* a set does not count as the user's */

/* Attribute data types. */
#define IVI_VAL_INT32 1
#define IVI_VAL_INT64 2
#define IVI_VAL_REAL64 4
#define IVI_VAL_STRING 5
#define IVI_VAL_ADDR 10
#define IVI_VAL_SESSION 11
#define IVI_VAL_BOOLEAN 13

/* Callback kinds of Ivi_SetAttrCallback and Ivi_GetAttrCallback. */
#define IVI_READ_CALLBACK 0
#define IVI_WRITE_CALLBACK 1
#define IVI_CHECK_CALLBACK 2
#define IVI_COERCE_CALLBACK 3
#define IVI_COMPARE_CALLBACK 4
#define IVI_RANGE_TABLE_CALLBACK 5

/* Kinds of Ivi_GetViReal64Type and Ivi_GetPtrToSpecialViReal64Value. */
#define IVI_VAL_TYPE_NORMAL 0
#define IVI_VAL_TYPE_NAN 1
#define IVI_VAL_TYPE_PINF 2
#define IVI_VAL_TYPE_NINF 3

/* Inherent attributes that every session carries. */
#define IVI_ATTR_RANGE_CHECK 1050002
#define IVI_ATTR_QUERY_INSTRUMENT_STATUS 1050003
#define IVI_ATTR_CACHE 1050004
#define IVI_ATTR_SIMULATE 1050005
#define IVI_ATTR_RECORD_COERCIONS 1050006
#define IVI_ATTR_DRIVER_SETUP 1050007
#define IVI_ATTR_INTERCHANGE_CHECK 1050021
#define IVI_ATTR_PRIMARY_ERROR 1050101
#define IVI_ATTR_SECONDARY_ERROR 1050102
#define IVI_ATTR_ERROR_ELABORATION 1050103
#define IVI_ATTR_CHANNEL_COUNT 1050203
#define IVI_ATTR_SPECIFIC_DRIVER_PREFIX 1050302
#define IVI_ATTR_IO_RESOURCE_DESCRIPTOR 1050304
#define IVI_ATTR_LOGICAL_NAME 1050305
#define IVI_ATTR_SUPPORTED_INSTRUMENT_MODELS 1050327
#define IVI_ATTR_GROUP_CAPABILITIES 1050401
#define IVI_ATTR_SPECIFIC_DRIVER_MAJOR_VERSION 1050503
#define IVI_ATTR_SPECIFIC_DRIVER_MINOR_VERSION 1050504
#define IVI_ATTR_INSTRUMENT_FIRMWARE_REVISION 1050510
#define IVI_ATTR_INSTRUMENT_MANUFACTURER 1050511
#define IVI_ATTR_INSTRUMENT_MODEL 1050512
#define IVI_ATTR_SPECIFIC_DRIVER_VENDOR 1050513
#define IVI_ATTR_SPECIFIC_DRIVER_DESCRIPTION 1050514
#define IVI_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MAJOR_VERSION 1050515
#define IVI_ATTR_SPECIFIC_DRIVER_CLASS_SPEC_MINOR_VERSION 1050516
#define IVI_ATTR_SPECIFIC_DRIVER_REVISION 1050551
#define IVI_ATTR_ENGINE_REVISION 1050553
#define IVI_ATTR_ENGINE_PRIVATE_ADDR 1050603
#define IVI_ATTR_ENGINE_PRIVATE_FLAG 1050704

/* The channel name that stands for every instance of a channel-based attribute. */
#define IVI_ALL_CHANNELS_NAME "IVI_ALL_CHANNELS"

/* Range tables. The layout is shared with the device API, which declares it on its own side:
 * a header {type, has-minimum, has-maximum, custom information, entries} and entries
 * {discrete or minimum, maximum, coerced value, command string, command value}, ended by an entry
 * whose command string is IVI_RANGE_TABLE_LAST_ENTRY. Integer tables hold their numbers as doubles. */
#define IVI_VAL_DISCRETE 0
#define IVI_VAL_RANGED 1
#define IVI_VAL_COERCED 2
#define IVI_RANGE_TABLE_LAST_ENTRY ((ViString)(intptr_t)-1)

typedef struct IviRangeTableEntry {
  ViReal64 discreteOrMinValue;
  ViReal64 maxValue;
  ViReal64 coercedValue;
  ViString cmdString;
  ViInt32 cmdValue;
} IviRangeTableEntry;

typedef struct IviRangeTable {
  ViInt32 type;
  ViBoolean hasMin;
  ViBoolean hasMax;
  ViString customInfo;
  IviRangeTableEntry* rangeValues;
} IviRangeTable;
typedef IviRangeTable* IviRangeTablePtr;

#ifdef __cplusplus
#define IVI_STATIC_ASSERT(condition, text) static_assert(condition, text)
#else
#define IVI_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif
IVI_STATIC_ASSERT(sizeof(IviRangeTableEntry) == 40, "range-table entry layout");
IVI_STATIC_ASSERT(offsetof(IviRangeTableEntry, maxValue) == 8, "range-table entry layout");
IVI_STATIC_ASSERT(offsetof(IviRangeTableEntry, coercedValue) == 16, "range-table entry layout");
IVI_STATIC_ASSERT(offsetof(IviRangeTableEntry, cmdString) == 24, "range-table entry layout");
IVI_STATIC_ASSERT(offsetof(IviRangeTableEntry, cmdValue) == 32, "range-table entry layout");
IVI_STATIC_ASSERT(sizeof(IviRangeTable) == 24, "range-table header layout");
IVI_STATIC_ASSERT(offsetof(IviRangeTable, hasMin) == 4, "range-table header layout");
IVI_STATIC_ASSERT(offsetof(IviRangeTable, hasMax) == 6, "range-table header layout");
IVI_STATIC_ASSERT(offsetof(IviRangeTable, customInfo) == 8, "range-table header layout");
IVI_STATIC_ASSERT(offsetof(IviRangeTable, rangeValues) == 16, "range-table header layout");
#undef IVI_STATIC_ASSERT

/* Table of values and their names, ended by an entry whose string is null. */
typedef struct IviStringValueEntry {
  ViInt32 value;
  ViConstString string;
} IviStringValueEntry;
typedef const IviStringValueEntry* IviStringValueTable;

/* One coercion record (see Ivi_GetNextCoercionInfo). */
typedef struct IviCoercionRecord {
  ViAttr attributeId;
  ViChar channelName[IVI_MAX_MESSAGE_BUF_SIZE];
  ViChar desiredValue[IVI_MAX_MESSAGE_BUF_SIZE];
  ViChar coercedValue[IVI_MAX_MESSAGE_BUF_SIZE];
} IviCoercionRecord;

/* Attribute callbacks. The channel argument is the coerced instance name, "" for a session-wide
 * attribute. Read callbacks of strings deliver their value with Ivi_SetValInStringCallback, and so
 * do coerce callbacks of strings that change the value. Compare callbacks set *result to 0 when
 * the two values are equal. */
#define IVI_CALLBACKS_OF(Type, ValueType)                                                                    \
  typedef ViStatus (*ReadAttr##Type##_CallbackPtr)(ViSession vi, ViSession io, ViConstString channel,        \
                                                   ViAttr attributeId, ValueType * value);                   \
  typedef ViStatus (*WriteAttr##Type##_CallbackPtr)(ViSession vi, ViSession io, ViConstString channel,       \
                                                    ViAttr attributeId, ValueType value);                    \
  typedef ViStatus (*CheckAttr##Type##_CallbackPtr)(ViSession vi, ViConstString channel, ViAttr attributeId, \
                                                    ValueType value);                                        \
  typedef ViStatus (*CoerceAttr##Type##_CallbackPtr)(                                                        \
      ViSession vi, ViConstString channel, ViAttr attributeId, ValueType value, ValueType * coercedValue);   \
  typedef ViStatus (*CompareAttr##Type##_CallbackPtr)(ViSession vi, ViConstString channel,                   \
                                                      ViAttr attributeId, ValueType coercedNewValue,         \
                                                      ValueType cacheValue, ViInt32 * result);
IVI_CALLBACKS_OF(ViInt32, ViInt32)
IVI_CALLBACKS_OF(ViInt64, ViInt64)
IVI_CALLBACKS_OF(ViReal64, ViReal64)
IVI_CALLBACKS_OF(ViBoolean, ViBoolean)
IVI_CALLBACKS_OF(ViSession, ViSession)
IVI_CALLBACKS_OF(ViAddr, ViAddr)
#undef IVI_CALLBACKS_OF
typedef ViStatus (*ReadAttrViString_CallbackPtr)(ViSession vi, ViSession io, ViConstString channel,
                                                 ViAttr attributeId, const ViConstString cacheValue);
typedef ViStatus (*WriteAttrViString_CallbackPtr)(ViSession vi, ViSession io, ViConstString channel,
                                                  ViAttr attributeId, ViConstString value);
typedef ViStatus (*CheckAttrViString_CallbackPtr)(ViSession vi, ViConstString channel, ViAttr attributeId,
                                                  ViConstString value);
typedef ViStatus (*CoerceAttrViString_CallbackPtr)(ViSession vi, ViConstString channel, ViAttr attributeId,
                                                   ViConstString value);
typedef ViStatus (*CompareAttrViString_CallbackPtr)(ViSession vi, ViConstString channel, ViAttr attributeId,
                                                    ViConstString coercedNewValue, ViConstString cacheValue,
                                                    ViInt32* result);
typedef ViStatus (*RangeTableCallbackPtr)(ViSession vi, ViConstString channel, ViAttr attributeId,
                                          IviRangeTablePtr* rangeTable);

/* ---- Sessions ---------------------------------------------------------------------------- */

/* Creates a session. The option string is a comma-separated list of Name=Value with the names
 * Simulate, RangeCheck, QueryInstrStatus, Cache, RecordValueCoercions and InterchangeCheck
 * (values 1, 0, true, false, VI_TRUE, VI_FALSE; names and values without regard to case) and
 * DriverSetup, whose value runs to the end of the string. Unknown names: IVI_ERROR_BAD_OPTION_NAME;
 * bad values: IVI_ERROR_BAD_OPTION_VALUE. */
IVI_EXPORT ViStatus Ivi_SpecificDriverNew(ViConstString prefix, ViConstString optionString, ViSession* newVi);
IVI_EXPORT ViStatus Ivi_ClassDriverNew(ViConstString prefix, ViConstString optionString, ViSession* newVi);
IVI_EXPORT ViStatus Ivi_SimulationDriverNew(ViConstString prefix, ViConstString optionString,
                                            ViSession* newVi);
IVI_EXPORT ViStatus Ivi_Dispose(ViSession vi);
IVI_EXPORT ViStatus Ivi_ValidateSession(ViSession vi);
IVI_EXPORT ViBoolean Ivi_SessionIsAvailable(ViSession vi);
/* No configuration store: a name is never a logical name, so the outputs are the inputs. */
IVI_EXPORT ViStatus Ivi_GetInfoFromResourceName(ViRsrc resourceName, ViConstString optionString,
                                                ViChar newResourceName[IVI_MAX_MESSAGE_BUF_SIZE],
                                                ViChar newOptionString[IVI_MAX_MESSAGE_BUF_SIZE],
                                                ViBoolean* isLogicalName);
IVI_EXPORT ViStatus Ivi_ApplyDefaultSetup(ViSession vi);
IVI_EXPORT ViStatus Ivi_ApplySimulationDriverDefaultSetup(ViSession vi);
IVI_EXPORT ViSession Ivi_SpecificDriverSession(ViSession vi);
IVI_EXPORT ViStatus Ivi_SetSpecificDriverSession(ViSession vi, ViSession specificVi);
IVI_EXPORT ViSession Ivi_IOSession(ViSession vi);
IVI_EXPORT ViBoolean Ivi_RangeChecking(ViSession vi);
IVI_EXPORT ViBoolean Ivi_QueryInstrStatus(ViSession vi);
IVI_EXPORT ViBoolean Ivi_Simulating(ViSession vi);
IVI_EXPORT ViBoolean Ivi_UseSpecificSimulation(ViSession vi);
IVI_EXPORT ViBoolean Ivi_Spying(ViSession vi);
IVI_EXPORT ViBoolean Ivi_InterchangeCheck(ViSession vi);
IVI_EXPORT ViBoolean Ivi_NeedToCheckStatus(ViSession vi);
IVI_EXPORT ViStatus Ivi_SetNeedToCheckStatus(ViSession vi, ViBoolean needToCheckStatus);

/* The session lock is recursive per thread; another thread waits until the holder has unlocked
 * as often as it locked. With callerHasLock: locking does nothing when *callerHasLock is already
 * true and sets it otherwise; unlocking does nothing when it is false and clears it otherwise.
 * Unlocking a session that the thread does not hold does nothing. The _Class forms are the same. */
IVI_EXPORT ViStatus Ivi_LockSession(ViSession vi, ViBoolean* callerHasLock);
IVI_EXPORT ViStatus Ivi_UnlockSession(ViSession vi, ViBoolean* callerHasLock);
IVI_EXPORT ViStatus Ivi_LockSession_Class(ViSession vi, ViBoolean* callerHasLock);
IVI_EXPORT ViStatus Ivi_UnlockSession_Class(ViSession vi, ViBoolean* callerHasLock);

/* ---- Channels and repeated capabilities -------------------------------------------------- */

/* The channel table is the repeated capability "Channel"; building it sets the channel count.
 * A table is built once and then only grows, so the names handed out stay valid; names are
 * unique without regard to case, and there are no virtual names (unlisted names are refused).
 * The n-th name functions count from 1 and give a null name with status 0 after the last one. */
IVI_EXPORT ViStatus Ivi_BuildChannelTable(ViSession vi, ViConstString defaultChannelList,
                                          ViBoolean allowUnlistedUserChannelNames, ViAddr reserved);
IVI_EXPORT ViStatus Ivi_AddToChannelTable(ViSession vi, ViConstString channelsToAdd);
IVI_EXPORT ViStatus Ivi_RestrictAttrToChannels(ViSession vi, ViAttr attributeId, ViConstString channels);
IVI_EXPORT ViStatus Ivi_ValidateAttrForChannel(ViSession vi, ViConstString channelName, ViAttr attributeId);
IVI_EXPORT ViStatus Ivi_CoerceChannelName(ViSession vi, ViConstString channelName,
                                          ViConstString* coercedChannelName);
IVI_EXPORT ViStatus Ivi_GetChannelIndex(ViSession vi, ViConstString channelName, ViInt32* index);
IVI_EXPORT ViStatus Ivi_GetNthChannelString(ViSession vi, ViInt32 index, ViConstString* channelName);
IVI_EXPORT ViStatus Ivi_GetUserChannelName(ViSession vi, ViConstString coercedChannelName,
                                           ViConstString* userChannelName);
IVI_EXPORT ViStatus Ivi_BuildRepCapTable(ViSession vi, ViConstString repCapName, ViConstString identifiers);
IVI_EXPORT ViStatus Ivi_AddToRepCapTable(ViSession vi, ViConstString repCapName, ViConstString identifiers);
IVI_EXPORT ViStatus Ivi_RestrictAttrToInstances(ViSession vi, ViAttr attributeId, ViConstString instances);
IVI_EXPORT ViStatus Ivi_ValidateAttrForRepCapName(ViSession vi, ViConstString identifier, ViAttr attributeId);
IVI_EXPORT ViStatus Ivi_CoerceRepCapName(ViSession vi, ViConstString repCapName, ViConstString identifier,
                                         ViConstString* coercedIdentifier);
IVI_EXPORT ViStatus Ivi_GetRepCapIndex(ViSession vi, ViConstString repCapName, ViConstString identifier,
                                       ViInt32* index);
IVI_EXPORT ViStatus Ivi_GetNthRepCapName(ViSession vi, ViConstString repCapName, ViInt32 index,
                                         ViConstString* identifier);
/* Null for an attribute that is not repeated; "Channel" for a multi-channel one. */
IVI_EXPORT ViStatus Ivi_GetAttributeRepCapName(ViSession vi, ViAttr attributeId, ViConstString* repCapName);

/* ---- Attributes ---------------------------------------------------------------------------- */

IVI_EXPORT ViStatus Ivi_AddAttributeViInt32(ViSession vi, ViAttr attributeId, ViConstString name,
                                            ViInt32 defaultValue, ViInt32 flags,
                                            ReadAttrViInt32_CallbackPtr readCallback,
                                            WriteAttrViInt32_CallbackPtr writeCallback,
                                            IviRangeTablePtr rangeTable);
IVI_EXPORT ViStatus Ivi_AddAttributeViInt64(ViSession vi, ViAttr attributeId, ViConstString name,
                                            ViInt64 defaultValue, ViInt32 flags,
                                            ReadAttrViInt64_CallbackPtr readCallback,
                                            WriteAttrViInt64_CallbackPtr writeCallback,
                                            IviRangeTablePtr rangeTable);
IVI_EXPORT ViStatus Ivi_AddAttributeViReal64(ViSession vi, ViAttr attributeId, ViConstString name,
                                             ViReal64 defaultValue, ViInt32 flags,
                                             ReadAttrViReal64_CallbackPtr readCallback,
                                             WriteAttrViReal64_CallbackPtr writeCallback,
                                             IviRangeTablePtr rangeTable, ViInt32 comparePrecision);
IVI_EXPORT ViStatus Ivi_AddAttributeViString(ViSession vi, ViAttr attributeId, ViConstString name,
                                             ViConstString defaultValue, ViInt32 flags,
                                             ReadAttrViString_CallbackPtr readCallback,
                                             WriteAttrViString_CallbackPtr writeCallback);
IVI_EXPORT ViStatus Ivi_AddAttributeViBoolean(ViSession vi, ViAttr attributeId, ViConstString name,
                                              ViBoolean defaultValue, ViInt32 flags,
                                              ReadAttrViBoolean_CallbackPtr readCallback,
                                              WriteAttrViBoolean_CallbackPtr writeCallback);
IVI_EXPORT ViStatus Ivi_AddAttributeViSession(ViSession vi, ViAttr attributeId, ViConstString name,
                                              ViSession defaultValue, ViInt32 flags,
                                              ReadAttrViSession_CallbackPtr readCallback,
                                              WriteAttrViSession_CallbackPtr writeCallback);
IVI_EXPORT ViStatus Ivi_AddAttributeViAddr(ViSession vi, ViAttr attributeId, ViConstString name,
                                           ViAddr defaultValue, ViInt32 flags,
                                           ReadAttrViAddr_CallbackPtr readCallback,
                                           WriteAttrViAddr_CallbackPtr writeCallback);
IVI_EXPORT ViStatus Ivi_AddRepeatedAttributeViInt32(ViSession vi, ViConstString repCapName,
                                                    ViAttr attributeId, ViConstString name,
                                                    ViInt32 defaultValue, ViInt32 flags,
                                                    ReadAttrViInt32_CallbackPtr readCallback,
                                                    WriteAttrViInt32_CallbackPtr writeCallback,
                                                    IviRangeTablePtr rangeTable);
IVI_EXPORT ViStatus Ivi_AddRepeatedAttributeViInt64(ViSession vi, ViConstString repCapName,
                                                    ViAttr attributeId, ViConstString name,
                                                    ViInt64 defaultValue, ViInt32 flags,
                                                    ReadAttrViInt64_CallbackPtr readCallback,
                                                    WriteAttrViInt64_CallbackPtr writeCallback,
                                                    IviRangeTablePtr rangeTable);
IVI_EXPORT ViStatus Ivi_AddRepeatedAttributeViReal64(ViSession vi, ViConstString repCapName,
                                                     ViAttr attributeId, ViConstString name,
                                                     ViReal64 defaultValue, ViInt32 flags,
                                                     ReadAttrViReal64_CallbackPtr readCallback,
                                                     WriteAttrViReal64_CallbackPtr writeCallback,
                                                     IviRangeTablePtr rangeTable, ViInt32 comparePrecision);
IVI_EXPORT ViStatus Ivi_AddRepeatedAttributeViString(ViSession vi, ViConstString repCapName,
                                                     ViAttr attributeId, ViConstString name,
                                                     ViConstString defaultValue, ViInt32 flags,
                                                     ReadAttrViString_CallbackPtr readCallback,
                                                     WriteAttrViString_CallbackPtr writeCallback);
IVI_EXPORT ViStatus Ivi_AddRepeatedAttributeViBoolean(ViSession vi, ViConstString repCapName,
                                                      ViAttr attributeId, ViConstString name,
                                                      ViBoolean defaultValue, ViInt32 flags,
                                                      ReadAttrViBoolean_CallbackPtr readCallback,
                                                      WriteAttrViBoolean_CallbackPtr writeCallback);
IVI_EXPORT ViStatus Ivi_AddRepeatedAttributeViSession(ViSession vi, ViConstString repCapName,
                                                      ViAttr attributeId, ViConstString name,
                                                      ViSession defaultValue, ViInt32 flags,
                                                      ReadAttrViSession_CallbackPtr readCallback,
                                                      WriteAttrViSession_CallbackPtr writeCallback);
IVI_EXPORT ViStatus Ivi_AddRepeatedAttributeViAddr(ViSession vi, ViConstString repCapName, ViAttr attributeId,
                                                   ViConstString name, ViAddr defaultValue, ViInt32 flags,
                                                   ReadAttrViAddr_CallbackPtr readCallback,
                                                   WriteAttrViAddr_CallbackPtr writeCallback);
IVI_EXPORT ViStatus Ivi_DeleteAttribute(ViSession vi, ViAttr attributeId);
IVI_EXPORT ViStatus Ivi_ValidateAttribute(ViSession vi, ViAttr attributeId);
IVI_EXPORT ViBoolean Ivi_AttributeIsAvailable(ViSession vi, ViAttr attributeId);

/* Get, set and check. A set checks (when range checking is on), coerces, skips the write callback
 * when the cache holds an equal value, writes, caches and marks the value as set by the user
 * (unless IVI_VAL_DONT_MARK_AS_SET_BY_USER). A get runs the read callback when caching is off for
 * the session or the attribute, or the cached value is invalid. "IVI_ALL_CHANNELS" sets every
 * instance. Ivi_GetAttributeViString follows the size convention of the interface. */
IVI_EXPORT ViStatus Ivi_SetAttributeViInt32(ViSession vi, ViConstString channel, ViAttr attributeId,
                                            ViInt32 optionFlags, ViInt32 value);
IVI_EXPORT ViStatus Ivi_SetAttributeViInt64(ViSession vi, ViConstString channel, ViAttr attributeId,
                                            ViInt32 optionFlags, ViInt64 value);
IVI_EXPORT ViStatus Ivi_SetAttributeViReal64(ViSession vi, ViConstString channel, ViAttr attributeId,
                                             ViInt32 optionFlags, ViReal64 value);
IVI_EXPORT ViStatus Ivi_SetAttributeViString(ViSession vi, ViConstString channel, ViAttr attributeId,
                                             ViInt32 optionFlags, ViConstString value);
IVI_EXPORT ViStatus Ivi_SetAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr attributeId,
                                              ViInt32 optionFlags, ViBoolean value);
IVI_EXPORT ViStatus Ivi_SetAttributeViSession(ViSession vi, ViConstString channel, ViAttr attributeId,
                                              ViInt32 optionFlags, ViSession value);
IVI_EXPORT ViStatus Ivi_SetAttributeViAddr(ViSession vi, ViConstString channel, ViAttr attributeId,
                                           ViInt32 optionFlags, ViAddr value);
IVI_EXPORT ViStatus Ivi_CheckAttributeViInt32(ViSession vi, ViConstString channel, ViAttr attributeId,
                                              ViInt32 optionFlags, ViInt32 value);
IVI_EXPORT ViStatus Ivi_CheckAttributeViInt64(ViSession vi, ViConstString channel, ViAttr attributeId,
                                              ViInt32 optionFlags, ViInt64 value);
IVI_EXPORT ViStatus Ivi_CheckAttributeViReal64(ViSession vi, ViConstString channel, ViAttr attributeId,
                                               ViInt32 optionFlags, ViReal64 value);
IVI_EXPORT ViStatus Ivi_CheckAttributeViString(ViSession vi, ViConstString channel, ViAttr attributeId,
                                               ViInt32 optionFlags, ViConstString value);
IVI_EXPORT ViStatus Ivi_CheckAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr attributeId,
                                                ViInt32 optionFlags, ViBoolean value);
IVI_EXPORT ViStatus Ivi_CheckAttributeViSession(ViSession vi, ViConstString channel, ViAttr attributeId,
                                                ViInt32 optionFlags, ViSession value);
IVI_EXPORT ViStatus Ivi_CheckAttributeViAddr(ViSession vi, ViConstString channel, ViAttr attributeId,
                                             ViInt32 optionFlags, ViAddr value);
IVI_EXPORT ViStatus Ivi_GetAttributeViInt32(ViSession vi, ViConstString channel, ViAttr attributeId,
                                            ViInt32 optionFlags, ViInt32* value);
IVI_EXPORT ViStatus Ivi_GetAttributeViInt64(ViSession vi, ViConstString channel, ViAttr attributeId,
                                            ViInt32 optionFlags, ViInt64* value);
IVI_EXPORT ViStatus Ivi_GetAttributeViReal64(ViSession vi, ViConstString channel, ViAttr attributeId,
                                             ViInt32 optionFlags, ViReal64* value);
IVI_EXPORT ViStatus Ivi_GetAttributeViString(ViSession vi, ViConstString channel, ViAttr attributeId,
                                             ViInt32 optionFlags, ViInt32 bufferSize, ViChar value[]);
IVI_EXPORT ViStatus Ivi_GetAttributeViBoolean(ViSession vi, ViConstString channel, ViAttr attributeId,
                                              ViInt32 optionFlags, ViBoolean* value);
IVI_EXPORT ViStatus Ivi_GetAttributeViSession(ViSession vi, ViConstString channel, ViAttr attributeId,
                                              ViInt32 optionFlags, ViSession* value);
IVI_EXPORT ViStatus Ivi_GetAttributeViAddr(ViSession vi, ViConstString channel, ViAttr attributeId,
                                           ViInt32 optionFlags, ViAddr* value);
/* Delivers the value of a string read callback (or the coerced value of a string coerce callback)
 * while that callback runs; outside such a callback IVI_ERROR_INVALID_PARAMETER. */
IVI_EXPORT ViStatus Ivi_SetValInStringCallback(ViSession vi, ViAttr attributeId, ViConstString value);

/* Resetting restores the default, invalidates the cached value and clears "set by the user". */
IVI_EXPORT ViStatus Ivi_ResetAttribute(ViSession vi, ViConstString channel, ViAttr attributeId);
IVI_EXPORT ViStatus Ivi_InvalidateAttribute(ViSession vi, ViConstString channel, ViAttr attributeId);
IVI_EXPORT ViStatus Ivi_InvalidateAllAttributes(ViSession vi);
IVI_EXPORT ViStatus Ivi_AttributeIsCached(ViSession vi, ViConstString channel, ViAttr attributeId,
                                          ViBoolean* isCached);
IVI_EXPORT ViBoolean Ivi_AttributeWasSetByUser(ViSession vi, ViConstString channel, ViAttr attributeId);
IVI_EXPORT ViBoolean Ivi_AttributeEverSetByUser(ViSession vi, ViConstString channel, ViAttr attributeId);
/* A write of attributeId invalidates the cached value of dependentId (on the same channel only,
 * or on all of its instances). */
IVI_EXPORT ViStatus Ivi_AddAttributeInvalidation(ViSession vi, ViAttr attributeId, ViAttr dependentId,
                                                 ViBoolean sameChannelOnly);
IVI_EXPORT ViStatus Ivi_DeleteAttributeInvalidation(ViSession vi, ViAttr attributeId, ViAttr dependentId);
/* The dependents of an attribute in a list that Ivi_DisposeInvalidationList releases. */
IVI_EXPORT ViStatus Ivi_GetInvalidationList(ViSession vi, ViAttr attributeId, ViAttr** dependentIds,
                                            ViInt32* count);
IVI_EXPORT ViStatus Ivi_DisposeInvalidationList(ViAttr* dependentIds);

IVI_EXPORT ViStatus Ivi_GetNumAttributes(ViSession vi, ViInt32* count);
IVI_EXPORT ViStatus Ivi_GetNthAttribute(ViSession vi, ViInt32 index, ViAttr* attributeId);
IVI_EXPORT ViStatus Ivi_GetAttributeFlags(ViSession vi, ViAttr attributeId, ViInt32* flags);
IVI_EXPORT ViStatus Ivi_SetAttributeFlags(ViSession vi, ViAttr attributeId, ViInt32 flags);
IVI_EXPORT ViStatus Ivi_GetAttributeType(ViSession vi, ViAttr attributeId, ViInt32* dataType);
IVI_EXPORT ViStatus Ivi_GetAttributeName(ViSession vi, ViAttr attributeId, ViInt32 bufferSize, ViChar name[]);
IVI_EXPORT ViStatus Ivi_SetAttrComparePrecision(ViSession vi, ViAttr attributeId, ViInt32 digits);
IVI_EXPORT ViStatus Ivi_GetAttrComparePrecision(ViSession vi, ViAttr attributeId, ViInt32* digits);
IVI_EXPORT ViStatus Ivi_GetAttrMinMaxViInt32(ViSession vi, ViConstString channel, ViAttr attributeId,
                                             ViInt32* minimum, ViInt32* maximum, ViBoolean* hasMinimum,
                                             ViBoolean* hasMaximum);
IVI_EXPORT ViStatus Ivi_GetAttrMinMaxViInt64(ViSession vi, ViConstString channel, ViAttr attributeId,
                                             ViInt64* minimum, ViInt64* maximum, ViBoolean* hasMinimum,
                                             ViBoolean* hasMaximum);
IVI_EXPORT ViStatus Ivi_GetAttrMinMaxViReal64(ViSession vi, ViConstString channel, ViAttr attributeId,
                                              ViReal64* minimum, ViReal64* maximum, ViBoolean* hasMinimum,
                                              ViBoolean* hasMaximum);
/* The value that coercion would give, without writing it. */
IVI_EXPORT ViStatus Ivi_GetCoercedValViInt32(ViSession vi, ViConstString channel, ViAttr attributeId,
                                             ViInt32 value, ViInt32* coercedValue);
IVI_EXPORT ViStatus Ivi_GetCoercedValViReal64(ViSession vi, ViConstString channel, ViAttr attributeId,
                                              ViReal64 value, ViReal64* coercedValue);

/* Callbacks by kind; the data type must be the attribute's (else IVI_ERROR_TYPES_DO_NOT_MATCH). */
IVI_EXPORT ViStatus Ivi_SetAttrCallback(ViSession vi, ViAttr attributeId, ViInt32 dataType,
                                        ViInt32 callbackKind, ViAddr callback);
IVI_EXPORT ViStatus Ivi_GetAttrCallback(ViSession vi, ViAttr attributeId, ViInt32 dataType,
                                        ViInt32 callbackKind, ViAddr* callback);
IVI_EXPORT ViStatus Ivi_SetAttrRangeTableCallback(ViSession vi, ViAttr attributeId,
                                                  RangeTableCallbackPtr callback);
#define IVI_CALLBACK_SETTERS_OF(Type)                                                           \
  IVI_EXPORT ViStatus Ivi_SetAttrReadCallback##Type(ViSession vi, ViAttr attributeId,           \
                                                    ReadAttr##Type##_CallbackPtr callback);     \
  IVI_EXPORT ViStatus Ivi_SetAttrWriteCallback##Type(ViSession vi, ViAttr attributeId,          \
                                                     WriteAttr##Type##_CallbackPtr callback);   \
  IVI_EXPORT ViStatus Ivi_SetAttrCheckCallback##Type(ViSession vi, ViAttr attributeId,          \
                                                     CheckAttr##Type##_CallbackPtr callback);   \
  IVI_EXPORT ViStatus Ivi_SetAttrCoerceCallback##Type(ViSession vi, ViAttr attributeId,         \
                                                      CoerceAttr##Type##_CallbackPtr callback); \
  IVI_EXPORT ViStatus Ivi_SetAttrCompareCallback##Type(ViSession vi, ViAttr attributeId,        \
                                                       CompareAttr##Type##_CallbackPtr callback);
IVI_CALLBACK_SETTERS_OF(ViInt32)
IVI_CALLBACK_SETTERS_OF(ViInt64)
IVI_CALLBACK_SETTERS_OF(ViReal64)
IVI_CALLBACK_SETTERS_OF(ViString)
IVI_CALLBACK_SETTERS_OF(ViBoolean)
IVI_CALLBACK_SETTERS_OF(ViSession)
IVI_CALLBACK_SETTERS_OF(ViAddr)
#undef IVI_CALLBACK_SETTERS_OF

/* The engine's own checks and coercions, for callbacks that add to them. */
IVI_EXPORT ViStatus Ivi_DefaultCheckCallbackViInt32(ViSession vi, ViConstString channel, ViAttr attributeId,
                                                    ViInt32 value);
IVI_EXPORT ViStatus Ivi_DefaultCoerceCallbackViInt32(ViSession vi, ViConstString channel, ViAttr attributeId,
                                                     ViInt32 value, ViInt32* coercedValue);
IVI_EXPORT ViStatus Ivi_DefaultCheckCallbackViInt64(ViSession vi, ViConstString channel, ViAttr attributeId,
                                                    ViInt64 value);
IVI_EXPORT ViStatus Ivi_DefaultCoerceCallbackViInt64(ViSession vi, ViConstString channel, ViAttr attributeId,
                                                     ViInt64 value, ViInt64* coercedValue);
IVI_EXPORT ViStatus Ivi_DefaultCheckCallbackViReal64(ViSession vi, ViConstString channel, ViAttr attributeId,
                                                     ViReal64 value);
IVI_EXPORT ViStatus Ivi_DefaultCoerceCallbackViReal64(ViSession vi, ViConstString channel, ViAttr attributeId,
                                                      ViReal64 value, ViReal64* coercedValue);
IVI_EXPORT ViStatus Ivi_DefaultCompareCallbackViReal64(ViSession vi, ViConstString channel,
                                                       ViAttr attributeId, ViReal64 coercedNewValue,
                                                       ViReal64 cacheValue, ViInt32* result);
IVI_EXPORT ViStatus Ivi_DefaultCoerceCallbackViBoolean(ViSession vi, ViConstString channel,
                                                       ViAttr attributeId, ViBoolean value,
                                                       ViBoolean* coercedValue);

/* ---- Range tables -------------------------------------------------------------------------- */

IVI_EXPORT ViStatus Ivi_GetAttrRangeTable(ViSession vi, ViConstString channel, ViAttr attributeId,
                                          IviRangeTablePtr* rangeTable);
IVI_EXPORT ViStatus Ivi_GetStoredRangeTablePtr(ViSession vi, ViAttr attributeId,
                                               IviRangeTablePtr* rangeTable);
IVI_EXPORT ViStatus Ivi_SetStoredRangeTablePtr(ViSession vi, ViAttr attributeId, IviRangeTablePtr rangeTable);
IVI_EXPORT ViStatus Ivi_ValidateRangeTable(IviRangeTablePtr rangeTable);
IVI_EXPORT ViStatus Ivi_GetRangeTableNumEntries(IviRangeTablePtr rangeTable, ViInt32* numEntries);
/* Tables made by the engine: numEntries entries and the end marker after them, entries zero.
 * Only such tables can be filled with the Ivi_SetRangeTable... functions and freed. */
IVI_EXPORT ViStatus Ivi_RangeTableNew(ViSession vi, ViInt32 numEntries, ViInt32 tableType,
                                      ViBoolean hasMinimum, ViBoolean hasMaximum,
                                      IviRangeTablePtr* rangeTable);
IVI_EXPORT ViStatus Ivi_RangeTableFree(ViSession vi, IviRangeTablePtr rangeTable);
IVI_EXPORT ViStatus Ivi_SetRangeTableEntry(IviRangeTablePtr rangeTable, ViInt32 index,
                                           ViReal64 discreteOrMinValue, ViReal64 maxValue,
                                           ViReal64 coercedValue, ViConstString cmdString, ViInt32 cmdValue);
IVI_EXPORT ViStatus Ivi_SetRangeTableEntryViInt64(IviRangeTablePtr rangeTable, ViInt32 index,
                                                  ViInt64 discreteOrMinValue, ViInt64 maxValue,
                                                  ViInt64 coercedValue, ViConstString cmdString,
                                                  ViInt32 cmdValue);
IVI_EXPORT ViStatus Ivi_SetRangeTableEnd(IviRangeTablePtr rangeTable, ViInt32 index);
/* Entry look-ups. Every output may be null. FromValue finds the entry that holds the value
 * (discrete: equal; ranged and coerced: minimum <= value <= maximum, first match in order). */
#define IVI_ENTRY_LOOKUPS_OF(Type)                                                                           \
  IVI_EXPORT ViStatus Ivi_Get##Type##EntryFromValue(                                                         \
      Type value, IviRangeTablePtr rangeTable, Type* discreteOrMinValue, Type* maxValue, Type* coercedValue, \
      ViInt32* index, ViConstString* cmdString, ViInt32* cmdValue);                                          \
  IVI_EXPORT ViStatus Ivi_Get##Type##EntryFromString(ViConstString cmdString, IviRangeTablePtr rangeTable,   \
                                                     Type* discreteOrMinValue, Type* maxValue,               \
                                                     Type* coercedValue, ViInt32* index, ViInt32* cmdValue); \
  IVI_EXPORT ViStatus Ivi_Get##Type##EntryFromIndex(                                                         \
      ViInt32 index, IviRangeTablePtr rangeTable, Type* discreteOrMinValue, Type* maxValue,                  \
      Type* coercedValue, ViConstString* cmdString, ViInt32* cmdValue);                                      \
  IVI_EXPORT ViStatus Ivi_Get##Type##EntryFromCmdValue(                                                      \
      ViInt32 cmdValue, IviRangeTablePtr rangeTable, Type* discreteOrMinValue, Type* maxValue,               \
      Type* coercedValue, ViInt32* index, ViConstString* cmdString);                                         \
  IVI_EXPORT ViStatus Ivi_Get##Type##EntryFromCoercedVal(                                                    \
      Type coercedValue, IviRangeTablePtr rangeTable, Type* discreteOrMinValue, Type* maxValue,              \
      ViInt32* index, ViConstString* cmdString, ViInt32* cmdValue);
IVI_ENTRY_LOOKUPS_OF(ViInt32)
IVI_ENTRY_LOOKUPS_OF(ViInt64)
IVI_ENTRY_LOOKUPS_OF(ViReal64)
#undef IVI_ENTRY_LOOKUPS_OF

/* ---- Errors, records and helpers --------------------------------------------------------- */

/* Session 0 (and an unknown session) stands for the calling thread. Without overwrite, a held
 * error stays and a held warning gives way only to an error. Ivi_GetErrorInfo takes the
 * information and clears it; every output may be null. The same information reads as the
 * attributes 1050101 to 1050103, also of session 0. */
IVI_EXPORT ViStatus Ivi_SetErrorInfo(ViSession vi, ViBoolean overwrite, ViStatus primaryError,
                                     ViStatus secondaryError, ViConstString elaboration);
IVI_EXPORT ViStatus Ivi_GetErrorInfo(ViSession vi, ViStatus* primaryError, ViStatus* secondaryError,
                                     ViChar elaboration[IVI_MAX_MESSAGE_BUF_SIZE]);
IVI_EXPORT ViStatus Ivi_ClearErrorInfo(ViSession vi);
IVI_EXPORT ViStatus Ivi_GetErrorMessage(ViStatus status, ViChar message[IVI_MAX_MESSAGE_BUF_SIZE]);
IVI_EXPORT ViStatus Ivi_GetErrorMessageLocalized(ViStatus status, ViInt32 language, ViInt32 bufferSize,
                                                 ViChar message[]);
IVI_EXPORT ViStatus Ivi_GetSpecificDriverStatusDesc(ViSession vi, ViStatus status,
                                                    ViChar message[IVI_MAX_MESSAGE_BUF_SIZE],
                                                    IviStringValueTable additionalTable);
IVI_EXPORT ViStatus Ivi_GetClassDriverStatusDesc(ViSession vi, ViStatus status,
                                                 ViChar message[IVI_MAX_MESSAGE_BUF_SIZE],
                                                 IviStringValueTable additionalTable);
IVI_EXPORT ViStatus Ivi_ParamPositionError(ViInt32 parameterPosition);

/* Coercion records are kept while the session records coercions; interchange warnings are logged
 * by the driver. The Next functions take the oldest record (size convention; an empty string when
 * none is left). */
IVI_EXPORT ViStatus Ivi_GetNextCoercionString(ViSession vi, ViInt32 bufferSize, ViChar record[]);
IVI_EXPORT ViStatus Ivi_GetNextCoercionInfo(ViSession vi, IviCoercionRecord* record);
IVI_EXPORT ViStatus Ivi_GetNextInterchangeCheckString(ViSession vi, ViInt32 bufferSize, ViChar warning[]);
IVI_EXPORT ViStatus Ivi_ClearInterchangeWarnings(ViSession vi);
IVI_EXPORT ViStatus Ivi_ResetInterchangeCheck(ViSession vi);
IVI_EXPORT ViStatus Ivi_LogInterchangeWarning(ViSession vi, ViConstString warning);
IVI_EXPORT ViStatus Ivi_LogInterchangeWarning2(ViSession vi, ViConstString functionName,
                                               ViConstString warning);
IVI_EXPORT ViStatus Ivi_InterchangeCheckAttribute(ViSession vi, ViConstString channel, ViAttr attributeId);
IVI_EXPORT ViStatus Ivi_PerformInterchangeCheck(ViSession vi, ViConstString functionName);
IVI_EXPORT ViStatus Ivi_PerformClassInterchangeCheck(ViSession vi, ViConstString functionName);
IVI_EXPORT ViStatus Ivi_SetInterchangeCheckMethod(ViSession vi, ViAddr method);

/* Instrument-specific error queue of a session. */
IVI_EXPORT ViStatus Ivi_QueueInstrSpecificError(ViSession vi, ViInt32 errorCode, ViConstString errorMessage);
IVI_EXPORT ViStatus Ivi_DequeueInstrSpecificError(ViSession vi, ViInt32* errorCode,
                                                  ViChar errorMessage[IVI_MAX_MESSAGE_BUF_SIZE]);
IVI_EXPORT ViStatus Ivi_ClearInstrSpecificErrorQueue(ViSession vi);
IVI_EXPORT ViStatus Ivi_InstrSpecificErrorQueueSize(ViSession vi, ViInt32* size);

/* Memory that the session frees when it is disposed. */
IVI_EXPORT ViStatus Ivi_Alloc(ViSession vi, ViInt32 size, ViAddr* block);
IVI_EXPORT ViStatus Ivi_Free(ViSession vi, ViAddr block);
IVI_EXPORT ViStatus Ivi_FreeAll(ViSession vi);

IVI_EXPORT ViStatus Ivi_GetStringFromTable(IviStringValueTable table, ViInt32 value, ViConstString* string);
IVI_EXPORT ViStatus Ivi_GetValueFromTable(IviStringValueTable table, ViConstString string, ViInt32* value);
/* Returns errorCode when the value lies outside [low, high] (or is not a number), else 0. */
IVI_EXPORT ViStatus Ivi_CheckNumericRange(ViReal64 value, ViReal64 low, ViReal64 high, ViStatus errorCode);
IVI_EXPORT ViStatus Ivi_CheckBooleanRange(ViBoolean value, ViStatus errorCode);
IVI_EXPORT ViStatus Ivi_CoerceBoolean(ViBoolean value, ViBoolean* coercedValue);
/* result: -1, 0 or 1 as a compares with b to the given number of significant decimal digits. */
IVI_EXPORT ViStatus Ivi_CompareWithPrecision(ViInt32 digits, ViReal64 a, ViReal64 b, ViInt32* result);
IVI_EXPORT ViStatus Ivi_GetViReal64Type(ViReal64 value, ViInt32* kind);
IVI_EXPORT ViReal64* Ivi_GetPtrToSpecialViReal64Value(ViInt32 kind);

/* ---- Instrument I/O, configuration store and other drivers: not available on this platform ----
 * Each answers IVI_ERROR_FUNCTION_NOT_SUPPORTED (and sets its outputs to null or 0). */
IVI_EXPORT ViStatus Ivi_WriteInstrData(ViSession vi, ViConstString data);
IVI_EXPORT ViStatus Ivi_ReadInstrData(ViSession vi, ViInt32 bufferSize, ViChar buffer[], ViInt32* bytesRead);
IVI_EXPORT ViStatus Ivi_ReadToFile(ViSession vi, ViConstString fileName, ViInt32 maxBytes, ViInt32 fileAction,
                                   ViInt32* bytesWritten);
IVI_EXPORT ViStatus Ivi_WriteFromFile(ViSession vi, ViConstString fileName, ViInt32 maxBytes,
                                      ViInt32 byteOffset, ViInt32* bytesRead);
IVI_EXPORT ViStatus Ivi_viWrite(ViSession vi, const unsigned char* buffer, ViInt32 count, ViInt32* written);
IVI_EXPORT ViStatus Ivi_viRead(ViSession vi, ViInt32 count, unsigned char* buffer, ViInt32* read);
IVI_EXPORT ViStatus Ivi_ClassFunctionCapabilities(ViSession vi, ViInt32 bufferSize, ViChar capabilities[]);
IVI_EXPORT ViStatus Ivi_LoadSimulationDriver(ViSession vi, ViConstString driverName);
IVI_EXPORT ViStatus Ivi_GetSimulationSession(ViSession vi, ViSession* simulationVi);
IVI_EXPORT ViStatus Ivi_CloseSimulationSession(ViSession vi);
IVI_EXPORT ViStatus Ivi_GetFunctionPtr(ViSession vi, ViInt32 functionId, ViAddr* function);
IVI_EXPORT ViStatus Ivi_GetFunctionPtrByName(ViSession vi, ViConstString functionName, ViAddr* function);
IVI_EXPORT ViStatus Ivi_GetSimulationDriverFunctionPtr(ViSession vi, ViConstString functionName,
                                                       ViAddr* function);
IVI_EXPORT ViStatus Ivi_GetConfigStoreHandle(ViAddr* configStore);
IVI_EXPORT ViStatus Ivi_AttachToConfigStoreHandle(ViAddr configStore);
IVI_EXPORT ViStatus Ivi_GetSpyingFromLogicalName(ViConstString logicalName, ViBoolean* spying);
/* The list of logical names is always empty here: it holds 0 names. */
IVI_EXPORT ViStatus Ivi_GetLogicalNamesList(ViConstString className, ViAddr* list);
IVI_EXPORT ViStatus Ivi_GetNthLogicalName(ViAddr list, ViInt32 index, ViInt32 bufferSize, ViChar name[]);
IVI_EXPORT ViStatus Ivi_DisposeLogicalNamesList(ViAddr list);

/* Interchange checks of the class libraries; this engine records nothing for them. */
IVI_EXPORT ViStatus IviDCPwr_InterchangeCheck(ViSession vi, ViConstString functionName);
IVI_EXPORT ViStatus IviDmm_InterchangeCheck(ViSession vi, ViConstString functionName);
IVI_EXPORT ViStatus IviFgen_InterchangeCheck(ViSession vi, ViConstString functionName);
IVI_EXPORT ViStatus IviScope_InterchangeCheck(ViSession vi, ViConstString functionName);
IVI_EXPORT ViStatus IviSwtch_InterchangeCheck(ViSession vi, ViConstString functionName);
IVI_EXPORT ViStatus IviDmm_DisableUnusedExtensions(ViSession vi);
IVI_EXPORT ViStatus IviFgen_DisableUnusedExtensions(ViSession vi);
IVI_EXPORT ViStatus IviScope_DisableUnusedExtensions(ViSession vi);

#ifdef __cplusplus
}
#endif

#endif
