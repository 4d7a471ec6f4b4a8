/*
 * Renders an error status and its elaboration as text, one section group per nesting level.
 * translateErrStatusToFormattedText picks the translator named by the elaboration, or
 * kDefaultXlatorName, asks the session for its static description and, except for the default
 * translator, its json1 dynamic document, then lays out static, dynamic and debug sections with
 * the given separators. The document's "dynamic" and "debug" arrays go through
 * formatDynamicReportItems, which styles each item by its "type" from an ItemFormat table. Each
 * level's text passes through the NestedFormatter before it is appended, and "nested_error"
 * objects are then formatted recursively one level deeper. translateErrStatusToRawText supplies
 * plain separators, item formats and an indenting formatter.
 */
#include "support/zuxlator/json1Format.h"

#include <cstring>

#include "support/jsonz/jsonz.h"
#include "support/zuapal/zuapalerr.h"
#include "support/zuxlator/ElaborationWriter.h"
#include "support/zuxlator/Session.h"
#include "support/zuxlator/xlator.h"

namespace zuxlator {
namespace json1 {
namespace {

// Format name passed to every translator's getDynamicDesc.
constexpr const char* kFormat = "json1";
// Nested levels always get static, dynamic and nested sections, whatever the caller's flags asked
// for; debug carries over only when the caller asked for it.
constexpr std::uint32_t kNestedFlags = kFlagStatic | kFlagDynamic | kFlagNested;
constexpr std::uint32_t kNestedFlagsWithDebug = kNestedFlags | kFlagDebug;

// A null status counts as failed, so each function here stops at once when given no error record.
bool failed(const zuerr::Status* status) noexcept { return status == nullptr || status->code < 0; }

bool isLineBreak(char c) noexcept { return c == '\r' || c == '\n'; }

// A null piece appends nothing, which lets an ItemFormat or SectionSeparators leave any part
// unset.
void appendText(zuhtl::String& text, const char* piece, zuerr::Status* error) noexcept {
  if (piece != nullptr) text.append(piece, piece + std::strlen(piece), error);
}

// Appends a string body as written in JSON, its escapes decoded.
void appendUnescaped(zuhtl::String& text, const char* body, std::size_t length,
                     zuerr::Status* error) noexcept {
  // JSON escapes never decode to more bytes than they occupy, so length bytes suffice. The zero
  // fill makes the decoded text end at its first NUL, which is where a stopped decoding leaves
  // off.
  if (length == 0) return;
  zuhtl::String decoded;
  decoded.resize(length, '\0', error);
  if (failed(error)) return;
  // An invalid escape ends the decoding; what was decoded before it stays.
  jsonz_unescapeString(body, length, decoded.data());
  const char* begin = decoded.c_str();
  text.append(begin, begin + std::strlen(begin), error);
}

// Only CR and LF at the two ends are removed and inner line breaks stay, e.g. "\n\nabc\r\n"
// becomes "abc".
void trimLineBreaks(zuhtl::String& text) noexcept {
  std::size_t end = text.length();
  while (end > 0 && isLineBreak(text[end - 1])) --end;
  text.erase(end);
  std::size_t start = 0;
  while (start < text.length() && isLineBreak(text[start])) ++start;
  text.erase(0, start);
}

// The table ends with an entry whose typeName is null; when no name matches, the loop stops there
// and returns that entry, so it acts as the style for unknown types.
const ItemFormat& formatOf(const ItemFormat* formats, const char* type, std::size_t length) noexcept {
  const ItemFormat* format = formats;
  for (; format->typeName != nullptr; ++format) {
    if (std::strlen(format->typeName) == length && std::memcmp(format->typeName, type, length) == 0) break;
  }
  return *format;
}

// The elaboration is written only if setCodeWithConstant returns true; the array text, value text
// and value type are each added only when given.
void raiseInvalidItem(zuerr::Status* error, const char* debug, const char* arrayText, const char* valueText,
                      std::int32_t valueType, bool withValueType) noexcept {
  if (!error->setCodeWithConstant(zuapalerr_invalidParameter,
                                  ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_invalidParameter))) {
    return;
  }
  ElaborationWriter writer(error);
  writer.beginObject("zuxlator_debug").add("formatDynamicReportItems", debug);
  if (arrayText != nullptr) writer.add("json1DynamicObjectBegin", arrayText);
  if (valueText != nullptr) writer.add("value", valueText);
  if (withValueType) writer.add("value type", valueType);
  writer.endObject();
}

// One element of a value: a string, decoded; anything else is an error.
void appendValueElement(zuhtl::String& text, const ItemFormat& format, const char* element,
                        zuerr::Status* error) noexcept {
  // Only string elements are accepted; any other kind raises invalid-parameter with that kind, and
  // formatDynamicReportItems then keeps none of the section.
  appendText(text, format.elementPrefix, error);
  jsonz_ParseResult value{};
  jsonz_parseValue(element, &value);
  if (value.kind != jsonz_kindString) {
    raiseInvalidItem(error, "json1 dynamic object invalid. value can only be string", nullptr, nullptr,
                     value.kind, true);
    return;
  }
  appendUnescaped(text, value.position, value.length, error);
  appendText(text, format.elementSuffix, error);
}

void raiseNestedType(zuerr::Status* error, const char* debug, const char* elaboration, const char* typeKey,
                     std::int32_t kind) noexcept {
  if (error->setCodeWithConstant(zuapalerr_invalidParameter,
                                 ZUERR_CONSTANT_SITE_IN(kComponent, zuapalerr_invalidParameter))) {
    ElaborationWriter(error)
        .beginObject("zuxlator_debug")
        .add("translateErrStatusToFormattedText", debug)
        .add("json", elaboration)
        .add(typeKey, kind)
        .endObject();
  }
}

// Formats the nested error whose object text starts at begin and ends before end.
void formatNested(Session* session, const SectionSeparators& separators, const ItemFormat* itemFormats,
                  NestedFormatter& formatter, int level, const char* begin, const char* end,
                  std::uint32_t language, std::uint32_t flags, zuhtl::String* text,
                  zuerr::Status* error) noexcept {
  // The nested object is copied into a string of its own, and the copy is passed on as the nested
  // elaboration; a missing "code" member gives 0.
  zuhtl::String nested;
  nested.append(begin, end, error);
  if (failed(error)) return;
  const std::int32_t code = jsonz_getInt(jsonz_findMember(nested.c_str(), "code"), 0);
  translateErrStatusToFormattedText(session, separators, itemFormats, formatter, level, code, nested.c_str(),
                                    language, flags, text, error);
}

}  // namespace

// Each array element must be an object. Its "type" picks the format, and an item
// {"type":"t","key":"k","value":["a","b"]} is written as itemPrefix, keyPrefix k keySuffix,
// valuePrefix, elementPrefix a elementSuffix, elementSeparator, elementPrefix b elementSuffix,
// valueSuffix, itemSuffix. An empty or missing key and a missing value drop their parts.
void formatDynamicReportItems(const ItemFormat* itemFormats, const char* array, zuhtl::String* text,
                              zuerr::Status* error) noexcept {
  if (failed(error) || itemFormats == nullptr || array == nullptr || text == nullptr) return;
  zuhtl::String items;
  for (const char* element = jsonz_firstElement(array); element != nullptr;) {
    jsonz_ParseResult item{};
    const char* afterItem = jsonz_parseValue(element, &item);
    if (afterItem == nullptr || item.kind != jsonz_kindObject) {
      raiseInvalidItem(error, "json1 dynamic object invalid. each array item must be an object", array,
                       nullptr, 0, false);
      return;
    }
    std::size_t typeLength = 0;
    const char* type = jsonz_getString(jsonz_findMember(element, "type"), "", &typeLength);
    const ItemFormat& format = formatOf(itemFormats, type, typeLength);
    appendText(items, format.itemPrefix, error);

    std::size_t keyLength = 0;
    const char* key = jsonz_getString(jsonz_findMember(element, "key"), "", &keyLength);
    if (keyLength != 0) {
      appendText(items, format.keyPrefix, error);
      appendUnescaped(items, key, keyLength, error);
      appendText(items, format.keySuffix, error);
    }

    if (const char* valueText = jsonz_findMember(element, "value")) {
      jsonz_ParseResult value{};
      // A value the parser rejects aborts the whole array. An array value is written element by
      // element with separators between; any other value is written as a single element, which
      // must then be a string.
      if (jsonz_parseValue(valueText, &value) == nullptr || value.kind == jsonz_kindError) {
        raiseInvalidItem(error, "json1 dynamic object invalid. something's wrong with value item", array,
                         valueText, 0, false);
        return;
      }
      appendText(items, format.valuePrefix, error);
      if (value.kind == jsonz_kindArray) {
        bool first = true;
        for (const char* e = jsonz_firstElement(valueText); e != nullptr;) {
          if (!first) appendText(items, format.elementSeparator, error);
          first = false;
          appendValueElement(items, format, e, error);
          jsonz_ParseResult skipped{};
          // The element is parsed again only to find where it ends; iteration stops if it cannot
          // be parsed.
          const char* afterElement = jsonz_parseValue(e, &skipped);
          e = afterElement != nullptr ? jsonz_nextElement(afterElement) : nullptr;
        }
      } else {
        appendValueElement(items, format, valueText, error);
      }
      appendText(items, format.valueSuffix, error);
    }
    appendText(items, format.itemSuffix, error);
    element = jsonz_nextElement(afterItem);
  }
  // A section with a malformed item shows nothing at all.
  if (!failed(error)) text->append(items.begin(), items.end(), error);
}

// kFlagStatic requests the static description; kFlagDynamic or kFlagDebug fetches the dynamic
// document, which is never requested from the default translator. Both results come from
// zuxlator_defaultAlloc and are released through it with size 0 once this level's text is built.
void translateErrStatusToFormattedText(Session* session, const SectionSeparators& separators,
                                       const ItemFormat* itemFormats, NestedFormatter& formatter, int level,
                                       std::int32_t code, const char* elaboration, std::uint32_t language,
                                       std::uint32_t flags, zuhtl::String* text,
                                       zuerr::Status* error) noexcept {
  if (failed(error) || text == nullptr || itemFormats == nullptr) return;

  zuhtl::String name;
  std::size_t nameLength = 0;
  // An elaboration without a non-empty "translator" string falls back to kDefaultXlatorName.
  const char* nameBody = elaboration != nullptr ? jsonz_getString(jsonz_findMember(elaboration, "translator"),
                                                                  nullptr, &nameLength)
                                                : nullptr;
  if (nameBody != nullptr && nameLength != 0) {
    name.assignBuffer(nameBody, nameLength, error);
  } else {
    name.assign(kDefaultXlatorName, error);
  }
  if (failed(error)) return;
  // Lengths are compared as well, because name was assigned with an explicit length and strcmp
  // stops at the first NUL.
  const bool isDefault =
      std::strcmp(name.c_str(), kDefaultXlatorName) == 0 && name.length() == std::strlen(kDefaultXlatorName);

  char* staticText = nullptr;
  if ((flags & kFlagStatic) != 0) {
    staticText =
        zuxlator_getStaticDesc(session, code, name.c_str(), language, zuxlator_defaultAlloc, nullptr, error);
  }
  char* document = nullptr;
  if ((flags & (kFlagDynamic | kFlagDebug)) != 0 && !isDefault) {
    document = zuxlator_getDynamicDesc(session, elaboration, language, kFormat, zuxlator_defaultAlloc,
                                       nullptr, error);
  }

  zuhtl::String level_text;
  if (staticText != nullptr) {
    appendText(level_text, separators.staticPrefix, error);
    appendText(level_text, staticText, error);
    appendText(level_text, separators.staticSuffix, error);
  }
  // A document without a "dynamic" member still gets the dynamic prefix and suffix; the debug
  // section below works the same way.
  if ((flags & kFlagDynamic) != 0 && document != nullptr) {
    appendText(level_text, separators.dynamicPrefix, error);
    if (const char* items = jsonz_findMember(document, "dynamic")) {
      formatDynamicReportItems(itemFormats, items, &level_text, error);
    }
    appendText(level_text, separators.dynamicSuffix, error);
  }
  if ((flags & kFlagDebug) != 0 && document != nullptr) {
    appendText(level_text, separators.debugPrefix, error);
    if (const char* items = jsonz_findMember(document, "debug")) {
      formatDynamicReportItems(itemFormats, items, &level_text, error);
    }
    appendText(level_text, separators.debugSuffix, error);
  }
  // The formatter may rewrite the level text in place, e.g. trim and indent it, before the text is
  // appended to the output.
  formatter.formatLevel(level, level_text, error);
  text->append(level_text.begin(), level_text.end(), error);
  // Size 0 frees; a null pointer is accepted, since free ignores null.
  zuxlator_defaultAlloc(document, 0, nullptr, error);
  zuxlator_defaultAlloc(staticText, 0, nullptr, error);

  // Recursion stops on an error, without kFlagNested, without an elaboration, or once level
  // reaches kMaxNestedLevel, so kMaxNestedLevel is the deepest level formatted.
  if (failed(error) || (flags & kFlagNested) == 0 || elaboration == nullptr || level >= kMaxNestedLevel)
    return;
  const std::uint32_t nestedFlags = (flags & kFlagDebug) != 0 ? kNestedFlagsWithDebug : kNestedFlags;
  const char* nestedText = jsonz_findMember(elaboration, "nested_error");
  jsonz_ParseResult nested{};
  const char* afterNested = nestedText != nullptr ? jsonz_parseValue(nestedText, &nested) : nullptr;
  if (afterNested == nullptr) return;
  // nested_error may be one object or an array of objects; any other kind, or an array element
  // that is not an object, raises invalid-parameter. Elements already formatted stay in text when
  // a later element fails.
  if (nested.kind == jsonz_kindObject) {
    formatNested(session, separators, itemFormats, formatter, level + 1, nested.position, afterNested,
                 language, nestedFlags, text, error);
  } else if (nested.kind == jsonz_kindArray) {
    for (const char* element = jsonz_firstElement(nestedText); element != nullptr && !failed(error);) {
      jsonz_ParseResult item{};
      const char* afterItem = jsonz_parseValue(element, &item);
      if (afterItem == nullptr || item.kind != jsonz_kindObject) {
        raiseNestedType(error, "nested_error contains invalid json type on one of the element", elaboration,
                        "invalid json_type", item.kind);
        return;
      }
      formatNested(session, separators, itemFormats, formatter, level + 1, item.position, afterItem, language,
                   nestedFlags, text, error);
      element = jsonz_nextElement(afterItem);
    }
  } else {
    raiseNestedType(error, "nested_error contains invalid json type", elaboration, "jsonz_type", nested.kind);
  }
}

void translateErrStatusToRawText(Session* session, const zuerr::Status& status, std::uint32_t language,
                                 std::uint32_t flags, zuhtl::String* text, zuerr::Status* error) noexcept {
  // Code 0 means no error, so nothing is written.
  if (status.code == 0 || failed(error) || text == nullptr) return;

  // Each level ends in an empty line; nested levels are indented three spaces per level.
  class RawTextFormatter final : public NestedFormatter {
   public:
    // Line breaks at the ends are trimmed, then level × 3 spaces go before the first line and
    // after each newline; at level 2, "a\nb" becomes "      a\n      b\n\n".
    void formatLevel(int level, zuhtl::String& levelText, zuerr::Status* error) override {
      trimLineBreaks(levelText);
      if (level > 0) {
        zuhtl::String indented;
        indented.appendFill(static_cast<std::size_t>(level) * 3, ' ', error);
        for (std::size_t i = 0; i < levelText.length(); ++i) {
          const char c = levelText[i];
          indented.append(&c, &c + 1, error);
          if (c == '\n') indented.appendFill(static_cast<std::size_t>(level) * 3, ' ', error);
        }
        if (failed(error)) return;
        // The indented text replaces the level text only when every append succeeded.
        levelText.swap(indented);
      }
      static const char kLevelEnd[] = "\n\n";
      levelText.append(kLevelEnd, kLevelEnd + 2, error);
    }
  };

  // The item table has two entries: "elaboration" items get no decoration at all, and the
  // terminating null-named entry styles every other type.
  static const SectionSeparators kSeparators = {nullptr, "\n", nullptr, "\n", nullptr, nullptr};
  static const ItemFormat kItemFormats[] = {
      {"elaboration", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
      {nullptr, "\n", nullptr, nullptr, ": ", nullptr, nullptr, nullptr, nullptr, ", "},
  };
  RawTextFormatter formatter;
  translateErrStatusToFormattedText(session, kSeparators, kItemFormats, formatter, 0, status.code,
                                    status.text, language, flags, text, error);
  // Trims line breaks from both ends of the whole output, including the blank line that ends the
  // last level.
  trimLineBreaks(*text);
}

}  // namespace json1
}  // namespace zuxlator
