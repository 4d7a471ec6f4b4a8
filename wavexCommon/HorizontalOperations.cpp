// Horizontal (timing) configuration of the driver object. It works only through attributes; the
// device API coerces the values.
#include <cstdint>

#include "support/iviengine/IviEngine.h"
#include "wavexCommon/AcquisitionStartTime.h"
#include "wavexCommon/DriverConstants.h"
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

// Attribute identifiers for the timing operations; the minimum number of points and the record
// length are written or read as 64-bit values.
constexpr ViAttr kAttrMinNumPoints = 1250009;        // 64-bit
constexpr ViAttr kAttrMinSampleRate = 1150009;
constexpr ViAttr kAttrRefPosition = 1250011;
constexpr ViAttr kAttrEnforceRealtime = 1150004;
constexpr ViAttr kAttrUseSpecInitialX = 1150067;
constexpr ViAttr kAttrAcquisitionStartTime = 1250109;
constexpr ViAttr kAttrTimePerRecord = 1250007;
constexpr ViAttr kAttrRecordLength = 1250008;
constexpr ViAttr kAttrSampleRate = 1250010;
constexpr ViAttr kAttrSamplesAreFinite = 1150120;
constexpr ViAttr kAttrRecordsAreFinite = 1150119;
constexpr ViAttr kAttrAllowMoreRecordsThanMemory = 1150068;
constexpr ViAttr kAttrFetchRecordMode = 1150272;

constexpr ViInt32 kRelativeToPretrigger = 477;

// Elaborations recorded with the error of the parameter or flag they name; kElaborationFiniteFlag
// serves both configureNumber operations.
constexpr ViInt32 kElaborationNullSampleRate = 3081;
constexpr ViInt32 kElaborationNullRecordLength = 3082;
constexpr ViInt32 kElaborationMinNumPoints = 3083;
constexpr ViInt32 kElaborationRefPosition = 3084;
constexpr ViInt32 kElaborationNumRecords = 3085;
constexpr ViInt32 kElaborationStartTime = 3086;
constexpr ViInt32 kElaborationFiniteFlag = 3087;

// A 64-bit attribute written by default.
ViStatus setInt64UnlessSetByUser(zuivi::ViSession vi, ViAttr id, zuivi::ViInt64 value) noexcept {
  // A value the user set is kept. The default is written with kValDontMarkAsSetByUser, so it stays
  // a default and a later default write replaces it again.
  if (zuivi::Ivi_AttributeWasSetByUser(vi, "", id)) return 0;
  return zuivi::Ivi_SetAttributeViInt64(vi, "", id, zuivi::kValDontMarkAsSetByUser, value);
}

// The steps of a mode change: the first error ends them; without one the first step's status is
// the result.
class ModeSteps {
 public:
  // The first status is kept whatever it is, even success, and later steps replace it only with an
  // error: first 5 then 0 gives 5, first 5 then -7 gives -7. The return value lets a && chain stop
  // at the first error.
  bool step(ViStatus status) noexcept {
    if (first_) {
      result_ = status;
      first_ = false;
    } else if (status < 0) {
      result_ = status;
    }
    return status >= 0;
  }
  ViStatus result() const noexcept { return result_; }

 private:
  // True until the first step has been recorded.
  bool first_ = true;
  ViStatus result_ = 0;
};

}  // namespace

// The 32-bit form of setInt64UnlessSetByUser, visible outside this file.
ViStatus setAttributeUnlessSetByUser(zuivi::ViSession vi, ViAttr id, ViInt32 value) noexcept {
  if (zuivi::Ivi_AttributeWasSetByUser(vi, "", id)) return 0;
  return zuivi::Ivi_SetAttributeViInt32(vi, "", id, zuivi::kValDontMarkAsSetByUser, value);
}

