/* The wavex4410 IVI-C specific driver: the instrument's attributes and functions. Every function
 * returns an IVI status (0 success, negative error, positive warning) and leaves the explanation of
 * an error in the IVI engine's error information of the session. */
#ifndef WAVEX4410_H
#define WAVEX4410_H

#include "ivi.h"
#include "zu_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Attributes */

/* Functions */

/* Initialises the driver object of an IVI session that holds one (made when the session was
 * created) with the given FPGA bitfile path: opens the device session and registers the driver's
 * attributes. A session without a driver object gives 0xBFFA1190. Takes no session lock. The
 * ID-query flag is not used. */
ZU_EXPORT ViStatus wavex4410_IviInitWithExtensions(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset,
                                                   ViSession vi, ViConstString bitfilePath);

#ifdef __cplusplus
}
#endif

#endif
