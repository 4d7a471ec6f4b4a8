/*
 * Turns device-qualified channel lists into a selection of (device position, channel index) pairs
 * and answers queries by walking that selection in order. The constructor registers a single
 * device with its name-info object and its own ChannelParser. parse clears the selection and the
 * per-device marks, sizes one byte of marks per channel from each device's name count, splits the
 * list at commas, and hands each element to parseElement. parseElement finds the device, lets that
 * device's ChannelParser expand the channel text into indices, and uses the marks to refuse a
 * channel selected twice. The getters read the selection and look names up through each device's
 * info; errors go through raiseWithUsage with the offending text as the item.
 */
#include "zuslid/FullyQualifiedChannelParser.h"

#include <new>
#include <utility>

#include "support/utf8/CompareCaseless.h"
#include "support/zuhtl/Allocator.h"
#include "zuslid/CharacterClasses.h"
#include "zuslid/RaiseHelpers.h"
#include "zuslid/SlidErrors.h"
#include "zuslid/utilities/Text.h"

namespace zuslid {
namespace {

// The view is built from the stored size, not from a scan for a NUL.
std::string_view viewOf(const zuhtl::String& text) noexcept {
  return std::string_view(text.c_str(), text.size());
}

// Only trailing blanks are cut; parse already skips the blanks after each comma, so " Dev1 /0"
// resolves device "Dev1". A text of only blanks becomes empty.
std::string_view trimTrailingBlanks(std::string_view text) noexcept {
  std::size_t end = text.size();
  while (end > 0 && isListBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

// "[device/]channel" as a user would write it back, for error reports.
bool qualifiedText(bool withDevice, std::string_view device, std::string_view channel, zuhtl::String& out,
                   zuerr::Status* status) {
  // out is cleared first so the reported text never carries an earlier name. The result is false
  // when any append failed, and callers then skip the raise and keep the append's error.
  out.clear();
  if (withDevice) {
    out.append(device.data(), device.data() + device.size(), status);
    out.appendFill(1, '/', status);
  }
  out.append(channel.data(), channel.data() + channel.size(), status);
  return status->code >= 0;
}

// Every report of the list parse names the channel text it refers to; a text of "" names
// nothing, and a code of 0 reports nothing.
void raiseChannelError(std::int32_t statusCode, std::string_view text, zuerr::Status* status) {
  raiseWithUsage(status, statusCode, ZUERR_CONSTANT_SITE(statusCode), kUsageTypeChannelName, text);
}

// Appends to whatever list already holds; callers clear it. For example, {"0","1","2"} becomes
// "0,1,2".
void joinNames(const zuhtl::Vector<zuhtl::String>& names, zuhtl::String& list, zuerr::Status* status) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i != 0) list.appendFill(1, ',', status);
    list.append(names[i].begin(), names[i].end(), status);
  }
}

// Appends a string to the list by moving it in; false after -52000.
bool appendName(zuhtl::Vector<zuhtl::String>& names, zuhtl::String& name, zuerr::Status* status) {
  // growBy adds one slot at the end, and swap hands name's buffer to that slot instead of copying
  // it.
  names.growBy(names.size(), 1, status);
  if (status->code < 0) return false;
  names[names.size() - 1].swap(name);
  return true;
}

}  // namespace

// An already failing status leaves the parser with no device. If the name cannot be assigned, the
// device is never pushed. A bad_alloc from make_unique or push_back becomes -52000.
FullyQualifiedChannelParser::FullyQualifiedChannelParser(const char* deviceName, const iRepCapInfo* info,
                                                         zuerr::Status* status) {
  if (statusBlocks(status)) return;
  try {
    ChannelParserDevice device{zuhtl::String(), info, std::make_unique<ChannelParser>(info)};
    device.name.assign(deviceName, status);
    if (status->code < 0) return;
    devices_.push_back(std::move(device));
  } catch (const std::bad_alloc&) {
    zuhtl::err::raiseMemoryFull(status);
  }
}

// This is a linear, caseless search in which the first match wins. npos can serve as "unknown"
// because no position reaches it.
std::size_t FullyQualifiedChannelParser::findDevice(std::string_view name) const noexcept {
  for (std::size_t i = 0; i < devices_.size(); ++i) {
    const zuhtl::String& known = devices_[i].name;
    if (utf8_compareCaseless(known.begin(), known.end(), name.data(), name.data() + name.size()) == 0)
      return i;
  }
  return std::string_view::npos;
}

// After raising, npos is still returned, so callers only have to test the position.
std::size_t FullyQualifiedChannelParser::requireDevice(const char* name, zuerr::Status* status) const {
  const std::size_t device = findDevice(viewOf(name));
  if (device == std::string_view::npos) {
    raiseWithUsage(status, zumxl::kErrorDeviceEntryNotFound,
                   ZUERR_CONSTANT_SITE(zumxl::kErrorDeviceEntryNotFound), kUsageTypeDevice, viewOf(name));
  }
  return device;
}

