// The expert's named values that are not attributes: constants the rules compare against,
// intermediate results, the settings the commit builders hand to the hardware, the trigger
// settings and the fetch snapshot with the nodes that write into it. Builders bind to these nodes
// by reference; the sets are built first and destroyed last by the expert, and no node is ever
// added or removed afterwards. Only the number of per-channel records varies: one per channel.
#ifndef ZUSDO_EXPERT_EXPERTNODES_H
#define ZUSDO_EXPERT_EXPERTNODES_H

#include <boost/optional.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "midt/ConstNode.h"
#include "midt/IntermediateNode.h"
#include "midt/ReferenceNode.h"
#include "midt/WritableNode.h"
#include "zusdo/fetch/FetchParameters.h"
#include "zusdo/types/Enumerations.h"
#include "zusdo/types/ExpertValueTypes.h"

namespace zusdo {

// The nodes of a set in declaration order, for whoever needs to walk them.
using NodeList = std::vector<midt::DependencyEnabledInterface*>;

namespace internal {

// How a snapshot field is seen through a node of the rules' type: the snapshot keeps the plain
// integers that the fetch planner reads, the rules work with channel sets and enumerations.
template <typename T, typename Field>
struct FieldConversion {
  static T toNode(Field field) noexcept { return static_cast<T>(field); }
  static Field toField(const T& value) noexcept { return static_cast<Field>(value); }
};
template <>
struct FieldConversion<ChannelSet, std::uint64_t> {
  static ChannelSet toNode(std::uint64_t field) noexcept { return ChannelSet(field); }
  static std::uint64_t toField(const ChannelSet& value) noexcept { return value.bits(); }
};

// The storage of a node over a snapshot field of another type.
template <typename T, typename Field>
class ConvertedField {
 public:
  class Proxy {
   public:
    explicit Proxy(Field* target) noexcept : field(target) {}
    operator T() const noexcept { return FieldConversion<T, Field>::toNode(*field); }
    Proxy& operator=(const T& value) noexcept {
      *field = FieldConversion<T, Field>::toField(value);
      return *this;
    }

   private:
    Field* field;
  };

  explicit ConvertedField(Field& field) noexcept : target(&field) {}
  Proxy get() noexcept { return Proxy(target); }

 private:
  Field* target;
};

}  // namespace internal

// A reference node over a snapshot field whose type differs from the node's.
template <typename T, typename Field>
class FieldReferenceNode : public midt::internal::WritableNode<T, internal::ConvertedField<T, Field> > {
 public:
  FieldReferenceNode(const std::string& name, Field& field)
      : midt::internal::WritableNode<T, internal::ConvertedField<T, Field> >(
            name, internal::ConvertedField<T, Field>(field)) {}
};

// Constants (lists in the order given).
struct ExpertConstantNodes {
  ExpertConstantNodes();
  NodeList nodes();

  midt::ConstNode<std::vector<VerticalCoupling> > allowedCouplings;
  midt::ConstNode<std::vector<FetchRelativeTo> > allowedFetchRelativeTo;
  midt::ConstNode<std::vector<FetchDataType> > allowedFetchDataType;
  midt::ConstNode<std::vector<TriggerModifier> > allowedTriggerModifiers;
  midt::ConstNode<std::vector<AcquisitionType> > allowedAcquisitionTypes;
  midt::ConstNode<std::vector<CalSignal> > allowedCalSignals;
  midt::ConstNode<TriggerSlope> defaultTriggerSlope;
  midt::ConstNode<int> maximumAllowableDecimation;
  midt::ConstNode<double> autoTriggerLongWaitTime;   // seconds
  midt::ConstNode<double> autoTriggerShortWaitTime;  // seconds
  midt::ConstNode<unsigned int> numberOfPipelinedStages;
  midt::ConstNode<std::string> syncPulseTerminal;
  midt::ConstNode<std::string> startTriggerEvent;
  midt::ConstNode<std::string> referenceTriggerEvent;
  midt::ConstNode<double> pipelineDelay;  // seconds
};

// The coerced settings of one channel that the model's channel commit hands to the hardware.
struct ChannelCommitNodes {
  ChannelCommitNodes();
  NodeList nodes();

  midt::IntermediateNode<double> verticalRange;   // volts
  midt::IntermediateNode<double> verticalOffset;  // volts
  midt::IntermediateNode<double> impedance;       // ohms
  midt::IntermediateNode<double> bandwidth;       // hertz
  midt::IntermediateNode<VerticalCoupling> coupling;
  midt::IntermediateNode<bool> digitalCorrectionEnabled;
  midt::IntermediateNode<double> digitalRangeAdjust;
};

// The scaling of one channel in the fetch snapshot.
struct ChannelFetchNodes {
  explicit ChannelFetchNodes(ScalingCoefficients& scaling);
  NodeList nodes();

  midt::ReferenceNode<double> gain;
  midt::ReferenceNode<double> offset;
};

// The nodes through which the fetch root fills the snapshot; they refer to its fields, so the
// snapshot must outlive them and its scaling vector must keep its size.
struct ExpertFetchNodes {
  explicit ExpertFetchNodes(FetchParameters& snapshot);
  // The set-level nodes; the per-channel records are in channels.
  NodeList nodes();

