// What the IVI attribute callbacks forward attribute traffic to: typed reads and writes of a
// device attribute by channel name (UTF-8, empty for session-wide attributes) and id. Each
// operation returns the IVI status of the work, with the session's error information set for a
// non-zero status.
#ifndef WAVEXCOMMON_ATTRIBUTEHANDLERINTERFACE_H
#define WAVEXCOMMON_ATTRIBUTEHANDLERINTERFACE_H

#include "support/iviengine/IviEngineTypes.h"

namespace wavexcommon {

// Hands a string value to the engine while a string read callback runs (Ivi_SetValInStringCallback).
using DeliverStringCallback = zuivi::ViStatus (*)(zuivi::ViSession vi, zuivi::ViAttr attributeId,
                                                  zuivi::ViConstString value);

class AttributeHandlerInterface {
 public:
  using ViStatus = zuivi::ViStatus;
  using ViAttr = zuivi::ViAttr;
  using ViConstString = zuivi::ViConstString;

  // A non-zero value is written as 1.
  virtual ViStatus setAttributeViBoolean(ViConstString channel, ViAttr id, zuivi::ViBoolean value) = 0;
  // The value as a user reads it; value must not be null (0xBFFA000F).
  virtual ViStatus getAttributeViBoolean(ViConstString channel, ViAttr id, zuivi::ViBoolean* value) = 0;
  virtual ViStatus setAttributeViInt32(ViConstString channel, ViAttr id, zuivi::ViInt32 value) = 0;
  // A null value drops the result.
  virtual ViStatus getAttributeViInt32(ViConstString channel, ViAttr id, zuivi::ViInt32* value) = 0;
  virtual ViStatus setAttributeViInt64(ViConstString channel, ViAttr id, zuivi::ViInt64 value) = 0;
  // A null value drops the result.
  virtual ViStatus getAttributeViInt64(ViConstString channel, ViAttr id, zuivi::ViInt64* value) = 0;
  virtual ViStatus setAttributeViReal64(ViConstString channel, ViAttr id, zuivi::ViReal64 value) = 0;
  // value must not be null (0xBFFA000F).
  virtual ViStatus getAttributeViReal64(ViConstString channel, ViAttr id, zuivi::ViReal64* value) = 0;
  // The text is in the locale's encoding; null counts as "".
  virtual ViStatus setAttributeViString(ViConstString channel, ViAttr id, ViConstString value) = 0;
  // Delivers the value, in the locale's encoding, through the callback.
  virtual ViStatus getAttributeViString(ViConstString channel, ViAttr id, DeliverStringCallback deliver) = 0;
  // A getter nothing calls: 0, the output untouched.
  virtual ViStatus unusedGetter(ViConstString channel, ViAttr id, zuivi::ViAddr* value) = 0;
  virtual ViStatus resetAttribute(ViConstString channel, ViAttr id) = 0;
  // Reads with the device's option word (0 the current value, 1 the desired one, 2 the default).
  virtual ViStatus getAttributeWithOptionsViInt32(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                                  zuivi::ViInt32* value) = 0;
  virtual ViStatus getAttributeWithOptionsViInt64(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                                  zuivi::ViInt64* value) = 0;
  virtual ViStatus getAttributeWithOptionsViReal64(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                                   zuivi::ViReal64* value) = 0;
  // Options non-zero: copies into the buffer (a short one is cut and terminated) and returns the
  // size needed when the buffer is too small. Options 0: delivers through the callback.
  virtual ViStatus getAttributeWithOptionsViString(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                                   zuivi::ViInt32 bufferSize, zuivi::ViChar* buffer,
                                                   DeliverStringCallback deliver) = 0;
  virtual ViStatus getAttributeWithOptionsViBoolean(ViConstString channel, ViAttr id, zuivi::ViInt32 options,
                                                    zuivi::ViBoolean* value) = 0;
  virtual ~AttributeHandlerInterface() = default;
};

}  // namespace wavexcommon

#endif
