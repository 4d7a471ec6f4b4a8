/* The device API of the digitizer family: open a session to a board (or to a simulated one),
 * read and write its attributes by id and channel name, move it through its states, fetch
 * records and read the last error.
 *
 * Every function but the two last-error functions takes the caller's status record as its
 * last parameter and returns a signed 32-bit code: 0 success, > 0 warning, < 0 error. A record
 * whose code is already negative makes the function return that code and do nothing else. The
 * record may be null: an error then goes to the session's last-error store (or, when there is
 * no session, to the process's), read with zu4410API_getLastErrorJSON.
 *
 * Channel names are the channel's index in decimal ("0" to "7"); null and "" address the
 * session-wide attributes. Booleans are one byte, 0 or 1. */
#ifndef ZU4410API_H
#define ZU4410API_H

#include <stddef.h>
#include <stdint.h>

#include "zu_export.h"

#if defined(__cplusplus) && defined(ZU4410API_BUILDING_LIBRARY)
/* The library itself sees its own record type, of the same layout. */
#include "support/zuerr/Status.h"
typedef zuerr::Status zu4410API_Status;
#else
#ifdef __cplusplus
extern "C" {
#else
#include <stdbool.h>
#endif
/* The status record. Declare it as {0, 0, grow, NULL}: the library writes the elaboration (a
 * JSON text) into text, enlarging the buffer through grow (size 0 frees it; return false when
 * the buffer cannot have that size). Without grow the record carries the code only. */
typedef struct zu4410API_Status {
  int32_t code;
  uint32_t capacity; /* bytes of text's buffer */
  bool (*grow)(struct zu4410API_Status* record, uint32_t newSize);
  char* text; /* null reads as "{}" */
} zu4410API_Status;
#ifdef __cplusplus
}
#endif
#endif

/* Session states of zu4410API_GetSessionState. */
#define ZU4410API_STATE_IDLE 1
#define ZU4410API_STATE_VERIFIED 2
#define ZU4410API_STATE_COMMITTED 4
#define ZU4410API_STATE_RUNNING 8

/* What a fetch writes for each waveform (64 bytes). */
typedef struct zu4410API_WaveformInfo {
  double absoluteInitialX; /* seconds of the first sample from the start trigger */
  double relativeInitialX; /* seconds of the first sample from the reference trigger */
  double xIncrement;       /* seconds between samples */
  int32_t actualSamples;   /* samples written into the waveform's buffer */
  int32_t reserved0;
  double offset; /* volts = raw * gain + offset */
  double gain;
  double reserved1;
  double reserved2;
} zu4410API_WaveformInfo;

/* Values of ZU4410API_ATTR_FETCH_DATA_TYPE: the sample type of the fetch buffers. */
#define ZU4410API_FETCH_INT8 1
#define ZU4410API_FETCH_INT16 2
#define ZU4410API_FETCH_INT32 4
#define ZU4410API_FETCH_DOUBLE 8

/* Values of ZU4410API_ATTR_FETCH_RELATIVE_TO: where ZU4410API_ATTR_FETCH_OFFSET counts from. The
 * read pointer is where the last fetch of the record ended. */
#define ZU4410API_RELATIVE_TO_READ_POINTER 388
#define ZU4410API_RELATIVE_TO_PRETRIGGER 477
#define ZU4410API_RELATIVE_TO_NOW 481
#define ZU4410API_RELATIVE_TO_START 482
#define ZU4410API_RELATIVE_TO_TRIGGER 483

/* Values of ZU4410API_ATTR_TRIGGER_TYPE. */
#define ZU4410API_TRIGGER_EDGE 1
#define ZU4410API_TRIGGER_IMMEDIATE 6
#define ZU4410API_TRIGGER_DIGITAL 1002
#define ZU4410API_TRIGGER_SOFTWARE 1004

/* Attribute ids a caller sets or reads, with their value type; per channel (channel name "0" to
 * "7") where marked, else session-wide (channel name null or ""). */
