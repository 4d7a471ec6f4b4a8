#pragma once

#include <cstdint>
#include <vector>

#include "zusdo/types/Enumerations.h"

namespace zusdo {

// A raw sample r stands for r * gain + offset volts.
struct ScalingCoefficients {
  double gain;
  double offset;
};

// Snapshot of the fetch settings, taken once per fetch.
struct FetchParameters {
  std::uint64_t numberOfSamples = 0;  // per channel and record; capacity of every destination
  std::uint64_t firstRecord = 0;
  std::uint64_t numberOfRecords = 0;
  std::int64_t offset = 0;        // samples, counted from relativeTo
  std::uint64_t channelMask = 0;  // bit n = channel n; bits 0 to 31 only
  std::int32_t dataType = kFetchDataTypeDouble;
  std::int32_t relativeTo = kFetchRelativeToPretrigger;
  std::uint64_t numberOfChannels = 0;  // channels in channelMask
  double decimatedSampleRate = 0.0;
  double timestampClockFrequency = 0.0;
  double residualDelay = 0.0;  // seconds of trigger delay finer than an FPGA clock
  std::int32_t dmaTimeoutMs = 0;
  std::int32_t binarySampleWidth = 16;       // bits of one raw sample: 8 or 16
  std::vector<ScalingCoefficients> scaling;  // indexed by channel number
};

}  // namespace zusdo
