/*
 * Serves the fetch side of an acquisition engine. A fetch is checked by validateFetch, and
 * waitLoop waits for a record's samples by polling the status processor. requestRecord sends a
 * record request through the command control and queues it in pending_ for the status side and in
 * ownRequests_ for the order the FIFO streams them. takeChunk then reads the current request out
 * of the fetch FIFO chunk by chunk. streamOwed_ counts the bytes the engine still owes, so that
 * after a failure abandonRequests can tell whether draining kept requests and bytes in step; reset
 * clears all of this before a new acquisition.
 */
#include "zumrecacq/FetchManager.h"

#include <algorithm>
#include <limits>

#include "support/zuapal/clock.h"
#include "support/zuapal/tStatus.h"
#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/Exception.h"
#include "zumrecacq/EngineErrors.h"
#include "zumrecacq/EngineRecords.h"

namespace zumrecacq {

namespace {

// Upper bound on the records asked for in one fetch, checked in every acquisition mode.
constexpr std::uint64_t kMaxRecords = 0x7FFFFFFF;

// Deadlines and the current time are both kept in nanoseconds of the platform clock, so they
// compare directly.
std::int64_t nowNs() {
  return static_cast<std::int64_t>(
      zuapal::convertTimeUnits(zuapal::readClock(), zuapal::clockUnit(), zuapal::kNanoseconds));
}

[[noreturn]] void throwInvalid(const char* message) {
  throwEngineError(zuapalerr_invalidParameter, ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter), message);
}

}  // namespace

FetchManager::FetchManager(CommandControlInterface* control, AcquisitionStatusProcessorInterface* processor,
                           zuisl::Fifo<unsigned char>* fifo, RecordTable& records, TimestampTable& timestamps,
                           PendingRequestQueue& pending, std::int32_t waitMode)
    : control_(control),
      processor_(processor),
      fifo_(fifo),
      records_(records),
      timestamps_(timestamps),
      pending_(pending),
      wait_(waitMode) {}

// The provider fills every field but the engine option, so the option already held is put back
// after the copy.
void FetchManager::receiveSettings(const AcquisitionSettings& settings) {
  const std::uint8_t option = settings_.engineOption;
  settings_ = settings;
  settings_.engineOption = option;
}

// The FIFO gets the same traits, so the sample bytes and channel count it reports match the sizes
// computed here.
void FetchManager::receiveHardwareTraits(const HardwareTraits& traits) {
  fifo_.receiveTraits(traits);
  traits_ = traits;
}

// The record range is checked only when both records and samples are finite. The second comparison
// catches firstRecord + numberOfRecords wrapping past 2^64. Example: with 10 records configured,
// firstRecord 8 and 3 records give 11 > 10 and throw. Offsets must point forward from the first
// sample and backward from the most recent one. An infinite-samples acquisition refuses the
// reference-trigger and first-pretrigger origins.
void FetchManager::validateFetch(std::uint64_t firstRecord, std::uint64_t numberOfRecords, RelativeTo relativeTo,
                                 std::uint64_t sampleCount, std::int64_t offset) {
  using namespace zumrecacq_errors;
  if ((settings_.finiteRecords && settings_.finiteSamples &&
       (firstRecord + numberOfRecords > settings_.numberOfRecords || firstRecord + numberOfRecords < firstRecord)) ||
      numberOfRecords > kMaxRecords) {
    throwEngineError(kErrorInvalidRecordsInFiniteAcquisition,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorInvalidRecordsInFiniteAcquisition),
                     "requested number of records is too large");
  }
  if (sampleCount > kMaxSamples) {
    throwEngineError(kErrorFetchSizeTooLarge, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorFetchSizeTooLarge),
                     "requested fetch size is too large");
  }
  if (settings_.finiteSamples) {
    if (relativeTo == kFirstSample && offset < 0) {
      throwEngineError(kErrorInvalidOffsetRelativeToFirstSample,
                       ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorInvalidOffsetRelativeToFirstSample),
                       "offset must be greater than or equal to zero when fetching relative to first sample");
    }
    if (relativeTo == kMostRecentSample && offset > 0) {
      throwEngineError(kErrorInvalidOffsetRelativeToMostRecentSample,
                       ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorInvalidOffsetRelativeToMostRecentSample),
                       "offset must be less than or equal to zero when fetching relative to most recent sample");
    }
  } else if (relativeTo == kReferenceTrigger || relativeTo == kFirstPretriggerSample) {
    throwEngineError(kErrorRelativeToIncorrect, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorRelativeToIncorrect),
                     "data relative to reference trigger or first pretrigger sample cannot be fetched when "
                     "acquisition is configured for infinite samples");
  }
}

