/*
 * Connects each embedded vertex to the object that owns it. The vertex's resolve and mark hooks
 * run the owner's work before the base vertex's own step. Serializing describes only the owner.
 */
#include "midt/DependencyEnabled.h"

namespace midt {

DependencyEnabled::DependencyObject::DependencyObject(ResolverInterface* resolver, const std::string& name)
    : Dependency(name), owner(resolver) {}

void DependencyEnabled::DependencyObject::resolveSelf() {
  // The owner's work runs first; if it throws, the base step below never runs.
  owner->resolve();
  Dependency::resolveSelf();
}

void DependencyEnabled::DependencyObject::markResolved() {
  owner->onResolved();
  Dependency::markResolved();
}

void DependencyEnabled::DependencyObject::serializeSelf(SerializeVisitorInterface& visitor) {
  owner->serialize(visitor);
}

// Only the pointer is stored here, so passing a partly built this is harmless.
DependencyEnabled::DependencyEnabled(const std::string& name) : dependency(this, name) {}

DependencyEnabled::~DependencyEnabled() = default;

}  // namespace midt
