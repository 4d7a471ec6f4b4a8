/*
 * Implements the fetch destinations that write into the run time's handle-based arrays and
 * clusters, and the helpers they share. Each getRecordPointers first calls prepareInfo to size the
 * WaveformInfo vector, then grows the caller's handle with sizeWiroHandle, which zeroes its
 * dimension sizes, and points each record at its slice; only then is sized_ set. completeRecords
 * copies each WaveformInfo into information clusters and sets dimension sizes from the samples
 * actually returned. It drops trailing unused waveforms and, for multi-dimensional arrays, packs
 * rows that came back shorter. toFixedPointTime turns seconds into the 64.64 words that the
 * waveform-object destinations store.
 */
#include "wavexCommon/WiroDestinations.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "support/iviengine/IviEngine.h"
#include "wavexCommon/DriverConstants.h"
#include "wavexCommon/StatusMerge.h"
#include "wavexCommon/WiroRunTime.h"

namespace wavexcommon {

namespace {

using zuivi::ViStatus;

// Read by the three-dimensional completeRecords to split waveforms into records.
constexpr zuivi::ViAttr kAttrActualNumComponents = 1100122;
// A fresh sample handle: room for the dimension size and nothing else.
constexpr std::size_t kEmptyArrayBytes = 16;

// Chooses the real data offset from wiroDataOffset.
bool realVariant(std::int32_t dataType) noexcept { return dataType == 8 || dataType == 1003; }

// Null when either the handle or its block is missing, so callers can skip writing dimension
// sizes.
std::int32_t* dimensionsOf(void** handle) noexcept {
  return handle != nullptr && *handle != nullptr ? static_cast<std::int32_t*>(*handle) : nullptr;
}

std::int32_t clampedCount(std::size_t count) noexcept {
  // Dimension sizes are 32-bit, so a count above INT32_MAX is written as INT32_MAX.
  return static_cast<std::int32_t>(std::min<std::size_t>(count, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void copyToCluster(const WaveformInfo& from, WiroWaveformInfo& to) noexcept {
  to.actualSamples = from.actualSamples;
  to.absoluteInitialX = from.absoluteInitialX;
  to.relativeInitialX = from.relativeInitialX;
  to.xIncrement = from.xIncrement;
  to.offset = from.offset;
  to.gain = from.gain;
  to.reserved1 = from.reserved1;
  to.reserved2 = from.reserved2;
}

zuivi::ViStatus sizeWiroHandle(zuivi::ViSession vi, void** handle, int dimensions, std::size_t count,
                               std::size_t elementSize, std::size_t dataOffset) noexcept {
  if (handle == nullptr) return recordStatus(vi, zuivi::kErrorInvalidParameter);
  // Overflow is checked before multiplying: with dataOffset 8 and elementSize 8, any count above
  // (SIZE_MAX−8)/8 would wrap needed to a small size.
  if (elementSize != 0 && count > (std::numeric_limits<std::size_t>::max() - dataOffset) / elementSize) {
    return recordStatus(vi, kErrorOutOfMemory);
  }
  const std::size_t needed = count * elementSize + dataOffset;
  // The block's own size decides, not its dimension sizes: those count elements of the array's
  // type, which may be narrower than the samples written into it.
  const std::int32_t have = *handle != nullptr ? DSGetHandleSize(handle) : 0;
  // A block is only grown, never shrunk; a negative size reported for the block also leads to a
  // resize.
  if (have < 0 || static_cast<std::size_t>(have) < needed) {
    // A zero return that still leaves no block counts as out of memory.
    if (DSSetHandleSize(handle, needed) != 0 || *handle == nullptr) return recordStatus(vi, kErrorOutOfMemory);
  }
  std::int32_t* sizes = static_cast<std::int32_t*>(*handle);
  // Only the dimension sizes are zeroed; completeRecords sets them to the delivered counts, and
  // the data after them is left as it was.
  for (int i = 0; i < dimensions; ++i) sizes[i] = 0;
  return 0;
}

std::size_t usedWaveforms(const WaveformInfo* info, std::size_t count, std::int32_t requestedSamples) noexcept {
  // Scans from the end for the last waveform that carries data and returns its index plus one.
  // With samples requested, a waveform counts when actualSamples is non-zero; with 0 requested,
  // when xIncrement is non-zero. For example, actualSamples {500, 0, 500, 0} gives 3, because a
  // gap in the middle is kept.
  for (std::size_t i = count; i > 0; --i) {
    const WaveformInfo& record = info[i - 1];
    if (requestedSamples == 0 ? record.xIncrement != 0.0 : record.actualSamples != 0) return i;
  }
  return 0;
}

zuivi::ViStatus tWiroBuffer::prepareInfo(std::int32_t channels, std::int32_t samples, std::int64_t waveforms,
                                         std::int32_t multiplier, WaveformInfo** info) noexcept {
  // Stores the fetch's shape for completeRecords and gives the fetch info_ to fill; a non-positive
  // waveform count gives an empty vector.
  channels_ = channels;
  samples_ = samples;
  multiplier_ = multiplier;
  zuerr::Status status;
  info_.resize(waveforms > 0 ? static_cast<std::size_t>(waveforms) : 0, WaveformInfo{}, &status);
  if (status.code < 0) return recordStatus(vi_, kErrorOutOfMemory);
  *info = info_.data();
  return 0;
}

std::size_t tWiroBuffer::samplesPerWaveform() const noexcept {
  return samples_ > 0 && multiplier_ > 0 ? static_cast<std::size_t>(samples_) * static_cast<std::size_t>(multiplier_)
                                         : 0;
}

template <int N, class T>
zuivi::ViStatus tWiroNDBuffer<N, T>::sizeAndPoint(std::int32_t channels, std::int32_t samples,
                                                  std::int64_t waveforms, std::int32_t multiplier,
                                                  zuhtl::Vector<void*>& records, WaveformInfo** info) noexcept {
  const ViStatus prepared = prepareInfo(channels, samples, waveforms, multiplier, info);
  if (prepared < 0) return prepared;
  const std::size_t elementSize = sampleElementSize(dataType_);
  const std::size_t perWaveform = samplesPerWaveform();
  // The handle holds every waveform end to end after kDataOffset, so 3 waveforms of 1000 samples
  // with multiplier 2 need 6000 elements. pointRecords receives the per-waveform stride
  // perWaveform × elementSize bytes.
  const ViStatus sized = sizeWiroHandle(vi_, data_, N, perWaveform * info_.size(), elementSize, kDataOffset);
  if (sized < 0) return sized;
  // sized_ is set before pointing, so completeRecords still writes dimension sizes if pointRecords
  // fails.
  sized_ = true;
  return pointRecords(vi_, elements(), perWaveform * elementSize, waveforms, records);
}

template <class T>
zuivi::ViStatus tWiro1DBuffer<T>::getRecordPointers(std::int32_t channels, std::int32_t samples,
                                                    std::int64_t waveforms, std::int32_t multiplier,
                                                    zuhtl::Vector<void*>& records, WaveformInfo** info) {
  if (waveforms > 1) return recordStatus(this->vi_, kErrorOneWaveformOnly);
  return this->sizeAndPoint(channels, samples, waveforms, multiplier, records, info);
}

template <class T>
void tWiro1DBuffer<T>::completeRecords(zuivi::ViStatus fetchStatus) {
  const bool delivered = fetchStatus >= 0 && !this->info_.empty();
  // On a failed or empty fetch the cluster is zeroed, so no timing from an earlier fetch remains.
  if (cluster_ != nullptr) {
    if (delivered) {
      copyToCluster(this->info_[0], *cluster_);
    } else {
      *cluster_ = WiroWaveformInfo{};
    }
  }
  // Without a sized handle there is no dimension size to write.
  if (!this->sized_) return;
  const std::int64_t actual = delivered ? static_cast<std::int64_t>(this->info_[0].actualSamples) * this->multiplier_ : 0;
  // The count is held within 0..samplesPerWaveform so it never claims more than was allocated: 900
  // delivered of 1000 with multiplier 1 sets 900, and a failed fetch sets 0.
  this->dimensions()[0] = static_cast<std::int32_t>(std::clamp<std::int64_t>(actual, 0, this->samplesPerWaveform()));
}

void tClusterBuffer::completeRecords(zuivi::ViStatus fetchStatus) {
  // The 1-D completion runs first, so cluster_ already holds this fetch's info, or zeros after a
  // failure, before x0 and dx are taken from it.
  tWiro1DBuffer<double>::completeRecords(fetchStatus);
  if (waveform_ == nullptr || cluster_ == nullptr) return;
  waveform_->x0 = cluster_->relativeInitialX;
  waveform_->dx = cluster_->xIncrement;
}

template <int N, class T>
zuivi::ViStatus tWiroMultiBuffer<N, T>::getRecordPointers(std::int32_t channels, std::int32_t samples,
                                                          std::int64_t waveforms, std::int32_t multiplier,
                                                          zuhtl::Vector<void*>& records, WaveformInfo** info) {
  return this->sizeAndPoint(channels, samples, waveforms, multiplier, records, info);
}

template <int N, class T>
void tWiroMultiBuffer<N, T>::completeRecords(zuivi::ViStatus fetchStatus) {
  const std::size_t waveforms = this->info_.size();
  // Only out of memory takes this path: it zeroes the sample dimensions (when sized) and the
  // information dimensions. Other errors go on to the normal completion.
  if (fetchStatus == kErrorOutOfMemory) {
    if (this->sized_) std::fill(this->dimensions(), this->dimensions() + N, 0);
    if (std::int32_t* sizes = dimensionsOf(infoHandle_)) std::fill(sizes, sizes + (N - 1), 0);
    return;
  }
  // A refused information array leaves both arrays as they are: nothing is written past it.
  if (sizeWiroHandle(this->vi_, infoHandle_, N - 1, waveforms, sizeof(WiroWaveformInfo), kClusterDataOffset) < 0) {
    return;
  }
  auto* clusters = reinterpret_cast<WiroWaveformInfo*>(static_cast<std::uint8_t*>(*infoHandle_) + kClusterDataOffset);
  std::int64_t longest = 0;
  // Every waveform's info is copied, and longest becomes the largest delivered count × multiplier.
  for (std::size_t k = 0; k < waveforms; ++k) {
    copyToCluster(this->info_[k], clusters[k]);
    longest = std::max<std::int64_t>(longest, static_cast<std::int64_t>(this->info_[k].actualSamples) * this->multiplier_);
  }
  const std::size_t requested = this->samplesPerWaveform();
  // Rows are cut to the longest delivered waveform but never beyond the allocated row, so 1000
  // requested and 800 longest give rows of 800.
  const std::size_t rowLength = static_cast<std::size_t>(std::min<std::int64_t>(longest, requested));
  const std::size_t used = usedWaveforms(this->info_.data(), waveforms, this->samples_);
  std::int32_t* infoSizes = static_cast<std::int32_t*>(*infoHandle_);
  std::size_t rows = used;
  // Two dimensions: the rows are the used waveforms, and both arrays' first dimension is that
  // count.
  if constexpr (N == 2) {
    infoSizes[0] = clampedCount(rows);
    if (this->sized_) {
      this->dimensions()[0] = clampedCount(rows);
      this->dimensions()[1] = clampedCount(rowLength);
    }
  } else {
    // components starts at 1 before the attribute read.
    zuivi::ViInt32 components = 1;
    zuivi::Ivi_GetAttributeViInt32(this->vi_, "", kAttrActualNumComponents, 0, &components);
    const std::int64_t perRecord = static_cast<std::int64_t>(this->channels_) * std::max<zuivi::ViInt32>(components, 0);
    std::size_t records = 0;
    if (perRecord > 0) {
      // used is rounded to the nearest whole record and then capped at the full records among the
      // fetched waveforms. With used 7, perRecord 4 and waveforms 8, 1.75+0.5 floors to 2 and 8/4
      // allows 2, giving 2 records and 8 rows.
      records = static_cast<std::size_t>(std::floor(static_cast<float>(used) / static_cast<float>(perRecord) + 0.5f));
      // Never more rows than the fetch delivered.
      records = std::min(records, waveforms / static_cast<std::size_t>(perRecord));
    }
    rows = records * static_cast<std::size_t>(std::max<std::int64_t>(perRecord, 0));
    infoSizes[0] = clampedCount(records);
    infoSizes[1] = clampedCount(static_cast<std::size_t>(std::max<std::int64_t>(perRecord, 0)));
    if (this->sized_) {
      this->dimensions()[0] = infoSizes[0];
      this->dimensions()[1] = infoSizes[1];
      this->dimensions()[2] = clampedCount(rowLength);
    }
  }
  // Packing is needed only when rows were cut short and there are at least two; row 0 already
  // starts at the block's start.
  if (!this->sized_ || rows < 2 || rowLength == requested) return;
  const std::size_t elementSize = sampleElementSize(this->dataType_);
  std::uint8_t* start = this->elements();
  // Row r moves from r × requested to r × rowLength; with requested 1000 and rowLength 800, row 1
  // moves from element 1000 to 800. Going upward never overwrites a row not yet moved, since each
  // destination lies at or below its source, and memmove allows the overlap.
  for (std::size_t row = 1; row < rows; ++row) {
    std::memmove(start + row * rowLength * elementSize, start + row * requested * elementSize, rowLength * elementSize);
  }
}

std::size_t tClusterArrayBuffer::clusterCount() const noexcept {
  const std::int32_t* sizes = dimensionsOf(data_);
  // Clusters already in the caller's array; 0 for a missing handle or a non-positive dimension
  // size.
  return sizes != nullptr && sizes[0] > 0 ? static_cast<std::size_t>(sizes[0]) : 0;
}

WiroWaveformCluster* tClusterArrayBuffer::clusters() const noexcept {
  // Taken afresh from *data_ on each call rather than kept across a resize.
  return reinterpret_cast<WiroWaveformCluster*>(static_cast<std::uint8_t*>(*data_) + kClusterDataOffset);
}

zuivi::ViStatus tClusterArrayBuffer::getRecordPointers(std::int32_t channels, std::int32_t samples,
                                                       std::int64_t waveforms, std::int32_t multiplier,
                                                       zuhtl::Vector<void*>& records, WaveformInfo** info) {
  FirstWarning result;
  if (result.failed(prepareInfo(channels, samples, waveforms, multiplier, info))) return result.result();
  if (data_ == nullptr) return recordStatus(vi_, zuivi::kErrorInvalidParameter);
  const std::size_t count = info_.size();
  existing_ = clusterCount();
  // An array that already holds enough clusters is reused with its sample handles. Otherwise the
  // old handles are disposed, the array is grown to count, and each cluster gets a fresh sample
  // handle whose dimension size is 0.
  if (existing_ < count) {
    for (std::size_t k = 0; k < existing_; ++k) {
      if (clusters()[k].samples != nullptr) DSDisposeHandle(clusters()[k].samples);
      clusters()[k].samples = nullptr;
    }
    if (result.failed(sizeWiroHandle(vi_, data_, 1, count, sizeof(WiroWaveformCluster), kClusterDataOffset))) {
      // With existing_ at 0, completeRecords disposes no handles.
      existing_ = 0;
      return result.result();
    }
    existing_ = count;
    // Clusters are zeroed before the handles are made, so a failure partway leaves null handles
    // behind, not stale ones.
    for (std::size_t k = 0; k < count; ++k) clusters()[k] = WiroWaveformCluster{0.0, 0.0, nullptr};
    for (std::size_t k = 0; k < count; ++k) {
      void** fresh = DSNewHandle(kEmptyArrayBytes);
      if (fresh == nullptr || *fresh == nullptr) return recordStatus(vi_, kErrorOutOfMemory);
      *static_cast<std::int32_t*>(*fresh) = 0;
      clusters()[k].samples = fresh;
    }
  }
  zuerr::Status status;
  records.resize(count, nullptr, &status);
  if (status.code < 0) return recordStatus(vi_, kErrorOutOfMemory);
  const bool real = realVariant(dataType_);
  const std::size_t offset = wiroDataOffset(1, real);
  // Each cluster's handle, made here when null, is grown for one waveform after wiroDataOffset(1,
  // real), and the record points at that data.
  for (std::size_t k = 0; k < count; ++k) {
    void**& handle = clusters()[k].samples;
    if (handle == nullptr) {
      handle = DSNewHandle(kEmptyArrayBytes);
      if (handle == nullptr) return recordStatus(vi_, kErrorOutOfMemory);
    }
    if (result.failed(sizeWiroHandle(vi_, handle, 1, samplesPerWaveform(), sampleElementSize(dataType_), offset))) {
      return result.result();
    }
    records[k] = static_cast<std::uint8_t*>(*handle) + offset;
  }
  // sized_ is set only after every cluster's handle was sized.
  sized_ = true;
  return result.result();
}

void tClusterArrayBuffer::completeRecords(zuivi::ViStatus) {
  const std::size_t count = info_.size();
  // The fetch status is not consulted, and if the information array cannot be sized nothing is
  // written.
  if (sizeWiroHandle(vi_, infoHandle_, 1, count, sizeof(WiroWaveformInfo), kClusterDataOffset) < 0) return;
  auto* infoClusters =
      reinterpret_cast<WiroWaveformInfo*>(static_cast<std::uint8_t*>(*infoHandle_) + kClusterDataOffset);
  for (std::size_t k = 0; k < count; ++k) copyToCluster(info_[k], infoClusters[k]);
  if (!sized_) return;
  for (std::size_t k = 0; k < count; ++k) {
    WiroWaveformCluster& cluster = clusters()[k];
    cluster.x0 = info_[k].relativeInitialX;
    cluster.dx = info_[k].xIncrement;
    const std::int64_t actual = static_cast<std::int64_t>(info_[k].actualSamples) * multiplier_;
    if (std::int32_t* sizes = dimensionsOf(cluster.samples)) {
      // Each cluster's dimension size is delivered count × multiplier, held within
      // 0..samplesPerWaveform.
      sizes[0] = static_cast<std::int32_t>(std::clamp<std::int64_t>(actual, 0, samplesPerWaveform()));
    }
  }
  const std::size_t used = usedWaveforms(info_.data(), count, samples_);
  // Clusters after the last used one lose their sample handles: with 4 present and 2 used, handles
  // 2 and 3 are disposed, and both arrays' dimension sizes become 2.
  for (std::size_t k = used; k < existing_; ++k) {
    if (clusters()[k].samples != nullptr) DSDisposeHandle(clusters()[k].samples);
    clusters()[k].samples = nullptr;
  }
  static_cast<std::int32_t*>(*data_)[0] = clampedCount(used);
  static_cast<std::int32_t*>(*infoHandle_)[0] = clampedCount(used);
}

// Converts seconds to signed 64.64 fixed point in two's complement: |seconds| × 2^64 truncated
// toward zero and negated when the sign bit is set.
void toFixedPointTime(double seconds, std::uint32_t words[4]) noexcept {
  using Wide = unsigned __int128;
  Wide value = 0;
  const bool negative = std::signbit(seconds);
  const Wide largest = (static_cast<Wide>(1) << 127) - 1;
  // Infinities and NaN saturate, with the sign bit choosing the most negative value (−2^63 s) or
  // the largest.
  if (!std::isfinite(seconds)) {
    value = negative ? largest + 1 : largest;
  } else {
    int exponent = 0;
    // frexp gives a mantissa in [0.5, 1), so mantissa × 2^53 is an exact 53-bit integer.
    const double mantissa = std::frexp(std::fabs(seconds), &exponent);
    const Wide digits = static_cast<Wide>(static_cast<std::uint64_t>(std::ldexp(mantissa, 53)));
    // |seconds| * 2^64 = digits * 2^(exponent - 53 + 64)
    const int shift = exponent + 11;
    Wide magnitude = 0;
    if (shift >= 0) {
      // A digit count of at least 2^52 shifted by 75 reaches 2^127, so it saturates outright;
      // smaller shifts are still checked against largest.
      magnitude = shift >= 75 ? largest : digits << shift;
      if (magnitude > largest) magnitude = largest;
    } else {
      // A right shift of 128 or more is undefined on the 128-bit type, so those values become 0
      // directly; anything below 2^-64 s truncates to 0 in any case.
      magnitude = shift <= -128 ? 0 : digits >> -shift;
    }
    value = negative ? ~magnitude + 1 : magnitude;
  }
  // Word i holds bits 32i to 32i+31, least significant word first.
  for (int i = 0; i < 4; ++i) words[i] = static_cast<std::uint32_t>(value >> (32 * i));
}

// Explicit instantiations for every dimension count and sample type used elsewhere, since the
// members are defined only here.
template class tWiroNDBuffer<1, double>;
template class tWiroNDBuffer<1, signed char>;
template class tWiroNDBuffer<2, double>;
template class tWiroNDBuffer<2, signed char>;
template class tWiroNDBuffer<3, double>;
template class tWiroNDBuffer<3, signed char>;
template class tWiro1DBuffer<double>;
template class tWiro1DBuffer<signed char>;
template class tWiroMultiBuffer<2, double>;
template class tWiroMultiBuffer<2, signed char>;
template class tWiroMultiBuffer<3, double>;
template class tWiroMultiBuffer<3, signed char>;

}  // namespace wavexcommon
