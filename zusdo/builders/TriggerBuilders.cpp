/*
 * Resolves a device's trigger settings: rule functions and builders read desired attributes and
 * coerced nodes through midt accessors, validate them, and write coerced nodes that other builders
 * read. The coerced trigger type steers most of them: which slope or polarity list applies,
 * whether a window mode exists, which time qualifier and sample bounds hold, which channels are
 * allowed sources, and which levels are converted. AnalogTriggerLevelBuilder quantises volts into
 * left-aligned fixed-point codes against the channel's range and resolution, and
 * ReferenceTriggerCommitBuilder gathers type, slope or window mode, level codes, channel,
 * auto-trigger waits and coupling into one configureTrigger call. Refusals are thrown as
 * zuerr::Exception elaborated with the attributes and values at fault.
 */
#include "zusdo/builders/TriggerBuilders.h"

#include <boost/lexical_cast.hpp>
#include <boost/numeric/conversion/cast.hpp>
#include <cmath>

#include "FixedPoint/Format.h"
#include "atat/ranges/DefaultComparison.h"
#include "midt/AccessorElaboration.h"
#include "support/utf8/CompareCaseless.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "zusdo/builders/utilities.h"
#include "zusdo/hardware/HardwareInterface.h"
#include "zusdo/strings/Trim.h"

namespace zusdo {

namespace {

using Compare = atat::DefaultComparison<double>;

// The largest trigger delay in FPGA clocks: 2^51 - 1.
constexpr std::uint64_t kMaximumDelayClocks = 2251799813685247u;

// The largest sample count a time qualifier can hold: 2^36 - 1.
constexpr std::uint64_t kMaximumQualifierSamples = 68719476735u;

// Used where two pieces of this code disagree with each other; the comment only reaches the status
// when the elaboration begins.
[[noreturn]] void raiseSoftwareFault(const char* comment) {
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorSoftwareFaultConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorSoftwareFault, site, cursor))
    addElaborationComment(cursor, comment);
  throw failure;
}

// The entry of to at the place of the desired value in from; a value from lacks is refused with
// 0xBFFA9126 and the list.
template <typename From, typename To>
To mapDesired(midt::AttributeDesiredReaderAccessor<From>& accessor, const std::vector<From>& from,
              const std::vector<To>& to) {
  // Checking the sizes first guarantees that to[i] exists for every index the loop can return.
  if (from.size() != to.size()) raiseSoftwareFault("Vector sizes do not match in mapDesired");
  // checkValidValues refuses any desired value missing from from before the lookup, so the loop
  // below finds a match whenever from is not empty; with duplicates in from the first position
  // wins.
  checkValidValues(accessor, from);
  const From desired = accessor.read();
  for (std::size_t i = 0; i < from.size(); ++i) {
    if (from[i] == desired) return to[i];
  }
  raiseSoftwareFault("Vector sizes do not match in mapDesired");  // an empty list accepts but maps nothing
}

// Reports the desired value, not a coerced one, because the refusal happens before any coerced
// time is written.
[[noreturn]] void refuseQualifierTime(midt::AttributeCoercedWriterAccessor<double>& time) {
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, time);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", time.readDesired());
  }
  throw failure;
}

[[noreturn]] void refuseQualifierTimes(midt::AttributeCoercedWriterAccessor<double>& low,
                                       midt::AttributeCoercedWriterAccessor<double>& high) {
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, low);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", low.readDesired());
    midt::addAccessorAttributeElaboration(cursor, high);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", high.readDesired());
  }
  throw failure;
}

std::uint64_t samplesUp(double seconds, double rate) {
  // Rounds up, so a time between two samples still covers it. Example: 1.5 ns at 1e9 S/s gives
  // ceil(1.5) = 2 samples. A NaN count, such as 0 s times an infinite rate, is refused here; a
  // negative or too large count is refused by numeric_cast with its overflow exceptions.
  const double samples = std::ceil(seconds * rate);
  if (std::isnan(samples)) throw boost::numeric::bad_numeric_cast();
  return boost::numeric_cast<std::uint64_t>(samples);
}

