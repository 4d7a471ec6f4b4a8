// The settings of one input channel, registered under the channel's name: the decimal text
// of its index. The attribute set holds one group per channel, on the heap.
#ifndef ZUSDO_ATTRIBUTESET_CHANNELATTRIBUTEGROUP_H
#define ZUSDO_ATTRIBUTESET_CHANNELATTRIBUTEGROUP_H

#include <cstdint>
#include <string>

#include "zusdo/attributes/AttributeKinds.h"
#include "zusdo/session/ModelDefaults.h"

namespace zusdo {

// Each channel gets its own context named after its index, so channel 3 registers its attributes
// under "3".
struct ChannelAttributeGroup {
  // Range, impedance and interleaving offset correction default to the model's values.
  ChannelAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies,
                        std::int32_t channelIndex, const ModelDefaults& defaults)
      : channelIndex(channelIndex),
        channelName(std::to_string(channelIndex)),
        context{&registry, &policies, channelName.c_str()},
        verticalRange(context, 1250001, defaults.verticalRange.value),
        inputImpedance(context, 1250103, defaults.inputImpedance.value),
        interleavingOffsetCorrectionEnabled(context, 1150376, defaults.interleavingOffsetCorrection.value) {}
  // The context points into the group's own name.
  ChannelAttributeGroup(const ChannelAttributeGroup&) = delete;
  // Assignment is deleted as well. The const index and name would rule out the implicit assignment
  // anyway.
  ChannelAttributeGroup& operator=(const ChannelAttributeGroup&) = delete;

  // Members are initialised in declaration order, so the index and name are ready before the
  // context is built.
  const std::int32_t channelIndex;
  const std::string channelName;
  // The context must stay below channelName because it stores channelName.c_str(). Moved above it,
  // the context would take the text of a string not yet constructed.
  AttributeGroupContext context;
  StandardAttribute<bool> channelEnabled{context, 1250005, false};
  // verticalRange, inputImpedance and interleavingOffsetCorrectionEnabled have no in-class
  // default. Only the constructor list fills them, from the model defaults.
  StandardAttribute<double> verticalRange;
  StandardAttribute<double> verticalOffset{context, 1250002, 0.0};
  StandardAttribute<double> probeAttenuation{context, 1250004, 1.0};
  StandardAttribute<double> inputImpedance;
  StandardAttribute<double> maxInputFrequency{context, 1250006, 0.0};
  StandardAttribute<VerticalCoupling> verticalCoupling{context, 1250003, kVerticalCouplingDc};
  // This is the one FetchAttribute in the group. Every other member is a StandardAttribute or a
  // ReadOnlyAttribute.
  FetchAttribute<bool> fetchChannelSelected{context, 1150501, false};
  StandardAttribute<bool> hardwareCalibrationEnabled{context, 1150299, false};
  StandardAttribute<double> digitalRangeAdjust{context, 1150506, 1.0};
  // The four normalization and scaling values are declared ReadOnlyAttribute, starting at gain 1.0
  // and offset 0.0.
  ReadOnlyAttribute<double> normalizationGain{context, 1150507, 1.0};
  ReadOnlyAttribute<double> normalizationOffset{context, 1150508, 0.0};
  ReadOnlyAttribute<double> scalingGain{context, 1150509, 1.0};
  ReadOnlyAttribute<double> scalingOffset{context, 1150510, 0.0};
  StandardAttribute<bool> enableTis{context, 1150128, false};
  StandardAttribute<ChannelTerminalConfiguration> terminalConfiguration{
      context, 1150107, kChannelTerminalConfigurationSingleEnded};
  StandardAttribute<bool> ditherEnabled{context, 1150319, false};
  StandardAttribute<bool> bandpassFilterEnabled{context, 1150318, false};
  StandardAttribute<double> accessoryGain{context, 1150279, 1.0};
  StandardAttribute<double> accessoryOffset{context, 1150280, 0.0};
  StandardAttribute<bool> ddcEnabled{context, 1150300, false};
  // Declared without an in-class default; the constructor takes it from
  // defaults.interleavingOffsetCorrection.
  StandardAttribute<bool> interleavingOffsetCorrectionEnabled;
  StandardAttribute<double> highPassFilterFrequency{context, 1150377, 0.0};
  ReadOnlyAttribute<double> skeilonVoltage{context, 1150137, 0.0};
  StandardAttribute<SkeilonMode> skeilonMode{context, 1150138, kSkeilonModeDisabled};
};

}  // namespace zusdo

#endif
