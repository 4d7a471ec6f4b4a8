/* Stand-in for the general digitizer driver library: logs the calls and answers the results a
 * test sets. */
#include "wavex.h"

#include <pthread.h>
#include <stdio.h>
#include <string.h>

enum { kAllocate, kFree, kRevoke, kFunctions };

static const char *const kNames[kFunctions] = {"wavex_AllocateServer", "wavex_FreeServer", "wavex_RevokeControl"};

static pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
static int32_t results[kFunctions];
static char callLog[8192];

static int32_t logCall(int function, const char *arguments)
{
    int32_t result;
    size_t used;
    pthread_mutex_lock(&mutex);
    used = strlen(callLog);
    snprintf(callLog + used, sizeof callLog - used, "%s %s\n", kNames[function], arguments);
    result = results[function];
    pthread_mutex_unlock(&mutex);
    return result;
}

WAVEX_EXPORT int32_t wavex_AllocateServer(const char *resourceName, uint32_t vi)
{
    char arguments[300];
    snprintf(arguments, sizeof arguments, "%s %u", resourceName ? resourceName : "(null)", vi);
    return logCall(kAllocate, arguments);
}

WAVEX_EXPORT int32_t wavex_FreeServer(uint32_t vi)
{
    char arguments[32];
    snprintf(arguments, sizeof arguments, "%u", vi);
    return logCall(kFree, arguments);
}

WAVEX_EXPORT int32_t wavex_RevokeControl(uint32_t vi, uint16_t *revoked, int32_t reserved)
{
    char arguments[64];
    snprintf(arguments, sizeof arguments, "%u %d", vi, reserved);
    if (revoked)
        *revoked = 0;
    return logCall(kRevoke, arguments);
}

WAVEX_EXPORT void wavexStandIn_SetResult(const char *function, int32_t result)
{
    int i;
    pthread_mutex_lock(&mutex);
    for (i = 0; i < kFunctions; ++i)
        if (function && strcmp(function, kNames[i]) == 0)
            results[i] = result;
    pthread_mutex_unlock(&mutex);
}

WAVEX_EXPORT const char *wavexStandIn_CallLog(void) { return callLog; }

WAVEX_EXPORT void wavexStandIn_Reset(void)
{
    pthread_mutex_lock(&mutex);
    memset(results, 0, sizeof results);
    callLog[0] = '\0';
    pthread_mutex_unlock(&mutex);
}
