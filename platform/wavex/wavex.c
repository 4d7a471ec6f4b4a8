/* Stand-in for the general digitizer driver library: every function of its interface by name.
 * The remote-session functions log their calls and answer the results a test sets; the
 * functions that auto setup calls reach the driver library of the process. */
#define _GNU_SOURCE
#include "wavex.h"

#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>

/* Each enumerator indexes both kNames and results, and kFunctions, as the last enumerator, counts
   the functions and sizes both arrays. */
enum { kAllocate, kFree, kRevoke, kFunctions };

/* Each entry must equal its exported function's name exactly. wavexStandIn_SetResult matches these
   strings with strcmp, and logCall writes them as the first word of each log line. */
static const char *const kNames[kFunctions] = {"wavex_AllocateServer", "wavex_FreeServer", "wavex_RevokeControl"};

/* One lock covers both results and callLog. Each call therefore appends its line and reads its
   answer as one step, and wavexStandIn_Reset cannot clear the log between the two. */
static pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
/* Zero at load and after wavexStandIn_Reset, so each of the three functions answers 0 until
   wavexStandIn_SetResult gives it another value. */
static int32_t results[kFunctions];
/* NUL-terminated text that logCall only appends to. wavexStandIn_Reset empties it by clearing the
   first byte. */
static char callLog[8192];

/* Finds the end of the log with strlen, appends "<name> <arguments>\n" there, and returns the
   answer set for that function. For example, after "wavex_FreeServer 7\n", used is 19 and the next
   line starts at offset 19. */
static int32_t logCall(int function, const char *arguments)
{
    int32_t result;
    size_t used;
    pthread_mutex_lock(&mutex);
    used = strlen(callLog);
    /* The write is bounded by the space left in the buffer. Once the buffer is nearly full, later
       lines are cut short or add nothing, but the stored result is still returned. */
    snprintf(callLog + used, sizeof callLog - used, "%s %s\n", kNames[function], arguments);
    /* The answer is read while the lock is still held, so it matches the state at the moment the
       call was logged. */
    result = results[function];
    pthread_mutex_unlock(&mutex);
    return result;
}

/* Logs the resource name and session number, then answers what the test set for
   wavex_AllocateServer. A null name is logged as "(null)" so the line keeps its two fields. */
WAVEX_EXPORT int32_t wavex_AllocateServer(const char *resourceName, uint32_t vi)
{
    /* A resource name longer than about 290 characters is cut short in the log line; the call
       still proceeds. */
    char arguments[300];
    snprintf(arguments, sizeof arguments, "%s %u", resourceName ? resourceName : "(null)", vi);
    return logCall(kAllocate, arguments);
}

/* Logs only the session number and returns the answer set for wavex_FreeServer. */
WAVEX_EXPORT int32_t wavex_FreeServer(uint32_t vi)
{
    char arguments[32];
    snprintf(arguments, sizeof arguments, "%u", vi);
    return logCall(kFree, arguments);
}

/* Logs the session and the reserved value, with reserved printed signed. When revoked is given, it
   is always set to 0, whatever answer the test set. */
WAVEX_EXPORT int32_t wavex_RevokeControl(uint32_t vi, uint16_t *revoked, int32_t reserved)
{
    char arguments[64];
    snprintf(arguments, sizeof arguments, "%u %d", vi, reserved);
    /* A null revoked pointer is accepted, and only the log line and answer are produced. */
    if (revoked)
        *revoked = 0;
    return logCall(kRevoke, arguments);
}

/* The functions auto setup calls forward to the driver library's function of the same name with
 * the prefix "wavex4410_", found among the process's loaded symbols at the first call; without
 * the driver they answer "function not supported". Where the driver's function takes a group of
 * floating parameters, the group comes after the others (the edge trigger's level, holdoff and
 * delay); the other functions take the same parameters in the same order. */
static const int32_t kNotSupported = (int32_t)0xBFFA0011u;

/* Resolves the driver's function once per caller. It strips the six-character "wavex_" prefix and
   adds "wavex4410_", so "wavex_Abort" becomes "wavex4410_Abort". The name is then looked up in the
   global symbol scope of every object already loaded. */
