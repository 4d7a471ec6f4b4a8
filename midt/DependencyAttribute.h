// A graph attribute: the owner of a typed attribute object registered in the session's registry,
// and the node of the session's graph that holds the attribute's Desired and Coerced vertices.
// Builders reach the attribute through the node's recruiter faces.
#ifndef MIDT_DEPENDENCYATTRIBUTE_H
#define MIDT_DEPENDENCYATTRIBUTE_H

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "atat/attributes/AttributeRegistry.h"
#include "atat/ranges/Getter.h"
#include "atat/ranges/Range.h"
#include "atat/ranges/Setter.h"
#include "midt/AttributeNodeBase.h"
#include "midt/AttributeWrapper.h"
#include "midt/Recruiters.h"
#include "midt/ValueTypes.h"

namespace midt {

// The typed side: every recruiter face answers with the attribute object itself.
template <typename T>
class AttributeNode : public AttributeNodeBase,
                      public CoercedReaderAttributeRecruiterInterface<T>,
                      public CoercedWriterAttributeRecruiterInterface<T>,
                      public DesiredWriterAttributeRecruiterInterface<T> {
 public:
  AttributeNode(iattr::AttributeInterface<T>* attributeObject, const AttributeKey& key)
      : AttributeNodeBase(static_cast<iattr::DirtyableInterface*>(attributeObject), key),
        attribute(attributeObject) {}

  void propagateDirty() override {
    if (attribute->isDirty()) desiredDependency.invalidate();
  }

  iattr::CoercedReaderAccessibleInterface<T>* getCoercedReader() override { return attribute; }
  // Notes that the coerced writer was handed out.
  iattr::CoercedWriterAccessibleInterface<T>* getCoercedWriter() override {
    coercedWriterUnclaimed = false;
    return attribute;
  }
  iattr::DesiredReaderAccessibleInterface<T>* getDesiredReader() override { return attribute; }
  iattr::AttributeInterface<T>* recruitAttribute() override { return attribute; }
  // Notes that the desired writer was handed out.
  iattr::DesiredWriterAccessibleInterface<T>* getDesiredWriter() override {
    desiredWriterUnclaimed = false;
    return attribute;
  }

  iattr::AttributeInterface<T>& getAttribute() const noexcept { return *attribute; }
  bool isCoercedWriterUnclaimed() const noexcept { return coercedWriterUnclaimed; }
  bool isDesiredWriterUnclaimed() const noexcept { return desiredWriterUnclaimed; }

 protected:
  iattr::AttributeInterface<T>* attribute;

 private:
  bool coercedWriterUnclaimed = true;
  bool desiredWriterUnclaimed = true;
};

namespace internal {

// The untyped steps of registering and unregistering a graph attribute, compiled once rather
// than for every value type.
// Removes the attribute from the registry; a failure reported as std::exception is ignored.
void removeIgnoringFailure(atat::AttributeRegistry& registry, iattr::AttributeBaseInterface& attribute);
// Removes the registry's entry under the attribute's key when that entry is still `registered`
// (another attribute may hold the key since ours was removed); a failure is ignored as above.
void unregisterIfStillRegistered(atat::AttributeRegistry& registry, const iattr::AttributeBaseInterface& attribute,
                                 iattr::AttributeBaseInterface* registered);

// A registered attribute on its way into its node: removed from the registry and deleted unless
// the node takes it over.
template <typename T>
class PendingAttribute {
 public:
  PendingAttribute(std::unique_ptr<iattr::AttributeInterface<T> > attributeObject,
                   atat::AttributeRegistry* registry) noexcept
      : attribute(std::move(attributeObject)), registeredIn(registry) {}
  PendingAttribute(PendingAttribute&&) noexcept = default;
  PendingAttribute& operator=(const PendingAttribute&) = delete;
  ~PendingAttribute() {
    if (attribute && registeredIn != nullptr) removeIgnoringFailure(*registeredIn, *attribute);
  }

  // Creates the wrapper and registers it; a refused registration deletes it and passes on.
  static PendingAttribute create(std::int32_t id, const char* channelName, atat::AttributeRegistry& registry,
                                 const T& defaultValue, const atat::Range<T>* range, atat::Getter<T>* getter,
                                 atat::Setter<T>* setter) {
    return PendingAttribute(std::unique_ptr<iattr::AttributeInterface<T> >(AttributeWrapper<T>::create(
                                id, channelName, true, registry, defaultValue, range, getter, setter)),
                            &registry);
  }

  iattr::AttributeInterface<T>* get() const noexcept { return attribute.get(); }
  std::unique_ptr<iattr::AttributeInterface<T> > release() noexcept { return std::move(attribute); }

