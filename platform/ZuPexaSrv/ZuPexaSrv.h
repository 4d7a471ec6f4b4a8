/* The board server library (libZuPexaSrv) as the device API calls it. */
#ifndef ZUPEXASRV_H
#define ZUPEXASRV_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A 32-bit attribute of the device; a negative *status is an error, positive a warning. The
 * device handle is an FPGA session handle with bits 12 to 15 cleared. */
__attribute__((visibility("default"))) uint32_t ZuPexaSrv_device_get32(uint32_t device, uint32_t attribute,
                                                                       int32_t* status);

#ifdef __cplusplus
}
#endif

#endif