static void *driverFunction(const char *name, void **cache)
{
    /* This acquire load pairs with the release store below. A thread that sees a non-null pointer
       therefore sees a fully stored value. Two threads making the first call at once may both look
       the symbol up, and both store the same result. */
    void *function = __atomic_load_n(cache, __ATOMIC_ACQUIRE);
    if (function == NULL) {
        char driverName[128];
        /* The name is assumed to start with "wavex_", because six characters are skipped without
           checking. Names that would exceed 127 characters are cut short. */
        snprintf(driverName, sizeof driverName, "wavex4410_%s", name + strlen("wavex_"));
        /* RTLD_DEFAULT is declared under _GNU_SOURCE. It searches the process's global scope
           rather than one library handle, so the driver must already be loaded with global
           visibility. */
        function = dlsym(RTLD_DEFAULT, driverName);
        /* When the symbol is absent, NULL is stored, and NULL also means "not yet looked up".
           Every later call repeats the lookup, so a driver loaded afterwards is still found. */
        __atomic_store_n(cache, function, __ATOMIC_RELEASE);
    }
    return function;
}

/* Defines an exported function with the public parameter list. It casts the resolved symbol to a
   pointer type built from driverParameters and calls it with driverArguments. Each expansion gets
   its own static cache, and #name gives driverFunction the exported name to translate. */