// Turns a record's status and a fetch origin plus offset into an absolute start sample, and says
// whether samples from there are available, pending or overwritten. A record that is not yet
// acquired, or is overwritten, yields start 0. Origins that need the trigger correction report
// pending until status.correctionValid is set.
SampleState FetchManager::resolveStart(const RecordStatus& status, RelativeTo relativeTo, std::int64_t offset,
                                       bool allowPastEnd, std::uint64_t* startOut) const {
  if (status.recordState == kNotYetAcquired) {
    *startOut = 0;
    return kPending;
  }
  if (status.recordState == kOverwritten) {
    *startOut = 0;
    return kSamplesOverwritten;
  }
  if (status.recordState > kOverwritten) throwInvalid("bad record status");
  std::uint64_t base = 0;
  switch (relativeTo) {
    case kFirstSample:
      base = 0;
      break;
    case kReferenceTrigger:
      if (!status.correctionValid) return kPending;
      base = status.referenceTriggerIndex;
      break;
    case kFirstPretriggerSample:
      if (!status.correctionValid) return kPending;
      base = static_cast<std::uint64_t>(status.firstRecordSample);
      break;
    case kMostRecentSample:
      base = status.samplesWritten;
      break;
    // The read pointer is where the last requestRecord for this record ended (requestedEnd).
    // Before any request it falls back to the first record sample for finite samples, or else to
    // 0; without a valid correction, a finite acquisition waits.
    case kReadPointer:
      if (status.correctionValid) {
        base = status.requestedEnd != 0  ? status.requestedEnd
               : settings_.finiteSamples ? static_cast<std::uint64_t>(status.firstRecordSample)
                                         : 0;
      } else {
        if (settings_.finiteSamples) return kPending;
        base = status.requestedEnd;
      }
      break;
    default:
      throwInvalid("bad FetchRelativeTo value");
  }
  std::uint64_t start = 0;
  // A negative offset's size is taken as -(offset + 1) + 1, so the most negative int64 does not
  // overflow. Example: base 100 with offset -101 is outside and throws, while -100 gives start 0.
  // A positive offset that wraps past 2^64 is outside too.
  const bool outside = offset < 0 ? static_cast<std::uint64_t>(-(offset + 1)) + 1 > base
                                  : __builtin_add_overflow(base, static_cast<std::uint64_t>(offset), &start);
  if (outside) {
    throwEngineError(zumrecacq_errors::kErrorInvalidOffset, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorInvalidOffset),
                     "Starting sample num of request is negative");
  }
  if (offset < 0) start = base - (static_cast<std::uint64_t>(-(offset + 1)) + 1);
  // allowPastEnd lets a query start beyond the last known sample; a fetch may start at most one
  // past it.
  if (start > status.lastSample + 1 && !allowPastEnd) {
    throwEngineError(zumrecacq_errors::kErrorInvalidRequest, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorInvalidRequest),
                     "request starts past last known sample");
  }
  *startOut = start;
  // Example: with firstAvailableSample 20 and samplesWritten 100, start 10 is overwritten, start
  // 99 is available and start 100 is pending.
  if (status.samplesWritten > 0) {
    if (start < status.firstAvailableSample) return kSamplesOverwritten;
    if (start <= status.samplesWritten - 1) return kAvailable;
  }
  return kPending;
}

