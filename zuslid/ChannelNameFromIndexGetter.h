#pragma once

#include <cstdint>

#include "support/zuerr/Status.h"
#include "support/zuhtl/BasicString.h"
#include "zuslid/GetChannelNameAdapter.h"

namespace zuslid {

// Names of the session's channels by index.
class ChannelNameFromIndexGetterInterface {
 public:
  // The name of the one-based channel index into out; a failing channel-name call is raised
  // as its own code, an answer of no name as -52003. Nothing when the status holds an error.
  virtual void getNameByIndex(std::uint32_t index, zuhtl::String& out, zuerr::Status* status) = 0;
  virtual ~ChannelNameFromIndexGetterInterface() = default;
};

class ChannelNameFromIndexGetter final : public ChannelNameFromIndexGetterInterface {
 public:
  // adapter is not owned and must outlive the getter.
  ChannelNameFromIndexGetter(GetChannelNameAdapterInterface* adapter, std::uint32_t vi) noexcept
      : adapter_(adapter), vi_(vi) {}
  ChannelNameFromIndexGetter(const ChannelNameFromIndexGetter&) = delete;
  ChannelNameFromIndexGetter& operator=(const ChannelNameFromIndexGetter&) = delete;

  void getNameByIndex(std::uint32_t index, zuhtl::String& out, zuerr::Status* status) override;

 private:
  GetChannelNameAdapterInterface* adapter_;
  std::uint32_t vi_;
};

// The names of the zero-based indices of an index list ("0-3,7", see parseIndexList), joined
// with ","; out is cleared first. The first failure ends the work, keeping the names before it.
void getChannelNameFromString(const char* indexList, ChannelNameFromIndexGetterInterface& getter,
                              zuhtl::String& out, zuerr::Status* status);

}  // namespace zuslid
