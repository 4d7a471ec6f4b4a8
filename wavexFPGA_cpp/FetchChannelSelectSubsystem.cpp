/*
 * Programs the fetch channel selection: FetchChannelSelectSettings computes the three fields,
 * which are set in the register map's cache and flushed as one register.
 */
#include "wavexFPGA_cpp/FetchChannelSelectSubsystem.h"

#include "wavexFPGA_cpp/FetchChannelSelectSettings.h"
#include "wavexFPGA_cpp/SubsystemErrors.h"

namespace wavexFPGA {

using FetchChannelSelectMap = FetchChannelSelectSubsystem_regmap::tFetchChannelSelectSubsystem;

FetchChannelSelectSubsystem::FetchChannelSelectSubsystem(zuifw::FIFORegBus* bus, zuifw::ContextInterface* context)
    : access_(bus, context, true), map_(&access_) {}

bool FetchChannelSelectSubsystem::configureFetchChannels(std::uint32_t slotCount, std::uint32_t acquiredMask,
                                                         std::uint32_t fetchMask) {
  // Built first, so that a refused argument throws before any cached field changes.
  const FetchChannelSelectSettings settings(slotCount, acquiredMask, fetchMask);
  nZUAPALS100::tStatus status;
  map_.setCachedField(FetchChannelSelectMap::kFetchChannelCount, settings.fetchChannelCount, status);
  map_.setCachedField(FetchChannelSelectMap::kSelectedSlotCount, settings.selectedSlotCount, status);
  map_.setCachedField(FetchChannelSelectMap::kSlotMask, settings.slotMask, status);
  // Read before the flush, because the return value is whether these fields left entry 0 dirty.
  const bool writes = map_.entry(0).dirty;
  map_.flushRegister(FetchChannelSelectMap::kFetchChannelSelectRegister, false, status);
  throwIfFailed(status);
  return writes;
}

}  // namespace wavexFPGA
