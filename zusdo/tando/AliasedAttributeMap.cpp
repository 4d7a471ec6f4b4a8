/*
 * Holds the service-to-driver attribute aliases in a flat map sorted by service id, filled once in
 * the constructor. Ten entries come from a local table, and the trigger type goes through
 * addAlias, the only path that checks for a self-alias. lookup returns a pointer into the map's
 * storage, which a later insertion can move.
 */
#include "zusdo/tando/AliasedAttributeMap.h"

#include "atat/attributes/Elaboration.h"
#include "support/zuerr/Exception.h"
#include "support/zuxlator/json1.h"

namespace zusdo {

namespace {

constexpr std::int32_t kErrorInvalidParameter = static_cast<std::int32_t>(0xBFFA000Fu);
constexpr std::int32_t kServiceTriggerType = 0x1419;

}  // namespace

AliasedAttributeMap::AliasedAttributeMap() {
  const AttributeAlias table[] = {
      {0x1308, 1150087, true},   // Sample Clock Timebase Source
      {0x1315, 1150090, false},  // Reference Clock Rate
      {0x1316, 1150002, true},   // Reference Clock Source
      {0x1344, 1150088, false},  // Sample Clock Timebase Rate
      {0x1407, 1150053, true},   // Start Trigger Source
      {0x1434, 1250013, true},   // Trigger Source
      {0x1484, 1250016, false},  // Trigger Holdoff
      {0x2161, 1150007, true},   // Clock Sync Pulse Source
      {0x21C0, 1150103, false},  // Start To Ref Trigger Holdoff
      {0x225A, 1150261, false},
  };
  // Room for the ten table entries plus the trigger type added after the loop, so construction
  // does not reallocate.
  aliases.reserve(sizeof table / sizeof table[0] + 1);
  // Table entries skip addAlias's self-alias check; emplace keeps the first entry of any repeated
  // service id.
  for (const AttributeAlias& alias : table) aliases.emplace(alias.serviceId, alias);
  addAlias(kServiceTriggerType, 1250012, true);  // Trigger Type
}

void AliasedAttributeMap::addAlias(std::int32_t serviceId, std::int32_t driverId, bool converted) {
  if (serviceId == driverId) {
    static const zuerr::ErrorConstantSite site{{__FILE__, __LINE__, ZU_COMPONENT},
                                               "(((-2147483647L-1) + 0x3FFA0000L) + 0x0F)"};
    zuerr::Status status;
    // The comment is attached only when the code could be set; the exception is thrown either way.
    if (status.setCodeWithConstant(kErrorInvalidParameter, site)) {
      zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(atat::kTranslatorName, &status);
      atat::addCommentItem(cursor, "Cannot alias an attribute with itself.");
    }
    throw zuerr::Exception(status);
  }
  aliases.emplace(serviceId, AttributeAlias{serviceId, driverId, converted});
}

const AttributeAlias* AliasedAttributeMap::lookup(std::int32_t serviceId) const noexcept {
  const auto found = aliases.find(serviceId);
  return found != aliases.end() ? &found->second : nullptr;
}

std::int32_t AliasedAttributeMap::resolve(std::int32_t serviceId) const noexcept {
  const AttributeAlias* alias = lookup(serviceId);
  // Ids without an alias pass through: 0x1308 resolves to 1150087, any unlisted id to itself.
  return alias != nullptr ? alias->driverId : serviceId;
}

}  // namespace zusdo