// The bounds in samples of the qualifier k over the low and the high time (one attribute for
// both with a glitch trigger).
void timeQualifierSampleCounts(DataTriggerTimeQualifier k,
                               midt::AttributeCoercedWriterAccessor<double>& lowTime,
                               midt::CoercedWriterAccessor<unsigned long>& minimum,
                               midt::AttributeCoercedWriterAccessor<double>& highTime,
                               midt::CoercedWriterAccessor<unsigned long>& maximum, double rate) {
  // With no qualifier the times are neither checked nor rewritten, and both bounds are 0.
  if (k == kDataTriggerTimeQualifierNone) {
    minimum.write(0);
    maximum.write(0);
    return;
  }
  // Example: at 1e9 S/s the largest time is (2^36 − 1) / 1e9, about 68.7 s.
  const double limit = static_cast<double>(kMaximumQualifierSamples) / rate;
  checkDesiredInRange(lowTime, 0.0, limit);
  checkDesiredInRange(highTime, 0.0, limit);
  const std::uint64_t lo = samplesUp(lowTime.readDesired(), rate);
  const std::uint64_t hi = samplesUp(highTime.readDesired(), rate);
  // Rounding up can push a time that passed the tolerant range check one count past the largest
  // count, so the counts are checked again.
  if (lo > kMaximumQualifierSamples) refuseQualifierTime(lowTime);
  if (hi > kMaximumQualifierSamples) refuseQualifierTime(highTime);
  std::uint64_t low = lo;
  std::uint64_t high = hi;
  // Glitch triggers pass one attribute as both times, so lo equals hi there and each glitch case
  // uses only the bound it needs. Upper-bound-only refuses the largest count and zeroes low;
  // lower-bound-only refuses 0 and zeroes high; within needs lo strictly below hi; outside refuses
  // lo above hi and the pair that covers the whole range.
  switch (k) {
    case kDataTriggerTimeQualifierUpperBoundOnly:
      if (hi == kMaximumQualifierSamples) refuseQualifierTime(highTime);
      low = 0;
      break;
    case kDataTriggerTimeQualifierLowerBoundOnly:
      if (lo == 0) refuseQualifierTime(lowTime);
      high = 0;
      break;
    case kDataTriggerTimeQualifierWithin:
      if (!(lo < hi)) refuseQualifierTimes(lowTime, highTime);
      break;
    case kDataTriggerTimeQualifierOutside:
      if (lo > hi || (lo == 0 && hi == kMaximumQualifierSamples)) refuseQualifierTimes(lowTime, highTime);
      break;
    default:
      raiseSoftwareFault("Invalid time qualifier condition");
  }
  // The bounds may be zeroed, but the time attributes get back the rounded counts lo and hi, so
  // 1.5 ns at 1e9 S/s reads back as 2 ns.
  minimum.write(low);
  maximum.write(high);
  lowTime.write(static_cast<double>(lo) / rate);
  highTime.write(static_cast<double>(hi) / rate);
}

// Lists the six types the TDC enable in highResolutionTriggerEnabled accepts; any other type
// returns false.
bool hasAnalogLevels(TriggerType type) noexcept {
  switch (type) {
    case kTriggerTypeEdge:
    case kTriggerTypeHysteresis:
    case kTriggerTypeWindow:
    case kTriggerTypeGlitch:
    case kTriggerTypeWidth:
    case kTriggerTypeRunt:
      return true;
    default:
      return false;
  }
}

}  // namespace

void triggerTypeFromSource(midt::AttributeDesiredReaderAccessor<std::string>& source,
                           midt::CoercedWriterAccessor<TriggerType>& type) {
  const std::string text = source.read();
  // Compares exactly and case-sensitively: an empty source, VAL_IMMEDIATE or VAL_NO_SOURCE is
  // immediate, VAL_SW_TRIG_FUNC is software, and any other text is a digital terminal.
  if (text.empty() || text == "VAL_IMMEDIATE" || text == "VAL_NO_SOURCE") {
    type.write(kTriggerTypeImmediate);
  } else if (text == "VAL_SW_TRIG_FUNC") {
    type.write(kTriggerTypeSoftware);
  } else {
    type.write(kTriggerTypeDigital);
  }
}

void importedTriggerTerminal(midt::CoercedReaderAccessor<std::string>& source,
                             midt::CoercedReaderAccessor<TriggerType>& type,
                             midt::CoercedWriterAccessor<std::string>& routeSource) {
  // Only a digital trigger has a terminal to route; every other type routes the empty string.
  routeSource.write(type.read() == kTriggerTypeDigital ? source.read() : std::string());
}

void unqualifyTriggerSource(midt::CoercedReaderAccessor<std::string>& source,
                            midt::CoercedReaderAccessor<std::string>& deviceName,
                            midt::CoercedWriterAccessor<std::string>& unqualified) {
  const std::string text = source.read();
  const std::string device = deviceName.read();
  std::string result = text;
  const std::size_t slash = text.find('/');
  // Splits at the first slash, which must be neither the first nor the last character. Example:
  // "Dev1 / PFI0" with device name "dev1" becomes "PFI0", because the parts are trimmed and the
  // device is compared without case; a source naming another device, or one without such a slash,
  // is written unchanged and untrimmed.
  if (!text.empty() && slash != std::string::npos && slash > 0 && slash < text.size() - 1) {
    std::string devicePart = text.substr(0, slash);
    std::string terminal = text.substr(slash + 1);
    trimLeft(devicePart);
    trimRight(devicePart);
    trimLeft(terminal);
    trimRight(terminal);
    const bool sameDevice = utf8_compareCaseless(devicePart.data(), devicePart.data() + devicePart.size(),
                                                 device.data(), device.data() + device.size()) == 0;
    if (sameDevice && !terminal.empty()) result = terminal;
  }
  unqualified.write(result);
}

void analogTriggerChannelFromSource(midt::CoercedReaderAccessor<std::string>& source,
                                    midt::CoercedReaderAccessor<std::vector<std::string> >& allowedSources,
                                    midt::CoercedWriterAccessor<unsigned int>& channel) {
  std::uint32_t number = 0;
  // Text that is not a number, or a number at or beyond the count of allowed sources, falls back
  // to channel 0. Example: with 4 allowed sources "3" gives 3, and "7" or "A" gives 0; an empty
  // allowed list always gives 0.
  if (!boost::conversion::try_lexical_convert(source.read(), number)) number = 0;
  if (number >= allowedSources.read().size()) number = 0;
  channel.write(number);
}