#define ZU4410API_ATTR_CHANNEL_ENABLED 1250005          /* boolean, per channel */
#define ZU4410API_ATTR_VERTICAL_RANGE 1250001           /* double, volts, per channel */
#define ZU4410API_ATTR_MAX_INPUT_FREQUENCY 1250006      /* double, hertz, per channel */
#define ZU4410API_ATTR_FETCH_CHANNEL_SELECTED 1150501   /* boolean, per channel */
#define ZU4410API_ATTR_HW_CALIBRATION_ENABLED 1150299   /* boolean, per channel */
#define ZU4410API_ATTR_MIN_NUMBER_OF_POINTS 1250009     /* int64 */
#define ZU4410API_ATTR_NUMBER_OF_RECORDS 1150001        /* int64 */
#define ZU4410API_ATTR_TIME_PER_RECORD 1250007          /* double, seconds */
#define ZU4410API_ATTR_ACTUAL_RECORD_LENGTH 1250008     /* int64, read only */
#define ZU4410API_ATTR_ACTUAL_SAMPLE_RATE 1250010       /* double, hertz, read only */
#define ZU4410API_ATTR_TRIGGER_TYPE 1250012             /* int32 */
#define ZU4410API_ATTR_TRIGGER_SOURCE 1250013           /* string */
#define ZU4410API_ATTR_TRIGGER_LEVEL 1250017            /* double, volts */
#define ZU4410API_ATTR_TRIGGER_HOLDOFF 1250016          /* double, seconds */
#define ZU4410API_ATTR_TRIGGER_DELAY 1250015            /* double, seconds */
#define ZU4410API_ATTR_SIMULATED_NOISE 1100124          /* double, simulated sessions */
#define ZU4410API_ATTR_FETCH_RELATIVE_TO 1150077        /* int32, ZU4410API_RELATIVE_TO_... */
#define ZU4410API_ATTR_FETCH_OFFSET 1150078             /* int64, samples */
#define ZU4410API_ATTR_FETCH_RECORD_NUMBER 1150079      /* int64 */
#define ZU4410API_ATTR_FETCH_NUMBER_OF_RECORDS 1150080  /* int64, -1: all acquired */
#define ZU4410API_ATTR_FETCH_NUMBER_OF_SAMPLES 1150500  /* int64, -1: the actual record length */
#define ZU4410API_ATTR_FETCH_DATA_TYPE 1150502          /* int32, ZU4410API_FETCH_... */
#define ZU4410API_ATTR_FETCH_NUMBER_OF_WAVEFORMS 1150503 /* int64, read only */

/* Options of the GetAttributeWithOptions functions: the value as a user reads it (verifies an
 * idle session first), the value last written, or the default. */
#define ZU4410API_OPTION_CURRENT 0
#define ZU4410API_OPTION_DESIRED 1
#define ZU4410API_OPTION_DEFAULT 2

