/* Stand-in for the route-control library, loaded by name as "libzurocoapi.so.1".
 *
 * It keeps an in-memory model of devices, their terminals and the routes between them:
 *  - a device is known from the first call that names it (as "/<device>/<terminal>" or as a
 *    device name) and gets the default terminal list below, unless a test set another one;
 *    device and terminal names compare without regard to ASCII letter case;
 *  - a route is calculated (1), reserved (2) or programmed (3); a destination terminal is
 *    held by at most one reserved or programmed route; route attributes whose calculation
 *    target state is 2 give routes that are programmed by the calculation itself;
 *  - every call is written to a call log, and failures can be injected per function.
 * Tests reach the model through the zurocoapistandin_* functions at the end.
 *
 * Status records are the callers' records: code, capacity, grow callback, text. An error is
 * written only into a record without an error (a warning gives way), with the elaboration
 * {"zurocoapi_debug":{"function":...,"reason":...}}. */
#include <stdarg.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include "zu_export.h"

/* The caller's record: raiseError asks grow for room and then writes capacity bytes of text. */
typedef struct StandInStatus {
  int32_t code;
  uint32_t capacity;
  bool (*grow)(struct StandInStatus* status, uint32_t size);
  char* text;
} StandInStatus;

/* The stand-in's own codes. */
enum {
  /* Raised by this library's own checks; injected failures carry whatever code the test gives. */
  kErrorInvalidSession = -251001,
  kErrorUnknownTerminal = -251002,
  kErrorUnknownRoute = -251003,
  kErrorWrongRouteState = -251004,
  kErrorTerminalInUse = -251005,
  kErrorInvalidArgument = -251006,
};

/* Copied into every device the model creates. A name holding a slash, such as "AUX0/PFI0", is
   reached as "/Dev1/AUX0/PFI0", because only the first slash after the device name splits a URI. */
static const char* const kDefaultTerminals[] = {
    "PFI0",
    "PFI1",
    "PFI2",
    "PFI3",
    "PFI4",
    "PFI5",
    "PFI6",
    "PFI7",
    "AUX0/PFI0",
    "AUX0/PFI1",
    "AUX0/PFI2",
    "AUX0/PFI3",
    "AUX0/PFI4",
    "AUX0/PFI5",
    "AUX0/PFI6",
    "AUX0/PFI7",
    "PXI_Trig0",
    "PXI_Trig1",
    "PXI_Trig2",
    "PXI_Trig3",
    "PXI_Trig4",
    "PXI_Trig5",
    "PXI_Trig6",
    "PXI_Trig7",
    "PXI_Star",
    "PXIe_DStarA",
    "PXIe_DStarB",
    "Source9",
    "ImportedReferenceTrigger",
    "ImportedStartTrigger",
    "ImportedAdvanceTrigger",
    "ImportedArmTrigger",
    "ImportedSyncPulse",
    "ExportedStartTrigger",
    "ExportedAdvanceTrigger",
    "ExportedReferenceTrigger",
    "AsyncAnalogReferenceEvent",
    "StartedEvent",
    "Done",
    "EndOfRecord",
    "ReadyForStart",
    "ReadyForAdvance",
    "ReadyForReference",
    "ReadyForReferenceArmEvent",
    "ReadyForStartOrAdvanceEvent",
    "AcquisitionActiveEvent",
    "EndOfWaveformEvent",
    "TimerEvent",
    "ExportedSyncPulse",
    "TrigClk",
};

/* ---- small growable arrays ------------------------------------------------------------ */

typedef struct StringList {
  /* Each item is a private copy owned by the list; capacity starts at 16 and doubles. */
  char** items;
  size_t count;
  size_t capacity;
} StringList;

/* Returns NULL when allocation fails; callers check for it. */
static char* copyString(const char* text) {
  size_t length = strlen(text);
  char* copy = (char*)malloc(length + 1);
  if (copy != NULL) memcpy(copy, text, length + 1);
  return copy;
}

/* An allocation failure drops the item without notice, so count can stay below the number of
   appends. */
static void listAppend(StringList* list, const char* text) {
  if (list->count == list->capacity) {
    size_t capacity = list->capacity == 0 ? 16 : list->capacity * 2;
    char** items = (char**)realloc(list->items, capacity * sizeof(char*));
    if (items == NULL) return;
    list->items = items;
    list->capacity = capacity;
  }
  char* copy = copyString(text);
  if (copy != NULL) list->items[list->count++] = copy;
}

/* Frees every item and leaves the list empty but reusable. */
static void listClear(StringList* list) {
  for (size_t i = 0; i < list->count; ++i) free(list->items[i]);
  free(list->items);
  list->items = NULL;
  list->count = list->capacity = 0;
}

/* ---- the model ------------------------------------------------------------------------ */

typedef struct Device {
  /* name is owned; terminals starts as the default list and may be replaced through
     zurocoapistandin_setTerminals. */
  char* name;
  StringList terminals;
  struct Device* next;
} Device;

/* id is unique from 1 and never reused; session is the owner's handle; state is 1 calculated, 2
   reserved or 3 programmed; source and destination are owned copies of the URIs as given. */
typedef struct Route {
  uint32_t id;
  void* session;
  char* source;
  char* destination;
  int32_t state;
  struct Route* next;
} Route;

typedef struct Session {
  /* Shown as "s<id>" in the log. */
  uint32_t id;
  struct Session* next;
} Session;

typedef struct Attributes {
  uint32_t id;
  /* 1 after creation, set to 0, 1 or 2 later; only 2 changes what calculateRoute does. */
  uint32_t targetState;
  struct Attributes* next;
} Attributes;

/* A snapshot of a device's terminal names; an iterator points at one of its entries. */
typedef struct Container {
  /* Copied when the container is made, so later changes to the device's terminals do not reach it. */
  StringList names;
  struct Container* next;
} Container;

/* Matched by function name without the prefix; several may exist for one function, and the newest
   is found first. */