void highResolutionTriggerEnabled(midt::AttributeCoercedWriterAccessor<bool>& enableTdc,
                                  midt::CoercedReaderAccessor<TriggerType>& type,
                                  midt::CoercedWriterAccessor<bool>& highResolution) {
  // A desired TDC enable is coerced to false for any type without analog levels, and the attribute
  // and the node get the same value.
  const bool enabled = hasAnalogLevels(type.read()) && enableTdc.readDesired();
  enableTdc.write(enabled);
  highResolution.write(enabled);
}

void minimumRefToRefHoldoffTime(midt::CoercedReaderAccessor<bool>& highResolution,
                                midt::CoercedReaderAccessor<double>& fpgaClockRate,
                                midt::CoercedReaderAccessor<unsigned int>& rearmCycles,
                                midt::CoercedReaderAccessor<unsigned int>& minimumCycles,
                                midt::CoercedWriterAccessor<double>& minimumSeconds) {
  // The re-arm cycles count only with high resolution, and then only when larger. Example: minimum
  // 8, re-arm 20 at 1e8 Hz give 200 ns with high resolution and 80 ns without.
  std::uint32_t cycles = minimumCycles.read();
  if (highResolution.read()) {
    const std::uint32_t rearm = rearmCycles.read();
    if (rearm > cycles) cycles = rearm;
  }
  minimumSeconds.write(static_cast<double>(cycles) / fpgaClockRate.read());
}

void triggerDelayToClocks(midt::AttributeDesiredReaderAccessor<double>& delay,
                          midt::CoercedWriterAccessor<unsigned long>& clocks,
                          midt::CoercedReaderAccessor<double>& fpgaClockRate,
                          midt::CoercedWriterAccessor<double>& residual) {
  const double rate = fpgaClockRate.read();
  // The upper bound is the largest count the delay counter holds, converted to seconds at the
  // current FPGA clock rate.
  checkDesiredInRange(delay, 0.0, static_cast<double>(kMaximumDelayClocks) / rate);
  const double seconds = delay.read();
  // Truncation gives the whole clocks the counter can delay, and the residual below keeps the
  // rest. Example: 105 ns at 1e8 Hz is 10.5 clocks, so 10 clocks and a 5 ns residual.
  const double whole = std::trunc(seconds * rate);
  // In range after the check, but a rate that is not finite leaves no count to convert.
  if (!(whole >= 0.0) || whole >= 18446744073709551616.0) throw boost::numeric::bad_numeric_cast();
  const std::uint64_t count = static_cast<std::uint64_t>(whole);
  // The tolerance of the range check lets a delay a hair above the last count through; its count
  // would not fit the 51 bits of the delay counter.
  if (count > kMaximumDelayClocks) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
    zuerr::Exception failure;
    zuerr::JsonCursor cursor{};
    if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
      midt::addAccessorAttributeElaboration(cursor, delay);
      zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", seconds);
      zuerr::addElaborationFloatItem(cursor, "kUsageTypeMinValue", 0.0);
      zuerr::addElaborationFloatItem(cursor, "kUsageTypeMaxValue",
                                     static_cast<double>(kMaximumDelayClocks) / rate);
    }
    throw failure;
  }
  // The residual is written before the clock count, and neither is written when the delay is
  // refused above.
  residual.write(seconds - static_cast<double>(count) / rate);
  clocks.write(count);
}

void autoTriggerWaitCycles(midt::CoercedReaderAccessor<double>& fpgaClockRate,
                           midt::CoercedReaderAccessor<double>& longSeconds,
                           midt::CoercedReaderAccessor<double>& shortSeconds,
                           midt::CoercedWriterAccessor<unsigned int>& longCycles,
                           midt::CoercedWriterAccessor<unsigned int>& shortCycles) {
  const double rate = fpgaClockRate.read();
  // Both waits round up to whole FPGA cycles, e.g. 1 µs at 1e8 Hz is 100 cycles. Both are
  // converted before either is written, so a count that does not fit 32 bits leaves both nodes
  // unwritten.
  const double longWait = std::ceil(longSeconds.read() * rate);
  const double shortWait = std::ceil(shortSeconds.read() * rate);
  if (std::isnan(longWait) || std::isnan(shortWait)) throw boost::numeric::bad_numeric_cast();
  const std::uint32_t longCount = boost::numeric_cast<std::uint32_t>(longWait);
  const std::uint32_t shortCount = boost::numeric_cast<std::uint32_t>(shortWait);
  longCycles.write(longCount);
  shortCycles.write(shortCount);
}

