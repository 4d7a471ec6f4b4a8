// The driver's private IVI attributes that carry its objects, the creation of the driver object,
// and the IVI engine callbacks of the driver's attributes. Each callback looks the attribute
// handler (the device-API bridge) up in the session and forwards the engine's read, write or
// reset to it; errors pass on, warnings are dropped (the callback then returns 0). A session
// without a handler gives 0xBFFA4001 with error information. Nothing here locks: the callbacks run
// inside engine calls, under the session lock.
#ifndef WAVEXSDI_ATTRIBUTECALLBACKS_H
#define WAVEXSDI_ATTRIBUTECALLBACKS_H

#include <cstdint>

#include "support/iviengine/IviEngineTypes.h"
#include "wavexCommon/AttributeHandlerInterface.h"

namespace wavexsdi {

using zuivi::ViAttr;
using zuivi::ViBoolean;
using zuivi::ViConstString;
using zuivi::ViInt32;
using zuivi::ViInt64;
using zuivi::ViReal64;
using zuivi::ViSession;
using zuivi::ViStatus;

// Private attributes of the driver (hidden from users except the read-only product code).
constexpr ViAttr kAttrDaqDeviceId = 1100103;
constexpr ViAttr kAttrCppClassPtr = 1100111;
constexpr ViAttr kAttrAttributeHandlerPtr = 1100139;
constexpr ViAttr kAttrRemoteSessionManagerPtr = 1100131;

// Makes the bridge and the driver object and stores the object in the session (1100111), after
// adding 1100103, 1100105 (default: the product code) and 1100111. No memory: 0xBFFF003C with
// error information and nothing added. A failing engine call deletes the object and is returned;
// otherwise the first warning or 0. The third argument is not used.
ViStatus createDriverObject(ViSession vi, ViInt32 productCode, std::uint16_t unused) noexcept;

// Runs the initialisation of the session's driver object with the given bitfile path. No driver
// object: 0xBFFA1190 with error information. Its error wins, else the warning of the object's
// lookup, else its result. Takes no lock.
ViStatus iviInitWithExtensions(ViConstString resourceName, ViBoolean idQuery, ViBoolean reset, ViSession vi,
                               ViConstString bitfilePath) noexcept;

// Adds 1100139 and stores the handler in it; the error of either call, else 0.
ViStatus installAttributeHandler(ViSession vi, wavexcommon::AttributeHandlerInterface* handler) noexcept;
// The handler of the session; null gives 0xBFFA4001 with error information.
ViStatus lookupAttributeHandler(ViSession vi, wavexcommon::AttributeHandlerInterface** handler) noexcept;

// The last step of the device-readiness check: ORs 0x10 (ready) into the word; returns 0.
ViStatus markDeviceReady(ViConstString resourceName, ViConstString name, ViInt32* readiness) noexcept;

// Engine callbacks of the driver's attributes.
ViStatus writeAttributeViBooleanCallback(ViSession vi, ViSession io, ViConstString channel, ViAttr id,
                                         ViBoolean value);
ViStatus readAttributeViBooleanCallback(ViSession vi, ViSession io, ViConstString channel, ViAttr id,
                                        ViBoolean* value);
ViStatus writeAttributeViInt32Callback(ViSession vi, ViSession io, ViConstString channel, ViAttr id,
                                       ViInt32 value);
ViStatus readAttributeViInt32Callback(ViSession vi, ViSession io, ViConstString channel, ViAttr id,
                                      ViInt32* value);
ViStatus writeAttributeViInt64Callback(ViSession vi, ViSession io, ViConstString channel, ViAttr id,
                                       ViInt64 value);
ViStatus readAttributeViInt64Callback(ViSession vi, ViSession io, ViConstString channel, ViAttr id,
                                      ViInt64* value);
ViStatus writeAttributeViReal64Callback(ViSession vi, ViSession io, ViConstString channel, ViAttr id,
                                        ViReal64 value);
ViStatus readAttributeViReal64Callback(ViSession vi, ViSession io, ViConstString channel, ViAttr id,
                                       ViReal64* value);
ViStatus writeAttributeViStringCallback(ViSession vi, ViSession io, ViConstString channel, ViAttr id,
                                        ViConstString value);
// Delivers the value with Ivi_SetValInStringCallback.
ViStatus readAttributeViStringCallback(ViSession vi, ViSession io, ViConstString channel, ViAttr id,
                                       ViConstString cacheValue);
// Called by the attribute wrappers after the engine reset an attribute: resets the device's.
ViStatus resetAttributeCallback(ViSession vi, ViConstString channel, ViAttr id);

// Reads with an option word: 0 reads the engine's value (cache and callbacks); any other word is
// handed to the handler with the read. A handler error is returned; otherwise the lookup's warning,
// else the handler's result. The string form copies into the buffer (the size needed comes back
// as a warning when it is too small).
ViStatus getAttributeWithOptionsViInt32(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,
                                        ViInt32* value) noexcept;
ViStatus getAttributeWithOptionsViInt64(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,
                                        ViInt64* value) noexcept;
ViStatus getAttributeWithOptionsViReal64(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,
                                         ViReal64* value) noexcept;
ViStatus getAttributeWithOptionsViString(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,
                                         ViInt32 bufferSize, zuivi::ViChar* value) noexcept;
ViStatus getAttributeWithOptionsViBoolean(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,
                                          ViBoolean* value) noexcept;
// Always the engine's value.
ViStatus getAttributeWithOptionsViSession(ViSession vi, ViConstString channel, ViAttr id, ViInt32 options,
                                          ViSession* value) noexcept;

}  // namespace wavexsdi

#endif
