/*
 * Drains the status FIFO, whose words come in pairs of a message kind and a payload, and applies
 * each message to the row of the current record. The current and oldest record counters it
 * advances decide every record's state. Replies to record requests are matched in order against
 * the shared pending-request queue and buffered until waitForRequestReply takes them. Queries
 * first apply waiting messages and, where they need fresh progress, ask the command control for a
 * status and poll under a time limit. resetStatus clears counters, replies and the FIFO before an
 * acquisition, and configureStatusFifo resizes the FIFO when settings are committed.
 */
#include "zumrecacq/AcquisitionStatusProcessor.h"

#include <algorithm>

#include "support/zuapal/clock.h"
#include "support/zuapal/tStatus.h"
#include "support/zuapal/zuapalerr.h"
#include "zumrecacq/EngineErrors.h"

namespace zumrecacq {

namespace {

// Kind codes carried in the first word of each pair; kinds up to kLastKind are accepted, and those
// without a case in apply are ignored.
enum MessageKind : std::uint32_t {
  kRequestComplete = 0,
  kTimestamp = 1,
  kRecordStart = 2,
  kRecordComplete = 3,
  kReferenceTriggerMessage = 4,
  kProgress = 5,
  kTriggerCorrection = 6,
  kRecordSize = 7,
  kLastKind = 17,
};

// Milliseconds since a start on the monotonic clock.
class Stopwatch {
 public:
  Stopwatch() : start_(zuapal::readClock()) {}
  std::uint64_t elapsedMs() const {
    return zuapal::convertTimeUnits(zuapal::readClock() - start_, zuapal::clockUnit(), zuapal::kMilliseconds);
  }

 private:
  std::uint64_t start_;
};

// Rounds up to a multiple of step, e.g. roundUp(13, 8) = 20 / 8 * 8 = 16; a step of 0 would divide
// by zero, so callers check it first.
std::uint64_t roundUp(std::uint64_t value, std::uint64_t step) { return (value + step - 1) / step * step; }

[[noreturn]] void throwRoundingDelta() {
  throwEngineError(zuapalerr_invalidParameter, ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter),
                   "internal software error, rounding delta equals 0");
}

[[noreturn]] void throwInvalidTimestampBuffer() {
  throwEngineError(zuapalerr_invalidParameter, ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter),
                   "invalid timestamp buffer");
}

}  // namespace

AcquisitionStatusProcessor::AcquisitionStatusProcessor(CommandControlInterface* control,
                                                       zuisl::Fifo<unsigned long>* statusFifo,
                                                       PendingRequestQueue& pending, RecordTable& records,
                                                       TimestampTable& timestamps, std::int32_t waitMode)
    : control_(control),
      statusFifo_(statusFifo),
      pending_(pending),
      records_(records),
      timestamps_(timestamps),
      wait_(waitMode) {}

// Takes the new settings but keeps engineOption from the previous ones; receiveAllSettings
// replaces that too.
void AcquisitionStatusProcessor::receiveSettings(const AcquisitionSettings& settings) {
  const std::uint8_t option = settings_.engineOption;
  settings_ = settings;
  settings_.engineOption = option;
}

std::uint64_t AcquisitionStatusProcessor::slotOf(std::uint64_t record) const {
  // Rows follow the latest settings but never reach beyond the tables as they were sized.
  const std::uint64_t slots = settings_.recordSlots != 0 ? settings_.recordSlots : 1;
  // Example: recordSlots 8 with a table of 4 rows gives record 13 slot 5, which is out of range,
  // so it falls back to 13 mod 4 = 1; an empty table gives 0.
  std::uint64_t slot = record % slots;
  if (slot >= records_.size()) slot = records_.empty() ? 0 : record % records_.size();
  return slot;
}

// Null when the table is empty.
RecordEntry* AcquisitionStatusProcessor::rowOf(std::uint64_t record) {
  return records_.empty() ? nullptr : &records_[slotOf(record)];
}

