// Vertical, channel, clock, trigger and signal-export configuration of the driver object. These
// operations hold no device logic: each writes its attributes in an order where dependent
// attributes follow those they depend on, and names the offending parameter of the first failure.
#include <cstring>

#include "support/iviengine/IviEngine.h"
#include "support/zuhtl/BasicString.h"
#include "support/zuhtl/Vector.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexCommon/RepCapParser/tRepCapParser.h"
#include "wavexCommon/ScopeConfigurationSteps.h"
#include "wavexCommon/StatusMerge.h"
#include "wavexCommon/cwavexBasicImpl.h"
#include "wavexSDI/utilities/DriverErrors.h"
#include "wavexSDI/utilities/StatusConversion.h"

namespace wavexcommon {

namespace {

using zuivi::ViAttr;
using zuivi::ViInt32;
using zuivi::ViReal64;
using zuivi::ViStatus;

// Attribute ids written by the operations below, passed to the IVI engine as they stand.
constexpr ViAttr kAttrProbeAttenuation = 1250004;
constexpr ViAttr kAttrVerticalOffset = 1250002;
constexpr ViAttr kAttrMaxInputFrequency = 1250006;
constexpr ViAttr kAttrInputClockSource = 1150002;
constexpr ViAttr kAttrOutputClockSource = 1150003;
constexpr ViAttr kAttrClockSyncPulseSource = 1150007;
constexpr ViAttr kAttrSampleClockRelativeDelay = 1100119;
constexpr ViAttr kAttrTriggerSource = 1250013;
constexpr ViAttr kAttrTriggerCoupling = 1250014;
constexpr ViAttr kAttrTriggerHoldoff = 1250016;
constexpr ViAttr kAttrTriggerLevel = 1250017;
constexpr ViAttr kAttrTriggerSlope = 1250018;
constexpr ViAttr kAttrTriggerHysteresis = 1150006;
constexpr ViAttr kAttrTriggerWindowMode = 1150012;
constexpr ViAttr kAttrTriggerWindowLowLevel = 1150013;
constexpr ViAttr kAttrTriggerWindowHighLevel = 1150014;
constexpr ViAttr kAttrEnableDCRestore = 1150093;
constexpr ViAttr kAttrTVSignalFormat = 1250201;
constexpr ViAttr kAttrTVPolarity = 1250204;
constexpr ViAttr kAttrTVEvent = 1250205;
constexpr ViAttr kAttrTVLineNumber = 1250206;
constexpr ViAttr kAttrGlitchWidth = 1250401;
constexpr ViAttr kAttrGlitchPolarity = 1250402;
constexpr ViAttr kAttrGlitchCondition = 1250403;
constexpr ViAttr kAttrWidthLowThreshold = 1250501;
constexpr ViAttr kAttrWidthHighThreshold = 1250502;
constexpr ViAttr kAttrWidthPolarity = 1250503;
constexpr ViAttr kAttrWidthCondition = 1250504;
constexpr ViAttr kAttrRuntHighThreshold = 1250301;
constexpr ViAttr kAttrRuntLowThreshold = 1250302;
constexpr ViAttr kAttrRuntPolarity = 1250303;
constexpr ViAttr kAttrExportSampleClockTerminal = 1150091;

// Trigger types.
constexpr ViInt32 kTriggerEdge = 1;
constexpr ViInt32 kTriggerWidth = 2;
constexpr ViInt32 kTriggerRunt = 3;
constexpr ViInt32 kTriggerGlitch = 4;
constexpr ViInt32 kTriggerVideo = 5;
// Trigger types written to the trigger-type attribute; configureTriggerSource takes them as its
// type parameter.
constexpr ViInt32 kTriggerHysteresis = 1001;
constexpr ViInt32 kTriggerDigital = 1002;
constexpr ViInt32 kTriggerWindow = 1003;

// Special source names, matched with strcmp, so the match is exact and case-sensitive; the same
// texts are written as trigger source values.
constexpr const char* kImmediate = "VAL_IMMEDIATE";
constexpr const char* kSoftwareTrigger = "VAL_SW_TRIG_FUNC";
constexpr const char* kExternal = "VAL_EXTERNAL";
constexpr const char* kNoSource = "VAL_NO_SOURCE";

using wavexsdi::kErrorDigitalImmediate;
using wavexsdi::kErrorHoldoffAndDelay;

// Message ids of the elaborations.
constexpr ViInt32 kElaborationClockSyncPulseSource = 3128;
constexpr ViInt32 kElaborationOutputClockSource = 3129;
constexpr ViInt32 kElaborationInputClockSource = 3130;
constexpr ViInt32 kElaborationUnknownSignal = 3132;
constexpr ViInt32 kElaborationSampleClockDelay = 3133;
constexpr ViInt32 kElaborationTriggerType = 3136;
constexpr ViInt32 kElaborationWindowLevels = 3141;
constexpr ViInt32 kElaborationWindowMode = 3142;
constexpr ViInt32 kElaborationCoupling = 3143;
constexpr ViInt32 kElaborationWindowHighLevel = 3144;
constexpr ViInt32 kElaborationWindowLowLevel = 3145;
constexpr ViInt32 kElaborationSlope = 3146;
constexpr ViInt32 kElaborationHysteresis = 3147;
constexpr ViInt32 kElaborationLevel = 3148;
constexpr ViInt32 kElaborationSource = 3149;
constexpr ViInt32 kElaborationHoldoff = 3150;
constexpr ViInt32 kElaborationTriggerCoupling = 3151;
constexpr ViInt32 kElaborationDelay = 3152;
constexpr ViInt32 kElaborationLineNumber = 3153;
constexpr ViInt32 kElaborationTVPolarity = 3154;
constexpr ViInt32 kElaborationTVEvent = 3155;
constexpr ViInt32 kElaborationTVSignalFormat = 3156;
constexpr ViInt32 kElaborationDCRestore = 3157;
constexpr ViInt32 kElaborationInputImpedance = 3158;
constexpr ViInt32 kElaborationMaxInputFrequency = 3159;
constexpr ViInt32 kElaborationChannelEnabled = 3160;
constexpr ViInt32 kElaborationProbeAttenuation = 3161;
constexpr ViInt32 kElaborationVerticalRange = 3162;
constexpr ViInt32 kElaborationVerticalOffset = 3163;
constexpr ViInt32 kElaborationVerticalCoupling = 3164;
constexpr ViInt32 kElaborationDigitalImmediate = 3167;

// Session-wide writes with option word 0.
ViStatus setInt32(zuivi::ViSession vi, ViAttr id, ViInt32 value) noexcept {
  // No channel name is passed, so these writes address the session as a whole, and the status is
  // returned without recording error information.
  return zuivi::Ivi_SetAttributeViInt32(vi, nullptr, id, 0, value);
}
ViStatus setReal64(zuivi::ViSession vi, ViAttr id, ViReal64 value) noexcept {
  return zuivi::Ivi_SetAttributeViReal64(vi, nullptr, id, 0, value);
}
ViStatus setString(zuivi::ViSession vi, ViAttr id, zuivi::ViConstString value) noexcept {
  return zuivi::Ivi_SetAttributeViString(vi, nullptr, id, 0, value);
}
ViStatus setBoolean(zuivi::ViSession vi, ViAttr id, zuivi::ViBoolean value) noexcept {
  return zuivi::Ivi_SetAttributeViBoolean(vi, nullptr, id, 0, value);
}

// Records any non-zero status, warning or error, without elaboration text and returns it
// unchanged; 0 records nothing.
ViStatus recordPlain(zuivi::ViSession vi, ViStatus status) noexcept {
  if (status != 0) zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, status, 0, nullptr);
  return status;
}

// An operation in one step: any non-zero status is recorded with the elaboration and returned.
ViStatus singleStep(zuivi::ViSession vi, ViStatus status, ViInt32 elaboration) noexcept {
  return status != 0 ? recordElaborated(vi, status, elaboration) : 0;
}

// Output terminals of the signals that collect a list of terminals.
ViAttr terminalAttributeOfSignal(ViInt32 signal) noexcept {
  // Signal 14 and numbers outside 1 to 15 give 0, which exportSignal reports as an unknown signal;
  // signals 100 and 101 never reach this lookup.
  switch (signal) {
    case 1: return 1150098;
    case 2: return 1150097;
    case 3: return 1150101;
    case 4: return 1150099;
    case 5: return 1150109;
    case 6: return 1150112;
    case 7: return 1150110;
    case 8: return 1150116;
    case 9: return 1150113;
    case 10: return 1150111;
    case 11: return 1150114;
    case 12: return 1150115;
    case 13: return 1150129;
    case 15: return 1150353;
    default: return 0;
  }
}

// True when the terminal is one of the comma-separated items of the list.
bool terminalListHolds(const char* list, const char* terminal) noexcept {
  // Example: list "PFI10,PFI1" and terminal "PFI1". The first item has length 5, not 4, and is
  // skipped; the second matches, so the result is true. A null list or terminal gives false.
  if (list == nullptr || terminal == nullptr) return false;
  const std::size_t length = std::strlen(terminal);
  const char* item = list;
  for (;;) {
    // Items run to the next comma or the end, and spaces are not trimmed, so "PFI0, PFI1" does not
    // hold "PFI1".
    const char* end = std::strchr(item, ',');
    const std::size_t itemLength = end != nullptr ? static_cast<std::size_t>(end - item) : std::strlen(item);
    if (itemLength == length && std::strncmp(item, terminal, length) == 0) return true;
    if (end == nullptr) return false;
    item = end + 1;
  }
}

}  // namespace