typedef struct Failure {
  char* function;
  int32_t code;
  int32_t skip;  /* calls that still succeed before the failures start */
  int32_t times; /* failing calls left; -1 for every call */
  struct Failure* next;
} Failure;

/* Each list is singly linked with new nodes at the head. The id counters are pre-incremented, so
   the first id of each kind is 1 and 0 never names anything; no function resets them. */
static Device* devices;
static Route* routes;
static Session* sessions;
static Attributes* attributeSets;
static Container* containers;
static Failure* failures;
static StringList callLog;
static uint32_t lastSessionId;
static uint32_t lastRouteId;
static uint32_t lastAttributesId;

/* Lets the compiler check each format against its arguments. */
static void logCall(const char* format, ...) __attribute__((format(printf, 1, 2)));

/* Entries longer than 1023 characters are cut short. */
static void logCall(const char* format, ...) {
  char entry[1024];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(entry, sizeof entry, format, arguments);
  va_end(arguments);
  listAppend(&callLog, entry);
}

/* Keeps the "%s" of log formats from receiving a null pointer. */
static const char* text(const char* value) { return value != NULL ? value : "(null)"; }

/* A null record or code 0 is ignored; an error replaces a warning but never another error, and a
   warning never replaces a warning. A record at 5 takes -251002, while a record at 5 given 7 keeps
   5. The code is kept even when the JSON passes 511 characters or the record cannot grow. */
static void raiseError(StandInStatus* status, int32_t code, const char* function, const char* reason) {
  if (status == NULL || code == 0 || status->code < 0 || (status->code > 0 && code > 0)) return;
  status->code = code;
  char json[512];
  int length = snprintf(json, sizeof json, "{\"zurocoapi_debug\":{\"function\":\"%s\",\"reason\":\"%s\"}}",
                        function, reason);
  if (length < 0 || (size_t)length >= sizeof json) return;
  if (status->grow == NULL || !status->grow(status, (uint32_t)length + 2)) return;
  memset(status->text, 0, status->capacity);
  memcpy(status->text, json, (size_t)length);
  status->text[status->capacity - 1] = 'J';
}

/* An injected failure for this call of the function: its code (the call then fails, or for a
 * warning goes on), or 0. */
static int32_t injected(const char* function) {
  /* Only the first entry for the function with calls left decides, so older injections wait until
     newer ones are used up. With skip 1 and times 2 the first call passes, the next two fail, and
     later calls fall through to older entries or 0. A skipped call uses up no failing call, and
     times -1 is never decremented. */
  for (Failure* failure = failures; failure != NULL; failure = failure->next) {
    if (strcmp(failure->function, function) != 0 || failure->times == 0) continue;
    if (failure->skip > 0) {
      --failure->skip;
      return 0;
    }
    if (failure->times > 0) --failure->times;
    return failure->code;
  }
  return 0;
}

/* True when the call must stop here: the status already holds an error, or an injected error. */
static bool failsHere(const char* function, StandInStatus* status) {
  /* A record that already holds an error stops the call without using up any injected skip or
     failure. */
  if (status != NULL && status->code < 0) return true;
  int32_t code = injected(function);
  /* A positive injected code is written as a warning and the call goes on; code 0 writes nothing. */
  raiseError(status, code, function, "injected");
  return code < 0;
}

/* A match needs equal length and ignores ASCII case, so "dev1" finds "Dev1" but "Dev" does not.
   With create, an unknown nonempty name is added at the head with the default terminals;
   allocation failure returns NULL. */
static Device* findDevice(const char* name, size_t length, bool create) {
  for (Device* device = devices; device != NULL; device = device->next) {
    if (strlen(device->name) == length && strncasecmp(device->name, name, length) == 0) return device;
  }
  if (!create || length == 0) return NULL;
  Device* device = (Device*)calloc(1, sizeof(Device));
  if (device == NULL) return NULL;
  device->name = (char*)malloc(length + 1);
  if (device->name == NULL) {
    free(device);
    return NULL;
  }
  memcpy(device->name, name, length);
  device->name[length] = '\0';
  for (size_t i = 0; i < sizeof kDefaultTerminals / sizeof kDefaultTerminals[0]; ++i) {
    listAppend(&device->terminals, kDefaultTerminals[i]);
  }
  device->next = devices;
  devices = device;
  return device;
}

/* A qualified terminal "/<device>/<terminal>" that names a terminal of its device. */
static bool terminalExists(const char* qualified) {
  /* An unknown device is created on the way, so asking about any device name makes it known.
     "/Dev1/pfi3" is found as PFI3 of Dev1; "/Dev1" has no second slash and "//PFI0" an empty
     device name, so both are false. */
  if (qualified == NULL || qualified[0] != '/') return false;
  const char* slash = strchr(qualified + 1, '/');
  if (slash == NULL) return false;
  Device* device = findDevice(qualified + 1, (size_t)(slash - qualified - 1), true);
  if (device == NULL) return false;
  for (size_t i = 0; i < device->terminals.count; ++i) {
    if (strcasecmp(device->terminals.items[i], slash + 1) == 0) return true;
  }
  return false;
}

/* Compares pointers with the live sessions, so a destroyed or foreign handle is rejected without
   being read; findAttributes and findContainer work the same way on their lists. */
static Session* findSession(void* handle) {
  for (Session* session = sessions; session != NULL; session = session->next) {
    if (session == handle) return session;
  }
  return NULL;
}

static Attributes* findAttributes(void* handle) {
  for (Attributes* attributes = attributeSets; attributes != NULL; attributes = attributes->next) {
    if (attributes == handle) return attributes;
  }
  return NULL;
}

static Container* findContainer(void* handle) {
  for (Container* container = containers; container != NULL; container = container->next) {
    if (container == handle) return container;
  }
  return NULL;
}

