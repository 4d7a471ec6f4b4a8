#pragma once
// The records every component of one acquisition engine works from: what the FPGA engine
// is (hardware traits), how it is configured (acquisition settings, in portions), and the
// record requests of the fetch side.

#include <cstdint>
#include <vector>

namespace zumrecacq {

// The most samples a record or its pretrigger part can hold: counts are 32-bit on the FPGA.
inline constexpr std::uint64_t kMaxSamples = 0xFFFFFFFFu;

struct HardwareTraits {
  std::uint32_t fetchSampleBits = 0;
  std::uint32_t fetchFormatWord = 0;
  std::uint32_t fetchChannelCount = 0;
  std::uint32_t fetchSampleBytes = 0;
  std::uint32_t bitsPerChannelSample = 0;
  std::uint32_t samplesPerClock = 0;
  std::uint32_t datapathChannels = 0;
  std::uint8_t fetchFifoNumber = 0;
  std::uint8_t statusFifoNumber = 0;
  std::uint32_t fetchWordBits = 0;
  std::uint32_t memoryWordBits = 0;
  std::uint64_t memoryBytes = 0;
  std::uint32_t datapathWordBits = 0;
  std::uint32_t bitsPerSampleTime = 0;
  std::uint8_t engineOptionSupported = 0;
  std::uint8_t variableSizedRecordsSupported = 0;
  std::uint8_t immediateStartTriggerSupported = 0;
  std::uint8_t immediateAdvanceTriggerSupported = 0;
  std::uint8_t immediateReferenceTriggerSupported = 0;
};

// Bytes of one fetched sample: the bits rounded up to whole bytes.
constexpr std::uint32_t sampleBytesOf(std::uint32_t sampleBits) noexcept { return (sampleBits + 7) / 8; }

// The record layout portion.
struct RecordLayout {
  std::uint64_t recordSlots = 0;
  std::uint64_t wordsPerSlot = 0;
  std::uint64_t numberOfRecords = 0;
  std::uint8_t finiteSamples = 0;
  std::uint8_t finiteRecords = 0;
  std::uint8_t variableSizedRecords = 0;
  std::uint32_t timestampsPerRecord = 0;
  bool operator==(const RecordLayout& o) const noexcept {
    return recordSlots == o.recordSlots && wordsPerSlot == o.wordsPerSlot && numberOfRecords == o.numberOfRecords &&
           finiteSamples == o.finiteSamples && finiteRecords == o.finiteRecords &&
           variableSizedRecords == o.variableSizedRecords && timestampsPerRecord == o.timestampsPerRecord;
  }
};

// The trigger window portion.
struct TriggerWindow {
  std::uint64_t pretriggerSamples = 0;
  std::uint64_t posttriggerSamples = 0;
  std::uint32_t posttriggerRemainderBits = 0;
  bool operator==(const TriggerWindow& o) const noexcept {
    return pretriggerSamples == o.pretriggerSamples && posttriggerSamples == o.posttriggerSamples &&
           posttriggerRemainderBits == o.posttriggerRemainderBits;
  }
};

// The immediate triggers portion.
struct ImmediateTriggers {
  std::uint8_t immediateStartTrigger = 0;
  std::uint8_t immediateReferenceTrigger = 0;
  std::uint8_t immediateAdvanceTrigger = 0;
  bool operator==(const ImmediateTriggers& o) const noexcept {
    return immediateStartTrigger == o.immediateStartTrigger &&
           immediateReferenceTrigger == o.immediateReferenceTrigger &&
           immediateAdvanceTrigger == o.immediateAdvanceTrigger;
  }
};

struct AcquisitionSettings {
  std::uint64_t recordSlots = 0;
  std::uint64_t wordsPerSlot = 0;
  std::uint64_t numberOfRecords = 0;
  std::uint8_t finiteSamples = 0;
  std::uint8_t finiteRecords = 0;
  std::uint8_t variableSizedRecords = 0;
  std::uint32_t timestampsPerRecord = 0;
  std::uint64_t pretriggerSamples = 0;
  std::uint64_t posttriggerSamples = 0;
  std::uint32_t posttriggerRemainderBits = 0;
  std::uint8_t immediateStartTrigger = 0;
  std::uint8_t immediateReferenceTrigger = 0;
  std::uint8_t immediateAdvanceTrigger = 0;
  std::uint32_t memoryReadGrantTime = 0;
  std::uint32_t memoryWriteGrantTime = 0;
  std::uint8_t engineOption = 0;