  midt::ReferenceNode<unsigned long> numberOfSamples;
  midt::ReferenceNode<unsigned long> firstRecord;
  midt::ReferenceNode<unsigned long> numberOfRecords;
  midt::ReferenceNode<long> offset;
  FieldReferenceNode<ChannelSet, std::uint64_t> channelMask;
  FieldReferenceNode<FetchDataType, std::int32_t> dataType;
  FieldReferenceNode<FetchRelativeTo, std::int32_t> relativeTo;
  FieldReferenceNode<unsigned int, std::uint64_t> numberOfChannels;
  midt::ReferenceNode<double> decimatedSampleRate;      // hertz
  midt::ReferenceNode<double> timestampClockFrequency;  // hertz
  midt::ReferenceNode<double> residualDelay;            // seconds
  midt::ReferenceNode<int> dmaTimeoutMs;
  midt::ReferenceNode<int> binarySampleWidth;
  // One record per element of the snapshot's scaling vector, in element order.
  std::vector<std::unique_ptr<ChannelFetchNodes> > channels;
};

// The trigger settings; the reference-trigger commit reads eleven of them.
struct ExpertTriggerNodes {
  ExpertTriggerNodes();
  NodeList nodes();

  midt::IntermediateNode<TriggerType> triggerType;
  // Empty for a trigger type that has no such setting.
  midt::IntermediateNode<boost::optional<TriggerSlope> > triggerSlope;
  midt::IntermediateNode<boost::optional<TriggerWindowMode> > windowMode;
  midt::IntermediateNode<std::string> triggerSource;
  midt::IntermediateNode<unsigned int> analogTriggerChannel;
  midt::IntermediateNode<Interval> nominalRangeForTriggerChannel;  // volts
  midt::IntermediateNode<Interval> actualRangeForTriggerChannel;   // volts
  midt::IntermediateNode<int> triggerLowLevel;                     // ADC code
  midt::IntermediateNode<int> triggerHighLevel;                    // ADC code
  midt::IntermediateNode<bool> highResolutionTrigger;
  midt::IntermediateNode<unsigned long> triggerDelayClocks;  // FPGA clocks
  midt::IntermediateNode<TriggerModifier> autoTrigger;
  midt::IntermediateNode<unsigned int> autoTriggerLongWaitTime;   // FPGA clocks
  midt::IntermediateNode<unsigned int> autoTriggerShortWaitTime;  // FPGA clocks
  midt::IntermediateNode<TriggerCoupling> triggerCoupling;
  midt::IntermediateNode<boost::optional<DataTriggerTimeQualifier> > timeQualifierCondition;
  midt::IntermediateNode<unsigned long> timeQualifierMinimumSamples;
  midt::IntermediateNode<unsigned long> timeQualifierMaximumSamples;
};

// What the commit builders read, the fetch snapshot with its nodes and the trigger settings.
struct ExpertCommitNodes {
  explicit ExpertCommitNodes(unsigned int channelCount);
  // The set-level nodes (the embedded fetch and trigger sets and the records have their own).
  NodeList nodes();

  // One record per channel, in channel order.
  std::vector<std::unique_ptr<ChannelCommitNodes> > channels;

  midt::IntermediateNode<unsigned long> numberOfRecords;
  midt::IntermediateNode<unsigned long> numberOfPretrigSamples;
  midt::IntermediateNode<unsigned long> numberOfPosttrigSamples;
  midt::IntermediateNode<double> sampleClockRate;     // hertz
  midt::IntermediateNode<double> referenceClockRate;  // hertz
  midt::IntermediateNode<double> fpgaClockRate;       // hertz
  midt::IntermediateNode<int> decimationFactor;
  midt::IntermediateNode<unsigned long> referenceToReferenceHoldoff;  // clocks
  midt::IntermediateNode<unsigned long> startToReferenceHoldoff;      // clocks

  FetchParameters fetchParameters;
  ExpertFetchNodes fetch;

  midt::IntermediateNode<unsigned int> enabledChannels;
  midt::IntermediateNode<unsigned int> interleaveFactor;
  midt::IntermediateNode<ChannelSet> enabledChannelMask;

  ExpertTriggerNodes trigger;

  midt::IntermediateNode<double> tandoDivisor;
  midt::IntermediateNode<unsigned int> tandoPositiveDutyCycle;
  midt::IntermediateNode<unsigned int> tandoNegativeDutyCycle;
  midt::IntermediateNode<bool> startTriggerIsTandoy;
  midt::IntermediateNode<bool> deviceIsStartTriggerMaster;
  midt::IntermediateNode<bool> referenceTriggerIsTandoy;
  midt::IntermediateNode<bool> deviceIsReferenceTriggerMaster;
  midt::IntermediateNode<double> absoluteSampleClockOffset;  // seconds
};

// The intermediate results of one channel.
struct ChannelIntermediateNodes {
  ChannelIntermediateNodes();
  NodeList nodes();

