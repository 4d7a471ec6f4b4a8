// The engine callbacks that attribute registration installs beside the plain forwarding ones, and
// the IVI range tables the driver builds in memory.
#ifndef WAVEXSDI_ATTRIBUTEREGISTRATION_H
#define WAVEXSDI_ATTRIBUTEREGISTRATION_H

#include <cstdint>

#include "support/iviengine/IviEngineTypes.h"
#include "wavexSDI/utilities/IviRangeTableBuilder.h"

namespace wavexsdi {

// On an accessory's session: the scope session the accessory serves (ViSession, kept by the engine).
constexpr zuivi::ViAttr kAttrScopeSessionOfAccessory = 1150326;

// Trigger source: a channel name is passed on as the physical channel's name; any other text (a
// terminal name, "VAL_IMMEDIATE") is passed on unchanged and leaves no error information.
zuivi::ViStatus writeTriggerSourceCallback(zuivi::ViSession vi, zuivi::ViSession io,
                                           zuivi::ViConstString channel, zuivi::ViAttr id,
                                           zuivi::ViConstString value);
// Minimum sample rate and time per record exclude each other: writing one first resets the other
// (engine value, stored default and device attribute) when the user had set it.
zuivi::ViStatus writeMinSampleRateCallback(zuivi::ViSession vi, zuivi::ViSession io,
                                           zuivi::ViConstString channel, zuivi::ViAttr id,
                                           zuivi::ViReal64 value);
zuivi::ViStatus writeTimePerRecordCallback(zuivi::ViSession vi, zuivi::ViSession io,
                                           zuivi::ViConstString channel, zuivi::ViAttr id,
                                           zuivi::ViReal64 value);
// The session-wide measurement reference levels write their value to every channel's level.
zuivi::ViStatus writeLowReferenceCallback(zuivi::ViSession vi, zuivi::ViSession io,
                                          zuivi::ViConstString channel, zuivi::ViAttr id,
                                          zuivi::ViReal64 value);
zuivi::ViStatus writeMidReferenceCallback(zuivi::ViSession vi, zuivi::ViSession io,
                                          zuivi::ViConstString channel, zuivi::ViAttr id,
                                          zuivi::ViReal64 value);
zuivi::ViStatus writeHighReferenceCallback(zuivi::ViSession vi, zuivi::ViSession io,
                                           zuivi::ViConstString channel, zuivi::ViAttr id,
                                           zuivi::ViReal64 value);
}  // namespace wavexsdi

#endif
