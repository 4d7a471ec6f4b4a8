/*
 * Drives the acquisition engine through its register bus: it checks the engine's identity and
 * interface version, reads and caches its hardware traits, keeps pending settings and writes them
 * as separate portions, and sends commands and record requests. The constructor must run the
 * version check before resetToDefaults, which reads the traits, resets the "written" bookkeeping
 * and fills in the defaults. Each set method only changes pending_; each write method sends its
 * portion only when it differs from the copy last written, unless force is set. writeSettings
 * clears waitForCompletion_ so that the first five portions go out unacknowledged, then sets it
 * again before the final engine-option write.
 */
#include "zumrecacq/CommandControl.h"

#include "support/zuapal/trace.h"
#include "zumrecacq/EngineErrors.h"

namespace zumrecacq {

namespace {

constexpr std::uint64_t kCommandReset = 0x01;
constexpr std::uint64_t kCommandStart = 0x02;
constexpr std::uint64_t kCommandAbort = 0x04;
constexpr std::uint64_t kCommandStatusRequest = 0x08;
constexpr std::uint64_t kCommandBeforeStart = 0x10;
constexpr std::uint64_t kCommandCloseTriggerWindow = 0x20;
constexpr std::uint64_t kLegacyOptionValue = 32;
constexpr std::int32_t kTraceCategory = 0x4000;

void raise(nZUAPALS100::tStatus& status, std::int64_t code, const char* file = __builtin_FILE(),
           int line = __builtin_LINE()) noexcept {
  status.setCode(code, "zu4410api", file, static_cast<std::uint64_t>(line));
}

// A value and its predecessor share no bit only for powers of two: 4 & 3 is 0, so 4 passes; 6 & 5
// is 4, so 6 fails. Zero is excluded explicitly.
bool isPowerOfTwo(std::uint32_t value) noexcept { return value != 0 && (value & (value - 1)) == 0; }

// The checks every set of traits must pass before the engine can be used with it.
bool consistent(const HardwareTraits& t) noexcept {
  // Every divisor used later in resetToDefaults and writeRecordLayout is checked here, so traits
  // that pass cannot cause a division by zero there. For example, 64 datapath bits with 32 bits
  // per sample time pass; 48 bits with 32 fail.
  return t.bitsPerSampleTime != 0 && t.memoryWordBits != 0 && t.datapathWordBits != 0 &&
         t.datapathWordBits % t.bitsPerSampleTime == 0 && isPowerOfTwo(t.samplesPerClock);
}

std::uint64_t recordFlags(const AcquisitionSettings& s) noexcept {
  // The shifts bind tighter than the ORs, so each flag gets its own two-bit field. finiteRecords
  // 1, finiteSamples 1 and variableSizedRecords 0 give 1 | 4 | 0x20 = 0x25.
  return oneHot(s.finiteRecords) | oneHot(s.finiteSamples) << 2 | oneHot(s.variableSizedRecords) << 4;
}

std::uint64_t immediateFlags(const AcquisitionSettings& s) noexcept {
  // Built the same way as recordFlags: with all three triggers off, the result is 2 | 8 | 0x20 =
  // 0x2A.
  return oneHot(s.immediateStartTrigger) | oneHot(s.immediateReferenceTrigger) << 2 |
         oneHot(s.immediateAdvanceTrigger) << 4;
}

// Writes a portion of the settings through write unless it equals the one last written and
// force is not set. Nothing counts as written from the try until the write succeeds.
template <typename Portion, typename Write>
void writeIfChanged(const Portion& portion, Portion& written, bool& isWritten, bool force,
                    nZUAPALS100::tStatus& status, Write write) {
  if (!force && isWritten && portion == written) return;
  // The flag is cleared before the write, so a failed write leaves the portion unwritten and the
  // next call sends it even when nothing has changed.
  isWritten = false;
  write();
  if (status.isError()) return;
  isWritten = true;
  written = portion;
}

}  // namespace

std::uint64_t makeCommandWord(bool reset, bool start, bool abort, bool statusRequest, bool beforeStart,
                              bool closeTriggerWindow) noexcept {
  // Each flag that is set ORs in its own bit; reset together with abort, for example, gives 0x05.
  return (reset ? kCommandReset : 0) | (start ? kCommandStart : 0) | (abort ? kCommandAbort : 0) |
         (statusRequest ? kCommandStatusRequest : 0) | (beforeStart ? kCommandBeforeStart : 0) |
         (closeTriggerWindow ? kCommandCloseTriggerWindow : 0);
}

CommandControl::CommandControl(zuifw::ContextInterface* context, zuifw::InstructionTarget* bus,
                               nZUAPALS100::tStatus& status, std::uint64_t softwareMemoryLimit)
    : context_(context), bus_(bus), softwareMemoryLimit_(softwareMemoryLimit) {
  // Set before any write, so writes made outside writeSettings wait for acknowledgement.
  waitForCompletion_ = true;
  // If the version check fails, the status holds an error, and resetToDefaults returns at once
  // without reading traits.
  checkEngineVersion(status);
  resetToDefaults(status);
}

zuifw::WriteRequest CommandControl::request(std::uint32_t reg, std::uint64_t value) const {
  return context_->makeWriteRequest(reg, value);
}

void CommandControl::writeRegisters(const zuifw::WriteRequest* requests, std::size_t count, bool acknowledged,
                                    nZUAPALS100::tStatus& status) {
  bus_->writeMany(requests, count, acknowledged, status, kTimeoutMs);
}

std::uint64_t CommandControl::readRegister(std::uint32_t reg, nZUAPALS100::tStatus& status) {
  const zuifw::ReadRequest read = context_->makeReadRequest(reg);
  // Zeroed before the read; the result is meaningful only when status holds no error.
  std::uint64_t value = 0;
  bus_->read(&read, &value, status, kTimeoutMs);
  return value;
}

void CommandControl::command(std::uint64_t word, nZUAPALS100::tStatus& status) {
  const zuifw::WriteRequest write = request(kRegisterCommand, word);
  // A single acknowledged write to the command register.
  bus_->write(&write, true, status, kTimeoutMs);
}

void CommandControl::checkEngineVersion(nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  const std::uint64_t identity = context_->getIdentity();
  // Only the low 16 bits of the identity are compared with kEngineUid.
  if ((identity & 0xFFFF) != kEngineUid) {
    raise(status, nZUAPALS100_tStatus_kSoftwareFault);
    return;
  }
  bool tooOld = false;
  bool tooNew = false;
  context_->checkVersion(kInterfaceVersion, kOldestInterfaceVersion, false, &tooOld, &tooNew, status);
  if (status.isError()) return;
  if (tooOld) raise(status, zumrecacq_errors::kErrorEngineTooOld);
  if (tooNew) raise(status, zumrecacq_errors::kErrorEngineTooNew);
}

bool CommandControl::engineVersionAtLeast(std::uint16_t oldest, nZUAPALS100::tStatus& status) {
  // tooOld starts true, so the answer is "not at least" unless checkVersion clears it.
  bool tooOld = true;
  bool tooNew = false;
  context_->checkVersion(kInterfaceVersion, oldest, false, &tooOld, &tooNew, status);
  return !tooOld;
}

void CommandControl::readAllTraits(nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  // Cleared first, so every early return leaves the cache marked invalid, and the next
  // getHardwareTraits does a full read.
  traitsValid_ = false;
  const bool atLeast4 = engineVersionAtLeast(4, status);
  static constexpr std::uint32_t kTraitRegisters[] = {
      kRegisterFetchSampleBits, kRegisterFetchFormatWord, kRegisterFetchChannels,   kRegisterBitsPerChannelSample,
      kRegisterSamplesPerClock, kRegisterDatapathChannels, kRegisterFetchFifoNumber, kRegisterStatusFifoNumber,
      kRegisterFetchWordBits,   kRegisterMemoryWordBits,   kRegisterMemoryBytes,     kRegisterDatapathWordBits};
  constexpr std::size_t kCount = sizeof kTraitRegisters / sizeof kTraitRegisters[0];
  zuifw::ReadRequest reads[kCount];
  for (std::size_t i = 0; i < kCount; ++i) reads[i] = context_->makeReadRequest(kTraitRegisters[i]);
  std::uint64_t v[kCount] = {};
  // v[i] answers kTraitRegisters[i]; the index assignments below depend on that order.
  bus_->readMany(reads, kCount, v, status, kTimeoutMs);
  if (status.isError()) return;

  HardwareTraits t;
  t.fetchSampleBits = static_cast<std::uint32_t>(v[0]);
  t.fetchSampleBytes = sampleBytesOf(t.fetchSampleBits);
  t.fetchFormatWord = static_cast<std::uint32_t>(v[1]);
  t.fetchChannelCount = static_cast<std::uint32_t>(v[2]);
  t.bitsPerChannelSample = static_cast<std::uint32_t>(v[3]);
  t.samplesPerClock = static_cast<std::uint32_t>(v[4]);
  t.datapathChannels = static_cast<std::uint32_t>(v[5]);
  t.fetchFifoNumber = static_cast<std::uint8_t>(v[6]);
  t.statusFifoNumber = static_cast<std::uint8_t>(v[7]);
  t.fetchWordBits = static_cast<std::uint32_t>(v[8]);
  t.memoryWordBits = static_cast<std::uint32_t>(v[9]);
  t.memoryBytes = v[10];
  t.datapathWordBits = static_cast<std::uint32_t>(v[11]);
  // The width of one sample time across all channels; for example, 2 channels of 16 bits give 32.
  t.bitsPerSampleTime = t.datapathChannels * t.bitsPerChannelSample;
  t.engineOptionSupported = engineVersionAtLeast(3, status) ? 1 : 0;
  if (atLeast4) {
    // Capability bits 0 to 3 give variable-sized records and the immediate start, advance and
    // reference triggers; engines older than version 4 are taken to support all four.
    const std::uint64_t capabilities = readRegister(kRegisterCapabilities, status);
    if (status.isError()) return;
    t.variableSizedRecordsSupported = capabilities & 1;
    t.immediateStartTriggerSupported = capabilities >> 1 & 1;
    t.immediateAdvanceTriggerSupported = capabilities >> 2 & 1;
    t.immediateReferenceTriggerSupported = capabilities >> 3 & 1;
  } else {
    t.variableSizedRecordsSupported = 1;
    t.immediateStartTriggerSupported = 1;
    t.immediateAdvanceTriggerSupported = 1;
    t.immediateReferenceTriggerSupported = 1;
  }
  // A limit of zero means none, and the hardware size stands. A nonzero limit replaces the
  // hardware size.
  if (softwareMemoryLimit_ != 0) {
    if (softwareMemoryLimit_ > t.memoryBytes) {
      static const zusdbg_TraceSite site{__FILE__, __LINE__, ""};
      zusdbg_traceLine(kTraceCategory, site,
                       "zumrecacq_debug - software limited memory size is greater that the hardware memory size");
      raise(status, nZUAPALS100_tStatus_kSoftwareFault);
    }
    t.memoryBytes = softwareMemoryLimit_;
  }
  // traits_ is replaced only when every step succeeded and the checks passed; on any error the
  // previous values stay in place.
  if (!consistent(t)) raise(status, zumrecacq_errors::kErrorInconsistentEngineTraits);
  if (status.isError()) return;
  traits_ = t;
  traitsValid_ = true;
}

void CommandControl::refreshSampleGeometry(nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  traitsValid_ = false;
  const zuifw::ReadRequest reads[] = {context_->makeReadRequest(kRegisterBitsPerChannelSample),
                                      context_->makeReadRequest(kRegisterSamplesPerClock),
                                      context_->makeReadRequest(kRegisterDatapathChannels)};
  std::uint64_t v[3] = {};
  bus_->readMany(reads, 3, v, status, kTimeoutMs);
  if (status.isError()) return;
  // A copy is changed, so traits_ keeps its old values if the consistency check fails;
  // traitsValid_ then stays false.
  HardwareTraits t = traits_;
  t.bitsPerChannelSample = static_cast<std::uint32_t>(v[0]);
  t.samplesPerClock = static_cast<std::uint32_t>(v[1]);
  t.datapathChannels = static_cast<std::uint32_t>(v[2]);
  t.bitsPerSampleTime = t.datapathChannels * t.bitsPerChannelSample;
  if (!consistent(t)) {
    raise(status, zumrecacq_errors::kErrorInconsistentEngineTraits);
    return;
  }
  traits_ = t;
  traitsValid_ = true;
}

void CommandControl::refreshFetchGeometry(nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  const zuifw::ReadRequest reads[] = {context_->makeReadRequest(kRegisterFetchSampleBits),
                                      context_->makeReadRequest(kRegisterFetchFormatWord),
                                      context_->makeReadRequest(kRegisterFetchChannels)};
  std::uint64_t v[3] = {};
  bus_->readMany(reads, 3, v, status, kTimeoutMs);
  if (status.isError()) return;
  // Written straight into traits_ with no consistency check; traitsValid_ is left as it is.
  traits_.fetchSampleBits = static_cast<std::uint32_t>(v[0]);
  traits_.fetchFormatWord = static_cast<std::uint32_t>(v[1]);
  traits_.fetchChannelCount = static_cast<std::uint32_t>(v[2]);
  traits_.fetchSampleBytes = sampleBytesOf(traits_.fetchSampleBits);
}

bool CommandControl::partialRefreshAllowed() const noexcept {
  // When the layout, window and immediate portions are all written and the last engine option
  // written is nonzero, the answer is whether that option was written. Otherwise it is whether
  // both grant times were written.
  if (layoutWritten_ && windowWritten_ && immediateWritten_ && writtenEngineOption_ != 0) return engineOptionWritten_;
  return readGrantWritten_ && writeGrantWritten_;
}

void CommandControl::getHardwareTraits(HardwareTraits& out, nZUAPALS100::tStatus& status, bool force) {
  if (status.isError()) return;
  if (force || !traitsValid_) {
    // A partial refresh needs valid traits, so invalid traits always lead to a full read. Even
    // after an error, out receives the cached values.
    if (partialRefreshAllowed() && traitsValid_) {
      refreshSampleGeometry(status);
      refreshFetchGeometry(status);
    } else {
      readAllTraits(status);
    }
  }
  out = traits_;
}

void CommandControl::resetToDefaults(nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  pending_ = AcquisitionSettings();
  // Clearing the written copies and their flags makes the next write of each portion go to the
  // bus, whatever the values.
  writtenLayout_ = RecordLayout();
  writtenWindow_ = TriggerWindow();
  writtenImmediate_ = ImmediateTriggers();
  writtenReadGrantTime_ = writtenWriteGrantTime_ = 0;
  writtenEngineOption_ = 0;
  layoutWritten_ = windowWritten_ = immediateWritten_ = false;
  engineOptionWritten_ = readGrantWritten_ = writeGrantWritten_ = false;
  olderThanVersion4_ = !engineVersionAtLeast(4, status);
  readAllTraits(status);
  if (status.isError()) return;

  pending_.numberOfRecords = 1;
  pending_.finiteSamples = 1;
  pending_.finiteRecords = 1;
  pending_.variableSizedRecords = 0;
  pending_.timestampsPerRecord = 0;
  pending_.pretriggerSamples = 0;
  pending_.posttriggerSamples = 1000;
  pending_.recordSlots = 1;

  // readAllTraits succeeded, so no divisor here is zero. With 512-bit memory words and 32-bit
  // sample times, q is 16. With 1 MiB of memory, words is 8388608 / 512 = 16384. At 4 samples per
  // clock, samples is 1004, and 1004 / 16 + 3 = 65 fits.
  const std::uint32_t q = traits_.memoryWordBits / traits_.bitsPerSampleTime;
  const std::uint64_t words = traits_.memoryBytes * 8 / traits_.memoryWordBits;
  const std::uint64_t samples = traits_.samplesPerClock < 2 ? 1000 : traits_.samplesPerClock + 1000;
  if (q == 0 || samples / q + 3 > words) {
    pending_.engineOption = 0;
    raise(status, zumrecacq_errors::kErrorMemoryTooSmallForRecord);
    return;
  }
  // With a single record slot, the slot spans the whole memory.
  pending_.wordsPerSlot = words;
  pending_.immediateStartTrigger = 0;
  pending_.immediateReferenceTrigger = 0;
  pending_.immediateAdvanceTrigger = 0;
  pending_.memoryReadGrantTime = 100;
  pending_.memoryWriteGrantTime = 100;
  pending_.engineOption = 0;
  // The bits of the last, partial clock of the default window of 1000 posttrigger samples.
  pending_.posttriggerRemainderBits =
      static_cast<std::uint32_t>((pending_.posttriggerSamples % traits_.samplesPerClock) * traits_.bitsPerSampleTime);
}

void CommandControl::setSettings(const AcquisitionSettings& settings, nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  const std::uint8_t option = pending_.engineOption;
  // Everything is replaced except engineOption, which only setEngineOption changes.
  pending_ = settings;
  pending_.engineOption = option;
}

void CommandControl::setRecordLayout(const RecordLayout& portion, nZUAPALS100::tStatus& status) {
  if (!status.isError()) pending_.setRecordLayout(portion);
}

void CommandControl::setTriggerWindow(const TriggerWindow& portion, nZUAPALS100::tStatus& status) {
  if (!status.isError()) pending_.setTriggerWindow(portion);
}

void CommandControl::setImmediateTriggers(const ImmediateTriggers& portion, nZUAPALS100::tStatus& status) {
  if (!status.isError()) pending_.setImmediateTriggers(portion);
}

void CommandControl::setEngineOption(std::uint8_t option, nZUAPALS100::tStatus& status) {
  if (!status.isError()) pending_.engineOption = option;
}

void CommandControl::setMemoryReadGrantTime(std::uint32_t clocks, nZUAPALS100::tStatus& status) {
  if (!status.isError()) pending_.memoryReadGrantTime = clocks;
}

void CommandControl::setMemoryWriteGrantTime(std::uint32_t clocks, nZUAPALS100::tStatus& status) {
  if (!status.isError()) pending_.memoryWriteGrantTime = clocks;
}

void CommandControl::invalidateTriggerWindow(nZUAPALS100::tStatus& status) {
  // Only the flag is cleared, so the next writeTriggerWindow sends the window even if it equals
  // the copy last written.
  if (!status.isError()) windowWritten_ = false;
}

void CommandControl::writeRecordLayout(nZUAPALS100::tStatus& status, bool force) {
  if (status.isError()) return;
  const RecordLayout layout = pending_.recordLayout();
  writeIfChanged(layout, writtenLayout_, layoutWritten_, force, status, [&] {
    const HardwareTraits& t = traits_;
    // Bits per clock is samples per clock times bits per sample time; for example, 4 × 32 = 128.
    // The record flags come from the whole pending settings, not from the layout portion.
    const zuifw::WriteRequest writes[] = {
        request(kRegisterBitsPerClock, static_cast<std::uint32_t>(t.samplesPerClock * t.bitsPerSampleTime)),
        request(kRegisterRecordSlots, layout.recordSlots),
        request(kRegisterWordsPerSlot, layout.wordsPerSlot),
        request(kRegisterNumberOfRecords, layout.numberOfRecords),
        request(kRegisterRecordFlags, recordFlags(pending_)),
        request(kRegisterTimestampsPerRecord, layout.timestampsPerRecord),
        request(kRegisterBitsPerChannelSampleCopy, t.bitsPerChannelSample),
        request(kRegisterSampleTimesPerDatapathWord,
                t.bitsPerSampleTime ? t.datapathWordBits / t.bitsPerSampleTime : 0),
        request(kRegisterDatapathChannelsCopy, t.datapathChannels)};
    writeRegisters(writes, 9, waitForCompletion_, status);
  });
}

void CommandControl::writeTriggerWindow(nZUAPALS100::tStatus& status, bool force) {
  if (status.isError()) return;
  const TriggerWindow window = pending_.triggerWindow();
  writeIfChanged(window, writtenWindow_, windowWritten_, force, status, [&] {
    const zuifw::WriteRequest writes[] = {
        request(kRegisterPosttriggerSamples, window.posttriggerSamples),
        request(kRegisterPretriggerSamples, window.pretriggerSamples),
        request(kRegisterPosttriggerRemainderBits, window.posttriggerRemainderBits),
        request(kRegisterCommand, kCommandCloseTriggerWindow)};
    writeRegisters(writes, 4, waitForCompletion_, status);
  });
}

void CommandControl::writeImmediateTriggers(nZUAPALS100::tStatus& status, bool force) {
  if (status.isError()) return;
  const ImmediateTriggers immediate = pending_.immediateTriggers();
  writeIfChanged(immediate, writtenImmediate_, immediateWritten_, force, status, [&] {
    const zuifw::WriteRequest write = request(kRegisterImmediateTriggers, immediateFlags(pending_));
    writeRegisters(&write, 1, waitForCompletion_, status);
  });
}

void CommandControl::writeMemoryReadGrantTime(nZUAPALS100::tStatus& status, bool force) {
  if (status.isError()) return;
  const std::uint32_t clocks = pending_.memoryReadGrantTime;
  writeIfChanged(clocks, writtenReadGrantTime_, readGrantWritten_, force, status, [&] {
    const zuifw::WriteRequest write = request(kRegisterMemoryReadGrantTime, clocks);
    writeRegisters(&write, 1, waitForCompletion_, status);
  });
}

void CommandControl::writeMemoryWriteGrantTime(nZUAPALS100::tStatus& status, bool force) {
  if (status.isError()) return;
  const std::uint32_t clocks = pending_.memoryWriteGrantTime;
  writeIfChanged(clocks, writtenWriteGrantTime_, writeGrantWritten_, force, status, [&] {
    const zuifw::WriteRequest write = request(kRegisterMemoryWriteGrantTime, clocks);
    writeRegisters(&write, 1, waitForCompletion_, status);
  });
}

void CommandControl::writeEngineOption(nZUAPALS100::tStatus& status, bool force) {
  if (status.isError()) return;
  // A nonzero option on an engine without support is refused before anything is written; zero is
  // always allowed.
  if (!traits_.engineOptionSupported && pending_.engineOption != 0) {
    raise(status, nZUAPALS100_tStatus_kFeatureUnsupported);
    return;
  }
  const std::uint8_t option = pending_.engineOption;
  writeIfChanged(option, writtenEngineOption_, engineOptionWritten_, force, status, [&] {
    if (olderThanVersion4_) {
      const zuifw::WriteRequest legacy[] = {request(kRegisterLegacyOptionB, kLegacyOptionValue),
                                            request(kRegisterLegacyOptionA, kLegacyOptionValue)};
      // Engines older than version 4 first get these two writes, unacknowledged, before the option
      // register.
      writeRegisters(legacy, 2, false, status);
    }
    // The register takes 1 for a nonzero option and 2 for zero, the same two-value code as oneHot.
    const zuifw::WriteRequest write = request(kRegisterEngineOption, option != 0 ? 1 : 2);
    writeRegisters(&write, 1, waitForCompletion_, status);
  });
}

void CommandControl::writeSettings(nZUAPALS100::tStatus& status, bool force) {
  if (status.isError()) return;
  // With this flag cleared, the five portions below are written without waiting for
  // acknowledgement. None of the five returns early from this method on error, so the flag is
  // always set again before the engine-option write, and that write is acknowledged.
  waitForCompletion_ = false;
  writeRecordLayout(status, force);
  writeTriggerWindow(status, force);
  writeImmediateTriggers(status, force);
  writeMemoryReadGrantTime(status, force);
  writeMemoryWriteGrantTime(status, force);
  waitForCompletion_ = true;
  writeEngineOption(status, force);
}

void CommandControl::startAcquisition(nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  // The before-start command goes first and start second, both in one acknowledged batch.
  const zuifw::WriteRequest writes[] = {request(kRegisterCommand, kCommandBeforeStart),
                                        request(kRegisterCommand, kCommandStart)};
  writeRegisters(writes, 2, true, status);
}

void CommandControl::abortAcquisition(nZUAPALS100::tStatus& status) {
  // A status of its own lets the abort go out even when the caller's status already holds an
  // error; the outcome is then merged in.
  nZUAPALS100::tStatus own;
  command(kCommandAbort, own);
  status.merge(own);
}

void CommandControl::resetEngine(nZUAPALS100::tStatus& status) {
  nZUAPALS100::tStatus own;
  command(kCommandReset, own);
  status.merge(own);
  // The defaults are restored even if the reset command failed, using a fresh status so that the
  // failure does not stop them.
  own = nZUAPALS100::tStatus();
  resetToDefaults(own);
  status.merge(own);
}

void CommandControl::requestStatus(nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  command(kCommandStatusRequest, status);
}

void CommandControl::requestRecord(const RecordReadout& r, nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  const HardwareTraits& t = traits_;
  if (t.fetchSampleBits == 0 || t.fetchSampleBits > 64 || t.fetchSampleBytes == 0 || t.fetchSampleBytes > 8 ||
      t.fetchWordBits == 0 || t.fetchChannelCount == 0 || t.memoryWordBits == 0) {
    raise(status, zumrecacq_errors::kErrorInconsistentEngineTraits);
    return;
  }
  // The request is split into whole memory words plus a bit offset. With w = 512, s = 1000 and n =
  // 2000, the first word is 1, the start bit is 488, and the word count is (2000 + 511 + 488) /
  // 512 = 5, which covers bits 488 to 2487 of those words.
  const std::uint64_t w = t.memoryWordBits;
  const std::uint64_t s = r.startBit;
  const std::uint64_t n = r.lengthBits;
  const zuifw::WriteRequest writes[] = {request(kRegisterRequestBaseWord, r.slotBaseWord),
                                        request(kRegisterRequestFirstWord, s / w),
                                        request(kRegisterRequestWords, (n + w - 1 + s % w) / w),
                                        request(kRegisterRequestStartBit, s % w),
                                        request(kRegisterRequestLengthBits, n),
                                        request(kRegisterRequestAbsoluteStartBit, r.absoluteStartBit),
                                        request(kRegisterRequestRecordNumber, r.recordNumber),
                                        request(kRegisterRequestOption8, r.options.option8),
                                        request(kRegisterRequestOption32, r.options.option32),
                                        request(kRegisterRequestStrobe, 1)};
  // Sent unacknowledged, with the strobe write last, after every field of the request.
  writeRegisters(writes, 10, false, status);
}

void CommandControl::readStatusBit0(std::uint8_t* out, nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  const std::uint64_t bits = readRegister(kRegisterStatus, status);
  // A null out skips the store, but the register is still read.
  if (out) *out = bits & 1;
}

void CommandControl::readStatusBit2(std::uint8_t* out, nZUAPALS100::tStatus& status) {
  if (status.isError()) return;
  const std::uint64_t bits = readRegister(kRegisterStatus, status);
  // Bit 2 of the same status register that readStatusBit0 reads.
  if (out) *out = bits >> 2 & 1;
}

}  // namespace zumrecacq
