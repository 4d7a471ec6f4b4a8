// Device-private timing and Tando synchronisation quantities, in the synchronisation
// service's attribute space (ids below 13000). The expert's synchronisation rules compute or
// read most of them; the service reaches the others by id.
#ifndef ZUSDO_ATTRIBUTESET_DEVICETIMINGATTRIBUTEGROUP_H
#define ZUSDO_ATTRIBUTESET_DEVICETIMINGATTRIBUTEGROUP_H

#include <cstdint>
#include <memory>

#include "zusdo/attributes/AttributeErrors.h"
#include "zusdo/attributes/AttributeKinds.h"
#include "zusdo/attributes/PlainAttribute.h"
#include "zusdo/session/ModelDefaults.h"

namespace zusdo {

// Both timebase rates, the plain attributes and attribute12235 have no initializer here, so the
// constructor's initializer list must build them. ReadOnlyAttribute has no default constructor.
struct DeviceTimingAttributeGroup {
  // The Tando timebase and synchronisation timebase rates default to the model's sample
  // clock timebase rate.
  DeviceTimingAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies,
                             const ModelDefaults& defaults);
  // Not copyable: each attribute holds a registration under its key, and the registry refuses a
  // key that is already registered.
  DeviceTimingAttributeGroup(const DeviceTimingAttributeGroup&) = delete;
  DeviceTimingAttributeGroup& operator=(const DeviceTimingAttributeGroup&) = delete;

  // Declared first so that it is set before any initializer below reads it. Members are built in
  // declaration order, whatever order a constructor lists them in.
  AttributeGroupContext context;
  StandardAttribute<unsigned int> tandoDivisor{context, 8546, 1u};
  // A standard attribute, so any value is stored, whether 0.25, a negative number or NaN. Only the
  // synchronisation rules judge it.
  StandardAttribute<double> tandoDutyCycle{context, 12226, 0.25};
  StandardAttribute<bool> tandoTimestampEnabled{context, 8637, true};
  // Sets are refused with kErrorAttributeNotSettable. It is declared just before the plain
  // attribute it pairs with, so it is built before that attribute and destroyed after it. The
  // pairs for 6468, 8848 and 8849 follow the same pattern.
  atat::NotSettable<bool> attribute12377Setter{kErrorAttributeNotSettable};
  PlainAttribute<bool> attribute12377;
  ReadOnlyAttribute<bool> attribute10883{context, 10883, false};
  atat::NotSettable<bool> attribute6468Setter{kErrorAttributeNotSettable};
  PlainAttribute<bool> attribute6468;
  // The ratio defaults to 0 over 1, which keeps the denominator nonzero until the rules write it.
  ReadOnlyAttribute<unsigned long> clockRatioNumerator{context, 10736, 0ul};
  ReadOnlyAttribute<unsigned long> clockRatioDenominator{context, 10737, 1ul};
  ReadOnlyAttribute<double> tandoTimebaseRate;
  ReadOnlyAttribute<double> fpgaClockRate{context, 10735, 125000000.0};
  ReadOnlyAttribute<double> syncTimebaseRate;
  ReadOnlyAttribute<unsigned int> delayStep{context, 6469, 1u};
  ReadOnlyAttribute<unsigned int> delayCycles{context, 6470, 4u};
  ReadOnlyAttribute<unsigned int> delayLimit{context, 6471, 6250000u};
  ReadOnlyAttribute<double> onboardSampleClockPeriod{context, 12380, 0.0};
  ReadOnlyAttribute<bool> attribute10768{context, 10768, false};
  ReadOnlyAttribute<double> sampleClockToFpgaClockRatio{context, 10706, 2.0};
  atat::NotSettable<unsigned int> attribute8848Setter{kErrorAttributeNotSettable};
  PlainAttribute<unsigned int> attribute8848;
  atat::NotSettable<unsigned int> attribute8849Setter{kErrorAttributeNotSettable};
  PlainAttribute<unsigned int> attribute8849;
  ReadOnlyAttribute<double> tandoMinimumTime{context, 8638, 0.0};
  ReadOnlyAttribute<double> tandoMinimumReferenceToReferenceHoldoff{context, 8639, 0.0};
  StandardAttribute<double> attribute8551{context, 8551, 0.0};
  StandardAttribute<double> attribute8796{context, 8796, 0.0};
  StandardAttribute<unsigned int> tandoStartTriggerMaster{context, 8633, 0u};
  StandardAttribute<unsigned int> tandoReferenceTriggerMaster{context, 8634, 0u};
  ReadOnlyAttribute<double> referenceClockRate{context, 10882, 10000000.0};
  ReadOnlyAttribute<double> minimumTandoTimebaseAdjustment{context, 8982, 0.0};
  // 0x1404 is id 5124, inside the same below-13000 space as the decimal ids.
  StandardAttribute<zuajel_Edge> edge0x1404{context, 0x1404, zuajel_Edge_Default};
  ReadOnlyAttribute<bool> attribute12238{context, 12238, true};
  ReadOnlyAttribute<bool> attribute12239{context, 12239, true};
  ReadOnlyAttribute<bool> noReferenceClock{context, 12240, true};
  ReadOnlyAttribute<bool> attribute12241{context, 12241, false};
  // Id 5011 is kStartTriggerTypeId. Each set of the start trigger source writes its mapped code
  // here as a user set. The Immediate default matches the code that the source's default
  // "VAL_IMMEDIATE" maps to.
  StandardAttribute<zuajel_TriggerType> startTriggerType{context, 5011, zuajel_TriggerType_Immediate};
  // Id 5145 is separate both from 5011 and from the trigger group's triggerType, id 1250012.
  StandardAttribute<zuajel_TriggerType> triggerType{context, 5145, zuajel_TriggerType_Immediate};
  // 0x1430 is id 5168.
  StandardAttribute<zuajel_Edge> edge0x1430{context, 0x1430, zuajel_Edge_Default};
  ReadOnlyAttribute<zuajel_TriggerType> attribute12235;
  StandardAttribute<zuajel_TriggerType> attribute12236{context, 12236, zuajel_TriggerType_Immediate};
};

}  // namespace zusdo

#endif
