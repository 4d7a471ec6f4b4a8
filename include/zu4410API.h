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

/* The system time (seconds and nanoseconds, each as low and high 32 bits) and the device time
 * in seconds of the last initiate. */
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_GetStartTimestampInformation(
    uint64_t handle, int32_t* systemSecondsLow, int32_t* systemSecondsHigh, int32_t* systemNanosecondsLow,
    int32_t* systemNanosecondsHigh, double* deviceTime, zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_WriteSkeilonSignalEnable(uint64_t handle, uint8_t enable,
                                                                 zu4410API_Status* status);
ZU_EXTERN_C ZU_EXPORT int32_t zu4410API_SendSoftwareTriggerEdge(uint64_t handle, int32_t whichTrigger,
                                                                zu4410API_Status* status);
/* One data buffer and one waveform-information record per fetched waveform; a time-out of -1
 * seconds waits without limit. */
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
