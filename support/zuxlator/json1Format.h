// The "json1" layout of a translated status: the static description of the code, the
// dynamic description of the ordered items, optional debug information, and the same again,
// indented, for every nested error.
//
// A translator's dynamic description document in format "json1" is
// {"dynamic":[item,...],"debug":[item,...]}, each item {"type":...,"key":...,"value":...}
// with a string value or an array of strings; "key" and "value" are optional.
#ifndef ZUXLATOR_JSON1FORMAT_H
#define ZUXLATOR_JSON1FORMAT_H

#include <cstdint>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"

namespace zuxlator {

struct Session;

namespace json1 {

// Frames of the three sections of one level; a null text writes nothing.
struct SectionSeparators {
  const char* staticPrefix;
  const char* staticSuffix;
  const char* dynamicPrefix;
  const char* dynamicSuffix;
  const char* debugPrefix;
  const char* debugSuffix;
};

// How items of one type are written; a null text writes nothing. An array of formats ends
// with the entry whose typeName is null, which applies to every type not named before it.
struct ItemFormat {
  const char* typeName;
  const char* itemPrefix;
  const char* itemSuffix;
  const char* keyPrefix;
  const char* keySuffix;
  const char* valuePrefix;
  const char* valueSuffix;
  const char* elementPrefix;
  const char* elementSuffix;
  const char* elementSeparator;
};

// Finishes the text of one level before it is appended to the message.
class NestedFormatter {
 public:
  virtual ~NestedFormatter() = default;
  // Changes the level's text in place; level 0 is the status itself, 1 its nested errors...
  virtual void formatLevel(int level, zuhtl::String& text, zuerr::Status* error) = 0;
};

// Nested errors deeper than this are left out of the message. Elaborations can come from
// outside callers, and every level costs a copy of its text and a frame of recursion.
constexpr int kMaxNestedLevel = 16;

// The raw-text layout of a whole status, nested errors included, appended to text; the
// message then loses its leading and trailing line breaks. Nothing when the code is 0 or
// error already holds an error.
void translateErrStatusToRawText(Session* session, const zuerr::Status& status, std::uint32_t language,
                                 std::uint32_t flags, zuhtl::String* text, zuerr::Status* error) noexcept;

// One level (code and elaboration, which may be null) and, when flags ask for them, its nested
// errors at level + 1 and below, appended to text. -52005 when "nested_error" is neither an
// object nor an array of objects. The translator failures of the session are reported as
// they come.
void translateErrStatusToFormattedText(Session* session, const SectionSeparators& separators,
                                       const ItemFormat* itemFormats, NestedFormatter& formatter, int level,
                                       std::int32_t code, const char* elaboration, std::uint32_t language,
                                       std::uint32_t flags, zuhtl::String* text,
                                       zuerr::Status* error) noexcept;

// Formats the items of one "dynamic" or "debug" array and appends them to text, or nothing at
// all when an item is malformed (-52005: an item that is no object, a value that cannot be
// read or is not a string). An empty object in place of the array has no items.
void formatDynamicReportItems(const ItemFormat* itemFormats, const char* array, zuhtl::String* text,
                              zuerr::Status* error) noexcept;

}  // namespace json1
}  // namespace zuxlator

#endif
