/*
 * Sets error codes on a caller's status at a given site and explains them for a translator. Each
 * raise first offers the code through setCodeWithConstant; only if the status takes it is the
 * translator name added. The JsonCursor returned by that step is then used to append at most one
 * JSON item. A null status, or a code the status does not take, returns false and adds nothing.
 * The memory-full raise adds no translator at all.
 */
#include "zuslid/RaiseHelpers.h"

#include "support/jsonz/jsonz.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuhtl/BasicString.h"
#include "support/zuxlator/json1.h"
#include "zuslid/SlidErrors.h"

namespace zuslid {

// Each jsonz call returns the next write position and may grow the buffer through the grower.
// Storing the final position back into the cursor makes a later item land after this one.
void addTypedItem(zuerr::JsonCursor& cursor, const char* type, const char* key, const char* text) noexcept {
  char* item = jsonz_beginObject(cursor.cursor, nullptr, &cursor.grower);
  item = jsonz_addString(item, "type", type, &cursor.grower);
  item = jsonz_addString(item, key, text, &cursor.grower);
  cursor.cursor = jsonz_endObject(item);
}

bool raise(zuerr::Status* status, std::int32_t code, const zuerr::ErrorConstantSite& site) noexcept {
  if (status == nullptr || !status->setCodeWithConstant(code, site)) return false;
  zuxlator::json1::addTranslatorInfo(kTranslatorName, status);
  return true;
}

bool raiseWithUsage(zuerr::Status* status, std::int32_t code, const zuerr::ErrorConstantSite& site,
                    const char* usage, std::string_view value) noexcept {
  if (status == nullptr || !status->setCodeWithConstant(code, site)) return false;
  zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(kTranslatorName, status);
  if (value.empty()) return true;
  // The item needs a terminated copy; without memory for it the code still stands, unexplained.
  zuerr::Status scratch;
  // The view need not end in a NUL, so a terminated copy is made for the item.
  zuhtl::String text(value.data(), value.size(), &scratch);
  if (scratch.code == 0) zuerr::addElaborationStringItem(cursor, usage, text.c_str());
  return true;
}

bool raiseWithElaboration(zuerr::Status* status, std::int32_t code, const zuerr::ErrorConstantSite& site,
                          const char* usage) noexcept {
  if (status == nullptr || !status->setCodeWithConstant(code, site)) return false;
  zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(kTranslatorName, status);
  addTypedItem(cursor, "elaboration", "usage", usage);
  return true;
}

bool raiseMemoryFull(zuerr::Status* status, const zuerr::ErrorConstantSite& site) noexcept {
  return status != nullptr && status->setCodeWithConstant(zuapalerr_memoryFull, site);
}

bool raiseWithComment(zuerr::Status* status, std::int32_t code, const zuerr::ErrorConstantSite& site,
                      const char* comment) noexcept {
  if (status == nullptr || !status->setCodeWithConstant(code, site)) return false;
  zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(kTranslatorName, status);
  addTypedItem(cursor, "comment", "comment", comment);
  return true;
}

}  // namespace zuslid
