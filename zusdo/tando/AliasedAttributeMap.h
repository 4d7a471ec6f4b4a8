// The ids of the synchronisation service that name attributes of the session under another
// id, and which of them also need their values translated.
#ifndef ZUSDO_TANDO_ALIASEDATTRIBUTEMAP_H
#define ZUSDO_TANDO_ALIASEDATTRIBUTEMAP_H

#include <boost/container/flat_map.hpp>
#include <cstdint>

namespace zusdo {

struct AttributeAlias {
  std::int32_t serviceId;
  std::int32_t driverId;
  bool converted;  // the value is translated between the service's and the driver's form
};

// Fixed once built; read without a lock from the service's threads.
class AliasedAttributeMap {
 public:
  // The service's clock, trigger and holdoff attributes.
  AliasedAttributeMap();

  // Adds an alias at its sorted place; a service id already present keeps its first entry.
  // An id aliased with itself is refused with 0xBFFA000F.
  void addAlias(std::int32_t serviceId, std::int32_t driverId, bool converted);
  // The entry of the service id; null when the id has none.
  const AttributeAlias* lookup(std::int32_t serviceId) const noexcept;
  // The driver's id for the service id: the alias, or the id itself.
  std::int32_t resolve(std::int32_t serviceId) const noexcept;
  std::size_t size() const noexcept { return aliases.size(); }

 private:
  boost::container::flat_map<std::int32_t, AttributeAlias> aliases;
};

}  // namespace zusdo

#endif
