#pragma once

#include <cstdint>
#include <vector>

#include "zusdo/fetch/DataConsumerInterface.h"
#include "zusdo/fetch/FetchParameters.h"
#include "zusdo/fetch/FetchStateVector.h"
#include "zusdo/fetch/WaveformInfo.h"

namespace zusdo {

// One job of a fetch: one record of one channel group, carried through the
// hardware fetch. Copied by value; the scaling list, the consumer, the
// snapshot and the read-pointer store it points to belong to the strategy and
// the session and must outlive it.
class FetchRecord {
 public:
  // Clears every WaveformInfo of the record and fills its gain and offset:
  // 1 and 0 for double output (already volts), the channel's scaling otherwise.
  // Null information pointers are skipped here and everywhere below.
  FetchRecord(std::uint64_t recordNumber, std::vector<void*> destinations, std::vector<WaveformInfo*> infos,
              const std::vector<ScalingCoefficients>* scaling, DataConsumerInterface* consumer,
              std::uint64_t channelMask, const FetchParameters* parameters, FetchStateVector* readPointers);

  std::uint64_t recordNumber() const noexcept { return recordNumber_; }
  // The group's destination arrays in ascending channel order.
  void* const* destinations() const noexcept { return destinations_.data(); }
  std::uint32_t destinationCount() const noexcept { return static_cast<std::uint32_t>(destinations_.size()); }
  const std::vector<WaveformInfo*>& infos() const noexcept { return infos_; }
  const std::vector<ScalingCoefficients>* scaling() const noexcept { return scaling_; }
  DataConsumerInterface* consumer() const noexcept { return consumer_; }
  std::uint64_t channelMask() const noexcept { return channelMask_; }
  const FetchParameters* parameters() const noexcept { return parameters_; }

  std::uint64_t numberOfSamples() const noexcept { return numberOfSamples_; }
  // Never more than the snapshot's samples per record, the size of every destination.
  void setNumberOfSamples(std::uint64_t n) noexcept;
  std::int32_t dataType() const noexcept { return parameters_->dataType; }

  // Binds the consumer to this record's destinations and returns it.
  DataConsumerInterface* prepareConsumer();

  void setInitialX(double x) noexcept;
  double initialX() const noexcept { return initialX_; }
  bool hasInitialX() const noexcept { return hasInitialX_; }

  // The snapshot's offset; relative to the read pointer, the offset added to
  // the read position of the group's lowest channel in this record (tracking
  // starts at 0 when that channel last read another record). Throws
  // boost::numeric::positive_overflow when the sum exceeds int64, and
  // std::out_of_range for a channel beyond the read-pointer store.
  std::int64_t effectiveOffset() const;
  // The snapshot's relative-to, with Read Pointer reported as Start.
  std::int32_t effectiveRelativeTo() const noexcept;
  // Seconds between samples after decimation.
  double sampleInterval() const noexcept { return 1.0 / parameters_->decimatedSampleRate; }
  double getTimestampClockRate() const noexcept { return parameters_->timestampClockFrequency; }
  double getResidualDelay() const noexcept { return parameters_->residualDelay; }

  // Writes both initial X values and the sample interval into every WaveformInfo.
  void setRecordTiming(double absoluteInitialX, double relativeInitialX) noexcept;
  // Writes the samples fetched into every WaveformInfo and, when any were
  // fetched, advances the read pointer of each channel of the group to
  // firstSample + samplesFetched. Throws std::out_of_range for a channel
  // beyond the read-pointer store.
  void completeRecord(std::uint64_t firstSample, std::uint64_t samplesFetched);

 private:
  std::uint64_t recordNumber_;
  std::uint64_t numberOfSamples_;
  std::vector<void*> destinations_;
  std::vector<WaveformInfo*> infos_;
  const std::vector<ScalingCoefficients>* scaling_;
  DataConsumerInterface* consumer_;
  std::uint64_t channelMask_;
  const FetchParameters* parameters_;
  FetchStateVector* readPointers_;
  double initialX_ = 0.0;
  bool hasInitialX_ = false;
};

}  // namespace zusdo
