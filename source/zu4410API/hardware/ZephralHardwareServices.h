// What the real board's back end needs of its neighbours: the model's device capabilities and
// the calibration-data client, the configuration primitives, the settings verifier, the
// high-level commit, the synchronisation blocks and the acquisition engine. The back end owns
// one of each and creates them through ZephralHardwareFactories, so that the board can be
// brought up over any implementation of these faces (the production ones, or a test's).
//
// Each face holds only the operations the back end calls. Every operation may throw
// zuerr::Exception; the back end lets those errors propagate unchanged.
#ifndef ZU4410API_HARDWARE_ZEPHRALHARDWARESERVICES_H
#define ZU4410API_HARDWARE_ZEPHRALHARDWARESERVICES_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zuZephralHLConfig/ChannelSettings.h"
#include "zuZephralHLConfig/ClockSettings.h"
#include "zuZephralHLConfig/GainOffset.h"

namespace zuifw {
class FIFORegBus;
class ContextInterface;
}  // namespace zuifw

namespace zumrecacq {
class DataConsumerStrategyInterface;
}  // namespace zumrecacq

namespace hsaiCommon {

// Per-model capabilities.
class HsaiDevCaps {
 public:
  virtual ~HsaiDevCaps() = default;
  virtual std::uint32_t getModelCode() const = 0;
  virtual std::uint32_t getNumberOfChannels() const = 0;
  virtual double getMaxSampleRate() const = 0;
  virtual double getMaxDataClockRate() const = 0;
  // Milliseconds to wait after clearing an input overload.
  virtual std::uint32_t getOverloadRecoveryTime() const = 0;
  virtual std::uint32_t getInitializationTimeout() const = 0;
  virtual std::uint32_t getStatusWaitTimeout() const = 0;
  virtual std::uint32_t getSettlingTime1() const = 0;
  virtual std::uint32_t getSettlingTime2() const = 0;
  virtual std::uint32_t getSettlingTime3() const = 0;
  virtual std::uint32_t getSettlingTimeForImpedance(std::int32_t impedanceCode) const = 0;
  // Bandwidth kinds the model offers (1 full bandwidth, 2 anti-alias filter, ...).
  virtual std::vector<std::int32_t> getValidBandwidths() const = 0;
  // Throws when the model cannot export the reference clock in this configuration.
  virtual void verifyExportClockConfiguration(std::int32_t sampleSource, std::int32_t referenceSource,
                                              bool valid) const = 0;
  // Throws 0xBFFA8322 for a channel outside 0 to count - 1.
  virtual void verifyChannel(std::uint32_t channel) const = 0;
};

}  // namespace hsaiCommon

namespace hsaiGroupA {

class GroupADevCaps : public hsaiCommon::HsaiDevCaps {
 public:
  virtual std::uint32_t getSettlingTime4() const = 0;
};

}  // namespace hsaiGroupA

namespace zu4410CalData {

class GroupACalDataInterface {
 public:
  virtual ~GroupACalDataInterface() = default;
  virtual std::int32_t getExternalCalMapRevision() = 0;
  virtual std::int32_t getSelfCalMapRevision() = 0;
};

}  // namespace zu4410CalData

namespace zuzephralconfig {

// The register-level configuration primitives of the board; the back end only owns them and
// hands them to the high-level commit.
class ConfigPrimitives {
 public:
  virtual ~ConfigPrimitives() = default;
};

}  // namespace zuzephralconfig