  midt::IntermediateNode<Interval> nominalRange;  // volts
  midt::IntermediateNode<double> maximumOffset;   // volts
  midt::IntermediateNode<std::vector<double> > allowedVerticalRanges;
  midt::IntermediateNode<std::vector<double> > allowedImpedances;
  midt::IntermediateNode<std::vector<double> > allowedBandwidths;
  midt::IntermediateNode<double> defaultBandwidth;
  midt::IntermediateNode<Interval> nominalUserRange;  // volts
  midt::IntermediateNode<double> probeAttenuation;
  midt::IntermediateNode<Interval> actualRange;             // volts
  midt::IntermediateNode<unsigned int> datapathResolution;  // bits
};

// Intermediate results of the verify root; the model experts write those that differ by
// hardware variant.
struct ExpertIntermediateNodes {
  explicit ExpertIntermediateNodes(unsigned int channelCount);
  // The set-level nodes; the per-channel records are in channels.
  NodeList nodes();

  // One record per channel, in channel order.
  std::vector<std::unique_ptr<ChannelIntermediateNodes> > channels;

  midt::IntermediateNode<std::string> unqualifiedTriggerSource;
  midt::IntermediateNode<std::vector<std::string> > allowedTriggerSources;
  midt::IntermediateNode<std::vector<TriggerCoupling> > allowedTriggerCouplings;
  midt::IntermediateNode<std::vector<ClockingTerminal> > allowedSampleClockSources;
  midt::IntermediateNode<std::vector<ClockingTerminal> > allowedSampleClockDestinations;
  midt::IntermediateNode<std::vector<ClockingTerminal> > allowedReferenceClockSources;
  midt::IntermediateNode<std::vector<ClockingTerminal> > allowedReferenceClockDestinations;
  midt::IntermediateNode<std::vector<SkeilonMode> > allowedSkeilonModes;
  midt::IntermediateNode<unsigned long> numberOfPretrigSamples;
  midt::IntermediateNode<unsigned long> numberOfPosttrigSamples;
  midt::IntermediateNode<int> triggerLowLevel;                  // ADC code
  midt::IntermediateNode<int> triggerHighLevel;                 // ADC code
  midt::IntermediateNode<unsigned int> triggerLevelResolution;  // bits
  midt::IntermediateNode<double> triggerHysteresis;             // volts
  midt::IntermediateNode<TriggerType> startTriggerType;
  midt::IntermediateNode<TriggerType> advanceTriggerType;
  // Named "Advance Trigger Type" as well: the type of the arm reference trigger.
  midt::IntermediateNode<TriggerType> armReferenceTriggerType;
  midt::IntermediateNode<int> bitsInFetch;
  midt::IntermediateNode<double> userRequestedSampleRate;  // hertz
  midt::IntermediateNode<bool> externalSampleClockInUse;
  midt::IntermediateNode<Interval> validExternalSampleClockRange;
  midt::IntermediateNode<ClockingTerminal> sampleClockExportTerminal;
  midt::IntermediateNode<ClockingTerminal> referenceClockExportTerminal;
  midt::IntermediateNode<ClockingTerminal> referenceClockSource;
  midt::IntermediateNode<ClockingTerminal> sampleClockSource;
  midt::IntermediateNode<int> internalDecimationFactor;
  midt::IntermediateNode<double> minimumRefToRefHoldoffTime;  // seconds
  midt::IntermediateNode<unsigned int> fetchFifoDepthInBytes;
  midt::IntermediateNode<unsigned long> recordPaddingInSamples;
  midt::IntermediateNode<double> analogDelayForBandwidth;               // seconds
  midt::IntermediateNode<double> ioConnectorAnalogDelay;                // seconds
  midt::IntermediateNode<unsigned int> triggerInterpolatorRearmTime;    // FPGA clocks
  midt::IntermediateNode<unsigned int> minimumRefToRefHoldoffCycles;    // FPGA clocks
  midt::IntermediateNode<unsigned int> lastPreTrigSampleToReadyForRef;  // FPGA clocks
  midt::IntermediateNode<unsigned int> deadTimeBetweenRecords;          // FPGA clocks
  midt::IntermediateNode<double> minimumStartToRefHoldoff;              // seconds
  midt::IntermediateNode<unsigned long> preTrigSamplesForTando;
  midt::IntermediateNode<unsigned long> postTrigSamplesForTando;
  midt::IntermediateNode<int> sampleClockToFpgaClockRatio;
  midt::IntermediateNode<double> onboardSampleClockRate;    // hertz
  midt::IntermediateNode<Interval> externalClockRateRange;  // hertz
  midt::IntermediateNode<int> samplesPerFpgaClockCyclePerChannel;
  midt::IntermediateNode<double> adcSampleRate;  // hertz
  midt::IntermediateNode<double> defaultTriggerHysteresisPercentage;
  midt::IntermediateNode<unsigned int> tisFactor;
};

}  // namespace zusdo

#endif
