/* The wavex4410 IVI-C specific driver: the instrument's attributes and functions. Every function
 * returns an IVI status (0 success, negative error, positive warning) and leaves the explanation of
 * an error in the IVI engine's error information of the session. */
#ifndef WAVEX4410_H
#define WAVEX4410_H

#include <stdint.h>

#include "ivi.h"
#include "zu_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Attributes */

/* Functions */

/* Attribute access. Each function locks the session, finds its driver object (none: 0xBFFA1190)
 * and runs the operation; the result is the first error, else the first warning. */
ZU_EXPORT ViStatus wavex4410_GetAttributeViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                 ViInt32* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeViInt64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                 ViInt64* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                  ViReal64* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeViString(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                  ViInt32 bufferSize, ViChar value[]);
ZU_EXPORT ViStatus wavex4410_GetAttributeViBoolean(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                   ViBoolean* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeViSession(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                   ViSession* value);
ZU_EXPORT ViStatus wavex4410_SetAttributeViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                 ViInt32 value);
ZU_EXPORT ViStatus wavex4410_SetAttributeViInt64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                 ViInt64 value);
ZU_EXPORT ViStatus wavex4410_SetAttributeViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                  ViReal64 value);
ZU_EXPORT ViStatus wavex4410_SetAttributeViString(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                  ViConstString value);
ZU_EXPORT ViStatus wavex4410_SetAttributeViBoolean(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                   ViBoolean value);
ZU_EXPORT ViStatus wavex4410_SetAttributeViSession(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                   ViSession value);
/* Not supported (0xBFFA0011). */
ZU_EXPORT ViStatus wavex4410_SetAttributeViReal64Array(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                       ViInt32 count, const ViReal64 values[]);
ZU_EXPORT ViStatus wavex4410_CheckAttributeViInt32(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                   ViInt32 value);
ZU_EXPORT ViStatus wavex4410_CheckAttributeViInt64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                   ViInt64 value);
ZU_EXPORT ViStatus wavex4410_CheckAttributeViReal64(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                    ViReal64 value);
ZU_EXPORT ViStatus wavex4410_CheckAttributeViString(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                    ViConstString value);
ZU_EXPORT ViStatus wavex4410_CheckAttributeViBoolean(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                     ViBoolean value);
ZU_EXPORT ViStatus wavex4410_CheckAttributeViSession(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                     ViSession value);
/* Option word 1 asks for the desired value of the attribute instead of the device's. */
ZU_EXPORT ViStatus wavex4410_GetAttributeWithOptionsViInt32(ViSession vi, ViConstString channelName,
                                                            ViAttr attributeId, ViUInt32 options, ViInt32* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeWithOptionsViInt64(ViSession vi, ViConstString channelName,
                                                            ViAttr attributeId, ViUInt32 options, ViInt64* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeWithOptionsViReal64(ViSession vi, ViConstString channelName,
                                                             ViAttr attributeId, ViUInt32 options, ViReal64* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeWithOptionsViString(ViSession vi, ViConstString channelName,
                                                             ViAttr attributeId, ViUInt32 options, ViInt32 bufferSize,
                                                             ViChar value[]);
ZU_EXPORT ViStatus wavex4410_GetAttributeWithOptionsViBoolean(ViSession vi, ViConstString channelName,
                                                              ViAttr attributeId, ViUInt32 options, ViBoolean* value);
ZU_EXPORT ViStatus wavex4410_GetAttributeWithOptionsViSession(ViSession vi, ViConstString channelName,
                                                              ViAttr attributeId, ViUInt32 options, ViSession* value);
ZU_EXPORT ViStatus wavex4410_ResetAttribute(ViSession vi, ViConstString channelName, ViAttr attributeId);
ZU_EXPORT ViStatus wavex4410_ResetAllAttributes(ViSession vi);
ZU_EXPORT ViStatus wavex4410_ExportAttributes(ViSession vi);
ZU_EXPORT ViStatus wavex4410_ImportAttributes(ViSession vi);
/* Whether the user set the attribute; a null output gives 0xBFFA000F. */
ZU_EXPORT ViStatus wavex4410_AttributeWasSetByUser(ViSession vi, ViConstString channelName, ViAttr attributeId,
                                                   ViBoolean* wasSetByUser);
/* The engine's flags of the attribute; an attribute the session lacks gives 0 with
 * attributeExists false and no error information. */
ZU_EXPORT ViStatus wavex4410_GetAttributeFlags(ViSession vi, ViAttr attributeId, ViInt32* flags,
                                               ViBoolean* attributeExists);
ZU_EXPORT ViStatus wavex4410_error_query(ViSession vi, ViInt32* errorCode, ViChar errorMessage[]);
ZU_EXPORT ViStatus wavex4410_revision_query(ViSession vi, ViChar driverRevision[], ViChar instrumentRevision[]);
/* Channel names by one-based index, from a list of indices, and the number of channels of a list. */
ZU_EXPORT ViStatus wavex4410_GetChannelName(ViSession vi, ViInt32 index, ViInt32 bufferSize, ViChar name[]);
ZU_EXPORT ViStatus wavex4410_GetChannelNameFromString(ViSession vi, ViConstString indices, ViInt32 bufferSize,
                                                      ViChar names[]);
ZU_EXPORT ViStatus wavex4410_ParseNumberOfChannels(ViSession vi, ViConstString channelList, ViInt32* count);

/* Errors and messages. The full description of a session joins the texts of its primary and
 * secondary error and the elaboration (at most 1023 characters). A buffer size of 0 asks for the
 * size needed and leaves the error in place; a read clears it; a negative size counts as large
 * enough; a null buffer with another size gives 0xBFFA000F. */
ZU_EXPORT ViStatus wavex4410_GetError(ViSession vi, ViStatus* errorCode, ViInt32 bufferSize, ViChar description[]);
ZU_EXPORT ViStatus wavex4410_WiroGetError(ViSession vi, ViStatus* errorCode, ViInt32 bufferSize,
                                          ViChar description[]);
ZU_EXPORT ViStatus wavex4410_ClearError(ViSession vi);
ZU_EXPORT ViStatus wavex4410_ClearErrorInfo(ViSession vi);
ZU_EXPORT ViStatus wavex4410_GetErrorInfo(ViSession vi, ViStatus* primaryError, ViStatus* secondaryError,
                                          ViChar errorElaboration[]);
/* The text of a code into a buffer of 256 characters, in the session's language (session 0: the
 * global language). */
ZU_EXPORT ViStatus wavex4410_error_message(ViSession vi, ViStatus errorCode, ViChar errorMessage[]);
ZU_EXPORT ViStatus wavex4410_GetErrorMessage(ViSession vi, ViStatus errorCode, ViInt32 bufferSize,
                                             ViChar errorMessage[]);
/* Language 0 English, 1 French, 2 German, 3 Japanese; a session's own language wins. */
ZU_EXPORT ViStatus wavex4410_GetErrorMessageWithLanguage(ViSession vi, ViStatus errorCode, ViInt32 bufferSize,
                                                         ViChar errorMessage[], ViInt32 language);
ZU_EXPORT ViStatus wavex4410_WiroGetErrorMessage(ViSession vi, ViStatus errorCode, ViInt32 bufferSize,
                                                 ViChar errorMessage[]);
/* The text of a code in the session's language; a null buffer gives 0xBFFA4001, a size below 1
 * writes nothing. */
ZU_EXPORT ViStatus wavex4410_GetElaborationString(ViSession vi, ViStatus errorCode, ViInt32 bufferSize,
                                                  ViChar elaboration[]);
/* A report for error dialogs into a buffer of 642 characters: the code in hexadecimal, the
 * function's name, then the session's full description (or the code's text). */
ZU_EXPORT ViStatus wavex4410_errorHandler(ViSession vi, ViStatus errorCode, ViConstString functionName,
                                          ViChar errorMessage[]);
/* The message language used where no session is given; every open sets it to its session's. */
ZU_EXPORT ViInt32 wavex4410_getGlobalLanguage(void);
ZU_EXPORT ViStatus wavex4410_setGlobalLanguage(ViInt32 language);

/* Session open. A simulated session ("Simulate=1") takes its model from the DriverSetup entries
 * "Model" and "BoardType"; a real device is recorded in the cross-process session table, where
 * its "AutoCloseBehavior", "Priority", "Token0".."Token3", "ParentSession" and "ParentResource"
 * apply. "Language" (en, fr, de, jp) sets the session's message language, "Accessory" opens the
 * accessory session of a scope. A failed open leaves *vi 0 and nothing open; a null vi gives
 * 0xBFFA000F. The Wiro variants put the error text of a failure into the caller's buffer. */
ZU_EXPORT ViStatus wavex4410_InitWithOptions(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset,
                                             ViConstString optionString, ViSession* vi);
ZU_EXPORT ViStatus wavex4410_WiroInitWithOptions(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset,
                                                 ViConstString optionString, ViSession* vi, ViInt32 bufferSize,
                                                 ViChar errorMessage[]);
/* A calibration session; this driver has none to offer (0xBFFA0011, nothing left open). */
ZU_EXPORT ViStatus wavex4410_CalStart(ViRsrc resourceName, ViConstString password, ViSession* vi);
ZU_EXPORT ViStatus wavex4410_WiroCalStart(ViRsrc resourceName, ViConstString password, ViSession* vi,
                                          ViInt32 bufferSize, ViChar errorMessage[]);
/* Ready (16) or not (0); the channel list must be empty. */
ZU_EXPORT ViStatus wavex4410_IsDeviceReady(ViRsrc resourceName, ViConstString channelList, ViBoolean* deviceReady);
ZU_EXPORT ViStatus wavex4410_WiroIsDeviceReady(ViRsrc resourceName, ViConstString channelList,
                                               ViBoolean* deviceReady, ViInt32 bufferSize, ViChar errorMessage[]);
ZU_EXPORT ViStatus wavex4410_WiroIsDeviceReserved(ViRsrc resourceName, ViConstString channelList,
                                                  ViBoolean* reserved, ViInt32 bufferSize, ViChar errorMessage[]);
/* The session table's records of the device as JSON text; requiredSize receives its length. */
ZU_EXPORT ViStatus wavex4410_GetOpenSessionsInformation(ViRsrc resourceName, ViChar buffer[], uint64_t bufferSize,
                                                        uint64_t* requiredSize);

/* Session close and the engine's hooks of the driver. */
ZU_EXPORT ViStatus wavex4410_IviInit(ViRsrc resourceName, ViBoolean idQuery, ViBoolean reset, ViSession vi);
ZU_EXPORT ViStatus wavex4410_IviClose(ViSession vi);
/* Closes the session's accessory, its driver object, its table record and the IVI session. */
ZU_EXPORT ViStatus wavex4410_close(ViSession vi);
ZU_EXPORT ViStatus wavex4410_WiroClose(ViSession vi, ViInt32 bufferSize, ViChar errorMessage[]);
ZU_EXPORT ViStatus wavex4410_CalEnd(ViSession vi, ViInt32 action);
/* The function that closes a session when another process takes its device (initially
 * wavex4410_close); sessions keep the one current at their open. */
ZU_EXPORT ViStatus wavex4410_SetCloseFunctionPointer(ViStatus (*closeFunction)(ViSession));
ZU_EXPORT ViStatus wavex4410_DisableParentSessionAutoClose(ViSession vi);
ZU_EXPORT ViStatus wavex4410_LockSession(ViSession vi, ViBoolean* callerHasLock);
ZU_EXPORT ViStatus wavex4410_UnlockSession(ViSession vi, ViBoolean* callerHasLock);
ZU_EXPORT ViStatus wavex4410_GetNextInterchangeWarning(ViSession vi, ViInt32 bufferSize, ViChar warning[]);
ZU_EXPORT ViStatus wavex4410_ResetInterchangeCheck(ViSession vi);
ZU_EXPORT ViStatus wavex4410_ClearInterchangeWarnings(ViSession vi);
ZU_EXPORT ViStatus wavex4410_GetNextCoercionRecord(ViSession vi, ViInt32 bufferSize, ViChar record[]);
ZU_EXPORT ViStatus wavex4410_InvalidateAllAttributes(ViSession vi);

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
