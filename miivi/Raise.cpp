/*
 * Builds the status of a Raise: the constructor sets the code and, only when the code is taken,
 * opens a translator-info cursor through which each adder appends an item. Every adder does
 * nothing on a status that was not taken. raise moves the status into a zuerr::Exception and
 * throws it either way.
 */
#include "miivi/Raise.h"

#include <cinttypes>
#include <cstdio>

#include "support/zuerr/ElaborationItems.h"
#include "support/zuxlator/json1.h"

namespace miivi {

Raise::Raise(std::int32_t code, const zuerr::ErrorConstantSite& site) noexcept
    : taken_(status_.setCodeWithConstant(code, site)), cursor_{nullptr, {nullptr, nullptr}} {
  if (taken_) cursor_ = zuxlator::json1::addTranslatorInfo(kTranslatorName, &status_);
}

Raise& Raise::string(const char* usage, const std::string& value) noexcept {
  // The item ends at the first NUL of the value, as every C text of an elaboration does.
  if (taken_) zuerr::addElaborationStringItem(cursor_, usage, value.c_str());
  return *this;
}

Raise& Raise::uint32(const char* usage, std::uint32_t value) noexcept {
  if (taken_) zuerr::addElaborationUInt32Item(cursor_, usage, value);
  return *this;
}

Raise& Raise::int32(const char* usage, std::int32_t value) noexcept {
  if (taken_) zuerr::addElaborationInt32Item(cursor_, usage, value);
  return *this;
}

Raise& Raise::uint64(const char* usage, std::uint64_t value) noexcept {
  if (!taken_) return *this;
  char text[100];
  // The decimal form always fits the buffer: 18446744073709551615 has 20 digits.
  std::snprintf(text, sizeof text, "%" PRIu64, value);
  zuerr::appendUsageItem(cursor_, usage, [&text](char* p, const zuerr::JsonGrower* g) {
    p = jsonz_addString(p, "value", text, g);
    return jsonz_addString(p, "value_type", "uint64_t", g);
  });
  return *this;
}

Raise& Raise::comment(const char* text) noexcept {
  if (!taken_) return *this;
  char* item = jsonz_beginObject(cursor_.cursor, nullptr, &cursor_.grower);
  item = jsonz_addString(item, "type", "comment", &cursor_.grower);
  item = jsonz_addString(item, "comment", text, &cursor_.grower);
  cursor_.cursor = jsonz_endObject(item);
  return *this;
}

void Raise::raise() {
  zuerr::Exception exception;
  exception.status.moveFrom(status_);
  throw exception;
}

}  // namespace miivi
