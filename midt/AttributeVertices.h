// The two vertices of every graph attribute: its desired value and its coerced value.
// Names: the id in unsigned decimal, "@" and the channel when there is one, then "::Desired"
// or "::Coerced" ("1250005::Desired", "1250005@0::Coerced").
#ifndef MIDT_ATTRIBUTEVERTICES_H
#define MIDT_ATTRIBUTEVERTICES_H

#include <cstdint>
#include <string>

#include "atat/iattr/DirtyableInterface.h"
#include "midt/DependencyEnabled.h"
#include "support/zuerr/ElaborationItems.h"

namespace midt {

// An attribute as its id and channel name (empty for a session-wide attribute).
using AttributeKey = zuerr::AttributeKey;

namespace internal {

// "<id>[@<channel>]<suffix>".
std::string attributeVertexName(const AttributeKey& key, const char* suffix);

class DesiredDependency : public DependencyEnabled {
 public:
  // attribute: the dirty flag this vertex clears when it resolves; not owned.
  DesiredDependency(const AttributeKey& key, iattr::DirtyableInterface* attribute);

  // Marks this vertex and everything downstream stale; nothing more when it is stale already.
  void invalidate() { getDependency()->markResolveRequired(); }

  std::int32_t getId() const noexcept { return id; }
  const std::string& getChannel() const noexcept { return channel; }

 protected:
  void resolve() override {}
  // Clears the attribute's dirty flag.
  void onResolved() override { attribute->setDirty(false); }
  void serialize(SerializeVisitorInterface& visitor) override;

 private:
  iattr::DirtyableInterface* attribute;
  std::int32_t id;
  std::string channel;
};

class CoercedDependency : public DependencyEnabled {
 public:
  explicit CoercedDependency(const AttributeKey& key);

  std::int32_t getId() const noexcept { return id; }
  const std::string& getChannel() const noexcept { return channel; }

 protected:
  void resolve() override {}
  void onResolved() override {}
  void serialize(SerializeVisitorInterface& visitor) override;

 private:
  std::int32_t id;
  std::string channel;
};

}  // namespace internal
}  // namespace midt

#endif
