// The hardware back end of a real board: the FPGA session, the register bus and the FPGA's
// subsystem map, the scope register maps, the configuration and synchronisation objects and
// the acquisition engine, with the operations the session, its state delegate and the
// expert's commit builders call.
#ifndef ZU4410API_HARDWARE_ZEPHRALHARDWARE_H
#define ZU4410API_HARDWARE_ZEPHRALHARDWARE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "source/zu4410API/hardware/AutoFPGASession.h"
#include "source/zu4410API/hardware/CalDataSession.h"
#include "source/zu4410API/hardware/ZephralHardwareInterface.h"
#include "source/zu4410API/hardware/ZephralHardwareServices.h"
#include "source/zu4410API/hardware/ZephralScopeDefaultFpgaResources.h"
#include "wavexFPGA_cpp/TimestampUtilities.h"
#include "zuifw/FIFORegBus.h"
#include "zuifw/RegisterBusFpgaResources.h"
#include "zuifw/SubsystemMap.h"
#include "zuisl/Bitfile.h"
#include "zusdo/hardware/CheckedScopedPtr.h"

namespace rocout {
class RoCoSessionInterface;
}

namespace zu4410API {

// Members are built in declaration order and released in reverse; the FPGA session is closed
// last. Differences from the interface: commitChannel, getActualRange and
// writeSkeilonSignalEnable are not supported (0xBFFA0011); configureSimulation and
// configureCalSignal do nothing.
class ZephralHardware : public ZephralHardwareInterface {
 public:
  // Opens the board (see AutoFPGASession) and builds every member. Any failure propagates
  // with everything built so far released and the FPGA session closed.
  ZephralHardware(const char* deviceName, const char* bitfilePath, bool forceDownload,
                  std::shared_ptr<rocout::RoCoSessionInterface> routeControl, const char* resourceName,
                  ZephralHardwareFactories factories = defaultZephralHardwareFactories());
  ~ZephralHardware() override;
  ZephralHardware(const ZephralHardware&) = delete;
  ZephralHardware& operator=(const ZephralHardware&) = delete;

  // SynchronizationInterface
  double measureSyncTiming(std::uint32_t timeoutMs) override;
  void configureTandoGenerator(std::uint32_t highPeriod, std::uint32_t lowPeriod) override;
  void adjustTandoCoarse(std::uint32_t amount, std::uint32_t timeoutMs) override;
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
  // The difference of the synchronised and the board's reference trigger is signed: a
  // synchronised time base behind the board's gives a negative time.
  double getStartTimestampInfo(std::uint64_t record, std::int32_t timeoutMs, bool* valid) override;
  bool hasSyncStateChanged() override;

  // HardwareInterface
  void commitChannel(std::uint32_t channel, zusdo::VerticalCoupling coupling, bool correctionEnabled,
                     double impedance, double range, double offset, double bandwidth,
                     double rangeAdjust) override;
  void getSupportedTriggerTypes(std::vector<std::int32_t>& types) override;
  void configureTrigger(std::uint8_t channel, zusdo::TriggerType type, std::uint64_t highLevel,
                        std::uint64_t lowLevel, bool highResolution, std::int32_t slopeOrWindowCode,
                        std::int32_t modifier, std::uint32_t autoTriggerLongWait,
                        std::uint32_t autoTriggerShortWait, zusdo::TriggerCoupling coupling) override;
  void configureTriggerHoldoff(std::uint64_t startToReference, std::uint64_t referenceToReference) override;
  void configureTriggerDelay(std::uint64_t clocks) override;
  void configureClocking(zusdo::ClockingTerminal referenceSource, zusdo::ClockingTerminal sampleSource,
                         double rateA, double rateB) override;
  void configureExportedReferenceClock(zusdo::ClockingTerminal terminal) override;
  void configureDecimation(std::uint16_t factor) override;
  void configureCalSignal(zusdo::CalSignal signal) override;
  void configureStartTrigger(zusdo::TriggerType type, zusdo::TriggerSlope slope) override;
  void configureAdvanceTrigger(zusdo::TriggerType type, zusdo::TriggerSlope slope) override;
  void configureArmReferenceTrigger(zusdo::TriggerType type, zusdo::TriggerSlope slope) override;
  void configureSimulation(std::uint32_t resolutionBits, std::uint64_t memorySize, double noise) override;
  void startAcquisition() override;
  void abortAcquisition() override;
  double readTemperature() override;
  std::uint32_t getNumberOfChannels() override;
  std::uint64_t getMemorySize() override;
  std::uint64_t readDatapathStatus() override;
  bool hasFixedBandwidth() override;
  std::uint32_t readChannelOverload() override;
  bool isStatusBit9Clear() override;
  void readHardwareStatus(zusdo::HardwareStatus& status) override;
  void sendSoftwareTrigger(std::uint32_t which) override;
  void getActualRange(std::uint32_t channel, zusdo::VerticalCoupling coupling, double tisFactor,
                      bool correctionEnabled, double impedance, double range, double offset, double bandwidth,
                      double rangeAdjust, double& halfRange, double& centre) override;
  bool isAcquisitionDone() override;
  void configureFetchFifoDepth(std::uint32_t depth) override;
  void fetchRecords(zusdo::FetchRecord& record, std::int32_t timeoutMs) override;
  void configureRecords(std::uint64_t numberOfRecords, std::uint64_t numberOfSamples,
                        std::uint64_t pretriggerSamples, bool requireAllRecordsInMemory,
                        std::uint32_t enabledChannelMask, std::uint64_t extraSamples) override;
  std::uint64_t getAcquiredRecordCount() override;
  std::uint64_t resolveFetchPosition(std::uint64_t recordNumber, zusdo::FetchRelativeTo relativeTo,
                                     std::int64_t offset, bool* valid) override;
  bool readTriggerState() override;
  bool isClockingStatusOk() override;
  void calculateSettings(std::uint64_t numberOfRecords, std::uint64_t pretriggerSamples,
                         std::uint64_t numberOfSamples, std::uint32_t numberOfChannels,
                         std::uint64_t extraSamples, std::int32_t bitsPerSample,
                         std::uint64_t& maxSamplesPerChannel, std::uint64_t& maxRecords,
                         std::uint64_t& acquiredRecordLength,
                         std::uint64_t& acquiredPretriggerSamples) override;
  // Releases the FPGA-level members, downloads and runs the bitfile again inside a device
  // reset, and rebuilds them. After a failure the members stay empty: operations that need
  // them throw 0xBFFA005F and isClockingStatusOk answers false.
  void recoverHardware() override;
  void unconfigureAcquisition() override;
  bool isSimulated() override;
  bool enableProbeCompensation(bool enable) override;
  std::int32_t getExtendedStatus() override;
  void writeSkeilonSignalEnable(std::uint32_t channel, std::uint16_t mode) override;

