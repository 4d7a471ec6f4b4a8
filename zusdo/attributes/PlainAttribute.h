// An attribute outside the dependency graph, registered directly in the session's registry:
// no rule reads or writes it. Its entry is removed again when it goes, so that the registry
// never points to a destroyed attribute.
#ifndef ZUSDO_ATTRIBUTES_PLAINATTRIBUTE_H
#define ZUSDO_ATTRIBUTES_PLAINATTRIBUTE_H

#include <cstdint>
#include <exception>

#include "atat/attributes/Attribute.h"
#include "atat/attributes/AttributeRegistry.h"

namespace zusdo {

template <typename T>
class PlainAttribute {
 public:
  // Session-wide, with the null range; null policies are the shared null objects. A key
  // already registered is refused with the registry's internal code.
  PlainAttribute(atat::AttributeRegistry& registry, std::int32_t id, const T& defaultValue,
                 atat::Getter<T>* getter, atat::Setter<T>* setter, bool dirty = false)
      : attribute(id, nullptr, dirty, defaultValue, nullptr, getter, setter), registry(&registry) {
    registry.addAttribute(attribute);
  }
  PlainAttribute(const PlainAttribute&) = delete;
  PlainAttribute& operator=(const PlainAttribute&) = delete;
  ~PlainAttribute() {
    try {
      // Only our own entry: another attribute may hold the key since ours was removed.
      if (registry->hasAttribute(attribute.getId(), attribute.getChannelName()) &&
          registry->getAttribute(attribute.getId(), attribute.getChannelName()) == &attribute) {
        registry->removeAttribute(attribute);
      }
    } catch (const std::exception&) {
    }
  }

  atat::Attribute<T> attribute;

 private:
  atat::AttributeRegistry* registry;
};

}  // namespace zusdo

#endif
