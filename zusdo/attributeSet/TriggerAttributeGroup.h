// How an acquisition is triggered. Every attribute is standard and passes every value; the
// expert's rules judge the settings when the session verifies.
#ifndef ZUSDO_ATTRIBUTESET_TRIGGERATTRIBUTEGROUP_H
#define ZUSDO_ATTRIBUTESET_TRIGGERATTRIBUTEGROUP_H

#include <cstdint>
#include <string>

#include "zusdo/attributes/AttributeKinds.h"

namespace zusdo {

// All ids are session-wide, because the context's channel is null.
struct TriggerAttributeGroup {
  TriggerAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies)
      : context{&registry, &policies, nullptr} {}
  TriggerAttributeGroup(const TriggerAttributeGroup&) = delete;
  TriggerAttributeGroup& operator=(const TriggerAttributeGroup&) = delete;

  // Declared first because every in-class initializer below reads it.
  AttributeGroupContext context;
  // This is the reference trigger source. It is distinct from the start trigger source, id
  // 1150053, and no type code is mirrored from it.
  StandardAttribute<std::string> triggerSource{context, 1250013, "VAL_IMMEDIATE"};
  StandardAttribute<std::string> advanceTriggerSource{context, 1150094, "VAL_NO_SOURCE"};
  StandardAttribute<std::string> armReferenceTriggerSource{context, 1150095, "VAL_NO_SOURCE"};
  // Separate from the device timing group's trigger type attributes 5011 and 5145. Setting one
  // does not change the others.
  StandardAttribute<TriggerType> triggerType{context, 1250012, kTriggerTypeImmediate};
  StandardAttribute<TriggerSlope> triggerSlope{context, 1250018, kTriggerSlopePositive};
  StandardAttribute<TriggerCoupling> triggerCoupling{context, 1250014, kTriggerCouplingDc};
  StandardAttribute<TriggerWindowMode> triggerWindowMode{context, 1150012, kTriggerWindowModeEntering};
  StandardAttribute<double> triggerLevel{context, 1250017, 0.0};
  // Hysteresis defaults to 0.25. Like every value here, it is accepted unchecked when set.
  StandardAttribute<double> triggerHysteresis{context, 1150006, 0.25};
  // Both window levels start at 0, so the window is empty by default.
  StandardAttribute<double> triggerWindowLowLevel{context, 1150013, 0.0};
  StandardAttribute<double> triggerWindowHighLevel{context, 1150014, 0.0};
  StandardAttribute<TriggerModifier> triggerModifier{context, 1250102, kTriggerModifierNone};
  StandardAttribute<double> triggerHoldoff{context, 1250016, 0.0};
  StandardAttribute<double> triggerDelay{context, 1250015, 0.0};
  // The DAC thresholds are raw signed integers that default to 0 and pass any value.
  StandardAttribute<std::int32_t> triggerLowDac{context, 1150227, 0};
  StandardAttribute<std::int32_t> triggerHighDac{context, 1150228, 0};
  StandardAttribute<double> startToRefTriggerHoldoff{context, 1150103, 0.0};
  StandardAttribute<double> endOfRecordToAdvanceTriggerHoldoff{context, 1150366, 0.0};
  // The glitch, width and runt conditions each keep their own thresholds and polarity. Each family
  // is stored whichever trigger type is selected.
  StandardAttribute<GlitchCondition> glitchCondition{context, 1250403, kGlitchConditionGreaterThan};
  StandardAttribute<double> glitchWidth{context, 1250401, 0.0};
  StandardAttribute<GlitchPolarity> glitchPolarity{context, 1250402, kGlitchPolarityPositive};
  StandardAttribute<WidthCondition> widthCondition{context, 1250504, kWidthConditionWithin};
  StandardAttribute<double> widthLowThreshold{context, 1250501, 0.0};
  StandardAttribute<double> widthHighThreshold{context, 1250502, 0.0};
  StandardAttribute<WidthPolarity> widthPolarity{context, 1250503, kWidthPolarityPositive};
  // The low threshold comes first although its id is the larger one.
  StandardAttribute<double> runtLowThreshold{context, 1250302, 0.0};
  // Its id 1250301 is smaller than the low threshold's, so this pair's declaration order does not
  // follow id order.
  StandardAttribute<double> runtHighThreshold{context, 1250301, 0.0};
  StandardAttribute<RuntPolarity> runtPolarity{context, 1250303, kRuntPolarityPositive};
  // With no time condition by default, the two limits below stay at 0.
  StandardAttribute<RuntTimeCondition> runtTimeCondition{context, 1150132, kRuntTimeConditionNone};
  StandardAttribute<double> runtTimeLowLimit{context, 1150133, 0.0};
  StandardAttribute<double> runtTimeHighLimit{context, 1150134, 0.0};
};

}  // namespace zusdo

#endif