  RecordLayout recordLayout() const noexcept {
    return {recordSlots, wordsPerSlot, numberOfRecords, finiteSamples, finiteRecords, variableSizedRecords,
            timestampsPerRecord};
  }
  void setRecordLayout(const RecordLayout& p) noexcept {
    recordSlots = p.recordSlots;
    wordsPerSlot = p.wordsPerSlot;
    numberOfRecords = p.numberOfRecords;
    finiteSamples = p.finiteSamples;
    finiteRecords = p.finiteRecords;
    variableSizedRecords = p.variableSizedRecords;
    timestampsPerRecord = p.timestampsPerRecord;
  }
  TriggerWindow triggerWindow() const noexcept {
    return {pretriggerSamples, posttriggerSamples, posttriggerRemainderBits};
  }
  void setTriggerWindow(const TriggerWindow& p) noexcept {
    pretriggerSamples = p.pretriggerSamples;
    posttriggerSamples = p.posttriggerSamples;
    posttriggerRemainderBits = p.posttriggerRemainderBits;
  }
  ImmediateTriggers immediateTriggers() const noexcept {
    return {immediateStartTrigger, immediateReferenceTrigger, immediateAdvanceTrigger};
  }
  void setImmediateTriggers(const ImmediateTriggers& p) noexcept {
    immediateStartTrigger = p.immediateStartTrigger;
    immediateReferenceTrigger = p.immediateReferenceTrigger;
    immediateAdvanceTrigger = p.immediateAdvanceTrigger;
  }
};

// Passed unchanged into the engine's record request.
struct RecordRequestOptions {
  std::uint8_t option8 = 0;
  std::uint32_t option32 = 0;
};

// One record request of the fetch side.
struct RecordRequest {
  std::uint64_t sampleCount = 0;
  std::uint64_t byteCount = 0;
  std::uint64_t recordNumber = 0;
  std::uint64_t firstSample = 0;
  std::uint64_t padBytes = 0;
  std::vector<std::uint64_t> timestamps;
};

// The request being read from the fetch FIFO.
struct CurrentRequest {
  std::uint64_t chunkSamples = 0;
  std::uint64_t bytesAcquired = 0;
  std::uint64_t samplesDone = 0;
  std::uint64_t chunkBytesRemaining = 0;
  bool inProgress = false;
  RecordRequest request;
};

// What the engine is told to read out of its memory for one record request.
struct RecordReadout {
  std::uint64_t slotBaseWord = 0;
  std::uint64_t startBit = 0;  // inside the slot
  std::uint64_t lengthBits = 0;
  std::uint64_t absoluteStartBit = 0;
  std::uint64_t recordNumber = 0;
  RecordRequestOptions options;
};

class SettingProviderInterface {
 public:
  // Every field but the engine option.
  virtual void provideSettings(AcquisitionSettings& out) = 0;
  virtual void provideAllSettings(AcquisitionSettings& out) = 0;
  virtual ~SettingProviderInterface() = default;
};

class SettingReceiverInterface {
 public:
  // Every field but the engine option.
  virtual void receiveSettings(const AcquisitionSettings& settings) = 0;
  virtual void receiveAllSettings(const AcquisitionSettings& settings) = 0;
  virtual ~SettingReceiverInterface() = default;
};

class HWTraitProviderInterface {
 public:
  virtual void getHardwareTraits(HardwareTraits& out, bool refresh) = 0;
  virtual ~HWTraitProviderInterface() = default;
};

class HWTraitReceiverInterface {
 public:
  virtual void receiveHardwareTraits(const HardwareTraits& traits) = 0;
  virtual ~HWTraitReceiverInterface() = default;
};

// Settings commits and state transitions that reach every component. force = 1 writes a
// portion even when the same values were written before.
class TransitionableInterface {
 public:
  virtual void commitSettings(std::uint8_t force) = 0;
  virtual void commitRecordLayout(std::uint8_t force) = 0;
  virtual void commitTriggerWindow(std::uint8_t force) = 0;
  virtual void commitImmediateTriggers(std::uint8_t force) = 0;
  virtual void commitEngineOption(std::uint8_t force) = 0;
  virtual void commitMemoryReadGrantTime(std::uint8_t force) = 0;
  virtual void commitMemoryWriteGrantTime(std::uint8_t force) = 0;
  virtual void fetchResourcesChanged() = 0;
  virtual void prepareForInitiate() = 0;
  virtual void initiate() = 0;
  virtual void unconfigure() = 0;
  virtual void abort() = 0;
  virtual ~TransitionableInterface() = default;
};

}  // namespace zumrecacq
