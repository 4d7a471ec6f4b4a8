// Trigger rules: the trigger type and its admissibility, the sources of the reference, start,
// advance and arm-reference triggers and what they mean for type and imported route, slope,
// polarity and window mode, the time qualifiers, the trigger delay in FPGA clocks, the
// auto-trigger waits, the high-resolution trigger, and the commit of the reference trigger.
// Then the level and hysteresis rules: the analog levels and the hysteresis checked against the
// trigger channel's range, the default hysteresis, the levels turned into the trigger channel's
// ADC codes, and a user-set code taking the place of the computed one.
#ifndef ZUSDO_BUILDERS_TRIGGERBUILDERS_H
#define ZUSDO_BUILDERS_TRIGGERBUILDERS_H

#include <boost/optional.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "midt/AttributeAccessors.h"
#include "midt/CoercedReaderAccessor.h"
#include "midt/CoercedWriterAccessor.h"
#include "midt/builders/BuilderBase.h"
#include "zusdo/types/Enumerations.h"
#include "zusdo/types/ExpertValueTypes.h"

namespace zusdo {

class HardwareInterface;

// The type of a start, advance or arm-reference trigger from its source text, compared exactly:
// Immediate for "", "VAL_IMMEDIATE" and "VAL_NO_SOURCE", Software for "VAL_SW_TRIG_FUNC", Digital
// for any other text.
void triggerTypeFromSource(midt::AttributeDesiredReaderAccessor<std::string>& source,
                           midt::CoercedWriterAccessor<TriggerType>& type);

// The source of a digital trigger's imported route (untranslated); "" for any other type.
void importedTriggerTerminal(midt::CoercedReaderAccessor<std::string>& source,
                             midt::CoercedReaderAccessor<TriggerType>& type,
                             midt::CoercedWriterAccessor<std::string>& routeSource);

// The trigger source without this device's name in front ("Dev1/0" gives "0"); any other text
// unchanged.
void unqualifyTriggerSource(midt::CoercedReaderAccessor<std::string>& source,
                            midt::CoercedReaderAccessor<std::string>& deviceName,
                            midt::CoercedWriterAccessor<std::string>& unqualified);

// The trigger source as a channel number, 0 when it is none. Only the analog types use the
// channel, and only they allow the channel names: for the others, or a number beyond the allowed
// sources, it is 0, so the trigger channel's values are always those of a channel that exists.
void analogTriggerChannelFromSource(midt::CoercedReaderAccessor<std::string>& source,
                                    midt::CoercedReaderAccessor<std::vector<std::string> >& allowedSources,
                                    midt::CoercedWriterAccessor<unsigned int>& channel);

// The time-to-digital converter is on when asked for and the trigger type has analog levels.
void highResolutionTriggerEnabled(midt::AttributeCoercedWriterAccessor<bool>& enableTdc,
                                  midt::CoercedReaderAccessor<TriggerType>& type,
                                  midt::CoercedWriterAccessor<bool>& highResolution);

// The smallest reference-to-reference holdoff in seconds; the interpolator's re-arm time counts
// with the high-resolution trigger.
void minimumRefToRefHoldoffTime(midt::CoercedReaderAccessor<bool>& highResolution,
                                midt::CoercedReaderAccessor<double>& fpgaClockRate,
                                midt::CoercedReaderAccessor<unsigned int>& rearmCycles,
                                midt::CoercedReaderAccessor<unsigned int>& minimumCycles,
                                midt::CoercedWriterAccessor<double>& minimumSeconds);

// The trigger delay as whole FPGA clocks (at most 2^51 - 1) and the residual below one clock.
void triggerDelayToClocks(midt::AttributeDesiredReaderAccessor<double>& delay,
                          midt::CoercedWriterAccessor<unsigned long>& clocks,
                          midt::CoercedReaderAccessor<double>& fpgaClockRate,
                          midt::CoercedWriterAccessor<double>& residual);

// The auto-trigger waits in FPGA cycles, rounded up.
void autoTriggerWaitCycles(midt::CoercedReaderAccessor<double>& fpgaClockRate,
                           midt::CoercedReaderAccessor<double>& longSeconds,
                           midt::CoercedReaderAccessor<double>& shortSeconds,
                           midt::CoercedWriterAccessor<unsigned int>& longCycles,
                           midt::CoercedWriterAccessor<unsigned int>& shortCycles);

// The FPGA cycle count of a synchronisation delay: at least its lower bound, at most its upper.
void checkDelayAgainstPipeline(midt::CoercedReaderAccessor<double>& fpgaClockRate,
                               midt::CoercedReaderAccessor<double>& pipelineDelay,
                               midt::AttributeCoercedReaderAccessor<unsigned int>& step,
                               midt::AttributeCoercedReaderAccessor<unsigned int>& upperBound,
                               midt::AttributeCoercedWriterAccessor<unsigned int>& lowerBound);

// The desired trigger type, when the hardware supports it.
class TriggerTypeBuilder : public midt::BuilderBase {
 public:
  TriggerTypeBuilder(midt::internal::DependencyInterface* root, HardwareInterface* hardware,
                     midt::DesiredReaderAttributeRecruiterInterface<TriggerType>& type,
                     midt::CoercedWriterRecruiterInterface<TriggerType>& typeNode);
  void resolve() override;