void checkDelayAgainstPipeline(midt::CoercedReaderAccessor<double>& fpgaClockRate,
                               midt::CoercedReaderAccessor<double>& pipelineDelay,
                               midt::AttributeCoercedReaderAccessor<unsigned int>& step,
                               midt::AttributeCoercedReaderAccessor<unsigned int>& upperBound,
                               midt::AttributeCoercedWriterAccessor<unsigned int>& lowerBound) {
  std::uint32_t needed = 0;
  const double delay = pipelineDelay.read();
  // A delay of 0, a negative one or NaN needs no cycles, since NaN > 0.0 is false.
  if (delay > 0.0) {
    const double cycles = std::ceil(fpgaClockRate.read() * delay * 1.5);
    if (std::isnan(cycles)) throw boost::numeric::bad_numeric_cast();
    const std::uint32_t n = boost::numeric_cast<std::uint32_t>(cycles);
    std::uint32_t s = step.getAttribute().getDefault();
    if (s == 0) s = 1;  // a step of 0 would divide by zero
    // Rounds to the next multiple of the step strictly above n. Example: rate 1e8 and delay 100 ns
    // give ceil(15) = 15 cycles; step 4 gives (3 + 1) × 4 = 16, and n = 16 would give 20.
    needed = (n / s + 1) * s;
  }
  const std::uint32_t minimum = lowerBound.getAttribute().getDefault();
  // The lower bound is written before the comparison, so it holds the raised value even when the
  // check below then refuses it.
  lowerBound.write(needed > minimum ? needed : minimum);
  // Passes when the upper bound is at least the coerced lower bound; otherwise the refusal names
  // the lower bound with both numbers.
  if (upperBound.read() >= lowerBound.readCoerced()) return;
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, lowerBound);
    zuerr::addElaborationUInt32Item(cursor, "kUsageTypeInvalidValue", needed);
    zuerr::addElaborationUInt32Item(cursor, "kUsageTypeMaxValue", upperBound.read());
  }
  throw failure;
}

TriggerTypeBuilder::TriggerTypeBuilder(midt::internal::DependencyInterface* root, HardwareInterface* hw,
                                       midt::DesiredReaderAttributeRecruiterInterface<TriggerType>& attribute,
                                       midt::CoercedWriterRecruiterInterface<TriggerType>& node)
    : BuilderBase(root, "Trigger Type"),
      hardware(hw),
      type(dependencyEnabled, attribute),
      typeNode(dependencyEnabled, node) {}

void TriggerTypeBuilder::resolve() {
  std::vector<std::int32_t> supported;
  // The supported list is fetched from the hardware on every resolve, and the desired type is
  // compared with its integer values.
  hardware->getSupportedTriggerTypes(supported);
  const TriggerType desired = type.read();
  for (std::int32_t candidate : supported) {
    if (candidate == desired) {
      typeNode.write(desired);
      return;
    }
  }
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    // The list is converted to TriggerType only for the elaboration, so the refusal shows every
    // value the hardware accepted.
    std::vector<TriggerType> valid;
    for (std::int32_t candidate : supported) valid.push_back(static_cast<TriggerType>(candidate));
    const std::int32_t id = type.getAttribute().getId();
    midt::addAccessorAttributeElaboration(cursor, type);
    addElaborationEnumItem(cursor, "kUsageTypeInvalidValue", id, desired);
    addElaborationEnumListItem(cursor, "kUsageTypeValidValues", id, valid);
  }
  throw failure;
}

TriggerSlopeBuilder::TriggerSlopeBuilder(
    midt::internal::DependencyInterface* root,
    midt::DesiredReaderAttributeRecruiterInterface<TriggerSlope>& slopeAttribute,
    midt::DesiredReaderAttributeRecruiterInterface<GlitchPolarity>& glitch,
    midt::DesiredReaderAttributeRecruiterInterface<WidthPolarity>& width,
    midt::DesiredReaderAttributeRecruiterInterface<RuntPolarity>& runt,
    midt::CoercedReaderRecruiterInterface<TriggerType>& typeSource,
    midt::CoercedWriterRecruiterInterface<boost::optional<TriggerSlope> >& out)
    : BuilderBase(root, "Trigger Slope Builder"),
      typeNode(dependencyEnabled, typeSource),
      slope(dependencyEnabled, slopeAttribute),
      mappedSlopes{kTriggerSlopePositive, kTriggerSlopeNegative, TriggerSlope(3)},
      digitalSlopes{kTriggerSlopePositive, kTriggerSlopeNegative},
      edgeSlopes{kTriggerSlopePositive, kTriggerSlopeNegative},
      glitchPolarity(dependencyEnabled, glitch),
      glitchPolarities{kGlitchPolarityPositive, kGlitchPolarityNegative, kGlitchPolarityEither},
      widthPolarity(dependencyEnabled, width),
      widthPolarities{kWidthPolarityPositive, kWidthPolarityNegative, kWidthPolarityEither},
      runtPolarity(dependencyEnabled, runt),
      runtPolarities{kRuntPolarityPositive, kRuntPolarityNegative, kRuntPolarityEither},
      slopeNode(dependencyEnabled, out) {}

void TriggerSlopeBuilder::resolve() {
  // Edge and hysteresis triggers and digital triggers each check the slope against their own list
  // of the two slopes; width, runt and glitch triggers map their polarity to a slope by position,
  // the third polarity to the third slope; every other type has no slope.
  switch (typeNode.read()) {
    case kTriggerTypeEdge:
    case kTriggerTypeHysteresis:
      checkValidValues(slope, edgeSlopes);
      slopeNode.write(slope.read());
      break;
    case kTriggerTypeDigital:
      checkValidValues(slope, digitalSlopes);
      slopeNode.write(slope.read());
      break;
    case kTriggerTypeWidth:
      slopeNode.write(mapDesired(widthPolarity, widthPolarities, mappedSlopes));
      break;
    case kTriggerTypeRunt:
      slopeNode.write(mapDesired(runtPolarity, runtPolarities, mappedSlopes));
      break;
    case kTriggerTypeGlitch:
      slopeNode.write(mapDesired(glitchPolarity, glitchPolarities, mappedSlopes));
      break;
    default:
      slopeNode.write(boost::none);
      break;
  }
}

