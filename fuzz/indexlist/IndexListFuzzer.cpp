// Feeds arbitrary index lists to the index-list reader and to the channel-name lookup built
// on it, and checks that no list can exceed the entry cap or name an index beyond int32.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zuslid/ChannelNameFromIndexGetter.h"
#include "zuslid/GetChannelNameAdapter.h"
#include "zuslid/parseIndicesString.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// Four channels "CH1" to "CH4"; any other one-based index is refused as the driver does.
std::int32_t fourChannels(std::uint32_t, std::int32_t index, std::int32_t bufferSize, char* buffer) {
  check(index >= 1);
  if (index > 4) return static_cast<std::int32_t>(0xBFFA0051);
  const char name[4] = {'C', 'H', static_cast<char>('0' + index), '\0'};
  if (bufferSize == 0) return 4;
  check(bufferSize >= 4 && buffer != nullptr);
  std::memcpy(buffer, name, sizeof name);
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  zuerr::Status status;
  zuhtl::Vector<std::uint32_t> indices;
  zuslid::parseIndexList(text.c_str(), indices, &status);
  check(indices.size() <= zuslid::kMaxIndexListEntries);
  for (std::uint32_t index : indices) check(index <= zuslid::kMaxIndexListValue);
  check(status.code != 0 || !indices.empty());

  zuslid::GetChannelNameAdapter adapter(&fourChannels);
  zuslid::ChannelNameFromIndexGetter getter(&adapter, 1);
  zuerr::Status nameStatus;
  zuhtl::String names;
  zuslid::getChannelNameFromString(text.c_str(), getter, names, &nameStatus);
  if (nameStatus.code == 0) check(names.size() == indices.size() * 4 - 1);
  return 0;
}
