// The kinds of the device session's graph attributes. A kind only chooses the getter, setter
// and range of the attribute object its node owns; it adds no field and no operation.
//
//   standard      read while idle verifies first; a set is refused with 0xBFFA4009 while
//                 running on busy hardware and otherwise steps the session down to idle;
//                 every value passes the range (NaN included).
//   read-only     read as standard; a set is refused with 0xBFFA000D, a reset is allowed.
//   fetch         read and written in every state without touching the session state.
//   fetch-verify  as fetch, but every read first resolves the fetch settings.
#ifndef ZUSDO_ATTRIBUTES_ATTRIBUTEKINDS_H
#define ZUSDO_ATTRIBUTES_ATTRIBUTEKINDS_H

#include <cstdint>

#include "atat/ranges/ActuallyNullRange.h"
#include "midt/DependencyAttribute.h"
#include "zusdo/attributes/AttributeGroupContext.h"
#include "zusdo/attributes/SessionAccessPolicies.h"

namespace zusdo {

template <typename T>
class StandardAttribute : public midt::DependencyAttribute<T> {
 public:
  StandardAttribute(const AttributeGroupContext& context, std::int32_t id, const T& defaultValue)
      : midt::DependencyAttribute<T>(id, context.channelName, *context.registry, defaultValue,
                                     &actuallyNullRange<T>, context.policies->template smartGetter<T>(),
                                     context.policies->template smartSetter<T>()) {}
};

template <typename T>
class ReadOnlyAttribute : public midt::DependencyAttribute<T> {
 public:
  ReadOnlyAttribute(const AttributeGroupContext& context, std::int32_t id, const T& defaultValue)
      : midt::DependencyAttribute<T>(id, context.channelName, *context.registry, defaultValue,
                                     context.policies->template smartGetter<T>(),
                                     context.policies->template notSettable<T>()) {}
  // Adopts an attribute object created and registered beforehand under (id, context's channel).
  ReadOnlyAttribute(const AttributeGroupContext& context, std::int32_t id,
                    std::unique_ptr<iattr::AttributeInterface<T> > created)
      : midt::DependencyAttribute<T>(
            std::move(created),
            midt::AttributeKey{id, context.channelName != nullptr ? context.channelName : ""},
            *context.registry) {}
};

template <typename T>
class FetchAttribute : public midt::DependencyAttribute<T> {
 public:
  FetchAttribute(const AttributeGroupContext& context, std::int32_t id, const T& defaultValue)
      : midt::DependencyAttribute<T>(id, context.channelName, *context.registry, defaultValue, nullptr,
                                     nullptr) {}
};

template <typename T>
class FetchVerifyAttribute : public midt::DependencyAttribute<T> {
 public:
  FetchVerifyAttribute(const AttributeGroupContext& context, std::int32_t id, const T& defaultValue)
      : midt::DependencyAttribute<T>(id, context.channelName, *context.registry, defaultValue,
                                     context.policies->template fetchGetter<T>(), nullptr) {}
};

}  // namespace zusdo

#endif
