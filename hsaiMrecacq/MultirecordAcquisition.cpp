/*
 * Wraps the multi-record acquisition engine that the constructor finds below a parent context,
 * building its command channel, status and fetch FIFOs, hub and settings calculator; until all of
 * these exist, every public operation raises a resource-not-found error. Settings flow from a
 * stored request: buildRequest overlays caller values on request_, the calculator turns it into
 * acquisition settings, and the hub sets and commits them. configure commits all settings and sets
 * up the status FIFO and fetch format; calculateSettings runs the same calculation without
 * touching the hub. Reading data goes through waitForRecordData, which resolves a sample window,
 * and then through fetchRecord, which transfers it. The aborted_ flag, set by abort and cleared by
 * initiate, ends waits early.
 */
#include "hsaiMrecacq/MultirecordAcquisition.h"

#include <exception>
#include <string>

#include "support/zuapal/tStatus.h"
#include "support/zuapal/tTimeout.h"
#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/Exception.h"
#include "zuisl/Bitfile.h"
#include "zumrecacq/EngineErrors.h"

namespace hsaiMrecacq {

namespace {

// Subsystem type passed to findSubsystem to locate the engine below the parent context.
constexpr std::uint16_t kEngineUid = 100;
// Raised by waitForRecordData when a trigger-relative window is asked for but the record's trigger
// correction is not valid.
constexpr std::int32_t kErrorTriggerPositionMissing = static_cast<std::int32_t>(0xBFFA4016u);

// Turns a failed tStatus into a thrown zuerr::Exception carrying the merged status; a status
// without an error returns quietly.
void throwIfFailed(const nZUAPALS100::tStatus& status) {
  if (!status.isError()) return;
  zuerr::Exception error;
  status.mergeInto(error.status);
  throw error;
}

// An engine error without a message.
[[noreturn]] void raise(std::int32_t code, const zuerr::ErrorConstantSite& site) {
  zuerr::Exception error;
  error.status.setCodeWithConstant(code, site);
  throw error;
}

// Positions that depend on the trigger location, so a window relative to them is only meaningful
// once status.correctionValid is set.
bool triggerRelative(zumrecacq::RelativeTo relativeTo) {
  return relativeTo == zumrecacq::kReferenceTrigger || relativeTo == zumrecacq::kFirstPretriggerSample;
}

}  // namespace

// Builds the parts in dependency order: command channel, then its traits, FIFOs found by names
// derived from those traits, the hub on top of them, and last the calculator.
MultirecordAcquisition::MultirecordAcquisition(std::uint32_t session, zuifw::FIFORegBus* bus,
                                               zuifw::ContextInterface* parent, std::uint8_t instance) {
  nZUAPALS100::tStatus status;
  zuifw::ContextInterface* context = parent ? parent->findSubsystem(kEngineUid, instance, status) : nullptr;
  // A null parent or a missing engine returns with every member empty, so isInitialized is false
  // and later calls raise instead of the constructor throwing.
  if (status.isError() || context == nullptr) return;
  try {
    commandControl_ = std::make_unique<zumrecacq::CommandControl>(context, bus, status, 0);
    throwIfFailed(status);
    zumrecacq::HardwareTraits traits;
    commandControl_->getHardwareTraits(traits, status, false);
    throwIfFailed(status);

    // Resource names append the FIFO number from the traits; statusFifoNumber 2 gives "acq.status
    // fifo 2".
    zuisl::BitfilePexaShared bitfile(session);
    const std::uint32_t statusIndex = bitfile.findResource(
        ("acq.status fifo " + std::to_string(traits.statusFifoNumber)).c_str(), zuisl::kResourceStatusFifo);
    const std::uint32_t fetchIndex = bitfile.findResource(
        ("acq.fetch fifo " + std::to_string(traits.fetchFifoNumber)).c_str(), zuisl::kResourceFetchFifo);
    statusFifo_ = std::make_unique<zuisl::FifoFpgaHw<unsigned long>>(session, statusIndex);
    fetchFifo_ = std::make_unique<zuisl::FifoFpgaHw<unsigned char>>(session, fetchIndex);
    hub_ = std::make_unique<zumrecacq::HWControl>(*commandControl_, statusFifo_.get(), fetchFifo_.get());
    hub_->abort();
    // Default request; buildRequest copies request_, so fields it does not set, such as the grant
    // times and engine option, keep these values until commitSettings or setEngineOption replaces
    // them.
    request_ = zumrecacq::SettingsRequest();
    request_.numberOfRecords = 1;
    request_.numberOfSamples = 1000;
    request_.finiteSamples = 1;
    request_.finiteRecords = 1;
    request_.statusFifoRecordCapacity = 10000;
    request_.memoryReadGrantTime = 100;
    request_.memoryWriteGrantTime = 100;
    // Traits are read through the hub from here on, not from the command channel directly.
    traitProvider_ = hub_.get();
    calculator_ = std::make_unique<zumrecacq::SettingsCalculator>(traits);
  } catch (...) {
    calculator_.reset();
    traitProvider_ = nullptr;
    hub_.reset();
    commandControl_.reset();
    fetchFifo_.reset();
    statusFifo_.reset();
    throw;
  }
}

// Abort runs only on a fully built facade; a std::exception from it is swallowed so the members
// are still released, hub_ again before the parts it was built on.
MultirecordAcquisition::~MultirecordAcquisition() {
  if (isInitialized()) {
    try {
      hub_->abort();
    } catch (const std::exception&) {
    }
  }
  calculator_.reset();
  hub_.reset();
  commandControl_.reset();
  fetchFifo_.reset();
  statusFifo_.reset();
}

// True only when every owned part exists; the constructor sets them all or none.
bool MultirecordAcquisition::isInitialized() const noexcept {
  return statusFifo_ && fetchFifo_ && commandControl_ && hub_ && traitProvider_ && calculator_;
}

void MultirecordAcquisition::requireInitialized() const {
  if (!isInitialized()) {
    raise(nZUAPALS100_tStatus_kResourceNotFound, ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kResourceNotFound));
  }
}

