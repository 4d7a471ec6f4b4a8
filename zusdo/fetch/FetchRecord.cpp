/*
 * Carries one record of one channel group through a fetch. The constructor seeds the scaling in
 * the caller's WaveformInfo records, and prepareConsumer binds the strategy's shared consumer to
 * this record's destinations. setRecordTiming and completeRecord fill in the rest of each info.
 * completeRecord also advances the shared read-pointer store that effectiveOffset reads for
 * fetches relative to the read pointer.
 */
#include "zusdo/fetch/FetchRecord.h"

#include <algorithm>
#include <boost/numeric/conversion/cast.hpp>
#include <limits>
#include <utility>

namespace zusdo {

FetchRecord::FetchRecord(std::uint64_t recordNumber, std::vector<void*> destinations,
                         std::vector<WaveformInfo*> infos, const std::vector<ScalingCoefficients>* scaling,
                         DataConsumerInterface* consumer, std::uint64_t channelMask,
                         const FetchParameters* parameters, FetchStateVector* readPointers)
    : recordNumber_(recordNumber),
      numberOfSamples_(parameters->numberOfSamples),
      destinations_(std::move(destinations)),
      infos_(std::move(infos)),
      scaling_(scaling),
      consumer_(consumer),
      channelMask_(channelMask),
      parameters_(parameters),
      readPointers_(readPointers) {
  const bool volts = parameters_->dataType == kFetchDataTypeDouble;
  for (std::size_t i = 0; i < infos_.size(); ++i) {
    WaveformInfo* info = infos_[i];
    if (info == nullptr) {
      continue;
    }
    *info = WaveformInfo{};
    if (volts) {
      info->gain = 1.0;
      info->offset = 0.0;
    } else if (scaling_ != nullptr && i < scaling_->size()) {
      info->gain = (*scaling_)[i].gain;
      info->offset = (*scaling_)[i].offset;
    }
  }
}

void FetchRecord::setNumberOfSamples(std::uint64_t n) noexcept {
  // Example: asking for 5000 samples with 4096 per record gives 4096, so the consumer never writes
  // past a destination.
  numberOfSamples_ = std::min(n, parameters_->numberOfSamples);
}

DataConsumerInterface* FetchRecord::prepareConsumer() {
  consumer_->init(destinations_.data(), destinationCount(), numberOfSamples_);
  return consumer_;
}

void FetchRecord::setInitialX(double x) noexcept {
  initialX_ = x;
  hasInitialX_ = true;
}

std::int64_t FetchRecord::effectiveOffset() const {
  const std::int64_t offset = parameters_->offset;
  if (parameters_->relativeTo != kFetchRelativeToReadPointer) {
    return offset;
  }
  std::uint64_t position = 0;
  const std::uint32_t lowChannels = static_cast<std::uint32_t>(channelMask_);
  // The non-zero check guarantees that the scan below finds a set bit and stops; e.g. mask 0b1100
  // gives channel 2. Without a store or channels the position stays 0.
  if (readPointers_ != nullptr && lowChannels != 0) {
    unsigned lowest = 0;
    while ((lowChannels & (1u << lowest)) == 0) {
      ++lowest;
    }
    position = readPointers_->getReadPosition(lowest, recordNumber_, true);
  }
  const std::int64_t read = boost::numeric_cast<std::int64_t>(position);
  // Only a positive offset can overflow, since read is never negative; e.g. read 1000 with offset
  // -200 starts at sample 800.
  if (offset > 0 && read > std::numeric_limits<std::int64_t>::max() - offset) {
    throw boost::numeric::positive_overflow();
  }
  return read + offset;
}

std::int32_t FetchRecord::effectiveRelativeTo() const noexcept {
  // Start is reported because effectiveOffset has already added the read position to the offset.
  return parameters_->relativeTo == kFetchRelativeToReadPointer ? std::int32_t{kFetchRelativeToStart}
                                                                : parameters_->relativeTo;
}

void FetchRecord::setRecordTiming(double absoluteInitialX, double relativeInitialX) noexcept {
  const double increment = sampleInterval();
  for (WaveformInfo* info : infos_) {
    if (info != nullptr) {
      info->absoluteInitialX = absoluteInitialX;
      info->relativeInitialX = relativeInitialX;
      info->xIncrement = increment;
    }
  }
}

void FetchRecord::completeRecord(std::uint64_t firstSample, std::uint64_t samplesFetched) {
  for (WaveformInfo* info : infos_) {
    if (info != nullptr) {
      info->actualSamples = static_cast<std::int32_t>(samplesFetched);
    }
  }
  if (samplesFetched == 0 || readPointers_ == nullptr) {
    return;
  }
  // Every channel of the group gets the same position; e.g. first sample 1000 with 500 fetched
  // sets 1500.
  for (unsigned channel = 0; channel < 64; ++channel) {
    if ((channelMask_ >> channel) & 1u) {
      readPointers_->setReadPosition(channel, recordNumber_, firstSample + samplesFetched);
    }
  }
}

}  // namespace zusdo
