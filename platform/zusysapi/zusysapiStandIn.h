/* What the tests may ask of the stand-in of the system-configuration framework. */
#ifndef ZUSYSAPI_STANDIN_H
#define ZUSYSAPI_STANDIN_H

#include "zusysapi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* How often a framework was instantiated in this process. */
ZUSYSAPI_EXPORT int32_t zusysStandIn_Instantiations(void);
/* Objects of this interface not yet released. */
ZUSYSAPI_EXPORT int32_t zusysStandIn_LiveObjects(void);
/* Calls of the device-record, refresh and calibration functions, in order, as lines
 * "<function> <argument>\n"; cleared by zusysStandIn_ClearCallLog. */
ZUSYSAPI_EXPORT const char *zusysStandIn_CallLog(void);
ZUSYSAPI_EXPORT void zusysStandIn_ClearCallLog(void);

#ifdef __cplusplus
}
#endif

#endif