// The option is stored in request_ as well, so requests later built by buildRequest carry it.
void MultirecordAcquisition::setEngineOption(std::uint8_t option) {
  requireInitialized();
  request_.engineOption = option;
  hub_->setEngineOption(option);
  hub_->commitEngineOption(1);
}

// Clearing aborted_ lets waitForRecordData block again after an earlier abort.
void MultirecordAcquisition::initiate() {
  requireInitialized();
  hub_->prepareForInitiate();
  hub_->initiate();
  aborted_ = false;
}

void MultirecordAcquisition::unconfigure() {
  requireInitialized();
  hub_->unconfigure();
}

// Setting aborted_ makes any waitForRecordData loop stop at its next pass instead of waiting for
// the timeout.
void MultirecordAcquisition::abort() {
  requireInitialized();
  hub_->abort();
  aborted_ = true;
}

zumrecacq::AcquisitionProgress MultirecordAcquisition::getAcquisitionProgress() {
  requireInitialized();
  zumrecacq::AcquisitionProgress progress;
  hub_->getAcquisitionProgress(true, progress);
  return progress;
}

std::uint64_t MultirecordAcquisition::getTimestampsPerRecord() {
  requireInitialized();
  std::uint64_t count = 0;
  hub_->getTimestampsPerRecord(count);
  return count;
}

// The vector's current size is the capacity handed to the hub; the caller sizes it beforehand and
// reads how many entries were filled from count.
void MultirecordAcquisition::getRecordTimestamps(std::uint64_t recordNumber, std::vector<std::uint64_t>& buffer,
                                                 std::uint64_t& count) {
  requireInitialized();
  hub_->getRecordTimestamps(recordNumber, buffer.data(), buffer.size(), count);
}

std::uint64_t MultirecordAcquisition::queryRecord(std::uint64_t recordNumber, zumrecacq::RelativeTo relativeTo,
                                                  std::int64_t offset) {
  requireInitialized();
  std::uint64_t samples = 0;
  hub_->queryRecord(recordNumber, relativeTo, offset, samples);
  return samples;
}

void MultirecordAcquisition::rebindFetchFifo(std::uint64_t depth) {
  requireInitialized();
  hub_->rebindFetchFifo(depth);
}

void MultirecordAcquisition::adjustReferenceTriggers(std::uint64_t firstRecord,
                                                     const std::vector<std::int64_t>& adjustments,
                                                     std::int32_t timeoutMs) {
  requireInitialized();
  hub_->adjustReferenceTriggers(firstRecord, adjustments.data(), adjustments.size(), timeoutMs);
}

