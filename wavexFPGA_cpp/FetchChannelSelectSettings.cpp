/*
 * Works out how the acquired channels share the slots of the interleaved stream, and which slots
 * carry fetched channels.
 */
#include "wavexFPGA_cpp/FetchChannelSelectSettings.h"

#include <bitset>

#include "wavexFPGA_cpp/SubsystemErrors.h"

namespace wavexFPGA {

std::uint8_t channelGroupSize(std::uint32_t channelMask) noexcept {
  // Rounds the channel count up to a power of two by smearing the bits of count - 1: 5 channels
  // give 4, then 0b111, then 8. An empty mask wraps to 255, then to 0.
  auto n = static_cast<std::uint8_t>(std::bitset<32>(channelMask).count() - 1);
  n |= n >> 1;
  n |= n >> 2;
  n |= n >> 4;
  return static_cast<std::uint8_t>(n + 1);
}

void FetchChannelSelectSettings::validate(std::uint32_t slotCount, std::uint32_t acquiredMask, std::uint32_t fetchMask,
                                          std::uint8_t* groupSize) {
  const std::uint8_t size = channelGroupSize(acquiredMask);
  if (groupSize) *groupSize = size;
  if (size > (slotCount & 0xFF)) throwSoftwareFault(ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kSoftwareFault));
  if (acquiredMask > 0xFFFF) throwSoftwareFault(ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kSoftwareFault));
  if (fetchMask > 0xFFFF) throwSoftwareFault(ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kSoftwareFault));
}

FetchChannelSelectSettings::FetchChannelSelectSettings(std::uint32_t slotCount, std::uint32_t acquiredMask,
                                                       std::uint32_t fetchMask) {
  std::uint8_t group = 0;
  validate(slotCount, acquiredMask, fetchMask, &group);
  // No channel acquired: there is no group to step through.
  if (group == 0) throwSoftwareFault(ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kSoftwareFault));
  const std::bitset<16> acquired(acquiredMask & 0xFFFF);
  const std::bitset<16> fetched(fetchMask & 0xFFFF);
  std::bitset<16> slots;
  // Each block of group slots repeats the acquired channels in channel order. For example,
  // slotCount 4, channels 0 and 2 acquired and only channel 2 fetched give group 2 and slot mask
  // 0b1010.
  for (std::uint64_t block = 0; block < slotCount; block += group) {
    std::uint64_t position = block;
    // Channels from 16 on are never acquired; the scan stops there.
    for (std::uint32_t channel = 0; channel < slotCount && channel < 16; ++channel) {
      if (acquired[channel]) {
        slots.set(static_cast<std::size_t>(position), fetched[channel]);
        ++position;
      }
    }
  }
  slotMask = static_cast<std::uint16_t>(slots.to_ulong());
  selectedSlotCount = static_cast<std::uint8_t>(slots.count());
  // Counts every fetched channel, whether it is acquired or not.
  fetchChannelCount = static_cast<std::uint8_t>(fetched.count());
}

}  // namespace wavexFPGA