#define FORWARD(name, parameters, driverParameters, driverArguments)                \
    WAVEX_EXPORT int32_t name parameters                                          \
    {                                                                             \
        typedef int32_t(*Driver) driverParameters;                                \
        static void *cache;                                                       \
        Driver driver = (Driver)driverFunction(#name, &cache);                    \
        return driver != NULL ? driver driverArguments : kNotSupported;           \
    }

/* Used where the driver takes exactly the public parameters, so one list serves as both the
   signature and the cast type. */
#define SAME_ORDER(name, parameters, arguments) FORWARD(name, parameters, parameters, arguments)

/* Each entry below passes its arguments through unchanged, except the edge trigger. For that one,
   the public (vi, source, level, slope, coupling, holdoff, delay) becomes the driver call (vi,
   source, slope, coupling, level, holdoff, delay). */
SAME_ORDER(wavex_ConfigureVertical,
           (uint32_t vi, const char *channelList, double range, double offset, int32_t coupling, double probeAttenuation,
            uint16_t enabled),
           (vi, channelList, range, offset, coupling, probeAttenuation, enabled))
SAME_ORDER(wavex_ConfigureHorizontalTiming,
           (uint32_t vi, double minSampleRate, int32_t minNumPts, double refPosition, int32_t numRecords,
            uint16_t enforceRealtime),
           (vi, minSampleRate, minNumPts, refPosition, numRecords, enforceRealtime))
SAME_ORDER(wavex_ConfigureClock,
           (uint32_t vi, const char *inputClockSource, const char *outputClockSource, const char *clockSyncPulseSource,
            uint16_t masterEnabled),
           (vi, inputClockSource, outputClockSource, clockSyncPulseSource, masterEnabled))
FORWARD(wavex_ConfigureTriggerEdge,
        (uint32_t vi, const char *source, double level, int32_t slope, int32_t triggerCoupling, double holdoff,
         double delay),
        (uint32_t vi, const char *source, int32_t slope, int32_t triggerCoupling, double level, double holdoff,
         double delay),
        (vi, source, slope, triggerCoupling, level, holdoff, delay))
SAME_ORDER(wavex_SendSoftwareTriggerEdge, (uint32_t vi, int32_t whichTrigger), (vi, whichTrigger))
SAME_ORDER(wavex_ConfigureTriggerImmediate, (uint32_t vi), (vi))
SAME_ORDER(wavex_ConfigureAcquisition, (uint32_t vi, int32_t acquisitionType), (vi, acquisitionType))
SAME_ORDER(wavex_InitiateAcquisition, (uint32_t vi), (vi))
SAME_ORDER(wavex_Abort, (uint32_t vi), (vi))
SAME_ORDER(wavex_AcquisitionStatus, (uint32_t vi, int32_t *status), (vi, status))
SAME_ORDER(wavex_ClearWaveformProcessing, (uint32_t vi, const char *channelList), (vi, channelList))
SAME_ORDER(wavex_ClearWaveformMeasurementStats, (uint32_t vi, const char *channelList, int32_t measurement),
           (vi, channelList, measurement))
SAME_ORDER(wavex_FetchMeasurement,
           (uint32_t vi, const char *channelList, double timeout, int32_t measurement, double *result),
           (vi, channelList, timeout, measurement, result))
SAME_ORDER(wavex_GetChannelName, (uint32_t vi, int32_t index, int32_t bufferSize, char *name),
           (vi, index, bufferSize, name))
SAME_ORDER(wavex_LockSession, (uint32_t vi, uint16_t *callerHasLock), (vi, callerHasLock))
SAME_ORDER(wavex_UnlockSession, (uint32_t vi, uint16_t *callerHasLock), (vi, callerHasLock))
SAME_ORDER(wavex_ResetAttribute, (uint32_t vi, const char *channel, int32_t attributeId), (vi, channel, attributeId))
SAME_ORDER(wavex_GetAttributeViInt32, (uint32_t vi, const char *channel, int32_t attributeId, int32_t *value),
           (vi, channel, attributeId, value))
SAME_ORDER(wavex_SetAttributeViInt32, (uint32_t vi, const char *channel, int32_t attributeId, int32_t value),
           (vi, channel, attributeId, value))
SAME_ORDER(wavex_GetAttributeViInt64, (uint32_t vi, const char *channel, int32_t attributeId, int64_t *value),
           (vi, channel, attributeId, value))
SAME_ORDER(wavex_SetAttributeViInt64, (uint32_t vi, const char *channel, int32_t attributeId, int64_t value),
           (vi, channel, attributeId, value))
SAME_ORDER(wavex_GetAttributeViReal64, (uint32_t vi, const char *channel, int32_t attributeId, double *value),
           (vi, channel, attributeId, value))
SAME_ORDER(wavex_SetAttributeViReal64, (uint32_t vi, const char *channel, int32_t attributeId, double value),
           (vi, channel, attributeId, value))
SAME_ORDER(wavex_SetAttributeViString, (uint32_t vi, const char *channel, int32_t attributeId, const char *value),
           (vi, channel, attributeId, value))
SAME_ORDER(wavex_GetAttributeViBoolean, (uint32_t vi, const char *channel, int32_t attributeId, uint16_t *value),
           (vi, channel, attributeId, value))
SAME_ORDER(wavex_SetAttributeViBoolean, (uint32_t vi, const char *channel, int32_t attributeId, uint16_t value),
           (vi, channel, attributeId, value))
SAME_ORDER(wavex_AttributeWasSetByUser,
           (uint32_t vi, const char *channel, int32_t attributeId, uint16_t *wasSetByUser),
           (vi, channel, attributeId, wasSetByUser))
SAME_ORDER(wavex_GetAttributeWithOptionsViReal64,
           (uint32_t vi, const char *channel, int32_t attributeId, uint32_t options, double *value),
           (vi, channel, attributeId, options, value))

/* The rest of the general driver's interface, which nothing here serves. */
#define NOT_SUPPORTED(name)                                                         \
    WAVEX_EXPORT int32_t name(uint32_t vi)                                         \
    {                                                                               \
        (void)vi;                                                                   \
        return kNotSupported;                                                       \
    }

NOT_SUPPORTED(wavex_init)
NOT_SUPPORTED(wavex_InitWithOptions)
NOT_SUPPORTED(wavex_close)
NOT_SUPPORTED(wavex_AutoSetup)
NOT_SUPPORTED(wavex_ConfigureChanCharacteristics)
NOT_SUPPORTED(wavex_ExportSignal)
NOT_SUPPORTED(wavex_AdjustSampleClockRelativeDelay)
#ifndef WAVEX_STANDIN_WITHOUT_ONE_NAME
NOT_SUPPORTED(wavex_ConfigureTriggerGlitch)
#endif
NOT_SUPPORTED(wavex_ConfigureTriggerHysteresis)
NOT_SUPPORTED(wavex_ConfigureTriggerWindow)
NOT_SUPPORTED(wavex_ConfigureTriggerSoftware)
NOT_SUPPORTED(wavex_ConfigureTriggerRunt)
NOT_SUPPORTED(wavex_ConfigureTriggerDigital)
NOT_SUPPORTED(wavex_ConfigureTriggerVideo)
NOT_SUPPORTED(wavex_ConfigureTriggerWidth)
NOT_SUPPORTED(wavex_ConfigureEqualizationFilterCoefficients)
NOT_SUPPORTED(wavex_GetEqualizationFilterCoefficients)
NOT_SUPPORTED(wavex_GetFrequencyResponse)
NOT_SUPPORTED(wavex_Commit)
NOT_SUPPORTED(wavex_Read)
NOT_SUPPORTED(wavex_Fetch)
NOT_SUPPORTED(wavex_FetchBinary8)
NOT_SUPPORTED(wavex_FetchBinary16)
NOT_SUPPORTED(wavex_FetchBinary32)
NOT_SUPPORTED(wavex_FetchComplex)
NOT_SUPPORTED(wavex_FetchComplexBinary16)
NOT_SUPPORTED(wavex_ActualNumWfms)
NOT_SUPPORTED(wavex_ActualMeasWfmSize)
NOT_SUPPORTED(wavex_ActualRecordLength)
NOT_SUPPORTED(wavex_SampleRate)
NOT_SUPPORTED(wavex_SampleMode)
NOT_SUPPORTED(wavex_AddWaveformProcessing)
NOT_SUPPORTED(wavex_ReadMeasurement)
NOT_SUPPORTED(wavex_FetchMeasurementStats)
NOT_SUPPORTED(wavex_FetchArrayMeasurement)
NOT_SUPPORTED(wavex_reset)
NOT_SUPPORTED(wavex_self_test)
NOT_SUPPORTED(wavex_Disable)
NOT_SUPPORTED(wavex_ResetDevice)
NOT_SUPPORTED(wavex_CalSelfCalibrate)
NOT_SUPPORTED(wavex_revision_query)
NOT_SUPPORTED(wavex_ProbeCompensationSignalStart)
NOT_SUPPORTED(wavex_ProbeCompensationSignalStop)
NOT_SUPPORTED(wavex_SkeilonSignalStart)
NOT_SUPPORTED(wavex_SkeilonSignalStop)
NOT_SUPPORTED(wavex_IsDeviceReady)
NOT_SUPPORTED(wavex_GetChannelNameFromString)
NOT_SUPPORTED(wavex_errorHandler)
NOT_SUPPORTED(wavex_GetError)
NOT_SUPPORTED(wavex_GetErrorMessage)
NOT_SUPPORTED(wavex_ResetAllAttributes)
NOT_SUPPORTED(wavex_CheckAttributeViInt32)
NOT_SUPPORTED(wavex_CheckAttributeViInt64)
NOT_SUPPORTED(wavex_CheckAttributeViReal64)
NOT_SUPPORTED(wavex_GetAttributeViString)
NOT_SUPPORTED(wavex_CheckAttributeViString)
NOT_SUPPORTED(wavex_GetAttributeViSession)
NOT_SUPPORTED(wavex_SetAttributeViSession)
NOT_SUPPORTED(wavex_CheckAttributeViSession)
NOT_SUPPORTED(wavex_CheckAttributeViBoolean)
NOT_SUPPORTED(wavex_ImportAttributeConfigurationBuffer)
NOT_SUPPORTED(wavex_ExportAttributeConfigurationBuffer)
NOT_SUPPORTED(wavex_ImportAttributeConfigurationFile)
NOT_SUPPORTED(wavex_ExportAttributeConfigurationFile)
NOT_SUPPORTED(wavex_GetScalingCoefficients)
NOT_SUPPORTED(wavex_GetNormalizationCoefficients)
NOT_SUPPORTED(wavex_GetStreamEndpointHandle)
NOT_SUPPORTED(wavex_ConfigureNumberOfSamples)
NOT_SUPPORTED(wavex_ConfigureNumberOfRecords)
NOT_SUPPORTED(wavex_ConfigureSampleRate)
NOT_SUPPORTED(wavex_WriteSerial)
NOT_SUPPORTED(wavex_ReadSerial)
NOT_SUPPORTED(wavex_ReadEeprom)
NOT_SUPPORTED(wavex_WriteEeprom)
NOT_SUPPORTED(wavex_ReadTAVOEeprom)
NOT_SUPPORTED(wavex_WriteTAVOEeprom)
NOT_SUPPORTED(wavex_GetEepromMap)
NOT_SUPPORTED(wavex_SetEepromMapValue)
NOT_SUPPORTED(wavex_GetEepromMapValue)
NOT_SUPPORTED(wavex_GetEepromMapName)
NOT_SUPPORTED(wavex_FlushEepromMap)
NOT_SUPPORTED(wavex_GetNumberOfEepromFields)
NOT_SUPPORTED(wavex_GetConfiguredEepromFields)
NOT_SUPPORTED(wavex_ConfigureMemory)
NOT_SUPPORTED(wavex_MemoryFetch)
NOT_SUPPORTED(wavex_DownloadWave)
NOT_SUPPORTED(wavex_GetStartTimestampInformation)
NOT_SUPPORTED(wavex_ParseNumberOfChannels)
NOT_SUPPORTED(wavex_DigitalPotControl)
NOT_SUPPORTED(wavex_GetElaborationString)
NOT_SUPPORTED(wavex_PokeSATCR)
NOT_SUPPORTED(wavex_CreateConfigurationList)
NOT_SUPPORTED(wavex_CreateConfigurationListStep)
NOT_SUPPORTED(wavex_DeleteConfigurationList)
NOT_SUPPORTED(wavex_CommitFetch)
NOT_SUPPORTED(wavex_FetchNL)
NOT_SUPPORTED(wavex_getRefTrigMasterTSCorrection)
NOT_SUPPORTED(wavex_adjustRefTrigTS)
NOT_SUPPORTED(wavex_SetAttributeViReal64Array)
NOT_SUPPORTED(wavex_CancelFetch)
NOT_SUPPORTED(wavex_GetAttributeWithOptionsViInt32)
NOT_SUPPORTED(wavex_GetAttributeWithOptionsViInt64)
NOT_SUPPORTED(wavex_GetAttributeWithOptionsViString)
NOT_SUPPORTED(wavex_GetAttributeWithOptionsViSession)
NOT_SUPPORTED(wavex_GetAttributeWithOptionsViBoolean)
NOT_SUPPORTED(wavex_Uncommit)
NOT_SUPPORTED(wavex_GetSessionState)
NOT_SUPPORTED(wavex_DisableParentSessionAutoClose)
NOT_SUPPORTED(wavex_SetRuntimeEnvironment)
NOT_SUPPORTED(wavex_WiroInit)
NOT_SUPPORTED(wavex_WiroInitWithOptions)
NOT_SUPPORTED(wavex_WiroIsDeviceReady)
NOT_SUPPORTED(wavex_WiroIsDeviceReserved)
NOT_SUPPORTED(wavex_WiroClose)
NOT_SUPPORTED(wavex_WiroCalStart)
NOT_SUPPORTED(wavex_WiroGetError)
NOT_SUPPORTED(wavex_WiroGetErrorMessage)
NOT_SUPPORTED(wavex_WiroGenericFetchSelfAlloc)
NOT_SUPPORTED(wavex_WiroGenericFetchWDT)
NOT_SUPPORTED(wavex_WiroGenericFetchWDT_TS)
NOT_SUPPORTED(wavex_WiroGenericReadWDT)
NOT_SUPPORTED(wavex_WiroGenericReadWDT_TS)
NOT_SUPPORTED(wavex_WiroGenericMultiFetchWDT)
NOT_SUPPORTED(wavex_WiroGenericMultiFetchWDT_TS)
NOT_SUPPORTED(wavex_WiroGenericMultiReadWDT)
NOT_SUPPORTED(wavex_WiroGenericMultiReadWDT_TS)
NOT_SUPPORTED(wavex_WiroGenericFetch)
NOT_SUPPORTED(wavex_WiroGenericFetchCluster)
NOT_SUPPORTED(wavex_WiroGenericMultiFetch)
NOT_SUPPORTED(wavex_WiroGenericMultiFetchSelfAlloc)
NOT_SUPPORTED(wavex_WiroGenericMultiFetchCluster)
NOT_SUPPORTED(wavex_WiroGenericRead)
NOT_SUPPORTED(wavex_WiroGenericReadCluster)
NOT_SUPPORTED(wavex_WiroGenericMultiRead)
NOT_SUPPORTED(wavex_WiroGenericMultiReadCluster)
NOT_SUPPORTED(wavex_WiroSingleReadMeasurement)
NOT_SUPPORTED(wavex_WiroSingleFetchMeasurement)
NOT_SUPPORTED(wavex_WiroSingleFetchMeasurementStats)
NOT_SUPPORTED(wavex_WiroGenericMultiFetchArrayMeasurement)
NOT_SUPPORTED(wavex_WiroGenericFetchArrayMeasurement)
NOT_SUPPORTED(wavex_WiroDirectDMAFetchBinary)
NOT_SUPPORTED(wavex_WiroDirectDMAMultiFetchBinary)
NOT_SUPPORTED(wavex_WiroGenericFetchWDT_Info)
NOT_SUPPORTED(wavex_WiroGenericMultiFetchWDT_Info)
NOT_SUPPORTED(wavex_WiroGenericMultiFetchSelfAlloc3D)
NOT_SUPPORTED(wavex_WiroInitializeForGrpcSession)
NOT_SUPPORTED(wavex_WiroAttachGrpcSession)
NOT_SUPPORTED(wavex_WiroDetachGrpcSession)
NOT_SUPPORTED(wavex_RequestPrivilege)
NOT_SUPPORTED(InitializeSessionForServer)
NOT_SUPPORTED(ReleaseSessionForServer)
NOT_SUPPORTED(wavex_CachedFetch)
NOT_SUPPORTED(wavex_GetAttributeFlags)
NOT_SUPPORTED(wavex_SaveAttributes)
NOT_SUPPORTED(wavex_RestoreAttributes)
NOT_SUPPORTED(wavex_GetOpenSessionsInformation)

WAVEX_EXPORT void wavexStandIn_SetResult(const char *function, int32_t result)
{
    /* Scans every name, so a null or unknown function name matches nothing and leaves all answers
       unchanged. */
    int i;
    pthread_mutex_lock(&mutex);
    /* Only the three logged functions have settable answers. A name of any forwarding or
       unsupported function is silently ignored. */
    for (i = 0; i < kFunctions; ++i)
        if (function && strcmp(function, kNames[i]) == 0)
            results[i] = result;
    /* Unlocked after the scan, so logCall never sees a result written halfway. */
    pthread_mutex_unlock(&mutex);
}

/* Returns the live buffer itself. Its text grows as calls append lines and empties on
   wavexStandIn_Reset. */
WAVEX_EXPORT const char *wavexStandIn_CallLog(void) { return callLog; }

/* Returns all three answers to 0 and empties the log in one locked step. */
WAVEX_EXPORT void wavexStandIn_Reset(void)
{
    pthread_mutex_lock(&mutex);
    /* Zeroing the whole array clears every function's answer at once. */
    memset(results, 0, sizeof results);
    /* Clearing the first byte is enough, because logCall finds the end with strlen and the next
       line overwrites from offset 0. */
    callLog[0] = '\0';
    pthread_mutex_unlock(&mutex);
}