// Only memoryBytes of the traits is returned.
std::uint64_t MultirecordAcquisition::getHardwareTraits() {
  requireInitialized();
  zumrecacq::HardwareTraits traits;
  traitProvider_->getHardwareTraits(traits, false);
  return traits.memoryBytes;
}

// Replaces the stored request and the calculator, recalculates with validation on into
// calculatedRequest_, and then sets and commits only the chosen portion of the resulting settings.
void MultirecordAcquisition::commitSettings(const zumrecacq::SettingsRequest& request, std::uint32_t portion,
                                            const zumrecacq::HardwareTraits& traits) {
  requireInitialized();
  request_ = request;
  calculator_ = std::make_unique<zumrecacq::SettingsCalculator>(traits);
  zumrecacq::AcquisitionSettings settings;
  calculator_->calculateForCommit(request_, true, calculatedRequest_, settings);
  switch (portion) {
    case 0:
      hub_->setAllSettings(settings);
      hub_->commitSettings(1);
      break;
    case 1:
      hub_->setRecordLayout(settings.recordLayout());
      hub_->commitRecordLayout(1);
      break;
    case 2:
      hub_->setTriggerWindow(settings.triggerWindow());
      hub_->commitTriggerWindow(1);
      break;
    case 3:
      hub_->setImmediateTriggers(settings.immediateTriggers());
      hub_->commitImmediateTriggers(1);
      break;
    case 4:
      hub_->setMemoryReadGrantTime(settings.memoryReadGrantTime);
      hub_->commitMemoryReadGrantTime(1);
      break;
    case 5:
      hub_->setMemoryWriteGrantTime(settings.memoryWriteGrantTime);
      hub_->commitMemoryWriteGrantTime(1);
      break;
    default:
      zumrecacq::throwEngineError(zuapalerr_invalidParameter, ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter),
                                  "invalid commit portion");
  }
}

// recordsThatFit and availableExtraSamples are cleared because the calculator fills them in as
// outputs.
zumrecacq::SettingsRequest MultirecordAcquisition::buildRequest(
    bool finiteRecords, bool finiteSamples, std::uint64_t numberOfRecords, std::uint64_t numberOfSamples,
    std::uint64_t pretriggerSamples, std::uint64_t extraSamples, bool requireAllRecordsInMemory,
    std::uint32_t timestampsPerRecord, std::uint32_t statusFifoRecordCapacity) const {
  zumrecacq::SettingsRequest r = request_;
  r.finiteRecords = finiteRecords;
  r.finiteSamples = finiteSamples;
  r.numberOfRecords = numberOfRecords;
  r.numberOfSamples = numberOfSamples;
  r.pretriggerSamples = pretriggerSamples;
  r.extraSamples = extraSamples;
  r.requireAllRecordsInMemory = requireAllRecordsInMemory;
  r.timestampsPerRecord = timestampsPerRecord;
  r.statusFifoRecordCapacity = statusFifoRecordCapacity;
  r.recordsThatFit = 0;
  r.availableExtraSamples = 0;
  return r;
}

// Dry run: uses a local calculator and leaves request_, calculatedRequest_ and the hub untouched.
CalculatedSettings MultirecordAcquisition::calculateSettings(
    bool finiteRecords, bool finiteSamples, std::uint64_t numberOfRecords, std::uint64_t numberOfSamples,
    std::uint64_t pretriggerSamples, std::uint64_t extraSamples, bool requireAllRecordsInMemory,
    std::uint32_t timestampsPerRecord, std::uint32_t statusFifoRecordCapacity, std::uint32_t channelsOverride,
    bool validate) {
  requireInitialized();
  zumrecacq::HardwareTraits traits;
  traitProvider_->getHardwareTraits(traits, false);
  // A nonzero override spreads the same samples per clock over a different channel count: 2
  // channels × 4 samples gives 8, and an override of 4 yields 2 samples per clock on 4 channels,
  // while an override of 3 leaves a remainder of 2 and throws.
  if (channelsOverride != 0) {
    const std::uint32_t x = traits.datapathChannels * traits.samplesPerClock;
    if (x % channelsOverride != 0) {
      zumrecacq::throwEngineError(nZUAPALS100_tStatus_kInvalidParameter,
                                  ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kInvalidParameter),
                                  "one or more arguments are invalid");
    }
    traits.samplesPerClock = x / channelsOverride;
    traits.datapathChannels = channelsOverride;
    traits.bitsPerSampleTime = traits.bitsPerChannelSample * channelsOverride;
  }
  const zumrecacq::SettingsRequest r =
      buildRequest(finiteRecords, finiteSamples, numberOfRecords, numberOfSamples, pretriggerSamples, extraSamples,
                   requireAllRecordsInMemory, timestampsPerRecord, statusFifoRecordCapacity);
  zumrecacq::SettingsRequest calculated;
  zumrecacq::AcquisitionSettings settings;
  zumrecacq::SettingsCalculator(traits).calculateForCommit(r, validate, calculated, settings);
  return {settings.numberOfRecords,     settings.recordSlots,       settings.wordsPerSlot,
          calculated.recordsThatFit,    calculated.availableExtraSamples, calculated.numberOfSamples,
          calculated.pretriggerSamples};
}

