// The waveform measurement operations of the driver object: each fetches the waveform of a
// channel into the input of the channel's measurement engine when the waveform held there is
// stale, and asks the engine for scalar, statistics or array results.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "measurements/measLib.h"
#include "support/iviengine/IviEngine.h"
#include "support/zuhtl/Vector.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexCommon/RepCapParser/tRepCapParser.h"
#include "wavexCommon/StatusMerge.h"
#include "wavexCommon/cwavexBasicImpl.h"
#include "zusdo/fetch/WaveformInfo.h"

namespace wavexcommon {

namespace {

using zuivi::ViAttr;
using zuivi::ViInt32;
using zuivi::ViInt64;
using zuivi::ViReal64;
using zuivi::ViSession;
using zuivi::ViStatus;

// Attribute ids read per channel by updateMeasurementSettings into the engine settings.
// kAttrFetchMeasNumSamples is the sample count fetchAndMeasure asks for, where a negative value
// means the actual record length.
constexpr ViAttr kAttrFetchMeasNumSamples = 1150081;

constexpr ViAttr kAttrMeasLowRef = 1150038;
constexpr ViAttr kAttrMeasMidRef = 1150039;
constexpr ViAttr kAttrMeasHighRef = 1150040;
constexpr ViAttr kAttrMeasPercentageMethod = 1150045;
constexpr ViAttr kAttrMeasRefLevelUnits = 1150016;
constexpr ViAttr kAttrMeasOtherChannel = 1150018;
constexpr ViAttr kAttrMeasHysteresisPercent = 1150019;
constexpr ViAttr kAttrMeasLastAcqHistogramSize = 1150020;
constexpr ViAttr kAttrMeasVoltageHistogramSize = 1150021;
constexpr ViAttr kAttrMeasVoltageHistogramLowVolts = 1150022;
constexpr ViAttr kAttrMeasVoltageHistogramHighVolts = 1150023;
constexpr ViAttr kAttrMeasTimeHistogramSize = 1150024;
constexpr ViAttr kAttrMeasTimeHistogramLowVolts = 1150025;
constexpr ViAttr kAttrMeasTimeHistogramHighVolts = 1150026;
constexpr ViAttr kAttrMeasTimeHistogramLowTime = 1150027;
constexpr ViAttr kAttrMeasTimeHistogramHighTime = 1150028;
constexpr ViAttr kAttrMeasPolynomialInterpolationOrder = 1150029;
constexpr ViAttr kAttrMeasInterpolationSamplingFactor = 1150030;
constexpr ViAttr kAttrMeasFilterCutoffFreq = 1150031;
constexpr ViAttr kAttrMeasFilterCenterFreq = 1150032;
constexpr ViAttr kAttrMeasFilterWidth = 1150041;
constexpr ViAttr kAttrMeasFilterRipple = 1150033;
constexpr ViAttr kAttrMeasFilterTransientPercent = 1150034;
constexpr ViAttr kAttrMeasFilterType = 1150035;
constexpr ViAttr kAttrMeasFilterOrder = 1150036;
constexpr ViAttr kAttrMeasFilterTaps = 1150037;
constexpr ViAttr kAttrMeasFirFilterWindow = 1150042;
constexpr ViAttr kAttrMeasArrayGain = 1150043;
constexpr ViAttr kAttrMeasArrayOffset = 1150044;

using wavexsdi::kErrorChannelNotEnabled;
using wavexsdi::kErrorFetchPosition;
using wavexsdi::kErrorMeasurementFailed;
using wavexsdi::kErrorMeasurementFunction;

// Fetch positions a measurement cannot be taken from: now and the read pointer
// (kFetchRelativeToReadPointer).
constexpr ViInt32 kFetchRelativeToNow = 481;
// Used in place of a sample rate that reads as zero, negative or NaN. In this file, only the
// placeholder waveform's X increment depends on the rate.
constexpr double kDefaultSampleRate = 1.0e6;
// Passed to fetchCore together with input.data, a buffer of doubles.
constexpr ViInt32 kDoubleSamples = 8;
// Scalar ids are compared as unsigned, so a negative id becomes a large value and is refused.
// Example: -1 turns into 4294967295, which is above this limit.
constexpr std::uint32_t kLastScalarMeasurement = 4000;
// Array measurement ids form the inclusive range that isArrayMeasurement checks.
constexpr ViInt32 kFirstArrayMeasurement = 4000;
constexpr ViInt32 kLastArrayMeasurement = 4999;

// Messages for recordElaborated: the refusal under DDC acquisition, and one for each null output
// that checkStatisticsOutputs can find.
constexpr ViInt32 kElaborationNotWithDdc = 3198;
constexpr ViInt32 kElaborationNullNumInStats = 3199;
constexpr ViInt32 kElaborationNullMaximum = 3200;
constexpr ViInt32 kElaborationNullMinimum = 3201;
constexpr ViInt32 kElaborationNullStandardDeviation = 3202;
constexpr ViInt32 kElaborationNullMean = 3203;
constexpr ViInt32 kElaborationNullResult = 3204;
// Message for a measurement id outside the accepted scalar or array range.
constexpr ViInt32 kElaborationMeasurementFunction = 3219;
// The first message of the engine's statuses; "any other status" has the last one.
constexpr ViInt32 kElaborationMeasurementSucceeded = 3000;
constexpr ViInt32 kElaborationMeasurementStatusUnknown = 3037;

// The message that explains an engine status.
ViInt32 messageOfEngineStatus(measStatus status) noexcept {
  struct Row {
    measStatus status;
    ViInt32 message;
  };
  // Status values absent from the table, such as 13 or 14, fall through to the unknown-status
  // message. The messages do not follow status order everywhere (6 and 7 are swapped), so the
  // lookup goes by row and never by offset.
  static constexpr Row kRows[] = {{0, kElaborationMeasurementSucceeded},
                                  {1, 3001},
                                  {2, 3002},
                                  {3, 3003},
                                  {4, 3004},
                                  {5, 3005},
                                  {6, 3008},
                                  {7, 3006},
                                  {8, 3007},
                                  {9, 3009},
                                  {10, 3010},
                                  {11, 3011},
                                  {12, 3012},
                                  {15, 3013},
                                  {16, 3014},
                                  {20, 3016},
                                  {21, 3017},
                                  {26, 3018},
                                  {30, 3019},
                                  {31, 3020},
                                  {32, 3021},
                                  {33, 3022},
                                  {34, 3023},
                                  {35, 3024},
                                  {36, 3025},
                                  {37, 3026},
                                  {39, 3027},
                                  {40, 3028},
                                  {41, 3029},
                                  {42, 3030},
                                  {43, 3031},
                                  {44, 3032},
                                  {45, 3033},
                                  {46, 3034},
                                  {47, 3035},
                                  {48, 3036},
                                  {49, 3015}};
  // Linear search; each status appears in only one row.
  for (const Row& row : kRows) {
    if (row.status == status) return row.message;
  }
  return kElaborationMeasurementStatusUnknown;
}

// 0xBFFA2002 with the text of the engine's status, replacing the session's error information.
ViStatus reportEngineStatus(ViSession vi, measStatus status) noexcept {
  wavexsdi::setErrorInfoWithElaboration(vi, zuivi::kViTrue, kErrorMeasurementFailed, 0,
                                        messageOfEngineStatus(status));
  // Callers return this status as their own, so every engine failure surfaces as
  // kErrorMeasurementFailed, whatever the engine's status was.
  return kErrorMeasurementFailed;
}

// A count or a 64-bit fetch attribute in 32 bits (saturated; no fetch setting reaches the limits).
std::int32_t saturatedInt32(ViInt64 value) noexcept {
  // Example: a count of 3000000000 returns 2147483647.
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

ViStatus readInt64(ViSession vi, ViAttr id, ViInt64* value) noexcept {
  return zuivi::Ivi_GetAttributeViInt64(vi, "", id, 0, value);
}

// Selects the record that the next fetch reads. measureEach moves it once per record and restores
// it afterwards.
ViStatus setRecordNumber(ViSession vi, ViInt64 record) noexcept {
  return zuivi::Ivi_SetAttributeViInt64(vi, "", kAttrFetchRecordNumber, 0, record);
}

// fetchAndMeasure and the single-record paths set this to 1 so that each fetch covers one record.
ViStatus setNumberOfRecords(ViSession vi, ViInt64 records) noexcept {
  return zuivi::Ivi_SetAttributeViInt64(vi, "", kAttrFetchNumRecords, 0, records);
}

// Writes a kept fetch attribute back when the scope ends, whatever the outcome.
class RestoreFetchAttribute {
 public:
  // Keeps the value to write back. Callers read the attribute and construct this object right
  // after, so every later return, errors included, restores it.
  RestoreFetchAttribute(ViSession vi, ViAttr id, ViInt64 value) noexcept : vi_(vi), id_(id), value_(value) {}
  // The set's status is dropped, so a failed restore never changes the caller's result.
  ~RestoreFetchAttribute() { zuivi::Ivi_SetAttributeViInt64(vi_, "", id_, 0, value_); }
  // Not copyable, so each kept value is written back exactly once.
  RestoreFetchAttribute(const RestoreFetchAttribute&) = delete;
  RestoreFetchAttribute& operator=(const RestoreFetchAttribute&) = delete;

 private:
  ViSession vi_;
  ViAttr id_;
  ViInt64 value_;
};

// The IVI channel name of a zero-based channel index.
struct ChannelName {
  // Example: index 2 gives the name "2". snprintf keeps the text within the buffer.
  explicit ChannelName(std::uint32_t index) noexcept { std::snprintf(text, sizeof text, "%u", index); }
  char text[zuivi::kMaxMessageBufSize];
};

// Inclusive at both ends: 4000 and 4999 are array measurements, and 5000 is not.
bool isArrayMeasurement(ViInt32 id) noexcept {
  return id >= kFirstArrayMeasurement && id <= kLastArrayMeasurement;
}

// Asks the measurement library whether the function also reads a second channel's waveform.
bool usesOtherChannel(ViInt32 id) noexcept { return measUsesOtherChannel(static_cast<measFunction>(id)); }

// Every array-typed output of the statistics functions, with the message of its null check.
struct StatisticsOutputs {
  ViReal64* results;
  ViReal64* means;
  ViReal64* standardDeviations;
  ViReal64* minimums;
  ViReal64* maximums;
  ViInt32* numInStats;
};

// The first null output in the order result, mean, standard deviation, minimum, maximum, count,
// recorded as 0xBFFA000F with its message and parameter position (positions from `first`).
ViStatus checkStatisticsOutputs(ViSession vi, const StatisticsOutputs& out, ViInt32 first) noexcept {
  // Pointers and messages share an index, so a null at index i reports kMessages[i] at position
  // first + i. With first at 5, a null numInStats is reported at position 10.
  const void* const pointers[] = {out.results,  out.means,    out.standardDeviations,
                                  out.minimums, out.maximums, out.numInStats};
  static constexpr ViInt32 kMessages[] = {
      kElaborationNullResult,  kElaborationNullMean,    kElaborationNullStandardDeviation,
      kElaborationNullMinimum, kElaborationNullMaximum, kElaborationNullNumInStats};
  for (ViInt32 i = 0; i < 6; ++i) {
    if (pointers[i] == nullptr) {
      return recordElaborated(vi, zuivi::kErrorInvalidParameter, kMessages[i], first + i);
    }
  }
  return 0;
}

// The six per-waveform outputs of the Wiro array measurements, null checked in this order.
struct ArrayOutputs {
  ViReal64* absoluteInitialX;
  ViReal64* relativeInitialX;
  ViReal64* xIncrement;
  ViReal64* gain;
  ViReal64* offset;
  ViReal64* data;
};

// Reports the first null output as an invalid parameter, with that output's own message and its
// position in the exported functions.
ViStatus checkArrayOutputs(ViSession vi, const ArrayOutputs& out) noexcept {
  const void* const pointers[] = {
      out.absoluteInitialX, out.relativeInitialX, out.xIncrement, out.gain, out.offset, out.data};
  static constexpr ViInt32 kMessages[] = {kElaborationNullAbsoluteInitialX, kElaborationNullRelativeInitialX,
                                          kElaborationNullXIncrement,       kElaborationNullGain,
                                          kElaborationNullOffset,           kElaborationNullSamples};
  // Positions in the exported functions: initial X, X increment, then offset before gain.
  static constexpr ViInt32 kPositions[] = {7, 8, 9, 11, 10, 14};
  // Example: a null gain sits at index 3 and is reported at position 11.
  for (int i = 0; i < 6; ++i) {
    if (pointers[i] == nullptr) {
      return recordElaborated(vi, zuivi::kErrorInvalidParameter, kMessages[i], kPositions[i]);
    }
  }
  return 0;
}

// The zero-based indices of the channels of a list, in list order.
ViStatus parseChannelIndices(cwavexBase& object, ViSession vi, zuivi::ViConstString channelList,
                             zuhtl::Vector<std::uint32_t>& indices) noexcept {
  ViStatus parserStatus = 0;
  // The parser belongs to the driver object. When none is returned, an error status from the
  // lookup is kept, and any non-error status becomes kErrorInternal.
  tRepCapParser* parser = object.getChannelParser(&parserStatus);
  if (parser == nullptr) return recordStatus(vi, parserStatus < 0 ? parserStatus : kErrorInternal);
  const ViStatus parsed = parser->parse(channelList);
  // Parse errors are returned as they are, without a recordStatus call here.
  if (parsed < 0) return parsed;
  zuerr::Status status;
  parser->getSelectedIndices(indices, &status);
  if (status.code < 0) return recordStatus(vi, status.code);
  // On success the parse status, which may be a warning, is the result.
  return parsed;
}

// Runs the steps in order up to the first error; the first error, else the first warning.
template <class... Steps>
ViStatus inOrder(Steps&&... steps) {
  // The fold evaluates left to right, and || stops at the first step whose status outcome counts
  // as failed, so later steps never run.
  FirstWarning outcome;
  (void)(outcome.failed(steps()) || ...);
  return outcome.result();
}

// Read time-outs in milliseconds as seconds: -1 (no limit) stays -1.
double secondsOfMilliseconds(ViInt32 milliseconds) noexcept {
  // Example: 2500 gives 2.5, while -1 stays exactly -1.0 instead of becoming -0.001.
  return milliseconds == -1 ? -1.0 : milliseconds / 1000.0;
}

}  // namespace

void cwavexBasicImpl::markNewMeasurementData() noexcept { measurementState_.markNewData(); }

// Rebuilds the measurement state for the driver's channel count, treating a negative count as 0. A
// failed creation is reported as out of memory.
cwavexBase::ViStatus cwavexBasicImpl::resetMeasurementState() {
  const std::uint32_t count = channelCount_ > 0 ? static_cast<std::uint32_t>(channelCount_) : 0u;
  return measurementState_.create(count) ? 0 : kErrorOutOfMemory;
}

// Refuses measurements while the acquisition type is DDC. Otherwise it returns the status of the
// attribute read, which may be a warning.
cwavexBase::ViStatus cwavexBasicImpl::checkMeasurementSupport(ViSession vi) {
  ViInt32 type = 0;
  const ViStatus read = zuivi::Ivi_GetAttributeViInt32(vi, "", kAttrAcquisitionType, 0, &type);
  if (read < 0) return read;
  if (type == kAcquisitionTypeDdc) {
    return recordElaborated(vi, kErrorFunctionNotSupported, kElaborationNotWithDdc);
  }
  return read;
}

// Resolves the channel's other-channel attribute to a zero-based index. The attribute holds a
// name, which is coerced and then looked up as a one-based index. An index outside 1 to
// channelCount is an internal error, and on any failure *index is left unchanged.
cwavexBase::ViStatus cwavexBasicImpl::resolveOtherChannel(ViSession vi, ViConstString channel,
                                                          std::uint32_t* index) {
  FirstWarning outcome;
  ViChar name[zuivi::kMaxMessageBufSize] = {};
  if (outcome.failed(zuivi::Ivi_GetAttributeViString(vi, channel, kAttrMeasOtherChannel, 0,
                                                     zuivi::kMaxMessageBufSize, name))) {
    return outcome.result();
  }
  ViConstString coerced = nullptr;
  if (outcome.failed(zuivi::Ivi_CoerceChannelName(vi, name, &coerced))) return outcome.result();
  ViInt32 oneBased = 0;
  if (outcome.failed(zuivi::Ivi_GetChannelIndex(vi, coerced, &oneBased))) return outcome.result();
  if (oneBased < 1 || static_cast<std::uint32_t>(oneBased) > measurementState_.channelCount()) {
    return recordStatus(vi, kErrorInternal);
  }
  *index = static_cast<std::uint32_t>(oneBased - 1);
  return outcome.result();
}

// Copies the channel's driver attributes into the settings of its engines. Each engine's settings
// are built in a copy and committed only after all of its reads have succeeded. A failure on the
// second engine therefore leaves the first one already updated.
cwavexBase::ViStatus cwavexBasicImpl::updateMeasurementSettings(ViSession vi, ViConstString channel) {
  if (!measurementState_.hasEngines()) return recordStatus(vi, kErrorInternal);
  const std::uint32_t count = measurementState_.channelCount();
  FirstWarning outcome;
  ViInt32 oneBased = 0;
  if (outcome.failed(zuivi::Ivi_GetChannelIndex(vi, channel, &oneBased))) return outcome.result();
  if (oneBased < 1 || static_cast<std::uint32_t>(oneBased) > count) return recordStatus(vi, kErrorInternal);
  const std::uint32_t index = static_cast<std::uint32_t>(oneBased - 1);

  auto real = [&](ViAttr id, double& field) {
    ViReal64 value = 0.0;
    if (outcome.failed(zuivi::Ivi_GetAttributeViReal64(vi, channel, id, 0, &value))) return false;
    field = value;
    return true;
  };
  auto integer = [&](ViAttr id, std::uint32_t& field) {
    ViInt32 value = 0;
    if (outcome.failed(zuivi::Ivi_GetAttributeViInt32(vi, channel, id, 0, &value))) return false;
    // The engine refuses what is out of its range, negative values included.
    field = static_cast<std::uint32_t>(value);
    return true;
  };

  // Each channel has two engines, at index and at index + count; with a single channel the second
  // is skipped.
  const std::uint32_t engines[] = {index, index + count};
  for (std::uint32_t engineIndex : engines) {
    if (engineIndex != index && count == 1) break;
    // Filled in a copy: a failed read leaves the engine's settings as they were.
    measSettings settings;
    settings.copyFrom(measurementState_.engine(engineIndex).currentSettings);
    if (!real(kAttrMeasLowRef, settings.lowRef) || !real(kAttrMeasMidRef, settings.midRef) ||
        !real(kAttrMeasHighRef, settings.highRef) ||
        !integer(kAttrMeasPercentageMethod, settings.percentageMethod) ||
        !integer(kAttrMeasRefLevelUnits, settings.refLevelUnits)) {
      return outcome.result();
    }
    // The other channel is resolved again for each engine and stored in the settings as a pointer
    // to that channel's first engine.
    std::uint32_t other = 0;
    if (outcome.failed(resolveOtherChannel(vi, channel, &other))) return outcome.result();
    // Example: with channels 0 and 1, channel 0 naming itself as the other channel gets 1 instead,
    // and the attribute is rewritten so that the next resolveOtherChannel returns 1.
    if (count == 2 && other == index) {
      // Of two channels, the one that is not this one.
      other = 1 - index;
      if (outcome.failed(zuivi::Ivi_SetAttributeViString(vi, channel, kAttrMeasOtherChannel, 0,
                                                         ChannelName(other).text))) {
        return outcome.result();
      }
    }
    settings.otherChannel = &measurementState_.engine(other);
    double percent = 0.0;
    double range = 0.0;
    if (!real(kAttrMeasHysteresisPercent, percent) || !real(kAttrVerticalRange, range))
      return outcome.result();
    // Hysteresis is a percentage of the vertical range. Example: range 10 and percent 2 give 0.01
    // × 10 × 2 = 0.2.
    settings.hysteresis = 0.01 * range * percent;
    // || stops at the first failed read, so the order of the reads decides which failure is
    // reported.
    if (!integer(kAttrMeasLastAcqHistogramSize, settings.lastAcqHistogramSize) ||
        !integer(kAttrMeasVoltageHistogramSize, settings.voltageHistogramSize) ||
        !real(kAttrMeasVoltageHistogramLowVolts, settings.voltageHistogramLowVolts) ||
        !real(kAttrMeasVoltageHistogramHighVolts, settings.voltageHistogramHighVolts) ||
        !integer(kAttrMeasTimeHistogramSize, settings.timeHistogramSize) ||
        !real(kAttrMeasTimeHistogramLowVolts, settings.timeHistogramLowVolts) ||
        !real(kAttrMeasTimeHistogramHighVolts, settings.timeHistogramHighVolts) ||
        !real(kAttrMeasTimeHistogramLowTime, settings.timeHistogramLowTime) ||
        !real(kAttrMeasTimeHistogramHighTime, settings.timeHistogramHighTime) ||
        !integer(kAttrMeasPolynomialInterpolationOrder, settings.polynomialInterpolationOrder) ||
        !real(kAttrMeasInterpolationSamplingFactor, settings.interpolationSamplingFactor) ||
        !real(kAttrMeasFilterCutoffFreq, settings.filterCutoffFreq) ||
        !real(kAttrMeasFilterCenterFreq, settings.filterCenterFreq) ||
        !real(kAttrMeasFilterWidth, settings.filterWidth) ||
        !real(kAttrMeasFilterRipple, settings.filterRipple) ||
        !real(kAttrMeasFilterTransientPercent, settings.filterTransientWaveformPercent) ||
        !integer(kAttrMeasFilterType, settings.filterType) ||
        !integer(kAttrMeasFilterOrder, settings.filterOrder) ||
        !integer(kAttrMeasFilterTaps, settings.filterTaps) ||
        !integer(kAttrMeasFirFilterWindow, settings.firFilterWindow) ||
        !real(kAttrMeasArrayOffset, settings.arrayOffset) || !real(kAttrMeasArrayGain, settings.arrayGain)) {
      return outcome.result();
    }
    // Commit point for this engine: nothing above has touched its settings.
    measurementState_.engine(engineIndex).currentSettings.copyFrom(settings);
  }
  return outcome.result();
}

// Fills the input of the channel's engine with a fresh waveform, or with a NaN placeholder when
// fetch is false. The sample count is key.values[4], which fetchAndMeasure takes from the fetch
// setting. Only a real fetch stores the key.
cwavexBase::ViStatus cwavexBasicImpl::fetchMeasurementInput(ViSession vi, std::uint32_t channel,
                                                            const tMeasurementFetchKey& key, ViBoolean fetch,
                                                            ViReal64 sampleRate, ViReal64 timeout) {
  const std::uint32_t count = measurementState_.channelCount();
  const std::uint32_t samples = static_cast<std::uint32_t>(key.values[4]);
  measArray& input = measurementState_.input(channel);
  // A failed reserve returns before any engine is marked.
  if (input.reserve(samples) != 0) return recordStatus(vi, kErrorOutOfMemory);
  // The new-data mark also goes with the placeholder waveform: the engine must not answer
  // from results of the waveform it replaced, and the next measurement fetches again.
  measurementState_.engine(channel).markNewData();
  measurementState_.engine(channel + count).markNewData();
  if (fetch == zuivi::kViFalse) {
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    // Every reserved sample is NaN, so the engine sees a record of the requested length but no
    // data. X starts at 0 and steps by the sample period.
    for (std::uint32_t i = 0; i < samples; ++i) input.data[i] = notANumber;
    input.count = samples;
    input.initialX = 0.0;
    input.xIncrement = 1.0 / sampleRate;
    return 0;
  }
  // The stored key records what the input now holds; values[0] is set so that it always names the
  // channel whose input it describes.
  tMeasurementFetchKey& stored = measurementState_.fetchKey(channel);
  stored = key;
  stored.values[0] = channel;
  WaveformInfo info{};
  // Asks fetchCore for samples values, written straight into the engine input.
  const ViStatus fetched = fetchCore(vi, ChannelName(channel).text, static_cast<ViInt32>(samples),
                                     kDoubleSamples, input.data, timeout, &info, nullptr);
  if (fetched < 0) {
    // After a failed fetch the input counts no samples, so none from an earlier waveform remain
    // counted.
    input.count = 0;
    return fetched;
  }
  // The engine reads no further than what arrived and what the input holds.
  const std::int32_t arrived = info.actualSamples;
  // Example: 1200 samples arriving for a 1000-sample input count as 1000, and -1 counts as 0.
  input.count = arrived < 0 ? 0u : (static_cast<std::uint32_t>(arrived) > samples ? samples : arrived);
  input.initialX = info.relativeInitialX;
  input.xIncrement = info.xIncrement;
  return fetched;
}

// Brings the waveform of channelIndex, and that of its other channel when the measurement needs
// it, into the engine inputs, refetching only what is stale. A waveform is stale when its engine
// is marked new, its stored key differs from the current fetch position, or the fetch cache is
// invalid. The number of records is forced to 1 for the fetch and restored on return.
cwavexBase::ViStatus cwavexBasicImpl::fetchAndMeasure(ViSession vi, std::uint32_t channelIndex,
                                                      ViInt32 measurement, ViBoolean fetch,
                                                      ViReal64 timeout) {
  FirstWarning outcome;
  ViInt64 keptRecords = 0;
  if (outcome.failed(readInt64(vi, kAttrFetchNumRecords, &keptRecords))) return outcome.result();
  // Restores the kept number of records on every return below, errors included.
  RestoreFetchAttribute restoreRecords(vi, kAttrFetchNumRecords, keptRecords);
  ViInt64 record = 0;
  ViInt64 offset = 0;
  ViInt32 relativeTo = 0;
  if (outcome.failed(readInt64(vi, kAttrFetchRecordNumber, &record)) ||
      outcome.failed(readInt64(vi, kAttrFetchOffset, &offset)) ||
      outcome.failed(zuivi::Ivi_GetAttributeViInt32(vi, "", kAttrFetchRelativeTo, 0, &relativeTo))) {
    return outcome.result();
  }
  // Positions relative to now or to the read pointer are refused before any attribute is changed.
  if (relativeTo == kFetchRelativeToReadPointer || relativeTo == kFetchRelativeToNow) {
    return recordStatus(vi, kErrorFetchPosition);
  }
  ViInt64 samples = 0;
  if (outcome.failed(readInt64(vi, kAttrFetchMeasNumSamples, &samples)) ||
      outcome.failed(setNumberOfRecords(vi, 1))) {
    return outcome.result();
  }
  // A negative sample setting means the actual record length; the range check below also catches a
  // negative length.
  if (samples < 0) {
    ViInt32 length = 0;
    if (outcome.failed(actualRecordLength(vi, &length))) return outcome.result();
    samples = length;
  }
  // Counts above INT32_MAX are refused because fetchCore receives the count as a 32-bit value.
  if (samples < 0 || samples > std::numeric_limits<std::int32_t>::max()) {
    return recordElaborated(vi, zuivi::kErrorInvalidValue, kElaborationNegativeSampleCount);
  }
  ViReal64 rate = 0.0;
  if (outcome.failed(sampleRate(vi, &rate))) return outcome.result();
  // The negated test also replaces NaN, for which rate > 0.0 is false.
  if (!(rate > 0.0)) rate = kDefaultSampleRate;

  // The key holds the channel, record, position, offset and sample count; a change to any of them
  // makes the held waveform stale.
  const tMeasurementFetchKey key{{channelIndex, record, relativeTo, offset, samples}};
  // The state is reset on every call, and the status of the reset is recorded before it is judged.
  const ViStatus created = resetMeasurementState();
  recordStatus(vi, created);
  if (outcome.failed(created)) return outcome.result();
  // Checked after the reset, against the channel count the new state holds.
  if (channelIndex >= measurementState_.channelCount()) return recordStatus(vi, kErrorInternal);
  const ChannelName name(channelIndex);
  if (outcome.failed(updateMeasurementSettings(vi, name.text))) return outcome.result();
  ViBoolean cacheInvalid = zuivi::kViFalse;
  if (outcome.failed(zuivi::Ivi_GetAttributeViBoolean(vi, "", kAttrFetchCacheInvalid, 0, &cacheInvalid))) {
    return outcome.result();
  }
  const bool invalid = cacheInvalid != zuivi::kViFalse;

  measLib& engine = measurementState_.engine(channelIndex);
  // Example: measuring record 3 after record 2 changes key.values[1], so the input is fetched
  // again even when the engine holds no new-data mark.
  if (engine.hasNewData() || measurementState_.fetchKey(channelIndex) != key || invalid) {
    if (outcome.failed(fetchMeasurementInput(vi, channelIndex, key, fetch, rate, timeout)))
      return outcome.result();
  }

  std::uint32_t other = 0;
  if (outcome.failed(resolveOtherChannel(vi, name.text, &other))) return outcome.result();
  tMeasurementFetchKey otherKey = key;
  otherKey.values[0] = other;
  // The other channel is judged against the same key, carrying its own index.
  const bool otherStale = measurementState_.engine(other).hasNewData() ||
                          measurementState_.fetchKey(other) != otherKey || invalid;
  // The other waveform is fetched only when it is stale and either the engine's processing spans
  // two channels or the function reads the other channel.
  if (otherStale && (engine.hasTwoChannelProcessing() != 0 || usesOtherChannel(measurement))) {
    const ChannelName otherName(other);
    if (outcome.failed(updateMeasurementSettings(vi, otherName.text)) ||
        outcome.failed(fetchMeasurementInput(vi, other, otherKey, fetch, rate, timeout))) {
      return outcome.result();
    }
  }
  return outcome.result();
}

// Parses the list, refuses DDC acquisitions, and reads the number of records and the number of
// waveforms. A negative records setting falls back to the horizontal number of records.
cwavexBase::ViStatus cwavexBasicImpl::selectMeasuredChannels(ViSession vi, ViConstString channelList,
                                                             zuhtl::Vector<std::uint32_t>& indices,
                                                             ViInt64* records, ViInt32* waveforms) {
  FirstWarning outcome;
  if (outcome.failed(parseChannelIndices(*this, vi, channelList, indices)) ||
      outcome.failed(checkMeasurementSupport(vi)) ||
      outcome.failed(readInt64(vi, kAttrFetchNumRecords, records)) ||
      outcome.failed(actualNumWfms(vi, channelList, waveforms))) {
    return outcome.result();
  }
  if (*records < 0 && outcome.failed(readInt64(vi, kAttrHorzNumRecords, records))) return outcome.result();
  return outcome.result();
}

// Visits the waveforms record by record, and each listed channel within a record; it fetches each
// one and lets measureOne store its result at index k. Example: channels 0 and 1 over two records
// give k = 0 (record r, channel 0), 1 (r, 1), 2 (r+1, 0) and 3 (r+1, 1). The record number is
// restored on return.
template <class MeasureOne>
cwavexBase::ViStatus cwavexBasicImpl::measureEach(ViSession vi, ViConstString channelList,
                                                  ViInt32 measurement, ViBoolean fetch, ViReal64 timeout,
                                                  bool failBeyondWaveforms, const MeasureOne& measureOne) {
  FirstWarning outcome;
  ViInt64 firstRecord = 0;
  if (outcome.failed(readInt64(vi, kAttrFetchRecordNumber, &firstRecord))) return outcome.result();
  RestoreFetchAttribute restoreRecord(vi, kAttrFetchRecordNumber, firstRecord);
  zuhtl::Vector<std::uint32_t> indices;
  ViInt64 records = 0;
  ViInt32 waveforms = 0;
  if (outcome.failed(selectMeasuredChannels(vi, channelList, indices, &records, &waveforms))) {
    return outcome.result();
  }
  // k never passes the waveform count from actualNumWfms; a count that is not positive allows no
  // waveform at all.
  const std::int64_t available = waveforms > 0 ? waveforms : 0;
  std::int64_t k = 0;
  measStatus engineStatus = 0;
  // Once every waveform has its result, the remaining records are not visited.
  for (ViInt64 r = firstRecord; r < firstRecord + records && engineStatus == 0; ++r) {
    // Scalar paths stop quietly once k reaches the waveform count. Array paths, with
    // failBeyondWaveforms set, return an internal error when the list would need more waveforms.
    if (k >= available && !failBeyondWaveforms) break;
    if (outcome.failed(setRecordNumber(vi, r))) return outcome.result();
    for (std::uint32_t index : indices) {
      if (k >= available) {
        if (failBeyondWaveforms) return recordStatus(vi, kErrorInternal);
        break;
      }
      if (outcome.failed(fetchAndMeasure(vi, index, measurement, fetch, timeout))) return outcome.result();
      engineStatus = measureOne(measurementState_.engine(index), static_cast<std::size_t>(k));
      ++k;
      // The first nonzero engine status ends both loops and is reported through
      // reportEngineStatus.
      if (engineStatus != 0) break;
    }
  }
  if (engineStatus != 0) return reportEngineStatus(vi, engineStatus);
  return outcome.result();
}

// Scalar measurement of every listed waveform; results needs one element per waveform.
cwavexBase::ViStatus cwavexBasicImpl::fetchMeasurement(ViSession vi, ViConstString channelList,
                                                       ViInt32 measurement, ViReal64* results,
                                                       ViReal64 timeout) {
  if (static_cast<std::uint32_t>(measurement) > kLastScalarMeasurement) {
    return recordElaborated(vi, kErrorMeasurementFunction, kElaborationMeasurementFunction);
  }
  // A function that reads a second channel needs at least two channels.
  if (usesOtherChannel(measurement) && channelCount_ < 2) return recordStatus(vi, kErrorMeasurementFunction);
  if (results == nullptr)
    return recordElaborated(vi, zuivi::kErrorInvalidParameter, kElaborationNullResult, 5);
  // fetch is always true here, so scalar results are never taken from the NaN placeholder.
  return measureEach(vi, channelList, measurement, zuivi::kViTrue, timeout, false,
                     [&](measLib& engine, std::size_t k) {
                       return engine.scalarResult(static_cast<measFunction>(measurement), &results[k]);
                     });
}

cwavexBase::ViStatus cwavexBasicImpl::fetchMeasurementStats(ViSession vi, ViConstString channelList,
                                                            ViInt32 measurement, ViReal64* results,
                                                            ViReal64* means, ViReal64* standardDeviations,
                                                            ViReal64* minimums, ViReal64* maximums,
                                                            ViInt32* numInStats, ViReal64 timeout) {
  if (static_cast<std::uint32_t>(measurement) > kLastScalarMeasurement) {
    return recordElaborated(vi, kErrorMeasurementFunction, kElaborationMeasurementFunction);
  }
  const StatisticsOutputs outputs{results, means, standardDeviations, minimums, maximums, numInStats};
  const ViStatus checked = checkStatisticsOutputs(vi, outputs, 5);
  if (checked < 0) return checked;
  return measureEach(
      vi, channelList, measurement, zuivi::kViTrue, timeout, false, [&](measLib& engine, std::size_t k) {
        std::uint32_t inStats = 0;
        const measStatus status =
            engine.scalarResultWithStats(static_cast<measFunction>(measurement), &results[k], &means[k],
                                         &standardDeviations[k], &minimums[k], &maximums[k], &inStats);
        numInStats[k] = saturatedInt32(inStats);
        return status;
      });
}

cwavexBase::ViStatus cwavexBasicImpl::fetchArrayMeasurement(ViSession vi, ViConstString channelList,
                                                            ViInt32 arrayMeasurement, ViInt32 capacity,
                                                            ViReal64* data, WaveformInfo* info,
                                                            ViReal64 timeout) {
  if (!isArrayMeasurement(arrayMeasurement)) {
    return recordElaborated(vi, kErrorMeasurementFunction, kElaborationMeasurementFunction);
  }
  if (usesOtherChannel(arrayMeasurement) && channelCount_ < 2)
    return recordStatus(vi, kErrorMeasurementFunction);
  // A negative capacity would let the engine write without bound.
  if (capacity < 0)
    return recordElaborated(vi, zuivi::kErrorInvalidParameter, kElaborationNegativeSampleCount, 5);
  if (info == nullptr) return recordElaborated(vi, zuivi::kErrorInvalidParameter, 0, 7);
  // Only a call with zero timeout, zero capacity and no data, as actualMeasWfmSize makes, measures
  // the NaN placeholder instead of fetching.
  const ViBoolean fetch =
      (timeout != 0.0 || capacity != 0 || data != nullptr) ? zuivi::kViTrue : zuivi::kViFalse;
  return measureEach(
      vi, channelList, arrayMeasurement, fetch, timeout, true, [&](measLib& engine, std::size_t k) {
        std::uint32_t length = 0;
        double initialX = 0.0;
        double xIncrement = 0.0;
        // Waveform k writes at offset k × capacity; example: with capacity 1000, the third
        // waveform starts at data + 2000. With no data, the engine gets a null destination.
        ViReal64* destination = data != nullptr ? data + k * static_cast<std::size_t>(capacity) : nullptr;
        const measStatus status = engine.arrayResult(static_cast<measFunction>(arrayMeasurement),
                                                     static_cast<std::uint32_t>(capacity), destination,
                                                     &length, &initialX, &xIncrement);
        WaveformInfo& record = info[k];
        // Cleared first, so every field other than the three set below stays value-initialized.
        record = WaveformInfo{};
        record.actualSamples = saturatedInt32(length);
        record.relativeInitialX = initialX;
        record.xIncrement = xIncrement;
        return status;
      });
}

// The record number is set before measureEach reads it, so measureEach starts at recordNumber and
// restores that value. The number of records stays 1 after return.
cwavexBase::ViStatus cwavexBasicImpl::fetchMultiWaveformMeasurement(ViSession vi, ViConstString channelList,
                                                                    ViInt32 recordNumber, ViInt32 measurement,
                                                                    ViReal64* results) {
  return inOrder([&] { return setRecordNumber(vi, recordNumber); }, [&] { return setNumberOfRecords(vi, 1); },
                 [&] { return fetchMeasurement(vi, channelList, measurement, results, 0.0); });
}

// Only a count above one fails; zero waveforms pass.
cwavexBase::ViStatus cwavexBasicImpl::checkSingleWaveform(ViSession vi, ViConstString channel) {
  ViInt32 waveforms = 0;
  const ViStatus counted = actualNumWfms(vi, channel, &waveforms);
  if (counted < 0) return counted;
  if (waveforms > 1) return recordStatus(vi, kErrorOneWaveformOnly);
  return counted;
}

// Record 0 of the channel, measured after the single-waveform check.
cwavexBase::ViStatus cwavexBasicImpl::fetchWaveformMeasurement(ViSession vi, ViConstString channel,
                                                               ViInt32 measurement, ViReal64* result) {
  return inOrder([&] { return checkSingleWaveform(vi, channel); },
                 [&] { return fetchMultiWaveformMeasurement(vi, channel, 0, measurement, result); });
}

// Enables the channels and starts an acquisition before fetching; a failing step stops the steps
// after it.
cwavexBase::ViStatus cwavexBasicImpl::readMeasurement(ViSession vi, ViConstString channelList,
                                                      ViInt32 measurement, ViReal64* results,
                                                      ViReal64 timeout) {
  return inOrder([&] { return enableChannelsForRead(vi, channelList); },
                 [&] { return initiateAcquisition(vi); },
                 [&] { return fetchMeasurement(vi, channelList, measurement, results, timeout); });
}

cwavexBase::ViStatus cwavexBasicImpl::readWaveformMeasurement(ViSession vi, ViConstString channel,
                                                              ViInt32 measurement,
                                                              ViInt32 maxTimeMilliseconds, ViReal64* result) {
  return readMeasurement(vi, channel, measurement, result, secondsOfMilliseconds(maxTimeMilliseconds));
}

// Like fetchMultiWaveformMeasurement, with statistics, except that the measurement status is also
// recorded in the session before it joins the outcome.
cwavexBase::ViStatus cwavexBasicImpl::fetchWaveformMeasurementStats(ViSession vi, ViConstString channelList,
                                                                    ViInt32 recordNumber, ViInt32 measurement,
                                                                    ViReal64* results, ViReal64* means,
                                                                    ViReal64* standardDeviations,
                                                                    ViReal64* minimums, ViReal64* maximums,
                                                                    ViInt32* numInStats) {
  FirstWarning outcome;
  if (outcome.failed(setRecordNumber(vi, recordNumber)) || outcome.failed(setNumberOfRecords(vi, 1))) {
    return outcome.result();
  }
  const ViStatus measured = fetchMeasurementStats(vi, channelList, measurement, results, means,
                                                  standardDeviations, minimums, maximums, numInStats, 0.0);
  recordStatus(vi, measured);
  outcome.failed(measured);
  return outcome.result();
}

cwavexBase::ViStatus cwavexBasicImpl::fetchWaveformMeasurementArray(
    ViSession vi, ViConstString channelList, ViInt32 recordNumber, ViInt32 arrayMeasurement, ViInt32 capacity,
    ViReal64* data, ViInt32* actualSamples, ViReal64* initialX, ViReal64* xIncrement) {
  FirstWarning outcome;
  if (outcome.failed(setRecordNumber(vi, recordNumber)) || outcome.failed(setNumberOfRecords(vi, 1))) {
    return outcome.result();
  }
  ViInt32 waveforms = 0;
  if (outcome.failed(actualNumWfms(vi, channelList, &waveforms))) return outcome.result();
  // Absolute initial X, gain and offset are not asked for: one scratch element per waveform.
  const std::size_t scratchCount = waveforms > 0 ? static_cast<std::size_t>(waveforms) : 1u;
  // One zero-filled block of 3 × n elements: [0, n) for absolute initial X, [n, 2n) for gain and
  // [2n, 3n) for offset. Example: 4 waveforms need 12 elements. When the count is not positive,
  // each part still gets one element.
  std::unique_ptr<ViReal64[]> scratch(new (std::nothrow) ViReal64[3 * scratchCount]());
  if (!scratch) return recordStatus(vi, kErrorOutOfMemory);
  // Passes a zero timeout; the status joins the outcome whatever it is.
  outcome.failed(wiroGenericMultiFetchArrayMeasurement(
      vi, channelList, arrayMeasurement, capacity, actualSamples, scratch.get(), initialX, xIncrement,
      scratch.get() + scratchCount, scratch.get() + 2 * scratchCount, data, 0.0));
  return outcome.result();
}

cwavexBase::ViStatus cwavexBasicImpl::wiroSingleReadMeasurement(ViSession vi, ViConstString channel,
                                                                ViInt32 measurement, ViReal64* result,
                                                                ViReal64 timeout) {
  // A null result is refused before the waveform count is read.
  if (result == nullptr)
    return recordElaborated(vi, zuivi::kErrorInvalidParameter, kElaborationNullResult, 5);
  return inOrder([&] { return checkSingleWaveform(vi, channel); },
                 [&] { return readMeasurement(vi, channel, measurement, result, timeout); });
}

cwavexBase::ViStatus cwavexBasicImpl::wiroSingleFetchMeasurement(ViSession vi, ViConstString channel,
                                                                 ViInt32 measurement, ViReal64* result,
                                                                 ViReal64 timeout) {
  if (result == nullptr)
    return recordElaborated(vi, zuivi::kErrorInvalidParameter, kElaborationNullResult, 5);
  return inOrder([&] { return checkSingleWaveform(vi, channel); },
                 [&] { return fetchMeasurement(vi, channel, measurement, result, timeout); });
}

cwavexBase::ViStatus cwavexBasicImpl::wiroSingleFetchMeasurementStats(ViSession vi, ViConstString channel,
                                                                      ViInt32 measurement, ViReal64* result,
                                                                      ViReal64* mean,
                                                                      ViReal64* standardDeviation,
                                                                      ViReal64* minimum, ViReal64* maximum,
                                                                      ViInt32* numInStats, ViReal64 timeout) {
  // All six outputs are checked before the single-waveform check, at positions 5 to 10.
  const ViStatus checked =
      checkStatisticsOutputs(vi, {result, mean, standardDeviation, minimum, maximum, numInStats}, 5);
  if (checked < 0) return checked;
  return inOrder([&] { return checkSingleWaveform(vi, channel); },
                 [&] {
                   return fetchMeasurementStats(vi, channel, measurement, result, mean, standardDeviation,
                                                minimum, maximum, numInStats, timeout);
                 });
}

// Array measurement of one waveform. checkSingleWaveform keeps the waveform count at one or less,
// so a single WaveformInfo record is enough for fetchArrayMeasurement. *actualSamples is 0 unless
// the measurement succeeds, and the other outputs are written only on success.
cwavexBase::ViStatus cwavexBasicImpl::wiroGenericFetchArrayMeasurement(
    ViSession vi, ViConstString channel, ViInt32 arrayMeasurement, ViInt32 capacity, ViInt32* actualSamples,
    ViReal64* absoluteInitialX, ViReal64* relativeInitialX, ViReal64* xIncrement, ViReal64* gain,
    ViReal64* offset, ViReal64* data, ViReal64 timeout) {
  if (actualSamples == nullptr) {
    return recordElaborated(vi, zuivi::kErrorInvalidParameter, kElaborationNullActualSamples, 5);
  }
  const ViStatus checked =
      checkArrayOutputs(vi, {absoluteInitialX, relativeInitialX, xIncrement, gain, offset, data});
  if (checked < 0) return checked;
  *actualSamples = 0;
  FirstWarning outcome;
  WaveformInfo info{};
  if (outcome.failed(checkSingleWaveform(vi, channel)) ||
      outcome.failed(fetchArrayMeasurement(vi, channel, arrayMeasurement, capacity, data, &info, timeout))) {
    return outcome.result();
  }
  *actualSamples = info.actualSamples;
  *absoluteInitialX = info.absoluteInitialX;
  *relativeInitialX = info.relativeInitialX;
  *xIncrement = info.xIncrement;
  *gain = info.gain;
  *offset = info.offset;
  return outcome.result();
}

// Multi-waveform form: copies one record per waveform into the per-waveform arrays, which need as
// many elements as actualNumWfms reports. actualSamples[0] is zeroed before any other check, so
// the first count is defined even when a later step fails.
cwavexBase::ViStatus cwavexBasicImpl::wiroGenericMultiFetchArrayMeasurement(
    ViSession vi, ViConstString channelList, ViInt32 arrayMeasurement, ViInt32 capacity,
    ViInt32* actualSamples, ViReal64* absoluteInitialX, ViReal64* relativeInitialX, ViReal64* xIncrement,
    ViReal64* gain, ViReal64* offset, ViReal64* data, ViReal64 timeout) {
  if (actualSamples == nullptr) {
    return recordElaborated(vi, zuivi::kErrorInvalidParameter, kElaborationNullActualSamples, 5);
  }
  actualSamples[0] = 0;
  FirstWarning outcome;
  ViInt32 waveforms = 0;
  if (outcome.failed(actualNumWfms(vi, channelList, &waveforms))) return outcome.result();
  const std::size_t count = waveforms > 0 ? static_cast<std::size_t>(waveforms) : 0u;
  // At least one record, even when no waveform is counted, so the allocation never has zero
  // length.
  std::unique_ptr<WaveformInfo[]> records(new (std::nothrow) WaveformInfo[count > 0 ? count : 1]());
  if (!records) return recordStatus(vi, kErrorOutOfMemory);
  const ViStatus checked =
      checkArrayOutputs(vi, {absoluteInitialX, relativeInitialX, xIncrement, gain, offset, data});
  if (checked < 0) return checked;
  if (capacity < 0)
    return recordElaborated(vi, zuivi::kErrorInvalidParameter, kElaborationNegativeSampleCount, 4);
  if (outcome.failed(
          fetchArrayMeasurement(vi, channelList, arrayMeasurement, capacity, data, records.get(), timeout))) {
    return outcome.result();
  }
  // Only count records are copied; a zero count copies none.
  for (std::size_t k = 0; k < count; ++k) {
    actualSamples[k] = records[k].actualSamples;
    absoluteInitialX[k] = records[k].absoluteInitialX;
    relativeInitialX[k] = records[k].relativeInitialX;
    xIncrement[k] = records[k].xIncrement;
    gain[k] = records[k].gain;
    offset[k] = records[k].offset;
  }
  return outcome.result();
}

// Size query: measures the NaN placeholder on each channel in index order, with capacity 0 and no
// data, and takes the length reported by the first channel that succeeds. The number of records is
// restored on return. When every channel is skipped, *size stays 0.
cwavexBase::ViStatus cwavexBasicImpl::actualMeasWfmSize(ViSession vi, ViInt32 arrayMeasurement,
                                                        ViInt32* size) {
  if (size == nullptr) return recordElaborated(vi, zuivi::kErrorInvalidParameter, 0, 3);
  FirstWarning outcome;
  ViInt64 keptRecords = 0;
  if (outcome.failed(readInt64(vi, kAttrFetchNumRecords, &keptRecords))) return outcome.result();
  RestoreFetchAttribute restoreRecords(vi, kAttrFetchNumRecords, keptRecords);
  if (outcome.failed(setNumberOfRecords(vi, 1))) return outcome.result();
  *size = 0;
  const std::uint32_t count = channelCount_ > 0 ? static_cast<std::uint32_t>(channelCount_) : 0u;
  for (std::uint32_t i = 0; i < count; ++i) {
    WaveformInfo info{};
    const ViStatus status =
        fetchArrayMeasurement(vi, ChannelName(i).text, arrayMeasurement, 0, nullptr, &info, 0.0);
    // These two statuses skip the channel; any other error ends the query.
    if (status == kErrorChannelNotEnabled || status == kErrorMeasurementFailed) continue;
    if (outcome.failed(status)) return outcome.result();
    *size = info.actualSamples;
    break;
  }
  return outcome.result();
}

// Resets the state and parses the list; every index must lie below the channel count of the new
// state.
cwavexBase::ViStatus cwavexBasicImpl::parseMeasuredChannels(ViSession vi, ViConstString channelList,
                                                            zuhtl::Vector<std::uint32_t>& indices) {
  FirstWarning outcome;
  const ViStatus created = resetMeasurementState();
  recordStatus(vi, created);
  if (outcome.failed(created)) return outcome.result();
  if (outcome.failed(parseChannelIndices(*this, vi, channelList, indices))) return outcome.result();
  for (std::uint32_t index : indices) {
    if (index >= measurementState_.channelCount()) return recordStatus(vi, kErrorInternal);
  }
  return outcome.result();
}

// Every engine is cleared even after one fails; the first nonzero status is the one reported.
cwavexBase::ViStatus cwavexBasicImpl::clearWaveformMeasurementStats(ViSession vi, ViConstString channelList,
                                                                    ViInt32 measurement) {
  zuhtl::Vector<std::uint32_t> indices;
  FirstWarning outcome;
  if (outcome.failed(parseMeasuredChannels(vi, channelList, indices))) return outcome.result();
  const std::uint32_t count = measurementState_.channelCount();
  measStatus failure = 0;
  for (std::uint32_t index : indices) {
    for (std::uint32_t engine : {index, index + count}) {
      const measStatus status =
          measurementState_.engine(engine).clearStats(static_cast<measFunction>(measurement));
      if (failure == 0) failure = status;
    }
  }
  if (failure != 0) return reportEngineStatus(vi, failure);
  return outcome.result();
}

cwavexBase::ViStatus cwavexBasicImpl::addWaveformProcessing(ViSession vi, ViConstString channelList,
                                                            ViInt32 arrayMeasurement) {
  // Ids outside the array range, and two-channel ids with fewer than two channels, are refused
  // before any parsing.
  if (!isArrayMeasurement(arrayMeasurement) || (usesOtherChannel(arrayMeasurement) && channelCount_ < 2)) {
    return recordStatus(vi, kErrorMeasurementFunction);
  }
  zuhtl::Vector<std::uint32_t> indices;
  FirstWarning outcome;
  if (outcome.failed(parseMeasuredChannels(vi, channelList, indices))) return outcome.result();
  const std::uint32_t count = measurementState_.channelCount();
  measStatus failure = 0;
  for (std::uint32_t index : indices) {
    // Each channel's settings are refreshed first. Its status is recorded, and an error returns
    // before that channel's engines are touched.
    const ViStatus updated = updateMeasurementSettings(vi, ChannelName(index).text);
    recordStatus(vi, updated);
    if (outcome.failed(updated)) return outcome.result();
    for (std::uint32_t engine : {index, index + count}) {
      measLib& target = measurementState_.engine(engine);
      // Marked new so that the next measurement fetches again and runs the added step.
      target.markNewData();
      const measStatus status = target.addProcessingStep(static_cast<measFunction>(arrayMeasurement));
      if (failure == 0) failure = status;
    }
  }
  if (failure != 0) return reportEngineStatus(vi, failure);
  return outcome.result();
}

// No engine status is checked here; only the reset and the parse can fail.
cwavexBase::ViStatus cwavexBasicImpl::clearWaveformProcessing(ViSession vi, ViConstString channelList) {
  zuhtl::Vector<std::uint32_t> indices;
  FirstWarning outcome;
  if (outcome.failed(parseMeasuredChannels(vi, channelList, indices))) return outcome.result();
  const std::uint32_t count = measurementState_.channelCount();
  for (std::uint32_t index : indices) {
    for (std::uint32_t engine : {index, index + count}) {
      measLib& target = measurementState_.engine(engine);
      target.clearProcessingSteps();
      target.markNewData();
    }
  }
  return outcome.result();
}

}  // namespace wavexcommon
