/*
 * Names an attribute's two vertices and lets each describe itself to a serialize visitor with its
 * kind, id and channel; only the Desired vertex holds the attribute's dirty flag.
 */
#include "midt/AttributeVertices.h"

#include <cstdio>

#include "midt/SerializeVisitorInterface.h"

namespace midt {
namespace internal {

std::string attributeVertexName(const AttributeKey& key, const char* suffix) {
  char id[16];
  // The id goes through unsigned, so a negative id prints as its unsigned value: -1 becomes
  // 4294967295 where unsigned has 32 bits.
  std::snprintf(id, sizeof id, "%u", static_cast<unsigned>(key.id));
  std::string name(id);
  if (!key.channel.empty()) name += "@" + key.channel;
  return name + suffix;
}

DesiredDependency::DesiredDependency(const AttributeKey& key, iattr::DirtyableInterface* dirtyable)
    : DependencyEnabled(attributeVertexName(key, "::Desired")),
      attribute(dirtyable),
      id(key.id),
      channel(key.channel) {}

void DesiredDependency::serialize(SerializeVisitorInterface& visitor) {
  visitor.visitAttributeVertex(getName(), kVertexDesired, id, channel);
}

CoercedDependency::CoercedDependency(const AttributeKey& key)
    : DependencyEnabled(attributeVertexName(key, "::Coerced")), id(key.id), channel(key.channel) {}

void CoercedDependency::serialize(SerializeVisitorInterface& visitor) {
  visitor.visitAttributeVertex(getName(), kVertexCoerced, id, channel);
}

}  // namespace internal
}  // namespace midt
