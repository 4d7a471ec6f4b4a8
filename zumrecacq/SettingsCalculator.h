#pragma once
// Turns a multi-record acquisition request into the engine's settings: checks it against the
// rules and the engine's traits, aligns the sample counts to the engine's clock and divides
// the memory into record slots.

#include <cstdint>

#include "zumrecacq/EngineRecords.h"

namespace zumrecacq {

struct SettingsRequest {
  std::uint64_t numberOfRecords = 0;
  std::uint64_t numberOfSamples = 0;  // per record, pretrigger samples included
  std::uint64_t pretriggerSamples = 0;
  std::uint8_t finiteSamples = 0;
  std::uint8_t finiteRecords = 0;
  std::uint8_t variableSizedRecords = 0;
  std::uint64_t extraSamples = 0;
  std::uint8_t requireAllRecordsInMemory = 0;
  std::uint64_t statusFifoRecordCapacity = 0;
  std::uint32_t timestampsPerRecord = 0;
  std::uint8_t engineOption = 0;
  std::uint32_t memoryReadGrantTime = 0;
  std::uint32_t memoryWriteGrantTime = 0;
  std::uint8_t immediateStartTrigger = 0;
  std::uint8_t immediateReferenceTrigger = 0;
  std::uint8_t immediateAdvanceTrigger = 0;
  // Written by the calculator only.
  std::uint64_t recordsThatFit = 0;
  std::uint64_t availableExtraSamples = 0;
};

class SettingsCalculatorInterface {
 public:
  // Validates the request when asked (throwing zuerr::Exception at the first failed rule),
  // then computes the calculated request and the settings.
  virtual void calculate(const SettingsRequest& request, bool validate, SettingsRequest& calculated,
                         AcquisitionSettings& settings) = 0;
  // As calculate, with the grant times always checked when validating and the engine option
  // carried into both outputs.
  virtual void calculateForCommit(const SettingsRequest& request, bool validate, SettingsRequest& calculated,
                                  AcquisitionSettings& settings) = 0;
  virtual ~SettingsCalculatorInterface() = default;
};

class SettingsCalculator : public SettingsCalculatorInterface {
 public:
  explicit SettingsCalculator(const HardwareTraits& traits) : traits_(traits) {}

  void calculate(const SettingsRequest& request, bool validate, SettingsRequest& calculated,
                 AcquisitionSettings& settings) override;
  void calculateForCommit(const SettingsRequest& request, bool validate, SettingsRequest& calculated,
                          AcquisitionSettings& settings) override;

 private:
  struct MemoryLayout {
    std::uint64_t records;
    std::uint64_t recordSlots;
    std::uint64_t wordsPerSlot;
    std::uint64_t recordsThatFit;
    std::uint64_t availableExtraSamples;
  };
  void checkFeatures(const SettingsRequest& r) const;
  void checkRecordsAndSamples(const SettingsRequest& r) const;
  void checkTriggers(const SettingsRequest& r, std::uint64_t post) const;
  void checkGrantTimes(const SettingsRequest& r) const;
  MemoryLayout layoutMemory(const SettingsRequest& r, std::uint64_t records, std::uint64_t samples,
                            std::uint64_t pretrigger, bool validate) const;

  HardwareTraits traits_;
};

// One step of a polling loop: 0 yields the processor, 1 sleeps a millisecond, 2 returns at once.
class WaitStrategyInterface {
 public:
  // Throws zuerr::Exception -52002 for mode 3 and -52005 for any mode but 0 to 3; the stored
  // mode then stays.
  virtual void setMode(std::int32_t mode) = 0;
  virtual void wait() = 0;
  virtual ~WaitStrategyInterface() = default;
};

class WaitStrategy : public WaitStrategyInterface {
 public:
  enum Mode : std::uint32_t { kYield = 0, kSleep = 1, kBusy = 2 };
  explicit WaitStrategy(std::int32_t mode) { setMode(mode); }
  void setMode(std::int32_t mode) override;
  void wait() override;
  std::uint32_t mode() const noexcept { return mode_; }

 private:
  std::uint32_t mode_ = kYield;
};

}  // namespace zumrecacq
