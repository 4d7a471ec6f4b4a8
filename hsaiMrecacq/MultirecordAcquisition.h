#pragma once
// The one object through which the board's hardware object uses the FPGA's multi-record
// acquisition engine: it finds the engine, creates its command channel, FIFOs, hub and
// settings calculator, keeps the last acquisition request, and offers configure, initiate,
// abort, progress, record queries, timestamps, trigger adjustments and the record fetch.

#include <cstdint>
#include <memory>
#include <vector>

#include "zuifw/Context.h"
#include "zuifw/FIFORegBus.h"
#include "zuisl/Fifo.h"
#include "zumrecacq/CommandControl.h"
#include "zumrecacq/DataConsumerStrategyInterface.h"
#include "zumrecacq/HWControl.h"
#include "zumrecacq/SettingsCalculator.h"

namespace hsaiMrecacq {

// Results of a dry run.
struct CalculatedSettings {
  std::uint64_t numberOfRecords = 0;
  std::uint64_t recordSlots = 0;
  std::uint64_t wordsPerSlot = 0;
  std::uint64_t recordsThatFit = 0;
  std::uint64_t availableExtraSamples = 0;
  std::uint64_t numberOfSamples = 0;
  std::uint64_t pretriggerSamples = 0;
};

// Every operation throws zuerr::Exception; on a facade whose engine was not found, -52006.
class MultirecordAcquisition {
 public:
  // Finds the engine (type 100, the instance) below the parent; without it the facade stays
  // uninitialised and the constructor returns normally. Other failures throw.
  MultirecordAcquisition(std::uint32_t session, zuifw::FIFORegBus* bus, zuifw::ContextInterface* parent,
                         std::uint8_t instance);
  // Aborts the engine when initialised; never throws.
  ~MultirecordAcquisition();
  MultirecordAcquisition(const MultirecordAcquisition&) = delete;
  MultirecordAcquisition& operator=(const MultirecordAcquisition&) = delete;

  bool isInitialized() const noexcept;
  void setEngineOption(std::uint8_t option);
  void initiate();
  void unconfigure();
  void abort();
  zumrecacq::AcquisitionProgress getAcquisitionProgress();
  std::uint64_t getTimestampsPerRecord();
  void getRecordTimestamps(std::uint64_t recordNumber, std::vector<std::uint64_t>& buffer, std::uint64_t& count);
  std::uint64_t queryRecord(std::uint64_t recordNumber, zumrecacq::RelativeTo relativeTo, std::int64_t offset);
  void rebindFetchFifo(std::uint64_t depth);
  void adjustReferenceTriggers(std::uint64_t firstRecord, const std::vector<std::int64_t>& adjustments,
                               std::int32_t timeoutMs);
  // memoryBytes of the traits.
  std::uint64_t getHardwareTraits();
  // Commits a new request portion (0 all settings, 1 record layout, 2 trigger window, 3 immediate
  // triggers, 4 and 5 the read and write grant times).
  void commitSettings(const zumrecacq::SettingsRequest& request, std::uint32_t portion,
                      const zumrecacq::HardwareTraits& traits);
  CalculatedSettings calculateSettings(bool finiteRecords, bool finiteSamples, std::uint64_t numberOfRecords,
                                       std::uint64_t numberOfSamples, std::uint64_t pretriggerSamples,
                                       std::uint64_t extraSamples, bool requireAllRecordsInMemory,
                                       std::uint32_t timestampsPerRecord, std::uint32_t statusFifoRecordCapacity,
                                       std::uint32_t channelsOverride, bool validate);
  void configure(bool finiteRecords, bool finiteSamples, std::uint64_t numberOfRecords, std::uint64_t numberOfSamples,
                 std::uint64_t pretriggerSamples, std::uint64_t extraSamples, bool requireAllRecordsInMemory,
                 std::uint32_t timestampsPerRecord, std::uint32_t statusFifoRecordCapacity,
                 std::uint64_t* recordsThatFit, std::uint64_t* availableExtraSamples);
  // One record window into the consumer; when no samples are available, the record's timestamps
  // and the resolved first sample instead.
  void fetchRecord(std::uint64_t recordNumber, zumrecacq::RelativeTo relativeTo, std::uint64_t sampleCount,
                   std::int32_t timeoutMs, std::int64_t offset, zumrecacq::DataConsumerStrategyInterface& consumer,
                   std::uint64_t* firstSample, std::uint64_t* timestampBuffer, std::uint64_t timestampCapacity,
                   std::uint64_t timestampsWanted, std::uint64_t* timestampCount, bool refreshFetchFormat);
  void waitForRecordData(std::uint64_t recordNumber, zumrecacq::RelativeTo relativeTo, std::uint64_t sampleCount,
                         std::int64_t offset, std::int32_t timeoutMs, std::uint64_t* firstSample,
                         std::uint64_t* availableSamples);

  const zumrecacq::SettingsRequest& request() const noexcept { return request_; }
  zumrecacq::HWControl* hub() noexcept { return hub_.get(); }

 private:
  void requireInitialized() const;
  zumrecacq::SettingsRequest buildRequest(bool finiteRecords, bool finiteSamples, std::uint64_t numberOfRecords,
                                          std::uint64_t numberOfSamples, std::uint64_t pretriggerSamples,
                                          std::uint64_t extraSamples, bool requireAllRecordsInMemory,
                                          std::uint32_t timestampsPerRecord,
                                          std::uint32_t statusFifoRecordCapacity) const;

  std::unique_ptr<zuisl::FifoFpgaHw<unsigned long>> statusFifo_;
  std::unique_ptr<zuisl::FifoFpgaHw<unsigned char>> fetchFifo_;
  std::unique_ptr<zumrecacq::CommandControl> commandControl_;
  std::unique_ptr<zumrecacq::HWControl> hub_;
  zumrecacq::HWTraitProviderInterface* traitProvider_ = nullptr;
  zumrecacq::SettingsRequest request_;
  zumrecacq::SettingsRequest calculatedRequest_;
  std::unique_ptr<zumrecacq::SettingsCalculator> calculator_;
  bool aborted_ = false;
};

}  // namespace hsaiMrecacq