// Recorded steps: an error ends the operation, recorded first when the step has an elaboration;
// the first warning (a warning of the lock counts) is recorded the same way and becomes the
// result unless an error follows.
bool RecordedSteps::step(ViStatus status, ViInt32 elaboration) noexcept {
  // 0 continues without any recording.
  if (status == 0) return true;
  if (status < 0) {
    if (elaboration != 0) recordElaborated(vi_, status, elaboration);
    // An error replaces a warning held before, so a failed operation returns its error.
    result_ = status;
    return false;
  }
  // Warnings after the first are neither recorded nor kept, and the operation goes on.
  if (result_ == 0) {
    if (elaboration != 0) recordElaborated(vi_, status, elaboration);
    result_ = status;
  }
  return true;
}

// Parameter steps: warnings are dropped; an error is recorded with the parameter's position.
bool ParameterSteps::step(ViStatus status, ViInt32 elaboration, ViInt32 position) noexcept {
  // Because warnings never reach the result, the operations using these steps return 0 or an
  // error.
  if (status >= 0) return true;
  // The position is the parameter's place in the public call with the session as 1: for example 3
  // for range in configureVertical, and 2 for the source in configureTriggerSource.
  wavexsdi::setErrorInfoWithElaboration(vi_, zuivi::kViFalse, status, zuivi::Ivi_ParamPositionError(position),
                                        elaboration);
  result_ = status;
  return false;
}