cwavexBase::ViStatus cwavexBasicImpl::configureNumberOfSamples(ViSession vi, ViConstString channel,
                                                               ViInt32 finite, ViInt64) {
  // Only 0 and 1 are valid flags; anything else is refused as an internal error before any
  // attribute changes.
  if (finite != 0 && finite != 1)
    return recordElaborated(vi, wavexsdi::kErrorInternal, kElaborationFiniteFlag);
  if (finite == 1) {
    // The finite branch would first write the number of samples to an attribute that neither the
    // driver nor the device defines, so it cannot work: it is answered as not supported, with
    // nothing written.
    zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, kErrorFunctionNotSupported, 0, nullptr);
    return kErrorFunctionNotSupported;
  }
  // Marks the channel's samples as not finite, then sets software triggering and fetching relative
  // to the read pointer unless the user chose those. The number of samples is not used.
  ModeSteps steps;
  steps.step(zuivi::Ivi_SetAttributeViBoolean(vi, channel, kAttrSamplesAreFinite, 0, zuivi::kViFalse)) &&
      steps.step(setAttributeUnlessSetByUser(vi, kAttrTriggerType, kTriggerSoftware)) &&
      steps.step(setAttributeUnlessSetByUser(vi, kAttrFetchRelativeTo, kFetchRelativeToReadPointer));
  return steps.result();
}

cwavexBase::ViStatus cwavexBasicImpl::configureNumberOfRecords(ViSession vi, ViConstString channel,
                                                               ViInt32 finite, ViInt64 numberOfRecords) {
  // Same flag check as configureNumberOfSamples.
  if (finite != 0 && finite != 1)
    return recordElaborated(vi, wavexsdi::kErrorInternal, kElaborationFiniteFlag);
  ModeSteps steps;
  if (finite == 1) {
    // Stores numberOfRecords and marks records finite, then defaults the fetch record count to -1
    // and the record mode to 0, each only when the user has not set it.
    steps.step(zuivi::Ivi_SetAttributeViInt64(vi, channel, kAttrHorzNumRecords, 0, numberOfRecords)) &&
        steps.step(zuivi::Ivi_SetAttributeViBoolean(vi, channel, kAttrRecordsAreFinite, 0, zuivi::kViTrue)) &&
        steps.step(setInt64UnlessSetByUser(vi, kAttrFetchNumRecords, -1)) &&
        steps.step(setAttributeUnlessSetByUser(vi, kAttrFetchRecordMode, 0));
  } else {
    // Ignores numberOfRecords, allows more records than memory, and defaults the fetch to 1 record
    // with record mode 1.
    steps.step(zuivi::Ivi_SetAttributeViBoolean(vi, channel, kAttrRecordsAreFinite, 0, zuivi::kViFalse)) &&
        steps.step(zuivi::Ivi_SetAttributeViBoolean(vi, channel, kAttrAllowMoreRecordsThanMemory, 0,
                                                    zuivi::kViTrue)) &&
        steps.step(setInt64UnlessSetByUser(vi, kAttrFetchNumRecords, 1)) &&
        steps.step(setAttributeUnlessSetByUser(vi, kAttrFetchRecordMode, 1));
  }
  return steps.result();
}

// Returns the error without recording error info, unlike the finite branch of
// configureNumberOfSamples.
cwavexBase::ViStatus cwavexBasicImpl::configureSampleRate(ViSession, ViAddr, ViReal64) {
  return kErrorFunctionNotSupported;
}

cwavexBase::ViStatus cwavexBasicImpl::configureMultiHorizontalRate(ViSession vi, ViInt32 minNumPoints,
                                                                   ViInt32 numRecords, ViReal64 minSampleRate,
                                                                   ViReal64 refPosition) {
  // The session stays locked across all five writes.
  SessionLock lock(vi);
  if (lock.status() < 0) return lock.status();
  // Turns off initial X from the spec; writeAcquisitionStartTime turns it on, so a horizontal
  // configuration reverses that.
  ViStatus status = zuivi::Ivi_SetAttributeViBoolean(vi, nullptr, kAttrUseSpecInitialX, 0, zuivi::kViFalse);
  if (status < 0) return status;
  status = zuivi::Ivi_SetAttributeViInt64(vi, nullptr, kAttrMinNumPoints, 0, minNumPoints);
  // Errors on points, reference position and record count are recorded with an elaboration and a
  // parameter position. Errors on the first write and on the sample rate are returned as they are.
  if (status < 0) return recordElaborated(vi, status, kElaborationMinNumPoints, 3);
  status = zuivi::Ivi_SetAttributeViReal64(vi, nullptr, kAttrMinSampleRate, 0, minSampleRate);
  if (status < 0) return status;
  status = zuivi::Ivi_SetAttributeViReal64(vi, nullptr, kAttrRefPosition, 0, refPosition);
  if (status < 0) return recordElaborated(vi, status, kElaborationRefPosition, 4);
  status = zuivi::Ivi_SetAttributeViInt64(vi, nullptr, kAttrHorzNumRecords, 0, numRecords);
  if (status < 0) return recordElaborated(vi, status, kElaborationNumRecords, 5);
  // Positive statuses from the writes are not passed on, so success is always 0.
  return 0;
}