// Narrows resolveStart's result to a count. useLastKnown measures up to status.lastSample,
// otherwise up to the last sample written. Example: start 90, 100 samples written, 50 asked and
// useLastKnown false give count 10. With useLastKnown in an infinite-samples acquisition, the full
// sampleCount is returned.
FetchManager::Window FetchManager::evaluate(const RecordStatus& status, RelativeTo relativeTo,
                                            std::uint64_t sampleCount, std::int64_t offset, bool useLastKnown,
                                            bool allowPastEnd) const {
  Window w;
  if (status.recordState == kNotYetAcquired) return w;
  if (status.recordState == kOverwritten) {
    w.state = kSamplesOverwritten;
    return w;
  }
  if (status.recordState > kOverwritten) throwInvalid("invalid record state");
  w.state = resolveStart(status, relativeTo, offset, allowPastEnd, &w.start);
  if (w.state != kAvailable) return w;
  const std::uint64_t last = useLastKnown ? status.lastSample : status.samplesWritten - 1;
  if (last < w.start) {
    throwEngineError(zumrecacq_errors::kErrorInvalidRequest, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorInvalidRequest),
                     "request starts past the last known sample");
  }
  w.count = useLastKnown && !settings_.finiteSamples ? sampleCount : std::min(sampleCount, last - w.start + 1);
  return w;
}

// Polls the record's status until the request is satisfied, the deadline passes, noWait allows
// only one pass, or abortFetch disarms armed_; between passes wait_ pauses. On exit, overwritten
// data and an FPGA overflow while pending are raised before any timeout or abort. With noWait, an
// unsatisfied request returns false with the window found instead of throwing.
bool FetchManager::waitLoop(std::uint64_t recordNumber, RelativeTo relativeTo, std::uint64_t sampleCount,
                            std::int64_t offset, std::int64_t deadlineNs, bool noWait, RecordStatus& status,
                            std::uint64_t* firstSample, std::uint64_t* availableSamples) {
  Window w;
  bool satisfied = false;
  bool aborted = false;
  for (;;) {
    processor_->getRecordStatus(recordNumber, true, status);
    if (sampleCount == 0) {
      // Nothing to wait for; still pending, so that an overflow of the FPGA is reported.
      w = Window();
      satisfied = true;
      break;
    }
    // abortFetch stores 0. The exchange both detects that and re-arms the flag, so each abort is
    // seen by a single pass.
    aborted = armed_.exchange(1) == 0;
    bool inTime = false;
    bool giveUp = true;
    if (!noWait && !aborted) {
      inTime = nowNs() <= deadlineNs;
      giveUp = !inTime;
    }
    // While the deadline holds, the window is measured to status.lastSample (and, for infinite
    // samples, given the full sampleCount); once time is up, only written samples count.
    w = evaluate(status, relativeTo, sampleCount, offset, inTime, false);
    if (status.recordState == kComplete || w.state == kSamplesOverwritten ||
        (w.state == kAvailable && w.count >= sampleCount)) {
      satisfied = true;
      break;
    }
    if (giveUp) break;
    wait_.wait();
  }
  if (w.state == kSamplesOverwritten) {
    throwEngineError(zumrecacq_errors::kErrorDataOverwritten,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorDataOverwritten),
                     "requested data has been overwritten");
  }
  if (w.state == kPending && processor_->readOverflowStatus() != 0) {
    throwEngineError(zumrecacq_errors::kErrorDataOverflow, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorDataOverflow),
                     "data overflow on FPGA");
  }
  if (w.state != kPending && w.state != kAvailable) throwInvalid("bad sample status");
  if (!satisfied && !noWait) {
    if (aborted) {
      zuerr::Exception error;
      if (error.status.setCodeWithConstant(zumrecacq_errors::kErrorTimeoutError, ZUERR_CONSTANT_SITE(fetchAbortError))) {
        error.status.appendString(error.status.rootCursor(2), "zumrecacq_debug", "operation aborted");
      }
      throw error;
    }
    throwEngineError(zumrecacq_errors::kErrorTimeoutError, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorTimeoutError),
                     "operation timed out");
  }
  if (firstSample) *firstSample = w.start;
  if (availableSamples) *availableSamples = w.count;
  return satisfied;
}