// Updates the sample format before the traits are read, commits all settings (portion 0), then
// sizes the status FIFO and refreshes the fetch format.
void MultirecordAcquisition::configure(bool finiteRecords, bool finiteSamples, std::uint64_t numberOfRecords,
                                       std::uint64_t numberOfSamples, std::uint64_t pretriggerSamples,
                                       std::uint64_t extraSamples, bool requireAllRecordsInMemory,
                                       std::uint32_t timestampsPerRecord, std::uint32_t statusFifoRecordCapacity,
                                       std::uint64_t* recordsThatFit, std::uint64_t* availableExtraSamples) {
  requireInitialized();
  const zumrecacq::SettingsRequest r =
      buildRequest(finiteRecords, finiteSamples, numberOfRecords, numberOfSamples, pretriggerSamples, extraSamples,
                   requireAllRecordsInMemory, timestampsPerRecord, statusFifoRecordCapacity);
  const std::uint32_t none3[3] = {};
  hub_->updateSampleFormat(none3, true);
  zumrecacq::HardwareTraits traits;
  traitProvider_->getHardwareTraits(traits, false);
  commitSettings(r, 0, traits);
  // Uses the capacity produced by the calculator, not the one passed in.
  hub_->configureStatusFifo(calculatedRequest_.statusFifoRecordCapacity);
  const std::uint32_t none4[4] = {};
  hub_->updateFetchFormat(none4, true);
  // Both outputs are optional and come from the calculated request.
  if (recordsThatFit) *recordsThatFit = calculatedRequest_.recordsThatFit;
  if (availableExtraSamples) *availableExtraSamples = calculatedRequest_.availableExtraSamples;
}

