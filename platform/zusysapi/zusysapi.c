/* Stand-in for the system-configuration framework.
 *
 * Devices: the file named by the environment variable ZUSYSAPI_DEVICES, read at every search.
 * One device per line; "#" starts a comment. A line is a list of key=value words:
 *   name=<resource name>        what the search filter matches (its two string properties)
 *   candidate=<n>               property 0x1024000 (1: the item is a device of the search)
 *   secondary=<n>               property 0x12000000 (boolean)
 *   location=<32 hex digits>    property 0x1022000 (16 bytes, in byte order)
 *   busKnown=<n>                property 0x1002000
 *   bus=<n> slot=<n> address=<n> properties 0x1018000, 0x1019000, 0x101A000
 *   productId=<n>               property 0x103E000
 *   pciProductId=<n>            property 0x1005000
 *   simulated=<n>               property 0x1009000 (boolean)
 *   serial=<text>               property 0x1007000 (string)
 *   0x<id>=<value>              any other property by its id
 *   fail.<key>=<code>           reading that property answers <code>
 * Numbers are decimal or 0x-hexadecimal. A property that a line does not name is missing
 * (ZUSYS_ERR_PROPERTY_NOT_FOUND).
 * ZUSYSAPI_INSTANTIATE_RESULT=<code> makes the instantiation answer that code.
 * Doubles are written as decimal texts, dates as "<year>,<month>,<day>".
 * Calibration interface: ZUSYSAPI_SELFCAL_ANSWER=<text> is the self calibration's answer
 * (default "0"); ZUSYSAPI_SELFCAL_RESULT, ZUSYSAPI_SELFTEST_RESULT, ZUSYSAPI_REFRESH_RESULT,
 * ZUSYSAPI_QUERY_RESULT and ZUSYSAPI_RECORD_RESULT make those calls answer that code. */
#define _GNU_SOURCE
#include "zusysapiStandIn.h"

#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Reads devices from the text file described above and serves them through reference-counted
   objects: a framework, a filter that holds up to two wide names, an enumerator that holds matched
   items, and items that hold parsed properties. A search re-reads the file, parses each line into
   an item, keeps the items whose name passes the filter, and hands them out in order through the
   enumerator. Property getters parse the stored text at each read, or answer the code that the
   line forces for that property. Process-wide counters and a mutex-guarded call log let callers
   check instantiations, live objects and the calls made. */
enum { kFramework, kFilter, kEnumerator, kItem };

/* Ids beyond this count on one line are dropped by findProperty. */
#define MAX_PROPERTIES 32
/* Names and values longer than this are cut by snprintf to one less character, which leaves room
   for the terminator. */
#define MAX_TEXT 256
/* Matching devices beyond this count are released, so they never reach the enumerator. */
#define MAX_ITEMS 16

/* The value is kept as the text from the file and parsed by the getter at each read. */
typedef struct {
    uint32_t id;
    char value[MAX_TEXT];
    /* When set, every read answers failure instead of the value. If a line names both the key and
       fail.<key>, the failure wins, because readable checks it first. */
    int failing;
    int32_t failure;
} Property;

/* Every kind shares one layout, and only the fields of its own kind are used. calloc leaves the
   others zero, so filter slots start null and counts start at 0. */
typedef struct Object {
    int kind;
    /* Starts at 1 for the creator; the object is freed when zusysRelease brings it to zero. */
    uint32_t references;
    /* filter */
    wchar_t *filterValues[2];
    /* enumerator */
    struct Object *items[MAX_ITEMS];
    /* Number of items stored in the enumerator. */
    uint32_t itemCount;
    /* Items below this index have been handed to the caller by Next. Items from here on are still
       owned by the enumerator. */
    uint32_t nextItem;
    /* item */
    char name[MAX_TEXT];
    Property properties[MAX_PROPERTIES];
    int propertyCount;
} Object;

/* Each handle type has an Object as its first member, so a handle pointer and an Object pointer
   can be cast to each other. */
struct zusysFramework { Object object; };
struct zusysFilter { Object object; };
struct zusysEnumerator { Object object; };
struct zusysItem { Object object; };