 private:
  HardwareInterface* hardware;
  midt::AttributeDesiredReaderAccessor<TriggerType> type;
  midt::CoercedWriterAccessor<TriggerType> typeNode;
};

// The slope of the trigger: the desired slope for edge, hysteresis and digital triggers, the
// polarity mapped to a slope for width, runt and glitch triggers, absent otherwise.
class TriggerSlopeBuilder : public midt::BuilderBase {
 public:
  TriggerSlopeBuilder(midt::internal::DependencyInterface* root,
                      midt::DesiredReaderAttributeRecruiterInterface<TriggerSlope>& slope,
                      midt::DesiredReaderAttributeRecruiterInterface<GlitchPolarity>& glitchPolarity,
                      midt::DesiredReaderAttributeRecruiterInterface<WidthPolarity>& widthPolarity,
                      midt::DesiredReaderAttributeRecruiterInterface<RuntPolarity>& runtPolarity,
                      midt::CoercedReaderRecruiterInterface<TriggerType>& typeNode,
                      midt::CoercedWriterRecruiterInterface<boost::optional<TriggerSlope> >& slopeNode);
  void resolve() override;

 private:
  midt::CoercedReaderAccessor<TriggerType> typeNode;
  midt::AttributeDesiredReaderAccessor<TriggerSlope> slope;
  std::vector<TriggerSlope> mappedSlopes;
  std::vector<TriggerSlope> digitalSlopes;
  std::vector<TriggerSlope> edgeSlopes;
  midt::AttributeDesiredReaderAccessor<GlitchPolarity> glitchPolarity;
  std::vector<GlitchPolarity> glitchPolarities;
  midt::AttributeDesiredReaderAccessor<WidthPolarity> widthPolarity;
  std::vector<WidthPolarity> widthPolarities;
  midt::AttributeDesiredReaderAccessor<RuntPolarity> runtPolarity;
  std::vector<RuntPolarity> runtPolarities;
  midt::CoercedWriterAccessor<boost::optional<TriggerSlope> > slopeNode;
};

// The window mode of a window trigger; absent for every other type.
class TriggerWindowModeBuilder : public midt::BuilderBase {
 public:
  TriggerWindowModeBuilder(
      midt::internal::DependencyInterface* root,
      midt::DesiredReaderAttributeRecruiterInterface<TriggerWindowMode>& windowMode,
      midt::CoercedReaderRecruiterInterface<TriggerType>& typeNode,
      midt::CoercedWriterRecruiterInterface<boost::optional<TriggerWindowMode> >& modeNode);
  void resolve() override;

 private:
  std::vector<TriggerWindowMode> modes;
  midt::AttributeDesiredReaderAccessor<TriggerWindowMode> windowMode;
  midt::CoercedReaderAccessor<TriggerType> typeNode;
  midt::CoercedWriterAccessor<boost::optional<TriggerWindowMode> > modeNode;
};

// The time qualifier of glitch, width and runt triggers: a condition and the bounds in samples;
// the qualifying times are coerced to whole samples.
class TimeQualifiedTriggerBuilder : public midt::BuilderBase {
 public:
  TimeQualifiedTriggerBuilder(
      midt::internal::DependencyInterface* root, midt::CoercedReaderRecruiterInterface<TriggerType>& type,
      midt::CoercedReaderRecruiterInterface<double>& adcSampleRate,
      midt::DesiredReaderAttributeRecruiterInterface<GlitchCondition>& glitchCondition,
      midt::CoercedWriterAttributeRecruiterInterface<double>& glitchWidth,
      midt::DesiredReaderAttributeRecruiterInterface<WidthCondition>& widthCondition,
      midt::CoercedWriterAttributeRecruiterInterface<double>& widthLow,
      midt::CoercedWriterAttributeRecruiterInterface<double>& widthHigh,
      midt::DesiredReaderAttributeRecruiterInterface<RuntTimeCondition>& runtCondition,
      midt::CoercedWriterAttributeRecruiterInterface<double>& runtLow,
      midt::CoercedWriterAttributeRecruiterInterface<double>& runtHigh,
      midt::CoercedWriterRecruiterInterface<boost::optional<DataTriggerTimeQualifier> >& condition,
      midt::CoercedWriterRecruiterInterface<unsigned long>& minimumSamples,
      midt::CoercedWriterRecruiterInterface<unsigned long>& maximumSamples);
  void resolve() override;

