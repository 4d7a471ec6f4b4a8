// The video trigger settings. No rule reads them: they are stored and returned.
#ifndef ZUSDO_ATTRIBUTESET_TVTRIGGERATTRIBUTEGROUP_H
#define ZUSDO_ATTRIBUTESET_TVTRIGGERATTRIBUTEGROUP_H

#include <cstdint>

#include "zusdo/attributes/AttributeKinds.h"

namespace zusdo {

// Only stores and returns the video trigger settings. Every attribute is session-wide and
// standard, so sets are accepted in any value.
struct TvTriggerAttributeGroup {
  TvTriggerAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies)
      : context{&registry, &policies, nullptr} {}
  TvTriggerAttributeGroup(const TvTriggerAttributeGroup&) = delete;
  TvTriggerAttributeGroup& operator=(const TvTriggerAttributeGroup&) = delete;

  AttributeGroupContext context;
  // Defaults to field 1.
  StandardAttribute<TvTriggerEvent> tvTriggerEvent{context, 1250205, kTvTriggerEventField1};
  // The line number defaults to 0 and may be set to any integer, negative ones included.
  StandardAttribute<std::int32_t> tvTriggerLineNumber{context, 1250206, 0};
  StandardAttribute<TvTriggerSignalFormat> tvTriggerSignalFormat{context, 1250201,
                                                                 kTvTriggerSignalFormatMNtsc};
  StandardAttribute<TvTriggerPolarity> tvTriggerPolarity{context, 1250204, kTvTriggerPolarityPositive};
  // DC restore is off by default.
  StandardAttribute<bool> enableDcRestore{context, 1150093, false};
};

}  // namespace zusdo

#endif
