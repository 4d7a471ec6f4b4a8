/*
 * Trims, qualifies, case-folds and splits terminal names for route settings. normaliseTerminalName
 * and terminalKey feed parseDestinationList, and route settings key their sources and destinations
 * with them.
 */
#include "rocout/TerminalNames.h"

#include "support/utf8/CompareCaseless.h"
#include "support/utf8/Utf8Decode.h"
#include "zusdo/strings/Trim.h"

namespace rocout {

namespace {

std::string trimmed(std::string text) {
  zusdo::trimRight(text);
  zusdo::trimLeft(text);
  return text;
}

}  // namespace

// With device "mix", " out1 " becomes "/mix/out1" and "/mix/out1" stays as it is; "/ab" has only 3
// bytes, so it becomes "/mix//ab".
std::string normaliseTerminalName(const std::string& deviceName, const std::string& name) {
  std::string terminal = trimmed(name);
  if (terminal.empty()) return terminal;
  if (terminal.size() > 3 && terminal[0] == '/' && terminal.find('/', 1) != std::string::npos)
    return terminal;
  return "/" + deviceName + "/" + terminal;
}

// The lead byte's high bits give the length and each further byte carries six bits: U+00E9 gives
// 0xC0|(0xE9>>6)=0xC3, then 0x80|0x29=0xA9.
void appendUtf8(std::string& text, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    text += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    text += static_cast<char>(0xC0 | (codePoint >> 6));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    text += static_cast<char>(0xE0 | (codePoint >> 12));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | ((codePoint >> 18) & 0x07));
    text += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// One code point can fold to up to three, hence the array; count says how many are used. The loop
// ends only because decodeUtf8CodePoint moves cursor forward.
std::string terminalKey(const std::string& qualifiedName) {
  std::string key;
  key.reserve(qualifiedName.size());
  const char* cursor = qualifiedName.data();
  const char* const end = cursor + qualifiedName.size();
  while (cursor != end) {
    std::uint32_t folded[3];
    const int count = utf8_foldCase(decodeUtf8CodePoint(cursor, end), folded);
    for (int i = 0; i < count; ++i) appendUtf8(key, folded[i]);
  }
  return key;
}

// With device "d", "a, B,,a" gives "/d/a" -> "/d/a" and "/d/b" -> "/d/B": the empty entry is
// dropped and emplace keeps the first "a". A trailing comma moves begin to the end, so no blank
// entry follows it.
std::map<std::string, std::string> parseDestinationList(const std::string& deviceName,
                                                        const std::string& list) {
  std::map<std::string, std::string> destinations;
  std::string::size_type begin = 0;
  while (begin < list.size()) {
    std::string::size_type comma = list.find(',', begin);
    if (comma == std::string::npos) comma = list.size();
    const std::string qualified = normaliseTerminalName(deviceName, list.substr(begin, comma - begin));
    if (!qualified.empty()) destinations.emplace(terminalKey(qualified), qualified);
    begin = comma + 1;
  }
  return destinations;
}

}  // namespace rocout