namespace zuZephralHLConfig {

struct SettlingTimerValues {
  std::uint32_t settlingTime1 = 0;
  std::uint32_t settlingTime2 = 0;
  std::uint32_t settlingTime3 = 0;
  std::uint32_t settlingTimeImpedance1 = 0;
  std::uint32_t settlingTime4 = 0;
};

class GroupAHLVerifyBase {
 public:
  virtual ~GroupAHLVerifyBase() = default;
  virtual hsaiGroupA::ClockSettings verifyClockSettings(bool externalSampleClock,
                                                        std::uint32_t referenceClockCode,
                                                        std::uint32_t sampleClockCode, double rate1,
                                                        double rate2, double rate3, double rate4) = 0;
  virtual hsaiGroupA::ClockSettings getDefaultClockSettings(std::uint32_t sampleClockSource,
                                                            std::uint32_t referenceClockSource,
                                                            std::uint32_t externalSampleClockSource,
                                                            double referenceClockRate,
                                                            double externalSampleClockRate) = 0;
  virtual hsaiGroupA::ChannelSettings verifyChannelSettings(std::uint32_t channel, std::int32_t couplingCode,
                                                            std::int32_t impedanceCode, double bandwidth,
                                                            double range, double offset,
                                                            double sampleRate) = 0;
  virtual hsaiCommon::DigitalCorrectionSettings getDigitalCorrectionSettings(
      const hsaiGroupA::ChannelSettings& settings, bool enabled, double offset, double rangeAdjust) = 0;
  virtual hsaiCommon::ScalingCoefficients getScalingCoefficients(const hsaiGroupA::ChannelSettings& settings,
                                                                 bool scaling, double offset,
                                                                 double rangeAdjust) = 0;
};

class GroupAHLCommitInterface {
 public:
  virtual ~GroupAHLCommitInterface() = default;
  virtual void commitChannelSettings(bool enabled, const hsaiGroupA::ChannelSettings& settings) = 0;
  virtual void commitClockSettings(const hsaiGroupA::ClockSettings& settings) = 0;
  // *valid always; the other outputs only when the configuration is valid.
  virtual void getClockConfiguration(std::int32_t* sampleClockSource, std::int32_t* referenceClockSource,
                                     std::int32_t* externalClockInput, double* sampleClockRate,
                                     bool* valid) = 0;
  virtual double readPhaseDacValue() = 0;
  virtual void configureSettlingTimers(SettlingTimerValues values) = 0;
  // False when the board never reports ready within the time-out.
  virtual bool pollStatus(std::uint32_t timeoutMs) = 0;
  virtual void commitDigitalCorrection(std::uint8_t channel, double gain, double offset) = 0;
  virtual void commitFirFilter(bool enable, std::uint8_t channelMask,
                               const std::vector<double>& coefficients) = 0;
  virtual void waitForSettling(std::uint32_t timeoutMs) = 0;
  virtual void configureExportClock(std::uint32_t exportedClock, std::uint32_t outputTerminal) = 0;
  virtual std::uint16_t getStatusFlags() = 0;
  virtual std::uint32_t readChannelOverload() = 0;
  virtual void clearChannelOverload() = 0;
  // One value per channel; 1 means the channel is still overloaded.
  virtual std::vector<std::int32_t> getChannelSettlingStates1() = 0;
  virtual double readTemperature(std::uint32_t kind) = 0;
  virtual void readCpldRevision(std::uint8_t* year, std::uint8_t* month, std::uint8_t* day,
                                std::uint8_t* hour) = 0;
};

}  // namespace zuZephralHLConfig

namespace zusyncidl {

class MeasurementPrimitiveInterface {
 public:
  virtual ~MeasurementPrimitiveInterface() = default;
  virtual double measureTimeOffset(std::uint32_t timeoutMs) = 0;
  virtual void strobeStart() = 0;
  virtual void reset() = 0;
  virtual void clearEnable() = 0;
  virtual void setMeasurementClockRate(double rate) = 0;
};

class SyncPulseGeneratorInterface {
 public:
  virtual ~SyncPulseGeneratorInterface() = default;
  virtual void sendSyncPulse() = 0;
};

class TandoGeneratorInterface {
 public:
  virtual ~TandoGeneratorInterface() = default;
  virtual void setEnabled(bool enabled) = 0;
  virtual void strobeReset() = 0;
  virtual void setPeriods(std::uint32_t highPeriod, std::uint32_t lowPeriod) = 0;
  virtual void adjustCoarse(std::uint32_t first, std::uint32_t second) = 0;
};

class TriggerSyncInterface {
 public:
  virtual ~TriggerSyncInterface() = default;
  virtual void setEnabled(bool enabled) = 0;
  virtual void setPolarities(std::int32_t first, std::int32_t second) = 0;
};

class AdjustmentPrimitiveInterface {
 public:
  virtual ~AdjustmentPrimitiveInterface() = default;
  virtual void adjustFine(bool absolute, double time, double* first, double* second, double* third) = 0;
  virtual void adjustCoarse(std::int32_t periods, bool absolute) = 0;
};

}  // namespace zusyncidl

namespace zuHsaiGroupASync {

// The six synchronisation blocks of the device. The first five getters throw -52006 when the
// bitfile lacks the block.
class SyncResources {
 public:
  virtual ~SyncResources() = default;
  virtual zusyncidl::MeasurementPrimitiveInterface& getMeasurementPrimitive() = 0;
  virtual zusyncidl::SyncPulseGeneratorInterface& getSyncPulseGenerator() = 0;
  virtual zusyncidl::TandoGeneratorInterface& getTandoGenerator() = 0;
  virtual zusyncidl::TriggerSyncInterface& getTriggerSync1() = 0;
  virtual zusyncidl::TriggerSyncInterface& getTriggerSync2() = 0;
  virtual zusyncidl::AdjustmentPrimitiveInterface& getAdjustmentPrimitive() = 0;
};

}  // namespace zuHsaiGroupASync

