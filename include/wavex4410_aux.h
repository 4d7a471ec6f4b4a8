/* The auxiliary library of the wavex4410 driver: configuration import and export of the
 * driver's IVI sessions. Its only caller is the driver library, which calls it with the IVI
 * session handle; every function returns an IVI status (0 success, negative error, positive
 * warning) and leaves the explanation of an error in the IVI engine's error information of the
 * session (of session 0 where a function says so). */
#ifndef WAVEX4410_AUX_H
#define WAVEX4410_AUX_H

#include <stdint.h>

#include "zu_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Builds and registers the auxiliary session of the IVI session vi from its engine attributes
 * (resource name, product code, message language and options). A handle that has a session
 * keeps it. Failures are recorded for session 0. */
ZU_EXPORT int32_t wavex4410_aux_Initialize(uint32_t vi);

/* Removes the auxiliary session of vi; an unknown handle gives 0xBFFA1190, recorded for
 * session 0. */
ZU_EXPORT int32_t wavex4410_aux_Close(uint32_t vi);

#ifdef __cplusplus
}
#endif

#endif
