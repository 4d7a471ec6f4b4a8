#pragma once
// Which positions of the interleaved sample stream belong to the channels being fetched.

#include <cstdint>

namespace wavexFPGA {

// The smallest power of two not below the number of channels in the mask, in 8-bit
// arithmetic: 1, 2, 4, 8, 16, and 0 for an empty mask.
std::uint8_t channelGroupSize(std::uint32_t channelMask) noexcept;

struct FetchChannelSelectSettings {
  // Throws -52003 for the arguments validate refuses and for an empty acquired mask, and the
  // standard out-of-range exception for a slot that lies beyond the 16 slot positions.
  FetchChannelSelectSettings(std::uint32_t slotCount, std::uint32_t acquiredMask, std::uint32_t fetchMask);

  // Stores the group size of the acquired mask, then throws -52003 when it exceeds the low 8
  // bits of the slot count, when the acquired mask exceeds 0xFFFF, then the fetch mask.
  static void validate(std::uint32_t slotCount, std::uint32_t acquiredMask, std::uint32_t fetchMask,
                       std::uint8_t* groupSize);

  std::uint8_t fetchChannelCount = 0;
  std::uint8_t selectedSlotCount = 0;
  std::uint16_t slotMask = 0;
};

}  // namespace wavexFPGA