cwavexBase::ViStatus cwavexBasicImpl::configureMultiHorizontal(ViSession vi, ViInt32 minNumPoints,
                                                               ViInt32 numRecords, ViReal64 timePerRecord,
                                                               ViReal64 refPosition) {
  // The minimum sample rate is points over time: 1000 points in 0.001 s gives 1e6 samples per
  // second.
  return configureMultiHorizontalRate(vi, minNumPoints, numRecords, minNumPoints / timePerRecord, refPosition);
}

// The record count argument is ignored, and one record is always configured.
cwavexBase::ViStatus cwavexBasicImpl::configureHorizontal(ViSession vi, ViInt32 minNumPoints, ViInt32,
                                                          ViReal64 timePerRecord, ViReal64 refPosition) {
  return configureMultiHorizontal(vi, minNumPoints, 1, timePerRecord, refPosition);
}

cwavexBase::ViStatus cwavexBasicImpl::configureHorizontalRate(ViSession vi, ViInt32 minNumPoints, ViInt32,
                                                              ViReal64 minSampleRate, ViReal64 refPosition) {
  return configureMultiHorizontalRate(vi, minNumPoints, 1, minSampleRate, refPosition);
}

// Realtime is written before the horizontal values. An error from either ends the call; otherwise
// a positive realtime status is returned ahead of the horizontal one.
cwavexBase::ViStatus cwavexBasicImpl::configureHorizontalTiming(ViSession vi, ViInt32 minNumPoints,
                                                                ViInt32 numRecords, ViBoolean enforceRealtime,
                                                                ViReal64 minSampleRate, ViReal64 refPosition) {
  SessionLock lock(vi);
  if (lock.status() < 0) return lock.status();
  const ViStatus realtime = setAttributeViBoolean(vi, nullptr, kAttrEnforceRealtime, enforceRealtime);
  if (realtime < 0) return realtime;
  const ViStatus horizontal = configureMultiHorizontalRate(vi, minNumPoints, numRecords, minSampleRate, refPosition);
  if (horizontal < 0) return horizontal;
  return realtime > 0 ? realtime : horizontal;
}

cwavexBase::ViStatus cwavexBasicImpl::configureAcquisitionRecord(ViSession vi, ViInt32 minNumPoints,
                                                                 ViReal64 timePerRecord,
                                                                 ViReal64 acquisitionStartTime) {
  SessionLock lock(vi);
  if (lock.status() < 0) return lock.status();
  // Uses reference position 0 and one record, with the rate derived as in
  // configureMultiHorizontal. The start time is written only after the horizontal values succeed.
  const ViStatus horizontal = configureMultiHorizontalRate(vi, minNumPoints, 1, minNumPoints / timePerRecord, 0.0);
  if (horizontal < 0) return horizontal;
  const ViStatus start = zuivi::Ivi_SetAttributeViReal64(vi, nullptr, kAttrAcquisitionStartTime, 0,
                                                         acquisitionStartTime);
  // A start-time error is recorded at parameter position 4. Success returns 0 even if the write
  // gave a positive status.
  if (start < 0) return recordElaborated(vi, start, kElaborationStartTime, 4);
  return 0;
}

cwavexBase::ViStatus cwavexBasicImpl::actualRecordLength(ViSession vi, ViInt32* recordLength) {
  SessionLock lock(vi);
  if (lock.status() < 0) return lock.status();
  if (recordLength == nullptr)
    return recordElaborated(vi, zuivi::kErrorInvalidParameter, kElaborationNullRecordLength, 2);
  // The record length is a 64-bit attribute; a length beyond the 32-bit output is refused.
  ViInt64 length = 0;
  const ViStatus status = getAttributeViInt64(vi, nullptr, kAttrRecordLength, &length);
  if (status < 0) return status;
  // Range check before narrowing: a length of 3000000000 is refused with kErrorInvalidValue, and
  // the output is left untouched.
  if (length < INT32_MIN || length > INT32_MAX) {
    zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, zuivi::kErrorInvalidValue, 0, nullptr);
    return zuivi::kErrorInvalidValue;
  }
  *recordLength = static_cast<ViInt32>(length);
  // A positive status from the read is passed on along with the value.
  return status;
}

