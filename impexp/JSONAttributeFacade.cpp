/*
 * Gives each container record a typed facade that keeps only the container pointer and the key,
 * and forwards every read and write to the container. The factory asks the container for the
 * record's type code and builds the facade of the matching value type. The container must outlive
 * every facade made from it.
 */
#include "impexp/JSONAttributeFacade.h"

#include "impexp/ImpexpErrors.h"
#include "miivi/Raise.h"

namespace impexp {

template <typename T>
JSONAttributeFacade<T>::JSONAttributeFacade(JSONAttributeContainerInterface* container, const AttributeKey& key)
    : container_(container), key_(key) {
  // Only the key's presence is checked here. A record of another value type is only noticed on the
  // first typed access, as std::bad_cast.
  if (!container_->contains(key_)) {
    miivi::Raise(miivi::engineCode(MIIVI_IVI_ERROR_INVALID_ATTRIBUTE),
                 MIIVI_ENGINE_CODE_SITE(MIIVI_IVI_ERROR_INVALID_ATTRIBUTE))
        .uint32("kUsageTypeAttributeId", key_.id)
        .raise();
  }
}

// The constructor is defined in this file, so only these seven value types have one. A facade of
// any other T has no constructor to link against.
template class JSONAttributeFacade<std::int32_t>;
template class JSONAttributeFacade<std::int64_t>;
template class JSONAttributeFacade<double>;
template class JSONAttributeFacade<std::string>;
template class JSONAttributeFacade<void*>;
template class JSONAttributeFacade<std::uint32_t>;
template class JSONAttributeFacade<std::uint16_t>;

AttributePtr JSONAttributeFacadeFactory::createFacade(const AttributeKey& key) {
  AttributePtr facade;
  // visitAttributeType returns whether the code was in its table, and only in that case does the
  // lambda run and set facade.
  const bool known = visitAttributeType(container_->getType(key), [&](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    facade = std::make_shared<JSONAttributeFacade<T>>(container_, key);
  });
  if (!known) {
    miivi::Raise(zumxl::kErrorSoftwareFault, ZUERR_CONSTANT_SITE(zumxl::kErrorSoftwareFault))
        .comment("Unknown type when creating attribute facade!")
        .raise();
  }
  return facade;
}

}  // namespace impexp
