// The small session-wide groups that the attribute set builds itself: horizontal, sample
// clock, synchronisation, acquisition, streaming, random-interleaved sampling and the start
// trigger source.
#ifndef ZUSDO_ATTRIBUTESET_SESSIONATTRIBUTEGROUPS_H
#define ZUSDO_ATTRIBUTESET_SESSIONATTRIBUTEGROUPS_H

#include <boost/function.hpp>
#include <cstdint>
#include <string>

#include "amiss/attributes/FunctorGetter.h"
#include "zusdo/attributes/AttributeErrors.h"
#include "zusdo/attributes/AttributeKinds.h"
#include "zusdo/attributes/MappedAttribute.h"
#include "zusdo/attributes/PlainAttribute.h"
#include "zusdo/attributes/ReadOnTheFlyAttribute.h"
#include "zusdo/hardware/SynchronizationInterface.h"
#include "zusdo/session/ModelDefaults.h"

namespace zusdo {

// Every member registers without a channel name, because the context's channel is null.
struct HorizontalAttributeGroup {
  // The actual and the maximum real-time sample rate default to the model's sample rate.
  HorizontalAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies,
                           const ModelDefaults& defaults)
      : context{&registry, &policies, nullptr},
        actualSampleRate(context, 1250010, defaults.sampleRate.value),
        maxRealTimeSampleRate(registry, 1150073, defaults.sampleRate.value, nullptr,
                              &maxRealTimeSampleRateSetter) {}
  HorizontalAttributeGroup(const HorizontalAttributeGroup&) = delete;
  HorizontalAttributeGroup& operator=(const HorizontalAttributeGroup&) = delete;

  // Declared first because actualSampleRate is built from it in the initializer list and the
  // in-class initializers read it too.
  AttributeGroupContext context;
  StandardAttribute<std::int64_t> minNumberOfPoints{context, 1250009, 1000};
  StandardAttribute<bool> numberOfSamplesIsFinite{context, 1150120, true};
  StandardAttribute<std::int64_t> numberOfRecords{context, 1150001, 1};
  StandardAttribute<bool> numberOfRecordsIsFinite{context, 1150119, true};
  StandardAttribute<double> timePerRecord{context, 1250007, 0.001};
  StandardAttribute<double> referencePosition{context, 1250011, 0.0};
  StandardAttribute<double> minSampleRate{context, 1150009, 1000000.0};
  // Read-only and 0 until the rules compute a length.
  ReadOnlyAttribute<std::int64_t> actualRecordLength{context, 1250008, 0};
  // Takes id 1250010 and the model's sample rate in the constructor.
  ReadOnlyAttribute<double> actualSampleRate;
  // Declared before maxRealTimeSampleRate because that attribute's initializer takes this setter's
  // address. Sets are refused with kErrorAttributeNotSettable. The attribute is built on the
  // registry directly and passes null as its fourth argument.
  atat::NotSettable<double> maxRealTimeSampleRateSetter{kErrorAttributeNotSettable};
  // Outside the graph; the expert reads its value directly.
  PlainAttribute<double> maxRealTimeSampleRate;
  StandardAttribute<bool> enableRecordsGreaterThanMemory{context, 1150068, false};
  StandardAttribute<bool> enableTdc{context, 1150096, true};
  ReadOnlyAttribute<double> adcSamplePeriod{context, 1150512, 0.0};
};

// The getter keeps a pointer to readSampleClockOffset, and copying is deleted, so that pointer
// stays valid.
struct SampleClockAttributeGroup {
  // The absolute sample clock offset is read from the hardware on every read; a null
  // hardware leaves the reading function empty, so such a read fails instead of crashing.
  SampleClockAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies,
                            SynchronizationInterface* hardware);
  SampleClockAttributeGroup(const SampleClockAttributeGroup&) = delete;
  SampleClockAttributeGroup& operator=(const SampleClockAttributeGroup&) = delete;

  // Declared first so that it holds its bound call before the getter that points at it is
  // constructed.
  boost::function<double()> readSampleClockOffset;
  atat::FunctorGetter<double, boost::function<double()> > sampleClockOffsetGetter{&readSampleClockOffset};
  AttributeGroupContext context;
  ReadOnlyAttribute<unsigned int> attribute8581{context, 8581, 1u};
  // Calls through the getter on each read rather than serving a stored value. With null hardware
  // the empty function makes that read fail.
  ReadOnTheFlyAttribute<double> absoluteSampleClockOffset{context, 1150374, 0.0, &sampleClockOffsetGetter};
  ReadOnlyAttribute<std::int32_t> attribute12237{context, 12237, 1};
  StandardAttribute<double> sampleClockRelativeDelay{context, 1100119, 0.0};
};

