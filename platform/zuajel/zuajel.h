/* Stand-in for the synchronisation service "libzuajel.so", loaded by name by every device
 * session's client. Its C interface as the service offers it, and the zuajelStandIn_* entry
 * points through which tests read its log and drive the callbacks of registered sessions.
 *
 * Status records are the callers' records {int32 code, uint32 capacity, grow callback, text}.
 * Every function does nothing when its record is null or already holds an error; an error it
 * reports is written only into a record without an error (a warning gives way), with the
 * elaboration {"zuajel_debug":{"function":...,"reason":...}}. */
#ifndef ZUAJEL_H
#define ZUAJEL_H

#include <stdbool.h>
#include <stdint.h>

#include "zu_export.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZuajelStatus {
  int32_t code;
  uint32_t capacity;
  bool (*grow)(struct ZuajelStatus* status, uint32_t size);
  char* text;
} ZuajelStatus;

/* The stand-in's own codes. */
enum {
  ZUAJEL_ERROR_UNKNOWN_SESSION = -251101,   /* no session is registered under the key */
  ZUAJEL_ERROR_DUPLICATE_SESSION = -251102, /* a session is already registered under the key */
  ZUAJEL_ERROR_NO_CALLBACK = -251103,       /* the session did not register that callback */
  ZUAJEL_ERROR_NOT_LOCKED = -251104,        /* the session's lock callback took no lock */
  ZUAJEL_ERROR_NOT_SUPPORTED = -251105,     /* remote sessions */
};

/* Registration blocks: ten and six 64-bit words (table pointer, context pairs; word 6 of the
 * primary block points to the lock pair, word 7 is the lock context). */
typedef struct ZuajelPrimaryBlock {
  uint64_t words[10];
} ZuajelPrimaryBlock;
typedef struct ZuajelSecondaryBlock {
  uint64_t words[6];
} ZuajelSecondaryBlock;

ZU_EXPORT void zuajel_registerSession(uint32_t key, uint32_t version1, uint32_t version2,
                                      const ZuajelPrimaryBlock* primary,
                                      const ZuajelSecondaryBlock* secondary, void* reserved,
                                      ZuajelStatus* status);
ZU_EXPORT uint32_t zuajel_registerSessionGetKey(uint32_t version1, uint32_t version2,
                                                const ZuajelPrimaryBlock* primary,
                                                const ZuajelSecondaryBlock* secondary, void* reserved,
                                                ZuajelStatus* status);
ZU_EXPORT void zuajel_unregisterSession(uint32_t key, ZuajelStatus* status);
/* Asks the reference session's timestamp adjuster for the record's timestamp: 1 when it was
 * delivered into the two words, 0 when it is not available yet or the request failed. */
ZU_EXPORT uint32_t zuajel_getRefTimestamp(uint32_t referenceKey, uint32_t record, uint64_t* numerator,
                                          uint64_t* denominator, ZuajelStatus* status);
ZU_EXPORT int32_t zuajel_registerRemoteSession(uint32_t a, uint32_t b, uint32_t c, uint32_t d, void* e,
                                               void* f, ZuajelStatus* status);
ZU_EXPORT int32_t zuajel_unregisterRemoteSession(uint32_t a, ZuajelStatus* status);
ZU_EXPORT int32_t zuajel_getServerSessionFromRemoteClientSession(uint32_t a, void* b, ZuajelStatus* status);
ZU_EXPORT int32_t zuajel_getRemoteClientSessionFromServerSession(uint32_t a, void* b, ZuajelStatus* status);

/* ---- for tests ---- */

enum { ZUAJEL_CALL_REGISTER = 1, ZUAJEL_CALL_REGISTER_GET_KEY = 2, ZUAJEL_CALL_UNREGISTER = 3 };

/* One registration call as the service received it (blocks copied word by word; zero when the
 * pointer was null). */
typedef struct ZuajelStandInCall {
  int32_t kind;
  uint32_t key;
  uint32_t version1;
  uint32_t version2;
  uint64_t primary[10];
  uint64_t secondary[6];
  uint64_t reserved;
} ZuajelStandInCall;

/* Forgets the log and every registration. */
ZU_EXPORT void zuajelStandIn_reset(void);
ZU_EXPORT uint32_t zuajelStandIn_callCount(void);
/* false when index is beyond the log. */
ZU_EXPORT bool zuajelStandIn_getCall(uint32_t index, ZuajelStandInCall* call);
ZU_EXPORT bool zuajelStandIn_isRegistered(uint32_t key);
/* The number of times the session's lock callback took the lock and of the unlock calls. */
ZU_EXPORT uint32_t zuajelStandIn_lockCount(uint32_t key);
ZU_EXPORT uint32_t zuajelStandIn_unlockCount(uint32_t key);

