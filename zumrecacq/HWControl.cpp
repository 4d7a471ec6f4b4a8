/*
 * Routes every engine operation of one acquisition hub to the component that carries it out.
 * Settings go first to the command control and then into the hub's own copy, commits and
 * transitions go to the state manager, status and timestamp queries go to the status processor,
 * and record requests and data go to the fetch manager. The processor and the fetch manager hold
 * the hub's pending queue, record table and timestamp table by reference, so those tables are
 * sized before initiate and cleared on unconfigure. Most data-path calls first require the
 * initiated state. transferRecordData chains fetch, consume and release into one pump.
 */
#include "zumrecacq/HWControl.h"

#include "support/zuapal/tStatus.h"
#include "zumrecacq/EngineErrors.h"

namespace zumrecacq {

// Both components are built over the wrapped control_, not the caller's control. They take
// references to pending_, records_ and timestamps_, which are declared before them and so already
// exist.
HWControl::HWControl(CommandControlInterface& control, zuisl::Fifo<unsigned long>* statusFifo,
                     zuisl::Fifo<unsigned char>* fetchFifo)
    : control_(&control),
      statusFifo_(statusFifo),
      fetchFifo_(fetchFifo),
      processor_(&control_, statusFifo, pending_, records_, timestamps_, 0),
      fetch_(&control_, &processor_, fetchFifo, records_, timestamps_, pending_, 0) {
  // Traits are read once here with refresh false; a failure reported in the status ends
  // construction with the exception.
  checked([&](nZUAPALS100::tStatus& s) { control_.getHardwareTraits(traits_, s, false); });
  // The state manager is assigned in the body, once every component it points to is fully built,
  // and it receives the hub itself in two positions.
  states_ = StateManager({&control_, &processor_, &fetch_}, this, {&processor_, &fetch_}, this,
                         {&processor_, &fetch_});
}

// The command control gets the whole request, engineOption included, but the hub's copy keeps its
// previous engineOption. Only setEngineOption changes it, and provideSettings hides it from
// callers the same way.
void HWControl::setSettings(const AcquisitionSettings& settings) {
  // The control is called before the local copy is touched, here and in every setter below, so a
  // failure thrown from the control leaves settings_ as it was.
  checked([&](nZUAPALS100::tStatus& s) { control_.setSettings(settings, s); });
  const std::uint8_t option = settings_.engineOption;
  settings_ = settings;
  settings_.engineOption = option;
}

// setSettings passes the option to the control but keeps the old one locally; setEngineOption then
// stores it on both sides.
void HWControl::setAllSettings(const AcquisitionSettings& settings) {
  setSettings(settings);
  setEngineOption(settings.engineOption);
}

void HWControl::setRecordLayout(const RecordLayout& portion) {
  checked([&](nZUAPALS100::tStatus& s) { control_.setRecordLayout(portion, s); });
  settings_.setRecordLayout(portion);
}

void HWControl::setTriggerWindow(const TriggerWindow& portion) {
  checked([&](nZUAPALS100::tStatus& s) { control_.setTriggerWindow(portion, s); });
  settings_.setTriggerWindow(portion);
}

void HWControl::setImmediateTriggers(const ImmediateTriggers& portion) {
  checked([&](nZUAPALS100::tStatus& s) { control_.setImmediateTriggers(portion, s); });
  settings_.setImmediateTriggers(portion);
}

void HWControl::setEngineOption(const std::uint8_t& option) {
  checked([&](nZUAPALS100::tStatus& s) { control_.setEngineOption(option, s); });
  settings_.engineOption = option;
}

void HWControl::setMemoryReadGrantTime(std::uint32_t clocks) {
  checked([&](nZUAPALS100::tStatus& s) { control_.setMemoryReadGrantTime(clocks, s); });
  settings_.memoryReadGrantTime = clocks;
}

void HWControl::setMemoryWriteGrantTime(std::uint32_t clocks) {
  checked([&](nZUAPALS100::tStatus& s) { control_.setMemoryWriteGrantTime(clocks, s); });
  settings_.memoryWriteGrantTime = clocks;
}

std::uint64_t HWControl::getFetchFifoProperty() {
  std::uint64_t value = 0;
  checked([&](nZUAPALS100::tStatus& s) { value = fetchFifo_->getPropertyU64(8, s); });
  return value;
}

// With refresh, the hardware re-measures its sample geometry, the traits are read back and values
// is ignored. Otherwise values gives bits per channel sample, samples per clock and datapath
// channels, in that order.
void HWControl::updateSampleFormat(const std::uint32_t (&values)[3], bool refresh) {
  if (refresh) {
    checked([&](nZUAPALS100::tStatus& s) { control_.refreshSampleGeometry(s); });
    checked([&](nZUAPALS100::tStatus& s) { control_.getHardwareTraits(traits_, s, false); });
  } else {
    traits_.bitsPerChannelSample = values[0];
    traits_.samplesPerClock = values[1];
    traits_.datapathChannels = values[2];
    // A sample time spans every channel, e.g. 16 bits × 2 channels = 32 bits.
    traits_.bitsPerSampleTime = values[0] * values[2];
  }
  // In either case every component registered with the state manager gets the new traits.
  states_.distributeTraits(traits_);
}

// Same pattern as updateSampleFormat; values holds fetch sample bits, format word, channel count
// and sample bytes, in that order.
void HWControl::updateFetchFormat(const std::uint32_t (&values)[4], bool refresh) {
  if (refresh) {
    checked([&](nZUAPALS100::tStatus& s) { control_.refreshFetchGeometry(s); });
    checked([&](nZUAPALS100::tStatus& s) { control_.getHardwareTraits(traits_, s, false); });
  } else {
    traits_.fetchSampleBits = values[0];
    traits_.fetchFormatWord = values[1];
    traits_.fetchChannelCount = values[2];
    traits_.fetchSampleBytes = values[3];
  }
  states_.distributeTraits(traits_);
}

void HWControl::buildRecordTables() {
  // One record entry and one timestamp row per memory slot, each row with timestampsPerRecord
  // entries: 4 slots and 8 timestamps give 4 rows of 8. Both sizes come from the last settings
  // stored in settings_.
  records_.resize(settings_.recordSlots);
  timestamps_.resize(settings_.recordSlots);
  for (auto& row : timestamps_) row.resize(settings_.timestampsPerRecord);
}

void HWControl::prepareForInitiate() {
  // Tables are sized before the state manager prepares the components that hold them by reference.
  buildRecordTables();
  states_.prepareForInitiate();
}

void HWControl::unconfigure() {
  // Components are unconfigured before the tables they reference are emptied.
  states_.unconfigure();
  records_.clear();
  timestamps_.clear();
}

void HWControl::requestStatusUpdate() {
  checked([&](nZUAPALS100::tStatus& s) { control_.requestStatus(s); });
}

void HWControl::configureStatusFifo(std::uint64_t capacity) {
  // The capacity is stored first so that configuring the FIFO sees the new value.
  processor_.setStatusFifoRecordCapacity(capacity);
  processor_.configureStatusFifo();
}

void HWControl::getRecordTimestamps(std::uint64_t recordNumber, std::uint64_t* buffer, std::uint64_t length,
                                    std::uint64_t& count) {
  states_.requireState(kInitiated);
  processor_.getRecordTimestamps(recordNumber, buffer, length, count);
}

void HWControl::rebindFetchFifo(std::uint64_t depth) {
  // The depth becomes the fetch FIFO configuration, with 0 as its second field.
  fetch_.setFetchFifoConfiguration({depth, 0});
  states_.fetchResourcesChanged();
}

void HWControl::adjustReferenceTriggers(std::uint64_t firstRecord, const std::int64_t* adjustments,
                                        std::uint64_t count, std::int32_t timeoutMs) {
  states_.requireState(kInitiated);
  processor_.adjustReferenceTriggers(firstRecord, adjustments, count, timeoutMs);
}

void HWControl::getReferenceTriggerCorrections(std::uint64_t firstRecord, std::uint32_t count, std::int32_t timeoutMs,
                                               std::uint32_t* buffer, std::uint64_t length, std::uint64_t& copied) {
  states_.requireState(kInitiated);
  processor_.getReferenceTriggerCorrections(firstRecord, count, timeoutMs, buffer, length, copied);
}

void HWControl::requestRecord(std::uint64_t recordNumber, std::uint64_t firstSample, std::uint64_t sampleCount,
                              const RecordRequestOptions& options) {
  states_.requireState(kInitiated);
  fetch_.requestRecord(recordNumber, firstSample, sampleCount, options);
}

void HWControl::fetchData(std::uint64_t maxSamples, bool checkOverflow, std::int32_t timeoutMs,
                          const std::uint8_t** data, std::uint64_t* dataBytes, FetchChunkInfo& info, bool* chunkDone,
                          std::uint32_t* sampleBytes) {
  states_.requireState(kInitiated);
  fetch_.fetchData(maxSamples, checkOverflow, timeoutMs, data, dataBytes, info, chunkDone, sampleBytes);
}

void HWControl::fetchDataDirect(std::uint64_t maxSamples, bool checkOverflow, std::int32_t timeoutMs,
                                const std::uint8_t** data, std::uint64_t* dataBytes, FetchChunkInfo& info,
                                std::uint32_t* sampleBytes) {
  states_.requireState(kInitiated);
  fetch_.fetchDataDirect(maxSamples, checkOverflow, timeoutMs, data, dataBytes, info, sampleBytes);
}

void HWControl::release(std::uint64_t bytes) {
  states_.requireState(kInitiated);
  fetch_.release(bytes);
}

void HWControl::outstandingRequestCount(std::uint64_t& out) {
  states_.requireState(kInitiated);
  out = fetch_.outstandingRequestCount();
}

bool HWControl::waitForData(std::uint64_t recordNumber, RelativeTo relativeTo, std::uint64_t sampleCount,
                            std::int64_t offset, std::int32_t timeoutMs, std::uint64_t* firstSample,
                            std::uint64_t* availableSamples) {
  states_.requireState(kInitiated);
  // The record status filled by the wait is dropped; waitForDataUntil is the variant that hands
  // back timestamps and corrections.
  RecordStatus status;
  return fetch_.waitForData(recordNumber, relativeTo, sampleCount, offset, timeoutMs, status, firstSample,
                            availableSamples);
}

bool HWControl::waitForDataUntil(std::uint64_t recordNumber, RelativeTo relativeTo, std::uint64_t sampleCount,
                                 std::int64_t offset, std::int64_t deadlineNs, DataWaitResult& result,
                                 std::uint64_t* firstSample, std::uint64_t* availableSamples) {
  states_.requireState(kInitiated);
  RecordStatus status;
  // The caller's buffer is wired straight into the status, asking for as many timestamps as it
  // holds. timestampCount points into result, so the copied count lands there without a copy-back.
  status.timestampBuffer = result.timestampBuffer;
  status.timestampBufferLength = result.bufferLength;
  status.timestampsWanted = result.bufferLength;
  status.timestampCount = &result.timestampsCopied;
  // false here is what differs from pollForData, which passes true with no usable deadline.
  const bool satisfied = fetch_.waitForDataUntil(recordNumber, relativeTo, sampleCount, offset, deadlineNs, false,
                                                 status, firstSample, availableSamples);
  // Only the correction flag and the reference trigger index need copying back.
  result.correctionValid = status.correctionValid;
  result.referenceTriggerIndex = status.referenceTriggerIndex;
  return satisfied;
}

bool HWControl::pollForData(std::uint64_t recordNumber, RelativeTo relativeTo, std::uint64_t sampleCount,
                            std::int64_t offset, DataWaitResult& result, std::uint64_t* firstSample,
                            std::uint64_t* availableSamples) {
  states_.requireState(kInitiated);
  RecordStatus status;
  status.timestampBuffer = result.timestampBuffer;
  status.timestampBufferLength = result.bufferLength;
  status.timestampsWanted = result.bufferLength;
  status.timestampCount = &result.timestampsCopied;
  // No deadline can come before the largest int64 value, so the poll flag true is what shapes this
  // call.
  const bool satisfied = fetch_.waitForDataUntil(recordNumber, relativeTo, sampleCount, offset, 0x7FFFFFFFFFFFFFFF,
                                                 true, status, firstSample, availableSamples);
  result.correctionValid = status.correctionValid;
  result.referenceTriggerIndex = status.referenceTriggerIndex;
  return satisfied;
}

void HWControl::validateFetch(std::uint64_t firstRecord, std::uint64_t numberOfRecords, RelativeTo relativeTo,
                              std::uint64_t sampleCount, std::int64_t offset) {
  states_.requireState(kInitiated);
  fetch_.validateFetch(firstRecord, numberOfRecords, relativeTo, sampleCount, offset);
}

void HWControl::fetchElementCount(std::int32_t sampleDataType, std::uint64_t samples, std::uint64_t* elements) {
  states_.requireState(kInitiated);
  fetch_.fetchElementCount(sampleDataType, samples, elements);
}

void HWControl::fetchSizes(std::int32_t sampleDataType, std::uint64_t samples, std::uint64_t count,
                           std::uint64_t* channelSamples, std::uint64_t* elements) {
  states_.requireState(kInitiated);
  fetch_.fetchSizes(sampleDataType, samples, count, channelSamples, elements);
}

void HWControl::fetchElementCountOfCurrent(std::int32_t sampleDataType, std::int64_t samples,
                                           std::uint64_t* elements) {
  states_.requireState(kInitiated);
  fetch_.fetchElementCountOfCurrent(sampleDataType, samples, elements);
}

void HWControl::readOverflowStatus(std::uint8_t& out) {
  states_.requireState(kInitiated);
  out = processor_.readOverflowStatus();
}

void HWControl::setWaitMode(std::int32_t mode) {
  // The processor and the fetch manager both get the mode so all their waits behave alike.
  processor_.setWaitMode(mode);
  fetch_.setWaitMode(mode);
}

void HWControl::getHardwareTraits(HardwareTraits& out, bool refresh) {
  // Traits are read into the hub's own copy first, so a refresh also updates what later calls use;
  // the result is then copied out.
  checked([&](nZUAPALS100::tStatus& s) { control_.getHardwareTraits(traits_, s, refresh); });
  out = traits_;
}

void HWControl::provideSettings(AcquisitionSettings& out) {
  // The caller's engineOption survives; provideAllSettings is the variant that hands the hub's
  // option over too.
  const std::uint8_t option = out.engineOption;
  out = settings_;
  out.engineOption = option;
}

void HWControl::getPendingRequestCount(std::uint64_t& out) {
  states_.requireState(kInitiated);
  // Counts the shared pending queue directly rather than asking the fetch manager.
  out = pending_.size();
}

void HWControl::transferRecordData(std::uint64_t maxSamples, std::uint8_t checkOverflow, std::int32_t timeoutMs,
                                   DataConsumerStrategyInterface& consumer, FetchChunkInfo& chunk) {
  // A consumer that accepts a direct transfer gets one fetchDataDirect and completes from the
  // returned pointer; nothing is released on this path.
  if (consumer.prepareDirectTransfer()) {
    const std::uint8_t* data = nullptr;
    std::uint64_t bytes = 0;
    std::uint32_t sampleBytes = 0;
    fetchDataDirect(maxSamples, checkOverflow != 0, timeoutMs, &data, &bytes, chunk, &sampleBytes);
    consumer.completeDirectTransfer(sampleBytes, data, bytes);
    return;
  }
  bool chunkDone = false;
  // Each pass fetches one piece, hands it to the consumer and releases its bytes, until the fetch
  // manager reports the chunk done.
  do {
    const std::uint8_t* data = nullptr;
    std::uint64_t bytes = 0;
    std::uint32_t sampleBytes = 0;
    fetchData(maxSamples, checkOverflow != 0, timeoutMs, &data, &bytes, chunk, &chunkDone, &sampleBytes);
    // With maxSamples 0 the fetch only makes the next request current, so there is nothing to
    // consume or release.
    if (maxSamples == 0) return;
    try {
      consumer.consume(data, bytes, 0);
      // Release follows consume so the bytes stay valid while the consumer reads them.
      release(bytes);
    } catch (...) {
      // The bytes handed out go back, and the rest of the record with them: the next fetch
      // must not start inside this one.
      fetch_.abandonRequests();
      throw;
    }
  } while (!chunkDone);
}

}  // namespace zumrecacq
