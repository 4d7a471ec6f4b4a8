/*
 * Keeps the entries in a flat_set ordered by AttributeRegistryKeyLess and raises every registry
 * error as a zuerr::Exception carrying the key's id, channel and an optional comment. Lookups and
 * removal build a probe entry whose attribute pointer is null, since only id and channel take part
 * in the ordering.
 */
#include "atat/attributes/AttributeRegistry.h"

#include "atat/attributes/Elaboration.h"
#include "atat/ranges/DefaultComparison.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"

namespace atat {

namespace {

// A null and an empty channel name are one key, so getAttribute(id, nullptr) finds an attribute
// registered with an empty name.
const char* orEmpty(const char* channel) noexcept { return channel != nullptr ? channel : ""; }

AttributeRegistryEntry makeKey(std::int32_t id, const char* channel) {
  // Ids are stored unsigned: an id of -1 becomes 4294967295 and sorts after every non-negative id.
  return AttributeRegistryEntry{static_cast<std::uint32_t>(id), orEmpty(channel), nullptr};
}

// The id and (non-empty) channel of the key, then the comment when there is one.
void addKeyItems(zuerr::Status& status, std::int32_t id, const char* channel, const char* comment) {
  zuerr::JsonCursor cursor = beginTranslatorItems(status);
  zuerr::addElaborationUInt32Item(cursor, "kUsageTypeAttributeIdentifier", static_cast<std::uint32_t>(id));
  if (channel != nullptr && *channel != '\0')
    zuerr::addElaborationStringItem(cursor, "kUsageTypeChannelName", channel);
  if (comment != nullptr) addCommentItem(cursor, comment);
}

}  // namespace

bool AttributeRegistryKeyLess::operator()(const AttributeRegistryEntry& a,
                                          const AttributeRegistryEntry& b) const noexcept {
  // Channels decide only between equal ids, so (5, "b") sorts before (6, "a").
  if (a.id != b.id) return a.id < b.id;
  return DefaultComparison<std::string>::compare(a.channel, b.channel) < 0;
}

AttributeRegistry::AttributeRegistry(std::int32_t notFound, std::int32_t wrongType, std::int32_t internal)
    : errorAttributeNotFound(notFound), errorWrongAttributeType(wrongType), errorInternalError(internal) {}

AttributeRegistry::~AttributeRegistry() = default;

void AttributeRegistry::addAttribute(iattr::AttributeBaseInterface& attribute) {
  const char* channel = orEmpty(attribute.getChannelName());
  const std::int32_t id = attribute.getId();
  AttributeRegistryEntry entry{static_cast<std::uint32_t>(id), channel, &attribute};
  const auto position = entries_.lower_bound(entry);
  // lower_bound yields the first entry not below the new one; if the new one is not below it
  // either, the keys are equivalent and the add is refused.
  if (position != entries_.end() && !entries_.key_comp()(entry, *position)) {
    zuerr::Status status;
    // With a zero code, or one that cannot be set, the items are skipped and the exception is
    // still thrown.
    if (errorInternalError != 0 &&
        status.setCodeWithConstant(errorInternalError, ZUERR_CONSTANT_SITE(errorInternalError))) {
      addKeyItems(status, id, channel, "The attribute id was already added to the attribute registry.");
    }
    throw zuerr::Exception(status);
  }
  // The lower_bound position is passed as the insertion hint; the entry is not used after the
  // move.
  entries_.insert(position, std::move(entry));
}

void AttributeRegistry::removeAttribute(iattr::AttributeBaseInterface& attribute) {
  const char* channel = orEmpty(attribute.getChannelName());
  const std::int32_t id = attribute.getId();
  // erase returns the number of removed entries, so zero means the key was never registered.
  if (entries_.erase(makeKey(id, channel)) == 0) {
    zuerr::Status status;
    if (errorInternalError != 0 &&
        status.setCodeWithConstant(errorInternalError, ZUERR_CONSTANT_SITE(errorInternalError))) {
      addKeyItems(status, id, channel, "Trying to remove an attribute that was not registered.");
    }
    throw zuerr::Exception(status);
  }
}

iattr::AttributeBaseInterface* AttributeRegistry::getAttribute(std::int32_t id, const char* channel) const {
  const auto found = entries_.find(makeKey(id, channel));
  if (found == entries_.end()) {
    zuerr::Status status;
    if (errorAttributeNotFound != 0 &&
        status.setCodeWithConstant(errorAttributeNotFound, ZUERR_CONSTANT_SITE(errorAttributeNotFound))) {
      addKeyItems(status, id, channel, nullptr);
    }
    throw zuerr::Exception(status);
  }
  // The stored pointer, set by addAttribute from a reference, is returned, not the probe's null.
  return found->attribute;
}

bool AttributeRegistry::hasAttribute(std::int32_t id, const char* channel) const {
  return entries_.find(makeKey(id, channel)) != entries_.end();
}

void AttributeRegistry::raiseWrongAttributeType(std::int32_t id, const char* channel) const {
  zuerr::Status status;
  if (errorWrongAttributeType != 0 &&
      status.setCodeWithConstant(errorWrongAttributeType, ZUERR_CONSTANT_SITE(errorWrongAttributeType))) {
    addKeyItems(status, id, channel, nullptr);
  }
  throw zuerr::Exception(status);
}

void AttributeRegistry::setDirty(bool dirty) {
  for (const AttributeRegistryEntry& entry : entries_) entry.attribute->setDirty(dirty);
}

bool AttributeRegistry::isDirty() const {
  for (const AttributeRegistryEntry& entry : entries_) {
    if (entry.attribute->isDirty()) return true;
  }
  return false;
}

std::vector<std::pair<std::int32_t, std::string> > AttributeRegistry::keys() const {
  std::vector<std::pair<std::int32_t, std::string> > result;
  result.reserve(entries_.size());
  for (const AttributeRegistryEntry& entry : entries_) {
    // Casting back to signed restores negative ids, so keys() reports -1 as registered.
    result.emplace_back(static_cast<std::int32_t>(entry.id), entry.channel);
  }
  return result;
}

}  // namespace atat
