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
  X(ViStatus, Ivi_GetViReal64Type, (ViReal64 value, ViInt32* kind), (value, kind))
// clang-format on

#endif