/* The route of that id; with a session, only when the route belongs to it. */
static Route* findRoute(uint32_t id, void* session) {
  /* Ids are unique, so a route of another session gives NULL at once. */
  for (Route* route = routes; route != NULL; route = route->next) {
    if (route->id == id) return session == NULL || route->session == session ? route : NULL;
  }
  return NULL;
}

/* The reserved or programmed route other than self that holds the destination. */
static Route* holderOf(const char* destination, const Route* self) {
  /* Only states 2 and 3 hold a destination; calculated routes never do, so any number of them may
     share one. Names compare ignoring case. */
  for (Route* route = routes; route != NULL; route = route->next) {
    if (route != self && route->state >= 2 && strcasecmp(route->destination, destination) == 0) return route;
  }
  return NULL;
}

static void freeRoute(Route* route) {
  free(route->source);
  free(route->destination);
  free(route);
}

static void freeContainer(Container* container) {
  listClear(&container->names);
  free(container);
}

/* Unknown and null handles are logged as "s0". */
static unsigned sessionId(void* handle) {
  Session* session = findSession(handle);
  return session != NULL ? session->id : 0;
}

/* Writes "null", "a?" for a handle not on the attribute list, or "a<id>". */
static void attributesName(void* handle, char* name, size_t size) {
  Attributes* attributes = findAttributes(handle);
  if (handle == NULL) {
    snprintf(name, size, "null");
  } else if (attributes == NULL) {
    snprintf(name, size, "a?");
  } else {
    snprintf(name, size, "a%u", (unsigned)attributes->id);
  }
}

/* Raises kErrorInvalidSession for any handle not on the list, NULL included. */
static bool checkSession(void* handle, const char* function, StandInStatus* status) {
  if (findSession(handle) != NULL) return true;
  raiseError(status, kErrorInvalidSession, function, "invalid session");
  return false;
}

/* ---- sessions ------------------------------------------------------------------------- */

ZU_EXPORT void* zurocoapi_createSession(StandInStatus* status) {
  /* The log entry follows the failure check here: an injected failure is logged as "createSession
     !" and a success with its new id, while an allocation failure returns NULL with no status and
     no entry. */
  if (failsHere("createSession", status)) {
    logCall("createSession !");
    return NULL;
  }
  Session* session = (Session*)calloc(1, sizeof(Session));
  if (session == NULL) return NULL;
  session->id = ++lastSessionId;
  session->next = sessions;
  sessions = session;
  logCall("createSession -> s%u", (unsigned)session->id);
  return session;
}

/* Always fails; only the host is logged. */
ZU_EXPORT void* zurocoapi_createRemoteSession(const char* host, StandInStatus* status) {
  logCall("createRemoteSession %s", text(host));
  raiseError(status, kErrorInvalidArgument, "createRemoteSession", "no remote sessions");
  return NULL;
}

ZU_EXPORT void* zurocoapi_createImmediateSession(StandInStatus* status) {
  logCall("createImmediateSession");
  raiseError(status, kErrorInvalidArgument, "createImmediateSession", "no immediate sessions");
  return NULL;
}

/* Also frees every route of the session, reserved and programmed ones included, which releases
   their destinations. An unknown handle is only logged. Route attributes and terminal containers
   belong to no session and stay. */
ZU_EXPORT void zurocoapi_destroySession(void* handle) {
  logCall("destroySession s%u", sessionId(handle));
  for (Session** link = &sessions; *link != NULL; link = &(*link)->next) {
    if (*link == handle) {
      Session* session = *link;
      *link = session->next;
      for (Route** routeLink = &routes; *routeLink != NULL;) {
        Route* route = *routeLink;
        if (route->session == session) {
          *routeLink = route->next;
          freeRoute(route);
        } else {
          routeLink = &route->next;
        }
      }
      free(session);
      return;
    }
  }
}

/* ---- routes --------------------------------------------------------------------------- */

ZU_EXPORT uint32_t zurocoapi_calculateRoute(void* session, const char* source, const char* destination,
                                            void* attributes, StandInStatus* status) {
  /* Every call is logged before any check. Checks run in order: incoming error or injection,
     session, attributes, both terminals, then the destination when the route is programmed at
     once; any failure returns 0. */
  char attributesText[32];
  attributesName(attributes, attributesText, sizeof attributesText);
  logCall("calculateRoute s%u %s %s %s", sessionId(session), text(source), text(destination), attributesText);
  if (failsHere("calculateRoute", status) || !checkSession(session, "calculateRoute", status)) return 0;
  if (attributes != NULL && findAttributes(attributes) == NULL) {
    raiseError(status, kErrorInvalidArgument, "calculateRoute", "invalid route attributes");
    return 0;
  }
  /* terminalExists makes both devices known even when the call then fails. */
  if (!terminalExists(source) || !terminalExists(destination)) {
    raiseError(status, kErrorUnknownTerminal, "calculateRoute", "unknown terminal");
    return 0;
  }
  /* Target state 2 creates the route already programmed; targets 0 and 1 give a calculated route.
     With target 2, a route to "/Dev1/PXI_Trig0" gets state 3, and a second such calculation to
     "/dev1/pxi_trig0" fails with kErrorTerminalInUse. */
  int32_t state = attributes != NULL && findAttributes(attributes)->targetState == 2 ? 3 : 1;
  if (state == 3 && holderOf(destination, NULL) != NULL) {
    raiseError(status, kErrorTerminalInUse, "calculateRoute", "destination in use");
    return 0;
  }
  Route* route = (Route*)calloc(1, sizeof(Route));
  /* An allocation failure returns 0 without raising. */
  if (route == NULL) return 0;
  route->source = copyString(source);
  route->destination = copyString(destination);
  if (route->source == NULL || route->destination == NULL) {
    freeRoute(route);
    return 0;
  }
  /* The id is drawn only after every check, so failed calculations use up no id. */
  route->id = ++lastRouteId;
  route->session = session;
  route->state = state;
  route->next = routes;
  routes = route;
  return route->id;
}

