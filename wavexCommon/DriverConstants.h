// The attribute ids, values, status codes and elaboration message ids that several files of the
// driver's common layer and of its exported functions use. A name used by one file only stays in
// that file.
#ifndef WAVEXCOMMON_DRIVERCONSTANTS_H
#define WAVEXCOMMON_DRIVERCONSTANTS_H

#include "support/iviengine/IviEngineTypes.h"
#include "wavexSDI/utilities/DriverErrors.h"

namespace wavexcommon {

// Attributes (the ids of the driver's header; the channel count is the engine's own).
inline constexpr zuivi::ViAttr kAttrChannelCount = 1050203;
inline constexpr zuivi::ViAttr kAttrVerticalRange = 1250001;
inline constexpr zuivi::ViAttr kAttrVerticalCoupling = 1250003;
inline constexpr zuivi::ViAttr kAttrChannelEnabled = 1250005;
inline constexpr zuivi::ViAttr kAttrInputImpedance = 1250103;
inline constexpr zuivi::ViAttr kAttrTriggerType = 1250012;
inline constexpr zuivi::ViAttr kAttrTriggerDelayTime = 1250015;
inline constexpr zuivi::ViAttr kAttrAcquisitionType = 1250101;
inline constexpr zuivi::ViAttr kAttrHorzNumRecords = 1150001;  // 64-bit
inline constexpr zuivi::ViAttr kAttrFetchRelativeTo = 1150077;
inline constexpr zuivi::ViAttr kAttrFetchOffset = 1150078;
inline constexpr zuivi::ViAttr kAttrFetchRecordNumber = 1150079;
inline constexpr zuivi::ViAttr kAttrFetchNumRecords = 1150080;  // 64-bit
inline constexpr zuivi::ViAttr kAttrFetchCacheInvalid = 1100148;
inline constexpr zuivi::ViAttr kAttrDriverSetup = 1050007;
// The device API's fetch results, hidden from the user.
inline constexpr zuivi::ViAttr kDeviceAttrChannelFetched = 1150501;
inline constexpr zuivi::ViAttr kDeviceAttrWaveformCount = 1150503;

// Values of those attributes and of the fetches.
inline constexpr zuivi::ViInt32 kTriggerImmediate = 6;
inline constexpr zuivi::ViInt32 kTriggerSoftware = 1004;
inline constexpr zuivi::ViInt32 kAcquisitionTypeDdc = 1002;
inline constexpr zuivi::ViInt32 kFetchRelativeToReadPointer = 388;

// Status codes.
using wavexsdi::kErrorInternal;
using wavexsdi::kErrorOutOfMemory;
inline constexpr zuivi::ViStatus kErrorOneWaveformOnly = static_cast<zuivi::ViStatus>(0xBFFA402Bu);

// Message ids of the elaborations of the fetches and measurements: a null output, a negative
// count, a blank channel list.
inline constexpr zuivi::ViInt32 kElaborationNullActualSamples = 3059;
inline constexpr zuivi::ViInt32 kElaborationNullAbsoluteInitialX = 3060;
inline constexpr zuivi::ViInt32 kElaborationNullRelativeInitialX = 3061;
inline constexpr zuivi::ViInt32 kElaborationNullXIncrement = 3062;
inline constexpr zuivi::ViInt32 kElaborationNullGain = 3063;
inline constexpr zuivi::ViInt32 kElaborationNullOffset = 3064;
inline constexpr zuivi::ViInt32 kElaborationNullSamples = 3065;
inline constexpr zuivi::ViInt32 kElaborationNegativeSampleCount = 3175;
inline constexpr zuivi::ViInt32 kElaborationBlankChannelList = 3066;

}  // namespace wavexcommon

#endif