// Selection and marks are cleared before anything else, so after a failed parse only this call's
// accepted entries remain. A null or empty list leaves the marks empty, which is harmless because
// selectAll does not use them.
void FullyQualifiedChannelParser::parse(const char* list, bool allWhenEmpty, zuerr::Status* status) {
  if (statusBlocks(status)) return;
  selection_.clear();
  seen_.clear();
  try {
    if (list == nullptr || list[0] == '\0') {
      if (allWhenEmpty) selectAll(status);
      return;
    }
    for (const ChannelParserDevice& device : devices_) {
      // A missing info or a count of zero or less gives a device no marks, so any index parsed for
      // it is later reported as an unknown name.
      const std::int32_t count = device.info != nullptr ? device.info->getCount() : -1;
      seen_.emplace_back(count > 0 ? static_cast<std::size_t>(count) : 0, 0);
    }
    const std::string_view text(list);
    std::size_t pos = skipListBlanks(text, 0);
    // The loop stops at the first error. For example, "Dev1/0-1, Dev1/3" gives the elements
    // "Dev1/0-1" and "Dev1/3"; the blank after the comma is skipped, but trailing blanks stay in
    // the element.
    while (pos < text.size() && status->code >= 0) {
      const std::size_t comma = text.find(',', pos);
      const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
      parseElement(text.substr(pos, end - pos), status);
      pos = comma == std::string_view::npos ? text.size() : skipListBlanks(text, comma + 1);
    }
  } catch (const std::bad_alloc&) {
    zuhtl::err::raiseMemoryFull(status);
  }
}

// Entries are ordered device first, then channels 0 to count-1. A device with no info or with a
// count of zero or less adds nothing, and no marks are set.
void FullyQualifiedChannelParser::selectAll(zuerr::Status*) {
  for (std::size_t device = 0; device < devices_.size(); ++device) {
    const iRepCapInfo* info = devices_[device].info;
    const std::int32_t count = info != nullptr ? info->getCount() : -1;
    for (std::int32_t channel = 0; channel < count; ++channel) {
      selection_.push_back(ChannelSelection{device, static_cast<std::uint32_t>(channel)});
    }
  }
}

void FullyQualifiedChannelParser::parseElement(std::string_view element, zuerr::Status* status) {
  // Only the first "/" splits the element; any later "/" is left in the channel text for the
  // ChannelParser.
  const std::size_t slash = element.find('/');
  const bool withDevice = slash != std::string_view::npos;
  std::string_view deviceName;
  std::size_t device = 0;
  if (withDevice) {
    deviceName = trimTrailingBlanks(element.substr(0, slash));
    if (deviceName.empty()) {
      raiseChannelError(ivierrors::ERR_BAD_CHANNEL_NAME, element, status);
      return;
    }
    device = findDevice(deviceName);
    if (device == std::string_view::npos) {
      raiseWithUsage(status, zumxl::kErrorDeviceEntryNotFound,
                     ZUERR_CONSTANT_SITE(zumxl::kErrorDeviceEntryNotFound), kUsageTypeDevice, deviceName);
      return;
    }
  } else if (devices_.size() != 1) {
    raiseChannelError(ivierrors::ERR_UNKNOWN_CHANNEL_NAME, element, status);
    return;
  }
  const std::string_view channels = withDevice ? element.substr(slash + 1) : element;
  if (channels.empty()) {
    // An empty element (",," in the list) has no text to show, and so no item.
    raiseChannelError(ivierrors::ERR_BAD_CHANNEL_NAME, element, status);
    return;
  }

  // The device's parser gets its own status, so that its code can be raised again with a qualified
  // text. For example, a bad token "7" in "Dev1/7" is reported as "Dev1/7".
  ChannelParser& parser = *devices_[device].parser;
  zuerr::Status parserStatus;
  parser.parse(channels.data(), channels.size(), &parserStatus);
  zuhtl::String text;
  if (parserStatus.code != 0) {
    if (qualifiedText(withDevice, deviceName, viewOf(parser.errorToken()), text, status)) {
      raiseChannelError(parserStatus.code, viewOf(text), status);
    }
    // A positive code is reported the same way, but the indices are still taken; only a negative
    // code ends the element.
    if (parserStatus.code < 0) return;
  }

  std::vector<std::uint8_t>& seen = seen_[device];
  const iRepCapInfo* info = devices_[device].info;
  // Indices are marked and appended one by one. On an error, the channels accepted earlier in the
  // same element stay selected.
  for (std::uint32_t channel : parser.indices()) {
    if (channel >= seen.size()) {
      // The device's name count changed since the marks were made.
      raiseChannelError(ivierrors::ERR_UNKNOWN_CHANNEL_NAME, channels, status);
      return;
    }
    // A repeat across elements is caught here. For example, "0-2,1": channel 1 was marked by the
    // first element, so the second element raises the duplicate error with channel 1's name.
    if (seen[channel] != 0) {
      if (qualifiedText(withDevice, deviceName, viewOf(info->getName(channel)), text, status)) {
        raiseChannelError(ivierrors::ERR_DUPLICATE_CHANNEL_STRING, viewOf(text), status);
      }
      return;
    }
    seen[channel] = 1;
    selection_.push_back(ChannelSelection{device, channel});
  }
}

