// The common base of every builder: a vertex that its root depends on, and the owner of the
// builder's root and anchor edges. Accessor members own the edges to inputs and outputs, so
// every edge that touches a builder's vertex dies with the builder.
//
// Taken apart in a fixed order: the derived members (accessors last-declared first), then the
// owned edges (root edge, then anchor edge), then the vertex.
#ifndef MIDT_BUILDERS_BUILDERBASE_H
#define MIDT_BUILDERS_BUILDERBASE_H

#include <string>

#include "midt/Dependency.h"
#include "midt/DependencyEnabled.h"
#include "midt/builders/BuilderInterface.h"

namespace midt {

class BuilderBase : public BuilderInterface, public DependencyEnabled, public DependencyOwner {
 public:
  // Makes the root depend on the new, stale builder; the edge is the builder's. A null root
  // leaves the builder standing alone (it then runs only when something it writes is pulled).
  BuilderBase(internal::DependencyInterface* root, const std::string& name);
  ~BuilderBase() override;

  void resolve() override = 0;
  // The builder side that accessors are bound with.
  virtual DependencyEnabledInterface* getDependencyEnabled() { return dependencyEnabled; }
  // A box showing the display name (vertex kind 3, no label).
  void serialize(SerializeVisitorInterface& visitor) override;
  void onResolved() override {}

 protected:
  DependencyEnabledInterface* dependencyEnabled;
  internal::DependencyInterface* root;
};

}  // namespace midt

#endif