// Waits only when samples are asked, the timeout is non-zero and the processor is acquiring;
// otherwise one pass reports what is there. A timeout of -1 sets no deadline, and values below -1
// are refused. Example: 250 ms gives a deadline 250,000,000 ns from now.
bool FetchManager::waitForData(std::uint64_t recordNumber, RelativeTo relativeTo, std::uint64_t sampleCount,
                               std::int64_t offset, std::int32_t timeoutMs, RecordStatus& status,
                               std::uint64_t* firstSample, std::uint64_t* availableSamples) {
  validateFetch(recordNumber, 1, relativeTo, sampleCount, offset);
  bool noWait = true;
  std::int64_t deadline = 0;
  if (sampleCount > 0 && timeoutMs != 0 && processor_->isAcquiring()) {
    if (timeoutMs < -1) {
      throwEngineError(zumrecacq_errors::kErrorInvalidTimeout,
                       ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorInvalidTimeout), "timeout val must be >= -1");
    }
    noWait = false;
    deadline = timeoutMs == -1 ? std::numeric_limits<std::int64_t>::max()
                               : nowNs() + static_cast<std::int64_t>(timeoutMs) * 1000000;
  }
  return waitLoop(recordNumber, relativeTo, sampleCount, offset, deadline, noWait, status, firstSample,
                  availableSamples);
}

// Same as waitForData, but with an absolute deadline in nowNs units; a zero sample count or an
// idle processor turns waiting off.
bool FetchManager::waitForDataUntil(std::uint64_t recordNumber, RelativeTo relativeTo, std::uint64_t sampleCount,
                                    std::int64_t offset, std::int64_t deadlineNs, bool noWait, RecordStatus& status,
                                    std::uint64_t* firstSample, std::uint64_t* availableSamples) {
  validateFetch(recordNumber, 1, relativeTo, sampleCount, offset);
  if (sampleCount == 0 || !processor_->isAcquiring()) noWait = true;
  return waitLoop(recordNumber, relativeTo, sampleCount, offset, deadlineNs, noWait, status, firstSample,
                  availableSamples);
}

// Disarms armed_ for the next waitLoop pass to see; the sequentially consistent fence orders the
// store against the caller's later accesses.
void FetchManager::abortFetch() {
  armed_.store(0);
  std::atomic_thread_fence(std::memory_order_seq_cst);
}

// Counts the samples written from the resolved start, allowing a start past the last known sample.
// Example: 100 samples written and start 40 give 60, and a pending start gives 0. Here an
// unacquired or overwritten record is an error rather than a state.
std::uint64_t FetchManager::queryRecord(std::uint64_t recordNumber, RelativeTo relativeTo, std::int64_t offset) {
  RecordStatus status;
  processor_->getRecordStatus(recordNumber, true, status);
  if (status.recordState == kNotYetAcquired) {
    throwEngineError(zumrecacq_errors::kErrorInvalidRecordNumber,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorInvalidRecordNumber),
                     "requested recordNumber is invalid");
  }
  if (status.recordState == kOverwritten) {
    throwEngineError(zumrecacq_errors::kErrorDataOverwritten,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorDataOverwritten),
                     "record has been overwritten in memory");
  }
  if (status.recordState > kOverwritten) throwInvalid("bad value for record state");
  const Window w = evaluate(status, relativeTo, 1, offset, false, true);
  if (w.state == kPending) return 0;
  if (w.state == kAvailable || w.state == kSamplesOverwritten) {
    return status.samplesWritten > w.start ? status.samplesWritten - w.start : 0;
  }
  throwInvalid("bad value for sample state");
}

