// Value types of the expert's rules that graph nodes, accessors and builders carry by value.
#ifndef ZUSDO_TYPES_EXPERTVALUETYPES_H
#define ZUSDO_TYPES_EXPERTVALUETYPES_H

#include <cstdint>

namespace zusdo {

// A set of channel indices 0 to 31. The word is 64 bits wide so that masks of any
// source can be held, but channels from 32 on are refused: no model has more.
class ChannelSet {
 public:
  static constexpr unsigned kMaxChannels = 32;

  constexpr ChannelSet() noexcept = default;
  constexpr explicit ChannelSet(std::uint64_t bits) noexcept : bits_(bits & kValidMask) {}

  // Adds the channel; false (and no change) for a channel of 32 or more.
  bool insert(unsigned channel) noexcept {
    if (channel >= kMaxChannels) return false;
    bits_ |= std::uint64_t{1} << channel;
    return true;
  }
  // Removes the channel; false for a channel of 32 or more.
  bool erase(unsigned channel) noexcept {
    if (channel >= kMaxChannels) return false;
    bits_ &= ~(std::uint64_t{1} << channel);
    return true;
  }
  constexpr bool contains(unsigned channel) const noexcept {
    return channel < kMaxChannels && ((bits_ >> channel) & 1u) != 0;
  }
  constexpr std::uint64_t bits() const noexcept { return bits_; }
  constexpr bool empty() const noexcept { return bits_ == 0; }
  unsigned count() const noexcept { return static_cast<unsigned>(__builtin_popcountll(bits_)); }

  friend constexpr bool operator==(ChannelSet a, ChannelSet b) noexcept { return a.bits_ == b.bits_; }
  friend constexpr bool operator!=(ChannelSet a, ChannelSet b) noexcept { return a.bits_ != b.bits_; }

 private:
  static constexpr std::uint64_t kValidMask = 0xFFFFFFFFull;
  std::uint64_t bits_ = 0;
};

// Clock terminals, held in a 32-bit integer. 0 stands for any text that names no terminal.
enum ClockingTerminal : std::int32_t {
  kClockingTerminalInvalid = 0,
  kClockingTerminalNoSource = 1,
  kClockingTerminalInternalTimebase = 2,
  kClockingTerminalPxiClk = 3,
  kClockingTerminalClkIn = 4,
  kClockingTerminalClkOut = 5,
  kClockingTerminalPxieDstarA = 6,
  kClockingTerminalAux0ClkIn = 7,
  kClockingTerminalAux0ClkOut = 8,
  kClockingTerminalOnboardConfigurableRateClk = 9,
};

// A closed range of two doubles, the low bound first.
struct Interval {
  double low = 0.0;
  double high = 0.0;

  friend bool operator==(const Interval& a, const Interval& b) noexcept {
    return a.low == b.low && a.high == b.high;
  }
  friend bool operator!=(const Interval& a, const Interval& b) noexcept { return !(a == b); }
};

// Time qualifier of a data trigger.
enum DataTriggerTimeQualifier : std::int32_t {
  kDataTriggerTimeQualifierNone = 0,
  kDataTriggerTimeQualifierUpperBoundOnly = 1,
  kDataTriggerTimeQualifierLowerBoundOnly = 2,
  kDataTriggerTimeQualifierWithin = 3,
  kDataTriggerTimeQualifierOutside = 4,
};

}  // namespace zusdo

#endif
