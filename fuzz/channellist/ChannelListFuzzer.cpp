// Feeds arbitrary channel lists to the channel parsers of a device named "Dev1" with eight
// channels, and checks that a successful parse selects valid channels at most once each.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "zuslid/ChannelParser.h"
#include "zuslid/FullyQualifiedChannelParser.h"

namespace {

// Aborting turns a failed expectation into a crash that the fuzzer records with the input that
// caused it.
void check(bool condition) {
  if (!condition) std::abort();
}

// Gives the parsers eight named channels; a name maps to its position in kNames, and an index maps
// back to that name.
class EightChannels : public zuslid::iRepCapInfo {
 public:
  // Linear search over all eight names, compared without case, so "ch4" gives 4 and an unknown
  // name gives -1.
  std::int32_t getIndex(const char* name) const override {
    for (std::int32_t i = 0; i < kCount; ++i) {
      if (sameCaseless(name, kNames[i])) return i;
    }
    return -1;
  }
  // An index of eight or more gets an empty name instead of reading past kNames.
  const char* getName(std::uint32_t index) const override { return index < kCount ? kNames[index] : ""; }
  const char* getRepCapName() const override { return "Channel"; }
  std::int32_t getCount() const override { return kCount; }

 private:
  static constexpr std::int32_t kCount = 8;
  // Besides plain digits, the names carry letters, an underscore and punctuation, so the parsers
  // meet channel names that are not numbers.
  static constexpr const char* kNames[kCount] = {"0", "1", "2", "3", "CH4", "ch_5", "A!6", "7"};

  static bool sameCaseless(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
      if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
        return false;
    }
    // Equal only when both strings ended together; "CH" against "CH4" stops with *b at '4' and
    // returns false.
    return *a == *b;
  }
};

}  // namespace

// The same text goes to the plain channel parser and to the device-qualified parser, and then
// through each of the qualified parser's queries.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the select-all flag, so that the rest is the list as a user wrote it.
  const bool allWhenEmpty = (data[0] & 1) != 0;
  // The list can hold NUL bytes, but c_str() ends it at the first one for both parsers.
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const EightChannels info;

  zuslid::ChannelParser single(&info);
  zuerr::Status singleStatus;
  single.parse(text.c_str(), &singleStatus);
  // Indices are only checked after a successful parse; each one must be below eight and appear at
  // most once.
  if (singleStatus.code == 0) {
    bool seen[8] = {};
    for (std::uint32_t index : single.indices()) {
      check(index < 8 && !seen[index]);
      seen[index] = true;
    }
  }

  zuerr::Status status;
  // Building the parser for "Dev1" with this channel info must always succeed.
  zuslid::FullyQualifiedChannelParser parser("Dev1", &info, &status);
  check(status.code == 0);
  parser.parse(text.c_str(), allWhenEmpty, &status);
  bool seen[8] = {};
  // The selection is checked whatever the parse status was, so even a failed parse must leave only
  // device 0 and distinct channels below eight.
  for (const zuslid::ChannelSelection& entry : parser.selection()) {
    check(entry.device == 0 && entry.channel < 8 && !seen[entry.channel]);
    seen[entry.channel] = true;
  }

  zuerr::Status query;
  zuhtl::Vector<zuhtl::String> names;
  parser.getQualifiedChannelNames(names, &query);
  // There must be one qualified name for every selected channel.
  check(query.code == 0 && names.size() == parser.selection().size());
  zuhtl::Vector<std::uint32_t> indices;
  // The device name is given in other letter cases here and below, and the check requires the
  // lookup to succeed all the same.
  parser.getChannelIndices("dev1", indices, &query);
  check(query.code == 0 && indices.size() == parser.selection().size());
  zuhtl::String list;
  parser.getChannelNamesAsList("DEV1", list, &query);
  parser.getDeviceNames(names, &query);
  check(query.code == 0);
  return 0;
}
