/* Stand-in for the general digitizer driver library (libwavex.so). Declared here: the functions
 * the driver library binds at a real session open for the remote-session hook, and the test
 * controls. The library exports every name of the general driver's interface
 * (tests/platform/wavex/WavexNames.txt); those auto setup calls reach the driver library loaded in
 * the process, the others answer 0xBFFA0011. */
#ifndef WAVEX_STANDIN_H
#define WAVEX_STANDIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define WAVEX_EXPORT __attribute__((visibility("default")))

/* Allocates a remote-control server for the session's resource. */
WAVEX_EXPORT int32_t wavex_AllocateServer(const char *resourceName, uint32_t vi);
WAVEX_EXPORT int32_t wavex_FreeServer(uint32_t vi);
/* Takes remote control back from a client; *revoked tells whether one held it. */
WAVEX_EXPORT int32_t wavex_RevokeControl(uint32_t vi, uint16_t *revoked, int32_t reserved);

/* Test controls: the answer of a function by name (0 until set), and the log of the calls, one
 * line "<function> <arguments>" each. */
WAVEX_EXPORT void wavexStandIn_SetResult(const char *function, int32_t result);
WAVEX_EXPORT const char *wavexStandIn_CallLog(void);
WAVEX_EXPORT void wavexStandIn_Reset(void);

#ifdef __cplusplus
}
#endif

#endif
