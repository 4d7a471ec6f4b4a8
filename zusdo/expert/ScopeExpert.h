// The dependency graph of one device session: its node sets, its terminal routes and three
// roots under which every builder is registered. The verify root validates desired values and
// computes coerced values, the commit root hands coerced settings to the hardware (the clocking
// commit first), the fetch root computes the settings of the next fetch. A model expert of each
// hardware variant derives from it and adds its own nodes and builders; the graph's shape never
// changes afterwards. Everything runs on the caller's thread under the device session's mutex.
#ifndef ZUSDO_EXPERT_SCOPEEXPERT_H
#define ZUSDO_EXPERT_SCOPEEXPERT_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "midt/ConstNode.h"
#include "midt/Recruiters.h"
#include "midt/RootNode.h"
#include "zusdo/attributeSet/ScopeAttributeSet.h"
#include "zusdo/expert/ExpertNodes.h"
#include "zusdo/expert/TerminalRoutes.h"
#include "zusdo/fetch/FetchParameters.h"

namespace rocout {
class RoCoSessionInterface;
}

namespace zusdo {

class HardwareInterface;

// The inputs of a builder that takes one value per channel: the member of each per-channel
// record of the expert, in channel order, as the reader the builder binds to. An absent record
// gives a null entry.
template <typename T, typename Record, typename Member>
std::vector<midt::CoercedReaderRecruiterInterface<T>*> perChannelInputs(
    const std::vector<std::unique_ptr<Record> >& records, Member Record::*member) {
  std::vector<midt::CoercedReaderRecruiterInterface<T>*> inputs;
  inputs.reserve(records.size());
  for (const auto& record : records) inputs.push_back(record ? &((*record).*member) : nullptr);
  return inputs;
}

// The same over the attribute set's channel groups.
template <typename T, typename Member>
std::vector<midt::CoercedReaderRecruiterInterface<T>*> perChannelInputs(
    const ChannelGroupList& groups, Member ChannelAttributeGroup::*member) {
  std::vector<midt::CoercedReaderRecruiterInterface<T>*> inputs;
  inputs.reserve(groups.size());
  for (std::size_t i = 0; i < groups.size(); ++i) inputs.push_back(&(groups[i].*member));
  return inputs;
}

class ScopeExpert {
 public:
  // The attribute set, the hardware and the route-control session are not owned and must
  // outlive the expert. resourceName is the name the device was opened with (the "IO Resource
  // Descriptor" node holds it), routeDeviceName the device name route control knows; the
  // translator maps attribute terminal values to the model's terminal names. A null hardware
  // or route-control session is refused with 0xBFFA4001. Construction is all or nothing: a
  // failure destroys what was built and passes on.
  ScopeExpert(ScopeAttributeSet& attributeSet, HardwareInterface* hardware,
              rocout::RoCoSessionInterface* routeControl, const std::string& resourceName,
              const std::string& routeDeviceName, std::uint32_t iviSession,
              const TerminalTranslator& translator);
  virtual ~ScopeExpert();
  ScopeExpert(const ScopeExpert&) = delete;
  ScopeExpert& operator=(const ScopeExpert&) = delete;

  // Resolves the verify root. A rule's exception passes unchanged; what did not resolve stays
  // stale and runs again at the next resolve.
  void verify();
  // Recovers the hardware when its clocking status is bad (routes released first), moves the
  // exported routes to what is wanted (every update before the first apply), routes every
  // imported terminal's current source, then resolves the commit root, the clocking commit
  // before every other stale commit builder. Any exception leaves at once; done steps stay done.
  virtual void commit();
  // Resolves the fetch root and returns a copy of the fetch snapshot.
  FetchParameters verifyFetch();
  // Gives every route back and marks the clocking commit stale, so the next commit programs
  // the whole configuration again, clocking first. What is wanted stays.
  void releaseRoutes();
  // The Graphviz text of the three roots ("digraph dependency_tree {" ... "}"), computed once.
  std::string dumpGraph();

  midt::RootNode& getVerifyRoot() noexcept { return verifyRoot; }
  midt::RootNode& getCommitRoot() noexcept { return commitRoot; }
  midt::RootNode& getFetchRoot() noexcept { return fetchRoot; }
  ExpertConstantNodes& getConstantNodes() noexcept { return constantNodes; }
  ExpertCommitNodes& getCommitNodes() noexcept { return commitNodes; }
  ExpertIntermediateNodes& getIntermediateNodes() noexcept { return intermediateNodes; }
  ImportedTerminals& getImportedTerminals() noexcept { return importedTerminals; }
  DestinationRoutes& getExportedTerminals() noexcept { return exportedTerminals; }
  // The resource name the device was opened with.
  midt::ConstNode<std::string>& getResourceDescriptor() noexcept { return resourceDescriptor; }
  const std::string& getRouteDeviceName() const noexcept { return routeDeviceName; }
  std::uint32_t getIviSession() const noexcept { return iviSession; }

 private:
  // The base's builders, in registration order: the twenty of channel c, then those of the
  // whole session up to the anchor, then the two verify builders that follow the anchor.
  void registerChannelBuilders(std::uint32_t c);
  void registerSessionBuilders();
  void registerClosingBuilders();

 protected:
  ScopeAttributeSet* attributeSet;
  ExpertConstantNodes constantNodes;
  ExpertCommitNodes commitNodes;
  ExpertIntermediateNodes intermediateNodes;
  // Ahead of the roots: builders of the verify root read it, so it must outlive them.
  midt::ConstNode<std::string> resourceDescriptor;
  HardwareInterface* hardware;
  rocout::RoCoSessionInterface* routeControl;
  ImportedTerminals importedTerminals;
  midt::RootNode verifyRoot;
  DestinationRoutes exportedTerminals;
  midt::RootNode commitRoot;
  midt::RootNode fetchRoot;
  std::string graphText;
  std::uint32_t iviSession;
  std::string routeDeviceName;
};

}  // namespace zusdo

#endif
