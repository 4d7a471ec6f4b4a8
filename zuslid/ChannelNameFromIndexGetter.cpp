#include "zuslid/ChannelNameFromIndexGetter.h"

#include <limits>

#include "zuslid/RaiseHelpers.h"
#include "zuslid/SlidErrors.h"
#include "zuslid/parseIndicesString.h"

namespace zuslid {

void ChannelNameFromIndexGetter::getNameByIndex(std::uint32_t index, zuhtl::String& out,
                                                zuerr::Status* status) {
  if (statusBlocks(status)) return;
  if (adapter_ == nullptr) {
    raise(status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return;
  }
  // The channel-name function takes an int32: an index beyond it is refused here, since
  // clamping it would hand the driver another channel's index.
  if (index > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
    raise(status, ivierrors::ERR_BAD_CHANNEL_NAME, ZUERR_CONSTANT_SITE(ivierrors::ERR_BAD_CHANNEL_NAME));
    return;
  }
  const auto channel = static_cast<std::int32_t>(index);
  const std::int32_t bufferSize = adapter_->getChannelName(vi_, channel, 0, nullptr);
  if (bufferSize < 0) {
    raise(status, bufferSize, ZUERR_CONSTANT_SITE(bufferSize));
    return;
  }
  if (bufferSize <= 1) {
    raise(status, zuapalerr_softwareFaultAPALInternalUseOnly,
          ZUERR_CONSTANT_SITE(zuapalerr_softwareFaultAPALInternalUseOnly));
    return;
  }
  // One byte beyond what the function may write keeps the text terminated whatever it does.
  zuhtl::String buffer;
  buffer.appendFill(static_cast<std::size_t>(bufferSize), '\0', status);
  if (status->code < 0) return;
  const std::int32_t error = adapter_->getChannelName(vi_, channel, bufferSize, buffer.data());
  if (error != 0) {
    raise(status, error, ZUERR_CONSTANT_SITE(error));
    return;
  }
  out.assign(buffer.c_str(), status);
}

void getChannelNameFromString(const char* indexList, ChannelNameFromIndexGetterInterface& getter,
                              zuhtl::String& out, zuerr::Status* status) {
  if (statusBlocks(status)) return;
  out.clear();
  zuhtl::Vector<std::uint32_t> indices;
  parseIndexList(indexList, indices, status);
  if (status->code < 0) return;
  zuhtl::String name;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // The driver's channel functions count from 1.
    // A call of its own tells a refused name apart even when the caller's status holds a
    // warning that a second warning would not replace.
    zuerr::Status call;
    getter.getNameByIndex(indices[i] + 1, name, &call);
    if (call.code != 0) {
      status->moveFrom(call);
      return;
    }
    if (i != 0) out.appendFill(1, ',', status);
    out.append(name.begin(), name.end(), status);
  }
}

}  // namespace zuslid
