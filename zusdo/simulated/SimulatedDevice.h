// The hardware back end of a simulated board, whatever its model: it accepts every
// configuration, reports a finished acquisition at once and synthesises the records on fetch.
#ifndef ZUSDO_SIMULATED_SIMULATEDDEVICE_H
#define ZUSDO_SIMULATED_SIMULATEDDEVICE_H

#include <cstdint>
#include <vector>

#include "zusdo/hardware/HardwareInterface.h"
#include "zusdo/simulated/SimulatedWaveformGenerator.h"

namespace zusdo {

class SimulatedDevice : public virtual HardwareInterface {
 public:
  explicit SimulatedDevice(std::uint64_t numberOfChannels);
  ~SimulatedDevice() override;

  double measureSyncTiming(std::uint32_t timeoutMs) override;
  void configureTandoGenerator(std::uint32_t highPeriod, std::uint32_t lowPeriod) override;
  void adjustTandoCoarse(std::uint32_t first, std::uint32_t second) override;
  void resetSyncMeasurement() override;
  void disableSyncMeasurement() override;
  void sendSyncPulse() override;
  void configureTriggerSync(bool startSync, bool startMaster, bool referenceSync,
                            bool referenceMaster) override;
  void adjustSampleClockTimebase(bool absolute, double time) override;
  void adjustSampleClockTimebaseCoarse(std::int32_t periods) override;
  double getSampleClockTimebaseAdjustment() override;
  void adjustReferenceTriggers(std::uint64_t firstRecord, const std::vector<std::int64_t>& adjustments,
                               std::uint32_t timeoutMs) override;
  // Never valid: a simulated record has no timestamps.
  double getStartTimestampInfo(std::uint64_t record, std::int32_t timeoutMs, bool* valid) override;
  bool hasSyncStateChanged() override;

  // Keeps the channel's actual range (as getActualRange reports it) for the doubles of later
  // fetches, so that doubles and raw codes times the record's gain and offset agree.
  void commitChannel(std::uint32_t channel, VerticalCoupling coupling, bool correctionEnabled,
                     double impedance, double range, double offset, double bandwidth,
                     double rangeAdjust) override;
  void getSupportedTriggerTypes(std::vector<std::int32_t>& types) override;
  void configureTrigger(std::uint8_t channel, TriggerType type, std::uint64_t highLevel,
                        std::uint64_t lowLevel, bool highResolution, std::int32_t slopeOrWindowCode,
                        std::int32_t modifier, std::uint32_t autoTriggerLongWait,
                        std::uint32_t autoTriggerShortWait, TriggerCoupling coupling) override;
  void configureTriggerHoldoff(std::uint64_t startToReference, std::uint64_t referenceToReference) override;
  void configureTriggerDelay(std::uint64_t clocks) override;
  void configureClocking(ClockingTerminal referenceSource, ClockingTerminal sampleSource, double rateA,
                         double rateB) override;
  void configureExportedReferenceClock(ClockingTerminal terminal) override;
  void configureDecimation(std::uint16_t factor) override;
  void configureCalSignal(CalSignal signal) override;
  void configureStartTrigger(TriggerType type, TriggerSlope slope) override;
  void configureAdvanceTrigger(TriggerType type, TriggerSlope slope) override;
  void configureArmReferenceTrigger(TriggerType type, TriggerSlope slope) override;
  void configureSimulation(std::uint32_t resolutionBits, std::uint64_t memorySize, double noise) override;
  void startAcquisition() override;
  void abortAcquisition() override;
  double readTemperature() override;
  std::uint64_t readDatapathStatus() override;
  std::uint32_t readChannelOverload() override;
  bool isStatusBit9Clear() override;
  void readHardwareStatus(HardwareStatus& status) override;
  void sendSoftwareTrigger(std::uint32_t which) override;
  void getActualRange(std::uint32_t channel, VerticalCoupling coupling, double tisFactor,
                      bool correctionEnabled, double impedance, double range, double offset, double bandwidth,
                      double rangeAdjust, double& halfRange, double& centre) override;
  bool isAcquisitionDone() override;
  void configureFetchFifoDepth(std::uint32_t depth) override;
  void fetchRecords(FetchRecord& record, std::int32_t timeoutMs) override;
  void configureRecords(std::uint64_t numberOfRecords, std::uint64_t numberOfSamples,
                        std::uint64_t pretriggerSamples, bool requireAllRecordsInMemory,
                        std::uint32_t enabledChannelMask, std::uint64_t extraSamples) override;
  std::uint64_t getAcquiredRecordCount() override;
  std::uint64_t resolveFetchPosition(std::uint64_t recordNumber, FetchRelativeTo relativeTo,
                                     std::int64_t offset, bool* valid) override;
  bool readTriggerState() override;
  bool isClockingStatusOk() override;
  // Divides the board's memory among channels and records; a zero divisor is refused with
  // -52005 before anything is written.
  void calculateSettings(std::uint64_t numberOfRecords, std::uint64_t pretriggerSamples,
                         std::uint64_t numberOfSamples, std::uint32_t numberOfChannels,
                         std::uint64_t extraSamples, std::int32_t bitsPerSample,
                         std::uint64_t& maxSamplesPerChannel, std::uint64_t& maxRecords,
                         std::uint64_t& acquiredRecordLength,
                         std::uint64_t& acquiredPretriggerSamples) override;
  void recoverHardware() override;
  void unconfigureAcquisition() override;
  bool isSimulated() override;

  std::uint64_t memorySizeSetting() const noexcept { return memorySize_; }
  SimulatedWaveformGenerator& generator() noexcept { return generator_; }

 protected:
  // The range and offset of getActualRange: half the range, no offset; without scaling the
  // gain of the raw codes is 1.25 times larger.
  static void actualRange(double range, bool scaling, double& gain, double& offsetOut) noexcept;
  // The channel's scaling for doubles: the full actual range and its centre, the same values
  // the waveform records report as gain and offset for the raw codes.
  void keepActualScaling(std::uint32_t channel, double range, bool scaling);

 private:
  std::uint64_t memorySize_ = ~std::uint64_t{0};
  std::uint64_t numberOfRecords_ = 0;
  std::uint64_t numberOfSamples_ = 0;
  std::uint64_t pretriggerSamples_ = 0;
  SimulatedWaveformGenerator generator_;
};

}  // namespace zusdo

#endif