namespace zu4410API {

// The progress of the running acquisition as the back end reads it.
struct AcquisitionProgress {
  bool acquisitionDone = false;
  std::uint64_t recordsDone = 0;
  bool recordInProgress = false;
};

// The multi-record acquisition engine on the board's FPGA, as the back end drives it.
// Relative-to codes: 0 start, 1 trigger, 2 first pre-trigger sample, 3 now, 4 read pointer.
class AcquisitionEngineInterface {
 public:
  virtual ~AcquisitionEngineInterface() = default;
  virtual void setEngineOption(std::uint8_t option) = 0;
  virtual void initiate() = 0;
  virtual void abort() = 0;
  virtual void unconfigure() = 0;
  virtual AcquisitionProgress getAcquisitionProgress() = 0;
  // Capacity, in 64-bit words, of one record's timestamp buffer.
  virtual std::uint64_t getTimestampsPerRecord() = 0;
  // Fills at most words.size() words; count receives the number written.
  virtual void getRecordTimestamps(std::uint64_t record, std::vector<std::uint64_t>& words,
                                   std::uint64_t* count) = 0;
  virtual std::uint64_t queryRecord(std::uint64_t record, std::int32_t relativeTo, std::int64_t offset) = 0;
  virtual void rebindFetchFifo(std::uint64_t depth) = 0;
  virtual void adjustReferenceTriggers(std::uint64_t firstRecord,
                                       const std::vector<std::int64_t>& adjustments,
                                       std::uint32_t timeoutMs) = 0;
  // Bytes of on-board memory.
  virtual std::uint64_t getMemorySize() = 0;
  virtual void configure(bool finiteRecords, bool finiteSamples, std::uint64_t numberOfRecords,
                         std::uint64_t numberOfSamples, std::uint64_t pretriggerSamples,
                         std::uint64_t extraSamples, bool requireAllRecordsInMemory,
                         std::uint32_t timestampsPerRecord, std::uint32_t statusFifoRecordCapacity,
                         std::uint64_t* recordsThatFit, std::uint64_t* availableExtraSamples) = 0;
  // Dry run; the seven results in the engine's order (records, record slots, words per slot,
  // records that fit, available extra samples, samples, pre-trigger samples).
  virtual void calculateSettings(bool finiteRecords, bool finiteSamples, std::uint64_t numberOfRecords,
                                 std::uint64_t numberOfSamples, std::uint64_t pretriggerSamples,
                                 std::uint64_t extraSamples, bool requireAllRecordsInMemory,
                                 std::uint32_t timestampsPerRecord, std::uint32_t statusFifoRecordCapacity,
                                 std::uint32_t channelsOverride, bool validate, std::uint64_t results[7]) = 0;
  virtual void fetchRecord(std::uint64_t record, std::int32_t relativeTo, std::uint64_t sampleCount,
                           std::int32_t timeoutMs, std::int64_t offset,
                           zumrecacq::DataConsumerStrategyInterface& consumer, std::uint64_t* firstSample,
                           std::uint64_t* timestamps, std::uint64_t timestampCapacity,
                           std::uint64_t timestampsWanted, std::uint64_t* timestampCount,
                           bool refreshFetchFormat) = 0;
};

// How the back end creates its neighbours. A factory that yields nothing leaves the member
// empty: the back end then fails with the empty-member error where it needs it.
struct ZephralHardwareFactories {
  std::function<std::unique_ptr<hsaiGroupA::GroupADevCaps>(std::uint32_t modelCode)> createDevCaps;
  std::function<std::unique_ptr<zu4410CalData::GroupACalDataInterface>(std::uint32_t calDataSession,
                                                                       std::uint32_t modelCode)>
      createCalDataLib;
  std::function<std::unique_ptr<zuzephralconfig::ConfigPrimitives>(
      std::uint32_t modelCode, zuifw::FIFORegBus& bus, zuifw::ContextInterface& context,
      std::uint32_t channelCount, const std::string& devicePath)>
      createConfigPrimitives;
  std::function<std::unique_ptr<zuZephralHLConfig::GroupAHLVerifyBase>(
      const std::shared_ptr<hsaiGroupA::GroupADevCaps>& caps,
      const std::shared_ptr<zu4410CalData::GroupACalDataInterface>& calData)>
      createVerifier;
  std::function<std::unique_ptr<zuZephralHLConfig::GroupAHLCommitInterface>(
      zuzephralconfig::ConfigPrimitives& primitives, const std::string& devicePath,
      std::uint32_t initTimeout)>
      createHLCommit;
  std::function<std::unique_ptr<zuHsaiGroupASync::SyncResources>(
      zuZephralHLConfig::GroupAHLCommitInterface& commit,
      const std::shared_ptr<zu4410CalData::GroupACalDataInterface>& calData,
      const std::shared_ptr<hsaiGroupA::GroupADevCaps>& caps, zuifw::FIFORegBus& bus,
      zuifw::ContextInterface& context)>
      createSyncResources;
  std::function<std::unique_ptr<AcquisitionEngineInterface>(std::uint32_t fpgaSession, zuifw::FIFORegBus& bus,
                                                            zuifw::ContextInterface& context,
                                                            std::uint8_t instance)>
      createAcquisition;
};

// The factories makeZephralHardware uses when it is given none: the production ones of the
// subsystems built into this library, unless replaced (a test brings a board up over fakes of
// the objects this library does not build yet).
ZephralHardwareFactories defaultZephralHardwareFactories();
void setDefaultZephralHardwareFactories(ZephralHardwareFactories factories);

}  // namespace zu4410API

#endif