TriggerWindowModeBuilder::TriggerWindowModeBuilder(
    midt::internal::DependencyInterface* root,
    midt::DesiredReaderAttributeRecruiterInterface<TriggerWindowMode>& mode,
    midt::CoercedReaderRecruiterInterface<TriggerType>& typeSource,
    midt::CoercedWriterRecruiterInterface<boost::optional<TriggerWindowMode> >& out)
    : BuilderBase(root, "Trigger Window Mode"),
      modes{kTriggerWindowModeEntering, kTriggerWindowModeLeaving, TriggerWindowMode(2)},
      windowMode(dependencyEnabled, mode),
      typeNode(dependencyEnabled, typeSource),
      modeNode(dependencyEnabled, out) {}

void TriggerWindowModeBuilder::resolve() {
  // Only window triggers have a mode; for any other type the mode is not checked and the node
  // holds none.
  if (typeNode.read() != kTriggerTypeWindow) {
    modeNode.write(boost::none);
    return;
  }
  checkValidValues(windowMode, modes);
  modeNode.write(windowMode.read());
}

TimeQualifiedTriggerBuilder::TimeQualifiedTriggerBuilder(
    midt::internal::DependencyInterface* root, midt::CoercedReaderRecruiterInterface<TriggerType>& typeSource,
    midt::CoercedReaderRecruiterInterface<double>& rate,
    midt::DesiredReaderAttributeRecruiterInterface<GlitchCondition>& glitch,
    midt::CoercedWriterAttributeRecruiterInterface<double>& glitchTime,
    midt::DesiredReaderAttributeRecruiterInterface<WidthCondition>& width,
    midt::CoercedWriterAttributeRecruiterInterface<double>& widthLowTime,
    midt::CoercedWriterAttributeRecruiterInterface<double>& widthHighTime,
    midt::DesiredReaderAttributeRecruiterInterface<RuntTimeCondition>& runt,
    midt::CoercedWriterAttributeRecruiterInterface<double>& runtLowTime,
    midt::CoercedWriterAttributeRecruiterInterface<double>& runtHighTime,
    midt::CoercedWriterRecruiterInterface<boost::optional<DataTriggerTimeQualifier> >& conditionNode,
    midt::CoercedWriterRecruiterInterface<unsigned long>& minimumNode,
    midt::CoercedWriterRecruiterInterface<unsigned long>& maximumNode)
    : BuilderBase(root, "Time Qualified Trigger Builder"),
      type(dependencyEnabled, typeSource),
      adcSampleRate(dependencyEnabled, rate),
      glitchCondition(dependencyEnabled, glitch),
      glitchWidth(dependencyEnabled, glitchTime),
      widthCondition(dependencyEnabled, width),
      widthLow(dependencyEnabled, widthLowTime),
      widthHigh(dependencyEnabled, widthHighTime),
      runtCondition(dependencyEnabled, runt),
      runtLow(dependencyEnabled, runtLowTime),
      runtHigh(dependencyEnabled, runtHighTime),
      condition(dependencyEnabled, conditionNode),
      minimumSamples(dependencyEnabled, minimumNode),
      maximumSamples(dependencyEnabled, maximumNode) {}

void TimeQualifiedTriggerBuilder::resolve() {
  // The static lists are built once and pair by position: a glitch condition of greater-than maps
  // to upper-bound-only and less-than to lower-bound-only, width within and outside keep their
  // names, and runt adds none to none.
  static const std::vector<GlitchCondition> glitchConditions{kGlitchConditionGreaterThan,
                                                             kGlitchConditionLessThan};
  static const std::vector<DataTriggerTimeQualifier> glitchQualifiers{
      kDataTriggerTimeQualifierUpperBoundOnly, kDataTriggerTimeQualifierLowerBoundOnly};
  static const std::vector<WidthCondition> widthConditions{kWidthConditionWithin, kWidthConditionOutside};
  static const std::vector<DataTriggerTimeQualifier> widthQualifiers{kDataTriggerTimeQualifierWithin,
                                                                     kDataTriggerTimeQualifierOutside};
  static const std::vector<RuntTimeCondition> runtConditions{kRuntTimeConditionNone, kRuntTimeConditionWithin,
                                                             kRuntTimeConditionOutside};
  static const std::vector<DataTriggerTimeQualifier> runtQualifiers{
      kDataTriggerTimeQualifierNone, kDataTriggerTimeQualifierWithin, kDataTriggerTimeQualifierOutside};

  DataTriggerTimeQualifier k = kDataTriggerTimeQualifierNone;
  switch (type.read()) {
    case kTriggerTypeRunt:
      k = mapDesired(runtCondition, runtConditions, runtQualifiers);
      timeQualifierSampleCounts(k, runtLow, minimumSamples, runtHigh, maximumSamples, adcSampleRate.read());
      break;
    case kTriggerTypeGlitch:
      k = mapDesired(glitchCondition, glitchConditions, glitchQualifiers);
      // The glitch width is one attribute passed as both the low and the high time, so the single
      // glitch bound comes from it.
      timeQualifierSampleCounts(k, glitchWidth, minimumSamples, glitchWidth, maximumSamples,
                                adcSampleRate.read());
      break;
    case kTriggerTypeWidth:
      k = mapDesired(widthCondition, widthConditions, widthQualifiers);
      timeQualifierSampleCounts(k, widthLow, minimumSamples, widthHigh, maximumSamples, adcSampleRate.read());
      break;
    default:
      // Other types carry no time qualifier: the bounds are 0 and the condition below stays none.
      minimumSamples.write(0);
      maximumSamples.write(0);
      break;
  }
  condition.write(k);
}