// Gives the number of fetch words one sample group (one sample of every channel) spans when the
// group is wider than a word, else 1. Example: 4 channels of 16 bits make 64 bits, so with 32-bit
// fetch words the ratio is 2.
std::uint64_t FetchManager::ratio() const noexcept {
  const std::uint64_t groupBits = std::uint64_t{traits_.fetchChannelCount} * traits_.fetchSampleBits;
  return groupBits > traits_.fetchWordBits && traits_.fetchWordBits != 0 ? groupBits / traits_.fetchWordBits : 1;
}

// Builds the engine's readout for samples [firstSample, firstSample + sampleCount) of a record and
// queues the matching request. The record's row is found by recordNumber modulo the slot count,
// falling back to the table's size when the settings name more slots than the table holds. Its
// requestedEnd becomes the read pointer of later fetches.
void FetchManager::requestRecord(std::uint64_t recordNumber, std::uint64_t firstSample, std::uint64_t sampleCount,
                                 const RecordRequestOptions& options) {
  if (sampleCount > kMaxSamples) {
    throwEngineError(zumrecacq_errors::kErrorFetchSizeTooLarge,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorFetchSizeTooLarge), "requested fetch size is too large");
  }
  if (records_.empty()) throwInvalid("invalid record state");
  refuseWhenOutOfStep();
  const std::uint64_t slots = settings_.recordSlots != 0 ? settings_.recordSlots : 1;
  std::uint64_t slot = recordNumber % slots;
  if (slot >= records_.size()) slot = recordNumber % records_.size();
  RecordEntry& row = records_[slot];
  row.requestedEnd = firstSample + sampleCount;

  RecordRequest request;
  if (slot < timestamps_.size()) {
    const auto& stamps = timestamps_[slot];
    request.timestamps.assign(stamps.begin(), stamps.begin() + std::min<std::size_t>(row.timestampCount, stamps.size()));
  }
  // Memory position in bits is startAddress plus the sample times skipped, and startBit wraps it
  // into the slot. Example: 64-bit words with 1024 words per slot (65536 bits) and bit 70000 give
  // startBit 4464.
  const std::uint64_t bit = firstSample * traits_.bitsPerSampleTime + row.startAddress;
  const std::uint64_t slotBits = std::uint64_t{traits_.memoryWordBits} * settings_.wordsPerSlot;
  RecordReadout readout;
  readout.slotBaseWord = row.memoryOffset;
  readout.startBit = slotBits != 0 ? bit % slotBits : bit;
  readout.lengthBits = sampleCount * traits_.bitsPerSampleTime;
  readout.absoluteStartBit = bit;
  readout.recordNumber = recordNumber;
  readout.options = options;
  const std::uint64_t groupBits = std::uint64_t{traits_.fetchChannelCount} * traits_.fetchSampleBits;
  // k sample groups fill one fetch word, and the request is padded to a whole word. Example:
  // 128-bit words and 2 channels of 16 bits give k 4. Then 10 samples need 2 pad groups, so
  // byteCount is 40 and padBytes 8 (ratio 1): 48 bytes, or three words.
  const std::uint64_t k = groupBits != 0 ? traits_.fetchWordBits / groupBits : 0;
  // A fetch word narrower than one sample group needs no pad groups.
  const std::uint64_t padGroups = k != 0 ? (k - sampleCount % k) % k : 0;
  request.sampleCount = sampleCount;
  request.byteCount = sampleCount * traits_.fetchSampleBytes * traits_.fetchChannelCount;
  request.recordNumber = recordNumber;
  request.firstSample = firstSample;
  request.padBytes = std::uint64_t{traits_.fetchChannelCount} * traits_.fetchSampleBytes * padGroups * ratio();
  // Counted as sent before it is: a write that reports a failure may still have reached the
  // engine, which then streams the window and answers it like any other request.
  const std::uint64_t streamBytes = request.byteCount + request.padBytes;
  streamOwed_ += streamBytes;
  // pending_ gets the request as well, as the record of what the engine will answer;
  // abandonRequests may take it back off the end.
  pending_.push_back(request);

  nZUAPALS100::tStatus status;
  control_->requestRecord(readout, status);
  if (status.isError()) {
    zuerr::Exception error;
    status.mergeInto(error.status);
    // Whatever the engine streams for it is drained now, or the fetches that follow are refused.
    abandonRequests(streamBytes);
    throw error;
  }
  // A request is kept here only when the write succeeded; takeCurrentRequest serves these in the
  // order they were sent.
  ownRequests_.push_back(std::move(request));
}