 private:
  midt::CoercedReaderAccessor<TriggerType> type;
  midt::CoercedReaderAccessor<double> adcSampleRate;
  midt::AttributeDesiredReaderAccessor<GlitchCondition> glitchCondition;
  midt::AttributeCoercedWriterAccessor<double> glitchWidth;
  midt::AttributeDesiredReaderAccessor<WidthCondition> widthCondition;
  midt::AttributeCoercedWriterAccessor<double> widthLow;
  midt::AttributeCoercedWriterAccessor<double> widthHigh;
  midt::AttributeDesiredReaderAccessor<RuntTimeCondition> runtCondition;
  midt::AttributeCoercedWriterAccessor<double> runtLow;
  midt::AttributeCoercedWriterAccessor<double> runtHigh;
  midt::CoercedWriterAccessor<boost::optional<DataTriggerTimeQualifier> > condition;
  midt::CoercedWriterAccessor<unsigned long> minimumSamples;
  midt::CoercedWriterAccessor<unsigned long> maximumSamples;
};

// The channel names ("0" to "N-1") for the analog trigger types, none for the others.
class AllowedTriggerSourcesBuilder : public midt::BuilderBase {
 public:
  AllowedTriggerSourcesBuilder(midt::internal::DependencyInterface* root, std::uint32_t numberOfChannels,
                               midt::CoercedReaderRecruiterInterface<TriggerType>& type,
                               midt::CoercedWriterRecruiterInterface<std::vector<std::string> >& allowed);
  void resolve() override;

 private:
  std::vector<std::string> analogSources;
  midt::CoercedReaderAccessor<TriggerType> type;
  midt::CoercedWriterAccessor<std::vector<std::string> > allowed;
};

// Hands the reference trigger to the hardware (commit root).
class ReferenceTriggerCommitBuilder : public midt::BuilderBase {
 public:
  ReferenceTriggerCommitBuilder(
      midt::internal::DependencyInterface* root, HardwareInterface* hardware,
      midt::CoercedReaderRecruiterInterface<TriggerType>& type,
      midt::CoercedReaderRecruiterInterface<boost::optional<TriggerSlope> >& slope,
      midt::CoercedReaderRecruiterInterface<boost::optional<TriggerWindowMode> >& windowMode,
      midt::CoercedReaderRecruiterInterface<int>& lowLevel,
      midt::CoercedReaderRecruiterInterface<int>& highLevel,
      midt::CoercedReaderRecruiterInterface<bool>& highResolution,
      midt::CoercedReaderRecruiterInterface<unsigned int>& channel,
      midt::CoercedReaderRecruiterInterface<TriggerModifier>& autoTrigger,
      midt::CoercedReaderRecruiterInterface<unsigned int>& longWait,
      midt::CoercedReaderRecruiterInterface<unsigned int>& shortWait,
      midt::CoercedReaderRecruiterInterface<TriggerCoupling>& coupling);

  // The levels go over as their codes times 2^32 - 1, which the hardware expects.
  void resolve() override;