/* Guards both counters on writes; the two readers below read without it. */
static pthread_mutex_t counterMutex = PTHREAD_MUTEX_INITIALIZER;
static int32_t instantiations;
static int32_t liveObjects;

static void count(int32_t *counter, int32_t change)
{
    pthread_mutex_lock(&counterMutex);
    *counter += change;
    pthread_mutex_unlock(&counterMutex);
}

/* The new object holds one reference for the caller. It counts as live until freeObject runs. */
static Object *newObject(int kind)
{
    Object *object = calloc(1, sizeof(Object));
    if (object == NULL)
        return NULL;
    object->kind = kind;
    object->references = 1;
    count(&liveObjects, 1);
    return object;
}

/* Releases only the items that Next has not handed out, because fetched items belong to the
   caller. Example: with three items and one fetched, nextItem is 1, so items 1 and 2 are released. */
static void freeObject(Object *object)
{
    uint32_t i;
    free(object->filterValues[0]);
    free(object->filterValues[1]);
    for (i = object->nextItem; i < object->itemCount; ++i)
        zusysRelease(object->items[i]);
    free(object);
    count(&liveObjects, -1);
}

/* Returns the new count; a null object gives 0. */
ZUSYSAPI_EXPORT uint32_t zusysAddRef(void *object)
{
    Object *o = object;
    if (o == NULL)
        return 0;
    return __atomic_add_fetch(&o->references, 1, __ATOMIC_ACQ_REL);
}

/* Returns the count left after the decrement. The call that reaches zero frees the object, and any
   children it still owns. */
ZUSYSAPI_EXPORT uint32_t zusysRelease(void *object)
{
    Object *o = object;
    uint32_t left;
    if (o == NULL)
        return 0;
    left = __atomic_sub_fetch(&o->references, 1, __ATOMIC_ACQ_REL);
    if (left == 0)
        freeObject(o);
    return left;
}

/* Read without counterMutex. */
ZUSYSAPI_EXPORT int32_t zusysStandIn_Instantiations(void) { return instantiations; }
ZUSYSAPI_EXPORT int32_t zusysStandIn_LiveObjects(void) { return liveObjects; }

/* UTF-8 to wide characters the way the driver converts its texts: code points above the basic
 * plane become two surrogates. */
static wchar_t *toWide(const char *text)
{
    size_t length = strlen(text), n = 0, i = 0;
    /* Each input byte yields at most one wide unit, except a four-byte sequence, which yields two,
       so 2*length+1 units always fit the text and its terminator. */
    wchar_t *wide = calloc(2 * length + 1, sizeof(wchar_t));
    const unsigned char *s = (const unsigned char *)text;
    if (wide == NULL)
        return NULL;
    while (i < length) {
        uint32_t c = s[i];
        /* The lead byte decides how many continuation bytes follow. */
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        int k;
        /* A stray continuation byte is taken as a character of its own. */
        if (c >= 0x80 && c < 0xC0)
            extra = 0;
        if (extra) {
            /* Keeps the payload bits of the lead byte. Example: "é" is C3 A9; 0xC3 & 0x1F = 3,
               then (3<<6)|0x29 = 0xE9. */
            c &= 0x3F >> extra;
            /* A sequence cut off at the end of the text stops early, and i then passes length,
               which ends the loop. */
            for (k = 1; k <= extra && i + k < length; ++k)
                c = (c << 6) | (s[i + k] & 0x3F);
        }
        i += (size_t)extra + 1;
        /* Example: U+1F600 gives 0xF600 after the subtraction, so the high unit is 0xD800+0x3D =
           0xD83D and the low unit is 0xDC00+0x200 = 0xDE00. */
        if (c >= 0x10000) {
            wide[n++] = (wchar_t)(0xD800 + ((c - 0x10000) >> 10));
            wide[n++] = (wchar_t)(0xDC00 + (c & 0x3FF));
        } else {
            wide[n++] = (wchar_t)c;
        }
    }
    return wide;
}

static wchar_t *copyWide(const wchar_t *text)
{
    /* A null text yields an allocated empty string; calloc supplies the terminator. */
    size_t length = text ? wcslen(text) : 0;
    wchar_t *copy = calloc(length + 1, sizeof(wchar_t));
    if (copy && text)
        memcpy(copy, text, length * sizeof(wchar_t));
    return copy;
}

