// Fetch destinations in the data of the Wiro environment: arrays the destination sizes itself
// through the Wiro memory manager (one, two and three dimensions), the waveform cluster and arrays
// of it. A Wiro array handle's block holds one 32-bit size per dimension, then the elements,
// aligned to 8 bytes for reals and 4 bytes for 8-bit elements. Handles are only grown, never
// shrunk; samples are written once by the device and moved only when records came back shorter
// than requested. None of the destinations frees a handle of the caller, except the sample
// handles of clusters that a fetch no longer uses. Build them only when wiroRunTimePresent().
#ifndef WAVEXCOMMON_WIRODESTINATIONS_H
#define WAVEXCOMMON_WIRODESTINATIONS_H

#include <cstddef>
#include <cstdint>

#include "wavexCommon/FetchDestination.h"

namespace wavexcommon {

// The caller's waveform-information cluster: the fields of WaveformInfo, actualSamples first.
struct WiroWaveformInfo {
  std::int32_t actualSamples;
  double absoluteInitialX;
  double relativeInitialX;
  double xIncrement;
  double offset;
  double gain;
  double reserved1;
  double reserved2;
};
static_assert(sizeof(WiroWaveformInfo) == 64, "Wiro lays the clusters out at 64 bytes");

// A waveform cluster: start and step of the time axis and the handle of its samples.
struct WiroWaveformCluster {
  double x0;
  double dx;
  void** samples;
};
static_assert(sizeof(WiroWaveformCluster) == 24, "Wiro lays the clusters out at 24 bytes");

void copyToCluster(const WaveformInfo& from, WiroWaveformInfo& to) noexcept;

// Where the elements of an N-dimensional array of T start in its block.
constexpr std::size_t wiroDataOffset(int dimensions, bool realElements) noexcept {
  const std::size_t header = 4 * static_cast<std::size_t>(dimensions);
  const std::size_t alignment = realElements ? 8 : 4;
  return (header + alignment - 1) / alignment * alignment;
}

// Makes the handle's block hold count elements of elementSize bytes after dataOffset: grown when
// the dimensions multiply to fewer elements and the block is too small. Then every dimension
// size is set to 0. A null handle gives 0xBFFA000F, a failed growth 0xBFFF003C (the block stays
// as it was); both are recorded for the session.
zuivi::ViStatus sizeWiroHandle(zuivi::ViSession vi, void** handle, int dimensions, std::size_t count,
                               std::size_t elementSize, std::size_t dataOffset) noexcept;

// The index + 1 of the last waveform with samples (with no samples requested: with an X
// increment); 0 when there is none.
std::size_t usedWaveforms(const WaveformInfo* info, std::size_t count, std::int32_t requestedSamples) noexcept;

// Members that every Wiro destination shares.
class tWiroBuffer : public iFetchDestination {
 protected:
  tWiroBuffer(zuivi::ViSession vi, std::int32_t dataType, void** data) noexcept
      : vi_(vi), dataType_(dataType), data_(data) {}
  // Remembers the request, grows the internal records to one per waveform (new ones zeroed)
  // and hands them out.
  zuivi::ViStatus prepareInfo(std::int32_t channels, std::int32_t samples, std::int64_t waveforms,
                              std::int32_t multiplier, WaveformInfo** info) noexcept;
  std::size_t samplesPerWaveform() const noexcept;

  zuivi::ViSession vi_;
  std::int32_t dataType_;
  void** data_;
  std::int32_t samples_ = 0;
  std::int32_t channels_ = 0;
  std::int32_t multiplier_ = 1;
  bool sized_ = false;
  zuhtl::Vector<WaveformInfo> info_;
};

// An N-dimensional array of doubles or of 8-bit elements in the caller's handle.
template <int N, class T>
class tWiroNDBuffer : public tWiroBuffer {
 public:
  static constexpr std::size_t kDataOffset = wiroDataOffset(N, sizeof(T) == 8);

