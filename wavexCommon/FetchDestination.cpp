/*
 * Lays out one data pointer per waveform in a caller's single flat sample array. tFlatBuffer turns
 * the sample count, multiplier and data type into a byte stride, and pointRecords fills the
 * pointer list from it, so waveform i starts i strides after the start of the array.
 */
#include "wavexCommon/FetchDestination.h"

#include "support/iviengine/IviEngine.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexCommon/StatusMerge.h"

namespace wavexcommon {

iFetchDestination::~iFetchDestination() = default;

zuivi::ViStatus pointRecords(zuivi::ViSession vi, std::uint8_t* start, std::size_t stride, std::int64_t waveforms,
                             zuhtl::Vector<void*>& records) noexcept {
  // A zero or negative count empties the list, with no error.
  const std::size_t count = waveforms > 0 ? static_cast<std::size_t>(waveforms) : 0;
  zuerr::Status status;
  records.resize(count, nullptr, &status);
  if (status.code < 0) return recordStatus(vi, kErrorOutOfMemory);
  // A null start gives a null pointer for every waveform instead of offsets from zero.
  for (std::size_t i = 0; i < count; ++i) records[i] = start != nullptr ? start + i * stride : nullptr;
  return 0;
}

zuivi::ViStatus tFlatBuffer::getRecordPointers(std::int32_t, std::int32_t samples, std::int64_t waveforms,
                                               std::int32_t multiplier, zuhtl::Vector<void*>& records,
                                               WaveformInfo** info) {
  // Example: 100 samples, multiplier 2 and data type 2 give 200 elements of 2 bytes, a 400-byte
  // stride, so waveform 3 starts at byte 1200. A non-positive factor or an unknown type gives
  // stride 0.
  const std::size_t perWaveform =
      samples > 0 && multiplier > 0 ? static_cast<std::size_t>(samples) * static_cast<std::size_t>(multiplier) : 0;
  const zuivi::ViStatus status =
      pointRecords(vi_, static_cast<std::uint8_t*>(data_), perWaveform * sampleElementSize(dataType_), waveforms,
                   records);
  if (status < 0) return status;
  *info = info_;
  return 0;
}

}  // namespace wavexcommon
