/*
 * Builds and drives the dependency graph of one device session. The constructor wires the node
 * sets and terminal routes, then registers builders under the verify, commit and fetch roots, with
 * the clocking commit as the commit root's anchor. verify, commit and verifyFetch each resolve one
 * root, and commit moves the exported and imported routes first. releaseRoutes gives the routes
 * back and marks the anchor stale. dumpGraph serializes the three roots once and caches the text.
 */
#include "zusdo/expert/ScopeExpert.h"

#include "midt/Errors.h"
#include "midt/Serializer.h"
#include "zusdo/builders/ClockingCommitBuilder.h"
#include "zusdo/hardware/HardwareInterface.h"

namespace zusdo {

namespace {

// The hardware and route control are used without further checks from here on.
rocout::RoCoSessionInterface* checkedInterfaces(HardwareInterface* hardware,
                                                rocout::RoCoSessionInterface* routes) {
  if (hardware == nullptr || routes == nullptr)
    midt::raiseInternalError("The expert needs the session's hardware interface and route-control session.");
  return routes;
}

// Pointers into the attribute set's export group, in the order DestinationRoutes receives them, so
// the group must outlive the routes built from them.
DestinationRoutes::TerminalListSources terminalLists(ExportTerminalAttributeGroup& group) {
  return {&group.exportedStartTrigger,
          &group.exportedAdvanceTrigger,
          &group.exportedReferenceTrigger,
          &group.asyncAnalogReferenceEvent,
          &group.startedEvent,
          &group.endOfAcquisitionEvent,
          &group.endOfRecordEvent,
          &group.readyForStartEvent,
          &group.readyForAdvanceEvent,
          &group.readyForReferenceEvent,
          &group.readyForReferenceArmEvent,
          &group.readyForStartOrAdvanceEvent,
          &group.acquisitionActiveEvent,
          &group.endOfWaveformEvent,
          &group.timerEvent,
          &group.exportedSyncPulse,
          &group.tando};
}

}  // namespace

// Members initialize in declaration order, not this list's order: checkedInterfaces runs before
// importedTerminals receives the session, and verifyRoot exists before exportedTerminals takes its
// dependency.
ScopeExpert::ScopeExpert(ScopeAttributeSet& attributes, HardwareInterface* hardwareInterface,
                         rocout::RoCoSessionInterface* routeControlSession, const std::string& resourceName,
                         const std::string& routeDevice, std::uint32_t iviSessionNumber,
                         const TerminalTranslator& translator)
    : attributeSet(&attributes),
      constantNodes(),
      commitNodes(attributes.channelCount),
      intermediateNodes(attributes.channelCount),
      resourceDescriptor("IO Resource Descriptor", resourceName),
      hardware(hardwareInterface),
      routeControl(checkedInterfaces(hardwareInterface, routeControlSession)),
      importedTerminals(routeControlSession, routeDevice, translator),
      verifyRoot("Verify Root Node"),
      exportedTerminals(terminalLists(attributes.exportTerminals), verifyRoot.getDependency(),
                        routeControlSession, routeDevice, translator),
      commitRoot("Commit Root Node"),
      fetchRoot("Fetch Root Node"),
      graphText(),
      iviSession(iviSessionNumber),
      routeDeviceName(routeDevice) {
  // One call per channel, so with two channels channel 0's builders register before channel 1's,
  // and both come before the session's.
  for (std::uint32_t c = 0; c < attributes.channelCount; ++c) registerChannelBuilders(c);
  registerSessionBuilders();
  // Every commit builder registered so far depends on the anchor, and every later one gets the
  // same edge from addBuilder: the clock configuration is committed first.
  commitRoot.setAnchor(new ClockingCommitBuilder(
      &commitRoot.getDependency(), hardware, intermediateNodes.referenceClockSource,
      commitNodes.referenceClockRate, intermediateNodes.sampleClockSource, commitNodes.sampleClockRate));
  // Runs after setAnchor, so the builders it adds follow the clocking commit in registration
  // order.
  registerClosingBuilders();
}

ScopeExpert::~ScopeExpert() = default;

void ScopeExpert::verify() { verifyRoot.resolve(); }

void ScopeExpert::commit() {
  // Releasing first marks the clocking commit stale, so after recovery the commit root's resolve
  // below programs the clocking again before the rest.
  if (!hardware->isClockingStatusOk()) {
    releaseRoutes();
    hardware->recoverHardware();
  }
  const std::vector<DestinationRouteNode*>& destinations = exportedTerminals.nodes();
  // All updates finish before the first apply; an exception in an update leaves no route applied.
  for (DestinationRouteNode* destination : destinations) destination->update();
  for (DestinationRouteNode* destination : destinations) destination->apply();
  for (SourceRoute* source : importedTerminals.routes()) source->applySource();
  // Resolved last, so settings reach the hardware only after every route has been applied.
  commitRoot.resolve();
}

FetchParameters ScopeExpert::verifyFetch() {
  fetchRoot.resolve();
  // Returned by value: a snapshot taken right after this resolve.
  return commitNodes.fetchParameters;
}

void ScopeExpert::releaseRoutes() {
  // Skipped when no anchor is set; otherwise the next commit resolve starts again with the
  // clocking commit.
  if (midt::BuilderBase* anchor = commitRoot.getAnchor()) anchor->getDependency()->markResolveRequired();
  for (SourceRoute* source : importedTerminals.routes()) source->release();
  for (DestinationRouteNode* destination : exportedTerminals.nodes()) destination->release();
}

std::string ScopeExpert::dumpGraph() {
  // An empty string means not yet computed; the cache is never cleared.
  if (graphText.empty()) {
    midt::Serializer serializer{midt::SerializerSettings()};
    verifyRoot.getDependency().serialize(serializer);
    commitRoot.getDependency().serialize(serializer);
    fetchRoot.getDependency().serialize(serializer);
    graphText = serializer.getGraphText();
  }
  return graphText;
}

}  // namespace zusdo
