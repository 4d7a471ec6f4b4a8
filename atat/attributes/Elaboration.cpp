/*
 * Writes the device API translator's usage items into a status: a failing attribute's id and
 * channel, and free comment objects. Each item is appended through a JSON cursor, and a null
 * cursor drops it.
 */
#include "atat/attributes/Elaboration.h"

#include <exception>

#include "support/zuerr/ElaborationItems.h"
#include "support/zuxlator/json1.h"

namespace atat {

zuerr::JsonCursor beginTranslatorItems(zuerr::Status& status) noexcept {
  return zuxlator::json1::addTranslatorInfo(kTranslatorName, &status);
}

void addAttributeContext(zuerr::Status& status, std::int32_t id, const char* channelName) noexcept {
  zuerr::JsonCursor cursor = beginTranslatorItems(status);
  // A null cursor means another translator owns the status or its buffer could not grow, so
  // nothing is added.
  if (cursor.cursor == nullptr) return;
  try {
    // The key copies the channel name; should that allocation fail, the id alone still goes in.
    zuerr::addAttributeElaboration(cursor,
                                   zuerr::AttributeKey{id, channelName != nullptr ? channelName : ""});
  } catch (const std::exception&) {
    zuerr::addElaborationUInt32Item(cursor, "kUsageTypeAttributeIdentifier", static_cast<std::uint32_t>(id));
  }
}

void addCommentItem(zuerr::JsonCursor& cursor, const char* text) noexcept {
  char* object = jsonz_beginObject(cursor.cursor, nullptr, &cursor.grower);
  object = jsonz_addString(object, "type", "comment", &cursor.grower);
  object = jsonz_addString(object, "comment", text, &cursor.grower);
  // Each jsonz call returns the position for the next one, so the cursor is stored back only once
  // the object is closed.
  cursor.cursor = jsonz_endObject(object);
}

}  // namespace atat