ZUSYSAPI_EXPORT int32_t zusysInstantiateFramework3(int32_t major, int32_t minor, int32_t flags,
                                                   const wchar_t *driverNames, zusysFramework **framework)
{
    const char *forced = getenv("ZUSYSAPI_INSTANTIATE_RESULT");
    Object *object;
    (void)minor;
    (void)flags;
    /* Arguments are checked before *framework is touched, so a rejected call leaves it as it was. */
    if (framework == NULL || driverNames == NULL || major != 1)
        return (int32_t)0x80004003;
    *framework = NULL;
    count(&instantiations, 1);
    /* A nonzero code in the variable (decimal or 0x-hexadecimal) still counts as an instantiation,
       but no object is made and *framework stays null. */
    if (forced != NULL && strtol(forced, NULL, 0) != 0)
        return (int32_t)strtoll(forced, NULL, 0);
    object = newObject(kFramework);
    if (object == NULL)
        return (int32_t)0x8007000E;
    *framework = (zusysFramework *)object;
    /* The caller owns the single reference. */
    return 0;
}

ZUSYSAPI_EXPORT int32_t zusysFramework_CreateFilter(zusysFramework *framework, zusysFilter **filter)
{
    Object *object;
    if (framework == NULL || filter == NULL)
        return (int32_t)0x80004003;
    /* A new filter has both slots null, so it matches every name until a string property is set. */
    object = newObject(kFilter);
    if (object == NULL)
        return (int32_t)0x8007000E;
    *filter = (zusysFilter *)object;
    return 0;
}

ZUSYSAPI_EXPORT int32_t zusysFilter_SetStringProperty(zusysFilter *filter, uint32_t id, const wchar_t *value)
{
    Object *object = (Object *)filter;
    /* Only these two ids are accepted, each into its own slot. */
    int slot = id == 0x101D000 ? 0 : id == 0x101F000 ? 1 : -1;
    if (object == NULL || value == NULL || slot < 0)
        return (int32_t)0x80070057;
    /* Setting a slot again replaces the earlier copy. */
    free(object->filterValues[slot]);
    object->filterValues[slot] = copyWide(value);
    /* If the copy fails, the slot stays null, and matchesFilter then ignores it. */
    return object->filterValues[slot] ? 0 : (int32_t)0x8007000E;
}

/* Maps the keys of a device line to property ids. Keys that are neither listed here nor
   0x-prefixed are ignored by parseDevice. */
static const struct {
    const char *key;
    uint32_t id;
} kPropertyNames[] = {
    {"candidate", 0x1024000}, {"secondary", 0x12000000}, {"location", 0x1022000}, {"busKnown", 0x1002000},
    {"bus", 0x1018000},       {"slot", 0x1019000},       {"address", 0x101A000},  {"productId", 0x103E000},
    {"pciProductId", 0x1005000}, {"simulated", 0x1009000}, {"serial", 0x1007000},
};

/* Named keys are tried first, then a 0x-hexadecimal id. */
static int propertyId(const char *key, uint32_t *id)
{
    size_t i;
    for (i = 0; i < sizeof kPropertyNames / sizeof kPropertyNames[0]; ++i) {
        if (strcmp(kPropertyNames[i].key, key) == 0) {
            *id = kPropertyNames[i].id;
            return 1;
        }
    }
    if (strncmp(key, "0x", 2) == 0) {
        *id = (uint32_t)strtoul(key, NULL, 16);
        return 1;
    }
    return 0;
}

/* Linear search. When create is set, a missing id is appended; the slot is still zero from calloc,
   so it is neither failing nor valued. A repeated key on one line reuses the same entry, so the
   later value wins. A full table yields null. */
static Property *findProperty(Object *item, uint32_t id, int create)
{
    int i;
    for (i = 0; i < item->propertyCount; ++i)
        if (item->properties[i].id == id)
            return &item->properties[i];
    if (!create || item->propertyCount == MAX_PROPERTIES)
        return NULL;
    item->properties[item->propertyCount].id = id;
    return &item->properties[item->propertyCount++];
}

