#pragma once
// The engine component that listens to the FPGA: drains the status FIFO's record messages into
// the record table, answers questions about records and progress, applies reference-trigger
// adjustments and waits, with time limits, for the FPGA's answers to record requests.

#include <cstdint>
#include <deque>
#include <vector>

#include "zuisl/Fifo.h"
#include "zumrecacq/CommandControl.h"
#include "zumrecacq/EngineRecords.h"
#include "zumrecacq/SettingsCalculator.h"

namespace zumrecacq {

// One row per record slot; record n lives in row n mod recordSlots.
struct RecordEntry {
  std::uint64_t memoryOffset = 0;
  std::uint8_t correctionValid = 0;
  std::uint64_t referenceTriggerIndex = 0;
  std::uint8_t complete = 0;
  std::uint64_t samplesWritten = 0;
  std::uint64_t requestedEnd = 0;
  std::uint64_t startAddress = 0;
  std::int64_t firstRecordSample = 0;
  std::uint64_t firstAvailableSample = 0;
  std::uint64_t lastSample = 0;
  std::uint32_t triggerCorrection = 0;
  std::uint8_t timestampCount = 0;
  std::uint64_t pretriggerSamples = 0;
  std::uint64_t posttriggerSamples = 0;
};
using RecordTable = std::vector<RecordEntry>;
// Per slot, timestampsPerRecord values.
using TimestampTable = std::vector<std::vector<std::uint64_t>>;
using PendingRequestQueue = std::deque<RecordRequest>;

enum RecordState : std::uint32_t { kNotYetAcquired = 0, kInProgress = 1, kComplete = 2, kOverwritten = 3 };

struct RecordStatus {
  std::uint32_t recordState = kNotYetAcquired;
  std::uint8_t correctionValid = 0;
  std::uint64_t referenceTriggerIndex = 0;
  std::int64_t firstRecordSample = 0;
  std::uint64_t samplesWritten = 0;
  std::uint64_t requestedEnd = 0;
  std::uint64_t firstAvailableSample = 0;
  std::uint64_t lastSample = 0;
  std::uint64_t* timestampBuffer = nullptr;  // in
  std::uint64_t timestampBufferLength = 0;   // in
  std::uint64_t timestampsWanted = 0;        // in
  std::uint64_t* timestampCount = nullptr;   // in: where the count goes
};

struct AcquisitionProgress {
  std::uint8_t overflow = 0;
  std::uint8_t acquisitionDone = 0;
  std::uint64_t recordsDone = 0;
  std::uint8_t recordInProgress = 0;
  std::uint8_t correctionValid = 0;
  std::uint64_t referenceTriggerIndex = 0;
  std::uint64_t samplesWritten = 0;
};

// Every operation throws zuerr::Exception; waits poll on the caller's thread.
class AcquisitionStatusProcessorInterface {
 public:
  virtual void getAcquisitionProgress(bool checkOverflow, AcquisitionProgress& out) = 0;
  virtual void getRecordStatus(std::uint64_t recordNumber, bool refreshInProgress, RecordStatus& out) = 0;
  virtual void getRecordTimestamps(std::uint64_t recordNumber, std::uint64_t* buffer, std::uint64_t length,
                                   std::uint64_t& count) = 0;
  // Waits up to 5000 ms for the answer to the oldest record request; an answer that the data
  // is gone throws 0xBFFA8113.
  virtual void waitForRequestReply(bool waitForReply, bool checkOverflow) = 0;
  virtual std::uint8_t readOverflowStatus() = 0;
  virtual bool isAcquiring() = 0;
  virtual void adjustReferenceTriggers(std::uint64_t firstRecord, const std::int64_t* adjustments,
                                       std::uint64_t count, std::int32_t timeoutMs) = 0;
  virtual void getReferenceTriggerCorrections(std::uint64_t firstRecord, std::uint32_t count,
                                              std::int32_t timeoutMs, std::uint32_t* buffer, std::uint64_t length,
                                              std::uint64_t& copied) = 0;
  virtual void setWaitMode(std::int32_t mode) = 0;
  // Drops the replies received and not yet taken, and those still to come for every request
  // now pending: a failed fetch has given all of them up. Never throws.
  virtual void forgetReplies() noexcept = 0;
  virtual ~AcquisitionStatusProcessorInterface() = default;
};

class AcquisitionStatusProcessor : public AcquisitionStatusProcessorInterface,
                                   public TransitionableInterface,
                                   public SettingReceiverInterface,
                                   public HWTraitReceiverInterface {
 public:
  static constexpr std::uint64_t kDefaultStatusFifoRecordCapacity = 10000;
  static constexpr std::uint64_t kProgressTimeoutMs = 1000;
  static constexpr std::uint64_t kReplyTimeoutMs = 5000;

  // Everything is borrowed from the hub.
  AcquisitionStatusProcessor(CommandControlInterface* control, zuisl::Fifo<unsigned long>* statusFifo,
                             PendingRequestQueue& pending, RecordTable& records, TimestampTable& timestamps,
                             std::int32_t waitMode);

  void getAcquisitionProgress(bool checkOverflow, AcquisitionProgress& out) override;
  void getRecordStatus(std::uint64_t recordNumber, bool refreshInProgress, RecordStatus& out) override;
  void getRecordTimestamps(std::uint64_t recordNumber, std::uint64_t* buffer, std::uint64_t length,
                           std::uint64_t& count) override;
  void waitForRequestReply(bool waitForReply, bool checkOverflow) override;
  std::uint8_t readOverflowStatus() override;
  bool isAcquiring() override { return acquiring_; }
  void adjustReferenceTriggers(std::uint64_t firstRecord, const std::int64_t* adjustments, std::uint64_t count,
                               std::int32_t timeoutMs) override;
  void getReferenceTriggerCorrections(std::uint64_t firstRecord, std::uint32_t count, std::int32_t timeoutMs,
                                      std::uint32_t* buffer, std::uint64_t length, std::uint64_t& copied) override;
  void setWaitMode(std::int32_t mode) override { wait_.setMode(mode); }
  void forgetReplies() noexcept override;

  void commitSettings(std::uint8_t) override { configureStatusFifo(); }
  void commitRecordLayout(std::uint8_t) override {}
  void commitTriggerWindow(std::uint8_t) override {}
  void commitImmediateTriggers(std::uint8_t) override {}
  void commitEngineOption(std::uint8_t) override {}
  void commitMemoryReadGrantTime(std::uint8_t) override {}
  void commitMemoryWriteGrantTime(std::uint8_t) override {}
  void fetchResourcesChanged() override {}
  // Sizes the status FIFO for the record capacity and starts it, when the size changed.
  void configureStatusFifo();
  void prepareForInitiate() override { resetStatus(); }
  void initiate() override { acquiring_ = true; }
  void unconfigure() override { resetStatus(); }
  void abort() override { acquiring_ = false; }
  void receiveSettings(const AcquisitionSettings& settings) override;
  void receiveAllSettings(const AcquisitionSettings& settings) override { settings_ = settings; }
  void receiveHardwareTraits(const HardwareTraits& traits) override { traits_ = traits; }
  void setStatusFifoRecordCapacity(const std::uint64_t& capacity) { statusFifoRecordCapacity_ = capacity; }

  std::uint64_t oldestRecord() const noexcept { return oldestRecord_; }
  std::uint64_t currentRecord() const noexcept { return currentRecord_; }

  // Reads the waiting record messages; true when a progress message was among them.
  bool readStatusMessages();

 private:
  RecordEntry* rowOf(std::uint64_t record);
  std::uint64_t slotOf(std::uint64_t record) const;
  void apply(std::uint32_t kind, std::uint64_t payload);
  std::uint64_t firstAvailable(std::uint64_t samples, std::uint64_t start, bool complete) const;
  std::uint64_t lastSampleIndex(std::uint64_t samples, std::uint64_t trigger, bool triggerKnown,
                                std::uint64_t post) const;
  std::uint32_t recordStateOf(std::uint64_t record) const;
  void refreshProgress();
  void waitForTriggerCorrection(std::uint64_t record, std::int32_t timeoutMs);
  void resetStatus();
  std::uint64_t waiting();

  CommandControlInterface* control_;
  HardwareTraits traits_;
  AcquisitionSettings settings_;
  std::uint64_t statusFifoRecordCapacity_ = kDefaultStatusFifoRecordCapacity;
  zuisl::Fifo<unsigned long>* statusFifo_;
  std::uint64_t configuredDepth_ = 0;
  PendingRequestQueue& pending_;
  std::deque<std::uint8_t> replies_;
  std::uint64_t repliesToDrop_ = 0;  // replies still to come for given-up requests
  RecordTable& records_;
  TimestampTable& timestamps_;
  std::vector<unsigned long> words_;
  bool acquiring_ = false;
  std::uint8_t currentRecordState_ = 0;
  std::uint8_t overflow_ = 0;
  std::uint64_t oldestRecord_ = 0;
  std::uint64_t currentRecord_ = 0;
  WaitStrategy wait_;
};

}  // namespace zumrecacq
