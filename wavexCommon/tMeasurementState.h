// The waveform measurement engines of a driver object. Each channel i has engine i, which the
// measurement functions ask, and its companion i + N, which receives the same settings,
// processing steps, statistics clearing and new-data marks. Engine k measures input k, the
// waveform the driver object fetches into; key i is what channel i's input was last fetched
// with. Made on first use and kept until the object goes. No lock: it is only touched under
// the IVI session lock.
#ifndef WAVEXCOMMON_TMEASUREMENTSTATE_H
#define WAVEXCOMMON_TMEASUREMENTSTATE_H

#include <cstdint>
#include <memory>

#include "measurements/measArray.h"
#include "measurements/measLib.h"
#include "wavexCommon/tCachedChannelData.h"

namespace wavexcommon {

class tMeasurementState {
 public:
  tMeasurementState() noexcept;
  ~tMeasurementState();
  tMeasurementState(const tMeasurementState&) = delete;
  tMeasurementState& operator=(const tMeasurementState&) = delete;

  // Makes whatever is still missing (inputs, then engines over them, then keys) for
  // channelCount channels; false when memory ran out (what was made stays).
  bool create(std::uint32_t channelCount) noexcept;
  bool hasEngines() const noexcept { return engines_ != nullptr; }
  std::uint32_t channelCount() const noexcept { return channelCount_; }

  // Engine and input k (0 <= k < 2N) and key i (0 <= i < N); the caller checks the range.
  measLib& engine(std::uint32_t k) const noexcept { return *engines_[k]; }
  measArray& input(std::uint32_t k) const noexcept { return inputs_[k]; }
  tMeasurementFetchKey& fetchKey(std::uint32_t i) const noexcept { return keys_[i]; }

  // A new acquisition: every engine recomputes from a fetched waveform.
  void markNewData() noexcept;

 private:
  std::uint32_t channelCount_ = 0;
  // Declared before the engines, which read them, so that they go last.
  std::unique_ptr<measArray[]> inputs_;
  std::unique_ptr<std::unique_ptr<measLib>[]> engines_;
  std::unique_ptr<tMeasurementFetchKey[]> keys_;
};

}  // namespace wavexcommon

#endif
