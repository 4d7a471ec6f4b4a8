#pragma once

#include <cstdint>
#include <string_view>

#include "support/zuerr/Status.h"

namespace zuerr {
struct JsonCursor;
}

// The raise pattern of this library: take the code at the caller's site and, only when it was
// taken, name the translator "mxlator_wavex" and add the items that explain it.
namespace zuslid {

// Whether the status is missing or already holds an error: every operation then does nothing.
inline bool statusBlocks(const zuerr::Status* status) noexcept {
  return status == nullptr || status->code < 0;
}

// Appends the item {"type":type,key:text} at the cursor.
void addTypedItem(zuerr::JsonCursor& cursor, const char* type, const char* key, const char* text) noexcept;

// The code with the translator and no item.
bool raise(zuerr::Status* status, std::int32_t code, const zuerr::ErrorConstantSite& site) noexcept;

// The code with the translator and {"type":"usage","usage":usage,"value":value,"value_type":"string"};
// an empty value adds no item.
bool raiseWithUsage(zuerr::Status* status, std::int32_t code, const zuerr::ErrorConstantSite& site,
                    const char* usage, std::string_view value) noexcept;

// The code with the translator and {"type":"elaboration","usage":usage}.
bool raiseWithElaboration(zuerr::Status* status, std::int32_t code, const zuerr::ErrorConstantSite& site,
                          const char* usage) noexcept;

// -52000 with its site and no translator: a full memory needs no explanation.
bool raiseMemoryFull(zuerr::Status* status, const zuerr::ErrorConstantSite& site) noexcept;

// The code with the translator and {"type":"comment","comment":comment}.
bool raiseWithComment(zuerr::Status* status, std::int32_t code, const zuerr::ErrorConstantSite& site,
                      const char* comment) noexcept;

}  // namespace zuslid