/* One step of a route from the state `from` to the state `to`. */
static void routeStep(const char* function, void* session, uint32_t id, int32_t from, int32_t to,
                      StandInStatus* status) {
  /* Reserve, program, unprogram and unreserve each allow one edge: 1 to 2, 2 to 3, 3 to 2 and 2 to
     1. A route of another session reads as unknown. */
  logCall("%s s%u %u", function, sessionId(session), (unsigned)id);
  if (failsHere(function, status) || !checkSession(session, function, status)) return;
  Route* route = findRoute(id, session);
  if (route == NULL) {
    raiseError(status, kErrorUnknownRoute, function, "unknown route");
    return;
  }
  if (route->state != from) {
    raiseError(status, kErrorWrongRouteState, function, "route not in the state this step starts from");
    return;
  }
  /* Only the step from 1 to 2 claims the destination; programming and unprogramming keep a claim
     the route already has. With routes A and B calculated to one destination, reserving A succeeds
     and reserving B then fails until A is unreserved or destroyed. */
  if (to == 2 && from == 1 && holderOf(route->destination, route) != NULL) {
    raiseError(status, kErrorTerminalInUse, function, "destination in use");
    return;
  }
  route->state = to;
}

ZU_EXPORT void zurocoapi_reserveRoute(void* session, uint32_t id, StandInStatus* status) {
  routeStep("reserveRoute", session, id, 1, 2, status);
}

ZU_EXPORT void zurocoapi_programRoute(void* session, uint32_t id, StandInStatus* status) {
  routeStep("programRoute", session, id, 2, 3, status);
}

ZU_EXPORT void zurocoapi_unprogramRoute(void* session, uint32_t id, StandInStatus* status) {
  routeStep("unprogramRoute", session, id, 3, 2, status);
}

ZU_EXPORT void zurocoapi_unreserveRoute(void* session, uint32_t id, StandInStatus* status) {
  routeStep("unreserveRoute", session, id, 2, 1, status);
}

ZU_EXPORT void zurocoapi_destroyRoute(void* session, uint32_t id, StandInStatus* status) {
  /* Removes the route in any state, releasing its destination; a route of another session is left
     in place and reported as unknown. */
  logCall("destroyRoute s%u %u", sessionId(session), (unsigned)id);
  if (failsHere("destroyRoute", status) || !checkSession(session, "destroyRoute", status)) return;
  for (Route** link = &routes; *link != NULL; link = &(*link)->next) {
    if ((*link)->id == id && (*link)->session == session) {
      Route* route = *link;
      *link = route->next;
      freeRoute(route);
      return;
    }
  }
  raiseError(status, kErrorUnknownRoute, "destroyRoute", "unknown route");
}

ZU_EXPORT void zurocoapi_resetTerminal(void* session, const char* terminal, const char* resetState,
                                       StandInStatus* status) {
  logCall("resetTerminal s%u %s %s", sessionId(session), text(terminal), text(resetState));
  if (failsHere("resetTerminal", status) || !checkSession(session, "resetTerminal", status)) return;
  /* Only the exact lowercase text "default" is accepted, and it is checked before the terminal. */
  if (resetState == NULL || strcmp(resetState, "default") != 0) {
    raiseError(status, kErrorInvalidArgument, "resetTerminal", "unknown reset state");
    return;
  }
  if (!terminalExists(terminal))
    raiseError(status, kErrorUnknownTerminal, "resetTerminal", "unknown terminal");
}

/* Calculates a route that resets the terminal (first) to the reset state (second). */
ZU_EXPORT uint32_t zurocoapi_calculateResetTerminal(void* session, const char* terminal,
                                                    const char* resetState, StandInStatus* status) {
  logCall("calculateResetTerminal s%u %s %s", sessionId(session), text(terminal), text(resetState));
  if (failsHere("calculateResetTerminal", status) ||
      !checkSession(session, "calculateResetTerminal", status)) {
    return 0;
  }
  if (!terminalExists(terminal)) {
    raiseError(status, kErrorUnknownTerminal, "calculateResetTerminal", "unknown terminal");
    return 0;
  }
  /* The id comes from the route counter but no route is stored under it, so route steps, showRoute
     and getRouteInfo answer unknown route for it. */
  return ++lastRouteId;
}

ZU_EXPORT void zurocoapi_destroyImmediateRoute(void* session, const char* source, const char* destination,
                                               StandInStatus* status) {
  logCall("destroyImmediateRoute s%u %s %s", sessionId(session), text(source), text(destination));
  /* Only this immediate-route call uses up injected failures; the four below check the session
     alone. */
  if (failsHere("destroyImmediateRoute", status)) return;
  checkSession(session, "destroyImmediateRoute", status);
}

ZU_EXPORT void zurocoapi_destroyAllImmediateRoutes(void* session, StandInStatus* status) {
  logCall("destroyAllImmediateRoutes s%u", sessionId(session));
  checkSession(session, "destroyAllImmediateRoutes", status);
}

ZU_EXPORT void zurocoapi_destroyImmediateRoutesOnDevice(void* session, const char* device,
                                                        StandInStatus* status) {
  logCall("destroyImmediateRoutesOnDevice s%u %s", sessionId(session), text(device));
  checkSession(session, "destroyImmediateRoutesOnDevice", status);
}

ZU_EXPORT void zurocoapi_destroyImmediateRoutesFromSource(void* session, const char* source,
                                                          StandInStatus* status) {
  logCall("destroyImmediateRoutesFromSource s%u %s", sessionId(session), text(source));
  checkSession(session, "destroyImmediateRoutesFromSource", status);
}

ZU_EXPORT void zurocoapi_destroyImmediateRoutesToDest(void* session, const char* destination,
                                                      StandInStatus* status) {
  logCall("destroyImmediateRoutesToDest s%u %s", sessionId(session), text(destination));
  checkSession(session, "destroyImmediateRoutesToDest", status);
}

