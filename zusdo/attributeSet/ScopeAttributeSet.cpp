/*
 * Builds a session's attribute set. The initializer list constructs each group over the shared
 * registry and access policies, and passes the model defaults, the hardware pointer or the channel
 * count to the groups that take them. The start trigger group gets its own policies. The body then
 * appends one channel group per index.
 */
#include "zusdo/attributeSet/ScopeAttributeSet.h"

namespace zusdo {

ScopeAttributeSet::ScopeAttributeSet(atat::AttributeRegistry& registry, SessionAccessPolicies& policies,
                                     StartTriggerPolicies& startTriggerPolicies, std::uint32_t channelCount,
                                     const ModelDefaults& defaults, SynchronizationInterface* hardware)
    : channelCount(channelCount),
      fetch(registry, policies),
      horizontal(registry, policies, defaults),
      trigger(registry, policies),
      tvTrigger(registry, policies),
      sampleClock(registry, policies, hardware),
      deviceTiming(registry, policies, defaults),
      internalClocking(registry, policies),
      sync(registry, policies),
      acquisition(registry, policies, defaults),
      calibration(registry, policies, static_cast<std::int32_t>(channelCount)),
      clock(registry, policies, defaults),
      streaming(registry, policies),
      ris(registry, policies, defaults),
      startTrigger(registry, startTriggerPolicies),
      exportTerminals(registry, policies),
      terminalNames(registry, policies) {
  // Runs only after every session-wide group exists. A count of 0 leaves the list empty. If a
  // channel group throws, the list and every group already built are destroyed during unwinding.
  for (std::uint32_t index = 0; index < channelCount; ++index) {
    channelGroups.append(std::make_unique<ChannelAttributeGroup>(registry, policies,
                                                                 static_cast<std::int32_t>(index), defaults));
  }
}

}  // namespace zusdo
