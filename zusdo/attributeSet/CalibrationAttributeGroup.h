// Session-wide settings that the driver library and the IVI class expect in the device API:
// the channel count, the cache switch, the calibration signal, the simulated device's
// parameters and the data-transfer settings.
#ifndef ZUSDO_ATTRIBUTESET_CALIBRATIONATTRIBUTEGROUP_H
#define ZUSDO_ATTRIBUTESET_CALIBRATIONATTRIBUTEGROUP_H

#include <cstdint>
#include <string>

#include "zusdo/attributes/AttributeErrors.h"
#include "zusdo/attributes/AttributeKinds.h"
#include "zusdo/attributes/PlainAttribute.h"

namespace zusdo {

// The context has no channel name, so every attribute in this group applies to the whole session.
struct CalibrationAttributeGroup {
  // channelCount bypasses the context. It is registered directly under 1050203, holds the count
  // passed in, and uses channelCountSetter, which rejects every set with
  // kErrorAttributeNotSettable.
  CalibrationAttributeGroup(atat::AttributeRegistry& registry, SessionAccessPolicies& policies,
                            std::int32_t channelCount)
      : context{&registry, &policies, nullptr},
        channelCount(registry, 1050203, channelCount, nullptr, &channelCountSetter) {}
  CalibrationAttributeGroup(const CalibrationAttributeGroup&) = delete;
  CalibrationAttributeGroup& operator=(const CalibrationAttributeGroup&) = delete;

  AttributeGroupContext context;
  // This setter must stay declared above channelCount. Members are built in declaration order, and
  // channelCount is given the setter's address.
  atat::NotSettable<int> channelCountSetter{kErrorAttributeNotSettable};
  PlainAttribute<int> channelCount;
  // Each StandardAttribute here starts at the in-class default given beside its identifier.
  StandardAttribute<bool> cache{context, 1050004, true};
  StandardAttribute<CalSignal> calSignal{context, 1150234, kCalSignal5};
  StandardAttribute<double> simulatedNoiseLevel{context, 1100124, 0.04};
  StandardAttribute<double> dataTransferMaximumBandwidth{context, 1150321, 4000000000.0};
  StandardAttribute<std::int32_t> dataTransferPreferredPacketSize{context, 1150322, 512};
  StandardAttribute<std::string> fiveVoltOutputTerminal{context, 1150129, "VAL_NO_SOURCE"};
  StandardAttribute<bool> onboardMemoryEnabled{context, 1150355, true};
  StandardAttribute<std::int64_t> simulationOnboardMemorySize{context, 1100143, -1};
  StandardAttribute<bool> skipOffsetSettlingTime{context, 1100147, false};
  StandardAttribute<bool> freezeAdcInterleavingEngine{context, 1100149, false};
};

}  // namespace zusdo

#endif
