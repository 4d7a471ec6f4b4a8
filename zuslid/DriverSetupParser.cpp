/*
 * Holds a table of tag/value entries for a DriverSetup string of the form "tag:value;tag:value",
 * and cuts a Language entry out of an IVI option string. addValidTag registers tags with empty
 * values. parseStrict or parseTags then fills them, and parseTags may also append new tags. Every
 * getter goes through lookupValue, which refuses to answer until a parse has succeeded, so the
 * call order is register tags, parse, then read. The option-string helpers share locateDriverSetup
 * and findLanguageEntry and never touch the table.
 */
#include "zuslid/DriverSetupParser.h"

#include <cstring>
#include <new>
#include <string_view>

#include "support/utf8/CompareCaseless.h"
#include "support/zuhtl/Allocator.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/SessionBehaviors.h"
#include "zuslid/SlidErrors.h"
#include "zuslid/parserStringUtils.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {
namespace {

constexpr std::string_view kDriverSetupKeyword = "DriverSetup";
constexpr std::string_view kLanguageKeyword = "Language";

// Compares the whole of both ranges caselessly as UTF-8, so "model" and "Model" name one entry in
// findEntry.
bool sameTag(const zuhtl::String& tag, std::string_view other) noexcept {
  return utf8_compareCaseless(tag.begin(), tag.end(), other.data(), other.data() + other.size()) == 0;
}

// Where the DriverSetup value lies in a trimmed option string.
struct DriverSetupSpan {
  bool found = false;
  std::size_t keyword = 0;  // position of "DriverSetup"; npos when the text is the value itself
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Example: in "Simulate=1, DriverSetup=Model:X" the keyword is at 12 and begin is just past the
// "=". The value ends at the first "," after it, so a DriverSetup value cannot itself hold ",".
// Text without any "=" is taken whole, with begin 0.
DriverSetupSpan locateDriverSetup(std::string_view options) noexcept {
  DriverSetupSpan span;
  if (options.empty()) return span;
  if (options.find('=') == std::string_view::npos) {
    // Callers also pass the DriverSetup attribute itself.
    span.found = true;
    span.keyword = std::string_view::npos;
    span.end = options.size();
    return span;
  }
  const std::size_t keyword = findCaseless(options, kDriverSetupKeyword);
  if (keyword == std::string_view::npos) return span;
  const std::size_t equals = options.find('=', keyword + kDriverSetupKeyword.size());
  if (equals == std::string_view::npos) return span;
  const std::size_t comma = options.find(',', equals + 1);
  span.found = true;
  span.keyword = keyword;
  span.begin = equals + 1;
  span.end = comma == std::string_view::npos ? options.size() : comma;
  return span;
}

// The "Language" entry of a trimmed DriverSetup value.
struct LanguageEntry {
  bool found = false;
  std::size_t position = 0;  // of the keyword
  std::string_view value;
  bool fillsDriverSetup = false;
};

// Only the first caseless occurrence of "Language" is examined; if it does not start an entry, the
// result is not found.
LanguageEntry findLanguageEntry(std::string_view setup) noexcept {
  LanguageEntry entry;
  const std::size_t p = findCaseless(setup, kLanguageKeyword);
  if (p == std::string_view::npos) return entry;
  if (p != 0) {
    // Only the start of an entry counts: nothing but blanks and ";" back to the previous ";".
    const std::size_t separator = setup.rfind(';', p - 1);
    if (separator == std::string_view::npos) return entry;
    for (std::size_t i = separator + 1; i < p; ++i) {
      if (setup[i] != ' ' && setup[i] != ';') return entry;
    }
  }
  std::size_t colon = p + kLanguageKeyword.size();
  while (colon < setup.size() && setup[colon] == ' ') ++colon;
  // "Language:" with nothing after the colon, or a keyword not followed by ":", counts as no
  // entry.
  if (colon >= setup.size() || setup[colon] != ':' || colon + 1 >= setup.size()) return entry;
  const std::size_t semicolon = setup.find(';', colon + 1);
  const std::size_t valueEnd = semicolon == std::string_view::npos ? setup.size() : semicolon;
  entry.found = true;
  entry.position = p;
  entry.value = trimWhitespace(setup.substr(colon + 1, valueEnd - colon - 1));
  // True when the entry, give or take one trailing ";", spans the whole value. For "Language:C;"
  // (size 11): valueEnd 10, p 0, and 10 - 0 + 1 = 11 >= 11. For "Model:X;Language:C": 18 - 8 + 1 =
  // 11 < 18.
  entry.fillsDriverSetup = valueEnd - p + 1 >= setup.size();
  return entry;
}

// bufferSize must be at least 1. Longer text is cut silently to bufferSize - 1 bytes plus a
// terminator.
void copyCut(const zuhtl::String& text, char* buffer, std::size_t bufferSize) noexcept {
  const std::size_t n = text.size() < bufferSize - 1 ? text.size() : bufferSize - 1;
  std::memcpy(buffer, text.c_str(), n);
  buffer[n] = '\0';
}

}  // namespace

// Linear scan that returns the first match. Tags stay unique because appendEntry is reached only
// after findEntry has found nothing.
DriverSetupEntry* DriverSetupParser::findEntry(std::string_view tag) noexcept {
  for (DriverSetupEntry& entry : table_) {
    if (sameTag(entry.tag, tag)) return &entry;
  }
  return nullptr;
}

// Reuses the non-const scan, which only reads the table.
const DriverSetupEntry* DriverSetupParser::findEntry(std::string_view tag) const noexcept {
  return const_cast<DriverSetupParser*>(this)->findEntry(tag);
}

// Both copies report into the same status, so one check after them covers either failure. A failed
// push_back is turned into the memory-full status rather than escaping as an exception.
bool DriverSetupParser::appendEntry(std::string_view tag, std::string_view value, zuerr::Status* status) {
  DriverSetupEntry entry;
  entry.tag.assignBuffer(tag.data(), tag.size(), status);
  entry.value.assignBuffer(value.data(), value.size(), status);
  if (status->code < 0) return false;
  try {
    table_.push_back(std::move(entry));
  } catch (const std::bad_alloc&) {
    zuhtl::err::raiseMemoryFull(status);
    return false;
  }
  return true;
}

// Duplicates are found caselessly after trimming, so " Model" and "model" cannot both be
// registered.
void DriverSetupParser::addValidTag(const char* name, zuerr::Status* status) {
  if (statusBlocks(status)) return;
  if (name == nullptr || name[0] == '\0') {
    raise(status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return;
  }
  const std::string_view tag = trimWhitespace(name);
  if (findEntry(tag) != nullptr) {
    raise(status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return;
  }
  appendEntry(tag, std::string_view(), status);
}

void DriverSetupParser::parseStrict(const char* text, zuerr::Status* status) {
  parseTags(text, true, status);
}

// On any failure parsed_ stays false, so lookupValue keeps refusing until a later parse succeeds.
// An empty or blank text counts as a successful parse with no values.
void DriverSetupParser::parseTags(const char* text, bool onlyValidTags, zuerr::Status* status) {
  if (statusBlocks(status)) return;
  const std::string_view setup = trimWhitespace(viewOf(text));
  if (setup.empty()) {
    parsed_ = true;
    return;
  }
  // A strict parse with no registered tags could accept nothing, so it is treated as a programming
  // error rather than a bad option.
  if (onlyValidTags && table_.empty()) {
    raise(status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return;
  }
  // Any "=" means a whole option string was passed instead of its DriverSetup value.
  if (setup.find('=') != std::string_view::npos) {
    raiseWithElaboration(status, ivierrors::ERR_BAD_OPTION_VALUE,
                         ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE), "kSidlSetupContainsEqual");
    return;
  }
  if (setup.find(':') == std::string_view::npos) {
    raiseWithElaboration(status, ivierrors::ERR_BAD_OPTION_VALUE,
                         ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE), "kSidlSetupNotParsed");
    return;
  }
  std::size_t cursor = 0;
  while (cursor < setup.size()) {
    std::string_view tag;
    std::string_view value;
    // A value may hold ":"; only ";" ends it. An empty entry between two ";" is not skipped:
    // it becomes part of the next tag.
    const bool haveTag = extractUntil(setup, cursor, ':', tag, status);
    const bool haveValue = haveTag && extractUntil(setup, cursor, ';', value, status);
    if (!haveTag || !haveValue) {
      raise(status, ivierrors::ERR_BAD_OPTION_VALUE, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE));
      return;
    }
    DriverSetupEntry* entry = findEntry(tag);
    // A registered tag may be filled once. Example: strict "Model:X;Model:Y" fills Model, then
    // refuses the second as kSidlRepeatedTag. An entry whose stored value is empty may be filled
    // again.
    if (entry != nullptr && !entry->value.empty()) {
      raiseWithUsage(status, ivierrors::ERR_BAD_OPTION_VALUE,
                     ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE), "kSidlRepeatedTag", tag);
      return;
    }
    if (entry != nullptr) {
      entry->value.assignBuffer(value.data(), value.size(), status);
    } else if (onlyValidTags) {
      raiseWithUsage(status, ivierrors::ERR_BAD_OPTION_VALUE,
                     ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE), "kSidlInvalidTag", tag);
      return;
    } else {
      appendEntry(tag, value, status);
    }
    if (status->code < 0) return;
  }
  parsed_ = true;
}

