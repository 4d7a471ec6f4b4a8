// Where a fetch puts its samples: the fetch core asks a destination for one data pointer and one
// waveform record per waveform, lets the device API write there, and the caller then has the
// destination complete its records. A destination never frees storage of the caller.
#ifndef WAVEXCOMMON_FETCHDESTINATION_H
#define WAVEXCOMMON_FETCHDESTINATION_H

#include <cstddef>
#include <cstdint>

#include "support/iviengine/IviEngineTypes.h"
#include "support/zuhtl/Vector.h"
#include "zusdo/fetch/WaveformInfo.h"

namespace wavexcommon {

// Bytes of one sample of a fetch data type: 1, 2, 4 integers, 8 reals, 1000 to 1003 pairs of
// 8-, 16-, 32-bit integers and reals; 0 for any other code.
constexpr std::size_t sampleElementSize(std::int32_t dataType) noexcept {
  switch (dataType) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 4:
      return 4;
    case 8:
      return 8;
    case 1000:
      return 2;
    case 1001:
      return 4;
    case 1002:
      return 8;
    case 1003:
      return 16;
    default:
      return 0;
  }
}

// Fills records with one pointer per waveform: waveform i at start + i * stride bytes. The list
// keeps its capacity between fetches; a failed growth gives 0xBFFF003C, recorded for the session.
zuivi::ViStatus pointRecords(zuivi::ViSession vi, std::uint8_t* start, std::size_t stride, std::int64_t waveforms,
                             zuhtl::Vector<void*>& records) noexcept;

class iFetchDestination {
 public:
  iFetchDestination() noexcept = default;
  virtual ~iFetchDestination();
  iFetchDestination(const iFetchDestination&) = delete;
  iFetchDestination& operator=(const iFetchDestination&) = delete;

  // Makes room for the waveforms in the caller's storage, one data pointer per waveform in
  // records (resized to waveforms) and the place of the first waveform record in *info. Records
  // its own failures for the session and returns them.
  virtual zuivi::ViStatus getRecordPointers(std::int32_t channels, std::int32_t samples, std::int64_t waveforms,
                                            std::int32_t multiplier, zuhtl::Vector<void*>& records,
                                            WaveformInfo** info) = 0;
  // Hands the waveform records and the counts to the caller's storage after the fetch.
  virtual void completeRecords(zuivi::ViStatus fetchStatus) = 0;
};

// The caller's flat array of samples and array of waveform records: the device API writes both
// directly, so there is nothing to complete.
class tFlatBuffer final : public iFetchDestination {
 public:
  tFlatBuffer(zuivi::ViSession vi, std::int32_t dataType, void* data, WaveformInfo* info) noexcept
      : vi_(vi), dataType_(dataType), data_(data), info_(info) {}

  zuivi::ViStatus getRecordPointers(std::int32_t channels, std::int32_t samples, std::int64_t waveforms,
                                    std::int32_t multiplier, zuhtl::Vector<void*>& records,
                                    WaveformInfo** info) override;
  void completeRecords(zuivi::ViStatus) override {}

 private:
  zuivi::ViSession vi_;
  std::int32_t dataType_;
  void* data_;
  WaveformInfo* info_;
};

}  // namespace wavexcommon

#endif
