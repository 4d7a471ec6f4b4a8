/*
 * Builds the device-private timing attributes. Three are registered directly with their own
 * setters, two timebase rates start at the model's sample clock timebase rate, and 12235 gets an
 * object made by the helper below. The context carries no channel name.
 */
#include "zusdo/attributeSet/DeviceTimingAttributeGroup.h"

namespace zusdo {

namespace {

// 12235 is created and registered first, then adopted by its node.
std::unique_ptr<iattr::AttributeInterface<zuajel_TriggerType> > createAttribute12235(
    const AttributeGroupContext& context) {
  // Uses the context's channel name, which is null for this group. The default is the immediate
  // trigger type, with the session policies' smart getter and not-settable setter. Ownership goes
  // to the caller through the unique_ptr.
  return std::unique_ptr<iattr::AttributeInterface<zuajel_TriggerType> >(
      midt::internal::AttributeWrapper<zuajel_TriggerType>::create(
          12235, context.channelName, true, *context.registry, zuajel_TriggerType_Immediate, nullptr,
          context.policies->smartGetter<zuajel_TriggerType>(),
          context.policies->notSettable<zuajel_TriggerType>()));
}

}  // namespace

// Members are initialised in their declaration order, not in the order of this list. Any setter
// whose address a plain attribute takes must be declared before that attribute.
DeviceTimingAttributeGroup::DeviceTimingAttributeGroup(atat::AttributeRegistry& registry,
                                                       SessionAccessPolicies& policies,
                                                       const ModelDefaults& defaults)
    : context{&registry, &policies, nullptr},
      attribute12377(registry, 12377, true, nullptr, &attribute12377Setter),
      attribute6468(registry, 6468, true, nullptr, &attribute6468Setter),
      tandoTimebaseRate(context, 10734, defaults.sampleClockTimebaseRate.value),
      syncTimebaseRate(context, 4867, defaults.sampleClockTimebaseRate.value),
      attribute8848(registry, 8848, 50331648u, nullptr, &attribute8848Setter),
      attribute8849(registry, 8849, 16826368u, nullptr, &attribute8849Setter),
      attribute12235(context, 12235, createAttribute12235(context)) {}

}  // namespace zusdo
