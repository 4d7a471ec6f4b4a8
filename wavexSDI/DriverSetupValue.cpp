/*
 * Looks up one tag's value in the session's DriverSetup text: the text is read from the engine in
 * two calls (length, then contents) and scanned for the first entry that starts with the tag.
 */
#include "wavexSDI/DriverSetupValue.h"

#include <cctype>
#include <cstring>

#include "support/iviengine/IviEngine.h"
#include "support/zuhtl/BasicString.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexSDI/utilities/DriverErrors.h"

namespace wavexsdi {

namespace {

using wavexcommon::kAttrDriverSetup;

bool isBlank(char c) noexcept { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Whether position p of the text starts an entry: the text's start, or only blanks back to a ";".
bool startsEntry(const char* text, const char* p) noexcept {
  while (p > text && isBlank(p[-1])) --p;
  return p == text || p[-1] == ';';
}

}  // namespace

zuivi::ViStatus getDriverSetupValue(zuivi::ViSession vi, const char* tag, zuivi::ViInt32 size,
                                    char* buffer) noexcept {
  if (buffer != nullptr && size > 0) buffer[0] = '\0';
  // The buffer is emptied first, so every early return and every "not found" leaves an empty
  // string; a size of 1 leaves room only for the terminator.
  if (tag == nullptr || *tag == '\0' || size <= 1 || buffer == nullptr) return 0;

  const zuivi::ViStatus needed = zuivi::Ivi_GetAttributeViString(vi, "", kAttrDriverSetup, 0, 0, nullptr);
  if (needed < 0) {
    zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, needed, 0, nullptr);
    return needed;
  }
  zuerr::Status memory;
  zuhtl::String text;
  // At least one byte is allocated so text.data() is valid even when the engine reports a length
  // of 0.
  text.resize(needed > 0 ? static_cast<std::size_t>(needed) : 1, '\0', &memory);
  if (memory.code < 0) {
    zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, kErrorOutOfMemory, 0, nullptr);
    return kErrorOutOfMemory;
  }
  const zuivi::ViStatus read = zuivi::Ivi_GetAttributeViString(
      vi, "", kAttrDriverSetup, 0, static_cast<zuivi::ViInt32>(text.size()), text.data());
  // A warning is recorded as error information but does not stop the scan; it becomes the return
  // value.
  if (read != 0) {
    zuivi::Ivi_SetErrorInfo(vi, zuivi::kViFalse, read, 0, nullptr);
    if (read < 0) return read;
  }

  const char* setup = text.c_str();
  const std::size_t tagLength = std::strlen(tag);
  // Each search resumes one character after the previous hit. For tag "Model" in "AccModel:X;
  // Model : Y ;", the hit inside "AccModel" is rejected by startsEntry, and the second hit yields
  // "Y" after the blanks are skipped and trimmed.
  for (const char* found = std::strstr(setup, tag); found != nullptr; found = std::strstr(found + 1, tag)) {
    if (!startsEntry(setup, found)) continue;
    const char* p = found + tagLength;
    while (isBlank(*p)) ++p;
    if (*p != ':') continue;
    ++p;
    while (isBlank(*p)) ++p;
    // An entry with an empty value is passed over, and the search continues with later entries.
    if (*p == '\0' || *p == ';') continue;
    const char* end = std::strchr(p, ';');
    if (end == nullptr) end = p + std::strlen(p);
    while (end > p && isBlank(end[-1])) --end;
    std::size_t length = static_cast<std::size_t>(end - p);
    // Longer values are cut to size - 1 characters so the terminator always fits.
    if (length > static_cast<std::size_t>(size - 1)) length = static_cast<std::size_t>(size - 1);
    std::memcpy(buffer, p, length);
    buffer[length] = '\0';
    if (std::strcmp(tag, "ParentResource") == 0) {
      for (char* c = buffer; *c != '\0'; ++c) {
        if (*c == '|') *c = ',';
      }
    }
    // The first matching entry wins; later duplicates are ignored.
    break;
  }
  return read;
}

}  // namespace wavexsdi