// Asks for zero elements with no timeout, so the call serves only for the count it leaves in
// remaining.
std::uint64_t AcquisitionStatusProcessor::waiting() {
  std::size_t remaining = 0;
  nZUAPALS100::tStatus status;
  statusFifo_->read(nullptr, 0, 0, &remaining, status);
  status.throwIfError();
  return remaining;
}

bool AcquisitionStatusProcessor::readStatusMessages() {
  // Clearing the low bit reads whole kind/payload pairs only; e.g. 7 waiting words gives 6, and
  // the odd word stays in the FIFO for the next call.
  const std::uint64_t m = waiting() & ~std::uint64_t{1};
  if (m == 0) return false;
  words_.resize(m);
  std::size_t remaining = 0;
  nZUAPALS100::tStatus status;
  statusFifo_->read(words_.data(), m, 0, &remaining, status);
  status.throwIfError();
  // Without a record table the messages are consumed without being applied, and only the first
  // word's kind decides the result.
  if (records_.empty()) return words_[0] == kProgress;
  bool progressSeen = false;
  for (std::uint64_t i = 0; i < m; i += 2) {
    const auto kind = static_cast<std::uint32_t>(words_[i]);
    // A kind above kLastKind throws, after the pairs before it have already been applied.
    if (kind > kLastKind) {
      throwEngineError(zumrecacq_errors::kErrorUnknownStatus, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorUnknownStatus),
                       "illegal RecordStatusMessage readback");
    }
    if (kind == kProgress) progressSeen = true;
    apply(kind, words_[i + 1]);
  }
  return progressSeen;
}

void AcquisitionStatusProcessor::apply(std::uint32_t kind, std::uint64_t payload) {
  // Every message acts on the current record's row, even a request reply that concerns another
  // record.
  RecordEntry& row = *rowOf(currentRecord_);
  const std::uint64_t slot = slotOf(currentRecord_);
  const std::uint64_t b = traits_.bitsPerSampleTime;
  switch (kind) {
    case kRequestComplete: {
      // Replies arrive in request order, so each one answers the front of the pending queue.
      if (pending_.empty()) {
        throwEngineError(zuapalerr_invalidParameter, ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter),
                         "pending FPGA request queue shoudn't be empty");
      }
      // Replies owed to requests given up by forgetReplies are consumed together with their
      // requests, so later replies still meet their own requests.
      if (repliesToDrop_ > 0) {
        --repliesToDrop_;
        pending_.pop_front();
        break;
      }
      const RecordRequest& front = pending_.front();
      const RecordEntry& requested = *rowOf(front.recordNumber);
      // The reply reports the data gone (1) whenever the requested record is complete and its
      // requested first sample lies before the first available one, whatever the payload's low bit
      // says.
      const bool gone = front.firstSample < requested.firstAvailableSample && requested.complete;
      replies_.push_back(gone ? 1 : static_cast<std::uint8_t>(payload & 1));
      pending_.pop_front();
      break;
    }
    case kTimestamp:
      // The count grows only while below the per-record limit and the slot's row length; further
      // timestamps are dropped.
      if (row.timestampCount < settings_.timestampsPerRecord && slot < timestamps_.size() &&
          row.timestampCount < timestamps_[slot].size()) {
        timestamps_[slot][row.timestampCount++] = payload;
      }
      break;
    case kRecordStart:
      // Starting a record clears everything gathered for the slot's previous record.
      row = RecordEntry();
      row.memoryOffset = slot * settings_.wordsPerSlot;
      row.startAddress = payload;
      // Once current minus oldest reaches recordSlots, the new record takes the oldest one's slot;
      // e.g. with 4 slots, starting record 4 while oldest is 0 moves oldest to 1, making record 0
      // overwritten.
      if (currentRecord_ - oldestRecord_ >= settings_.recordSlots) ++oldestRecord_;
      currentRecordState_ = 1;
      break;
    case kRecordComplete: {
      // A finished record holds the trigger index plus the posttrigger samples.
      const std::uint64_t s = row.posttriggerSamples + row.referenceTriggerIndex;
      row.complete = 1;
      row.samplesWritten = s;
      row.firstAvailableSample = firstAvailable(s, row.startAddress, true);
      row.lastSample = lastSampleIndex(s, row.referenceTriggerIndex, true, row.posttriggerSamples);
      currentRecordState_ = 0;
      // The counter advances after this test, so the last record of a finite acquisition is
      // matched as currentRecord_ + 1 == numberOfRecords.
      if (settings_.finiteSamples && settings_.finiteRecords && currentRecord_ + 1 == settings_.numberOfRecords) {
        acquiring_ = false;
      }
      ++currentRecord_;
      break;
    }
    case kReferenceTriggerMessage: {
      if (b == 0) throwRoundingDelta();
      // The payload is a bit address; its distance from the start divided by bits per sample gives
      // the trigger index, e.g. start 1000, payload 1640, 16 bits gives 40.
      const std::uint64_t t = (payload - row.startAddress) / b;
      row.referenceTriggerIndex = t;
      row.samplesWritten = t + 1;
      // The unsigned difference is cast to signed, so a pretrigger count above the trigger index
      // yields a negative first sample.
      row.firstRecordSample = static_cast<std::int64_t>(t - row.pretriggerSamples);
      row.firstAvailableSample = firstAvailable(t + 1, row.startAddress, row.complete != 0);
      row.lastSample = lastSampleIndex(t + 1, t, true, row.posttriggerSamples);
      break;
    }
    case kProgress: {
      // Ignored once complete, so progress cannot overwrite the totals set by the completion
      // message.
      if (row.complete) break;
      if (b == 0) throwRoundingDelta();
      // An address before the start counts as zero samples written.
      const std::uint64_t s = (payload >= row.startAddress ? payload - row.startAddress : 0) / b;
      row.firstAvailableSample = firstAvailable(s, row.startAddress, false);
      row.samplesWritten = s;
      row.lastSample = lastSampleIndex(s, row.referenceTriggerIndex, row.correctionValid != 0, row.posttriggerSamples);
      break;
    }
    case kTriggerCorrection:
      row.correctionValid = 1;
      row.triggerCorrection = static_cast<std::uint32_t>(payload);
      break;
    case kRecordSize:
      // The low 32 bits carry pretrigger samples and the high 32 posttrigger; both are 0 unless
      // finiteSamples.
      row.pretriggerSamples = settings_.finiteSamples ? (payload & 0xFFFFFFFFu) : 0;
      row.posttriggerSamples = settings_.finiteSamples ? (payload >> 32) : 0;
      break;
    default:
      break;
  }
}

