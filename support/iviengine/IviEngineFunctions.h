// The table of IVI engine functions that the product calls, one entry a function:
//   X(return type, name, (parameters), (argument names))
// Parameter types are the names of IviEngineTypes.h, unqualified; expand the table inside
// namespace zuivi (IviEngine.h declares the functions from it). Callers that forward or bind
// functions by name use the same table, and extend it here rather than declaring on their own.
#ifndef SUPPORT_IVIENGINE_IVIENGINEFUNCTIONS_H
#define SUPPORT_IVIENGINE_IVIENGINEFUNCTIONS_H

// clang-format off
#define ZUIVI_ENGINE_FUNCTIONS(X) \
  /* Sessions */ \
  X(ViStatus, Ivi_SpecificDriverNew, (ViConstString prefix, ViConstString optionString, ViSession* newVi), (prefix, optionString, newVi)) \
  X(ViStatus, Ivi_GetInfoFromResourceName, (ViRsrc resourceName, ViConstString optionString, ViChar* newResourceName, ViChar* newOptionString, ViBoolean* isLogicalName), (resourceName, optionString, newResourceName, newOptionString, isLogicalName)) \
  X(ViStatus, Ivi_Dispose, (ViSession vi), (vi)) \
  X(ViStatus, Ivi_ValidateSession, (ViSession vi), (vi)) \
  X(ViStatus, Ivi_ApplyDefaultSetup, (ViSession vi), (vi)) \
  X(ViBoolean, Ivi_Simulating, (ViSession vi), (vi)) \
  /* Locks */ \
  X(ViStatus, Ivi_LockSession, (ViSession vi, ViBoolean* callerHasLock), (vi, callerHasLock)) \
  X(ViStatus, Ivi_UnlockSession, (ViSession vi, ViBoolean* callerHasLock), (vi, callerHasLock)) \
  /* Adding attributes */ \
  X(ViStatus, Ivi_AddAttributeViInt32, (ViSession vi, ViAttr attributeId, ViConstString name, ViInt32 defaultValue, ViInt32 flags, ReadAttrViInt32_CallbackPtr readCallback, WriteAttrViInt32_CallbackPtr writeCallback, IviRangeTablePtr rangeTable), (vi, attributeId, name, defaultValue, flags, readCallback, writeCallback, rangeTable)) \
  X(ViStatus, Ivi_AddAttributeViInt64, (ViSession vi, ViAttr attributeId, ViConstString name, ViInt64 defaultValue, ViInt32 flags, ReadAttrViInt64_CallbackPtr readCallback, WriteAttrViInt64_CallbackPtr writeCallback, IviRangeTablePtr rangeTable), (vi, attributeId, name, defaultValue, flags, readCallback, writeCallback, rangeTable)) \
  X(ViStatus, Ivi_AddAttributeViReal64, (ViSession vi, ViAttr attributeId, ViConstString name, ViReal64 defaultValue, ViInt32 flags, ReadAttrViReal64_CallbackPtr readCallback, WriteAttrViReal64_CallbackPtr writeCallback, IviRangeTablePtr rangeTable, ViInt32 comparePrecision), (vi, attributeId, name, defaultValue, flags, readCallback, writeCallback, rangeTable, comparePrecision)) \
  X(ViStatus, Ivi_AddAttributeViString, (ViSession vi, ViAttr attributeId, ViConstString name, ViConstString defaultValue, ViInt32 flags, ReadAttrViString_CallbackPtr readCallback, WriteAttrViString_CallbackPtr writeCallback), (vi, attributeId, name, defaultValue, flags, readCallback, writeCallback)) \
  X(ViStatus, Ivi_AddAttributeViBoolean, (ViSession vi, ViAttr attributeId, ViConstString name, ViBoolean defaultValue, ViInt32 flags, ReadAttrViBoolean_CallbackPtr readCallback, WriteAttrViBoolean_CallbackPtr writeCallback), (vi, attributeId, name, defaultValue, flags, readCallback, writeCallback)) \
  X(ViStatus, Ivi_AddAttributeViSession, (ViSession vi, ViAttr attributeId, ViConstString name, ViSession defaultValue, ViInt32 flags, ReadAttrViSession_CallbackPtr readCallback, WriteAttrViSession_CallbackPtr writeCallback), (vi, attributeId, name, defaultValue, flags, readCallback, writeCallback)) \
  X(ViStatus, Ivi_AddAttributeViAddr, (ViSession vi, ViAttr attributeId, ViConstString name, ViAddr defaultValue, ViInt32 flags, ReadAttrViAddr_CallbackPtr readCallback, WriteAttrViAddr_CallbackPtr writeCallback), (vi, attributeId, name, defaultValue, flags, readCallback, writeCallback)) \
  X(ViStatus, Ivi_AddRepeatedAttributeViInt32, (ViSession vi, ViConstString repCapName, ViAttr attributeId, ViConstString name, ViInt32 defaultValue, ViInt32 flags, ReadAttrViInt32_CallbackPtr readCallback, WriteAttrViInt32_CallbackPtr writeCallback, IviRangeTablePtr rangeTable), (vi, repCapName, attributeId, name, defaultValue, flags, readCallback, writeCallback, rangeTable)) \
  X(ViStatus, Ivi_AddRepeatedAttributeViInt64, (ViSession vi, ViConstString repCapName, ViAttr attributeId, ViConstString name, ViInt64 defaultValue, ViInt32 flags, ReadAttrViInt64_CallbackPtr readCallback, WriteAttrViInt64_CallbackPtr writeCallback, IviRangeTablePtr rangeTable), (vi, repCapName, attributeId, name, defaultValue, flags, readCallback, writeCallback, rangeTable)) \
  X(ViStatus, Ivi_AddRepeatedAttributeViReal64, (ViSession vi, ViConstString repCapName, ViAttr attributeId, ViConstString name, ViReal64 defaultValue, ViInt32 flags, ReadAttrViReal64_CallbackPtr readCallback, WriteAttrViReal64_CallbackPtr writeCallback, IviRangeTablePtr rangeTable, ViInt32 comparePrecision), (vi, repCapName, attributeId, name, defaultValue, flags, readCallback, writeCallback, rangeTable, comparePrecision)) \
  X(ViStatus, Ivi_AddRepeatedAttributeViString, (ViSession vi, ViConstString repCapName, ViAttr attributeId, ViConstString name, ViConstString defaultValue, ViInt32 flags, ReadAttrViString_CallbackPtr readCallback, WriteAttrViString_CallbackPtr writeCallback), (vi, repCapName, attributeId, name, defaultValue, flags, readCallback, writeCallback)) \
  X(ViStatus, Ivi_AddRepeatedAttributeViBoolean, (ViSession vi, ViConstString repCapName, ViAttr attributeId, ViConstString name, ViBoolean defaultValue, ViInt32 flags, ReadAttrViBoolean_CallbackPtr readCallback, WriteAttrViBoolean_CallbackPtr writeCallback), (vi, repCapName, attributeId, name, defaultValue, flags, readCallback, writeCallback)) \
  X(ViStatus, Ivi_AddRepeatedAttributeViSession, (ViSession vi, ViConstString repCapName, ViAttr attributeId, ViConstString name, ViSession defaultValue, ViInt32 flags, ReadAttrViSession_CallbackPtr readCallback, WriteAttrViSession_CallbackPtr writeCallback), (vi, repCapName, attributeId, name, defaultValue, flags, readCallback, writeCallback)) \
  X(ViStatus, Ivi_AddRepeatedAttributeViAddr, (ViSession vi, ViConstString repCapName, ViAttr attributeId, ViConstString name, ViAddr defaultValue, ViInt32 flags, ReadAttrViAddr_CallbackPtr readCallback, WriteAttrViAddr_CallbackPtr writeCallback), (vi, repCapName, attributeId, name, defaultValue, flags, readCallback, writeCallback)) \
  /* Setting attributes */ \
  X(ViStatus, Ivi_SetAttributeViInt32, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViInt32 value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_SetAttributeViInt64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViInt64 value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_SetAttributeViReal64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViReal64 value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_SetAttributeViString, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViConstString value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_SetAttributeViBoolean, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViBoolean value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_SetAttributeViSession, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViSession value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_SetAttributeViAddr, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViAddr value), (vi, channel, attributeId, optionFlags, value)) \
  /* Checking attributes */ \
  X(ViStatus, Ivi_CheckAttributeViInt32, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViInt32 value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_CheckAttributeViInt64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViInt64 value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_CheckAttributeViReal64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViReal64 value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_CheckAttributeViString, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViConstString value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_CheckAttributeViBoolean, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViBoolean value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_CheckAttributeViSession, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViSession value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_CheckAttributeViAddr, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViAddr value), (vi, channel, attributeId, optionFlags, value)) \
  /* Reading attributes */ \
  X(ViStatus, Ivi_GetAttributeViInt32, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViInt32* value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_GetAttributeViInt64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViInt64* value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_GetAttributeViReal64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViReal64* value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_GetAttributeViString, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViInt32 bufferSize, ViChar* value), (vi, channel, attributeId, optionFlags, bufferSize, value)) \
  X(ViStatus, Ivi_GetAttributeViBoolean, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViBoolean* value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_GetAttributeViSession, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViSession* value), (vi, channel, attributeId, optionFlags, value)) \
  X(ViStatus, Ivi_GetAttributeViAddr, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 optionFlags, ViAddr* value), (vi, channel, attributeId, optionFlags, value)) \
  /* Attribute flags, callbacks and state */ \
  X(ViStatus, Ivi_GetAttributeFlags, (ViSession vi, ViAttr attributeId, ViInt32* flags), (vi, attributeId, flags)) \
  X(ViStatus, Ivi_SetAttributeFlags, (ViSession vi, ViAttr attributeId, ViInt32 flags), (vi, attributeId, flags)) \
  X(ViStatus, Ivi_SetAttrReadCallbackViBoolean, (ViSession vi, ViAttr attributeId, ReadAttrViBoolean_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrWriteCallbackViBoolean, (ViSession vi, ViAttr attributeId, WriteAttrViBoolean_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCheckCallbackViBoolean, (ViSession vi, ViAttr attributeId, CheckAttrViBoolean_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrReadCallbackViString, (ViSession vi, ViAttr attributeId, ReadAttrViString_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_GetAttrCallback, (ViSession vi, ViAttr attributeId, ViInt32 dataType, ViInt32 callbackKind, ViAddr* callback), (vi, attributeId, dataType, callbackKind, callback)) \
  X(ViBoolean, Ivi_AttributeWasSetByUser, (ViSession vi, ViConstString channel, ViAttr attributeId), (vi, channel, attributeId)) \
  X(ViStatus, Ivi_ResetAttribute, (ViSession vi, ViConstString channel, ViAttr attributeId), (vi, channel, attributeId)) \
  X(ViStatus, Ivi_InvalidateAttribute, (ViSession vi, ViConstString channel, ViAttr attributeId), (vi, channel, attributeId)) \
  X(ViStatus, Ivi_InvalidateAllAttributes, (ViSession vi), (vi)) \
  X(ViStatus, Ivi_ValidateAttrForChannel, (ViSession vi, ViConstString channelName, ViAttr attributeId), (vi, channelName, attributeId)) \
  X(ViStatus, Ivi_GetAttributeRepCapName, (ViSession vi, ViAttr attributeId, ViConstString* repCapName), (vi, attributeId, repCapName)) \
  X(ViStatus, Ivi_SetValInStringCallback, (ViSession vi, ViAttr attributeId, ViConstString value), (vi, attributeId, value)) \
  /* Channel and repeated-capability names */ \
  X(ViStatus, Ivi_BuildChannelTable, (ViSession vi, ViConstString defaultChannelList, ViBoolean allowUnlistedUserChannelNames, ViAddr reserved), (vi, defaultChannelList, allowUnlistedUserChannelNames, reserved)) \
  X(ViStatus, Ivi_BuildRepCapTable, (ViSession vi, ViConstString repCapName, ViConstString identifiers), (vi, repCapName, identifiers)) \
  X(ViStatus, Ivi_CoerceChannelName, (ViSession vi, ViConstString channelName, ViConstString* coercedChannelName), (vi, channelName, coercedChannelName)) \
  X(ViStatus, Ivi_CoerceRepCapName, (ViSession vi, ViConstString repCapName, ViConstString identifier, ViConstString* coercedIdentifier), (vi, repCapName, identifier, coercedIdentifier)) \
  X(ViStatus, Ivi_GetNthChannelString, (ViSession vi, ViInt32 index, ViConstString* channelName), (vi, index, channelName)) \
  X(ViStatus, Ivi_GetNthRepCapName, (ViSession vi, ViConstString repCapName, ViInt32 index, ViConstString* identifier), (vi, repCapName, index, identifier)) \
  X(ViStatus, Ivi_GetChannelIndex, (ViSession vi, ViConstString channelName, ViInt32* index), (vi, channelName, index)) \
  /* Error information */ \
  X(ViStatus, Ivi_SetErrorInfo, (ViSession vi, ViBoolean overwrite, ViStatus primaryError, ViStatus secondaryError, ViConstString elaboration), (vi, overwrite, primaryError, secondaryError, elaboration)) \
  X(ViStatus, Ivi_GetErrorInfo, (ViSession vi, ViStatus* primaryError, ViStatus* secondaryError, ViChar* elaboration), (vi, primaryError, secondaryError, elaboration)) \
  X(ViStatus, Ivi_ClearErrorInfo, (ViSession vi), (vi)) \
  X(ViStatus, Ivi_ParamPositionError, (ViInt32 parameterPosition), (parameterPosition)) \
  /* Interchange and coercion records, value kinds */ \
  X(ViStatus, IviScope_InterchangeCheck, (ViSession vi, ViConstString functionName), (vi, functionName)) \
  X(ViStatus, Ivi_GetNextInterchangeCheckString, (ViSession vi, ViInt32 bufferSize, ViChar* warning), (vi, bufferSize, warning)) \
  X(ViStatus, Ivi_ResetInterchangeCheck, (ViSession vi), (vi)) \
  X(ViStatus, Ivi_ClearInterchangeWarnings, (ViSession vi), (vi)) \
  X(ViStatus, Ivi_GetNextCoercionString, (ViSession vi, ViInt32 bufferSize, ViChar* record), (vi, bufferSize, record)) \
  X(ViStatus, Ivi_GetViReal64Type, (ViReal64 value, ViInt32* kind), (value, kind)) \
  /* The rest of the engine: the auxiliary library's engine wrapper forwards every function */ \
  X(ViStatus, Ivi_GetSpecificDriverStatusDesc, (ViSession vi, ViStatus status, ViChar* message, IviStringValueTable additionalTable), (vi, status, message, additionalTable)) \
  X(ViBoolean, Ivi_NeedToCheckStatus, (ViSession vi), (vi)) \
  X(ViStatus, Ivi_SetNeedToCheckStatus, (ViSession vi, ViBoolean needToCheckStatus), (vi, needToCheckStatus)) \
  X(ViStatus, Ivi_QueueInstrSpecificError, (ViSession vi, ViInt32 errorCode, ViConstString errorMessage), (vi, errorCode, errorMessage)) \
  X(ViStatus, Ivi_DequeueInstrSpecificError, (ViSession vi, ViInt32* errorCode, ViChar* errorMessage), (vi, errorCode, errorMessage)) \
  X(ViStatus, Ivi_ClearInstrSpecificErrorQueue, (ViSession vi), (vi)) \
  X(ViStatus, Ivi_InstrSpecificErrorQueueSize, (ViSession vi, ViInt32* size), (vi, size)) \
  X(ViStatus, Ivi_WriteInstrData, (ViSession vi, ViConstString data), (vi, data)) \
  X(ViStatus, Ivi_ReadInstrData, (ViSession vi, ViInt32 bufferSize, ViChar* buffer, ViInt32* bytesRead), (vi, bufferSize, buffer, bytesRead)) \
  X(ViStatus, Ivi_ReadToFile, (ViSession vi, ViConstString fileName, ViInt32 maxBytes, ViInt32 fileAction, ViInt32* bytesWritten), (vi, fileName, maxBytes, fileAction, bytesWritten)) \
  X(ViStatus, Ivi_WriteFromFile, (ViSession vi, ViConstString fileName, ViInt32 maxBytes, ViInt32 byteOffset, ViInt32* bytesRead), (vi, fileName, maxBytes, byteOffset, bytesRead)) \
  X(ViStatus, Ivi_viWrite, (ViSession vi, const unsigned char* buffer, ViInt32 count, ViInt32* written), (vi, buffer, count, written)) \
  X(ViStatus, Ivi_viRead, (ViSession vi, ViInt32 count, unsigned char* buffer, ViInt32* read), (vi, count, buffer, read)) \
  X(ViStatus, Ivi_PerformClassInterchangeCheck, (ViSession vi, ViConstString functionName), (vi, functionName)) \
  X(ViStatus, Ivi_ClassDriverNew, (ViConstString prefix, ViConstString optionString, ViSession* newVi), (prefix, optionString, newVi)) \
  X(ViStatus, Ivi_ClassFunctionCapabilities, (ViSession vi, ViInt32 bufferSize, ViChar* capabilities), (vi, bufferSize, capabilities)) \
  X(ViStatus, Ivi_GetClassDriverStatusDesc, (ViSession vi, ViStatus status, ViChar* message, IviStringValueTable additionalTable), (vi, status, message, additionalTable)) \
  X(ViSession, Ivi_SpecificDriverSession, (ViSession vi), (vi)) \
  X(ViStatus, Ivi_SetSpecificDriverSession, (ViSession vi, ViSession specificVi), (vi, specificVi)) \
  X(ViStatus, Ivi_LoadSimulationDriver, (ViSession vi, ViConstString driverName), (vi, driverName)) \
  X(ViStatus, Ivi_GetSimulationSession, (ViSession vi, ViSession* simulationVi), (vi, simulationVi)) \
  X(ViStatus, Ivi_CloseSimulationSession, (ViSession vi), (vi)) \
  X(ViStatus, Ivi_GetFunctionPtr, (ViSession vi, ViInt32 functionId, ViAddr* function), (vi, functionId, function)) \
  X(ViStatus, Ivi_GetFunctionPtrByName, (ViSession vi, ViConstString functionName, ViAddr* function), (vi, functionName, function)) \
  X(ViStatus, Ivi_GetSimulationDriverFunctionPtr, (ViSession vi, ViConstString functionName, ViAddr* function), (vi, functionName, function)) \
  X(ViStatus, Ivi_SimulationDriverNew, (ViConstString prefix, ViConstString optionString, ViSession* newVi), (prefix, optionString, newVi)) \
  X(ViStatus, Ivi_ApplySimulationDriverDefaultSetup, (ViSession vi), (vi)) \
  X(ViBoolean, Ivi_SessionIsAvailable, (ViSession vi), (vi)) \
  X(ViStatus, Ivi_AddToChannelTable, (ViSession vi, ViConstString channelsToAdd), (vi, channelsToAdd)) \
  X(ViStatus, Ivi_RestrictAttrToChannels, (ViSession vi, ViAttr attributeId, ViConstString channels), (vi, attributeId, channels)) \
  X(ViStatus, Ivi_GetUserChannelName, (ViSession vi, ViConstString coercedChannelName, ViConstString* userChannelName), (vi, coercedChannelName, userChannelName)) \
  X(ViStatus, Ivi_AddToRepCapTable, (ViSession vi, ViConstString repCapName, ViConstString identifiers), (vi, repCapName, identifiers)) \
  X(ViStatus, Ivi_RestrictAttrToInstances, (ViSession vi, ViAttr attributeId, ViConstString instances), (vi, attributeId, instances)) \
  X(ViStatus, Ivi_ValidateAttrForRepCapName, (ViSession vi, ViConstString identifier, ViAttr attributeId), (vi, identifier, attributeId)) \
  X(ViStatus, Ivi_GetRepCapIndex, (ViSession vi, ViConstString repCapName, ViConstString identifier, ViInt32* index), (vi, repCapName, identifier, index)) \
  X(ViStatus, Ivi_ValidateAttribute, (ViSession vi, ViAttr attributeId), (vi, attributeId)) \
  X(ViBoolean, Ivi_AttributeIsAvailable, (ViSession vi, ViAttr attributeId), (vi, attributeId)) \
  X(ViStatus, Ivi_DeleteAttribute, (ViSession vi, ViAttr attributeId), (vi, attributeId)) \
  X(ViStatus, Ivi_AddAttributeInvalidation, (ViSession vi, ViAttr attributeId, ViAttr dependentId, ViBoolean sameChannelOnly), (vi, attributeId, dependentId, sameChannelOnly)) \
  X(ViStatus, Ivi_DeleteAttributeInvalidation, (ViSession vi, ViAttr attributeId, ViAttr dependentId), (vi, attributeId, dependentId)) \
  X(ViStatus, Ivi_GetInvalidationList, (ViSession vi, ViAttr attributeId, ViAttr** dependentIds, ViInt32* count), (vi, attributeId, dependentIds, count)) \
  X(ViStatus, Ivi_DisposeInvalidationList, (ViAttr* dependentIds), (dependentIds)) \
  X(ViStatus, Ivi_AttributeIsCached, (ViSession vi, ViConstString channel, ViAttr attributeId, ViBoolean* isCached), (vi, channel, attributeId, isCached)) \
  X(ViStatus, Ivi_GetCoercedValViInt32, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 value, ViInt32* coercedValue), (vi, channel, attributeId, value, coercedValue)) \
  X(ViStatus, Ivi_GetCoercedValViReal64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViReal64 value, ViReal64* coercedValue), (vi, channel, attributeId, value, coercedValue)) \
  X(ViStatus, Ivi_GetNextCoercionInfo, (ViSession vi, IviCoercionRecord* record), (vi, record)) \
  X(ViStatus, Ivi_SetAttrRangeTableCallback, (ViSession vi, ViAttr attributeId, RangeTableCallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_DefaultCheckCallbackViInt32, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 value), (vi, channel, attributeId, value)) \
  X(ViStatus, Ivi_DefaultCoerceCallbackViInt32, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32 value, ViInt32* coercedValue), (vi, channel, attributeId, value, coercedValue)) \
  X(ViStatus, Ivi_DefaultCheckCallbackViInt64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt64 value), (vi, channel, attributeId, value)) \
  X(ViStatus, Ivi_DefaultCoerceCallbackViInt64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt64 value, ViInt64* coercedValue), (vi, channel, attributeId, value, coercedValue)) \
  X(ViStatus, Ivi_DefaultCheckCallbackViReal64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViReal64 value), (vi, channel, attributeId, value)) \
  X(ViStatus, Ivi_DefaultCoerceCallbackViReal64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViReal64 value, ViReal64* coercedValue), (vi, channel, attributeId, value, coercedValue)) \
  X(ViStatus, Ivi_DefaultCompareCallbackViReal64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViReal64 coercedNewValue, ViReal64 cacheValue, ViInt32* result), (vi, channel, attributeId, coercedNewValue, cacheValue, result)) \
  X(ViStatus, Ivi_DefaultCoerceCallbackViBoolean, (ViSession vi, ViConstString channel, ViAttr attributeId, ViBoolean value, ViBoolean* coercedValue), (vi, channel, attributeId, value, coercedValue)) \
  X(ViStatus, Ivi_SetAttrReadCallbackViInt32, (ViSession vi, ViAttr attributeId, ReadAttrViInt32_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrReadCallbackViInt64, (ViSession vi, ViAttr attributeId, ReadAttrViInt64_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrReadCallbackViReal64, (ViSession vi, ViAttr attributeId, ReadAttrViReal64_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrReadCallbackViSession, (ViSession vi, ViAttr attributeId, ReadAttrViSession_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrReadCallbackViAddr, (ViSession vi, ViAttr attributeId, ReadAttrViAddr_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrWriteCallbackViInt32, (ViSession vi, ViAttr attributeId, WriteAttrViInt32_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrWriteCallbackViInt64, (ViSession vi, ViAttr attributeId, WriteAttrViInt64_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrWriteCallbackViReal64, (ViSession vi, ViAttr attributeId, WriteAttrViReal64_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrWriteCallbackViString, (ViSession vi, ViAttr attributeId, WriteAttrViString_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrWriteCallbackViSession, (ViSession vi, ViAttr attributeId, WriteAttrViSession_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrWriteCallbackViAddr, (ViSession vi, ViAttr attributeId, WriteAttrViAddr_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCheckCallbackViInt32, (ViSession vi, ViAttr attributeId, CheckAttrViInt32_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCheckCallbackViInt64, (ViSession vi, ViAttr attributeId, CheckAttrViInt64_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCheckCallbackViReal64, (ViSession vi, ViAttr attributeId, CheckAttrViReal64_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCheckCallbackViString, (ViSession vi, ViAttr attributeId, CheckAttrViString_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCheckCallbackViSession, (ViSession vi, ViAttr attributeId, CheckAttrViSession_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCheckCallbackViAddr, (ViSession vi, ViAttr attributeId, CheckAttrViAddr_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCoerceCallbackViInt32, (ViSession vi, ViAttr attributeId, CoerceAttrViInt32_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCoerceCallbackViInt64, (ViSession vi, ViAttr attributeId, CoerceAttrViInt64_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCoerceCallbackViReal64, (ViSession vi, ViAttr attributeId, CoerceAttrViReal64_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCoerceCallbackViString, (ViSession vi, ViAttr attributeId, CoerceAttrViString_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCoerceCallbackViBoolean, (ViSession vi, ViAttr attributeId, CoerceAttrViBoolean_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCoerceCallbackViAddr, (ViSession vi, ViAttr attributeId, CoerceAttrViAddr_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCoerceCallbackViSession, (ViSession vi, ViAttr attributeId, CoerceAttrViSession_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCompareCallbackViInt32, (ViSession vi, ViAttr attributeId, CompareAttrViInt32_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCompareCallbackViInt64, (ViSession vi, ViAttr attributeId, CompareAttrViInt64_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCompareCallbackViReal64, (ViSession vi, ViAttr attributeId, CompareAttrViReal64_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCompareCallbackViString, (ViSession vi, ViAttr attributeId, CompareAttrViString_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCompareCallbackViBoolean, (ViSession vi, ViAttr attributeId, CompareAttrViBoolean_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCompareCallbackViSession, (ViSession vi, ViAttr attributeId, CompareAttrViSession_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViStatus, Ivi_SetAttrCompareCallbackViAddr, (ViSession vi, ViAttr attributeId, CompareAttrViAddr_CallbackPtr callback), (vi, attributeId, callback)) \
  X(ViSession, Ivi_IOSession, (ViSession vi), (vi)) \
  X(ViBoolean, Ivi_RangeChecking, (ViSession vi), (vi)) \
  X(ViBoolean, Ivi_QueryInstrStatus, (ViSession vi), (vi)) \
  X(ViBoolean, Ivi_UseSpecificSimulation, (ViSession vi), (vi)) \
  X(ViBoolean, Ivi_Spying, (ViSession vi), (vi)) \
  X(ViBoolean, Ivi_InterchangeCheck, (ViSession vi), (vi)) \
  X(ViStatus, Ivi_SetAttrComparePrecision, (ViSession vi, ViAttr attributeId, ViInt32 digits), (vi, attributeId, digits)) \
  X(ViStatus, Ivi_GetAttrComparePrecision, (ViSession vi, ViAttr attributeId, ViInt32* digits), (vi, attributeId, digits)) \
  X(ViStatus, Ivi_GetNumAttributes, (ViSession vi, ViInt32* count), (vi, count)) \
  X(ViStatus, Ivi_GetNthAttribute, (ViSession vi, ViInt32 index, ViAttr* attributeId), (vi, index, attributeId)) \
  X(ViStatus, Ivi_GetAttributeType, (ViSession vi, ViAttr attributeId, ViInt32* dataType), (vi, attributeId, dataType)) \
  X(ViStatus, Ivi_GetAttributeName, (ViSession vi, ViAttr attributeId, ViInt32 bufferSize, ViChar* name), (vi, attributeId, bufferSize, name)) \
  X(ViStatus, Ivi_GetAttrMinMaxViInt32, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt32* minimum, ViInt32* maximum, ViBoolean* hasMinimum, ViBoolean* hasMaximum), (vi, channel, attributeId, minimum, maximum, hasMinimum, hasMaximum)) \
  X(ViStatus, Ivi_GetAttrMinMaxViInt64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViInt64* minimum, ViInt64* maximum, ViBoolean* hasMinimum, ViBoolean* hasMaximum), (vi, channel, attributeId, minimum, maximum, hasMinimum, hasMaximum)) \
  X(ViStatus, Ivi_GetAttrMinMaxViReal64, (ViSession vi, ViConstString channel, ViAttr attributeId, ViReal64* minimum, ViReal64* maximum, ViBoolean* hasMinimum, ViBoolean* hasMaximum), (vi, channel, attributeId, minimum, maximum, hasMinimum, hasMaximum)) \
  X(ViBoolean, Ivi_AttributeEverSetByUser, (ViSession vi, ViConstString channel, ViAttr attributeId), (vi, channel, attributeId)) \
  X(ViStatus, Ivi_GetErrorMessage, (ViStatus status, ViChar* message), (status, message)) \
  X(ViStatus, Ivi_GetAttrRangeTable, (ViSession vi, ViConstString channel, ViAttr attributeId, IviRangeTablePtr* rangeTable), (vi, channel, attributeId, rangeTable)) \
  X(ViStatus, Ivi_ValidateRangeTable, (IviRangeTablePtr rangeTable), (rangeTable)) \
  X(ViStatus, Ivi_GetRangeTableNumEntries, (IviRangeTablePtr rangeTable, ViInt32* numEntries), (rangeTable, numEntries)) \
  X(ViStatus, Ivi_GetViInt32EntryFromValue, (ViInt32 value, IviRangeTablePtr rangeTable, ViInt32* discreteOrMinValue, ViInt32* maxValue, ViInt32* coercedValue, ViInt32* index, ViConstString* cmdString, ViInt32* cmdValue), (value, rangeTable, discreteOrMinValue, maxValue, coercedValue, index, cmdString, cmdValue)) \
  X(ViStatus, Ivi_GetViInt32EntryFromString, (ViConstString cmdString, IviRangeTablePtr rangeTable, ViInt32* discreteOrMinValue, ViInt32* maxValue, ViInt32* coercedValue, ViInt32* index, ViInt32* cmdValue), (cmdString, rangeTable, discreteOrMinValue, maxValue, coercedValue, index, cmdValue)) \
  X(ViStatus, Ivi_GetViInt32EntryFromIndex, (ViInt32 index, IviRangeTablePtr rangeTable, ViInt32* discreteOrMinValue, ViInt32* maxValue, ViInt32* coercedValue, ViConstString* cmdString, ViInt32* cmdValue), (index, rangeTable, discreteOrMinValue, maxValue, coercedValue, cmdString, cmdValue)) \
  X(ViStatus, Ivi_GetViInt32EntryFromCmdValue, (ViInt32 cmdValue, IviRangeTablePtr rangeTable, ViInt32* discreteOrMinValue, ViInt32* maxValue, ViInt32* coercedValue, ViInt32* index, ViConstString* cmdString), (cmdValue, rangeTable, discreteOrMinValue, maxValue, coercedValue, index, cmdString)) \
  X(ViStatus, Ivi_GetViInt32EntryFromCoercedVal, (ViInt32 coercedValue, IviRangeTablePtr rangeTable, ViInt32* discreteOrMinValue, ViInt32* maxValue, ViInt32* index, ViConstString* cmdString, ViInt32* cmdValue), (coercedValue, rangeTable, discreteOrMinValue, maxValue, index, cmdString, cmdValue)) \
  X(ViStatus, Ivi_GetViInt64EntryFromValue, (ViInt64 value, IviRangeTablePtr rangeTable, ViInt64* discreteOrMinValue, ViInt64* maxValue, ViInt64* coercedValue, ViInt32* index, ViConstString* cmdString, ViInt32* cmdValue), (value, rangeTable, discreteOrMinValue, maxValue, coercedValue, index, cmdString, cmdValue)) \
  X(ViStatus, Ivi_GetViInt64EntryFromString, (ViConstString cmdString, IviRangeTablePtr rangeTable, ViInt64* discreteOrMinValue, ViInt64* maxValue, ViInt64* coercedValue, ViInt32* index, ViInt32* cmdValue), (cmdString, rangeTable, discreteOrMinValue, maxValue, coercedValue, index, cmdValue)) \
  X(ViStatus, Ivi_GetViInt64EntryFromIndex, (ViInt32 index, IviRangeTablePtr rangeTable, ViInt64* discreteOrMinValue, ViInt64* maxValue, ViInt64* coercedValue, ViConstString* cmdString, ViInt32* cmdValue), (index, rangeTable, discreteOrMinValue, maxValue, coercedValue, cmdString, cmdValue)) \
  X(ViStatus, Ivi_GetViInt64EntryFromCmdValue, (ViInt32 cmdValue, IviRangeTablePtr rangeTable, ViInt64* discreteOrMinValue, ViInt64* maxValue, ViInt64* coercedValue, ViInt32* index, ViConstString* cmdString), (cmdValue, rangeTable, discreteOrMinValue, maxValue, coercedValue, index, cmdString)) \
  X(ViStatus, Ivi_GetViInt64EntryFromCoercedVal, (ViInt64 coercedValue, IviRangeTablePtr rangeTable, ViInt64* discreteOrMinValue, ViInt64* maxValue, ViInt32* index, ViConstString* cmdString, ViInt32* cmdValue), (coercedValue, rangeTable, discreteOrMinValue, maxValue, index, cmdString, cmdValue)) \
  X(ViStatus, Ivi_GetViReal64EntryFromValue, (ViReal64 value, IviRangeTablePtr rangeTable, ViReal64* discreteOrMinValue, ViReal64* maxValue, ViReal64* coercedValue, ViInt32* index, ViConstString* cmdString, ViInt32* cmdValue), (value, rangeTable, discreteOrMinValue, maxValue, coercedValue, index, cmdString, cmdValue)) \
  X(ViStatus, Ivi_GetViReal64EntryFromString, (ViConstString cmdString, IviRangeTablePtr rangeTable, ViReal64* discreteOrMinValue, ViReal64* maxValue, ViReal64* coercedValue, ViInt32* index, ViInt32* cmdValue), (cmdString, rangeTable, discreteOrMinValue, maxValue, coercedValue, index, cmdValue)) \
  X(ViStatus, Ivi_GetViReal64EntryFromIndex, (ViInt32 index, IviRangeTablePtr rangeTable, ViReal64* discreteOrMinValue, ViReal64* maxValue, ViReal64* coercedValue, ViConstString* cmdString, ViInt32* cmdValue), (index, rangeTable, discreteOrMinValue, maxValue, coercedValue, cmdString, cmdValue)) \
  X(ViStatus, Ivi_GetViReal64EntryFromCmdValue, (ViInt32 cmdValue, IviRangeTablePtr rangeTable, ViReal64* discreteOrMinValue, ViReal64* maxValue, ViReal64* coercedValue, ViInt32* index, ViConstString* cmdString), (cmdValue, rangeTable, discreteOrMinValue, maxValue, coercedValue, index, cmdString)) \
  X(ViStatus, Ivi_GetViReal64EntryFromCoercedVal, (ViReal64 coercedValue, IviRangeTablePtr rangeTable, ViReal64* discreteOrMinValue, ViReal64* maxValue, ViInt32* index, ViConstString* cmdString, ViInt32* cmdValue), (coercedValue, rangeTable, discreteOrMinValue, maxValue, index, cmdString, cmdValue)) \
  X(ViStatus, Ivi_GetStoredRangeTablePtr, (ViSession vi, ViAttr attributeId, IviRangeTablePtr* rangeTable), (vi, attributeId, rangeTable)) \
  X(ViStatus, Ivi_SetStoredRangeTablePtr, (ViSession vi, ViAttr attributeId, IviRangeTablePtr rangeTable), (vi, attributeId, rangeTable)) \
  X(ViStatus, Ivi_RangeTableNew, (ViSession vi, ViInt32 numEntries, ViInt32 tableType, ViBoolean hasMinimum, ViBoolean hasMaximum, IviRangeTablePtr* rangeTable), (vi, numEntries, tableType, hasMinimum, hasMaximum, rangeTable)) \
  X(ViStatus, Ivi_RangeTableFree, (ViSession vi, IviRangeTablePtr rangeTable), (vi, rangeTable)) \
  X(ViStatus, Ivi_SetRangeTableEntry, (IviRangeTablePtr rangeTable, ViInt32 index, ViReal64 discreteOrMinValue, ViReal64 maxValue, ViReal64 coercedValue, ViConstString cmdString, ViInt32 cmdValue), (rangeTable, index, discreteOrMinValue, maxValue, coercedValue, cmdString, cmdValue)) \
  X(ViStatus, Ivi_SetRangeTableEntryViInt64, (IviRangeTablePtr rangeTable, ViInt32 index, ViInt64 discreteOrMinValue, ViInt64 maxValue, ViInt64 coercedValue, ViConstString cmdString, ViInt32 cmdValue), (rangeTable, index, discreteOrMinValue, maxValue, coercedValue, cmdString, cmdValue)) \
  X(ViStatus, Ivi_SetRangeTableEnd, (IviRangeTablePtr rangeTable, ViInt32 index), (rangeTable, index)) \
  X(ViStatus, Ivi_GetConfigStoreHandle, (ViAddr* configStore), (configStore)) \
  X(ViStatus, Ivi_AttachToConfigStoreHandle, (ViAddr configStore), (configStore)) \
  X(ViStatus, Ivi_GetLogicalNamesList, (ViConstString className, ViAddr* list), (className, list)) \
  X(ViStatus, Ivi_GetNthLogicalName, (ViAddr list, ViInt32 index, ViInt32 bufferSize, ViChar* name), (list, index, bufferSize, name)) \
  X(ViStatus, Ivi_DisposeLogicalNamesList, (ViAddr list), (list)) \
  X(ViStatus, Ivi_LogInterchangeWarning, (ViSession vi, ViConstString warning), (vi, warning)) \
  X(ViStatus, Ivi_Alloc, (ViSession vi, ViInt32 size, ViAddr* block), (vi, size, block)) \
  X(ViStatus, Ivi_Free, (ViSession vi, ViAddr block), (vi, block)) \
  X(ViStatus, Ivi_FreeAll, (ViSession vi), (vi)) \
  X(ViStatus, Ivi_GetStringFromTable, (IviStringValueTable table, ViInt32 value, ViConstString* string), (table, value, string)) \
  X(ViStatus, Ivi_GetValueFromTable, (IviStringValueTable table, ViConstString string, ViInt32* value), (table, string, value)) \
  X(ViStatus, Ivi_CheckNumericRange, (ViReal64 value, ViReal64 low, ViReal64 high, ViStatus errorCode), (value, low, high, errorCode)) \
  X(ViStatus, Ivi_CheckBooleanRange, (ViBoolean value, ViStatus errorCode), (value, errorCode)) \
  X(ViStatus, Ivi_CoerceBoolean, (ViBoolean value, ViBoolean* coercedValue), (value, coercedValue)) \
  X(ViStatus, Ivi_CompareWithPrecision, (ViInt32 digits, ViReal64 a, ViReal64 b, ViInt32* result), (digits, a, b, result)) \
  X(ViReal64*, Ivi_GetPtrToSpecialViReal64Value, (ViInt32 kind), (kind)) \
  X(ViStatus, Ivi_LockSession_Class, (ViSession vi, ViBoolean* callerHasLock), (vi, callerHasLock)) \
  X(ViStatus, Ivi_UnlockSession_Class, (ViSession vi, ViBoolean* callerHasLock), (vi, callerHasLock)) \
  X(ViStatus, Ivi_SetAttrCallback, (ViSession vi, ViAttr attributeId, ViInt32 dataType, ViInt32 callbackKind, ViAddr callback), (vi, attributeId, dataType, callbackKind, callback)) \
  X(ViStatus, Ivi_GetErrorMessageLocalized, (ViStatus status, ViInt32 language, ViInt32 bufferSize, ViChar* message), (status, language, bufferSize, message)) \
  X(ViStatus, Ivi_GetSpyingFromLogicalName, (ViConstString logicalName, ViBoolean* spying), (logicalName, spying)) \
  X(ViStatus, Ivi_LogInterchangeWarning2, (ViSession vi, ViConstString functionName, ViConstString warning), (vi, functionName, warning)) \
  X(ViStatus, Ivi_InterchangeCheckAttribute, (ViSession vi, ViConstString channel, ViAttr attributeId), (vi, channel, attributeId)) \
  X(ViStatus, Ivi_PerformInterchangeCheck, (ViSession vi, ViConstString functionName), (vi, functionName)) \
  X(ViStatus, Ivi_SetInterchangeCheckMethod, (ViSession vi, ViAddr method), (vi, method)) \
  X(ViStatus, IviDCPwr_InterchangeCheck, (ViSession vi, ViConstString functionName), (vi, functionName)) \
  X(ViStatus, IviDmm_InterchangeCheck, (ViSession vi, ViConstString functionName), (vi, functionName)) \
  X(ViStatus, IviFgen_InterchangeCheck, (ViSession vi, ViConstString functionName), (vi, functionName)) \
  X(ViStatus, IviSwtch_InterchangeCheck, (ViSession vi, ViConstString functionName), (vi, functionName)) \
  X(ViStatus, IviDmm_DisableUnusedExtensions, (ViSession vi), (vi)) \
  X(ViStatus, IviFgen_DisableUnusedExtensions, (ViSession vi), (vi)) \
  X(ViStatus, IviScope_DisableUnusedExtensions, (ViSession vi), (vi))
// clang-format on

#endif
