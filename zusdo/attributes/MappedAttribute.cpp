/*
 * Turns a start trigger source string into a trigger type code. After each set of that source, it
 * writes the code into attribute 5011, then steps the session down to idle.
 */
#include "zusdo/attributes/MappedAttribute.h"

namespace zusdo {

zuajel_TriggerType startTriggerTypeOfSource(const std::string& source) noexcept {
  // The matches are exact and case-sensitive, so "val_immediate" falls through to the digital
  // type.
  if (source == "VAL_NO_SOURCE" || source == "VAL_IMMEDIATE" || source.empty()) {
    return zuajel_TriggerType_Immediate;
  }
  if (source == "VAL_SW_TRIG_FUNC") return zuajel_TriggerType_Software;
  return zuajel_TriggerType_Digital;
}

void MappedSmartStateSetter::afterSet(iattr::AttributeInterface<std::string>& attribute) {
  if (attribute.getId() == kStartTriggerSourceId) {
    const zuajel_TriggerType code = startTriggerTypeOfSource(attribute.readCoerced());
    // If this set throws, the exception skips the unverify below.
    registry->getPublicAPIAttribute<int>(kStartTriggerTypeId, attribute.getChannelName()).set(code);
  }
  transition->unverify();
}

}  // namespace zusdo
