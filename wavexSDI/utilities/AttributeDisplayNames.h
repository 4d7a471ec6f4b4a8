// Display names of the driver's attributes, as error elaborations name them.
#ifndef WAVEXSDI_UTILITIES_ATTRIBUTEDISPLAYNAMES_H
#define WAVEXSDI_UTILITIES_ATTRIBUTEDISPLAYNAMES_H

#include <cstddef>
#include <cstdint>

#include "support/jsonz/jsonz.h"

namespace wavexsdi {

struct AttributeDisplayName {
  std::int32_t id;
  const char* name;
};

// The table in its order; ids are unique.
const AttributeDisplayName* attributeDisplayNames(std::size_t* count) noexcept;

// The attribute's display name, or "Not Available" for an id the table lacks. Never null.
const char* getAttributeDisplayName(std::int32_t attributeId) noexcept;

// Appends the usage item {"type":"usage","usage":usage,"value":value,"value_type":"uint32_t"};
// for the usage keys that name an attribute it also carries "comment": the attribute's display
// name. A null cursor stays null.
zuerr::JsonCursor& addAttributeUsageItem(zuerr::JsonCursor& cursor, const char* usage,
                                         std::uint32_t value) noexcept;

}  // namespace wavexsdi

#endif
