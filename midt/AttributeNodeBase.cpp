/*
 * Builds an attribute's Desired and Coerced vertices and joins them with one owned edge, Coerced
 * depending on Desired.
 */
#include "midt/AttributeNodeBase.h"

namespace midt {

AttributeNodeBase::AttributeNodeBase(iattr::DirtyableInterface* attribute, const AttributeKey& key)
    : desiredDependency(key, attribute), coercedDependency(key) {
  dependencyOwner.associate(&coercedDependency, &desiredDependency);
}

AttributeNodeBase::~AttributeNodeBase() = default;

}  // namespace midt