cwavexBase::ViStatus cwavexBasicImpl::configureVertical(ViSession vi, ViConstString channelList, ViReal64 range,
                                                        ViReal64 offset, ViInt32 coupling,
                                                        ViReal64 probeAttenuation, ViBoolean enabled) {
  ParameterSteps steps(vi);
  // Enabled is written first, and probe attenuation before range and offset. The && chain stops at
  // the first error: attributes before it stay written, those after it keep their old values, and
  // the error names that parameter.
  steps.step(setAttributeViBoolean(vi, channelList, kAttrChannelEnabled, enabled), kElaborationChannelEnabled, 7) &&
      steps.step(setAttributeViReal64(vi, channelList, kAttrProbeAttenuation, probeAttenuation),
                 kElaborationProbeAttenuation, 6) &&
      steps.step(setAttributeViReal64(vi, channelList, kAttrVerticalRange, range), kElaborationVerticalRange, 3) &&
      steps.step(setAttributeViReal64(vi, channelList, kAttrVerticalOffset, offset), kElaborationVerticalOffset, 4) &&
      steps.step(setAttributeViInt32(vi, channelList, kAttrVerticalCoupling, coupling), kElaborationVerticalCoupling, 5);
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureChannel(ViSession vi, ViConstString channelList, ViReal64 range,
                                                       ViReal64 offset, ViInt32 coupling,
                                                       ViReal64 probeAttenuation, ViBoolean enabled) {
  // The positions recorded by configureVertical match this signature, which has the same parameter
  // order.
  return configureVertical(vi, channelList, range, offset, coupling, probeAttenuation, enabled);
}

cwavexBase::ViStatus cwavexBasicImpl::configureChanCharacteristics(ViSession vi, ViConstString channelList,
                                                                   ViReal64 inputImpedance,
                                                                   ViReal64 maxInputFrequency) {
  ViStatus parserStatus = 0;
  // A missing parser without an error code is reported as an internal error.
  tRepCapParser* parser = getChannelParser(&parserStatus);
  if (parserStatus < 0 || parser == nullptr) return parserStatus < 0 ? parserStatus : wavexsdi::kErrorInternal;
  // A negative parse code is returned as given, and any error information is what completeParse
  // recorded. A positive code does not stop the operation.
  const ViStatus parsed = parser->parse(channelList);
  if (parsed < 0) return parsed;
  zuerr::Status status;
  zuhtl::Vector<zuhtl::String> names;
  // The list becomes single names, so each write addresses one channel; two channels give four
  // writes.
  parser->getSelectedNames(names, &status);
  if (status.code < 0) return recordPlain(vi, status.code);

  ParameterSteps steps(vi);
  for (const zuhtl::String& name : names) {
    // For each channel, impedance is written before frequency. The first error ends the loop and
    // leaves later channels unchanged, with position 3 or 4 naming the parameter.
    if (!steps.step(zuivi::Ivi_SetAttributeViReal64(vi, name.c_str(), kAttrInputImpedance, 0, inputImpedance),
                    kElaborationInputImpedance, 3) ||
        !steps.step(zuivi::Ivi_SetAttributeViReal64(vi, name.c_str(), kAttrMaxInputFrequency, 0, maxInputFrequency),
                    kElaborationMaxInputFrequency, 4)) {
      break;
    }
  }
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureClock(ViSession vi, ViConstString inputClockSource,
                                                     ViConstString outputClockSource,
                                                     ViConstString clockSyncPulseSource, ViBoolean) {
  // The lock spans all three writes. Its warning does not reach the result, since ParameterSteps
  // does not take it; the fourth parameter is not used.
  SessionLock lock(vi);
  if (lock.status() < 0) return lock.status();
  ParameterSteps steps(vi);
  steps.step(setString(vi, kAttrInputClockSource, inputClockSource), kElaborationInputClockSource, 2) &&
      steps.step(setString(vi, kAttrOutputClockSource, outputClockSource), kElaborationOutputClockSource, 3) &&
      steps.step(setString(vi, kAttrClockSyncPulseSource, clockSyncPulseSource), kElaborationClockSyncPulseSource, 4);
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::adjustSampleClockRelativeDelay(ViSession vi, ViReal64 delay) {
  // Warnings are recorded with the delay elaboration just like errors, and returned.
  return singleStep(vi, setReal64(vi, kAttrSampleClockRelativeDelay, delay), kElaborationSampleClockDelay);
}

cwavexBase::ViStatus cwavexBasicImpl::configureTVTriggerSource(ViSession vi, ViConstString source,
                                                               ViInt32 signalFormat, ViInt32 event,
                                                               ViInt32 polarity) {
  RecordedSteps steps(vi);
  // Runs without a session lock. The source step has no elaboration, so its failure is returned
  // without error information, while the TV steps record theirs.
  steps.step(setString(vi, kAttrTriggerSource, source)) &&
      steps.step(setInt32(vi, kAttrTVSignalFormat, signalFormat), kElaborationTVSignalFormat) &&
      steps.step(setInt32(vi, kAttrTVEvent, event), kElaborationTVEvent) &&
      steps.step(setInt32(vi, kAttrTVPolarity, polarity), kElaborationTVPolarity);
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureTVTriggerLineNumber(ViSession vi, ViInt32 lineNumber) {
  // As with the delay, a warning is recorded and returned, not just an error.
  return singleStep(vi, setInt32(vi, kAttrTVLineNumber, lineNumber), kElaborationLineNumber);
}

cwavexBase::ViStatus cwavexBasicImpl::configureGlitchTrigger(ViSession vi, ViConstString source, ViInt32 polarity,
                                                             ViInt32 condition, ViReal64 level, ViReal64 width) {
  RecordedSteps steps(vi);
  // Only the level step carries an elaboration. A failure of the source, width, polarity or
  // condition write is returned unrecorded, and the first such warning becomes the result without
  // error information.
  steps.step(setString(vi, kAttrTriggerSource, source)) &&
      steps.step(setReal64(vi, kAttrTriggerLevel, level), kElaborationLevel) &&
      steps.step(setReal64(vi, kAttrGlitchWidth, width)) && steps.step(setInt32(vi, kAttrGlitchPolarity, polarity)) &&
      steps.step(setInt32(vi, kAttrGlitchCondition, condition));
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureWidthTrigger(ViSession vi, ViConstString source, ViInt32 polarity,
                                                            ViInt32 condition, ViReal64 level,
                                                            ViReal64 lowThreshold, ViReal64 highThreshold) {
  RecordedSteps steps(vi);
  // Level comes before the thresholds, and the thresholds before polarity and condition; only the
  // level step records error information.
  steps.step(setString(vi, kAttrTriggerSource, source)) &&
      steps.step(setReal64(vi, kAttrTriggerLevel, level), kElaborationLevel) &&
      steps.step(setReal64(vi, kAttrWidthLowThreshold, lowThreshold)) &&
      steps.step(setReal64(vi, kAttrWidthHighThreshold, highThreshold)) &&
      steps.step(setInt32(vi, kAttrWidthPolarity, polarity)) &&
      steps.step(setInt32(vi, kAttrWidthCondition, condition));
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureRuntTrigger(ViSession vi, ViConstString source, ViInt32 polarity,
                                                           ViReal64 lowThreshold, ViReal64 highThreshold) {
  RecordedSteps steps(vi);
  // No step here has an elaboration, so nothing is recorded; a failure only stops the chain and
  // becomes the result.
  steps.step(setString(vi, kAttrTriggerSource, source)) &&
      steps.step(setReal64(vi, kAttrRuntLowThreshold, lowThreshold)) &&
      steps.step(setReal64(vi, kAttrRuntHighThreshold, highThreshold)) &&
      steps.step(setInt32(vi, kAttrRuntPolarity, polarity));
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureTriggerSource(ViSession vi, ViConstString source,
                                                             ViInt32 triggerType, ViReal64 delay,
                                                             ViReal64 holdoff) {
  // Checked before any write, so a digital trigger from VAL_IMMEDIATE leaves every attribute
  // unchanged and is recorded with its elaboration.
  if (triggerType == kTriggerDigital && source != nullptr && std::strcmp(source, kImmediate) == 0) {
    return recordElaborated(vi, kErrorDigitalImmediate, kElaborationDigitalImmediate);
  }
  ParameterSteps steps(vi);
  // Type is written before source, and an error in either returns at once, naming position 3 or 2.
  if (!steps.step(setInt32(vi, kAttrTriggerType, triggerType), kElaborationTriggerType, 3) ||
      !steps.step(setString(vi, kAttrTriggerSource, source), kElaborationSource, 2)) {
    return steps.result();
  }
  // Both must be positive to conflict. Delay 1e-6 with holdoff 0 passes, while both at 1e-6 fail
  // after type and source were already written, and that error carries no position. Zero or
  // negative values never conflict.
  if (holdoff > 0.0 && delay > 0.0) return recordPlain(vi, kErrorHoldoffAndDelay);
  // Delay is written before holdoff; warnings are dropped, so the result is 0 or the first error.
  steps.step(setReal64(vi, kAttrTriggerDelayTime, delay), kElaborationDelay, 4) &&
      steps.step(setReal64(vi, kAttrTriggerHoldoff, holdoff), kElaborationHoldoff, 5);
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureTriggerEdge(ViSession vi, ViConstString source, ViReal64 level,
                                                           ViInt32 slope, ViInt32 coupling, ViReal64 holdoff,
                                                           ViReal64 delay) {
  const ViStatus status = configureTriggerSource(vi, source, kTriggerEdge, delay, holdoff);
  // The type-specific writes run only when the source step did not fail. Since that step returns 0
  // or an error, a success here returns the second call's status, warnings included.
  return status < 0 ? status : configureEdgeTrigger(vi, level, coupling, slope);
}

cwavexBase::ViStatus cwavexBasicImpl::configureTriggerHysteresis(ViSession vi, ViConstString source,
                                                                 ViReal64 level, ViReal64 hysteresis,
                                                                 ViInt32 slope, ViInt32 coupling,
                                                                 ViReal64 holdoff, ViReal64 delay) {
  const ViStatus status = configureTriggerSource(vi, source, kTriggerHysteresis, delay, holdoff);
  // Same pattern for the hysteresis type: level, slope, hysteresis and coupling follow the shared
  // source settings.
  return status < 0 ? status : configureHysteresisTrigger(vi, level, hysteresis, coupling, slope);
}

cwavexBase::ViStatus cwavexBasicImpl::configureTriggerWindow(ViSession vi, ViConstString source,
                                                             ViReal64 lowLevel, ViReal64 highLevel,
                                                             ViInt32 windowMode, ViInt32 coupling,
                                                             ViReal64 holdoff, ViReal64 delay) {
  const ViStatus status = configureTriggerSource(vi, source, kTriggerWindow, delay, holdoff);
  // The level check of configureWindowTrigger runs after the source settings are already written.
  return status < 0 ? status : configureWindowTrigger(vi, lowLevel, highLevel, coupling, windowMode);
}

cwavexBase::ViStatus cwavexBasicImpl::configureTriggerVideo(ViSession vi, ViConstString source,
                                                            ViBoolean enableDCRestore, ViInt32 signalFormat,
                                                            ViInt32 event, ViInt32 lineNumber, ViInt32 polarity,
                                                            ViInt32 coupling, ViReal64 holdoff,
                                                            ViReal64 delay) {
  const ViStatus status = configureTriggerSource(vi, source, kTriggerVideo, delay, holdoff);
  // DC restore, TV format, event, line number, polarity and coupling follow the video source
  // settings.
  return status < 0 ? status
                    : configureTriggerTV(vi, enableDCRestore, signalFormat, event, lineNumber, polarity,
                                         coupling);
}

cwavexBase::ViStatus cwavexBasicImpl::configureGlitchTriggerSource(ViSession vi, ViConstString source,
                                                                   ViReal64 level, ViReal64 width,
                                                                   ViInt32 polarity, ViInt32 condition,
                                                                   ViInt32 coupling, ViReal64 holdoff,
                                                                   ViReal64 delay) {
  const ViStatus status = configureTriggerSource(vi, source, kTriggerGlitch, delay, holdoff);
  return status < 0 ? status : configureTriggerGlitch(vi, polarity, condition, coupling, level, width);
}

cwavexBase::ViStatus cwavexBasicImpl::configureWidthTriggerSource(ViSession vi, ViConstString source,
                                                                  ViReal64 level, ViReal64 lowThreshold,
                                                                  ViReal64 highThreshold, ViInt32 polarity,
                                                                  ViInt32 condition, ViInt32 coupling,
                                                                  ViReal64 holdoff, ViReal64 delay) {
  const ViStatus status = configureTriggerSource(vi, source, kTriggerWidth, delay, holdoff);
  return status < 0 ? status
                    : configureTriggerWidth(vi, polarity, condition, coupling, level, lowThreshold,
                                            highThreshold);
}

cwavexBase::ViStatus cwavexBasicImpl::configureRuntTriggerSource(ViSession vi, ViConstString source,
                                                                 ViReal64 lowThreshold, ViReal64 highThreshold,
                                                                 ViInt32 polarity, ViInt32 coupling,
                                                                 ViReal64 holdoff, ViReal64 delay) {
  const ViStatus status = configureTriggerSource(vi, source, kTriggerRunt, delay, holdoff);
  return status < 0 ? status : configureTriggerRunt(vi, polarity, coupling, lowThreshold, highThreshold);
}

cwavexBase::ViStatus cwavexBasicImpl::configureTriggerSoftware(ViSession vi, ViReal64 holdoff, ViReal64 delay) {
  // The software source and type are fixed; only delay and holdoff come from the caller.
  return configureTriggerSource(vi, kSoftwareTrigger, kTriggerSoftware, delay, holdoff);
}

cwavexBase::ViStatus cwavexBasicImpl::configureTriggerImmediate(ViSession vi) {
  // Immediate triggering has no delay or holdoff, so both are written as 0 and cannot conflict.
  return configureTriggerSource(vi, kImmediate, kTriggerImmediate, 0.0, 0.0);
}

cwavexBase::ViStatus cwavexBasicImpl::configureTriggerDigital(ViSession vi, ViConstString source, ViInt32 slope,
                                                              ViReal64 holdoff, ViReal64 delay) {
  const ViStatus status = configureTriggerSource(vi, source, kTriggerDigital, delay, holdoff);
  // configureTriggerSource already rejects VAL_IMMEDIATE for this type, so the slope is never
  // written for that source.
  return status < 0 ? status : configureDigitalTrigger(vi, slope);
}

cwavexBase::ViStatus cwavexBasicImpl::configureTrigger(ViSession vi, ViInt32 triggerType, ViReal64 holdoff) {
  SessionLock lock(vi);
  if (lock.status() < 0) return lock.status();
  RecordedSteps steps(vi, lock.status());
  // The type is written first; an error ends the operation, recorded with the trigger-type
  // elaboration.
  if (!steps.step(setInt32(vi, kAttrTriggerType, triggerType), kElaborationTriggerType)) return steps.result();
  // Only the immediate and software types get a source written; any other type keeps the current
  // source.
  const char* source = triggerType == kTriggerImmediate  ? kImmediate
                       : triggerType == kTriggerSoftware ? kSoftwareTrigger
                                                         : nullptr;
  if (source != nullptr) {
    const ViStatus status = setString(vi, kAttrTriggerSource, source);
    // The source step has no elaboration, so it is recorded plainly here on the same terms
    // RecordedSteps uses: each error, and a warning only while no warning is held.
    if (status != 0 && (status < 0 || steps.result() == 0)) recordPlain(vi, status);
    if (!steps.step(status)) return steps.result();
  }
  // Holdoff is written last, after any source change.
  steps.step(setReal64(vi, kAttrTriggerHoldoff, holdoff), kElaborationHoldoff);
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureTriggerCoupling(ViSession vi, ViInt32 coupling) {
  SessionLock lock(vi);
  if (lock.status() < 0) return lock.status();
  RecordedSteps steps(vi, lock.status());
  // The lock's warning can be the result when the coupling write returns 0.
  steps.step(setInt32(vi, kAttrTriggerCoupling, coupling), kElaborationTriggerCoupling);
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureEdgeTrigger(ViSession vi, ViReal64 level, ViInt32 coupling,
                                                           ViInt32 slope) {
  SessionLock lock(vi);
  if (lock.status() < 0) return lock.status();
  RecordedSteps steps(vi, lock.status());
  // Level, coupling and slope are written in that order, all inside the lock, and each failure is
  // recorded with its own elaboration.
  steps.step(setReal64(vi, kAttrTriggerLevel, level), kElaborationLevel) &&
      steps.step(setInt32(vi, kAttrTriggerCoupling, coupling), kElaborationCoupling) &&
      steps.step(setInt32(vi, kAttrTriggerSlope, slope), kElaborationSlope);
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureEdgeTriggerSource(ViSession vi, ViConstString source,
                                                                 ViReal64 level, ViInt32 slope) {
  SessionLock lock(vi);
  if (lock.status() < 0) return lock.status();
  RecordedSteps steps(vi, lock.status());
  // Source, level and slope are written first; an error among them returns with its elaboration
  // recorded.
  if (!(steps.step(setString(vi, kAttrTriggerSource, source), kElaborationSource) &&
        steps.step(setReal64(vi, kAttrTriggerLevel, level), kElaborationLevel) &&
        steps.step(setInt32(vi, kAttrTriggerSlope, slope), kElaborationSlope))) {
    return steps.result();
  }
  // The steps' warnings are recorded but the source's kind decides the result.
  const ViStatus coercion = zuivi::Ivi_CoerceChannelName(vi, source, nullptr);
  // A source that is not a channel name: the coercion's error information is cleared on the
  // session and with 0 as session, and then the type follows the name.
  if (coercion == zuivi::kErrorUnknownChannelName) {
    zuivi::Ivi_ClearErrorInfo(vi);
    zuivi::Ivi_ClearErrorInfo(0);
    // VAL_EXTERNAL keeps the current type and only zeroes hysteresis. VAL_IMMEDIATE selects the
    // immediate type, and any other name selects the digital type. That write's status is returned
    // as it stands, so the steps' warnings are dropped.
    if (source != nullptr && std::strcmp(source, kExternal) == 0) return setReal64(vi, kAttrTriggerHysteresis, 0.0);
    const bool immediate = source != nullptr && std::strcmp(source, kImmediate) == 0;
    return setInt32(vi, kAttrTriggerType, immediate ? kTriggerImmediate : kTriggerDigital);
  }
  // Other coercion errors are recorded without elaboration and end the operation before the type
  // is touched.
  if (coercion < 0) return recordPlain(vi, coercion);
  // A channel source selects the edge type and zeroes hysteresis, and an error from either write
  // is returned unrecorded.
  const ViStatus type = setInt32(vi, kAttrTriggerType, kTriggerEdge);
  if (type < 0) return type;
  const ViStatus hysteresis = setReal64(vi, kAttrTriggerHysteresis, 0.0);
  if (hysteresis < 0) return hysteresis;
  // Priority: an error of either write, then the coercion warning, then the type's warning, then
  // the hysteresis status. Example: coercion 0, a type warning and hysteresis 0 give the type
  // warning.
  if (coercion > 0) return coercion;
  return type > 0 ? type : hysteresis;
}

cwavexBase::ViStatus cwavexBasicImpl::configureHysteresisTrigger(ViSession vi, ViReal64 level,
                                                                 ViReal64 hysteresis, ViInt32 coupling,
                                                                 ViInt32 slope) {
  SessionLock lock(vi);
  if (lock.status() < 0) return lock.status();
  RecordedSteps steps(vi, lock.status());
  // Slope is written before hysteresis, and coupling last; all four steps record their elaboration
  // on failure.
  steps.step(setReal64(vi, kAttrTriggerLevel, level), kElaborationLevel) &&
      steps.step(setInt32(vi, kAttrTriggerSlope, slope), kElaborationSlope) &&
      steps.step(setReal64(vi, kAttrTriggerHysteresis, hysteresis), kElaborationHysteresis) &&
      steps.step(setInt32(vi, kAttrTriggerCoupling, coupling), kElaborationCoupling);
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureDigitalTrigger(ViSession vi, ViInt32 slope) {
  SessionLock lock(vi);
  if (lock.status() < 0) return lock.status();
  RecordedSteps steps(vi, lock.status());
  // Only the slope is written here; source and type are set by configureTriggerSource or by
  // earlier calls.
  steps.step(setInt32(vi, kAttrTriggerSlope, slope), kElaborationSlope);
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureWindowTrigger(ViSession vi, ViReal64 lowLevel, ViReal64 highLevel,
                                                             ViInt32 coupling, ViInt32 windowMode) {
  SessionLock lock(vi);
  if (lock.status() < 0) return lock.status();
  RecordedSteps steps(vi, lock.status());
  // Low level is written before high level, then coupling and mode; an error returns before the
  // level check.
  if (!(steps.step(setReal64(vi, kAttrTriggerWindowLowLevel, lowLevel), kElaborationWindowLowLevel) &&
        steps.step(setReal64(vi, kAttrTriggerWindowHighLevel, highLevel), kElaborationWindowHighLevel) &&
        steps.step(setInt32(vi, kAttrTriggerCoupling, coupling), kElaborationCoupling) &&
        steps.step(setInt32(vi, kAttrTriggerWindowMode, windowMode), kElaborationWindowMode))) {
    return steps.result();
  }
  // The parameters decide, not the values the attributes were coerced to; what was written stays.
  if (!(highLevel > lowLevel)) return recordElaborated(vi, zuivi::kErrorInvalidValue, kElaborationWindowLevels);
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureTriggerTV(ViSession vi, ViBoolean enableDCRestore,
                                                         ViInt32 signalFormat, ViInt32 event, ViInt32 lineNumber,
                                                         ViInt32 polarity, ViInt32 coupling) {
  // No session lock here, unlike the edge, hysteresis and window configurations; coupling comes
  // last, after the TV settings.
  RecordedSteps steps(vi);
  steps.step(setBoolean(vi, kAttrEnableDCRestore, enableDCRestore), kElaborationDCRestore) &&
      steps.step(setInt32(vi, kAttrTVSignalFormat, signalFormat), kElaborationTVSignalFormat) &&
      steps.step(setInt32(vi, kAttrTVEvent, event), kElaborationTVEvent) &&
      steps.step(setInt32(vi, kAttrTVLineNumber, lineNumber), kElaborationLineNumber) &&
      steps.step(setInt32(vi, kAttrTVPolarity, polarity), kElaborationTVPolarity) &&
      steps.step(setInt32(vi, kAttrTriggerCoupling, coupling), kElaborationTriggerCoupling);
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureTriggerGlitch(ViSession vi, ViInt32 polarity, ViInt32 condition,
                                                             ViInt32 coupling, ViReal64 level, ViReal64 width) {
  RecordedSteps steps(vi);
  // Besides coupling, only the level step records; width, polarity and condition failures are
  // returned unrecorded.
  steps.step(setReal64(vi, kAttrTriggerLevel, level), kElaborationLevel) &&
      steps.step(setReal64(vi, kAttrGlitchWidth, width)) && steps.step(setInt32(vi, kAttrGlitchPolarity, polarity)) &&
      steps.step(setInt32(vi, kAttrGlitchCondition, condition)) &&
      steps.step(setInt32(vi, kAttrTriggerCoupling, coupling), kElaborationTriggerCoupling);
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureTriggerWidth(ViSession vi, ViInt32 polarity, ViInt32 condition,
                                                            ViInt32 coupling, ViReal64 level,
                                                            ViReal64 lowThreshold, ViReal64 highThreshold) {
  RecordedSteps steps(vi);
  // Same order as configureWidthTrigger without the source. Level and coupling record their
  // failures; the thresholds, polarity and condition do not.
  steps.step(setReal64(vi, kAttrTriggerLevel, level), kElaborationLevel) &&
      steps.step(setReal64(vi, kAttrWidthLowThreshold, lowThreshold)) &&
      steps.step(setReal64(vi, kAttrWidthHighThreshold, highThreshold)) &&
      steps.step(setInt32(vi, kAttrWidthPolarity, polarity)) &&
      steps.step(setInt32(vi, kAttrWidthCondition, condition)) &&
      steps.step(setInt32(vi, kAttrTriggerCoupling, coupling), kElaborationTriggerCoupling);
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureTriggerRunt(ViSession vi, ViInt32 polarity, ViInt32 coupling,
                                                           ViReal64 lowThreshold, ViReal64 highThreshold) {
  RecordedSteps steps(vi);
  // Thresholds are written before polarity; only the coupling step records error information.
  steps.step(setReal64(vi, kAttrRuntLowThreshold, lowThreshold)) &&
      steps.step(setReal64(vi, kAttrRuntHighThreshold, highThreshold)) &&
      steps.step(setInt32(vi, kAttrRuntPolarity, polarity)) &&
      steps.step(setInt32(vi, kAttrTriggerCoupling, coupling), kElaborationTriggerCoupling);
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::sendSWTrigger(ViSession vi) {
  // Any non-zero result of the software trigger edge is recorded without elaboration and returned.
  return recordPlain(vi, sendSoftwareTriggerEdge(vi, 2));
}

cwavexBase::ViStatus cwavexBasicImpl::exportSignal(ViSession vi, ViInt32 signal, ViConstString outputTerminal) {
  // Signal 0 exports nothing and returns success without touching the session.
  if (signal == 0) return 0;
  if (signal == 100 || signal == 101) {
    // Signals 100 and 101 replace a single terminal through setAttributeViString with an empty
    // channel name, with no list handling and no recording here.
    return setAttributeViString(vi, "", signal == 100 ? kAttrOutputClockSource : kAttrExportSampleClockTerminal,
                                outputTerminal);
  }
  const ViAttr id = terminalAttributeOfSignal(signal);
  // An unmapped signal changes nothing and is recorded as an invalid value.
  if (id == 0) return recordElaborated(vi, zuivi::kErrorInvalidValue, kElaborationUnknownSignal);

  // VAL_NO_SOURCE replaces the whole list instead of being appended.
  if (outputTerminal != nullptr && std::strcmp(outputTerminal, kNoSource) == 0) return setString(vi, id, kNoSource);

  // The current list, as the caller last asked for it.
  zuhtl::String current;
  // A first read with no buffer gives the needed size as a positive status; the string is then
  // sized to it and read again into its storage.
  ViStatus read = getAttributeWithOptionsViString(vi, "", id, 1, 0, nullptr);
  if (read > 0) {
    zuerr::Status memory;
    current.resize(static_cast<std::size_t>(read), '\0', &memory);
    if (memory.code < 0) return recordPlain(vi, wavexsdi::kErrorOutOfMemory);
    read = getAttributeWithOptionsViString(vi, "", id, 1, read, current.data());
  }
  // A read error is recorded plainly and nothing is written.
  if (read < 0) return recordPlain(vi, read);
  // Cuts the string at its first NUL, dropping the padding left by resize.
  current.erase(std::strlen(current.c_str()));

  // Whole items of the list count; "PFI1" is not listed by "PFI10".
  if (terminalListHolds(current.c_str(), outputTerminal)) return read;
  ViStatus write;
  // An empty or VAL_NO_SOURCE value is replaced by the terminal alone, so no leading comma or
  // VAL_NO_SOURCE item is kept.
  if (std::strcmp(current.c_str(), kNoSource) == 0 || current.c_str()[0] == '\0') {
    write = setString(vi, id, outputTerminal);
  } else {
    zuerr::Status memory;
    const char* terminal = outputTerminal != nullptr ? outputTerminal : "";
    // Comma and terminal share one status, so an allocation failure in either is reported once as
    // out of memory, before any write.
    current.appendFill(1, ',', &memory);
    current.append(terminal, terminal + std::strlen(terminal), &memory);
    if (memory.code < 0) return recordPlain(vi, wavexsdi::kErrorOutOfMemory);
    write = setString(vi, id, current.c_str());
  }
  // A write error is returned unrecorded; otherwise a positive read status wins over the write's
  // status.
  if (write < 0) return write;
  return read > 0 ? read : write;
}

}  // namespace wavexcommon
