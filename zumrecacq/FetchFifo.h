#pragma once
// The host side of an engine's fetch DMA FIFO: applies its depth, acquires runs of bytes in
// place for the record request being served, keeps the alignment pad that closes a request
// apart from its data, releases what the consumer has converted and drains the FIFO on reset.

#include <cstdint>
#include <vector>

#include "zuisl/Fifo.h"
#include "zumrecacq/EngineRecords.h"

namespace zumrecacq {

struct FetchFifoConfig {
  std::uint64_t depth = 0x40000;  // elements (bytes)
  std::uint64_t propertyValue = 0;
  bool operator==(const FetchFifoConfig& o) const noexcept {
    return depth == o.depth && propertyValue == o.propertyValue;
  }
};

// What one acquired chunk holds, and where its record's timestamps go.
struct FetchChunkInfo {
  std::uint64_t samples = 0;
  std::uint64_t firstSample = 0;
  std::uint32_t channels = 0;
  std::uint64_t* timestampBuffer = nullptr;
  std::uint64_t timestampCapacity = 0;
  std::uint64_t timestampsWanted = 0;  // 0: report the count only
  std::uint64_t* timestampCount = nullptr;
};

// Every operation throws zuerr::Exception with the FIFO library's code on a failed FIFO call.
class FetchFifoInterface {
 public:
  // Releases everything acquired and reads away what the FIFO still holds; returns the
  // number of bytes read away.
  virtual std::uint64_t flush() = 0;
  // Takes effect at the next start.
  virtual void setConfiguration(const FetchFifoConfig& config) = 0;
  // Applies the pending configuration (only what changed) and starts the FIFO.
  virtual void start() = 0;
  // Acquires the next run of the request's bytes in place (the last run with the request's pad);
  // the data stays valid until released. May block up to timeoutMs.
  virtual void acquire(CurrentRequest& request, std::int32_t timeoutMs, const std::uint8_t** data,
                       std::uint64_t* dataBytes, FetchChunkInfo& chunk, std::uint32_t* sampleBytes) = 0;
  // Releases count bytes; with includePad the last data also releases its pad. More than
  // acquired: -52003, nothing released.
  virtual void release(std::uint64_t count, bool includePad) = 0;
  // The direct-transfer variant of acquire: the FIFO would move the request's bytes itself.
  // This FIFO has none: always -52002, nothing acquired and the request unchanged.
  virtual void acquireDirect(CurrentRequest& request, std::int32_t timeoutMs, const std::uint8_t** data,
                             std::uint64_t* dataBytes, FetchChunkInfo& chunk, std::uint32_t* sampleBytes) = 0;
  virtual ~FetchFifoInterface() = default;
};

class TraitsReceiverInterface {
 public:
  virtual void receiveTraits(const HardwareTraits& traits) = 0;
  virtual ~TraitsReceiverInterface() = default;
};

class FetchFifo : public FetchFifoInterface, public TraitsReceiverInterface {
 public:
  static constexpr std::uint32_t kPropertyId = 4;

  // The FIFO is borrowed.
  explicit FetchFifo(zuisl::Fifo<unsigned char>* fifo) : fifo_(fifo) {}
  ~FetchFifo() override;

  std::uint64_t flush() override;
  void setConfiguration(const FetchFifoConfig& config) override { pendingConfig_ = config; }
  void start() override;
  void acquire(CurrentRequest& request, std::int32_t timeoutMs, const std::uint8_t** data, std::uint64_t* dataBytes,
               FetchChunkInfo& chunk, std::uint32_t* sampleBytes) override;
  void release(std::uint64_t count, bool includePad) override;
  void acquireDirect(CurrentRequest& request, std::int32_t timeoutMs, const std::uint8_t** data,
                     std::uint64_t* dataBytes, FetchChunkInfo& chunk, std::uint32_t* sampleBytes) override;
  void receiveTraits(const HardwareTraits& traits) override { traits_ = traits; }

  std::uint64_t actualDepth() const noexcept { return actualDepth_; }
  std::uint64_t outstanding() const noexcept { return outstanding_; }
  // Every element acquired since construction, pad included.
  std::uint64_t acquiredTotal() const noexcept { return acquiredTotal_; }

 private:
  zuisl::Fifo<unsigned char>* fifo_;
  std::uint64_t actualDepth_ = 0;
  HardwareTraits traits_;
  std::uint64_t outstanding_ = 0;
  std::uint64_t acquiredTotal_ = 0;
  std::uint64_t pendingPad_ = 0;
  std::vector<std::uint8_t> scratch_;
  FetchFifoConfig pendingConfig_;
  FetchFifoConfig appliedConfig_;
  bool started_ = false;
};

}  // namespace zumrecacq
