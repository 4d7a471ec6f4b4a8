#include "zusdo/tando/AliasedAttributeMap.h"

namespace zusdo {

AliasedAttributeMap::AliasedAttributeMap()
    : aliases{{4872, 1150087}, {4885, 1150090}, {4886, 1150002},   {4932, 1150088},
              {5127, 1150053}, {5145, 1250012}, {0x1434, 1250013}, {5252, 1250016},
              {8545, 1150007}, {8640, 1150103}, {8794, 1150261}} {}

std::int32_t AliasedAttributeMap::resolve(std::int32_t id) const {
  const auto found = aliases.find(id);
  return found != aliases.end() ? found->second : id;
}

}  // namespace zusdo