AllowedTriggerSourcesBuilder::AllowedTriggerSourcesBuilder(
    midt::internal::DependencyInterface* root, std::uint32_t numberOfChannels,
    midt::CoercedReaderRecruiterInterface<TriggerType>& typeSource,
    midt::CoercedWriterRecruiterInterface<std::vector<std::string> >& out)
    : BuilderBase(root, "AllowedTriggerSourcesBuilder"),
      type(dependencyEnabled, typeSource),
      allowed(dependencyEnabled, out) {
  // The analog sources are the channel numbers as text, e.g. "0", "1", "2", "3" for 4 channels,
  // which analogTriggerChannelFromSource parses back.
  analogSources.reserve(numberOfChannels);
  for (std::uint32_t channel = 0; channel < numberOfChannels; ++channel)
    analogSources.push_back(std::to_string(channel));
}

void AllowedTriggerSourcesBuilder::resolve() {
  const TriggerType current = type.read();
  // The range from edge to video relies on the enumerators' numeric order, so any type placed
  // between them counts as analog; digital, software and immediate triggers allow no analog
  // source.
  const bool analog = (current >= kTriggerTypeEdge && current <= kTriggerTypeVideo) ||
                      current == kTriggerTypeHysteresis || current == kTriggerTypeWindow;
  allowed.write(analog ? analogSources : std::vector<std::string>());
}

ReferenceTriggerCommitBuilder::ReferenceTriggerCommitBuilder(
    midt::internal::DependencyInterface* root, HardwareInterface* hw,
    midt::CoercedReaderRecruiterInterface<TriggerType>& typeSource,
    midt::CoercedReaderRecruiterInterface<boost::optional<TriggerSlope> >& slopeSource,
    midt::CoercedReaderRecruiterInterface<boost::optional<TriggerWindowMode> >& modeSource,
    midt::CoercedReaderRecruiterInterface<int>& lowSource,
    midt::CoercedReaderRecruiterInterface<int>& highSource,
    midt::CoercedReaderRecruiterInterface<bool>& highResolutionSource,
    midt::CoercedReaderRecruiterInterface<unsigned int>& channelSource,
    midt::CoercedReaderRecruiterInterface<TriggerModifier>& autoSource,
    midt::CoercedReaderRecruiterInterface<unsigned int>& longSource,
    midt::CoercedReaderRecruiterInterface<unsigned int>& shortSource,
    midt::CoercedReaderRecruiterInterface<TriggerCoupling>& couplingSource)
    : BuilderBase(root, "ReferenceTriggerCommitBuilder"),
      hardware(hw),
      type(dependencyEnabled, typeSource),
      slope(dependencyEnabled, slopeSource),
      windowMode(dependencyEnabled, modeSource),
      lowLevel(dependencyEnabled, lowSource),
      highLevel(dependencyEnabled, highSource),
      highResolution(dependencyEnabled, highResolutionSource),
      channel(dependencyEnabled, channelSource),
      autoTrigger(dependencyEnabled, autoSource),
      longWait(dependencyEnabled, longSource),
      shortWait(dependencyEnabled, shortSource),
      coupling(dependencyEnabled, couplingSource) {}

void ReferenceTriggerCommitBuilder::resolve() {
  const TriggerType triggerType = type.read();
  // Window triggers take their code from the mode: entering or no mode gives 0, leaving gives 1,
  // any other mode 3. Other types use their slope, and positive when the slope node holds none.
  std::int32_t slopeCode = kTriggerSlopePositive;
  if (triggerType == kTriggerTypeWindow) {
    const boost::optional<TriggerWindowMode> mode = windowMode.read();
    if (!mode || *mode == kTriggerWindowModeEntering) {
      slopeCode = 0;
    } else if (*mode == kTriggerWindowModeLeaving) {
      slopeCode = 1;
    } else {
      slopeCode = 3;
    }
  } else {
    const boost::optional<TriggerSlope> current = slope.read();
    if (current) slopeCode = *current;
  }
  // Deliberately 2^32 - 1, not 2^32: the trigger subsystem takes bits 46 to 63 of these words.
  const std::int64_t high = static_cast<std::int64_t>(highLevel.read()) * 4294967295LL;
  const std::int64_t low = static_cast<std::int64_t>(lowLevel.read()) * 4294967295LL;
  // Only the low 8 bits of the channel number reach the hardware through this cast.
  hardware->configureTrigger(static_cast<std::uint8_t>(channel.read()), triggerType,
                             static_cast<std::uint64_t>(high), static_cast<std::uint64_t>(low),
                             highResolution.read(), slopeCode, autoTrigger.read(), longWait.read(),
                             shortWait.read(), coupling.read());
}

