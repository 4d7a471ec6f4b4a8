// The acquisition start time is no attribute of its own: it is the trigger delay and the
// reference position seen from the start of the record. These are its engine callbacks.
#ifndef WAVEXCOMMON_ACQUISITIONSTARTTIME_H
#define WAVEXCOMMON_ACQUISITIONSTARTTIME_H

#include "support/iviengine/IviEngineTypes.h"

namespace wavexcommon {

// Trigger delay - (reference position / 100) * minimum points / actual sample rate, all read on
// the channel; the first failed read is returned.
zuivi::ViStatus readAcquisitionStartTime(zuivi::ViSession vi, zuivi::ViSession io, zuivi::ViConstString channel,
                                         zuivi::ViAttr id, zuivi::ViReal64* value);

// Marks the start time as the user's x origin, then writes a positive start time as the trigger
// delay (reference position 0) and any other as the reference position in percent of the time
// per record (trigger delay 0). The first error is returned, else the first warning.
zuivi::ViStatus writeAcquisitionStartTime(zuivi::ViSession vi, zuivi::ViSession io, zuivi::ViConstString channel,
                                          zuivi::ViAttr id, zuivi::ViReal64 value);

// Writes an attribute that the user has not set, with flags that keep it not set by the user;
// leaves one the user set alone and answers 0.
zuivi::ViStatus setAttributeUnlessSetByUser(zuivi::ViSession vi, zuivi::ViAttr id, zuivi::ViInt32 value) noexcept;

}  // namespace wavexcommon

#endif
