// The graph attributes of every value type of the device session, built once here.
#include "midt/DependencyAttribute.h"

namespace midt {

namespace internal {

// Used on failure paths and in PendingAttribute's destructor, where an escaping exception would
// end the program, because destructors are noexcept.
void removeIgnoringFailure(atat::AttributeRegistry& registry, iattr::AttributeBaseInterface& attribute) {
  try {
    registry.removeAttribute(attribute);
  } catch (const std::exception&) {
  }
}

void unregisterIfStillRegistered(atat::AttributeRegistry& registry, const iattr::AttributeBaseInterface& attribute,
                                 iattr::AttributeBaseInterface* registered) {
  try {
    // The key is checked before the lookup, and the entry is compared by address, so an attribute
    // registered later under the same key is left alone.
    if (registry.hasAttribute(attribute.getId(), attribute.getChannelName()) &&
        registry.getAttribute(attribute.getId(), attribute.getChannelName()) == registered) {
      registry.removeAttribute(*registered);
    }
  } catch (const std::exception&) {
  }
}

}  // namespace internal

// Explicit instantiation definitions: this unit compiles all four classes once for each type in
// the list, matching the extern declarations in the header.
#define MIDT_DEPENDENCY_ATTRIBUTE(T)            \
  template class internal::AttributeWrapper<T>; \
  template class AttributeNode<T>;              \
  template class internal::DependencyNode<T>;   \
  template class DependencyAttribute<T>;
MIDT_DEPENDENCY_ATTRIBUTE_VALUE_TYPES(MIDT_DEPENDENCY_ATTRIBUTE)
#undef MIDT_DEPENDENCY_ATTRIBUTE

}  // namespace midt
