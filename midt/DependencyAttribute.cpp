// The graph attributes of every value type of the device session, built once here.
#include "midt/DependencyAttribute.h"

namespace midt {

#define MIDT_DEPENDENCY_ATTRIBUTE(T)            \
  template class internal::AttributeWrapper<T>; \
  template class AttributeNode<T>;              \
  template class internal::DependencyNode<T>;   \
  template class DependencyAttribute<T>;
MIDT_DEPENDENCY_ATTRIBUTE_VALUE_TYPES(MIDT_DEPENDENCY_ATTRIBUTE)
#undef MIDT_DEPENDENCY_ATTRIBUTE

}  // namespace midt