/* One device from a line of the file; null for an empty line. */
static Object *parseDevice(char *line)
{
    Object *item = NULL;
    char *save = NULL;
    char *word;
    /* Cuts the comment off before tokenising, so "#" inside a value also ends the line. */
    char *comment = strchr(line, '#');
    if (comment)
        *comment = '\0';
    for (word = strtok_r(line, " \t\r\n", &save); word; word = strtok_r(NULL, " \t\r\n", &save)) {
        char *equals = strchr(word, '=');
        uint32_t id;
        int failing = 0;
        Property *property;
        if (equals == NULL)
            continue;
        *equals = '\0';
        /* The item is created only at the first key=value word. Blank lines, comment-only lines
           and lines without "=" therefore give null. A line with only unknown keys still gives an
           item, with an empty name. */
        if (item == NULL && (item = newObject(kItem)) == NULL)
            return NULL;
        if (strcmp(word, "name") == 0) {
            snprintf(item->name, sizeof item->name, "%s", equals + 1);
            continue;
        }
        /* The prefix is stripped and the key resolved as usual, so fail.bus and bus share one
           property entry. */
        if (strncmp(word, "fail.", 5) == 0) {
            failing = 1;
            word += 5;
        }
        if (!propertyId(word, &id) || (property = findProperty(item, id, 1)) == NULL)
            continue;
        if (failing) {
            property->failing = 1;
            property->failure = (int32_t)strtoll(equals + 1, NULL, 0);
        } else {
            snprintf(property->value, sizeof property->value, "%s", equals + 1);
        }
    }
    return item;
}

/* An item matches if its name, converted to wide text, equals either set slot. With neither slot
   set, every name matches. A failed conversion counts as no match. */
static int matchesFilter(Object *filter, const char *name)
{
    int matched = 0, slot;
    wchar_t *wide = toWide(name);
    if (wide == NULL)
        return 0;
    for (slot = 0; slot < 2; ++slot)
        if (filter->filterValues[slot] && wcscmp(filter->filterValues[slot], wide) == 0)
            matched = 1;
    if (!filter->filterValues[0] && !filter->filterValues[1])
        matched = 1;
    free(wide);
    return matched;
}

/* A location is local only if it begins with "//<host name>/". For host lab1, "//lab1/dev" passes
   and "//other/dev" does not. */
static int isLocalSearch(const wchar_t *location)
{
    char host[256] = {0};
    char prefix[300];
    wchar_t *wide;
    int local;
    /* One byte less than the buffer, so the zeroed last byte keeps the name terminated even if it
       is cut. */
    gethostname(host, sizeof host - 1);
    snprintf(prefix, sizeof prefix, "//%s/", host);
    wide = toWide(prefix);
    if (wide == NULL)
        return 0;
    local = wcsncmp(location, wide, wcslen(wide)) == 0;
    free(wide);
    return local;
}

ZUSYSAPI_EXPORT int32_t zusysFramework_FindHardware(zusysFramework *framework, const wchar_t *location,
                                                    int32_t mode, zusysFilter *filter,
                                                    zusysEnumerator **enumerator)
{
    const char *path = getenv("ZUSYSAPI_DEVICES");
    Object *list;
    FILE *file;
    char line[1024];
    /* mode must be 2. The location is checked only after the other arguments. */
    if (framework == NULL || location == NULL || filter == NULL || enumerator == NULL || mode != 2)
        return (int32_t)0x80004003;
    *enumerator = NULL;
    if (!isLocalSearch(location))
        return (int32_t)0x80040372;
    list = newObject(kEnumerator);
    if (list == NULL)
        return (int32_t)0x8007000E;
    /* The file is re-read at each search. An unset or unopenable path yields no devices. A line
       longer than the buffer is split by fgets and parsed as separate lines. */
    file = path ? fopen(path, "r") : NULL;
    while (file && fgets(line, sizeof line, file)) {
        Object *item = parseDevice(line);
        if (item == NULL)
            continue;
        if (list->itemCount < MAX_ITEMS && matchesFilter((Object *)filter, item->name))
            list->items[list->itemCount++] = item;
        else
            zusysRelease(item);
    }
    if (file)
        fclose(file);
    /* With no match, the call answers 1 and leaves *enumerator null rather than giving an empty
       enumerator. */
    if (list->itemCount == 0) {
        zusysRelease(list);
        return 1;
    }
    *enumerator = (zusysEnumerator *)list;
    return 0;
}

