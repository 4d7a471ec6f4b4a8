#pragma once
// The hub of one acquisition engine: holds the traits and settings every component shares,
// builds and wires the command control, status processor, state manager and fetch manager,
// owns the tables they share, and routes every engine operation to its component after the
// state check it needs.

#include <cstdint>

#include "zumrecacq/AcquisitionStatusProcessor.h"
#include "zumrecacq/DataConsumerStrategyInterface.h"
#include "zumrecacq/FetchManager.h"
#include "zumrecacq/StateManager.h"

namespace zumrecacq {

// The caller's side of waitForDataUntil and pollForData.
struct DataWaitResult {
  std::uint8_t correctionValid = 0;
  std::uint64_t referenceTriggerIndex = 0;
  std::uint64_t* timestampBuffer = nullptr;
  std::uint64_t bufferLength = 0;
  std::uint64_t timestampsCopied = 0;
};

// Every operation throws zuerr::Exception. "Initiated" operations first require the
// initiated state ("acquisition is not initiated").
class HWControl : public SettingProviderInterface, public SettingReceiverInterface, public HWTraitProviderInterface {
 public:
  // Reads the traits through the command control (an error is thrown and no hub exists).
  // The command control and the FIFOs stay the caller's.
  HWControl(CommandControlInterface& control, zuisl::Fifo<unsigned long>* statusFifo,
            zuisl::Fifo<unsigned char>* fetchFifo);
  HWControl(const HWControl&) = delete;
  HWControl& operator=(const HWControl&) = delete;

  // Recording portions: the command control records them, then the hub's copy follows.
  void setSettings(const AcquisitionSettings& settings);
  void setAllSettings(const AcquisitionSettings& settings);
  void setRecordLayout(const RecordLayout& portion);
  void setTriggerWindow(const TriggerWindow& portion);
  void setImmediateTriggers(const ImmediateTriggers& portion);
  void setEngineOption(const std::uint8_t& option);
  void setMemoryReadGrantTime(std::uint32_t clocks);
  void setMemoryWriteGrantTime(std::uint32_t clocks);
  void setFetchFifoConfiguration(const FetchFifoConfig& config) { fetch_.setFetchFifoConfiguration(config); }
  void setStatusFifoRecordCapacity(const std::uint64_t& capacity) { processor_.setStatusFifoRecordCapacity(capacity); }
  std::uint64_t getFetchFifoProperty();
  void updateSampleFormat(const std::uint32_t (&values)[3], bool refresh);
  void updateFetchFormat(const std::uint32_t (&values)[4], bool refresh);

  // Commits and transitions through the state manager.
  void commitSettings(std::uint8_t force) { states_.commitSettings(force); }
  void commitRecordLayout(std::uint8_t force) { states_.commitRecordLayout(force); }
  void commitTriggerWindow(std::uint8_t force) { states_.commitTriggerWindow(force); }
  void commitImmediateTriggers(std::uint8_t force) { states_.commitImmediateTriggers(force); }
  void commitEngineOption(std::uint8_t force) { states_.commitEngineOption(force); }
  void commitMemoryReadGrantTime(std::uint8_t force) { states_.commitMemoryReadGrantTime(force); }
  void commitMemoryWriteGrantTime(std::uint8_t force) { states_.commitMemoryWriteGrantTime(force); }
  void fetchResourcesChanged() { states_.fetchResourcesChanged(); }
  void prepareForInitiate();
  void initiate() { states_.initiate(); }
  void unconfigure();
  void abort() { states_.abort(); }

