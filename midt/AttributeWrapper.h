// The attribute object that lives in the dependency graph: an atat::Attribute<T> that knows the
// vertex of its desired value, so that marking the attribute dirty marks that vertex and
// everything downstream for re-resolution.
#ifndef MIDT_ATTRIBUTEWRAPPER_H
#define MIDT_ATTRIBUTEWRAPPER_H

#include <cstdint>
#include <memory>

#include "atat/attributes/Attribute.h"
#include "atat/attributes/AttributeRegistry.h"
#include "midt/AttributeVertices.h"

namespace midt {
namespace internal {

template <typename T>
class AttributeWrapper : public atat::Attribute<T> {
 public:
  // As atat::Attribute<T>; the desired-value link starts null.
  AttributeWrapper(std::int32_t id, const char* channelName, bool dirty, const T& defaultValue,
                   const atat::Range<T>* range, atat::Getter<T>* getter, atat::Setter<T>* setter)
      : atat::Attribute<T>(id, channelName, dirty, defaultValue, range, getter, setter) {}

  // A true flag first invalidates the linked desired vertex (and everything downstream); a false
  // flag, or a wrapper not linked yet, only stores the flag.
  void setDirty(bool dirty) override {
    if (dirty && desiredDependency != nullptr) desiredDependency->invalidate();
    atat::Attribute<T>::setDirty(dirty);
  }

  // Set by the owner of the attribute's graph node; not owned.
  void setDesiredDependency(DesiredDependency* vertex) noexcept { desiredDependency = vertex; }
  DesiredDependency* getDesiredDependency() const noexcept { return desiredDependency; }

  // A new wrapper registered in the registry, owned by the caller. Null policies become the
  // shared null objects. A refused registration (key already there) deletes it and passes on.
  static iattr::AttributeInterface<T>* create(std::int32_t id, const char* channelName, bool dirty,
                                              atat::AttributeRegistry& registry, const T& defaultValue,
                                              const atat::Range<T>* range, atat::Getter<T>* getter,
                                              atat::Setter<T>* setter) {
    std::unique_ptr<AttributeWrapper> attribute(
        new AttributeWrapper(id, channelName, dirty, defaultValue, range, getter, setter));
    registry.addAttribute(*attribute);
    return attribute.release();
  }

 private:
  DesiredDependency* desiredDependency = nullptr;
};

}  // namespace internal
}  // namespace midt

#endif