/* Moves up to count items to the caller in file order. Ownership of each fetched item passes to
   the caller without an extra reference. */
ZUSYSAPI_EXPORT int32_t zusysEnumerator_Next(zusysEnumerator *enumerator, uint32_t count, zusysItem **items,
                                             uint32_t *fetched)
{
    Object *list = (Object *)enumerator;
    uint32_t n = 0;
    if (list == NULL || items == NULL || fetched == NULL)
        return (int32_t)0x80004003;
    while (n < count && list->nextItem < list->itemCount)
        items[n++] = (zusysItem *)list->items[list->nextItem++];
    *fetched = n;
    /* Answers 0 only when the request was filled, else 1. count 0 answers 0 with fetched 0. */
    return n == count ? 0 : 1;
}

/* Shared lookup for every getter. A null item or an unnamed id gives the not-found code, and a
   failing property gives its failure code. */
static Property *readable(zusysItem *item, uint32_t id, int32_t *result)
{
    Property *property = item ? findProperty((Object *)item, id, 0) : NULL;
    *result = 0;
    if (property == NULL) {
        *result = ZUSYS_ERR_PROPERTY_NOT_FOUND;
        return NULL;
    }
    if (property->failing) {
        *result = property->failure;
        return NULL;
    }
    return property;
}

ZUSYSAPI_EXPORT int32_t zusysItem_GetBoolProperty(zusysItem *item, uint32_t id, int32_t *value)
{
    int32_t result;
    Property *property = readable(item, id, &result);
    if (property == NULL || value == NULL)
        return property == NULL ? result : (int32_t)0x80004003;
    *value = strtol(property->value, NULL, 0) != 0;
    return 0;
}

ZUSYSAPI_EXPORT int32_t zusysItem_GetPropertyI32(zusysItem *item, uint32_t id, int32_t *value)
{
    int32_t result;
    Property *property = readable(item, id, &result);
    if (property == NULL || value == NULL)
        return property == NULL ? result : (int32_t)0x80004003;
    *value = (int32_t)strtoll(property->value, NULL, 0);
    return 0;
}

/* Reads like zusysItem_GetPropertyI32, but success is answered as 1 instead of 0; errors pass
   through unchanged. */
ZUSYSAPI_EXPORT int32_t zusysItem_GetPropertyIndexed(zusysItem *item, uint32_t id, int32_t *value)
{
    int32_t result = zusysItem_GetPropertyI32(item, id, value);
    return result == 0 ? 1 : result;
}

ZUSYSAPI_EXPORT int32_t zusysItem_GetPropertyBytes16(zusysItem *item, uint32_t id, uint8_t value[16])
{
    int32_t result;
    int i;
    Property *property = readable(item, id, &result);
    if (property == NULL || value == NULL)
        return property == NULL ? result : (int32_t)0x80004003;
    memset(value, 0, 16);
    /* Reads hex pairs until 16 bytes or an incomplete pair. "0102" gives bytes 1 and 2 with the
       rest zero. A non-hex pair gives 0. */
    for (i = 0; i < 16 && property->value[2 * i] && property->value[2 * i + 1]; ++i) {
        char pair[3] = {property->value[2 * i], property->value[2 * i + 1], 0};
        value[i] = (uint8_t)strtoul(pair, NULL, 16);
    }
    return 0;
}

/* A string handle of the text: wide characters after a 32-bit length word, in one block. */
static int32_t newStringHandle(const char *text, wchar_t **handle)
{
    wchar_t *wide = toWide(text);
    uint32_t length;
    char *block;
    if (wide == NULL)
        return (int32_t)0x8007000E;
    length = (uint32_t)wcslen(wide);
    /* The length word comes first, then the text and its terminator. */
    block = malloc(sizeof(uint32_t) + (length + 1) * sizeof(wchar_t));
    if (block == NULL) {
        free(wide);
        return (int32_t)0x8007000E;
    }
    /* The length counts wide units without the terminator. */
    memcpy(block, &length, sizeof length);
    memcpy(block + sizeof(uint32_t), wide, (length + 1) * sizeof(wchar_t));
    free(wide);
    *handle = (wchar_t *)(block + sizeof(uint32_t));
    return 0;
}

