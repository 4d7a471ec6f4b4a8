/*
 * Turns what a zuerr::Status raised into plain strings that tests can compare, and provides an
 * iRepCapInfo whose channel names are a fixed list.
 */
#include "SlidTestSupport.h"

#include <cctype>

#include "support/jsonz/jsonz.h"

namespace zuslid_test {
namespace {

// Returns the raw JSON text from position up to where the parser stopped. A null position or a
// parse failure gives "".
std::string valueText(const char* position) {
  if (position == nullptr) return std::string();
  jsonz_ParseResult result{};
  const char* end = jsonz_parseValue(position, &result);
  if (end == nullptr) return std::string();
  return std::string(position, end);
}

std::string stringValue(const char* position) {
  if (position == nullptr) return std::string();
  std::size_t length = 0;
  // The body and its length come from jsonz_getString with "" as the default.
  const char* body = jsonz_getString(position, "", &length);
  return std::string(body, length);
}

}  // namespace

// jsonz_findMember returns null for an absent member, which the helpers turn into "". ordered_data
// is looked up only inside translator_info.
Raised raisedOf(const zuerr::Status& status) {
  const char* root = status.jsonText();
  Raised raised{status.code, stringValue(jsonz_findMember(root, "error_constant")),
                stringValue(jsonz_findMember(root, "translator")), std::string()};
  const char* info = jsonz_findMember(root, "translator_info");
  if (info != nullptr) raised.orderedData = valueText(jsonz_findMember(info, "ordered_data"));
  return raised;
}

std::string rootMember(const zuerr::Status& status, const char* key) {
  return valueText(jsonz_findMember(status.jsonText(), key));
}

// usageItem("x", "y") gives [{"type":"usage","usage":"x","value":"y","value_type":"string"}].
std::string usageItem(const char* usage, const std::string& value) {
  return std::string("[{\"type\":\"usage\",\"usage\":\"") + usage + "\",\"value\":\"" + value +
         "\",\"value_type\":\"string\"}]";
}

std::vector<std::string> toStrings(const zuhtl::Vector<zuhtl::String>& names) {
  std::vector<std::string> out;
  for (const zuhtl::String& name : names) out.emplace_back(name.c_str(), name.size());
  return out;
}

std::vector<std::uint32_t> toIndices(const zuhtl::Vector<std::uint32_t>& indices) {
  return std::vector<std::uint32_t>(indices.begin(), indices.end());
}

FakeRepCapInfo FakeRepCapInfo::numbered(int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back(std::to_string(i));
  return FakeRepCapInfo(names);
}

// forced_ == -2 means no forced index. Names compare byte by byte through tolower, with an
// unsigned char cast because tolower of a negative char is undefined. "ch0" finds "CH0", the first
// match wins, and no match gives -1.
std::int32_t FakeRepCapInfo::getIndex(const char* name) const {
  if (forced_ != -2) return forced_;
  const std::string wanted(name);
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const std::string& known = names_[i];
    bool same = known.size() == wanted.size();
    for (std::size_t k = 0; same && k < known.size(); ++k) {
      same = std::tolower(static_cast<unsigned char>(known[k])) ==
             std::tolower(static_cast<unsigned char>(wanted[k]));
    }
    if (same) return static_cast<std::int32_t>(i);
  }
  return -1;
}

const char* FakeRepCapInfo::getName(std::uint32_t index) const {
  // An index out of range gives "" rather than a null pointer.
  return index < names_.size() ? names_[index].c_str() : "";
}

}  // namespace zuslid_test
