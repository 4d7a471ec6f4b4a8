#pragma once
// The fetch side of one acquisition engine: checks a fetch against the settings, resolves a
// window against a record's status, waits (with a deadline and an abort flag) until the
// samples exist, sends record requests and hands their bytes out of the fetch FIFO chunk by
// chunk.

#include <atomic>
#include <cstdint>
#include <deque>

#include "zumrecacq/AcquisitionStatusProcessor.h"
#include "zumrecacq/FetchFifo.h"
#include "zumrecacq/SettingsCalculator.h"

namespace zumrecacq {

enum RelativeTo : std::uint32_t {
  kFirstSample = 0,
  kReferenceTrigger = 1,
  kFirstPretriggerSample = 2,
  kMostRecentSample = 3,
  kReadPointer = 4,
};

enum SampleState : std::uint32_t { kPending = 0, kAvailable = 1, kSamplesOverwritten = 2 };

// Every operation throws zuerr::Exception.
class FetchManagerInterface {
 public:
  virtual void setWaitMode(std::int32_t mode) = 0;
  // Sends one record request for the window and queues it.
  virtual void requestRecord(std::uint64_t recordNumber, std::uint64_t firstSample, std::uint64_t sampleCount,
                             const RecordRequestOptions& options) = 0;
  // Hands out the next bytes of the oldest request (at most the FIFO's depth); they stay valid
  // until released.
  virtual void fetchData(std::uint64_t maxSamples, bool checkOverflow, std::int32_t timeoutMs,
                         const std::uint8_t** data, std::uint64_t* dataBytes, FetchChunkInfo& info, bool* chunkDone,
                         std::uint32_t* sampleBytes) = 0;
  // As fetchData, but the fetch FIFO moves the whole request in one call, which must complete
  // it (else -52003). This system's fetch FIFO refuses (-52002); the requests are then given
  // up as after any failed fetch.
  virtual void fetchDataDirect(std::uint64_t maxSamples, bool checkOverflow, std::int32_t timeoutMs,
                               const std::uint8_t** data, std::uint64_t* dataBytes, FetchChunkInfo& info,
                               std::uint32_t* sampleBytes) = 0;
  virtual void release(std::uint64_t bytes) = 0;
  virtual std::uint64_t outstandingRequestCount() = 0;
  // Validates, then waits until the window's samples exist or the time is up; true when
  // satisfied. firstSample and availableSamples describe the window found.
  virtual bool waitForData(std::uint64_t recordNumber, RelativeTo relativeTo, std::uint64_t sampleCount,
                           std::int64_t offset, std::int32_t timeoutMs, RecordStatus& status,
                           std::uint64_t* firstSample, std::uint64_t* availableSamples) = 0;
  virtual bool waitForDataUntil(std::uint64_t recordNumber, RelativeTo relativeTo, std::uint64_t sampleCount,
                                std::int64_t offset, std::int64_t deadlineNs, bool noWait, RecordStatus& status,
                                std::uint64_t* firstSample, std::uint64_t* availableSamples) = 0;
  // Makes the next poll of a waiting fetch fail with "operation aborted".
  virtual void abortFetch() = 0;
  // Samples from the position to the end of what the record holds.
  virtual std::uint64_t queryRecord(std::uint64_t recordNumber, RelativeTo relativeTo, std::int64_t offset) = 0;
  virtual void validateFetch(std::uint64_t firstRecord, std::uint64_t numberOfRecords, RelativeTo relativeTo,
                             std::uint64_t sampleCount, std::int64_t offset) = 0;
  // Elements of one fetch: sampleDataType 0 counts samples, 1, 2 and 3 elements of 2, 4 and 8
  // bytes (enough of them to hold the bytes); any other type -52005. For `samples` sample
  // times of every fetched channel.
  virtual void fetchElementCount(std::int32_t sampleDataType, std::uint64_t samples, std::uint64_t* elements) = 0;
  // channelSamples = count sample times of every fetched channel; elements for `samples`
  // samples of one channel.
  virtual void fetchSizes(std::int32_t sampleDataType, std::uint64_t samples, std::uint64_t count,
                          std::uint64_t* channelSamples, std::uint64_t* elements) = 0;
  // fetchElementCount; a negative `samples` counts the request being read, which is first
  // made current when none is (no data is read).
  virtual void fetchElementCountOfCurrent(std::int32_t sampleDataType, std::int64_t samples,
                                          std::uint64_t* elements) = 0;
  virtual void setFetchFifoConfiguration(const FetchFifoConfig& config) = 0;
  virtual void startFetchFifo() = 0;
  virtual ~FetchManagerInterface() = default;
};

class FetchManager : public FetchManagerInterface,
                     public TransitionableInterface,
                     public SettingReceiverInterface,
                     public HWTraitReceiverInterface {
 public:
  static constexpr std::int32_t kMinimumFifoTimeoutMs = 10000;

  // Everything but the embedded fetch FIFO is borrowed from the hub.
  FetchManager(CommandControlInterface* control, AcquisitionStatusProcessorInterface* processor,
               zuisl::Fifo<unsigned char>* fifo, RecordTable& records, TimestampTable& timestamps,
               PendingRequestQueue& pending, std::int32_t waitMode);

  void setWaitMode(std::int32_t mode) override { wait_.setMode(mode); }
  void requestRecord(std::uint64_t recordNumber, std::uint64_t firstSample, std::uint64_t sampleCount,
                     const RecordRequestOptions& options) override;
  void fetchData(std::uint64_t maxSamples, bool checkOverflow, std::int32_t timeoutMs, const std::uint8_t** data,
                 std::uint64_t* dataBytes, FetchChunkInfo& info, bool* chunkDone, std::uint32_t* sampleBytes) override;
  void fetchDataDirect(std::uint64_t maxSamples, bool checkOverflow, std::int32_t timeoutMs, const std::uint8_t** data,
                       std::uint64_t* dataBytes, FetchChunkInfo& info, std::uint32_t* sampleBytes) override;
  void release(std::uint64_t bytes) override { fifo_.release(bytes, !current_.inProgress); }
  std::uint64_t outstandingRequestCount() override { return ownRequests_.size() + (current_.inProgress ? 1 : 0); }
  bool waitForData(std::uint64_t recordNumber, RelativeTo relativeTo, std::uint64_t sampleCount, std::int64_t offset,
                   std::int32_t timeoutMs, RecordStatus& status, std::uint64_t* firstSample,
                   std::uint64_t* availableSamples) override;
  bool waitForDataUntil(std::uint64_t recordNumber, RelativeTo relativeTo, std::uint64_t sampleCount,
                        std::int64_t offset, std::int64_t deadlineNs, bool noWait, RecordStatus& status,
                        std::uint64_t* firstSample, std::uint64_t* availableSamples) override;
  void abortFetch() override;
  std::uint64_t queryRecord(std::uint64_t recordNumber, RelativeTo relativeTo, std::int64_t offset) override;
  void validateFetch(std::uint64_t firstRecord, std::uint64_t numberOfRecords, RelativeTo relativeTo,
                     std::uint64_t sampleCount, std::int64_t offset) override;
  void fetchElementCount(std::int32_t sampleDataType, std::uint64_t samples, std::uint64_t* elements) override;
  void fetchSizes(std::int32_t sampleDataType, std::uint64_t samples, std::uint64_t count,
                  std::uint64_t* channelSamples, std::uint64_t* elements) override;
  void fetchElementCountOfCurrent(std::int32_t sampleDataType, std::int64_t samples,
                                  std::uint64_t* elements) override;
  void setFetchFifoConfiguration(const FetchFifoConfig& config) override { fifo_.setConfiguration(config); }
  void startFetchFifo() override { fifo_.start(); }

  void commitSettings(std::uint8_t) override { startFetchFifo(); }
  void commitRecordLayout(std::uint8_t) override {}
  void commitTriggerWindow(std::uint8_t) override {}
  void commitImmediateTriggers(std::uint8_t) override {}
  void commitEngineOption(std::uint8_t) override {}
  void commitMemoryReadGrantTime(std::uint8_t) override {}
  void commitMemoryWriteGrantTime(std::uint8_t) override {}
  void fetchResourcesChanged() override { startFetchFifo(); }
  void prepareForInitiate() override { reset(); }
  void initiate() override {}
  void unconfigure() override { reset(); }
  void abort() override { abortFetch(); }
  void receiveSettings(const AcquisitionSettings& settings) override;
  void receiveAllSettings(const AcquisitionSettings& settings) override { settings_ = settings; }
  void receiveHardwareTraits(const HardwareTraits& traits) override;

  // After a failed fetch or transfer: gives back what is acquired, drains the fetch FIFO and
  // forgets every outstanding request and its reply, so that the next fetch reads its own
  // bytes. When what was drained is not exactly what the board still owed (bytes may still
  // arrive, or the drain failed), every later fetch of the acquisition is refused with
  // 0xBFFA8111 until the next initiate. unsentBytes: the stream of the last request, whose
  // write failed; when exactly those bytes are missing, it never reached the engine. Never
  // throws.
  void abandonRequests(std::uint64_t unsentBytes = 0) noexcept;
  bool outOfStep() const noexcept { return outOfStep_; }

  const CurrentRequest& current() const noexcept { return current_; }
  FetchFifo& fetchFifo() noexcept { return fifo_; }

 private:
  struct Window {
    std::uint64_t start = 0;
    std::uint64_t count = 0;
    SampleState state = kPending;
  };
  SampleState resolveStart(const RecordStatus& status, RelativeTo relativeTo, std::int64_t offset, bool allowPastEnd,
                           std::uint64_t* start) const;
  Window evaluate(const RecordStatus& status, RelativeTo relativeTo, std::uint64_t sampleCount, std::int64_t offset,
                  bool useLastKnown, bool allowPastEnd) const;
  bool waitLoop(std::uint64_t recordNumber, RelativeTo relativeTo, std::uint64_t sampleCount, std::int64_t offset,
                std::int64_t deadlineNs, bool noWait, RecordStatus& status, std::uint64_t* firstSample,
                std::uint64_t* availableSamples);
  std::uint64_t ratio() const noexcept;
  CurrentRequest takeCurrentRequest(std::uint64_t maxSamples);
  // fetchData and fetchDataDirect: the FIFO's acquire or acquireDirect moves the bytes.
  void takeChunk(bool direct, std::uint64_t maxSamples, bool checkOverflow, std::int32_t timeoutMs,
                 const std::uint8_t** data, std::uint64_t* dataBytes, FetchChunkInfo& info, bool* chunkDone,
                 std::uint32_t* sampleBytes);
  void reset();
  void refuseWhenOutOfStep() const;

  CommandControlInterface* control_;
  AcquisitionStatusProcessorInterface* processor_;
  FetchFifo fifo_;
  RecordTable& records_;
  TimestampTable& timestamps_;
  std::deque<RecordRequest> ownRequests_;
  PendingRequestQueue& pending_;
  HardwareTraits traits_;
  AcquisitionSettings settings_;
  CurrentRequest current_;
  WaitStrategy wait_;
  std::atomic<std::uint8_t> armed_{1};
  // Bytes of the requests sent that the fetch FIFO has not handed out yet, pads included.
  std::uint64_t streamOwed_ = 0;
  bool outOfStep_ = false;
};

}  // namespace zumrecacq
