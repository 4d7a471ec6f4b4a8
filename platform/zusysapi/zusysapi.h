/* The system-configuration framework as the driver library calls it: a framework object that
 * searches the hardware of the local machine through a filter and returns an enumerator of
 * items, whose properties are read by id. Every call returns a 32-bit status, negative on
 * failure. Objects are reference counted (zusysAddRef, zusysRelease).
 *
 * A string property is returned as a handle: a pointer to NUL-terminated wide characters
 * preceded in memory by a 32-bit length word; the caller frees the block that starts at the
 * length word with free(). An empty string is a null handle. */
#ifndef ZUSYSAPI_H
#define ZUSYSAPI_H

#include <stdint.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZUSYSAPI_EXPORT __attribute__((visibility("default")))

typedef struct zusysFramework zusysFramework;
typedef struct zusysFilter zusysFilter;
typedef struct zusysEnumerator zusysEnumerator;
typedef struct zusysItem zusysItem;

/* The item lacks the property. */
#define ZUSYS_ERR_PROPERTY_NOT_FOUND ((int32_t)0x80040371)
/* No unique device matches the search. */
#define ZUSYS_ERR_NOT_UNIQUE ((int32_t)0x80040375)

/* 0 and a framework holding one reference for the caller. */
ZUSYSAPI_EXPORT int32_t zusysInstantiateFramework3(int32_t major, int32_t minor, int32_t flags,
                                                   const wchar_t *driverNames, zusysFramework **framework);

/* Reference counting of every object of this interface; the count after the call. */
ZUSYSAPI_EXPORT uint32_t zusysAddRef(void *object);
ZUSYSAPI_EXPORT uint32_t zusysRelease(void *object);

ZUSYSAPI_EXPORT int32_t zusysFramework_CreateFilter(zusysFramework *framework, zusysFilter **filter);
ZUSYSAPI_EXPORT int32_t zusysFilter_SetStringProperty(zusysFilter *filter, uint32_t id, const wchar_t *value);
/* Searches "//<host>/<drivers>"; 1 and no enumerator when nothing matches. */
ZUSYSAPI_EXPORT int32_t zusysFramework_FindHardware(zusysFramework *framework, const wchar_t *location,
                                                    int32_t mode, zusysFilter *filter,
                                                    zusysEnumerator **enumerator);
/* 0 while items are delivered (fetched tells how many), 1 at the end. */
ZUSYSAPI_EXPORT int32_t zusysEnumerator_Next(zusysEnumerator *enumerator, uint32_t count, zusysItem **items,
                                             uint32_t *fetched);

ZUSYSAPI_EXPORT int32_t zusysItem_GetBoolProperty(zusysItem *item, uint32_t id, int32_t *value);
/* The first kind answers 1 on success, the second kind 0; both ZUSYS_ERR_PROPERTY_NOT_FOUND. */
ZUSYSAPI_EXPORT int32_t zusysItem_GetPropertyIndexed(zusysItem *item, uint32_t id, int32_t *value);
ZUSYSAPI_EXPORT int32_t zusysItem_GetPropertyI32(zusysItem *item, uint32_t id, int32_t *value);
ZUSYSAPI_EXPORT int32_t zusysItem_GetPropertyBytes16(zusysItem *item, uint32_t id, uint8_t value[16]);
ZUSYSAPI_EXPORT int32_t zusysItem_GetStringProperty(zusysItem *item, uint32_t id, wchar_t **value);
ZUSYSAPI_EXPORT int32_t zusysItem_GetPropertyDouble(zusysItem *item, uint32_t id, double *value);
/* A date as year, month and day. */
ZUSYSAPI_EXPORT int32_t zusysItem_GetPropertyI32x3(zusysItem *item, uint32_t id, int32_t values[3]);
/* Asks the framework to read the listed properties of the item again. */
ZUSYSAPI_EXPORT int32_t zusysItem_RefreshProperties(zusysItem *item, const uint32_t *ids, uint32_t count);

/* The device record whose resource name (under any expert) is the given one; 1 and no item when
 * no device has it. */
ZUSYSAPI_EXPORT int32_t zusysFramework_GetDeviceByResourceName(zusysFramework *framework,
                                                               const wchar_t *resourceName, zusysItem **item);

/* The calibration interface of the framework, asked for by its 16-byte identifier. */
typedef struct zusysCalibration zusysCalibration;
ZUSYSAPI_EXPORT int32_t zusysFramework_QueryInterface(zusysFramework *framework, const uint8_t identifier[16],
                                                      void **object);
/* Self calibration of the device; the answer is a text that may carry a result code ("%d" or
 * "<name>: %d"), freed by the caller as a string property. */
ZUSYSAPI_EXPORT int32_t zusysCalibration_SelfCalibrate(zusysCalibration *calibration,
                                                       const wchar_t *resourceName, wchar_t **answer);
ZUSYSAPI_EXPORT int32_t zusysCalibration_SelfTest(zusysCalibration *calibration, const wchar_t *resourceName);

#ifdef __cplusplus
}
#endif

#endif