// Finds the oldest sample still in the slot. It takes the written end in bits, rounded up to a
// whole clock of samples when complete, then subtracts the slot size in bits. The result is
// rounded up to a memory word and converted back to samples from the start. Example: 16 bits per
// sample, 64-bit words, 1 sample per clock, 4 words per slot, start 0 and 20 samples give end 320,
// slot 256, low 64, result 4.
std::uint64_t AcquisitionStatusProcessor::firstAvailable(std::uint64_t s, std::uint64_t start, bool complete) const {
  const std::uint64_t b = traits_.bitsPerSampleTime;
  const std::uint64_t w = traits_.memoryWordBits;
  std::uint64_t end = s * b + start;
  if (complete) {
    const std::uint64_t g = b * traits_.samplesPerClock;
    if (g == 0) throwRoundingDelta();
    end = roundUp(end, g);
  }
  const std::uint64_t slotBits = w * settings_.wordsPerSlot;
  std::uint64_t low = end < slotBits ? 0 : end - slotBits;
  if (w == 0) throwRoundingDelta();
  low = roundUp(low, w);
  const std::uint64_t d = start > low ? 0 : low - start;
  if (b == 0) throwRoundingDelta();
  return (d + b - 1) / b;
}

std::uint64_t AcquisitionStatusProcessor::lastSampleIndex(std::uint64_t s, std::uint64_t t, bool triggerKnown,
                                                          std::uint64_t post) const {
  // Finite mode counts to trigger plus posttrigger when the trigger is known, else to samples so
  // far plus posttrigger; e.g. trigger 40, post 100 gives 139. A count of 0 returns 0 instead of
  // wrapping.
  std::uint64_t count = s;
  if (settings_.finiteSamples) count = triggerKnown ? t + post : s + post;
  return count == 0 ? 0 : count - 1;
}