  void requestStatusUpdate();
  void getAcquisitionProgress(bool checkOverflow, AcquisitionProgress& out) {
    processor_.getAcquisitionProgress(checkOverflow, out);
  }
  void configureStatusFifo(std::uint64_t capacity);
  void getRecordStatus(std::uint64_t recordNumber, RecordStatus& out) {
    processor_.getRecordStatus(recordNumber, true, out);
  }
  void getTimestampsPerRecord(std::uint64_t& out) const { out = settings_.timestampsPerRecord; }
  void getRecordTimestamps(std::uint64_t recordNumber, std::uint64_t* buffer, std::uint64_t length,
                           std::uint64_t& count);
  void rebindFetchFifo(std::uint64_t depth);
  void adjustReferenceTriggers(std::uint64_t firstRecord, const std::int64_t* adjustments, std::uint64_t count,
                               std::int32_t timeoutMs);
  void getReferenceTriggerCorrections(std::uint64_t firstRecord, std::uint32_t count, std::int32_t timeoutMs,
                                      std::uint32_t* buffer, std::uint64_t length, std::uint64_t& copied);
  void requestRecord(std::uint64_t recordNumber, std::uint64_t firstSample, std::uint64_t sampleCount,
                     const RecordRequestOptions& options);
  void fetchData(std::uint64_t maxSamples, bool checkOverflow, std::int32_t timeoutMs, const std::uint8_t** data,
                 std::uint64_t* dataBytes, FetchChunkInfo& info, bool* chunkDone, std::uint32_t* sampleBytes);
  void fetchDataDirect(std::uint64_t maxSamples, bool checkOverflow, std::int32_t timeoutMs,
                       const std::uint8_t** data, std::uint64_t* dataBytes, FetchChunkInfo& info,
                       std::uint32_t* sampleBytes);
  void release(std::uint64_t bytes);
  void outstandingRequestCount(std::uint64_t& out);
  bool waitForData(std::uint64_t recordNumber, RelativeTo relativeTo, std::uint64_t sampleCount, std::int64_t offset,
                   std::int32_t timeoutMs, std::uint64_t* firstSample, std::uint64_t* availableSamples);
  bool waitForDataUntil(std::uint64_t recordNumber, RelativeTo relativeTo, std::uint64_t sampleCount,
                        std::int64_t offset, std::int64_t deadlineNs, DataWaitResult& result,
                        std::uint64_t* firstSample, std::uint64_t* availableSamples);
  bool pollForData(std::uint64_t recordNumber, RelativeTo relativeTo, std::uint64_t sampleCount, std::int64_t offset,
                   DataWaitResult& result, std::uint64_t* firstSample, std::uint64_t* availableSamples);
  void abortFetch() { fetch_.abortFetch(); }
  void queryRecord(std::uint64_t recordNumber, RelativeTo relativeTo, std::int64_t offset, std::uint64_t& out) {
    out = fetch_.queryRecord(recordNumber, relativeTo, offset);
  }
  void validateFetch(std::uint64_t firstRecord, std::uint64_t numberOfRecords, RelativeTo relativeTo,
                     std::uint64_t sampleCount, std::int64_t offset);
  void fetchElementCount(std::int32_t sampleDataType, std::uint64_t samples, std::uint64_t* elements);
  void fetchSizes(std::int32_t sampleDataType, std::uint64_t samples, std::uint64_t count,
                  std::uint64_t* channelSamples, std::uint64_t* elements);
  void fetchElementCountOfCurrent(std::int32_t sampleDataType, std::int64_t samples, std::uint64_t* elements);
  void readOverflowStatus(std::uint8_t& out);
  void setWaitMode(std::int32_t mode);

  void getHardwareTraits(HardwareTraits& out, bool refresh) override;
  void provideSettings(AcquisitionSettings& out) override;
  void provideAllSettings(AcquisitionSettings& out) override { out = settings_; }
  void receiveSettings(const AcquisitionSettings& settings) override { setSettings(settings); }
  void receiveAllSettings(const AcquisitionSettings& settings) override { setAllSettings(settings); }
  void getPendingRequestCount(std::uint64_t& out);

  // Pumps the bytes of the current request into the consumer, chunk by chunk; with maxSamples
  // 0 only makes the next request current. A consumer that takes the record by a direct
  // transfer of its own gets it in one fetchDataDirect instead.
  void transferRecordData(std::uint64_t maxSamples, std::uint8_t checkOverflow, std::int32_t timeoutMs,
                          DataConsumerStrategyInterface& consumer, FetchChunkInfo& chunk);
  void buildRecordTables();

  const RecordTable& recordTable() const noexcept { return records_; }
  const TimestampTable& timestampTable() const noexcept { return timestamps_; }
  std::int32_t state() const noexcept { return states_.state(); }
  StateManager& stateManager() noexcept { return states_; }
  FetchManager& fetchManager() noexcept { return fetch_; }

 private:
  TransitionableCommandControl control_;
  HardwareTraits traits_;
  AcquisitionSettings settings_;
  zuisl::Fifo<unsigned long>* statusFifo_;
  zuisl::Fifo<unsigned char>* fetchFifo_;
  PendingRequestQueue pending_;
  RecordTable records_;
  TimestampTable timestamps_;
  AcquisitionStatusProcessor processor_;
  StateManager states_;
  FetchManager fetch_;
};

}  // namespace zumrecacq
