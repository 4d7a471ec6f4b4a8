/*
 * Forwards a driver's channel-name request to a stored function pointer with the arguments
 * unchanged, and returns the internal-use status when no pointer was given.
 */
#include "zuslid/GetChannelNameAdapter.h"

#include "zuslid/SlidErrors.h"

namespace zuslid {

std::int32_t GetChannelNameAdapter::getChannelName(std::uint32_t vi, std::int32_t index,
                                                   std::int32_t bufferSize, char* buffer) {
  if (function_ == nullptr) return zuapalerr_softwareFaultAPALInternalUseOnly;
  return function_(vi, index, bufferSize, buffer);
}

}  // namespace zuslid