// The state follows from the counters alone; the current record's state is the one set by start
// (1) and completion (0) messages.
std::uint32_t AcquisitionStatusProcessor::recordStateOf(std::uint64_t n) const {
  if (n < oldestRecord_) return kOverwritten;
  if (n < currentRecord_) return kComplete;
  if (n == currentRecord_) return currentRecordState_;
  return kNotYetAcquired;
}

// Polls up to kProgressTimeoutMs for a progress message, with one last read after the limit before
// throwing.
void AcquisitionStatusProcessor::refreshProgress() {
  nZUAPALS100::tStatus status;
  control_->requestStatus(status);
  status.throwIfError();
  const Stopwatch stopwatch;
  do {
    if (readStatusMessages()) return;
    wait_.wait();
  } while (stopwatch.elapsedMs() < kProgressTimeoutMs);
  if (!readStatusMessages()) {
    throwEngineError(zumrecacq_errors::kErrorTimeout, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorTimeout),
                     "operation timed out");
  }
}

void AcquisitionStatusProcessor::getAcquisitionProgress(bool checkOverflow, AcquisitionProgress& out) {
  refreshProgress();
  // Without the overflow check, out.overflow keeps the caller's value.
  if (checkOverflow) out.overflow = readOverflowStatus();
  // The in-progress fields are written only while a record is in progress; otherwise they keep
  // what the caller passed.
  if (currentRecordState_ == 1 && !records_.empty()) {
    const RecordEntry& row = *rowOf(currentRecord_);
    out.recordInProgress = 1;
    out.correctionValid = row.correctionValid;
    out.referenceTriggerIndex = row.referenceTriggerIndex;
    out.samplesWritten = row.samplesWritten;
  }
  out.acquisitionDone = acquiring_ ? 0 : 1;
  out.recordsDone = currentRecord_;
}

void AcquisitionStatusProcessor::getRecordStatus(std::uint64_t n, bool refreshInProgress, RecordStatus& out) {
  // The caller's buffer is checked before anything is read, so a bad buffer throws without
  // consuming FIFO messages.
  if (out.timestampsWanted > 0 &&
      (out.timestampBuffer == nullptr || out.timestampsWanted > out.timestampBufferLength)) {
    throwInvalidTimestampBuffer();
  }
  readStatusMessages();
  std::uint32_t state = recordStateOf(n);
  // Only an in-progress record asks for fresh progress, and its state is recomputed because it may
  // have completed meanwhile.
  if (state == kInProgress && refreshInProgress) {
    refreshProgress();
    state = recordStateOf(n);
  }
  if (state > kOverwritten) {
    throwEngineError(zuapalerr_invalidParameter, ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter),
                     "unsupported recordState");
  }
  out.recordState = state;
  // Not-yet-acquired and overwritten records report only their state.
  if (state == kNotYetAcquired || state == kOverwritten || records_.empty()) return;
  const RecordEntry& row = *rowOf(n);
  out.correctionValid = row.correctionValid;
  out.referenceTriggerIndex = row.referenceTriggerIndex;
  out.firstRecordSample = row.firstRecordSample;
  out.samplesWritten = row.samplesWritten;
  out.requestedEnd = row.requestedEnd;
  out.firstAvailableSample = row.firstAvailableSample;
  out.lastSample = row.lastSample;
  // Copies at most the number wanted; e.g. 3 stored and 5 wanted copies 3.
  const std::uint64_t k = std::min<std::uint64_t>(row.timestampCount, out.timestampsWanted);
  if (out.timestampCount) *out.timestampCount = k;
  const std::uint64_t slot = slotOf(n);
  if (out.timestampBuffer && slot < timestamps_.size()) {
    std::copy_n(timestamps_[slot].begin(), std::min<std::uint64_t>(k, timestamps_[slot].size()), out.timestampBuffer);
  }
}