/* A description of the route, released with zurocoapi_destroyString. */
static char* describeRoute(const char* function, void* session, uint32_t id, StandInStatus* status) {
  /* Logged under the caller's name and not subject to injected failures. A reserved route reads as
     "/Dev1/PFI0 -> /Dev1/PXI_Trig0 (2)"; NULL on failure or when the copy cannot be allocated. */
  logCall("%s s%u %u", function, sessionId(session), (unsigned)id);
  if (!checkSession(session, function, status)) return NULL;
  Route* route = findRoute(id, session);
  if (route == NULL) {
    raiseError(status, kErrorUnknownRoute, function, "unknown route");
    return NULL;
  }
  char description[1024];
  snprintf(description, sizeof description, "%s -> %s (%d)", route->source, route->destination,
           (int)route->state);
  return copyString(description);
}

ZU_EXPORT char* zurocoapi_showRoute(void* session, uint32_t id, StandInStatus* status) {
  return describeRoute("showRoute", session, id, status);
}

ZU_EXPORT char* zurocoapi_getRouteInfo(void* session, uint32_t id, StandInStatus* status) {
  return describeRoute("getRouteInfo", session, id, status);
}

/* ---- devices: the stand-in lists none ------------------------------------------------- */

ZU_EXPORT void* zurocoapi_DeviceContainer_begin(void* container) {
  /* The device listing is always empty: begin gives NULL, isEnd is always true and the per-device
     getters fail with kErrorInvalidArgument. */
  logCall("DeviceContainer_begin");
  return NULL;
}

ZU_EXPORT void zurocoapi_DeviceIterator_next(void** iterator) {
  logCall("DeviceIterator_next");
  if (iterator != NULL) *iterator = NULL;
}

ZU_EXPORT void* zurocoapi_DeviceIterator_getTerminalContainer(void* container, void* iterator,
                                                              StandInStatus* status) {
  logCall("DeviceIterator_getTerminalContainer");
  raiseError(status, kErrorInvalidArgument, "DeviceIterator_getTerminalContainer", "no device");
  return NULL;
}

ZU_EXPORT const char* zurocoapi_DeviceIterator_getDeviceName(void* container, void* iterator,
                                                             StandInStatus* status) {
  logCall("DeviceIterator_getDeviceName");
  raiseError(status, kErrorInvalidArgument, "DeviceIterator_getDeviceName", "no device");
  return NULL;
}

ZU_EXPORT bool zurocoapi_DeviceIterator_isEnd(void* container, void* iterator) {
  logCall("DeviceIterator_isEnd");
  return true;
}

ZU_EXPORT void zurocoapi_DeviceContainer_destroy(void* container) { logCall("DeviceContainer_destroy"); }

/* Answers 1 even when the session check fails. */
ZU_EXPORT uint64_t zurocoapi_getSystemChangeNumber(void* session, StandInStatus* status) {
  logCall("getSystemChangeNumber s%u", sessionId(session));
  checkSession(session, "getSystemChangeNumber", status);
  return 1;
}

ZU_EXPORT uint32_t zurocoapi_hasTerminalInformationChanged(void* session, uint64_t changeNumber,
                                                           StandInStatus* status) {
  logCall("hasTerminalInformationChanged s%u %llu", sessionId(session), (unsigned long long)changeNumber);
  checkSession(session, "hasTerminalInformationChanged", status);
  /* A change is reported for any number but 1: 1 gives 0, while 0 or 2 give 1. */
  return changeNumber != 1;
}

/* Always NULL; an invalid session also raises kErrorInvalidSession. */
ZU_EXPORT void* zurocoapi_getRoutableDevices(void* session, StandInStatus* status) {
  logCall("getRoutableDevices s%u", sessionId(session));
  checkSession(session, "getRoutableDevices", status);
  return NULL;
}

/* Takes a NULL-terminated array whose strings and array are each freed. */
ZU_EXPORT void zurocoapi_destroyStringArray(char** strings) {
  logCall("destroyStringArray");
  if (strings == NULL) return;
  for (char** string = strings; *string != NULL; ++string) free(*string);
  free(strings);
}

ZU_EXPORT void zurocoapi_destroyString(char* string) {
  logCall("destroyString");
  free(string);
}

/* ---- terminals ------------------------------------------------------------------------ */

static bool knownTerminalAttribute(const char* name) {
  /* Only these two names may be requested; getStringAttribute serves "name" and getBoolAttribute
     "routable". */
  return strcmp(name, "name") == 0 || strcmp(name, "routable") == 0;
}

ZU_EXPORT void* zurocoapi_getTerminalNamesAndAttributesForDevice(void* session, const char* device,
                                                                 const char* const* attributeNames,
                                                                 StandInStatus* status) {
  /* Builds the comma-separated names only for the log, stopping before an entry that would pass
     511 characters; " no-array" marks a null array. */
  char names[512] = "";
  size_t used = 0;
  for (const char* const* name = attributeNames; name != NULL && *name != NULL; ++name) {
    int written = snprintf(names + used, sizeof names - used, "%s%s", used == 0 ? "" : ",", *name);
    if (written < 0 || (size_t)written >= sizeof names - used) break;
    used += (size_t)written;
  }
  logCall("getTerminalNamesAndAttributesForDevice s%u %s [%s]%s", sessionId(session), text(device), names,
          attributeNames == NULL ? " no-array" : "");
  if (failsHere("getTerminalNamesAndAttributesForDevice", status) ||
      !checkSession(session, "getTerminalNamesAndAttributesForDevice", status)) {
    return NULL;
  }
  /* Checked after the session, so with an invalid session the session error is the one reported. */
  if (device == NULL || attributeNames == NULL) {
    raiseError(status, kErrorInvalidArgument, "getTerminalNamesAndAttributesForDevice", "null argument");
    return NULL;
  }
  /* One unknown name rejects the whole request. */
  for (const char* const* name = attributeNames; *name != NULL; ++name) {
    if (!knownTerminalAttribute(*name)) {
      raiseError(status, kErrorInvalidArgument, "getTerminalNamesAndAttributesForDevice",
                 "unknown attribute");
      return NULL;
    }
  }
  /* An unknown device is created with the default terminals, so any nonempty device name yields a
     container. */
  Device* found = findDevice(device, strlen(device), true);
  Container* container = (Container*)calloc(1, sizeof(Container));
  /* An allocation failure returns NULL without raising. */
  if (found == NULL || container == NULL) {
    free(container);
    return NULL;
  }
  for (size_t i = 0; i < found->terminals.count; ++i)
    listAppend(&container->names, found->terminals.items[i]);
  container->next = containers;
  containers = container;
  return container;
}

