// Fetch destinations in the waveform data types of the Wiro run time: one waveform object, or an
// array object of them. The destination reaches the objects only through their table of
// operations: it sizes each waveform's samples, lets the device write into them, trims waveforms
// that came back shorter and stores their timing (t0 as 128-bit fixed point, dt).
#ifndef WAVEXCOMMON_WAVEFORMDATATYPEDESTINATIONS_H
#define WAVEXCOMMON_WAVEFORMDATATYPEDESTINATIONS_H

#include <cstdint>

#include "wavexCommon/WiroDestinations.h"

namespace wavexcommon {

class FirstWarning;

// What the run time describes of one waveform (80 bytes): where its samples are, how many, and its
// timing, which the destination changes and stores back.
struct WiroWaveformDescription {
  void* data;
  std::int32_t samples;
  std::int32_t elementType;
  std::uint32_t t0[4];  // 64.64 fixed point seconds, least significant word first
  double dt;
  std::uint8_t reserved[40];
};
static_assert(sizeof(WiroWaveformDescription) == 80, "the run time describes a waveform in 80 bytes");

struct WiroWaveform;

// The operations of a waveform object, by slot. Each returns 0, a warning (positive) or an error.
struct WiroWaveformOperations {
  void* reserved0;
  void* reserved1;
  std::int32_t (*releaseElement)(WiroWaveform* array, WiroWaveform* element);                         // 2
  std::int32_t (*resizeSamples)(WiroWaveform* waveform, std::int32_t samples, std::uint16_t keep);    // 3
  std::int32_t (*getElement)(WiroWaveform* array, std::int32_t index, WiroWaveform** element);        // 4
  void* reserved5;
  std::int32_t (*resizeArray)(WiroWaveform* array, std::int32_t count, std::int32_t elementType,
                              std::int32_t samples);                                                 // 6
  void* reserved7[11];
  std::int32_t (*describe)(WiroWaveform* waveform, std::int32_t kind, WiroWaveformDescription* out);  // 18
  std::int32_t (*store)(WiroWaveform* waveform, const WiroWaveformDescription* description);          // 19
};

struct WiroWaveform {
  const WiroWaveformOperations* operations;
};

// Element types of the array resize.
constexpr std::int32_t kWiroRealWaveform = 6;
constexpr std::int32_t kWiroComplexWaveform = 19;

// The start of the acquisition: its timestamp (64.64 words, least significant first) and the
// initial X it stands for.
struct AcquisitionStart {
  std::uint32_t words[4];
  double initialX;
};

// Shared by the single and the array destination; Array says which.
template <int N>
class tWDTNBuffer : public iFetchDestination {
 public:
  // timestampType 0: t0 from the relative initial X; 1: from the start of the acquisition plus
  // the absolute initial X (setAcquisitionStart before completing); others leave t0 alone.
  tWDTNBuffer(zuivi::ViSession vi, std::int32_t dataType, WiroWaveform* object, std::int32_t timestampType) noexcept
      : vi_(vi), dataType_(dataType), object_(object), timestampType_(timestampType) {}
  ~tWDTNBuffer() override;

  zuivi::ViStatus getRecordPointers(std::int32_t channels, std::int32_t samples, std::int64_t waveforms,
                                    std::int32_t multiplier, zuhtl::Vector<void*>& records,
                                    WaveformInfo** info) override;
  // Sizes the caller's objects for the waveforms and points the records at their samples.
  virtual zuivi::ViStatus sizeWaveformObjects(zuhtl::Vector<void*>& records);

  void setAcquisitionStart(const AcquisitionStart& start) noexcept { start_ = start; }
  std::int32_t timestampType() const noexcept { return timestampType_; }

 protected:
  // A step's non-zero status goes to the session's error information; true for an error.
  bool failed(zuivi::ViStatus status, FirstWarning& result) noexcept;
  // Trims waveform i when it came back shorter, computes its timing and stores it.
  zuivi::ViStatus finishWaveform(std::size_t i, FirstWarning& result) noexcept;
  void releaseElements() noexcept;
  std::size_t samplesPerWaveform() const noexcept;

  zuivi::ViSession vi_;
  std::int32_t dataType_;
  WiroWaveform* object_;
  std::int32_t timestampType_;
  std::int32_t samples_ = 0;
  std::int32_t multiplier_ = 1;
  bool sized_ = false;
  AcquisitionStart start_{};
  zuhtl::Vector<WaveformInfo> info_;
  zuhtl::Vector<WiroWaveform*> elements_;
  zuhtl::Vector<WiroWaveformDescription> descriptions_;
};

// One waveform object and an information cluster; more than one waveform gives 0xBFFA402B.
class tWDTBuffer final : public tWDTNBuffer<1> {
 public:
  tWDTBuffer(zuivi::ViSession vi, std::int32_t dataType, WiroWaveform* object, std::int32_t timestampType,
             WiroWaveformInfo* cluster) noexcept
      : tWDTNBuffer<1>(vi, dataType, object, timestampType), cluster_(cluster) {}
  void completeRecords(zuivi::ViStatus fetchStatus) override;

 private:
  WiroWaveformInfo* cluster_;
};

// An array object of waveforms and a one-dimensional array of information clusters.
class tWDCBuffer final : public tWDTNBuffer<2> {
 public:
  tWDCBuffer(zuivi::ViSession vi, std::int32_t dataType, WiroWaveform* object, std::int32_t timestampType,
             void** infoHandle) noexcept
      : tWDTNBuffer<2>(vi, dataType, object, timestampType), infoHandle_(infoHandle) {}
  void completeRecords(zuivi::ViStatus fetchStatus) override;

 private:
  void empty() noexcept;

  void** infoHandle_;
};

}  // namespace wavexcommon

#endif