ZUSYSAPI_EXPORT int32_t zusysItem_GetStringProperty(zusysItem *item, uint32_t id, wchar_t **value)
{
    int32_t result;
    Property *property = readable(item, id, &result);
    if (property == NULL || value == NULL)
        return property == NULL ? result : (int32_t)0x80004003;
    *value = NULL;
    /* An empty value succeeds with a null string, so callers must accept null. */
    if (property->value[0] == '\0')
        return 0;
    return newStringHandle(property->value, value);
}

/* ---- Device records, refresh and calibration ---------------------------------------------- */

static pthread_mutex_t logMutex = PTHREAD_MUTEX_INITIALIZER;
/* Each call appends "function argument\n". Once the buffer is full, snprintf truncates further
   entries and the log stops growing. */
static char callLog[8192];

static void logCall(const char *function, const char *argument)
{
    size_t used;
    pthread_mutex_lock(&logMutex);
    used = strlen(callLog);
    snprintf(callLog + used, sizeof callLog - used, "%s %s\n", function, argument ? argument : "");
    pthread_mutex_unlock(&logMutex);
}

/* Returns the buffer itself without taking logMutex, so its text can change while the caller reads
   it. */
ZUSYSAPI_EXPORT const char *zusysStandIn_CallLog(void) { return callLog; }

ZUSYSAPI_EXPORT void zusysStandIn_ClearCallLog(void)
{
    pthread_mutex_lock(&logMutex);
    callLog[0] = '\0';
    pthread_mutex_unlock(&logMutex);
}

static int32_t forcedResult(const char *variable)
{
    const char *text = getenv(variable);
    /* An unset variable and non-numeric text both give 0, which callers treat as no forced code. */
    return text != NULL ? (int32_t)strtoll(text, NULL, 0) : 0;
}

/* Wide text (UTF-16 units) to a narrow copy for the log; non-ASCII units become '?'. */
static void narrow(const wchar_t *wide, char *out, size_t size)
{
    size_t n = 0;
    /* Stops one short of size to keep the terminator. A character above the basic plane becomes
       two '?', one for each surrogate. */
    while (wide && *wide && n + 1 < size) {
        out[n++] = *wide < 0x80 ? (char)*wide : '?';
        ++wide;
    }
    out[n] = '\0';
}

ZUSYSAPI_EXPORT int32_t zusysItem_GetPropertyDouble(zusysItem *item, uint32_t id, double *value)
{
    int32_t result;
    Property *property = readable(item, id, &result);
    if (property == NULL || value == NULL)
        return property == NULL ? result : (int32_t)0x80004003;
    *value = strtod(property->value, NULL);
    return 0;
}

ZUSYSAPI_EXPORT int32_t zusysItem_GetPropertyI32x3(zusysItem *item, uint32_t id, int32_t values[3])
{
    int32_t result;
    Property *property = readable(item, id, &result);
    if (property == NULL || values == NULL)
        return property == NULL ? result : (int32_t)0x80004003;
    values[0] = values[1] = values[2] = 0;
    /* Needs three comma-separated integers such as "10,4,7". On failure, the values read before
       the mismatch stay set and the rest stay 0. */
    if (sscanf(property->value, "%d,%d,%d", &values[0], &values[1], &values[2]) != 3)
        return (int32_t)0x80070057;
    return 0;
}

ZUSYSAPI_EXPORT int32_t zusysItem_RefreshProperties(zusysItem *item, const uint32_t *ids, uint32_t count)
{
    char argument[32];
    if (item == NULL || (ids == NULL && count != 0))
        return (int32_t)0x80004003;
    /* Only the first id is logged, in hexadecimal, or 0 when count is 0. Stored properties are
       left unchanged. */
    snprintf(argument, sizeof argument, "0x%X", count ? ids[0] : 0u);
    logCall("RefreshProperties", argument);
    return forcedResult("ZUSYSAPI_REFRESH_RESULT");
}

