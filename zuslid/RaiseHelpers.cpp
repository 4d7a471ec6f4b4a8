#include "zuslid/RaiseHelpers.h"

#include "support/jsonz/jsonz.h"
#include "support/zuerr/ElaborationItems.h"
#include "support/zuhtl/BasicString.h"
#include "support/zuxlator/json1.h"
#include "zuslid/SlidErrors.h"

namespace zuslid {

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
  zuhtl::String text(value.data(), value.size(), &scratch);
  if (scratch.code == 0) zuerr::addElaborationStringItem(cursor, usage, text.c_str());
  return true;
}

bool raiseWithElaboration(zuerr::Status* status, std::int32_t code, const zuerr::ErrorConstantSite& site,
                          const char* usage) noexcept {
  if (status == nullptr || !status->setCodeWithConstant(code, site)) return false;
  zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(kTranslatorName, status);
  char* item = jsonz_beginObject(cursor.cursor, nullptr, &cursor.grower);
  item = jsonz_addString(item, "type", "elaboration", &cursor.grower);
  item = jsonz_addString(item, "usage", usage, &cursor.grower);
  cursor.cursor = jsonz_endObject(item);
  return true;
}

bool raiseMemoryFull(zuerr::Status* status, const zuerr::ErrorConstantSite& site) noexcept {
  return status != nullptr && status->setCodeWithConstant(zuapalerr_memoryFull, site);
}

bool raiseWithComment(zuerr::Status* status, std::int32_t code, const zuerr::ErrorConstantSite& site,
                      const char* comment) noexcept {
  if (status == nullptr || !status->setCodeWithConstant(code, site)) return false;
  zuerr::JsonCursor cursor = zuxlator::json1::addTranslatorInfo(kTranslatorName, status);
  char* item = jsonz_beginObject(cursor.cursor, nullptr, &cursor.grower);
  item = jsonz_addString(item, "type", "comment", &cursor.grower);
  item = jsonz_addString(item, "comment", comment, &cursor.grower);
  cursor.cursor = jsonz_endObject(item);
  return true;
}

}  // namespace zuslid