void FullyQualifiedChannelParser::getDeviceNames(zuhtl::Vector<zuhtl::String>& names,
                                                 zuerr::Status* status) const {
  if (statusBlocks(status)) return;
  // The output is replaced by an empty vector before any work, including when the device later
  // proves unknown.
  names = zuhtl::Vector<zuhtl::String>();
  for (std::size_t device = 0; device < devices_.size(); ++device) {
    // Devices are few; order of first appearance is the order of their first selection entry.
    std::size_t first = 0;
    while (first < selection_.size() && selection_[first].device != device) ++first;
    if (first == selection_.size()) continue;
    zuhtl::String name;
    name.copyConstruct(devices_[device].name, status);
    if (status->code < 0 || !appendName(names, name, status)) return;
  }
}

void FullyQualifiedChannelParser::getChannelNames(const char* device, zuhtl::Vector<zuhtl::String>& names,
                                                  zuerr::Status* status) const {
  if (statusBlocks(status)) return;
  names = zuhtl::Vector<zuhtl::String>();
  const std::size_t wanted = requireDevice(device, status);
  if (wanted == std::string_view::npos) return;
  // Only devices that have info can own selection entries, because a null info yields no marks and
  // no selectAll entries. So getName is always reached through a non-null info.
  for (const ChannelSelection& entry : selection_) {
    if (entry.device != wanted) continue;
    zuhtl::String name;
    name.assign(devices_[wanted].info->getName(entry.channel), status);
    if (status->code < 0 || !appendName(names, name, status)) return;
  }
}

void FullyQualifiedChannelParser::getChannelNamesAsList(const char* device, zuhtl::String& list,
                                                        zuerr::Status* status) const {
  if (statusBlocks(status)) return;
  list.clear();
  zuhtl::Vector<zuhtl::String> names;
  getChannelNames(device, names, status);
  joinNames(names, list, status);
}

// Device name, "/" and channel name are appended to out without clearing it, so both the vector
// and the list getters can reuse this. For example, device "Dev1" with channel name "ch2" gives
// "Dev1/ch2".
void FullyQualifiedChannelParser::appendQualifiedName(const ChannelSelection& entry, zuhtl::String& out,
                                                      zuerr::Status* status) const {
  const ChannelParserDevice& device = devices_[entry.device];
  const std::string_view channel = viewOf(device.info->getName(entry.channel));
  out.append(device.name.begin(), device.name.end(), status);
  out.appendFill(1, '/', status);
  out.append(channel.data(), channel.data() + channel.size(), status);
}

void FullyQualifiedChannelParser::getQualifiedChannelNames(zuhtl::Vector<zuhtl::String>& names,
                                                           zuerr::Status* status) const {
  if (statusBlocks(status)) return;
  names = zuhtl::Vector<zuhtl::String>();
  for (const ChannelSelection& entry : selection_) {
    zuhtl::String name;
    appendQualifiedName(entry, name, status);
    if (status->code < 0 || !appendName(names, name, status)) return;
  }
}

// Names are appended straight into list, with "," before every entry after the first, without
// building a string for each name.
void FullyQualifiedChannelParser::getQualifiedChannelNamesAsList(zuhtl::String& list,
                                                                 zuerr::Status* status) const {
  if (statusBlocks(status)) return;
  list.clear();
  for (std::size_t i = 0; i < selection_.size(); ++i) {
    if (i != 0) list.appendFill(1, ',', status);
    appendQualifiedName(selection_[i], list, status);
  }
}

void FullyQualifiedChannelParser::getChannelIndices(const char* device, zuhtl::Vector<std::uint32_t>& indices,
                                                    zuerr::Status* status) const {
  if (statusBlocks(status)) return;
  indices = zuhtl::Vector<std::uint32_t>();
  const std::size_t wanted = requireDevice(device, status);
  if (wanted == std::string_view::npos) return;
  for (const ChannelSelection& entry : selection_) {
    if (entry.device == wanted)
      indices.insertRange(indices.size(), &entry.channel, &entry.channel + 1, status);
  }
}

}  // namespace zuslid