/* An iterator is the address of one entry of its container's names (the end: one past them). */
ZU_EXPORT void* zurocoapi_TerminalContainer_begin(void* handle) {
  /* For a device with no terminals the names array can be NULL; the NULL iterator then reads as
     the end. */
  logCall("TerminalContainer_begin");
  Container* container = findContainer(handle);
  return container != NULL ? (void*)container->names.items : NULL;
}

/* The one-past-the-end position belongs to its container, so the end iterator is still recognised;
   null or foreign pointers give NULL. */
static Container* containerOf(void* iterator) {
  for (Container* container = containers; container != NULL; container = container->next) {
    char** first = container->names.items;
    if (iterator != NULL && first != NULL && (char**)iterator >= first &&
        (char**)iterator <= first + container->names.count) {
      return container;
    }
  }
  return NULL;
}

/* Steps one entry on but never past the end; an iterator of no live container becomes NULL. */
ZU_EXPORT void zurocoapi_TerminalIterator_next(void** iterator) {
  logCall("TerminalIterator_next");
  if (iterator == NULL) return;
  Container* container = containerOf(*iterator);
  if (container == NULL) {
    *iterator = NULL;
  } else if ((char**)*iterator < container->names.items + container->names.count) {
    *iterator = (char**)*iterator + 1;
  }
}

/* The entry at the iterator of the container, or NULL at its end or for a foreign iterator. */
static char* const* entryAt(void* handle, void* iterator) {
  /* The iterator must belong to this very container; one from another container counts as invalid. */
  Container* container = findContainer(handle);
  if (container == NULL || containerOf(iterator) != container) return NULL;
  if ((char**)iterator >= container->names.items + container->names.count) return NULL;
  return (char* const*)iterator;
}

/* Also true for an invalid container or iterator, which ends any loop. */
ZU_EXPORT bool zurocoapi_TerminalIterator_isEnd(void* container, void* iterator) {
  logCall("TerminalIterator_isEnd");
  return entryAt(container, iterator) == NULL;
}

/* Strings returned by getStringAttribute point into the container and are freed here; an unknown
   handle is ignored. */
ZU_EXPORT void zurocoapi_TerminalContainer_destroy(void* handle) {
  logCall("TerminalContainer_destroy");
  for (Container** link = &containers; *link != NULL; link = &(*link)->next) {
    if (*link == handle) {
      Container* container = *link;
      *link = container->next;
      freeContainer(container);
      return;
    }
  }
}

ZU_EXPORT const char* zurocoapi_TerminalIterator_getStringAttribute(void* container, void* iterator,
                                                                    const char* name, StandInStatus* status) {
  logCall("TerminalIterator_getStringAttribute %s", text(name));
  /* Injected failures are checked before the iterator, so they fire even for an invalid iterator. */
  if (failsHere("TerminalIterator_getStringAttribute", status)) return NULL;
  char* const* entry = entryAt(container, iterator);
  if (entry == NULL) {
    raiseError(status, kErrorInvalidArgument, "TerminalIterator_getStringAttribute", "invalid iterator");
    return NULL;
  }
  if (name == NULL || strcmp(name, "name") != 0) {
    raiseError(status, kErrorInvalidArgument, "TerminalIterator_getStringAttribute", "unknown attribute");
    return NULL;
  }
  /* Returned without copying; the string lives until its container is destroyed. */
  return *entry;
}

ZU_EXPORT uint32_t zurocoapi_TerminalIterator_getBoolAttribute(void* container, void* iterator,
                                                               const char* name, StandInStatus* status) {
  logCall("TerminalIterator_getBoolAttribute %s", text(name));
  if (failsHere("TerminalIterator_getBoolAttribute", status)) return 0;
  if (entryAt(container, iterator) == NULL) {
    raiseError(status, kErrorInvalidArgument, "TerminalIterator_getBoolAttribute", "invalid iterator");
    return 0;
  }
  if (name == NULL || strcmp(name, "routable") != 0) {
    raiseError(status, kErrorInvalidArgument, "TerminalIterator_getBoolAttribute", "unknown attribute");
    return 0;
  }
  /* Every valid terminal reads as routable. */
  return 1;
}

ZU_EXPORT uint32_t zurocoapi_validateTerminalURI(void* session, const char* uri, StandInStatus* status) {
  logCall("validateTerminalURI s%u %s", sessionId(session), text(uri));
  if (failsHere("validateTerminalURI", status) || !checkSession(session, "validateTerminalURI", status))
    return 0;
  /* 0 both for an unknown terminal and for a failed call; checking a URI makes its device known. */
  return terminalExists(uri) ? 1 : 0;
}

ZU_EXPORT uint32_t zurocoapi_areTerminalURIsEqual(void* session, const char* first, const char* second,
                                                  StandInStatus* status) {
  logCall("areTerminalURIsEqual s%u %s %s", sessionId(session), text(first), text(second));
  if (failsHere("areTerminalURIsEqual", status) || !checkSession(session, "areTerminalURIsEqual", status)) {
    return 0;
  }
  /* Compares the whole URIs ignoring case, without checking that the terminals exist. */
  return first != NULL && second != NULL && strcasecmp(first, second) == 0 ? 1 : 0;
}

