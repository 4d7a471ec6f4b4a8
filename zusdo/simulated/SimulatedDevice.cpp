/*
 * Simulates a board behind the hardware interface. Synchronisation, clocking and most trigger
 * settings are accepted and dropped, while channel ranges, the immediate-trigger choice,
 * resolution, noise and the record geometry feed a signal generator. A fetch lets that generator
 * fill each channel's destination and then reports the record as complete, with its timing. Status
 * queries always report a healthy, finished acquisition, and the acquired count is the configured
 * record count. The memory size from configureSimulation bounds the record calculation.
 */
#include "zusdo/simulated/SimulatedDevice.h"

#include <algorithm>

#include "support/zuapal/zuapalerr.h"
#include "support/zuerr/Exception.h"
#include "support/zuerr/Status.h"
#include "zusdo/fetch/FetchErrors.h"
#include "zusdo/fetch/FetchRecord.h"

namespace zusdo {

// The generator is sized by the channel count given here; channel indices later come from commit
// calls and record masks.
SimulatedDevice::SimulatedDevice(std::uint64_t numberOfChannels) : generator_(numberOfChannels) {}

SimulatedDevice::~SimulatedDevice() = default;

double SimulatedDevice::measureSyncTiming(std::uint32_t) { return 0.0; }
void SimulatedDevice::configureTandoGenerator(std::uint32_t, std::uint32_t) {}
void SimulatedDevice::adjustTandoCoarse(std::uint32_t, std::uint32_t) {}
void SimulatedDevice::resetSyncMeasurement() {}
void SimulatedDevice::disableSyncMeasurement() {}
void SimulatedDevice::sendSyncPulse() {}
void SimulatedDevice::configureTriggerSync(bool, bool, bool, bool) {}
void SimulatedDevice::adjustSampleClockTimebase(bool, double) {}
void SimulatedDevice::adjustSampleClockTimebaseCoarse(std::int32_t) {}
double SimulatedDevice::getSampleClockTimebaseAdjustment() { return 0.0; }
void SimulatedDevice::adjustReferenceTriggers(std::uint64_t, const std::vector<std::int64_t>&,
                                              std::uint32_t) {}

// No start timestamp is ever valid here, and the 0.0 returned carries no time.
double SimulatedDevice::getStartTimestampInfo(std::uint64_t, std::int32_t, bool* valid) {
  if (valid != nullptr) *valid = false;
  return 0.0;
}

// Reports a change on every query.
bool SimulatedDevice::hasSyncStateChanged() { return true; }

void SimulatedDevice::commitChannel(std::uint32_t channel, VerticalCoupling, bool correctionEnabled, double,
                                    double range, double, double, double) {
  // Only the range and the correction flag matter; coupling and the other settings are ignored.
  keepActualScaling(channel, range, correctionEnabled);
}

void SimulatedDevice::keepActualScaling(std::uint32_t channel, double range, bool scaling) {
  double half = 0.0;
  double centre = 0.0;
  actualRange(range, scaling, half, centre);
  // The generator takes the full span, twice the half range: a 2 V range without correction gives
  // half 1.25 and span 2.5.
  generator_.setChannelScaling(channel, 2.0 * half, centre);
}

void SimulatedDevice::getSupportedTriggerTypes(std::vector<std::int32_t>& types) {
  // Appends rather than replaces, so entries already in the vector stay.
  types.insert(types.end(), {6, 1, 1002, 1001, 1004, 1003});
}

void SimulatedDevice::configureTrigger(std::uint8_t, TriggerType type, std::uint64_t, std::uint64_t, bool,
                                       std::int32_t, std::int32_t, std::uint32_t, std::uint32_t,
                                       TriggerCoupling) {
  // Only the type reaches the generator, as a yes or no for immediate triggering; the other
  // settings are dropped.
  generator_.setImmediateTrigger(type == kTriggerTypeImmediate);
}

void SimulatedDevice::configureTriggerHoldoff(std::uint64_t, std::uint64_t) {}
void SimulatedDevice::configureTriggerDelay(std::uint64_t) {}
void SimulatedDevice::configureClocking(ClockingTerminal, ClockingTerminal, double, double) {}
void SimulatedDevice::configureExportedReferenceClock(ClockingTerminal) {}
void SimulatedDevice::configureDecimation(std::uint16_t) {}
void SimulatedDevice::configureCalSignal(CalSignal) {}
void SimulatedDevice::configureStartTrigger(TriggerType, TriggerSlope) {}
void SimulatedDevice::configureAdvanceTrigger(TriggerType, TriggerSlope) {}
void SimulatedDevice::configureArmReferenceTrigger(TriggerType, TriggerSlope) {}

void SimulatedDevice::configureSimulation(std::uint32_t resolutionBits, std::uint64_t memorySize,
                                          double noise) {
  generator_.setResolutionBits(static_cast<std::int32_t>(resolutionBits));
  generator_.setNoise(noise);
  // The memory size is only stored here; the generator never sees it.
  memorySize_ = memorySize;
}

// Each start restarts the generator; abort does nothing, so the records stay fetchable.
void SimulatedDevice::startAcquisition() { generator_.restart(); }
void SimulatedDevice::abortAcquisition() {}
double SimulatedDevice::readTemperature() { return 25.0; }
std::uint64_t SimulatedDevice::readDatapathStatus() { return 0; }
std::uint32_t SimulatedDevice::readChannelOverload() { return 0; }
bool SimulatedDevice::isStatusBit9Clear() { return true; }
void SimulatedDevice::readHardwareStatus(HardwareStatus& status) { status = HardwareStatus{}; }
void SimulatedDevice::sendSoftwareTrigger(std::uint32_t) {}

// With correction on, the half range is range / 2; with it off, it grows by 1.25, so range 4 gives
// 2 or 2.5. The centre is always 0.
void SimulatedDevice::actualRange(double range, bool scaling, double& gain, double& offsetOut) noexcept {
  gain = range * 0.5;
  offsetOut = 0.0;
  if (!scaling) gain *= 1.25;
}

void SimulatedDevice::getActualRange(std::uint32_t, VerticalCoupling, double, bool correctionEnabled, double,
                                     double range, double, double, double, double& halfRange,
                                     double& centre) {
  actualRange(range, correctionEnabled, halfRange, centre);
}

bool SimulatedDevice::isAcquisitionDone() { return true; }
void SimulatedDevice::configureFetchFifoDepth(std::uint32_t) {}

void SimulatedDevice::fetchRecords(FetchRecord& record, std::int32_t) {
  std::vector<std::uint32_t> channels;
  // Every set bit of the mask is a channel, in rising order: mask 0b1010 gives channels 1 and 3.
  for (std::uint32_t bit = 0; bit < 32; ++bit) {
    if ((record.channelMask() >> bit) & 1u) channels.push_back(bit);
  }
  // The rate is the reciprocal of the interval: 1e-9 s gives 1e9 samples per second.
  generator_.setSampleRate(1.0 / record.sampleInterval());
  double absoluteX = 0.0;
  double relativeX = 0.0;
  // One destination per channel of the group; a record planned with fewer gets no more. A
  // missing destination is refused as the real board's conversion refuses it.
  const std::size_t writable = std::min<std::size_t>(channels.size(), record.destinationCount());
  // All destinations are checked before any is written, so a missing one leaves every buffer
  // untouched.
  for (std::size_t i = 0; i < writable; ++i) {
    if (record.destinations()[i] == nullptr) raiseConversionError(kErrorConversionMissingBuffer);
  }
  // The timing values left after the last channel are the ones reported for the record.
  for (std::size_t i = 0; i < writable; ++i) {
    generator_.generate(channels[i], record.recordNumber(), record.numberOfSamples(),
                        record.effectiveOffset(), record.effectiveRelativeTo(), record.dataType(),
                        record.destinations()[i], absoluteX, relativeX);
  }
  // As the board reports it: the first sample counted from the start of the record, which is
  // where the next read-pointer fetch goes on.
  std::int64_t first = record.effectiveOffset();
  // Example: offset -100 relative to the trigger with 500 pretrigger samples starts at 400; a
  // negative start is clamped to 0.
  if (record.effectiveRelativeTo() == kFetchRelativeToTrigger) {
    first += static_cast<std::int64_t>(pretriggerSamples_);
  }
  record.completeRecord(first > 0 ? static_cast<std::uint64_t>(first) : 0, record.numberOfSamples());
  record.setRecordTiming(absoluteX, relativeX);
}

void SimulatedDevice::configureRecords(std::uint64_t numberOfRecords, std::uint64_t numberOfSamples,
                                       std::uint64_t pretriggerSamples, bool, std::uint32_t, std::uint64_t) {
  numberOfRecords_ = numberOfRecords;
  numberOfSamples_ = numberOfSamples;
  pretriggerSamples_ = pretriggerSamples;
  generator_.setRecordLength(numberOfSamples);
  generator_.setPretriggerSamples(pretriggerSamples);
}

// Every configured record counts as acquired.
std::uint64_t SimulatedDevice::getAcquiredRecordCount() { return numberOfRecords_; }

std::uint64_t SimulatedDevice::resolveFetchPosition(std::uint64_t, FetchRelativeTo, std::int64_t,
                                                    bool* valid) {
  // Every position is valid and is always the full record length, whatever record or offset is
  // asked for.
  if (valid != nullptr) *valid = true;
  return numberOfSamples_;
}

bool SimulatedDevice::readTriggerState() { return false; }
bool SimulatedDevice::isClockingStatusOk() { return true; }

void SimulatedDevice::calculateSettings(std::uint64_t numberOfRecords, std::uint64_t pretriggerSamples,
                                        std::uint64_t numberOfSamples, std::uint32_t numberOfChannels,
                                        std::uint64_t extraSamples, std::int32_t bitsPerSample,
                                        std::uint64_t& maxSamplesPerChannel, std::uint64_t& maxRecords,
                                        std::uint64_t& acquiredRecordLength,
                                        std::uint64_t& acquiredPretriggerSamples) {
  // Only whole bytes count: 12 bits gives 1 byte, while 7 bits gives 0 and is refused below.
  const std::uint64_t bytesPerSample = bitsPerSample > 0 ? static_cast<std::uint64_t>(bitsPerSample) / 8 : 0;
  // Zero channels stands for the board's own channel count.
  const std::uint64_t channels = numberOfChannels != 0 ? numberOfChannels : getNumberOfChannels();
  const std::uint64_t recordSize = numberOfSamples + extraSamples;
  // Refusing zeros here keeps the divisions below from dividing by zero.
  if (bytesPerSample == 0 || channels == 0 || numberOfRecords == 0 || recordSize == 0) {
    zuerr::Exception failure;
    failure.status.setCodeWithConstant(zuapalerr_invalidParameter,
                                       ZUERR_CONSTANT_SITE(zuapalerr_invalidParameter));
    throw failure;
  }
  // Example: 1,000,000 bytes at 2 bytes per sample gives 499,840 samples, or 124,960 for each of 4
  // channels. With 10 records of 1,000 samples plus 24 extra, that yields 12,496 samples per
  // channel per record and at most 122 records.
  const std::uint64_t total = getMemorySize() / bytesPerSample - 160;
  const std::uint64_t perChannel = total / channels;
  maxSamplesPerChannel = perChannel / numberOfRecords;
  maxRecords = perChannel / recordSize;
  // The record length and pretrigger pass through unchanged; the extra samples only shrink
  // maxRecords.
  acquiredRecordLength = numberOfSamples;
  acquiredPretriggerSamples = pretriggerSamples;
}

void SimulatedDevice::recoverHardware() {}
void SimulatedDevice::unconfigureAcquisition() {}
// The session's trigger-time adjustment tests this to skip synchronisation.
bool SimulatedDevice::isSimulated() { return true; }

}  // namespace zusdo
