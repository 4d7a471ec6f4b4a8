/*
 * Builds a builder's vertex, hangs it under a non-null root, and shows it to a serializing visitor
 * as a builder vertex with an empty label.
 */
#include "midt/builders/BuilderBase.h"

#include "midt/SerializeVisitorInterface.h"

namespace midt {

BuilderBase::BuilderBase(internal::DependencyInterface* rootVertex, const std::string& name)
    : DependencyEnabled(name), dependencyEnabled(static_cast<DependencyEnabled*>(this)), root(rootVertex) {
  if (root != nullptr) associateRoot(root, dependencyEnabled);
}

BuilderBase::~BuilderBase() = default;

void BuilderBase::serialize(SerializeVisitorInterface& visitor) {
  visitor.visitVertex(getName(), kVertexBuilder, std::string());
}

}  // namespace midt
