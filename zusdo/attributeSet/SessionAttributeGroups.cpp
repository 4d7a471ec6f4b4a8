/*
 * Gives the sample clock group a reading function that asks the synchronisation hardware for its
 * timebase adjustment.
 */
#include "zusdo/attributeSet/SessionAttributeGroups.h"

#include <boost/bind/bind.hpp>

namespace zusdo {

namespace {

// For a null hardware this returns an empty function. Otherwise the bound call reaches the pointer
// on every read, so the hardware must outlive the group.
boost::function<double()> bindSampleClockOffset(SynchronizationInterface* hardware) {
  if (hardware == nullptr) return boost::function<double()>();
  return boost::bind(&SynchronizationInterface::getSampleClockTimebaseAdjustment, hardware);
}

}  // namespace

SampleClockAttributeGroup::SampleClockAttributeGroup(atat::AttributeRegistry& registry,
                                                     SessionAccessPolicies& policies,
                                                     SynchronizationInterface* hardware)
    : readSampleClockOffset(bindSampleClockOffset(hardware)), context{&registry, &policies, nullptr} {}

}  // namespace zusdo