  // ZephralHardwareInterface
  std::string getDeviceInformation() override;
  void commitFirFilter(std::uint32_t channel, bool enabled, const std::vector<double>& coefficients) override;
  void commitChannelSettings(std::uint32_t channel, zusdo::VerticalCoupling coupling, bool correctionEnabled,
                             double impedance, double range, double offset, double bandwidth,
                             double rangeAdjust, double sampleRate) override;
  void getActualChannelRange(std::uint32_t channel, zusdo::VerticalCoupling coupling, double tisFactor,
                             bool scaling, double& gain, double impedance, double range, double offset,
                             double bandwidth, double rangeAdjust, double sampleRate,
                             double& offsetOut) override;

  // The record's trigger timestamps as soon as all four are there, or the last (incomplete)
  // reading when the time-out (ms, -1 without limit) expires first. Never fails on time-out.
  wavexFPGA::TriggerTimestamps waitForRecordTimestamps(std::uint64_t record, std::int32_t timeoutMs);

 private:
  void initialize();
  void settleOverload();
  zuZephralHLConfig::GroupAHLCommitInterface& commit() { return *hlCommit_; }
  zuHsaiGroupASync::SyncResources& sync() { return *syncResources_; }
  // -52006 when the image has no synchronisation subsystem.
  zusyncidl::AdjustmentPrimitiveInterface& adjustment();
  AcquisitionEngineInterface& engine() { return *acquisition_; }
  ZephralScopeDefaultFpgaResources& resources() { return *defaultResources_; }
  hsaiGroupA::GroupADevCaps& caps();

  ZephralHardwareFactories factories_;
  AutoFPGASession fpgaSession_;
  std::string devicePath_;
  std::uint32_t modelCode_ = 0;
  std::shared_ptr<hsaiGroupA::GroupADevCaps> deviceCapabilities_;
  CalDataSession calDataSession_;
  std::shared_ptr<zu4410CalData::GroupACalDataInterface> calData_;
  std::shared_ptr<rocout::RoCoSessionInterface> routeControl_;
  std::string resourceName_;
  zuisl::BitfilePexaShared bitfile_;
  zusdo::CheckedScopedPtr<zuifw::RegisterBusFpgaResourcesHw> registerBusResources_;
  zusdo::CheckedScopedPtr<zuifw::FIFORegBus> registerBus_;
  zusdo::CheckedScopedPtr<zuifw::SubsystemMap> subsystemMap_;
  zuifw::ContextInterface* fpgaContext_ = nullptr;
  zuifw::ContextInterface* subsystemContext_ = nullptr;
  zusdo::CheckedScopedPtr<zuzephralconfig::ConfigPrimitives> configPrimitives_;
  zusdo::CheckedScopedPtr<zuZephralHLConfig::GroupAHLVerifyBase> verifier_;
  zusdo::CheckedScopedPtr<zuZephralHLConfig::GroupAHLCommitInterface> hlCommit_;
  zusdo::CheckedScopedPtr<zuHsaiGroupASync::SyncResources> syncResources_;
  zusdo::CheckedScopedPtr<AcquisitionEngineInterface> acquisition_;
  zusdo::CheckedScopedPtr<ZephralScopeDefaultFpgaResources> defaultResources_;
  std::vector<std::uint32_t> lastBandwidthKind_;
  bool clockingChanged_ = true;
  bool statusChanged_ = true;
  bool tandoChanged_ = true;
  bool newlyOpened_ = true;
  bool channelBandwidthChanged_ = true;
};

// The back end of the board behind the FPGA resource deviceName (handed to ZuFpgaDll_Open),
// with the bitfile at bitfilePath (downloaded when forceDownload is set or the board's clocks
// ask for it) and the session's route control, which knows the board as resourceName.
std::shared_ptr<zusdo::HardwareInterface> makeZephralHardware(
    const char* deviceName, const char* bitfilePath, bool forceDownload,
    const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl, const char* resourceName);
std::shared_ptr<zusdo::HardwareInterface> makeZephralHardware(
    const char* deviceName, const char* bitfilePath, bool forceDownload,
    const std::shared_ptr<rocout::RoCoSessionInterface>& routeControl, const char* resourceName,
    ZephralHardwareFactories factories);

}  // namespace zu4410API

#endif