// The returned pointer refers to the entry stored in table_.
const zuhtl::String* DriverSetupParser::lookupValue(const char* tag, zuerr::Status* status) const {
  if (!parsed_) {
    raise(status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return nullptr;
  }
  const DriverSetupEntry* entry = findEntry(trimWhitespace(viewOf(tag)));
  if (entry == nullptr) {
    raise(status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return nullptr;
  }
  return &entry->value;
}

// Example with value "abc": a bufferSize of 3 returns 4, the size the caller must supply; a
// bufferSize of 4 copies "abc" with its terminator and returns 3. A missing or empty value returns
// 0 with found false.
std::int32_t DriverSetupParser::getString(const char* tag, char* buffer, std::int32_t bufferSize, bool& found,
                                          zuerr::Status* status) const {
  found = false;
  if (statusBlocks(status)) return 0;
  const zuhtl::String* value = lookupValue(tag, status);
  if (value == nullptr || value->empty()) return 0;
  found = true;
  // Values come from the caller's option string, whose length an int32 holds.
  const std::int32_t length = static_cast<std::int32_t>(value->size());
  if (buffer == nullptr || bufferSize <= length) return length + 1;
  std::memcpy(buffer, value->c_str(), value->size() + 1);
  return length;
}

namespace {

// The typed getters share this frame: clear the outputs, find the value, convert it, and
// replace a conversion failure by a report that names the value.
template <class T, class Convert>
void getConverted(const zuhtl::String* value, T& out, bool& found, zuerr::Status* status, const char* usage,
                  Convert convert) {
  // found stays false for an empty value, so a tag given as "Tag:" reads as absent.
  if (value == nullptr || value->empty()) return;
  found = true;
  out = convert(value->c_str(), status);
  if (status->code >= 0) return;
  // The status is emptied so that raiseWithUsage replaces the conversion's report instead of being
  // blocked by it.
  out = T();
  // The conversion's own raise holds the code; the caller is to see which value was refused.
  status->code = 0;
  status->setJson(nullptr);
  raiseWithUsage(status, ivierrors::ERR_BAD_OPTION_VALUE,
                 ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE), usage, value->c_str());
}

}  // namespace

// Outputs are reset before the status check, so they hold 0 and false even when the call is
// skipped.
void DriverSetupParser::getInt64(const char* tag, std::int64_t& value, bool& found,
                                 zuerr::Status* status) const {
  found = false;
  value = 0;
  if (statusBlocks(status)) return;
  getConverted(lookupValue(tag, status), value, found, status, "kSidlNotInteger", parseInt64);
}

void DriverSetupParser::getUInt64(const char* tag, std::uint64_t& value, bool& found,
                                  zuerr::Status* status) const {
  found = false;
  value = 0;
  if (statusBlocks(status)) return;
  getConverted(lookupValue(tag, status), value, found, status, "kSidlNotInteger", parseUInt64);
}

void DriverSetupParser::getInt32(const char* tag, std::int32_t& value, bool& found,
                                 zuerr::Status* status) const {
  found = false;
  value = 0;
  if (statusBlocks(status)) return;
  getConverted(lookupValue(tag, status), value, found, status, "kSidlNotInteger", parseInt32);
}

void DriverSetupParser::getUInt32(const char* tag, std::uint32_t& value, bool& found,
                                  zuerr::Status* status) const {
  found = false;
  value = 0;
  if (statusBlocks(status)) return;
  getConverted(lookupValue(tag, status), value, found, status, "kSidlNotInteger", parseUInt32);
}

void DriverSetupParser::getBoolean(const char* tag, bool& value, bool& found, zuerr::Status* status) const {
  found = false;
  value = false;
  if (statusBlocks(status)) return;
  getConverted(lookupValue(tag, status), value, found, status, "kSidlNotBoolean", parseBoolean);
}

void DriverSetupParser::getAutoCloseBehavior(const char* tag, std::int32_t& value, bool& found,
                                             zuerr::Status* status) const {
  // Unlike the numeric getters, the status is checked first, so a blocked call leaves value and
  // found as the caller had them.
  if (statusBlocks(status)) return;
  found = false;
  value = kAutoCloseSameProcess;
  const zuhtl::String* text = lookupValue(tag, status);
  if (text == nullptr || text->empty()) return;
  found = true;
  const std::string_view view(text->c_str(), text->size());
  if (equalsCaseless(view, "Never")) {
    value = kAutoCloseNever;
  } else if (equalsCaseless(view, "SameProcess")) {
    value = kAutoCloseSameProcess;
  } else if (equalsCaseless(view, "AnyProcess")) {
    value = kAutoCloseAnyProcess;
  } else {
    // An unrecognised word leaves found true and value at kAutoCloseSameProcess, alongside the
    // raised error.
    raiseWithUsage(status, ivierrors::ERR_BAD_OPTION_VALUE,
                   ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE),
                   "Invalid value for AutoCloseBehavior", view);
  }
}