void AcquisitionStatusProcessor::getRecordTimestamps(std::uint64_t n, std::uint64_t* buffer, std::uint64_t length,
                                                     std::uint64_t& count) {
  const std::uint32_t state = recordStateOf(n);
  // Unlike getRecordStatus, no messages are read first, and a record not yet acquired reports zero
  // timestamps rather than an error.
  if (state == kNotYetAcquired) {
    count = 0;
    return;
  }
  if (state == kOverwritten) {
    throwEngineError(zumrecacq_errors::kErrorDataOverwritten,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorDataOverwritten),
                     "the requested data has been overwritten in memory. therefore, it is no longer available for "
                     "fetching");
  }
  if (state > kOverwritten) {
    throwEngineError(zuapalerr_invalidParameter, ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter),
                     "invalid record state");
  }
  const RecordEntry* row = rowOf(n);
  const std::uint64_t k = row ? row->timestampCount : 0;
  // The buffer must hold every stored timestamp, not only some of them.
  if ((k > 0 && buffer == nullptr) || k > length) throwInvalidTimestampBuffer();
  const std::uint64_t slot = slotOf(n);
  if (k > 0) std::copy_n(timestamps_[slot].begin(), k, buffer);
  count = k;
}

std::uint8_t AcquisitionStatusProcessor::readOverflowStatus() {
  nZUAPALS100::tStatus status;
  std::uint8_t bit = 0;
  control_->readStatusBit0(&bit, status);
  status.throwIfError();
  overflow_ = bit;
  return bit;
}

// Each request still pending will get a reply, so that many replies are marked to be dropped as
// they arrive.
void AcquisitionStatusProcessor::forgetReplies() noexcept {
  replies_.clear();
  repliesToDrop_ = pending_.size();
}

void AcquisitionStatusProcessor::waitForRequestReply(bool waitForReply, bool checkOverflow) {
  // An overflow throws before any reply is awaited.
  if (checkOverflow && readOverflowStatus() != 0) {
    throwEngineError(zumrecacq_errors::kErrorDataOverflow, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorDataOverflow),
                     "a data overflow occurred on the FPGA");
  }
  if (!waitForReply) return;
  const Stopwatch stopwatch;
  bool answered = false;
  // Polls until a reply is buffered or kReplyTimeoutMs passes, then reads once more before giving
  // up.
  do {
    readStatusMessages();
    if (!replies_.empty()) {
      answered = true;
      break;
    }
    wait_.wait();
  } while (stopwatch.elapsedMs() < kReplyTimeoutMs);
  if (!answered) {
    readStatusMessages();
    if (replies_.empty()) {
      throwEngineError(zumrecacq_errors::kErrorFailedToReceiveFpgaRequestStatus,
                       ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorFailedToReceiveFpgaRequestStatus),
                       "failed to receive status back from FPGA for record request");
    }
  }
  // One reply is taken per call, oldest first; a flag of 1 means the data is gone.
  const std::uint8_t flag = replies_.front();
  replies_.pop_front();
  if (flag == 1) {
    throwEngineError(zumrecacq_errors::kErrorDataOverwritten,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorDataOverwritten),
                     "the requested data has been overwritten in memory. therefore, it is no longer available for "
                     "fetching");
  }
}

void AcquisitionStatusProcessor::waitForTriggerCorrection(std::uint64_t record, std::int32_t timeoutMs) {
  // -1 waits without limit, and any other negative value is rejected.
  if (timeoutMs < -1) {
    throwEngineError(zumrecacq_errors::kErrorInvalidTimeout, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorInvalidTimeout),
                     "timeout val must be >= -1");
  }
  const Stopwatch stopwatch;
  do {
    RecordStatus local;
    // Each poll goes through getRecordStatus, which refreshes an in-progress record.
    getRecordStatus(record, true, local);
    if (local.correctionValid) return;
    wait_.wait();
  } while (timeoutMs == -1 || stopwatch.elapsedMs() < static_cast<std::uint64_t>(timeoutMs));
  RecordStatus last;
  getRecordStatus(record, true, last);
  if (!last.correctionValid) {
    throwEngineError(zumrecacq_errors::kErrorTimeout, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorTimeout),
                     "operation timed out");
  }
}