 private:
  std::unique_ptr<iattr::AttributeInterface<T> > attribute;
  atat::AttributeRegistry* registeredIn;
};

// The owner of the attribute object: deletes it when the node goes.
template <typename T>
class DependencyNode : public AttributeNode<T> {
 public:
  // Takes the pending attribute over once the vertices stand.
  DependencyNode(PendingAttribute<T>& pending, const AttributeKey& key)
      : AttributeNode<T>(pending.get(), key), ownedAttribute(pending.release()) {}

 protected:
  std::unique_ptr<iattr::AttributeInterface<T> > ownedAttribute;
};

}  // namespace internal

template <typename T>
class DependencyAttribute : public internal::DependencyNode<T> {
 public:
  // A new attribute (dirty, default copied into desired and coerced value unchecked) under the
  // id and channel (null: session-wide), with the shared null range of T. Null policies become
  // the shared null objects; they are not owned and must outlive the attribute. A key already
  // registered is refused with the registry's internal code and nothing is left behind.
  DependencyAttribute(std::int32_t id, const char* channelName, atat::AttributeRegistry& registry,
                      const T& defaultValue, atat::Getter<T>* getter, atat::Setter<T>* setter)
      : DependencyAttribute(id, channelName, registry, defaultValue, nullptr, getter, setter) {}
  // The same with a range.
  DependencyAttribute(std::int32_t id, const char* channelName, atat::AttributeRegistry& registry,
                      const T& defaultValue, const atat::Range<T>* range, atat::Getter<T>* getter,
                      atat::Setter<T>* setter)
      : DependencyAttribute(internal::PendingAttribute<T>::create(id, channelName, registry, defaultValue,
                                                                  range, getter, setter),
                            AttributeKey{id, channelName != nullptr ? channelName : ""}, registry) {}
  // Adopts an attribute that internal::AttributeWrapper<T>::create made and registered under
  // the key. A failure removes it from the registry and deletes it.
  DependencyAttribute(std::unique_ptr<iattr::AttributeInterface<T> > created, const AttributeKey& key,
                      atat::AttributeRegistry& registry)
      : DependencyAttribute(internal::PendingAttribute<T>(std::move(created), &registry), key, registry) {}

  // Unregisters the attribute (a failure is ignored), then the node deletes it and its vertices.
  ~DependencyAttribute() override {
    internal::unregisterIfStillRegistered(*registry, *this->attribute, registeredAttribute);
  }

 private:
  DependencyAttribute(internal::PendingAttribute<T>&& pending, const AttributeKey& key,
                      atat::AttributeRegistry& reg)
      : internal::DependencyNode<T>(pending, key), registry(&reg), registeredAttribute(nullptr) {
    try {
      registeredAttribute = registry->getAttribute(key.id, key.channel.c_str());
      dynamic_cast<internal::AttributeWrapper<T>&>(*registeredAttribute)
          .setDesiredDependency(&this->desiredDependency);
    } catch (...) {
      internal::removeIgnoringFailure(*registry, *this->attribute);
      throw;
    }
  }

  atat::AttributeRegistry* registry;
  iattr::AttributeBaseInterface* registeredAttribute;
};

#define MIDT_DEPENDENCY_ATTRIBUTE_VALUE_TYPES(X)                                                            \
  X(double)                                                                                                 \
  X(int) X(unsigned int) X(long) X(unsigned long) X(bool) X(std::string) X(zuajel_TriggerType)              \
      X(zuajel_Edge) X(zusdo::SampleMode) X(zusdo::AcquisitionType) X(zusdo::CalSignal) X(zusdo::RisMethod) \
          X(zusdo::VerticalCoupling) X(zusdo::ChannelTerminalConfiguration) X(zusdo::SkeilonMode)           \
              X(zusdo::FetchRelativeTo) X(zusdo::FetchDataType) X(zusdo::FetchRecordMode)                   \
                  X(zusdo::TriggerType) X(zusdo::TriggerSlope) X(zusdo::TriggerCoupling)                    \
                      X(zusdo::TriggerWindowMode) X(zusdo::TriggerModifier) X(zusdo::GlitchCondition)       \
                          X(zusdo::GlitchPolarity) X(zusdo::WidthCondition) X(zusdo::WidthPolarity)         \
                              X(zusdo::RuntPolarity) X(zusdo::RuntTimeCondition) X(zusdo::TvTriggerEvent)   \
                                  X(zusdo::TvTriggerSignalFormat) X(zusdo::TvTriggerPolarity)

#define MIDT_EXTERN_DEPENDENCY_ATTRIBUTE(T)            \
  extern template class internal::AttributeWrapper<T>; \
  extern template class AttributeNode<T>;              \
  extern template class internal::DependencyNode<T>;   \
  extern template class DependencyAttribute<T>;
MIDT_DEPENDENCY_ATTRIBUTE_VALUE_TYPES(MIDT_EXTERN_DEPENDENCY_ATTRIBUTE)
#undef MIDT_EXTERN_DEPENDENCY_ATTRIBUTE

}  // namespace midt

#endif
