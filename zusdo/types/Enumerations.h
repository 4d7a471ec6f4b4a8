// Enumerations carried by attributes of the device session. Each is a 32-bit value that
// reaches the device API as a plain int; an attribute stores any number it is given, named
// or not, and only the session's rules decide which values are accepted.
#ifndef ZUSDO_TYPES_ENUMERATIONS_H
#define ZUSDO_TYPES_ENUMERATIONS_H

#include <cstdint>

namespace zusdo {

// Trigger settings.

enum TriggerType : std::int32_t {
  kTriggerTypeEdge = 1,
  kTriggerTypeWidth = 2,
  kTriggerTypeRunt = 3,
  kTriggerTypeGlitch = 4,
  kTriggerTypeVideo = 5,
  kTriggerTypeImmediate = 6,
  kTriggerTypeHysteresis = 1001,
  kTriggerTypeDigital = 1002,
  kTriggerTypeWindow = 1003,
  kTriggerTypeSoftware = 1004,
};

enum TriggerSlope : std::int32_t {
  kTriggerSlopeNegative = 0,
  kTriggerSlopePositive = 1,
};

// There is no value 2.
enum TriggerCoupling : std::int32_t {
  kTriggerCouplingAc = 0,
  kTriggerCouplingDc = 1,
  kTriggerCouplingHfReject = 3,
  kTriggerCouplingLfReject = 4,
  kTriggerCouplingAcPlusHfReject = 1001,
};

enum TriggerWindowMode : std::int32_t {
  kTriggerWindowModeEntering = 0,
  kTriggerWindowModeLeaving = 1,
};

enum TriggerModifier : std::int32_t {
  kTriggerModifierNone = 1,
  kTriggerModifierAutoTrigger = 2,
};

enum GlitchCondition : std::int32_t {
  kGlitchConditionLessThan = 1,
  kGlitchConditionGreaterThan = 2,
};

enum GlitchPolarity : std::int32_t {
  kGlitchPolarityPositive = 1,
  kGlitchPolarityNegative = 2,
  kGlitchPolarityEither = 3,
};

enum WidthCondition : std::int32_t {
  kWidthConditionWithin = 1,
  kWidthConditionOutside = 2,
};

enum WidthPolarity : std::int32_t {
  kWidthPolarityPositive = 1,
  kWidthPolarityNegative = 2,
  kWidthPolarityEither = 3,
};

enum RuntPolarity : std::int32_t {
  kRuntPolarityPositive = 1,
  kRuntPolarityNegative = 2,
  kRuntPolarityEither = 3,
};

enum RuntTimeCondition : std::int32_t {
  kRuntTimeConditionNone = 0,
  kRuntTimeConditionWithin = 1,
  kRuntTimeConditionOutside = 2,
};

enum TvTriggerEvent : std::int32_t {
  kTvTriggerEventField1 = 1,
  kTvTriggerEventField2 = 2,
  kTvTriggerEventAnyField = 3,
  kTvTriggerEventAnyLine = 4,
  kTvTriggerEventLineNumber = 5,
};

enum TvTriggerSignalFormat : std::int32_t {
  kTvTriggerSignalFormatMNtsc = 1,
  kTvTriggerSignalFormatBgPal = 2,
  kTvTriggerSignalFormatSecam = 3,
  kTvTriggerSignalFormatMPal = 1001,
  kTvTriggerSignalFormat480i59_94 = 1010,
  kTvTriggerSignalFormat480i60 = 1011,
  kTvTriggerSignalFormat480p59_94 = 1015,
  kTvTriggerSignalFormat480p60 = 1016,
  kTvTriggerSignalFormat576i50 = 1020,
  kTvTriggerSignalFormat576p50 = 1025,
  kTvTriggerSignalFormat720p50 = 1031,
  kTvTriggerSignalFormat720p59_94 = 1032,
  kTvTriggerSignalFormat720p60 = 1033,
  kTvTriggerSignalFormat1080i50 = 1040,
  kTvTriggerSignalFormat1080i59_94 = 1041,
  kTvTriggerSignalFormat1080i60 = 1042,
  kTvTriggerSignalFormat1080p24 = 1045,
};

enum TvTriggerPolarity : std::int32_t {
  kTvTriggerPolarityPositive = 1,
  kTvTriggerPolarityNegative = 2,
};

// Acquisition settings.

enum AcquisitionType : std::int32_t {
  kAcquisitionTypeNormal = 0,
  kAcquisitionTypeFlexRes = 1001,
  kAcquisitionTypeDdc = 1002,
};

enum SampleMode : std::int32_t {
  kSampleModeRealTime = 0,
};

enum AcquisitionStatus : std::int32_t {
  kAcquisitionStatusInProgress = 0,
  kAcquisitionStatusComplete = 1,
};

// There is no value 4.
enum RisMethod : std::int32_t {
  kRisMethodExactNumAverages = 1,
  kRisMethodMinNumAverages = 2,
  kRisMethodIncomplete = 3,
  kRisMethodLimitBinWidth = 5,
};

// The calibration signal codes select nothing on any hardware interface; they are only
// validated and handed on.
enum CalSignal : std::int32_t {
  kCalSignal2 = 2,
  kCalSignal5 = 5,
};

// Vertical settings, per channel.

enum VerticalCoupling : std::int32_t {
  kVerticalCouplingAc = 0,
  kVerticalCouplingDc = 1,
  kVerticalCouplingGround = 2,
};

enum ChannelTerminalConfiguration : std::int32_t {
  kChannelTerminalConfigurationSingleEnded = 0,
  kChannelTerminalConfigurationUnbalancedDifferential = 1,
  kChannelTerminalConfigurationDifferential = 2,
};

enum SkeilonMode : std::int32_t {
  kSkeilonModeDisabled = 0,
  kSkeilonModeOnDemand = 1,
};

// Fetch settings.

enum FetchRelativeTo : std::int32_t {
  kFetchRelativeToReadPointer = 388,
  kFetchRelativeToPretrigger = 477,
  kFetchRelativeToNow = 481,
  kFetchRelativeToStart = 482,
  kFetchRelativeToTrigger = 483,
};

// The size in bytes of one delivered sample.
enum FetchDataType : std::int32_t {
  kFetchDataTypeInt8 = 1,
  kFetchDataTypeInt16 = 2,
  kFetchDataTypeInt32 = 4,
  kFetchDataTypeDouble = 8,
};

enum FetchRecordMode : std::int32_t {
  kFetchRecordModeNumberOfRecords = 0,
  kFetchRecordModeOneRecordAtATime = 1,
};

}  // namespace zusdo

// Enumerations of the synchronisation service's C interface that the device keeps as
// attributes of its own.

// Code 3 belongs to the service and is never produced by this system.
enum zuajel_TriggerType : std::int32_t {
  zuajel_TriggerType_Window = 0,
  zuajel_TriggerType_Analog = 1,
  zuajel_TriggerType_Digital = 2,
  zuajel_TriggerType_Immediate = 4,
  zuajel_TriggerType_Software = 5,
  zuajel_TriggerType_Video = 6,
};

// Edge codes of the service; the device only stores them.
enum zuajel_Edge : std::int32_t {
  zuajel_Edge_Default = 0,
};

#endif
