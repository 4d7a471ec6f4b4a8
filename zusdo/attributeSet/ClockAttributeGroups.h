// Clock and signal-routing settings: the public clock attributes, the device-private clocking
// attributes of the synchronisation service, the output terminals of the exported signals and
// the qualified names of the device's own exported signals.
#ifndef ZUSDO_ATTRIBUTESET_CLOCKATTRIBUTEGROUPS_H
#define ZUSDO_ATTRIBUTESET_CLOCKATTRIBUTEGROUPS_H

#include <cstdint>
#include <string>

#include "zusdo/attributes/AttributeErrors.h"
#include "zusdo/attributes/AttributeKinds.h"
#include "zusdo/attributes/PlainAttribute.h"
#include "zusdo/session/ModelDefaults.h"
#include "zusdo/types/ClockingTerminalText.h"

namespace zusdo {

// The context has no channel name, so these clock attributes are session-wide.
struct ClockAttributeGroup {
  // The timebase rate and the reference clock source default to the model's values.
  ClockAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies,
                      const ModelDefaults& defaults)
      : context{&registry, &policies, nullptr},
        sampleClockTimebaseRate(context, 1150088, defaults.sampleClockTimebaseRate.value),
        referenceClockSource(
            context, 1150002,
            clockingTerminalToString(static_cast<ClockingTerminal>(defaults.referenceClockSource.value))) {}
  // Copying is deleted because each attribute is built from this group's own context member.
  ClockAttributeGroup(const ClockAttributeGroup&) = delete;
  ClockAttributeGroup& operator=(const ClockAttributeGroup&) = delete;

  // The context is declared before every attribute so it is constructed before they read it.
  AttributeGroupContext context;
  // The source and terminal texts default to "VAL_NO_SOURCE". Only the timebase rate and reference
  // clock source come from the model.
  StandardAttribute<std::string> sampleClockTimebaseSource{context, 1150087, "VAL_NO_SOURCE"};
  StandardAttribute<double> sampleClockTimebaseRate;
  StandardAttribute<std::int32_t> sampleClockTimebaseDivisor{context, 1150089, 1};
  StandardAttribute<std::int32_t> sampleClockTimebaseMultiplier{context, 1150367, 1};
  // Its default arrives as a number in ModelDefaults. The constructor casts it to ClockingTerminal
  // and turns it into text with clockingTerminalToString, so the attribute always holds a terminal
  // name, not a code.
  StandardAttribute<std::string> referenceClockSource;
  StandardAttribute<double> referenceClockRate{context, 1150090, 10000000.0};
  StandardAttribute<std::string> exportedSampleClockOutputTerminal{context, 1150091, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> outputClockSource{context, 1150003, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> clockSyncPulseSource{context, 1150007, "VAL_NO_SOURCE"};
};

// The device-private clocking attributes use short identifiers and share one session-wide context.
// The exception is onboardClockTerminal, which is registered directly.
struct InternalClockingAttributeGroup {
  // onboardClockTerminal is registered under 6226 with the fixed value "OnboardClock" and a setter
  // that rejects every change with kErrorAttributeNotSettable.
  InternalClockingAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies)
      : context{&registry, &policies, nullptr},
        onboardClockTerminal(registry, 6226, "OnboardClock", nullptr, &onboardClockTerminalSetter) {}
  InternalClockingAttributeGroup(const InternalClockingAttributeGroup&) = delete;
  InternalClockingAttributeGroup& operator=(const InternalClockingAttributeGroup&) = delete;

  AttributeGroupContext context;
  ReadOnlyAttribute<bool> attribute8792{context, 8792, true};
  ReadOnlyAttribute<bool> referenceClockInUse{context, 12110, false};
  StandardAttribute<std::string> syncPulseSource{context, 8545, ""};
  StandardAttribute<std::string> backplaneClockTerminal{context, 8627, "PXI_Clk"};
  ReadOnlyAttribute<std::string> qualifiedSyncPulseTerminal{context, 8550, ""};
  ReadOnlyAttribute<std::string> qualifiedStartTriggerTerminal{context, 8622, ""};
  ReadOnlyAttribute<std::string> qualifiedReferenceTriggerTerminal{context, 8623, ""};
  ReadOnlyAttribute<std::string> backplaneClockSource{context, 8793, "VAL_PXI_CLK"};
  ReadOnlyAttribute<bool> referenceClockExported{context, 12111, false};
  // This must stay declared above onboardClockTerminal, which takes its address during
  // construction.
  atat::NotSettable<std::string> onboardClockTerminalSetter{kErrorAttributeNotSettable};
  PlainAttribute<std::string> onboardClockTerminal;
  // This read-only attribute, under 4872, is separate from ClockAttributeGroup's settable
  // sampleClockTimebaseSource under 1150087. Both are registered.
  ReadOnlyAttribute<std::string> sampleClockTimebaseSource{context, 4872, "OnboardClock"};
  StandardAttribute<std::string> startTriggerSource{context, 5127, ""};
  StandardAttribute<bool> alternateSyncPulseSelected{context, 12195, false};
  StandardAttribute<std::string> alternateSyncPulseSource{context, 12196, ""};
};

// The member order is the order of the destinations of the expert's exported-signal routes.
struct ExportTerminalAttributeGroup {
  // The constructor only fills the context; every terminal takes its in-class default.
  ExportTerminalAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies)
      : context{&registry, &policies, nullptr} {}
  ExportTerminalAttributeGroup(const ExportTerminalAttributeGroup&) = delete;
  ExportTerminalAttributeGroup& operator=(const ExportTerminalAttributeGroup&) = delete;

