#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zusdo {

// How far the caller has read into one record of one channel; a fetch
// relative to the read pointer starts there.
class FetchState {
 public:
  // Samples read when this state tracks `recordNumber`, else 0; with
  // startTracking the state first switches to that record at 0 samples.
  std::uint64_t getReadPosition(std::uint64_t recordNumber, bool startTracking) noexcept;
  void setReadPosition(std::uint64_t recordNumber, std::uint64_t samples) noexcept;
  void reset() noexcept;

  bool isValid() const noexcept { return valid_; }
  std::uint64_t recordNumber() const noexcept { return recordNumber_; }

 private:
  bool valid_ = false;
  std::uint64_t recordNumber_ = 0;
  std::uint64_t samples_ = 0;
};

// One read position per channel of the device. Every operation taking a
// channel index throws std::out_of_range for an index at or beyond size().
class FetchStateVector {
 public:
  explicit FetchStateVector(std::size_t channelCount);

  // Invalidates every channel's state (at initiate).
  void resetAll() noexcept;

  // Samples read of `recordNumber` on `channel`; see FetchState::getReadPosition.
  std::uint64_t getReadPosition(std::size_t channel, std::uint64_t recordNumber, bool startTracking);

  // Records that `samples` of `recordNumber` have been read on `channel`.
  void setReadPosition(std::size_t channel, std::uint64_t recordNumber, std::uint64_t samples);

  const FetchState& at(std::size_t channel) const { return states_.at(channel); }
  std::size_t size() const noexcept { return states_.size(); }

 private:
  std::vector<FetchState> states_;
};

}  // namespace zusdo