// Returns a copy of the request being read, advanced to its next chunk; current_ changes only when
// takeChunk commits a successful read. With none in progress, the oldest sent request is taken and
// its counters are zeroed. A new chunk starts once the last chunk's bytes are all acquired, with
// chunkSamples = min(maxSamples, samples left); so maxSamples 0 gives a chunk of 0 bytes.
CurrentRequest FetchManager::takeCurrentRequest(std::uint64_t maxSamples) {
  CurrentRequest r = current_;
  if (!r.inProgress) {
    r.bytesAcquired = r.samplesDone = r.chunkBytesRemaining = 0;
    r.inProgress = !ownRequests_.empty();
    if (r.inProgress) {
      r.request = std::move(ownRequests_.front());
      ownRequests_.pop_front();
    }
  }
  if (r.inProgress && r.chunkBytesRemaining == 0) {
    r.chunkSamples = std::min(maxSamples, r.request.sampleCount - r.samplesDone);
    r.chunkBytesRemaining = r.chunkSamples * traits_.fetchChannelCount * traits_.fetchSampleBytes * ratio();
  }
  return r;
}

// Reads the next run of the current request in place; chunkDone tells whether all of the chunk's
// bytes are out.
void FetchManager::fetchData(std::uint64_t maxSamples, bool checkOverflow, std::int32_t timeoutMs,
                             const std::uint8_t** data, std::uint64_t* dataBytes, FetchChunkInfo& info,
                             bool* chunkDone, std::uint32_t* sampleBytes) {
  takeChunk(false, maxSamples, checkOverflow, timeoutMs, data, dataBytes, info, chunkDone, sampleBytes);
}

// Variant that asks the FIFO for a direct transfer of the whole request in one call.
void FetchManager::fetchDataDirect(std::uint64_t maxSamples, bool checkOverflow, std::int32_t timeoutMs,
                                   const std::uint8_t** data, std::uint64_t* dataBytes, FetchChunkInfo& info,
                                   std::uint32_t* sampleBytes) {
  takeChunk(true, maxSamples, checkOverflow, timeoutMs, data, dataBytes, info, nullptr, sampleBytes);
}

