/*
 * Keeps read positions per channel. Each FetchState remembers one record and how many samples of
 * it were read, and FetchStateVector routes channel-indexed calls to those states through
 * bounds-checked at.
 */
#include "zusdo/fetch/FetchStateVector.h"

namespace zusdo {

std::uint64_t FetchState::getReadPosition(std::uint64_t recordNumber, bool startTracking) noexcept {
  if (valid_ && recordNumber_ == recordNumber) {
    return samples_;
  }
  // Without startTracking, a query for another record returns 0 and leaves the tracked record as
  // it was.
  if (startTracking) {
    valid_ = true;
    recordNumber_ = recordNumber;
    samples_ = 0;
  }
  return 0;
}

void FetchState::setReadPosition(std::uint64_t recordNumber, std::uint64_t samples) noexcept {
  valid_ = true;
  recordNumber_ = recordNumber;
  samples_ = samples;
}

void FetchState::reset() noexcept {
  // recordNumber_ is kept, but with valid_ false getReadPosition never matches it.
  valid_ = false;
  samples_ = 0;
}

FetchStateVector::FetchStateVector(std::size_t channelCount) : states_(channelCount) {}

void FetchStateVector::resetAll() noexcept {
  for (FetchState& state : states_) {
    state.reset();
  }
}

std::uint64_t FetchStateVector::getReadPosition(std::size_t channel, std::uint64_t recordNumber,
                                                bool startTracking) {
  return states_.at(channel).getReadPosition(recordNumber, startTracking);
}

void FetchStateVector::setReadPosition(std::size_t channel, std::uint64_t recordNumber,
                                       std::uint64_t samples) {
  states_.at(channel).setReadPosition(recordNumber, samples);
}

}  // namespace zusdo
