// "Start Trigger Source": a string attribute whose every set also writes the start trigger
// type code that the synchronisation service reads (attribute 5011).
#ifndef ZUSDO_ATTRIBUTES_MAPPEDATTRIBUTE_H
#define ZUSDO_ATTRIBUTES_MAPPEDATTRIBUTE_H

#include <cstdint>
#include <string>

#include "amiss/attributes/SmartStateGetter.h"
#include "amiss/attributes/SmartStateSetter.h"
#include "atat/attributes/AttributeRegistry.h"
#include "midt/DependencyAttribute.h"
#include "zusdo/types/Enumerations.h"

namespace zusdo {

constexpr std::int32_t kStartTriggerSourceId = 1150053;
constexpr std::int32_t kStartTriggerTypeId = 5011;

// "VAL_NO_SOURCE", "VAL_IMMEDIATE" and "" give 4, "VAL_SW_TRIG_FUNC" 5, any other text 2;
// compared exactly, case included.
zuajel_TriggerType startTriggerTypeOfSource(const std::string& source) noexcept;

class MappedSmartStateSetter : public amiss::SmartStateSetter<std::string> {
 public:
  // Neither pointer is owned; both outlive the setter.
  MappedSmartStateSetter(std::int32_t errorCode, amiss::SmartSessionStateTransition* transition,
                         atat::AttributeRegistry* registry) noexcept
      : amiss::SmartStateSetter<std::string>(errorCode, transition), registry(registry) {}

  // For the start trigger source: writes the code of the new value into 5011 of the same
  // channel (a user set, with 5011's own state checks). Then, for every attribute, steps the
  // session down to idle. A failure makes the attribute undo the set.
  void afterSet(iattr::AttributeInterface<std::string>& attribute) override;

  atat::AttributeRegistry* const registry;
};

// The session's policies of the start trigger source, apart from the access-policy block.
struct StartTriggerPolicies {
  StartTriggerPolicies(std::int32_t errorCode, amiss::SmartSessionStateTransition* transition,
                       atat::AttributeRegistry* registry) noexcept
      : mappedSetter(errorCode, transition, registry), getter(transition) {}

  MappedSmartStateSetter mappedSetter;
  amiss::SmartStateGetter<std::string> getter;
};

class MappedAttribute : public midt::DependencyAttribute<std::string> {
 public:
  // Session-wide unless a channel is given. The null range passes every string.
  MappedAttribute(atat::AttributeRegistry& registry, StartTriggerPolicies& policies, std::int32_t id,
                  const char* channelName, const std::string& defaultValue)
      : midt::DependencyAttribute<std::string>(id, channelName, registry, defaultValue, &policies.getter,
                                               &policies.mappedSetter) {}
};

}  // namespace zusdo

#endif