// Common path of both fetches. A wanted timestamp count needs a buffer that can hold it. FIFO
// timeouts below kMinimumFifoTimeoutMs are raised to it, except -1; a timeout of 0 becomes
// kMinimumFifoTimeoutMs.
void FetchManager::takeChunk(bool direct, std::uint64_t maxSamples, bool checkOverflow, std::int32_t timeoutMs,
                             const std::uint8_t** data, std::uint64_t* dataBytes, FetchChunkInfo& info,
                             bool* chunkDone, std::uint32_t* sampleBytes) {
  if (info.timestampsWanted > 0 &&
      (info.timestampBuffer == nullptr || info.timestampsWanted > info.timestampCapacity)) {
    throwInvalid("invalid timestamp buffer");
  }
  refuseWhenOutOfStep();
  CurrentRequest r = takeCurrentRequest(maxSamples);
  if (!r.inProgress) {
    throwEngineError(zumrecacq_errors::kErrorRequestNotFound,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorRequestNotFound), "no outstanding record request found");
  }
  const std::int32_t fifoTimeout = timeoutMs == -1 || timeoutMs >= kMinimumFifoTimeoutMs ? timeoutMs
                                                                                          : kMinimumFifoTimeoutMs;
  *dataBytes = 0;
  const std::uint64_t acquiredBefore = fifo_.acquiredTotal();
  bool accounted = false;
  // Subtracts from streamOwed_ the bytes this call pulled out of the FIFO, pad included, clamped
  // at zero. The flag makes it run once whether the call succeeds or throws.
  const auto account = [&] {
    if (accounted) return;
    accounted = true;
    streamOwed_ -= std::min(streamOwed_, fifo_.acquiredTotal() - acquiredBefore);
  };
  try {
    if (direct) {
      fifo_.acquireDirect(r, fifoTimeout, data, dataBytes, info, sampleBytes);
    } else {
      fifo_.acquire(r, fifoTimeout, data, dataBytes, info, sampleBytes);
    }
    account();
    // A chunk is done when all its bytes are acquired. The request is complete once its chunks
    // cover sampleCount, and the next call then takes a new request.
    const bool done = r.chunkBytesRemaining == 0;
    bool requestComplete = false;
    if (done) {
      r.samplesDone += r.chunkSamples;
      requestComplete = r.samplesDone >= r.request.sampleCount;
      r.inProgress = !requestComplete;
    }
    if (direct && !requestComplete) {
      throwEngineError(nZUAPALS100_tStatus_kSoftwareFault, ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kSoftwareFault),
                       "retrieve record edvr should have completed in one fetchDataEDVR");
    }
    // The advanced request is stored only after the acquire succeeded; the processor is then told
    // whether the request completed and whether to check for overflow.
    current_ = r;
    if (chunkDone) *chunkDone = done;
    processor_->waitForRequestReply(requestComplete, checkOverflow);
  } catch (...) {
    // What this call handed out goes back with everything else of the requests given up: the
    // board still streams their bytes, which the next fetch would take for its own.
    account();
    *dataBytes = 0;
    *data = nullptr;
    abandonRequests();
    throw;
  }
}

namespace {

// Bytes of one element of a counting sample data type: 0 counts samples (no width), 1, 2 and 3
// elements of 2, 4 and 8 bytes.
std::uint64_t elementWidth(std::int32_t sampleDataType) {
  switch (sampleDataType) {
    case 0:
      return 0;
    case 1:
      return 2;
    case 2:
      return 4;
    case 3:
      return 8;
    default:
      throwEngineError(zuapalerr_invalidParameter, ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kInvalidParameter),
                       "invalid fetchSampleDataType");
  }
}

// Elements of `width` bytes that hold n units of unitBytes bytes. A unit that is not a whole
// number of elements (3 bytes in elements of 2, 2 bytes in elements of 4) takes enough elements
// for all the bytes, never fewer.
std::uint64_t elementsFor(std::uint64_t unitBytes, std::uint64_t n, std::uint64_t width) {
  // Rounds unitBytes * n up to whole elements by splitting unitBytes into whole elements and a
  // remainder part, so part * n is never formed. Example: 3-byte units, n 5 and width 2 give 5 + 2
  // + 1 = 8 elements, the 16 bytes that hold 15.
  const std::uint64_t part = unitBytes % width;
  return unitBytes / width * n + part * (n / width) + (part * (n % width) + width - 1) / width;
}

}  // namespace

// Counts the elements for samples of every channel of a fetched record; width 0 counts one per
// channel sample. Example: 2 channels of 2-byte samples, 100 samples and 4-byte elements give 100
// elements.
void FetchManager::fetchElementCount(std::int32_t sampleDataType, std::uint64_t samples, std::uint64_t* elements) {
  const std::uint64_t width = elementWidth(sampleDataType);
  const std::uint64_t channels = traits_.fetchChannelCount;
  *elements = width == 0 ? samples * channels
                         : elementsFor(std::uint64_t{traits_.fetchSampleBytes} * channels, samples, width);
}

