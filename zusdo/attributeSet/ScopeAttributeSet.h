// Every attribute of a device session, in its groups: the session-wide groups and one channel
// group per channel. Each attribute registers itself in the session's registry while it is
// built and removes itself when it goes; the expert wires its graph through the members.
#ifndef ZUSDO_ATTRIBUTESET_SCOPEATTRIBUTESET_H
#define ZUSDO_ATTRIBUTESET_SCOPEATTRIBUTESET_H

#include <cstdint>
#include <memory>
#include <vector>

#include "zusdo/attributeSet/CalibrationAttributeGroup.h"
#include "zusdo/attributeSet/ChannelAttributeGroup.h"
#include "zusdo/attributeSet/ClockAttributeGroups.h"
#include "zusdo/attributeSet/DeviceTimingAttributeGroup.h"
#include "zusdo/attributeSet/FetchAttributeGroup.h"
#include "zusdo/attributeSet/SessionAttributeGroups.h"
#include "zusdo/attributeSet/TriggerAttributeGroup.h"
#include "zusdo/attributeSet/TvTriggerAttributeGroup.h"

namespace zusdo {

// The channel groups, position = channel index; deleted in ascending index order.
class ChannelGroupList {
 public:
  ChannelGroupList() = default;
  ChannelGroupList(const ChannelGroupList&) = delete;
  ChannelGroupList& operator=(const ChannelGroupList&) = delete;
  ~ChannelGroupList() {
    for (auto& group : groups) group.reset();
  }

  void append(std::unique_ptr<ChannelAttributeGroup> group) { groups.push_back(std::move(group)); }
  std::size_t size() const noexcept { return groups.size(); }
  ChannelAttributeGroup& operator[](std::size_t index) const { return *groups[index]; }

 private:
  std::vector<std::unique_ptr<ChannelAttributeGroup> > groups;
};

class ScopeAttributeSet {
 public:
  // Builds every group in member order, the channel groups "0" to "<count - 1>" last. When a
  // step fails (a key already registered: 0xBFFA4001; memory), everything built so far is
  // destroyed again and the exception passes on. The hardware is not owned and may be null
  // (the absolute sample clock offset then cannot be read).
  ScopeAttributeSet(atat::AttributeRegistry& registry, SessionAccessPolicies& policies,
                    StartTriggerPolicies& startTriggerPolicies, std::uint32_t channelCount,
                    const ModelDefaults& defaults, SynchronizationInterface* hardware);
  ScopeAttributeSet(const ScopeAttributeSet&) = delete;
  ScopeAttributeSet& operator=(const ScopeAttributeSet&) = delete;

  const std::uint32_t channelCount;
  FetchAttributeGroup fetch;
  HorizontalAttributeGroup horizontal;
  TriggerAttributeGroup trigger;
  TvTriggerAttributeGroup tvTrigger;
  SampleClockAttributeGroup sampleClock;
  DeviceTimingAttributeGroup deviceTiming;
  InternalClockingAttributeGroup internalClocking;
  SyncAttributeGroup sync;
  AcquisitionAttributeGroup acquisition;
  ChannelGroupList channelGroups;
  CalibrationAttributeGroup calibration;
  ClockAttributeGroup clock;
  StreamingAttributeGroup streaming;
  RisAttributeGroup ris;
  StartTriggerAttributeGroup startTrigger;
  ExportTerminalAttributeGroup exportTerminals;
  TerminalNameAttributeGroup terminalNames;
};

}  // namespace zusdo

#endif
