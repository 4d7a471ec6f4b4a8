/*
 * Implements the two waveform-object fetch destinations. getRecordPointers checks the data type
 * and the waveform count, resizes the per-waveform vectors, and then sizeWaveformObjects sizes the
 * caller's objects through their operation tables. It also hands the fetch a pointer to each
 * waveform's sample block. After the fetch, the single or array completeRecords calls
 * finishWaveform for each waveform, which trims a short one, sets dt and t0 and stores the
 * description, and then copies each WaveformInfo into the caller's information clusters. Every
 * step's status passes through failed, which records it on the session and merges it into a
 * FirstWarning, so the first error ends the sequence.
 */
#include "wavexCommon/WaveformDataTypeDestinations.h"

#include "support/iviengine/IviEngine.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexCommon/StatusMerge.h"
#include "wavexCommon/WiroRunTime.h"

namespace wavexcommon {

namespace {

using zuivi::ViStatus;

using wavexsdi::kErrorWaveformDataType;
// The kind passed to describe for every waveform in sizeWaveformObjects.
constexpr std::int32_t kDescribeWaveform = 2;

// a + b on the 128-bit layout of four words, least significant first.
void addTime(std::uint32_t a[4], const std::uint32_t b[4]) noexcept {
  // Each word sum is at most 2·(2^32−1)+1, so it fits in 64 bits, and its high half is the carry
  // into the next word. A carry out of the top word is dropped, so the sum wraps modulo 2^128, and
  // a negative two's-complement value from toFixedPointTime subtracts. Example: a[0]=0xFFFFFFFF
  // plus b[0]=1 gives a[0]=0 and carries 1 into a[1].
  std::uint64_t carry = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint64_t sum = static_cast<std::uint64_t>(a[i]) + b[i] + carry;
    a[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> 32;
  }
}

// Holds a product in 0..INT32_MAX: a negative value becomes 0, and 3e9 becomes 2147483647, so
// resizeSamples never receives a negative or wrapped count.
std::int32_t clampToInt(std::int64_t value) noexcept {
  return static_cast<std::int32_t>(value < 0 ? 0 : (value > INT32_MAX ? INT32_MAX : value));
}

}  // namespace

template <int N>
tWDTNBuffer<N>::~tWDTNBuffer() {
  // Returns array elements still held to the run time; for the single destination releaseElements
  // does nothing.
  releaseElements();
}

template <int N>
bool tWDTNBuffer<N>::failed(ViStatus status, FirstWarning& result) noexcept {
  // Every non-zero status, warnings included, reaches the session's error information, not only
  // the one that becomes the result.
  if (status != 0) zuivi::Ivi_SetErrorInfo(vi_, zuivi::kViFalse, status, 0, nullptr);
  return result.failed(status);
}

template <int N>
std::size_t tWDTNBuffer<N>::samplesPerWaveform() const noexcept {
  // For example, 1000 samples with multiplier 2 give 2000 sample slots per waveform; a
  // non-positive factor gives 0.
  return samples_ > 0 && multiplier_ > 0 ? static_cast<std::size_t>(samples_) * static_cast<std::size_t>(multiplier_)
                                         : 0;
}

template <int N>
void tWDTNBuffer<N>::releaseElements() noexcept {
  // Only the array destination obtained elements through getElement; the single one points
  // elements_[0] at object_ itself, which is not released. Each slot is nulled, so a later call
  // (the destructor after completeRecords) releases nothing a second time.
  if (N != 2 || object_ == nullptr) return;
  for (WiroWaveform*& element : elements_) {
    if (element != nullptr) object_->operations->releaseElement(object_, element);
    element = nullptr;
  }
}

template <int N>
zuivi::ViStatus tWDTNBuffer<N>::getRecordPointers(std::int32_t, std::int32_t samples, std::int64_t waveforms,
                                                  std::int32_t multiplier, zuhtl::Vector<void*>& records,
                                                  WaveformInfo** info) {
  // Only data types 8 and 1003 pass, and anything else fails before any vector or object is
  // touched.
  if (dataType_ != 8 && dataType_ != 1003) return recordStatus(vi_, kErrorWaveformDataType);
  // The single destination holds one waveform, so a request for more fails before anything is
  // sized.
  if (N == 1 && waveforms > 1) return recordStatus(vi_, kErrorOneWaveformOnly);
  if (object_ == nullptr) return recordStatus(vi_, zuivi::kErrorInvalidParameter);
  samples_ = samples;
  multiplier_ = multiplier;
  // A non-positive waveform count sizes every vector to zero.
  const std::size_t count = waveforms > 0 ? static_cast<std::size_t>(waveforms) : 0;
  zuerr::Status status;
  records.resize(count, nullptr, &status);
  info_.resize(count, WaveformInfo{}, &status);
  elements_.resize(count, nullptr, &status);
  descriptions_.resize(count, WiroWaveformDescription{}, &status);
  // The shared status is checked once, after all four resizes.
  if (status.code < 0) return recordStatus(vi_, kErrorOutOfMemory);
  const ViStatus sized = sizeWaveformObjects(records);
  if (sized < 0) return sized;
  // sized_ is set only after every object was sized; completeRecords uses it to decide whether
  // descriptions_ holds anything to store. A warning from sizing is still returned.
  sized_ = true;
  *info = info_.data();
  return sized;
}

template <int N>
zuivi::ViStatus tWDTNBuffer<N>::sizeWaveformObjects(zuhtl::Vector<void*>& records) {
  FirstWarning result;
  const WiroWaveformOperations& operations = *object_->operations;
  const auto perWaveform = static_cast<std::int32_t>(samplesPerWaveform());
  // The array object first gets one element per record, each with perWaveform samples; the element
  // type is real for data type 8 and complex otherwise.
  if (N == 2 && failed(operations.resizeArray(object_, static_cast<std::int32_t>(records.size()),
                                              dataType_ == 8 ? kWiroRealWaveform : kWiroComplexWaveform,
                                              perWaveform),
                       result)) {
    return result.result();
  }
  // For each record the element is fetched (the single destination uses object_), its samples are
  // resized with keep false, and describe fills descriptions_[i]. Its data is the block the device
  // writes into.
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (N == 1) {
      elements_[i] = object_;
    } else if (failed(operations.getElement(object_, static_cast<std::int32_t>(i), &elements_[i]), result)) {
      return result.result();
    }
    WiroWaveform* element = elements_[i];
    // A null element is rejected before any of its operations are called.
    if (element == nullptr) return recordStatus(vi_, zuivi::kErrorInvalidParameter);
    if (failed(element->operations->resizeSamples(element, perWaveform, zuivi::kViFalse), result) ||
        failed(element->operations->describe(element, kDescribeWaveform, &descriptions_[i]), result)) {
      return result.result();
    }
    records[i] = descriptions_[i].data;
  }
  return result.result();
}

