#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"
#include "zuslid/iRepCapInfo.h"

namespace zuslid {

// Resolves one comma-separated list of repeated-capability names and ranges ("0,2", "0-3",
// "3:1", blanks around items) into indices through the device's iRepCapInfo.
class ChannelParser {
 public:
  // info is not owned and must outlive the parser; null behaves as a device without names.
  explicit ChannelParser(const iRepCapInfo* info) noexcept : info_(info) {}
  virtual ~ChannelParser() = default;
  ChannelParser(const ChannelParser&) = delete;
  ChannelParser& operator=(const ChannelParser&) = delete;

  // Fills indices() in list order; a range adds every index between its ends, descending when
  // the second is smaller. A null list gives no index. Failures, with the failing item's text
  // in errorToken(): 0xBFFA0054 malformed item, 0xBFFA0020 unknown name, 0xBFFA003E index
  // listed twice, 0xBFFA0056 out of memory.
  void parse(const char* list, zuerr::Status* status);
  // As parse, for the text [list, list + length), which need not be terminated.
  void parse(const char* list, std::size_t length, zuerr::Status* status);

  const std::vector<std::uint32_t>& indices() const noexcept { return indices_; }
  const zuhtl::String& errorToken() const noexcept { return errorToken_; }

 private:
  const iRepCapInfo* info_;
  std::vector<std::uint32_t> indices_;
  zuhtl::String errorToken_;
};

}  // namespace zuslid