cwavexBase::ViStatus cwavexBasicImpl::sampleRate(ViSession vi, ViReal64* rate) {
  SessionLock lock(vi);
  if (lock.status() < 0) return lock.status();
  // A null output is refused before the attribute is read.
  if (rate == nullptr)
    return recordElaborated(vi, zuivi::kErrorInvalidParameter, kElaborationNullSampleRate, 2);
  return getAttributeViReal64(vi, nullptr, kAttrSampleRate, rate);
}

ViStatus readAcquisitionStartTime(zuivi::ViSession vi, zuivi::ViSession, zuivi::ViConstString channel, ViAttr,
                                  ViReal64* value) {
  ViReal64 delay = 0.0;
  ViReal64 refPosition = 0.0;
  zuivi::ViInt64 minNumPoints = 0;
  ViReal64 rate = 0.0;
  // Each read runs only if the ones before it succeeded; the first error is returned and the
  // output is not written.
  ViStatus status = zuivi::Ivi_GetAttributeViReal64(vi, channel, kAttrTriggerDelayTime, 0, &delay);
  if (status >= 0) status = zuivi::Ivi_GetAttributeViReal64(vi, channel, kAttrRefPosition, 0, &refPosition);
  if (status >= 0) status = zuivi::Ivi_GetAttributeViInt64(vi, channel, kAttrMinNumPoints, 0, &minNumPoints);
  if (status >= 0) status = zuivi::Ivi_GetAttributeViReal64(vi, channel, kAttrSampleRate, 0, &rate);
  if (status < 0) return status;
  // The result is the trigger delay minus the part of the record before the reference point. Delay
  // 0.001 s, reference 50 %, 1000 points and 1e6 samples per second give 0.001 - 0.5 * 1000 / 1e6
  // = 0.0005 s. The minimum number of points is used, not the actual record length.
  if (value != nullptr) {
    // Without a sample rate the record has no length in time before the trigger.
    *value = rate != 0.0 ? delay - (refPosition / 100.0) * static_cast<ViReal64>(minNumPoints) / rate : delay;
  }
  return status;
}

ViStatus writeAcquisitionStartTime(zuivi::ViSession vi, zuivi::ViSession, zuivi::ViConstString channel, ViAttr,
                                   ViReal64 value) {
  // Turns on initial X from the spec and reads the time per record; if either step fails, nothing
  // else is written.
  RecordedSteps steps(vi);
  ViReal64 timePerRecord = 0.0;
  if (!steps.step(zuivi::Ivi_SetAttributeViBoolean(vi, "", kAttrUseSpecInitialX, 0, zuivi::kViTrue)) ||
      !steps.step(zuivi::Ivi_GetAttributeViReal64(vi, channel, kAttrTimePerRecord, 0, &timePerRecord))) {
    return steps.result();
  }
  // A positive start time becomes a trigger delay with reference position 0. Zero or negative
  // becomes a reference position with no delay: -0.0002 s with a time per record of 0.001 s gives
  // reference 20 %. A time per record of 0 gives reference 0.
  const ViReal64 delay = value > 0.0 ? value : 0.0;
  const ViReal64 refPosition = value > 0.0 || timePerRecord == 0.0 ? 0.0 : -value / timePerRecord * 100.0;
  // The delay is written before the reference position, and a failed delay write skips the
  // reference write. For a negative value, readAcquisitionStartTime gives back that value when the
  // time per record equals the minimum points over the sample rate.
  steps.step(zuivi::Ivi_SetAttributeViReal64(vi, channel, kAttrTriggerDelayTime, 0, delay)) &&
      steps.step(zuivi::Ivi_SetAttributeViReal64(vi, channel, kAttrRefPosition, 0, refPosition));
  return steps.result();
}

}  // namespace wavexcommon