void checkWindowLevels(midt::CoercedReaderAccessor<TriggerType>& type,
                       midt::AttributeDesiredReaderAccessor<double>& lowLevel,
                       midt::AttributeDesiredReaderAccessor<double>& highLevel) {
  // Only window triggers are checked, and levels with a NaN are not compared here.
  if (type.read() != kTriggerTypeWindow) return;
  const double low = lowLevel.read();
  const double high = highLevel.read();
  if (std::isnan(low) || std::isnan(high)) return;
  // Refuses only a comparison result of 1, with low above high; equal levels pass.
  if (Compare::compare(low, high) != 1) return;
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, lowLevel);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", low);
  }
  throw failure;
}

void checkRuntLevels(midt::CoercedReaderAccessor<TriggerType>& type,
                     midt::AttributeDesiredReaderAccessor<double>& lowThreshold,
                     midt::AttributeDesiredReaderAccessor<double>& highThreshold) {
  if (type.read() != kTriggerTypeRunt) return;
  const double low = lowThreshold.read();
  const double high = highThreshold.read();
  if (std::isnan(low) || std::isnan(high)) return;
  // Unlike window levels, any result but -1 refuses, so runt thresholds must be strictly ordered;
  // both thresholds are named.
  if (Compare::compare(low, high) == -1) return;
  static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, "zu4410api"}, kErrorInvalidValueConstant};
  zuerr::Exception failure;
  zuerr::JsonCursor cursor{};
  if (beginRuleElaboration(failure.status, kErrorInvalidValue, site, cursor)) {
    midt::addAccessorAttributeElaboration(cursor, lowThreshold);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", low);
    midt::addAccessorAttributeElaboration(cursor, highThreshold);
    zuerr::addElaborationFloatItem(cursor, "kUsageTypeInvalidValue", high);
  }
  throw failure;
}

void checkLevelInInterval(midt::AttributeDesiredReaderAccessor<double>& level, const Interval& range) {
  checkDesiredInRange(level, range.low, range.high);
}

void checkHysteresisForLevel(midt::CoercedReaderAccessor<TriggerType>& type,
                             midt::CoercedReaderAccessor<TriggerSlope>& slope,
                             midt::CoercedReaderAccessor<Interval>& nominalRange,
                             midt::AttributeDesiredReaderAccessor<double>& level,
                             midt::AttributeDesiredReaderAccessor<double>& hysteresis) {
  // The hysteresis must fit between the level and the range edge it moves toward. Example: range
  // [-1, 1] and level 0.5 allow up to 1.5 on a positive slope and up to 0.5 on a negative one.
  if (type.read() != kTriggerTypeHysteresis) return;
  const Interval range = nominalRange.read();
  const double threshold = level.read();
  const double limit = slope.read() == kTriggerSlopePositive ? threshold - range.low : range.high - threshold;
  checkDesiredInRange(hysteresis, 0.0, limit);
}

void defaultTriggerHysteresis(midt::CoercedReaderAccessor<TriggerType>& type,
                              midt::CoercedReaderAccessor<Interval>& nominalRange,
                              midt::AttributeDesiredReaderAccessor<double>& hysteresis,
                              midt::CoercedWriterAccessor<double>& hysteresisNode,
                              midt::CoercedReaderAccessor<double>& defaultFraction) {
  switch (type.read()) {
    case kTriggerTypeEdge:
    case kTriggerTypeGlitch:
    // These types ignore the desired hysteresis and take a fraction of the range span, e.g. 0.01
    // of [-5, 5] is 0.1.
    case kTriggerTypeWidth: {
      const Interval range = nominalRange.read();
      hysteresisNode.write(defaultFraction.read() * (range.high - range.low));
      break;
    }
    case kTriggerTypeHysteresis:
      hysteresisNode.write(hysteresis.read());
      break;
    // Other types leave the hysteresis node unwritten.
    default:
      break;
  }
}

void forwardTriggerLevelCode(midt::AttributeCoercedWriterAccessor<int>& codeAttribute,
                             midt::CoercedReaderAccessor<int>& computedCode,
                             midt::CoercedWriterAccessor<int>& levelCode) {
  // A user-set code overrides the computed one; otherwise the computed code goes to the node and
  // back to the attribute, so the attribute shows it.
  if (codeAttribute.getAttribute().isUserSet()) {
    levelCode.write(codeAttribute.readDesired());
    return;
  }
  const int code = computedCode.read();
  levelCode.write(code);
  codeAttribute.write(code);
}

AnalogTriggerLevelBuilder::Code AnalogTriggerLevelBuilder::levelToCode(double volts, std::uint32_t bits,
                                                                       const Interval& range) noexcept {
  // The data path of a channel never has fewer than 1 or more than 32 bits; keep the shifts
  // defined whatever the node holds.
  if (bits < 1) bits = 1;
  if (bits > 32) bits = 32;
  // Normalises the level so the range edges map to -1 and 1. Example: range [0, 2] and 1.5 V give
  // centre 1, half span 1 and x = 0.5.
  const double centre = 0.5 * (range.low + range.high);
  const double halfSpan = (range.high - range.low) / 2.0;
  const double x = (volts - centre) / halfSpan;
  const FixedPoint::Format format(1, static_cast<std::uint8_t>(bits), 1);
  FixedPoint::Value value;
  double fraction = 0.0;
  // Rounds toward zero, so the code never lies further from the centre than the requested level.
  format.toFixed(&value, &fraction, FixedPoint::kRoundTowardZero, x);
  const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
  // Left-aligns the code in 32 bits: with 14 bits the value is masked to 14 bits and shifted left
  // by 18, and with 32 bits the shift is 0 and the 64-bit mask stays defined.
  const std::uint32_t word = static_cast<std::uint32_t>((value.raw & mask) << (32 - bits));
  // The returned level is the quantised value mapped back to volts, which the caller writes back
  // as the coerced level.
  return Code{static_cast<std::int32_t>(word), fraction * halfSpan + centre};
}

