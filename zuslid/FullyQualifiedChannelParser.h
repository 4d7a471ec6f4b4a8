#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "zuslid/ChannelParser.h"
#include "zuslid/FullyQualifiedChannelParserInterface.h"
#include "zuslid/iRepCapInfo.h"

namespace zuslid {

struct ChannelParserDevice {
  zuhtl::String name;
  const iRepCapInfo* info;  // not owned
  std::unique_ptr<ChannelParser> parser;
};

struct ChannelSelection {
  std::uint64_t device;   // position in the parser's devices
  std::uint32_t channel;  // zero-based channel index
};

class FullyQualifiedChannelParser final : public FullyQualifiedChannelParserInterface {
 public:
  // Knows one device of that name ("" allowed) whose channels info names; info is not owned
  // and must outlive the parser. Out of memory: -52000, and the parser knows no device.
  FullyQualifiedChannelParser(const char* deviceName, const iRepCapInfo* info, zuerr::Status* status);

  void parse(const char* list, bool allWhenEmpty, zuerr::Status* status) override;
  void getDeviceNames(zuhtl::Vector<zuhtl::String>& names, zuerr::Status* status) const override;
  void getChannelNames(const char* device, zuhtl::Vector<zuhtl::String>& names,
                       zuerr::Status* status) const override;
  void getChannelNamesAsList(const char* device, zuhtl::String& list, zuerr::Status* status) const override;
  void getQualifiedChannelNames(zuhtl::Vector<zuhtl::String>& names, zuerr::Status* status) const override;
  void getQualifiedChannelNamesAsList(zuhtl::String& list, zuerr::Status* status) const override;
  void getChannelIndices(const char* device, zuhtl::Vector<std::uint32_t>& indices,
                         zuerr::Status* status) const override;

  const std::vector<ChannelSelection>& selection() const noexcept { return selection_; }

 private:
  // Position of the device of that name; npos when unknown.
  std::size_t findDevice(std::string_view name) const noexcept;
  // findDevice, raising 0xBFFA917F for an unknown name.
  std::size_t requireDevice(const char* name, zuerr::Status* status) const;
  void selectAll(zuerr::Status* status);
  // One element: [device "/"] channels, without its ",".
  void parseElement(std::string_view element, zuerr::Status* status);
  void appendQualifiedName(const ChannelSelection& entry, zuhtl::String& out, zuerr::Status* status) const;

  std::vector<ChannelParserDevice> devices_;
  std::vector<ChannelSelection> selection_;
  std::vector<std::vector<std::uint8_t>> seen_;
};

}  // namespace zuslid
