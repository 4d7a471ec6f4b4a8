/*
 * Implements the graph's vertex, its edges and the owner that holds them. A half edge lists the
 * dependent among the source's dependents, a full edge also lists the source among the dependent's
 * inputs, and destroying an edge removes what it added. Stale marks flow downstream through
 * dependents, while resolution pulls upstream through inputs, with a per-vertex flag that catches
 * cycles. A dump first clears old marks, then walks the inputs closure, then everything connected.
 */
#include "midt/Dependency.h"

#include <algorithm>
#include <string>

#include "atat/attributes/Elaboration.h"
#include "midt/DependencyEnabled.h"
#include "midt/Errors.h"
#include "midt/SerializeVisitorInterface.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "support/zuxlator/json1.h"

namespace midt {

// The exception is thrown even when the status refuses the code; the translator info and the
// comment are attached only when the code was set.
void raiseInternalError(const char* comment) {
  zuerr::Status status;
  if (status.setCodeWithConstant(kErrorInternal, ZUERR_CONSTANT_SITE(midt::kErrorInternal))) {
    zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(kTranslatorName, &status);
    atat::addCommentItem(cursor, comment);
  }
  throw zuerr::Exception(status);
}

namespace internal {

DependencyInterface::MarkResolveRequiredAssociation::MarkResolveRequiredAssociation(
    DependencyInterface* dependentVertex, DependencyInterface* sourceVertex)
    : dependent(dependentVertex), source(sourceVertex) {
  source->addDependent(dependent);
}

DependencyInterface::MarkResolveRequiredAssociation::~MarkResolveRequiredAssociation() {
  source->removeDependent(dependent);
}

DependencyInterface::DependencyAssociation::DependencyAssociation(DependencyInterface* dependentVertex,
                                                                  DependencyInterface* sourceVertex)
    : MarkResolveRequiredAssociation(dependentVertex, sourceVertex) {
  // Should this append fail, the base's destructor takes the dependents entry back.
  dependent->addDependency(source);
}

// The derived destructor body runs before the base destructor, so the inputs entry goes first and
// the dependents entry after it.
DependencyInterface::DependencyAssociation::~DependencyAssociation() { dependent->removeDependency(source); }

}  // namespace internal

namespace {

void removeFirst(std::vector<internal::DependencyInterface*>& list,
                 internal::DependencyInterface* entry) noexcept {
  // Only the first match is erased, so two edges between the same pair leave two entries, and
  // destroying one of those edges leaves one entry.
  const auto found = std::find(list.begin(), list.end(), entry);
  if (found != list.end()) list.erase(found);
}

// The walks of the dump reach their neighbours' own hooks; every vertex of this system is a
// Dependency, anything else is passed over.
Dependency* asDependency(internal::DependencyInterface* vertex) noexcept {
  return dynamic_cast<Dependency*>(vertex);
}

// Clears a flag on every exit of the scope.
class FlagGuard {
 public:
  explicit FlagGuard(bool& flag) noexcept : flag_(flag) { flag_ = true; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;
  ~FlagGuard() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace

Dependency::Dependency(const std::string& vertexName) : name(vertexName) {}

Dependency::~Dependency() = default;

void Dependency::markResolveRequired() {
  // Stopping at a vertex that is already stale means each vertex is visited at most once per
  // flood, and a ring of dependents ends instead of looping.
  if (resolveRequired) return;
  resolveRequired = true;
  for (std::size_t i = 0; i < dependents.size(); ++i) dependents[i]->markResolveRequired();
}

void Dependency::resolve() {
  if (!resolveRequired) return;
  // For A depending on B and B depending on A, resolving A resolves B, which meets A still in
  // resolution and throws instead of recursing.
  if (inResolution) refuseCycle();
  // The guard clears the flag on return or throw, so a failed resolution can be tried again later.
  const FlagGuard guard(inResolution);
  for (std::size_t i = 0; i < inputs.size(); ++i) inputs[i]->resolve();
  resolveSelf();
  // Reached only after the inputs and the own work succeeded, so an exception leaves this vertex
  // stale for the next resolve.
  markResolved();
}

void Dependency::refuseCycle() const {
  const std::string comment =
      "The dependency graph has a cycle through the vertex '" + name + "'; it cannot be resolved.";
  raiseInternalError(comment.c_str());
}

bool Dependency::hasCircularDependency() {
  // Mark 2 means this vertex's inputs were already searched and held no cycle; mark 1 means the
  // vertex is on the current path. On a true return the path keeps mark 1, so a later call answers
  // true again.
  if (cycleMark == 2) return false;
  if (cycleMark == 1) return true;
  cycleMark = 1;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (inputs[i]->hasCircularDependency()) return true;
  }
  cycleMark = 2;
  return false;
}

void Dependency::addDependent(DependencyInterface* dependent) { dependents.push_back(dependent); }

void Dependency::removeDependent(DependencyInterface* dependent) noexcept {
  removeFirst(dependents, dependent);
}

void Dependency::addDependency(DependencyInterface* source) { inputs.push_back(source); }

void Dependency::removeDependency(DependencyInterface* source) noexcept { removeFirst(inputs, source); }

void Dependency::serialize(SerializeVisitorInterface& visitor) {
  clearSerializeMarks(visitor);
  // The inputs walk runs first, so that the reachable walk can tell the vertices of the inputs
  // closure by their set mark and draw red edges only from the others.
  serializeInputs(visitor);
  serializeReachable(visitor);
}

void Dependency::clearSerializeMarks(SerializeVisitorInterface& visitor) {
  if (!serializedInputs && !serializedReachable) return;
  serializedInputs = false;
  serializedReachable = false;
  for (std::size_t i = 0; i < dependents.size(); ++i) {
    if (Dependency* next = asDependency(dependents[i])) next->clearSerializeMarks(visitor);
  }
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (Dependency* next = asDependency(inputs[i])) next->clearSerializeMarks(visitor);
  }
}

void Dependency::serializeInputs(SerializeVisitorInterface& visitor) {
  if (serializedInputs) return;
  serializeSelf(visitor);
  serializedInputs = true;
  for (std::size_t i = 0; i < dependents.size(); ++i) {
    visitor.visitEdge(name, dependents[i]->getName(), kEdgeToDependent);
  }
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    visitor.visitEdge(name, inputs[i]->getName(), kEdgeToInput);
    if (Dependency* next = asDependency(inputs[i])) next->serializeInputs(visitor);
  }
}

void Dependency::serializeReachable(SerializeVisitorInterface& visitor) {
  if (serializedReachable) return;
  serializedReachable = true;
  // A vertex the inputs walk already described is not described again and gets no red edges, but
  // its neighbours are still visited, so the walk reaches every connected vertex.
  const bool outsideInputsWalk = !serializedInputs;
  if (outsideInputsWalk) serializeSelf(visitor);
  for (std::size_t i = 0; i < dependents.size(); ++i) {
    if (outsideInputsWalk) visitor.visitEdge(name, dependents[i]->getName(), kEdgeReachable);
    if (Dependency* next = asDependency(dependents[i])) next->serializeReachable(visitor);
  }
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (outsideInputsWalk) visitor.visitEdge(name, inputs[i]->getName(), kEdgeReachable);
    if (Dependency* next = asDependency(inputs[i])) next->serializeReachable(visitor);
  }
}

DependencyOwner::~DependencyOwner() {
  // Resets the edges front to back, first made first, so each edge removes its list entries in the
  // order the edges were created.
  for (auto& edge : edges) edge.reset();
}

void DependencyOwner::associate(DependencyEnabledInterface* dependent, DependencyEnabledInterface* source) {
  own(dependent->getDependency(), source->getDependency());
}

void DependencyOwner::associateRoot(internal::DependencyInterface* root, DependencyEnabledInterface* source) {
  own(root, source->getDependency());
}

void DependencyOwner::own(internal::DependencyInterface* dependent, internal::DependencyInterface* source) {
  // Room first, so that a made edge is never lost to a failed append.
  edges.reserve(edges.size() + 1);
  edges.emplace_back(new internal::DependencyInterface::DependencyAssociation(dependent, source));
}

}  // namespace midt