/* Opening and closing. A resource (compared without regard to letter case) is open in one
 * session at a time (0xBFFA402E). The handle is never 0 and never given twice. */
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_OpenSession(const char* ioResourceDescriptor,
                                                    const char* resourceName, const char* deviceName,
                                                    const char* bitfilePath, uint8_t forceDownload,
                                                    int32_t productId, uint64_t* handleOut,
                                                    int32_t iviSession, zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_OpenSimulatedSession(const char* ioResourceDescriptor,
                                                             const char* resourceName, int32_t productId,
                                                             uint64_t* handleOut, int32_t iviSession,
                                                             zu4410API_Status* status);
/* Returns when no other call is inside the session any more. */
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_CloseSession(uint64_t handle, zu4410API_Status* status);

/* String reads answer a null buffer or a size of 0 with the size needed (length + 1), and cut
 * a short buffer with a terminating zero, returning the size needed. */
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_GetAttributeWithOptionsString(uint64_t handle,
                                                                      const char* channelName,
                                                                      int32_t attributeId, int32_t options,
                                                                      char* buffer, size_t bufferSize,
                                                                      zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_GetAttributeString(uint64_t handle, const char* channelName,
                                                           int32_t attributeId, char* buffer,
                                                           size_t bufferSize, zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_ReleaseAllRoutes(uint64_t handle, zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_GetAttributeUIntPtr(uint64_t handle, const char* channelName,
                                                            int32_t attributeId, uint64_t* value,
                                                            zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_SetAttributeUIntPtr(uint64_t handle, const char* channelName,
                                                            int32_t attributeId, uint64_t value,
                                                            zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_SetAttributeString(uint64_t handle, const char* channelName,
                                                           int32_t attributeId, const char* value,
                                                           zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_GetAttributeWithOptionsBoolean(uint64_t handle,
                                                                       const char* channelName,
                                                                       int32_t attributeId, int32_t options,
                                                                       uint8_t* value,
                                                                       zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_GetAttributeBoolean(uint64_t handle, const char* channelName,
                                                            int32_t attributeId, uint8_t* value,
                                                            zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_SetAttributeBoolean(uint64_t handle, const char* channelName,
                                                            int32_t attributeId, uint8_t value,
                                                            zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_GetAttributeWithOptionsDouble(uint64_t handle,
                                                                      const char* channelName,
                                                                      int32_t attributeId, int32_t options,
                                                                      double* value,
                                                                      zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_GetAttributeDouble(uint64_t handle, const char* channelName,
                                                           int32_t attributeId, double* value,
                                                           zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_SetAttributeDouble(uint64_t handle, const char* channelName,
                                                           int32_t attributeId, double value,
                                                           zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_GetAttributeWithOptionsInt64(uint64_t handle, const char* channelName,
                                                                     int32_t attributeId, int32_t options,
                                                                     int64_t* value,
                                                                     zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_GetAttributeInt64(uint64_t handle, const char* channelName,
                                                          int32_t attributeId, int64_t* value,
                                                          zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_SetAttributeInt64(uint64_t handle, const char* channelName,
                                                          int32_t attributeId, int64_t value,
                                                          zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_GetAttributeWithOptionsInt32(uint64_t handle, const char* channelName,
                                                                     int32_t attributeId, int32_t options,
                                                                     int32_t* value,
                                                                     zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_GetAttributeInt32(uint64_t handle, const char* channelName,
                                                          int32_t attributeId, int32_t* value,
                                                          zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_SetAttributeInt32(uint64_t handle, const char* channelName,
                                                          int32_t attributeId, int32_t value,
                                                          zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_ResetAttribute(uint64_t handle, const char* channelName,
                                                       int32_t attributeId, zu4410API_Status* status);

/* The system time of the last initiate as the four 32-bit words of a 128-bit timestamp, least
 * significant first: the fraction of the second in units of 2^-64 s (low, then high word), then
 * the whole seconds since 1904-01-01 00:00 UTC (low, then high word); and the device time of
 * that initiate in seconds. */
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_GetStartTimestampInformation(
    uint64_t handle, int32_t* systemFractionLow, int32_t* systemFractionHigh, int32_t* systemSecondsLow,
    int32_t* systemSecondsHigh, double* deviceTime, zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_WriteSkeilonSignalEnable(uint64_t handle, uint8_t enable,
                                                                 zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_SendSoftwareTriggerEdge(uint64_t handle, int32_t whichTrigger,
                                                                zu4410API_Status* status);
/* The fetch. recordData and recordInfo are arrays of as many pointers as the attribute
 * ZU4410API_ATTR_FETCH_NUMBER_OF_WAVEFORMS reads with the current settings (one per fetched
 * waveform), ordered record-major: for each record from ZU4410API_ATTR_FETCH_RECORD_NUMBER on,
 * the fetched channels in ascending channel order. recordData[i] points to a buffer of
 * ZU4410API_ATTR_FETCH_NUMBER_OF_SAMPLES samples (when that is -1, of
 * ZU4410API_ATTR_ACTUAL_RECORD_LENGTH samples) of the type ZU4410API_ATTR_FETCH_DATA_TYPE
 * selects; recordInfo[i] points to one zu4410API_WaveformInfo. Raw samples r stand for
 * r * gain + offset volts; doubles are volts already (gain 1, offset 0). A time-out of -1 seconds
 * waits without limit, 0 takes what is there. */
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_Fetch(uint64_t handle, void** recordData, void** recordInfo,
                                              double timeoutSeconds, zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_GetSessionState(uint64_t handle, int32_t* state,
                                                        zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_Abort(uint64_t handle, zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_Initiate(uint64_t handle, zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_Uncommit(uint64_t handle, zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_Commit(uint64_t handle, zu4410API_Status* status);

/* The last-error stores: handle 0 is the process's store, which also answers for unknown
 * handles when read. getLastErrorJSON returns 0 when the store never held a text, else the
 * text's length + 1, copying at most bufferSize - 1 characters and a terminating zero. */
ZU_EXTERN_C ZU_EXPORT void zu4410API_clearLastError(uint64_t handle);
ZU_EXTERN_C ZU_EXPORT size_t zu4410API_getLastErrorJSON(uint64_t handle, char* buffer, size_t bufferSize);

#endif