ZUSYSAPI_EXPORT int32_t zusysFramework_GetDeviceByResourceName(zusysFramework *framework,
                                                               const wchar_t *resourceName, zusysItem **item)
{
    const char *path = getenv("ZUSYSAPI_DEVICES");
    char line[1024];
    char name[MAX_TEXT];
    FILE *file;
    int32_t forced;
    if (framework == NULL || resourceName == NULL || item == NULL)
        return (int32_t)0x80004003;
    *item = NULL;
    narrow(resourceName, name, sizeof name);
    logCall("GetDeviceByResourceName", name);
    /* The call is logged before the forced code is checked, so forced failures still appear in the
       log. */
    if ((forced = forcedResult("ZUSYSAPI_RECORD_RESULT")) != 0)
        return forced;
    file = path ? fopen(path, "r") : NULL;
    /* Scans the file afresh, ignoring any filter. The first line whose name equals the resource
       name exactly wins, and the caller owns its one reference. */
    while (file && *item == NULL && fgets(line, sizeof line, file)) {
        Object *device = parseDevice(line);
        wchar_t *wide;
        if (device == NULL)
            continue;
        wide = toWide(device->name);
        if (wide != NULL && wcscmp(wide, resourceName) == 0)
            *item = (zusysItem *)device;
        else
            zusysRelease(device);
        free(wide);
    }
    if (file)
        fclose(file);
    /* No match answers 1 with *item null. */
    return *item != NULL ? 0 : 1;
}

/* The only identifier QueryInterface accepts; any other is refused. */
static const uint8_t kCalibrationInterface[16] = {0xda, 0xa7, 0x1c, 0x12, 0x6b, 0x7a, 0xa5, 0x48,
                                                  0xb7, 0xdc, 0xd4, 0xac, 0xbc, 0x6a, 0xca, 0xc6};

ZUSYSAPI_EXPORT int32_t zusysFramework_QueryInterface(zusysFramework *framework, const uint8_t identifier[16],
                                                      void **object)
{
    int32_t forced;
    if (framework == NULL || identifier == NULL || object == NULL)
        return (int32_t)0x80004003;
    *object = NULL;
    logCall("QueryInterface", "");
    /* A forced code wins even over an unknown identifier. */
    if ((forced = forcedResult("ZUSYSAPI_QUERY_RESULT")) != 0)
        return forced;
    if (memcmp(identifier, kCalibrationInterface, 16) != 0)
        return (int32_t)0x80004002;
    *object = newObject(kFramework);
    return *object != NULL ? 0 : (int32_t)0x8007000E;
}

ZUSYSAPI_EXPORT int32_t zusysCalibration_SelfCalibrate(zusysCalibration *calibration,
                                                       const wchar_t *resourceName, wchar_t **answer)
{
    const char *text = getenv("ZUSYSAPI_SELFCAL_ANSWER");
    char name[MAX_TEXT];
    int32_t forced;
    if (calibration == NULL || resourceName == NULL || answer == NULL)
        return (int32_t)0x80004003;
    *answer = NULL;
    narrow(resourceName, name, sizeof name);
    logCall("SelfCalibrate", name);
    if ((forced = forcedResult("ZUSYSAPI_SELFCAL_RESULT")) != 0)
        return forced;
    /* The answer comes back in the string-handle layout of newStringHandle. */
    return newStringHandle(text != NULL ? text : "0", answer);
}

ZUSYSAPI_EXPORT int32_t zusysCalibration_SelfTest(zusysCalibration *calibration, const wchar_t *resourceName)
{
    char name[MAX_TEXT];
    if (calibration == NULL || resourceName == NULL)
        return (int32_t)0x80004003;
    narrow(resourceName, name, sizeof name);
    logCall("SelfTest", name);
    /* Answers 0 unless ZUSYSAPI_SELFTEST_RESULT forces another code. */
    return forcedResult("ZUSYSAPI_SELFTEST_RESULT");
}
