/*
 * Helpers that split, trim and classify device-qualified names feed the retargeter, which pairs
 * stored device names with importing ones without regard to case and rewrites either a list of one
 * device's channels or each routing terminal in a comma list. AttributeValueRetargeterMap hands
 * out the retargeter registered for an attribute id, or its null retargeter, which returns values
 * unchanged. RetargetingMaps takes nothing from its constructor's arguments, so its maps stay
 * empty and getDeviceNamePairs leaves the caller's lists untouched.
 */
#include "impexp/Retargeting.h"

#include <algorithm>
#include <cstring>

#include "support/utf8/CompareCaseless.h"

namespace impexp {

namespace {

constexpr const char* kWhiteSpace = "\t\n\v\f\r ";

int compareCaseless(const std::string& a, const std::string& b) noexcept {
  return utf8_compareCaseless(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

std::string trim(const std::string& text) { return trimRight(trimLeft(text)); }

std::string join(const std::vector<std::string>& pieces) {
  std::string result;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) result += ',';
    result += pieces[i];
  }
  return result;
}

}  // namespace

bool CaselessLess::operator()(const std::string& a, const std::string& b) const noexcept {
  return compareCaseless(a, b) < 0;
}

std::vector<std::string> splitList(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t begin = 0;
  // The "<=" lets the piece after the last comma be taken. "a,,b" gives "a" and "b"; "" gives no
  // pieces, because end equals begin.
  while (begin <= text.size()) {
    std::size_t end = text.find(',', begin);
    if (end == std::string::npos) end = text.size();
    if (end > begin) pieces.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return pieces;
}

std::string trimLeft(std::string text) {
  // An all-white-space text has no such position (npos); clamping it to the size erases the whole
  // text.
  text.erase(0, std::min(text.find_first_not_of(kWhiteSpace), text.size()));
  return text;
}

std::string trimRight(std::string text) {
  const std::size_t last = text.find_last_not_of(kWhiteSpace);
  // npos here means the text is empty or all white space, so everything from 0 is erased.
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

bool isFullyQualifiedChannel(const std::string& text) { return std::count(text.begin(), text.end(), '/') == 1; }

bool isSingleDeviceChannelList(const std::string& text) {
  const std::vector<std::string> pieces = splitList(text);
  if (pieces.empty()) return false;
  const std::string device = pieces.front().substr(0, pieces.front().find('/'));
  for (const std::string& piece : pieces) {
    if (!isFullyQualifiedChannel(piece) || compareCaseless(piece.substr(0, piece.find('/')), device) != 0) {
      return false;
    }
  }
  return true;
}

std::string getDeviceName(const std::string& text) {
  const std::string t = trim(text);
  const std::size_t slash = t.find('/');
  return slash == std::string::npos ? std::string() : t.substr(0, slash);
}

int classifyTerminal(const std::string& text) {
  const std::string t = trim(text);
  // "/Dev1/PFI0" has its second slash at 5 and no third, giving 1; "/Dev1/Engine0/x" gives 2,
  // because the six characters after the second slash are "Engine".
  if (t.size() <= 3 || t[0] != '/') return 0;
  const std::size_t second = t.find('/', 1);
  if (second == std::string::npos) return 0;
  if (t.find('/', second + 1) == std::string::npos) return 1;
  return compareCaseless(t.substr(second + 1, 6), "Engine") == 0 ? 2 : 1;
}

std::string FullyQualifiedAttributeValueRetargeter::retarget(const std::vector<std::string>& storedNames,
                                                             const std::vector<std::string>& importingNames,
                                                             const std::string& /*channel*/,
                                                             const std::string& value) const {
  // A document may name more devices than the importing session has: only the common length
  // is paired.
  std::map<std::string, std::string, CaselessLess> names;
  const std::size_t pairs = std::min(storedNames.size(), importingNames.size());
  // Under the caseless order, a repeated stored name keeps its first partner.
  for (std::size_t i = 0; i < pairs; ++i) names.emplace(storedNames[i], importingNames[i]);

  std::vector<std::string> pieces = splitList(value);
  // With Dev1 paired to Dev2, "Dev1/0,Dev1/1" becomes "Dev2/0,Dev2/1". Each piece's first
  // device-length characters are replaced, since all pieces name the same device.
  if (acceptsChannelLists_ && isSingleDeviceChannelList(value)) {
    const std::string device = getDeviceName(pieces.front());
    const auto found = names.find(device);
    // An unpaired device gives back the value as it came, empty pieces included.
    if (found == names.end()) return value;
    const std::size_t deviceLength = device.size();
    for (std::string& piece : pieces) piece.replace(0, std::min(deviceLength, piece.size()), found->second);
    return join(pieces);
  }

  for (std::string& piece : pieces) {
    // Pieces that are not terminals are rejoined as they are, untrimmed.
    if (classifyTerminal(piece) == 0) continue;
    const std::string t = trim(piece);
    const std::size_t second = t.find('/', 1);
    if (classifyTerminal(t) == 2) {
      // "/Dev1/Engine0/..." may be paired as a whole "Dev1/Engine0".
      const std::size_t third = t.find('/', second + 1);
      // A class-2 terminal always has a third slash. For "/Dev1/Engine0/x", third is 13 and the
      // key is "Dev1/Engine0".
      const std::string key = t.substr(1, third - 1);
      const auto engine = names.find(key);
      if (engine != names.end()) {
        // A piece that gets rewritten is rebuilt from its trimmed text, so only rewritten pieces
        // lose their surrounding white space.
        piece = t;
        piece.replace(1, key.size(), engine->second);
        continue;
      }
    }
    // This is reached for class-1 terminals and for engine terminals whose "device/engine" key has
    // no pair, which then fall back to the device name alone.
    const std::string key = t.substr(1, second - 1);
    const auto device = names.find(key);
    if (device != names.end()) {
      piece = t;
      piece.replace(1, key.size(), device->second);
    }
  }
  // splitList drops empty pieces, so "a,,b" comes back as "a,b".
  return join(pieces);
}

void AttributeValueRetargeterMap::addValueRetargeter(std::uint32_t id,
                                                     std::shared_ptr<const StringRetargeter> retargeter) {
  retargeters_.emplace(id, std::move(retargeter));
}

const StringRetargeter& AttributeValueRetargeterMap::getValueRetargeter(std::uint32_t id) const {
  const auto found = retargeters_.find(id);
  // A registered empty pointer also yields the null retargeter. The returned reference lives as
  // long as this map does.
  if (found == retargeters_.end() || !found->second) return null_;
  return *found->second;
}

RetargetingMaps::RetargetingMaps(const std::string& /*storedChannels*/, const std::string& /*importingChannels*/,
                                 const std::vector<std::string>& /*storedAliases*/,
                                 const std::vector<std::string>& /*importingAliases*/) {}

void RetargetingMaps::getDeviceNamePairs(std::vector<std::string>& stored, std::vector<std::string>& importing) const {
  // With no pairs, the caller's lists, such as alias lists, stay as given.
  if (deviceMap_.empty()) return;
  stored.clear();
  importing.clear();
  for (const auto& pair : deviceMap_) {
    stored.push_back(pair.first);
    importing.push_back(pair.second);
  }
}

}  // namespace impexp
