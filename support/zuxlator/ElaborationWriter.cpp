/*
 * Wraps the jsonz builders so a raise site can chain members into the root object of a status
 * record; each call replaces the cursor with what jsonz returns.
 */
#include "support/zuxlator/ElaborationWriter.h"

#include <cstring>

#include "support/zuerr/Status.h"

namespace zuxlator {

// A null status leaves the cursor null from the start.
ElaborationWriter::ElaborationWriter(zuerr::Status* status) noexcept
    : grower_{zuerr::statusGrowCallback, status},
      cursor_(status != nullptr ? status->rootCursor(2) : nullptr) {}

ElaborationWriter& ElaborationWriter::beginObject(const char* key) noexcept {
  cursor_ = jsonz_beginObject(cursor_, key, &grower_);
  return *this;
}

ElaborationWriter& ElaborationWriter::endObject() noexcept {
  cursor_ = jsonz_endObject(cursor_);
  return *this;
}

ElaborationWriter& ElaborationWriter::add(const char* key, const char* value) noexcept {
  cursor_ = jsonz_addString(cursor_, key, value, &grower_);
  return *this;
}

ElaborationWriter& ElaborationWriter::add(const char* key, std::int32_t value) noexcept {
  cursor_ = jsonz_addInt(cursor_, key, value, &grower_);
  return *this;
}

ElaborationWriter& ElaborationWriter::addErrno(int error) noexcept {
  beginObject("internal_error").add("api", "errno").add("code", error);
  char buffer[256];
  // The buffer starts empty so that, should the text come back in it unwritten, the empty check
  // skips the "string" member.
  buffer[0] = '\0';
  // The GNU form returns the text, which need not be in the buffer.
  const char* text = strerror_r(error, buffer, sizeof buffer);
  if (text != nullptr && text[0] != '\0') add("string", text);
  return endObject();
}

}  // namespace zuxlator