/* Attribute controller and controller of a registered session. Each runs between the
 * session's lock and unlock callbacks and only when the lock callback reported the lock
 * taken (else ZUAJEL_ERROR_NOT_LOCKED and the session is not called). */
ZU_EXPORT bool zuajelStandIn_hasAttribute(uint32_t key, const char* channel, int32_t id,
                                          ZuajelStatus* status);
ZU_EXPORT void zuajelStandIn_setBoolean(uint32_t key, const char* channel, int32_t id, bool value,
                                        ZuajelStatus* status);
ZU_EXPORT void zuajelStandIn_setReal64(uint32_t key, const char* channel, int32_t id, double value,
                                       ZuajelStatus* status);
ZU_EXPORT void zuajelStandIn_setInt32(uint32_t key, const char* channel, int32_t id, int32_t value,
                                      ZuajelStatus* status);
ZU_EXPORT void zuajelStandIn_setUInt32(uint32_t key, const char* channel, int32_t id, uint32_t value,
                                       ZuajelStatus* status);
ZU_EXPORT void zuajelStandIn_setUInt64(uint32_t key, const char* channel, int32_t id, uint64_t value,
                                       ZuajelStatus* status);
ZU_EXPORT void zuajelStandIn_setString(uint32_t key, const char* channel, int32_t id, const char* value,
                                       ZuajelStatus* status);
ZU_EXPORT void zuajelStandIn_setStringList(uint32_t key, const char* channel, int32_t id,
                                           const char* const* values, uint32_t count, ZuajelStatus* status);
ZU_EXPORT bool zuajelStandIn_getBoolean(uint32_t key, const char* channel, int32_t id, ZuajelStatus* status);
ZU_EXPORT double zuajelStandIn_getReal64(uint32_t key, const char* channel, int32_t id, ZuajelStatus* status);
ZU_EXPORT int32_t zuajelStandIn_getInt32(uint32_t key, const char* channel, int32_t id, ZuajelStatus* status);
ZU_EXPORT uint32_t zuajelStandIn_getUInt32(uint32_t key, const char* channel, int32_t id,
                                           ZuajelStatus* status);
ZU_EXPORT uint64_t zuajelStandIn_getUInt64(uint32_t key, const char* channel, int32_t id,
                                           ZuajelStatus* status);
/* The string, or the list joined with "|", copied into buffer (cut to size - 1 bytes). */
ZU_EXPORT void zuajelStandIn_getString(uint32_t key, const char* channel, int32_t id, char* buffer,
                                       uint32_t size, ZuajelStatus* status);
ZU_EXPORT void zuajelStandIn_getStringList(uint32_t key, const char* channel, int32_t id, char* buffer,
                                           uint32_t size, ZuajelStatus* status);
ZU_EXPORT void zuajelStandIn_prepareForInitiate(uint32_t key, ZuajelStatus* status);
ZU_EXPORT void zuajelStandIn_initiate(uint32_t key, ZuajelStatus* status);
ZU_EXPORT bool zuajelStandIn_isAcquisitionDone(uint32_t key, ZuajelStatus* status);

/* Driver client, adjustment and timestamp adjuster, called as they are (no lock). */
ZU_EXPORT void zuajelStandIn_resetSyncMeasurement(uint32_t key, ZuajelStatus* status);
ZU_EXPORT void zuajelStandIn_configureSyncMeasurement(uint32_t key, ZuajelStatus* status);
ZU_EXPORT void zuajelStandIn_configureSyncPulse(uint32_t key, ZuajelStatus* status);
ZU_EXPORT double zuajelStandIn_measureSyncTiming(uint32_t key, ZuajelStatus* status);
ZU_EXPORT void zuajelStandIn_adjustTandoCoarse(uint32_t key, uint32_t amount, ZuajelStatus* status);
ZU_EXPORT void zuajelStandIn_adjustSampleClockTimebase(uint32_t key, double time, ZuajelStatus* status);
ZU_EXPORT void zuajelStandIn_adjustSampleClockTimebaseCoarse(uint32_t key, double time, ZuajelStatus* status);
ZU_EXPORT int32_t zuajelStandIn_adjustTimestamp(uint32_t key, uint32_t record, uint64_t* numerator,
                                                uint64_t* denominator, ZuajelStatus* status);

#ifdef __cplusplus
}
#endif

#endif
