// The graph side of every graph attribute: its Desired and Coerced vertices, the Coerced one
// depending on the Desired one.
#ifndef MIDT_ATTRIBUTENODEBASE_H
#define MIDT_ATTRIBUTENODEBASE_H

#include "atat/iattr/DirtyableInterface.h"
#include "midt/AttributeVertices.h"
#include "midt/Dependency.h"
#include "midt/Recruiters.h"

namespace midt {

class AttributeNodeBase : public virtual CoercedDependencyRecruiterInterface,
                          public virtual DesiredDependencyRecruiterInterface {
 public:
  // attribute: the dirty flag of the attribute these vertices stand for; not owned.
  AttributeNodeBase(iattr::DirtyableInterface* attribute, const AttributeKey& key);
  AttributeNodeBase(const AttributeNodeBase&) = delete;
  AttributeNodeBase& operator=(const AttributeNodeBase&) = delete;
  ~AttributeNodeBase() override;

  DependencyEnabledInterface* recruitCoercedDependency() override { return &coercedDependency; }
  DependencyEnabledInterface* recruitDesiredDependency() override { return &desiredDependency; }

  // Re-applies a set dirty flag of the attribute to the graph; nothing for a clean attribute.
  virtual void propagateDirty() = 0;

  internal::DesiredDependency& getDesiredDependency() noexcept { return desiredDependency; }
  internal::CoercedDependency& getCoercedDependency() noexcept { return coercedDependency; }

 protected:
  internal::DesiredDependency desiredDependency;
  internal::CoercedDependency coercedDependency;
  // Owns the one edge between the two vertices; declared last, so it goes first.
  DependencyOwner dependencyOwner;
};

}  // namespace midt

#endif