template <int N>
zuivi::ViStatus tWDTNBuffer<N>::finishWaveform(std::size_t i, FirstWarning& result) noexcept {
  WiroWaveform* element = elements_[i];
  const WaveformInfo& info = info_[i];
  WiroWaveformDescription& description = descriptions_[i];
  // A waveform is trimmed only when samples were requested and a different count came back. For
  // example, 800 returned with multiplier 2 resizes to 1600 with keep true, so the samples already
  // written stay.
  if (samples_ != 0 && info.actualSamples != samples_) {
    const std::int32_t actual = clampToInt(static_cast<std::int64_t>(info.actualSamples) * multiplier_);
    if (failed(element->operations->resizeSamples(element, actual, zuivi::kViTrue), result)) return result.result();
    description.samples = actual;
  }
  description.dt = info.xIncrement;
  // With type 0, t0 is the relative initial X. With type 1, it is the start's timestamp plus
  // absoluteInitialX minus the start's initialX, so initialX 10.0 and absoluteInitialX 10.5 add
  // 0.5 s to the start's words. Other types leave t0 as describe returned it.
  if (timestampType_ == 0) {
    toFixedPointTime(info.relativeInitialX, description.t0);
  } else if (timestampType_ == 1) {
    toFixedPointTime(info.absoluteInitialX - start_.initialX, description.t0);
    addTime(description.t0, start_.words);
  }
  // The store's status is merged, so an error here becomes the returned result.
  failed(element->operations->store(element, &description), result);
  return result.result();
}

void tWDTBuffer::completeRecords(zuivi::ViStatus fetchStatus) {
  FirstWarning result;
  // After a failed fetch or with no waveforms, the object is emptied to 0 samples. Its description
  // is stored only if sizing produced one, and the cluster gets actualSamples 0, with its other
  // fields from info_[0] when available.
  if (fetchStatus < 0 || info_.empty()) {
    if (object_ != nullptr && object_->operations != nullptr) {
      failed(object_->operations->resizeSamples(object_, 0, zuivi::kViFalse), result);
      if (sized_) failed(object_->operations->store(object_, &descriptions_[0]), result);
    }
    if (cluster_ != nullptr) {
      if (sized_ && !info_.empty()) {
        copyToCluster(info_[0], *cluster_);
        cluster_->actualSamples = 0;
      } else {
        cluster_->actualSamples = 0;
      }
    }
    return;
  }
  // The cluster is copied from info_[0] whatever finishWaveform returned.
  finishWaveform(0, result);
  if (cluster_ != nullptr) copyToCluster(info_[0], *cluster_);
}

// Resizes the array object to no elements and writes 0 as the information array's dimension size,
// leaving its block allocated.
void tWDCBuffer::empty() noexcept {
  if (object_ != nullptr) {
    FirstWarning result;
    failed(object_->operations->resizeArray(object_, 0, dataType_ == 8 ? kWiroRealWaveform : kWiroComplexWaveform, 0),
           result);
  }
  if (infoHandle_ != nullptr && *infoHandle_ != nullptr) *static_cast<std::int32_t*>(*infoHandle_) = 0;
}

void tWDCBuffer::completeRecords(zuivi::ViStatus fetchStatus) {
  const std::size_t count = info_.size();
  if (fetchStatus < 0 ||
      sizeWiroHandle(vi_, infoHandle_, 1, count, sizeof(WiroWaveformInfo), kClusterDataOffset) < 0) {
    releaseElements();
    empty();
    return;
  }
  // The clusters start kClusterDataOffset bytes into the block, after its dimension size.
  auto* clusters = reinterpret_cast<WiroWaveformInfo*>(static_cast<std::uint8_t*>(*infoHandle_) + kClusterDataOffset);
  FirstWarning result;
  // Each element is finished and released straight away, so the destructor's releaseElements finds
  // those slots already null.
  for (std::size_t i = 0; i < count && sized_; ++i) {
    finishWaveform(i, result);
    object_->operations->releaseElement(object_, elements_[i]);
    elements_[i] = nullptr;
    copyToCluster(info_[i], clusters[i]);
  }
  *static_cast<std::int32_t*>(*infoHandle_) = static_cast<std::int32_t>(count);
}

// Explicit instantiations, since the template's members are defined only in this file.
template class tWDTNBuffer<1>;
template class tWDTNBuffer<2>;

}  // namespace wavexcommon