/* ---- route attributes ----------------------------------------------------------------- */

ZU_EXPORT void* zurocoapi_RouteAttributes_new(StandInStatus* status) {
  /* An injected failure is logged as "RouteAttributes_new !"; a new set starts at target state 1. */
  if (failsHere("RouteAttributes_new", status)) {
    logCall("RouteAttributes_new !");
    return NULL;
  }
  Attributes* attributes = (Attributes*)calloc(1, sizeof(Attributes));
  if (attributes == NULL) return NULL;
  attributes->id = ++lastAttributesId;
  attributes->targetState = 1;
  attributes->next = attributeSets;
  attributeSets = attributes;
  logCall("RouteAttributes_new -> a%u", (unsigned)attributes->id);
  return attributes;
}

ZU_EXPORT void zurocoapi_RouteAttributes_destroy(void* handle) {
  char name[32];
  attributesName(handle, name, sizeof name);
  logCall("RouteAttributes_destroy %s", name);
  for (Attributes** link = &attributeSets; *link != NULL; link = &(*link)->next) {
    if (*link == handle) {
      Attributes* attributes = *link;
      *link = attributes->next;
      free(attributes);
      return;
    }
  }
}

ZU_EXPORT void zurocoapi_RouteAttributes_setCalculationTargetState(void* handle, uint32_t state,
                                                                   StandInStatus* status) {
  char name[32];
  attributesName(handle, name, sizeof name);
  logCall("RouteAttributes_setCalculationTargetState %s %u", name, (unsigned)state);
  if (failsHere("RouteAttributes_setCalculationTargetState", status)) return;
  Attributes* attributes = findAttributes(handle);
  /* Accepts 0, 1 and 2; 3 raises kErrorInvalidArgument and leaves the state as it was. */
  if (attributes == NULL || state > 2) {
    raiseError(status, kErrorInvalidArgument, "RouteAttributes_setCalculationTargetState",
               "invalid argument");
    return;
  }
  attributes->targetState = state;
}

/* The remaining attribute operations accept what they are given and change nothing. */
static bool checkAttributes(void* handle, const char* function, StandInStatus* status) {
  /* Raises kErrorInvalidArgument for any handle not on the attribute list. */
  if (findAttributes(handle) != NULL) return true;
  raiseError(status, kErrorInvalidArgument, function, "invalid route attributes");
  return false;
}

/* The attributes handle is returned as its own constraints or modifiers handle, so the setters
   below check it against the attribute list; an unknown handle gives NULL. */
static void* constraintsOf(const char* function, void* handle, StandInStatus* status) {
  char name[32];
  attributesName(handle, name, sizeof name);
  logCall("%s %s", function, name);
  return checkAttributes(handle, function, status) ? handle : NULL;
}

ZU_EXPORT void* zurocoapi_RouteAttributes_getConstraints(void* handle, StandInStatus* status) {
  return constraintsOf("RouteAttributes_getConstraints", handle, status);
}

ZU_EXPORT void* zurocoapi_RouteAttributes_getSourceConstraints(void* handle, StandInStatus* status) {
  return constraintsOf("RouteAttributes_getSourceConstraints", handle, status);
}

ZU_EXPORT void* zurocoapi_RouteAttributes_getDestinationConstraints(void* handle, StandInStatus* status) {
  return constraintsOf("RouteAttributes_getDestinationConstraints", handle, status);
}

ZU_EXPORT void zurocoapi_RouteAttributes_setLifetime(void* handle, uint32_t lifetime, StandInStatus* status) {
  /* This and the constraint and modifier setters only log and check the handle; injected failures
     are not consulted. */
  logCall("RouteAttributes_setLifetime %u", (unsigned)lifetime);
  checkAttributes(handle, "RouteAttributes_setLifetime", status);
}

ZU_EXPORT void zurocoapi_RouteAttributes_setForceMultiDeviceRoute(void* handle, uint32_t force,
                                                                  StandInStatus* status) {
  logCall("RouteAttributes_setForceMultiDeviceRoute %u", (unsigned)force);
  checkAttributes(handle, "RouteAttributes_setForceMultiDeviceRoute", status);
}

ZU_EXPORT void zurocoapi_RouteAttributes_setOwnerName(void* handle, const char* owner,
                                                      StandInStatus* status) {
  logCall("RouteAttributes_setOwnerName %s", text(owner));
  checkAttributes(handle, "RouteAttributes_setOwnerName", status);
}

ZU_EXPORT void zurocoapi_RouteConstraints_setBoolConstraint(void* constraints, const char* name,
                                                            uint32_t value, StandInStatus* status) {
  logCall("RouteConstraints_setBoolConstraint %s %u", text(name), (unsigned)value);
  checkAttributes(constraints, "RouteConstraints_setBoolConstraint", status);
}

ZU_EXPORT void zurocoapi_RouteConstraints_setStringConstraint(void* constraints, const char* name,
                                                              const char* value, StandInStatus* status) {
  logCall("RouteConstraints_setStringConstraint %s %s", text(name), text(value));
  checkAttributes(constraints, "RouteConstraints_setStringConstraint", status);
}

ZU_EXPORT void* zurocoapi_RouteAttributes_getOptionalModifiers(void* handle, StandInStatus* status) {
  return constraintsOf("RouteAttributes_getOptionalModifiers", handle, status);
}

ZU_EXPORT void* zurocoapi_RouteAttributes_getRequiredModifiers(void* handle, StandInStatus* status) {
  return constraintsOf("RouteAttributes_getRequiredModifiers", handle, status);
}

ZU_EXPORT void* zurocoapi_RouteAttributes_getDestinationRequiredModifiers(void* handle,
                                                                          StandInStatus* status) {
  return constraintsOf("RouteAttributes_getDestinationRequiredModifiers", handle, status);
}