 private:
  HardwareInterface* hardware;
  midt::CoercedReaderAccessor<TriggerType> type;
  midt::CoercedReaderAccessor<boost::optional<TriggerSlope> > slope;
  midt::CoercedReaderAccessor<boost::optional<TriggerWindowMode> > windowMode;
  midt::CoercedReaderAccessor<int> lowLevel;
  midt::CoercedReaderAccessor<int> highLevel;
  midt::CoercedReaderAccessor<bool> highResolution;
  midt::CoercedReaderAccessor<unsigned int> channel;
  midt::CoercedReaderAccessor<TriggerModifier> autoTrigger;
  midt::CoercedReaderAccessor<unsigned int> longWait;
  midt::CoercedReaderAccessor<unsigned int> shortWait;
  midt::CoercedReaderAccessor<TriggerCoupling> coupling;
};

// With a window trigger, the low level may not lie above the high level (NaN is left to the
// range checks).
void checkWindowLevels(midt::CoercedReaderAccessor<TriggerType>& type,
                       midt::AttributeDesiredReaderAccessor<double>& lowLevel,
                       midt::AttributeDesiredReaderAccessor<double>& highLevel);

// With a runt trigger, the low threshold must lie below the high threshold.
void checkRuntLevels(midt::CoercedReaderAccessor<TriggerType>& type,
                     midt::AttributeDesiredReaderAccessor<double>& lowThreshold,
                     midt::AttributeDesiredReaderAccessor<double>& highThreshold);

// The level must lie within the nominal range of the trigger channel (the shared range check).
void checkLevelInInterval(midt::AttributeDesiredReaderAccessor<double>& level, const Interval& range);

// With a trigger of type Type, the level must lie within the trigger channel's nominal range.
template <TriggerType Type>
void checkTriggerLevelForType(midt::CoercedReaderAccessor<TriggerType>& type,
                              midt::CoercedReaderAccessor<Interval>& nominalRange,
                              midt::AttributeDesiredReaderAccessor<double>& level) {
  if (type.read() != Type) return;
  checkLevelInInterval(level, nominalRange.read());
}

// With a hysteresis trigger, the second threshold (level minus hysteresis on a positive slope,
// plus it otherwise) must stay inside the nominal range.
void checkHysteresisForLevel(midt::CoercedReaderAccessor<TriggerType>& type,
                             midt::CoercedReaderAccessor<TriggerSlope>& slope,
                             midt::CoercedReaderAccessor<Interval>& nominalRange,
                             midt::AttributeDesiredReaderAccessor<double>& level,
                             midt::AttributeDesiredReaderAccessor<double>& hysteresis);

// The hysteresis the level codes use: a fraction of the nominal span for edge, glitch and width
// triggers, the user's hysteresis for a hysteresis trigger; other types leave it as it was.
void defaultTriggerHysteresis(midt::CoercedReaderAccessor<TriggerType>& type,
                              midt::CoercedReaderAccessor<Interval>& nominalRange,
                              midt::AttributeDesiredReaderAccessor<double>& hysteresis,
                              midt::CoercedWriterAccessor<double>& hysteresisNode,
                              midt::CoercedReaderAccessor<double>& defaultFraction);

// The user's code when the user set the code attribute; otherwise the computed code, which also
// becomes the attribute's coerced value.
void forwardTriggerLevelCode(midt::AttributeCoercedWriterAccessor<int>& codeAttribute,
                             midt::CoercedReaderAccessor<int>& computedCode,
                             midt::CoercedWriterAccessor<int>& levelCode);

class AnalogTriggerLevelBuilder : public midt::BuilderBase {
 public:
  // A level in volts as the ADC code of the trigger channel: the b-bit two's-complement value
  // in the top b bits of a 32-bit word; and the level that code really stands for.
  struct Code {
    std::int32_t code;
    double level;
  };
  // b: the resolution in bits (taken within 1 to 32); range: the channel's actual input range.
  static Code levelToCode(double volts, std::uint32_t bits, const Interval& range) noexcept;

  AnalogTriggerLevelBuilder(midt::internal::DependencyInterface* root,
                            midt::CoercedReaderRecruiterInterface<TriggerType>& type,
                            midt::CoercedReaderRecruiterInterface<TriggerSlope>& slope,
                            midt::CoercedReaderRecruiterInterface<double>& hysteresisNode,
                            midt::CoercedReaderRecruiterInterface<Interval>& actualRange,
                            midt::CoercedReaderRecruiterInterface<unsigned int>& resolution,
                            midt::CoercedWriterAttributeRecruiterInterface<double>& level,
                            midt::CoercedWriterAttributeRecruiterInterface<double>& hysteresis,
                            midt::CoercedWriterAttributeRecruiterInterface<double>& windowLow,
                            midt::CoercedWriterAttributeRecruiterInterface<double>& windowHigh,
                            midt::CoercedWriterAttributeRecruiterInterface<double>& runtLow,
                            midt::CoercedWriterAttributeRecruiterInterface<double>& runtHigh,
                            midt::CoercedWriterRecruiterInterface<int>& lowCode,
                            midt::CoercedWriterRecruiterInterface<int>& highCode);

  void resolve() override;

 private:
  midt::CoercedReaderAccessor<TriggerType> type;
  midt::CoercedReaderAccessor<TriggerSlope> slope;
  midt::CoercedReaderAccessor<double> hysteresisNode;
  midt::CoercedReaderAccessor<Interval> actualRange;
  midt::CoercedReaderAccessor<unsigned int> resolution;
  midt::AttributeCoercedWriterAccessor<double> level;
  midt::AttributeCoercedWriterAccessor<double> hysteresis;
  midt::AttributeCoercedWriterAccessor<double> windowLow;
  midt::AttributeCoercedWriterAccessor<double> windowHigh;
  midt::AttributeCoercedWriterAccessor<double> runtLow;
  midt::AttributeCoercedWriterAccessor<double> runtHigh;
  midt::CoercedWriterAccessor<int> lowCode;
  midt::CoercedWriterAccessor<int> highCode;
};

}  // namespace zusdo

#endif