// Reports count sample groups as channel samples, and the elements that hold the given samples of
// one channel.
void FetchManager::fetchSizes(std::int32_t sampleDataType, std::uint64_t samples, std::uint64_t count,
                              std::uint64_t* channelSamples, std::uint64_t* elements) {
  const std::uint64_t width = elementWidth(sampleDataType);
  *channelSamples = count * traits_.fetchChannelCount;
  *elements = width == 0 ? samples : elementsFor(traits_.fetchSampleBytes, samples, width);
}

void FetchManager::fetchElementCountOfCurrent(std::int32_t sampleDataType, std::int64_t samples,
                                              std::uint64_t* elements) {
  // Called only for its check: an unknown sample data type throws before anything is fetched.
  elementWidth(sampleDataType);
  std::uint64_t counted = static_cast<std::uint64_t>(samples);
  if (samples < 0) {
    // Only a request that is not being read yet is made current: a fetch of no samples in the
    // middle of a request would hand out bytes that nobody releases.
    if (!current_.inProgress) {
      const std::uint8_t* data = nullptr;
      std::uint64_t bytes = 0;
      FetchChunkInfo info;
      bool chunkDone = false;
      std::uint32_t sampleBytes = 0;
      // With maxSamples 0 the chunk is empty, so this only makes the next sent request current,
      // without taking any of its data bytes.
      fetchData(0, false, kMinimumFifoTimeoutMs, &data, &bytes, info, &chunkDone, &sampleBytes);
    }
    counted = current_.request.sampleCount;
  }
  fetchElementCount(sampleDataType, counted, elements);
}

// Gives up every sent request after a failure, draining the FIFO so its bytes do not reach the
// next fetch; the drain must equal streamOwed_ to stay in step. Example: 300 bytes owed, 48 of
// them for a write that failed, and 252 drained means the engine never saw that request, so its
// pending_ entry is dropped. Any other mismatch, or a flush that throws, marks the fetch side out
// of step until reset.
void FetchManager::abandonRequests(std::uint64_t unsentBytes) noexcept {
  bool inStep = true;
  try {
    const std::uint64_t drained = fifo_.flush();
    if (drained != streamOwed_) {
      // The last request, whose write failed, did not reach the engine: neither its bytes nor
      // its answer will come.
      inStep = unsentBytes > 0 && drained + unsentBytes == streamOwed_;
      if (inStep) pending_.pop_back();
    }
  } catch (...) {
    inStep = false;
  }
  if (!inStep) outOfStep_ = true;
  streamOwed_ = 0;
  current_ = CurrentRequest();
  ownRequests_.clear();
  processor_->forgetReplies();
}

// Checked before any request or read once a drain has lost count of the engine's bytes.
void FetchManager::refuseWhenOutOfStep() const {
  if (!outOfStep_) return;
  throwEngineError(zumrecacq_errors::kErrorFetchOutOfStep, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorFetchOutOfStep),
                   "a failed fetch left bytes in the fetch fifo that belong to no request; fetches are refused until the "
                   "acquisition is initiated again");
}

// Returns the fetch side to its start state for a new acquisition. The exchange re-arms armed_, so
// an earlier abortFetch does not end the first wait. A throwing flush leaves the later fields as
// they were.
void FetchManager::reset() {
  current_ = CurrentRequest();
  fifo_.flush();
  streamOwed_ = 0;
  outOfStep_ = false;
  // Requests of an aborted fetch would otherwise be matched with the next acquisition's
  // data and replies: the FIFO was just drained, and the status FIFO with their answers too.
  ownRequests_.clear();
  pending_.clear();
  armed_.exchange(1);
}

}  // namespace zumrecacq
