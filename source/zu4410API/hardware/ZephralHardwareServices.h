// What the real board's back end needs of its neighbours: the model's device capabilities, the
// calibration-data client and the settings verifier (their own classes), the configuration
// primitives, the high-level commit, the synchronisation blocks and the acquisition engine. The back end owns
// one of each and creates them through ZephralHardwareFactories, so that the board can be
// brought up over any implementation of these faces (the production ones, or a test's).
//
// The faces declared below hold only the operations the back end calls. Every operation of
// these objects may throw zuerr::Exception; the back end lets those errors propagate unchanged.
#ifndef ZU4410API_HARDWARE_ZEPHRALHARDWARESERVICES_H
#define ZU4410API_HARDWARE_ZEPHRALHARDWARESERVICES_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zuHsaiGroupASync/SyncResources.h"
#include "zuZephralHLConfig/CalDataInterface.h"
#include "zuZephralHLConfig/ChannelSettings.h"
#include "zuZephralHLConfig/ClockSettings.h"
#include "zuZephralHLConfig/GainOffset.h"
#include "zuZephralHLConfig/GroupADevCaps.h"
#include "zuZephralHLConfig/GroupAHLCommitInterface.h"
#include "zuZephralHLConfig/GroupAHLVerify.h"
#include "zuzephralconfig/ConfigPrimitives.h"

namespace zuifw {
class FIFORegBus;
class ContextInterface;
}  // namespace zuifw

namespace zumrecacq {
class DataConsumerStrategyInterface;
}  // namespace zumrecacq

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
