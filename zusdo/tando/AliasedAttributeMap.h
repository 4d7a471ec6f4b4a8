// The ids of the synchronisation service that stand for public attributes of the session.
#ifndef ZUSDO_TANDO_ALIASEDATTRIBUTEMAP_H
#define ZUSDO_TANDO_ALIASEDATTRIBUTEMAP_H

#include <cstdint>
#include <map>

namespace zusdo {

class AliasedAttributeMap {
 public:
  AliasedAttributeMap();

  // The public id the service's id stands for; every other id unchanged.
  std::int32_t resolve(std::int32_t id) const;

 private:
  std::map<std::int32_t, std::int32_t> aliases;
};

}  // namespace zusdo

#endif