// Every member here is session-wide.
struct SyncAttributeGroup {
  SyncAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies)
      : context{&registry, &policies, nullptr} {}
  SyncAttributeGroup(const SyncAttributeGroup&) = delete;
  SyncAttributeGroup& operator=(const SyncAttributeGroup&) = delete;

  AttributeGroupContext context;
  // The count ratio defaults to 0 over 1, which keeps the denominator nonzero.
  ReadOnlyAttribute<unsigned long> referenceClockCountNumerator{context, 8790, 0ul};
  ReadOnlyAttribute<unsigned long> referenceClockCountDenominator{context, 8791, 1ul};
  ReadOnlyAttribute<double> connectorAlignmentDelay{context, 1150261, 0.0};
  StandardAttribute<bool> deriveTandoFromTandoTimebase{context, 1100145, false};
};

// The context is declared first, so it is ready before binarySampleWidth and resolution are built
// from it in the initializer list.
struct AcquisitionAttributeGroup {
  // The sample width and the resolution default to the model's values.
  AcquisitionAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies,
                            const ModelDefaults& defaults)
      : context{&registry, &policies, nullptr},
        binarySampleWidth(context, 1150005, defaults.binarySampleWidth.value),
        resolution(context, 1150102, defaults.resolution.value) {}
  AcquisitionAttributeGroup(const AcquisitionAttributeGroup&) = delete;
  AcquisitionAttributeGroup& operator=(const AcquisitionAttributeGroup&) = delete;

  AttributeGroupContext context;
  StandardAttribute<AcquisitionType> acquisitionType{context, 1250101, kAcquisitionTypeNormal};
  StandardAttribute<std::int32_t> binarySampleWidth;
  // Read-only, so it always reports the model's value until the rules write another.
  ReadOnlyAttribute<std::int32_t> resolution;
  ReadOnlyAttribute<SampleMode> sampleMode{context, 1250106, kSampleModeRealTime};
  // The default block size is 8388608, which is 2^23.
  StandardAttribute<std::int64_t> dataTransferBlockSize{context, 1150316, 8388608};
  ReadOnlyAttribute<std::string> enabledChannels{context, 1150140, ""};
};

struct StreamingAttributeGroup {
  StreamingAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies)
      : context{&registry, &policies, nullptr} {}
  StreamingAttributeGroup(const StreamingAttributeGroup&) = delete;
  StreamingAttributeGroup& operator=(const StreamingAttributeGroup&) = delete;

  AttributeGroupContext context;
  ReadOnlyAttribute<std::int32_t> fifoEndpointCount{context, 1150345, 0};
  StandardAttribute<bool> onboardMemoryEnabled{context, 1150354, false};
};

// maximumRisRate is read-only and is seeded from the model defaults. Its initializer reads
// context, which is declared before it.
struct RisAttributeGroup {
  // The maximum RIS rate defaults to the model's value.
  RisAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies,
                    const ModelDefaults& defaults)
      : context{&registry, &policies, nullptr}, maximumRisRate(context, 1150074, defaults.maxRisRate.value) {}
  RisAttributeGroup(const RisAttributeGroup&) = delete;
  RisAttributeGroup& operator=(const RisAttributeGroup&) = delete;

  AttributeGroupContext context;
  ReadOnlyAttribute<double> maximumRisRate;
  StandardAttribute<bool> enforceRealtime{context, 1150004, true};
  // Four averages by default, alongside the method that uses an exact number of averages.
  StandardAttribute<std::int32_t> risNumAverages{context, 1150070, 4};
  StandardAttribute<RisMethod> risMethod{context, 1150071, kRisMethodExactNumAverages};
};

// Its context holds the start-trigger policies instead of the access-policy block.
struct StartTriggerAttributeGroup {
  // Stores pointers rather than an AttributeGroupContext, because these policies are not the
  // access-policy block.
  StartTriggerAttributeGroup(atat::AttributeRegistry& registry, StartTriggerPolicies& policies)
      : registry(&registry), policies(&policies) {}
  StartTriggerAttributeGroup(const StartTriggerAttributeGroup&) = delete;
  StartTriggerAttributeGroup& operator=(const StartTriggerAttributeGroup&) = delete;

  // Neither pointer is owned. Both are declared before startTriggerSource, whose initializer
  // dereferences them, so moving that member above them would read uninitialized pointers.
  atat::AttributeRegistry* registry;
  StartTriggerPolicies* policies;
  // Session-wide, because the channel name is null. Its default "VAL_IMMEDIATE" maps to the
  // immediate type, the same default that attribute 5011 holds.
  MappedAttribute startTriggerSource{*registry, *policies, kStartTriggerSourceId, nullptr, "VAL_IMMEDIATE"};
};

}  // namespace zusdo

#endif