 protected:
  tWiroNDBuffer(zuivi::ViSession vi, std::int32_t dataType, void** data) noexcept : tWiroBuffer(vi, dataType, data) {}
  // Sizes the data handle for every waveform and points the records into it.
  zuivi::ViStatus sizeAndPoint(std::int32_t channels, std::int32_t samples, std::int64_t waveforms,
                               std::int32_t multiplier, zuhtl::Vector<void*>& records, WaveformInfo** info) noexcept;
  std::int32_t* dimensions() const noexcept { return reinterpret_cast<std::int32_t*>(*data_); }
  std::uint8_t* elements() const noexcept { return static_cast<std::uint8_t*>(*data_) + kDataOffset; }
};

// One waveform into a one-dimensional array and an information cluster; more than one waveform
// gives 0xBFFA402B and leaves the handle alone.
template <class T>
class tWiro1DBuffer : public tWiroNDBuffer<1, T> {
 public:
  tWiro1DBuffer(zuivi::ViSession vi, std::int32_t dataType, void** data, WiroWaveformInfo* cluster) noexcept
      : tWiroNDBuffer<1, T>(vi, dataType, data), cluster_(cluster) {}
  zuivi::ViStatus getRecordPointers(std::int32_t channels, std::int32_t samples, std::int64_t waveforms,
                                    std::int32_t multiplier, zuhtl::Vector<void*>& records,
                                    WaveformInfo** info) override;
  void completeRecords(zuivi::ViStatus fetchStatus) override;

 protected:
  WiroWaveformInfo* cluster_;
};

// One waveform into a waveform cluster (its samples are the cluster's array).
class tClusterBuffer final : public tWiro1DBuffer<double> {
 public:
  tClusterBuffer(zuivi::ViSession vi, std::int32_t dataType, WiroWaveformCluster* waveform,
                 WiroWaveformInfo* cluster) noexcept
      : tWiro1DBuffer<double>(vi, dataType, waveform != nullptr ? waveform->samples : nullptr, cluster),
        waveform_(waveform) {}
  void completeRecords(zuivi::ViStatus fetchStatus) override;

 private:
  WiroWaveformCluster* waveform_;
};

// Every waveform into a two-dimensional array (waveforms, samples) with a one-dimensional array of
// information clusters, or a three-dimensional one (records, channels, samples) with a
// two-dimensional array of clusters. Rows that came back shorter are moved together.
template <int N, class T>
class tWiroMultiBuffer final : public tWiroNDBuffer<N, T> {
  static_assert(N == 2 || N == 3, "two or three dimensions");

 public:
  tWiroMultiBuffer(zuivi::ViSession vi, std::int32_t dataType, void** data, void** info) noexcept
      : tWiroNDBuffer<N, T>(vi, dataType, data), infoHandle_(info) {}
  zuivi::ViStatus getRecordPointers(std::int32_t channels, std::int32_t samples, std::int64_t waveforms,
                                    std::int32_t multiplier, zuhtl::Vector<void*>& records,
                                    WaveformInfo** info) override;
  void completeRecords(zuivi::ViStatus fetchStatus) override;

 private:
  void** infoHandle_;
};

// Every waveform into an array of waveform clusters, each with a sample handle of its own, and
// an array of information clusters.
class tClusterArrayBuffer final : public tWiroBuffer {
 public:
  tClusterArrayBuffer(zuivi::ViSession vi, std::int32_t dataType, void** clusters, void** info) noexcept
      : tWiroBuffer(vi, dataType, clusters), infoHandle_(info) {}
  zuivi::ViStatus getRecordPointers(std::int32_t channels, std::int32_t samples, std::int64_t waveforms,
                                    std::int32_t multiplier, zuhtl::Vector<void*>& records,
                                    WaveformInfo** info) override;
  void completeRecords(zuivi::ViStatus fetchStatus) override;

 private:
  std::size_t clusterCount() const noexcept;
  WiroWaveformCluster* clusters() const noexcept;

  void** infoHandle_;
  // Clusters the caller's array held, or holds after growing: those beyond the used ones lose
  // their sample handles when the records are completed.
  std::size_t existing_ = 0;
};

// A time in seconds as 128-bit fixed point: signed 64-bit seconds and a 64-bit binary fraction,
// as four 32-bit words, least significant first. Exact for every finite double; infinities and
// NaN give the largest value of their sign.
void toFixedPointTime(double seconds, std::uint32_t words[4]) noexcept;

}  // namespace wavexcommon

#endif