AnalogTriggerLevelBuilder::AnalogTriggerLevelBuilder(
    midt::internal::DependencyInterface* root, midt::CoercedReaderRecruiterInterface<TriggerType>& typeSource,
    midt::CoercedReaderRecruiterInterface<TriggerSlope>& slopeSource,
    midt::CoercedReaderRecruiterInterface<double>& hysteresisSource,
    midt::CoercedReaderRecruiterInterface<Interval>& rangeSource,
    midt::CoercedReaderRecruiterInterface<unsigned int>& resolutionSource,
    midt::CoercedWriterAttributeRecruiterInterface<double>& levelAttribute,
    midt::CoercedWriterAttributeRecruiterInterface<double>& hysteresisAttribute,
    midt::CoercedWriterAttributeRecruiterInterface<double>& windowLowAttribute,
    midt::CoercedWriterAttributeRecruiterInterface<double>& windowHighAttribute,
    midt::CoercedWriterAttributeRecruiterInterface<double>& runtLowAttribute,
    midt::CoercedWriterAttributeRecruiterInterface<double>& runtHighAttribute,
    midt::CoercedWriterRecruiterInterface<int>& lowCodeNode,
    midt::CoercedWriterRecruiterInterface<int>& highCodeNode)
    : BuilderBase(root, "Analog Trigger Level Builder"),
      type(dependencyEnabled, typeSource),
      slope(dependencyEnabled, slopeSource),
      hysteresisNode(dependencyEnabled, hysteresisSource),
      actualRange(dependencyEnabled, rangeSource),
      resolution(dependencyEnabled, resolutionSource),
      level(dependencyEnabled, levelAttribute),
      hysteresis(dependencyEnabled, hysteresisAttribute),
      windowLow(dependencyEnabled, windowLowAttribute),
      windowHigh(dependencyEnabled, windowHighAttribute),
      runtLow(dependencyEnabled, runtLowAttribute),
      runtHigh(dependencyEnabled, runtHighAttribute),
      lowCode(dependencyEnabled, lowCodeNode),
      highCode(dependencyEnabled, highCodeNode) {}

void AnalogTriggerLevelBuilder::resolve() {
  const std::uint32_t bits = resolution.read();
  const Interval range = actualRange.read();
  std::int32_t low = 0;
  std::int32_t high = 0;
  double hysteresisResult = 0.0;
  switch (type.read()) {
    case kTriggerTypeEdge:
    case kTriggerTypeHysteresis: {
      const double threshold = level.readDesired();
      const double band = hysteresisNode.read();
      const Code at = levelToCode(threshold, bits, range);
      // On a positive slope the threshold gives the high code and the threshold minus the band the
      // low one; a negative slope puts the threshold at the low code and the threshold plus the
      // band at the high one. Example: level 0.5 and band 0.1 on a positive slope use 0.5 for high
      // and 0.4 for low.
      if (slope.read() == kTriggerSlopePositive) {
        const Code below = levelToCode(threshold - band, bits, range);
        high = at.code;
        low = below.code;
        // The hysteresis reported is the gap between the two quantised levels, not the band that
        // was requested.
        hysteresisResult = at.level - below.level;
      } else {
        const Code above = levelToCode(threshold + band, bits, range);
        low = at.code;
        high = above.code;
        hysteresisResult = above.level - at.level;
      }
      level.write(at.level);
      break;
    }
    case kTriggerTypeWidth:
    case kTriggerTypeGlitch: {
      const Code at = levelToCode(level.readDesired(), bits, range);
      // Width and glitch triggers use one level, so both codes are the same.
      low = high = at.code;
      level.write(at.level);
      break;
    }
    case kTriggerTypeRunt: {
      const Code lowAt = levelToCode(runtLow.readDesired(), bits, range);
      const Code highAt = levelToCode(runtHigh.readDesired(), bits, range);
      low = lowAt.code;
      high = highAt.code;
      runtLow.write(lowAt.level);
      runtHigh.write(highAt.level);
      break;
    }
    case kTriggerTypeWindow: {
      const Code lowAt = levelToCode(windowLow.readDesired(), bits, range);
      const Code highAt = levelToCode(windowHigh.readDesired(), bits, range);
      low = lowAt.code;
      high = highAt.code;
      windowLow.write(lowAt.level);
      windowHigh.write(highAt.level);
      break;
    }
    // Types without analog levels still get codes of 0 and a hysteresis of 0 written below.
    default:
      break;
  }
  lowCode.write(low);
  highCode.write(high);
  // Every trigger type other than edge and hysteresis writes a hysteresis of 0 here.
  hysteresis.write(hysteresisResult);
}

}  // namespace zusdo
