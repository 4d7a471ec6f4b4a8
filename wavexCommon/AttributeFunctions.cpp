// The exported attribute functions and the channel-name and utility functions of the driver:
// each runs the export frame around one operation of the driver object.
#include "wavexCommon/ExportFrame.h"

using wavexcommon::cwavexBase;
using wavexcommon::mergedStatus;
using wavexcommon::recordError;
using wavexcommon::runFrame;

// For each type the macro defines the Get, Set, Check and GetWithOptions exports by pasting the
// type into the name, so WAVEX_ATTRIBUTE_FUNCTIONS(ViInt32) yields wavex4410_GetAttributeViInt32
// and its three siblings. Each lambda captures by reference, hands its arguments (output pointers
// included) to the cwavexBase method of the same name, and returns what runFrame returns.
#define WAVEX_ATTRIBUTE_FUNCTIONS(Type)                                                                      \
  ViStatus wavex4410_GetAttribute##Type(ViSession vi, ViConstString channel, ViAttr id, Type* value) {       \
    return runFrame(vi, [&](cwavexBase& o) { return o.getAttribute##Type(vi, channel, id, value); });        \
  }                                                                                                          \
  ViStatus wavex4410_SetAttribute##Type(ViSession vi, ViConstString channel, ViAttr id, Type value) {        \
    return runFrame(vi, [&](cwavexBase& o) { return o.setAttribute##Type(vi, channel, id, value); });        \
  }                                                                                                          \
  ViStatus wavex4410_CheckAttribute##Type(ViSession vi, ViConstString channel, ViAttr id, Type value) {      \
    return runFrame(vi, [&](cwavexBase& o) { return o.checkAttribute##Type(vi, channel, id, value); });      \
  }                                                                                                          \
  ViStatus wavex4410_GetAttributeWithOptions##Type(ViSession vi, ViConstString channel, ViAttr id,           \
                                                   ViUInt32 options, Type* value) {                          \
    return runFrame(vi,                                                                                      \
                    [&](cwavexBase& o) { return o.getAttributeWithOptions##Type(vi, channel, id, options, value); }); \
  }

// Five types get the generated set. Strings are written out below, because their reads take a
// buffer size and their writes a ViConstString.
WAVEX_ATTRIBUTE_FUNCTIONS(ViInt32)
WAVEX_ATTRIBUTE_FUNCTIONS(ViInt64)
WAVEX_ATTRIBUTE_FUNCTIONS(ViReal64)
WAVEX_ATTRIBUTE_FUNCTIONS(ViBoolean)
WAVEX_ATTRIBUTE_FUNCTIONS(ViSession)

#undef WAVEX_ATTRIBUTE_FUNCTIONS

ViStatus wavex4410_GetAttributeViString(ViSession vi, ViConstString channel, ViAttr id, ViInt32 bufferSize,
                                        ViChar value[]) {
  // The buffer size and the buffer go to the object as given; this export checks neither itself.
  return runFrame(vi, [&](cwavexBase& o) { return o.getAttributeViString(vi, channel, id, bufferSize, value); });
}

ViStatus wavex4410_SetAttributeViString(ViSession vi, ViConstString channel, ViAttr id, ViConstString value) {
  return runFrame(vi, [&](cwavexBase& o) { return o.setAttributeViString(vi, channel, id, value); });
}

ViStatus wavex4410_CheckAttributeViString(ViSession vi, ViConstString channel, ViAttr id, ViConstString value) {
  return runFrame(vi, [&](cwavexBase& o) { return o.checkAttributeViString(vi, channel, id, value); });
}

ViStatus wavex4410_GetAttributeWithOptionsViString(ViSession vi, ViConstString channel, ViAttr id, ViUInt32 options,
                                                   ViInt32 bufferSize, ViChar value[]) {
  return runFrame(vi, [&](cwavexBase& o) {
    return o.getAttributeWithOptionsViString(vi, channel, id, options, bufferSize, value);
  });
}

// Arrays have only this setter among these exports, and count passes through as given.
ViStatus wavex4410_SetAttributeViReal64Array(ViSession vi, ViConstString channel, ViAttr id, ViInt32 count,
                                             const ViReal64 values[]) {
  return runFrame(vi, [&](cwavexBase& o) { return o.setAttributeViReal64Array(vi, channel, id, count, values); });
}

ViStatus wavex4410_ResetAttribute(ViSession vi, ViConstString channel, ViAttr id) {
  return runFrame(vi, [&](cwavexBase& o) { return o.resetAttribute(vi, channel, id); });
}

ViStatus wavex4410_ResetAllAttributes(ViSession vi) {
  // The exported reset offers no choice: the object always receives VI_FALSE as its second
  // argument.
  return runFrame(vi, [&](cwavexBase& o) { return o.resetAllAttributes(vi, VI_FALSE); });
}

ViStatus wavex4410_ExportAttributes(ViSession vi) {
  return runFrame(vi, [&](cwavexBase& o) { return o.exportAttributes(vi); });
}

ViStatus wavex4410_ImportAttributes(ViSession vi) {
  return runFrame(vi, [&](cwavexBase& o) { return o.importAttributes(vi); });
}

ViStatus wavex4410_AttributeWasSetByUser(ViSession vi, ViConstString channel, ViAttr id, ViBoolean* wasSetByUser) {
  // Instead of using runFrame, this export locks the session itself, revokes remote control and
  // checks the output pointer. Each step runs only while result is non-negative, so the first
  // error skips the rest.
  ViStatus result = mergedStatus(0, Ivi_LockSession(vi, VI_NULL));
  if (result >= 0) result = mergedStatus(result, wavexsdi::revokeRemoteControl(vi));
  if (result >= 0 && wasSetByUser == VI_NULL) result = recordError(vi, wavexcommon::kErrorNullPointer);
  if (result >= 0) {
    const ViStatus valid = Ivi_ValidateAttrForChannel(vi, channel, id);
    // A failed validation is always recorded. A validation warning is recorded only when nothing
    // earlier set result, so an earlier warning is kept.
    if (valid < 0 || (valid > 0 && result == 0)) result = recordError(vi, valid);
    // The output is written only when result is non-negative.
    if (result >= 0) *wasSetByUser = Ivi_AttributeWasSetByUser(vi, channel, id);
  }
  // The unlock is reached on every path, whatever result holds.
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

ViStatus wavex4410_GetAttributeFlags(ViSession vi, ViAttr id, ViInt32* flags, ViBoolean* attributeExists) {
  // Statuses here are assigned rather than merged, so a positive lock status is replaced by the
  // revoke's status.
  ViStatus result = Ivi_LockSession(vi, VI_NULL);
  if (result >= 0) result = wavexsdi::revokeRemoteControl(vi);
  if (result >= 0) {
    if (attributeExists == VI_NULL) {
      result = recordError(vi, wavexcommon::kErrorNullPointer);
    } else {
      *attributeExists = VI_TRUE;
      // attributeExists is set true before the engine call, so only the not-found answer turns it
      // false; flags goes to the engine without a null check here.
      result = Ivi_GetAttributeFlags(vi, id, flags);
      if (result == wavexcommon::kErrorAttributeNotFound) {
        // Not-found becomes success: the error information is cleared for the session and for
        // session 0, the answer is 0 and attributeExists is false.
        Ivi_ClearErrorInfo(vi);
        Ivi_ClearErrorInfo(0);
        *attributeExists = VI_FALSE;
        result = 0;
      }
    }
  }
  Ivi_UnlockSession(vi, VI_NULL);
  return result;
}

ViStatus wavex4410_error_query(ViSession vi, ViInt32* errorCode, ViChar errorMessage[]) {
  return runFrame(vi, [&](cwavexBase& o) { return o.errorQuery(vi, errorCode, errorMessage); });
}

ViStatus wavex4410_revision_query(ViSession vi, ViChar driverRevision[], ViChar instrumentRevision[]) {
  return runFrame(vi, [&](cwavexBase& o) { return o.revisionQuery(vi, driverRevision, instrumentRevision); });
}

// The index, buffer size and buffer reach the object in the exported order; the string variant
// below does the same with its index string.
ViStatus wavex4410_GetChannelName(ViSession vi, ViInt32 index, ViInt32 bufferSize, ViChar name[]) {
  return runFrame(vi, [&](cwavexBase& o) { return o.getChannelName(vi, index, bufferSize, name); });
}

ViStatus wavex4410_GetChannelNameFromString(ViSession vi, ViConstString indices, ViInt32 bufferSize,
                                            ViChar names[]) {
  return runFrame(vi, [&](cwavexBase& o) { return o.getChannelNameFromString(vi, indices, bufferSize, names); });
}

ViStatus wavex4410_ParseNumberOfChannels(ViSession vi, ViConstString channelList, ViInt32* count) {
  return runFrame(vi, [&](cwavexBase& o) { return o.parseNumberOfChannels(vi, channelList, count); });
}