ZU_EXPORT void zurocoapi_RouteModifiers_setBoolModifier(void* modifiers, const char* name, uint32_t value,
                                                        StandInStatus* status) {
  logCall("RouteModifiers_setBoolModifier %s %u", text(name), (unsigned)value);
  checkAttributes(modifiers, "RouteModifiers_setBoolModifier", status);
}

ZU_EXPORT void zurocoapi_RouteModifiers_setStringModifier(void* modifiers, const char* name,
                                                          const char* value, StandInStatus* status) {
  logCall("RouteModifiers_setStringModifier %s %s", text(name), text(value));
  checkAttributes(modifiers, "RouteModifiers_setStringModifier", status);
}

/* ---- device reset --------------------------------------------------------------------- */

static void deviceReset(const char* function, void* session, const char* device, StandInStatus* status) {
  /* Needs a session and a nonempty name; the device need not be known and is not created. */
  logCall("%s s%u %s", function, sessionId(session), text(device));
  if (failsHere(function, status) || !checkSession(session, function, status)) return;
  if (device == NULL || device[0] == '\0')
    raiseError(status, kErrorInvalidArgument, function, "no device name");
}

ZU_EXPORT void zurocoapi_initiateDeviceReset(void* session, const char* device, StandInStatus* status) {
  deviceReset("initiateDeviceReset", session, device, status);
}

ZU_EXPORT void zurocoapi_completeDeviceReset(void* session, const char* device, StandInStatus* status) {
  deviceReset("completeDeviceReset", session, device, status);
}

/* ---- test access ---------------------------------------------------------------------- */

/* Forgets the call log, the injected failures, the devices and the routes. Sessions, route
 * attributes and terminal containers stay until their owners destroy them. */
ZU_EXPORT void zurocoapistandin_reset(void) {
  /* Freeing the routes releases every destination, and routeState then answers 0 for all old ids.
     Id counters go on from where they were, and existing containers keep their copies. */
  listClear(&callLog);
  while (failures != NULL) {
    Failure* failure = failures;
    failures = failure->next;
    free(failure->function);
    free(failure);
  }
  while (devices != NULL) {
    Device* device = devices;
    devices = device->next;
    free(device->name);
    listClear(&device->terminals);
    free(device);
  }
  while (routes != NULL) {
    Route* route = routes;
    routes = route->next;
    freeRoute(route);
  }
}

/* Entries stay valid until reset or clearLog. */
ZU_EXPORT size_t zurocoapistandin_logSize(void) { return callLog.count; }

ZU_EXPORT const char* zurocoapistandin_logEntry(size_t index) {
  return index < callLog.count ? callLog.items[index] : NULL;
}

ZU_EXPORT void zurocoapistandin_clearLog(void) { listClear(&callLog); }

/* Writes a line of the test's own into the call log, to show the order of other calls. */
ZU_EXPORT void zurocoapistandin_note(const char* line) {
  /* The note is copied and takes its place in the log between the calls around it. */
  if (line != NULL) listAppend(&callLog, line);
}

/* The function (its name without "zurocoapi_") lets `skip` calls succeed, then fails the next
 * `times` calls (-1: every call) with code; a positive code is a warning and the call goes on. */
ZU_EXPORT void zurocoapistandin_injectFailure(const char* function, int32_t code, int32_t skip,
                                              int32_t times) {
  /* Newest injections are checked first. Injecting ("reserveRoute", -5, 1, 2) lets the first call
     succeed, fails the next two with -5, and lets later calls succeed. A null name or allocation
     failure injects nothing. */
  Failure* failure = (Failure*)calloc(1, sizeof(Failure));
  if (failure == NULL || function == NULL) {
    free(failure);
    return;
  }
  failure->function = copyString(function);
  if (failure->function == NULL) {
    free(failure);
    return;
  }
  failure->code = code;
  failure->skip = skip;
  failure->times = times;
  failure->next = failures;
  failures = failure;
}

/* Replaces the device's terminals by the comma-separated list. */
ZU_EXPORT void zurocoapistandin_setTerminals(const char* deviceName, const char* list) {
  /* Creates the device if unknown. Empty items and items of 256 characters or more are skipped:
     "PFI0,,Clk" gives PFI0 and Clk. Existing containers keep their old copy, and routes already
     made are not checked again. */
  if (deviceName == NULL || list == NULL) return;
  Device* device = findDevice(deviceName, strlen(deviceName), true);
  if (device == NULL) return;
  listClear(&device->terminals);
  const char* begin = list;
  while (*begin != '\0') {
    const char* comma = strchr(begin, ',');
    size_t length = comma != NULL ? (size_t)(comma - begin) : strlen(begin);
    char terminal[256];
    if (length > 0 && length < sizeof terminal) {
      memcpy(terminal, begin, length);
      terminal[length] = '\0';
      listAppend(&device->terminals, terminal);
    }
    if (comma == NULL) break;
    begin = comma + 1;
  }
}

/* The state of a route (1 calculated, 2 reserved, 3 programmed), or 0 when there is none. */
ZU_EXPORT int32_t zurocoapistandin_routeState(uint32_t id) {
  /* Looks across all sessions. */
  Route* route = findRoute(id, NULL);
  return route != NULL ? route->state : 0;
}

/* How many sessions, route attributes and terminal containers are alive. */
ZU_EXPORT size_t zurocoapistandin_liveSessions(void) {
  /* Each count walks its list; zurocoapistandin_reset does not clear these three lists. */
  size_t count = 0;
  for (Session* session = sessions; session != NULL; session = session->next) ++count;
  return count;
}

ZU_EXPORT size_t zurocoapistandin_liveAttributes(void) {
  size_t count = 0;
  for (Attributes* attributes = attributeSets; attributes != NULL; attributes = attributes->next) ++count;
  return count;
}

ZU_EXPORT size_t zurocoapistandin_liveContainers(void) {
  size_t count = 0;
  for (Container* container = containers; container != NULL; container = container->next) ++count;
  return count;
}