// Resolves the sample window for one record and, when sampleCount is nonzero, waits until it is
// written, the record completes, or the acquisition is aborted.
void MultirecordAcquisition::waitForRecordData(std::uint64_t record, zumrecacq::RelativeTo relativeTo,
                                               std::uint64_t sampleCount, std::int64_t offset,
                                               std::int32_t timeoutMs, std::uint64_t* firstSample,
                                               std::uint64_t* availableSamples) {
  requireInitialized();
  std::uint64_t first = 0;
  std::uint64_t available = 0;
  zumrecacq::RecordStatus status;
  // A zero timeout polls once and skips the readiness loop, so only the status checks below apply.
  if (timeoutMs == 0) {
    hub_->waitForData(record, relativeTo, sampleCount, offset, 0, &first, &available);
    hub_->getRecordStatus(record, status);
  } else {
    // -1 means wait without limit: the timer is not started and never checked; values below -1 are
    // rejected.
    if (timeoutMs < -1) {
      raise(zumrecacq_errors::kErrorInvalidTimeout, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorInvalidTimeout));
    }
    zuapal::tTimeout timer;
    if (timeoutMs > 0) timer.start(static_cast<std::uint64_t>(timeoutMs), zuapal::kMilliseconds);
    for (;;) {
      // Every pass hands the hub the full timeoutMs, while the timer enforces the overall limit
      // across passes.
      hub_->waitForData(record, relativeTo, sampleCount, offset, timeoutMs, &first, &available);
      status = zumrecacq::RecordStatus();
      hub_->getRecordStatus(record, status);
      // A first sample beyond what is written means nothing is written of the window yet.
      const std::uint64_t written = status.samplesWritten > first ? status.samplesWritten - first : 0;
      // With samplesWritten 1500 and first 1000, 500 samples are written, so a sampleCount of 400
      // is ready.
      const bool ready = sampleCount <= written && (!triggerRelative(relativeTo) || status.correctionValid);
      if (aborted_ || status.recordState == zumrecacq::kComplete || ready) break;
      if (timeoutMs != -1 && timer.hasExpired()) {
        raise(zumrecacq_errors::kErrorTimeoutError, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorTimeoutError));
      }
    }
  }
  // Covers both the zero-timeout and the waiting paths, so a trigger-relative window without a
  // valid correction fails even when the record has completed.
  if ((status.recordState == zumrecacq::kInProgress || status.recordState == zumrecacq::kComplete) &&
      triggerRelative(relativeTo) && !status.correctionValid) {
    raise(kErrorTriggerPositionMissing, ZUERR_CONSTANT_SITE(-1074118634));
  }
  if (status.recordState == zumrecacq::kOverwritten) {
    raise(zumrecacq_errors::kErrorDataOverwritten, ZUERR_CONSTANT_SITE(zumrecacq_errors::kErrorDataOverwritten));
  }
  // With no sample count, the first sample is the reference plus the offset; for the most recent
  // sample, 1500 written and an offset of -100 give 1400 through unsigned wraparound. Other
  // positions use a reference of 0.
  if (sampleCount == 0) {
    std::uint64_t reference = 0;
    if (relativeTo == zumrecacq::kReferenceTrigger) reference = status.referenceTriggerIndex;
    if (relativeTo == zumrecacq::kFirstPretriggerSample) reference = static_cast<std::uint64_t>(status.firstRecordSample);
    if (relativeTo == zumrecacq::kMostRecentSample) reference = status.samplesWritten;
    first = reference + static_cast<std::uint64_t>(offset);
  }
  if (firstSample) *firstSample = first;
  if (availableSamples) *availableSamples = available;
}

// The timestamp buffer is mandatory even though it is only filled through the chunk or the no-data
// path.
void MultirecordAcquisition::fetchRecord(std::uint64_t recordNumber, zumrecacq::RelativeTo relativeTo,
                                         std::uint64_t sampleCount, std::int32_t timeoutMs, std::int64_t offset,
                                         zumrecacq::DataConsumerStrategyInterface& consumer,
                                         std::uint64_t* firstSample, std::uint64_t* timestampBuffer,
                                         std::uint64_t timestampCapacity, std::uint64_t timestampsWanted,
                                         std::uint64_t* timestampCount, bool refreshFetchFormat) {
  requireInitialized();
  if (timestampBuffer == nullptr) {
    raise(nZUAPALS100_tStatus_kSoftwareFault, ZUERR_CONSTANT_SITE(nZUAPALS100_tStatus_kSoftwareFault));
  }
  if (refreshFetchFormat) {
    const std::uint32_t none4[4] = {};
    hub_->updateFetchFormat(none4, true);
  }
  zumrecacq::FetchChunkInfo chunk;
  chunk.timestampBuffer = timestampBuffer;
  chunk.timestampCapacity = timestampCapacity;
  chunk.timestampsWanted = timestampsWanted;
  chunk.timestampCount = timestampCount;
  std::uint64_t first = 0;
  std::uint64_t available = 0;
  // The window is resolved first; the transfer then requests exactly the available samples from
  // the resolved first sample, not sampleCount.
  waitForRecordData(recordNumber, relativeTo, sampleCount, offset, timeoutMs, &first, &available);
  if (available > 0) {
    hub_->requestRecord(recordNumber, first, available, zumrecacq::RecordRequestOptions());
    hub_->transferRecordData(~std::uint64_t{0}, 1, timeoutMs, consumer, chunk);
    if (firstSample) *firstSample = chunk.firstSample;
  } else {
    // Without samples, only the record's timestamps are read, and firstSample reports the position
    // resolved by the wait.
    std::uint64_t count = 0;
    hub_->getRecordTimestamps(recordNumber, timestampBuffer, timestampCapacity, count);
    if (timestampCount) *timestampCount = count;
    if (firstSample) *firstSample = first;
  }
}

}  // namespace hsaiMrecacq