void DriverSetupParser::getCoexistenceBehavior(const char* tag, std::int32_t& value, bool& found,
                                               zuerr::Status* status) const {
  if (statusBlocks(status)) return;
  found = false;
  value = kCoexistRespectAutoCloseBehavior;
  const zuhtl::String* text = lookupValue(tag, status);
  if (text == nullptr || text->empty()) return;
  found = true;
  const std::string_view view(text->c_str(), text->size());
  if (equalsCaseless(view, "RespectAutoCloseBehavior")) {
    value = kCoexistRespectAutoCloseBehavior;
  } else if (equalsCaseless(view, "AllowSessionOverlapSameProcess")) {
    value = kCoexistAllowSessionOverlapSameProcess;
  } else {
    raiseWithUsage(status, ivierrors::ERR_BAD_OPTION_VALUE,
                   ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_OPTION_VALUE),
                   "Invalid value for CoexistenceBehavior", view);
  }
}

// out is left untouched when no DriverSetup value is located. When the text has no "=", the whole
// trimmed text is copied.
void DriverSetupParser::extractDriverSetup(const char* optionString, zuhtl::String& out,
                                           zuerr::Status* status) const {
  if (statusBlocks(status)) return;
  const std::string_view options = trimWhitespace(viewOf(optionString));
  const DriverSetupSpan span = locateDriverSetup(options);
  if (!span.found) return;
  out.assignBuffer(options.data() + span.begin, span.end - span.begin, status);
}

