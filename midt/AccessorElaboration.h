// Names the attribute behind a graph accessor in an error elaboration.
#ifndef MIDT_ACCESSORELABORATION_H
#define MIDT_ACCESSORELABORATION_H

#include <cstdint>

#include "midt/AttributeAccessors.h"
#include "support/jsonz/jsonz.h"
#include "support/zuerr/ElaborationItems.h"

namespace midt {

// Appends "kUsageTypeAttributeIdentifier" with the attribute's id and, only when its channel
// name is present and not empty, "kUsageTypeChannelName"; returns the advanced cursor (null
// when the buffer could not grow).
template <typename T>
zuerr::JsonCursor& addAccessorAttributeElaboration(zuerr::JsonCursor& cursor,
                                                   AttributeErrorInfoAccessor<T>& accessor) noexcept {
  iattr::AttributeInterface<T>& attribute = accessor.getAttribute();
  zuerr::addElaborationUInt32Item(cursor, "kUsageTypeAttributeIdentifier",
                                  static_cast<std::uint32_t>(attribute.getId()));
  const char* channel = attribute.getChannelName();
  if (channel != nullptr && *channel != '\0')
    zuerr::addElaborationStringItem(cursor, "kUsageTypeChannelName", channel);
  return cursor;
}

extern template zuerr::JsonCursor& addAccessorAttributeElaboration<double>(
    zuerr::JsonCursor&, AttributeErrorInfoAccessor<double>&) noexcept;
extern template zuerr::JsonCursor& addAccessorAttributeElaboration<bool>(
    zuerr::JsonCursor&, AttributeErrorInfoAccessor<bool>&) noexcept;
extern template zuerr::JsonCursor& addAccessorAttributeElaboration<zusdo::SkeilonMode>(
    zuerr::JsonCursor&, AttributeErrorInfoAccessor<zusdo::SkeilonMode>&) noexcept;

}  // namespace midt

#endif