  AttributeGroupContext context;
  // The order does not follow the identifiers: the advance trigger, 1150109, comes before the
  // reference trigger, 1150098. Sorting or inserting members would shift which route writes which
  // attribute.
  StandardAttribute<std::string> exportedStartTrigger{context, 1150097, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> exportedAdvanceTrigger{context, 1150109, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> exportedReferenceTrigger{context, 1150098, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> asyncAnalogReferenceEvent{context, 1150114, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> startedEvent{context, 1150115, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> endOfAcquisitionEvent{context, 1150101, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> endOfRecordEvent{context, 1150099, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> readyForStartEvent{context, 1150110, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> readyForAdvanceEvent{context, 1150112, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> readyForReferenceEvent{context, 1150111, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> readyForReferenceArmEvent{context, 1150113, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> readyForStartOrAdvanceEvent{context, 1150116, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> acquisitionActiveEvent{context, 1150381, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> endOfWaveformEvent{context, 1150417, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> timerEvent{context, 1150353, "VAL_NO_SOURCE"};
  // These last two default to an empty text rather than "VAL_NO_SOURCE" and use short identifiers.
  StandardAttribute<std::string> exportedSyncPulse{context, 8549, ""};
  StandardAttribute<std::string> tando{context, 8628, ""};
};

// Written by one rule of the expert: "/<device name>/<terminal>".
struct TerminalNameAttributeGroup {
  // Every name starts as an empty text until the expert's rule writes it.
  TerminalNameAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies)
      : context{&registry, &policies, nullptr} {}
  TerminalNameAttributeGroup(const TerminalNameAttributeGroup&) = delete;
  TerminalNameAttributeGroup& operator=(const TerminalNameAttributeGroup&) = delete;

  AttributeGroupContext context;
  // The members are declared ReadOnlyAttribute.
  ReadOnlyAttribute<std::string> startTriggerTerminalName{context, 1150145, ""};
  ReadOnlyAttribute<std::string> advanceTriggerTerminalName{context, 1150143, ""};
  ReadOnlyAttribute<std::string> referenceTriggerTerminalName{context, 1150144, ""};
  ReadOnlyAttribute<std::string> endOfAcquisitionEventTerminalName{context, 1150141, ""};
  ReadOnlyAttribute<std::string> endOfRecordEventTerminalName{context, 1150142, ""};
  ReadOnlyAttribute<std::string> readyForStartEventTerminalName{context, 1150148, ""};
  ReadOnlyAttribute<std::string> readyForAdvanceEventTerminalName{context, 1150146, ""};
  ReadOnlyAttribute<std::string> readyForReferenceEventTerminalName{context, 1150147, ""};
};

}  // namespace zusdo

#endif
