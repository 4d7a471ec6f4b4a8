// The acquisition engine of the FPGA (hsaiMrecacq::MultirecordAcquisition) behind the face the
// real board's back end drives.
#ifndef ZU4410API_HARDWARE_MULTIRECORDACQUISITIONENGINE_H
#define ZU4410API_HARDWARE_MULTIRECORDACQUISITIONENGINE_H

#include <cstdint>
#include <vector>

#include "hsaiMrecacq/MultirecordAcquisition.h"
#include "source/zu4410API/hardware/ZephralHardwareServices.h"

namespace zu4410API {

// Adapts the FPGA's multirecord engine to AcquisitionEngineInterface. It converts the engine's own
// types at the boundary and otherwise forwards each call with its arguments unchanged.
class MultirecordAcquisitionEngine : public AcquisitionEngineInterface {
 public:
  // The bus and parent context are passed to the engine by address; the session handle and
  // instance by value.
  MultirecordAcquisitionEngine(std::uint32_t session, zuifw::FIFORegBus& bus, zuifw::ContextInterface& parent,
                               std::uint8_t instance)
      : engine_(session, &bus, &parent, instance) {}

  void setEngineOption(std::uint8_t option) override { engine_.setEngineOption(option); }
  void initiate() override { engine_.initiate(); }
  void abort() override { engine_.abort(); }
  void unconfigure() override { engine_.unconfigure(); }
  AcquisitionProgress getAcquisitionProgress() override {
    const zumrecacq::AcquisitionProgress progress = engine_.getAcquisitionProgress();
    // The engine's nonzero flags become booleans; the count of finished records passes as it is.
    return {progress.acquisitionDone != 0, progress.recordsDone, progress.recordInProgress != 0};
  }
  std::uint64_t getTimestampsPerRecord() override { return engine_.getTimestampsPerRecord(); }
  void getRecordTimestamps(std::uint64_t record, std::vector<std::uint64_t>& words,
                           std::uint64_t* count) override {
    // The engine reports the count by reference, and the count is then written through the
    // caller's pointer.
    std::uint64_t n = 0;
    engine_.getRecordTimestamps(record, words, n);
    *count = n;
  }
  std::uint64_t queryRecord(std::uint64_t record, std::int32_t relativeTo, std::int64_t offset) override {
    // The plain integer is cast to the engine's RelativeTo enumeration, so callers pass the
    // engine's own codes, as ZephralHardware does through engineRelativeTo.
    return engine_.queryRecord(record, static_cast<zumrecacq::RelativeTo>(relativeTo), offset);
  }
  void rebindFetchFifo(std::uint64_t depth) override { engine_.rebindFetchFifo(depth); }
  void adjustReferenceTriggers(std::uint64_t firstRecord, const std::vector<std::int64_t>& adjustments,
                               std::uint32_t timeoutMs) override {
    // The time-out is narrowed to the engine's signed 32-bit argument.
    engine_.adjustReferenceTriggers(firstRecord, adjustments, static_cast<std::int32_t>(timeoutMs));
  }
  // The memory size reported is whatever the engine's getHardwareTraits returns.
  std::uint64_t getMemorySize() override { return engine_.getHardwareTraits(); }
  void configure(bool finiteRecords, bool finiteSamples, std::uint64_t numberOfRecords,
                 std::uint64_t numberOfSamples, std::uint64_t pretriggerSamples, std::uint64_t extraSamples,
                 bool requireAllRecordsInMemory, std::uint32_t timestampsPerRecord,
                 std::uint32_t statusFifoRecordCapacity, std::uint64_t* recordsThatFit,
                 std::uint64_t* availableExtraSamples) override {
    // Both output pointers are handed straight to the engine, which fills them.
    engine_.configure(finiteRecords, finiteSamples, numberOfRecords, numberOfSamples, pretriggerSamples,
                      extraSamples, requireAllRecordsInMemory, timestampsPerRecord, statusFifoRecordCapacity,
                      recordsThatFit, availableExtraSamples);
  }
  void calculateSettings(bool finiteRecords, bool finiteSamples, std::uint64_t numberOfRecords,
                         std::uint64_t numberOfSamples, std::uint64_t pretriggerSamples,
                         std::uint64_t extraSamples, bool requireAllRecordsInMemory,
                         std::uint32_t timestampsPerRecord, std::uint32_t statusFifoRecordCapacity,
                         std::uint32_t channelsOverride, bool validate, std::uint64_t results[7]) override {
    const hsaiMrecacq::CalculatedSettings s = engine_.calculateSettings(
        finiteRecords, finiteSamples, numberOfRecords, numberOfSamples, pretriggerSamples, extraSamples,
        requireAllRecordsInMemory, timestampsPerRecord, statusFifoRecordCapacity, channelsOverride, validate);
    // The result array has a fixed order: records, record slots, words per slot, records that fit,
    // available extra samples, samples, pretrigger samples. results must hold seven entries, and
    // callers read them by these positions.
    const std::uint64_t values[7] = {s.numberOfRecords,  s.recordSlots,           s.wordsPerSlot,
                                     s.recordsThatFit,   s.availableExtraSamples, s.numberOfSamples,
                                     s.pretriggerSamples};
    for (int i = 0; i < 7; ++i) results[i] = values[i];
  }
  void fetchRecord(std::uint64_t record, std::int32_t relativeTo, std::uint64_t sampleCount,
                   std::int32_t timeoutMs, std::int64_t offset,
                   zumrecacq::DataConsumerStrategyInterface& consumer, std::uint64_t* firstSample,
                   std::uint64_t* timestamps, std::uint64_t timestampCapacity, std::uint64_t timestampsWanted,
                   std::uint64_t* timestampCount, bool refreshFetchFormat) override {
    // The relative-to code is cast as in queryRecord. ZephralHardware passes in refreshFetchFormat
    // whether the fetch channel selection has just changed.
    engine_.fetchRecord(record, static_cast<zumrecacq::RelativeTo>(relativeTo), sampleCount, timeoutMs,
                        offset, consumer, firstSample, timestamps, timestampCapacity, timestampsWanted,
                        timestampCount, refreshFetchFormat);
  }

 private:
  // Owns the engine, which is built in the constructor from the session handle, bus, parent
  // context and instance.
  hsaiMrecacq::MultirecordAcquisition engine_;
};

}  // namespace zu4410API

#endif
