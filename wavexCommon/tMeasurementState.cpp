#include "wavexCommon/tMeasurementState.h"

#include <new>

namespace wavexcommon {

tMeasurementState::tMeasurementState() noexcept = default;

tMeasurementState::~tMeasurementState() {
  // Engines first: they keep pointers to the inputs and to each other.
  engines_.reset();
}

bool tMeasurementState::create(std::uint32_t channelCount) noexcept {
  if (!inputs_) {
    channelCount_ = channelCount;
    inputs_.reset(new (std::nothrow) measArray[2 * static_cast<std::size_t>(channelCount_)]);
    if (!inputs_) return false;
  }
  const std::size_t engineCount = 2 * static_cast<std::size_t>(channelCount_);
  if (!engines_) {
    engines_.reset(new (std::nothrow) std::unique_ptr<measLib>[engineCount]);
    if (!engines_) return false;
  }
  for (std::size_t k = 0; k < engineCount; ++k) {
    if (!engines_[k]) engines_[k].reset(new (std::nothrow) measLib(&inputs_[k]));
    if (!engines_[k]) {
      // A table with a hole is no table: the next call makes it again.
      engines_.reset();
      return false;
    }
  }
  if (!keys_) {
    keys_.reset(new (std::nothrow) tMeasurementFetchKey[channelCount_]());
    if (!keys_) return false;
  }
  return true;
}

void tMeasurementState::markNewData() noexcept {
  if (!engines_) return;
  for (std::size_t k = 0; k < 2 * static_cast<std::size_t>(channelCount_); ++k) engines_[k]->markNewData();
}

}  // namespace wavexcommon