void DriverSetupParser::parseOptionString(const char* optionString, zuhtl::String& language,
                                          zuhtl::String* remainingOptions, zuerr::Status* status) const {
  if (statusBlocks(status)) return;
  language.clear();
  if (optionString == nullptr) {
    if (remainingOptions != nullptr) remainingOptions->clear();
    return;
  }
  // Trimming happens before locating the value, so every position below is an offset into the
  // trimmed text.
  const std::string_view options = trimWhitespace(optionString);
  const DriverSetupSpan span = locateDriverSetup(options);
  std::string_view setup;
  if (span.found) setup = trimWhitespace(options.substr(span.begin, span.end - span.begin));
  const LanguageEntry entry = findLanguageEntry(setup);

  if (remainingOptions != nullptr) {
    std::size_t cutBegin = 0;
    std::size_t cutEnd = 0;
    // Example: "DriverSetup=Language:C, Simulate=1" cuts from 0 through the "," at 22, leaving "
    // Simulate=1". "Simulate=1, DriverSetup=Language:C" cuts from 12 to the end, leaving
    // "Simulate=1, ".
    if (entry.found && entry.fillsDriverSetup) {
      // Nothing else is left in the DriverSetup setting: it goes with its ",".
      cutBegin = span.keyword == std::string_view::npos ? 0 : span.keyword;
      const std::size_t comma = options.find(',', cutBegin);
      cutEnd = comma == std::string_view::npos ? options.size() : comma + 1;
    } else if (entry.found) {
      // The offset of setup within options converts the entry position into an options position.
      // Example: "DriverSetup=Model:X;Language:C;Trace:1" removes "Language:C;" and leaves
      // "DriverSetup=Model:X;Trace:1".
      cutBegin = static_cast<std::size_t>(setup.data() - options.data()) + entry.position;
      const std::size_t semicolon = options.find(';', cutBegin);
      // A ";" past span.end belongs to another option, so the cut stops at the end of the
      // DriverSetup value instead.
      cutEnd = semicolon != std::string_view::npos && semicolon < span.end ? semicolon + 1 : span.end;
    }
    // With no Language entry both cut points are 0, so the whole trimmed string is kept. Building
    // into a local and swapping leaves remainingOptions unchanged if an append fails.
    zuhtl::String remaining;
    remaining.assignBuffer(options.data(), cutBegin, status);
    remaining.append(options.data() + cutEnd, options.data() + options.size(), status);
    if (status->code < 0) return;
    remainingOptions->swap(remaining);
  }
  language.assignBuffer(entry.value.data(), entry.value.size(), status);
}

// The caller's buffers must hold at least kLanguageBufferSize and kRemainingOptionsBufferSize
// bytes; longer results are cut without any report.
void DriverSetupParser::parseOptionStringToBuffers(const char* optionString, char* language,
                                                   char* remainingOptions, zuerr::Status* status) const {
  if (statusBlocks(status)) return;
  zuhtl::String languageText;
  zuhtl::String remainingText;
  parseOptionString(optionString, languageText, remainingOptions != nullptr ? &remainingText : nullptr,
                    status);
  if (status->code < 0) return;
  if (language != nullptr) copyCut(languageText, language, kLanguageBufferSize);
  if (remainingOptions != nullptr) copyCut(remainingText, remainingOptions, kRemainingOptionsBufferSize);
}

}  // namespace zuslid
