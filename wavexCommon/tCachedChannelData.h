// Per-channel copy of the last record a fetch delivered, so that a cached fetch can hand it out
// again in any sample type without asking the device. Off until the caller enables it. Owns no
// lock: it runs under the IVI session lock of the driver function that reaches it.
#ifndef WAVEXCOMMON_TCACHEDCHANNELDATA_H
#define WAVEXCOMMON_TCACHEDCHANNELDATA_H

#include <cstddef>
#include <cstdint>

#include "support/rbtree/rbtree.h"
#include "zusdo/fetch/WaveformInfo.h"

namespace wavexcommon {

// What a measurement last fetched for one channel: the channel index first, then the fetch
// record number, the fetch-relative-to value, the fetch offset and the number of samples. The
// record number and the offset are 64-bit positions and are kept whole: two windows far into a
// long acquisition differ only above 31 bits. Left as it is by construction.
struct tMeasurementFetchKey {
  std::int64_t values[5];

  bool operator==(const tMeasurementFetchKey& other) const noexcept;
  bool operator!=(const tMeasurementFetchKey& other) const noexcept { return !(*this == other); }
};

class tCachedChannelData {
 public:
  // Samples kept per channel at most; a longer record is cut to its start.
  static constexpr std::uint32_t kMaxCachedSamples = 300000;

  tCachedChannelData() noexcept;
  virtual ~tCachedChannelData();
  tCachedChannelData(const tCachedChannelData&) = delete;
  tCachedChannelData& operator=(const tCachedChannelData&) = delete;

  // Records stay when the cache is switched off; they are neither stored nor served meanwhile.
  void setEnabled(bool enabled) noexcept { enabled_ = enabled; }
  bool enabled() const noexcept { return enabled_; }

  // Frees every record and forgets the sample type and a kept failure; the switch stays.
  void clear() noexcept;

  // Stores record i of the arrays for channels[i], replacing that channel's earlier record.
  // Nothing is stored while the cache is off, for a data type that is not cached (see
  // sampleTypeCode) or while records of another sample type are held. A failed allocation is
  // kept as 0xBFFF003C and ends the call (the channels stored before stay). A null sample
  // buffer with samples to copy drops the channel's record.
  void cacheRecords(const std::uint32_t* channels, std::size_t channelCount, std::int32_t dataType,
                    const void* const* sampleBuffers, const WaveformInfo* infos) noexcept;

  // Converts the records of the channels into the data type, channel i at samplesPerRecord * i
  // samples into the buffer, and fills info[i]; a channel without a record leaves both alone.
  // Returns a kept failure at once; otherwise 0 while the cache is off or for a data type that
  // is not cached, else the outcome of the last channel (0xBFFA000F for a null buffer with
  // samples to deliver), which is kept when it is a failure. A negative samplesPerRecord gives
  // 0xBFFA000F without being kept, touching nothing.
  std::int32_t readCachedRecords(const std::uint32_t* channels, std::size_t channelCount,
                                 std::int32_t samplesPerRecord, std::int32_t dataType, void* buffer,
                                 WaveformInfo* infos) noexcept;

  // Fetch data types 1, 2, 4 and 8 (8-, 16-, 32-bit integers, reals) give 1 to 4; others 0.
  static std::int32_t sampleTypeCode(std::int32_t dataType) noexcept;

 private:
  struct Record;

  static bool channelBefore(const rbtree_Node* inserted, const rbtree_Node* inTree, void* context) noexcept;
  Record* find(std::uint32_t channel) const noexcept;
  void remove(Record* record) noexcept;

  rbtree_Tree records_;
  std::int32_t cachedType_ = 0;
  bool enabled_ = false;
  std::int32_t stickyStatus_ = 0;
};

}  // namespace wavexcommon

#endif