void AcquisitionStatusProcessor::adjustReferenceTriggers(std::uint64_t first, const std::int64_t* adjustments,
                                                         std::uint64_t count, std::int32_t timeoutMs) {
  if (count == 0) return;
  // All adjustments are checked before any is applied, so only zero or negative moves are
  // accepted.
  if (*std::max_element(adjustments, adjustments + count) > 0) {
    throwEngineError(zumrecacq_errors::kErrorArraySizeGreaterThanZero,
                     ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorArraySizeGreaterThanZero),
                     "positive trigger adjustments not supported");
  }
  // Each record waits for its correction before it is adjusted; e.g. first sample 10 with -4 moves
  // the trigger back 4 and the first sample to 6, while -11 throws. Records adjusted before an
  // error stay adjusted.
  for (std::uint64_t i = 0; i < count; ++i) {
    waitForTriggerCorrection(first + i, timeoutMs);
    RecordEntry& row = *rowOf(first + i);
    const std::int64_t v = row.firstRecordSample + adjustments[i];
    if (v < 0) {
      throwEngineError(zumrecacq_errors::kErrorInvalidReferenceTriggerAdjustment,
                       ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorInvalidReferenceTriggerAdjustment),
                       "invalid reference trigger adjustment. the reference trigger can not be adjusted beyond the "
                       "first pretrigger sample");
    }
    // The negative value converted to unsigned wraps, so the addition subtracts its magnitude.
    row.referenceTriggerIndex += static_cast<std::uint64_t>(adjustments[i]);
    row.firstRecordSample = v;
  }
}

void AcquisitionStatusProcessor::getReferenceTriggerCorrections(std::uint64_t first, std::uint32_t count,
                                                                std::int32_t timeoutMs, std::uint32_t* buffer,
                                                                std::uint64_t length, std::uint64_t& copied) {
  if ((count > 0 && buffer == nullptr) || count > length) {
    throwEngineError(zuapalerr_invalidParameter, ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter),
                     "invalid reference trigger corrections buffer");
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    waitForTriggerCorrection(first + i, timeoutMs);
    buffer[i] = rowOf(first + i)->triggerCorrection;
    // Counts entries filled so far, so after a throw it tells how many are valid; with count 0 it
    // is left untouched.
    copied = i + 1;
  }
}

void AcquisitionStatusProcessor::configureStatusFifo() {
  // (timestampsPerRecord + 5) pairs of two words per record, times the record capacity; e.g. 2
  // timestamps and 10000 records gives 140000 words.
  const std::uint64_t depth = (std::uint64_t{settings_.timestampsPerRecord} + 5) * 2 * statusFifoRecordCapacity_;
  if (depth == configuredDepth_) return;
  std::size_t actual = 0;
  nZUAPALS100::tStatus configured;
  statusFifo_->configure(depth, &actual, configured);
  // configuredDepth_ changes only after both calls succeed, so a failure retries on the next
  // commit.
  configured.throwIfError();
  nZUAPALS100::tStatus started;
  statusFifo_->start(started);
  started.throwIfError();
  configuredDepth_ = depth;
}

void AcquisitionStatusProcessor::resetStatus() {
  oldestRecord_ = currentRecord_ = 0;
  currentRecordState_ = 0;
  // Replies to requests of an earlier acquisition must not answer the next one's.
  replies_.clear();
  repliesToDrop_ = 0;
  acquiring_ = false;
  overflow_ = 0;
  // Waiting messages are read and discarded so none of them is applied to the new acquisition; a
  // FIFO still holding words afterwards is a software fault.
  const std::uint64_t n = waiting();
  if (n == 0) return;
  words_.resize(n);
  std::size_t remaining = 0;
  nZUAPALS100::tStatus status;
  statusFifo_->read(words_.data(), n, 0, &remaining, status);
  status.throwIfError();
  if (waiting() != 0) {
    throwEngineError(nZUAPALS100_tStatus_kSoftwareFault, ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kSoftwareFault),
                     "status fifo should now be empty");
  }
}

}  // namespace zumrecacq
