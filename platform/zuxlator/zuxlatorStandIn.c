/* Stand-in translator manager. Translators by name:
 *   "standin_xlator"     a translator with a static and a dynamic description;
 *   "standin_null"       no translator and no error (a misbehaving manager);
 *   "mxlator_zu4410API"  the device API library's translator, created through its export
 *                        zuxlator_exported_create with the library's registration settings;
 *   "mxlator_wavex"      the driver's translator: the same Lua translator with the same settings
 *                        (the driver's errors use the same scripts and description files), which
 *                        is how the auxiliary library, which carries no Lua, explains its errors;
 *   anything else        no translator, -52006 raised on the caller's status.
 * zuxlatorstandin_counters tells a test what the manager was asked. */
#include <dlfcn.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "zu_export.h"

/* The status record as the callers lay it out: code, capacity, grow callback, text. */
typedef struct StandInStatus {
  int32_t code;
  uint32_t capacity;
  bool (*grow)(struct StandInStatus* status, uint32_t size);
  char* text;
} StandInStatus;

typedef void* (*StandInAlloc)(void* block, size_t size, void* context, StandInStatus* status);

typedef struct StandInXlator {
  uint64_t size;
  void (*destroy)(struct StandInXlator* xlator);
  char* (*getStaticDesc)(struct StandInXlator* xlator, int32_t code, uint32_t language, StandInAlloc alloc,
                         void* context, StandInStatus* status);
  char* (*getDynamicDesc)(struct StandInXlator* xlator, const char* elaboration, uint32_t language,
                          const char* format, StandInAlloc alloc, void* context, StandInStatus* status);
} StandInXlator;

typedef struct StandInCounters {
  int sessionsCreated;
  int sessionsDestroyed;
  int xlatorsCreated;
  int xlatorsReleasedByManager;
  int xlatorsDestroyedDirectly;
  int lastReserved;
  int xlatorsForwarded;
} StandInCounters;

/* A manager session keeps the device API library open while its translators live. */
typedef struct StandInSession {
  void* deviceApi;
} StandInSession;

typedef StandInXlator* (*ExportedCreate)(const char* name, const char* registrationInfo, StandInStatus* status);

static const char kDeviceApiXlator[] = "mxlator_zu4410API";
static const char kDriverXlator[] = "mxlator_wavex";
/* The device API library registers its Lua translator with these settings. */
static const char kDeviceApiRegistration[] =
    "{\"zuxlatorlua_xlator\":\"mxlator\",\"zuxlatorlua_settings\":{\"driverName\":\"wavex\","
    "\"zuSharedErrorsDir\":\"$_zuShared32Dir/errors\",\"MIErrorsDir\":\"$_zuShared32Dir/mierrors\"}}";

static StandInCounters counters;

ZU_EXPORT StandInCounters* zuxlatorstandin_counters(void) { return &counters; }

/* Raises an error the way the callers' records expect it: first error wins, the text is
 * one JSON object followed by zero bytes and the sentinel 'J' in the last byte. */
static void raiseError(StandInStatus* status, int32_t code, const char* json) {
  if (status == NULL || status->code < 0) return;
  status->code = code;
  size_t length = strlen(json);
  if (status->grow == NULL || !status->grow(status, (uint32_t)(length + 2))) return;
  memset(status->text, 0, status->capacity);
  memcpy(status->text, json, length);
  status->text[status->capacity - 1] = 'J';
}

static char* copyText(const char* text, StandInAlloc alloc, void* context, StandInStatus* status) {
  size_t length = strlen(text);
  char* block = (char*)alloc(NULL, length + 1, context, status);
  if (block != NULL) memcpy(block, text, length + 1);
  return block;
}

static void destroyXlator(StandInXlator* xlator) {
  ++counters.xlatorsDestroyedDirectly;
  free(xlator);
}

static char* getStaticDesc(StandInXlator* xlator, int32_t code, uint32_t language, StandInAlloc alloc,
                           void* context, StandInStatus* status) {
  char text[64];
  snprintf(text, sizeof text, "stand-in description of %d", (int)code);
  return copyText(text, alloc, context, status);
}

static char* getDynamicDesc(StandInXlator* xlator, const char* elaboration, uint32_t language,
                            const char* format, StandInAlloc alloc, void* context, StandInStatus* status) {
  return copyText(
      "{\"dynamic\":[{\"type\":\"usage\",\"key\":\"Origin\",\"value\":\"stand-in\"}],\"debug\":[]}", alloc,
      context, status);
}

ZU_EXPORT void* zuxlatormgr_createSession(StandInStatus* status) {
  if (status != NULL && status->code < 0) return NULL;
  ++counters.sessionsCreated;
  return calloc(1, sizeof(StandInSession));
}

ZU_EXPORT void zuxlatormgr_destroySession(void* session) {
  ++counters.sessionsDestroyed;
  StandInSession* standIn = (StandInSession*)session;
  if (standIn != NULL && standIn->deviceApi != NULL) dlclose(standIn->deviceApi);
  free(session);
}

/* The device API library is normally loaded already (the driver library links it); dlopen then
 * only counts one more reference. */
static StandInXlator* forwardToDeviceApi(StandInSession* session, StandInStatus* status) {
  if (session == NULL) return NULL;
  if (session->deviceApi == NULL) session->deviceApi = dlopen(ZU_DEVICE_API_LIBRARY, RTLD_NOW);
  ExportedCreate create =
      session->deviceApi != NULL ? (ExportedCreate)dlsym(session->deviceApi, "zuxlator_exported_create") : NULL;
  if (create == NULL) {
    raiseError(status, -52006, "{\"zuxlatorstandin_debug\":{\"debug\":\"device API library not found\"}}");
    return NULL;
  }
  StandInXlator* xlator = create(kDeviceApiXlator, kDeviceApiRegistration, status);
  if (xlator != NULL) ++counters.xlatorsForwarded;
  return xlator;
}

ZU_EXPORT StandInXlator* zuxlatormgr_createXlator(void* session, const char* name, StandInStatus* status,
                                                  int reserved) {
  counters.lastReserved = reserved;
  if (status != NULL && status->code < 0) return NULL;
  if (name != NULL && strcmp(name, "standin_null") == 0) return NULL;
  if (name != NULL && (strcmp(name, kDeviceApiXlator) == 0 || strcmp(name, kDriverXlator) == 0)) {
    return forwardToDeviceApi((StandInSession*)session, status);
  }
  if (name == NULL || strcmp(name, "standin_xlator") != 0) {
    raiseError(status, -52006, "{\"zuxlatorstandin_debug\":{\"debug\":\"no translator of that name\"}}");
    return NULL;
  }
  StandInXlator* xlator = (StandInXlator*)calloc(1, sizeof *xlator);
  if (xlator == NULL) {
    raiseError(status, -52000, "{}");
    return NULL;
  }
  xlator->size = sizeof *xlator;
  xlator->destroy = destroyXlator;
  xlator->getStaticDesc = getStaticDesc;
  xlator->getDynamicDesc = getDynamicDesc;
  ++counters.xlatorsCreated;
  return xlator;
}

ZU_EXPORT void zuxlatormgr_destroyXlator(void* session, StandInXlator* xlator) {
  ++counters.xlatorsReleasedByManager;
  if (xlator != NULL && xlator->destroy != destroyXlator) {
    /* A translator of the device API library, destroyed through its own entry. */
    xlator->destroy(xlator);
    return;
  }
  free(xlator);
}
